// The canvas keys (help, Esc, Delete, the Ctrl+arrow nudge) and the scroll
// buttons of the zoomed view.
#include <cmath>
#include <limits>
#include <vector>

#include "canvas/Controlador_Lienzo.h"
#include "page/Puntos_Ayuda.h"
#include "render/Dibujo.h"
#include "render/Numeros.h"
#include "render/Vista.h"
#include "widgets/Pagina_Widgets.h"

namespace pic {
namespace {

constexpr int16_t kF1 = 112, kEsc = 27, kSupr = 46, kIzquierda = 37, kArriba = 38, kDerecha = 39, kAbajo = 40;

// The one-unit step of an arrow key.
Punto16 paso(int16_t KeyCode) {
  switch (KeyCode) {
    case kIzquierda:
      return {-1, 0};
    case kArriba:
      return {0, -1};
    case kDerecha:
      return {1, 0};
    default:
      return {0, 1};
  }
}

}  // namespace

void Controlador_Lienzo::KeyDown(int16_t KeyCode, int16_t Shift) {
  Lienzo* activo = ctx_.Lienzo_Activo;
  Estado_Edicion& ed = ctx_.edicion;
  const bool pan = activo && activo->clase == Clase_Lienzo::PicPAN && ctx_.PicPAN;
  const bool dwg = activo && activo->clase == Clase_Lienzo::PicDWG;
  auto menus = [&] {
    if (Ventana_Principal* w = ctx_.servicios.ventana; w && activo) w->Actualiza_Menus_Lienzo(*activo);
  };
  switch (KeyCode) {
    case kF1:
      ventana_.Muestra_Ayuda(0);
      menus();
      return;
    case kEsc:
      if (ventana_.Paleta_Visible()) {
        ventana_.Muestra_Paleta(false);
        return;
      }
      if (pan) {
        if (Ventana_Principal* w = ctx_.servicios.ventana)
          w->OptDibujo_Click(0, true);
        else
          OptDibujo_Click(0);
        if (ed.Dibujo_Pendiente[0] && !ctx_.vista.Cruz_Borrada) {
          const Punto16 p = ed.Posicion_Cursor[0];
          MouseUp(kBotonDerecho, 0, p.X, p.Y);
        }
        if (ctx_.modelo.Lista_Entidades.count() > 0) {
          Retira_Seleccion();
          int16_t tipo = 0;
          ventana_.Gestiona_Propiedades_PAN(tipo);
        }
      } else if (dwg) {
        ventana_.OptWidget(0);
        if (ed.Dibujo_Pendiente[1] && !ctx_.vista.Cruz_Borrada) {
          const Punto16 p = ed.Posicion_Cursor[1];
          ventana_.PicDWG_MouseUp(kBotonDerecho, 0, p.X, p.Y);
        }
        if (widgets_ && widgets_->Lista_Widgets.count() > 0) {
          Retira_Seleccion();
          ventana_.Gestiona_Propiedades_WGT();
        }
      }
      menus();
      return;
    case kSupr:
      if (ventana_.Paleta_Visible()) return;
      if (pan && ctx_.modelo.Seleccion_Entidades.count() > 0) {
        Borra_Seleccion();
        menus();
      } else if (dwg && widgets_ && widgets_->Seleccion_Widgets.count() > 0) {
        ventana_.Borra_Widgets_Seleccionados();
        menus();
      }
      return;
    case kIzquierda:
    case kArriba:
    case kDerecha:
    case kAbajo:
      if (ventana_.Paleta_Visible()) return;
      if (Shift & kControl) {
        // While the pointer drags the selection or one of its handles, a nudge
        // would be overwritten at the release and would shift the drag's origin.
        if (ctx_.edicion.Moviendo_Seleccion || ctx_.edicion.Estirando_Entidad) {
          menus();
          return;
        }
        if (pan && ctx_.modelo.Seleccion_Entidades.count() > 0)
          Empuja_Entidades(KeyCode);
        else if (dwg && widgets_ && widgets_->Seleccion_Widgets.count() > 0)
          Empuja_Widgets(KeyCode);
      }
      menus();
      return;
    default:
      return;
  }
}

void Controlador_Lienzo::Empuja_Entidades(int16_t KeyCode) {
  Estado_Edicion& ed = ctx_.edicion;
  auto& c = pan().c;
  // Any reference point serves: only the one-unit difference counts.
  const Punto16 R{0, 0};
  ed.Inicio_Arrastre = R;
  const int modo = c.DrawMode();
  c.SetDrawMode(Modo_XOR(ctx_));
  const Punto16 d = paso(KeyCode);
  // The step of a move without its outlines, which the redraw of
  // Aplica_Movimiento would wipe at once: the offsets, the fill style the
  // filled circles' outlines leave, the refreshes asked per outline record,
  // the menus. An arc's outline leaves the view's arc state (set by the last
  // outline whose points define an arc, the erase state cleared by each): only
  // the outlines that decide it are drawn, from the last back until one sets
  // it (one that sets nothing leaves its centre unwritten).
  {
    Estado_Edicion& e = ctx_.edicion;
    auto& lista = ctx_.modelo.Lista_Entidades;
    const auto& sel = ctx_.modelo.Seleccion_Entidades;
    const int16_t px = static_cast<int16_t>(R.X + d.X), py = static_cast<int16_t>(R.Y + d.Y);
    e.Desplazamiento_Actual = {r16(static_cast<double>(px) - e.Inicio_Arrastre.X),
                               r16(static_cast<double>(py) - e.Inicio_Arrastre.Y)};
    const Punto16 antes = e_.Desplazamiento_Dibujado, ahora = e.Desplazamiento_Actual;
    std::vector<int32_t> arcos;
    bool circulo_relleno = false;
    const int32_t n = sel.count();
    for (int32_t i = 1; i <= n; ++i) {
      if (!lista.valid(sel[i])) continue;
      const Registro_Entidad& r = lista[sel[i]];
      if (r.Tipo < 1 || r.Tipo > 15 || r.Tipo == 4) continue;
      const bool par = r.Tipo == 15 && i < n && lista.valid(sel[i + 1]) && sel[i + 1] == sel[i] + 1 &&
                       Par_Cilindro(lista, sel[i]);
      if (r.Tipo == 10) circulo_relleno = true;
      if (r.Tipo == 3) arcos.push_back(sel[i]);
      if (r.Tipo == 2 || r.Tipo == 7 || r.Tipo == 8 || r.Tipo == 14 || r.Tipo == 15) ventana_.Refresca(*ctx_.PicPAN);
      if (par) ++i;
    }
    if (circulo_relleno) c.SetFillStyle(1);
    auto& arco = ctx_.vista.Arco;
    const float centro = arco.E[1];
    bool fijado = false;
    for (auto k = arcos.rbegin(); k != arcos.rend() && !fijado; ++k)
      for (const Punto16 p : {ahora, antes}) {
        arco.E[1] = std::numeric_limits<float>::quiet_NaN();
        Contorno_Movido(lista[*k], nullptr, p.X, p.Y, pan());
        if (!std::isnan(arco.E[1])) {
          fijado = true;
          break;
        }
      }
    if (!fijado) arco.E[1] = centro;
    e_.Desplazamiento_Dibujado = ahora;
    if (Ventana_Principal* w = ctx_.servicios.ventana) {
      w->Documento_Guardado(false);
      w->Actualiza_Menus_Lienzo(*ctx_.PicPAN);
    }
  }
  // A canvas unit that is less than a page unit is made one page unit.
  Punto16& a = ed.Desplazamiento_Actual;
  const double fx = ctx_.vista.Factor_Zoom.X, fy = ctx_.vista.Factor_Zoom.Y;
  if (d.X != 0 && std::fabs(redondea_par(a.X * fx)) < 1 && fx > 0) a.X = static_cast<int16_t>(d.X * r16(1 / fx));
  if (d.Y != 0 && std::fabs(redondea_par(a.Y * fy)) < 1 && fy > 0) a.Y = static_cast<int16_t>(d.Y * r16(1 / fy));
  c.SetDrawMode(modo);
  // A move the records cannot take (a point would leave the 16-bit range)
  // changes nothing; the page is still redrawn.
  Aplica_Movimiento();
}

void Controlador_Lienzo::Empuja_Widgets(int16_t KeyCode) {
  Estado_Edicion& ed = ctx_.edicion;
  Lienzo* dwg = ctx_.Lienzo_Activo;
  const auto& w = *widgets_;
  const int32_t primero = w.Seleccion_Widgets[1];
  if (!w.Lista_Widgets.valid(primero) || !dwg) return;
  const Registro_Widget& r = w.Lista_Widgets[primero];
  const double fx = ctx_.vista.Factor_Zoom.X, fy = ctx_.vista.Factor_Zoom.Y;
  ed.Inicio_Arrastre = {r16(r.X / fx), r16(r.Y / fy)};
  const int modo = dwg->c.DrawMode();
  dwg->c.SetDrawMode(7);
  const Punto16 d = paso(KeyCode);
  ventana_.Mueve_Widgets_Seleccionados(static_cast<float>(ed.Inicio_Arrastre.X + d.X),
                                       static_cast<float>(ed.Inicio_Arrastre.Y + d.Y));
  dwg->c.SetDrawMode(modo);
  ventana_.Dibuja_WGD(0);
  ventana_.Gestiona_Propiedades_WGT();
  ventana_.Guarda_Deshacer(false, false);
}

void Controlador_Lienzo::Desplaza_Lienzo(int16_t barra, int32_t valor) {
  Estado_Vista& vista = ctx_.vista;
  Estado_Edicion& ed = ctx_.edicion;
  Lienzo* activo = ctx_.Lienzo_Activo;
  if (vista.Nivel_Zoom == 1 || !activo || barra < 0 || barra > 1) return;
  // The redraw wipes the previews of a drawing in progress.
  if (ed.Dibujo_Pendiente[0] || ed.Dibujo_Pendiente[1]) ed.Previa_Borrada = true;
  const int16_t v = satura<int16_t>(valor);
  const int32_t d = static_cast<int32_t>(v) - ed.Posicion_Barras[barra];
  // The cross is taken away only when it is there (drawing it again would show it).
  if (!vista.Cruz_Borrada) {
    const Punto16 p = ed.Posicion_Cursor[activo->clase == Clase_Lienzo::PicDWG ? 1 : 0];
    Dibuja_Cursor(ctx_, p.X, p.Y, *activo);
  }
  vista.Cruz_Borrada = true;
  // One step is one pixel at zoom 2, three at zoom 4.
  const double paso_lienzo = static_cast<double>(d) * (vista.Nivel_Zoom - 1);
  if (barra == 0)
    activo->c.SetScaleLeft(activo->c.ScaleLeft() + paso_lienzo);
  else
    activo->c.SetScaleTop(activo->c.ScaleTop() + paso_lienzo);
  ed.Posicion_Barras[barra] = v;
  if (activo->clase == Clase_Lienzo::PicPAN)
    Dibuja_Pantalla(ctx_, *activo, true);
  else if (activo->clase == Clase_Lienzo::PicDWG)
    ventana_.Dibuja_WGD(-1);
}

}  // namespace pic
