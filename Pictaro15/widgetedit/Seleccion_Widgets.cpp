#include "widgetedit/Seleccion_Widgets.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Mensajes.h"
#include "NombresValores.h"
#include "render/Numeros.h"

namespace pic {
namespace {

constexpr px::gdi::COLORREF kResaltado = 0x8000000D;  // the system highlight colour
constexpr int16_t kMensajeOrden = 34;

}  // namespace

int32_t Medio_Asa(int16_t nivel_zoom) { return nivel_zoom == 1 || nivel_zoom == 2 || nivel_zoom == 4 ? 3 : 0; }

void Dibuja_Asas_Widget(const Contexto_Widgets& w, const Registro_Widget& r, px::gdi::Canvas& c) {
  const Factor f = w.ctx.vista.Factor_Zoom;
  const double h = Medio_Asa(w.ctx.vista.Nivel_Zoom);
  const double x1 = redondea_par(r.X / static_cast<double>(f.X)), y1 = redondea_par(r.Y / static_cast<double>(f.Y));
  const double x2 = redondea_par((static_cast<double>(r.X) + r.SX - 1) / f.X);
  const double y2 = redondea_par((static_cast<double>(r.Y) + r.SY - 1) / f.Y);
  // The four corner boxes at once, in the pixels Canvas::Boxes makes of them
  // (the two columns and two rows they share converted once). A thin white
  // pen, the highlight brush and the copy mode go straight into the device
  // context for the call and the context's own are put back: the canvas's
  // settings are never changed and set back (each change selects new pens
  // and brushes).
  const int32_t xs[2][2] = {{c.PixelX(x1 - h), c.PixelX(x1 + h)}, {c.PixelX(x2 - h), c.PixelX(x2 + h)}};
  const int32_t ys[2][2] = {{c.PixelY(y1 - h), c.PixelY(y1 + h)}, {c.PixelY(y2 - h), c.PixelY(y2 + h)}};
  const int esquinas[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  std::array<px::gdi::Rect, 4> cajas;
  for (size_t k = 0; k < 4; ++k) {
    const int32_t* x = xs[esquinas[k][0]];
    const int32_t* y = ys[esquinas[k][1]];
    const int32_t l = std::min(x[0], x[1]), d = std::max(x[0], x[1]);
    const int32_t t = std::min(y[0], y[1]), b = std::max(y[0], y[1]);
    cajas[k] = {l, t, d == INT32_MAX ? d : d + 1, b == INT32_MAX ? b : b + 1};
  }
  px::gdi::DC& dc = c.hDC();
  const px::gdi::HPEN pluma = dc.SelectObject(px::gdi::CreatePen(px::gdi::vbSolid, 1, px::gdi::RGB(255, 255, 255)));
  const px::gdi::HBRUSH brocha =
      dc.SelectObject(px::gdi::CreateSolidBrush(px::gdi::GetSysColor(static_cast<int32_t>(kResaltado & 0xFFFFFFu))));
  const int modo = dc.SetROP2(px::gdi::R2_COPYPEN);
  dc.Rectangles(cajas.data(), static_cast<int>(cajas.size()));
  dc.SetROP2(modo);
  dc.SelectObject(brocha);
  dc.SelectObject(pluma);
  c.SetCurrentX(x2 + h);
  c.SetCurrentY(y1 + h);
}

void Reconstruye_Seleccion_Widgets(Pagina_Widgets& p) {
  p.Seleccion_Widgets.clear();
  for (int32_t i = 1; i <= p.Lista_Widgets.count(); ++i)
    if (p.Lista_Widgets[i].Seleccionado != 0) p.Seleccion_Widgets.add(i);
}

void Selecciona_Widget(const Contexto_Widgets& w, Servicios_Pagina_Widgets& s, int16_t shift, Lienzo& lienzo,
                       int32_t indice, bool reordena) {
  Pagina_Widgets& p = w.pagina;
  if (!p.Lista_Widgets.valid(indice)) return;
  Registro_Widget& r = p.Lista_Widgets[indice];
  const bool estaba = r.Seleccionado != 0;
  r.Seleccionado = -1;
  const bool ctrl = (shift & kShiftCtrl) != 0;
  if (!ctrl || reordena) Dibuja_Asas_Widget(w, r, lienzo.c);
  if (!estaba) {
    p.Seleccion_Widgets.add(indice);
    p.Widget_Referencia = indice <= 32767 ? static_cast<int16_t>(indice) : 0;
  } else if (ctrl) {
    r.Seleccionado = 0;
  }
  if (!reordena) return;
  if (ctrl) {
    Reconstruye_Seleccion_Widgets(p);
    Dibuja_WGD(w, s, lienzo, false);
  }
  Anuncia_Seleccion_Widgets(w, s, lienzo);
}

void Anuncia_Seleccion_Widgets(const Contexto_Widgets& w, Servicios_Pagina_Widgets& s, Lienzo& lienzo) {
  const Pagina_Widgets& p = w.pagina;
  s.Actualiza_Menus(lienzo);
  const int32_t n = p.Seleccion_Widgets.count();
  if (n == 0) {
    s.Texto_Panel1(u"");
    return;
  }
  const int16_t base = w.ctx.servicios.ajustes ? w.ctx.servicios.ajustes->Base_Idioma() : 10000;
  auto texto = [&] {
    std::u16string t;
    for (const char ch : std::to_string(n)) t += static_cast<char16_t>(ch);
    return t + u" " + Texto_Seleccionados(n == 1 ? 101 : 102, base);
  };
  if (!w.memoria) {
    s.Texto_Panel1(texto());
    return;
  }
  // A redraw announces the same selection once per selected widget: the text
  // is made once for its count and language.
  Memoria_Dibujo_Widgets::Texto_Seleccion& m = w.memoria->seleccion;
  if (m.cuenta != n || m.base != base) m = {n, base, texto()};
  s.Texto_Panel1(m.texto);
}

bool Autoriza_Movimiento_WGD(const Contexto_Widgets& w, int16_t direccion, const px::List1<Registro_Widget>& propuesta) {
  const Pagina_Widgets& p = w.pagina;
  auto rechaza = [&] {
    Muestra_Mensaje(w.mensajes, kMensajeOrden);
    return false;
  };
  std::vector<int32_t> claves;
  for (const int32_t s : p.Seleccion_Widgets) {
    if (!p.Lista_Widgets.valid(s)) continue;
    const Registro_Widget& r = p.Lista_Widgets[s];
    if (r.Tipo == W_TITULO || r.Tipo == W_ESTATICO) {
      claves.push_back(0);
      continue;
    }
    if (r.Tipo == W_BOTON) {
      // A button goes with its button box: the box must be selected too.
      bool caja = false;
      for (const int32_t t : p.Seleccion_Widgets)
        if (p.Lista_Widgets.valid(t) && p.Lista_Widgets[t].Tipo == W_CAJA_BOTONES && p.Lista_Widgets[t].ID == r.Padre)
          caja = true;
      if (!caja) return rechaza();
    }
    claves.push_back(r.ID);
  }
  const int32_t total = propuesta.count();
  const int32_t seleccionados = static_cast<int32_t>(claves.size());
  const int32_t u = total - seleccionados;
  if (direccion == 1) {
    for (int32_t j = 1; j <= u; ++j)
      for (const int32_t k : claves)
        if (k < propuesta[j].ID) return rechaza();
  } else {
    for (int32_t j = seleccionados + 1; j <= total; ++j)
      for (const int32_t k : claves)
        if (propuesta[j].ID < k) return rechaza();
  }
  return true;
}

}  // namespace pic
