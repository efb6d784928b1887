// DXF import throughput: a drawing of 10,000 lines and one of 1,000 mixed
// entities (lines, circles, texts, arcs, ellipses, polylines with bulges),
// imported into a fresh page each time; and R12 drawings of 100,000 and
// 200,000 lines, whose time and peak heap ("peak_MB", every allocation of the
// import counted) grow with the lines.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

// The heap in use and its peak, counted by the program's own operator new.
namespace {
// Bytes currently held through the operator new below, and the highest value that total has
// reached since Importa last reset it.
std::atomic<size_t> g_en_uso{0}, g_pico{0};
// Size of the header kept in front of each block; using the max_align_t alignment keeps the
// pointer handed out as aligned as the one malloc returned.
constexpr size_t kCabecera = alignof(std::max_align_t);
}  // namespace

// Each block is kCabecera bytes longer than asked, and its first word stores the requested size n,
// so delete can subtract the same amount without any lookup table.
void* operator new(size_t n) {
  void* p = std::malloc(n + kCabecera);
  if (!p) throw std::bad_alloc();
  *static_cast<size_t*>(p) = n;
  // ahora is the in-use total including this block. For example, with 1,000 bytes in use and a
  // 24-byte request, ahora is 1,024, and a peak of 900 is raised to it.
  const size_t ahora = g_en_uso.fetch_add(n, std::memory_order_relaxed) + n;
  size_t pico = g_pico.load(std::memory_order_relaxed);
  // compare_exchange_weak reloads pico when it fails, so the loop stops once the stored peak is at
  // least ahora, even when another thread raised it first.
  while (ahora > pico && !g_pico.compare_exchange_weak(pico, ahora, std::memory_order_relaxed)) {
  }
  // The caller gets the address just past the header.
  return static_cast<char*>(p) + kCabecera;
}
// Arrays share the same header and counting.
void* operator new[](size_t n) { return operator new(n); }
// The block was taken with malloc by the operator new above.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
  // Deleting null frees nothing and subtracts nothing.
  if (!p) return;
  // Step back to the pointer malloc returned and read the size that new stored there.
  char* b = static_cast<char*>(p) - kCabecera;
  g_en_uso.fetch_sub(*reinterpret_cast<size_t*>(b), std::memory_order_relaxed);
  std::free(b);
}
#pragma GCC diagnostic pop
void operator delete[](void* p) noexcept { operator delete(p); }
// The sized forms ignore their size argument and use the one in the header.
void operator delete(void* p, size_t) noexcept { operator delete(p); }
void operator delete[](void* p, size_t) noexcept { operator delete(p); }

#include "files/Dxf.h"
#include "Servicios_Prueba.h"

