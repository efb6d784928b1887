// Decoding and encoding a full page: 800 records, among them polylines of 256
// points and texts. Reports MB/s of file text. Then reading time against the
// size of large pages and symbols.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

#include "SysString.h"
#include "px15/Codec.h"

namespace {

// The shared page is generated with a fixed seed, so every run encodes the same 800 records, in a
// fresh temporary directory.
struct Pagina {
  std::string dir;
  std::vector<Registro_Entidad> regs = std::vector<Registro_Entidad>(800);
  Registro_Pagina_PAN pagina{};
  int16_t cuenta = 800;

  Pagina() {
    std::string plantilla = (std::filesystem::temp_directory_path() / "benchpx15XXXXXX").string();
    // mkdtemp rewrites the XXXXXX in place, which is why it gets a mutable copy.
    dir = std::string(mkdtemp(plantilla.data())) + "/";
    std::mt19937 rng(7);
    auto entre = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); };
    pagina.Color_Fondo = 0x800000;
    pagina.Color = pagina.Color_Relleno = 0xFFFFFF;
    for (int i = 0; i < 800; ++i) {
      Registro_Entidad& r = regs[static_cast<size_t>(i)];
      r.Grupo = 300;
      r.Color = (i % 3) ? 0xFFFFFF : 0x0000FF;
      r.Color_Relleno = 0x00FF00;
      r.Tipo_Linea = static_cast<int16_t>(i % 2);
      for (auto& p : r.Puntos) p = {static_cast<int16_t>(entre(0, 639)), static_cast<int16_t>(entre(0, 335))};
      switch (i % 4) {
        case 0: {  // polyline of 256 points
          r.Tipo = 2;
          // A random walk whose steps of up to 100 can carry points outside the 0..639 and 0..335
          // ranges used for Puntos.
          Punto_Lista p{entre(200, 400), entre(100, 200)};
          for (int k = 0; k < 256; ++k) {
            r.Lista_Puntos[k] = p;
            p.X += entre(-100, 100);
            p.Y += entre(-100, 100);
          }
          r.Ultimo_Punto = 255;
          break;
        }
        case 1: {  // text of 60 characters
          r.Tipo = 11;
          std::u16string t;
          for (int k = 0; k < 60; ++k) t.push_back(static_cast<char16_t>(entre(32, 126)));
          r.Texto = px::sysstr_make(t);
          break;
        }
        case 2: r.Tipo = 6; break;
        // i = 3 gives Tipo 1 and i = 7 gives Tipo 9.
        default: r.Tipo = static_cast<int16_t>(i % 8 == 3 ? 1 : 9); break;
      }
    }
  }
  ~Pagina() {
    for (auto& r : regs) sysstr_free(r.Texto);
    std::filesystem::remove_all(dir);
  }
};

// A function-local static, so the page is built once, on first use, and shared by every benchmark.
Pagina& pagina() {
  static Pagina p;
  return p;
}

void Codifica(benchmark::State& state) {
  Pagina& p = pagina();
  px15::Estado_Px15 st;
  const std::string path = p.dir + "001.pan";
  int16_t modelo = static_cast<int16_t>(state.range(0));
  for (auto _ : state) {
    // The count is passed by pointer, so it is reset on every iteration.
    int16_t cuenta = p.cuenta;
    if (px15::Codifica_Entidades(st, path.c_str(), "PAN", p.regs.data(), &cuenta, &p.pagina, 0, &modelo) != 1)
      state.SkipWithError("encode failed");
  }
  const double bytes = static_cast<double>(std::filesystem::file_size(path));
  // The size of the last written file times the iteration count, reported as a rate over the
  // measured time.
  state.counters["MB/s"] = benchmark::Counter(bytes * state.iterations() / 1e6, benchmark::Counter::kIsRate);
  state.counters["file_KB"] = bytes / 1e3;
}

void Decodifica(benchmark::State& state) {
  Pagina& p = pagina();
  px15::Estado_Px15 st;
  const std::string path = p.dir + "002.pan";
  int16_t modelo = static_cast<int16_t>(state.range(0));
  int16_t cuenta = p.cuenta;
  // The file is written once before the loop, so only decoding is timed.
  px15::Codifica_Entidades(st, path.c_str(), "PAN", p.regs.data(), &cuenta, &p.pagina, 0, &modelo);
  std::vector<Registro_Entidad> salida(800);
  Registro_Pagina_PAN pag{};
  for (auto _ : state) {
    int16_t n = 0, m = 0;
    if (px15::Decodifica_Entidades(st, path.c_str(), "PAN", salida.data(), &n, &pag, 1, &m) != 0)
      state.SkipWithError("decode failed");
  }
  for (auto& r : salida) sysstr_free(r.Texto);
  sysstr_free(pag.Comentario);
  const double bytes = static_cast<double>(std::filesystem::file_size(path));
  state.counters["MB/s"] = benchmark::Counter(bytes * state.iterations() / 1e6, benchmark::Counter::kIsRate);
  state.counters["file_KB"] = bytes / 1e3;
}

