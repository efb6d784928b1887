// Drawing the ellipse and cylinder outlines on a canvas.
#include <vector>

#include "render/Contexto.h"
#include "render/Contornos.h"
#include "render/Numeros.h"

namespace pic {
namespace {

// Lista_Puntos holds zoom-scaled values, so each one is divided back by Factor_Zoom and shifted by
// the canvas origin. Filled shapes restore the transparent fill afterwards.
void traza(const Registro_Entidad& r, int32_t n, bool relleno, Lienzo& l, const Estado_Vista& vista) {
  std::vector<px::gdi::Point> p(static_cast<size_t>(n));
  for (int32_t k = 0; k < n; ++k)
    p[static_cast<size_t>(k)] = {r32(r32(r.Lista_Puntos[k].X / static_cast<double>(vista.Factor_Zoom.X)) -
                                     l.c.ScaleLeft()),
                                 r32(r32(r.Lista_Puntos[k].Y / static_cast<double>(vista.Factor_Zoom.Y)) -
                                     l.c.ScaleTop())};
  if (relleno) {
    l.c.SetFillStyle(px::gdi::vbFSSolid);
    l.c.hDC().Polygon(p.data(), n);
    l.c.SetFillStyle(px::gdi::vbFSTransparent);
  } else {
    l.c.hDC().Polyline(p.data(), n);
  }
}

}  // namespace

bool Dibuja_Elipse(Registro_Entidad& r, int16_t x1, int16_t y1, int16_t x2, int16_t y2, bool relleno, bool caja,
                   bool solo_guardar, Lienzo* lienzo, const Estado_Vista& vista) {
  // With solo_guardar the list is built at scale 1 and nothing is drawn; otherwise it is built at
  // the zoom and traza divides it back.
  const float kx = solo_guardar ? 1.0f : vista.Factor_Zoom.X;
  const float ky = solo_guardar ? 1.0f : vista.Factor_Zoom.Y;
  if (!Contorno_Elipse(r, x1, y1, x2, y2, kx, ky)) return false;
  // A missing canvas still leaves the list built.
  if (solo_guardar || !lienzo) return true;
  // caja adds the bounding box in the fore colour under the outline.
  if (caja) lienzo->c.Line(x1, y1, x2, y2, lienzo->c.ForeColor(), px::gdi::LineForm::Box);
  traza(r, 101, relleno, *lienzo, vista);
  return true;
}

bool Dibuja_Cilindro(Registro_Entidad& r, int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t& profundidad,
                     bool relleno, bool solo_guardar, Lienzo* lienzo, const Estado_Vista& vista) {
  const float kx = solo_guardar ? 1.0f : vista.Factor_Zoom.X;
  const float ky = solo_guardar ? 1.0f : vista.Factor_Zoom.Y;
  // profundidad may come back changed from -1 even when the call only stores the list.
  if (!Contorno_Cilindro(r, x1, y1, x2, y2, profundidad, kx, ky)) return false;
  if (solo_guardar || !lienzo) return true;
  traza(r, 152, relleno, *lienzo, vista);
  return true;
}

}  // namespace pic
