/*
 * Checks the entity-page property filler and the colour naming behind it. Palette colours must map
 * to names and back in each language bank, and catalogue texts must stay distinct in every bank. A
 * selection of entity records must yield a kind, a caption and ordered row keys with their shown
 * values, tags, editors and help. Each test builds a fresh Banco, adds records with Anade, calls
 * Rellena, and reads rows by key through Fila, Muestra and Etiqueta. Several tests also check that
 * the grid's refresh lock is released after every fill, including one where a grid call throws.
 */
#include <gtest/gtest.h>

#include <set>

#include "Banco_Propiedades.h"
#include "NombresValores.h"
#include "properties/Colores.h"

namespace test_propiedades_pan {

using namespace pic;
using namespace pic::prueba;
using Strings = std::vector<std::string>;

// ---- Colour names ------------------------------------------------------------

TEST(Colores, NombresYValoresEnLasDosDirecciones) {
  // Expected colours come from the editor palette itself, so the cases follow its entries rather
  // than fixed numbers.
  const Paleta_Colores& p = px::kPaletaEditor;
  struct Caso {
    int32_t color;
    int16_t base;
    const char* nombre;
  };
  // Each name carries six leading blanks. A colour with no palette entry yields only the blanks,
  // and entry 16 is named by its index rather than by a word.
  const Caso casos[] = {
      {static_cast<int32_t>(p[15]), kBaseEspanol, "      Blanco"},
      {0x123456, kBaseEspanol, "      "},  // no palette entry holds it
      {0, kBaseEspanol, "      Negro"},     // entries 0 and 23 are both black: the lower wins
      {static_cast<int32_t>(p[7]), kBaseEspanol, "      Gris oscuro"},
      {static_cast<int32_t>(p[16]), kBaseEspanol, "      PPC 16"},
      {0, kBaseIngles, "      Black"},
  };
  // Streaming the colour value identifies which case failed.
  for (const Caso& c : casos) EXPECT_EQ(U8(Nombre_Color(c.color, p, c.base)), c.nombre) << c.color;

  // Parsing trims surrounding blanks, so this padded text resolves to 16777215, the value whose
  // name the first case checks for palette entry 15.
  EXPECT_EQ(Valor_Color(u"  Blanco ", p, kBaseEspanol), 16777215);
  EXPECT_EQ(Valor_Color(u"      PPC 31", p, kBaseEspanol), static_cast<int32_t>(p[31]));
  // Lower-case, empty, blank-only and suffixed texts all give 0, the same value the black entries
  // hold, so 0 cannot tell black from an unknown name.
  for (const char16_t* t : {u"negro", u"", u"      ", u"Blanco2"}) EXPECT_EQ(Valor_Color(t, p, kBaseEspanol), 0);
  // Texts of another language no longer translate.
  EXPECT_EQ(Valor_Color(u"      Blanco", p, kBaseIngles), 0);
  // Only the bank's own language is accepted, so the English name is needed here.
  EXPECT_EQ(Valor_Color(u"      White", p, kBaseIngles), 16777215);
}

// Rows, kinds and colours are recognised by their text in every bank.
TEST(Catalogo, TextosDistintosEnCadaBanco) {
  // Fixed sizes: adding a catalogue row or kind changes these counts.
  EXPECT_EQ(Catalogo_PAN().size(), 39u);
  EXPECT_EQ(Clases_PAN().size(), 19u);
  // Rows, captions and colours are matched by their text, so a duplicate text in any bank would
  // make two entries indistinguishable.
  for (int16_t base : {kBaseEspanol, kBaseIngles, kBaseChino}) {
    std::set<std::u16string> filas, clases, colores;
    for (const Fila_PAN& f : Catalogo_PAN()) EXPECT_TRUE(filas.insert(Nombre_Propiedad_PAN(f.n, base)).second) << f.n;
    // Only kinds that have a caption take part in the caption check.
    for (const Clase_PAN& c : Clases_PAN())
      if (c.leyenda) {
        EXPECT_TRUE(clases.insert(Leyenda_Clase_PAN(c.tipo, base)).second) << c.tipo;
      }
    // All 32 palette indices need distinct names.
    for (int i = 0; i < 32; ++i) EXPECT_TRUE(colores.insert(Nombre_Indice_Color(i, base)).second) << i;
    // A text starting with '[' marks a resource that was not found.
    for (const auto& t : filas) EXPECT_NE(t.front(), u'[') << U8(t);  // every text exists
  }
}

// ---- Page rows ---------------------------------------------------------------

TEST(Relleno_PAN, NadaSeleccionadoDaLasFilasDeLaPagina) {
  Banco b;
  // Language index 3 must appear as a name in row 62a, while the row's value stays the raw index.
  b.modelo.Idioma_Pagina = 3;
  b.modelo.Registro_Pagina_PAN.pon_comentario(u"Hola");
  b.modelo.Registro_Pagina_PAN.Color = b.paleta[15];
  // With nothing selected the fill returns -1 and offers only the page's seven rows.
  EXPECT_EQ(b.Rellena(0), -1);
  EXPECT_EQ(b.Claves(), (Strings{"1a", "2a", "3a", "4a", "5a", "40a", "62a"}));
  EXPECT_EQ(b.leyenda.leyendas, std::vector<std::u16string>{u"PANTALLA"});
  // The refresh lock must be released once the fill ends.
  EXPECT_FALSE(b.rejilla.LockRefresh());
  EXPECT_EQ(b.Etiqueta("2a"), "<none>");
  EXPECT_EQ(U8(b.Fila("2a")->Help()), "Establece el color de dibujo por defecto de las entidades");
  EXPECT_EQ(b.Muestra("1a"), "      Azul oscuro");
  EXPECT_EQ(b.Muestra("2a"), "      Blanco");
  EXPECT_EQ(U8(b.Fila("5a")->Category()), "Tama\xC3\xB1otexto");
  EXPECT_EQ(b.Fila("62a")->Value(), zkprop::Variant(int32_t{3}));
  EXPECT_EQ(b.Muestra("62a"), "Italiano");
  EXPECT_EQ(b.Muestra("40a"), "Hola");
  // Page rows have an empty number format, unlike the coordinate rows of entities, which use "0".
  EXPECT_EQ(b.Fila("1a")->Format(), u"");

  // -1 asks for the page whatever is selected.
  b.Anade(Linea(1, 2, 3, 4));
  // Passing -1 ignores the selection that was just added.
  EXPECT_EQ(b.Rellena(-1), -1);
  EXPECT_EQ(b.Claves(), (Strings{"1a", "2a", "3a", "4a", "5a", "40a", "62a"}));
}

// A failing parameter call must surface as AutomationError with the lock released, and the next
// fill must work normally.
TEST(Relleno_PAN, UnaRellamadaQueFallaLiberaElCerrojo) {
  Banco b;
  b.Anade(Polilinea(4));
  b.rejilla.falla_parametros = true;
  int16_t tipo = 0;
  // The context bundles the bench's grid, model, edit state, tables, palette, bank, status and
  // legend. Gestiona_Propiedades_PAN is called directly so the exception reaches the test.
  Contexto_Propiedades_PAN c{b.rejilla, b.modelo, b.edicion, b.tablas, b.paleta, b.base, b.estado, &b.leyenda};
  EXPECT_THROW(Gestiona_Propiedades_PAN(c, tipo), px::automation::AutomationError);
  EXPECT_FALSE(b.rejilla.LockRefresh());
  b.rejilla.falla_parametros = false;
  b.Rellena();
  EXPECT_FALSE(b.rejilla.LockRefresh());
}

// ---- One line, two lines -------------------------------------------------------

TEST(Relleno_PAN, UnaLinea) {
  Banco b;
  b.Anade(Linea(10, 20, 30, 40, 0xFFFFFF));
  // A single line gives kind 1, with its four end coordinates first and then colour and line type.
  EXPECT_EQ(b.Rellena(), 1);
  EXPECT_EQ(b.leyenda.leyendas.back(), u"L\u00cdNEA");
  EXPECT_EQ(b.Claves(), (Strings{"7a", "8a", "9a", "10a", "2a", "4a"}));
  const Strings esperado{"10", "20", "30", "40"};
  const Strings claves{"7a", "8a", "9a", "10a"};
  // Each coordinate row shows its integer with format "0" in category PuntosInd and uses a text
  // editor.
  for (size_t k = 0; k < claves.size(); ++k) {
    const auto p = b.Fila(claves[k]);
    EXPECT_EQ(b.Muestra(claves[k]), esperado[k]);
    EXPECT_EQ(p->Format(), u"0");
    EXPECT_EQ(p->Category(), u"PuntosInd");
    EXPECT_EQ(p->EditorType(), kEditor_Texto);
  }
  const auto color = b.Fila("2a");
  EXPECT_EQ(b.Muestra("2a"), "      Blanco");
  // Colour uses the custom editor keyed ColorZerbo, and the grid draws it itself.
  EXPECT_EQ(color->EditorType(), kEditor_Propio);
  EXPECT_EQ(color->EditorKey(), u"ColorZerbo");
  EXPECT_TRUE(color->CustomDraw());
  EXPECT_EQ(U8(color->Help()), "Establece el color de dibujo de la entidad");
  const auto tipo = b.Fila("4a");
  EXPECT_EQ(b.Muestra("4a"), "S\xC3\xB3lida");
  EXPECT_EQ(tipo->EditorType(), kEditor_Lista);
  // The line type list has five items. Items are indexed from 1, but the fifth holds value 4, so
  // stored values start at 0.
  ASSERT_EQ(tipo->ListItems().Count(), 5);
  EXPECT_EQ(U8(tipo->ListItems().Item(1)->Text()), "S\xC3\xB3lida");
  EXPECT_EQ(U8(tipo->ListItems().Item(5)->Text()), "Puntos");
  EXPECT_EQ(tipo->ListItems().Item(5)->Value(), zkprop::Variant(int16_t{4}));
  // Tags have the form prefix--value. The value part is the raw stored value, here 16777215 for
  // the colour and 0 for the first line type, not the shown text.
  EXPECT_EQ(b.Etiqueta("7a"), "1--10");
  EXPECT_EQ(b.Etiqueta("2a"), "1--16777215");
  EXPECT_EQ(b.Etiqueta("4a"), "1--0");

  // Changing the bank and refilling retranslates the caption and colour name while the selection
  // stays.
  b.base = kBaseIngles;
  b.Rellena();
  EXPECT_EQ(b.leyenda.leyendas.back(), u"LINE");
  EXPECT_EQ(b.Muestra("2a"), "      White");
}

TEST(Relleno_PAN, DosLineasQueDifierenEnElColor) {
  Banco b;
  b.Anade(Linea(10, 20, 30, 40, 0xFFFFFF));
  b.Anade(Linea(10, 20, 30, 40, 0));
  b.Rellena();
  // A value that differs across the selection shows empty and its tag keeps only the prefix, while
  // shared coordinates still show and keep theirs.
  EXPECT_EQ(b.Muestra("2a"), "");
  EXPECT_EQ(b.Etiqueta("2a"), "1--");
  EXPECT_EQ(b.Muestra("7a"), "10");
  EXPECT_EQ(b.Etiqueta("7a"), "1--10");
}

// ---- Kinds ---------------------------------------------------------------------

Entidad Miembro(int16_t numero, bool ultimo, int16_t tipo = 1) {
  // Builds a symbol member. Numero_Simbolo groups members, Fin_Grupo 1 marks the last one, and
  // every member gets insertion point (70, 80), which the symbol rows show.
  Entidad e = Registro(tipo);
  e.Grupo = 0;
  e.Numero_Simbolo = numero;
  e.Fin_Grupo = ultimo ? 1 : 0;
  e.Insercion_X = 70;
  e.Insercion_Y = 80;
  return e;
}

TEST(Relleno_PAN, TiposDeLaSeleccion) {
  struct Caso {
    std::vector<int16_t> tipos;
    int16_t tipo;
    const char* leyenda;
    Strings filas;
  };
  // Kinds 5 with 6 give 5 and 13 with 12 give 12, each with its caption. Other mixes give the
  // codes 31 or 32 with an empty caption and only shared rows, and the 1, 5, 6 mix gives 32 in
  // either order.
  const Caso casos[] = {
      {{5, 6}, 5, "RECT\xC3\x81NGULO", {"27a", "28a", "29a", "30a", "2a", "4a"}},
      {{6, 10}, 31, "", {"2a", "3a", "4a"}},
      {{1, 5, 6}, 32, "", {"2a", "4a"}},
      {{6, 5, 1}, 32, "", {"2a", "4a"}},
      {{13, 12}, 12, "ELIPSE", {"35a", "36a", "55a", "56a", "2a", "4a"}},
      {{15, 15}, 15, "CILINDRO RELLENO", {"27a", "28a", "29a", "30a", "59a", "2a", "3a", "4a"}},
  };
  // A fresh bench per case keeps captions and rows from carrying over.
  for (const Caso& c : casos) {
    Banco b;
    for (int16_t t : c.tipos) b.Anade(Registro(t));
    EXPECT_EQ(b.Rellena(), c.tipo);
    // leyendas records every caption set, so back() is the latest.
    EXPECT_EQ(U8(b.leyenda.leyendas.back()), c.leyenda);
    EXPECT_EQ(b.Claves(), c.filas);
  }
}

TEST(Relleno_PAN, Simbolos) {
  Banco b;
  // Five members of symbol 12, the fifth closing it. The middle member of kind 11 is still read as
  // part of the symbol, giving kind 4.
  for (int i = 0; i < 5; ++i) b.Anade(Miembro(12, i == 4, i == 2 ? 11 : 1));
  EXPECT_EQ(b.Rellena(), 4);
  EXPECT_EQ(b.Claves(), (Strings{"41a", "42a", "43a"}));
  EXPECT_EQ(b.Muestra("41a"), "70");
  EXPECT_EQ(b.Muestra("43a"), "12");
  // The symbol number row opens a dialog editor.
  EXPECT_EQ(b.Fila("43a")->EditorType(), kEditor_Dialogo);

  // A second symbol of another number.
  b.Anade(Miembro(13, false));
  b.Anade(Miembro(13, true));
  EXPECT_EQ(b.Rellena(), 4);
  // Symbol numbers 12 and 13 differ and show empty, while insertion X, 70 in every member, still
  // shows.
  EXPECT_EQ(b.Muestra("43a"), "");
  EXPECT_EQ(b.Muestra("41a"), "70");

  // A symbol with a line: no rows at all.
  b.Anade(Linea(0, 0, 1, 1));
  // A symbol mixed with a line gives kind 30, no rows and an empty caption.
  EXPECT_EQ(b.Rellena(), 30);
  EXPECT_TRUE(b.Claves().empty());
  EXPECT_EQ(b.leyenda.leyendas.back(), u"");
}

// ---- Derived values --------------------------------------------------------------

TEST(Relleno_PAN, RadioEjesYPerspectiva) {
  struct Circulo {
    Punto_Entidad p1;
    const char* radio;
  };
  // The radius is the distance between the two points, rounded: (100,100) to (103,104) is exactly
  // 5, and to (102,103) is the square root of 13, about 3.61, shown as 4.
  for (const Circulo& c : {Circulo{{103, 104}, "5"}, Circulo{{102, 103}, "4"}}) {
    Banco b;
    Entidad e = Registro(9);
    e.Puntos[0] = {100, 100};
    e.Puntos[1] = c.p1;
    b.Anade(e);
    b.Rellena();
    EXPECT_EQ(b.Muestra("37a"), c.radio);
    EXPECT_EQ(b.Muestra("35a"), "100");
  }

  Banco b;
  Entidad el = Registro(12);
  el.Puntos[0] = {0, 10};
  el.Puntos[1] = {10, 20};
  el.Puntos[2] = {20, 10};
  el.Puntos[3] = {10, 0};
  b.Anade(el);
  // With points (0,10), (10,20), (20,10) and (10,0) the centre is (10,10) and both axes measure
  // 20.
  b.Rellena();
  EXPECT_EQ(b.Muestra("35a"), "10");
  EXPECT_EQ(b.Muestra("36a"), "10");
  EXPECT_EQ(b.Muestra("55a"), "20");
  EXPECT_EQ(b.Muestra("56a"), "20");
  EXPECT_EQ(U8(b.Fila("35a")->Help()), "Establece la coordenada X del centro de la elipse");
  // Coinciding vertical axis points: each axis its own distance.
  b.modelo.Lista_Entidades[1].Puntos[1] = el.Puntos[3];
  b.Rellena();
  EXPECT_EQ(b.Muestra("55a"), "20");
  EXPECT_EQ(b.Muestra("56a"), "0");

  // A filled cylinder: two records, the perspective from the body.
  Banco c;
  Entidad parte1 = Registro(15), cuerpo = Registro(15);
  parte1.Tamano = 1;
  cuerpo.Tamano = 2;
  // Tamano 1 marks the first part and 2 the body. The perspective comes from the body's point
  // list: entries 25 and 75, (100,40) and (100,52), lie 12 apart.
  cuerpo.Lista_Puntos[25] = {100, 40};
  cuerpo.Lista_Puntos[75] = {100, 52};
  c.Anade(parte1);
  c.Anade(cuerpo);
  EXPECT_EQ(c.Rellena(), 15);
  EXPECT_EQ(c.Muestra("59a"), "12");
  EXPECT_EQ(U8(c.Fila("27a")->Help()), "Establece la coordenada X de la primera esquina del tronco del cilindro");
}

TEST(Relleno_PAN, PolilineasVerticesYCerrada) {
  Banco b;
  // Three polylines give kind 2, and the vertex list below has 10 items.
  for (int n : {10, 3, 5}) b.Anade(Polilinea(n));
  EXPECT_EQ(b.Rellena(), 2);
  EXPECT_EQ(b.Claves(), (Strings{"13a", "14a", "15a", "16a", "2a", "4a"}));
  const auto v = b.Fila("13a");
  EXPECT_EQ(b.Muestra("13a"), "1");
  EXPECT_EQ(b.Etiqueta("13a"), "2--1");
  ASSERT_EQ(v->ListItems().Count(), 10);
  EXPECT_EQ(U8(v->ListItems().Item(10)->Text()), "10");
  EXPECT_EQ(v->ListItems().Item(10)->Value(), zkprop::Variant(int16_t{10}));
  // The Yes/No texts for the closed flag's editor reach the grid as parameters.
  EXPECT_EQ(b.rejilla.parametros[u"4_TRUE"], u"S\u00ed");
  EXPECT_EQ(b.rejilla.parametros[u"4_FALSE"], u"No");

  struct Caso {
    bool primera, segunda;
    zkprop::Variant valor;
    const char* muestra;
  };
  // The closed flag shows true or false when both polylines agree. When they differ it becomes
  // Missing and shows empty.
  const Caso casos[] = {
      {true, true, zkprop::Variant(true), "S\xC3\xAD"},
      {false, false, zkprop::Variant(false), "No"},
      {true, false, zkprop::Variant::Missing(), ""},
  };
  for (const Caso& c : casos) {
    Banco d;
    d.Anade(Polilinea(4, c.primera));
    d.Anade(Polilinea(6, c.segunda));
    d.Rellena();
    EXPECT_EQ(d.Fila("16a")->Value(), c.valor);
    EXPECT_EQ(d.Muestra("16a"), c.muestra);
    EXPECT_FALSE(d.rejilla.LockRefresh());
  }
}

TEST(Relleno_PAN, TipoDeLineaFueraDeLaLista) {
  Banco b;
  // The record's line type lies outside the five-item list, yet it still gets a name and the list
  // is not extended.
  b.Anade(Registro(1, 0, 5));
  b.Rellena();
  EXPECT_EQ(b.Muestra("4a"), "S\xC3\xB3lida doble");
  EXPECT_EQ(b.Fila("4a")->ListItems().Count(), 5);
}

// ---- Texts ---------------------------------------------------------------------

TEST(Relleno_PAN, FilasDeTexto) {
  {
    Banco b;
    // A stale current text reference must be cleared when the selected texts differ.
    b.estado.Referencia_Texto_Actual = u"1";
    b.Anade(Texto(u"a"));
    b.Anade(Texto(u"b", 1, 4));
    EXPECT_EQ(b.Rellena(), 11);
    EXPECT_EQ(b.Claves(), (Strings{"45a", "48a", "49a", "5a", "2a"}));
    EXPECT_EQ(b.Muestra("45a"), "");
    EXPECT_EQ(b.estado.Referencia_Texto_Actual, u"");
  }
  {
    Banco b;
    // Two equal texts with fields 2 and 7 add row 47a with a dialog editor and no format, and set
    // the current reference to "2".
    b.Anade(Texto(u"", 2, 7));
    b.Anade(Texto(u"", 2, 7));
    b.Rellena();
    EXPECT_EQ(b.Claves(), (Strings{"45a", "47a", "48a", "49a", "5a", "2a"}));
    EXPECT_EQ(b.Fila("45a")->Value(), zkprop::Variant(int16_t{2}));
    EXPECT_EQ(b.Muestra("45a"), "Texto OEM");
    EXPECT_EQ(b.Muestra("47a"), "7");
    EXPECT_EQ(b.Fila("47a")->EditorType(), kEditor_Dialogo);
    EXPECT_EQ(b.Fila("47a")->Format(), u"");
    EXPECT_EQ(b.estado.Referencia_Texto_Actual, u"2");
  }
  {
    Banco b;
    // With fields 1 and 3 the same row uses a plain text editor and the reference becomes "1".
    b.Anade(Texto(u"", 1, 3));
    b.Anade(Texto(u"", 1, 3));
    b.Rellena();
    EXPECT_EQ(b.Fila("47a")->EditorType(), kEditor_Texto);
    EXPECT_EQ(b.estado.Referencia_Texto_Actual, u"1");
  }
  {
    Banco b;
    // The first pair in the tables' order links a stored code with its visible form. A stored text
    // containing the code shows with the visible form in row 46a and in its tag.
    const auto [codigo, visible] = b.tablas.Orden.front();
    const std::u16string guardado = std::u16string(u"A") + codigo;
    b.Anade(Texto(guardado));
    b.Anade(Texto(guardado));
    b.Rellena();
    EXPECT_EQ(b.Claves(), (Strings{"45a", "46a", "48a", "49a", "5a", "2a"}));
    const auto t = b.Fila("46a");
    EXPECT_EQ(t->Value(), zkprop::Variant(std::u16string(u"A") + visible));
    EXPECT_EQ(t->EditorKey(), u"Utext");
    EXPECT_TRUE(t->CustomDraw());
    EXPECT_EQ(b.Etiqueta("46a"), "11--" + U8(std::u16string(u"A") + visible));
    EXPECT_EQ(b.Muestra("5a"), "Peque\xC3\xB1o");
    EXPECT_EQ(b.estado.Referencia_Texto_Actual, u"0");
  }
}

// Selections that break the grouping the filling relies on are read within
// the lists (the sanitizer build checks the bounds).
TEST(Relleno_PAN, SeleccionesIrregulares) {
  {  // a symbol without its last member, then a line: the line counts on its own
    // The members lack their closing record, so reading the group must stop at the list's end and
    // still see the line, giving kind 30.
    Banco b;
    b.Anade(Miembro(5, false));
    b.Anade(Miembro(5, false));
    b.Anade(Linea(0, 0, 1, 1));
    EXPECT_EQ(b.Rellena(), 30);
  }
  {  // a symbol without its last member at the end of the selection
    Banco b;
    b.Anade(Miembro(5, false));
    b.Anade(Miembro(5, false));
    // An unclosed symbol at the end of the selection is still read as symbol 5.
    EXPECT_EQ(b.Rellena(), 4);
    EXPECT_EQ(b.Muestra("43a"), "5");
  }
  {  // a lone first part of a filled cylinder, and a body at the end
    Banco b;
    Entidad p = Registro(15);
    p.Tamano = 1;
    b.Anade(p);
    Entidad c = Registro(15);
    c.Tamano = 2;
    // The line is added with false and does not change the kind, which stays 15. The body comes
    // last and its empty point list gives perspective 0.
    b.Anade(Linea(0, 0, 1, 1), false);
    b.Anade(c);
    EXPECT_EQ(b.Rellena(), 15);
    EXPECT_EQ(b.Muestra("59a"), "0");
  }
  {  // a point table index beyond the table, entries naming no record
    Banco b;
    Entidad e = Polilinea(3);
    // Ultimo_Punto lies beyond the point table, and the vertex list is capped at 256 items.
    e.Ultimo_Punto = 300;
    b.Anade(e);
    // Entries 0 and 99 name no record and are skipped.
    b.modelo.Seleccion_Entidades.add(0);
    b.modelo.Seleccion_Entidades.add(99);
    EXPECT_EQ(b.Rellena(), 2);
    EXPECT_EQ(b.Fila("13a")->ListItems().Count(), 256);
    EXPECT_EQ(b.Muestra("16a"), "S\xC3\xAD");  // entry 255 is (0, 0) as the first point
  }
  {  // only entries naming no record: the page
    Banco b;
    b.modelo.Seleccion_Entidades.add(4);
    // A selection with no valid record falls back to the page.
    EXPECT_EQ(b.Rellena(), -1);
  }
}

}  // namespace test_propiedades_pan
