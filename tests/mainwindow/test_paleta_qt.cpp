// The palette popup in the real main window (offscreen): its cells, the
// highlight square, cell clicks writing colour rows, the hide handlers, and
// the page grid's colour swatches.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <memory>

#include "Banco_Principal.h"
#include "Edicion_Lienzo_Qt.h"
#include "Paleta_Zerbo.h"
#include "Programa_Principal.h"
#include "TextosRecurso.h"
#include "properties/Colores.h"
#include "zkprop/ZkPropertyList.h"

namespace pic::test_paleta_qt {
namespace {

namespace fs = std::filesystem;

// The program over temporary folders, loaded and shown.
struct Banco_Paleta {
  prueba::Carpeta_Temporal tmp;
  px::ScriptedMessageBox caja;
  std::unique_ptr<Programa_Principal> p;
  std::unique_ptr<Edicion_Lienzo_Qt> edicion;

  Banco_Paleta() {
    fs::create_directories(tmp.ruta / "prog");
    Entorno e;
    e.Carpeta_Programa = e.Carpeta_Datos = tmp.ruta / "prog";
    e.Archivo_Ajustes = tmp.ruta / "config.ini";
    p = std::make_unique<Programa_Principal>(e, Linea_Comandos{}, &caja);
    edicion = std::make_unique<Edicion_Lienzo_Qt>(p->app(), p->ventana());
    p->Load();
    w().resize(1000, 700);
    w().show();
    w().activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&w()));
  }
  ~Banco_Paleta() {
    edicion.reset();
    p.reset();
  }
  Principal& w() { return p->ventana(); }
  Aplicacion& app() { return p->app(); }
  Paleta_Zerbo& paleta() { return *p->ventana().PaletaZerbo(); }
  zkprop::ZkPropertyList& rejilla() { return *p->ventana().Control_VProp(); }
  zkprop::PropertyGridCore& core() { return rejilla().core(); }
  zkprop::CPropertyRef fila(std::u16string_view clave) {
    return core().Properties()->Item(zkprop::Variant(std::u16string(clave)));
  }
  // The value cell of a row, in pixels of the grid's row window.
  QRect celda(const zkprop::CPropertyRef& f) {
    const zkprop::CNodeRef n = core().Nodes().Item(f->InternalKey(), zkprop::kPropertyRow);
    if (!n) return {};
    core().EnsureVisible(n);
    const px::gdi::Rect r = n->GetValueRect();
    return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
  }
  // A click on a row's value cell, and what it queued run.
  void clic_fila(const zkprop::CPropertyRef& f) {
    const QRect r = celda(f);
    QTest::mouseClick(rejilla().TreeWindow(), Qt::LeftButton, {}, QPoint(r.left() + 40, r.center().y()));
    QApplication::processEvents();
  }
  // The page's own rows in Spanish.
  void pagina_en_espanol() {
    ASSERT_TRUE(app().Comandos.Ejecuta("mnuEsp"));
    ASSERT_TRUE(app().Comandos.Ejecuta("mnuPagina"));
    QApplication::processEvents();
  }
};

QString q(std::u16string_view s) { return QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size())); }

TEST(Paleta_Qt, CeldasSelectorYClic) {
  Banco_Paleta b;
  Paleta_Zerbo& pal = b.paleta();
  EXPECT_EQ(pal.parentWidget(), &b.w());
  EXPECT_FALSE(pal.isVisible());
  EXPECT_EQ(pal.height(), 151);
  EXPECT_EQ(pal.ColPal(9)->geometry(), QRect(24, 22, 17, 17));
  EXPECT_EQ(pal.ColPal(31)->geometry(), QRect(64, 130, 17, 17));
  EXPECT_EQ(pal.ColPal(7)->palette().color(QPalette::Window), QColor(192, 192, 192));
  EXPECT_EQ(pal.ColPal(8)->palette().color(QPalette::Window), QColor(128, 128, 128));
  EXPECT_EQ(pal.Shape1()->palette().color(QPalette::Window), QColor(105, 105, 105));

  // Opened against the page grid's right edge, above its siblings.
  QWidget* rejilla = b.w().Lugar_VProp();
  pal.Abre(0, rejilla);
  ASSERT_TRUE(pal.isVisible());
  EXPECT_EQ(pal.pos(), rejilla->mapTo(&b.w(), QPoint(rejilla->width(), 0)));
  EXPECT_EQ(b.w().children().last(), &pal);
  EXPECT_EQ(pal.Selector()->pos(), QPoint(3, 3));

  // The pointer over cell 9 frames it.
  QTest::mouseMove(pal.ColPal(9), QPoint(8, 8));
  QApplication::processEvents();
  EXPECT_EQ(pal.Selector()->geometry(), QRect(23, 21, 20, 20));
  EXPECT_EQ(pal.Celda_Marcada(), 9);
  if (const QByteArray dir = qgetenv("PX_GRAB_DIR"); !dir.isEmpty())
    b.w().grab().save(QString::fromUtf8(dir) + QStringLiteral("/paleta_abierta.png"));

  // A click reports the cell, hides the popup, then tells the observers.
  std::vector<std::string> orden;
  pal.Al_Click_Celda = [&](int32_t i) {
    orden.push_back("escribe " + std::to_string(i) + (pal.isVisible() ? " visible" : " oculta"));
  };
  pal.Suscribe_Eleccion([&](int32_t i) { orden.push_back("observa " + std::to_string(i)); });
  QTest::mouseClick(pal.ColPal(9), Qt::LeftButton, {}, QPoint(8, 8));
  EXPECT_FALSE(pal.isVisible());
  EXPECT_EQ(orden, (std::vector<std::string>{"escribe 9 visible", "observa 9"}));
}