namespace {

// Builds DXF text as pairs of lines: a group code, then its value.
struct Escritor {
  std::string s;
  void g(int codigo, const std::string& v) {
    char c[8];
    // The code is right-aligned in three columns, so 8 becomes "  8" and 100 becomes "100".
    std::snprintf(c, sizeof c, "%3d\n", codigo);
    s += c;
    s += v;
    s += '\n';
  }
  // Entity 0 (i = 0) gets handle 256 in decimal text and layer 0, with colour 1. Two entities in
  // three go on CAPA1, and every fourth gets colour 1 + i % 9.
  void entidad(const char* nombre, int i) {
    g(0, nombre);
    g(5, std::to_string(0x100 + i));
    g(100, "AcDbEntity");
    g(8, i % 3 ? "CAPA1" : "0");
    if (i % 4 == 0) g(62, std::to_string(1 + i % 9));
  }
};

// std::to_string writes six decimals, so 10 becomes "10.000000".
std::string N(double v) { return std::to_string(v); }

// Writes the AC1015 header, a table of the two layers, then n entities. Without mezcla every
// entity is a line; with it, i % 6 cycles through line, circle, text, arc, ellipse and polyline.
std::string Dibujo(int n, bool mezcla) {
  Escritor w;
  w.g(0, "SECTION"), w.g(2, "HEADER"), w.g(9, "$ACADVER"), w.g(1, "AC1015");
  w.g(9, "$UCSORG"), w.g(10, "0"), w.g(20, "335"), w.g(30, "0"), w.g(0, "ENDSEC");
  w.g(0, "SECTION"), w.g(2, "TABLES"), w.g(0, "TABLE"), w.g(2, "LAYER");
  for (const char* capa : {"0", "CAPA1"}) {
    w.g(0, "LAYER"), w.g(100, "AcDbSymbolTableRecord"), w.g(100, "AcDbLayerTableRecord");
    w.g(2, capa), w.g(70, "0"), w.g(62, "7"), w.g(6, "DISCB15");
  }
  w.g(0, "ENDTAB"), w.g(0, "ENDSEC"), w.g(0, "SECTION"), w.g(2, "ENTITIES");
  for (int i = 0; i < n; ++i) {
    // x stays in 10..609 and y in 20..319. For i = 20, x = 10 + 740 % 600 = 150 and y = 20 + 1060
    // % 300 = 180.
    const double x = 10 + (i * 37) % 600, y = 20 + (i * 53) % 300;
    switch (mezcla ? i % 6 : 0) {
      case 0:
        w.entidad("LINE", i), w.g(100, "AcDbLine");
        w.g(10, N(x)), w.g(20, N(y)), w.g(30, "0.0"), w.g(11, N(x + 20.5)), w.g(21, N(y + 7.25)), w.g(31, "0.0");
        break;
      case 1:
        w.entidad("CIRCLE", i), w.g(100, "AcDbCircle");
        w.g(10, N(x)), w.g(20, N(y)), w.g(30, "0.0"), w.g(40, "12.5");
        break;
      case 2:
        w.entidad("TEXT", i), w.g(100, "AcDbText");
        w.g(10, N(x)), w.g(20, N(y)), w.g(30, "0.0"), w.g(40, "27.0"), w.g(1, "Temp %%d, A\xF1o"), w.g(100, "AcDbText");
        break;
      case 3:
        w.entidad("ARC", i), w.g(100, "AcDbCircle");
        w.g(10, N(x)), w.g(20, N(y)), w.g(30, "0.0"), w.g(40, "25.0"), w.g(100, "AcDbArc"), w.g(50, "10.0"), w.g(51, "135.0");
        break;
      case 4:
        w.entidad("ELLIPSE", i), w.g(100, "AcDbEllipse");
        w.g(10, N(x)), w.g(20, N(y)), w.g(30, "0.0"), w.g(11, "30.0"), w.g(21, "12.0"), w.g(31, "0.0");
        // Axis ratio 0.5, with parameters running from 0 to 2π: a whole ellipse.
        w.g(40, "0.5"), w.g(41, "0.0"), w.g(42, "6.283185307179586");
        break;
      default:
        // A closed polyline of six vertices whose y alternates between y and y + 15; only the
        // fourth vertex (k = 3) carries a bulge.
        w.entidad("LWPOLYLINE", i), w.g(100, "AcDbPolyline"), w.g(90, "6"), w.g(70, "1");
        for (int k = 0; k < 6; ++k) {
          w.g(10, N(x + 10 * k)), w.g(20, N(y + (k % 2) * 15));
          if (k == 3) w.g(42, "0.5");
        }
        break;
    }
  }
  w.g(0, "ENDSEC"), w.g(0, "EOF");
  return w.s;
}

// R12 (AC1009) as CAD programs write it: handles, no subclass markers. One
// line in ten lies on the page; the others are read and dropped by the
// screen test, so the figures are those of the reading.
std::string Dibujo_R12(int n) {
  Escritor w;
  w.g(0, "SECTION"), w.g(2, "HEADER"), w.g(9, "$ACADVER"), w.g(1, "AC1009");
  w.g(9, "$UCSORG"), w.g(10, "0.0"), w.g(20, "335.0"), w.g(30, "0.0"), w.g(0, "ENDSEC");
  w.g(0, "SECTION"), w.g(2, "TABLES"), w.g(0, "TABLE"), w.g(2, "LAYER"), w.g(70, "2");
  for (const char* capa : {"0", "CAPA1"}) w.g(0, "LAYER"), w.g(2, capa), w.g(70, "0"), w.g(62, "7"), w.g(6, "DISCB15");
  w.g(0, "ENDTAB"), w.g(0, "ENDSEC"), w.g(0, "SECTION"), w.g(2, "ENTITIES");
  for (int i = 0; i < n; ++i) {
    // Every i that is not a multiple of ten is shifted 1,000 units right, which puts nine lines in
    // ten off the page.
    const double x = 10 + (i * 37) % 600 + (i % 10 ? 1000 : 0), y = 20 + (i * 53) % 300;
    w.g(0, "LINE"), w.g(5, std::to_string(0x100 + i)), w.g(8, i % 3 ? "CAPA1" : "0");
    if (i % 4 == 0) w.g(62, std::to_string(1 + i % 9));
    w.g(10, N(x)), w.g(20, N(y)), w.g(30, "0.0"), w.g(11, N(x + 20.5)), w.g(21, N(y + 7.25)), w.g(31, "0.0");
  }
  w.g(0, "ENDSEC"), w.g(0, "EOF");
  return w.s;
}

// Each iteration imports into a fresh Banco. The entity count kept is the one from the last
// iteration.
void Importa(benchmark::State& state, const std::string& dxf) {
  const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(dxf.data()), dxf.size());
  int32_t entidades = 0;
  // The in-use total before the loop, which includes the DXF text, is the baseline. The peak is
  // reset to it, so peak_MB is the largest growth above it during any import, divided by 2^20.
  const size_t base = g_en_uso.load();
  g_pico.store(base);
  for (auto _ : state) {
    pic::prueba::Banco p;
    pic::Informe_DXF informe;
    const int16_t r = pic::Importa_DXF(p.ctx, bytes, informe);
    if (r != 0) state.SkipWithError("import failed");
    entidades = p.modelo.Lista_Entidades.count();
    benchmark::DoNotOptimize(entidades);
  }
  // Throughput is counted as iterations times the length of the DXF text.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(dxf.size()));
  state.counters["entities"] = entidades;
  state.counters["peak_MB"] = static_cast<double>(g_pico.load() - base) / (1 << 20);
}

void BM_Dxf_10000_Lines(benchmark::State& state) {
  // Static, so the text is built only once for all runs.
  static const std::string dxf = Dibujo(10000, false);
  Importa(state, dxf);
}
BENCHMARK(BM_Dxf_10000_Lines)->Unit(benchmark::kMillisecond);

void BM_Dxf_1000_Mixed(benchmark::State& state) {
  static const std::string dxf = Dibujo(1000, true);
  Importa(state, dxf);
}
BENCHMARK(BM_Dxf_1000_Mixed)->Unit(benchmark::kMillisecond);

void BM_Dxf_R12_Lines(benchmark::State& state) {
  // Rebuilt for each argument; its size lands in the baseline, not in peak_MB.
  const std::string dxf = Dibujo_R12(static_cast<int>(state.range(0)));
  Importa(state, dxf);
}
BENCHMARK(BM_Dxf_R12_Lines)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);

}  // namespace
