// The symbol number picker without its window: the listing of a folder, the
// slots and the scroll bar, typing, the keyboard table, the wheel, the mouse,
// the accept rules and the folder change, over a symbol reader that counts
// its previews.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "Banco_Principal.h"
#include "Cp1252.h"
#include "documents/Guardado.h"
#include "pickers/Selector_Simbolo.h"

namespace pic::test_selector_simbolo {
namespace {

namespace fs = std::filesystem;

// Tests drive Selector_Simbolo over a temporary folder of one-byte files, where only the file
// names decide the listing, and replace the symbol reader with a lambda. Each fixture builds the
// application, then a preview environment taken from it, then the picker over that environment,
// and points the picker at its own folder; each test calls Carga_Simbolos before any query. The
// lambda records every number it is asked to preview in leidos, loads a single line entity so
// there is something to draw, and raises the 32-colour flag for numbers in marcados. The expected
// values fit six slots in two rows of three, with Primera counting rows.
struct Banco_Simbolos : prueba::Banco {
  Aplicacion& app;
  prueba::Carpeta_Temporal tmp;
  std::vector<int16_t> leidos;
  std::vector<int16_t> marcados;  // numbers the reader reports as 32-colour symbols
  Entorno_Vista_Previa e;
  Selector_Simbolo s;

