/*
 * Tests of the widget page model: default values of a new record, preparing an empty page,
 * appending copies of the template, deleting the selection, picking the next free identifier, the
 * highest button box, parent-relative positions and renumbering parents. Most cases build a
 * Pagina_Widgets, fill its Lista_Widgets through the template with the Agrega helper, then check
 * the list, the template and the page flags. Lists are indexed from 1, so the first record added
 * is Lista_Widgets[1]. Texts are handles counted by sysstr_live_count, which the deletion test
 * uses to show that deleting, copying and emptying a page leave no text alive.
 */
#include <gtest/gtest.h>

#include "SysString.h"
#include "widgets/Pagina_Widgets.h"

namespace test_pagina {

using namespace pic;

namespace {

// Reads the text behind a string handle, so widget text fields can be compared by value.
std::u16string Txt(uint32_t h) { return px::sysstr_text(h); }

// Appends a widget of kind `tipo` with the given identifier and parent.
int32_t Agrega(Pagina_Widgets& p, int32_t tipo, int16_t id, int16_t padre = 0, int32_t x = 0, int32_t y = 0) {
  // The kind goes in first so the defaults that follow are those of that kind; the identifier,
  // parent and place then overwrite what the defaults set.
  p.Plantilla_Widget.Tipo = tipo;
  Valores_Defecto_Widget(p, p.Plantilla_Widget);
  p.Plantilla_Widget.ID = id;
  p.Plantilla_Widget.Padre = padre;
  p.Plantilla_Widget.X = x;
  p.Plantilla_Widget.Y = y;
  Anade_Widget(p);
  // The count is also the 1-based index of the widget just appended.
  return p.Lista_Widgets.count();
}

}  // namespace

TEST(PaginaWidgets, DefaultsFollowThePageKind) {
  struct Caso {
    bool def;
    int32_t formato, entero, offset;
    const char16_t* ntexto;
  };
  // Two page kinds. With Modo_INT false a value widget gets format 8, 5 integer digits, offset 2
  // and number text "1"; with it true it gets format 0, 3 digits, offset 0 and "999". Every other
  // field checked below is expected to be the same for both.
  for (const Caso& c : {Caso{false, 8, 5, 2, u"1"}, Caso{true, 0, 3, 0, u"999"}}) {
    Pagina_Widgets p;
    p.Modo_INT = c.def;
    p.Plantilla_Widget.Tipo = W_VALOR;
    Registro_Widget r{};
    Valores_Defecto_Widget(p, r);
    EXPECT_EQ(r.Formato, c.formato);
    EXPECT_EQ(r.FormatoEntero, c.entero);
    EXPECT_EQ(r.FormatoDecimal, 4);
    EXPECT_EQ(r.OffsetX, c.offset);
    EXPECT_EQ(Txt(r.NTexto), c.ntexto);
    EXPECT_EQ(r.BColor, p.Colores_Paleta[8]);
    EXPECT_EQ(r.FColor, p.Colores_Paleta[0]);
    EXPECT_EQ(r.Color[1], p.Colores_Paleta[2]);
    EXPECT_EQ(r.Color[4], p.Colores_Paleta[5]);
    EXPECT_EQ(r.Pos[4], 1000);
    EXPECT_EQ(r.Tipo_Margen, 3);
    // The tag is thirty NUL characters, not an empty text.
    EXPECT_EQ(Txt(r.Tag), std::u16string(30, u'\0'));
    EXPECT_EQ(Txt(r.Texto), u"False");
    EXPECT_EQ(r.ID, 1);
    Libera_Textos(r);
  }
}

TEST(PaginaWidgets, PreparingAnEmptyPage) {
  struct Caso {
    int32_t base;
    const char* ruta;
    int32_t idioma;
    int32_t fondo;
  };
  // Each case pairs a base and a path with the language and the palette entry of the page colour
  // expected; for example, base 20000 with "/p/012.def" gives language 9 and palette 8, while base
  // 0 with "/p/012.wgd" gives language 1 and palette 1.
  for (const Caso& c : {Caso{10000, "WGD", 0, 1}, Caso{0, "DEF", 1, 8}, Caso{20000, "/p/012.def", 9, 8},
                        Caso{0, "/p/012.wgd", 1, 1}}) {
    Pagina_Widgets p;
    Agrega(p, W_VALOR, 3);
    // A widget and a selection exist beforehand, so the test shows that preparing the page empties
    // both.
    p.Seleccion_Widgets.add(1);
    Prepara_Lienzo_WGD(p, c.base, c.ruta);
    EXPECT_EQ(p.Idioma_Pagina, c.idioma) << c.ruta;
    EXPECT_EQ(p.Registro_Pagina_WGD.BColor, p.Colores_Paleta[c.fondo]) << c.ruta;
    EXPECT_EQ(p.Registro_Pagina_WGD.ID, 0);
    EXPECT_EQ(p.Plantilla_Widget.Tipo, W_SELECCION);
    EXPECT_EQ(p.Lista_Widgets.count(), 0);
    EXPECT_EQ(p.Seleccion_Widgets.count(), 0);
    EXPECT_TRUE(p.Documento_Guardado);
  }
}

TEST(PaginaWidgets, AppendCopiesTheTemplateAndMovesItsIdentifierOn) {
  Pagina_Widgets p;
  p.Plantilla_Widget.Tipo = W_VALOR;
  Valores_Defecto_Widget(p, p.Plantilla_Widget);
  // Two appends from one template: the records take IDs 1 and 2, and the template's ID moves on to
  // 3.
  Anade_Widget(p);
  Anade_Widget(p);
  ASSERT_EQ(p.Lista_Widgets.count(), 2);
  EXPECT_EQ(p.Lista_Widgets[1].ID, 1);
  EXPECT_EQ(p.Lista_Widgets[2].ID, 2);
  EXPECT_EQ(p.Plantilla_Widget.ID, 3);
  EXPECT_FALSE(p.Documento_Guardado);
  // Each record owns its own copy of the texts.
  EXPECT_NE(p.Lista_Widgets[1].NTexto, p.Lista_Widgets[2].NTexto);
  EXPECT_NE(p.Lista_Widgets[1].NTexto, p.Plantilla_Widget.NTexto);
  EXPECT_EQ(Txt(p.Lista_Widgets[2].NTexto), u"1");
}

TEST(PaginaWidgets, DeletingKeepsTheOrderOfTheSurvivorsAndFreesTexts) {
  // Live handle count before the page exists; after the page and its copy go out of scope, the
  // count is expected back at this value.
  const uint32_t antes = sysstr_live_count();
  {
    Pagina_Widgets p;
    Agrega(p, W_VALOR, 1);
    Agrega(p, W_VALOR, 2);
    Agrega(p, W_VALOR, 4);
    // A selection lives in two places: the record's Seleccionado flag and its index in
    // Seleccion_Widgets.
    p.Lista_Widgets[2].Seleccionado = -1;
    p.Seleccion_Widgets.add(2);
    Borra_Widgets_Seleccionados(p);
    ASSERT_EQ(p.Lista_Widgets.count(), 2);
    EXPECT_EQ(p.Lista_Widgets[1].ID, 1);
    EXPECT_EQ(p.Lista_Widgets[2].ID, 4);
    EXPECT_EQ(p.Seleccion_Widgets.count(), 0);
    // After ID 2 is deleted, the template's ID is 2, the gap left between 1 and 4.
    EXPECT_EQ(p.Plantilla_Widget.ID, 2);
    // A copy (an undo snapshot) is independent of the page.
    Pagina_Widgets copia = p;
    // This second delete runs with an empty selection, and then the page is emptied; the copy's
    // record 2 still reads "1".
    Borra_Widgets_Seleccionados(p);
    p.Vacia_Lista();
    EXPECT_EQ(Txt(copia.Lista_Widgets[2].NTexto), u"1");
  }
  EXPECT_EQ(sysstr_live_count(), antes);
}

TEST(PaginaWidgets, NextFreeIdentifier) {
  struct Caso {
    std::vector<int16_t> ids;
    int32_t tipo;
    int16_t esperado;
  };
  // Expected free identifier for each set of IDs and template kind. For W_VALOR it is the lowest
  // positive ID not taken ({1,2,4} gives 3), and one past the run when none is missing ({1..5}
  // gives 6). An empty page or {3,3} gives 1, and titles, windows and the selection tool get 0.
  const std::vector<Caso> casos = {
      {{1, 2, 4}, W_VALOR, 3}, {{1, 2, 3, 4, 5}, W_LISTA, 6}, {{}, W_BOTON, 1}, {{3, 3}, W_BARRA_LEDS, 1},
      {{1, 2, 4}, W_TITULO, 0}, {{1}, W_VENTANA, 0},        {{1}, W_SELECCION, 0},
      {{-4, 1}, W_VALOR, 2},  // negative identifiers take no place
  };
  for (const Caso& c : casos) {
    Pagina_Widgets p;
    // The existing widgets are all statics, so only the template kind differs between cases.
    for (int16_t id : c.ids) Agrega(p, W_ESTATICO, id);
    p.Plantilla_Widget.Tipo = c.tipo;
    EXPECT_EQ(Siguiente_ID_Libre(p), c.esperado);
  }
}

TEST(PaginaWidgets, ButtonBoxOfANewButton) {
  Pagina_Widgets p;
  // With no button box on the page the answer is 1; with boxes 4 and 9 and a value 12 it is 9, so
  // the value's ID doesn't count.
  EXPECT_EQ(Mayor_ID_Caja_Botones(p), 1);
  Agrega(p, W_CAJA_BOTONES, 4);
  Agrega(p, W_VALOR, 12);
  Agrega(p, W_CAJA_BOTONES, 9);
  EXPECT_EQ(Mayor_ID_Caja_Botones(p), 9);
}

TEST(PaginaWidgets, ParentRelativePositions) {
  Pagina_Widgets p;
  Agrega(p, W_VENTANA, 2, 0, 100, 50);       // 1: window 2
  Agrega(p, W_CAJA_BOTONES, 3, 2, 120, 60);  // 2: box 3 in window 2
  Agrega(p, W_VALOR, 5, 0, 7, 7);            // 3: value 5
  Agrega(p, W_VENTANA, 5, 0, 300, 300);      // 4: window 5, after a value with the same identifier
  struct Caso {
    int32_t tipo;
    int16_t id, padre;
    int32_t x, y, rx, ry;
  };
  // Each case gives the kind, own ID, parent and absolute place, and the relative place expected.
  // A static in window 2 at (130, 70) is at (30, 20), and a button in box 3 is at (10, 10). The
  // other pairings, parent 0, the own ID as parent and an unknown parent all keep the absolute
  // place. For parent 5, the value with ID 5 comes before window 5 in the list, and no offset is
  // used.
  const std::vector<Caso> casos = {
      {W_ESTATICO, 9, 2, 130, 70, 30, 20},  // window parent
      {W_BOTON, 9, 3, 130, 70, 10, 10},     // button in its box
      {W_BOTON, 9, 2, 130, 70, 130, 70},    // a button whose parent is a window: absolute
      {W_ESTATICO, 9, 3, 130, 70, 130, 70}, // a static whose parent is a box: absolute
      {W_ESTATICO, 9, 5, 400, 400, 400, 400},  // first match is a value, not a window
      {W_ESTATICO, 9, 0, 130, 70, 130, 70},
      {W_ESTATICO, 2, 2, 130, 70, 130, 70},  // own identifier
      {W_ESTATICO, 9, 77, 130, 70, 130, 70}, // no such widget
  };
  for (const Caso& c : casos) {
    int32_t rx = 0, ry = 0;
    Posicion_Relativa(p, c.tipo, c.id, c.x, c.y, c.padre, rx, ry);
    EXPECT_EQ(rx, c.rx) << c.tipo << " " << c.padre;
    EXPECT_EQ(ry, c.ry) << c.tipo << " " << c.padre;
    // Going back from the relative place must give the starting absolute place in every case.
    EXPECT_EQ(Posicion_Absoluta_X(p, c.tipo, c.id, rx, c.padre), c.x);
    EXPECT_EQ(Posicion_Absoluta_Y(p, c.tipo, c.id, ry, c.padre), c.y);
  }
}

TEST(PaginaWidgets, RenumberingParentsThatNameThePage) {
  Pagina_Widgets p;
  Agrega(p, W_VALOR, 1, 0);
  Agrega(p, W_CAJA_BOTONES, 2, 0);
  Agrega(p, W_BOTON, 3, 2);
  // Parents equal to 0 become 17, while the button's parent, box 2, stays.
  Actualiza_Padres(p, 0, 17, true);  // an untitled page saved as page 17
  EXPECT_EQ(p.Lista_Widgets[1].Padre, 17);
  EXPECT_EQ(p.Lista_Widgets[2].Padre, 17);
  EXPECT_EQ(p.Lista_Widgets[3].Padre, 2);
  Agrega(p, W_VALOR, 4, 0);
  // Widget 4, added with parent 0 after the first renumbering, also ends with parent 20, as does
  // the parent that held 17; the button keeps 2.
  Actualiza_Padres(p, 17, 20, false);  // page 17 saved again as page 20
  EXPECT_EQ(p.Lista_Widgets[1].Padre, 20);
  EXPECT_EQ(p.Lista_Widgets[3].Padre, 2);
  EXPECT_EQ(p.Lista_Widgets[4].Padre, 20);
}

}  // namespace test_pagina
