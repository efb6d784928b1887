/*
 * Draws the previews of the pickers' slots. A symbol's entities are measured into a bounding box
 * through Ensancha, which only widens the box and saturates it to 16 bits; Ajusta_Simbolo grows
 * that box to the slot's shape around its centre and stretches that part of the page drawing into
 * the slot. Muestra_Simbolo loads the symbol, draws the whole page and fits it, then clears the
 * load error and colour flags; Pinta_PNG fits an image into the slot with its aspect kept. Either
 * marks an invalid result with a warning triangle and an "Inv" tag.
 */
#include "pickers/Vista_Previa.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Cp1252.h"
#include "gdi/Argb.h"
#include "gdi/Color.h"
#include "gdi/StretchMode.h"
#include "mainwindow/Aplicacion.h"
#include "documents/Documentos.h"
#include "px15/Registros.h"
#include "render/Dibujo.h"
#include "render/Numeros.h"
#include "MsgFile.h"
#include "widgets/Dibujo_Widgets.h"

namespace pic {

namespace fs = std::filesystem;
using namespace px::gdi;

namespace {

// Clamps to the int16_t range, so a box field never wraps.
int16_t sat16(int64_t v) {
  return static_cast<int16_t>(std::clamp<int64_t>(v, std::numeric_limits<int16_t>::min(),
                                                  std::numeric_limits<int16_t>::max()));
}

int32_t redondea32(double v) {
  const double r = std::nearbyint(v);  // halves to even in the default rounding mode
  // NaN fails this comparison and gives the minimum; values beyond either end saturate.
  if (!(r >= std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  if (r > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(r);
}

// Widens the box through a reference; every call, even one that moves no bound, sets ensanchada,
// which Ajusta_Simbolo needs before it draws anything.
struct Ensancha {
  Caja_Simbolo& c;
  void punto(int64_t x, int64_t y) {
    c.maxX = sat16(std::max<int64_t>(c.maxX, x));
    c.minX = sat16(std::min<int64_t>(c.minX, x));
    c.maxY = sat16(std::max<int64_t>(c.maxY, y));
    c.minY = sat16(std::min<int64_t>(c.minY, y));
    c.ensanchada = true;
  }
  void maxX(int64_t v) { c.maxX = sat16(std::max<int64_t>(c.maxX, v)), c.ensanchada = true; }
  void minX(int64_t v) { c.minX = sat16(std::min<int64_t>(c.minX, v)), c.ensanchada = true; }
  void maxY(int64_t v) { c.maxY = sat16(std::max<int64_t>(c.maxY, v)), c.ensanchada = true; }
  void minY(int64_t v) { c.minY = sat16(std::min<int64_t>(c.minY, v)), c.ensanchada = true; }
};

// Polylines, polygons and the outlines of ellipses and cylinders: each pair
// of consecutive distinct points of the table.
void Ensancha_Tabla(Ensancha& en, const Registro_Entidad& e) {
  // Capped at the table's last index; points are taken as pairs j-1, j, so a zero or negative
  // Ultimo_Punto adds nothing and a pair of coinciding points is skipped.
  const int32_t ultimo = std::min<int32_t>(e.Ultimo_Punto, PX15_PUNTOS_LISTA - 1);
  for (int32_t j = 1; j <= ultimo; ++j) {
    const Punto_Lista& a = e.Lista_Puntos[j - 1];
    const Punto_Lista& b = e.Lista_Puntos[j];
    if (a.X == b.X && a.Y == b.Y) continue;
    en.punto(a.X, a.Y);
    en.punto(b.X, b.Y);
  }
}

// Point 0.X is the radius, point 1 the centre, points 3 and 4 the ends, and point 5.X == 1 picks
// the sweep; a zero radius adds nothing.
void Ensancha_Arco(Ensancha& en, const Registro_Entidad& e) {
  const int64_t r = e.Lista_Puntos[0].X;
  if (r == 0) return;
  en.punto(e.Lista_Puntos[3].X, e.Lista_Puntos[3].Y);
  en.punto(e.Lista_Puntos[4].X, e.Lista_Puntos[4].Y);
  const int64_t cx = e.Lista_Puntos[1].X, cy = e.Lista_Puntos[1].Y;
  const float lo = std::min(e.Angulo, e.Angulo_Final), hi = std::max(e.Angulo, e.Angulo_Final);
  // atan(1) is a quarter of pi, so arriba, izquierda and abajo are pi/2, pi and 3pi/2; each
  // extreme angle crossed strictly inside the sweep pushes its side out by the radius, arriba
  // widening minY.
  const double q = std::atan(1.0);
  const float arriba = static_cast<float>(2 * q), izquierda = static_cast<float>(4 * q),
              abajo = static_cast<float>(6 * q);
  if (e.Lista_Puntos[5].X == 1) {
    // The arc runs from lo to hi.
    auto dentro = [&](float t) { return lo < t && t < hi; };
    if (dentro(arriba)) en.minY(cy - r);
    if (dentro(izquierda)) en.minX(cx - r);
    if (dentro(abajo)) en.maxY(cy + r);
  } else {
    // The arc runs outside lo .. hi, through angle 0.
    auto fuera = [&](float t) { return t < lo || t > hi; };
    if (fuera(arriba)) en.minY(cy - r);
    if (fuera(izquierda)) en.minX(cx - r);
    if (fuera(abajo)) en.maxY(cy + r);
    // Angle 0 lies in this sweep, so the right side always reaches cx + r; the first branch never
    // tests it and leaves maxX to the end points.
    en.maxX(cx + r);
  }
}

}  // namespace

void Dibuja_Marca_Aviso(DC& dc, int32_t x, int32_t y) {
  // A yellow triangle outlined in black with a black "!"; '.' is left as it is.
  static constexpr const char* kFigura[16] = {
      ".......KK.......",
      "......KYYK......",
      "......KYYK......",
      ".....KYYYYK.....",
      ".....KYKKYK.....",
      "....KYYKKYYK....",
      "....KYYKKYYK....",
      "...KYYYKKYYYK...",
      "...KYYYKKYYYK...",
      "..KYYYYKKYYYYK..",
      "..KYYYYYYYYYYK..",
      ".KYYYYYKKYYYYYK.",
      ".KYYYYYKKYYYYYK.",
      "KYYYYYYYYYYYYYYK",
      "KKKKKKKKKKKKKKKK",
      "................",
  };
  for (int32_t f = 0; f < 16; ++f)
    for (int32_t c = 0; c < 16; ++c) {
      const char p = kFigura[f][c];
      if (p == 'K') dc.SetPixel(x + c, y + f, RGB(0, 0, 0));
      else if (p == 'Y') dc.SetPixel(x + c, y + f, RGB(255, 204, 0));
    }
}

Caja_Simbolo Calcula_Caja_Simbolo(const px::List1<Entidad>& lista) {
  Caja_Simbolo caja;
  Ensancha en{caja};
  namespace T = px15::Tipo_Entidad;
  // The list is 1-based; lines and rectangles with coinciding corners, texts with p0.X == p1.X,
  // zero radii and any other type add nothing.
  for (int32_t i = 1; i <= lista.count(); ++i) {
    const Registro_Entidad& e = lista[i];
    const Punto_Entidad p0 = e.Puntos[0], p1 = e.Puntos[1];
    switch (e.Tipo) {
      case T::Linea:
      case T::Rectangulo:
      case T::Rectangulo_Relleno:
        if (p0.X == p1.X && p0.Y == p1.Y) break;
        en.punto(p0.X, p0.Y);
        en.punto(p1.X, p1.Y);
        break;
      case T::Polilinea:
      case T::Poligono:
      case T::Poligono_Relleno:
      case T::Elipse:
      case T::Elipse_Rellena:
      case T::Cilindro:
      case T::Cilindro_Relleno:
        Ensancha_Tabla(en, e);
        break;
      case T::Arco:
        Ensancha_Arco(en, e);
        break;
      case T::Circulo:
      case T::Circulo_Relleno: {
        // The radius is the distance from the centre p0 to p1 (p0 (10, 10) and p1 (13, 14) give
        // 5.0 before r16), and the box reaches that far on all four sides.
        const double dx = static_cast<double>(p0.X) - p1.X, dy = static_cast<double>(p0.Y) - p1.Y;
        const int64_t r = r16(std::sqrt(dy * dy + dx * dx));
        if (r == 0) break;
        en.maxX(p0.X + r);
        en.minX(p0.X - r);
        en.maxY(p0.Y + r);
        en.minY(p0.Y - r);
        break;
      }
      case T::Texto:
        if (p0.X == p1.X) break;
        en.maxX(p1.X);
        en.minX(p0.X);
        en.maxY(p1.Y);
        en.minY(p0.Y);
        break;
      default:
        break;
    }
  }
  return caja;
}

void Ajusta_Simbolo(const px::List1<Entidad>& lista, Canvas& dibujo, Factor f, Ranura& ranura,
                    bool& Simbolo_Color_Incompatible) {
  Caja_Simbolo c = Calcula_Caja_Simbolo(lista);
  // Nothing is drawn when no entity widened the box or a side is inverted.
  if (!c.ensanchada || c.maxX < c.minX || c.maxY < c.minY) return;
  const double W = ranura.Ancho(), H = ranura.Alto();
  const int32_t dx = int32_t{c.maxX} - c.minX, dy = int32_t{c.maxY} - c.minY;
  // Grows the short side so the box takes the slot's shape around its centre: a 100 x 20 box in a
  // 144 x 75 slot compares 2880 < 7500, so the height becomes 100 * 75 / 144, about 52.08 before
  // r16, around the old middle.
  if (static_cast<float>(dy) * static_cast<float>(W) < static_cast<float>(dx) * static_cast<float>(H)) {
    c.maxY = r16(dx * H / (2 * W) + (static_cast<double>(c.maxY) + c.minY) / 2);
    c.minY = r16(c.maxY - dx * H / W);
  } else {
    c.maxX = r16(dy * W / (2 * H) + (static_cast<double>(c.maxX) + c.minX) / 2);
    c.minX = r16(c.maxX - dy * W / H);
  }
  const double fx = f.X, fy = f.Y;
  // The box is in model units; dividing by the zoom factor gives the page drawing's pixels, and a
  // factor that is not positive, NaN included, stops here.
  if (!(fx > 0) || !(fy > 0)) return;
  const int32_t izquierda = redondea32(c.minX / fx), arriba = redondea32(c.minY / fy);
  const int32_t ancho = redondea32((int32_t{c.maxX} - c.minX) / fx);
  const int32_t alto = redondea32((int32_t{c.maxY} - c.minY) / fy);
  if (ancho <= 0 || alto <= 0) return;
  DC& dc = ranura.lienzo.hDC();
  // BLACKONWHITE holds only for this copy; the previous mode is put back after it.
  const int modo = SetStretchBltMode(dc, BLACKONWHITE);
  dc.StretchBlt(0, 0, ranura.Ancho(), ranura.Alto(), &dibujo.hDC(), izquierda, arriba, ancho, alto, SRCCOPY);
  SetStretchBltMode(dc, modo);
  // The warning goes over the copy at the top left, the slot is tagged "Inv", and the flag is
  // cleared so it marks only this preview.
  if (Simbolo_Color_Incompatible) {
    Dibuja_Marca_Aviso(dc, 0, 0);
    ranura.Tag = u"Inv";
    Simbolo_Color_Incompatible = false;
  }
}

Entorno_Vista_Previa Entorno_Vista_Previa_De(Aplicacion& app) {
  // The lambda holds app by reference, so app must outlive the environment returned.
  return Entorno_Vista_Previa{app.ctx(), app.Error_Carga, app.Simbolo_Color_Incompatible,
                              [&app](int16_t numero, const fs::path& carpeta) {
                                Carga_Simbolo_Widget(app.Contexto_WGD(), numero,
                                                     px::utf8_to_utf16(carpeta.string()), 1);
                              }};
}

void Muestra_Simbolo(Entorno_Vista_Previa& e, int16_t numero, Ranura& ranura, const fs::path& carpeta) {
  ranura.Limpia();
  // -1 means no symbol: the slot is only cleared.
  if (numero != -1) {
    e.Carga_Simbolo(numero, carpeta);
    if (!e.Error_Carga) {
      // The whole page at the current zoom, so that no part of the symbol is cut.
      const int32_t nivel = std::clamp<int32_t>(e.ctx.vista.Nivel_Zoom, 1, 8);
      Canvas dibujo(641 * nivel, 336 * nivel);
      dibujo.SetBackColor(e.ctx.paleta()[9]);
      dibujo.Cls();
      Lienzo lienzo{dibujo, Clase_Lienzo::Otro};
      Dibuja_Simbolo(e.ctx, 1, lienzo);
      Ajusta_Simbolo(e.ctx.modelo.Lista_Simbolo, dibujo, e.ctx.vista.Factor_Zoom, ranura,
                     e.Simbolo_Color_Incompatible);
    }
  }
  // Both flags are cleared on every path, so the next preview starts with neither set whether this
  // one loaded or not.
  e.Error_Carga = false;
  e.Simbolo_Color_Incompatible = false;
}

bool Pinta_PNG(px::ImageSource& imagenes, const fs::path& ruta, Ranura& ranura) {
  ranura.Limpia();
  const std::unique_ptr<px::OpenImage> imagen = imagenes.Open(ruta);
  // A file that won't open or has no area leaves the slot cleared and returns false.
  if (!imagen || imagen->Width() <= 0 || imagen->Height() <= 0) return false;
  const int32_t w = imagen->Width(), h = imagen->Height();
  const int32_t W = ranura.Ancho(), H = ranura.Alto();
  const double a = static_cast<double>(w) / h, b = static_cast<double>(W) / H;
  int32_t dw, dh;
  // Fits the image inside the slot with its aspect kept and centres it: a 200 x 100 image in 144 x
  // 75 gives 144 x 72 at (0, 2), the 1.5 offset rounding to 2.
  if (b < a) {
    dw = W;
    dh = redondea32(W / a);
  } else {
    dw = redondea32(H * a);
    dh = H;
  }
  const int32_t x = redondea32((W - dw) / 2.0), y = redondea32((H - dh) / 2.0);

  const std::u16string archivo = Parte_Ruta(px::utf8_to_utf16(ruta.string()), false);
  // The file part less its last four characters goes to the image check with the image's own size.
  const std::u16string_view nombre = std::u16string_view(archivo).substr(0, archivo.size() >= 4 ? archivo.size() - 4 : 0);
  const int32_t codigo = Comprueba_Imagen(w, h, nombre);

  // The check first: an image too large to decode is still marked. The
  // source refuses to decode beyond its limit.
  bool dibujada = false;
  std::vector<uint32_t> pixeles;
  // The pixels are drawn only when the source returns exactly dw * dh of them.
  if (dw > 0 && dh > 0 && imagen->ScaledPixels(dw, dh, pixeles) &&
      pixeles.size() == static_cast<size_t>(dw) * static_cast<size_t>(dh)) {
    StretchArgb(ranura.lienzo.hDC(), x, y, dw, dh, ArgbView{pixeles.data(), dw, dh}, 0, 0, dw, dh);
    dibujada = true;
  }
  // A nonzero check code marks the slot even when nothing was drawn, drawn after the pixels so it
  // sits on top, and is added to the tag as one character counted from '0'.
  if (codigo != 0) {
    Dibuja_Marca_Aviso(ranura.lienzo.hDC(), 0, 0);
    ranura.Tag = u"Inv" + std::u16string(1, static_cast<char16_t>(u'0' + codigo));
  }
  // True only when pixels were drawn; a mark alone still returns false.
  return dibujada;
}

}  // namespace pic
