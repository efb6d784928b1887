// Undo and redo of whole documents: recording a snapshot, undoing and redoing
// one step, on a page of 800 entities (256-point polylines and texts; a
// restored page is redrawn) and on a widget page of 500 widgets with texts.
// Reading the same documents back from their files (Decodifica_Archivo,
// reason 0, nothing drawn).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "Aplicacion_Banco.h"
#include "mainwindow/Aplicacion.h"
#include "documents/Documentos.h"
#include "Cp1252.h"
#include "px15/Px15.h"
#include "wgd15/Wgd15.h"
#include "page/Operaciones.h"

namespace bench_deshacer {
namespace {

using namespace pic;
namespace fs = std::filesystem;

using Carpeta = bench::Carpeta_Temporal;

std::unique_ptr<Aplicacion> Crea(const Carpeta& c) { return bench::Crea_Aplicacion(c); }

// Builds a PAN page and records one snapshot before any entity is added (the call with true) and
// one after all 800 (the call with false). The undo and redo benchmarks step between recorded
// states of this document.
std::unique_ptr<Aplicacion> Pagina_Llena(const Carpeta& c) {
  auto a = Crea(c);
  a->Ruta_Documento = u"PAN";
  Nueva_Pantalla(a->ctx(), a->PicPAN);
  a->Guarda_Deshacer(true, false);
  for (int i = 0; i < 800; ++i) {
    Entidad& e = a->edicion.Entidad_Dibujo;
    // Entidad_Dibujo is reset for each entity, so nothing carries over from the one before, such
    // as a polyline's points into a text.
    e = Entidad();
    Inicia_Entidad(e, a->modelo.Registro_Pagina_PAN);
    e.Grupo = 300;
    // The multipliers spread the entities over a 560 x 280 area. For example, i = 1 gives (37,
    // 53), and i = 20 gives (740 % 560, 1060 % 280) = (180, 220).
    const int16_t x = static_cast<int16_t>((i * 37) % 560), y = static_cast<int16_t>((i * 53) % 280);
    e.Puntos[0] = {x, y};
    // Every fourth entity (i = 3, 7, 11, ...) is a text of type 11. That makes 200 texts and 600
    // polylines.
    if (i % 4 == 3) {
      e.Tipo = 11;
      // The last letter cycles through A to Z. For example, i = 3 gives 'D', and i = 27 gives 'B'.
      e.pon_texto(u"Texto de la entidad " + std::u16string(1, static_cast<char16_t>(u'A' + i % 26)));
    } else {
      e.Tipo = 2;
      // All 256 points stay within a 60 x 40 box at (x, y). For example, k = 10 gives (x + 70 %
      // 60, y + 130 % 40) = (x + 10, y + 10). Ultimo_Punto 255 is the index of the last of the
      // 256.
      for (int k = 0; k < 256; ++k) e.Lista_Puntos[k] = {x + (k * 7) % 60, y + (k * 13) % 40};
      e.Ultimo_Punto = 255;
      e.pon_texto(u"polilinea");
    }
    // Agrega_Entidad adds the entity staged in Entidad_Dibujo to the model; nullptr is passed for
    // its last argument.
    Agrega_Entidad(a->modelo, a->edicion, nullptr);
  }
  a->Guarda_Deshacer(false, false);
  return a;
}

// After the 500 widgets are filled in, the call with true and the call with false are made back to
// back. No change lies between them.
std::unique_ptr<Aplicacion> Widgets_Llenos(const Carpeta& c) {
  auto a = Crea(c);
  bench::Llena_Widgets(*a, 500);
  a->Guarda_Deshacer(true, false);
  a->Guarda_Deshacer(false, false);
  return a;
}

// Each iteration records one more snapshot of the same filled document. Nothing changes between
// iterations.
template <std::unique_ptr<Aplicacion> (*Llena)(const Carpeta&)>
void BM_Guarda_Deshacer(benchmark::State& state) {
  Carpeta c;
  auto a = Llena(c);
  for (auto _ : state) a->Guarda_Deshacer(false, false);
}

// One undo per iteration; the redo that brings the page back is not timed.
template <std::unique_ptr<Aplicacion> (*Llena)(const Carpeta&)>
void BM_Deshacer_cambio(benchmark::State& state) {
  Carpeta c;
  auto a = Llena(c);
  // One more snapshot is taken before the loop, as in BM_Rehacer_cambio, so both benchmarks start
  // from the same recorded state.
  a->Guarda_Deshacer(false, false);
  for (auto _ : state) {
    a->Deshacer_cambio();
    state.PauseTiming();
    // The untimed redo restores the document, so every iteration undoes the same step.
    a->Rehacer_cambio();
    state.ResumeTiming();
  }
}

template <std::unique_ptr<Aplicacion> (*Llena)(const Carpeta&)>
void BM_Rehacer_cambio(benchmark::State& state) {
  Carpeta c;
  auto a = Llena(c);
  a->Guarda_Deshacer(false, false);
  for (auto _ : state) {
    // The undo runs paused, so only the redo is timed, and each redo has a step to bring back.
    state.PauseTiming();
    a->Deshacer_cambio();
    state.ResumeTiming();
    a->Rehacer_cambio();
  }
}

BENCHMARK_TEMPLATE(BM_Guarda_Deshacer, Pagina_Llena)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Deshacer_cambio, Pagina_Llena)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Rehacer_cambio, Pagina_Llena)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Guarda_Deshacer, Widgets_Llenos)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Deshacer_cambio, Widgets_Llenos)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Rehacer_cambio, Widgets_Llenos)->Unit(benchmark::kMillisecond);

