// The page grid in the real main window (offscreen) with its real editors: a
// visit of a list row stores nothing, a value out of range typed into a text
// row is refused with the numbered message, and a real choice is applied.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <string>
#include <vector>

#include "Banco_Principal.h"
#include "Cp1252.h"
#include "Programa_Principal.h"
#include "px15/Registros.h"
#include "zklist/ZkListBox.h"
#include "zkprop/ZkPropertyList.h"

namespace pic::test_propiedades_qt {
namespace {

namespace fs = std::filesystem;

struct Regional_Espanol : Configuracion_Regional {
  int32_t Pagina_Codigos() const override { return 1252; }
};

// The program in Spanish over temporary folders, a scripted message box, one
// selected line of line type 2 on the page and the page grid filled for it.
struct Rejilla_Principal : ::testing::Test {
  prueba::Carpeta_Temporal tmp;
  px::ScriptedMessageBox caja;
  Regional_Espanol regional;
  std::unique_ptr<Programa_Principal> p;
  zkprop::ZkPropertyList* rejilla = nullptr;

  void SetUp() override {
    const fs::path prog = tmp.ruta / "prog";
    fs::create_directories(prog);
    fs::create_directories(tmp.ruta / "run");
    prueba::Escribe(tmp.ruta / "config" / "Pictaro15.ini", "[Pictaro15]\nLang=esp\n");
    Entorno e;
    e.Carpeta_Programa = prog;
    e.Carpeta_Datos = prog;
    e.Carpeta_Instalada = tmp.ruta / "share";
    e.Archivo_Ajustes = tmp.ruta / "config" / "Pictaro15.ini";
    e.Carpeta_Ejecucion = tmp.ruta / "run";
    p = std::make_unique<Programa_Principal>(e, Linea_Comandos{}, &caja);
    p->app().Pon_Regional(&regional);
    p->Load();
    ASSERT_EQ(p->app().Base_Idioma, 0);
    p->vida().Cambia_interfaz(u"PAN");
    rejilla = p->ventana().Control_VProp();
    ASSERT_TRUE(rejilla);
    rejilla->SetMessageBox(&caja);

    Aplicacion& a = p->app();
    Entidad linea;
    linea.Tipo = 1;
    linea.Grupo = px15::Grupo_Propio;
    linea.Color = 0xFFFFFF;
    linea.Tipo_Linea = 2;
    linea.Puntos[0] = {10, 20};
    linea.Puntos[1] = {30, 40};
    linea.Seleccionada = -1;
    a.modelo.Seleccion_Entidades.add(a.modelo.Lista_Entidades.add(linea));
    int16_t tipo = 0;
    a.Propiedades_Entidad().Gestiona_Propiedades_PAN(tipo);
    a.Documento_Guardado(true);
    ASSERT_FALSE(a.Deshacer_Habilitado());

    p->ventana().resize(1000, 700);
    p->ventana().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&p->ventana()));
    ASSERT_TRUE(rejilla->TreeWindow()->isVisible());
    p->ventana().activateWindow();
    caja.shown.clear();
  }
  void TearDown() override {
    if (rejilla) rejilla->SetMessageBox(nullptr);
  }
  Entidad& Linea() { return p->app().modelo.Lista_Entidades[1]; }
  zkprop::CPropertyRef Fila(const std::string& nombre) {
    for (const auto& f : *rejilla->core().Properties())
      if (px::utf16_to_utf8(f->Name()).find(nombre) != std::string::npos) return f;
    return nullptr;
  }
  void Selecciona(const zkprop::CPropertyRef& f) {
    rejilla->TreeWindow()->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return rejilla->TreeWindow()->hasFocus(); }, 1000));
    rejilla->core().SetSelectedProperty(f);
    QApplication::processEvents();
  }
  zk::ZkListBox* Lista() { return rejilla->findChild<zk::ZkListBox*>(QStringLiteral("m_ListEditor")); }
  bool Guardado() const { return p->app().Documento_Guardado(); }
  bool Deshacer() const { return p->app().Deshacer_Habilitado(); }
};

TEST_F(Rejilla_Principal, VisitarLaFilaDeTipoDeLineaNoGuardaNadaYElegirAplica) {
  const auto tipo = Fila("Tipo l\xC3\xADnea");
  const auto x = Fila("X inicial");
  ASSERT_TRUE(tipo);
  ASSERT_TRUE(x);
  Selecciona(tipo);
  ASSERT_TRUE(Lista());
  ASSERT_TRUE(rejilla->core().ActiveEditor());
  EXPECT_TRUE(Lista()->isVisible());
  const std::u16string mostrado = Lista()->List(Lista()->ListIndex());
  // Leaving the row for another one commits the value it was loaded with.
  Selecciona(x);
  EXPECT_EQ(Linea().Tipo_Linea, 2);
  EXPECT_TRUE(Guardado());
  EXPECT_FALSE(Deshacer());
  EXPECT_TRUE(caja.shown.empty());
  // The control: a real choice in the same list is applied, once.
  Selecciona(tipo);
  EXPECT_EQ(Lista()->List(Lista()->ListIndex()), mostrado);
  QComboBox* combo = Lista()->comboBox();
  combo->setFocus();
  Lista()->SetListIndex(4);
  QTest::keyClick(combo, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(Linea().Tipo_Linea, 4);
  EXPECT_FALSE(Guardado());
  EXPECT_TRUE(Deshacer());
  EXPECT_TRUE(caja.shown.empty());
}

TEST_F(Rejilla_Principal, UnValorFueraDeRangoTecleadoSeRechazaConSuMensaje) {
  const auto x = Fila("X inicial");
  ASSERT_TRUE(x);
  const std::u16string antes = x->FormattedText();
  ASSERT_EQ(px::utf16_to_utf8(antes), "10");
  Selecciona(x);
  ASSERT_TRUE(rejilla->TreeWindow()->hasFocus());
  QTest::keyClicks(rejilla->TreeWindow(), QStringLiteral("32768"));
  QApplication::processEvents();
  QWidget* editor = QApplication::focusWidget();
  ASSERT_TRUE(editor);
  ASSERT_NE(editor, rejilla->TreeWindow());
  QTest::keyClick(editor, Qt::Key_Return);
  QApplication::processEvents();
  ASSERT_EQ(caja.shown.size(), 1u);
  EXPECT_EQ(px::utf16_to_utf8(caja.shown[0].prompt), "La propiedad X inicial debe tener un valor entre -32767 y 32767.");
  EXPECT_EQ(caja.shown[0].style & 0x10, 0x10);
  EXPECT_EQ(x->FormattedText(), antes);
  auto* campo = qobject_cast<QLineEdit*>(editor);
  ASSERT_TRUE(campo) << editor->metaObject()->className();
  EXPECT_EQ(campo->text(), QStringLiteral("10"));
  EXPECT_EQ(Linea().Puntos[0].X, 10);
  EXPECT_TRUE(Guardado());
  EXPECT_FALSE(Deshacer());
  // Leaving the row afterwards shows nothing more and stores nothing.
  Selecciona(Fila("Tipo l\xC3\xADnea"));
  EXPECT_EQ(caja.shown.size(), 1u);
  EXPECT_EQ(Linea().Puntos[0].X, 10);
  EXPECT_TRUE(Guardado());
}

}  // namespace
}  // namespace pic::test_propiedades_qt
