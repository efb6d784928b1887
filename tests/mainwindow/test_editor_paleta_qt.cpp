// The palette colour editor in the real main window (offscreen): a colour row
// of the page grid edited with the swatch, the name and the "..." button, the
// popup toggled, a cell picked into the entity, Escape and Cancel; a widget
// grid colour key; the registration at start and at close.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "Banco_Principal.h"
#include "CanvasWidget.h"
#include "Edicion_Lienzo_Qt.h"
#include "Paleta_Zerbo.h"
#include "Programa_Principal.h"
#include "TextosRecurso.h"
#include "render/Dibujo.h"
#include "zkprop/ZkPropertyList.h"

namespace pic::test_editor_paleta_qt {
namespace {


constexpr uint32_t kRojo = 0x0000FF;  // palette entry 12, "Rojo claro"
constexpr uint32_t kAzul = 0xFF0000;  // palette entry 9, "Azul claro"

QRgb Rgb(uint32_t colorref) { return qRgb(colorref & 0xFF, (colorref >> 8) & 0xFF, (colorref >> 16) & 0xFF); }

// The editor with a Spanish UI, page mode, the window shown and active.
class Editor_Paleta_Qt : public ::testing::Test {
 protected:
  void SetUp() override {
    p = std::make_unique<Programa_Principal>(prueba::Entorno_Temporal(tmp), Linea_Comandos{}, &caja);
    edicion = std::make_unique<Edicion_Lienzo_Qt>(p->app(), p->ventana());
    p->Load();
    rejilla = w().Control_VProp();
    ASSERT_NE(rejilla, nullptr);
    rejilla->SetMessageBox(&caja);
    ASSERT_TRUE(app().Comandos.Ejecuta("mnuEsp"));
    ASSERT_EQ(app().Base_Idioma, kBaseEspanol);
    ASSERT_TRUE(app().Comandos.Ejecuta("mnuPagina"));
    w().resize(1000, 700);
    w().show();
    w().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w()));
  }
  void TearDown() override {
    edicion.reset();
    p.reset();
  }

  Aplicacion& app() { return p->app(); }
  Principal& w() { return p->ventana(); }
  Paleta_Zerbo& paleta() { return *w().PaletaZerbo(); }
  zkprop::PropertyGridCore& core() { return rejilla->core(); }

  // A red circle on the page, picked on the canvas: the grid shows its rows.
  void Circulo_Seleccionado() {
    Entidad c;
    c.Tipo = 9;
    c.Grupo = 300;
    c.Color = kRojo;
    c.Puntos[0] = {100, 100};
    c.Puntos[1] = {105, 100};
    c.pon_texto(u"");
    app().modelo.Lista_Entidades.add(c);
    Dibuja_Pantalla(app().ctx(), app().PicPAN, false);
    app().Guarda_Deshacer(false, false);
    QApplication::processEvents();
    QTest::mouseClick(w().PicPAN(), Qt::LeftButton, {}, QPoint(105, 100));
    QApplication::processEvents();
    ASSERT_EQ(app().modelo.Seleccion_Entidades.count(), 1);
  }

