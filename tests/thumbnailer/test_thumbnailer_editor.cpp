// The thumbnailer with the real editor on files written by the codecs.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <random>
#include <set>

#include "Proceso.h"
#include "gdi/Png.h"
#include "px15/Px15.h"
#include "wgd15/Wgd15.h"

namespace test_thumbnailer_editor {

namespace {

using namespace prueba;
using px::gdi::HBITMAP;

constexpr uint32_t kBlanco = 0xFFFFFF, kRojo = 0xFF0000;
constexpr uint32_t kColor12 = 0x0000FF;  // red, as a colour value with red in the low byte

uint32_t Px(const px::gdi::Bitmap& b, int x, int y) {
  return b.Bits32()[static_cast<size_t>(y) * static_cast<size_t>(b.Width()) + static_cast<size_t>(x)] & 0xFFFFFFu;
}

Registro_Entidad Poligono_Relleno() {
  Registro_Entidad e{};
  e.Tipo = px15::Tipo_Entidad::Poligono_Relleno;
  e.Grupo = px15::Grupo_Propio;
  e.Color = kColor12;
  e.Color_Relleno = kColor12;
  const int16_t p[5][2] = {{160, 84}, {480, 84}, {480, 252}, {160, 252}, {160, 84}};
  for (int i = 0; i < 5; ++i) e.Lista_Puntos[i] = {p[i][0], p[i][1]};
  e.Ultimo_Punto = 4;
  e.Puntos[0] = {160, 84};
  return e;
}

Registro_Entidad Linea(int16_t x0, int16_t y0, int16_t x1, int16_t y1) {
  Registro_Entidad e{};
  e.Tipo = px15::Tipo_Entidad::Linea;
  e.Grupo = px15::Grupo_Propio;
  e.Color = 0xFFFFFF;
  e.Puntos[0] = {x0, y0};
  e.Puntos[1] = {x1, y1};
  return e;
}

// An instance of symbol `n` at (x, y).
Registro_Entidad Instancia(int16_t n, int16_t x, int16_t y) {
  Registro_Entidad e{};
  e.Grupo = n;
  e.Numero_Simbolo = n;
  e.Fin_Grupo = -1;
  e.Insercion_X = x;
  e.Insercion_Y = y;
  return e;
}

void Escribe_Pagina(const fs::path& ruta, std::vector<Registro_Entidad> r, const char* tipo = "PAN") {
  Registro_Pagina_PAN pag{};
  int16_t cuenta = static_cast<int16_t>(r.size()), modelo = 0;
  ASSERT_EQ(Codifica_Pantalla(ruta.c_str(), tipo, r.data(), &cuenta, &pag, 0, &modelo), 1) << ruta;
}

void Escribe_Widgets(const fs::path& ruta) {
  std::vector<Registro_Widget> w(6, Registro_Widget{});
  for (int i = 0; i < 6; ++i) {
    Registro_Widget& r = w[static_cast<size_t>(i)];
    r.Tipo = 2;  // a static
    r.ID = static_cast<int16_t>(i + 1);
    r.X = static_cast<int16_t>(40 + 90 * i);
    r.Y = static_cast<int16_t>(60 + 40 * i);
    r.SX = 80;
    r.SY = 40;
    r.BColor = 9 + i;
  }
  Registro_Widget pagina{};
  int32_t n = 6;
  int16_t modelo = 0;
  ASSERT_LE(Codifica_WGD(ruta.c_str(), "WGD", w.data(), &n, &pagina, &modelo), 2) << ruta;
}

struct Banco {
  Carpeta tmp;
  fs::path docs() const { return tmp.ruta / "docs"; }
  fs::path salida() const { return tmp.ruta / "out"; }
  Banco() {
    fs::create_directories(docs());
    fs::create_directories(salida());
    for (const char* d : {"home", "config", "data", "run"}) fs::create_directories(tmp.ruta / d);
  }
  // The thumbnail of `documento` at `size`, through the program and the real editor.
  HBITMAP Miniatura(const fs::path& documento, int size) {
    const fs::path out = salida() / "t.png";
    fs::remove(out);
    Orden o;
    o.args = {PX_THUMBNAILER, "-s", std::to_string(size), documento.string(), out.string()};
    o.env["PX15_THUMBNAIL_EDITOR"] = PX_PICTARO15_PROGRAM;
    o.env["HOME"] = (tmp.ruta / "home").string();
    o.env["XDG_CONFIG_HOME"] = (tmp.ruta / "config").string();
    o.env["XDG_DATA_HOME"] = (tmp.ruta / "data").string();
    o.env["XDG_RUNTIME_DIR"] = (tmp.ruta / "run").string();
    o.errores = tmp.ruta / "errores.txt";
    EXPECT_EQ(Ejecuta(o), 0) << Lee(o.errores);
    EXPECT_EQ(Nombres(salida()), std::vector<std::string>{"t.png"});
    HBITMAP b;
    EXPECT_EQ(px::gdi::ReadPng(out, b), px::gdi::PngResult::Ok);
    if (b) {
      EXPECT_EQ(b->Width(), size);
      EXPECT_EQ(b->Height(), size);
    }
    return b;
  }
};

// Rows outside [top, top + height) white; the colours of the band.
std::set<uint32_t> Banda(const px::gdi::Bitmap& t, int top, int height) {
  std::set<uint32_t> colores;
  for (int y = 0; y < t.Height(); ++y)
    for (int x = 0; x < t.Width(); ++x) {
      if (y >= top && y < top + height)
        colores.insert(Px(t, x, y));
      else
        EXPECT_EQ(Px(t, x, y), kBlanco) << x << "," << y;
    }
  return colores;
}

std::vector<uint32_t> Filas(const px::gdi::Bitmap& t, int top, int height) {
  std::vector<uint32_t> v;
  for (int y = top; y < top + height; ++y)
    for (int x = 0; x < t.Width(); ++x) v.push_back(Px(t, x, y));
  return v;
}

TEST(ProgramaEditor, PagesSymbolsAndWidgetPagesLetterboxedInTheirAspect) {
  Banco b;
  Escribe_Pagina(b.docs() / "001.PAN", {Poligono_Relleno()});
  Escribe_Pagina(b.docs() / "B.SIM", {Poligono_Relleno(), Linea(0, 0, 640, 335)}, "SIM");
  Escribe_Widgets(b.docs() / "c.Wgd");
  std::vector<std::pair<std::string, uintmax_t>> antes;
  for (const auto& e : fs::directory_iterator(b.docs()))
    antes.emplace_back(e.path().filename().string() + Lee(e.path()), e.file_size());
  std::sort(antes.begin(), antes.end());

  HBITMAP t = b.Miniatura(b.docs() / "001.PAN", 256);
  ASSERT_TRUE(t);
  Banda(*t, 61, 134);
  EXPECT_EQ(Px(*t, 128, 128), kRojo);
  for (auto [x, y] : {std::pair{0, 61}, {255, 61}, {0, 194}, {255, 194}}) {
    EXPECT_NE(Px(*t, x, y), kBlanco) << x << "," << y;
    EXPECT_NE(Px(*t, x, y), kRojo) << x << "," << y;
  }

  // The widgets over the page's black ground: each one's fill colour (palette
  // colours 9 to 14) at its centre, scaled from the 641 x 433 page into the band.
  t = b.Miniatura(b.docs() / "c.Wgd", 256);
  ASSERT_TRUE(t);
  const std::set<uint32_t> widgets = Banda(*t, 42, 172);
  EXPECT_EQ(widgets.count(kBlanco), 0u);
  EXPECT_EQ(Px(*t, 250, 210), 0x000000u);
  const uint32_t rellenos[6] = {0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00};
  for (int i = 0; i < 6; ++i) {
    const int x = (80 + 90 * i) * 256 / 641, y = 42 + (80 + 40 * i) * 172 / 433;
    EXPECT_EQ(Px(*t, x, y), rellenos[i]) << "widget " << i << " at " << x << "," << y;
    EXPECT_EQ(widgets.count(rellenos[i]), 1u);
  }

  t = b.Miniatura(b.docs() / "B.SIM", 128);
  ASSERT_TRUE(t);
  EXPECT_GT(Banda(*t, 30, 67).size(), 1u);

  std::vector<std::pair<std::string, uintmax_t>> despues;
  for (const auto& e : fs::directory_iterator(b.docs()))
    despues.emplace_back(e.path().filename().string() + Lee(e.path()), e.file_size());
  std::sort(despues.begin(), despues.end());
  EXPECT_EQ(antes, despues);
}

TEST(ProgramaEditor, AMissingInsertedSymbolShowsItsPlaceholder) {
  Banco b;
  Escribe_Pagina(b.docs() / "001.PAN", {Linea(10, 10, 100, 10), Instancia(5, 300, 150)});
  Escribe_Pagina(b.docs() / "002.PAN", {Linea(10, 10, 100, 10)});
  HBITMAP ausente = b.Miniatura(b.docs() / "001.PAN", 256);
  HBITMAP sin = b.Miniatura(b.docs() / "002.PAN", 256);
  Escribe_Pagina(b.docs() / "005.SIM", {Linea(0, 0, 40, 40), Linea(40, 0, 0, 40)}, "SIM");
  HBITMAP presente = b.Miniatura(b.docs() / "001.PAN", 256);
  ASSERT_TRUE(ausente && sin && presente);
  EXPECT_NE(Filas(*ausente, 61, 134), Filas(*sin, 61, 134));
  EXPECT_NE(Filas(*ausente, 61, 134), Filas(*presente, 61, 134));
}

// The address space a run may take: the editor's thumbnail run needs a small
// part of it; a file read without bound would pass it. Sanitizer builds
// reserve terabytes of shadow memory, so there the cap is left out (the
// bound still shows in the run ending at once with its answer).
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kConCota = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kConCota = false;
#else
constexpr bool kConCota = true;
#endif
#else
constexpr bool kConCota = true;
#endif
constexpr rlim_t kMemoria = rlim_t{1} << 30;

// A page folder as archives and downloads bring them: symbols that are a
// FIFO and a link to an endless device, a sparse 4 GB widget page, 4 KB of
// random bytes named as each kind of document. The editor's own thumbnail
// run and the thumbnailer end at once with their address space capped: the
// page is drawn, the two symbols as the placeholders of symbols that cannot
// be opened (the same picture as with the symbols missing); a document that
// cannot be read leaves no picture, so the thumbnailer fails and writes
// nothing.
TEST(ProgramaEditor, HostileFilesEndAtOnceWithBoundedMemory) {
  Banco b;
  const fs::path h = b.docs();
  const std::vector<Registro_Entidad> pagina{Linea(10, 10, 100, 10), Instancia(7, 200, 100), Instancia(8, 400, 200)};
  Escribe_Pagina(h / "001.PAN", pagina);
  fs::create_directories(b.tmp.ruta / "sin");
  Escribe_Pagina(b.tmp.ruta / "sin" / "001.PAN", pagina);
  ASSERT_EQ(::mkfifo((h / "007.SIM").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", h / "008.SIM");
  Escribe(h / "002.WGD", "0");
  fs::resize_file(h / "002.WGD", std::uintmax_t{4} << 30);
  std::mt19937 azar(92);
  std::string ruido(4096, '\0');
  for (char& c : ruido) c = static_cast<char>(azar());
  for (const char* n : {"003.PAN", "004.SIM", "005.WGD"}) Escribe(h / n, ruido);

  struct Caso {
    fs::path documento;
    bool dibujo;
  } casos[] = {
      {h / "001.PAN", true},  {b.tmp.ruta / "sin" / "001.PAN", true}, {h / "002.WGD", false},
      {h / "003.PAN", false}, {h / "004.SIM", false},                  {h / "005.WGD", false},
  };
  std::vector<std::vector<uint32_t>> dibujos;
  int n = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.documento.string());
    const std::string k = std::to_string(n++);
    // The editor's thumbnail run, as the thumbnailer starts it.
    const fs::path png = b.tmp.ruta / ("editor" + k + ".png");
    Orden e;
    e.args = {PX_PICTARO15_PROGRAM, "::Thumb::" + c.documento.string()};
    e.env["PX15_THUMBNAIL_FILE"] = png.string();
    e.env["HOME"] = (b.tmp.ruta / "home").string();
    e.env["XDG_CONFIG_HOME"] = (b.tmp.ruta / "config").string();
    e.env["XDG_DATA_HOME"] = (b.tmp.ruta / "data").string();
    e.env["XDG_RUNTIME_DIR"] = (b.tmp.ruta / "run").string();
    e.errores = b.tmp.ruta / ("editor" + k + ".txt");
    if (kConCota) e.limite_memoria = kMemoria;
    EXPECT_EQ(Ejecuta_Con_Plazo(e, 60), 0) << Lee(e.errores);
    EXPECT_EQ(fs::exists(png), c.dibujo);

    // The thumbnailer, as a file manager runs it.
    const fs::path out = b.salida() / ("t" + k + ".png");
    Orden o;
    o.args = {PX_THUMBNAILER, "-s", "256", c.documento.string(), out.string()};
    o.env = e.env;
    o.env.erase("PX15_THUMBNAIL_FILE");
    o.env["PX15_THUMBNAIL_EDITOR"] = PX_PICTARO15_PROGRAM;
    o.env["PX15_THUMBNAIL_TIMEOUT_MS"] = "60000";
    o.errores = b.tmp.ruta / ("thumbnailer" + k + ".txt");
    if (kConCota) o.limite_memoria = kMemoria;
    const int estado = Ejecuta_Con_Plazo(o, 90);
    const std::string error = Lee(o.errores);
    if (c.dibujo) {
      EXPECT_EQ(estado, 0) << error;
      HBITMAP t;
      ASSERT_EQ(px::gdi::ReadPng(out, t), px::gdi::PngResult::Ok);
      dibujos.push_back(Filas(*t, 61, 134));
    } else {
      EXPECT_EQ(estado, 1) << error;
      EXPECT_NE(error.find("the editor left no picture"), std::string::npos) << error;
      EXPECT_FALSE(fs::exists(out));
    }
  }
  // FIFO and device symbols are symbols that cannot be opened.
  ASSERT_EQ(dibujos.size(), 2u);
  EXPECT_TRUE(dibujos[0] == dibujos[1]);
  EXPECT_EQ(Nombres(h), (std::vector<std::string>{"001.PAN", "002.WGD", "003.PAN", "004.SIM", "005.WGD", "007.SIM",
                                                  "008.SIM"}));
}

}  // namespace

}  // namespace test_thumbnailer_editor