// Writes the document of `a` to `nombre` in the folder, then reads it back
// once per iteration.
template <std::unique_ptr<Aplicacion> (*Llena)(const Carpeta&)>
void BM_Decodifica_Archivo(benchmark::State& state) {
  Carpeta c;
  auto a = Llena(c);
  fs::path ruta;
  // Picks the file format by mode. A widget document is written as 001.WGD with an int32 count. A
  // page is written as 001.PAN with its count narrowed to int16; 800 entities fit.
  if (a->Modo_Widgets()) {
    ruta = c.ruta / "001.WGD";
    int32_t n = a->widgets.Lista_Widgets.count();
    int16_t modelo = 0;
    Codifica_WGD(ruta.c_str(), "WGD", a->widgets.Lista_Widgets.first(), &n, &a->widgets.Registro_Pagina_WGD, &modelo);
  } else {
    ruta = c.ruta / "001.PAN";
    int16_t n = static_cast<int16_t>(a->modelo.Lista_Entidades.count());
    int16_t modelo = 0;
    Codifica_Pantalla(ruta.c_str(), "PAN", a->modelo.Lista_Entidades.first(), &n, &a->modelo.Registro_Pagina_PAN, 0,
                      &modelo);
  }
  Ventana_Sin_Pantalla ventana;
  Vida_Principal vida(*a, ventana, Linea_Comandos{});
  Servicios_Apertura servicios;
  // The Documentos is built over this application, a window that shows nothing, and default
  // services. Reading therefore loads into `a` itself.
  Documentos docs(*a, vida, ventana, servicios);
  const std::u16string original = px::utf8_to_utf16(ruta.string());
  for (auto _ : state) {
    // The path is copied afresh each iteration, so whatever Decodifica_Archivo does with its
    // argument, every read starts from the same path.
    std::u16string r = original;
    docs.Decodifica_Archivo(r, kLecturaDocumento);
  }
  // Error_Carga is checked once, after the loop. It reflects the state left by the last read.
  if (a->Error_Carga) state.SkipWithError("the file did not read back");
}

BENCHMARK_TEMPLATE(BM_Decodifica_Archivo, Pagina_Llena)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Decodifica_Archivo, Widgets_Llenos)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace bench_deshacer
