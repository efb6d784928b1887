/*
 * Redraws the page canvas from the model. Dibuja_Pantalla clears the canvas in the page colours,
 * draws each entity of Lista_Entidades by its Tipo and marks the selected ones. It then adds the
 * grid, restores the draw mode and pen, and redraws the cursor. Dibuja_Simbolo draws the symbol
 * list either as a preview or in final form, and rewrites each arc record's stored points from the
 * drawn state. Both convert page coordinates to the canvas with A_Lienzo_X and A_Lienzo_Y.
 */
#include "render/Dibujo.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "page/Entidad.h"
#include "render/Arco.h"
#include "render/Contexto.h"
#include "render/Numeros.h"
#include "render/Primitivas.h"
#include "render/Texto_CNC.h"
#include "render/Vista.h"
#include "SysString.h"

namespace pic {
namespace {

// Records whose first or second point lies beyond ±15000 on either axis are skipped: 15000 is
// drawn, 15001 is not.
bool en_guardia(const Registro_Entidad& e) {
  for (int k = 0; k < 2; ++k)
    if (std::abs(int32_t{e.Puntos[k].X}) > 15000 || std::abs(int32_t{e.Puntos[k].Y}) > 15000) return false;
  return true;
}

// Filled point-list shapes: the polygon over the converted table with the canvas pen.
void poligono(Contexto_Dibujo& ctx, const Registro_Entidad& e, Lienzo& l) {
  l.c.SetFillStyle(px::gdi::vbFSSolid);
  l.c.SetFillColor(e.Color_Relleno);
  // The count comes from Ultimo_Punto clamped to the table: 100 gives 101 points, and a negative
  // value gives 1.
  const int32_t n = std::clamp<int32_t>(e.Ultimo_Punto, 0, PX15_PUNTOS_LISTA - 1) + 1;
  std::array<px::gdi::Point, PX15_PUNTOS_LISTA> p;  // on the stack: no allocation per record
  for (int32_t k = 0; k < n; ++k)
    p[static_cast<size_t>(k)] = {r32(A_Lienzo_X(ctx, e.Lista_Puntos[k].X) - l.c.ScaleLeft()),
                                 r32(A_Lienzo_Y(ctx, e.Lista_Puntos[k].Y) - l.c.ScaleTop())};
  l.c.hDC().Polygon(p.data(), n);
  l.c.SetFillStyle(px::gdi::vbFSTransparent);
}

// The distance from point 0 to point 1 after dividing by the zoom: with zoom 2, (0,0) and (60,80)
// give 50.
int32_t radio_circulo(const Contexto_Dibujo& ctx, const Registro_Entidad& e) {
  const double fx = ctx.vista.Factor_Zoom.X, fy = ctx.vista.Factor_Zoom.Y;
  const double dx = e.Puntos[0].X / fx - e.Puntos[1].X / fx;
  const double dy = e.Puntos[0].Y / fy - e.Puntos[1].Y / fy;
  return r32(std::sqrt(dx * dx + dy * dy));
}

}  // namespace

void Dibuja_Pantalla(Contexto_Dibujo& ctx, Lienzo& lienzo, bool mantiene_xor) {
  auto& c = lienzo.c;
  const Registro_Pagina_PAN& pagina = ctx.modelo.Registro_Pagina_PAN;
  c.SetForeColor(pagina.Color);
  c.SetBackColor(pagina.Color_Fondo);
  c.SetFillColor(pagina.Color_Relleno);
  c.Cls();
  const auto& lista = ctx.modelo.Lista_Entidades;
  // The selected records are marked during the loop: the selection stays as it is.
  struct Marcas {
    Estado_Vista& v;
    // Bumps Serie_Redibujo and raises Marcas_Redibujo for the loop; the destructor lowers it even
    // when the loop is left by an exception.
    explicit Marcas(Estado_Vista& vista) : v(vista) {
      ++v.Serie_Redibujo;
      v.Marcas_Redibujo = true;
    }
    ~Marcas() { v.Marcas_Redibujo = false; }
  } marcas{ctx.vista};
  // Entities are numbered from 1.
  for (int32_t i = 1; i <= lista.count(); ++i) {
    const Entidad& e = lista[i];
    if (!en_guardia(e)) continue;
    c.SetForeColor(e.Color);
    c.SetFillColor(e.Color_Relleno);
    c.SetDrawMode(13);
    const int32_t x0 = A_Lienzo_X(ctx, e.Puntos[0].X), y0 = A_Lienzo_Y(ctx, e.Puntos[0].Y);
    const int32_t x1 = A_Lienzo_X(ctx, e.Puntos[1].X), y1 = A_Lienzo_Y(ctx, e.Puntos[1].Y);
    switch (e.Tipo) {
      case 1:
        Dibuja_Linea(ctx, x0, y0, x1, y1, e.Tipo_Linea, e.Color, 0, &lienzo);
        break;
      case 2:
      case 7:
      case 12:
      case 14:
        Dibuja_Polilinea(ctx, i, e.Color, e.Tipo_Linea, 0, &lienzo);
        break;
      case 3: {
        const int32_t ax = A_Lienzo_X(ctx, e.Lista_Puntos[3].X), ay = A_Lienzo_Y(ctx, e.Lista_Puntos[3].Y);
        const int32_t bx = A_Lienzo_X(ctx, e.Lista_Puntos[4].X), by = A_Lienzo_Y(ctx, e.Lista_Puntos[4].Y);
        // The arc takes two calls. The first fits the circle from stored points 3 and 4 and point
        // 1, and fills E[5] to E[8] with them. The second takes those points back from E and
        // commits the arc in the record's line type and colour.
        Dibuja_arco(ctx, &lienzo, ax, ay, bx, by, x1, y1);
        const auto& E = ctx.vista.Arco.E;
        Opciones_Arco op;
        op.Definitivo = true;
        op.Tipolinea = e.Tipo_Linea;
        op.Colorl = e.Color;
        Dibuja_arco(ctx, &lienzo, r32(E[5]), r32(E[6]), r32(E[7]), r32(E[8]), x1, y1, op);
        break;
      }
      case 5:
        c.SetFillStyle(px::gdi::vbFSTransparent);
        Dibuja_Rectangulo(ctx, x0, y0, x1, y1, e.Tipo_Linea, false, e.Color, e.Color_Relleno, 0, &lienzo);
        break;
      case 6:
        c.SetFillStyle(px::gdi::vbFSSolid);
        Dibuja_Rectangulo(ctx, x0, y0, x1, y1, e.Tipo_Linea, true, e.Color, e.Color_Relleno, 0, &lienzo);
        break;
      case 8:
      case 13:
      case 15:
        c.SetDrawMode(13);
        poligono(ctx, e, lienzo);
        break;
      case 9:
      case 10:
        c.SetFillStyle(px::gdi::vbFSTransparent);
        Dibuja_Circulo(ctx, x0, y0, radio_circulo(ctx, e), e.Tipo_Linea, e.Tipo == 10, e.Color, e.Color_Relleno, 0,
                       &lienzo);
        break;
      case 11:
        Dibuja_Texto(ctx, px::sysstr_text(e.Texto), e.Tamano, false, &lienzo, x0, y0, e.Color);
        break;
      default:
        break;
    }
    if (e.Seleccionada != 0 && ctx.servicios.ventana) {
      // A group numbered 1 to 299 is marked once, at its record with Fin_Grupo set; any other
      // selected record is marked on its own.
      if (e.Grupo >= 1 && e.Grupo <= 299) {
        if (e.Fin_Grupo != 0) ctx.servicios.ventana->Selecciona_Entidad(lienzo, i, true);
      } else {
        ctx.servicios.ventana->Selecciona_Entidad(lienzo, i, false);
      }
    }
  }
  // The grid and the cursor are drawn with the marking already lowered.
  marcas.v.Marcas_Redibujo = false;
  if (ctx.servicios.estado && ctx.servicios.estado->Rejilla_Visible()) Dibuja_Rejilla(ctx, lienzo);
  // Mode 13 is used only when mantiene_xor is false and Entidad_Dibujo.Tipo is 0; otherwise the
  // XOR mode is used.
  c.SetDrawMode(!mantiene_xor && ctx.edicion.Entidad_Dibujo.Tipo == 0 ? 13 : Modo_XOR(ctx));
  c.SetForeColor(pagina.Color);
  c.SetFillColor(pagina.Color_Relleno);
  ctx.vista.Cruz_Borrada = true;
  ctx.vista.Redibujo_En_Curso = true;
  // Ajusta_Cursor gets copies, so the stored cursor position is not changed through them.
  float x = ctx.edicion.Posicion_Cursor[0].X, y = ctx.edicion.Posicion_Cursor[0].Y;
  Ajusta_Cursor(ctx, x, y, lienzo);
  ctx.vista.Redibujo_En_Curso = false;
  if (ctx.servicios.ventana) ctx.servicios.ventana->Lienzo_Dibujado(lienzo);
}

// modo 0 draws a preview, passing 1 to the helpers and using mode 7 for arcs and text. Any other
// value draws the final form in mode 13, passing 0 (2 for polylines). No record here is skipped
// for its range.
void Dibuja_Simbolo(Contexto_Dibujo& ctx, int16_t modo, Lienzo& lienzo) {
  auto& c = lienzo.c;
  auto& lista = ctx.modelo.Lista_Simbolo;
  const bool final = modo != 0;
  const int16_t m = final ? 0 : 1;
  const double fx = ctx.vista.Factor_Zoom.X, fy = ctx.vista.Factor_Zoom.Y;
  for (int32_t i = 1; i <= lista.count(); ++i) {
    Entidad& e = lista[i];
    c.SetForeColor(e.Color);
    c.SetFillColor(e.Color_Relleno);
    const int32_t x0 = A_Lienzo_X(ctx, e.Puntos[0].X), y0 = A_Lienzo_Y(ctx, e.Puntos[0].Y);
    const int32_t x1 = A_Lienzo_X(ctx, e.Puntos[1].X), y1 = A_Lienzo_Y(ctx, e.Puntos[1].Y);
    const int32_t x2 = A_Lienzo_X(ctx, e.Puntos[2].X), y2 = A_Lienzo_Y(ctx, e.Puntos[2].Y);
    switch (e.Tipo) {
      case 1:
        Dibuja_Linea(ctx, x0, y0, x1, y1, e.Tipo_Linea, e.Color, m, &lienzo);
        break;
      case 2:
      case 7:
      case 12:
      case 14:
        Dibuja_Polilinea(ctx, i, e.Color, e.Tipo_Linea, final ? 2 : 1, &lienzo);
        break;
      case 3: {
        c.SetDrawMode(final ? 13 : 7);
        Opciones_Arco op;
        op.Definitivo = final;
        op.Colorl = e.Color;
        // Points 0 and 2 go first and point 1 third. Previo is cleared so the next arc does not
        // stroke this one again, and the record's points are rewritten from E scaled by the zoom.
        Dibuja_arco(ctx, &lienzo, x0, y0, x2, y2, x1, y1, op);
        ctx.vista.Arco.Previo = {};
        Guarda_Arco_En_Entidad(ctx.vista.Arco, fx, fy, e);
        break;
      }
      case 5:
      case 6:
        c.SetFillStyle(e.Tipo == 6 ? px::gdi::vbFSSolid : px::gdi::vbFSTransparent);
        Dibuja_Rectangulo(ctx, x0, y0, x1, y1, e.Tipo_Linea, e.Tipo == 6, e.Color, e.Color_Relleno, m, &lienzo);
        break;
      case 8:
      case 13:
      case 15:
        // Preview polygons in the first palette colour use mode 6, and all others use mode 7.
        c.SetDrawMode(final ? 13 : (e.Color == ctx.paleta()[0] ? 6 : 7));
        poligono(ctx, e, lienzo);
        break;
      case 9:
      case 10:
        c.SetFillStyle(px::gdi::vbFSTransparent);
        Dibuja_Circulo(ctx, x0, y0, radio_circulo(ctx, e), e.Tipo_Linea, e.Tipo == 10, e.Color, e.Color_Relleno, m,
                       &lienzo);
        break;
      case 11:
        if (final) {
          Dibuja_Texto(ctx, px::sysstr_text(e.Texto), e.Tamano, false, &lienzo, x0, y0, e.Color);
        } else {
          c.SetDrawMode(7);
          // The text preview is its box, with corners divided by the zoom instead of going through
          // A_Lienzo_X.
          c.Line(e.Puntos[0].X / fx, e.Puntos[0].Y / fy, e.Puntos[1].X / fx, e.Puntos[1].Y / fy, c.ForeColor(),
                 px::gdi::LineForm::Box);
        }
        break;
      default:
        break;
    }
  }
}

}  // namespace pic
