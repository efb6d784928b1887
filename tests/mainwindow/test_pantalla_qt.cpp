// What reaches the screen in the real main window (offscreen): grid edits made
// with the mouse or in a dialog show on the page canvas with no pointer event
// or key after them, the grid's description pane follows its rows after a
// refill, and the menus' shortcuts work while a grid editor has the focus.
//
// The screen is the window's backing store as the offscreen platform keeps it
// (QScreen::grabWindow): only paint events reach it. A grab() of a widget
// would paint it afresh and show the new state whether or not the widget was
// ever told to repaint.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "Banco_Documentos.h"
#include "Banco_Principal.h"
#include "CanvasWidget.h"
#include "Dialogo_FrmTexto.h"
#include "Edicion_Lienzo_Qt.h"
#include "Paleta_Zerbo.h"
#include "Programa_Principal.h"
#include "px15/Px15.h"
#include "px15/Resultados.h"
#include "render/Dibujo.h"
#include "sysstr.h"
#include "zklist/ZkListBox.h"
#include "zkprop/ZkPropertyList.h"

namespace pic::test_pantalla_qt {
namespace {

namespace fs = std::filesystem;

// What the screen shows of a widget: its part of its window's backing store.
QImage En_Pantalla(QWidget* w) {
  QApplication::processEvents();
  QWidget* v = w->window();
  const QImage todo = v->screen()->grabWindow(v->winId()).toImage();
  return todo.copy(QRect(w->mapTo(v, QPoint(0, 0)), w->size())).convertToFormat(QImage::Format_RGB32);
}

// A canvas's raster as an image.
QImage Raster(px::gdi::Canvas& c) {
  const px::gdi::Bitmap& b = c.Image();
  return QImage(reinterpret_cast<const uchar*>(b.Bits32()), b.Width(), b.Height(), b.Width() * 4,
                QImage::Format_RGB32)
      .copy();
}

// Pixels in which two images of one size differ (all of them when the sizes differ).
int64_t Diferencias(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return int64_t{a.width()} * a.height() + 1;
  int64_t n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) n += (a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF);
  return n;
}

std::u16string Texto_De(const Entidad& e) {
  if (!e.Texto) return {};
  return std::u16string(sysstr_chars(e.Texto), sysstr_length(e.Texto));
}

// Runs `f` on the modal dialog of type T once it shows.
template <class T>
struct Cuando_Abra {
  std::function<void(T&)> f;
  void operator()() const {
    if (auto* t = dynamic_cast<T*>(QApplication::activeModalWidget())) {
      f(*t);
      return;
    }
    QTimer::singleShot(20, Cuando_Abra{f});
  }
};

// The program as the editor runs it (with the canvas editing and its key
// preview) over temporary folders, a new page shown; the document is saved
// and opened through a scripted file dialog.
struct Banco_Pantalla : prueba::Prueba_Doc {
  std::unique_ptr<Edicion_Lienzo_Qt> edicion;

  Banco_Pantalla() : Prueba_Doc({}, false, false) {
    edicion = std::make_unique<Edicion_Lienzo_Qt>(app(), w());
    rejilla().SetMessageBox(&caja);
    EXPECT_TRUE(app().Comandos.Ejecuta("mnuPagina"));
    w().resize(1000, 700);
    w().show();
    w().activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&w()));
    caja.shown.clear();
  }
  ~Banco_Pantalla() {
    rejilla().SetMessageBox(nullptr);
    edicion.reset();
  }
  Principal& w() { return p->ventana(); }
  zkprop::ZkPropertyList& rejilla() { return *w().Control_VProp(); }
  zkprop::PropertyGridCore& core() { return rejilla().core(); }
  zkprop::CPropertyRef fila(std::u16string_view clave) {
    return core().Properties()->Item(zkprop::Variant(std::u16string(clave)));
  }
  // Adds the entity, draws the page, lets the screen show it and picks the
  // entity on the canvas at `punto`.
  void Elige(Entidad e, QPoint punto) {
    app().modelo.Lista_Entidades.add(std::move(e));
    Dibuja_Pantalla(app().ctx(), app().PicPAN, false);
    app().Guarda_Deshacer(false, false);
    w().PicPAN()->refresh();
    QApplication::processEvents();
    QTest::mouseClick(w().PicPAN(), Qt::LeftButton, {}, punto);
    QApplication::processEvents();
  }
  // A click on a row's value cell.
  void Clic_Fila(std::u16string_view clave) {
    const zkprop::CPropertyRef f = fila(clave);
    ASSERT_TRUE(f);
    const zkprop::CNodeRef n = core().Nodes().Item(f->InternalKey(), zkprop::kPropertyRow);
    ASSERT_TRUE(n);
    core().EnsureVisible(n);
    rejilla().TreeWindow()->setFocus();
    const px::gdi::Rect v = n->GetValueRect();
    QTest::mouseClick(rejilla().TreeWindow(), Qt::LeftButton, {}, QPoint(v.left + 5, (v.top + v.bottom) / 2));
    QApplication::processEvents();
  }
  // Pixels in which the page canvas on the screen differs from its raster.
  int64_t Canvas_Atrasado() { return Diferencias(En_Pantalla(w().PicPAN()), Raster(app().Raster_PAN())); }
};

