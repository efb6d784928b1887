// The select tool on the widget canvas: the hit test, the selection click,
// the classification of a drag (move, resize by a handle, band), its XOR
// outlines, the release of each kind and the keyboard nudge's move.
#include <algorithm>
#include <cmath>
#include <limits>

#include "render/Numeros.h"
#include "render/Vista.h"
#include "widgetedit/Controlador_Widgets.h"
#include "widgetedit/Seleccion_Widgets.h"
#include "widgets/Pagina_Widgets.h"

namespace pic {

namespace {

// The bit of the Shift argument read as the Ctrl key when a band or a click is released.
constexpr int16_t kCtrl = 2;

// Outline corners far off the canvas are held where they still draw the same
// visible part; the raster clips the rest.
double limita(double v) { return std::clamp(v, -1.0e7, 1.0e7); }

// Saturates a 64-bit result to the int32 range, so the stretch arithmetic below cannot wrap when
// position and size are near the limits.
int32_t a32(int64_t v) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Saves the canvas's draw style, mode and fill style and puts them back.
struct Trazo_Guardado {
  // Declared before the saved fields, so it is bound before their initializers read the canvas's
  // current settings; reordering the members would read through an unbound reference.
  px::gdi::Canvas& c;
  int estilo = c.DrawStyle(), modo = c.DrawMode(), relleno = c.FillStyle();
  ~Trazo_Guardado() {
    c.SetDrawStyle(estilo);
    c.SetDrawMode(modo);
    c.SetFillStyle(relleno);
  }
};

}  // namespace

// Scans from index antes - 1 down to 1, at most from the last widget, and returns the first whose
// box, in canvas units and widened by h on each side, holds the point, or 0. With factor 1 and h =
// 3, a widget at X = 100 with SX = 50 is hit for 97 <= x < 152. Passing count + 1 starts at the
// last widget; passing a previous hit continues below it.
int32_t Controlador_Widgets::Widget_En(const Contexto_Widgets& w, double x, double y, int32_t antes) const {
  const auto& lista = w.pagina.Lista_Widgets;
  const Factor f = w.ctx.vista.Factor_Zoom;
  const double h = Medio_Asa(w.ctx.vista.Nivel_Zoom);
  for (int32_t i = std::min(antes - 1, lista.count()); i >= 1; --i) {
    const Registro_Widget& r = lista[i];
    const double x1 = redondea_par(r.X / static_cast<double>(f.X)) - h;
    const double y1 = redondea_par(r.Y / static_cast<double>(f.Y)) - h;
    const double x2 = redondea_par((static_cast<double>(r.X) + r.SX - 1) / f.X) + h;
    const double y2 = redondea_par((static_cast<double>(r.Y) + r.SY - 1) / f.Y) + h;
    if (x >= x1 && x < x2 && y >= y1 && y < y2) return i;
  }
  return 0;
}

// Acts by the state of Arrastre_Clasificado: before a drag is classified it is a click that
// selects the hit widget; once classified it starts a move or, for a single selected widget
// grabbed at a corner, a stretch. The first argument is not used.
void Controlador_Widgets::Selecciona_Widget(int16_t, int16_t Shift, float x, float y, int32_t indice) {
  Contexto_Widgets w = contexto_();
  Contexto_Dibujo& ctx = w.ctx;
  Estado_Edicion& ed = ctx.edicion;
  Pagina_Widgets& p = w.pagina;
  // An explicit index outside the list is ignored.
  if (indice != 0 && !p.Lista_Widgets.valid(indice)) return;
  if (!ed.Arrastre_Clasificado) {
    const int32_t i = indice != 0 ? indice : Widget_En(w, x, y, p.Lista_Widgets.count() + 1);
    if (i != 0) pic::Selecciona_Widget(w, ventana_, Shift, dwg_, i);
    return;
  }
  // The start of a drag: the first selected widget hit decides.
  int32_t i = indice;
  if (i == 0) {
    // Calls Widget_En again below each unselected hit until a selected widget or nothing is found,
    // so an unselected widget on top does not hide a selected one beneath it.
    for (i = Widget_En(w, x, y, p.Lista_Widgets.count() + 1); i != 0 && p.Lista_Widgets[i].Seleccionado == 0;)
      i = Widget_En(w, x, y, i);
  } else if (p.Lista_Widgets[i].Seleccionado == 0) {
    i = 0;
  }
  // No selected widget under the press starts nothing; in Arrastre the drag then becomes a band.
  if (i == 0) return;
  // The page without handles while the drag runs; the list keeps the selection.
  for (const int32_t s : p.Seleccion_Widgets)
    if (p.Lista_Widgets.valid(s)) p.Lista_Widgets[s].Seleccionado = 0;
  ventana_.Dibuja_WGD(1);
  const Punto16 c = ed.Posicion_Cursor[1];
  // Drawing the cross again at its stored position removes it, which Cruz_Borrada then records.
  Dibuja_Cursor(ctx, c.X, c.Y, dwg_);
  ctx.vista.Cruz_Borrada = true;
  ed.Omite_Flechas_Cursor = false;
  ed.Moviendo_Seleccion = true;
  // Corners are checked only when exactly one widget is selected; with several the drag stays a
  // move.
  if (p.Seleccion_Widgets.count() != 1) return;
  const Registro_Widget& r = p.Lista_Widgets[i];
  const Factor f = ctx.vista.Factor_Zoom;
  const double h = Medio_Asa(ctx.vista.Nivel_Zoom);
  const double x1 = redondea_par(r.X / static_cast<double>(f.X)), y1 = redondea_par(r.Y / static_cast<double>(f.Y));
  const double x2 = redondea_par((static_cast<double>(r.X) + r.SX - 1) / f.X);
  const double y2 = redondea_par((static_cast<double>(r.Y) + r.SY - 1) / f.Y);
  // Corners 0 top-left, 1 bottom-left, 2 bottom-right, 3 top-right; the
  // anchor is the opposite one.
  const double esquinas[4][2] = {{x1, y1}, {x1, y2}, {x2, y2}, {x2, y1}};
  for (int k = 0; k < 4; ++k) {
    // A corner counts when the press lies within h of it on both axes; for k = 0, the top-left,
    // the anchor is corner 2, the bottom-right.
    if (std::fabs(x - esquinas[k][0]) > h || std::fabs(y - esquinas[k][1]) > h) continue;
    const auto& o = esquinas[(k + 2) % 4];
    ed.Moviendo_Seleccion = false;
    ed.Estirando_Entidad = true;
    ancla_ = {r16(o[0]), r16(o[1])};
    return;
  }
}

// Draws in whatever mode the canvas has; its callers set XOR first, so a second identical call
// erases the box.
void Controlador_Widgets::Caja(Punto16 a, Punto16 b) {
  dwg_.c.Line(a.X, a.Y, b.X, b.Y, std::nullopt, px::gdi::LineForm::Box);
}

// Uses unrounded canvas coordinates shifted by d; in XOR mode, drawing the outline at the previous
// offset again erases it.
void Controlador_Widgets::Contorno_Movido(const Registro_Widget& r, Punto16 d) {
  const Factor f = contexto_().ctx.vista.Factor_Zoom;
  const double x1 = r.X / static_cast<double>(f.X) + d.X, y1 = r.Y / static_cast<double>(f.Y) + d.Y;
  const double x2 = (static_cast<double>(r.X) + r.SX - 1) / f.X + d.X;
  const double y2 = (static_cast<double>(r.Y) + r.SY - 1) / f.Y + d.Y;
  dwg_.c.Line(limita(x1), limita(y1), limita(x2), limita(y2), std::nullopt, px::gdi::LineForm::Box);
}

// Drawing the same band twice erases it; g restores the saved style when it goes out of scope.
void Controlador_Widgets::Banda(Punto16 a, Punto16 b) {
  Trazo_Guardado g{dwg_.c};
  dwg_.c.SetDrawStyle(px::gdi::vbDot);
  dwg_.c.SetDrawMode(px::gdi::R2_XORPEN);
  dwg_.c.SetFillStyle(px::gdi::vbFSTransparent);
  Caja(a, b);
}

// True while a move or stretch is under way but no widget is left selected.
bool Controlador_Widgets::Seleccion_Perdida() const {
  Contexto_Widgets w = contexto_();
  const Estado_Edicion& ed = w.ctx.edicion;
  return (ed.Moviendo_Seleccion || ed.Estirando_Entidad) && w.pagina.Seleccion_Widgets.count() == 0;
}

void Controlador_Widgets::Anula_Arrastre() {
  Contexto_Widgets w = contexto_();
  Contexto_Dibujo& ctx = w.ctx;
  Estado_Edicion& ed = ctx.edicion;
  if (!ed.Moviendo_Seleccion && !ed.Estirando_Entidad) return;
  // The cross was drawn with the move's marks: drawn again without them.
  const bool cruz = !ctx.vista.Cruz_Borrada;
  const Punto16 c = ed.Posicion_Cursor[1];
  if (cruz) Dibuja_Cursor(ctx, c.X, c.Y, dwg_);
  arrastre_anulado_ = true;
  // Cleared so a later move does not erase outlines at an old offset.
  dibujado_ = {0, 0};
  ed.Arrastre_Clasificado = false;
  ed.Moviendo_Seleccion = false;
  ed.Estirando_Entidad = false;
  if (cruz) Dibuja_Cursor(ctx, c.X, c.Y, dwg_);
}

// Runs on each mouse move with the button down. The first call classifies the drag; later calls
// only redraw the preview of that kind: the stretch box, the moved outlines or the band.
void Controlador_Widgets::Arrastre(int16_t Shift, float X, float Y) {
  Contexto_Widgets w = contexto_();
  Estado_Edicion& ed = w.ctx.edicion;
  Pagina_Widgets& p = w.pagina;
  auto& c = dwg_.c;
  Trazo_Guardado g{c};
  auto xor_pen = [&] {
    c.SetDrawMode(px::gdi::R2_XORPEN);
    c.SetFillStyle(px::gdi::vbFSTransparent);
  };
  xor_pen();
  const Punto16 aqui{r16(X), r16(Y)};
  if (!ed.Arrastre_Clasificado) {
    // Set before Selecciona_Widget so that call takes its drag branch instead of selecting as a
    // click.
    ed.Arrastre_Clasificado = true;
    if (p.Seleccion_Widgets.count() > 0) {
      Selecciona_Widget(0, Shift, X, Y, 0);
      xor_pen();  // the redraw leaves its own mode
    }
    if (ed.Moviendo_Seleccion) {
      ed.Inicio_Arrastre = aqui;
      // Nothing has been drawn yet, so the first frame must not erase a previous one.
      ed.Previa_Borrada = true;
    } else if (ed.Estirando_Entidad) {
      ed.Previa_Borrada = true;
    } else {
      // Neither a move nor a stretch: cleared here and set again by the band branch below.
      ed.Arrastre_Clasificado = false;
    }
  }
  if (ed.Estirando_Entidad) {
    if (!ed.Previa_Borrada) Caja(ancla_, ultimo_);
    // The box always spans the fixed anchor and the pointer.
    Caja(ancla_, aqui);
    ultimo_ = aqui;
    ventana_.Documento_Guardado(false);
    ventana_.Actualiza_Menus(dwg_);
  } else if (ed.Moviendo_Seleccion && !ed.Banda_Activa) {
    // The offset is in canvas pixels from the press point: a press at (100, 50) and the pointer at
    // (130, 45) give d = (30, -5).
    const Punto16 d{r16(static_cast<double>(aqui.X) - ed.Inicio_Arrastre.X),
                    r16(static_cast<double>(aqui.Y) - ed.Inicio_Arrastre.Y)};
    for (const int32_t s : p.Seleccion_Widgets) {
      if (!p.Lista_Widgets.valid(s)) continue;
      if (!ed.Previa_Borrada) Contorno_Movido(p.Lista_Widgets[s], dibujado_);
      Contorno_Movido(p.Lista_Widgets[s], d);
    }
    // Remembered so the next move erases exactly these outlines and the release applies this
    // offset.
    dibujado_ = d;
    ed.Desplazamiento_Actual = d;
    ventana_.Documento_Guardado(false);
    ventana_.Actualiza_Menus(dwg_);
  } else {
    ed.Moviendo_Seleccion = false;
    ed.Omite_Flechas_Cursor = true;
    ed.Arrastre_Clasificado = true;
    // Erased only when one is on the canvas: at the band's first move none is,
    // and erasing the empty box would leave a dot at its start.
    if (ed.Banda_Activa) Banda(inicio_banda_, fin_banda_);
    ed.Banda_Activa = true;
    fin_banda_ = aqui;
    Banda(inicio_banda_, fin_banda_);
  }
}

// Shared end of a move and a stretch: the page is redrawn, the property panel refreshed and an
// undo step stored.
void Controlador_Widgets::Fin_Edicion() {
  dibujado_ = {0, 0};
  ventana_.Dibuja_WGD(0);
  ventana_.Gestiona_Propiedades_WGT();
  ventana_.Guarda_Deshacer();
}

void Controlador_Widgets::Liberacion_Seleccion(int16_t Shift, float X, float Y) {
  Contexto_Widgets w = contexto_();
  Estado_Edicion& ed = w.ctx.edicion;
  Pagina_Widgets& p = w.pagina;
  const Factor f = w.ctx.vista.Factor_Zoom;
  const bool ctrl = (Shift & kCtrl) != 0;
  bool retirada = false;
  if (ed.Moviendo_Seleccion) {
    ed.Omite_Flechas_Cursor = true;
    ed.Moviendo_Seleccion = false;
    ed.Arrastre_Clasificado = false;
    for (const int32_t s : p.Seleccion_Widgets) {
      if (!p.Lista_Widgets.valid(s)) continue;
      Registro_Widget& r = p.Lista_Widgets[s];
      // The canvas offset is scaled back to page units: with factor 2 and dibujado_ at (30, -5), X
      // grows by 60 and Y shrinks by 10.
      r.X = r32(dibujado_.X * static_cast<double>(f.X) + r.X);
      r.Y = r32(dibujado_.Y * static_cast<double>(f.Y) + r.Y);
      r.Seleccionado = -1;
    }
    Fin_Edicion();
    ventana_.Actualiza_Menus(dwg_);
    return;
  }
  if (ed.Banda_Activa) {
    ed.Banda_Activa = false;
    ed.Arrastre_Clasificado = false;
    // Erases the last band drawn before the selection changes.
    Banda(inicio_banda_, fin_banda_);
    if (!ctrl) {
      ventana_.Retira_Seleccion();
      retirada = true;
    }
    // A band whose diagonal is under 2 pixels counts as a click: from (10, 10) to (11, 11) the
    // diagonal is about 1.41, so the code falls through to the click below.
    if (std::hypot(static_cast<double>(fin_banda_.X) - inicio_banda_.X,
                   static_cast<double>(fin_banda_.Y) - inicio_banda_.Y) >= 2) {
      Termina_Banda(Shift);
      ventana_.Gestiona_Propiedades_WGT();
      ventana_.Actualiza_Menus(dwg_);
      return;
    }
  } else if (ed.Estirando_Entidad) {
    Termina_Estiramiento(X, Y);
    Fin_Edicion();
    ventana_.Actualiza_Menus(dwg_);
    return;
  }
  // A click.
  if (!retirada && !ctrl) ventana_.Retira_Seleccion();
  // On the band path Arrastre_Clasificado has just been cleared, so this call takes the click
  // branch of Selecciona_Widget.
  Selecciona_Widget(1, Shift, X, Y, 0);
  ventana_.Gestiona_Propiedades_WGT();
  ventana_.Actualiza_Menus(dwg_);
}

void Controlador_Widgets::Termina_Banda(int16_t Shift) {
  Contexto_Widgets w = contexto_();
  Contexto_Dibujo& ctx = w.ctx;
  Pagina_Widgets& p = w.pagina;
  const bool ctrl = (Shift & kCtrl) != 0;
  if (!ctx.vista.Cruz_Borrada) {
    const Punto16 c = ctx.edicion.Posicion_Cursor[1];
    Dibuja_Cursor(ctx, c.X, c.Y, dwg_);
  }
  ctx.vista.Cruz_Borrada = true;
  // The corners are put in order so a band dragged up or left gives the same box: (10, 20) to (5,
  // 40) gives l = 5, d = 10, t = 20, b = 40.
  const int32_t l = std::min(inicio_banda_.X, fin_banda_.X), d = std::max(inicio_banda_.X, fin_banda_.X);
  const int32_t t = std::min(inicio_banda_.Y, fin_banda_.Y), b = std::max(inicio_banda_.Y, fin_banda_.Y);
  auto dentro = [&](Punto32 q) { return q.X >= l && q.X < d && q.Y >= t && q.Y < b; };
  bool alguno = false;
  for (int32_t j = 1; j <= p.Lista_Widgets.count(); ++j) {
    const Registro_Widget& r = p.Lista_Widgets[j];
    if (r.Seleccionado != 0) continue;
    const Limites_Widget lim = Limites_Registro(r, ctx.vista.Factor_Zoom);
    // Both corners must lie inside the half-open box, so a widget touching the band's right or
    // bottom edge is left out; widgets already selected were skipped above.
    if (!dentro(lim.P1) || !dentro(lim.P2)) continue;
    // With Ctrl each call would rebuild the list and redraw the page, and each
    // would refresh the menus and the panel: done once below.
    pic::Selecciona_Widget(w, ventana_, Shift, dwg_, j, false);
    alguno = true;
  }
  if (ctrl && alguno) {
    Reconstruye_Seleccion_Widgets(p);
    ventana_.Dibuja_WGD(0);
  }
  if (alguno) pic::Anuncia_Seleccion_Widgets(w, ventana_, dwg_);
}

void Controlador_Widgets::Termina_Estiramiento(float X, float Y) {
  Contexto_Widgets w = contexto_();
  Estado_Edicion& ed = w.ctx.edicion;
  Pagina_Widgets& p = w.pagina;
  ed.Estirando_Entidad = false;
  ed.Arrastre_Clasificado = false;
  // Only the first selected widget is resized.
  const int32_t s = p.Seleccion_Widgets.count() > 0 ? p.Seleccion_Widgets[1] : 0;
  if (!p.Lista_Widgets.valid(s)) return;
  Registro_Widget& r = p.Lista_Widgets[s];
  const Factor f = w.ctx.vista.Factor_Zoom;
  // One axis: position v, size t, anchor a, release point x (canvas) and its page value q.
  auto eje = [](int32_t& v, int32_t& t, double factor, int32_t a, double x, int32_t q) {
    // desde_inicio is true when the anchor is the widget's start on this axis, that is, its left
    // or top side was fixed.
    const bool desde_inicio = a == r32(v / factor);
    // With factor 1, X = 100, SX = 50 (100 to 149) and the anchor at 100: a release at 180 gives
    // SX = 81, spanning 100 to 180; a release at 60 gives X = 60 and SX = 41, spanning 60 to 100.
    if (x > a) {
      // With the anchor at the far end and the release past it, the old end becomes the new start
      // and the widget flips over its anchor.
      if (!desde_inicio) v = a32(static_cast<int64_t>(v) + t - 1);
      t = a32(static_cast<int64_t>(q) - v + 1);
    } else {
      t = a32(static_cast<int64_t>(desde_inicio ? 1 : t) + v - q);
      v = q;
    }
  };
  eje(r.X, r.SX, f.X, ancla_.X, X, r32(static_cast<double>(f.X) * X));
  eje(r.Y, r.SY, f.Y, ancla_.Y, Y, r32(static_cast<double>(f.Y) * Y));
  r.Seleccionado = -1;
}

// Applies the offset from Inicio_Arrastre to (x, y) to every selected widget's page position at
// once, with no preview or release step.
void Controlador_Widgets::Mueve_Widgets_Seleccionados(float x, float y) {
  Contexto_Widgets w = contexto_();
  Estado_Edicion& ed = w.ctx.edicion;
  Pagina_Widgets& p = w.pagina;
  const double fx = w.ctx.vista.Factor_Zoom.X, fy = w.ctx.vista.Factor_Zoom.Y;
  auto paso = [](double d, double f) {
    // When the step in page units rounds below one, it becomes the canvas step worth one page
    // unit: with factor 0.25 and d = 1, d * f rounds to 0, so the step becomes 4 and the page move
    // 4 * 0.25 = 1.
    if (d != 0 && f > 0 && std::fabs(redondea_par(std::fabs(d * f))) < 1) return (d < 0 ? -1 : 1) * redondea_par(1 / f);
    return d;
  };
  const double dx = paso(static_cast<double>(r16(x)) - ed.Inicio_Arrastre.X, fx);
  const double dy = paso(static_cast<double>(r16(y)) - ed.Inicio_Arrastre.Y, fy);
  for (const int32_t s : p.Seleccion_Widgets) {
    if (!p.Lista_Widgets.valid(s)) continue;
    Registro_Widget& r = p.Lista_Widgets[s];
    r.X = r32(dx * fx + r.X);
    r.Y = r32(dy * fy + r.Y);
  }
  // Kept in canvas units, like the offset recorded during a mouse move.
  ed.Desplazamiento_Actual = {r16(dx), r16(dy)};
  ventana_.Documento_Guardado(false);
  ventana_.Actualiza_Menus(dwg_);
}

}  // namespace pic
