// The real program's thumbnail run of a widget page: the picture it writes
// holds the widgets' boxes and frames exactly as the drawing core draws the
// records read back from the page file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Banco_Dibujo.h"
#include "gdi/Png.h"
#include "px15/Px15.h"
#include "wgd15/Wgd15.h"

namespace test_miniatura_wgd {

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
    Dibuja_Widget(b.w, r[i], b.canvas);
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

TEST(MiniaturaWGD, ThePictureHoldsTheWidgetsContent) {
  Banco_Widgets b;
  b.tablas = Crea_Tablas_Caracteres();
  Fuente_CNC real(std::vector<std::string>{PX_FONTSPX15_DIR});
  b.vista.Fuente = &real;
  const fs::path doc = b.carpeta / "004.WGD";
  // User text 12 in the columns of both page languages the program may take.
  b.Escribe("MsgFile.txt", ";[CO999995],0\r\n;12$Titulo\r\n;[CO999995],1\r\n;12$Titulo\r\n");
  // Symbol 5: one line, written by the page codec.
  {
    Registro_Entidad e{};
    e.Tipo = 1;
    e.Grupo = px15::Grupo_Propio;
    e.Color = b.pal(12);
    e.Puntos[0] = {2, 2};
    e.Puntos[1] = {60, 2};
    Registro_Pagina_PAN pp{};
    int16_t cuenta = 1, m = 0;
    ASSERT_EQ(Codifica_Pantalla((b.carpeta / "005.SIM").c_str(), "SIM", &e, &cuenta, &pp, 0, &m), 1);
  }
  Registro_Widget pagina{};
  pagina.BColor = static_cast<int32_t>(b.pal(1));
  Registro_Widget w[4]{};
  auto base = [&](Registro_Widget& x, int32_t tipo, int32_t X, int32_t Y, int32_t SX, int32_t SY) {
    x.Tipo = tipo, x.X = X, x.Y = Y, x.SX = SX, x.SY = SY, x.Marco = 7, x.Font = 1;
    x.BColor = static_cast<int32_t>(b.pal(8));
    x.FColor = static_cast<int32_t>(b.pal(0));
    x.FColorAct = static_cast<int32_t>(b.pal(15));
    x.ColorSombra = static_cast<int32_t>(b.pal(4));
  };
  base(w[0], W_TITULO, 10, 10, 200, 30);
  Asigna_Texto(w[0].NTexto, u"12");
  w[0].Font = 2;
  base(w[1], W_VALOR, 10, 60, 120, 24);
  w[1].Formato = 8, w[1].FormatoEntero = 5, w[1].FormatoDecimal = 4, w[1].Align = 1, w[1].ID = 1;
  base(w[2], W_ESTATICO, 10, 120, 80, 40);
  w[2].Grafico = 1;
  Asigna_Texto(w[2].NTexto, u"5");
  base(w[3], W_TITULO, 300, 10, 150, 60);
  w[3].Transp = -1, w[3].Marco = 4;
  Asigna_Texto(w[3].NTexto, u"12");
  int32_t n = 4;
  int16_t modelo = 0;
  ASSERT_EQ(Codifica_WGD(doc.c_str(), "WGD", w, &n, &pagina, &modelo), 1);
  for (auto& x : w) Libera_Textos(x);
  const fs::path png = b.carpeta / "miniatura.png";
  ASSERT_EQ(Miniatura(b.carpeta, doc, png), 0);
  px::gdi::HBITMAP leido;
  ASSERT_EQ(px::gdi::ReadPng(png, leido), px::gdi::PngResult::Ok);
  px::gdi::WritePng(*leido, std::string(PX_TEST_OUTPUT_DIR) + "/miniatura_contenido.png");
  // The core's drawing of the records read back, with the real symbol reader's result.
  Registro_Widget r[501]{};
  Registro_Widget pag{};
  int32_t cuenta = 0;
  ASSERT_EQ(Decodifica_WGD(doc.c_str(), "WGD", r, &cuenta, &pag, &modelo), 0);
  ASSERT_EQ(cuenta, 4);
  Lee_MsgFile(b.msgfile.tablas, b.carpeta / "MsgFile.txt");
  b.pagina.Idioma_Pagina = 0;
  b.ajustes.modo_colores = 0;
  Registro_Entidad e{};
  e.Tipo = 1, e.Grupo = px15::Grupo_Propio, e.Color = b.pal(12);
  e.Puntos[0] = {2, 2};
  e.Puntos[1] = {60, 2};
  b.lector.simbolo = {Entidad(e)};
  b.canvas.SetBackColor(static_cast<px::gdi::COLORREF>(pag.BColor));
  b.canvas.Cls();
  for (int i = 0; i < cuenta; ++i) {
    b.canvas.SetDrawMode(px::gdi::R2_COPYPEN);
    Dibuja_Widget(b.w, r[i], b.canvas);
  }
  b.Guarda_Png("miniatura_contenido_esperada");
  int distintos = 0;
  for (int y = 0; y < 433; ++y)
    for (int x = 0; x < 641; ++x) distintos += leido->GetPixel(x, y) != b.pixel(x, y);
  EXPECT_EQ(distintos, 0);
  EXPECT_EQ(b.lector.leidos.size(), 1u);
  // Something of each content shows.
  int textos = 0;
  for (int y = 12; y < 38; ++y)
    for (int x = 12; x < 208; ++x) textos += leido->GetPixel(x, y) == b.pal(0);
  EXPECT_GT(textos, 20);
  EXPECT_EQ(leido->GetPixel(20, 123), b.pal(12));  // the symbol
  for (auto& x : r) Libera_Textos(x);
}

// The first horizontal LED bar case in a 3715 page: the program's picture has
// its pixel rows at the widget's place and the page colour everywhere else.
TEST(MiniaturaWGD, ThePictureHoldsAnLedBar) {
  Banco_Widgets b;
  const fs::path doc = b.carpeta / "007.WGD";
  Registro_Widget pagina{};
  pagina.BColor = static_cast<int32_t>(b.pal(3));
  Registro_Widget w{};
  w.Tipo = W_BARRA_LEDS;
  w.ID = 1;  // the file keeps LED bars in identifier order, from 1
  w.SX = 101, w.SY = 30;
  w.BColor = static_cast<int32_t>(b.pal(8));
  w.Pos[1] = 0, w.Pos[2] = 500, w.Pos[3] = 750, w.Pos[4] = 1000;
  w.Margen = 1, w.Tipo_Margen = 3;
  w.Color[1] = static_cast<int32_t>(b.pal(2));
  w.Color[2] = static_cast<int32_t>(b.pal(14));
  w.Color[3] = static_cast<int32_t>(b.pal(12));
  w.Color[4] = static_cast<int32_t>(b.pal(5));
  int32_t n = 1;
  int16_t modelo = 1;
  ASSERT_EQ(Codifica_WGD(doc.c_str(), "WGD", &w, &n, &pagina, &modelo), 1);
  {
    Registro_Widget r{}, pag{};
    int32_t cuenta = 0;
    int16_t m = 0;
    ASSERT_EQ(Decodifica_WGD(doc.c_str(), "WGD", &r, &cuenta, &pag, &m), 0);
    EXPECT_EQ(m, 1);  // the 3715 layout
    Libera_Textos(r);
  }
  const fs::path png = b.carpeta / "miniatura.png";
  ASSERT_EQ(Miniatura(b.carpeta, doc, png), 0);
  px::gdi::HBITMAP leido;
  ASSERT_EQ(px::gdi::ReadPng(png, leido), px::gdi::PngResult::Ok);
  ASSERT_EQ(leido->Width(), 641);
  ASSERT_EQ(leido->Height(), 433);
  px::gdi::WritePng(*leido, std::string(PX_TEST_OUTPUT_DIR) + "/miniatura_barra.png");
  // Runs of one row: "G0-50 Y51-75 R76-100" (G, Y, R, P: the zone colours, K black, F the back colour).
  auto fila = [&](int32_t y) {
    std::string s;
    char actual = 0;
    int32_t inicio = 0;
    for (int32_t x = 0; x <= 101; ++x) {
      char l = 0;
      if (x <= 100) {
        const uint32_t p = leido->GetPixel(x, y);
        l = p == b.pal(2) ? 'G' : p == b.pal(14) ? 'Y' : p == b.pal(12) ? 'R' : p == b.pal(5) ? 'P'
            : p == b.pal(0) ? 'K' : p == b.pal(8) ? 'F' : '?';
      }
      if (l != actual) {
        if (actual) s += std::string(s.empty() ? "" : " ") + actual + std::to_string(inicio) + "-" + std::to_string(x - 1);
        actual = l;
        inicio = x;
      }
    }
    return s;
  };
  for (int y = 0; y < 30; ++y) {
    const std::string esperada = y <= 3 || y >= 26 ? "G0-50 Y51-75 R76-100"
                                 : y == 4 || y == 25 ? "K0-100"
                                                     : "P0-75 F76-100";
    EXPECT_EQ(fila(y), esperada) << y;
  }
  int fuera = 0;
  for (int y = 0; y < 433; ++y)
    for (int x = 0; x < 641; ++x)
      if (x > 100 || y > 29) fuera += leido->GetPixel(x, y) != b.pal(3);
  EXPECT_EQ(fuera, 0);
}

}  // namespace test_miniatura_wgd