TEST(Paleta_Qt, ConfiguraPaletaAnchoYPanel) {
  Banco_Paleta b;
  struct Caso {
    int16_t modo, base;
    int ancho;
    QString panel;
  } casos[] = {{0, kBaseEspanol, 44, QStringLiteral("16 Colores")},
               {1, kBaseEspanol, 84, QStringLiteral("32 Colores")},
               {1, kBaseIngles, 84, QStringLiteral("32 Colors")}};
  for (const Caso& c : casos) {
    b.app().Modo_Colores = c.modo;
    b.app().Base_Idioma = c.base;
    b.app().Propiedades_Entidad().Configura_Paleta();
    EXPECT_EQ(b.paleta().width(), c.ancho);
    EXPECT_EQ(b.paleta().height(), 151);
    EXPECT_EQ(b.w().Panel(5)->text(), c.panel);
  }
  // 16 colours: the first two columns show, the third is cut off.
  b.app().Modo_Colores = 0;
  b.app().Propiedades_Entidad().Configura_Paleta();
  b.paleta().Abre(0, nullptr);
  const QImage img = b.paleta().grab().toImage();
  EXPECT_EQ(img.width(), 44);
  EXPECT_EQ(QColor(img.pixel(28, 140)), QColor(255, 255, 255));  // cell 15
  EXPECT_EQ(QColor(img.pixel(8, 8)), QColor(0, 0, 0));           // cell 0
}

