// The value list of a multi-state widget without its window: reading the
// stored list, the slots, the current entry and scrolling, insertion,
// removal, reordering, the keys and the checks of Aceptar.
#include <gtest/gtest.h>

#include "Cp1252.h"
#include "Leyendas_Dialogos.h"
#include "MsgFile.h"
#include "pickers/Lista_Valores.h"

namespace pic::test_lista_valores {
namespace {

// Converts to UTF-8 so that gtest failure messages and the std::string comparisons in Ranuras can
// show UTF-16 labels and boxes.
std::string S(std::u16string_view t) { return px::utf16_to_utf8(t); }

// Loads and then shows the list, the state the window would display. Carga on its own leaves
// Actual at -1 (see the first test), and only after Mostrar_objetos does a current entry exist.
Lista_Valores Abre(int16_t tipo, std::u16string_view valor) {
  Lista_Valores l;
  l.Carga(tipo, valor);
  l.Mostrar_objetos();
  return l;
}

// Visible slots as "label=box" joined by spaces.
std::string Ranuras(const Lista_Valores& l) {
  // Visits all kRanuras slots and skips the hidden ones, so an empty list gives "" and a short
  // list gives fewer pairs than there are slots.
  std::string s;
  for (int i = 0; i < Lista_Valores::kRanuras; ++i) {
    const auto& r = l.Ranura(i);
    if (!r.visible) continue;
    if (!s.empty()) s += ' ';
    s += S(r.etiqueta) + "=" + S(r.caja);
  }
  return s;
}

// The default symbol value, a 1 and nine zeros, counts as a single entry. Inserting is allowed,
// but removing is refused because this is the last number, and moving or sorting is refused with
// one entry.
TEST(Lista_Valores, DefaultSymbolListOpensWithOneSlot) {
  Lista_Valores l;
  l.Carga(1, u"1;0;0;0;0;0;0;0;0;0");
  EXPECT_EQ(l.Valor(), u"1;0;0;0;0;0;0;0;0;0");
  EXPECT_EQ(l.Cuenta(), 1);
  EXPECT_EQ(l.Actual(), -1);
  l.Mostrar_objetos();
  EXPECT_EQ(Ranuras(l), "&1=1");
  EXPECT_EQ(l.Actual(), 0);
  // Marco is the slot that holds the frame. Here it is slot 0, because the current entry 0 is
  // shown at scroll position 0.
  EXPECT_EQ(l.Marco(), 0);
  EXPECT_FALSE(l.Barra_Habilitada());
  const auto& b = l.Estado_Botones();
  EXPECT_TRUE(b.Insertar);
  EXPECT_FALSE(b.Quitar);
  EXPECT_FALSE(b.Atras);
  EXPECT_FALSE(b.Adelante);
  EXPECT_FALSE(b.Ordenar);
  // dibujos counts the slot's repaints, and showing the list paints it at least once.
  EXPECT_GE(l.Ranura(0).dibujos, 1u);
}

TEST(Lista_Valores, StoredNumbersReadByTheGridsReader) {
  struct Caso {
    const char16_t* valor;
    int32_t e0, e1;
  };
  // Traced outcomes: non-numeric text, exponent notation, an empty field and 70000 all read as 0.
  // " 12,5 " reads as 12, "13.5" rounds to 14, and -3 and 1000 are kept as they are.
  const Caso casos[] = {
      {u"x;3", 0, 3},       {u"1e3;3", 0, 3},  {u"70000;3", 0, 3}, {u" 12,5 ;3", 12, 3},
      {u"13.5;3", 14, 3},   {u"-3;3", -3, 3},  {u"1000;3", 1000, 3}, {u";3", 0, 3},
  };
  for (const Caso& c : casos) {
    Lista_Valores l;
    l.Carga(1, c.valor);
    EXPECT_EQ(l.Numero(0), c.e0) << S(c.valor);
    EXPECT_EQ(l.Numero(1), c.e1) << S(c.valor);
  }
  // Only ten entries; the rest after the tenth separator is ignored.
  Lista_Valores l;
  // Twelve values are given, but the count stops at ten and entry 9 holds the tenth value.
  l.Carga(1, u"1;2;3;4;5;6;7;8;9;10;11;12");
  EXPECT_EQ(l.Numero(9), 10);
  EXPECT_EQ(l.Cuenta(), 10);
}

TEST(Lista_Valores, ShortListIsWrittenWithZerosOnceShown) {
  Lista_Valores l = Abre(1, u"1;2");
  // After showing, the two numbers are padded with eight zeros to the full ten fields. Comprueba
  // returns 0, the result the valid lists in ChecksOfAceptar also give.
  EXPECT_EQ(l.Valor(), u"1;2;0;0;0;0;0;0;0;0");
  EXPECT_EQ(l.Comprueba(), 0);
  // An image list keeps its empty entries.
  Lista_Valores m = Abre(2, u"A.PNG");
  // An image list is padded with empty fields instead of zeros: one name and nine separators.
  EXPECT_EQ(m.Valor(), u"A.PNG;;;;;;;;;");
}

TEST(Lista_Valores, StoredThousandShownWholeAndRefused) {
  Lista_Valores l = Abre(1, u"1000;0;0;0;0;0;0;0;0;0");
  EXPECT_EQ(l.Ranura(0).caja, u"1000");
  // A stored 1000 reaches the box unchanged, and Comprueba returns 2, the same result it gives for
  // 300 in ChecksOfAceptar.
  EXPECT_EQ(l.Comprueba(), 2);
}

TEST(Lista_Valores, EmptyImageListThenInsert) {
  Lista_Valores l = Abre(2, u";;;;;;;;;");
  EXPECT_EQ(l.Cuenta(), 0);
  EXPECT_EQ(l.Actual(), -1);
  EXPECT_EQ(Ranuras(l), "");
  EXPECT_EQ(l.Marco(), std::nullopt);
  // Every one of these keys reports itself handled, even on an empty list, yet none of them makes
  // an entry current.
  for (int16_t k : {36, 35, 37, 38, 39, 40, 33, 34}) {
    EXPECT_TRUE(l.Tecla(k));
    EXPECT_EQ(l.Actual(), -1);
  }
  // An empty name is not inserted, so the count stays 0.
  l.Inserta(u"");
  EXPECT_EQ(l.Cuenta(), 0);
  // The first name becomes the current entry 0, fills slot 0 and is written into field 0 of the
  // value.
  l.Inserta(u"LOGO.PNG");
  EXPECT_EQ(l.Cuenta(), 1);
  EXPECT_EQ(l.Actual(), 0);
  EXPECT_EQ(l.Nombre(0), u"LOGO.PNG");
  EXPECT_EQ(Ranuras(l), "&1=LOGO.PNG");
  EXPECT_EQ(l.Valor(), u"LOGO.PNG;;;;;;;;;");
  EXPECT_TRUE(l.Estado_Botones().Quitar);
  // Removing the only name leaves no current entry.
  l.Quita();
  EXPECT_EQ(l.Cuenta(), 0);
  EXPECT_EQ(l.Actual(), -1);
  EXPECT_EQ(Ranuras(l), "");
  EXPECT_EQ(l.Valor(), u";;;;;;;;;");
}

// The trailing zeros are not counted, so 5;7;9 holds three entries. Slot 1 is chosen to make entry
// 1 current before the insert.
TEST(Lista_Valores, InsertAfterCurrentScrollsIntoView) {
  Lista_Valores l = Abre(1, u"5;7;9;0;0;0;0;0;0;0");
  l.Elige_Ranura(1);
  ASSERT_EQ(l.Actual(), 1);
  // The new entry goes right after the current one, at index 2, and 9 moves to index 3. The box
  // text "004" is stored as the number 4.
  l.Inserta(u"004");
  EXPECT_EQ(l.Cuenta(), 4);
  EXPECT_EQ(l.Actual(), 2);
  EXPECT_EQ(l.Valor(), u"5;7;4;9;0;0;0;0;0;0");
  EXPECT_TRUE(l.Barra_Habilitada());
  // With four entries and three slots the bar is enabled and Maximo is 4 - 3 = 1. The frame sits
  // at slot Actual - Posicion = 2 - 0 = 2.
  EXPECT_EQ(l.Maximo(), 1);
  EXPECT_EQ(l.Posicion(), 0);
  EXPECT_EQ(l.Marco(), 2);
  EXPECT_EQ(Ranuras(l), "&1=5 &2=7 &3=4");
  EXPECT_TRUE(l.Estado_Botones().Ordenar);
  // Removing down to three disables the bar and scrolls back to 0.
  l.Pon_Posicion(1);
  EXPECT_EQ(Ranuras(l), "&2=7 &3=4 &4=9");
  EXPECT_EQ(l.Marco(), 1);
  // Removes the current entry, the 4 at index 2. Back to three entries, the bar is disabled and
  // the position is reset to 0. Actual stays at 2, which now points at the 9.
  l.Quita();
  EXPECT_EQ(l.Cuenta(), 3);
  EXPECT_FALSE(l.Barra_Habilitada());
  EXPECT_EQ(l.Maximo(), 0);
  EXPECT_EQ(l.Posicion(), 0);
  EXPECT_EQ(l.Valor(), u"5;7;9;0;0;0;0;0;0;0");
  EXPECT_EQ(Ranuras(l), "&1=5 &2=7 &3=9");
  EXPECT_EQ(l.Actual(), 2);
}

TEST(Lista_Valores, RemovingTheLastNumberLeavesOne) {
  Lista_Valores l = Abre(1, u"5;7;0;0;0;0;0;0;0;0");
  // Entry 1 is made current so that Quita removes the 7.
  l.Elige_Ranura(1);
  EXPECT_TRUE(l.Estado_Botones().Quitar);
  l.Quita();
  EXPECT_EQ(l.Cuenta(), 1);
  // After removing entry 1 the current entry falls back to 0, the only one left.
  EXPECT_EQ(l.Actual(), 0);
  EXPECT_EQ(Ranuras(l), "&1=5");
  EXPECT_FALSE(l.Estado_Botones().Quitar);
  l.Quita();  // refused for the last number
  EXPECT_EQ(l.Cuenta(), 1);
  // An image list may remove its last name.
  Lista_Valores m = Abre(2, u"A.PNG;B.PNG;;;;;;;;");
  // Removing B.PNG leaves A.PNG current, and the remove button stays enabled because an image list
  // may become empty.
  m.Elige_Ranura(1);
  m.Quita();
  EXPECT_EQ(m.Actual(), 0);
  EXPECT_TRUE(m.Estado_Botones().Quitar);
}

TEST(Lista_Valores, NavigationKeysAndScrolling) {
  Lista_Valores l = Abre(1, u"1;2;3;4;5;6;7;8;9;10");
  // Ten entries in three slots give Maximo 10 - 3 = 7. Ten entries is the most the list holds, so
  // inserting is disabled.
  EXPECT_EQ(l.Maximo(), 7);
  EXPECT_FALSE(l.Estado_Botones().Insertar);  // full
  struct Paso {
    int16_t tecla;
    int32_t actual, posicion;
  };
  // Traced steps: 35 jumps to the last entry 9 and scrolls to 7. 34 moves three entries and
  // scrolls only far enough to keep the entry in the last slot, so from 0 it goes to 3 with
  // position 3 - 2 = 1. 37, 38 and 33 stop at entry 0. An entry that is still visible, such as 8
  // at position 7, does not scroll the list.
  const Paso pasos[] = {{35, 9, 7}, {37, 8, 7}, {34, 9, 7}, {36, 0, 0}, {39, 1, 0}, {33, 0, 0},
                        {33, 0, 0}, {34, 3, 1}, {40, 4, 2}, {38, 3, 2}, {33, 0, 0}, {37, 0, 0}};
  for (const Paso& p : pasos) {
    EXPECT_TRUE(l.Tecla(p.tecla));
    EXPECT_EQ(l.Actual(), p.actual) << p.tecla;
    EXPECT_EQ(l.Posicion(), p.posicion) << p.tecla;
    // Each step keeps the frame on slot Actual - Posicion, and slot 0's label shows the 1-based
    // number of the top entry.
    EXPECT_EQ(l.Marco(), p.actual - p.posicion);
    EXPECT_EQ(S(l.Ranura(0).etiqueta), "&" + std::to_string(p.posicion + 1));
  }
  // An unhandled key returns false.
  EXPECT_FALSE(l.Tecla(65));
  l.Tecla(35);
  EXPECT_EQ(Ranuras(l), "&8=8 &9=9 &10=10");
  // At the last entry only the backward move is possible.
  EXPECT_FALSE(l.Estado_Botones().Adelante);
  EXPECT_TRUE(l.Estado_Botones().Atras);
  // Scrolling the current entry out of view hides the frame.
  l.Pon_Posicion(0);
  EXPECT_EQ(Ranuras(l), "&1=1 &2=2 &3=3");
  EXPECT_EQ(l.Marco(), std::nullopt);
  EXPECT_EQ(l.Valor(), u"1;2;3;4;5;6;7;8;9;10");
}

// Four entries. Mueve(true) swaps the current entry with the next one and the current index
// follows the moved value.
TEST(Lista_Valores, MovingEntries) {
  Lista_Valores l = Abre(1, u"5;7;9;11;0;0;0;0;0;0");
  l.Mueve(false);  // nothing before entry 0
  EXPECT_EQ(l.Valor(), u"5;7;9;11;0;0;0;0;0;0");
  l.Mueve(true);
  l.Mueve(true);
  l.Mueve(true);
  // Three moves carry the 5 from index 0 to 3. The view scrolls to 3 - 2 = 1 so that the 5 stays
  // visible in the last slot.
  EXPECT_EQ(l.Valor(), u"7;9;11;5;0;0;0;0;0;0");
  EXPECT_EQ(l.Actual(), 3);
  EXPECT_EQ(l.Posicion(), 1);
  EXPECT_EQ(Ranuras(l), "&2=9 &3=11 &4=5");
  // Index 3 is the last counted entry, so nothing moves even though the value has ten fields.
  l.Mueve(true);  // nothing after the last
  EXPECT_EQ(l.Actual(), 3);
  // Moving back swaps the 5 with the 11 before it.
  l.Mueve(false);
  EXPECT_EQ(l.Valor(), u"7;9;5;11;0;0;0;0;0;0");
}

TEST(Lista_Valores, TypingAndLeavingBoxes) {
  Lista_Valores l = Abre(1, u"5;7;0;0;0;0;0;0;0;0");
  const uint32_t antes = l.Ranura(1).dibujos;
  // Typing updates the stored number at once: "1.5" is rounded to 2 both in the list and when
  // Numero_Vista reads the box. The slot is repainted exactly once.
  l.Escribe_Caja(1, u"1.5");
  EXPECT_EQ(l.Numero(1), 2);
  EXPECT_EQ(Lista_Valores::Numero_Vista(l.Ranura(1).caja), 2);
  EXPECT_EQ(l.Valor(), u"5;2;0;0;0;0;0;0;0;0");
  EXPECT_EQ(l.Ranura(1).dibujos, antes + 1);
  EXPECT_FALSE(l.Caja_Nula(1));
  l.Escribe_Caja(1, u"");
  EXPECT_TRUE(l.Caja_Nula(1));
  // Unlike the stored reader in StoredNumbersReadByTheGridsReader, which gives 0 for empty or
  // non-numeric text, Numero_Vista gives -1 for both.
  EXPECT_EQ(Lista_Valores::Numero_Vista(u""), -1);
  EXPECT_EQ(Lista_Valores::Numero_Vista(u"abc"), -1);
  l.Escribe_Caja(1, u"300");
  EXPECT_EQ(l.Comprueba(), 2);
  // The typing filter, the same for both kinds.
  for (char16_t c : std::u16string(u"0123456789 .=>?@AZ[\\]^_`az\b")) EXPECT_TRUE(Lista_Valores::Tecla_Admitida(c)) << int(c);
  for (char16_t c : std::u16string(u"-:;<{}~!/,")) EXPECT_FALSE(Lista_Valores::Tecla_Admitida(c)) << int(c);
  // An image box may be left empty only on the last entry.
  Lista_Valores m = Abre(2, u"A.PNG;B.PNG;;;;;;;;");
  // Emptying the box of entry 1, the last of two entries, is not null. Emptying entry 0 is.
  m.Escribe_Caja(1, u"");
  EXPECT_FALSE(m.Caja_Nula(1));
  m.Escribe_Caja(0, u"");
  EXPECT_TRUE(m.Caja_Nula(0));
}

TEST(Lista_Valores, ChecksOfAceptar) {
  struct Caso {
    int16_t tipo;
    const char16_t* valor;
    int16_t mensaje;
  };
  // Traced results: a zero followed by a later non-zero number gives 4, a zero first entry gives
  // 3, and 300 anywhere gives 2. The list 5;6;255 gives 0. An image name of 17 characters gives
  // 13, while one of 16 characters and an empty image list give 0.
  const Caso casos[] = {
      {1, u"5;0;7;0;0;0;0;0;0;0", 4},     {1, u"0;5;0;0;0;0;0;0;0;0", 3},
      {1, u"300;0;0;0;0;0;0;0;0;0", 2},   {1, u"5;0;300;0;0;0;0;0;0;0", 2},
      {1, u"5;6;255;0;0;0;0;0;0;0", 0},   {2, u"ABCDEFGHIJKLM.PNG;;;;;;;;;", 13},
      {2, u"ABCDEFGHIJKL.PNG;;;;;;;;;", 0}, {2, u";;;;;;;;;", 0},
  };
  for (const Caso& c : casos) EXPECT_EQ(Abre(c.tipo, c.valor).Comprueba(), c.mensaje) << S(c.valor);
}

TEST(Lista_Valores, ReopeningStartsAfresh) {
  Lista_Valores l = Abre(1, u"1;2;3;4;5;0;0;0;0;0");
  l.Tecla(35);
  l.Escribe_Caja(2, u"9");
  // Loading the same value again and showing it drops both the scrolling and the typed 9.
  // Position, current entry, frame and slots all start from the load.
  l.Carga(1, u"1;2;3;4;5;0;0;0;0;0");
  l.Mostrar_objetos();
  EXPECT_EQ(l.Posicion(), 0);
  EXPECT_EQ(l.Actual(), 0);
  EXPECT_EQ(l.Marco(), 0);
  EXPECT_EQ(Ranuras(l), "&1=1 &2=2 &3=3");
  EXPECT_EQ(l.Valor(), u"1;2;3;4;5;0;0;0;0;0");
}

TEST(Traduce_frmSimbolos, CaptionsByKind) {
  EstadoMsgFile msg;
  // Kind 10 yields only four captions and an empty Tag, while kind 3 adds the image title, Tag "3"
  // and the image labels. In these cases a first argument of 1 gave English captions and 0 gave
  // Spanish.
  const Leyendas_Dialogo comunes = Traduce_frmSimbolos(1, 1252, 10, msg);
  EXPECT_EQ(comunes.Leyendas.size(), 4u);
  EXPECT_EQ(comunes.Leyenda("Label3"), u"Value:");
  EXPECT_EQ(comunes.Leyenda("Boton(1)"), u"Cancel");
  EXPECT_EQ(comunes.Leyenda("Tag"), u"");
  const Leyendas_Dialogo imagenes = Traduce_frmSimbolos(1, 1252, 3, msg);
  EXPECT_EQ(imagenes.Leyenda("frmSimbolos"), u"Sequence of images in Image name property");
  EXPECT_EQ(imagenes.Leyenda("Tag"), u"3");
  EXPECT_EQ(imagenes.Leyenda("Label2(2)"), u"Img No: ");
  // Building these captions never sets the path of the text file in msg.
  EXPECT_TRUE(msg.Ruta_MsgFile.empty());  // only texts read the text file
  const Leyendas_Dialogo simbolos = Traduce_frmSimbolos(0, 1252, 2, msg);
  EXPECT_EQ(simbolos.Leyenda("Label2(0)"), u"S\u00edmbolo N\u00ba: ");
  EXPECT_EQ(simbolos.Leyenda("Boton(3)"), u"Quitar S\u00edmbolo");
}

}  // namespace
}  // namespace pic::test_lista_valores
