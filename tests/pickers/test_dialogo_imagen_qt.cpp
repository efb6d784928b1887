// The image file picker over PNG and JPEG files the tests make with QImage:
// the listing by type, the type list's timer, the error line of images that
// fail the check, typing, the accept rules with message 1, the preset of the
// widget grid's image rows, the base's keys, wheel, folder button and
// unloading, and the picker behind the widget grid in the real window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <fstream>

#include "Banco_Documentos.h"
#include "Cp1252.h"
#include "Dialogo_Imagen.h"
#include "MessageBoxHost.h"
#include "Selectores_Qt.h"

namespace pic::test_dialogo_imagen_qt {
namespace {

namespace fs = std::filesystem;

// Fixture over a document test bench: carpeta is the bench's docs() folder, and it becomes the
// app's working path so every picker opened here lists that folder.
struct Banco_Imagen_Qt : prueba::Prueba_Doc {
  fs::path carpeta;
  Banco_Imagen_Qt() : carpeta(docs()) { app().Ruta_Trabajo = carpeta; }
  // Writes a solid green w×h image named nombre into carpeta. Unless a format is given, a ".j" or
  // ".J" anywhere in the name picks JPEG and anything else picks PNG, so "C.jpg" gives JPEG and
  // "B.PNG" gives PNG. A failed save fails the test but only returns from this helper.
  void Imagen(const std::string& nombre, int w = 20, int h = 20, const char* formato = nullptr) {
    QImage i(w, h, QImage::Format_RGB32);
    i.fill(QColor(0, 128, 0));
    const char* f = formato;
    if (!f) f = (nombre.find(".j") != std::string::npos || nombre.find(".J") != std::string::npos) ? "JPEG" : "PNG";
    ASSERT_TRUE(i.save(QString::fromStdString((carpeta / nombre).string()), f)) << nombre;
  }
  // Folder and active type are set before Carga so the first listing already uses them. The dialog
  // is shown and activated so key and mouse events reach it.
  std::unique_ptr<Dialogo_Imagen> Abre(std::u16string tipo = u"PNG") {
    auto d = std::make_unique<Dialogo_Imagen>(app(), apertura);
    d->Modelo().Ruta_Actual = carpeta;
    d->Modelo().T_Activo = tipo;
    d->Carga();
    d->show();
    d->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(d.get()));
    return d;
  }
  // Waits for the type list's timer.
  static void Espera_Tick(Dialogo_Imagen& d) {
    // The short wait runs pending events before polling. The poll then gives the type list's timer
    // up to 2 s to stop, and the last processEvents flushes whatever the tick posted.
    QTest::qWait(30);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !d.Timer1().isActive(); }, 2000));
    QApplication::processEvents();
  }
};

std::vector<std::u16string> Lista(Dialogo_Imagen& d) { return d.Modelo().Lista(); }

// A PNG listing keeps the names' own case and leaves out C.jpg and D.JPXG. Captions are
// lower-cased ("b.png"), and the first file is selected on load.
TEST(Dialogo_Imagen, ListsByTypeAndTheTimerSwitchesIt) {
  Banco_Imagen_Qt b;
  b.Imagen("A.png");
  b.Imagen("B.PNG");
  b.Imagen("C.jpg");
  { std::ofstream(b.carpeta / "D.JPXG") << "x"; }
  auto d = b.Abre();
  EXPECT_EQ(Lista(*d), (std::vector<std::u16string>{u"A.png", u"B.PNG"}));
  EXPECT_EQ(d->Label1(1).text(), QStringLiteral("b.png"));
  // The loading ends by showing the selection with the name box updated from the caption.
  EXPECT_EQ(d->Nombre().text(), QStringLiteral("a"));
  EXPECT_EQ(d->Modelo().sel(), u"a.png");
  // Fixed layout checks of the dialog size, the error line and the accept button.
  EXPECT_EQ(d->size(), QSize(542, 366));
  EXPECT_EQ(d->lblErrorFormato().geometry(), QRect(22, 276, 499, 17));
  EXPECT_EQ(d->Boton(0).geometry(), QRect(417, 292, 105, 25));
  EXPECT_EQ(d->Tipo().count(), 2);
  EXPECT_EQ(d->Tipo().itemText(1), QStringLiteral("JPEG (*.jpg;*.jpeg)"));
  EXPECT_EQ(d->windowTitle(), QStringLiteral("Select image to insert"));
  Banco_Imagen_Qt::Espera_Tick(*d);
  EXPECT_EQ(d->Modelo().T_Activo, u"PNG");
  // Two choices before the tick: one listing.
  const int64_t antes = d->Modelo().Previews();
  d->Tipo().setCurrentIndex(1);
  d->Tipo().setCurrentIndex(0);
  d->Tipo().setCurrentIndex(1);
  EXPECT_EQ(Lista(*d).size(), 2u);  // not yet
  Banco_Imagen_Qt::Espera_Tick(*d);
  EXPECT_EQ(Lista(*d), std::vector<std::u16string>{u"C.jpg"});
  EXPECT_EQ(d->Modelo().Previews(), antes + 1);
  EXPECT_EQ(d->Modelo().T_Activo, u"JPE");
  d->Boton(1).click();
  EXPECT_EQ(d->Modelo().T_Activo, u"JPE");  // kept after unloading

  // Any other type lists nothing and switches to PNG at the tick.
  auto x = b.Abre(u"XYZ");
  EXPECT_TRUE(Lista(*x).empty());
  Banco_Imagen_Qt::Espera_Tick(*x);
  EXPECT_EQ(x->Modelo().T_Activo, u"PNG");
  EXPECT_EQ(Lista(*x).size(), 2u);
  // Writes a screenshot of the dialog into the test output folder.
  x->grab().save(QString::fromStdString((fs::path(PX_TEST_OUTPUT_DIR) / "dialogo_imagen.png").string()));
}