TEST(Paleta_Qt, ClicEnCeldaEscribeLaFilaDeColor) {
  Banco_Paleta b;
  b.pagina_en_espanol();
  ASSERT_TRUE(b.fila(u"1a"));
  EXPECT_EQ(b.fila(u"1a")->Name(), u"Color fondo");
  struct Caso {
    int celda;
    std::u16string valor;
    uint32_t fondo;
  } casos[] = {{7, u"      Gris claro", 0xC0C0C0},
               {8, u"      Gris oscuro", 0x808080},
               {0, u"      Negro", 0},
               {15, u"      Blanco", 0xFFFFFF},
               {23, u"      Negro", 0}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.celda);
    b.paleta().Pon_Origen(u"Color fondo");
    b.paleta().Abre(0, b.w().Lugar_VProp());
    QTest::mouseClick(b.paleta().ColPal(c.celda), Qt::LeftButton, {}, QPoint(5, 5));
    QApplication::processEvents();
    EXPECT_FALSE(b.paleta().isVisible());
    ASSERT_TRUE(b.fila(u"1a"));
    EXPECT_EQ(b.fila(u"1a")->Value().toText(), c.valor);
    EXPECT_EQ(b.app().modelo.Registro_Pagina_PAN.Color_Fondo, c.fondo);
  }
  // A widget colour key writes only into the widget grid: the page keeps its colour.
  b.paleta().Pon_Origen(u"FColor");
  b.paleta().Abre(0, b.w().Lugar_VProp());
  QTest::mouseClick(b.paleta().ColPal(15), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_FALSE(b.paleta().isVisible());
  EXPECT_EQ(b.fila(u"1a")->Value().toText(), u"      Negro");
  EXPECT_EQ(b.app().modelo.Registro_Pagina_PAN.Color_Fondo, 0u);

  // With a widget colour row selected, that row gets the colour.
  zkprop::PropertyGridCore& wgd = b.w().Control_VPropWGD()->core();
  const zkprop::CPropertyRef fcolor = wgd.Properties()->Add(u"FColor", zkprop::Variant(u"      Negro"), u"", u"FColor");
  wgd.SetSelectedProperty(fcolor);
  b.paleta().Abre(0, nullptr);
  QTest::mouseClick(b.paleta().ColPal(12), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(fcolor->Value().toText(), Nombre_Color(0x0000FF, b.app().Colores_Paleta, kBaseEspanol));
  EXPECT_EQ(b.fila(u"1a")->Value().toText(), u"      Negro");

  // A page origin after a refill with an entity's rows ("1a" gone): nothing is written.
  b.app().modelo.Lista_Entidades.add([] {
    Entidad c;
    c.Tipo = 9;
    c.Grupo = 300;
    c.Color = 0xFFFFFF;
    c.Puntos[0] = {100, 100};
    c.Puntos[1] = {105, 100};
    c.pon_texto(u"");
    return c;
  }());
  b.paleta().Pon_Origen(u"Color fondo");
  b.paleta().Abre(0, nullptr);
  b.app().modelo.Seleccion_Entidades.add(1);
  int16_t tipo = 0;
  b.app().Propiedades_Entidad().Gestiona_Propiedades_PAN(tipo);
  ASSERT_FALSE(b.fila(u"1a"));
  ASSERT_TRUE(b.fila(u"2a"));
  const std::u16string antes = b.fila(u"2a")->Value().toText();
  QTest::mouseClick(b.paleta().ColPal(12), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_FALSE(b.paleta().isVisible());
  EXPECT_EQ(b.fila(u"2a")->Value().toText(), antes);
  EXPECT_EQ(b.app().modelo.Lista_Entidades[1].Color, 0xFFFFFFu);
  EXPECT_EQ(b.app().modelo.Registro_Pagina_PAN.Color_Fondo, 0u);
}

TEST(Paleta_Qt, LasPulsacionesFueraDeLaPaletaLaOcultan) {
  Banco_Paleta b;
  Principal& w = b.w();
  struct Caso {
    const char* nombre;
    QWidget* control;
    QPoint punto;
  } casos[] = {
      {"Frame1", w.Frame1(), QPoint(2, w.Frame1()->height() - 2)},
      {"LbPos(0)", w.LbPos(0), QPoint(5, 5)},
      {"LbPos(1)", w.LbPos(1), QPoint(5, 5)},
      {"Status", w.statusBar(), QPoint(w.statusBar()->width() - 3, 5)},
      {"Toolbar1", w.Toolbar1(), QPoint(w.Toolbar1()->width() - 3, 5)},
      {"Toolbar1 button", w.Toolbar1()->widgetForAction(w.Toolbar1()->actions().first()),
       QPoint(3, 3)},
      {"Principal", &w, QPoint(w.width() - 2, w.height() / 2)},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    ASSERT_NE(c.control, nullptr);
    b.paleta().Abre(3, b.w().Lugar_VProp());
    ASSERT_TRUE(b.paleta().isVisible());
    QTest::mousePress(c.control, Qt::LeftButton, {}, c.punto);
    EXPECT_FALSE(b.paleta().isVisible());
    QTest::mouseRelease(c.control, Qt::LeftButton, {}, c.punto);
    QApplication::processEvents();
  }
  // A press on the popup itself, between the cells, keeps it.
  b.paleta().Abre(3, b.w().Lugar_VProp());
  QTest::mousePress(&b.paleta(), Qt::LeftButton, {}, QPoint(1, 1));
  EXPECT_TRUE(b.paleta().isVisible());
  QTest::mouseRelease(&b.paleta(), Qt::LeftButton, {}, QPoint(1, 1));
  // The page canvas and the widget canvas hide it.
  for (QWidget* lienzo : {static_cast<QWidget*>(w.PicPAN()), static_cast<QWidget*>(w.PicDWG())}) {
    b.paleta().Abre(3, b.w().Lugar_VProp());
    QTest::mousePress(lienzo, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_FALSE(b.paleta().isVisible()) << lienzo->objectName().toStdString();
    QTest::mouseRelease(lienzo, Qt::LeftButton, {}, QPoint(20, 20));
  }
  // So does opening a top-level menu.
  b.paleta().Abre(3, b.w().Lugar_VProp());
  ASSERT_TRUE(b.app().Comandos.Ejecuta("mnuEdicion"));
  EXPECT_FALSE(b.paleta().isVisible());
}

TEST(Paleta_Qt, EscapeOcultaLaPaletaYSinEllaNoPasa) {
  Banco_Paleta b;
  // A control of the main window that records the keys it gets.
  struct Registro : QLineEdit {
    using QLineEdit::QLineEdit;
    int escapes = 0;
    void keyPressEvent(QKeyEvent* e) override {
      if (e->key() == Qt::Key_Escape) ++escapes;
      QLineEdit::keyPressEvent(e);
    }
  };
  auto* caja = new Registro(b.w().centralWidget());
  caja->show();
  caja->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return caja->hasFocus(); }, 1000));
  b.paleta().Abre(3, nullptr);
  QTest::keyClick(caja, Qt::Key_Escape);
  EXPECT_FALSE(b.paleta().isVisible());
  EXPECT_EQ(caja->escapes, 1);
  QTest::keyClick(caja, Qt::Key_Escape);
  EXPECT_EQ(caja->escapes, 1);
  // Other keys still reach the control.
  QTest::keyClick(caja, Qt::Key_A);
  EXPECT_EQ(caja->text(), QStringLiteral("a"));
  delete caja;
}