Entidad Linea(int16_t x0, int16_t y0, int16_t x1, int16_t y1, int16_t tipo_linea) {
  Entidad e;
  e.Tipo = 1;
  e.Grupo = px15::Grupo_Propio;
  e.Color = 0xFFFFFF;
  e.Tipo_Linea = tipo_linea;
  e.Puntos[0] = {x0, y0};
  e.Puntos[1] = {x1, y1};
  e.pon_texto(u"");
  return e;
}

// A palette cell clicked for the page's background colour row: the whole
// canvas shows the new background, not only the part the popup covered.
TEST(Pantalla_Qt, UnaCeldaDeLaPaletaSeVeEnElLienzo) {
  Banco_Pantalla b;
  ASSERT_EQ(b.Canvas_Atrasado(), 0);
  const uint32_t antes = b.app().modelo.Registro_Pagina_PAN.Color_Fondo;
  b.Clic_Fila(u"1a");
  Paleta_Zerbo& paleta = *b.w().PaletaZerbo();
  ASSERT_TRUE(paleta.isVisible());
  const int celda = antes == 0x0000FF ? 10 : 12;
  QTest::mouseClick(paleta.ColPal(celda), Qt::LeftButton, {}, QPoint(5, 5));
  QApplication::processEvents();
  EXPECT_FALSE(paleta.isVisible());
  ASSERT_NE(b.app().modelo.Registro_Pagina_PAN.Color_Fondo, antes);
  EXPECT_EQ(b.app().Raster_PAN().Image().GetPixel(600, 300), b.app().modelo.Registro_Pagina_PAN.Color_Fondo);
  EXPECT_EQ(b.Canvas_Atrasado(), 0);
  if (const QByteArray dir = qgetenv("PX_GRAB_DIR"); !dir.isEmpty())
    En_Pantalla(&b.w()).save(QString::fromUtf8(dir) + QStringLiteral("/pantalla_celda_paleta.png"));
}

// A line style chosen with the mouse in the list of an entity's row.
TEST(Pantalla_Qt, UnaEleccionDeLaListaSeVeEnElLienzo) {
  Banco_Pantalla b;
  b.Elige(Linea(200, 150, 600, 150, 0), QPoint(400, 150));
  ASSERT_EQ(b.app().modelo.Seleccion_Entidades.count(), 1);
  b.Clic_Fila(u"4a");
  auto* lista = b.rejilla().findChild<zk::ZkListBox*>(QStringLiteral("m_ListEditor"));
  ASSERT_TRUE(lista && lista->isVisible());
  ASSERT_EQ(b.Canvas_Atrasado(), 0);
  const QImage antes = Raster(b.app().Raster_PAN());
  QComboBox* combo = lista->comboBox();
  const int elegido = combo->currentIndex() == 2 ? 3 : 2;
  combo->showPopup();
  QAbstractItemView* vista = combo->view();
  ASSERT_TRUE(QTest::qWaitFor([&] { return vista->isVisible(); }, 1000));
  const QRect r = vista->visualRect(combo->model()->index(elegido, 0));
  QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, r.center());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !vista->isVisible(); }, 1000));
  QApplication::processEvents();
  ASSERT_NE(b.app().modelo.Lista_Entidades[1].Tipo_Linea, 0);
  EXPECT_GT(Diferencias(Raster(b.app().Raster_PAN()), antes), 0);
  EXPECT_EQ(b.Canvas_Atrasado(), 0);
}

