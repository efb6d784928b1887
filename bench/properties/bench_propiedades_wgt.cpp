// Filling the widget grid for large selections: time per fill.
#include <benchmark/benchmark.h>

#include "PaletaCNC.h"
#include "PropertyGridCore.h"
#include "TextosRecurso.h"
#include "properties/Propiedades_WGT.h"

namespace {

using namespace pic;

struct Banco {
  zkprop::PropertyGridCore rejilla{nullptr, nullptr, nullptr};
  Pagina_Widgets pagina;
  Lista_Propiedades_WGT lista;
  Paleta_Colores paleta = px::kPaletaEditor;
  Estado_Propiedades_WGT estado;
  Banco() { rejilla.InitControl(); }
  void Anade(int32_t tipo, int32_t i) {
    Registro_Widget r{};
    r.Tipo = tipo;
    r.X = i % 600;
    r.Y = i / 600;
    r.SX = 40;
    r.SY = 20;
    r.Font = 1;
    r.Formato = 2;
    r.ID = static_cast<int16_t>(i % 255 + 1);
    Asigna_Texto(r.NTexto, u"1;2;3;0;0;0;0;0;0;0");
    pagina.Seleccion_Widgets.add(pagina.Lista_Widgets.add(r));
  }
  void Rellena() {
    Contexto_Propiedades_WGT c{rejilla, pagina, lista, paleta, kBaseEspanol, estado, nullptr, nullptr};
    Gestiona_Propiedades_WGT(c);
  }
};

void BM_Relleno_500_Mezcla(benchmark::State& st) {
  Banco b;
  for (int32_t i = 0; i < 500; ++i) b.Anade(1 + i % 8, i);
  for (auto _ : st) b.Rellena();
}
BENCHMARK(BM_Relleno_500_Mezcla)->Unit(benchmark::kMicrosecond);

void BM_Relleno_500_Valores(benchmark::State& st) {
  Banco b;
  for (int32_t i = 0; i < 500; ++i) b.Anade(W_VALOR, i);
  for (auto _ : st) b.Rellena();
}
BENCHMARK(BM_Relleno_500_Valores)->Unit(benchmark::kMicrosecond);

}  // namespace
