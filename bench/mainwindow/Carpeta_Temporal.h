// A temporary folder for the main-window benchmarks: made empty, removed with
// everything left in it.
#pragma once
#include <unistd.h>

#include <filesystem>
#include <string>

namespace pic::bench {

struct Carpeta_Temporal {
  std::filesystem::path ruta;
  Carpeta_Temporal() {
    std::string nombre = (std::filesystem::temp_directory_path() / "px_bench_mwXXXXXX").string();
    ruta = ::mkdtemp(nombre.data());
  }
  ~Carpeta_Temporal() {
    std::error_code ec;
    std::filesystem::remove_all(ruta, ec);
  }
  Carpeta_Temporal(const Carpeta_Temporal&) = delete;
  Carpeta_Temporal& operator=(const Carpeta_Temporal&) = delete;
};

}  // namespace pic::bench
