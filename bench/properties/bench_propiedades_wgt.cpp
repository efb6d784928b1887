// Filling the widget grid for large selections and applying one colour edit
// to 500 selected widgets (write, redraw, refill): time per fill or edit.
#include <benchmark/benchmark.h>

#include "PaletaCNC.h"
#include "PropertyGridCore.h"
#include "TextosRecurso.h"
#include "properties/Eventos_WGT.h"
#include "properties/Propiedades_WGT.h"

namespace {

using namespace pic;

// Keeps the grid, page, property list, palette and grid state alive for a whole benchmark, so
// every fill reuses one grid; the constructor initialises the grid before anything can fill it.
struct Banco {
  zkprop::PropertyGridCore rejilla{nullptr, nullptr, nullptr};
  Pagina_Widgets pagina;
  Lista_Propiedades_WGT lista;
  Paleta_Colores paleta = px::kPaletaEditor;
  Estado_Propiedades_WGT estado;
  Banco() { rejilla.InitControl(); }
  // X is i modulo 600 and Y is i / 600, so the 500 widgets used here all sit on row 0; ID cycles
  // through 1 to 255 (i = 254 gives 255, i = 255 gives 1), and every widget added is also
  // selected.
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
  // Types cycle from 1 to 8: i = 7 gives 8, and i = 8 gives 1 again.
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

// Returns fixed answers and ignores every request, so the edit handler runs as if the palette were
// hidden.
struct Paleta_Nula : Servicios_Paleta_PAN {
  bool Paleta_Visible() override { return false; }
  void Muestra_Paleta(bool) override {}
  void Encola_Click_Editor(const zkprop::CPropertyRef&) override {}
  void Pon_Contexto_Foco(int16_t) override {}
  bool Dibujo_Pendiente() override { return false; }
  bool Cruz_Borrada() override { return true; }
  Punto16 Posicion_Cursor() override { return {}; }
  void Suelta_Boton_Derecho(Punto16) override {}
};

void BM_Edicion_Color_500(benchmark::State& st) {
  Banco b;
  for (int32_t i = 0; i < 500; ++i) b.Anade(W_VALOR, i);
  Contexto_Propiedades_WGT c{b.rejilla, b.pagina, b.lista, b.paleta, kBaseEspanol, b.estado, nullptr, nullptr};
  // The grid is filled once before timing so that the FColor row exists for the lookup in the
  // loop.
  Gestiona_Propiedades_WGT(c);
  Estado_Propiedades_PAN pan;
  TablaTextosCNC ayuda(1, 255);
  Servicios_Rejilla_WGT s;
  Paleta_Nula paleta;
  Eventos_Rejilla_WGT ev{Contexto_Eventos_WGT{c, b.pagina, pan, ayuda, s, paleta}};
  bool rojo = false;
  for (auto _ : st) {
    const zkprop::CPropertyRef f = b.rejilla.Properties()->Item(zkprop::Variant(u"FColor"));
    // Alternating the two texts makes every iteration write a value different from the one the
    // grid holds.
    f->SetValue(zkprop::Variant(rojo ? u"      Rojo claro" : u"      Negro"));
    // The handler is called directly with the edited row, in place of the grid's own change
    // notification.
    ev.PropertyValueChanged(f);
    rojo = !rojo;
  }
}
BENCHMARK(BM_Edicion_Color_500)->Unit(benchmark::kMicrosecond);

}  // namespace
