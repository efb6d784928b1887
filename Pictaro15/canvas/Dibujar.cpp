// Drawing by clicks: the rubber band of the pending entity while the pointer
// moves, the clicks that give its points, and the commit to the page.
#include <cmath>
#include <cstring>

#include "SysString.h"
#include "canvas/Controlador_Lienzo.h"
#include "page/Marco.h"
#include "page/Operaciones.h"
#include "render/Arco.h"
#include "render/Contornos.h"
#include "render/Dibujo.h"
#include "render/Numeros.h"
#include "render/Primitivas.h"
#include "render/Texto_CNC.h"
#include "render/Vista.h"

namespace pic {

void Restringe_Direccion(Punto16 inicio, float& X, float& Y) {
  const float dx = static_cast<float>(redondea_par(X - inicio.X));
  const float dy = static_cast<float>(redondea_par(Y - inicio.Y));
  const float len = std::sqrt(dx * dx + dy * dy);
  if (len == 0) return;
  const float ux = dx / len, uy = dy / len;
  const float b = 1.0f / std::sqrt(2.0f);
  // 0, 45, 90 and 135 degrees; on equal scores the earlier direction wins.
  const float puntuacion[4] = {std::fabs(ux), std::fabs(b * ux + b * uy), std::fabs(uy), std::fabs(b * uy - b * ux)};
  int mejor = 0;
  float maximo = -1000;
  for (int k = 0; k < 4; ++k)
    if (puntuacion[k] > maximo) {
      maximo = puntuacion[k];
      mejor = k;
    }
  const float d = len * b;
  const float x0 = inicio.X, y0 = inicio.Y;
  const bool abajo = Y >= y0;
  switch (mejor) {
    case 0:
      Y = y0;
      break;
    case 2:
      X = x0;
      break;
    case 1:
      X = static_cast<float>(redondea_par(abajo ? x0 + d : x0 - d));
      Y = static_cast<float>(redondea_par(abajo ? y0 + d : y0 - d));
      break;
    default:
      X = static_cast<float>(redondea_par(abajo ? x0 - d : x0 + d));
      Y = static_cast<float>(redondea_par(abajo ? y0 + d : y0 - d));
      break;
  }
}

namespace {
constexpr int32_t kUltimoPunto = PX15_PUNTOS_LISTA - 1;

bool Tramo_De_Segmento(int16_t tipo) { return tipo == 1 || tipo == 2 || tipo == 7 || tipo == 8; }
bool Es_Contorno(int16_t tipo) { return tipo >= 12 && tipo <= 15; }
bool Es_Poligono(int16_t tipo) { return tipo == 2 || tipo == 7 || tipo == 8; }

// Previews are outlines, whatever fill style the last page redraw left on the
// canvas (a scroll redraws the page during a drawing; a filled rectangle
// drawn last leaves the solid style): the boxes, circles, ellipse frames and
// the text frame are drawn hollow, and the canvas gets its style back.
class Sin_Relleno {
 public:
  explicit Sin_Relleno(px::gdi::Canvas& c) : c_(c), antes_(c.FillStyle()) { c.SetFillStyle(px::gdi::vbFSTransparent); }
  ~Sin_Relleno() { c_.SetFillStyle(antes_); }
  Sin_Relleno(const Sin_Relleno&) = delete;
  Sin_Relleno& operator=(const Sin_Relleno&) = delete;

