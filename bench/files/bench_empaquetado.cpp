// Packing a page of 800 entities that uses 25 symbols, each nesting one more
// (50 symbol files, two deep), written by the page codec and read back with it:
// collecting the references, and a whole run that copies the 52 files; and
// the references of a widget page in folders of 1,000 to 4,000 files.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Cp1252.h"
#include "MessageBoxHost.h"
#include "Simbolo_Banco.h"
#include "files/Empaquetado.h"
#include "px15/Px15.h"
#include "px15/Resultados.h"
#include "sysstr.h"

namespace bench_empaquetado {
namespace {

namespace fs = std::filesystem;

std::u16string U(const fs::path& p) { return px::utf8_to_utf16(p.string()); }

using banco::Escribe_Simbolo;

// The page folder, its references and a host that answers without windows.
struct Banco final : pic::Huesped_Empaquetado {
  fs::path raiz = fs::temp_directory_path() / ("px_bench_empaquetado_" + std::to_string(::getpid()));
  fs::path pag = raiz / "pag";
  px::ScriptedMessageBox caja;
  px::ScriptedConfirm confirmacion;
  px::ScriptedProgress progreso;
  pic::Referencias_Documento refs;
  std::u16string documento = U(pag / "001.pan");

  Banco() {
    fs::create_directories(pag);
    for (int16_t k = 1; k <= 25; ++k) {
      Escribe_Simbolo(pag / px::utf16_to_utf8(pic::Archivo_Simbolo(k)), {static_cast<int16_t>(100 + k)});
      Escribe_Simbolo(pag / px::utf16_to_utf8(pic::Archivo_Simbolo(100 + k)), {});
    }
    std::ofstream(pag / "001.pan") << std::string(20000, 'p');
    std::ofstream(pag / "MsgFile.txt") << std::string(50000, 't');
    for (int i = 0; i < 800; ++i) {
      const int16_t n = static_cast<int16_t>(1 + i % 25);
      refs.entidades.push_back({n, n});
    }
  }
  ~Banco() override { fs::remove_all(raiz); }

  std::u16string Ruta_Documento() override { return documento; }
  bool Documento_Guardado() override { return true; }
  void Pon_NumPadreAnt(const std::u16string&) override {}
  std::u16string Ruta_Trabajo() override { return U(pag); }
  std::u16string Ruta_Intercambio() override { return U(raiz / "Exchange"); }
  std::u16string Ruta_MsgFile() override { return U(pag / "MsgFile.txt"); }
  pic::ContextoMensajes Mensajes() override { return {caja, 10000, documento}; }
  bool Guardar_Como() override { return false; }
  int16_t Guarda_archivo() override { return 0; }
  pic::Referencias_Documento Referencias() override { return refs; }
  std::optional<pic::Referencias_Documento> Referencias_Guardadas(const std::u16string&) override { return refs; }
  std::u16string frmRenombraTextFile(std::u16string_view) override { return u"textos.pit"; }
  void frmReemplazarEMP(pic::Listas_Empaquetado&) override {}
  void Texto_Aviso(std::u16string_view) override {}
  px::ConfirmHost& Confirmacion() override { return confirmacion; }
  px::ProgressHost& Progreso() override { return progreso; }
  px::WindowHandle Ventana() override { return 0; }
  std::optional<std::vector<int16_t>> Simbolos_Anidados(const std::u16string& ruta) override {
    std::vector<Registro_Entidad> r(800, Registro_Entidad{});
    int16_t cuenta = 0, modelo = 0;
    Registro_Pagina_PAN p{};
    const std::string ruta8 = px::utf16_to_utf8(ruta);
    const int32_t res = Decodifica_Pantalla(ruta8.c_str(), "SIM", r.data(), &cuenta, &p, 0, &modelo);
    std::vector<int16_t> n;
    for (int16_t i = 0; i < cuenta; ++i) {
      const Registro_Entidad& e = r[static_cast<size_t>(i)];
      if (e.Grupo != e.Numero_Simbolo) n.push_back(e.Grupo);
      sysstr_free(e.Texto);
    }
    sysstr_free(p.Comentario);
    if (res != px15::Res_Leido) return std::nullopt;
    return n;
  }
};

void BM_Recoge_Referencias(benchmark::State& state) {
  Banco b;
  for (auto _ : state) {
    pic::Listas_Empaquetado l;
    pic::Clasificacion_Empaquetado c(l, b, b.Mensajes(), b.Ruta_Trabajo());
    pic::Recoge_Archivos_Referenciados(2, b.refs, c);
    if (l.Archivos_Encontrados.count() != 50) state.SkipWithError("collection failed");
    benchmark::DoNotOptimize(l);
  }
}
BENCHMARK(BM_Recoge_Referencias)->Unit(benchmark::kMillisecond);

// The references of a widget page naming n images whose files are spelled in
// another letter case, in a folder of n such files (and the 52 above): every
// name is found through the folder's index, read once per run.
void BM_Recoge_Carpeta_Grande(benchmark::State& state) {
  Banco b;
  const int n = static_cast<int>(state.range(0));
  pic::Referencias_Documento refs;
  for (int i = 0; i < n; ++i) {
    char nombre[32];
    std::snprintf(nombre, sizeof nombre, "img%05d.png", i);
    std::ofstream(b.pag / nombre) << "png";
    std::snprintf(nombre, sizeof nombre, "IMG%05d.PNG", i);
    refs.widgets.push_back({2, 2, u"", u"", px::utf8_to_utf16(nombre), u""});
  }
  for (auto _ : state) {
    pic::Listas_Empaquetado l;
    pic::Clasificacion_Empaquetado c(l, b, b.Mensajes(), b.Ruta_Trabajo());
    pic::Recoge_Archivos_Referenciados(1, refs, c);
    if (l.Archivos_Encontrados.count() != n) state.SkipWithError("collection failed");
    benchmark::DoNotOptimize(l);
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_Recoge_Carpeta_Grande)->Arg(1000)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond);

void BM_Empaqueta_Pagina(benchmark::State& state) {
  Banco b;
  const fs::path salida = b.raiz / "Exchange" / "PAN_001.PAN_FILES";
  for (auto _ : state) {
    if (pic::Empaqueta_Pantalla(b) != pic::Fin_Empaquetado::Completado) state.SkipWithError("packing failed");
    state.PauseTiming();
    fs::remove_all(salida);
    b.caja.shown.clear();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Empaqueta_Pagina)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace bench_empaquetado
