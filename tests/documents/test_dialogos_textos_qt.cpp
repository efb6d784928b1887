// The text-file dialogs offscreen, driven with QTest clicks and keys over
// temporary folders, with a scripted message box, file chooser, help and
// file-operation windows.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QApplication>
#include <QComboBox>
#include <QCryptographicHash>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <deque>

#include "Banco_Documentos.h"
#include "CanvasWidget.h"
#include "Dialogos_Textos_Qt.h"
#include "Mensajes.h"
#include "files/ConvierteTextos.h"
#include "mainwindow/Ayuda.h"
#include "documents/Dialogos_Textos.h"

namespace pic::test_dialogos_textos_qt {
namespace {

namespace fs = std::filesystem;
using prueba::Escribe;
using prueba::Lee;

// Passes the explicit length, so the view needs no terminator.
QString Q(std::u16string_view t) { return QString::fromUtf16(t.data(), static_cast<qsizetype>(t.size())); }
// Converts through the path's narrow string, giving the UTF-16 form the dialogs' path members
// hold.
std::u16string U(const fs::path& p) { return px::utf8_to_utf16(p.string()); }

// Records every help topic requested. With falla set it also shows message 33 through the
// application, which the help test expects to read "Help file not found".
struct Ayuda_Registro : Servicios_Ayuda {
  Aplicacion* app = nullptr;
  std::vector<int32_t> temas;
  bool falla = false;
  void Ayuda_Tema(int32_t t) override {
    temas.push_back(t);
    if (falla) Muestra_Mensaje(app->Mensajes(), 33);
  }
};

// Collects the texts the dialogs send to Texto_Aviso_Empaquetado; the rename dialog sends its
// caption when it loads.
struct Aviso_Registro : prueba::Controles {
  std::vector<std::u16string> avisos;
  void Texto_Aviso_Empaquetado(std::u16string_view t) override { avisos.emplace_back(t); }
};

struct Banco_Textos : prueba::Banco {
  Aplicacion& a;
  px::ScriptedMessageBox caja;
  Ayuda_Registro ayuda;
  Aviso_Registro aviso;
  prueba::Apertura_Guion archivos;
  px::ScriptedConfirm confirmacion;
  px::ScriptedProgress progreso;
  // The default base of 10000 gives the English captions the tests compare against; 0 gives
  // Spanish.
  Banco_Textos(int16_t base = 10000) : a(Crea()) {
    a.Base_Idioma = base;
    a.Pon_Caja_Mensajes(&caja);
    ayuda.app = &a;
    a.Pon_Ayuda(&ayuda);
    a.Pon_Controles(&aviso);
    fs::create_directories(pag());
  }
  // The application holds pointers to ayuda and aviso, which are members of this bench, so they
  // are unhooked before those members go away.
  ~Banco_Textos() {
    a.Pon_Ayuda(nullptr);
    a.Pon_Controles(nullptr);
  }
  // The page folder under the temporary root. Ruta_pag adds a trailing slash, and the file
  // chooser's starting folder is expected to keep it.
  fs::path pag() const { return tmp.ruta / "pag"; }
  std::u16string Ruta_pag() const { return U(pag()) + u"/"; }
  // A conversion dialog loaded over the page folder, shown.
  std::unique_ptr<Dialogo_ConvertirT> Convertir(std::u16string wgtexto, std::u16string ayuda_, bool mostrar = true) {
    // The dialog gets the scripted file chooser and the scripted confirm and progress windows. The
    // two paths are set before Carga because Carga reads them to choose the option and fill
    // Label3.
    auto d = std::make_unique<Dialogo_ConvertirT>(a, nullptr, archivos);
    d->Pon_Operaciones(&confirmacion, &progreso);
    d->Ruta_Wgtexto = std::move(wgtexto);
    d->Ruta_999994 = std::move(ayuda_);
    d->Ruta_pag = Ruta_pag();
    d->Carga();
    if (mostrar) {
      d->show();
      QApplication::processEvents();
    }
    return d;
  }
  std::vector<std::u16string> Mensajes() const {
    std::vector<std::u16string> r;
    for (const auto& m : caja.shown) r.push_back(m.prompt);
    return r;
  }
  // Counts every entry in the page folder, so a failed import can be shown to leave neither the
  // target nor any temporary file behind.
  size_t Archivos_En_Pag() const {
    size_t n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(pag())) ++n;
    return n;
  }
};

// Saves a picture of the window when PX_GRAB_DIR names a folder.
void Foto(QWidget& w, const char* nombre) {
  const QByteArray dir = qgetenv("PX_GRAB_DIR");
  if (!dir.isEmpty()) w.grab().save(QString::fromUtf8(dir) + "/" + nombre + ".png");
}

// Conversion_Apagada is not the negation of this check: both require all eight controls to agree,
// so a mixed state fails both.
bool Conversion_Habilitada(const Dialogo_ConvertirT& d) {
  return d.Label1[0]->isEnabled() && d.Label1[1]->isEnabled() && d.Label1[2]->isEnabled() &&
         d.Label3->isEnabled() && d.Label4->isEnabled() && d.comboIdioma->isEnabled() && d.Boton[0]->isEnabled() &&
         d.Boton[1]->isEnabled();
}
bool Conversion_Apagada(const Dialogo_ConvertirT& d) {
  return !d.Label1[0]->isEnabled() && !d.Label1[1]->isEnabled() && !d.Label1[2]->isEnabled() &&
         !d.Label3->isEnabled() && !d.Label4->isEnabled() && !d.comboIdioma->isEnabled() &&
         !d.Boton[0]->isEnabled() && !d.Boton[1]->isEnabled();
}
// True only when all three import controls are enabled exactly when h is.
bool Importacion_Habilitada(const Dialogo_ConvertirT& d, bool h) {
  return d.Label1[3]->isEnabled() == h && d.Label6->isEnabled() == h && d.Boton[2]->isEnabled() == h;
}

TEST(ConvertirT, CargaOpcionYRutas) {
  Banco_Textos b;
  const std::u16string w = b.Ruta_pag() + u"Wgtexto.txt";
  auto d = b.Convertir(w, u"");
  EXPECT_EQ(d->windowTitle(), "Import and convert texts files");
  EXPECT_EQ(d->size(), QSize(482, 255));
  EXPECT_TRUE(d->Opt_tipo[0]->isChecked());
  EXPECT_EQ(d->Opcion(), kOpcion_Convertir);
  // Label3 shows the user file's path shortened to 40 characters, in bold.
  EXPECT_EQ(d->Label3->text().toStdU16String(), Abrevia_Ruta(w, 40));
  EXPECT_TRUE(d->Label3->font().bold());
  EXPECT_TRUE(Conversion_Habilitada(*d));
  EXPECT_TRUE(Importacion_Habilitada(*d, false));
  EXPECT_EQ(d->Label1[2]->text(), "LANGUAGE of texts to convert");
  EXPECT_EQ(d->Boton[0]->text(), "Select file");
  EXPECT_EQ(d->Boton[3]->text(), "OK");
  EXPECT_EQ(d->Boton[4]->text(), "Cancel");
  Foto(*d, "convertir_textos");
  // A path of 41 characters: its first 15, " ... " and its last 20.
  const std::u16string largo = u"/abcdefghijklmnopqrstuvwxyz/0123456789.txt";
  // Dropping the leading slash leaves 41 characters, one over the limit.
  ASSERT_EQ(largo.size(), 42u);
  auto d41 = b.Convertir(largo.substr(1), u"", false);
  // The result is 15 + 5 + 20 = 40 characters: the head, the " ... " separator and the tail.
  EXPECT_EQ(d41->Label3->text().toStdU16String(), largo.substr(1, 15) + u" ... " + largo.substr(42 - 20));

  // Only the help file: conversion, Label3 empty.
  auto d2 = b.Convertir(u"", b.Ruta_pag() + u"999994.PIT", false);
  // The help file alone is enough to choose conversion, but Label3 shows only the user file.
  EXPECT_EQ(d2->Opcion(), kOpcion_Convertir);
  EXPECT_TRUE(d2->Label3->text().isEmpty());

  // Neither: import, the conversion rows off; clicking the other option swaps them.
  auto d3 = b.Convertir(u"", u"");
  EXPECT_TRUE(d3->Opt_tipo[1]->isChecked());
  EXPECT_TRUE(Conversion_Apagada(*d3));
  EXPECT_TRUE(Importacion_Habilitada(*d3, true));
  // Clicks near the button's left edge at mid height, and each click moves the enabled state from
  // one group to the other.
  QTest::mouseClick(d3->Opt_tipo[0], Qt::LeftButton, {}, QPoint(6, d3->Opt_tipo[0]->height() / 2));
  EXPECT_TRUE(Conversion_Habilitada(*d3));
  EXPECT_TRUE(Importacion_Habilitada(*d3, false));
  QTest::mouseClick(d3->Opt_tipo[1], Qt::LeftButton, {}, QPoint(6, d3->Opt_tipo[1]->height() / 2));
  EXPECT_TRUE(Conversion_Apagada(*d3));
  EXPECT_TRUE(Importacion_Habilitada(*d3, true));
}

TEST(ConvertirT, CajaDeIdiomas) {
  struct Caso {
    int16_t base;
    const char* nombre;
  };
  // The preselected names follow Idioma_Preseleccionado: base 0 gives index 1, bases 10000 and
  // 30000 give 0, and 20000 gives 9.
  for (const Caso& c : {Caso{0, "Español"}, Caso{10000, "English"}, Caso{30000, "English"}, Caso{20000, "简体中文"}}) {
    SCOPED_TRACE(c.base);
    Banco_Textos b(c.base);
    auto d = b.Convertir(b.Ruta_pag() + u"Wgtexto.txt", u"");
    EXPECT_EQ(d->comboIdioma->count(), 12);
    EXPECT_EQ(d->comboIdioma->currentText(), QString::fromUtf8(c.nombre));
    EXPECT_FALSE(d->comboIdioma->isEditable());
    const int antes = d->comboIdioma->currentIndex();
    d->comboIdioma->setFocus();
    // Letters, "Po" and the editing keys must all leave the selection where it was.
    for (Qt::Key k : {Qt::Key_F, Qt::Key_P, Qt::Key_Backspace, Qt::Key_Insert, Qt::Key_Delete})
      QTest::keyClick(d->comboIdioma, k);
    QTest::keyClicks(d->comboIdioma, "Po");
    EXPECT_EQ(d->comboIdioma->currentIndex(), antes);
  }
}

TEST(ConvertirT, ConvierteElArchivoDeUsuario) {
  Banco_Textos b;
  Escribe(b.pag() / "Wgtexto.txt", ";1$Hola\r\n");
  auto d = b.Convertir(U(b.pag() / "Wgtexto.txt"), u"");
  d->comboIdioma->setFocus();
  // Down moves from index 0 to 1, choosing the second language column for the conversion.
  QTest::keyClick(d->comboIdioma, Qt::Key_Down);  // column 1
  EXPECT_EQ(d->comboIdioma->currentIndex(), 1);
  QTest::mouseClick(d->Boton[3], Qt::LeftButton);
  EXPECT_EQ(d->result(), QDialog::Accepted);
  EXPECT_FALSE(d->isVisible());
  const std::string escrito = Lee(b.pag() / "MsgFile.txt");
  // The size and the SHA-256 fix the converted output byte for byte.
  EXPECT_EQ(escrito.size(), 1261u);
  EXPECT_EQ(QCryptographicHash::hash(QByteArray::fromStdString(escrito), QCryptographicHash::Sha256).toHex(),
            "c4837dad4aec5d3f0f9ea7e9b44a120fe3218ea55a4a87166f58ddf38b51adb8");
  EXPECT_TRUE(b.caja.shown.empty());
}

TEST(ConvertirT, ElegirArchivo) {
  Banco_Textos b;
  Escribe(b.pag() / "otro.pit", ";2$x\r\n");
  auto d = b.Convertir(u"", u"");
  // Switches to conversion so that the two file buttons are enabled.
  QTest::mouseClick(d->Opt_tipo[0], Qt::LeftButton, {}, QPoint(6, d->Opt_tipo[0]->height() / 2));
  // Cancelled, then a missing file: nothing changes.
  b.archivos.respuestas.push_back(std::nullopt);
  b.archivos.respuestas.push_back(Respuesta_Dialogo{U(b.pag() / "falta.txt"), 1});
  b.archivos.respuestas.push_back(Respuesta_Dialogo{U(b.pag() / "otro.pit"), 1});
  QTest::mouseClick(d->Boton[0], Qt::LeftButton);
  ASSERT_EQ(b.archivos.dialogos.size(), 1u);
  const Peticion_Dialogo& p = b.archivos.dialogos[0];
  EXPECT_EQ(p.config.titulo, u"Select user texts file");
  ASSERT_EQ(p.config.filtros.size(), 1u);
  EXPECT_EQ(p.config.filtros[0].descripcion, u"Texts files ZERBO 3710/15 (*.txt, *.pit, *.pim)");
  // With no file chosen yet, the chooser opens in the page folder, trailing slash included, and
  // with no preset name.
  EXPECT_EQ(p.carpeta, fs::path(b.pag().string() + "/"));
  EXPECT_TRUE(p.nombre.empty());
  EXPECT_EQ(p.modo, Modo_Dialogo::Archivo_Existente);
  EXPECT_EQ(p.propietario, static_cast<void*>(static_cast<QWidget*>(d.get())));
  EXPECT_TRUE(d->Ruta_Wgtexto.empty());
  // A file that does not exist is ignored, just as a cancel is: the path and the label stay empty.
  QTest::mouseClick(d->Boton[0], Qt::LeftButton);
  EXPECT_TRUE(d->Ruta_Wgtexto.empty());
  EXPECT_TRUE(d->Label3->text().isEmpty());
  QTest::mouseClick(d->Boton[0], Qt::LeftButton);
  EXPECT_EQ(d->Ruta_Wgtexto, U(b.pag() / "otro.pit"));
  EXPECT_EQ(d->Label3->text().toStdU16String(), Abrevia_Ruta(d->Ruta_Wgtexto, 40));
  // The next chooser of the same button opens on the member.
  QTest::mouseClick(d->Boton[0], Qt::LeftButton);
  // Once a file is set, the next chooser is preset to that full path.
  EXPECT_EQ(b.archivos.dialogos.back().nombre, U(b.pag() / "otro.pit"));
  // The help and import choosers' titles.
  QTest::mouseClick(d->Boton[1], Qt::LeftButton);
  EXPECT_EQ(b.archivos.dialogos.back().config.titulo, u"Select help texts file");
  // The import button is enabled only under the import option.
  QTest::mouseClick(d->Opt_tipo[1], Qt::LeftButton, {}, QPoint(6, d->Opt_tipo[1]->height() / 2));
  QTest::mouseClick(d->Boton[2], Qt::LeftButton);
  EXPECT_EQ(b.archivos.dialogos.back().config.titulo, u"Select MsgFile texts file");
}

TEST(ConvertirT, AceptarRechazaSinArchivos) {
  Banco_Textos b;
  // Conversion without any old file: 52.
  auto d = b.Convertir(u"", u"");
  QTest::mouseClick(d->Opt_tipo[0], Qt::LeftButton, {}, QPoint(6, d->Opt_tipo[0]->height() / 2));
  // The conversion option with no paths is refused; the next three clicks give the other refusals,
  // in the order checked at the end.
  QTest::mouseClick(d->Boton[3], Qt::LeftButton);
  // Import without a file: 53.
  QTest::mouseClick(d->Opt_tipo[1], Qt::LeftButton, {}, QPoint(6, d->Opt_tipo[1]->height() / 2));
  QTest::mouseClick(d->Boton[3], Qt::LeftButton);
  // An old file removed after it was chosen: 54; an import file removed: 55.
  auto d2 = b.Convertir(U(b.pag() / "Wgtexto.txt"), u"");
  QTest::mouseClick(d2->Boton[3], Qt::LeftButton);
  Escribe(b.pag() / "m.txt", "x");
  // m.txt exists when it is chosen and is removed before OK, so the check happens again at accept
  // time.
  b.archivos.respuestas.push_back(Respuesta_Dialogo{U(b.pag() / "m.txt"), 1});
  QTest::mouseClick(d2->Opt_tipo[1], Qt::LeftButton, {}, QPoint(6, d2->Opt_tipo[1]->height() / 2));
  QTest::mouseClick(d2->Boton[2], Qt::LeftButton);
  fs::remove(b.pag() / "m.txt");
  QTest::mouseClick(d2->Boton[3], Qt::LeftButton);
  EXPECT_EQ(b.Mensajes(), (std::vector<std::u16string>{u"You must specify old format texts files to convert",
                                                       u"You must specify texts file to import",
                                                       u"Specified old format texts file not found",
                                                       u"Specified texts file to import not found"}));
  // No refusal closes its dialog, and none of them writes the text file.
  EXPECT_TRUE(d->isVisible());
  EXPECT_TRUE(d2->isVisible());
  EXPECT_FALSE(fs::exists(b.pag() / "MsgFile.txt"));
}

TEST(ConvertirT, ErroresDeFormatoY56) {
  Banco_Textos b;
  Escribe(b.pag() / "Wgtexto.txt", "hola\r\n");
  Escribe(b.pag() / "999994.pit", "abc;;\r\n");
  auto d = b.Convertir(U(b.pag() / "Wgtexto.txt"), u"");
  QTest::mouseClick(d->Boton[3], Qt::LeftButton);
  auto d2 = b.Convertir(u"", U(b.pag() / "999994.pit"));
  QTest::mouseClick(d2->Boton[3], Qt::LeftButton);
  // A bad user file and a bad help file each give their own format message, and both dialogs stay
  // open.
  ASSERT_EQ(b.caja.shown.size(), 2u);
  EXPECT_EQ(b.caja.shown[0].prompt, u"Format error in the specified user texts file.\r\nConversion cancelled.");
  EXPECT_EQ(b.caja.shown[1].prompt, u"Format error in the specified help texts file.\r\nConversion cancelled.");
  EXPECT_TRUE(d->isVisible());
  EXPECT_TRUE(d2->isVisible());
  EXPECT_FALSE(fs::exists(b.pag() / "MsgFile.txt"));

  // A text file made after loading: No at 56 keeps the dialog open, no 57, the file as it was.
  b.caja.shown.clear();
  // The valid file and an existing MsgFile.txt are written after the dialog has loaded, so OK
  // first asks about replacing.
  Escribe(b.pag() / "Wgtexto.txt", ";1$Hola\r\n");
  Escribe(b.pag() / "MsgFile.txt", "viejo");
  b.caja.answers = {px::kResultNo};
  QTest::mouseClick(d->Boton[3], Qt::LeftButton);
  ASSERT_EQ(b.caja.shown.size(), 1u);
  EXPECT_EQ(b.caja.shown[0].style & 4, 4);  // the question of 56
  EXPECT_TRUE(d->isVisible());
  EXPECT_EQ(Lee(b.pag() / "MsgFile.txt"), "viejo");
  // Yes: replaced, closed.
  b.caja.answers = {px::kResultYes};
  QTest::mouseClick(d->Boton[3], Qt::LeftButton);
  EXPECT_FALSE(d->isVisible());
  EXPECT_EQ(Lee(b.pag() / "MsgFile.txt").size(), 1261u);
}

TEST(ConvertirT, Importa) {
  Banco_Textos b;
  // The length is given because the literal holds NUL bytes, which would otherwise end the string
  // at the first one.
  const std::string utf16("\xFF\xFE;\x00" "1\x00$\x00" "a\x00\r\x00\n\x00", 14);
  // The source lies outside the page folder, so the import copies it into that folder.
  Escribe(b.tmp.ruta / "origen" / "textos.txt", utf16);
  auto d = b.Convertir(u"", u"");
  b.archivos.respuestas.push_back(Respuesta_Dialogo{U(b.tmp.ruta / "origen" / "textos.txt"), 1});
  QTest::mouseClick(d->Boton[2], Qt::LeftButton);
  // Cancelled in the progress window: message 59, no text file, no temporary file.
  b.progreso.cancel_after = 0;
  QTest::mouseClick(d->Boton[3], Qt::LeftButton);
  // A cancel in the progress window is reported as a copy error and leaves the page folder empty.
  ASSERT_EQ(b.caja.shown.size(), 1u);
  EXPECT_EQ(b.caja.shown[0].prompt, u"Error copying texts file.");
  EXPECT_TRUE(d->isVisible());
  EXPECT_EQ(b.Archivos_En_Pag(), 0u);
  // Then copied byte for byte; the dialog closes.
  b.progreso.cancel_after = -1;
  QTest::mouseClick(d->Boton[3], Qt::LeftButton);
  EXPECT_FALSE(d->isVisible());
  // Import copies the bytes unchanged; it does not convert them.
  EXPECT_EQ(Lee(b.pag() / "MsgFile.txt"), utf16);
}

TEST(ConvertirT, ImportacionCortadaPorElLimiteDeTamano) {
  Banco_Textos b;
  Escribe(b.tmp.ruta / "origen" / "grande.txt", std::string(64 * 1024, 'x'));
  auto d = b.Convertir(u"", u"");
  b.archivos.respuestas.push_back(Respuesta_Dialogo{U(b.tmp.ruta / "origen" / "grande.txt"), 1});
  QTest::mouseClick(d->Boton[2], Qt::LeftButton);
  // SIGXFSZ is ignored so that going over the size limit makes the write fail instead of ending
  // the process.
  rlimit antes{};
  getrlimit(RLIMIT_FSIZE, &antes);
  const auto senal = std::signal(SIGXFSZ, SIG_IGN);
  rlimit corto = antes;
  // A 1 KiB soft limit, far below the 64 KiB source, so the copy fails partway through.
  corto.rlim_cur = 1024;
  setrlimit(RLIMIT_FSIZE, &corto);
  QTest::mouseClick(d->Boton[3], Qt::LeftButton);
  // Both the limit and the signal are restored before any assertion, so a failing ASSERT cannot
  // leave them changed for the rest of the run.
  setrlimit(RLIMIT_FSIZE, &antes);
  std::signal(SIGXFSZ, senal);
  ASSERT_EQ(b.caja.shown.size(), 1u);
  EXPECT_EQ(b.caja.shown[0].prompt, u"Error copying texts file.");
  EXPECT_TRUE(d->isVisible());
  EXPECT_EQ(b.Archivos_En_Pag(), 0u);
}

TEST(ConvertirT, CancelarEscapeYAyuda) {
  Banco_Textos b;
  Escribe(b.pag() / "Wgtexto.txt", ";1$Hola\r\n");
  auto d = b.Convertir(U(b.pag() / "Wgtexto.txt"), u"");
  // Neither Escape on the dialog nor Return on OK closes it.
  QTest::keyClick(d.get(), Qt::Key_Escape);
  QTest::keyClick(d->Boton[3], Qt::Key_Return);
  EXPECT_TRUE(d->isVisible());
  // F1 from any child asks for topic 800.
  QTest::keyClick(d->comboIdioma, Qt::Key_F1);
  EXPECT_EQ(b.ayuda.temas, std::vector<int32_t>{800});
  // When help fails, the help service shows message 33 and the dialog stays open.
  b.ayuda.falla = true;
  QTest::keyClick(d.get(), Qt::Key_F1);
  ASSERT_EQ(b.caja.shown.size(), 1u);
  EXPECT_EQ(b.caja.shown[0].prompt, u"Help file not found");
  EXPECT_TRUE(d->isVisible());
  QTest::mouseClick(d->Boton[4], Qt::LeftButton);
  EXPECT_FALSE(d->isVisible());
  EXPECT_EQ(d->result(), QDialog::Rejected);
  // The window manager's close acts as Cancelar.
  auto d2 = b.Convertir(U(b.pag() / "Wgtexto.txt"), u"");
  // A close request acts as Cancelar: the dialog hides and nothing is written.
  d2->close();
  EXPECT_FALSE(d2->isVisible());
  EXPECT_FALSE(fs::exists(b.pag() / "MsgFile.txt"));
}

// ---- Rename dialog -------------------------------------------------------------

std::unique_ptr<Dialogo_RenombraTextFile> Renombra(Banco_Textos& b, std::u16string nombre) {
  // Canvas class Otro and no canvas, so no placement over a canvas is done.
  auto d = std::make_unique<Dialogo_RenombraTextFile>(b.a, nullptr, Clase_Lienzo::Otro, nullptr);
  // Nombre is set before Carga, which fills Text1 with only the part after the last / or \.
  d->Nombre = std::move(nombre);
  d->Carga();
  d->show();
  QApplication::processEvents();
  return d;
}

// Clears and types through key events, as a user would, so the OK button's enabling follows the
// text.
void Escribe_Nombre(QLineEdit* t, const char16_t* texto) {
  t->setFocus();
  t->selectAll();
  QTest::keyClick(t, Qt::Key_Delete);
  QTest::keyClicks(t, Q(texto));
}

TEST(RenombraTextFile, NombresAceptadosYRechazados) {
  struct Caso {
    const char16_t* nombre;
    int16_t mensaje;
  };
  const std::vector<Caso> casos = {{u"MsgFile.txt", 0},    {u"textos.txt", 0}, {u"A.Pit", 0},
                                   {u"b.PIM", 0},          {u"Mis textos.txt", 36}, {u"a:b.txt", 36},
                                   {u"textos", 37},        {u"textos.doc", 37}, {u"a.b.txt", 37}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(QString::fromUtf16(c.nombre).toStdString());
    // A new bench for each case, so caja.shown starts empty.
    Banco_Textos b;
    auto d = Renombra(b, u"/pag/MsgFile.txt");
    Escribe_Nombre(d->Text1, c.nombre);
    QTest::mouseClick(d->Boton[0], Qt::LeftButton);
    if (c.mensaje == 0) {
      EXPECT_FALSE(d->isVisible());
      EXPECT_EQ(d->Nombre, c.nombre);
      EXPECT_TRUE(b.caja.shown.empty());
      continue;
    }
    EXPECT_TRUE(d->isVisible());
    // A refused name stays in Nombre while the dialog remains open.
    EXPECT_EQ(d->Nombre, c.nombre);
    ASSERT_EQ(b.caja.shown.size(), 1u);
    EXPECT_EQ(b.caja.shown[0].prompt, c.mensaje == 36 ? std::u16string(u"Invalid file name.")
                                                      : std::u16string(u"The file does not have a valid extension "
                                                                       u"(*.txt, *.pit, *.pim)."));
    // Every refusal uses the same style and title, and focus returns to the name box.
    EXPECT_EQ(b.caja.shown[0].style, 64);
    EXPECT_EQ(b.caja.shown[0].title, u"PICTARO 15");
    EXPECT_TRUE(d->Text1->hasFocus());
    // Cancelar after a refusal gives "".
    QTest::mouseClick(d->Boton[1], Qt::LeftButton);
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(d->Nombre, u"");
  }
}

TEST(RenombraTextFile, CargaTeclasYAyuda) {
  Banco_Textos b;
  // Both kinds of separator are stripped down to the file name.
  for (const char16_t* n : {u"/pag/MsgFile.txt", u"C:\\Pag\\MsgFile.txt"}) {
    auto d = Renombra(b, n);
    EXPECT_EQ(d->Text1->text(), "MsgFile.txt");
    QTest::mouseClick(d->Boton[0], Qt::LeftButton);
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(d->Nombre, u"MsgFile.txt");
  }
  auto d = Renombra(b, u"MsgFile.txt");
  EXPECT_EQ(d->windowTitle(), "Rename texts file");
  EXPECT_EQ(d->Frame1->title(), "Name for the texts file");
  EXPECT_EQ(d->Boton[0]->text(), "OK");
  EXPECT_EQ(d->Boton[1]->text(), "Cancel");
  // Loading the dialog sends its caption to the controls service.
  EXPECT_EQ(b.aviso.avisos.back(), u"File packing operation");
  // The size is 498 × 75, the width and height used by Posicion_Sobre_Lienzo.
  EXPECT_EQ(d->size(), QSize(498, 75));
  EXPECT_FALSE(d->Image1->pixmap().isNull());
  EXPECT_TRUE(d->Text1->hasFocus());
  // Emptied: Aceptar off, Enter does nothing.
  Escribe_Nombre(d->Text1, u"");
  EXPECT_FALSE(d->Boton[0]->isEnabled());
  QTest::keyClick(d->Text1, Qt::Key_Return);
  EXPECT_TRUE(d->isVisible());
  QTest::keyClicks(d->Text1, "x.txt");
  EXPECT_TRUE(d->Boton[0]->isEnabled());
  // Escape and a close request do nothing; F1 asks for topic 702.
  QTest::keyClick(d->Text1, Qt::Key_Escape);
  d->close();
  EXPECT_TRUE(d->isVisible());
  QTest::keyClick(d->Text1, Qt::Key_F1);
  EXPECT_EQ(b.ayuda.temas, std::vector<int32_t>{702});
  // Enter accepts.
  QTest::keyClick(d->Text1, Qt::Key_Return);
  EXPECT_FALSE(d->isVisible());
  EXPECT_EQ(d->Nombre, u"x.txt");

  // Spanish captions.
  Banco_Textos e(0);
  auto s = Renombra(e, u"MsgFile.txt");
  EXPECT_EQ(s->windowTitle(), "Renombrar archivo de textos");
  EXPECT_EQ(e.aviso.avisos.back(), u"Empaquetado de archivos");
}

TEST(RenombraTextFile, SobreElLienzo) {
  Banco_Textos b;
  QWidget lienzo;
  // The same rectangle as the unit test of Posicion_Sobre_Lienzo.
  lienzo.setGeometry(100, 80, 641, 336);
  lienzo.show();
  QApplication::processEvents();
  // Placement is in global coordinates, so the expected point comes from the canvas's mapped
  // origin, not from its geometry.
  const QPoint o = lienzo.mapToGlobal(QPoint(0, 0));
  for (const Clase_Lienzo c : {Clase_Lienzo::PicPAN, Clase_Lienzo::PicDWG}) {
    Dialogo_RenombraTextFile d(b.a, nullptr, c, &lienzo);
    d.Nombre = u"MsgFile.txt";
    d.Carga();
    d.show();
    QApplication::processEvents();
    const auto p = Posicion_Sobre_Lienzo(c, {o.x(), o.y(), 641, 336}, 498, 75);
    EXPECT_EQ(d.pos(), QPoint(p->first, p->second));
  }
  // Any other canvas: centred on the owner's window.
  QWidget duena;
  duena.setGeometry(300, 200, 800, 600);
  duena.show();
  QApplication::processEvents();
  Dialogo_RenombraTextFile d(b.a, &duena, Clase_Lienzo::Otro, &lienzo);
  d.Nombre = u"MsgFile.txt";
  d.Carga();
  d.show();
  QApplication::processEvents();
  // A 2-pixel tolerance allows for halving odd sizes.
  EXPECT_LE((d.frameGeometry().center() - duena.frameGeometry().center()).manhattanLength(), 2);
}

// ---- In the real main window ------------------------------------------------------

// The open command's file dialog scripted, the conversion dialog real.
struct Apertura_Prueba : Servicios_Apertura_Qt {
  using Servicios_Apertura_Qt::Servicios_Apertura_Qt;
  std::deque<std::optional<Respuesta_Dialogo>> respuestas;
  // Each call takes the next scripted answer; an empty queue acts as a cancel.
  std::optional<Respuesta_Dialogo> Dialogo_Archivo(const Peticion_Dialogo&) override {
    if (respuestas.empty()) return std::nullopt;
    auto r = respuestas.front();
    respuestas.pop_front();
    return r;
  }
};

}  // namespace