 private:
  px::gdi::Canvas& c_;
  int antes_;
};
}  // namespace

bool Controlador_Lienzo::Es_Tramo() const {
  const int16_t tipo = ctx_.edicion.Entidad_Dibujo.Tipo;
  return Tramo_De_Segmento(tipo) || (tipo == 3 && !e_.Cuerda_Arco);
}

void Controlador_Lienzo::Dibuja_Goma(Punto16 fin) {
  auto& c = pan().c;
  const Sin_Relleno hueco{c};
  const Punto16 a = e_.Inicio_Tramo_Lienzo;
  switch (ctx_.edicion.Entidad_Dibujo.Tipo) {
    case 5:
    case 6:
      // A box of no size is not shown (its pixel would stay after the start
      // click, where no preview was drawn).
      if (fin == a) break;
      c.Line(a.X, a.Y, fin.X, fin.Y, std::nullopt,
             ctx_.edicion.Entidad_Dibujo.Tipo == 6 ? px::gdi::LineForm::FilledBox : px::gdi::LineForm::Box);
      break;
    case 9:
    case 10: {
      const double dx = fin.X - a.X, dy = fin.Y - a.Y;
      if (ctx_.edicion.Entidad_Dibujo.Tipo == 10) c.SetFillStyle(px::gdi::vbFSSolid);
      c.Circle(a.X, a.Y, redondea_par(std::sqrt(dx * dx + dy * dy)));
      break;
    }
    case 12:
    case 13:
    case 14:
    case 15:
      (void)Dibuja_Contorno(fin);
      break;
    default:
      c.Line(a.X, a.Y, fin.X, fin.Y);
      break;
  }
}

bool Controlador_Lienzo::Dibuja_Contorno(Punto16 fin) {
  Entidad& ent = ctx_.edicion.Entidad_Dibujo;
  const Punto16 a = e_.Inicio_Tramo_Lienzo;
  const bool relleno = ent.Tipo == 13 || ent.Tipo == 15;
  const Sin_Relleno hueco{pan().c};
  if (ent.Tipo <= 13) return Dibuja_Elipse(ent, a.X, a.Y, fin.X, fin.Y, relleno, true, false, ctx_.PicPAN, ctx_.vista);
  // The cap's depth follows the width.
  int16_t profundidad = -1;
  return Dibuja_Cilindro(ent, a.X, a.Y, fin.X, fin.Y, profundidad, relleno, false, ctx_.PicPAN, ctx_.vista);
}

void Controlador_Lienzo::Previa_Simbolo(float X, float Y) {
  Estado_Edicion& ed = ctx_.edicion;
  auto& c = pan().c;
  const auto tinta = c.ForeColor();
  if (e_.Omite_Borrado_Simbolo) {
    // The symbol at the old place is the copy just placed, or there is none yet.
    e_.Omite_Borrado_Simbolo = false;
  } else if (!ed.Previa_Borrada) {
    Dibuja_Simbolo(ctx_, 0, pan());
  }
  const Factor f = ctx_.vista.Factor_Zoom;
  // A move the records cannot hold leaves the preview where it was; a click
  // then places nothing.
  e_.Simbolo_Rechazado =
      !Desplaza_Simbolo(ctx_.modelo, r16(redondea_par(f.X * X)), r16(redondea_par(f.Y * Y)), false, ed);
  Dibuja_Simbolo(ctx_, 0, pan());
  ventana_.Refresca(pan());
  c.SetForeColor(tinta);
}

namespace {
// The text frame's pen: XOR on a black background, invert on any other.
int Modo_Marco_Texto(const Contexto_Dibujo& ctx, const px::gdi::Canvas& c) {
  return c.BackColor() == ctx.paleta()[0] ? 7 : 6;
}
}  // namespace

void Controlador_Lienzo::Borra_Marco_Texto() {
  int32_t* m = e_.Marco_Texto;
  const Sin_Relleno hueco{pan().c};
  // A cleared frame is not on the canvas: erasing it would leave a dot.
  if (!ctx_.edicion.Previa_Borrada && (m[0] | m[1] | m[2] | m[3]) != 0)
    pan().c.Line(m[0], m[1], m[2], m[3], std::nullopt, px::gdi::LineForm::Box);
  m[0] = m[1] = m[2] = m[3] = 0;
}

void Controlador_Lienzo::Previa_Texto(float X, float Y) {
  auto& c = pan().c;
  c.SetDrawMode(Modo_Marco_Texto(ctx_, c));
  Borra_Marco_Texto();
  const Sin_Relleno hueco{c};
  const Extension x = ctx_.vista.Extension_Texto;
  const double x1 = static_cast<double>(X) + x.Ancho, y1 = static_cast<double>(Y) + x.Alto;
  c.Line(X, Y, x1, y1, std::nullopt, px::gdi::LineForm::Box);
  e_.Marco_Texto[0] = r32(X);
  e_.Marco_Texto[1] = r32(Y);
  e_.Marco_Texto[2] = r32(x1);
  e_.Marco_Texto[3] = r32(y1);
  c.SetDrawMode(13);
}

void Controlador_Lienzo::Vista_Previa(int16_t Shift, float X, float Y) {
  Estado_Edicion& ed = ctx_.edicion;
  const int16_t tipo = ed.Entidad_Dibujo.Tipo;
  const Punto16 antes = ed.Posicion_Cursor[0];
  const Punto16 ahora{r16(X), r16(Y)};
  switch (tipo) {
    case 3:
      if (!e_.Cuerda_Arco) break;
      // The arc through the chord and the pointer; it erases the one it drew last.
      if (ed.Previa_Borrada) ctx_.vista.Arco.Previo = {};
      Dibuja_arco(ctx_, ctx_.PicPAN, e_.Inicio_Tramo_Lienzo.X, e_.Inicio_Tramo_Lienzo.Y, e_.Fin_Cuerda.X,
                  e_.Fin_Cuerda.Y, ahora.X, ahora.Y);
      return;
    case 4:
      Previa_Simbolo(X, Y);
      return;
    case 11:
      Previa_Texto(X, Y);
      return;
    case 5:
    case 6:
    case 9:
    case 10:
      if (!ed.Previa_Borrada) Dibuja_Goma(antes);
      Dibuja_Goma(ahora);
      return;
    case 12:
    case 13:
    case 14:
    case 15:
      if (!ed.Previa_Borrada) (void)Dibuja_Contorno(antes);
      e_.Contorno_Previa = Dibuja_Contorno(ahora);
      return;
    default:
      break;
  }
  if (!Es_Tramo()) return;
  const bool solo_mayusculas = Shift == kMayusculas;
  if (!ed.Previa_Borrada) {
    if (solo_mayusculas) {
      if (!e_.Tramo_Restringido) {
        e_.Tramo_Restringido = true;
        Dibuja_Goma(antes);
        e_.Punto_Restringido = e_.Inicio_Tramo_Lienzo;
      }
      // The constrained segment; nothing when it has no length yet.
      Dibuja_Goma(e_.Punto_Restringido);
    } else if (e_.Tramo_Restringido) {
      e_.Tramo_Restringido = false;
      Dibuja_Goma(e_.Punto_Restringido);
      e_.Punto_Restringido = {r16(X), r16(Y)};
    } else {
      Dibuja_Goma(antes);
    }
  }
  if (ed.Previa_Borrada && Es_Poligono(tipo) && e_.Contador_Vertices > 0) {
    // The redraw took away the vertices collected so far: they are drawn for
    // good again (they are not on the page yet).
    const Entidad& ent = ed.Entidad_Dibujo;
    const Factor f = ctx_.vista.Factor_Zoom;
    auto lienzo = [&](int32_t k) {
      const auto& t = ent.Lista_Puntos[k];
      return Punto32{r32(redondea_par(t.X / f.X)), r32(redondea_par(t.Y / f.Y))};
    };
    for (int32_t k = 1; k <= e_.Contador_Vertices; ++k) {
      const Punto32 a = lienzo(k - 1), b = lienzo(k);
      Dibuja_Linea(ctx_, a.X, a.Y, b.X, b.Y, ent.Tipo_Linea, ent.Color, 0, &pan());
    }
    pan().c.SetDrawMode(Modo_XOR(ctx_));
  }
  if (solo_mayusculas) {
    float x = static_cast<float>(redondea_par(X)), y = static_cast<float>(redondea_par(Y));
    Restringe_Direccion(e_.Inicio_Tramo_Lienzo, x, y);
    e_.Punto_Restringido = {r16(redondea_par(x)), r16(redondea_par(y))};
    // A constrained preview implies the flag, also right after a redraw.
    e_.Tramo_Restringido = true;
    Dibuja_Goma(e_.Punto_Restringido);
  } else {
    Dibuja_Goma(ahora);
  }
}

void Controlador_Lienzo::Borra_Goma(Punto16 fin) {
  Estado_Edicion& ed = ctx_.edicion;
  if (ed.Previa_Borrada) return;
  if (Es_Tramo() && e_.Tramo_Restringido)
    Dibuja_Goma(e_.Punto_Restringido);
  else
    Dibuja_Goma(fin);
}

void Controlador_Lienzo::Limpia_Entidad_Dibujo() {
  Entidad& ent = ctx_.edicion.Entidad_Dibujo;
  std::memset(ent.Lista_Puntos, 0, sizeof ent.Lista_Puntos);
  ent.Ultimo_Punto = 0;
  e_.Contador_Vertices = 0;
  e_.Cuerda_Arco = false;
  e_.Tramo_Restringido = false;
  e_.Contorno_Previa = false;
}

void Controlador_Lienzo::Conmuta_Cruz() {
  if (ctx_.vista.Cruz_Borrada) return;
  const Punto16 p = ctx_.edicion.Posicion_Cursor[0];
  Dibuja_Cursor(ctx_, p.X, p.Y, pan());
}

void Controlador_Lienzo::Paso_Derecho(float X, float Y) {
  Estado_Edicion& ed = ctx_.edicion;
  Modelo_Pagina& m = ctx_.modelo;
  const int16_t tipo = ed.Entidad_Dibujo.Tipo;
  auto& c = pan().c;
  // What is shown is erased; after a redraw (Previa_Borrada) nothing is.
  switch (tipo) {
    case 3:
      if (e_.Cuerda_Arco) {
        e_.Cuerda_Arco = false;
        if (ed.Previa_Borrada)
          ctx_.vista.Arco.Previo = {};
        else
          Borra_Arco_Previo(ctx_, pan());
      } else {
        Borra_Goma(ed.Posicion_Cursor[0]);
      }
      break;
    case 4: {
      // The preview is not on the canvas right after a placement.
      if (!e_.Omite_Borrado_Simbolo && !ed.Previa_Borrada) {
        const auto tinta = c.ForeColor();
        Dibuja_Simbolo(ctx_, 0, pan());
        c.SetForeColor(tinta);
      }
      Conmuta_Cruz();
      ctx_.vista.Cruz_Borrada = true;
      ventana_.Refresca(pan());
      m.Lista_Simbolo.clear();
      m.Copia_Simbolo.clear();
      ed.Posicion_Cursor[0] = {0, 0};
      e_.Omite_Borrado_Simbolo = false;
      e_.Simbolo_Rechazado = false;
      ed.Previa_Borrada = false;
      ed.Dibujo_Pendiente[0] = false;
      Elige_Herramienta(0);
      return;
    }
    case 11:
      c.SetDrawMode(Modo_Marco_Texto(ctx_, c));
      Borra_Marco_Texto();
      c.SetDrawMode(13);
      ed.Previa_Borrada = false;
      ed.Dibujo_Pendiente[0] = false;
      Elige_Herramienta(0);
      return;
    default:
      Borra_Goma(ed.Posicion_Cursor[0]);
      break;
  }
  ed.Previa_Borrada = false;
  e_.Tramo_Restringido = false;
  if (Es_Poligono(tipo) && e_.Contador_Vertices > 0) {
    Termina_Poligono(tipo, X, Y);
  } else {
    // An incomplete entity (a polyline or polygon with its first point only).
    Limpia_Entidad_Dibujo();
  }
  ed.Dibujo_Pendiente[0] = false;
}

bool Controlador_Lienzo::Clic_Arco(float X, float Y) {
  Estado_Edicion& ed = ctx_.edicion;
  Entidad& ent = ed.Entidad_Dibujo;
  if (!e_.Cuerda_Arco) {
    // The chord: its end stays, the pointer jumps to its middle and the arc
    // follows the pointer from there.
    Borra_Goma(ed.Posicion_Cursor[0]);
    e_.Cuerda_Arco = true;
    e_.Tramo_Restringido = false;
    e_.Fin_Cuerda = e_.Fin_Tramo_Lienzo;
    ctx_.vista.Arco.Previo = {};
    const Punto16 a = e_.Inicio_Tramo_Lienzo, b = e_.Fin_Tramo_Lienzo;
    Situa_Puntero(ctx_, r16(redondea_par((a.X + b.X) / 2.0)), r16(redondea_par((a.Y + b.Y) / 2.0)), pan());
    return false;
  }
  e_.Cuerda_Arco = false;
  Conmuta_Cruz();
  Opciones_Arco op;
  op.Definitivo = true;
  op.Tipolinea = ent.Tipo_Linea;
  op.Colorl = ent.Color;
  const Punto16 a = e_.Inicio_Tramo_Lienzo, b = e_.Fin_Cuerda;
  Dibuja_arco(ctx_, ctx_.PicPAN, a.X, a.Y, b.X, b.Y, r32(X), r32(Y), op);
  if (ctx_.vista.Arco.Arco_Invalido) {
    // Three points on a line: the arc is dropped as by the right button,
    // which erases its preview.
    ctx_.vista.Arco.Arco_Invalido = 0;
    e_.Cuerda_Arco = true;
    ctx_.vista.Cruz_Borrada = true;
    Cancela_Dibujo_Pendiente();
    return false;
  }
  const Factor f = ctx_.vista.Factor_Zoom;
  Guarda_Arco_En_Entidad(ctx_.vista.Arco, f.X, f.Y, ent);
  Conmuta_Cruz();
  return true;
}

void Controlador_Lienzo::Clic_Simbolo() {
  Modelo_Pagina& m = ctx_.modelo;
  auto& c = pan().c;
  const auto tinta = c.ForeColor();
  Conmuta_Cruz();
  Dibuja_Simbolo(ctx_, -1, pan());
  e_.Omite_Borrado_Simbolo = true;
  for (int32_t i = 1; i <= m.Lista_Simbolo.count(); ++i) {
    m.Lista_Simbolo[i].Insercion_X = e_.Fin_Dibujo.X;
    m.Lista_Simbolo[i].Insercion_Y = e_.Fin_Dibujo.Y;
  }
  c.SetForeColor(tinta);
  Conmuta_Cruz();
}

void Controlador_Lienzo::Clic_Texto(Punto16 lienzo, Punto16 pagina) {
  Entidad& ent = ctx_.edicion.Entidad_Dibujo;
  auto& c = pan().c;
  c.SetDrawMode(Modo_Marco_Texto(ctx_, c));
  Borra_Marco_Texto();
  c.SetDrawMode(13);
  const Extension x = ctx_.vista.Extension_Texto;
  const Factor f = ctx_.vista.Factor_Zoom;
  e_.Inicio_Dibujo = pagina;
  e_.Inicio_Tramo_Lienzo = lienzo;
  e_.Fin_Tramo_Lienzo = {r16(static_cast<double>(lienzo.X) + x.Ancho), r16(static_cast<double>(lienzo.Y) + x.Alto)};
  e_.Fin_Dibujo = {r16(redondea_par(e_.Fin_Tramo_Lienzo.X * f.X)), r16(redondea_par(e_.Fin_Tramo_Lienzo.Y * f.Y))};
  const std::u16string texto = px::sysstr_text(ent.Texto);
  Dibuja_Texto(ctx_, texto, ent.Tamano, false, ctx_.PicPAN, lienzo.X, lienzo.Y, ent.Color);
}

void Controlador_Lienzo::Liberacion_Dibujo(int16_t Button, int16_t Shift, float X, float Y) {
  Estado_Edicion& ed = ctx_.edicion;
  Entidad& ent = ed.Entidad_Dibujo;
  const int16_t tipo = ent.Tipo;
  auto& c = pan().c;
  const Punto16 lienzo{r16(X), r16(Y)};
  const Punto16 pagina{r16(std::max(0, e_.Pagina_Mostrada[0])), r16(std::max(0, e_.Pagina_Mostrada[1]))};
  if (Button == kBotonDerecho) {
    if (ed.Dibujo_Pendiente[0]) Paso_Derecho(X, Y);
    return;
  }
  if (Button != kBotonIzquierdo) return;
  if (!ed.Dibujo_Pendiente[0]) {
    // The symbol and text tools are pending from their choice: a click
    // without them pending (a cancelled choice) does nothing.
    if (tipo == 4 || tipo == 11) return;
    // First click. A new drawing starts with an empty point table.
    Limpia_Entidad_Dibujo();
    e_.Inicio_Dibujo = pagina;
    e_.Inicio_Tramo_Lienzo = lienzo;
    ed.Posicion_Cursor[0] = lienzo;
    e_.Punto_Restringido = lienzo;
    ed.Dibujo_Pendiente[0] = true;
    c.SetDrawMode(Modo_XOR(ctx_));
    return;
  }
  // Next click: the end point, the constrained one after a constrained preview.
  if (Shift == kMayusculas && e_.Tramo_Restringido && Es_Tramo()) {
    e_.Fin_Tramo_Lienzo = e_.Punto_Restringido;
    const Factor f = ctx_.vista.Factor_Zoom;
    e_.Fin_Dibujo = {r16(redondea_par(e_.Punto_Restringido.X * f.X)), r16(redondea_par(e_.Punto_Restringido.Y * f.Y))};
    // The cross is not where the segment ends: it is taken off the canvas.
    Conmuta_Cruz();
    ctx_.vista.Cruz_Borrada = true;
  } else {
    e_.Fin_Dibujo = pagina;
    e_.Fin_Tramo_Lienzo = lienzo;
  }
  c.SetDrawWidth(1);
  const Punto16 a = e_.Inicio_Tramo_Lienzo, b = e_.Fin_Tramo_Lienzo;
  switch (tipo) {
    case 1:
    case 2:
    case 7:
    case 8:
      Conmuta_Cruz();
      Borra_Goma(ed.Posicion_Cursor[0]);
      Dibuja_Linea(ctx_, a.X, a.Y, b.X, b.Y, ent.Tipo_Linea, ent.Color, 0, &pan());
      c.SetDrawMode(Modo_XOR(ctx_));
      Conmuta_Cruz();
      break;
    case 3:
      if (!Clic_Arco(X, Y)) return;
      break;
    case 4:
      if (e_.Simbolo_Rechazado) return;
      Clic_Simbolo();
      Confirma_Entidad();
      return;
    case 5:
    case 6:
      Conmuta_Cruz();
      Borra_Goma(ed.Posicion_Cursor[0]);
      Dibuja_Rectangulo(ctx_, a.X, a.Y, b.X, b.Y, ent.Tipo_Linea, tipo == 6, ent.Color, ent.Color_Relleno, 0, &pan());
      c.SetDrawMode(Modo_XOR(ctx_));
      Conmuta_Cruz();
      break;
    case 9:
    case 10: {
      Conmuta_Cruz();
      Borra_Goma(ed.Posicion_Cursor[0]);
      const double dx = a.X - b.X, dy = a.Y - b.Y;
      Dibuja_Circulo(ctx_, a.X, a.Y, r32(redondea_par(std::sqrt(dx * dx + dy * dy))), ent.Tipo_Linea, tipo == 10,
                     ent.Color, ent.Color_Relleno, 0, &pan());
      c.SetDrawMode(Modo_XOR(ctx_));
      Conmuta_Cruz();
      break;
    }
    case 11:
      Clic_Texto(lienzo, pagina);
      break;
    case 12:
    case 13:
    case 14:
    case 15:
      ed.Dibujo_Pendiente[0] = false;
      if (!e_.Contorno_Previa) {
        // The last preview was flat and stored no outline: nothing the user
        // saw to commit. Nothing of it is on the canvas.
        Limpia_Entidad_Dibujo();
        return;
      }
      if (tipo <= 13)
        Marco_Desde_Elipse(ent, ed);
      else
        Marco_Desde_Cilindro(ent, ed);
      break;
    default:
      return;
  }
  e_.Tramo_Restringido = false;
  if (Es_Poligono(tipo)) {
    // A vertex; the drawing stays pending. The point table ends at 255: the
    // polyline's click that fills it ends the drawing as the right button
    // does, the polygon's click that leaves one slot is closed into it.
    Puntos_polilinea(1, e_.Fin_Dibujo.X, e_.Fin_Dibujo.Y, e_.Fin_Tramo_Lienzo.X, e_.Fin_Tramo_Lienzo.Y, false);
    const int32_t lleno = tipo == 2 ? kUltimoPunto : kUltimoPunto - 1;
    if (e_.Contador_Vertices >= lleno) {
      Termina_Poligono(tipo, X, Y);
      ed.Dibujo_Pendiente[0] = false;
    }
    return;
  }
  ed.Dibujo_Pendiente[0] = false;
  if (!Es_Contorno(tipo)) {
    ent.Puntos[0] = {e_.Inicio_Dibujo.X, e_.Inicio_Dibujo.Y};
    ent.Puntos[1] = {e_.Fin_Dibujo.X, e_.Fin_Dibujo.Y};
    ent.Puntos[2] = {e_.Inicio_Tramo_Lienzo.X, e_.Inicio_Tramo_Lienzo.Y};
    ent.Puntos[3] = {e_.Fin_Tramo_Lienzo.X, e_.Fin_Tramo_Lienzo.Y};
    std::memset(ent.Reservado, 0, sizeof ent.Reservado);
  }
  if (tipo != 3 && e_.Inicio_Dibujo.X == e_.Fin_Dibujo.X && e_.Inicio_Dibujo.Y == e_.Fin_Dibujo.Y) {
    // Nothing to append; the stroke drawn for good goes with a redraw.
    Dibuja_Pantalla(ctx_, pan(), false);
    Limpia_Entidad_Dibujo();
    if (tipo == 11) Elige_Herramienta(0);
    return;
  }
  Confirma_Entidad();
}

bool Controlador_Lienzo::Puntos_polilinea(int16_t Tipo, int16_t x, int16_t y, int16_t xl, int16_t yl, bool ultimo) {
  Entidad& ent = ctx_.edicion.Entidad_Dibujo;
  if (e_.Contador_Vertices >= kUltimoPunto) return false;
  if (e_.Contador_Vertices == 0) {
    ent.Ultimo_Punto = 0;
    if (Tipo == 1) {
      ent.Lista_Puntos[0] = {e_.Inicio_Dibujo.X, e_.Inicio_Dibujo.Y};
      e_.Primer_Vertice_Lienzo = {e_.Inicio_Tramo_Lienzo.X, e_.Inicio_Tramo_Lienzo.Y};
    }
  }
  ++e_.Contador_Vertices;
  ent.Ultimo_Punto = static_cast<int16_t>(e_.Contador_Vertices);
  ent.Lista_Puntos[e_.Contador_Vertices] = {x, y};
  if (!ultimo) {
    e_.Inicio_Tramo_Lienzo = {xl, yl};
    ctx_.edicion.Posicion_Cursor[0] = {xl, yl};
  }
  return true;
}

void Controlador_Lienzo::Cierra_Poligono() {
  Entidad& ent = ctx_.edicion.Entidad_Dibujo;
  // A figure that already fills the table stays open: the closing copy has no slot.
  if (e_.Contador_Vertices >= kUltimoPunto) return;
  Conmuta_Cruz();
  const Punto16 a = e_.Inicio_Tramo_Lienzo;
  Dibuja_Linea(ctx_, a.X, a.Y, e_.Primer_Vertice_Lienzo.X, e_.Primer_Vertice_Lienzo.Y, ent.Tipo_Linea, ent.Color, 0,
               &pan());
  pan().c.SetDrawMode(Modo_XOR(ctx_));
  Conmuta_Cruz();
  const auto v0 = ent.Lista_Puntos[0];
  Puntos_polilinea(1, r16(v0.X), r16(v0.Y), r16(e_.Primer_Vertice_Lienzo.X), r16(e_.Primer_Vertice_Lienzo.Y), true);
}

void Controlador_Lienzo::Termina_Poligono(int16_t tipo, float X, float Y) {
  if (tipo == 2) {
    if (ventana_.Menu_Poli(X, Y) == Respuesta_Poli::Cerrar) Cierra_Poligono();
  } else {
    // The filled polygon is filled for good by the page redraw of the commit.
    Cierra_Poligono();
  }
  Confirma_Entidad();
}

void Controlador_Lienzo::Cancela_Dibujo_Pendiente() {
  Estado_Edicion& ed = ctx_.edicion;
  if (ed.Dibujo_Pendiente[0]) {
    try {
      const Punto16 p = ed.Posicion_Cursor[0];
      MouseUp(kBotonDerecho, 0, p.X, p.Y);
    } catch (...) {
      ed.Dibujo_Pendiente[0] = false;
      Limpia_Entidad_Dibujo();
      ctx_.modelo.Lista_Simbolo.clear();
      ctx_.modelo.Copia_Simbolo.clear();
      if (ctx_.PicPAN) Dibuja_Pantalla(ctx_, pan(), false);
    }
  }
  // The widget canvas's drawing ends the same way through its own release.
  if (ed.Dibujo_Pendiente[1]) {
    try {
      const Punto16 p = ed.Posicion_Cursor[1];
      ventana_.PicDWG_MouseUp(kBotonDerecho, 0, p.X, p.Y);
    } catch (...) {
      ed.Dibujo_Pendiente[1] = false;
    }
  }
}

void Controlador_Lienzo::Confirma_Entidad() {
  Estado_Edicion& ed = ctx_.edicion;
  Agrega_Entidad(ctx_.modelo, ed, ctx_.servicios.ventana);
  Retira_Seleccion();
  Conmuta_Cruz();
  const Punto16 p = ed.Posicion_Cursor[0];
  Selecciona_Entidad(kBotonIzquierdo, 0, p.X, p.Y, pan(), ctx_.modelo.Lista_Entidades.count(), false);
  Conmuta_Cruz();
  int16_t t = 0;
  ventana_.Gestiona_Propiedades_PAN(t);
  ventana_.Guarda_Deshacer(false, false);
  if (ed.Entidad_Dibujo.Tipo == 11) Elige_Herramienta(0);
  Inicia_Entidad(ed.Entidad_Dibujo, ctx_.modelo.Registro_Pagina_PAN);
  Limpia_Entidad_Dibujo();
}

}  // namespace pic