// The text row's dialog accepted with Enter (a key in another window, which
// the main window's key preview never sees).
TEST(Pantalla_Qt, ElDialogoDeTextoAceptadoSeVeEnElLienzo) {
  Banco_Pantalla b;
  Entidad t;
  t.Tipo = 11;
  t.Grupo = px15::Grupo_Propio;
  t.Color = 0x00FFFF;
  t.Tamano = 1;
  t.Puntos[0] = {100, 100};
  t.Puntos[1] = {160, 116};
  t.pon_texto(u"Hola");
  b.Elige(t, QPoint(110, 108));
  ASSERT_EQ(b.app().modelo.Seleccion_Entidades.count(), 1);
  b.Clic_Fila(u"46a");
  ASSERT_TRUE(b.w().Frame5()->isVisible());
  ASSERT_EQ(b.Canvas_Atrasado(), 0);
  const QImage antes = Raster(b.app().Raster_PAN());
  QTimer::singleShot(20, Cuando_Abra<Dialogo_FrmTexto>{[](Dialogo_FrmTexto& d) {
    d.Texto().SetText(u"Adios mundo");
    QTest::keyClick(d.Texto().Editor(), Qt::Key_Return);
  }});
  QTest::mouseClick(b.w().Command2(), Qt::LeftButton);
  QApplication::processEvents();
  ASSERT_EQ(Texto_De(b.app().modelo.Lista_Entidades[1]), u"Adios mundo");
  EXPECT_GT(Diferencias(Raster(b.app().Raster_PAN()), antes), 0);
  EXPECT_EQ(b.Canvas_Atrasado(), 0);
}

// Undo and redo from the toolbar, and a grid edit typed into the text box:
// the roads that already showed their change still do.
TEST(Pantalla_Qt, DeshacerYTecleoSiguenViendose) {
  Banco_Pantalla b;
  b.Elige(Linea(200, 150, 600, 150, 0), QPoint(400, 150));
  b.Clic_Fila(u"7a");
  auto* texto = b.rejilla().findChild<QLineEdit*>(QStringLiteral("m_TextEditor"));
  ASSERT_TRUE(texto && texto->isVisible());
  texto->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return texto->hasFocus(); }, 1000));
  texto->selectAll();
  QTest::keyClicks(texto, QStringLiteral("20"));
  QTest::keyClick(texto, Qt::Key_Return);
  QApplication::processEvents();
  ASSERT_EQ(b.app().modelo.Lista_Entidades[1].Puntos[0].X, 20);
  EXPECT_EQ(b.Canvas_Atrasado(), 0);
  for (const char* boton : {"Deshacer", "Rehacer"}) {
    SCOPED_TRACE(boton);
    QAction* a = b.w().Boton(boton);
    ASSERT_TRUE(a && a->isEnabled());
    a->trigger();
    QApplication::processEvents();
    EXPECT_EQ(b.Canvas_Atrasado(), 0);
  }
  EXPECT_EQ(b.app().modelo.Lista_Entidades[1].Puntos[0].X, 20);
}