TEST(RenombraTextFile, SobreElLienzoDeLaVentanaPrincipal) {
  prueba::Prueba_Doc t;
  Principal& v = t.p->ventana();
  v.move(60, 40);
  v.show();
  QApplication::processEvents();
  for (const Clase_Lienzo c : {Clase_Lienzo::PicPAN, Clase_Lienzo::PicDWG}) {
    SCOPED_TRACE(static_cast<int>(c));
    // Activates the canvas class that the rename dialog is expected to place itself over.
    t.app().Activa_Lienzo(c);
    QWidget* lienzo = c == Clase_Lienzo::PicPAN ? static_cast<QWidget*>(v.PicPAN()) : static_cast<QWidget*>(v.PicDWG());
    QPoint donde, esperado;
    // frmRenombraTextFile runs the dialog modally and returns only after it closes, so a
    // zero-delay timer does the checks and presses OK from inside the modal loop.
    QTimer::singleShot(0, &v, [&] {
      auto* d = dynamic_cast<Dialogo_RenombraTextFile*>(QApplication::activeModalWidget());
      ASSERT_NE(d, nullptr);
      const QPoint o = lienzo->mapToGlobal(QPoint(0, 0));
      const auto p = Posicion_Sobre_Lienzo(c, {o.x(), o.y(), lienzo->width(), lienzo->height()}, 498, 75);
      ASSERT_TRUE(p);
      esperado = QPoint(p->first, p->second);
      donde = d->pos();
      Foto(*d, "renombra_textos");
      QTest::mouseClick(d->Boton[0], Qt::LeftButton);
    });
    // Returns the accepted name without its folder; donde and esperado, captured by reference, are
    // read only after the call returns.
    EXPECT_EQ(t.app().Dialogos_Texto().frmRenombraTextFile(u"/pag/MsgFile.txt"), u"MsgFile.txt");
    EXPECT_EQ(donde, esperado);
  }
}

