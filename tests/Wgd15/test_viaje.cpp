// Round trip of random valid widget pages through the three file forms.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

#include "Codec.h"
#include "Viaje.h"
#include "wgd15/Wgd15.h"

namespace test_viaje {

using namespace prueba;

namespace {

const auto pal = pic::Paleta_Defecto();

// Seeded random source that builds widget records fitted to one file form. A given seed and form
// always give the same page, so a seed printed by a failing assertion replays the same records.
struct Generador {
  std::mt19937 rng;
  Forma forma;
  explicit Generador(uint32_t semilla, Forma f) : rng(semilla), forma(f) {}

  // Inclusive at both ends: Entre(1, 3) yields 1, 2 or 3. Every value is drawn from rng in call
  // order, so adding or reordering a call changes each later value for the same seed.
  int Entre(int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); }
  bool Moneda() { return Entre(0, 1) == 1; }
  // Record flags use -1 for true and 0 for false, which is what the decoded records are compared
  // against.
  int16_t Bool() { return Moneda() ? -1 : 0; }
  // DEF text names frame 12 like frame 5, so it reads back as 5; pages keep
  // their frames 12 and 13 as 14 and 15 in files.
  int32_t Marco() {
    const int m = Entre(0, 15);
    // Under DEF a draw of 12 returns 14; under the WGD forms 12 is returned unchanged, and 13 is
    // never remapped.
    return forma == Forma::DEF && m == 12 ? 14 : m;
  }
  // WGD3710 draws only palette entries 0..15, because colour 16 and above is refused in the 3710
  // layout. The other forms draw from 0..31.
  int32_t Color() { return pal[Entre(0, forma == Forma::WGD3710 ? 15 : 31)]; }
  // Text numbers stay in 1..255; a number such as 300 makes the encoder refuse the page.
  std::u16string Num() { return U(std::to_string(Entre(1, 255))); }
  // Builds names from the identifier and an index, e.g. id 12 and k 1 give "I12_1.PNG". With ids
  // up to 60 and k up to 9, the names stay well inside the file's name field.
  std::u16string Imagen(int id, int k) { return U("I" + std::to_string(id) + "_" + std::to_string(k) + ".PNG"); }

