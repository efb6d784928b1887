// The edit commands that walk the whole document, each with its redraw and
// its undo snapshot: bring to front (every other record selected), select
// all, and delete everything, on a page of 5,000 entities (lines and texts)
// and on a widget page of 500 widgets (the widget page's drawing is not
// plugged in: its times are the commands' own work and the snapshot).
#include <benchmark/benchmark.h>

#include <memory>

#include "Aplicacion_Banco.h"
#include "mainwindow/Aplicacion.h"
#include "mainwindow/Comandos_Edicion.h"
#include "page/Operaciones.h"
#include "widgets/Pagina_Widgets.h"

namespace bench_comandos_edicion {
namespace {

using namespace pic;
using Carpeta = bench::Carpeta_Temporal;

std::unique_ptr<Aplicacion> Crea(const Carpeta& c) { return bench::Crea_Aplicacion(c); }

std::unique_ptr<Aplicacion> Pagina(const Carpeta& c) {
  auto a = Crea(c);
  a->Ruta_Documento = u"PAN";
  Nueva_Pantalla(a->ctx(), a->PicPAN);
  for (int i = 0; i < 5000; ++i) {
    Entidad& e = a->edicion.Entidad_Dibujo;
    e = Entidad();
    Inicia_Entidad(e, a->modelo.Registro_Pagina_PAN);
    const int16_t x = static_cast<int16_t>((i * 37) % 560), y = static_cast<int16_t>((i * 53) % 280);
    e.Puntos[0] = {x, y};
    if (i % 10 == 9) {
      e.Tipo = 11;
      e.pon_texto(u"Texto");
    } else {
      e.Tipo = 1;
      e.Puntos[1] = {static_cast<int16_t>(x + 40), static_cast<int16_t>(y + 20)};
    }
    Agrega_Entidad(a->modelo, a->edicion, nullptr);
  }
  a->Guarda_Deshacer(true, true);  // the document as opened
  return a;
}

std::unique_ptr<Aplicacion> Widgets(const Carpeta& c) {
  auto a = Crea(c);
  bench::Llena_Widgets(*a, 500);
  a->Guarda_Deshacer(true, true);  // the document as opened
  return a;
}

void Marca_Alternos(Aplicacion& a) {
  if (a.Modo_Widgets()) {
    auto& w = a.widgets;
    for (int32_t i = 1; i <= w.Lista_Widgets.count(); i += 2) w.Lista_Widgets[i].Seleccionado = -1;
  } else {
    auto& m = a.modelo;
    for (int32_t i = 1; i <= m.Lista_Entidades.count(); i += 2) m.Lista_Entidades[i].Seleccionada = -1;
  }
}

template <std::unique_ptr<Aplicacion> (*Llena)(const Carpeta&)>
void BM_Trae_Al_Frente(benchmark::State& state) {
  Carpeta c;
  auto a = Llena(c);
  Marca_Alternos(*a);
  for (auto _ : state) Ordena_Seleccion(*a, true);
}

template <std::unique_ptr<Aplicacion> (*Llena)(const Carpeta&)>
void BM_Selecciona_Todo(benchmark::State& state) {
  Carpeta c;
  auto a = Llena(c);
  for (auto _ : state) Selecciona_Todo(*a);
}

// One delete per iteration; the undo that brings the document back is not timed.
template <std::unique_ptr<Aplicacion> (*Llena)(const Carpeta&)>
void BM_Borra_Todo(benchmark::State& state) {
  Carpeta c;
  auto a = Llena(c);
  for (auto _ : state) {
    Borra_Todo(*a);
    state.PauseTiming();
    a->Deshacer_cambio();
    state.ResumeTiming();
  }
}

BENCHMARK_TEMPLATE(BM_Trae_Al_Frente, Pagina)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Selecciona_Todo, Pagina)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Borra_Todo, Pagina)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Trae_Al_Frente, Widgets)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Selecciona_Todo, Widgets)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Borra_Todo, Widgets)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace bench_comandos_edicion