// The description pane under the grid shows the selected row's name and help
// text; after a refill, the new selected row's or nothing.
TEST(Pantalla_Qt, LaDescripcionSigueALaFilaTrasRellenar) {
  Banco_Pantalla b;
  QWidget* panel = b.rejilla().Window(zkprop::GridWindow::DescPane);
  ASSERT_TRUE(panel && panel->isVisible());
  auto pintado = [&] { return panel->grab().toImage().convertToFormat(QImage::Format_RGB32); };
  // What the pane shows with no row selected.
  b.core().SetSelectedProperty(nullptr);
  const QImage vacio = pintado();
  ASSERT_EQ(Diferencias(En_Pantalla(panel), vacio), 0);
  // Two lines on the page.
  b.app().modelo.Lista_Entidades.add(Linea(100, 250, 500, 250, 0));
  b.Elige(Linea(200, 150, 600, 150, 0), QPoint(400, 150));

  struct Caso {
    const char* nombre;
    std::function<void()> rellena;
    const char16_t* seleccionada;  // the row selected after the refill (nullptr: none)
  } casos[] = {
      {"the selection cleared on the canvas",
       [&] { QTest::mouseClick(b.w().PicPAN(), Qt::LeftButton, {}, QPoint(50, 50)); }, nullptr},
      {"another entity picked", [&] { QTest::mouseClick(b.w().PicPAN(), Qt::LeftButton, {}, QPoint(300, 250)); },
       nullptr},
      {"a new page", [&] { b.w().Item("mnuPagina")->trigger(); }, nullptr},
      {"a row selected after the refill",
       [&] {
         int16_t tipo = 0;
         b.app().Propiedades_Entidad().Gestiona_Propiedades_PAN(tipo);
         b.core().SetSelectedProperty(b.fila(u"2a"));
       },
       u"2a"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    if (b.app().modelo.Lista_Entidades.count() == 0) {
      b.app().modelo.Lista_Entidades.add(Linea(100, 250, 500, 250, 0));
      b.Elige(Linea(200, 150, 600, 150, 0), QPoint(400, 150));
    }
    QTest::mouseClick(b.w().PicPAN(), Qt::LeftButton, {}, QPoint(400, 150));
    QApplication::processEvents();
    b.Clic_Fila(u"7a");
    ASSERT_EQ(b.core().SelectedProperty(), b.fila(u"7a"));
    const QImage fila = En_Pantalla(panel);
    ASSERT_GT(Diferencias(fila, vacio), 0);
    ASSERT_EQ(Diferencias(fila, pintado()), 0);

    c.rellena();
    QApplication::processEvents();
    ASSERT_EQ(b.core().SelectedProperty(), c.seleccionada ? b.fila(c.seleccionada) : nullptr);
    const QImage ahora = pintado();
    if (c.seleccionada) {
      EXPECT_GT(Diferencias(ahora, vacio), 0);
      EXPECT_GT(Diferencias(ahora, fila), 0);
    } else {
      EXPECT_EQ(Diferencias(ahora, vacio), 0);
    }
    EXPECT_EQ(Diferencias(En_Pantalla(panel), ahora), 0);
  }
}

// Ctrl+G while the grid's text box holds a value being typed: the value is
// committed first and the saved file holds it; the box's own keys stay its own.
TEST(Pantalla_Qt, CtrlGConElEditorDeLaRejillaGuardaLoTecleado) {
  Banco_Pantalla b;
  const fs::path ruta = b.docs() / "007.PAN";
  b.apertura.respuestas.push_back(Respuesta_Dialogo{px::utf8_to_utf16(ruta.string()), 1});
  b.Elige(Linea(200, 150, 600, 150, 0), QPoint(400, 150));
  ASSERT_EQ(b.app().modelo.Seleccion_Entidades.count(), 1);
  b.app().Documento_Guardado(true);
  b.Clic_Fila(u"7a");
  auto* texto = b.rejilla().findChild<QLineEdit*>(QStringLiteral("m_TextEditor"));
  ASSERT_TRUE(texto && texto->isVisible());
  texto->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return texto->hasFocus(); }, 1000));
  texto->selectAll();
  QTest::keyClicks(texto, QStringLiteral("345"));
  // The box's own keys, some of them also the menus' shortcuts (select all,
  // cut, copy, paste): they edit the text and leave the page alone.
  const struct {
    Qt::Key tecla;
    Qt::KeyboardModifiers mod;
  } teclas[] = {{Qt::Key_A, Qt::ControlModifier},   {Qt::Key_X, Qt::ControlModifier},   {Qt::Key_V, Qt::ControlModifier},
                {Qt::Key_Home, {}},                  {Qt::Key_End, Qt::ShiftModifier},   {Qt::Key_C, Qt::ControlModifier},
                {Qt::Key_End, {}},                   {Qt::Key_V, Qt::ControlModifier},   {Qt::Key_Home, {}},
                {Qt::Key_Right, {}},                 {Qt::Key_Right, Qt::ShiftModifier}, {Qt::Key_Right, Qt::ShiftModifier},
                {Qt::Key_Right, Qt::ShiftModifier}, {Qt::Key_Backspace, {}},            {Qt::Key_End, {}},
                {Qt::Key_Left, {}},                  {Qt::Key_Backspace, {}}};
  for (const auto& t : teclas) QTest::keyClick(texto, t.tecla, t.mod);
  EXPECT_EQ(texto->text(), QStringLiteral("35"));
  ASSERT_EQ(b.app().modelo.Lista_Entidades[1].Puntos[0].X, 200);
  EXPECT_EQ(b.app().modelo.Lista_Entidades.count(), 1);
  EXPECT_TRUE(b.app().Documento_Guardado());

  QTest::keyClick(texto, Qt::Key_G, Qt::ControlModifier);
  QApplication::processEvents();
  EXPECT_EQ(b.app().modelo.Lista_Entidades[1].Puntos[0].X, 35);
  EXPECT_TRUE(b.app().Documento_Guardado());
  EXPECT_EQ(b.apertura.dialogos.size(), 1u);
  EXPECT_TRUE(b.caja.shown.empty());
  // The saved bytes hold the value typed.
  std::vector<Registro_Entidad> r(801, Registro_Entidad{});
  Registro_Pagina_PAN pagina{};
  int16_t cuenta = 0, modelo = 0;
  ASSERT_EQ(Decodifica_Pantalla(ruta.c_str(), "PAN", r.data() + 1, &cuenta, &pagina, 1, &modelo), px15::Res_Leido);
  ASSERT_EQ(cuenta, 1);
  EXPECT_EQ(r[1].Puntos[0].X, 35);
  EXPECT_EQ(r[1].Puntos[1].X, 600);
  // The canvas shows the line from its new start.
  EXPECT_EQ(b.Canvas_Atrasado(), 0);
}

}  // namespace
}  // namespace pic::test_pantalla_qt
