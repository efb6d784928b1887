// Draws the 18 frames of the packing notice's animation, a turning arrow of
// 32 x 32 pixels on the notice's background, and writes them as 1.png to
// 18.png into a folder. With a second folder it then compares each frame,
// read back, with that folder's file of the same name, pixel for pixel, and
// fails on the first difference.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <numbers>
#include <string>

#include "gdi/Dc.h"
#include "gdi/Png.h"

namespace {

namespace fs = std::filesystem;
using namespace px::gdi;

constexpr int kLado = 32;
constexpr int kFotogramas = 18;
constexpr COLORREF kFondo = RGB(255, 255, 192);
constexpr COLORREF kFlecha = RGB(0, 64, 160);

Point Polar(double cx, double cy, double r, double angulo) {
  // Angles counter-clockwise with y up on the screen.
  return Point{static_cast<int32_t>(std::lround(cx + r * std::cos(angulo))),
               static_cast<int32_t>(std::lround(cy - r * std::sin(angulo)))};
}

// Frame n (1 based): an open ring of three quarters with an arrow head at its
// clockwise end, turned clockwise by 20 degrees a frame.
HBITMAP Fotograma(int n) {
  HBITMAP bmp = CreateBitmap(kLado, kLado, 1, 32);
  DC dc(DC::Kind::Memory, bmp);
  dc.FillRect(Rect{0, 0, kLado, kLado}, CreateSolidBrush(kFondo));
  const double giro = -2.0 * std::numbers::pi * (n - 1) / kFotogramas;
  const double inicio = std::numbers::pi / 2 + giro;  // the ring's tail, at the top for frame 1
  const double fin = inicio - 1.5 * std::numbers::pi;  // clockwise by three quarters
  const double c = (kLado - 1) / 2.0, r = 10.0;
  dc.SelectObject(CreatePen(PS_SOLID, 3, kFlecha));
  dc.ArcAngles(static_cast<int32_t>(c - r), static_cast<int32_t>(c - r), static_cast<int32_t>(c + r + 1),
               static_cast<int32_t>(c + r + 1), fin, inicio);
  // The head: a triangle across the ring at its end, pointing clockwise.
  const double punta = fin - 0.45;
  const Point cabeza[3] = {Polar(c, c, r - 6, fin), Polar(c, c, r + 6, fin), Polar(c, c, r, punta)};
  dc.SelectObject(CreatePen(PS_SOLID, 1, kFlecha));
  dc.SelectObject(CreateSolidBrush(kFlecha));
  dc.Polygon(cabeza, 3);
  return bmp;
}

bool Iguales(const fs::path& a, const fs::path& b) {
  HBITMAP x, y;
  if (ReadPng(a, x) != PngResult::Ok || ReadPng(b, y) != PngResult::Ok) return false;
  if (x->Width() != y->Width() || x->Height() != y->Height()) return false;
  const size_t n = static_cast<size_t>(x->Width()) * static_cast<size_t>(x->Height());
  return std::equal(x->Bits32(), x->Bits32() + n, y->Bits32());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: %s OUT_DIR [COMMITTED_DIR]\n", argv[0]);
    return 2;
  }
  const fs::path salida = argv[1];
  std::error_code ec;
  fs::create_directories(salida, ec);
  for (int n = 1; n <= kFotogramas; ++n) {
    const fs::path p = salida / (std::to_string(n) + ".png");
    if (WritePng(*Fotograma(n), p) != PngResult::Ok) {
      std::fprintf(stderr, "cannot write %s\n", p.c_str());
      return 1;
    }
  }
  if (argc == 3) {
    for (int n = 1; n <= kFotogramas; ++n) {
      const std::string nombre = std::to_string(n) + ".png";
      if (!Iguales(salida / nombre, fs::path(argv[2]) / nombre)) {
        std::fprintf(stderr, "frame %s differs from the committed one\n", nombre.c_str());
        return 1;
      }
    }
  }
  return 0;
}
