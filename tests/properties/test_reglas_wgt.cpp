// The rules that tie widget grid rows together and the check of a committed
// value, over a grid filled for real widget records.
#include <gtest/gtest.h>

#include "Banco_Edicion_WGT.h"
#include "SysString.h"

namespace pic::prueba_wgt::test_reglas_wgt {
namespace {

// Copies the four bar limits Pos[1] to Pos[4] into a vector, so one EXPECT_EQ compares a whole
// case; Pos[0] is left out.
std::vector<int32_t> Pos(const Registro_Widget& r) { return {r.Pos[1], r.Pos[2], r.Pos[3], r.Pos[4]}; }

// The fixture adds helpers over Aplicacion_WGT, whose members b, ev, s and pan the tests use. Each
// helper builds a record with Widget, adds it with b.Anade and calls Rellena, so the grid rows
// exist before Pon or Rechazado look them up.
struct Reglas_WGT : Aplicacion_WGT {
  // Adds one LED bar with the four given limits and returns the index that b.Anade gave it.
  // Modo_INT is set on the page before the record is built, so modo_int picks a DEF page (true) or
  // not.
  int32_t Barra(std::vector<int32_t> pos, bool modo_int = false) {
    b.pagina.Modo_INT = modo_int;
    Registro_Widget l = Widget(W_BARRA_LEDS);
    // pos must hold at least four values; element i goes to Pos[i + 1].
    for (int i = 0; i < 4; ++i) l.Pos[i + 1] = pos[static_cast<size_t>(i)];
    const int32_t i = b.Anade(l);
    Rellena();
    return i;
  }
  // ValidateValue for row `clave`: true when refused.
  bool Rechazado(std::u16string_view clave, const Variant& v) {
    bool cancel = false;
    // Only the check runs here and no SetValue follows, so the caller reads nothing but cancel.
    ev.ValidateValue(b.Fila(clave), v, cancel);
    return cancel;
  }
};

// Each case sets one limit row and compares all four limits after the bar's rules have run. A
// deshacer of -1 skips the undo count check.
TEST_F(Reglas_WGT, LimitesDeLaBarra) {
  struct Caso {
    std::vector<int32_t> antes;
    std::u16string clave;
    int32_t valor;
    std::vector<int32_t> despues;
    int deshacer;
  };
  // First case: Pos 1 goes from 0 to 600, past Pos 2 = 500, and the result is {600, 700, 600, 600}
  // with four undo entries, one per changed limit. Second: 9999950 ends as 9999900, with Pos 2 at
  // 10000000. Pos 3 = 400 below Pos 2, or Pos 2 = 800 above Pos 3, leaves Pos 3 and Pos 4 at 0.
  // Last: Pos 2 = 600 fits between 0 and 750, so it alone changes and gives one undo entry.
  const Caso casos[] = {
      {{0, 500, 750, 1000}, u"Pos 1", 600, {600, 700, 600, 600}, 4},
      {{0, 500, 750, 1000}, u"Pos 1", 9999950, {9999900, 10000000, 9999900, 9999900}, -1},
      {{0, 500, 750, 1000}, u"Pos 3", 400, {0, 500, 0, 0}, -1},
      {{0, 500, 750, 1000}, u"Pos 2", 800, {0, 800, 0, 0}, -1},
      {{0, 500, 0, 0}, u"Pos 4", 900, {0, 500, 0, 0}, -1},
      {{0, 500, 750, 750}, u"Pos 1", 100, {100, 500, 100, 100}, -1},
      {{0, 500, 750, 1000}, u"Pos 2", 600, {0, 600, 750, 1000}, 1},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(U8(c.clave) + " " + std::to_string(c.valor));
    // Empties the page so that each case's bar is the only record.
    b.pagina.Vacia_Lista();
    const int32_t i = Barra(c.antes);
    Pon(c.clave, Variant(c.valor));
    EXPECT_EQ(Pos(b.W(i)), c.despues);
    if (c.deshacer >= 0) {
      EXPECT_EQ(s.Cuenta("deshacer"), c.deshacer);
    }
    // Each commit causes exactly one grid refill, and ev's nesting depth is back to 0 afterwards.
    EXPECT_EQ(Rellenos(), 1);
    EXPECT_EQ(ev.Profundidad(), 0);
  }
}

// All four limits start at 2147483647 on a DEF page. Setting Pos 2 to 5 still yields the capped
// pattern 9999900/10000000 of the second case above, so no sum or comparison with that value may
// wrap around.
TEST_F(Reglas_WGT, LimitesSinDesbordar) {
  // Limits read from a DEF file as the undefined value.
  const int32_t i = Barra({2147483647, 2147483647, 2147483647, 2147483647}, true);
  Pon(u"Pos 2", Variant(int32_t{5}));
  EXPECT_EQ(Pos(b.W(i)), (std::vector<int32_t>{9999900, 10000000, 9999900, 9999900}));
}

// Gancho_Limites logs each change to a row's MinValue or MaxValue as "row name value". Setting
// Formato from 8 to 2 drops FormatoDecimal from 4 to 0 and keeps FormatoEntero at 5, which gives
// two undo entries. The three limit changes below come in the listed order.
TEST_F(Reglas_WGT, FormatoYSusLimites) {
  Registro_Widget v = Widget(W_VALOR);
  v.Formato = 8;
  v.FormatoDecimal = 4;
  v.FormatoEntero = 5;
  b.Anade(v);
  Rellena();
  Strings limites;
  ev.Gancho_Limites = [&](std::u16string_view k, std::u16string_view n, std::u16string_view x) {
    limites.push_back(U8(k) + " " + U8(n) + " " + U8(x));
  };
  Pon(u"Formato", Variant(int32_t{2}));
  EXPECT_EQ(b.W(1).Formato, 2);
  EXPECT_EQ(b.W(1).FormatoDecimal, 0);
  EXPECT_EQ(b.W(1).FormatoEntero, 5);
  EXPECT_EQ(s.Cuenta("deshacer"), 2);
  EXPECT_EQ(limites, (Strings{"FormatoDecimal MinValue 0", "FormatoDecimal MaxValue 0", "FormatoEntero MaxValue 6"}));
  EXPECT_EQ(b.Parametro(u"FormatoDecimal", u"MaxValue"), "0");
  EXPECT_EQ(b.Parametro(u"FormatoEntero", u"MaxValue"), "6");

  // Clears both logs, so the next expectations cover only the edit to Formato 16.
  limites.clear();
  s.registro.clear();
  // FormatoDecimal is already 0, so only Formato itself is logged for undo. The maximum for
  // FormatoEntero becomes 32.
  Pon(u"Formato", Variant(int32_t{16}));
  EXPECT_EQ(b.W(1).FormatoDecimal, 0);
  EXPECT_EQ(s.Cuenta("deshacer"), 1);
  EXPECT_EQ(limites, (Strings{"FormatoDecimal MinValue 0", "FormatoDecimal MaxValue 0", "FormatoEntero MaxValue 32"}));
  EXPECT_EQ(b.Parametro(u"FormatoEntero", u"MaxValue"), "32");

  // Back to a real format: one decimal at least, digits capped at 5.
  b.W(1).FormatoEntero = 20;
  // FormatoEntero was written to the record directly, so the grid is refilled to show 20 before
  // the edit.
  Rellena();
  limites.clear();
  // With Formato 9, FormatoDecimal's minimum becomes 1, which raises it from 0 to 1, and
  // FormatoEntero is cut from 20 down to its new maximum of 5.
  Pon(u"Formato", Variant(int32_t{9}));
  EXPECT_EQ(b.W(1).FormatoDecimal, 1);
  EXPECT_EQ(b.W(1).FormatoEntero, 5);
  EXPECT_EQ(limites, (Strings{"FormatoDecimal MaxValue 4", "FormatoDecimal MinValue 1", "FormatoEntero MaxValue 5"}));
  EXPECT_EQ(b.Parametro(u"FormatoDecimal", u"MinValue"), "1");
}

// Fields are tipo, marco_act, marco, esperado and deshacer. A value with Marco set to 3 moves
// MarcoAct from 1 to 9 and logs two undo entries. Marco 10 keeps MarcoAct 12 and logs one. Marco 0
// clears MarcoAct from 5 to 0. A title with Marco 3 keeps MarcoAct 0 and logs one entry.
TEST_F(Reglas_WGT, MarcoActivoEnElMismoGrupo) {
  struct Caso {
    int32_t tipo, marco_act, marco, esperado, deshacer;
  } casos[] = {{W_VALOR, 1, 3, 9, 2}, {W_VALOR, 12, 10, 12, 1}, {W_VALOR, 5, 0, 0, 2}, {W_TITULO, 0, 3, 0, 1}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.marco);
    b.pagina.Vacia_Lista();
    Registro_Widget w = Widget(c.tipo);
    w.MarcoAct = c.marco_act;
    w.Marco = c.marco == 0 ? 1 : 0;  // the edit changes the row
    const int32_t i = b.Anade(w);
    Rellena();
    Pon(u"Marco", Variant(c.marco));
    EXPECT_EQ(b.W(i).Marco, c.marco);
    EXPECT_EQ(b.W(i).MarcoAct, c.esperado);
    EXPECT_EQ(s.Cuenta("deshacer"), c.deshacer);
  }
}

// Two multistatics are selected together. The typed list is stored in both records padded to ten
// entries, the row shows the padded list, and each record's Estado is checked against
// estado_final.
TEST_F(Reglas_WGT, ListasDeMultiestaticos) {
  struct Caso {
    std::u16string clave, valor;
    int16_t estado;
    std::u16string lista;
    int16_t estado_final;
  } casos[] = {
      {u"NTexto", u"5;7", 5, u"5;7;0;0;0;0;0;0;0;0", 5},
      {u"NTexto", u"5;7;0", 3, u"5;7;0;0;0;0;0;0;0;0", 1},
      {u"NImagen", u"a.png;b.png;;", 4, u"a.png;b.png;;;;;;;;", 1},  // ten entries
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(U8(c.valor));
    b.pagina.Vacia_Lista();
    for (int n = 0; n < 2; ++n) {
      Registro_Widget m = Widget(W_MULTIESTATICO);
      // Grafico 2 makes the records image multistatics, which are edited through NImagen; 0 makes
      // them edit NTexto.
      m.Grafico = c.clave == u"NImagen" ? 2 : 0;
      m.Estado = c.estado;
      b.Anade(m);
    }
    Rellena();
    Pon(c.clave, Variant(c.valor));
    // The guard flag that was raised while the row was rewritten with the padded list must be down
    // again.
    EXPECT_FALSE(pan.Ignorar_Cambio_Propiedad);
    for (int i = 1; i <= 2; ++i) {
      EXPECT_EQ(px::sysstr_text(c.clave == u"NTexto" ? b.W(i).NTexto : b.W(i).NImagen), c.lista);
      EXPECT_EQ(b.W(i).Estado, c.estado_final);
    }
    // The row ends with the padded list, not the value that was typed.
    EXPECT_EQ(b.Fila(c.clave)->Value(), Variant(c.lista));
  }
  // A quiet self-rewrite of a button's text number.
  b.pagina.Vacia_Lista();
  b.Anade(Widget(W_BOTON));
  Rellena();
  // The button's NTextoOn is stored as typed and logs a single undo entry, and the guard flag ends
  // lowered.
  Pon(u"NTextoOn", Variant(u"12"));
  EXPECT_EQ(px::sysstr_text(b.W(1).NTextoOn), u"12");
  EXPECT_FALSE(pan.Ignorar_Cambio_Propiedad);
  EXPECT_EQ(s.Cuenta("deshacer"), 1);
}

// Setting the bar type to 11 resets Efecto_3D and Color_Match from -1 to 0. That gives three undo
// entries: the type and both resets.
TEST_F(Reglas_WGT, TipoDeBarraPadreYGrafico) {
  Registro_Widget l = Widget(W_BARRA_LEDS);
  l.Efecto_3D = -1;
  l.Color_Match = -1;
  b.Anade(l);
  Rellena();
  Pon(u"Tipo de barra", Variant(int32_t{11}));
  EXPECT_EQ(b.W(1).Tipo_Barra, 11);
  EXPECT_EQ(b.W(1).Efecto_3D, 0);
  EXPECT_EQ(b.W(1).Color_Match, 0);
  EXPECT_EQ(s.Cuenta("deshacer"), 3);

  // Parent on a DEF page: the grid shows the position relative to the new parent, nothing moves.
  b.pagina.Vacia_Lista();
  b.pagina.Modo_INT = true;
  Registro_Widget v = Widget(W_VENTANA, 100, 50);
  v.ID = 4;
  b.Anade(v, false);
  Registro_Widget e = Widget(W_ESTATICO, 130, 70);
  e.ID = 5;
  const int32_t ie = b.Anade(e);
  Rellena();
  // The record keeps X 130 and Y 70. The grid shows 30 and 20, that is 130 - 100 and 70 - 50,
  // measured from the parent window at (100, 50).
  Pon(u"Padre", Variant(int16_t{4}));
  EXPECT_EQ(b.W(ie).Padre, 4);
  EXPECT_EQ(b.W(ie).X, 130);
  EXPECT_EQ(b.W(ie).Y, 70);
  EXPECT_EQ(b.Fila(u"X")->Value(), Variant(int32_t{30}));
  EXPECT_EQ(b.Fila(u"Y")->Value(), Variant(int32_t{20}));
  EXPECT_EQ(s.Cuenta("deshacer"), 1);
  EXPECT_FALSE(pan.Ignorar_Cambio_Propiedad);

  // A static showing symbol 0 set to text gets text 1.
  b.pagina.Vacia_Lista();
  b.pagina.Modo_INT = false;
  Registro_Widget s0 = Widget(W_ESTATICO);
  s0.Grafico = 1;
  Asigna_Texto(s0.NTexto, u"0");
  b.Anade(s0);
  Rellena();
  // Grafico 1 with NTexto "0" switches to Grafico 0, and NTexto becomes "1".
  Pon(u"Grafico", Variant(int32_t{0}));
  EXPECT_EQ(b.W(1).Grafico, 0);
  EXPECT_EQ(px::sysstr_text(b.W(1).NTexto), u"1");
}

// The colour name, leading spaces included, is taken and resolved to 255, and the row's Tag holds
// that number as text.
TEST_F(Reglas_WGT, ColorDaLaEtiqueta) {
  b.Anade(Widget(W_VALOR));
  Rellena();
  Pon(u"BColorAct", Variant(u"      Rojo claro"));
  EXPECT_EQ(b.W(1).BColorAct, 255);
  EXPECT_EQ(U8(b.Fila(u"BColorAct")->Tag().toText()), "255");
}

// ---- The check of a committed value ----------------------------------------------

TEST_F(Reglas_WGT, RechazosDeBarraYMarco) {
  // Whether 3D and Color Match are refused depends on the bar type. Type 10 refuses both when true
  // and accepts false. Type 12 accepts 3D and refuses Color Match. Type 21 accepts both. Types 0
  // and 20 refuse 3D.
  struct Caso {
    int32_t tipo_barra;
    std::u16string clave;
    bool valor, rechazado;
  } casos[] = {{10, u"3D", true, true},           {10, u"3D", false, false},         {10, u"Color Match", true, true},
               {12, u"3D", true, false},          {12, u"Color Match", true, true},  {21, u"3D", true, false},
               {21, u"Color Match", true, false}, {0, u"3D", true, true},            {20, u"3D", true, true}};
  for (const Caso& c : casos) {
    b.pagina.Vacia_Lista();
    Registro_Widget l = Widget(W_BARRA_LEDS);
    l.Tipo_Barra = c.tipo_barra;
    b.Anade(l);
    Rellena();
    EXPECT_EQ(Rechazado(c.clave, Variant(c.valor)), c.rechazado) << c.tipo_barra << " " << U8(c.clave);
  }
  struct Marco {
    int32_t marco, marco_act;
    bool rechazado;
  } marcos[] = {{5, 8, true}, {5, 9, false}, {5, 12, false}, {0, 0, false}, {3, 0, true}, {10, 1, false}, {12, 11, false}};
  for (const Marco& m : marcos) {
    b.pagina.Vacia_Lista();
    Registro_Widget w = Widget(W_VALOR);
    w.Marco = m.marco;
    b.Anade(w);
    Rellena();
    EXPECT_EQ(Rechazado(u"MarcoAct", Variant(m.marco_act)), m.rechazado) << m.marco << " " << m.marco_act;
  }
}

// EstadoVisPC is read as a 0-based index into the lists. As the cases show, it is refused when the
// entry is 0 or empty in any selected record. For "4;9;0;..." state 1 passes and state 2 is
// refused.
TEST_F(Reglas_WGT, EstadoVisibleContraLasListas) {
  // Grafico 2 fills the record's NImagen, any other value fills NTexto.
  auto multi = [&](int32_t grafico, const char16_t* lista) {
    Registro_Widget m = Widget(W_MULTIESTATICO);
    m.Grafico = grafico;
    Asigna_Texto(grafico == 2 ? m.NImagen : m.NTexto, lista);
    b.Anade(m);
  };
  multi(0, u"4;9;0;0;0;0;0;0;0;0");
  Rellena();
  EXPECT_FALSE(Rechazado(u"EstadoVisPC", Variant(int16_t{1})));
  EXPECT_TRUE(Rechazado(u"EstadoVisPC", Variant(int16_t{2})));

  b.pagina.Vacia_Lista();
  multi(0, u"1;2;3;4;5;6;7;8;9;10");
  Rellena();
  EXPECT_FALSE(Rechazado(u"EstadoVisPC", Variant(int16_t{9})));

  b.pagina.Vacia_Lista();
  multi(2, u";a.png;;;;;;;;");
  Rellena();
  // Entry 0 of ";a.png;;..." is empty, so state 0 is refused.
  EXPECT_TRUE(Rechazado(u"EstadoVisPC", Variant(int16_t{0})));

  // Mixed content kinds, in either order.
  for (bool imagenes_primero : {true, false}) {
    b.pagina.Vacia_Lista();
    if (imagenes_primero) multi(2, u"a.png;b.png;;;;;;;;");
    multi(0, u"3;0;0;0;0;0;0;0;0;0");
    if (!imagenes_primero) multi(2, u"a.png;b.png;;;;;;;;");
    Rellena();
    EXPECT_FALSE(Rechazado(u"EstadoVisPC", Variant(int16_t{0})));
    EXPECT_TRUE(Rechazado(u"EstadoVisPC", Variant(int16_t{1})));
  }
}

TEST_F(Reglas_WGT, RechazosDeTextosYNumeros) {
  struct Caso {
    const char* nombre;
    bool modo_int;
    std::vector<int32_t> tipos;
    int32_t grafico;
    std::u16string clave;
    std::vector<std::u16string> aceptados, rechazados;
  };
  // Examples: a multi list refuses any list with 0 before a non-zero entry, eleven entries,
  // numbers over 255 and exponents. A static symbol takes 0 to 255 only. DEF texts stop at 999. A
  // button image name may be at most eleven characters. A tag takes 30 characters at most, must
  // not start with a digit and refuses spaces, commas, brackets and tabs.
  const Caso casos[] = {
      {"multi list", false, {W_MULTIESTATICO, W_MULTIESTATICO}, 0, u"NTexto",
       {u"1;0;0;0;0;0;0;0;0;0", u"5;"},
       {u"3;0;5", u"0;1", u"1;;2", u"1;2;3;4;5;6;7;8;9;10;11", u"12;300", u"1234", u"1e2"}},
      {"static symbol", false, {W_ESTATICO}, 1, u"NTexto", {u"0", u"255"}, {u"256", u"7.5", u"-1"}},
      {"static text", false, {W_ESTATICO}, 0, u"NTexto", {u"1"}, {u"0"}},
      {"title", false, {W_TITULO}, 0, u"NTexto", {u"3"}, {u"0"}},
      {"DEF", true, {W_TITULO}, 0, u"NTexto", {u"999", u"0"}, {u"1000"}},
      {"button image", false, {W_BOTON}, 2, u"NImagenOn", {u"abcdefg.png"}, {u"", u"abcdefgh.png"}},
      {"tag", true, {W_VALOR}, 0, u"Tag", {u"abc", u"a_b", std::u16string(30, u'x')},
       {std::u16string(31, u'x'), u"1abc", u"a b", u"a,b", u"a)b", u"a\tb"}},
      {"tag on WGD", false, {W_VALOR}, 0, u"Tag", {}, {}},
      {"text", true, {W_TITULO}, 0, u"Texto", {u"Mi_texto"}, {u"Mi texto"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    b.pagina.Vacia_Lista();
    b.pagina.Modo_INT = c.modo_int;
    for (int32_t t : c.tipos) {
      Registro_Widget w = Widget(t);
      w.Grafico = c.grafico;
      b.Anade(w);
    }
    Rellena();
    // If the grid has no such row for the record, the case must list no accepted values. A case
    // with both lists empty, like "tag on WGD", checks nothing beyond that.
    if (!b.Fila(c.clave)) {
      EXPECT_TRUE(c.aceptados.empty());
      continue;
    }
    for (const auto& v : c.aceptados) EXPECT_FALSE(Rechazado(c.clave, Variant(v))) << U8(v);
    for (const auto& v : c.rechazados) EXPECT_TRUE(Rechazado(c.clave, Variant(v))) << U8(v);
  }
}

TEST_F(Reglas_WGT, UnValorRechazadoNoLlegaALaFila) {
  b.pagina.Modo_INT = true;
  b.Anade(Widget(W_VALOR));
  Rellena();
  const auto tag = b.Fila(u"Tag");
  const Variant antes = tag->Value();
  // The grid's commit road: ValidateValue first, the change only when accepted.
  bool cancel = false;
  // Thirty-one characters is one more than the Tag row accepts.
  ev.ValidateValue(tag, Variant(std::u16string(31, u'x')), cancel);
  EXPECT_TRUE(cancel);
  EXPECT_EQ(tag->Value(), antes);
  // A refused value leaves no undo entry.
  EXPECT_TRUE(s.registro.empty());
}

}  // namespace
}  // namespace pic::prueba_wgt::test_reglas_wgt
