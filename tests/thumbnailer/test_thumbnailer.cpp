// The thumbnailer's steps without processes, then the program with a fake
// editor: its command line, environment, output written in place, failures
// that leave OUTPUT alone, the time limit and the editor's end with it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <thread>

#include "Proceso.h"
#include "gdi/Dc.h"
#include "gdi/Png.h"
#include "px15shthb/Thumbnailer.h"

namespace test_thumbnailer {

namespace {

using namespace px15shthb;
using namespace prueba;
using px::gdi::HBITMAP;
using px::gdi::COLORREF;
using px::gdi::RGB;

// White in the 0xRRGGBB layout that Px returns; it is the thumbnail background outside the band.
constexpr uint32_t kBlanco = 0xFFFFFF;

// Reads a pixel as 0xRRGGBB from 32-bit rows of Width pixels each, dropping the top byte so alpha
// never matters.
uint32_t Px(const px::gdi::Bitmap& b, int x, int y) {
  return b.Bits32()[static_cast<size_t>(y) * static_cast<size_t>(b.Width()) + static_cast<size_t>(x)] & 0xFFFFFFu;
}
// Builds the same 0xRRGGBB layout Px returns, so expectations compare directly with it.
constexpr uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b) { return (r << 16) | (g << 8) | b; }

HBITMAP Imagen(int w, int h, COLORREF fondo) {
  HBITMAP b = px::gdi::CreateBitmap(w, h, 1, 32);
  b->Fill(fondo);
  return b;
}

// GetExtension takes the text after the last dot even when a slash follows, as in "wgd/g". Only
// pan, sim and wgd, in any case, get a template. wgd gives aspect 0 and every other extension
// gives 1.
TEST(Documento, ExtensionTemplateAndAspect) {
  struct Caso {
    const char* ruta;
    const char* extension;
    const char* plantilla;  // null: none
    int32_t aspecto;
  };
  const Caso casos[] = {
      {"/p/a.pan", "pan", ".PAN", 1},     {"/p/b.SIM", "SIM", ".SIM", 1}, {"/p/c.Wgd", "Wgd", ".WGD", 0},
      {"/p/d.WGD", "WGD", ".WGD", 0},     {"/p/e.def", "def", nullptr, 1}, {"/p/f.txt", "txt", nullptr, 1},
      {"/p/x.wgd/g", "wgd/g", nullptr, 1}, {"/p/noext", "", nullptr, 1},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.ruta);
    EXPECT_EQ(GetExtension(c.ruta), c.extension);
    EXPECT_EQ(PageAspectOf(GetExtension(c.ruta)), c.aspecto);
    const char* t = GetDocTemplateFor(c.ruta);
    if (c.plantilla)
      EXPECT_STREQ(t, c.plantilla);
    else
      EXPECT_EQ(t, nullptr);
  }
}

// Exactly four arguments are accepted, "-s" first, with a size from 1 to 4096 in plain digits.
// "+5", "12x" and an empty size are rejected.
TEST(Argumentos, OnlySizeInputOutputWithASizeFrom1To4096) {
  auto a = ParseArguments({"-s", "4096", "in.pan", "out.png"});
  ASSERT_TRUE(a);
  EXPECT_EQ(a->Size, 4096);
  EXPECT_EQ(a->Input, "in.pan");
  EXPECT_EQ(a->Output, "out.png");
  EXPECT_EQ(ParseArguments({"-s", "1", "i", "o"})->Size, 1);
  const std::vector<std::vector<std::string>> malos = {
      {},         {"-s", "0", "i", "o"},   {"-s", "4097", "i", "o"}, {"-s", "12x", "i", "o"}, {"-s", "+5", "i", "o"},
      {"-s", "", "i", "o"}, {"-s", "128", "i"}, {"-s", "128", "i", "o", "x"}, {"-x", "128", "i", "o"},
  };
  for (const auto& m : malos) EXPECT_FALSE(ParseArguments(m)) << m.size();
}

