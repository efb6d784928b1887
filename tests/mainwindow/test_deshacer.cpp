// Undo and redo of whole documents in both modes.
#include <gtest/gtest.h>

#include "Banco_Principal.h"
#include "SysString.h"
#include "page/Operaciones.h"
#include "sysstr.h"

namespace pic::test_deshacer {
namespace {

using prueba::Banco;

// A page-mode bench: an empty page as the undo base.
struct Pagina_Nueva : Banco {
  Aplicacion& a;
  Pagina_Nueva() : a(Crea()) {
    a.Ruta_Documento = u"PAN";
    a.Activa_Lienzo(Clase_Lienzo::PicPAN);
    Nueva_Pantalla(a.ctx(), a.PicPAN);
    a.Guarda_Deshacer(true, false);
  }
  // Draws a horizontal line at height y, as the line tool ends, and records it.
  void Linea(int16_t y, std::u16string_view texto = {}) {
    Entidad& e = a.edicion.Entidad_Dibujo;
    e = Entidad();
    Inicia_Entidad(e, a.modelo.Registro_Pagina_PAN);
    e.Tipo = 1;
    e.Puntos[0] = {10, y};
    e.Puntos[1] = {100, y};
    e.Grupo = 300;
    if (!texto.empty()) e.pon_texto(texto);
    Agrega_Entidad(a.modelo, a.edicion, &ventana);
    a.Guarda_Deshacer(false, false);
  }
  std::vector<int16_t> Alturas() const {
    std::vector<int16_t> r;
    for (const auto& e : a.modelo.Lista_Entidades) r.push_back(e.Puntos[0].Y);
    return r;
  }
};

TEST(Deshacer, OneLineUndoneAndRedone) {
  Pagina_Nueva p;
  Aplicacion& a = p.a;
  EXPECT_FALSE(a.Deshacer_Habilitado());
  EXPECT_FALSE(a.Rehacer_Habilitado());
  p.Linea(50);
  EXPECT_TRUE(a.Deshacer_Habilitado());
  const uint32_t fondo = a.Raster_PAN().hDC().GetPixel(5, 5);

  a.Deshacer_cambio();
  EXPECT_EQ(a.modelo.Lista_Entidades.count(), 0);
  EXPECT_EQ(a.modelo.Puntos_Ayuda.count(), 0);
  EXPECT_FALSE(a.Deshacer_Habilitado());
  EXPECT_TRUE(a.Rehacer_Habilitado());
  EXPECT_EQ(a.Raster_PAN().hDC().GetPixel(50, 50), fondo);

  a.Rehacer_cambio();
  EXPECT_EQ(p.Alturas(), std::vector<int16_t>{50});
  EXPECT_GT(a.modelo.Puntos_Ayuda.count(), 0);
  EXPECT_FALSE(a.Rehacer_Habilitado());
  EXPECT_TRUE(a.Deshacer_Habilitado());
  EXPECT_NE(a.Raster_PAN().hDC().GetPixel(50, 50), fondo);  // drawn again

  // Item and button got every state; the menus were refreshed for the page canvas.
  EXPECT_EQ(p.controles.deshacer, (std::vector<bool>{false, true, false, true}));
  EXPECT_EQ(p.controles.rehacer, (std::vector<bool>{false, false, true, false}));
  EXPECT_EQ(p.controles.menus_actualizados, 2);
  EXPECT_EQ(p.controles.ultimo_lienzo, Clase_Lienzo::PicPAN);
}

TEST(Deshacer, FourStepsBackAtMostAndANewChangeDropsTheRedoneStates) {
  Pagina_Nueva p;
  Aplicacion& a = p.a;
  for (int16_t y : {1, 2, 3, 4, 5}) p.Linea(y);
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(a.Deshacer_Habilitado()) << i;
    a.Deshacer_cambio();
  }
  EXPECT_EQ(p.Alturas(), std::vector<int16_t>{1});
  EXPECT_FALSE(a.Deshacer_Habilitado());
  a.Deshacer_cambio();  // disabled: nothing happens
  EXPECT_EQ(p.Alturas(), std::vector<int16_t>{1});