BENCHMARK(Codifica)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Decodifica)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);


// ---------------------------------------------------------------- large files
//
// Reading time must grow with the file, not with its square: a page of N
// bytes of line opcodes, and a page holding one instance of a symbol whose
// file is N bytes of line opcodes. Both decode to 800 records (result 18).

// Nibble text of bytes, CR LF after every 200 characters, after a comment line.
std::string Archivo_Nibbles(const std::vector<uint8_t>& v) {
  // Each byte becomes two characters, '0' plus each nibble, high nibble first, so 0xA5 gives ":5".
  std::string t = "%,\r\n";
  t.reserve(v.size() * 2 + v.size() / 100 + 8);
  int col = 0;
  for (uint8_t x : v) {
    for (int nib : {x >> 4, x & 15}) {
      t.push_back(static_cast<char>(0x30 + nib));
      if (++col == 200) {
        t += "\r\n";
        col = 0;
      }
    }
  }
  return t;
}

// Byte-form lines (opcode 33) going back and forth, about `bytes` of text.
void Lineas(std::vector<uint8_t>& v, size_t bytes) {
  // Three-byte groups are appended until the nibble text (two characters per byte) reaches bytes,
  // counting what v already holds. Starting empty with bytes = 12, this gives 6 bytes and then the
  // trailing 0.
  for (size_t i = 0; v.size() * 2 < bytes; ++i) {
    const uint8_t d = i % 2 ? 0xFF : 1;
    v.insert(v.end(), {33, d, d});
  }
  v.push_back(0);
}

std::vector<uint8_t> Cabecera_Pagina() {
  return {100, 1, 50, 240, 93, 0xFF, 0, 0, 0, 0, 2, 127, 1, 79, 30, 0, 0, 0, 0, 24, 0, 0, 0, 0, 2, 127, 1, 79,
          21, 255, 22, 0};
}

struct Archivos_Grandes {
  std::string dir;
  Archivos_Grandes() {
    std::string plantilla = (std::filesystem::temp_directory_path() / "benchpx15bigXXXXXX").string();
    dir = std::string(mkdtemp(plantilla.data())) + "/";
  }
  ~Archivos_Grandes() { std::filesystem::remove_all(dir); }
  void Escribe(const std::string& nombre, const std::string& t) const {
    std::ofstream(dir + nombre, std::ios::binary) << t;
  }
};

// Each argument gets its own temporary directory and files, written before the timed loop.
void Decodifica_Grande(benchmark::State& state, bool en_simbolo) {
  const Archivos_Grandes a;
  const size_t bytes = static_cast<size_t>(state.range(0));
  std::vector<uint8_t> pagina = Cabecera_Pagina();
  size_t tamano;
  // In the symbol case the lines go into the symbol file, and tamano is that file's text size, so
  // the complexity fit follows the symbol and not the page.
  if (en_simbolo) {
    pagina.insert(pagina.end(), {103, 7, 0});
    std::vector<uint8_t> simbolo = {101, 7, 1, 21, 0xFF, 21, 255, 22, 0};
    Lineas(simbolo, bytes);
    const std::string t = Archivo_Nibbles(simbolo);
    a.Escribe("007.SIM", t);
    tamano = t.size();
  } else {
    Lineas(pagina, bytes);
  }
  const std::string t = Archivo_Nibbles(pagina);
  a.Escribe("001.pan", t);
  if (!en_simbolo) tamano = t.size();
  const std::string path = a.dir + "001.pan";
  std::vector<Registro_Entidad> salida(800);
  Registro_Pagina_PAN pag{};
  px15::Estado_Px15 st;
  for (auto _ : state) {
    int16_t n = 0, m = 0;
    // Success here means exactly 800 records and the result Res_Demasiados_Registros.
    if (px15::Decodifica_Entidades(st, path.c_str(), "PAN", salida.data(), &n, &pag, 1, &m) !=
            px15::Res_Demasiados_Registros ||
        n != 800)
      state.SkipWithError("decode did not give 800 records and result 18");
  }
  for (auto& r : salida) sysstr_free(r.Texto);
  sysstr_free(pag.Comentario);
  state.SetComplexityN(static_cast<benchmark::IterationCount>(tamano));
  state.counters["file_KB"] = static_cast<double>(tamano) / 1e3;
}

// Sizes double from 64 KiB to 8 MiB (eight sizes), and the times are fitted to a linear curve.
BENCHMARK_CAPTURE(Decodifica_Grande, page, false)
    ->RangeMultiplier(2)
    ->Range(64 << 10, 8 << 20)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Decodifica_Grande, symbol, true)
    ->RangeMultiplier(2)
    ->Range(64 << 10, 8 << 20)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);
}  // namespace