// The colours of a value cell's swatch place and of the blank beside it.
struct Muestra {
  QColor muestra, al_lado;
};
Muestra Lee_Muestra(Banco_Paleta& b, const zkprop::CPropertyRef& f) {
  const QRect r = b.celda(f);
  b.rejilla().TreeWindow()->repaint();
  const QImage img = b.rejilla().TreeWindow()->grab().toImage();
  return {QColor(img.pixel(r.left() + 8, r.top() + 8)), QColor(img.pixel(r.left() + 17, r.top() + 8))};
}

Entidad Circulo(int16_t x, uint32_t color) {
  Entidad c;
  c.Tipo = 9;
  c.Grupo = 300;
  c.Color = color;
  c.Puntos[0] = {x, 100};
  c.Puntos[1] = {static_cast<int16_t>(x + 5), 100};
  c.pon_texto(u"");
  return c;
}

// The selection's rows in the page grid.
void Selecciona(Banco_Paleta& b, std::initializer_list<int32_t> indices) {
  b.app().modelo.Seleccion_Entidades.clear();
  for (int32_t i : indices) b.app().modelo.Seleccion_Entidades.add(i);
  int16_t tipo = 0;
  b.app().Propiedades_Entidad().Gestiona_Propiedades_PAN(tipo);
  QApplication::processEvents();
}

TEST(Paleta_Qt, LaRejillaDibujaMuestrasDeColorYTexto) {
  Banco_Paleta b;
  b.pagina_en_espanol();
  // The page's background swatch shows the page's colour whatever the row's text says.
  b.app().modelo.Registro_Pagina_PAN.Color_Fondo = 0x00FF00;
  b.app().modelo.Registro_Pagina_PAN.Color = 0xFF0000;
  ASSERT_TRUE(b.fila(u"1a"));
  EXPECT_EQ(Lee_Muestra(b, b.fila(u"1a")).muestra, QColor(0, 255, 0));
  EXPECT_EQ(Lee_Muestra(b, b.fila(u"2a")).muestra, QColor(0, 0, 255));
  if (const QByteArray dir = qgetenv("PX_GRAB_DIR"); !dir.isEmpty())
    b.w().grab().save(QString::fromUtf8(dir) + QStringLiteral("/paleta_rejilla_pagina.png"));

  // An entity's drawing colour from the row's tag; none while the selection's colours differ.
  b.app().modelo.Lista_Entidades.add(Circulo(100, 0x0000FF));
  b.app().modelo.Lista_Entidades.add(Circulo(200, 0x00FF00));
  Selecciona(b, {1});
  ASSERT_TRUE(b.fila(u"2a"));
  EXPECT_EQ(Lee_Muestra(b, b.fila(u"2a")).muestra, QColor(255, 0, 0));
  Selecciona(b, {1, 2});
  ASSERT_TRUE(b.fila(u"2a"));
  const Muestra m = Lee_Muestra(b, b.fila(u"2a"));
  EXPECT_EQ(m.muestra, m.al_lado);

  // A text row: its cell white, its characters after a blank, in the text colour.
  Entidad t;
  t.Tipo = 11;
  t.Color = 0;
  t.Grupo = 300;
  t.Puntos[0] = {50, 50};
  t.pon_texto(u"\u4e2d");
  b.app().modelo.Lista_Entidades.add(t);
  Selecciona(b, {3});
  const zkprop::CPropertyRef texto = b.fila(u"46a");
  ASSERT_TRUE(texto);
  const QRect r = b.celda(texto);
  b.rejilla().TreeWindow()->repaint();
  const QImage img = b.rejilla().TreeWindow()->grab().toImage();
  int blancos = 0, tinta = 0, otros = 0;
  for (int y = r.top(); y < r.bottom() - 1; ++y)
    for (int x = r.left(); x < r.right() - 1; ++x) {
      const QColor c(img.pixel(x, y));
      if (c == QColor(255, 255, 255)) ++blancos;
      else if (c.red() == c.green() && c.green() == c.blue()) ++tinta;  // black text, smoothed
      else ++otros;
    }
  EXPECT_GT(blancos, 0);
  EXPECT_GT(tinta, 0);
  EXPECT_EQ(otros, 0);
  if (const QByteArray dir = qgetenv("PX_GRAB_DIR"); !dir.isEmpty())
    b.w().grab().save(QString::fromUtf8(dir) + QStringLiteral("/paleta_rejilla_texto.png"));
}

