// The widget grid's property sets and fill over a bare grid core.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "Banco_WGT.h"
#include "NombresValores.h"
#include "SysString.h"

namespace pic::prueba_wgt::test_propiedades_wgt {
namespace {

using zkprop::Variant;

// Pads a text with NULs to a given length so tests can build texts that differ only in trailing
// NULs.
std::u16string Con_Nulos(std::u16string_view t, size_t total) {
  std::u16string s(t);
  s.resize(total, u'\0');
  return s;
}

// ---- Property sets -------------------------------------------------------------

TEST(Conjuntos_WGT, TituloEnAmbasClasesDePagina) {
  // A default bench is a WGD page. Entradas rebuilds the property list from the selection and
  // returns its keys.
  Banco_WGT b;
  Registro_Widget t = Widget(W_TITULO, 30, 40);
  t.BColor = 5;
  t.ColorSombra = 6;
  t.FColor = 7;
  t.OffsetX = 2;
  Asigna_Texto(t.NTexto, u"12");
  b.Anade(t);
  // ColorTexto is filled from the record's FColor.
  EXPECT_EQ(b.Entradas(), (Strings{"BColor", "ColorSombra", "ColorTexto", "Font", "Marco", "NTexto", "OffsetX",
                                   "OffsetY", "SX", "SY", "Transp", "X", "Y"}));
  EXPECT_EQ(b.Valor(u"BColor"), Variant(int32_t{5}));
  EXPECT_EQ(b.Valor(u"ColorSombra"), Variant(int32_t{6}));
  EXPECT_EQ(b.Valor(u"ColorTexto"), Variant(int32_t{7}));
  EXPECT_EQ(b.Valor(u"OffsetX"), Variant(int32_t{2}));
  EXPECT_EQ(b.Valor(u"NTexto"), Variant(u"12"));
  EXPECT_EQ(b.Valor(u"Transp"), Variant(false));
  EXPECT_EQ(b.Valor(u"X"), Variant(int32_t{30}));  // no parent window: absolute

  // Entradas reads the page state on each call, so switching Modo_INT adds the DEF-only keys such
  // as ID, Padre, Tag and Texto.
  b.pagina.Modo_INT = true;
  EXPECT_EQ(b.Entradas(), (Strings{"BColor", "ColorSombra", "ColorTexto", "Disabled", "Font", "ID", "Marco",
                                   "Notify", "NTexto", "OffsetX", "OffsetY", "Padre", "SX", "SY", "Tabstop", "Tag",
                                   "Texto", "Transp", "X", "Y"}));
  // ID is typed Int16 rather than Int32.
  EXPECT_EQ(b.Valor(u"ID").type(), px::automation::VarType::Int16);
  // An empty Tag yields an empty string, not an Empty variant.
  EXPECT_EQ(b.Valor(u"Tag"), Variant(u""));
}

TEST(Conjuntos_WGT, InterseccionesDeClases) {
  struct Caso {
    const char* nombre;
    bool modo_int;
    std::vector<int32_t> tipos;
    Strings claves;
  };
  // The result is the intersection of every kind's keys, and order does not matter. On WGD pages
  // text kinds add nothing, and a set of only text kinds, or kinds outside 1 to 11, gives no keys.
  const Caso casos[] = {
      {"title then LED bar", false, {W_TITULO, W_BARRA_LEDS}, {"BColor", "Marco", "SX", "SY", "X", "Y"}},
      {"LED bar then title", false, {W_BARRA_LEDS, W_TITULO}, {"BColor", "Marco", "SX", "SY", "X", "Y"}},
      {"static and LED bar", false, {W_ESTATICO, W_BARRA_LEDS}, {"BColor", "Marco", "SX", "SY", "X", "Y"}},
      {"static and LED bar on DEF",
       true,
       {W_ESTATICO, W_BARRA_LEDS},
       {"BColor", "Disabled", "ID", "Marco", "Notify", "Padre", "SX", "SY", "Tabstop", "Tag", "Transp", "X", "Y"}},
      {"window alone", false, {W_VENTANA}, {"BColor", "Marco", "Transp"}},
      {"window alone on DEF",
       true,
       {W_VENTANA},
       {"BColor", "Disabled", "ID", "Marco", "Notify", "SX", "SY", "Tabstop", "Tag", "Transp", "X", "Y"}},
      {"text widgets alone on WGD", false, {W_TEXTO, W_EDITOR_TEXTO, W_LISTA}, {}},
      {"a kind outside 1 to 11", false, {12, 0}, {}},
      {"list on DEF",
       true,
       {W_LISTA},
       {"BColor", "Color Cursor", "Color normal", "Color selecc", "Disabled", "Helptxt", "ID", "Marco", "Notify",
        "Padre", "SX", "SY", "Tabstop", "Tag", "Transp", "X", "Y"}},
      {"value and button box on WGD",
       false,
       {W_VALOR, W_CAJA_BOTONES},
       {"BColor", "Helptxt", "Marco", "MarcoAct", "SX", "SY", "Transp", "W", "X", "Y"}},
  };
  // SCOPED_TRACE names the failing case.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Banco_WGT b(c.modo_int);
    for (int32_t t : c.tipos) b.Anade(Widget(t));
    EXPECT_EQ(b.Entradas(), c.claves);
  }
}

TEST(Conjuntos_WGT, WidgetsDeTextoEnPaginaWGDNoCambianNada) {
  Banco_WGT b;
  b.Anade(Widget(W_ESTATICO));
  // The keys of a static alone are the reference that the text kinds must not change.
  const Strings solo = b.Entradas();
  for (int32_t t : {W_TEXTO, W_EDITOR_TEXTO, W_LISTA}) b.Anade(Widget(t));
  EXPECT_EQ(b.Entradas(), solo);
  // Also when they come first.
  Banco_WGT d;
  d.Anade(Widget(W_LISTA));
  d.Anade(Widget(W_ESTATICO));
  EXPECT_EQ(d.Entradas(), solo);
}

// Once values differ they stay Empty: a later widget with the first colour, or with 0, does not
// bring a value back.
TEST(Conjuntos_WGT, UnValorQueDifiereQuedaVacio) {
  Banco_WGT b;
  Registro_Widget s = Widget(W_ESTATICO);
  s.BColor = 3;
  b.Anade(s);
  s.BColor = 4;
  b.Anade(s);
  // Valor reads from the list built by the last Entradas.
  b.Entradas();
  EXPECT_TRUE(b.Valor(u"BColor").isEmpty());
  // A third with the first one's colour leaves it Empty; a third with colour 0
  // (which Empty would equal) too.
  for (int32_t color : {3, 0}) {
    s.BColor = color;
    b.Anade(s);
    b.Entradas();
    EXPECT_TRUE(b.Valor(u"BColor").isEmpty());
  }
  // Marco, equal in every widget, keeps its real 0.
  EXPECT_EQ(b.Valor(u"Marco"), Variant(int32_t{0}));
}

// Texts compare over their whole stored length, trailing NULs included, and with case.
TEST(Conjuntos_WGT, TextosIgualesSoloConLosMismosNulos) {
  Banco_WGT b(true);
  Registro_Widget t = Widget(W_TITULO);
  // Both texts read Abc but have lengths 10 and 30, so Texto becomes Empty.
  Asigna_Texto(t.Texto, Con_Nulos(u"Abc", 10));
  b.Anade(t);
  Registro_Widget u = Widget(W_TITULO);
  Asigna_Texto(u.Texto, Con_Nulos(u"Abc", 30));
  b.Anade(u);
  b.Entradas();
  EXPECT_TRUE(b.Valor(u"Texto").isEmpty());

  Banco_WGT d(true);
  Registro_Widget v = Widget(W_TITULO);
  Asigna_Texto(v.Texto, Con_Nulos(u"Abc", 30));
  d.Anade(v);
  // A copy has the same NUL count, so the full text, NULs included, survives.
  d.Anade(Copia_Widget(v));
  d.Entradas();
  EXPECT_EQ(d.Valor(u"Texto"), Variant(Con_Nulos(u"Abc", 30)));  // the whole text, NULs included
  // Case counts.
  Registro_Widget w = Widget(W_TITULO);
  Asigna_Texto(w.Texto, Con_Nulos(u"ABC", 30));
  d.Anade(w);
  d.Entradas();
  EXPECT_TRUE(d.Valor(u"Texto").isEmpty());
}

TEST(Conjuntos_WGT, ReglaDelTipoDeContenido) {
  // A text static then an image static: "NTexto" stays, compared with the
  // image static's text numbers, and "Grafico" is Empty.
  Banco_WGT b;
  Registro_Widget t = Widget(W_ESTATICO);
  Asigna_Texto(t.NTexto, u"7");
  b.Anade(t);
  Registro_Widget i = Widget(W_ESTATICO);
  i.Grafico = 2;
  Asigna_Texto(i.NTexto, u"7");
  Asigna_Texto(i.NImagen, u"a.png");
  b.Anade(i);
  Strings claves = b.Entradas();
  EXPECT_NE(std::find(claves.begin(), claves.end(), "NTexto"), claves.end());
  EXPECT_EQ(std::find(claves.begin(), claves.end(), "NImagen"), claves.end());
  EXPECT_EQ(b.Valor(u"NTexto"), Variant(u"7"));
  EXPECT_TRUE(b.Valor(u"Grafico").isEmpty());
  // Changing one widget's text number through W(2) makes NTexto differ and turns it Empty.
  Asigna_Texto(b.W(2).NTexto, u"8");
  b.Entradas();
  EXPECT_TRUE(b.Valor(u"NTexto").isEmpty());

  // A button offers the image or the text pair by its content kind.
  for (int32_t grafico : {0, 1, 2}) {
    SCOPED_TRACE(grafico);
    Banco_WGT d;
    Registro_Widget boton = Widget(W_BOTON);
    boton.Grafico = grafico;
    boton.Estado = 5;
    d.Anade(boton);
    claves = d.Entradas();
    const bool imagen = grafico == 2;
    EXPECT_EQ(std::find(claves.begin(), claves.end(), "NImagenOff") != claves.end(), imagen);
    EXPECT_EQ(std::find(claves.begin(), claves.end(), "NImagenOn") != claves.end(), imagen);
    EXPECT_EQ(std::find(claves.begin(), claves.end(), "NTextoOff") != claves.end(), !imagen);
    EXPECT_EQ(std::find(claves.begin(), claves.end(), "NTextoOn") != claves.end(), !imagen);
    EXPECT_EQ(d.Valor(u"EstadoIni"), Variant(true));
  }

  Banco_WGT v;
  Registro_Widget valor = Widget(W_VALOR);
  valor.Estado = 5;
  v.Anade(valor);
  v.Entradas();
  EXPECT_EQ(v.Valor(u"NoValue"), Variant(true));
  // NoValue holds boolean true, which converts to Int16 as -1.
  EXPECT_EQ(v.Valor(u"NoValue").toInt16(), -1);

  Banco_WGT m;
  Registro_Widget multi = Widget(W_MULTIESTATICO);
  multi.Estado = 5;
  m.Anade(multi);
  m.Entradas();
  // A multi-static exposes its Estado as the number EstadoVisPC.
  EXPECT_EQ(m.Valor(u"EstadoVisPC"), Variant(int16_t{5}));
}

TEST(Conjuntos_WGT, PosicionRelativaAlPadre) {
  Banco_WGT b(true);
  // The window is added unselected and its ID 4 is what the static's Padre names.
  Registro_Widget ventana = Widget(W_VENTANA, 100, 50);
  ventana.ID = 4;
  const int32_t iv = b.Anade(ventana, false);
  Registro_Widget s = Widget(W_ESTATICO, 130, 70);
  s.Padre = 4;
  b.Anade(s);
  b.Entradas();
  // The static at (130,70) under the window at (100,50) shows (30,20).
  EXPECT_EQ(b.Valor(u"X"), Variant(int32_t{30}));
  EXPECT_EQ(b.Valor(u"Y"), Variant(int32_t{20}));
  // The window's own position is absolute: selected with the static, both differ.
  b.pagina.Seleccion_Widgets.add(iv);
  b.Entradas();
  EXPECT_TRUE(b.Valor(u"X").isEmpty());
}

TEST(Conjuntos_WGT, ReconstruccionDeLaPosicion) {
  Banco_WGT b(true);
  Registro_Widget ventana = Widget(W_VENTANA, 100, 50);
  ventana.ID = 4;
  // The static's Padre is left unset, so the offset comes only from the parent ID passed to
  // Combina_Posicion_Widgets.
  const int32_t iv = b.Anade(ventana, false);
  b.Anade(Widget(W_ESTATICO, 130, 70));

  // Parent 0 keeps positions absolute, and the list ends up holding only X and Y.
  Combina_Posicion_Widgets(b.lista, b.pagina, 0);
  EXPECT_EQ(b.Claves_Lista(), (Strings{"X", "Y"}));
  EXPECT_EQ(b.Valor(u"X"), Variant(int32_t{130}));
  EXPECT_EQ(b.Valor(u"Y"), Variant(int32_t{70}));

  // Parent 4 subtracts the window's (100,50).
  Combina_Posicion_Widgets(b.lista, b.pagina, 4);
  EXPECT_EQ(b.Valor(u"X"), Variant(int32_t{30}));
  EXPECT_EQ(b.Valor(u"Y"), Variant(int32_t{20}));

  // The window itself, relative to itself, is at (100, 50): both differ.
  b.pagina.Seleccion_Widgets.add(iv);
  Combina_Posicion_Widgets(b.lista, b.pagina, 4);
  EXPECT_TRUE(b.Valor(u"X").isEmpty());
  EXPECT_TRUE(b.Valor(u"Y").isEmpty());

  // Different X, the same Y.
  Banco_WGT d;
  // Differing X values become Empty while the shared Y of 70 stays.
  d.Anade(Widget(W_VALOR, 10, 70));
  d.Anade(Widget(W_BOTON, 20, 70));
  Combina_Posicion_Widgets(d.lista, d.pagina, 0);
  EXPECT_TRUE(d.Valor(u"X").isEmpty());
  EXPECT_EQ(d.Valor(u"Y"), Variant(int32_t{70}));

  // Without a selection the list is empty.
  Banco_WGT e;
  // A leftover entry must go: with no selection the list ends empty.
  e.lista.Entradas.add({u"BColor", Variant(int32_t{1})});
  Combina_Posicion_Widgets(e.lista, e.pagina, 0);
  EXPECT_EQ(e.lista.Cuenta(), 0);
}

// ---- The fill ------------------------------------------------------------------

TEST(Relleno_WGT, SinSeleccionLasFilasDeLaPagina) {
  Banco_WGT b;
  b.pagina.Registro_Pagina_WGD.BColor = static_cast<int32_t>(b.paleta[1]);
  b.pagina.Registro_Pagina_WGD.Marco = 12;
  // A Transp of -1 shows as true.
  b.pagina.Registro_Pagina_WGD.Transp = -1;
  b.pagina.Idioma_Pagina = 2;
  b.Rellena();
  EXPECT_EQ(b.Claves(), (Strings{"BColor", "Idioma", "Marco", "Transp"}));
  EXPECT_EQ(U8(b.Fila(u"BColor")->Name()), "Color fondo");
  EXPECT_EQ(b.Fila(u"BColor")->EditorKey(), u"ColorZerbo2");
  EXPECT_EQ(b.Fila(u"BColor")->EditorType(), kEditor_Propio);
  // List items read name=value, with 12 languages from 0 to 11.
  const Strings idiomas = b.Elementos(u"Idioma");
  ASSERT_EQ(idiomas.size(), 12u);
  EXPECT_EQ(idiomas.front(), "Ingl\xC3\xA9s=0");
  EXPECT_EQ(idiomas.back(), "Ruso=11");
  EXPECT_EQ(b.Fila(u"Idioma")->Value(), Variant(int32_t{2}));
  const Strings marcos = b.Elementos(u"Marco");
  // The 14 frames run from 0 to 13.
  ASSERT_EQ(marcos.size(), 14u);
  EXPECT_EQ(marcos[12], "Gris Simple=12");
  EXPECT_EQ(marcos[13], "Azul Simple=13");
  EXPECT_EQ(b.Fila(u"Transp")->Value(), Variant(true));
  EXPECT_EQ(U8(b.Fila(u"Transp")->Name()), "Transparente");
  EXPECT_EQ(b.Parametro(u"Transp", u"True"), "S\xC3\xAD");
  EXPECT_EQ(b.Parametro(u"Transp", u"False"), "No");
  EXPECT_EQ(U8(b.Fila(u"Transp")->FormattedText()), "S\xC3\xAD");
  EXPECT_EQ(b.leyenda.leyendas, std::vector<std::u16string>{u"PANTALLA"});
  // An empty selection sets Tipo_Seleccion to 0.
  EXPECT_EQ(b.estado.Tipo_Seleccion, std::optional<int32_t>(0));

  // A DEF page offers only Idioma.
  Banco_WGT d(true);
  d.Rellena();
  EXPECT_EQ(d.Claves(), (Strings{"Idioma"}));
  EXPECT_EQ(d.leyenda.leyendas, std::vector<std::u16string>{u"PANTALLA"});
}

TEST(Relleno_WGT, LeyendaYEditorDeLasListasDeNumeros) {
  // Mixed kinds: empty caption, shared keys only, the number list as text.
  Banco_WGT b;
  b.Anade(Widget(W_TITULO));
  b.Anade(Widget(W_ESTATICO));
  b.Rellena();
  EXPECT_EQ(b.leyenda.leyendas.back(), u"");
  // Mixed kinds leave Tipo_Seleccion unset and use a text editor for the number list.
  EXPECT_FALSE(b.estado.Tipo_Seleccion.has_value());
  EXPECT_EQ(b.Claves(), (Strings{"BColor", "Font", "Marco", "NTexto", "SX", "SY", "Transp", "X", "Y"}));
  EXPECT_EQ(U8(b.Fila(u"NTexto")->Name()), "N\xC3\xBAmero texto");
  EXPECT_EQ(b.Fila(u"NTexto")->EditorType(), kEditor_Texto);

  // One static: its caption, the picker, and the long help made after "Gráfico".
  Banco_WGT d;
  Registro_Widget s = Widget(W_ESTATICO);
  // The trailing blanks are trimmed from the shown value.
  Asigna_Texto(s.NTexto, u"4  ");
  d.Anade(s);
  d.Rellena();
  EXPECT_EQ(U8(d.leyenda.leyendas.back()), "EST\xC3\x81TICO");
  EXPECT_EQ(d.estado.Tipo_Seleccion, std::optional<int32_t>(W_ESTATICO));
  EXPECT_EQ(d.Fila(u"NTexto")->EditorType(), kEditor_Dialogo);
  EXPECT_EQ(d.Fila(u"NTexto")->Value(), Variant(u"4"));  // trailing blanks removed
  // When the set has a Grafico row, the help joins resources 2088 and 2089 with a comma. A title
  // has no such row and gets 2088 alone.
  EXPECT_EQ(d.Fila(u"NTexto")->Help(), Texto_Recurso(2088, kBaseEspanol) + u", " + Texto_Recurso(2089, kBaseEspanol));
  // A title has no "Grafico" row: the short help.
  Banco_WGT t;
  t.Anade(Widget(W_TITULO));
  t.Rellena();
  EXPECT_EQ(t.Fila(u"NTexto")->Help(), Texto_Recurso(2088, kBaseEspanol));

  // Three widgets whose first differs from the other two.
  Banco_WGT m;
  m.Anade(Widget(W_VALOR));
  m.Anade(Widget(W_BOTON));
  m.Anade(Widget(W_BOTON));
  m.Rellena();
  EXPECT_EQ(m.leyenda.leyendas.back(), u"");
  // And a kind back to the first one's after a difference.
  m.Anade(Widget(W_VALOR));
  m.Rellena();
  EXPECT_EQ(m.leyenda.leyendas.back(), u"");
}

TEST(Relleno_WGT, FilasDeColor) {
  struct Caso {
    const char* nombre;
    std::vector<int32_t> colores;
    std::string valor, etiqueta;
  };
  // Black shows its name with tag 0. A colour off the palette shows only blanks and its decimal
  // value as tag. Differing colours leave both value and tag empty.
  const Caso casos[] = {
      {"black", {0}, "      Negro", "0"},
      {"outside the palette", {0x123456}, "      ", std::to_string(0x123456)},
      {"differing", {0, 0x123456}, "", ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Banco_WGT b;
    for (int32_t color : c.colores) {
      Registro_Widget s = Widget(W_ESTATICO);
      s.BColor = color;
      b.Anade(s);
    }
    b.Rellena();
    const auto p = b.Fila(u"BColor");
    ASSERT_TRUE(p);
    EXPECT_EQ(U8(p->Value().toText()), c.valor);
    // The tag is always a string here, even when empty.
    ASSERT_TRUE(p->Tag().isString());
    EXPECT_EQ(U8(p->Tag().string()), c.etiqueta);
    EXPECT_EQ(p->EditorKey(), u"ColorZerbo2");
    EXPECT_TRUE(p->CustomDraw());
  }
}

// Shown values stop at the first NUL, so a text of only NULs shows empty. On a button, Texto fills
// the TxtOff row.
TEST(Relleno_WGT, TextosHastaElPrimerNulo) {
  Banco_WGT b(true);
  Registro_Widget s = Widget(W_BOTON);
  Asigna_Texto(s.Tag, Con_Nulos(u"abc", 30));
  Asigna_Texto(s.Texto, u"sin nulos");
  Asigna_Texto(s.TxtOn, Con_Nulos(u"", 5));
  b.Anade(s);
  b.Rellena();
  EXPECT_EQ(b.Fila(u"Tag")->Value(), Variant(u"abc"));
  EXPECT_EQ(b.Fila(u"TxtOff")->Value(), Variant(u"sin nulos"));
  EXPECT_EQ(b.Fila(u"TxtOn")->Value(), Variant(u""));
  EXPECT_EQ(b.Fila(u"Tag")->EditorType(), kEditor_Texto);
}

TEST(Relleno_WGT, ListasDeValores) {
  Banco_WGT b;
  b.Anade(Widget(W_VALOR));
  b.Rellena();
  Strings f = b.Elementos(u"Formato");
  // A WGD page lists 17 formats starting at 1, and 15 is not among them.
  EXPECT_EQ(f.size(), 17u);
  EXPECT_EQ(f.front(), U8(Nombre_Formato(1, kBaseEspanol)) + "=1");
  for (const auto& e : f) EXPECT_EQ(e.find("=15"), std::string::npos);
  EXPECT_EQ(b.Elementos(u"Align"), (Strings{"Izquierda=0", "Derecha=1", "Centro=2"}));
  EXPECT_EQ(b.Elementos(u"Font"), (Strings{"Peque\xC3\xB1o=1", "Mediano=2", "Grande=3"}));

  Banco_WGT d(true);
  d.Anade(Widget(W_VALOR));
  d.Rellena();
  // A DEF page adds the unformatted 0 in front, giving 18.
  f = d.Elementos(u"Formato");
  EXPECT_EQ(f.size(), 18u);
  EXPECT_EQ(f.front(), "Sin formato=0");

  Banco_WGT l;
  l.Anade(Widget(W_BARRA_LEDS));
  l.Rellena();
  EXPECT_EQ(l.Elementos(u"Tipo de barra"),
            (Strings{"S\xC3\xB3lida=0", "Nivel tipo 1=10", "Nivel tipo 2=11", "Nivel tipo 3=12", "Nivel tipo 4=13",
                     "Led tipo 1=20", "Led tipo 2=21", "Led tipo 3=22"}));
  EXPECT_EQ(l.Elementos(u"Tipo de margen").size(), 3u);
  EXPECT_EQ(l.Elementos(u"Tipo de margen").front(), "Superior/Izquierdo=1");

  Banco_WGT s;
  s.Anade(Widget(W_ESTATICO));
  s.Rellena();
  EXPECT_EQ(s.Elementos(u"Grafico"), (Strings{"Texto=0", "S\xC3\xADmbolo=1", "Imagen=2"}));
}

// Numeric limits reach the grid as per-row parameters. W runs 1 to 255 with both checks, Pos 1
// allows negatives within plus or minus 10000000, and Margen has no minimum check. A parameter
// that was never set reads as empty.
TEST(Relleno_WGT, ParametrosDelEditor) {
  Banco_WGT b;
  b.Anade(Widget(W_BARRA_LEDS));
  b.Rellena();
  EXPECT_EQ(b.Parametro(u"W", u"EnableMinValueCheck"), "True");
  EXPECT_EQ(b.Parametro(u"W", u"EnableMaxValueCheck"), "True");
  EXPECT_EQ(b.Parametro(u"W", u"MinValue"), "1");
  EXPECT_EQ(b.Parametro(u"W", u"MaxValue"), "255");
  EXPECT_EQ(b.Parametro(u"W", u"AllowNegative"), "");
  EXPECT_EQ(b.Parametro(u"Pos 1", u"AllowNegative"), "True");
  EXPECT_EQ(b.Parametro(u"Pos 1", u"MinValue"), "-10000000");
  EXPECT_EQ(b.Parametro(u"Pos 1", u"MaxValue"), "10000000");
  EXPECT_EQ(b.Parametro(u"Margen", u"EnableMinValueCheck"), "");
  EXPECT_EQ(b.Parametro(u"Margen", u"MaxValue"), "255");
  EXPECT_EQ(b.Parametro(u"SX", u"MinValue"), "1");
  EXPECT_EQ(b.Parametro(u"SX", u"MaxValue"), "9999");
  EXPECT_EQ(b.Parametro(u"X", u"MinValue"), "-9999");
  EXPECT_EQ(b.Parametro(u"X", u"MaxValue"), "9999");
  EXPECT_EQ(b.Parametro(u"Vertical", u"True"), "S\xC3\xAD");
  EXPECT_EQ(b.Parametro(u"Vertical", u"False"), "No");

  Banco_WGT t;
  t.Anade(Widget(W_BOTON));
  t.Rellena();
  EXPECT_EQ(t.Parametro(u"EstadoIni", u"True"), "Pulsado");
  EXPECT_EQ(t.Parametro(u"EstadoIni", u"False"), "Liberado");
  EXPECT_EQ(t.Parametro(u"Bt set", u"MaxValue"), "255");
  Banco_WGT o;
  o.Anade(Widget(W_TITULO));
  o.Rellena();
  EXPECT_EQ(o.Parametro(u"OffsetX", u"MaxValue"), "15");
  Banco_WGT m;
  m.Anade(Widget(W_MULTIESTATICO));
  m.Rellena();
  EXPECT_EQ(m.Parametro(u"EstadoVisPC", u"MaxValue"), "9");
}

// Decimal and integer digit limits follow the value widgets' format. Differing formats and format
// 0 fall back to 1 to 4 decimals and 1 to 5 integer digits.
TEST(Relleno_WGT, LimitesDelFormatoNumerico) {
  struct Caso {
    std::vector<int32_t> formatos;
    std::string dec_min, dec_max, ent_min, ent_max;
  };
  const Caso casos[] = {
      {{2}, "0", "0", "1", "6"},
      {{17}, "0", "0", "1", "32"},
      {{8}, "1", "4", "1", "5"},
      {{2, 8}, "1", "4", "1", "5"},  // differing formats
      {{0}, "1", "4", "1", "5"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.formatos.front());
    Banco_WGT b;
    for (int32_t f : c.formatos) {
      Registro_Widget v = Widget(W_VALOR);
      v.Formato = f;
      b.Anade(v);
    }
    b.Rellena();
    EXPECT_EQ(b.Parametro(u"FormatoDecimal", u"MinValue"), c.dec_min);
    EXPECT_EQ(b.Parametro(u"FormatoDecimal", u"MaxValue"), c.dec_max);
    EXPECT_EQ(b.Parametro(u"FormatoEntero", u"MinValue"), c.ent_min);
    EXPECT_EQ(b.Parametro(u"FormatoEntero", u"MaxValue"), c.ent_max);
  }
  // Format 15 is missing from the WGD list but still has limits.
  EXPECT_EQ(Limites_Formato_Numero(15).Entero_Max, 32);
  EXPECT_EQ(Limites_Formato_Numero(14).Decimal_Min, 1);
}

TEST(Relleno_WGT, Categorias) {
  Banco_WGT b;
  b.Anade(Widget(W_VALOR));
  b.Rellena();
  EXPECT_EQ(U8(b.Fila(u"Align")->Category()), "Otras");
  EXPECT_EQ(U8(b.Fila(u"BColor")->Category()), "Apariencia");
  EXPECT_EQ(U8(b.Fila(u"W")->Category()), "Comportamiento");
  EXPECT_EQ(U8(b.Fila(u"Font")->Category()), "Fuente");
  EXPECT_EQ(U8(b.Fila(u"Formato")->Category()), "Datos");
}

// Across banks, page modes, kinds and content, every row needs a non-empty name that is unique
// within its category, and the grid must get exactly one row per list entry.
TEST(Relleno_WGT, NombresDistintosEnCadaBancoYClase) {
  for (int16_t base : {kBaseEspanol, kBaseIngles, kBaseChino}) {
    std::set<std::u16string> tipos;
    // All 12 kind names from 0 to 11 must differ.
    for (int32_t t = 0; t <= 11; ++t) tipos.insert(Nombre_Tipo_Widget(t, base));
    EXPECT_EQ(tipos.size(), 12u) << base;
    for (bool modo_int : {false, true}) {
      for (int32_t tipo = 1; tipo <= 11; ++tipo) {
        for (int32_t grafico : {0, 2}) {
          SCOPED_TRACE(std::to_string(base) + " kind " + std::to_string(tipo) + (modo_int ? " DEF" : " WGD"));
          Banco_WGT b(modo_int);
          b.base = base;
          Registro_Widget w = Widget(tipo);
          w.Grafico = grafico;
          b.Anade(w);
          ASSERT_NO_THROW(b.Rellena());
          std::map<std::u16string, std::set<std::u16string>> por_categoria;
          for (const auto& p : *b.rejilla.PropertyGridCore::Properties()) {
            EXPECT_FALSE(p->Name().empty()) << U8(p->Key());
            EXPECT_TRUE(por_categoria[p->Category()].insert(p->Name()).second) << U8(p->Name());
          }
          // Every entry of the list got its row.
          EXPECT_EQ(b.rejilla.PropertyGridCore::Properties()->Count(), b.lista.Cuenta());
        }
      }
    }
  }
}

TEST(Relleno_WGT, ElCerrojoSeLiberaEnTodoCamino) {
  Banco_WGT b;
  b.Anade(Widget(W_VALOR));
  b.Rellena();
  // cerrojo records the lock state at each grid call.
  ASSERT_GE(b.rejilla.cerrojo.size(), 3u);
  // Clear and every Add ran under the lock.
  for (bool c : b.rejilla.cerrojo) EXPECT_TRUE(c);
  EXPECT_FALSE(b.rejilla.LockRefresh());
  // servicios counts finished loads and records the caption in force at each load.
  EXPECT_EQ(b.servicios.cargas, 1);
  EXPECT_EQ(b.servicios.leyenda_al_cargar, std::vector<std::u16string>{u"VALOR"});

  // A grid call that throws half-way ends the fill with the lock released.
  Banco_WGT d;
  d.Anade(Widget(W_VALOR));
  // falla_en makes a grid call throw part-way, so the fill aborts before loading with the lock
  // released, and a later fill loads normally.
  d.rejilla.falla_en = 5;
  EXPECT_THROW(d.Rellena(), px::automation::AutomationError);
  EXPECT_FALSE(d.rejilla.LockRefresh());
  EXPECT_EQ(d.servicios.cargas, 0);
  d.rejilla.falla_en = 0;
  d.Rellena();
  EXPECT_FALSE(d.rejilla.LockRefresh());
  EXPECT_EQ(d.servicios.cargas, 1);
}

TEST(Relleno_WGT, UnRellenoNoDejaNadaDelAnterior) {
  Banco_WGT b;
  b.Anade(Widget(W_BARRA_LEDS));
  b.Rellena();
  const size_t filas = b.Claves().size();
  // With the selection cleared, the refill must replace every earlier row with the page's four.
  b.pagina.Seleccion_Widgets.clear();
  b.Rellena();
  EXPECT_EQ(b.Claves(), (Strings{"BColor", "Idioma", "Marco", "Transp"}));
  EXPECT_GT(filas, 4u);
  EXPECT_EQ(b.servicios.cargas, 2);
}

}  // namespace
}  // namespace pic::prueba_wgt::test_propiedades_wgt
