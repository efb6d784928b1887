// Stretching the selected entity by one of its handles: a copy is reshaped
// while the button is held, with XOR previews, and written back at the
// release.
#include <algorithm>
#include <cmath>
#include <iterator>

#include "Puntos_Dispositivo.h"
#include "canvas/Controlador_Lienzo.h"
#include "page/Puntos_Ayuda.h"
#include "page/Marco.h"
#include "page/Operaciones.h"
#include "render/Arco.h"
#include "render/Contornos.h"
#include "render/Dibujo.h"
#include "render/Numeros.h"

namespace pic {

namespace {

double distancia(double ax, double ay, double bx, double by) {
  const double dx = ax - bx, dy = ay - by;
  return std::sqrt(dx * dx + dy * dy);
}

// The perspective of a cylinder record: the width of its end ellipses along
// the axis, |T[25] - T[75]| made whole.
float perspectiva(const Registro_Entidad& r) {
  const auto& T = r.Lista_Puntos;
  return static_cast<float>(redondea_par(distancia(T[25].X, T[25].Y, T[75].X, T[75].Y)));
}

}  // namespace

// Projects the page point onto the line through a base point picked by pTo (0: Puntos[0], 1:
// ptos[3], 3: Puntos[3], 4: ptos[0], otherwise the origin), running along ptos[3] − ptos[4], and
// writes the whole projection to x, y. neg is only ever set to true, so callers start it false.
// Records other than types 14 and 15 leave every output untouched.
void Controlador_Lienzo::DistPtoRecta(Registro_Entidad& ent, float ptoX, float ptoY, int16_t pTo, int16_t& x,
                                      int16_t& y, bool& neg, const Marco& ptos, bool modifica) {
  if (ent.Tipo != 14 && ent.Tipo != 15) return;
  const float ax = static_cast<float>(ptos[3].X - ptos[4].X), ay = static_cast<float>(ptos[3].Y - ptos[4].Y);
  const float largo = std::sqrt(ax * ax + ay * ay);
  // No axis direction: nothing to project on.
  if (largo == 0) return;
  const float ux = ax / largo, uy = ay / largo;
  float bx = 0, by = 0;
  switch (pTo) {
    case 0:
      bx = ent.Puntos[0].X, by = ent.Puntos[0].Y;
      break;
    case 1:
      bx = static_cast<float>(ptos[3].X), by = static_cast<float>(ptos[3].Y);
      break;
    case 3:
      bx = ent.Puntos[3].X, by = ent.Puntos[3].Y;
      break;
    case 4:
      bx = static_cast<float>(ptos[0].X), by = static_cast<float>(ptos[0].Y);
      break;
    default:
      break;
  }
  // q is the pointer's distance from the axis line, a cross product with the unit direction. r is
  // its distance from the base point.
  const float q = std::fabs((ptoX - bx) * uy - (ptoY - by) * ux);
  const float r = std::sqrt((ptoX - bx) * (ptoX - bx) + (ptoY - by) * (ptoY - by));
  // On the base point, or square to the axis from it (rounding may push the
  // ratio past 1, where it has no arcsine): nothing moves.
  if (r == 0 || q / r >= 1.0f) {
    x = r16(bx);
    y = r16(by);
    return;
  }
  // t = r·cos(asin(q/r)) is the distance along the axis, signed by the dot product. Example: base
  // (0,0), direction (1,0), pointer (3,4) give q = 4, r = 5, t = 5·0.6 = 3, so x, y = 3, 0.
  float t = r * std::cos(std::asin(q / r));
  if ((ptoX - bx) * ux + (ptoY - by) * uy < 0) {
    neg = true;
    t = -t;
  }
  x = r16(redondea_par(bx + ux * t));
  y = r16(redondea_par(by + uy * t));
  if (!modifica || (pTo != 1 && pTo != 4)) return;
  // With modifica, handle 1 slides Puntos[2] from ptos[5], and handle 4 slides Puntos[0] from
  // ptos[4], by t along the axis. The other end moves from the remaining frame point by q, square
  // to the axis and toward the pointer.
  Punto_Entidad& desliza = pTo == 1 ? ent.Puntos[2] : ent.Puntos[0];
  Punto_Entidad& cruza = pTo == 1 ? ent.Puntos[0] : ent.Puntos[2];
  const Punto32 od = pTo == 1 ? ptos[5] : ptos[4];
  const Punto32 oc = pTo == 1 ? ptos[4] : ptos[5];
  desliza = {r16(redondea_par(ux * t + od.X)), r16(redondea_par(uy * t + od.Y))};
  const double ox = redondea_par(ptoX) - x, oy = redondea_par(ptoY) - y;
  const double E = std::sqrt(ox * ox + oy * oy);
  // A pointer on the axis gives no direction across it, so the crossing end keeps its old value.
  if (E == 0) return;
  cruza = {r16(redondea_par(q * ox / E + oc.X)), r16(redondea_par(q * oy / E + oc.Y))};
}

// One drag step on the copy in e_.Entidad_Estirada at handle e_.Punto_Estirado: its outline is
// drawn once to take the last preview off, its points are changed, and it is drawn again. IniRad
// only clears the stretching state.
void Controlador_Lienzo::Estira_Entidad_Seleccionada(int16_t Dx, int16_t Dy, Lienzo& Pantalla, bool IniRad) {
  Estado_Estiramiento& s = e_.Estiramiento;
  if (IniRad) {
    s = Estado_Estiramiento{};
    return;
  }
  Estado_Edicion& ed = ctx_.edicion;
  Entidad& e = e_.Entidad_Estirada;
  auto& c = Pantalla.c;
  const double fx = ctx_.vista.Factor_Zoom.X, fy = ctx_.vista.Factor_Zoom.Y;
  const double X = Dx, Y = Dy;
  // Device pixels become page units at the current zoom: Dx = 100 at zoom 1.5 gives 150.
  const double ppx = redondea_par(X * fx), ppy = redondea_par(Y * fy);
  // A pointer whose page point the records cannot hold leaves the copy, and
  // its preview, as they are.
  if (!en16(ppx) || !en16(ppy)) return;
  const Punto_Entidad Pp{static_cast<int16_t>(ppx), static_cast<int16_t>(ppy)};
  const int16_t h = e_.Punto_Estirado;
  auto P = [&](int k) -> Punto_Entidad& { return e.Puntos[k]; };
  auto cx = [&](double v) { return r32(v / fx); };
  auto cy = [&](double v) { return r32(v / fy); };
  switch (e.Tipo) {
    case 1:
      c.Line(P(0).X / fx, P(0).Y / fy, P(1).X / fx, P(1).Y / fy);
      if (h == 0) P(0) = Pp;
      if (h == 1) P(1) = Pp;
      c.Line(P(0).X / fx, P(0).Y / fy, P(1).X / fx, P(1).Y / fy);
      break;
    case 2:
    case 7:
    case 8: {
      // Handle −1 is the point shared by the first and last entries, so both move. A handle past L
      // returns before anything is drawn.
      const int32_t L = ultimo_valido(e);
      if (h < -1 || h > L) return;
      auto traza = [&] {
        const auto a = Puntos_Dispositivo(e, 0, 0, fx, fy, c);
        if (e.Tipo == 8)
          c.hDC().Polygon(a.data(), static_cast<int>(a.size()));
        else
          c.hDC().Polyline(a.data(), static_cast<int>(a.size()));
      };
      traza();
      const Punto_Lista q{static_cast<int32_t>(ppx), static_cast<int32_t>(ppy)};
      if (h >= 0) {
        e.Lista_Puntos[h] = q;
      } else {
        e.Lista_Puntos[0] = q;
        e.Lista_Puntos[L] = q;
      }
      traza();
      ventana_.Refresca(Pantalla);
      break;
    }
    // An arc's ends are held both in Lista_Puntos[3]/[4] and in Puntos[0]/[2], and both copies
    // move. Handle 2 is the middle point Puntos[1].
    case 3: {
      const auto& T = e.Lista_Puntos;
      auto arco = [&] {
        Dibuja_arco(ctx_, &Pantalla, cx(T[3].X), cy(T[3].Y), cx(T[4].X), cy(T[4].Y), cx(P(1).X), cy(P(1).Y));
        ctx_.vista.Arco.Previo = {};
      };
      ctx_.vista.Arco.Previo = {};
      arco();
      if (h == 0) {
        e.Lista_Puntos[3] = {Pp.X, Pp.Y};
        P(0) = Pp;
      } else if (h == 1) {
        e.Lista_Puntos[4] = {Pp.X, Pp.Y};
        P(2) = Pp;
      } else if (h == 2) {
        P(1) = Pp;
      }
      arco();
      break;
    }
    case 5:
    case 6: {
      auto caja = [&] {
        c.Line(cx(P(0).X), cy(P(0).Y), cx(P(1).X), cy(P(1).Y), std::nullopt, px::gdi::LineForm::Box);
      };
      caja();
      // Handles 0 and 2 are the stored corners, and 1 and 3 mix their coordinates. Example:
      // corners (0,0) and (10,10) with handle 1 at (12,−2) become (0,−2) and (12,10).
      switch (h) {
        case 0:
          P(0) = Pp;
          break;
        case 1:
          P(1).X = Pp.X, P(0).Y = Pp.Y;
          break;
        case 2:
          P(1) = Pp;
          break;
        case 3:
          P(0).X = Pp.X, P(1).Y = Pp.Y;
          break;
        default:
          break;
      }
      caja();
      break;
    }
    case 9:
    case 10: {
      const int relleno = c.FillStyle();
      if (e.Tipo == 10) c.SetFillStyle(0);
      // A radius of 0 is no circle on the canvas: there is nothing to draw or erase.
      auto circulo = [&] {
        const double r = redondea_par(s.R);
        if (r > 0) c.Circle(cx(P(0).X), cy(P(0).Y), r);
      };
      circulo();
      // The radius is taken in device pixels. Example: centre page (200,0), zoom 2, pointer
      // (103,4) give a = −3, b = −4, R = 5, and P(1) = (210,0).
      const double a = r16(P(0).X / fx - X), b = r16(P(0).Y / fy - Y);
      s.R = static_cast<float>(redondea_par(std::sqrt(a * a + b * b)));
      const double p1x = redondea_par(fx * s.R + P(0).X);
      if (en16(p1x)) P(1) = {static_cast<int16_t>(p1x), P(0).Y};
      circulo();
      c.SetFillStyle(relleno);
      break;
    }
    case 12:
    case 13: {
      auto Sv = [&](int k) { return s.S[static_cast<size_t>(k)]; };
      auto elipse = [&] {
        if (Sv(2) == Punto32{} && Sv(4) == Punto32{}) return;
        Dibuja_Elipse(e, r16(cx(Sv(2).X)), r16(cy(Sv(2).Y)), r16(cx(Sv(4).X)), r16(cy(Sv(4).Y)), false, false, false,
                      &Pantalla, ctx_.vista);
      };
      // The preview is taken off from the last frame, s.S[2] and s.S[4]. Before the first step
      // both are zero, so nothing is drawn.
      elipse();
      float W = 0, H = 0;
      Dimensiones_Marco(W, H, e, true);
      const float W_copia = W, H_copia = H;
      // The first step stores the starting size, the copy's points and its frame. s.S[5] is the
      // centre that later steps measure from.
      if (s.W0 == 0 && s.H0 == 0) {
        s.W0 = r16(W);
        s.H0 = r16(H);
        std::copy(std::begin(e.Puntos), std::end(e.Puntos), std::begin(s.Ejes));
        Calcula_Marco(e, s.S, s.W0, s.H0, ed);
      }
      const double co = std::cos(static_cast<double>(e.Angulo));
      // The offset along the dragged axis: divided by the cosine whenever it
      // is not near 0 (either sign; the length is |2d|).
      const bool recto = std::fabs(co) >= 0.00001;
      const double ox = X * fx - Sv(5).X, oy = Y * fy - Sv(5).Y;
      // The dragged axis becomes twice the pointer's offset from the centre, and the other axis
      // keeps its first-step length. Example: angle 0, centre x 100 and pointer x 130 on handle 0
      // give W = 60.
      if (h == 0 || h == 2) {
        const double d = recto ? ox / co : oy;
        W = static_cast<float>(std::fabs(2 * d));
        H = s.H0;
      } else {
        const double d = recto ? oy / co : ox;
        H = static_cast<float>(std::fabs(2 * d));
        W = s.W0;
      }
      // An axis whose length comes to 0 keeps the copy's own.
      if (r16(W) == 0) W = W_copia;
      if (r16(H) == 0) H = H_copia;
      // The frame keeps the directions it had at the first step: those of the
      // copy's points, made whole again from every outline, would turn
      // further at each step once an axis gets short, and the other axis
      // with them.
      Registro_Entidad ejes = e;
      std::copy(std::begin(s.Ejes), std::end(s.Ejes), std::begin(ejes.Puntos));
      Calcula_Marco(ejes, s.S, r16(W), r16(H), ed);
      ed.Centro_Marco = Sv(5);
      elipse();
      Marco_Desde_Elipse(e, ed);
      break;
    }
    case 14:
    case 15: {
      const auto& sel = ctx_.modelo.Seleccion_Entidades;
      const auto& lista = ctx_.modelo.Lista_Entidades;
      // The first step gathers the fixed points: the cap point, the body's T[25] and T[75], the
      // copy's Puntos[1], [0] and [2], and the body's perspective in s.v. A filled cylinder takes
      // its body from the second selected record, and its cap from the first unless Tamano is 1.
      // Without both records it returns and draws nothing.
      if (s.S[1] == Punto32{}) {
        const Registro_Entidad* tapa = &e;
        const Registro_Entidad* cuerpo = &e;
        if (e.Tipo == 15) {
          if (sel.count() < 2 || !lista.valid(sel[1]) || !lista.valid(sel[2])) return;
          if (e.Tamano != 1) tapa = &lista[sel[1]];
          cuerpo = &lista[sel[2]];
        } else if (sel.count() >= 1 && lista.valid(sel[1])) {
          cuerpo = &lista[sel[1]];
        }
        auto punto = [](const Punto_Lista& t) { return Punto32{t.X, t.Y}; };
        s.S[0] = punto(tapa->Lista_Puntos[e.Tipo == 15 ? 1 : 101]);
        if (e.Tipo == 14) s.S[0] = punto(e.Lista_Puntos[101]);
        s.S[1] = punto(cuerpo->Lista_Puntos[25]);
        s.S[2] = punto(cuerpo->Lista_Puntos[75]);
        s.S[3] = {P(1).X, P(1).Y};
        s.S[4] = {P(0).X, P(0).Y};
        s.S[5] = {P(2).X, P(2).Y};
        s.v = perspectiva(*cuerpo);
      }
      // Handles 1, 3 and 4 work along the axis of the first step; without
      // one the copy stays as it was.
      if ((h == 1 || h == 3 || h == 4) && s.S[3] == s.S[4]) return;
      auto cilindro = [&] {
        // Nothing is taken off before a cylinder has been drawn.
        if ((s.C[0] | s.C[1] | s.C[2] | s.C[3]) == 0 && s.R == 0) return;
        int16_t prof = r16(s.R);
        Dibuja_Cilindro(e, s.C[0], s.C[1], s.C[2], s.C[3], prof, false, false, &Pantalla, ctx_.vista);
      };
      cilindro();
      int16_t x = 0, y = 0;
      bool neg = false;
      switch (h) {
        case 0:
          P(0) = Pp;
          break;
        case 2:
          P(2) = Pp;
          break;
        case 1:
        case 4:
          DistPtoRecta(e, static_cast<float>(X * fx), static_cast<float>(Y * fy), h, x, y, neg, s.S, true);
          break;
        case 3: {
          DistPtoRecta(e, static_cast<float>(X * fx), static_cast<float>(Y * fy), 3, x, y, neg, s.S, false);
          // The depth comes from where the pointer falls on the axis through Puntos[3]. Being
          // nearer s.S[1] than s.S[2] gives 2; otherwise s.v grows or shrinks by 2B. Example: with
          // v = 20 and B = 5, A = 30 gives 30 and A = 15 gives 10.
          const double A = distancia(x, y, s.S[1].X, s.S[1].Y), B = distancia(x, y, s.S[2].X, s.S[2].Y);
          if (B > A)
            s.R = 2;
          else
            s.R = static_cast<float>(redondea_par(A > s.v ? s.v + 2 * B : s.v - 2 * B));
          break;
        }
        default:
          break;
      }
      // Every other handle keeps the body's perspective as depth.
      if (h != 3) s.R = s.v;
      // The device ends are kept so the next step can take this preview off.
      s.C[0] = r16(cx(P(0).X));
      s.C[1] = r16(cy(P(0).Y));
      s.C[2] = r16(cx(P(2).X));
      s.C[3] = r16(cy(P(2).Y));
      cilindro();
      break;
    }
    default:
      return;
  }
  // This is reached only by cases that break out of the switch. Early returns leave the saved flag
  // and the menus as they were.
  if (Ventana_Principal* w = ctx_.servicios.ventana) {
    w->Documento_Guardado(false);
    w->Actualiza_Menus_Lienzo(Pantalla);
  }
}

// Ends a stretch: clears the drag flags and the stretching state, then writes the copy over the
// first selected record, redraws, and saves an undo step. With no valid first record only the
// menus are refreshed.
void Controlador_Lienzo::Termina_Estiramiento() {
  Estado_Edicion& ed = ctx_.edicion;
  Modelo_Pagina& m = ctx_.modelo;
  ed.Estirando_Entidad = false;
  Estira_Entidad_Seleccionada(0, 0, pan(), true);
  ed.Conserva_Angulo = false;
  ed.Centro_Marco = {0, 0};
  ed.Arrastre_Clasificado = false;
  auto menus = [&] {
    if (Ventana_Principal* w = ctx_.servicios.ventana) w->Actualiza_Menus_Lienzo(pan());
  };
  const auto& sel = m.Seleccion_Entidades;
  if (sel.count() == 0 || !m.Lista_Entidades.valid(sel[1])) {
    menus();
    return;
  }
  Entidad& e = e_.Entidad_Estirada;
  const double fx = ctx_.vista.Factor_Zoom.X, fy = ctx_.vista.Factor_Zoom.Y;
  switch (e.Tipo) {
    case 3: {
      const auto& T = e.Lista_Puntos;
      const int32_t x0 = r32(T[3].X / fx), y0 = r32(T[3].Y / fy), x1 = r32(T[4].X / fx), y1 = r32(T[4].Y / fy),
                    x2 = r32(e.Puntos[1].X / fx), y2 = r32(e.Puntos[1].Y / fy);
      if (Arco_Sin_Circulo(x0, y0, x1, y1, x2, y2)) {
        // Three points on a line define no arc: the record stays as it was.
        Dibuja_Pantalla(ctx_, pan(), false);
        menus();
        return;
      }
      Opciones_Arco op;
      op.Actualiza = true;
      // The arc state this draw leaves in ctx_.vista.Arco is what the next line stores in the
      // copy.
      Dibuja_arco(ctx_, ctx_.PicPAN, x0, y0, x1, y1, x2, y2, op);
      Guarda_Arco_En_Entidad(ctx_.vista.Arco, fx, fy, e);
      break;
    }
    case 14:
      Marco_Desde_Cilindro(e, ed);
      break;
    case 15:
      Marco_Desde_Cilindro(e, ed);
      if (sel.count() >= 2 && m.Lista_Entidades.valid(sel[2])) Divide_Cilindro(e, e, m.Lista_Entidades[sel[2]]);
      break;
    default:
      break;
  }
  // The copy's points are updated against the stored record before the copy replaces it.
  Actualiza_Puntos_Entidad(m, e, m.Lista_Entidades[sel[1]], 0, ed);
  m.Lista_Entidades[sel[1]] = e;
  e_.Desplazamiento_Dibujado = {0, 0};
  Dibuja_Pantalla(ctx_, pan(), false);
  int16_t tipo = 0;
  ventana_.Gestiona_Propiedades_PAN(tipo);
  ventana_.Guarda_Deshacer(false, false);
  menus();
}

}  // namespace pic