TEST(Paleta_Qt, ClicEnFilaDeColorEncolaElBotonDelEditor) {
  Banco_Paleta b;
  b.pagina_en_espanol();
  int clics = 0;
  QObject::connect(b.w().Command1(), &QPushButton::clicked, [&] { ++clics; });
  // A colour row selected: the popup hides and the editor's button is clicked afterwards.
  b.paleta().Abre(3, nullptr);
  b.clic_fila(b.fila(u"2a"));
  ASSERT_EQ(b.core().SelectedProperty(), b.fila(u"2a"));
  EXPECT_EQ(clics, 1);
  // A second click on the same row toggles the popup and queues nothing.
  const bool antes = b.paleta().isVisible();
  b.clic_fila(b.fila(u"2a"));
  QApplication::processEvents();
  EXPECT_EQ(b.paleta().isVisible(), !antes);
  EXPECT_EQ(clics, 1);
  // Another kind of row hides it and queues nothing.
  b.paleta().Abre(3, nullptr);
  b.clic_fila(b.fila(u"40a"));
  QApplication::processEvents();
  EXPECT_FALSE(b.paleta().isVisible());
  EXPECT_EQ(clics, 1);
  // A mouse press while no row is selected hides it.
  b.core().SetSelectedProperty(nullptr);
  ASSERT_FALSE(b.core().SelectedProperty());
  b.paleta().Abre(3, nullptr);
  QWidget* arbol = b.rejilla().TreeWindow();
  QTest::mousePress(arbol, Qt::LeftButton, {}, QPoint(40, arbol->height() - 3));
  EXPECT_FALSE(b.paleta().isVisible());
  QTest::mouseRelease(arbol, Qt::LeftButton, {}, QPoint(40, arbol->height() - 3));
}

TEST(Paleta_Qt, ElEditorDeColorAbreLaPaletaConSuCeldaMarcada) {
  Banco_Paleta b;
  b.pagina_en_espanol();
  b.app().Modo_Colores = 1;
  b.app().Propiedades_Entidad().Configura_Paleta();
  struct Caso {
    const char16_t* clave;
    const char16_t* valor;
    int celda;
  } casos[] = {{u"2a", u"      Gris claro", 7}, {u"3a", u"      Gris oscuro", 8}, {u"2a", u"      PPC 31", 31},
               {u"3a", u"", 0}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.celda);
    // The row's value, then the row clicked.
    b.core().SetSelectedProperty(nullptr);
    b.fila(c.clave)->SetValue(zkprop::Variant(std::u16string(c.valor)));
    QApplication::processEvents();
    b.clic_fila(b.fila(c.clave));
    ASSERT_TRUE(b.paleta().isVisible());
    EXPECT_EQ(b.paleta().Celda_Marcada(), c.celda);
    QWidget* rejilla = &b.rejilla();
    EXPECT_EQ(b.paleta().pos(), rejilla->mapTo(&b.w(), QPoint(rejilla->width(), 0)));
    EXPECT_TRUE(rejilla->isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(b.paleta().Origen(), b.fila(c.clave)->Name());
    if (c.celda == 31)
      if (const QByteArray dir = qgetenv("PX_GRAB_DIR"); !dir.isEmpty())
        b.w().grab().save(QString::fromUtf8(dir) + QStringLiteral("/paleta_editor.png"));
    // The same row clicked again hides it.
    b.clic_fila(b.fila(c.clave));
    EXPECT_FALSE(b.paleta().isVisible());
  }
  // A cell picked writes the row and the grid reloads the editor with it.
  b.clic_fila(b.fila(u"2a"));
  ASSERT_TRUE(b.paleta().isVisible());
  QTest::mouseClick(b.paleta().ColPal(12), Qt::LeftButton, {}, QPoint(5, 5));
  QApplication::processEvents();
  EXPECT_FALSE(b.paleta().isVisible());
  EXPECT_EQ(b.app().modelo.Registro_Pagina_PAN.Color, 0x0000FFu);
  EXPECT_EQ(b.w().Label2()->text(), q(b.fila(u"2a")->Value().toText()));
  EXPECT_EQ(b.w().Label2()->text().trimmed(), q(Nombre_Color(0x0000FF, b.app().Colores_Paleta, kBaseEspanol)).trimmed());
}

