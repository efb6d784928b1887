// The two exports of the shared library: arguments, result codes and files.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <fstream>

#include "Ayuda.h"
#include "wgd15/Wgd15.h"

using namespace prueba;
namespace fs = std::filesystem;

namespace {

// Reads a whole file, byte for byte, into a string.
std::string Contenido(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Escribe(const fs::path& p, const std::string& s) {
  std::ofstream out(p, std::ios::binary);
  out << s;
}

// A two-widget page, a value then a static, holding the count, page record and model that
// Codifica_WGD takes by pointer. The destructor frees the page record's texts with
// pic::Libera_Textos.
struct Pagina {
  Registros rs;
  Registro_Widget pag{};
  int32_t cuenta = 0;
  int16_t modelo = 0;
  Pagina() {
    rs.r.push_back(Widget(3, false, 1, 10, 10, 50, 20));
    rs.r.push_back(Widget(2, false, 0, 10, 40, 50, 20));
    cuenta = rs.cuenta();
  }
  ~Pagina() { pic::Libera_Textos(pag); }
  int32_t Guarda(const fs::path& p, const char* tipo) {
    return Codifica_WGD(p.c_str(), tipo, rs.r.data(), &cuenta, &pag, &modelo);
  }
};

// True when no entry in the folder has tmp in its name; used to check that writes leave no
// temporary files.
bool Sin_Temporales(const fs::path& carpeta) {
  for (const auto& e : fs::directory_iterator(carpeta))
    if (e.path().filename().string().find("tmp") != std::string::npos) return false;
  return true;
}

}  // namespace

TEST(Exportaciones, EncodeResultCodes) {
  const fs::path d = Carpeta("codifica");
  Pagina p;
  EXPECT_EQ(p.Guarda(d / "001.wgd", "PAN"), WGD15_ESCRITO);
  p.modelo = 2;
  EXPECT_EQ(p.Guarda(d / "002.wgd", "WGD"), WGD15_ESCRITO);
  p.modelo = 0;
  // Pages 001 and 002 are reported as written, yet neither file exists afterwards.
  EXPECT_FALSE(fs::exists(d / "001.wgd"));
  EXPECT_FALSE(fs::exists(d / "002.wgd"));
  // Pages 256 and -1 are refused, a missing folder counts as a write error, and a name with no
  // leading number is page 0.
  EXPECT_EQ(p.Guarda(d / "256.wgd", "WGD"), WGD15_PAGINA_INVALIDA);
  EXPECT_EQ(p.Guarda(d / "-1.def", "DEF"), WGD15_PAGINA_INVALIDA);
  EXPECT_EQ(p.Guarda(d / "no_such_folder" / "003.wgd", "WGD"), WGD15_ERROR_ESCRITURA);
  EXPECT_EQ(p.Guarda(d / "abc.wgd", "WGD"), WGD15_ESCRITO);  // page 0
  EXPECT_EQ(p.Guarda(d / "007.def", "DEF"), WGD15_ESCRITO);
  EXPECT_TRUE(Sin_Temporales(d));
}

TEST(Exportaciones, DecodeResultCodes) {
  const fs::path d = Carpeta("decodifica");
  Registros leidos(501);
  int32_t n = -1;
  int16_t modelo = 5;
  Registro_Widget pag{};
  // Bad type, bad page, missing file, a folder and garbage content each give their code. After
  // these failures n and modelo keep -1 and 5.
  EXPECT_EQ(Decodifica_WGD((d / "1.wgd").c_str(), "SIM", leidos.r.data(), &n, &pag, &modelo), WGD15_TIPO_INVALIDO);
  EXPECT_EQ(Decodifica_WGD((d / "256.wgd").c_str(), "WGD", leidos.r.data(), &n, &pag, &modelo), WGD15_PAGINA_INVALIDA);
  EXPECT_EQ(Decodifica_WGD((d / "missing.wgd").c_str(), "WGD", leidos.r.data(), &n, &pag, &modelo), WGD15_NO_ABIERTO);
  EXPECT_EQ(Decodifica_WGD(d.c_str(), "WGD", leidos.r.data(), &n, &pag, &modelo), WGD15_NO_ABIERTO);  // a folder
  Escribe(d / "004.wgd", "garbage");
  EXPECT_EQ(Decodifica_WGD((d / "004.wgd").c_str(), "WGD", leidos.r.data(), &n, &pag, &modelo), WGD15_NO_ABIERTO);
  EXPECT_EQ(n, -1);
  EXPECT_EQ(modelo, 5);
  // A null path is reported as an invalid type.
  EXPECT_EQ(Decodifica_WGD(nullptr, "WGD", leidos.r.data(), &n, &pag, &modelo), WGD15_TIPO_INVALIDO);
}

TEST(Exportaciones, FilesRoundTripAndReplaceOldOnes) {
  const fs::path d = Carpeta("viaje");
  for (const char* tipo : {"WGD", "DEF"}) {
    const fs::path f = d / (std::string("012.") + (tipo[0] == 'W' ? "wgd" : "def"));
    Escribe(f, "old");
    Pagina p;
    p.modelo = 1;
    ASSERT_EQ(p.Guarda(f, tipo), WGD15_ESCRITO) << tipo;
    EXPECT_NE(Contenido(f), "old");
    Registros leidos(501);
    int32_t n = 0;
    int16_t modelo = 0;
    Registro_Widget pag{};
    ASSERT_EQ(Decodifica_WGD(f.c_str(), tipo, leidos.r.data(), &n, &pag, &modelo), WGD15_LEIDO) << tipo;
    ASSERT_EQ(n, 2);
    // WGD files put the value (a deferred kind) after the static.
    const Registro_Widget& estatico = leidos[tipo[0] == 'W' ? 0 : 1];
    EXPECT_EQ(estatico.Tipo, 2);
    EXPECT_EQ(estatico.X, 10);
    EXPECT_EQ(estatico.Y, 40);
    // Only the WGD file brings back the model and a page colour of 0; a DEF read leaves model 0
    // and page colour 0xC0C0C0.
    EXPECT_EQ(modelo, tipo[0] == 'W' ? 1 : 0);
    EXPECT_EQ(pag.BColor, tipo[0] == 'W' ? 0 : 0xC0C0C0);
  }
  EXPECT_TRUE(Sin_Temporales(d));
}

TEST(Exportaciones, AFailedWriteLeavesTheOldFile) {
  const fs::path d = Carpeta("falla");
  Pagina p;
  // 300 more statics make either file larger than the 4096-byte limit set below.
  for (int i = 0; i < 300; ++i) p.rs.r.push_back(Widget(2, false, 0, i, 0, 5, 5));
  p.cuenta = p.rs.cuenta();
  for (const char* tipo : {"WGD", "DEF"}) {
    const fs::path f = d / (std::string("020.") + tipo);
    Escribe(f, "old page");
    // Files may not grow past 4 KiB: the write of the new page fails midway.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit antes{};
    getrlimit(RLIMIT_FSIZE, &antes);
    rlimit limite = antes;
    limite.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limite), 0);
    const int32_t r = p.Guarda(f, tipo);
    // The old limit is restored before any assertion can return early.
    setrlimit(RLIMIT_FSIZE, &antes);
    EXPECT_EQ(r, WGD15_ERROR_ESCRITURA) << tipo;
    EXPECT_EQ(Contenido(f), "old page") << tipo;
  }
  // The target is a folder: nothing replaces it.
  fs::create_directory(d / "021.wgd");
  EXPECT_EQ(p.Guarda(d / "021.wgd", "WGD"), WGD15_ERROR_ESCRITURA);
  EXPECT_TRUE(fs::is_directory(d / "021.wgd"));
  EXPECT_TRUE(Sin_Temporales(d));
}
