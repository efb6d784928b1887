// The menu refresh through the real main window (Principal and its binding,
// offscreen): a widget-page redraw announces the selection once per selected
// widget (menus and panel 1), so on a page of the most widgets a page may
// hold (501), all selected, one redraw refreshes the menus 501 times.
//
// BM_WidgetPageRedraw is the redraw of that page with nothing selected;
// BM_WidgetPageRedrawAllSelected the same with all 501 selected; the others
// are 501 refreshes alone: the widget canvas's menus (BM_MenuRefreshWidgets),
// the same with panel 1's text (BM_SelectionAnnounce, what the redraw does per
// widget) and the page canvas's menus with 800 entities selected
// (BM_MenuRefreshPage). Every benchmark but the plain redraw reports
// `per_redraw`: its time per iteration over the plain redraw's, measured in
// the same run (the median of a few redraws taken when it sets up).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <algorithm>
#include <ctime>
#include <memory>
#include <vector>

#include "Aplicacion_Banco.h"
#include "Por_Redibujo.h"
#include "Programa_Principal.h"
#include "page/Operaciones.h"
#include "widgets/Pagina_Widgets.h"

namespace bench_menus {
namespace {

using namespace pic;
using Carpeta = bench::Carpeta_Temporal;
using pic::banco::mediana_cpu;
using pic::banco::Por_Redibujo;

constexpr int kWidgets = 501;
constexpr int kEntidades = 800;

// The program over a temporary folder, its widget canvas active with the full page.
struct Programa {
  Carpeta c;
  px::SilentMessageBox caja;
  Programa_Principal p{bench::Entorno_Banco(c), Linea_Comandos{}, &caja};

  explicit Programa(bool seleccionados) {
    bench::Llena_Widgets(p.app(), kWidgets);
    if (seleccionados) Selecciona_Todos();
    Redibuja();
  }
  void Selecciona_Todos() {
    Pagina_Widgets& w = p.app().widgets;
    w.Seleccion_Widgets.clear();
    for (int32_t i = 1; i <= w.Lista_Widgets.count(); ++i) {
      w.Lista_Widgets[i].Seleccionado = -1;
      w.Seleccion_Widgets.add(i);
    }
  }
  void Redibuja() { p.app().Modelo_Widgets().Dibuja_WGD(0); }
};

// The median time of a redraw of the full widget page, nothing selected.
double redibujo_plano() {
  Programa b(false);
  return mediana_cpu([&] { b.Redibuja(); });
}

void BM_WidgetPageRedraw(benchmark::State& s) {
  Programa b(false);
  for (auto _ : s) b.Redibuja();
}
BENCHMARK(BM_WidgetPageRedraw);

void BM_WidgetPageRedrawAllSelected(benchmark::State& s) {
  const Por_Redibujo pr{redibujo_plano()};
  Programa b(true);
  for (auto _ : s) b.Redibuja();
  pr.fija(s);
}
BENCHMARK(BM_WidgetPageRedrawAllSelected);

void BM_MenuRefreshWidgets(benchmark::State& s) {
  const Por_Redibujo pr{redibujo_plano()};
  Programa b(true);
  Enlace_Principal& e = b.p.enlace();
  Lienzo& dwg = b.p.app().PicDWG;
  for (auto _ : s)
    for (int k = 0; k < kWidgets; ++k) e.Actualiza_Menus(dwg);
  s.SetItemsProcessed(s.iterations() * kWidgets);
  pr.fija(s);
}
BENCHMARK(BM_MenuRefreshWidgets);

void BM_SelectionAnnounce(benchmark::State& s) {
  const Por_Redibujo pr{redibujo_plano()};
  Programa b(true);
  Enlace_Principal& e = b.p.enlace();
  Lienzo& dwg = b.p.app().PicDWG;
  const std::u16string texto = u"501 widgets seleccionados";
  for (auto _ : s)
    for (int k = 0; k < kWidgets; ++k) {
      e.Actualiza_Menus(dwg);
      e.Texto_Panel1(texto);
    }
  s.SetItemsProcessed(s.iterations() * kWidgets);
  pr.fija(s);
}
BENCHMARK(BM_SelectionAnnounce);

void BM_MenuRefreshPage(benchmark::State& s) {
  const Por_Redibujo pr{redibujo_plano()};
  Carpeta c;
  px::SilentMessageBox caja;
  Programa_Principal p(bench::Entorno_Banco(c), Linea_Comandos{}, &caja);
  Aplicacion& a = p.app();
  a.Ruta_Documento = u"PAN";
  Nueva_Pantalla(a.ctx(), a.PicPAN);
  for (int i = 0; i < kEntidades; ++i) {
    Entidad& e = a.edicion.Entidad_Dibujo;
    e = Entidad();
    Inicia_Entidad(e, a.modelo.Registro_Pagina_PAN);
    const int16_t x = static_cast<int16_t>((i * 37) % 560), y = static_cast<int16_t>((i * 53) % 280);
    e.Tipo = 1;
    e.Puntos[0] = {x, y};
    e.Puntos[1] = {static_cast<int16_t>(x + 40), static_cast<int16_t>(y + 20)};
    Agrega_Entidad(a.modelo, a.edicion, nullptr);
  }
  for (int32_t i = 1; i <= a.modelo.Lista_Entidades.count(); ++i) {
    a.modelo.Lista_Entidades[i].Seleccionada = -1;
    a.modelo.Seleccion_Entidades.add(i);
  }
  Enlace_Principal& e = p.enlace();
  for (auto _ : s)
    for (int k = 0; k < kWidgets; ++k) e.Actualiza_Menus(a.PicPAN);
  s.SetItemsProcessed(s.iterations() * kWidgets);
  pr.fija(s);
}
BENCHMARK(BM_MenuRefreshPage);

}  // namespace
}  // namespace bench_menus

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication qt(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