// 800×600 exceeds the 640×432 limit, so the first image shows the error line and disables accept.
// Selecting the 100×100 image clears the line, re-enables accept and puts its base name in the
// name box.
TEST(Dialogo_Imagen, ErrorLineOfImagesThatFailTheCheck) {
  {
    Banco_Imagen_Qt b;
    b.Imagen("big.png", 800, 600);
    b.Imagen("c.png", 100, 100);
    auto d = b.Abre();
    EXPECT_EQ(d->Modelo().Seleccion(), 0);
    EXPECT_TRUE(d->Marco().isVisible());
    EXPECT_EQ(d->Nombre().text(), QStringLiteral("big"));
    EXPECT_FALSE(d->Boton(0).isEnabled());
    EXPECT_EQ(d->lblErrorFormato().text(), QStringLiteral("big: Image size larger than maximum allowed size (640x432)"));
    QTest::mouseClick(&d->Picture1(1), Qt::LeftButton);
    EXPECT_TRUE(d->Boton(0).isEnabled());
    EXPECT_EQ(d->lblErrorFormato().text(), QString());
    EXPECT_EQ(d->Nombre().text(), QStringLiteral("c"));
  }
  // ';' sorts before 'b' (59 < 98), so "a;b.png" is listed first. The 13-character name breaks the
  // 12-character limit. z.png is listed even though it is not an image.
  Banco_Imagen_Qt b;
  b.Imagen("abcdefghijklm.png");
  b.Imagen("a;b.png");
  { std::ofstream(b.carpeta / "z.png") << "not an image"; }
  auto d = b.Abre();
  ASSERT_EQ(Lista(*d), (std::vector<std::u16string>{u"a;b.png", u"abcdefghijklm.png", u"z.png"}));
  EXPECT_EQ(d->lblErrorFormato().text(), QStringLiteral("a;b: Character ';' not allowed in the filename."));
  QTest::mouseClick(&d->Picture1(1), Qt::LeftButton);
  EXPECT_EQ(d->lblErrorFormato().text(), QStringLiteral("abcdefghijklm: Large filename. (>12 caracteres)"));
  EXPECT_FALSE(d->Boton(0).isEnabled());
  // The preview of a file that cannot be read stays at the background grey sampled at (72, 37).
  // Accepting it still gives the base name with an upper-case "PNG" extension.
  QTest::mouseClick(&d->Picture1(2), Qt::LeftButton);  // not an image: empty preview, can be accepted
  EXPECT_TRUE(d->Boton(0).isEnabled());
  EXPECT_EQ(d->Picture1(2).grab().toImage().pixelColor(72, 37), QColor(240, 240, 240));
  d->Boton(0).click();
  EXPECT_EQ(d->Modelo().PNG_seleccionado, u"z.PNG");
}