// For the page aspect, Height is the size times 336/641 truncated, and Top centres the band
// rounding down. For 96: 96·336/641 = 50.3 → 50, then (96 − 50)/2 = 23. For 128: 67 rows, then
// (128 − 67)/2 = 30.5 → 30.
TEST(Miniatura, BandHeightAndTop) {
  struct Caso {
    int32_t size, alto_pagina, arriba_pagina, alto_widgets, arriba_widgets;
  };
  const Caso casos[] = {{96, 50, 23, 64, 16},
                        {128, 67, 30, 86, 21},
                        {256, 134, 61, 172, 42},
                        {512, 268, 122, 345, 83},
                        {1024, 536, 244, 691, 166}};
  for (const Caso& c : casos) {
    EXPECT_EQ(BandOf(1, c.size).Height, c.alto_pagina) << c.size;
    EXPECT_EQ(BandOf(1, c.size).Top, c.arriba_pagina) << c.size;
    EXPECT_EQ(BandOf(0, c.size).Height, c.alto_widgets) << c.size;
    EXPECT_EQ(BandOf(0, c.size).Top, c.arriba_widgets) << c.size;
  }
  // A non-square thumbnail: the band spans every column.
  for (int32_t aspecto : {1, 0}) {
    ExtractState st;
    st.PageAspect = aspecto;
    HBITMAP t = CreateThumbnail(st, Imagen(641, 336, RGB(0, 0, 0)), 200, 100);
    ASSERT_TRUE(t);
    EXPECT_EQ(st.ThumbWidth, 200);
    EXPECT_EQ(st.ThumbHeight, 100);
    // The band follows the thumbnail height, not its width. For the page, 100·336/641 → 52 rows
    // from (100 − 52)/2 = 24, so rows 24 to 75. For widgets, the band takes 67 rows, rows 16 to
    // 82.
    const int primera = aspecto == 1 ? 24 : 16, ultima = aspecto == 1 ? 75 : 82;
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 200; ++x)
        ASSERT_EQ(Px(*t, x, y), y >= primera && y <= ultima ? 0u : kBlanco) << aspecto << " " << x << "," << y;
  }
}

// Shrinking averages source pixels, so a one-pixel white line survives as a lighter blue instead
// of vanishing.
TEST(Miniatura, AveragedStretchKeepsThinLines) {
  ExtractState st;  // page aspect
  HBITMAP columna = Imagen(641, 336, RGB(0, 0, 128));
  for (int y = 0; y < 336; ++y) columna->SetPixel(320, y, RGB(255, 255, 255));
  HBITMAP t = CreateThumbnail(st, columna, 96, 96);
  ASSERT_TRUE(t);
  for (int y = 0; y < 96; ++y)
    for (int x = 0; x < 96; ++x) {
      // The band is rows 23 to 72. Column 48 averages seven source columns, one of them white:
      // (6·128 + 255)/7 ≈ 146 for blue and 255/7 ≈ 36 for red and green.
      const uint32_t esperado = (y < 23 || y > 72) ? kBlanco : x == 48 ? Rgb(36, 36, 146) : Rgb(0, 0, 128);
      ASSERT_EQ(Px(*t, x, y), esperado) << x << "," << y;
    }

  HBITMAP fila = Imagen(641, 336, RGB(0, 0, 128));
  for (int x = 0; x < 641; ++x) fila->SetPixel(x, 168, RGB(255, 255, 255));
  t = CreateThumbnail(st, fila, 96, 96);
  for (int x = 0; x < 96; ++x) {
    // Source row 168 of 336 falls into band row 25, that is thumbnail row 48, averaged over six
    // rows. That gives 255/6 ≈ 43 and (5·128 + 255)/6 ≈ 149.
    ASSERT_EQ(Px(*t, x, 48), Rgb(43, 43, 149)) << x;
    ASSERT_EQ(Px(*t, x, 47), Rgb(0, 0, 128)) << x;
  }

  // The band here covers rows 244 to 779. Source column 320 of 641 spans 320·1024/641 ≈ 511.2 to
  // 512.8, so it lands in columns 511 and 512.
  t = CreateThumbnail(st, columna, 1024, 1024);  // growing: nearest pixel
  for (int y = 0; y < 1024; ++y)
    for (int x = 0; x < 1024; ++x) {
      const bool banda = y >= 244 && y < 780;
      const uint32_t esperado = !banda || x == 511 || x == 512 ? kBlanco : Rgb(0, 0, 128);
      ASSERT_EQ(Px(*t, x, y), esperado) << x << "," << y;
    }

  // 2^26 pixels into one: the sums need 64 bits.
  t = CreateThumbnail(st, Imagen(8192, 8192, RGB(200, 100, 50)), 2, 2);
  // At size 2 the page band is 2·336/641 → 1 row at top (2 − 1)/2 = 0. Row 0 is therefore the
  // picture colour and row 1 is background.
  EXPECT_EQ(Px(*t, 0, 0), Rgb(200, 100, 50));
  EXPECT_EQ(Px(*t, 1, 0), Rgb(200, 100, 50));
  EXPECT_EQ(Px(*t, 0, 1), kBlanco);
  EXPECT_EQ(Px(*t, 1, 1), kBlanco);
}

