// Reading MsgFile.txt grows with the file; the refresh before every widget
// page drawing must cost next to nothing when the file did not change.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "MsgFile.h"

namespace {

// A full file: every user, help and OEM number in `idiomas` languages.
std::string Archivo_Completo(int idiomas) {
  std::string s = "MsgFile\r\n";
  for (int l = 0; l < idiomas; ++l) {
    s += ";[CO999995]," + std::to_string(l) + "\r\n";
    for (int n = 1; n <= 9999; ++n) s += ";" + std::to_string(n) + "$ User text number " + std::to_string(n) + "\r\n";
    s += ";;\r\n;[CO999994]," + std::to_string(l) + "\r\n";
    for (int n = 1; n <= 255; ++n) s += ";" + std::to_string(n) + "$Help text\r\n";
    s += ";;\r\n;[OEMMSG]," + std::to_string(l) + "\r\n";
    for (int n = 0; n <= 511; ++n) s += ";" + std::to_string(n) + "$OEM message\r\n";
    s += ";;\r\n";
  }
  return s;
}

void BM_LeeMsgFile(benchmark::State& state) {
  const std::string datos = Archivo_Completo(static_cast<int>(state.range(0)));
  pic::TextosCNC tablas;
  for (auto _ : state) pic::Lee_MsgFile_Datos(tablas, datos);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(datos.size()));
}
BENCHMARK(BM_LeeMsgFile)->Arg(0)->Arg(1)->Arg(12)->Unit(benchmark::kMillisecond);

void BM_ActualizaSinCambios(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / "bench_msgfile";
  std::filesystem::create_directories(dir);
  { std::ofstream(dir / "MsgFile.txt", std::ios::binary) << Archivo_Completo(1); }
  pic::EstadoMsgFile e;
  e.Ruta_MsgFile = dir / "MsgFile.txt";
  pic::Actualiza_MsgFile(e);
  for (auto _ : state) pic::Actualiza_MsgFile(e);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ActualizaSinCambios);

}  // namespace