// Each case uses a fresh folder. The result keeps the extension of the file that was clicked or
// matched by name: .jpeg gives "JPEG" and .jpg gives "JPG". A typed name with no matching file
// gets "JPG".
TEST(Dialogo_Imagen, JpegResultsAndTyping) {
  struct Caso {
    const char* clic;     // caption clicked, or nullptr
    const char* teclea;   // typed after selecting all, or nullptr
    const char16_t* resultado;
  };
  const Caso casos[] = {
      {"photo.jpeg", nullptr, u"photo.JPEG"},
      {"photo2.jpg", nullptr, u"photo2.JPG"},
      {nullptr, "x", u"x.JPG"},
      {nullptr, "photo", u"photo.JPEG"},  // listed only as .jpeg, not first
  };
  for (const Caso& c : casos) {
    Banco_Imagen_Qt b;
    b.Imagen("a.jpg");
    b.Imagen("photo.jpeg");
    b.Imagen("photo2.jpg");
    auto d = b.Abre(u"JPE");
    d->Tipo().setCurrentIndex(1);
    // Only the first three captions are compared; the matching picture is clicked.
    if (c.clic)
      for (int k = 0; k < 3; ++k)
        if (d->Label1(k).text() == QString::fromUtf8(c.clic)) QTest::mouseClick(&d->Picture1(k), Qt::LeftButton);
    if (c.teclea) {
      d->Nombre().setFocus();
      d->Nombre().selectAll();
      QTest::keyClicks(&d->Nombre(), c.teclea);
    }
    d->Boton(0).click();
    EXPECT_EQ(d->Modelo().PNG_seleccionado, c.resultado) << (c.clic ? c.clic : c.teclea);
  }
  Banco_Imagen_Qt b;
  b.Imagen("logo1.png");
  auto d = b.Abre();
  d->Nombre().setFocus();
  d->Nombre().selectAll();
  // Typing drops '-', '.' and ';' and keeps '_', ' ' and '@', so "lo-g.o;_ @" becomes "logo_ @".
  // Typing also clears the selection instead of moving it to another file.
  QTest::keyClicks(&d->Nombre(), "lo-g.o;_ @");
  EXPECT_EQ(d->Nombre().text(), QStringLiteral("logo_ @"));
  EXPECT_EQ(d->Modelo().sel(), u"");  // typing never selects another file
  EXPECT_EQ(d->Modelo().Seleccion(), -1);
  d->Nombre().setText(QStringLiteral("logo"));
  d->Boton(0).click();
  EXPECT_EQ(d->Modelo().PNG_seleccionado, u"logo.PNG");
}

// Outside INT mode a 13-character name raises one message box, and the dialog stays open until a
// 12-character name is accepted. In INT mode the long name is accepted at once.
TEST(Dialogo_Imagen, LongNamesRefusedOutsideINT) {
  for (bool INT : {false, true}) {
    Banco_Imagen_Qt b;
    b.app().Modo_INT(INT);
    auto d = b.Abre();
    d->Modelo().Is_STATIC = true;  // read by nobody
    b.caja.shown.clear();
    d->Nombre().setText(QStringLiteral("abcdefghijklm"));
    d->Boton(0).click();
    if (INT) {
      EXPECT_EQ(d->Modelo().PNG_seleccionado, u"abcdefghijklm.PNG");
    } else {
      ASSERT_EQ(b.caja.shown.size(), 1u);
      EXPECT_EQ(b.caja.shown[0].prompt, u"Invalid image name.");
      EXPECT_EQ(b.caja.shown[0].title, u"Insert image");
      EXPECT_TRUE(d->isVisible());
      d->Nombre().setText(QStringLiteral("abcdefghijkl"));
      d->Boton(0).click();
      EXPECT_EQ(d->Modelo().PNG_seleccionado, u"abcdefghijkl.PNG");
    }
  }
  // Base_Idioma 0 switches the refusal's prompt and title to the Spanish texts.
  Banco_Imagen_Qt b;
  b.app().Base_Idioma = 0;
  auto d = b.Abre();
  b.caja.shown.clear();
  d->Nombre().setText(QStringLiteral("abcdefghijklm"));
  d->Boton(0).click();
  ASSERT_EQ(b.caja.shown.size(), 1u);
  EXPECT_EQ(b.caja.shown[0].prompt, u"Nombre de archivo de imágen no válido.");
  EXPECT_EQ(b.caja.shown[0].title, u"Insertar imagen");
}