  // Fills the fields of a kind with random values the form can carry.
  void Rellena(Registro_Widget& r, int32_t pagina) {
    const bool def = forma == Forma::DEF;
    const int id = r.ID;
    const std::string sid = std::to_string(id);
    r.BColor = Color();
    r.Marco = Marco();
    r.Notify = Bool(), r.Transp = Bool(), r.Disabled = Bool();
    // Only DEF pages carry a tab stop; WGD records keep 0.
    r.Tabstop = def ? Bool() : 0;
    r.SX = Entre(1, 200), r.SY = Entre(1, 200);
    if (def && Moneda()) pic::Asigna_Texto(r.Tag, U("N" + sid));
    // On WGD forms the page number is the parent of every widget except buttons, which Pagina then
    // places in a box.
    if (!def && r.Tipo != 4) r.Padre = static_cast<int16_t>(pagina);
    // Gives each widget distinct texts, e.g. id 7 with suffix "a" gives "T7a", so on and off texts
    // of a button differ.
    auto texto = [&](uint32_t& campo, const char* sufijo) { pic::Asigna_Texto(campo, U("T" + sid + sufijo)); };
    switch (r.Tipo) {
      case 1:
        r.ColorSombra = Color(), r.FColor = Color(), r.Font = Entre(1, 3);
        r.OffsetX = Entre(0, 15), r.OffsetY = Entre(0, 15);
        pic::Asigna_Texto(r.NTexto, Num());
        texto(r.Texto, "");
        break;
      case 2:
        r.Align = Entre(0, 2), r.FColor = Color(), r.Font = Entre(1, 3), r.Grafico = Entre(0, 2);
        if (r.Grafico == 2) pic::Asigna_Texto(r.NImagen, Imagen(id, 0));
        pic::Asigna_Texto(r.NTexto, Num());
        texto(r.Texto, "");
        break;
      case 3: {
        r.Align = Entre(0, 2), r.BColorAct = Color(), r.FColor = Color(), r.FColorAct = Color(), r.Font = Entre(1, 3);
        r.Estado = static_cast<int16_t>(Entre(0, 1)), r.Helptxt = static_cast<int16_t>(Moneda() ? Entre(1, 255) : 0);
        r.MarcoAct = Marco();
        // Formats 1..6 take no decimals; formats 7..15 take 1..3 decimals.
        r.Formato = Entre(1, 15);
        if (r.Formato <= 6) {
          r.FormatoEntero = static_cast<int16_t>(Entre(1, 6)), r.FormatoDecimal = 0;
        } else {
          r.FormatoEntero = static_cast<int16_t>(Entre(1, 5)), r.FormatoDecimal = static_cast<int16_t>(Entre(1, 3));
          if (!def && r.Formato == 15) r.Formato = 8;  // no WGD code for the rotation format
        }
        break;
      }
      case 4:
        r.FColor = Color(), r.FColorAct = Color(), r.Estado = static_cast<int16_t>(Entre(0, 1));
        // DEF buttons choose only between no graphic and an image.
        r.Grafico = def ? (Moneda() ? 2 : 0) : Entre(0, 2);
        pic::Asigna_Texto(r.NTexto, Num());
        pic::Asigna_Texto(r.NTextoOn, Num());
        texto(r.Texto, "a");
        texto(r.TxtOn, "b");
        if (r.Grafico == 2) {
          pic::Asigna_Texto(r.NImagen, Imagen(id, 0));
          pic::Asigna_Texto(r.NImagenOn, Imagen(id, 1));
        }
        break;
      case 5:
        r.FColorAct = Color(), r.Helptxt = static_cast<int16_t>(Moneda() ? Entre(1, 255) : 0), r.MarcoAct = Marco();
        break;
      case 6: {
        r.Align = Entre(0, 2), r.BColorAct = Color(), r.FColor = Color(), r.FColorAct = Color(), r.Font = Entre(1, 3);
        r.Grafico = Entre(0, 2), r.Helptxt = static_cast<int16_t>(Moneda() ? Entre(1, 255) : 0);
        r.MarcoAct = Marco();
        if (def) {
          // DEF multi-statics may also hold 999 as their state, besides 0..9.
          r.Estado = static_cast<int16_t>(Moneda() ? 999 : Entre(0, 9));
          pic::Asigna_Texto(r.NTexto, Num());
          texto(r.Texto, "");
          // DEF holds two names followed by empty slots, e.g. id 3 gives "I3_0.PNG;I3_1.PNG;;;".
          if (r.Grafico == 2) pic::Asigna_Texto(r.NImagen, Imagen(id, 0) + u";" + Imagen(id, 1) + u";;;");
        } else {
          // WGD lists hold 0..10 entries joined by ';' with no leading separator, e.g. two numbers
          // give "17;204".
          const int n = Entre(0, 10);
          std::u16string lista;
          for (int i = 0; i < n; ++i) {
            const std::u16string e = r.Grafico == 2 ? Imagen(id, i) : Num();
            lista += (i ? u";" : u"") + e;
          }
          if (r.Grafico == 2) pic::Asigna_Texto(r.NImagen, lista);
          else pic::Asigna_Texto(r.NTexto, lista);
          r.Estado = static_cast<int16_t>(Entre(0, 9));
        }
        break;
      }
      case 7: {
        r.Efecto_3D = Bool(), r.Color_Match = Bool();
        // Colours and positions use indices 1..4.
        for (int i = 1; i <= 4; ++i) r.Color[i] = Color();
        const int zonas = Entre(1, 3);
        // The first zonas+1 positions rise strictly and the rest are 0. For example, zonas 1,
        // start 50 and steps 10 and 20 give Pos 50, 60, 0, 0.
        int p = Entre(0, 100);
        for (int i = 1; i <= 4; ++i) {
          r.Pos[i] = i <= zonas + 1 ? p : 0;
          p += Entre(1, 300);
        }
        r.Margen = static_cast<int16_t>(Entre(0, 255)), r.Tipo_Margen = Entre(1, 3);
        const int tipos[] = {0, 10, 11, 12, 13, 20, 21, 22};
        r.Tipo_Barra = tipos[Entre(0, 7)];
        r.Vertical = Bool();
        break;
      }
      case 9:
        r.Align = Entre(0, 2), r.FColor = Color(), r.Font = Entre(1, 3);
        break;
      case 11:
        r.ColorSombra = Color(), r.FColor = Color(), r.FColorAct = Color();
        r.Helptxt = static_cast<int16_t>(Moneda() ? Entre(1, 255) : 0);
        break;
      default:
        break;
    }
  }

