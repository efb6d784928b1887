// The widget page redraw and the layout commands on the widget selection.
#include "widgets/Redibujo_WGD.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "render/Numeros.h"
#include "render/Vista.h"

namespace pic {
namespace {

// The selected records, in selection order (indexes that name no widget skipped).
std::vector<Registro_Widget*> seleccion(Pagina_Widgets& p) {
  std::vector<Registro_Widget*> v;
  for (const int32_t i : p.Seleccion_Widgets)
    if (p.Lista_Widgets.valid(i)) v.push_back(&p.Lista_Widgets[i]);
  return v;
}

// The position and size of an axis: 1 (or any but 2) X and SX, 2 Y and SY.
int32_t& pos(Registro_Widget& r, int eje) { return eje == 2 ? r.Y : r.X; }
int32_t tam(const Registro_Widget& r, int eje) { return eje == 2 ? r.SY : r.SX; }
// The far edge, computed in 64 bits so position plus size cannot overflow; for example, X
// 2147483000 with SX 1000 gives 2147484000.
int64_t fin(Registro_Widget& r, int eje) { return int64_t{pos(r, eje)} + tam(r, eje); }

}  // namespace

// DEF pages label the widget with "ID", WGD pages with "W"; for example, id 12 on a WGD page gives
// " W = 12 ".
std::u16string Leyenda_Label_ID(const Pagina_Widgets& p, int16_t id) {
  std::u16string s = p.Modo_INT ? u" ID = " : u" W = ";
  for (const char ch : std::to_string(id)) s += static_cast<char16_t>(ch);
  return s + u" ";
}

// Clears to the page record's background colour with its top byte masked off, then draws each
// widget in copy pen, then the grid and the cursor. The canvas ends in XOR pen when mantiene_xor
// is set or the template's kind is not 0, and in copy pen otherwise.
void Dibuja_WGD(const Contexto_Widgets& w, Servicios_Pagina_Widgets& s, Lienzo& lienzo, bool mantiene_xor) {
  Contexto_Dibujo& ctx = w.ctx;
  px::gdi::Canvas& c = lienzo.c;
  Actualiza_MsgFile(w.msgfile);
  // One read of the page folder per redraw for the names not found as spelled.
  if (w.memoria) w.memoria->indice.clear();
  c.SetBackColor(static_cast<px::gdi::COLORREF>(static_cast<uint32_t>(w.pagina.Registro_Pagina_WGD.BColor) & 0xFFFFFFu));
  c.Cls();
  const Factor f = ctx.vista.Factor_Zoom;
  for (int32_t i = 1; i <= w.pagina.Lista_Widgets.count(); ++i) {
    c.SetDrawMode(px::gdi::R2_COPYPEN);
    Dibuja_Widget(w, w.pagina.Lista_Widgets[i], c);
    // The marks' step may redraw the page or change the list; read the record again after it.
    if (w.pagina.Lista_Widgets[i].Seleccionado != 0) s.Selecciona_Widget(lienzo, i);
    // Stops when the marking step shortened the list, since i would then name no record.
    if (i > w.pagina.Lista_Widgets.count()) break;
    const Registro_Widget& r = w.pagina.Lista_Widgets[i];
    // The label is placed at the widget's position divided by the zoom factor; for example, X 200
    // at factor 2 gives 100.
    s.Pon_Label_ID(i, Leyenda_Label_ID(w.pagina, r.ID), r16(r.X / static_cast<double>(f.X)),
                   r16(r.Y / static_cast<double>(f.Y)));
  }
  if (ctx.servicios.estado && ctx.servicios.estado->Rejilla_Visible()) Dibuja_Rejilla(ctx, lienzo);
  c.SetDrawMode(mantiene_xor || w.pagina.Plantilla_Widget.Tipo != 0 ? px::gdi::R2_XORPEN : px::gdi::R2_COPYPEN);
  ctx.vista.Cruz_Borrada = true;
  float x = ctx.edicion.Posicion_Cursor[1].X, y = ctx.edicion.Posicion_Cursor[1].Y;
  Ajusta_Cursor(ctx, x, y, lienzo);
  if (ctx.servicios.ventana) ctx.servicios.ventana->Lienzo_Dibujado(lienzo);
}

// Modes 1 to 3 act on axis 1 and modes 4 to 6 on axis 2; other modes change nothing. Near edge
// sets every position to the smallest one. Far edge moves each widget so that its end meets the
// largest end. Centre rounds each widget's centre with redondea_par, takes the rounded midpoint of
// the lowest and highest, and centres each widget there. For example, centres 50 and 70 give 60,
// so a widget of size 20 moves to 50.
void Alinea_Seleccion(Pagina_Widgets& p, int16_t modo) {
  const auto sel = seleccion(p);
  if (sel.empty()) return;
  const int eje = modo >= 4 ? 2 : 1;
  const int tipo = modo >= 4 ? modo - 3 : modo;  // 1 near edge, 2 centre, 3 far edge
  if (tipo == 1) {
    int32_t m = std::numeric_limits<int32_t>::max();
    for (Registro_Widget* r : sel) m = std::min(m, pos(*r, eje));
    for (Registro_Widget* r : sel) pos(*r, eje) = m;
  } else if (tipo == 3) {
    int64_t m = std::numeric_limits<int64_t>::min();
    for (Registro_Widget* r : sel) m = std::max(m, fin(*r, eje));
    for (Registro_Widget* r : sel) pos(*r, eje) = sat32(m - tam(*r, eje));
  } else if (tipo == 2) {
    double lo = std::numeric_limits<double>::max(), hi = std::numeric_limits<double>::lowest();
    for (Registro_Widget* r : sel) {
      const double centro = redondea_par(tam(*r, eje) / 2.0 + pos(*r, eje));
      lo = std::min(lo, centro);
      hi = std::max(hi, centro);
    }
    const double centro = redondea_par((lo + hi) / 2);
    for (Registro_Widget* r : sel) pos(*r, eje) = r32(centro - tam(*r, eje) / 2.0);
  }
}

// Copies the reference widget's SX (mode 1), SY (mode 2) or both (mode 3) onto every selected
// widget. The reference is copied first, so its sizes stay fixed even when it is itself selected.
// Returns false and changes nothing when Widget_Referencia names no record.
bool Iguala_Tamano_Seleccion(Pagina_Widgets& p, int16_t modo) {
  const int32_t ref = p.Widget_Referencia;
  if (!p.Lista_Widgets.valid(ref)) return false;
  const Registro_Widget referencia = p.Lista_Widgets[ref];
  for (Registro_Widget* r : seleccion(p)) {
    if (modo == 1 || modo == 3) r->SX = referencia.SX;
    if (modo == 2 || modo == 3) r->SY = referencia.SY;
  }
  return true;
}

// Sorts the selection by position; the sort is stable, so ties keep selection order. Mode 1 keeps
// the first and last widgets and spreads the others evenly. For example, three widgets of size 10
// at 0, 15 and 50 give a gap of (60 - 0 - 30) / 2 = 15, so the middle one moves to 25. Mode 2
// pushes the k-th widget k grid steps on. Mode 3 pulls it k steps back, but never before its
// predecessor. Mode 4 butts each widget against the previous one's end.
void Espacia_Seleccion(Pagina_Widgets& p, int16_t eje, int16_t modo, int32_t rejilla) {
  std::vector<Registro_Widget*> o = seleccion(p);
  const size_t n = o.size();
  if (n < 2) return;
  std::stable_sort(o.begin(), o.end(), [eje](Registro_Widget* a, Registro_Widget* b) { return pos(*a, eje) < pos(*b, eje); });
  switch (modo) {
    case 1: {
      int64_t suma = 0;
      for (Registro_Widget* r : o) suma += tam(*r, eje);
      const int64_t hueco = r32(static_cast<double>(fin(*o[n - 1], eje) - pos(*o[0], eje) - suma) / static_cast<double>(n - 1));
      for (size_t k = 1; k + 1 < n; ++k) pos(*o[k], eje) = sat32(fin(*o[k - 1], eje) + hueco);
      break;
    }
    case 2:
      for (size_t k = 1; k < n; ++k) pos(*o[k], eje) = sat32(pos(*o[k], eje) + static_cast<int64_t>(k) * rejilla);
      break;
    case 3:
      for (size_t k = 1; k < n; ++k) {
        const int64_t d = static_cast<int64_t>(k) * rejilla;
        if (pos(*o[k - 1], eje) < pos(*o[k], eje) - d) pos(*o[k], eje) = sat32(pos(*o[k], eje) - d);
        else pos(*o[k], eje) = pos(*o[k - 1], eje);
      }
      break;
    case 4:
      for (size_t k = 1; k < n; ++k) pos(*o[k], eje) = sat32(fin(*o[k - 1], eje));
      break;
    default:
      break;
  }
}

// Centres the selection's overall span within a fixed extent: 640 on axis 1, or 432 on axis 2 for
// mode 2. Every widget shifts by the same amount. For example, a span from 100 to 300 on axis 1
// starts at (100 - 300 + 640) / 2 = 220, a shift of 120.
void Centra_Seleccion(Pagina_Widgets& p, int16_t modo) {
  const auto sel = seleccion(p);
  if (sel.empty()) return;
  const int eje = modo == 2 ? 2 : 1;
  const int64_t area = eje == 2 ? 432 : 640;
  int64_t lo = std::numeric_limits<int64_t>::max(), hi = std::numeric_limits<int64_t>::min();
  for (Registro_Widget* r : sel) {
    lo = std::min<int64_t>(lo, pos(*r, eje));
    hi = std::max(hi, fin(*r, eje));
  }
  const int64_t inicio = r32(static_cast<double>(lo - hi + area) / 2);
  const int64_t desplaza = inicio - lo;
  for (Registro_Widget* r : sel) pos(*r, eje) = sat32(pos(*r, eje) + desplaza);
}

}  // namespace pic
