// The real program's thumbnail run of a widget page: the picture it writes
// holds the widgets' boxes and frames exactly as the drawing core draws the
// records read back from the page file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Banco_Dibujo.h"
#include "gdi/Png.h"
#include "wgd15/Wgd15.h"

using namespace pic;
using namespace pic::prueba;
namespace fs = std::filesystem;

namespace {

// Runs the program with the command line and environment of a thumbnail run
// into `png`, with empty user folders under `tmp`.
int Miniatura(const fs::path& tmp, const fs::path& doc, const fs::path& png) {
  for (const char* d : {"config", "data", "run"}) fs::create_directories(tmp / d);
  const std::string cmd = "cd '" + tmp.string() + "' && XDG_CONFIG_HOME='" + (tmp / "config").string() +
                          "' XDG_DATA_HOME='" + (tmp / "data").string() + "' XDG_RUNTIME_DIR='" +
                          (tmp / "run").string() + "' QT_QPA_PLATFORM=offscreen PX15_THUMBNAIL_FILE='" +
                          png.string() + "' timeout 60 '" PX_PROGRAMA "' ::Thumb:: '" + doc.string() +
                          "' > '" + (tmp / "log.txt").string() + "' 2>&1";
  return std::system(cmd.c_str());
}

}  // namespace

TEST(MiniaturaWGD, ThePictureHoldsTheWidgetsBoxesAndFrames) {
  Banco_Widgets b;
  const fs::path doc = b.carpeta / "003.WGD";
  Registro_Widget pagina{};
  pagina.BColor = static_cast<int32_t>(b.pal(3));
  Registro_Widget w[2]{};
  w[0].Tipo = W_TITULO, w[0].X = 10, w[0].Y = 10, w[0].SX = 50, w[0].SY = 20, w[0].Marco = 4;
  w[0].BColor = static_cast<int32_t>(b.pal(14));
  w[1].Tipo = W_ESTATICO, w[1].X = 100, w[1].Y = 40, w[1].SX = 60, w[1].SY = 30, w[1].Marco = 7, w[1].Transp = -1;
  w[1].BColor = static_cast<int32_t>(b.pal(12));
  int32_t n = 2;
  int16_t modelo = 0;
  ASSERT_LE(Codifica_WGD(doc.c_str(), "WGD", w, &n, &pagina, &modelo), 2);
  const fs::path png = b.carpeta / "miniatura.png";
  ASSERT_EQ(Miniatura(b.carpeta, doc, png), 0);
  px::gdi::HBITMAP leido;
  ASSERT_EQ(px::gdi::ReadPng(png, leido), px::gdi::PngResult::Ok);
  ASSERT_EQ(leido->Width(), 641);
  ASSERT_EQ(leido->Height(), 433);
  // The records read back, drawn by the core on a fresh canvas of the page colour.
  Registro_Widget r[501]{};
  Registro_Widget pag{};
  int32_t cuenta = 0;
  ASSERT_EQ(Decodifica_WGD(doc.c_str(), "WGD", r, &cuenta, &pag, &modelo), 0);
  ASSERT_EQ(cuenta, 2);
  b.canvas.SetBackColor(static_cast<px::gdi::COLORREF>(pag.BColor));
  b.canvas.Cls();
  for (int i = 0; i < cuenta; ++i) {
    b.canvas.SetDrawMode(px::gdi::R2_COPYPEN);
    b.canvas.SetDrawStyle(px::gdi::vbInsideSolid);
    Limites_Widget l = Limites_Registro(r[i], b.vista.Factor_Zoom);
    Dibuja_Marco_Widget(b.w, static_cast<uint32_t>(r[i].BColor), r[i].Marco, r[i].Transp != 0, l, b.canvas);
    b.canvas.SetDrawMode(px::gdi::R2_XORPEN);
    b.canvas.SetDrawStyle(px::gdi::vbSolid);
  }
  b.Guarda_Png("miniatura_esperada");
  int distintos = 0;
  for (int y = 0; y < 433; ++y)
    for (int x = 0; x < 641; ++x) distintos += leido->GetPixel(x, y) != b.pixel(x, y);
  EXPECT_EQ(distintos, 0);
  EXPECT_EQ(leido->GetPixel(30, 10), b.pal(7));   // frame 4's dark grey outer top
  EXPECT_EQ(leido->GetPixel(100, 50), b.pal(15)); // the transparent widget's white border
  EXPECT_EQ(leido->GetPixel(120, 50), b.pal(3));  // and the page inside it
  for (auto& x : r) Libera_Textos(x);
}