  // A left click on the value cell of the row with the key, and the queued work after it.
  void Pulsa_Valor(zkprop::ZkPropertyList& g, std::u16string_view clave) {
    const zkprop::CPropertyRef fila = g.core().Properties()->Item(zkprop::Variant(clave));
    ASSERT_TRUE(fila);
    const zkprop::CNodeRef nodo = g.core().Nodes().Item(fila->InternalKey(), zkprop::kPropertyRow);
    ASSERT_TRUE(nodo);
    g.core().EnsureVisible(nodo);
    valor = nodo->GetValueRect();
    QTest::mouseClick(g.TreeWindow(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(valor.left + 40, (valor.top + valor.bottom) / 2));
    QApplication::processEvents();
  }

  void Graba(const QString& nombre) {
    if (const QByteArray dir = qgetenv("PX_GRAB_DIR"); !dir.isEmpty())
      w().grab().save(QString::fromUtf8(dir) + QStringLiteral("/") + nombre);
  }

  prueba::Carpeta_Temporal tmp;
  px::ScriptedMessageBox caja;
  std::unique_ptr<Programa_Principal> p;
  std::unique_ptr<Edicion_Lienzo_Qt> edicion;
  zkprop::ZkPropertyList* rejilla = nullptr;
  px::gdi::Rect valor{};
};

TEST_F(Editor_Paleta_Qt, UnaFilaDeColorSeEditaConLaMuestraElNombreYLaPaleta) {
  Circulo_Seleccionado();
  Pulsa_Valor(*rejilla, u"2a");
  QFrame* marco = w().Frame3();
  QLabel* etiqueta = w().Label2();
  QFrame* muestra = w().Shape2();
  QPushButton* boton = w().Command1();

  // The editor lies over the value cell with the entity's colour and its name.
  ASSERT_TRUE(core().ActiveEditor());
  EXPECT_EQ(core().ActiveEditor()->hwnd(), static_cast<void*>(marco));
  EXPECT_EQ(marco->parentWidget(), rejilla->TreeWindow());
  EXPECT_TRUE(marco->isVisible());
  EXPECT_EQ(marco->x(), valor.left);
  EXPECT_EQ(marco->width(), valor.right - valor.left);
  EXPECT_EQ(etiqueta->text(), QStringLiteral("      Rojo claro"));
  EXPECT_TRUE(muestra->isVisible());
  // The button stands 10 twips in from the frame's right edge, rounded to pixels.
  EXPECT_EQ(boton->x(), qRound((marco->width() * 15 - 225 - 10) / 15.0));
  const QImage imagen = rejilla->TreeWindow()->grab().toImage();
  const QPoint dentro = marco->geometry().topLeft() + QPoint(8, 8);
  EXPECT_EQ(imagen.pixel(dentro), Rgb(kRojo));

  // Selecting the row opened the popup against the grid's right edge, the row's cell marked.
  EXPECT_TRUE(paleta().Visible());
  EXPECT_EQ(paleta().Origen(), u"Color dibujo");
  EXPECT_EQ(paleta().Celda_Marcada(), 12);
  EXPECT_EQ(paleta().pos(), rejilla->mapTo(paleta().parentWidget(), QPoint(rejilla->width(), 0)));
  Graba(QStringLiteral("editor_paleta_abierta.png"));

  // The button toggles the popup, the label too.
  QTest::mouseClick(boton, Qt::LeftButton);
  EXPECT_FALSE(paleta().Visible());
  QTest::mouseClick(boton, Qt::LeftButton);
  EXPECT_TRUE(paleta().Visible());
  EXPECT_EQ(paleta().Celda_Marcada(), 12);
  QTest::mouseClick(etiqueta, Qt::LeftButton, {}, QPoint(60, 6));
  EXPECT_FALSE(paleta().Visible());
  QTest::mouseClick(etiqueta, Qt::LeftButton, {}, QPoint(60, 6));
  EXPECT_TRUE(paleta().Visible());

  // A cell picked: the circle takes its colour, the popup hides, the editor shows the new colour.
  QTest::mouseClick(paleta().ColPal(9), Qt::LeftButton, {}, QPoint(8, 8));
  QApplication::processEvents();
  EXPECT_FALSE(paleta().Visible());
  EXPECT_EQ(app().modelo.Lista_Entidades[1].Color, kAzul);
  EXPECT_FALSE(app().Documento_Guardado());
  EXPECT_EQ(etiqueta->text(), QStringLiteral("      Azul claro"));
  EXPECT_EQ(muestra->palette().color(QPalette::Window).rgb(), Rgb(kAzul));
  Graba(QStringLiteral("editor_paleta_elegido.png"));
  EXPECT_TRUE(caja.shown.empty());

  // Twips to pixels: 2000 wide puts the button at 1765 twips, 118 pixels.
  core().ActiveEditor()->Move(1500, 255, 2000, 255);
  EXPECT_EQ(marco->geometry(), QRect(100, 17, 133, 17));
  EXPECT_EQ(boton->x(), 118);
}

TEST_F(Editor_Paleta_Qt, EscapeYCancelarDejanElValorDeLaFila) {
  Circulo_Seleccionado();
  Pulsa_Valor(*rejilla, u"2a");
  ASSERT_TRUE(core().ActiveEditor());
  if (!paleta().Visible()) QTest::mouseClick(w().Command1(), Qt::LeftButton);
  ASSERT_TRUE(paleta().Visible());
  rejilla->TreeWindow()->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return rejilla->TreeWindow()->hasFocus(); }, 1000));

  // Escape with the popup shown hides it; nothing is written.
  QTest::keyClick(rejilla->TreeWindow(), Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_FALSE(paleta().Visible());
  EXPECT_EQ(app().modelo.Seleccion_Entidades.count(), 1);
  EXPECT_EQ(app().modelo.Lista_Entidades[1].Color, kRojo);
  EXPECT_EQ(w().Label2()->text(), QStringLiteral("      Rojo claro"));

  // A value shown but never stored goes back to the row's on Cancel.
  zkprop::CEditorRef editor = core().ActiveEditor();
  ASSERT_TRUE(editor);
  editor->SetValue(zkprop::Variant(u"      Azul claro"));
  EXPECT_EQ(w().Label2()->text(), QStringLiteral("      Azul claro"));
  editor->Cancel();
  EXPECT_EQ(w().Label2()->text(), QStringLiteral("      Rojo claro"));
  EXPECT_EQ(w().Shape2()->palette().color(QPalette::Window).rgb(), Rgb(kRojo));
  EXPECT_EQ(app().modelo.Lista_Entidades[1].Color, kRojo);

  // Entities of differing colours: an empty value shows no swatch, the popup marks cell 0.
  Entidad otro = app().modelo.Lista_Entidades[1];
  otro.Color = kAzul;
  otro.Puntos[0] = {200, 200};
  otro.Puntos[1] = {205, 200};
  app().modelo.Lista_Entidades.add(otro);
  app().modelo.Seleccion_Entidades.add(2);
  int16_t tipo = 0;
  app().Propiedades_Entidad().Gestiona_Propiedades_PAN(tipo);
  QApplication::processEvents();
  Pulsa_Valor(*rejilla, u"2a");
  ASSERT_TRUE(core().ActiveEditor());
  EXPECT_FALSE(w().Shape2()->isVisible());
  if (paleta().Visible()) QTest::mouseClick(w().Command1(), Qt::LeftButton);
  QTest::mouseClick(w().Command1(), Qt::LeftButton);
  EXPECT_EQ(paleta().Celda_Marcada(), 0);
}

