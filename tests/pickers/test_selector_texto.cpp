// The text number picker without its window: rows, marking, scrolling, keys,
// the typing rule and the accept rules.
#include <gtest/gtest.h>

#include "Cp1252.h"
#include "Leyendas_Dialogos.h"
#include "pickers/Selector_Texto.h"

namespace pic::test_selector_texto {
namespace {

// Tests drive Selector_Texto without a window over in-memory TextosCNC tables, choosing the table
// with the type passed to Carga: 0 for help texts, 1 for user texts, 2 or 7 for OEM messages.
// Carga takes the tables, the type, the pictaro flag and a language column, builds numbered rows
// and marks the first. Typing, keys, the wheel and box clicks then move the mark and a window of
// nine boxes over the rows, and Acepta checks the typed number against the type's range. S
// converts UTF-16 text for failure messages.
std::string S(std::u16string_view t) { return px::utf16_to_utf8(t); }

// Only the user texts of one language column are filled, so loading any other column finds no
// rows.
TextosCNC Tablas_Usuario(int32_t idioma, std::initializer_list<std::pair<int32_t, const char16_t*>> textos) {
  TextosCNC t;
  for (const auto& [n, x] : textos) t.Textos_Usuario.pon(idioma, n, x);
  return t;
}

TEST(Selector_Texto, RowsOfTheLanguageColumn) {
  // The texts are inserted out of order; rows come out sorted by number, so 7 follows 3.
  const TextosCNC t = Tablas_Usuario(1, {{1, u"Marcha"}, {2, u"Paro"}, {7, u"Alarma"}, {3, u""}});
  Selector_Texto s;
  s.Carga(t, 1, false, 1);
  ASSERT_EQ(s.Cuenta(), 4);
  EXPECT_EQ(s.Filas()[0], u"001 - Marcha");
  EXPECT_EQ(s.Filas()[1], u"002 - Paro");
  EXPECT_EQ(s.Filas()[2], u"003 - ");  // an empty text is a text
  EXPECT_EQ(s.Filas()[3], u"007 - Alarma");
  EXPECT_EQ(s.Marcada(), 0);
  EXPECT_EQ(s.Nombre(), u"001");
  EXPECT_EQ(s.Caja_Marcada(), 0);
  EXPECT_FALSE(s.Caja(4).has_value());
  // With the pictaro flag, type 1 writes rows and the name with four digits.
  s.Carga(t, 1, true, 1);
  EXPECT_EQ(s.Filas()[3], u"0007 - Alarma");
  EXPECT_EQ(s.Nombre(), u"0001");
  EXPECT_EQ(s.Rango().digitos, 4);
  s.Carga(t, 1, false, 0);  // another language column: nothing
  EXPECT_EQ(s.Cuenta(), 0);
  EXPECT_EQ(s.Marcada(), -1);
  EXPECT_EQ(s.Nombre(), u"");
  EXPECT_FALSE(s.Caja(0).has_value());
  EXPECT_FALSE(s.Caja_Marcada().has_value());

  struct Caso {
    int16_t tipo;
    bool pictaro;
    Rango_Textos r;
  };
  // Only type 1 with pictaro widens the range to 1..9999 with four digits; otherwise types 0 and 1
  // give 1..255, and OEM types 2 and 7 give 0..511.
  const Caso rangos[] = {{0, false, {1, 255, 3}}, {0, true, {1, 255, 3}}, {1, false, {1, 255, 3}},
                         {1, true, {1, 9999, 4}}, {2, false, {0, 511, 3}}, {7, true, {0, 511, 3}}};
  for (const Caso& c : rangos) {
    const Rango_Textos r = Rango_Tipo_Texto(c.tipo, c.pictaro);
    EXPECT_EQ(r.primero, c.r.primero) << c.tipo;
    EXPECT_EQ(r.ultimo, c.r.ultimo) << c.tipo;
    EXPECT_EQ(r.digitos, c.r.digitos) << c.tipo;
  }
}

TEST(Selector_Texto, ScrollingKeysAndTyping) {
  TextosCNC t;
  // Twelve OEM messages numbered 2, 4, ... 24, so row i holds number 2(i + 1).
  for (int n = 1; n <= 12; ++n) t.Mensajes_OEM.pon(0, n * 2, u"m");
  Selector_Texto s;
  s.Carga(t, 2, false, 0);
  ASSERT_EQ(s.Cuenta(), 12);
  EXPECT_TRUE(s.Barra_Habilitada());
  // Nine boxes are in view, so Maximo is 12 - 9 = 3, and the first row moves one row at a time.
  EXPECT_EQ(s.Maximo(), 3);
  // Page Down moves nine rows, from 0 to 9, and scrolls one row so that row 9 is the last box; box
  // 0 then shows row 1, number 4.
  EXPECT_TRUE(s.Tecla(34));  // Page Down
  EXPECT_EQ(s.Marcada(), 9);
  EXPECT_EQ(s.Primera(), 1);
  EXPECT_EQ(*s.Caja(0), u"004 - m");
  EXPECT_EQ(*s.Caja(8), u"020 - m");
  EXPECT_EQ(s.Nombre(), u"020");
  EXPECT_TRUE(s.Tecla(34));
  EXPECT_EQ(s.Marcada(), 11);  // clamped to the last row
  EXPECT_TRUE(s.Tecla(40));
  EXPECT_EQ(s.Marcada(), 11);
  // Page Up from 11 goes back nine rows, to 2.
  EXPECT_TRUE(s.Tecla(33));
  EXPECT_EQ(s.Marcada(), 2);
  EXPECT_TRUE(s.Tecla(38));
  EXPECT_EQ(s.Marcada(), 1);
  EXPECT_EQ(s.Primera(), 1);
  // Up from row 1, which is already the top box, scrolls the view up a row.
  EXPECT_TRUE(s.Tecla(38));
  EXPECT_EQ(s.Primera(), 0);
  EXPECT_FALSE(s.Tecla(65));

  // The wheel, within the bar.
  s.ScrollRueda(true);
  EXPECT_EQ(s.Primera(), 0);
  // Five notches stop at Maximo 3.
  for (int i = 0; i < 5; ++i) s.ScrollRueda(false);
  EXPECT_EQ(s.Primera(), 3);
  EXPECT_FALSE(s.Caja_Marcada().has_value());  // row 0 is out of view

  // Typing: the row of the number is marked and scrolled into view, the text kept.
  s.Pon_Nombre(u"2");
  EXPECT_EQ(s.Marcada(), 0);
  EXPECT_EQ(s.Primera(), 0);
  EXPECT_EQ(s.Nombre(), u"2");
  // 24 is row 11, and the view scrolls to 11 - 8 = 3 so that it is the last box.
  s.Pon_Nombre(u"24");
  EXPECT_EQ(s.Marcada(), 11);
  EXPECT_EQ(s.Primera(), 3);
  s.Pon_Nombre(u"3");
  EXPECT_EQ(s.Marcada(), -1);
  EXPECT_FALSE(s.Tecla(40));  // no mark: the keys are left alone
  // With the first row at 3, box 2 is row 5, number 12, and the name is rewritten padded.
  s.Marca_Caja(2);
  EXPECT_EQ(s.Marcada(), 5);
  EXPECT_EQ(s.Nombre(), u"012");
  EXPECT_TRUE(Selector_Texto::Tecla_Admitida(u'7'));
  EXPECT_TRUE(Selector_Texto::Tecla_Admitida(8));
  for (char16_t c : {u'a', u'-', u'.', u' '}) EXPECT_FALSE(Selector_Texto::Tecla_Admitida(c));

  // Nine rows or fewer: no bar, no wheel.
  TextosCNC pocas;
  for (int n = 1; n <= 9; ++n) pocas.Textos_Ayuda.pon(0, n, u"h");
  s.Carga(pocas, 0, false, 0);
  EXPECT_FALSE(s.Barra_Habilitada());
  s.ScrollRueda(false);
  EXPECT_EQ(s.Primera(), 0);
}

TEST(Selector_Texto, AcceptRules) {
  struct Caso {
    int16_t tipo;
    bool pictaro, modo_int;
    const char16_t* nombre;
    bool aceptado;
  };
  // The tables are empty, so acceptance depends on the number's range, not on a text existing.
  // Outside INT mode type 1 refuses 0 and 256, type 0 accepts 0, and type 2 refuses 512. INT mode
  // widens types 1 and 2 (600 and 999 accepted) but not type 0 (300 refused); together with
  // pictaro it refuses 0.
  const Caso casos[] = {
      {1, false, false, u"0", false},   {0, false, false, u"256", false}, {0, false, false, u"0", true},
      {2, false, false, u"0", true},    {1, false, false, u"255", true},  {1, false, false, u"256", false},
      {2, false, false, u"512", false}, {1, true, false, u"9999", true},  {1, true, true, u"0", false},
      {1, false, true, u"600", true},   {2, false, true, u"999", true},   {0, false, true, u"300", false},
      {1, false, true, u"0", true},     {1, false, false, u"0042", true},
  };
  for (const Caso& c : casos) {
    TextosCNC t;
    Selector_Texto s;
    s.Carga(t, c.tipo, c.pictaro, 0);
    s.Pon_Nombre(c.nombre);
    std::u16string r;
    const auto res = s.Acepta(c.modo_int, c.pictaro, r);
    EXPECT_EQ(res == Selector_Texto::Resultado::Aceptado, c.aceptado) << c.tipo << " " << S(c.nombre);
    // The result is the typed text, with leading zeros kept.
    if (c.aceptado) EXPECT_EQ(r, c.nombre);
  }
  Selector_Texto vacio;
  std::u16string r;
  EXPECT_EQ(vacio.Acepta(false, false, r), Selector_Texto::Resultado::Nada);
}

TEST(Selector_Texto, Captions) {
  // Traduce_frmMsgFile takes the language base, a code page and the type: base 10000 gives
  // English, base 0 gives Spanish, and types 2 and 7 share the OEM caption.
  EXPECT_EQ(Traduce_frmMsgFile(10000, 0, 2).Leyenda("Tipo"), u"OEM texts (OEMMSG)");
  EXPECT_EQ(Traduce_frmMsgFile(10000, 0, 7).Leyenda("Tipo"), u"OEM texts (OEMMSG)");
  EXPECT_EQ(Traduce_frmMsgFile(10000, 0, 0).Leyenda("Tipo"), u"Help texts (CO999994)");
  EXPECT_EQ(Traduce_frmMsgFile(10000, 0, 1).Leyenda("Tipo"), u"Normal texts (CO999995)");
  EXPECT_EQ(Traduce_frmMsgFile(10000, 0, 1).Leyenda("frmMsgFile"), u"Select text to insert");
  EXPECT_EQ(Traduce_frmMsgFile(0, 0, 1).Leyenda("frmMsgFile"), u"Seleccionar texto a insertar");
  const Leyendas_Dialogo l = Traduce_frmMsgFile(10000, 1251, 1);
  // Code page 1251 gives character set 204.
  EXPECT_EQ(l.Juego, 204);
  EXPECT_EQ(l.Leyenda("Label2"), u"Number:");
  EXPECT_EQ(l.Leyenda("Label3"), u"Type:");
  EXPECT_EQ(l.Leyenda("Label4"), u"Path:");
  EXPECT_EQ(l.Leyenda("Boton(0)"), u"Ok");
  EXPECT_EQ(l.Leyenda("Boton(1)"), u"Cancel");
}

TEST(Selector_Texto, NineThousandRowsStillNineBoxes) {
  TextosCNC t;
  for (int n = 1; n <= 9999; ++n) t.Textos_Usuario.pon(0, n, u"t");
  Selector_Texto s;
  s.Carga(t, 1, true, 0);
  EXPECT_EQ(s.Cuenta(), 9999);
  // 9999 rows minus nine boxes leaves 9990 as the last possible first row.
  EXPECT_EQ(s.Maximo(), 9990);
  s.Pon_Nombre(u"9999");
  EXPECT_EQ(s.Primera(), 9990);
  EXPECT_EQ(*s.Caja(8), u"9999 - t");
  EXPECT_FALSE(s.Caja(9).has_value());
}

}  // namespace
}  // namespace pic::test_selector_texto
