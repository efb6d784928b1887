// Encoding and decoding a widget page of 500 widgets in each file form.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Codec.h"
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

}  // namespace

BENCHMARK_CAPTURE(Codifica, wgd3710, false, int16_t{0});
BENCHMARK_CAPTURE(Codifica, wgd3715, false, int16_t{1});
BENCHMARK_CAPTURE(Codifica, def, true, int16_t{0});
BENCHMARK_CAPTURE(Decodifica, wgd3710, false, int16_t{0});
BENCHMARK_CAPTURE(Decodifica, wgd3715, false, int16_t{1});
BENCHMARK_CAPTURE(Decodifica, def, true, int16_t{0});