TEST(ConvertirT, AbrirUnaPaginaSinTextosOfreceElDialogo) {
  prueba::Prueba_Doc t;
  // Only the file dialog of the open command is scripted; the conversion dialog it leads to is
  // real.
  Apertura_Prueba ap(&t.p->ventana(), &t.app());
  t.p->Pon_Servicios_Apertura(&ap);
  const fs::path dir = t.docs() / "pag";
  prueba::Escribe_Pagina(dir / "001.pan", 2);
  // The folder holds an old user texts file and no MsgFile.txt.
  Escribe(dir / "Wgtexto.txt", ";5$Marcha\r\n");
  ap.respuestas = {Respuesta_Dialogo{U(dir / "001.pan"), 1}};
  // One Yes is queued for the message box.
  t.caja.answers = {px::kResultYes};
  bool visto = false;
  int16_t opcion = -1;
  QString etiqueta;
  // Runs inside the conversion dialog's modal loop, records its option and label, then presses OK.
  QTimer::singleShot(0, &t.p->ventana(), [&] {
    auto* d = dynamic_cast<Dialogo_ConvertirT*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    visto = true;
    opcion = d->Opcion();
    etiqueta = d->Label3->text();
    QTest::mouseClick(d->Boton[3], Qt::LeftButton);
  });
  Principal& v = t.p->ventana();
  v.show();
  QApplication::setActiveWindow(&v);
  QTest::keyClick(&v, Qt::Key_O, Qt::ControlModifier);
  QApplication::processEvents();
  // The bench's own opening services are put back before the checks, since ap is destroyed before
  // t.
  t.p->Pon_Servicios_Apertura(&t.apertura);
  ASSERT_TRUE(visto);
  EXPECT_EQ(opcion, kOpcion_Convertir);
  EXPECT_EQ(etiqueta.toStdU16String(), Abrevia_Ruta(U(dir / "Wgtexto.txt"), 40));
  EXPECT_TRUE(fs::exists(dir / "MsgFile.txt"));
  EXPECT_EQ(t.app().Ruta_Documento, U(dir / "001.pan"));
  // User text 5 is read from the newly written MsgFile.txt, which shows the conversion ran before
  // the page finished opening.
  const auto texto = t.app().msgfile.tablas.Textos_Usuario.texto(0, 5);
  ASSERT_TRUE(texto);
  EXPECT_EQ(*texto, u"Marcha");
}

}  // namespace pic::test_dialogos_textos_qt