TEST_F(Editor_Paleta_Qt, UnaClaveDeColorDeLaRejillaDeWidgets) {
  ASSERT_TRUE(app().Comandos.Ejecuta("mnuWGD"));
  zkprop::ZkPropertyList* widgets = w().Control_VPropWGD();
  ASSERT_NE(widgets, nullptr);
  QApplication::processEvents();
  const zkprop::CPropertyRef fila = widgets->core().Properties()->Add2(
      u"FColor", zkprop::Variant(u"      Negro"), u"", u"FColor", nullptr, true, zkprop::zkCustomEditor, u"ColorZerbo2");
  ASSERT_TRUE(fila);
  widgets->core().RefreshTree();
  Pulsa_Valor(*widgets, u"FColor");
  ASSERT_TRUE(widgets->core().ActiveEditor());
  EXPECT_EQ(widgets->core().ActiveEditor()->hwnd(), static_cast<void*>(w().Frame3()));
  EXPECT_EQ(w().Frame3()->parentWidget(), widgets->TreeWindow());
  EXPECT_EQ(w().Label2()->text(), QStringLiteral("      Negro"));

  // The widget grid is the active one: the origin is the row's key, the popup stands by that grid.
  if (!paleta().Visible()) QTest::mouseClick(w().Command1(), Qt::LeftButton);
  ASSERT_TRUE(paleta().Visible());
  EXPECT_EQ(paleta().Origen(), u"FColor");
  EXPECT_EQ(paleta().pos(), widgets->mapTo(paleta().parentWidget(), QPoint(widgets->width(), 0)));
  Graba(QStringLiteral("editor_paleta_widgets.png"));
  QTest::mouseClick(paleta().ColPal(9), Qt::LeftButton, {}, QPoint(8, 8));
  QApplication::processEvents();
  EXPECT_EQ(fila->Value().toText(), u"      Azul claro");
  EXPECT_EQ(w().Label2()->text(), QStringLiteral("      Azul claro"));
}

TEST(Editor_Paleta_Registro, RegistradoAlArrancarYRetiradoAlCerrar) {
  prueba::Carpeta_Temporal tmp;
  px::ScriptedMessageBox caja;
  Programa_Principal p(prueba::Entorno_Temporal(tmp), Linea_Comandos{}, &caja);
  p.Load();
  auto& pagina = p.ventana().Control_VProp()->core();
  auto& widgets = p.ventana().Control_VPropWGD()->core();
  ASSERT_NE(p.Editor_Colores(), nullptr);
  const zkprop::CEditor* editor = &p.Editor_Colores()->Paleta();
  ASSERT_EQ(pagina.Editors().count(u"CUSTOM_ColorZerbo"), 1u);
  ASSERT_EQ(widgets.Editors().count(u"CUSTOM_ColorZerbo2"), 1u);
  EXPECT_EQ(pagina.Editors().at(u"CUSTOM_ColorZerbo").get(), editor);
  EXPECT_EQ(widgets.Editors().at(u"CUSTOM_ColorZerbo2").get(), editor);
  EXPECT_FALSE(p.ventana().Frame3()->isVisibleTo(&p.ventana()));
  ASSERT_TRUE(p.vida().Cierra());
  EXPECT_EQ(pagina.Editors().count(u"CUSTOM_ColorZerbo"), 0u);
  EXPECT_EQ(widgets.Editors().count(u"CUSTOM_ColorZerbo2"), 0u);
}

}  // namespace
}  // namespace pic::test_editor_paleta_qt