TEST(Paleta_Qt, EscapeEnElTextoDeLaRejilla) {
  Banco_Paleta b;
  b.pagina_en_espanol();
  b.clic_fila(b.fila(u"40a"));
  auto* texto = b.rejilla().findChild<QLineEdit*>(QStringLiteral("m_TextEditor"));
  ASSERT_TRUE(texto && texto->isVisible());
  texto->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return texto->hasFocus(); }, 1000));
  QTest::keyClicks(texto, QStringLiteral("abc"));
  // Hidden popup: the box never sees Escape, the typing stays.
  QTest::keyClick(texto, Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_EQ(texto->text(), QStringLiteral("abc"));
  // Shown popup: Escape hides it and goes on to the box, which cancels the typing.
  b.paleta().Abre(0, nullptr);
  texto->setFocus();
  QTest::keyClick(texto, Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_FALSE(b.paleta().isVisible());
  EXPECT_EQ(texto->text(), QString());
}

TEST(Paleta_Qt, TeclasQueLaRejillaNoVe) {
  Banco_Paleta b;
  b.pagina_en_espanol();
  zkprop::ZkPropertyList& rejilla = b.rejilla();
  QWidget* arbol = rejilla.TreeWindow();
  const zkprop::CPropertyRef comentario = b.fila(u"40a");
  ASSERT_TRUE(comentario);
  b.core().SetSelectedProperty(comentario);
  arbol->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return arbol->hasFocus(); }, 1000));
  auto* texto = rejilla.findChild<QLineEdit*>(QStringLiteral("m_TextEditor"));
  // The row's text box lies over its value cell; F4 puts the focus into it.
  ASSERT_TRUE(texto && texto->isVisible());
  auto abierto = [&] { return texto->hasFocus(); };
  ASSERT_FALSE(abierto());
  struct Tecla {
    Qt::Key tecla;
    Qt::KeyboardModifiers mod;
  } nulas[] = {{Qt::Key_F4, Qt::AltModifier},
               {Qt::Key_F4, Qt::AltModifier | Qt::ShiftModifier},
               {Qt::Key_Z, Qt::ControlModifier},
               {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier},
               {Qt::Key_Y, Qt::ControlModifier}};
  for (const Tecla& t : nulas) {
    QTest::keyClick(arbol, t.tecla, t.mod);
    QApplication::processEvents();
    EXPECT_FALSE(abierto()) << t.tecla << " " << t.mod;
  }
  QTest::keyClick(arbol, Qt::Key_F4);
  EXPECT_TRUE(QTest::qWaitFor(abierto, 1000));
}

TEST(Paleta_Qt, ElFocoEnLaRejillaTerminaElDibujo) {
  for (const bool cruz_borrada : {false, true}) {
    SCOPED_TRACE(cruz_borrada);
    Banco_Paleta b;
    Aplicacion& app = b.app();
    // A line begun on the page canvas, the pointer moved on.
    b.edicion->OptDibujo(1)->click();
    QTest::mouseClick(b.w().PicPAN(), Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseMove(b.w().PicPAN(), QPoint(150, 120));
    QApplication::processEvents();
    ASSERT_TRUE(app.edicion.Dibujo_Pendiente[0]);
    if (cruz_borrada) app.vista.Cruz_Borrada = true;
    app.Contexto_Foco = 0;
    b.rejilla().TreeWindow()->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(app.Contexto_Foco, 1);
    EXPECT_EQ(app.edicion.Dibujo_Pendiente[0], cruz_borrada);
  }
}

}  // namespace
}  // namespace pic::test_paleta_qt
