// Encoding and decoding a widget page of 500 widgets in each file form; then
// reading time against the size of large WGD and DEF files.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Archivos.h"
#include "Codec.h"
#include "wgd15/Wgd15.h"
#include "widgets/Pagina_Widgets.h"

namespace {

// 500 widgets of the kinds both forms hold: statics, boxes of 3 buttons,
// values and LED bars, with 250 identifiers, so that a WGD page holds them all
// (it takes identifiers 1 to 255 only).
struct Pagina {
  std::vector<Registro_Widget> r;
  Registro_Widget pag{};
  explicit Pagina(bool def) {
    pic::Pagina_Widgets p;
    p.Modo_INT = def;
    int16_t id = 1;
    while (r.size() < 500) {
      const int k = static_cast<int>(r.size()) % 10;
      const int tipo = k < 5 ? 2 : k == 5 ? 5 : k < 9 ? 4 : (r.size() / 10) % 2 ? 3 : 7;
      Registro_Widget w{};
      p.Plantilla_Widget.Tipo = tipo;
      pic::Valores_Defecto_Widget(p, w);
      w.Tipo = tipo;
      w.ID = tipo == 2 ? 0 : static_cast<int16_t>(id <= 255 ? id++ : 0);
      w.X = static_cast<int32_t>(r.size() % 60) * 10;
      w.Y = static_cast<int32_t>(r.size() / 60) * 40;
      w.SX = 9, w.SY = 30;
      r.push_back(w);
    }
    // Buttons join the box before them; everything else sits on page 7.
    int16_t caja = 0;
    for (auto& w : r) {
      if (w.Tipo == 5) caja = w.ID;
      w.Padre = w.Tipo == 4 ? caja : (def ? 0 : 7);
    }
  }
  ~Pagina() {
    for (auto& w : r) pic::Libera_Textos(w);
  }
};

void Codifica(benchmark::State& state, bool def, int16_t modelo) {
  Pagina p(def);
  for (auto _ : state) {
    std::string salida;
    bool hay = false;
    const int32_t r = wgd::Codifica_Datos(def, 7, p.r.data(), static_cast<int32_t>(p.r.size()), p.pag, modelo, salida, hay);
    state.counters["result"] = r;
    benchmark::DoNotOptimize(salida.data());
  }
}

void Decodifica(benchmark::State& state, bool def, int16_t modelo) {
  Pagina p(def);
  std::string datos;
  bool hay = false;
  wgd::Codifica_Datos(def, 7, p.r.data(), static_cast<int32_t>(p.r.size()), p.pag, modelo, datos, hay);
  std::vector<Registro_Widget> leidos(wgd::kMaxRegistros);
  for (auto _ : state) {
    int32_t n = 0;
    int16_t m = 0;
    Registro_Widget pag{};
    benchmark::DoNotOptimize(wgd::Decodifica_Datos(datos, def, 7, leidos.data(), &n, &pag, &m));
    state.counters["widgets"] = n;
    for (int32_t i = 0; i < n; ++i) pic::Libera_Textos(leidos[i]);
  }
}

// ---------------------------------------------------------------- large files
//
// Reading must stay linear in the file: a window with many statics, one value
// that takes help at the end of the list, and a help table naming that value
// over and over, each half of the file. Every pair is looked up among all the
// widgets read before it.

std::string Wgd_Grande(size_t bytes) {
  wgd::Escritor_WGD w(0);
  w.Byte(110), w.Palabra(0), w.Palabra(1), w.Byte(7), w.Palabra(0), w.Byte(61), w.Byte(7), w.Palabra(0);
  wgd::Objeto_Widget o;
  wgd::Inicia_Ventana_Pagina(o, 7);
  w.Escribe_Widget(o, 0, 0);
  wgd::Widget_Defecto(o, wgd::T_ESTATICO, 7, false);
  o.caja = {10, 10, 89, 29};
  while (w.flujo.Contenido().size() < bytes / 2) w.Escribe_Widget(o, 0, 0);
  wgd::Widget_Defecto(o, wgd::T_VALOR, 7, false);
  o.id = 5;
  o.caja = {30, 30, 59, 49};
  w.Escribe_Widget(o, 0, 0);
  w.Byte(18), w.Byte(0), w.Palabra(0), w.Palabra(0);
  while (w.flujo.Contenido().size() < bytes) w.Byte(5), w.Byte(60), w.Byte(9);
  w.Byte(0);
  w.Byte(0), w.Byte(7), w.Palabra(0);
  std::string t = w.flujo.Contenido();
  w.flujo.Descarta();
  return t;
}

std::string Def_Grande(size_t bytes) {
  std::string t = "WG_WINDOW(wgen,1,0,0,0,640,432,GRIS_CL,WGFR_NADA);\n";
  while (t.size() < bytes / 2) t += "WG_STATIC(0,0,1,1,8,2,0,0,1,0,0,0,S);\n";
  t += "WG_VALUE2(5,WGFL_HELP,30,30,30,20,MAGENTA_CL,WGFR_NADA,1,NEGRO,WGTX_LEFT,DEF_FMT_ASC(3,4),WGFR_NADA,GRIS_OS,"
       "NEGRO,0);\nWG_HLPTBL2(0";
  while (t.size() < bytes) t += ",5,9";
  return t + ");\nWG_ENDWINDOW(1);\n";
}

void Decodifica_Grande(benchmark::State& state, bool def) {
  const std::string datos = def ? Def_Grande(static_cast<size_t>(state.range(0)))
                                : Wgd_Grande(static_cast<size_t>(state.range(0)));
  std::vector<Registro_Widget> leidos(wgd::kMaxRegistros);
  for (auto _ : state) {
    int32_t n = 0;
    int16_t m = 0;
    Registro_Widget pag{};
    if (wgd::Decodifica_Datos(datos, def, 7, leidos.data(), &n, &pag, &m) != WGD15_MAS_DE_501 || n != 501)
      state.SkipWithError("decode did not give 501 widgets and result 102");
    for (int32_t i = 0; i < n; ++i) pic::Libera_Textos(leidos[static_cast<size_t>(i)]);
    pic::Libera_Textos(pag);
  }
  state.SetComplexityN(static_cast<benchmark::IterationCount>(datos.size()));
  state.counters["file_KB"] = static_cast<double>(datos.size()) / 1e3;
}

}  // namespace

BENCHMARK_CAPTURE(Codifica, wgd3710, false, int16_t{0});
BENCHMARK_CAPTURE(Codifica, wgd3715, false, int16_t{1});
BENCHMARK_CAPTURE(Codifica, def, true, int16_t{0});
BENCHMARK_CAPTURE(Decodifica, wgd3710, false, int16_t{0});
BENCHMARK_CAPTURE(Decodifica, wgd3715, false, int16_t{1});
BENCHMARK_CAPTURE(Decodifica, def, true, int16_t{0});
BENCHMARK_CAPTURE(Decodifica_Grande, wgd, false)
    ->RangeMultiplier(2)
    ->Range(64 << 10, 8 << 20)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Decodifica_Grande, def, true)
    ->RangeMultiplier(2)
    ->Range(64 << 10, 8 << 20)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);
