// Folders and files for the tests of file operations and text files.
#pragma once
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <string_view>

namespace prueba {

namespace fs = std::filesystem;

// A fresh folder under the test output folder, removed at the end.
struct Carpeta {
  fs::path ruta;
  explicit Carpeta(const std::string& nombre) : ruta(fs::path(PX_TEST_OUTPUT_DIR) / "files" / nombre) {
    fs::remove_all(ruta, ec_);
    fs::create_directories(ruta);
  }
  ~Carpeta() { fs::remove_all(ruta, ec_); }
  fs::path operator/(const fs::path& p) const { return ruta / p; }

  // Every entry below the folder, as paths relative to it.
  std::set<std::string> contenido() const {
    std::set<std::string> r;
    for (const auto& e : fs::recursive_directory_iterator(ruta)) r.insert(fs::relative(e.path(), ruta).string());
    return r;
  }

 private:
  std::error_code ec_;
};

inline std::string Lee(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void Escribe(const fs::path& p, std::string_view bytes) {
  fs::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Runs `f` with the file-size limit at `bytes`, so that a write beyond it
// fails (also for root, whom permission bits do not stop).
template <class F>
auto Con_Limite_Tamano(rlim_t bytes, F&& f) {
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit antes{};
  getrlimit(RLIMIT_FSIZE, &antes);
  rlimit limite = antes;
  limite.rlim_cur = bytes;
  setrlimit(RLIMIT_FSIZE, &limite);
  auto r = f();
  setrlimit(RLIMIT_FSIZE, &antes);
  return r;
}

}  // namespace prueba
