/*
 * Keeps the view: zoom level and factors, the dotted grid, the cursor cross and its snapping, the
 * row and column shown in the status panel, and moving the screen pointer. Cambia_Zoom changes
 * Nivel_Zoom and calls Calcula_Factor_Zoom, whose factors the grid and the cursor snapping divide
 * by. Ajusta_Cursor draws the cross again at the stored position to take the previous one off. It
 * then snaps the new position to the grid or to a help point, updates the panel and draws the
 * cross there. Dibuja_Cursor calls therefore come in pairs for the canvas to return to how it was.
 */
#include "render/Vista.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "render/Contexto.h"
#include "render/Numeros.h"

namespace pic {
namespace {

// The number with at least two digits ("05", "-05", "123").
std::u16string dos_digitos(int32_t n) {
  const std::string cifras = std::to_string(std::abs(n));
  std::string s = (cifras.size() < 2 ? "0" : "") + cifras;
  if (n < 0) s = "-" + s;
  return std::u16string(s.begin(), s.end());
}

int32_t indice_lienzo(const Lienzo& l) {
  // Only PicPAN and PicDWG keep a stored cursor position; any other lienzo gives -1.
  return l.clase == Clase_Lienzo::PicPAN ? 0 : l.clase == Clase_Lienzo::PicDWG ? 1 : -1;
}

}  // namespace

void Tamano_Pagina(const Lienzo& lienzo, int32_t& ancho, int32_t& alto) {
  // Each lienzo class has a fixed page size; other classes give 0 by 0 and so zero zoom factors.
  switch (lienzo.clase) {
    case Clase_Lienzo::PicPAN:
      ancho = 641, alto = 336;
      break;
    case Clase_Lienzo::PicDWG:
      ancho = 641, alto = 433;
      break;
    default:
      ancho = 0, alto = 0;
      break;
  }
}

void Calcula_Factor_Zoom(Contexto_Dibujo& ctx, const Lienzo& lienzo) {
  int32_t ancho, alto;
  Tamano_Pagina(lienzo, ancho, alto);
  // Levels below 1 are treated as 1. Example: PicPAN at level 4 with scale width 320 gives 641/4 =
  // 160.25, rounded to 160, over 320, so 0.5.
  const double nivel = std::max<int16_t>(ctx.vista.Nivel_Zoom, 1);
  ctx.vista.Factor_Zoom.X = static_cast<float>(r16(ancho / nivel) / lienzo.c.ScaleWidth());
  ctx.vista.Factor_Zoom.Y = static_cast<float>(r16(alto / nivel) / lienzo.c.ScaleHeight());
}

void Cambia_Zoom(Contexto_Dibujo& ctx, bool acercar) {
  Lienzo* activo = ctx.Lienzo_Activo;
  if (!activo) return;
  // Every zoom step restarts at the top-left: scroll positions and the scale origin go to 0.
  ctx.edicion.Posicion_Barras[0] = 0;
  ctx.edicion.Posicion_Barras[1] = 0;
  activo->c.SetScaleLeft(0);
  activo->c.SetScaleTop(0);
  Barra_Desplazamiento* h = ctx.servicios.barra_h;
  Barra_Desplazamiento* v = ctx.servicios.barra_v;
  auto para_barras = [&](auto&& f) {
    if (h) f(*h);
    if (v) f(*v);
  };
  auto rangos = [&] {
    if (h) h->Rango(r32(activo->c.ScaleWidth()));
    if (v) v->Rango(r32(activo->c.ScaleHeight()));
  };
  auto centra = [&] { para_barras([](Barra_Desplazamiento& b) { b.Posicion(r32(b.Rango() / 2.0)); }); };
  int16_t& nivel = ctx.vista.Nivel_Zoom;
  if (acercar) {
    if (nivel == 1) para_barras([](Barra_Desplazamiento& b) { b.Visible(true); });
    para_barras([](Barra_Desplazamiento& b) { b.Posicion(0); });
    // Levels run 1, 2, 4 and so on up to 16384, where they stay, since doubling that would not fit
    // int16_t.
    if (nivel < 16384) nivel = static_cast<int16_t>(nivel * 2);
    rangos();
    Calcula_Factor_Zoom(ctx, *activo);
    centra();
  } else {
    para_barras([](Barra_Desplazamiento& b) { b.Posicion(0); });
    // Level 1 is the widest view: zooming out from it stays there.
    nivel = std::max<int16_t>(1, r16(nivel / 2.0));
    rangos();
    Calcula_Factor_Zoom(ctx, *activo);
    // Halving rounds, so level 3 goes to 2. Reaching 1 hides the bars and skips centring.
    if (nivel == 1) {
      para_barras([](Barra_Desplazamiento& b) { b.Visible(false); });
      return;
    }
    centra();
  }
}

int32_t Rejilla_Efectiva(const Contexto_Dibujo& ctx) {
  // Grid sizes outside 2..300 are clamped, so the grid loops always advance.
  return std::clamp<int32_t>(ctx.servicios.ajustes->Tamano_Rejilla(), 2, 300);
}

void Dibuja_Rejilla(Contexto_Dibujo& ctx, Lienzo& lienzo) {
  auto& c = lienzo.c;
  const int32_t w = r16(c.ScaleWidth()), h = r16(c.ScaleHeight());
  const int modo = c.DrawMode(), estilo = c.DrawStyle();
  c.SetDrawMode(13);
  const auto& pal = ctx.paleta();
  const uint32_t fondo = c.BackColor();
  // On the four light backgrounds the dots use palette entry 0, on any other entry 15.
  const bool claro = fondo == pal[10] || fondo == pal[11] || fondo == pal[14] || fondo == pal[15];
  const uint32_t color = claro ? pal[0] : pal[15];
  const int32_t g = Rejilla_Efectiva(ctx);
  const double fx = ctx.vista.Factor_Zoom.X, fy = ctx.vista.Factor_Zoom.Y;
  if (fx > 0 && fy > 0) {
    // Sets one pixel per grid step across the scale size, placed by dividing by the zoom factor
    // and taking off the scale origin. The caller's draw mode and style are restored afterwards.
    for (int32_t px_ = 0; px_ <= w; px_ += g) {
      const int32_t dx = r32(r32(px_ / fx) - c.ScaleLeft());
      for (int32_t py = 0; py <= h; py += g) c.hDC().SetPixel(dx, r32(r32(py / fy) - c.ScaleTop()), color);
    }
  }
  c.SetDrawMode(modo);
  c.SetDrawStyle(estilo);
}

void Dibuja_Cursor(Contexto_Dibujo& ctx, int32_t x, int32_t y, Lienzo& lienzo) {
  auto& c = lienzo.c;
  const int modo = c.DrawMode(), relleno = c.FillStyle(), ancho = c.DrawWidth();
  const uint32_t frente = c.ForeColor();
  const auto& pal = ctx.paleta();
  Estado_Edicion& ed = ctx.edicion;
  // The arrow marks are decided once per call, so that a doubled cross
  // leaves the canvas as it found it.
  bool marcas = false;
  // Omite_Flechas_Cursor suppresses the arrows for one call only, and that call clears it.
  if (ed.Moviendo_Seleccion) {
    if (ed.Omite_Flechas_Cursor) {
      ed.Omite_Flechas_Cursor = false;
    } else {
      marcas = true;
    }
  }
  const int veces = ctx.servicios.ajustes->Cursor_Doble() ? 2 : 1;
  for (int vez = 0; vez < veces; ++vez) {
    c.SetForeColor(c.BackColor() == pal[7] || c.BackColor() == pal[8] ? 0x800080u : 0xE0E0E0u);
    c.SetDrawMode(7);
    c.SetFillStyle(1);
    c.Line(x - 20, y, x + 20, y);
    c.Line(x, y - 20, x, y + 20);
    c.Line(x - 2, y - 2, x + 2, y + 2, std::nullopt, px::gdi::LineForm::Box);
    if (marcas) {
      c.Line(x - 20, y, x - 8, y - 5);
      c.Line(x - 20, y, x - 8, y + 5);
      c.Line(x + 20, y, x + 8, y - 5);
      c.Line(x + 20, y, x + 8, y + 5);
      c.Line(x, y - 20, x - 5, y - 8);
      c.Line(x, y - 20, x + 5, y - 8);
      c.Line(x, y + 20, x - 5, y + 8);
      c.Line(x, y + 20, x + 5, y + 8);
    }
    // A snapped cursor gets four diagonal ticks, 6 to 12 units out, at width 2.
    if (ctx.vista.Cursor_Ajustado) {
      c.SetDrawWidth(2);
      for (int sx : {1, -1})
        for (int sy : {1, -1}) c.Line(x + 6 * sx, y + 6 * sy, x + 12 * sx, y + 12 * sy);
      c.SetDrawWidth(ancho);
    }
  }
  c.SetDrawMode(modo);
  c.SetFillStyle(relleno);
  c.SetDrawWidth(ancho);
  c.SetForeColor(frente);
}

void Ajusta_Cursor(Contexto_Dibujo& ctx, float& x, float& y, Lienzo& lienzo) {
  Estado_Vista& v = ctx.vista;
  // Unless the cross is already gone, it is drawn again at the position stored for this lienzo
  // before the new position is worked out.
  if (v.Cruz_Borrada) {
    v.Cruz_Borrada = false;
  } else if (const int32_t i = indice_lienzo(lienzo); i >= 0) {
    const Punto16 p = ctx.edicion.Posicion_Cursor[i];
    Dibuja_Cursor(ctx, p.X, p.Y, lienzo);
  }
  v.Cursor_Ajustado = false;
  const double fx = v.Factor_Zoom.X, fy = v.Factor_Zoom.Y;
  bool panel = true;
  if (ctx.servicios.estado && ctx.servicios.estado->Coordenadas_Forzadas()) {
    const int32_t g = Rejilla_Efectiva(ctx);
    auto ajusta = [&](float& c, double f, bool es_x) {
      const int32_t u = r32(f * c);
      // Snapping to grid g: any positive remainder rounds up, since r < 0.5 holds only for 0 or
      // less. With g 10 and factor 1, 23 becomes 30 and 20 stays 20. A non-zero x never snaps to
      // column 0.
      const int32_t r = u % g;
      int32_t n = r < 0.5 ? u / g : u / g + 1;
      if (es_x && n == 0) n = 1;
      if (c == 0) n = 0;
      if (f != 0) c = static_cast<float>(static_cast<double>(g) * n / f);
    };
    ajusta(x, fx, true);
    ajusta(y, fy, false);
  } else if (ctx.servicios.ajustes->Seleccion_Inteligente()) {
    const auto& puntos = ctx.modelo.Puntos_Ayuda;
    if (puntos.empty()) {
      // With no help points, the panel is left as it is.
      panel = false;
    } else {
      const int16_t sens = ctx.servicios.ajustes->Sensibilidad_Ayudas();
      // Sensitivity 0, 1 and 2 give a reach of 2, 8 and 15; any other value gives 0, and with the
      // strict test nothing snaps. The first help point within reach on both axes wins.
      const double d = sens == 0 ? 2 : sens == 1 ? 8 : sens == 2 ? 15 : 0;
      for (int32_t i = 0; i <= puntos.count(); ++i) {
        const Punto_Ayuda& p = puntos[i];
        if (std::fabs(x - p.X / fx) < d && std::fabs(y - p.Y / fy) < d) {
          x = r16(p.X / fx);
          y = r16(p.Y / fy);
          if (v.Redibujo_En_Curso) ctx.edicion.Posicion_Cursor[0] = {r16(x), r16(y)};
          v.Cursor_Ajustado = true;
          break;
        }
      }
    }
  }
  if (panel && ctx.servicios.estado) {
    std::u16string texto;
    if (ctx.Lienzo_Activo && ctx.Lienzo_Activo->clase == Clase_Lienzo::PicPAN) {
      // Row and column are shown only on PicPAN, only when the row is at most 0.2 above a whole
      // number, and never for row 21; otherwise the panel gets an empty text. Example: factor 1
      // and y 32 give row 2.006, shown as "02".
      const double fila = fy * y / 15.952;
      if (std::fabs(fila - std::floor(fila)) <= 0.2) {
        const int16_t f = Redondea(static_cast<float>(fila));
        if (f != 21) {
          const int16_t col = Redondea(static_cast<float>(fx * x / 7.987));
          Textos_Recurso* t = ctx.servicios.textos;
          texto = (t ? t->Texto_Recurso(3170) : u"") + u": " + dos_digitos(f) + u"  " +
                  (t ? t->Texto_Recurso(3171) : u"") + u": " + dos_digitos(col);
        }
      }
    }
    ctx.servicios.estado->Texto_Coordenadas(texto);
  }
  Dibuja_Cursor(ctx, r16(x), r16(y), lienzo);
}

void Situa_Puntero(Contexto_Dibujo& ctx, int16_t x, int16_t y, const Lienzo& lienzo) {
  if (!ctx.servicios.puntero) return;
  const auto& c = lienzo.c;
  // Canvas to screen: the offset from the scale origin, scaled by pixel size over scale size, plus
  // the lienzo's screen origin. Scale width 641 on 1282 pixels puts x 100 (origin 0) at 200 past
  // Pantalla_Izquierda.
  const int32_t sx = r32((x - c.ScaleLeft()) * c.Width() / c.ScaleWidth() + lienzo.Pantalla_Izquierda);
  const int32_t sy = r32((y - c.ScaleTop()) * c.Height() / c.ScaleHeight() + lienzo.Pantalla_Arriba);
  ctx.servicios.puntero->Mueve(sx, sy);
}

}  // namespace pic