  // Members are initialised in declaration order, so app exists before e is made from it, and e
  // exists before s is built over it; reordering the fields would hand s an unbuilt environment.
  Banco_Simbolos() : app(Crea()), e(Entorno_Vista_Previa_De(app)), s(e) {
    // The lambda captures this, so the fixture must stay where it is while the picker can call it;
    // marcados is read at each call, so a test may fill it after construction.
    e.Carga_Simbolo = [this](int16_t n, const fs::path&) {
      leidos.push_back(n);
      // Clearing first leaves exactly one entity per preview instead of piling up entities across
      // reads.
      app.modelo.Lista_Simbolo.clear();
      Entidad x;
      x.Tipo = 1;
      x.Puntos[0] = {0, 0};
      x.Puntos[1] = {100, 50};
      app.modelo.Lista_Simbolo.add(x);
      // Marked numbers get the Inv tag on their slot and disable Accept while they are selected,
      // as MarkedSymbolsCannotBeAccepted checks.
      if (std::find(marcados.begin(), marcados.end(), n) != marcados.end()) app.Simbolo_Color_Incompatible = true;
    };
    // Every fixture starts in its own empty temporary folder.
    s.Ruta_Actual = tmp.ruta;
  }
  // The content is irrelevant: the listing goes by name and reading goes through the lambda.
  void Archivo(const std::string& nombre) { std::ofstream(tmp.ruta / nombre) << "x"; }
  void Simbolos(int n) {
    for (int i = 0; i < n; ++i) {
      char b[16];
      // For example i = 7 gives 007.SIM; the upper-case extension checks that the listing ignores
      // case, while captions still read 007.sim.
      std::snprintf(b, sizeof b, "%03d.SIM", i);
      Archivo(b);
    }
  }
};

TEST(Selector_Simbolo, ListsThreeDigitSymbolFilesOnce) {
  Banco_Simbolos b;
  // Only 007 qualifies: 12 and 1234 do not have exactly three digits, abc is not a number and .pan
  // is another extension; the two spellings of 007 make one entry, and on a case-insensitive disk
  // they are the same file.
  for (const char* n : {"007.sim", "007.SIM", "12.sim", "1234.SIM", "abc.SIM", "008.pan"}) b.Archivo(n);
  fs::create_directory(b.tmp.ruta / "009.SIM");  // a folder is not a file
  ASSERT_TRUE(b.s.Carga_Simbolos());
  EXPECT_EQ(b.s.Lista(), std::vector<std::u16string>{u"007"});
  EXPECT_EQ(b.s.Leyenda(0), u"007.sim");
  EXPECT_TRUE(b.s.Hueco_Visible(0));
  EXPECT_FALSE(b.s.Hueco_Visible(1));
  EXPECT_EQ(b.s.Nombre(), u"007");
  EXPECT_EQ(b.s.Seleccion(), 0);
  EXPECT_TRUE(b.s.Marco_Visible());
  EXPECT_EQ(b.s.Marco_Hueco(), 0);
  EXPECT_TRUE(b.s.Aceptar_Habilitado());
  // The reader ran once, with the integer 7, so the duplicate spelling is not previewed twice.
  EXPECT_EQ(b.leidos, std::vector<int16_t>{7});
}

TEST(Selector_Simbolo, ScrollBarFromTheSeventhEntryAndSixPreviews) {
  struct Caso {
    int archivos;
    bool barra;
    int maximo;
  };
  // With rows of three and two rows in view, 7 files make 3 rows and Maximo 1, 10 make 4 rows and
  // Maximo 2, and 1000 make 334 rows and Maximo 332; six files or fewer fit, and the bar stays
  // disabled.
  for (const Caso& c : {Caso{6, false, 0}, Caso{7, true, 1}, Caso{10, true, 2}, Caso{1000, true, 332}}) {
    Banco_Simbolos b;
    b.Simbolos(c.archivos);
    b.s.Carga_Simbolos();
    EXPECT_EQ(b.s.Barra_Habilitada(), c.barra) << c.archivos;
    EXPECT_EQ(b.s.Maximo(), c.maximo) << c.archivos;
    // On load only the visible slots are previewed, six at most.
    EXPECT_EQ(b.s.Previews(), std::min(6, c.archivos)) << c.archivos;
    if (c.archivos == 1000) {
      b.s.Pon_Primera(1);
      // Scrolling one row previews all six slots again, 12 reads in all, and this includes entries
      // 3 to 5 that were already shown; slot 0 now holds entry 3.
      EXPECT_EQ(b.s.Previews(), 12);
      EXPECT_EQ(b.s.Leyenda(0), u"003.sim");
      EXPECT_FALSE(b.s.Marco_Visible());  // entry 0 is out of view
      b.s.Pon_Primera(0);
      EXPECT_TRUE(b.s.Marco_Visible());
    }
  }
  // The last row partly filled: slots beyond the last entry hidden.
  Banco_Simbolos b;
  // With 8 files and the first row at 1, the view holds entries 3 to 7, so five slots show and the
  // sixth is hidden.
  b.Simbolos(8);
  b.s.Carga_Simbolos();
  b.s.Pon_Primera(1);
  for (int k = 0; k < 6; ++k) EXPECT_EQ(b.s.Hueco_Visible(k), k < 5) << k;
  EXPECT_EQ(b.s.Leyenda(4), u"007.sim");
}

TEST(Selector_Simbolo, TypingSelectsTheFirstEqualEntry) {
  Banco_Simbolos b;
  for (const char* n : {"003.sim", "007.sim", "010.sim"}) b.Archivo(n);
  b.s.Carga_Simbolos();
  // 7 matches 007 by number, so index 1 is selected while the box keeps what was typed.
  b.s.Pon_Nombre(u"7");
  EXPECT_EQ(b.s.Seleccion(), 1);
  EXPECT_EQ(b.s.Nombre(), u"7");  // the box is not rewritten
  EXPECT_EQ(b.s.Marco_Hueco(), 1);
  // 9 matches nothing: the selection becomes -1 and the frame is hidden.
  b.s.Pon_Nombre(u"9");
  EXPECT_EQ(b.s.Seleccion(), -1);
  EXPECT_FALSE(b.s.Marco_Visible());
  EXPECT_TRUE(b.s.Aceptar_Habilitado());  // as it was
  // Leading zeros do not matter: 0010 selects 010.
  b.s.Pon_Nombre(u"0010");
  EXPECT_EQ(b.s.Seleccion(), 2);
  for (char16_t c : std::u16string(u"0123456789\b")) EXPECT_TRUE(Selector_Simbolo::Tecla_Admitida(c));
  for (char16_t c : std::u16string(u"a-. ;")) EXPECT_FALSE(Selector_Simbolo::Tecla_Admitida(c));
  // Formato_000 pads to three digits, leaves an empty string empty and does not touch longer
  // strings.
  EXPECT_EQ(Formato_000(u""), u"");
  EXPECT_EQ(Formato_000(u"0"), u"000");
  EXPECT_EQ(Formato_000(u"1234"), u"1234");
}

TEST(Selector_Simbolo, KeyboardTable) {
  struct Caso {
    int16_t tecla;
    int32_t desde, hasta;
  };
  // Eight entries 0 to 7.
  const Caso casos[] = {
      {40, 4, 7}, {40, 5, 5}, {38, 3, 0}, {38, 2, 2}, {34, 3, 7}, {34, 5, 5}, {33, 4, 0},
      {33, 0, 0}, {37, 0, 0}, {37, 5, 4}, {39, 7, 7}, {39, 2, 3}, {36, 6, 0}, {35, 1, 7},
  };
  // Codes are Windows virtual keys: 40 down, 38 up, 34 Page Down, 33 Page Up, 37 left, 39 right,
  // 36 Home, 35 End. Down and up move a row of three and do not move when the target would leave
  // the list, since 5 + 3 = 8 is past the last entry. Page Down from 3 stops at the last entry 7,
  // but from 5 it does not move; Page Up from 4 goes to 0.
  for (const Caso& c : casos) {
    Banco_Simbolos b;
    b.Simbolos(8);
    b.s.Carga_Simbolos();
    // For example a digit d becomes 00d, which selects entry d before the key is sent.
    b.s.Pon_Nombre(Formato_000(std::u16string(1, static_cast<char16_t>(u'0' + c.desde))));
    ASSERT_EQ(b.s.Seleccion(), c.desde);
    EXPECT_TRUE(b.s.Tecla(c.tecla));
    EXPECT_EQ(b.s.Seleccion(), c.hasta) << c.tecla << " from " << c.desde;
    // After a key the box is rewritten with the padded number of the new entry.
    EXPECT_EQ(b.s.Nombre(), Formato_000(std::u16string(1, static_cast<char16_t>(u'0' + c.hasta))));
    EXPECT_TRUE(b.s.Marco_Visible());
  }
  Banco_Simbolos b;
  b.Simbolos(8);
  b.s.Carga_Simbolos();
  EXPECT_FALSE(b.s.Tecla(65));  // other keys do nothing
  b.s.Pon_Nombre(u"99");
  // 99 selects nothing, and with no selection the keys report unhandled.
  EXPECT_FALSE(b.s.Tecla(40));  // nothing selected
  EXPECT_EQ(b.s.Seleccion(), -1);
}

TEST(Selector_Simbolo, SelectionScrollsIntoView) {
  Banco_Simbolos b;
  b.Simbolos(19);
  b.s.Carga_Simbolos();
  EXPECT_EQ(b.s.Primera(), 0);
  // 19 entries make 7 rows; entry 18 is in row 6, so the first row becomes 5 to make row 6 the
  // bottom row, and the frame goes to slot 18 - 15 = 3. Typing 1 then scrolls back to row 0, slot
  // 1.
  b.s.Pon_Nombre(u"18");
  EXPECT_EQ(b.s.Primera(), 5);  // its row is the bottom row
  EXPECT_EQ(b.s.Marco_Hueco(), 3);
  b.s.Pon_Nombre(u"1");
  EXPECT_EQ(b.s.Primera(), 0);
  EXPECT_EQ(b.s.Marco_Hueco(), 1);
}

TEST(Selector_Simbolo, WheelMouseAndFocus) {
  Banco_Simbolos b;
  b.Simbolos(10);
  b.s.Carga_Simbolos();
  // Each wheel notch moves one row, and the view stops at row 0 and at Maximo, which is 2 for 10
  // entries.
  b.s.ScrollRueda(true);
  EXPECT_EQ(b.s.Primera(), 0);
  b.s.ScrollRueda(false);
  EXPECT_EQ(b.s.Primera(), 1);
  b.s.ScrollRueda(false);
  b.s.ScrollRueda(false);
  EXPECT_EQ(b.s.Primera(), 2);
  // With rows 2 and 3 in view, slot 2 is entry 6 + 2 = 8.
  b.s.Clic_Hueco(2);
  EXPECT_EQ(b.s.Seleccion(), 8);
  EXPECT_EQ(b.s.Nombre(), u"000");  // shown when the preview area takes the focus
  b.s.Foco_Area();
  EXPECT_EQ(b.s.Nombre(), u"008");
  b.s.Clic_Hueco(5);  // beyond the last entry: hidden
  EXPECT_EQ(b.s.Seleccion(), 8);

  Banco_Simbolos c;
  c.Simbolos(6);
  c.s.Carga_Simbolos();
  // Six entries need no bar, so the wheel does nothing.
  c.s.ScrollRueda(false);
  EXPECT_EQ(c.s.Primera(), 0);
}

TEST(Selector_Simbolo, AcceptRules) {
  struct Caso {
    const char16_t* caja;
    bool estatico, INT;
    Selector_Simbolo::Resultado r;
  };
  using R = Selector_Simbolo::Resultado;
  // 0 is accepted only in the static mode, and 000 is refused like 0 outside it. Outside INT mode
  // 256 is refused even when static, while 255 is accepted. INT mode accepts 256 and 0 without the
  // static mode, and an empty box gives Nada.
  const Caso casos[] = {
      {u"", true, false, R::Nada},         {u"0", true, false, R::Aceptado},   {u"0", false, false, R::Rechazado},
      {u"000", false, false, R::Rechazado}, {u"256", true, false, R::Rechazado}, {u"255", false, false, R::Aceptado},
      {u"256", false, true, R::Aceptado},  {u"0", false, true, R::Aceptado},   {u"7", false, false, R::Aceptado},
  };
  for (const Caso& c : casos) {
    Banco_Simbolos b;
    b.s.Is_STATIC = c.estatico;
    // The folder is empty, so the result depends only on the typed text and the two flags, not on
    // a listed file.
    b.s.Carga_Simbolos();
    b.s.Pon_Nombre(c.caja);
    EXPECT_EQ(b.s.Acepta(c.INT), c.r) << px::utf16_to_utf8(c.caja);
    // Simbolo_seleccionado receives the box text as typed, and only on acceptance.
    EXPECT_EQ(b.s.Simbolo_seleccionado, c.r == R::Aceptado ? std::u16string(c.caja) : u"");
  }
}

TEST(Selector_Simbolo, MarkedSymbolsCannotBeAccepted) {
  Banco_Simbolos b;
  b.Simbolos(3);
  b.marcados = {0, 2};
  b.s.Carga_Simbolos();
  EXPECT_EQ(b.s.Hueco(0).Tag, u"Inv");
  EXPECT_FALSE(b.s.Aceptar_Habilitado());  // the first symbol is marked
  // Selecting the unmarked 001 enables Accept, and selecting the marked 002 disables it again.
  b.s.Pon_Nombre(u"1");
  EXPECT_TRUE(b.s.Aceptar_Habilitado());
  b.s.Pon_Nombre(u"2");
  EXPECT_FALSE(b.s.Aceptar_Habilitado());
}

TEST(Selector_Simbolo, EmptyFolderUnreadableFolderAndNewFolder) {
  Banco_Simbolos b;
  // With Nombre_Debe_Existir set, an empty folder blanks the box even though 12 was typed, and
  // Accept is disabled.
  b.s.Nombre_Debe_Existir = true;
  b.s.Pon_Nombre(u"12");
  ASSERT_TRUE(b.s.Carga_Simbolos());
  EXPECT_EQ(b.s.Nombre(), u"");
  EXPECT_FALSE(b.s.Aceptar_Habilitado());

  Banco_Simbolos c;
  // Without that flag an empty folder still allows Accept.
  EXPECT_TRUE(c.s.Carga_Simbolos());
  EXPECT_TRUE(c.s.Aceptar_Habilitado());

  // A path naming a file: nothing listed, the closing step skipped.
  Banco_Simbolos d;
  d.Archivo("f.txt");
  d.s.Ruta_Actual = d.tmp.ruta / "f.txt";
  d.s.Nombre_Debe_Existir = true;
  // Listing a path that names a file fails, and Accept stays enabled even though
  // Nombre_Debe_Existir is set.
  EXPECT_FALSE(d.s.Carga_Simbolos());
  EXPECT_TRUE(d.s.Listado_Fallido());
  EXPECT_TRUE(d.s.Aceptar_Habilitado());

  // A folder change lists the new folder from the start.
  Banco_Simbolos e;
  e.Simbolos(10);
  e.s.Carga_Simbolos();
  e.s.Pon_Primera(2);
  prueba::Carpeta_Temporal otra;
  std::ofstream(otra.ruta / "042.sim") << "x";
  e.s.Ruta_Actual = otra.ruta;
  e.s.Simbolo_seleccionado = u"x";
  // Lista_Simbolos clears the chosen symbol and resets the first row; the single entry fits, so
  // the bar is disabled.
  e.s.Lista_Simbolos();
  EXPECT_EQ(e.s.Simbolo_seleccionado, u"");
  EXPECT_EQ(e.s.Lista(), std::vector<std::u16string>{u"042"});
  EXPECT_EQ(e.s.Primera(), 0);
  EXPECT_FALSE(e.s.Barra_Habilitada());
  EXPECT_EQ(e.s.Nombre(), u"042");
  EXPECT_TRUE(e.s.Hueco_Visible(0));
  EXPECT_FALSE(e.s.Hueco_Visible(1));

  e.s.Is_STATIC = e.s.Is_PICTARO = e.s.Permite_Seleccion_Ruta = e.s.Nombre_Debe_Existir = true;
  // Descarga clears the four option flags but keeps Ruta_Actual.
  e.s.Descarga();
  EXPECT_FALSE(e.s.Is_STATIC || e.s.Is_PICTARO || e.s.Permite_Seleccion_Ruta || e.s.Nombre_Debe_Existir);
  EXPECT_EQ(e.s.Ruta_Actual, otra.ruta);
}

}  // namespace
}  // namespace pic::test_selector_simbolo