// ---- The program with the fake editor -----------------------------------------

struct Banco {
  // Each bench owns a temporary folder removed with it. entrada and salida are created inside it,
  // while registro and errores are written by the runs.
  Carpeta tmp;
  fs::path entrada() const { return tmp.ruta / "in"; }
  fs::path salida() const { return tmp.ruta / "out"; }
  fs::path registro() const { return tmp.ruta / "registro.txt"; }
  fs::path errores() const { return tmp.ruta / "errores.txt"; }
  Banco() {
    fs::create_directories(entrada());
    fs::create_directories(salida());
  }
  // A document whose text tells the fake what to do.
  fs::path Documento(const std::string& nombre, const std::string& orden) const {
    const fs::path p = entrada() / nombre;
    Escribe(p, orden + "\n");
    return p;
  }
  // The fake editor is named through PX15_THUMBNAIL_EDITOR. It appends to registro, so a test that
  // runs it more than once removes registro between runs.
  Orden Miniatura(const std::string& size, const std::string& in, const std::string& out) const {
    Orden o;
    o.args = {PX_THUMBNAILER, "-s", size, in, out};
    o.env["PX15_THUMBNAIL_EDITOR"] = PX_FAKE_EDITOR;
    o.env["PX_FAKE_RECORD"] = registro().string();
    o.errores = errores();
    return o;
  }
  // Returns the rest of each record line that starts with the key and a blank, in the order the
  // fake wrote them.
  std::vector<std::string> Registro(const std::string& clave) const {
    std::vector<std::string> v;
    std::istringstream in(Lee(registro()));
    for (std::string l; std::getline(in, l);)
      if (l.rfind(clave + " ", 0) == 0) v.push_back(l.substr(clave.size() + 1));
    return v;
  }
  // nullopt means the variable was absent from the environment the fake recorded.
  std::optional<std::string> Variable(const std::string& nombre) const {
    for (const std::string& e : Registro("env"))
      if (e.rfind(nombre + "=", 0) == 0) return e.substr(nombre.size() + 1);
    return std::nullopt;
  }
};

HBITMAP LeePng(const std::string& bytes) {
  HBITMAP b;
  // The result of ReadPngMemory is not checked here; Es_Columna_96 asserts that a bitmap came
  // back.
  px::gdi::ReadPngMemory(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), b);
  return b;
}

// The 96 x 96 thumbnail of the white-column picture.
void Es_Columna_96(const HBITMAP& t) {
  // These are the same sample points as the averaged-stretch test. Column 48 carries the line
  // inside the band, and rows 10 and 80 lie outside it.
  ASSERT_TRUE(t);
  ASSERT_EQ(t->Width(), 96);
  ASSERT_EQ(t->Height(), 96);
  EXPECT_EQ(Px(*t, 48, 10), kBlanco);
  EXPECT_EQ(Px(*t, 48, 30), Rgb(36, 36, 146));
  EXPECT_EQ(Px(*t, 47, 30), Rgb(0, 0, 128));
  EXPECT_EQ(Px(*t, 47, 80), kBlanco);
}