  // A random page: unique identifiers 1..n, buttons always inside a box.
  void Pagina(Registros& rs, int32_t pagina) {
    const bool def = forma == Forma::DEF;
    // Identifiers are a shuffled permutation of 1..n, so each is unique and non-zero. The round
    // trip relies on this to match decoded records by ID.
    const int n = Entre(1, 60);
    std::vector<int16_t> ids(n);
    std::iota(ids.begin(), ids.end(), 1);
    std::shuffle(ids.begin(), ids.end(), rng);
    std::vector<int16_t> ventanas, cajas;
    int ayudas = 0;
    for (int i = 0; i < n; ++i) {
      int tipo = def ? Entre(1, 11) : Entre(1, 7);
      // A button drawn before any box exists becomes a box, so the parent draw for buttons never
      // picks from an empty list.
      if (tipo == 4 && cajas.empty()) tipo = 5;
      // Making the first DEF widget a window guarantees ventanas is non-empty for every later
      // non-button parent draw.
      if (def && i == 0) tipo = 8;
      Registro_Widget r = Widget(tipo, def, ids[i], Entre(0, 500), Entre(0, 400), 1, 1);
      Rellena(r, pagina);
      // Overrides the parent Rellena set, placing the button in a random existing box.
      if (tipo == 4) r.Padre = cajas[Entre(0, static_cast<int>(cajas.size()) - 1)];
      if (def && tipo != 4 && tipo != 8) r.Padre = ventanas[Entre(0, static_cast<int>(ventanas.size()) - 1)];
      if (tipo == 5) cajas.push_back(r.ID);
      if (tipo == 8) ventanas.push_back(r.ID);
      // DEF help tables repeat earlier windows' pairs; keep within 26 pairs.
      if (r.Helptxt != 0 && def && ++ayudas > 10) r.Helptxt = 0;
      rs.r.push_back(r);
    }
  }
};

void Viaje(Forma forma, uint32_t semilla) {
  Generador g(semilla, forma);
  // The page number is 0..255 and is passed both to the generator and to both codec calls.
  const int32_t pagina = g.Entre(0, 255);
  Registros rs;
  g.Pagina(rs, pagina);
  Registro_Widget pag{};
  pag.BColor = g.Color(), pag.Marco = g.Entre(0, 15), pag.Transp = g.Bool();
  std::string texto;
  bool hay = false;
  const bool def = forma == Forma::DEF;
  // Only WGD3715 writes layout 1; the value read back is checked only for the WGD forms.
  const int16_t modelo = forma == Forma::WGD3715 ? 1 : 0;
  const int32_t r = wgd::Codifica_Datos(def, pagina, rs.r.data(), rs.cuenta(), pag, modelo, texto, hay);
  ASSERT_EQ(r, WGD15_ESCRITO) << "seed " << semilla;
  // Room for 501 records, the most the reader fills.
  Registros leidos(501);
  int32_t n = 0;
  // Starts at 9 so a decoder that never writes the layout fails the check.
  int16_t m = 9;
  Registro_Widget pl{};
  ASSERT_EQ(wgd::Decodifica_Datos(texto, def, pagina, leidos.r.data(), &n, &pl, &m), WGD15_LEIDO) << "seed " << semilla;
  ASSERT_EQ(n, rs.cuenta()) << "seed " << semilla;
  if (!def) {
    EXPECT_EQ(m, modelo);
    EXPECT_EQ(pl.BColor, pag.BColor);
    EXPECT_EQ(pl.Marco, pag.Marco);
    EXPECT_EQ(pl.Transp, pag.Transp ? -1 : 0);
    EXPECT_EQ(pl.ID, pagina);
  }
  // Decoded order can differ from list order, so each decoded record is matched to its source by
  // ID. Tras_Viaje gives the value expected after the trip.
  for (int i = 0; i < n; ++i) {
    const Registro_Widget& d = leidos[i];
    const auto it = std::find_if(rs.r.begin(), rs.r.end(), [&](const Registro_Widget& x) { return x.ID == d.ID; });
    ASSERT_NE(it, rs.r.end());
    Compara(Tras_Viaje(*it, forma), d,
            std::string(Nombre_Forma(forma)) + " seed " + std::to_string(semilla) + " id " + std::to_string(d.ID));
  }
}

}  // namespace

// 150 seeds per form.
TEST(ViajeAleatorio, Wgd3710) {
  for (uint32_t s = 1; s <= 150; ++s) Viaje(Forma::WGD3710, s);
}

TEST(ViajeAleatorio, Wgd3715) {
  for (uint32_t s = 1; s <= 150; ++s) Viaje(Forma::WGD3715, s);
}

TEST(ViajeAleatorio, Def) {
  for (uint32_t s = 1; s <= 150; ++s) Viaje(Forma::DEF, s);
}

}  // namespace test_viaje
