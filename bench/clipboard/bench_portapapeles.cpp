// Publishing and reloading the copy buffers between two editors: 800 entities
// (256-point polylines with 255-character texts) and 500 widgets with texts,
// over one in-memory clipboard and one data folder.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "Carpeta_Temporal.h"
#include "Clipboard.h"
#include "mainwindow/Aplicacion.h"
#include "clipboard/Intercambio_Portapapeles.h"
#include "widgets/Pagina_Widgets.h"

namespace bench_portapapeles {
namespace {

using namespace pic;
namespace fs = std::filesystem;

// Two applications on the same folder and settings file, each with its own in-memory clipboard
// over one shared board, so that what the first publishes the second can reload. They join as
// viewers 1 and 2.
struct Dos_Editores {
  bench::Carpeta_Temporal carpeta;
  // A reference into carpeta, valid because carpeta is declared, and so built, before it.
  const fs::path& ruta = carpeta.ruta;
  std::unique_ptr<Aplicacion> a, b;
  std::shared_ptr<px::MemoryClipboard::Board> tablero = std::make_shared<px::MemoryClipboard::Board>();
  std::unique_ptr<px::MemoryClipboard> sa, sb;
  std::unique_ptr<Portapapeles_Principal> pa, pb;

  Dos_Editores() {
    Entorno e;
    e.Carpeta_Programa = e.Carpeta_Datos = ruta;
    e.Archivo_Ajustes = ruta / "Pictaro15.ini";
    a = std::make_unique<Aplicacion>(e);
    b = std::make_unique<Aplicacion>(e);
    sa = std::make_unique<px::MemoryClipboard>(tablero);
    sb = std::make_unique<px::MemoryClipboard>(tablero);
    pa = std::make_unique<Portapapeles_Principal>(*a, *sa);
    pb = std::make_unique<Portapapeles_Principal>(*b, *sb);
    for (auto* p : {pa.get(), pb.get()}) p->Registra_Formatos();
    pa->Une_Visor(1);
    pb->Une_Visor(2);
    // Only the first editor's copy buffers are filled: 800 polylines of 256 points, each carrying
    // 255 copies of one letter cycling A to Z, and 500 widgets of types 1 to 7.
    for (int i = 0; i < 800; ++i) {
      Entidad e;
      e.Tipo = 2;
      e.Grupo = 300;
      for (int k = 0; k < 256; ++k) e.Lista_Puntos[k] = {i + k, k * 3};
      e.Ultimo_Punto = 255;
      e.pon_texto(std::u16string(255, static_cast<char16_t>(u'A' + i % 26)));
      pa->Portapapeles_Entidades.add(e);
    }
    for (int i = 0; i < 500; ++i) {
      Registro_Widget w{};
      w.Tipo = 1 + i % 7;
      w.ID = static_cast<int16_t>(i);
      w.X = i;
      w.SX = 60;
      Asigna_Texto(w.Tag, u"Etiqueta del widget");
      Asigna_Texto(w.Texto, u"Texto Ñ 中");
      pa->Portapapeles_Widgets.Agrega(w);
      // The local record's texts are freed after each Agrega, since w is built anew on the next
      // pass.
      Libera_Textos(w);
    }
  }
  ~Dos_Editores() {
    // Releases both main clipboards before the applications and system clipboards they were built
    // over.
    pa.reset();
    pb.reset();
  }
};

void BM_Publica_Entidades(benchmark::State& st) {
  Dos_Editores d;
  for (auto _ : st) benchmark::DoNotOptimize(d.pa->Actualiza_Portapapeles_Windows(d.pa->Formato_Portapapeles_PAN, 1));
}

void BM_Recarga_Entidades(benchmark::State& st) {
  Dos_Editores d;
  // Published once outside the loop, so each step times only the second editor's reload on a
  // clipboard change, which must count all 800 entities.
  d.pa->Actualiza_Portapapeles_Windows(d.pa->Formato_Portapapeles_PAN, 1);
  for (auto _ : st) {
    d.pb->m_cCV_ClipboardChanged();
    if (d.pb->Cuenta_Entidades() != 800) st.SkipWithError("not reloaded");
  }
}

void BM_Publica_Widgets(benchmark::State& st) {
  Dos_Editores d;
  for (auto _ : st) benchmark::DoNotOptimize(d.pa->Actualiza_Portapapeles_Windows(d.pa->Formato_Portapapeles_WGD, 2));
}

void BM_Recarga_Widgets(benchmark::State& st) {
  Dos_Editores d;
  // The same for widgets: published once with argument 2, then reloaded each step with a check for
  // all 500.
  d.pa->Actualiza_Portapapeles_Windows(d.pa->Formato_Portapapeles_WGD, 2);
  for (auto _ : st) {
    d.pb->m_cCV_ClipboardChanged();
    if (d.pb->Cuenta_Widgets() != 500) st.SkipWithError("not reloaded");
  }
}

}  // namespace

BENCHMARK(BM_Publica_Entidades)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Recarga_Entidades)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Publica_Widgets)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Recarga_Widgets)->Unit(benchmark::kMillisecond);

}  // namespace bench_portapapeles
