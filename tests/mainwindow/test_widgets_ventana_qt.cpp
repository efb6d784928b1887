// Widget pages in the real main window (offscreen), opened with File > Open:
// the identifier labels at their places as the page scrolls, Align left from
// the menu, undone and saved, a stacking order refused with its message, and
// a DEF page's widgets, its list included, drawn on the widget canvas as the
// drawing core draws the records read back from the file.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>

#include <array>
#include <string>
#include <vector>

#include "Banco_Documentos.h"
#include "CanvasWidget.h"
#include "Edicion_Lienzo_Qt.h"
#include "Edicion_Widgets_Qt.h"
#include "MessageBoxHost.h"
#include "PaletaCNC.h"
#include "gdi/Png.h"
#include "mainwindow/Modelo_Widgets.h"
#include "page/Estado_Edicion.h"
#include "page/Modelo_Pagina.h"
#include "render/Fuente_CNC.h"
#include "Mensajes.h"
#include "MsgFile.h"
#include "NombresValores.h"
#include "widgetedit/Seleccion_Widgets.h"
#include "widgets/Dibujo_Widgets.h"

namespace pic::prueba::test_widgets_ventana_qt {
namespace {

// The widget canvas as the drawing core draws `r` on a fresh canvas of the
// page colour: the editor palette in colour mode 0, the real font library,
// the texts of `carpeta`'s MsgFile.txt in column 0.
struct Ajustes_Fijos final : Ajustes_Editor {
  const std::array<uint32_t, 32>& Colores_Paleta() const override { return px::kPaletaEditor; }
  int16_t Modo_Colores() const override { return 0; }
  int16_t Tamano_Rejilla() const override { return 16; }
  int16_t Sensibilidad_Ayudas() const override { return 0; }
  bool Seleccion_Inteligente() const override { return false; }
  bool Cursor_Doble() const override { return false; }
  int16_t Base_Idioma() const override { return 0; }
};

// The symbol reader: every symbol is `simbolo`.
struct Lector_Fijo final : Servicios_Documentos {
  px::List1<Entidad>* destino = nullptr;
  std::vector<Entidad> simbolo;
  int leidos = 0;
  void Decodifica_Archivo(std::u16string&, int16_t, bool) override {
    ++leidos;
    destino->clear();
    for (const Entidad& e : simbolo) destino->add(e);
  }
};

// A symbol of one red line from (2, 2) to (60, 2).
Registro_Entidad Linea_Simbolo() {
  Registro_Entidad e{};
  e.Tipo = 1;
  e.Grupo = px15::Grupo_Propio;
  e.Color = px::kPaletaEditor[12];
  e.Puntos[0] = {2, 2};
  e.Puntos[1] = {60, 2};
  return e;
}

std::vector<uint32_t> Dibujo_Del_Nucleo(const std::vector<Registro_Widget>& r, const Registro_Widget& pag,
                                        const fs::path& carpeta) {
  Modelo_Pagina modelo;
  Estado_Vista vista;
  Fuente_CNC fuente(std::vector<std::string>{fs::path(PX_FONTSPX15_LIBRARY).parent_path().string()});
  vista.Fuente = &fuente;
  Estado_Edicion edicion;
  Ajustes_Fijos ajustes;
  Servicios servicios{&ajustes};
  px::gdi::Canvas canvas(641, 433);
  Lienzo dwg{canvas, Clase_Lienzo::PicDWG};
  Contexto_Dibujo ctx{modelo, vista, edicion, servicios, nullptr, &dwg};
  Pagina_Widgets pagina;
  pagina.Idioma_Pagina = 0;
  EstadoMsgFile msgfile;
  Lee_MsgFile(msgfile.tablas, carpeta / "MsgFile.txt");
  const Tablas_Caracteres tablas = Crea_Tablas_Caracteres();
  bool error = false;
  px::ScriptedMessageBox caja;
  Lector_Fijo documentos;
  documentos.destino = &modelo.Lista_Simbolo;
  documentos.simbolo = {Entidad(Linea_Simbolo())};
  px::NoImageSource imagenes;
  Contexto_Widgets w{ctx, pagina, msgfile, tablas, carpeta, error, ContextoMensajes{caja, 0, {}}, documentos, imagenes};
  canvas.SetBackColor(static_cast<px::gdi::COLORREF>(pag.BColor));
  canvas.Cls();
  for (const Registro_Widget& x : r) {
    canvas.SetDrawMode(px::gdi::R2_COPYPEN);
    Dibuja_Widget(w, x, canvas);
  }
  EXPECT_EQ(documentos.leidos, 1);
  px::gdi::WritePng(canvas.Image(), std::string(PX_TEST_OUTPUT_DIR) + "/widgets_def_nucleo.png");
  std::vector<uint32_t> v;
  for (int y = 0; y < 433; ++y)
    for (int x = 0; x < 641; ++x) v.push_back(canvas.hDC().GetPixel(x, y));
  return v;
}

std::vector<Registro_Widget> Lee_Registros(const fs::path& ruta, const char* tipo, Registro_Widget& pag) {
  std::vector<Registro_Widget> r(501);
  int32_t cuenta = 0;
  int16_t modelo = 0;
  EXPECT_EQ(Decodifica_WGD(ruta.c_str(), tipo, r.data(), &cuenta, &pag, &modelo), 0) << ruta;
  for (size_t i = static_cast<size_t>(cuenta); i < r.size(); ++i) Libera_Textos(r[i]);
  r.resize(static_cast<size_t>(cuenta));
  return r;
}

void Libera(std::vector<Registro_Widget>& r) {
  for (auto& x : r) Libera_Textos(x);
}

// The document fixture with the page and widget canvas editing plugged in as
// the program plugs them, its window shown, saving for real.
struct Ventana_Widgets {
  Prueba_Doc t;
  Edicion_Lienzo_Qt edicion{t.app(), t.p->ventana()};
  Edicion_Widgets_Qt edicion_widgets{t.app(), t.p->ventana()};
  explicit Ventana_Widgets(std::vector<std::string> args = {}) : t(std::move(args), false, false) {
    t.p->ventana().resize(1000, 700);
    t.p->ventana().show();
    QApplication::processEvents();
  }
  Aplicacion& app() { return t.app(); }
  Principal& ventana() { return t.p->ventana(); }
  void Abre(const fs::path& ruta) {
    t.apertura.respuestas = {Respuesta_Dialogo{U(ruta), 3}};
    ventana().Item("mnuAbrir")->trigger();
    QApplication::processEvents();
  }
  void Menu(const char* item) {
    QAction* a = ventana().Item(item);
    ASSERT_NE(a, nullptr) << item;
    ASSERT_TRUE(a->isEnabled()) << item;
    a->trigger();
    QApplication::processEvents();
  }
  // The selection clicks of the widgets given, as the main window makes them.
  void Selecciona(std::initializer_list<int32_t> indices) {
    Pagina_Widgets& w = app().widgets;
    for (int32_t i = 1; i <= w.Lista_Widgets.count(); ++i) w.Lista_Widgets[i].Seleccionado = 0;
    w.Seleccion_Widgets.clear();
    Modelo_Widgets_Principal servicios(app());
    for (const int32_t i : indices) Selecciona_Widget(app().Contexto_WGD(), servicios, 0, app().PicDWG, i);
    QApplication::processEvents();
  }
  std::vector<int32_t> Xs() {
    std::vector<int32_t> x;
    for (int32_t i = 1; i <= app().widgets.Lista_Widgets.count(); ++i) x.push_back(app().widgets.Lista_Widgets[i].X);
    return x;
  }
};

// A title (ID 0) at X 300 and values with IDs 3 and 4 at X 100 and 200 (the
// file keeps values in identifier order).
fs::path Pagina_De_Tres(const fs::path& docs) {
  std::vector<Registro_Widget> w(3);
  auto base = [](Registro_Widget& x, int32_t tipo, int16_t id, int32_t X, int32_t Y) {
    x.Tipo = tipo, x.ID = id, x.X = X, x.Y = Y, x.SX = 60, x.SY = 24, x.Marco = 4, x.Font = 1;
    x.BColor = static_cast<int32_t>(px::kPaletaEditor[8]);
  };
  base(w[0], W_TITULO, 0, 300, 40);
  base(w[1], W_VALOR, 3, 100, 100);
  base(w[2], W_VALOR, 4, 200, 160);
  w[1].Formato = w[2].Formato = 2;
  Escribe(docs / "MsgFile.txt", "\r\n");
  return Escribe_WGD(docs / "003.WGD", std::move(w));
}

TEST(WidgetsVentana, IdentifierLabelsStandAtTheirWidgetsAsThePageScrolls) {
  Ventana_Widgets v;
  v.Abre(Pagina_De_Tres(v.t.docs()));
  ASSERT_EQ(v.app().widgets.Lista_Widgets.count(), 3);
  px::ui::CanvasWidget* dwg = v.ventana().PicDWG();
  ASSERT_GE(v.ventana().Numero_Label_ID(), 3);
  for (int32_t i = 1; i <= 3; ++i) {
    ASSERT_NE(v.ventana().Label_ID(i), nullptr);
    EXPECT_EQ(v.ventana().Label_ID(i)->parentWidget(), dwg);
  }
  if (v.ventana().Item("mnuIDWidget")->isChecked()) v.Menu("mnuIDWidget");
  for (int32_t i = 1; i <= 3; ++i) EXPECT_FALSE(v.ventana().Label_ID(i)->isVisible()) << i;
  v.Menu("mnuIDWidget");
  ASSERT_TRUE(v.ventana().Item("mnuIDWidget")->isChecked());
  // The title's identifier 0 has no label on a WGD page.
  EXPECT_FALSE(v.ventana().Label_ID(1)->isVisible());
  struct Etiqueta {
    int32_t i;
    const char* texto;
    QPoint pos;
  };
  for (const Etiqueta& e : {Etiqueta{2, " W = 3 ", {100, 100}}, Etiqueta{3, " W = 4 ", {200, 160}}}) {
    QLabel* l = v.ventana().Label_ID(e.i);
    EXPECT_TRUE(l->isVisible()) << e.i;
    EXPECT_EQ(l->text().toStdString(), e.texto);
    EXPECT_EQ(l->pos(), e.pos) << e.i;
  }
  v.ventana().grab().save(QString::fromStdString(std::string(PX_TEST_OUTPUT_DIR) + "/widgets_etiquetas.png"));

  // Two canvas pixels per unit, scrolled to (320, 216): the labels move with the page.
  v.app().vista.Nivel_Zoom = 2;
  v.app().vista.Factor_Zoom = {0.5f, 0.5f};
  v.app().Raster_DWG().SetScaleLeft(320);
  v.app().Raster_DWG().SetScaleTop(216);
  v.app().Modelo_Widgets().Dibuja_WGD(0);
  QApplication::processEvents();
  EXPECT_EQ(v.ventana().Label_ID(2)->pos(), QPoint(-120, -16));
  EXPECT_EQ(v.ventana().Label_ID(3)->pos(), QPoint(80, 104));
  EXPECT_EQ(v.ventana().Label_ID(3)->text().toStdString(), " W = 4 ");
  EXPECT_TRUE(v.ventana().Label_ID(3)->isVisible());
  // Labels off: none shows.
  v.Menu("mnuIDWidget");
  for (int32_t i = 1; i <= 3; ++i) EXPECT_FALSE(v.ventana().Label_ID(i)->isVisible()) << i;
}

TEST(WidgetsVentana, AlignLeftFromTheMenuUndoneAndSavedThenAStackingOrderRefused) {
  Ventana_Widgets v;
  const fs::path doc = Pagina_De_Tres(v.t.docs());
  v.Abre(doc);
  ASSERT_EQ(v.Xs(), (std::vector<int32_t>{300, 100, 200}));
  v.Selecciona({2, 3});
  ASSERT_EQ(v.app().widgets.Seleccion_Widgets.count(), 2);
  EXPECT_EQ(v.ventana().Panel(1)->text().toStdU16String(), u"2 " + std::u16string(Texto_Seleccionados(102, v.app().Base_Idioma)));
  v.Menu("mnuIzquierda");
  EXPECT_EQ(v.Xs(), (std::vector<int32_t>{300, 100, 100}));
  v.Menu("mnuDeshacer");
  EXPECT_EQ(v.Xs(), (std::vector<int32_t>{300, 100, 200}));
  v.Selecciona({2, 3});
  v.Menu("mnuIzquierda");
  ASSERT_EQ(v.Xs(), (std::vector<int32_t>{300, 100, 100}));
  v.Menu("mnuGuardar");
  EXPECT_EQ(v.t.caja.shown.size(), 0u);

  // The saved bytes are those of the page built with the aligned records.
  std::vector<Registro_Widget> w(3);
  auto base = [](Registro_Widget& x, int32_t tipo, int16_t id, int32_t X, int32_t Y) {
    x.Tipo = tipo, x.ID = id, x.X = X, x.Y = Y, x.SX = 60, x.SY = 24, x.Marco = 4, x.Font = 1;
    x.BColor = static_cast<int32_t>(px::kPaletaEditor[8]);
  };
  base(w[0], W_TITULO, 0, 300, 40);
  base(w[1], W_VALOR, 3, 100, 100);
  base(w[2], W_VALOR, 4, 100, 160);
  w[1].Formato = w[2].Formato = 2;
  fs::create_directories(v.t.tmp.ruta / "esperado");
  const fs::path esperado = Escribe_WGD(v.t.tmp.ruta / "esperado" / "003.WGD", std::move(w));
  const std::string guardado = Lee(doc);
  EXPECT_EQ(guardado, Lee(esperado));

  // The title to the front while a widget with an identifier stays behind it:
  // message 34 in the scripted box, the order and the file unchanged.
  v.Selecciona({1});
  v.t.caja.answers = {px::kResultOk};
  v.Menu("mnuFrente");
  ASSERT_EQ(v.t.caja.shown.size(), 1u);
  EXPECT_EQ(v.t.caja.shown[0].prompt, Compone_Mensaje(34, u"", u"", u"", v.app().Base_Idioma).prompt);
  EXPECT_EQ(v.t.caja.shown[0].style, 48);  // exclamation, OK
  EXPECT_EQ(v.Xs(), (std::vector<int32_t>{300, 100, 100}));
  EXPECT_EQ(v.app().widgets.Lista_Widgets[1].Tipo, W_TITULO);
  v.Menu("mnuGuardar");
  EXPECT_EQ(Lee(doc), guardado);
}

// A DEF page: title, value, list, a static with a text and one with a symbol of
// the page folder (DEF text keeps no symbol number: it reads back as 0), drawn on
// the widget canvas as the core draws the records read back, apart from the
// cursor cross.
TEST(WidgetsVentana, OpenedDefPageShowsTheCoresPixelsListIncluded) {
  Ventana_Widgets v({"INT"});
  ASSERT_TRUE(v.app().Modo_INT());
  fs::copy_file(PX_FONTSPX15_LIBRARY, v.t.tmp.ruta / "prog" / "libfontspx15.so");
  const fs::path docs = v.t.docs();
  Escribe(docs / "MsgFile.txt", ";[CO999995],0\r\n;12$Titulo\r\n;[CO999995],1\r\n;12$Titulo\r\n");
  {
    Registro_Entidad e = Linea_Simbolo();
    Registro_Pagina_PAN pp{};
    int16_t cuenta = 1, m = 0;
    ASSERT_EQ(Codifica_Pantalla((docs / "000.SIM").c_str(), "SIM", &e, &cuenta, &pp, 0, &m), 1);
  }
  std::vector<Registro_Widget> w(5);
  auto base = [](Registro_Widget& x, int32_t tipo, int16_t id, int32_t X, int32_t Y, int32_t SX, int32_t SY) {
    x.Tipo = tipo, x.ID = id, x.X = X, x.Y = Y, x.SX = SX, x.SY = SY, x.Marco = 7, x.Font = 1;
    x.BColor = static_cast<int32_t>(px::kPaletaEditor[8]);
    x.FColor = static_cast<int32_t>(px::kPaletaEditor[0]);
    x.FColorAct = static_cast<int32_t>(px::kPaletaEditor[15]);
    x.ColorSombra = static_cast<int32_t>(px::kPaletaEditor[4]);
  };
  base(w[0], W_TITULO, 1, 10, 10, 200, 30);
  Asigna_Texto(w[0].NTexto, u"12");
  Asigna_Texto(w[0].Texto, u"T12");
  w[0].Font = 2;
  base(w[1], W_VALOR, 2, 10, 60, 120, 24);
  w[1].Formato = 8, w[1].FormatoEntero = 5, w[1].FormatoDecimal = 4, w[1].Align = 1;
  base(w[2], W_LISTA, 3, 300, 60, 150, 100);
  w[2].Marco = 0;
  base(w[3], W_ESTATICO, 4, 10, 120, 120, 30);
  Asigna_Texto(w[3].NTexto, u"12");
  Asigna_Texto(w[3].Texto, u"S12");
  base(w[4], W_ESTATICO, 5, 10, 200, 80, 40);
  w[4].Grafico = 1;
  Asigna_Texto(w[4].NTexto, u"0");
  Registro_Widget pagina{};
  pagina.BColor = static_cast<int32_t>(px::kPaletaEditor[1]);
  int32_t n = 5;
  int16_t modelo = 0;
  const fs::path doc = docs / "006.DEF";
  ASSERT_EQ(Codifica_WGD(doc.c_str(), "DEF", w.data(), &n, &pagina, &modelo), 1);
  Libera(w);
  // Without the grid's dots, which the core's drawing of the widgets does not hold.
  if (v.ventana().Item("mnuRejilla")->isChecked()) v.Menu("mnuRejilla");
  v.Abre(doc);
  ASSERT_EQ(v.app().widgets.Lista_Widgets.count(), 5);
  ASSERT_EQ(v.app().widgets.Lista_Widgets[3].Tipo, W_LISTA);

  Registro_Widget pag{};
  std::vector<Registro_Widget> r = Lee_Registros(doc, "DEF", pag);
  const std::vector<uint32_t> esperado = Dibujo_Del_Nucleo(r, pag, docs);
  Libera(r);
  const px::gdi::Canvas& raster = v.app().Raster_DWG();
  px::gdi::WritePng(raster.Image(), std::string(PX_TEST_OUTPUT_DIR) + "/widgets_def_ventana.png");
  const Punto16 cruz = v.app().edicion.Posicion_Cursor[1];
  int distintos = 0, en_la_cruz = 0;
  for (int y = 0; y < 433; ++y)
    for (int x = 0; x < 641; ++x) {
      if (raster.hDC().GetPixel(x, y) == esperado[static_cast<size_t>(y * 641 + x)]) continue;
      if (std::abs(x - cruz.X) <= 21 && std::abs(y - cruz.Y) <= 21) ++en_la_cruz;
      else ++distintos;
    }
  EXPECT_EQ(distintos, 0);
  EXPECT_LE(en_la_cruz, 90);
  // The list's cursor bar behind its third row is there.
  int barra = 0;
  for (int y = 100; y < 120; ++y)
    for (int x = 300; x < 450; ++x) barra += raster.hDC().GetPixel(x, y) == px::kPaletaEditor[4];
  EXPECT_GT(barra, 150 * 20 / 2);
  EXPECT_EQ(raster.hDC().GetPixel(20, 203), px::kPaletaEditor[12]);  // the symbol's line
  v.ventana().grab().save(QString::fromStdString(std::string(PX_TEST_OUTPUT_DIR) + "/widgets_def_ventana_qt.png"));
}

}  // namespace
}  // namespace pic::prueba::test_widgets_ventana_qt
