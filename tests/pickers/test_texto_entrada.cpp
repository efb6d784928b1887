// The text entry dialog's rules without its window: the change handling, the
// remaining count, the insertion of a special character and the cells.
#include <gtest/gtest.h>

#include "Cp1252.h"
#include "Leyendas_Dialogos.h"
#include "pickers/Texto_Entrada.h"

namespace pic::test_texto_entrada {
namespace {

std::string S(std::u16string_view t) { return px::utf16_to_utf8(t); }

TEST(Texto_Entrada, ChangeHandling) {
  const Tablas_Caracteres t = Crea_Tablas_Caracteres();
  const std::u16string sesenta_y_cuatro(64, u'a');
  struct Caso {
    std::u16string texto;
    int32_t cursor;
    std::u16string esperado;
    int32_t cursor_esperado;
  };
  const Caso casos[] = {
      {sesenta_y_cuatro + u"b", 65, sesenta_y_cuatro, 64},              // a 65th character typed
      {std::u16string(100, u'x'), 100, std::u16string(64, u'x'), 64},   // 100 pasted
      {u"ab中cd", 3, u"abcd", 2},                                        // a CJK character at the caret
      {u"中ab", 1, u"ab", 0},
      {u"añ∞z", 4, u"añ∞z", 4},                                          // up to U+00FF and the map's characters stay
      {std::u16string(u"a\0b", 3), 3, u"ab", 2},                         // U+0000 goes too
      {u"ab", 9, u"ab", 2},
  };
  for (const Caso& c : casos) {
    const Texto_Ajustado r = Ajusta_Texto(t, c.texto, c.cursor);
    EXPECT_EQ(r.texto, c.esperado) << S(c.texto);
    EXPECT_EQ(r.cursor, c.cursor_esperado) << S(c.texto);
  }
  ASSERT_TRUE(t.Tabla_Windows_CNC.count(u'∞'));
}

TEST(Texto_Entrada, RemainingCount) {
  struct Caso {
    size_t largo;
    const char16_t* texto;
    int32_t paleta;
  };
  const Caso casos[] = {{44, u"20", 6}, {43, u"21", 2}, {54, u"10", 12}, {53, u"11", 6},
                        {64, u"00", 12}, {0, u"64", 2}, {4, u"60", 2},   {70, u"-06", 12}};
  for (const Caso& c : casos) {
    const Cuenta_Restante r = Restantes(std::u16string(c.largo, u'x'));
    EXPECT_EQ(r.texto, c.texto) << c.largo;
    EXPECT_EQ(r.paleta, c.paleta) << c.largo;
  }
}

TEST(Texto_Entrada, InsertionAndCells) {
  const Tablas_Caracteres t = Crea_Tablas_Caracteres();
  // Into a full text in the middle: the character stays, the last one goes.
  std::u16string lleno(64, u'a');
  Texto_Ajustado r = Inserta_Caracter(lleno, 10, u'ñ');
  r = Ajusta_Texto(t, r.texto, r.cursor);
  EXPECT_EQ(r.texto.size(), 64u);
  EXPECT_EQ(r.texto[10], u'ñ');
  EXPECT_EQ(r.cursor, 11);
  // After a selection's end: the selected text stays.
  r = Inserta_Caracter(u"abcdef", 3, u'Ç');
  EXPECT_EQ(r.texto, u"abcÇdef");
  EXPECT_EQ(r.cursor, 4);

  ASSERT_EQ(t.Orden.size(), 81u);
  EXPECT_EQ(t.Orden.front().second, u'Ç');
  EXPECT_EQ(t.Orden.back().second, u'²');
  struct Caso {
    int32_t i, x, y;
  };
  for (const Caso& c : {Caso{0, 2, 2}, Caso{12, 2, 24}, Caso{13, 30, 24}, Caso{80, 2 + 28 * 8, 2 + 22 * 6}}) {
    const Caja_Celda k = Celda_Especial(c.i);
    EXPECT_EQ(k.x, c.x) << c.i;
    EXPECT_EQ(k.y, c.y) << c.i;
    EXPECT_EQ(k.ancho, 27);
    EXPECT_EQ(k.alto, 21);
  }
  // Neighbouring frames share their lines.
  const Caja_Celda a = Marco_Especial(0), b = Marco_Especial(1), d = Marco_Especial(12);
  EXPECT_EQ(a.x + a.ancho - 1, b.x);
  EXPECT_EQ(a.y + a.alto - 1, d.y);
}

TEST(Texto_Entrada, Captions) {
  const Leyendas_Dialogo en = Traduce_FrmTexto(10000, 936);
  EXPECT_EQ(en.Juego, 134);
  EXPECT_EQ(en.Leyenda("FrmTexto"), u"Text entity");
  EXPECT_EQ(en.Leyenda("Label1"), u"Write the text to show:");
  EXPECT_EQ(en.Leyenda("Label2"), u"Remaining characters:");
  EXPECT_EQ(en.Leyenda("Label3"), u"64");
  EXPECT_EQ(en.Leyenda("Frame1"), u"Special characters");
  EXPECT_EQ(en.Leyenda("Boton(2)"), u"Insert");
  const Leyendas_Dialogo es = Traduce_FrmTexto(0, 0);
  EXPECT_EQ(es.Leyenda("Boton(0)"), u"Aceptar");
  EXPECT_EQ(es.Leyenda("Label2"), u"Caracteres restantes:");
}

}  // namespace
}  // namespace pic::test_texto_entrada