// Eight images give a scroll bar whose maximum is 1. End selects i7 and scrolls to 1; Home selects
// i0. One wheel notch down (delta −120) leaves the bar at 1, and Escape closes with no file
// chosen.
TEST(Dialogo_Imagen, SharedBaseBehaviour) {
  Banco_Imagen_Qt b;
  for (int i = 0; i < 8; ++i) b.Imagen("i" + std::to_string(i) + ".png");
  auto d = b.Abre();
  EXPECT_TRUE(d->Barra().isEnabled());
  EXPECT_EQ(d->Barra().maximum(), 1);
  d->Secuencia().setFocus();
  QTest::keyClick(&d->Secuencia(), Qt::Key_End);
  EXPECT_EQ(d->Nombre().text(), QStringLiteral("i7"));
  EXPECT_EQ(d->Barra().value(), 1);
  QTest::keyClick(&d->Secuencia(), Qt::Key_Home);
  EXPECT_EQ(d->Nombre().text(), QStringLiteral("i0"));
  QWheelEvent w(QPointF(50, 50), d->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, -120), Qt::NoButton,
                Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(&d->Secuencia(), &w);
  EXPECT_EQ(d->Barra().value(), 1);
  QTest::keyClick(d.get(), Qt::Key_Escape);
  EXPECT_EQ(d->Modelo().PNG_seleccionado, u"");

  // Folder button, then unloading.
  const fs::path otra = b.tmp.ruta / "otra";
  fs::create_directories(otra);
  {
    QImage i(5, 5, QImage::Format_RGB32);
    i.fill(Qt::red);
    i.save(QString::fromStdString((otra / "r.png").string()), "PNG");
  }
  auto e = std::make_unique<Dialogo_Imagen>(b.app(), b.apertura);
  e->Modelo().Ruta_Actual = b.carpeta;
  // Allowing a folder choice makes the folder button visible. The bench's scripted reply (the
  // folder path with code 1) is consumed by the click, which relists from that folder and selects
  // r.png.
  e->Modelo().Permite_Seleccion_Ruta = true;
  e->Modelo().Nombre_Debe_Existir = true;
  e->Carga();
  EXPECT_TRUE(e->CmdbRuta().isVisibleTo(e.get()));
  b.apertura.respuestas.push_back(Respuesta_Dialogo{px::utf8_to_utf16(otra.string()), 1});
  e->CmdbRuta().click();
  EXPECT_EQ(e->Modelo().Lista(), std::vector<std::u16string>{u"r.png"});
  EXPECT_EQ(e->Nombre().text(), QStringLiteral("r"));
  // Muestra runs modally, so the accept click is queued to run inside its event loop. Afterwards
  // the picker keeps the new folder, resets both flags and has the wheel off.
  QTimer::singleShot(0, [&] { e->Boton(0).click(); });
  e->Muestra();
  EXPECT_EQ(e->Modelo().PNG_seleccionado, u"r.PNG");
  EXPECT_EQ(e->Modelo().Ruta_Actual, otra);
  EXPECT_FALSE(e->Modelo().Permite_Seleccion_Ruta || e->Modelo().Nombre_Debe_Existir);
  EXPECT_FALSE(e->Rueda_Activa());

  // An unreadable folder: nothing listed, no wheel.
  auto f = std::make_unique<Dialogo_Imagen>(b.app(), b.apertura);
  f->Modelo().Ruta_Actual = b.carpeta / "i0.png";
  f->Carga();
  EXPECT_TRUE(f->Modelo().Lista().empty());
  EXPECT_FALSE(f->Rueda_Activa());
}

// The preset of the widget grid's image rows, through the pickers' service.
TEST(Dialogo_Imagen, PresetOfTheWidgetGridsRows) {
  struct Caso {
    const char16_t* tipo;                   // T_Activo as the grid derives it
    std::optional<std::u16string> nombre;   // the name as the grid derives it
    int entrada;                            // type entry expected
    const char16_t* resultado;
  };
  const Caso casos[] = {
      {u"PEG", u"photo.", 1, u"photo.JPEG"},
      {u"JPG", u"photo", 1, u"photo.JPG"},
      {u"PNG", u"logo", 0, u"logo.PNG"},
      {u"", std::nullopt, 0, u"a.PNG"},
  };
  // Each case gets a fresh folder. For "PEG", photo.jpg is removed so that only photo.jpeg can
  // match "photo.". An empty type with no name lands on the PNG entry and returns the first file,
  // a.png, as "a.PNG".
  for (const Caso& c : casos) {
    Banco_Imagen_Qt b;
    b.Imagen("a.jpg");
    b.Imagen("photo.jpeg");
    b.Imagen("photo.jpg");
    b.Imagen("a.png");
    b.Imagen("logo.png");
    if (c.tipo == std::u16string(u"PEG")) fs::remove(b.carpeta / "photo.jpg");
    int entrada = -1;
    // frmDialogoPNG blocks in a modal loop, so the queued callback finds the modal picker, waits
    // for its tick, records the type entry and accepts.
    QTimer::singleShot(0, [&] {
      auto* d = dynamic_cast<Dialogo_Imagen*>(QApplication::activeModalWidget());
      ASSERT_NE(d, nullptr);
      Banco_Imagen_Qt::Espera_Tick(*d);
      entrada = d->Tipo().currentIndex();
      d->Boton(0).click();
    });
    const std::u16string r = b.app().Selector_Simbolo().frmDialogoPNG(true, b.carpeta, c.tipo, c.nombre);
    EXPECT_EQ(entrada, c.entrada) << px::utf16_to_utf8(c.tipo);
    EXPECT_EQ(r, c.resultado) << px::utf16_to_utf8(c.tipo);
  }
}

}  // namespace
}  // namespace pic::test_dialogo_imagen_qt