TEST(Programa, StartsTheEditorWithAnArgumentVectorAndAPrivatePicture) {
  Banco b;
  // Blanks, quotes and $HOME in the second name check that the document path reaches the editor as
  // one unexpanded argument.
  const std::vector<std::string> nombres = {"a.pan", "blank and \"quote\" $HOME.pan"};
  for (const std::string& nombre : nombres) {
    SCOPED_TRACE(nombre);
    fs::remove(b.registro());
    b.Documento(nombre, "white-column");
    Orden o = b.Miniatura("96", "in/" + nombre, (b.salida() / "t.png").string());
    o.directorio = b.tmp.ruta;  // a relative INPUT
    // QT_QPA_PLATFORM passes through unchanged, while QT_QPA_PLATFORMTHEME is removed. The
    // caller's PX15_THUMBNAIL_FILE is replaced by a private picture path.
    o.env["QT_QPA_PLATFORM"] = "wayland";
    o.env["QT_QPA_PLATFORMTHEME"] = "gtk3";
    o.env["PX15_THUMBNAIL_FILE"] = "/tmp/the-callers-own.png";
    // A usable runtime folder is passed on; one that is not there is replaced by the private folder.
    const bool runtime_propio = nombre == nombres[0];
    const fs::path runtime = b.tmp.ruta / "run";
    fs::create_directories(runtime);
    fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
    o.env["XDG_RUNTIME_DIR"] = runtime_propio ? runtime.string() : "/nonexistent/run";
    ASSERT_EQ(Ejecuta(o), 0) << Lee(b.errores());
    EXPECT_EQ(b.Registro("argc"), std::vector<std::string>{"2"});
    EXPECT_EQ(b.Registro("argv"),
              (std::vector<std::string>{PX_FAKE_EDITOR, "::Thumb::" + (b.entrada() / nombre).string()}));
    const auto png = b.Variable("PX15_THUMBNAIL_FILE");
    ASSERT_TRUE(png);
    // The picture path's grandparent is the OUTPUT folder, so the private folder is made beside
    // OUTPUT.
    EXPECT_EQ(fs::path(*png).parent_path().parent_path(), b.salida());
    EXPECT_EQ(fs::path(*png).filename(), "picture.png");
    EXPECT_EQ(b.Variable("XDG_RUNTIME_DIR"),
              runtime_propio ? runtime.string() : fs::path(*png).parent_path().string());
    EXPECT_EQ(b.Variable("QT_QPA_PLATFORM"), "wayland");
    EXPECT_FALSE(b.Variable("QT_QPA_PLATFORMTHEME"));
    // The editor's standard input is at its end.
    EXPECT_EQ(b.Registro("stdin"), std::vector<std::string>{"eof"});
    Es_Columna_96(LeePng(Lee(b.salida() / "t.png")));
    // After the run, only OUTPUT remains, so the private folder has been removed.
    EXPECT_EQ(Nombres(b.salida()), std::vector<std::string>{"t.png"});
    fs::remove(b.salida() / "t.png");
  }
  // Files the editor leaves beside its picture go with the private folder.
  b.Documento("l.pan", "litter");
  ASSERT_EQ(Ejecuta(b.Miniatura("96", (b.entrada() / "l.pan").string(), (b.salida() / "t.png").string())), 0);
  EXPECT_EQ(Nombres(b.salida()), std::vector<std::string>{"t.png"});
}

// An existing OUTPUT keeps its inode, and a descriptor opened before the run reads the new bytes.
// So the file is rewritten in place rather than replaced by another file.
TEST(Programa, WritesAnExistingOutputInPlace) {
  Banco b;
  const fs::path in = b.Documento("a.pan", "white-column");
  const fs::path out = b.salida() / "tumbler-abc123.png";
  // Held open by the caller before the run, read afterwards through that descriptor.
  Escribe(out, "");
  const int fd = open(out.c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  struct stat antes {};
  ASSERT_EQ(fstat(fd, &antes), 0);
  ASSERT_EQ(Ejecuta(b.Miniatura("96", in.string(), out.string())), 0) << Lee(b.errores());
  std::string bytes;
  char buf[4096];
  for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;) bytes.append(buf, static_cast<size_t>(n));
  struct stat despues {};
  ASSERT_EQ(stat(out.c_str(), &despues), 0);
  close(fd);
  EXPECT_EQ(despues.st_ino, antes.st_ino);
  Es_Columna_96(LeePng(bytes));
  // Bytes 24 and 25 of a PNG are the IHDR bit depth and colour type.
  EXPECT_EQ(bytes.substr(24, 2), std::string("\x08\x02", 2));  // 8-bit RGB

  // Older, longer bytes are replaced whole in the same file.
  Escribe(out, std::string(100000, 'x'));
  ASSERT_EQ(stat(out.c_str(), &antes), 0);
  // The shorter thumbnail must leave none of the 100000 old bytes behind.
  ASSERT_EQ(Ejecuta(b.Miniatura("96", in.string(), out.string())), 0);
  ASSERT_EQ(stat(out.c_str(), &despues), 0);
  EXPECT_EQ(despues.st_ino, antes.st_ino);
  Es_Columna_96(LeePng(Lee(out)));

  // A missing OUTPUT is created, with no temporary file left.
  const fs::path nueva = b.salida() / "new.png";
  ASSERT_EQ(Ejecuta(b.Miniatura("96", in.string(), nueva.string())), 0);
  Es_Columna_96(LeePng(Lee(nueva)));
  EXPECT_EQ(Nombres(b.salida()), (std::vector<std::string>{"new.png", "tumbler-abc123.png"}));

  // A file size limit: a write failure, OUTPUT emptied, no signal death.
  b.Documento("s.pan", "small");
  Orden o = b.Miniatura("1024", (b.entrada() / "s.pan").string(), out.string());
  // Passing RLIMIT_FSIZE raises SIGXFSZ, whose default action ends the process. Exit 1, instead of
  // 128 plus the signal, shows the failed write was reported.
  o.limite_archivo = 1000;
  o.env["PX_FAKE_RECORD"] = "/dev/null";  // the fake's own record would pass the limit
  EXPECT_EQ(Ejecuta(o), 1) << Lee(b.errores());
  // Here OUTPUT ends empty, unlike the failures before writing, which keep the old bytes.
  EXPECT_EQ(fs::file_size(out), 0u);
  EXPECT_EQ(Nombres(b.salida()), (std::vector<std::string>{"new.png", "tumbler-abc123.png"}));
}

