// The pickers and the text entry dialog in the real main window (offscreen):
// the page grid's text editor and its dialog, the text tool's dialog, and the
// text-number picker behind the grid's "..." of a text reference.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QApplication>
#include <QKeyEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <fstream>
#include <functional>
#include <memory>

#include "Banco_Principal.h"
#include "Dialogo_FrmTexto.h"
#include "Dialogo_MsgFile.h"
#include "Dialogo_Simbolo.h"
#include "Banco_Documentos.h"
#include "Edicion_Lienzo_Qt.h"
#include "Programa_Principal.h"
#include "render/Dibujo.h"
#include "sysstr.h"
#include "zkprop/ZkPropertyList.h"

namespace pic::test_principal_pickers_qt {
namespace {

// Types characters QTest's key table does not know (Unicode text events).
void Escribe(QWidget* w, const QString& texto) {
  // Sends a press and a release with Key_unknown and the character as the event text, so the
  // editor receives text without any key code.
  for (QChar c : texto) {
    QKeyEvent e(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(w, &e);
    QKeyEvent r(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(w, &r);
  }
}


namespace fs = std::filesystem;

std::u16string Texto_De(const Entidad& e) {
  // An entity without text gives an empty string.
  if (!e.Texto) return {};
  return std::u16string(sysstr_chars(e.Texto), sysstr_length(e.Texto));
}

struct Ventana_Real {
  prueba::Carpeta_Temporal tmp;
  px::ScriptedMessageBox caja;
  std::unique_ptr<Programa_Principal> p;
  std::unique_ptr<Edicion_Lienzo_Qt> edicion;
  // The program and data folders and the settings file all live in the temporary folder.
  // Dialogo_Texto is routed to the main program's text-tool dialog. After Load, the grid gets the
  // scripted box and "mnuPagina" is run before the window is shown.
  Ventana_Real() {
    fs::create_directories(tmp.ruta / "prog");
    Entorno e;
    e.Carpeta_Programa = e.Carpeta_Datos = tmp.ruta / "prog";
    e.Archivo_Ajustes = tmp.ruta / "config.ini";
    p = std::make_unique<Programa_Principal>(e, Linea_Comandos{}, &caja);
    edicion = std::make_unique<Edicion_Lienzo_Qt>(p->app(), p->ventana());
    edicion->Dialogo_Texto = [this] { return p->FrmTexto_Herramienta(); };
    p->Load();
    p->ventana().Control_VProp()->SetMessageBox(&caja);
    EXPECT_TRUE(p->app().Comandos.Ejecuta("mnuPagina"));
    p->ventana().resize(1000, 700);
    p->ventana().show();
    p->ventana().activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&p->ventana()));
  }
  ~Ventana_Real() {
    // edicion was built on p's app and window, so it is dropped before p.
    edicion.reset();
    p.reset();
  }
  Aplicacion& app() { return p->app(); }
  // Adds the entity, draws the page and picks it on the canvas at (x, y).
  void Elige(Entidad e, QPoint punto) {
    // The entity is drawn and an undo point is saved before the click, so the canvas can pick it
    // at the given point.
    app().modelo.Lista_Entidades.add(std::move(e));
    Dibuja_Pantalla(app().ctx(), app().PicPAN, false);
    app().Guarda_Deshacer(false, false);
    QApplication::processEvents();
    QTest::mouseClick(p->ventana().PicPAN(), Qt::LeftButton, {}, punto);
    QApplication::processEvents();
  }
  // Clicks the value cell of a row of the page grid.
  bool Edita_Fila(const char16_t* clave) {
    zkprop::ZkPropertyList* rejilla = p->ventana().Control_VProp();
    zkprop::PropertyGridCore& core = rejilla->core();
    // Returns false when the grid has no row for the key or the row has no node. Otherwise it
    // scrolls the row into view and clicks 5 pixels inside its value cell at mid-height.
    const zkprop::CPropertyRef fila = core.Properties()->Item(zkprop::Variant(clave));
    if (!fila) return false;
    const zkprop::CNodeRef nodo = core.Nodes().Item(fila->InternalKey(), zkprop::kPropertyRow);
    if (!nodo) return false;
    core.EnsureVisible(nodo);
    rejilla->TreeWindow()->setFocus();
    const px::gdi::Rect v = nodo->GetValueRect();
    QTest::mouseClick(rejilla->TreeWindow(), Qt::LeftButton, Qt::NoModifier, QPoint(v.left + 5, (v.top + v.bottom) / 2));
    QApplication::processEvents();
    return true;
  }
  zkprop::CPropertyRef Fila(const char16_t* clave) {
    return p->ventana().Control_VProp()->core().Properties()->Item(zkprop::Variant(clave));
  }
};

// Runs `f` on the modal dialog of type T once it shows.
template <class T>
struct Intento_Dialogo {
  std::function<void(T&)> f;
  void operator()() const {
    // The dialog runs modally, so this callback is queued before the click that opens it. It
    // checks the active modal widget, and if that is not yet a T it tries again 20 ms later, with
    // no limit on the number of tries.
    if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
      if (auto* t = dynamic_cast<T*>(d)) {
        f(*t);
        return;
      }
    QTimer::singleShot(20, Intento_Dialogo{f});
  }
};

template <class T>
void Cuando_Abra(std::function<void(T&)> f) {
  QTimer::singleShot(20, Intento_Dialogo<T>{std::move(f)});
}

TEST(Principal_Pickers, TheTextRowEditorAndItsDialog) {
  Ventana_Real v;
  Entidad t;
  t.Tipo = 11;
  t.Grupo = 300;
  t.Color = 0x00FFFF;
  t.Tamano = 1;
  t.Puntos[0] = {100, 100};
  t.Puntos[1] = {160, 116};
  t.pon_texto(u"Hola");
  // The point (110, 108) lies inside the text's box from (100, 100) to (160, 116).
  v.Elige(t, QPoint(110, 108));
  ASSERT_EQ(v.app().modelo.Seleccion_Entidades.count(), 1);
  ASSERT_TRUE(v.Fila(u"46a"));
  // Row 46a uses the "Utext" editor, which shows Frame5 with the current text in Ulabel.
  EXPECT_EQ(v.Fila(u"46a")->EditorKey(), u"Utext");
  ASSERT_TRUE(v.Edita_Fila(u"46a"));
  QFrame* marco = v.p->ventana().Frame5();
  ASSERT_TRUE(marco->isVisible());
  EXPECT_EQ(v.p->ventana().Ulabel()->text(), QStringLiteral("Hola"));

  bool enfoque = false;
  Cuando_Abra<Dialogo_FrmTexto>([&](Dialogo_FrmTexto& d) {
    // Waits up to one second for the editor to take the focus after the dialog opens.
    enfoque = QTest::qWaitFor([&] { return d.Texto().Editor()->hasFocus(); }, 1000);
    EXPECT_EQ(d.Texto().Text(), u"Hola");
    QTest::keyClick(d.Texto().Editor(), Qt::Key_End);
    QTest::keyClicks(d.Texto().Editor(), QStringLiteral("!"));
    QTest::keyClick(d.Texto().Editor(), Qt::Key_Return);
  });
  v.p->ventana().Command2()->click();
  QApplication::processEvents();
  EXPECT_TRUE(enfoque);
  // The added entity sits at index 1 of the list. End, "!" and Return append to the text, and the
  // entity takes the result.
  EXPECT_EQ(Texto_De(v.app().modelo.Lista_Entidades[1]), u"Hola!");
  EXPECT_FALSE(v.p->FrmTexto().DeProp);

  // Cancelled, or accepted empty: neither the row nor the entity changes.
  for (int modo = 0; modo < 2; ++modo) {
    ASSERT_TRUE(v.Edita_Fila(u"46a"));
    Cuando_Abra<Dialogo_FrmTexto>([modo](Dialogo_FrmTexto& d) {
      if (modo == 0) {
        d.Boton(1).click();
      } else {
        d.Texto().SetText(u"");
        d.Boton(0).click();
      }
    });
    v.p->ventana().Command2()->click();
    QApplication::processEvents();
    EXPECT_EQ(Texto_De(v.app().modelo.Lista_Entidades[1]), u"Hola!") << modo;
    EXPECT_FALSE(v.p->FrmTexto().DeProp);
  }
}

TEST(Principal_Pickers, TheTextToolsDialog) {
  Ventana_Real v;
  // Escape: back to the select tool.
  Cuando_Abra<Dialogo_FrmTexto>([](Dialogo_FrmTexto& d) {
    EXPECT_EQ(d.Texto().Text(), u"");
    QTest::keyClick(d.Texto().Editor(), Qt::Key_Escape);
  });
  // Calling FrmTexto() opens the queued dialog. Escape makes it return nothing.
  EXPECT_FALSE(v.edicion->FrmTexto().has_value());
  // "ñ" and Enter: the control's code of ñ.
  Cuando_Abra<Dialogo_FrmTexto>([](Dialogo_FrmTexto& d) {
    Escribe(d.Texto().Editor(), QStringLiteral("ñ"));
    QTest::keyClick(d.Texto().Editor(), Qt::Key_Return);
  });
  const auto r = v.edicion->FrmTexto();
  ASSERT_TRUE(r.has_value());
  // The typed ñ (U+00F1, 241) comes back as the single unit 164.
  EXPECT_EQ(*r, std::u16string(1, char16_t{164}));
}

TEST(Principal_Pickers, TheTextNumberPickerBehindAReference) {
  Ventana_Real v;
  v.app().Ruta_Trabajo = v.tmp.ruta / "docs";
  fs::create_directories(v.app().Ruta_Trabajo);
  const fs::path msg = v.app().Ruta_Trabajo / "MsgFile.txt";
  // The file's header names OEMMSG with language 0, which matches Idioma_Pagina 0 set below, and
  // it has rows for 3, 7 and 9.
  std::ofstream(msg, std::ios::binary) << ";[OEMMSG],0\r\n;3$tres\r\n;7$siete\r\n;9$nueve\r\n;;\r\n";
  v.app().msgfile.Ruta_MsgFile = msg;
  v.app().msgfile.Fecha_MsgFile.reset();
  v.app().modelo.Idioma_Pagina = 0;
  Entidad t;
  t.Tipo = 11;
  t.Grupo = 300;
  t.Color = 0x00FFFF;
  t.Tamano = 1;
  // These fields make the entity a text reference to number 7, which the grid shows as row 47a
  // with a "..." button.
  t.Es_Referencia = -1;
  t.Clase_Referencia = 2;
  t.Numero_Texto = 7;
  t.Puntos[0] = {100, 100};
  t.Puntos[1] = {160, 116};
  t.pon_texto(u"siete");
  v.Elige(t, QPoint(110, 108));
  ASSERT_EQ(v.app().modelo.Seleccion_Entidades.count(), 1);
  ASSERT_TRUE(v.Fila(u"47a"));
  ASSERT_TRUE(v.Edita_Fila(u"47a"));
  QToolButton* boton = nullptr;
  // Looks for the visible "..." tool button among the grid's children.
  for (QToolButton* b : v.p->ventana().Control_VProp()->findChildren<QToolButton*>())
    if (b->text() == QStringLiteral("...") && b->isVisible()) boton = b;
  ASSERT_NE(boton, nullptr);
  int marcada = -2;
  Cuando_Abra<Dialogo_MsgFile>([&](Dialogo_MsgFile& d) {
    marcada = d.Modelo().Marcada();
    EXPECT_EQ(d.Tipo().currentText(), QStringLiteral("OEM texts (OEMMSG)"));
    // Row 2 holds 9. Return on it accepts that number.
    d.Fila(2).SetFocus();  // the row of 9
    QApplication::processEvents();
    QTest::keyClick(d.Fila(2).Editor(), Qt::Key_Return);
  });
  boton->click();
  QApplication::processEvents();
  EXPECT_EQ(marcada, 1);  // "007"
  // Accepting in the picker stores 9 in the entity's text number.
  EXPECT_EQ(v.app().modelo.Lista_Entidades[1].Numero_Texto, 9);
}

TEST(Principal_Pickers, TheSymbolToolOpensTheSymbolPicker) {
  Ventana_Real v;
  v.app().Ruta_Trabajo = v.tmp.ruta / "docs";
  for (const char* n : {"003.SIM", "005.SIM", "008.sim"}) prueba::Escribe_Pagina(v.app().Ruta_Trabajo / n, 2, 0, "SIM");
  fs::path listada;
  Cuando_Abra<Dialogo_Simbolo>([&](Dialogo_Simbolo& d) {
    listada = d.Modelo().Ruta_Actual;
    // 005.SIM was written in uppercase but is listed as "005.sim". Picture 1 is clicked and Return
    // accepts it.
    ASSERT_EQ(d.Label1(1).text(), QStringLiteral("005.sim"));
    QTest::mouseClick(&d.Picture1(1), Qt::LeftButton);
    QTest::keyClick(&d, Qt::Key_Return);
  });
  // The drawing option at index 4 opens the symbol picker on the working folder.
  v.edicion->OptDibujo(4)->click();
  QApplication::processEvents();
  EXPECT_EQ(listada, v.app().Ruta_Trabajo);
  EXPECT_FALSE(v.app().Simbolo_No_Insertado);
  EXPECT_EQ(v.app().modelo.Lista_Simbolo.count(), 2);
}

}  // namespace
}  // namespace pic::test_principal_pickers_qt
