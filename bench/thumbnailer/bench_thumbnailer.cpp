// Whole thumbnailer runs, one process per iteration, as a file manager starts
// them: the build tree's thumbnailer with the build tree's editor on an empty
// page, an 800-entity page of 256-point polylines and texts, and a 500-widget
// page, at the sizes file managers ask for; beside them the desktop's own PNG
// thumbnailer on the editor's pictures of the same documents. Each of ours
// carries x_gdk_pixbuf: its time over gdk-pixbuf's for the same picture and size.
#include <benchmark/benchmark.h>

#include <chrono>
#include <map>

#include "Proceso.h"
#include "Pagina_800.h"
#include "documents/Guardado.h"
#include "page/Modelo_Pagina.h"
#include "wgd15/Wgd15.h"

namespace {

using namespace prueba;
using namespace pic;

using pic::banco::Pagina_800;

struct Documentos {
  Carpeta tmp;
  std::map<int, fs::path> doc;      // 0 empty page, 1 the 800-entity page, 2 the 500-widget page
  std::map<int, fs::path> imagen;   // the editor's picture of each
  Documentos() {
    doc[0] = tmp.ruta / "001.PAN";
    Codifica_Pagina_Documento(Modelo_Pagina{}, doc[0].string(), "PAN", 1);
    doc[1] = tmp.ruta / "002.PAN";
    Codifica_Pagina_Documento(Pagina_800(), doc[1].string(), "PAN", 1);
    std::vector<Registro_Widget> w(500, Registro_Widget{});
    for (int i = 0; i < 500; ++i) {
      Registro_Widget& r = w[static_cast<size_t>(i)];
      r.Tipo = 2;
      r.ID = static_cast<int16_t>(i % 255 + 1);
      r.X = static_cast<int16_t>((i * 37) % 560);
      r.Y = static_cast<int16_t>((i * 53) % 380);
      r.SX = 40;
      r.SY = 20;
    }
    Registro_Widget pagina{};
    int32_t n = 500;
    int16_t modelo = 1;
    doc[2] = tmp.ruta / "003.WGD";
    Codifica_WGD(doc[2].c_str(), "WGD", w.data(), &n, &pagina, &modelo);
    for (auto& [k, d] : doc) {
      imagen[k] = tmp.ruta / ("imagen" + std::to_string(k) + ".png");
      Orden o;
      o.args = {PX_PICTARO15_PROGRAM, "::Thumb::" + d.string()};
      o.env["PX15_THUMBNAIL_FILE"] = imagen[k].string();
      o.env["QT_QPA_PLATFORM"] = "offscreen";
      Ejecuta(o);
    }
  }
};

Documentos& D() {
  static Documentos d;
  return d;
}

const char* Nombre(int k) { return k == 0 ? "empty page" : k == 1 ? "800-entity page" : "500-widget page"; }

// gdk-pixbuf's time per picture and size, measured earlier in the run.
std::map<std::pair<int, int>, double>& Referencia() {
  static std::map<std::pair<int, int>, double> r;
  return r;
}

void Corre(benchmark::State& state, const Orden& o, double* media) {
  double total = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    const int e = Ejecuta(o);
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.SetIterationTime(s);
    total += s;
    if (e != 0) {
      state.SkipWithError("the run failed");
      break;
    }
  }
  if (media && state.iterations() > 0) *media = total / static_cast<double>(state.iterations());
}

void BM_GdkPixbuf(benchmark::State& state) {
  const int k = static_cast<int>(state.range(0)), lado = static_cast<int>(state.range(1));
  if (std::string(PX_GDK_PIXBUF_THUMBNAILER).empty() || !fs::exists(PX_GDK_PIXBUF_THUMBNAILER)) {
    state.SkipWithError("gdk-pixbuf-thumbnailer is not installed (Debian package libgdk-pixbuf2.0-bin)");
    return;
  }
  Documentos& d = D();
  Orden o;
  o.args = {PX_GDK_PIXBUF_THUMBNAILER, "-s", std::to_string(lado), d.imagen[k].string(),
            (d.tmp.ruta / "gdk.png").string()};
  double media = 0;
  Corre(state, o, &media);
  Referencia()[{k, lado}] = media;
  state.SetLabel(std::string(Nombre(k)) + " " + std::to_string(lado));
}

void BM_Thumbnailer(benchmark::State& state) {
  const int k = static_cast<int>(state.range(0)), lado = static_cast<int>(state.range(1));
  Documentos& d = D();
  Orden o;
  o.args = {PX_THUMBNAILER, "-s", std::to_string(lado), d.doc[k].string(), (d.tmp.ruta / "t.png").string()};
  o.env["PX15_THUMBNAIL_EDITOR"] = PX_PICTARO15_PROGRAM;
  double media = 0;
  Corre(state, o, &media);
  if (const auto r = Referencia().find({k, lado}); r != Referencia().end() && r->second > 0)
    state.counters["x_gdk_pixbuf"] = media / r->second;
  state.SetLabel(std::string(Nombre(k)) + " " + std::to_string(lado));
}

BENCHMARK(BM_GdkPixbuf)->ArgsProduct({{0, 1, 2}, {128, 256, 512, 1024}})->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Thumbnailer)->ArgsProduct({{0, 1, 2}, {128, 256, 512, 1024}})->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