  a.Rehacer_cambio();
  EXPECT_EQ(p.Alturas(), (std::vector<int16_t>{1, 2}));
  EXPECT_TRUE(a.Rehacer_Habilitado());
  p.Linea(6);
  EXPECT_FALSE(a.Rehacer_Habilitado());
  a.Rehacer_cambio();  // the undone states are gone
  EXPECT_EQ(p.Alturas(), (std::vector<int16_t>{1, 2, 6}));
  a.Deshacer_cambio();
  EXPECT_EQ(p.Alturas(), (std::vector<int16_t>{1, 2}));
  a.Deshacer_cambio();
  EXPECT_EQ(p.Alturas(), std::vector<int16_t>{1});
}

TEST(Deshacer, OpenedDocumentIsTheBase) {
  Pagina_Nueva p;
  Aplicacion& a = p.a;
  p.Linea(7);
  a.Guarda_Deshacer(true, true);  // as after opening
  EXPECT_FALSE(a.Deshacer_Habilitado());
  a.Deshacer_cambio();
  EXPECT_EQ(p.Alturas(), std::vector<int16_t>{7});
  p.Linea(8);
  a.Deshacer_cambio();
  EXPECT_EQ(p.Alturas(), std::vector<int16_t>{7});
  EXPECT_FALSE(a.Deshacer_Habilitado());
}

TEST(Deshacer, UndoAndRedoMarkTheDocumentUnsaved) {
  Pagina_Nueva p;
  Aplicacion& a = p.a;
  p.Linea(1);
  p.Linea(2);
  a.Documento_Guardado(true);  // as after a save
  a.Deshacer_cambio();
  EXPECT_FALSE(a.Documento_Guardado());
  a.Documento_Guardado(true);
  a.Rehacer_cambio();
  EXPECT_FALSE(a.Documento_Guardado());
}

TEST(Deshacer, TextsComeBackAndAreNeverShared) {
  const uint32_t antes = sysstr_live_count();
  {
    Pagina_Nueva p;
    Aplicacion& a = p.a;
    a.modelo.Registro_Pagina_PAN.pon_comentario(u"comentario 1");
    p.Linea(1, u"primero");
    // The live texts change after the snapshot; the snapshot keeps its own.
    a.modelo.Lista_Entidades[1].pon_texto(u"cambiado");
    a.modelo.Registro_Pagina_PAN.pon_comentario(u"comentario 2");
    EXPECT_NE(a.Pilas_PAN().Deshacer[0].Entidades[1].Texto, a.modelo.Lista_Entidades[1].Texto);
    p.Linea(2);
    a.Deshacer_cambio();
    EXPECT_EQ(px::sysstr_text(a.modelo.Lista_Entidades[1].Texto), u"primero");
    EXPECT_EQ(px::sysstr_text(a.modelo.Registro_Pagina_PAN.Comentario), u"comentario 1");
    EXPECT_NE(a.modelo.Lista_Entidades[1].Texto, a.Pilas_PAN().Deshacer[0].Entidades[1].Texto);
    a.Rehacer_cambio();
    EXPECT_EQ(px::sysstr_text(a.modelo.Lista_Entidades[1].Texto), u"cambiado");
    EXPECT_EQ(px::sysstr_text(a.modelo.Registro_Pagina_PAN.Comentario), u"comentario 2");

    // Dropping the stacks frees every snapshot's texts: the live document's stay.
    const uint32_t con_pilas = sysstr_live_count();
    a.Libera_Deshacer();
    EXPECT_LT(sysstr_live_count(), con_pilas);
    // Left: the two lines' texts (the second empty), the page comment and the tool's empty text.
    EXPECT_EQ(sysstr_live_count(), antes + 4);
  }
  EXPECT_EQ(sysstr_live_count(), antes);
}

// A widget-mode bench: an empty WGD page as the undo base.
struct Widgets_Nuevos : Banco {
  Aplicacion& a;
  Widgets_Nuevos() : a(Crea()) {
    a.Ruta_Documento = u"WGD";
    a.Activa_Lienzo(Clase_Lienzo::PicDWG);
    Prepara_Lienzo_WGD(a.widgets, a.Base_Idioma, "WGD");
    a.Guarda_Deshacer(true, false);
  }
  void Widget(int32_t tipo, int16_t id, std::u16string_view texto = u"w") {
    Registro_Widget& t = a.widgets.Plantilla_Widget;
    const int32_t tipo_previo = t.Tipo;
    t.Tipo = tipo;
    t.ID = id;
    Asigna_Texto(t.Texto, texto);
    Anade_Widget(a.widgets);
    t.Tipo = tipo_previo;
    a.Guarda_Deshacer(false, false);
  }
};

TEST(Deshacer, WidgetPageBackToEmpty) {
  Widgets_Nuevos w;
  Aplicacion& a = w.a;
  w.Widget(W_VALOR, 1);
  w.controles.etiquetas = 1;
  w.vecinos.llamadas.clear();
  a.Deshacer_cambio();
  EXPECT_EQ(a.widgets.Lista_Widgets.count(), 0);
  EXPECT_EQ(w.controles.etiquetas, 0);  // only label 0 stays
  EXPECT_EQ(w.vecinos.llamadas, (std::vector<std::string>{"Dibuja_WGD(0)", "Gestiona_Propiedades_WGT"}));
  EXPECT_EQ(w.controles.ultimo_lienzo, Clase_Lienzo::PicDWG);
  EXPECT_FALSE(a.Deshacer_Habilitado());
  EXPECT_FALSE(a.Documento_Guardado());
  a.Rehacer_cambio();
  ASSERT_EQ(a.widgets.Lista_Widgets.count(), 1);
  EXPECT_EQ(px::sysstr_text(a.widgets.Lista_Widgets[1].Texto), u"w");
  EXPECT_EQ(w.controles.etiquetas, 1);
}

TEST(Deshacer, ButtonTemplateFollowsTheRestoredPage) {
  Widgets_Nuevos w;
  Aplicacion& a = w.a;
  w.Widget(W_CAJA_BOTONES, 3);
  w.Widget(W_CAJA_BOTONES, 7);
  w.Widget(W_CAJA_BOTONES, 9);
  a.widgets.Plantilla_Widget.Tipo = W_BOTON;  // the button tool is chosen
  a.Deshacer_cambio();
  EXPECT_EQ(a.widgets.Plantilla_Widget.Padre, 7);
  EXPECT_EQ(a.widgets.Plantilla_Widget.ID, 1);  // the lowest free identifier
  a.Deshacer_cambio();
  a.Deshacer_cambio();
  EXPECT_EQ(a.widgets.Lista_Widgets.count(), 0);
  EXPECT_EQ(a.widgets.Plantilla_Widget.Padre, 1);  // no box: at least 1

  // Another tool leaves the template's box field alone.
  a.widgets.Plantilla_Widget.Tipo = W_VALOR;
  a.widgets.Plantilla_Widget.Padre = 42;
  a.Rehacer_cambio();
  EXPECT_EQ(a.widgets.Plantilla_Widget.Padre, 42);
  EXPECT_EQ(a.widgets.Plantilla_Widget.ID, 1);
}

TEST(Deshacer, WidgetTextsComeBack) {
  Widgets_Nuevos w;
  Aplicacion& a = w.a;
  w.Widget(W_ESTATICO, 0, u"antes");
  Asigna_Texto(a.widgets.Lista_Widgets[1].Texto, u"despues");
  Asigna_Texto(a.widgets.Registro_Pagina_WGD.Tag, u"pagina cambiada");
  w.Widget(W_VALOR, 1);
  a.Deshacer_cambio();
  ASSERT_EQ(a.widgets.Lista_Widgets.count(), 1);
  EXPECT_EQ(px::sysstr_text(a.widgets.Lista_Widgets[1].Texto), u"antes");
  EXPECT_NE(px::sysstr_text(a.widgets.Registro_Pagina_WGD.Tag), u"pagina cambiada");
  EXPECT_NE(a.widgets.Lista_Widgets[1].Texto, a.Pilas_WGD().Deshacer[0].Widgets[1].Texto);
}

TEST(Deshacer, EachModeKeepsItsOwnStacks) {
  Pagina_Nueva p;
  Aplicacion& a = p.a;
  p.Linea(1);
  p.Linea(2);
  // Widget mode: a reset and a change there.
  a.Activa_Lienzo(Clase_Lienzo::PicDWG);
  Prepara_Lienzo_WGD(a.widgets, a.Base_Idioma, "WGD");
  a.Guarda_Deshacer(true, false);
  Anade_Widget(a.widgets);
  a.Guarda_Deshacer(false, false);
  // Back in page mode the page's history is whole.
  a.Activa_Lienzo(Clase_Lienzo::PicPAN);
  a.Deshacer_cambio();
  EXPECT_EQ(p.Alturas(), std::vector<int16_t>{1});
  a.Deshacer_cambio();
  EXPECT_TRUE(p.Alturas().empty());
  EXPECT_EQ(a.widgets.Lista_Widgets.count(), 1);
  // And the widget page's too.
  a.Activa_Lienzo(Clase_Lienzo::PicDWG);
  a.Deshacer_cambio();
  EXPECT_EQ(a.widgets.Lista_Widgets.count(), 0);
}

}  // namespace
}  // namespace pic::test_deshacer