// Each case fails before any picture is written. OUTPUT keeps its old bytes, no file is added
// beside it, and standard error names the input file.
TEST(Programa, EveryFailureExitsOneAndLeavesOutputAsItWas) {
  Banco b;
  const fs::path bueno = b.Documento("a.pan", "white-column");
  const fs::path archivo = b.Documento("plain.pan", "white-column");
  fs::create_directories(b.entrada() / "carpeta.pan");
  for (const char* orden : {"abort", "nothing", "cut", "text"}) b.Documento(std::string(orden) + ".pan", orden);
  b.Documento("x.txt", "white-column");
  b.Documento("x.def", "white-column");
  const std::string viejo = "older bytes";
  const fs::path existente = b.salida() / "old.png";
  fs::create_directories(b.salida() / "folder.png");
  struct Caso {
    const char* nombre;
    std::string entrada;
    std::string salida;  // empty: the existing OUTPUT
    std::map<std::string, std::optional<std::string>> env;
  };
  const std::string falta = (b.salida() / "none.png").string();
  // falta is used with the document that writes nothing, to show a missing OUTPUT is not created
  // on failure.
  const std::vector<Caso> casos = {
      {"editor naming nothing", bueno, "", {{"PX15_THUMBNAIL_EDITOR", (b.tmp.ruta / "no-editor").string()}}},
      {"no editor beside the program", bueno, "", {{"PX15_THUMBNAIL_EDITOR", std::nullopt}}},
      {"editor aborts", (b.entrada() / "abort.pan").string(), "", {}},
      {"editor writes nothing", (b.entrada() / "nothing.pan").string(), "", {}},
      {"cut picture", (b.entrada() / "cut.pan").string(), "", {}},
      {"text picture", (b.entrada() / "text.pan").string(), "", {}},
      {"missing input", (b.entrada() / "missing.pan").string(), "", {}},
      {"input a folder", (b.entrada() / "carpeta.pan").string(), "", {}},
      {"input below a file", (archivo / "a.pan").string(), "", {}},
      {"no template (txt)", (b.entrada() / "x.txt").string(), "", {}},
      {"no template (def)", (b.entrada() / "x.def").string(), "", {}},
      {"output below a file", bueno, (b.salida() / "old.png" / "t.png").string(), {}},
      {"output a folder", bueno, (b.salida() / "folder.png").string(), {}},
      {"missing output stays missing", (b.entrada() / "nothing.pan").string(), falta, {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    // The old bytes are rewritten before each case, so a case that changed OUTPUT cannot hide
    // behind the one before.
    Escribe(existente, viejo);
    fs::remove(b.errores());
    Orden o = b.Miniatura("96", c.entrada, c.salida.empty() ? existente.string() : c.salida);
    for (const auto& [k, v] : c.env) o.env[k] = v;
    EXPECT_EQ(Ejecuta(o), 1);
    EXPECT_EQ(Lee(existente), viejo);
    // folder.png is the folder made for the "output a folder" case; nothing else may appear.
    EXPECT_EQ(Nombres(b.salida()), (std::vector<std::string>{"folder.png", "old.png"}));
    const std::string err = Lee(b.errores());
    EXPECT_NE(err.find("thumbpx15shthb: "), std::string::npos) << err;
    EXPECT_NE(err.find(fs::path(c.entrada).filename().string()), std::string::npos) << err;
  }
}

// Bad command lines exit 2 and print the usage line first, before any editor starts.
TEST(Programa, WrongCommandLinesExitTwoWithTheUsageLine) {
  Banco b;
  const std::vector<std::vector<std::string>> malos = {
      {}, {"-s", "0", "a.pan", "o.png"}, {"-s", "4097", "a.pan", "o.png"}, {"-s", "12x", "a.pan", "o.png"},
      {"-s", "96", "a.pan"}, {"-s", "96", "a.pan", "o.png", "x"}};
  for (const auto& m : malos) {
    // Miniatura is used only for the environment and error file; its arguments are replaced below.
    Orden o = b.Miniatura("", "", "");
    o.args = {PX_THUMBNAILER};
    o.args.insert(o.args.end(), m.begin(), m.end());
    fs::remove(b.errores());
    EXPECT_EQ(Ejecuta(o), 2) << m.size();
    EXPECT_EQ(Lee(b.errores()).rfind("usage: thumbpx15shthb -s SIZE INPUT OUTPUT", 0), 0u) << Lee(b.errores());
    // The fake always creates registro, so its absence shows the editor never ran.
    EXPECT_FALSE(fs::exists(b.registro()));
  }
}

// The process ids the sleeping fake recorded, once it did.
std::pair<pid_t, pid_t> Pids(const Banco& b) {
  // Polls up to 1000 times, 10 ms apart, about ten seconds in all; {0, 0} means the fake never
  // recorded.
  for (int i = 0; i < 1000; ++i) {
    const auto p = b.Registro("pid"), c = b.Registro("child");
    if (!p.empty() && !c.empty()) return {std::stoi(p[0]), std::stoi(c[0])};
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return {0, 0};
}

// Vivo counts a zombie as gone, so a child that is not yet reaped still counts as ended.
bool Termina_En(pid_t pid, double segundos) {
  const double fin = Ahora() + segundos;
  while (Ahora() < fin) {
    if (!Vivo(pid)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return !Vivo(pid);
}

// With a 300 ms limit, the run must end with 1 in under two seconds although the fake sleeps 60.
// Both the fake and its child must be gone within a second.
TEST(Programa, AHungEditorIsKilledWithItsChildrenAndDiesWithTheThumbnailer) {
  Banco b;
  const fs::path in = b.Documento("z.pan", "sleep");
  Orden o = b.Miniatura("96", in.string(), (b.salida() / "t.png").string());
  o.env["PX15_THUMBNAIL_TIMEOUT_MS"] = "300";
  const double t0 = Ahora();
  const pid_t pid = Lanza(o);
  const auto [fake, hijo] = Pids(b);
  ASSERT_GT(fake, 0);
  // Espera reaps only the thumbnailer; the fake and its child are watched through /proc.
  EXPECT_EQ(Espera(pid), 1);
  EXPECT_LT(Ahora() - t0, 2.0);
  EXPECT_TRUE(Termina_En(fake, 1.0));
  EXPECT_TRUE(Termina_En(hijo, 1.0));
  EXPECT_NE(Lee(b.errores()).find("did not end"), std::string::npos) << Lee(b.errores());
  // Nothing is left in salida after the kill, not even the private folder.
  EXPECT_TRUE(Nombres(b.salida()).empty());

  // The thumbnailer killed outright: the editor goes with it.
  fs::remove(b.registro());
  // The long limit means only the SIGKILL below can end this run.
  o.env["PX15_THUMBNAIL_TIMEOUT_MS"] = "60000";
  const pid_t otro = Lanza(o);
  const auto [fake2, hijo2] = Pids(b);
  ASSERT_GT(fake2, 0);
  kill(otro, SIGKILL);
  // SIGKILL cannot be handled, so the thumbnailer runs no cleanup of its own; the fake must still
  // end within a second.
  EXPECT_EQ(Espera(otro), 128 + SIGKILL);
  EXPECT_TRUE(Termina_En(fake2, 1.0));
  kill(hijo2, SIGKILL);  // a grandchild is not the thumbnailer's to end here
}

}  // namespace

}  // namespace test_thumbnailer
