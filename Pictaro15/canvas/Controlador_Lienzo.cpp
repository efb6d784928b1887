#include "canvas/Controlador_Lienzo.h"

#include <utility>

#include "canvas/Herramientas.h"
#include "page/Operaciones.h"
#include "render/Dibujo.h"
#include "render/Numeros.h"
#include "render/Texto_CNC.h"
#include "render/Vista.h"

namespace pic {

std::u16string Formato_000(int32_t v) {
  const int64_t a = v < 0 ? -static_cast<int64_t>(v) : v;
  std::u16string d;
  for (int64_t n = a; n > 0; n /= 10) d.insert(d.begin(), static_cast<char16_t>(u'0' + n % 10));
  while (d.size() < 3) d.insert(d.begin(), u'0');
  if (v < 0) d.insert(d.begin(), u'-');
  return d;
}

namespace {

// The whole number nearest to v (halves to even), kept as a float.
float entero(float v) { return static_cast<float>(redondea_par(v)); }

}  // namespace

float Primer_Pixel(float v, float factor) {
  v = entero(v);
  const float antes = (v - 1) * factor;
  const float aqui = factor * v;
  if (r32(antes) == r32(aqui)) v -= 1;
  return v;
}

void Controlador_Lienzo::Elige_Herramienta(int16_t i) {
  ventana_.Marca_Boton(i);
  OptDibujo_Click(i);
}

void Controlador_Lienzo::Abandona_Dibujo() {
  Limpia_Entidad_Dibujo();
  ctx_.edicion.Dibujo_Pendiente[0] = false;
  // What the drawing left on the canvas (its preview, segments drawn for
  // good) cannot all be taken away by XOR: the page is drawn again.
  // The cross stays off the canvas when it was.
  const bool sin_cruz = ctx_.vista.Cruz_Borrada;
  Dibuja_Pantalla(ctx_, pan(), false);
  if (sin_cruz) {
    Conmuta_Cruz();
    ctx_.vista.Cruz_Borrada = true;
  }
}

void Controlador_Lienzo::OptDibujo_Click(int16_t i) {
  if (i < 0 || i >= kHerramientas || !ctx_.PicPAN) return;
  Estado_Edicion& ed = ctx_.edicion;
  Estado_Vista& vista = ctx_.vista;
  auto& c = pan().c;
  if (ed.Dibujo_Pendiente[0]) {
    // With the cross on the canvas the drawing ends as a right-button release
    // there would end it; whatever is still pending after that (or with the
    // cross off the canvas) is dropped.
    if (!vista.Cruz_Borrada) {
      const Punto16 p = ed.Posicion_Cursor[0];
      MouseUp(kBotonDerecho, 0, p.X, p.Y);
    }
    if (ed.Dibujo_Pendiente[0]) Abandona_Dibujo();
  }
  // A select drag that no release ended (the tool chosen by a key while the
  // button was held) ends here too: left classified, the selection of the
  // next committed entity would only mark it without listing it.
  Anula_Arrastre();
  ed.Arrastre_Clasificado = false;
  ed.Moviendo_Seleccion = false;
  ed.Estirando_Entidad = false;
  Entidad& ent = ed.Entidad_Dibujo;
  ent.Grupo = 300;
  ent.Tipo = i;
  Inicia_Entidad(ent, ctx_.modelo.Registro_Pagina_PAN);
  ed.Dibujo_Pendiente[0] = false;
  const Herramienta& h = Tabla_Herramientas()[i];
  switch (i) {
    case 0:
      // The select tool: copy pen; the cross and its position stay.
      c.SetDrawMode(13);
      return;
    case 4: {
      ed.Dibujo_Pendiente[0] = true;
      if (!vista.Cruz_Borrada) {
        const Punto16 p = ed.Posicion_Cursor[0];
        Dibuja_Cursor(ctx_, p.X, p.Y, pan());
      }
      vista.Cruz_Borrada = true;
      e_.Simbolo_Cancelado = !ventana_.Insertar_simbolo();
      ventana_.Refresca_VProp();
      if (e_.Simbolo_Cancelado) {
        // The picker has chosen the select tool already.
        e_.Simbolo_Cancelado = false;
        return;
      }
      ent.Tipo = 4;
      Situa_Puntero(ctx_, r16(c.ScaleLeft() + 8), r16(c.ScaleTop() + 8), pan());
      ed.Dibujo_Pendiente[0] = true;
      ed.Posicion_Cursor[0] = {0, 0};
      e_.Omite_Borrado_Simbolo = true;
      return;
    }
    case 11: {
      const std::optional<std::u16string> texto = ventana_.FrmTexto();
      c.SetFillStyle(1);
      if (!texto || texto->empty()) {
        Elige_Herramienta(0);
      } else {
        ent.pon_texto(*texto);
        ed.Dibujo_Pendiente[0] = true;
        Dibuja_Texto(ctx_, *texto, ent.Tamano, true, &pan(), 0, 0, 0);
      }
      break;
    }
    default:
      if (h.Relleno >= 0) c.SetFillStyle(h.Relleno);
      break;
  }
  if (!vista.Cruz_Borrada) {
    const Punto16 p = ed.Posicion_Cursor[0];
    Dibuja_Cursor(ctx_, p.X, p.Y, pan());
  }
  vista.Cruz_Borrada = true;
  ed.Posicion_Cursor[0] = {0, 0};
}

void Controlador_Lienzo::OptDibujo_MouseDown(int16_t) {
  ventana_.Foco_PicPAN();
  ventana_.Muestra_Paleta(false);
}

void Controlador_Lienzo::OptDibujo_MouseMove(int16_t i, int16_t Button) {
  if (Button == 0) {
    e_.Boton_Pulsado = -1;
    e_.Temporizador = false;
    ventana_.Temporizador(false);
  } else if (Button == kBotonIzquierdo && e_.Boton_Pulsado == -1) {
    e_.Boton_Pulsado = i;
    e_.Temporizador = true;
    ventana_.Temporizador(true);
  }
}

void Controlador_Lienzo::OptDibujo_MouseUp(int16_t) {
  e_.Boton_Pulsado = -1;
  e_.Temporizador = false;
  ventana_.Temporizador(false);
}

void Controlador_Lienzo::Timer1_Timer() {
  const int16_t boton = e_.Boton_Pulsado;
  // Stopped before the popup opens, so that it cannot fire again while the
  // popup holds the pointer.
  e_.Temporizador = false;
  ventana_.Temporizador(false);
  Muestra_menu_htas_dibujo(boton);
  e_.Boton_Pulsado = -1;
}

void Controlador_Lienzo::Muestra_menu_htas_dibujo(int16_t i) {
  if (!Tiene_Variantes(i)) return;
  const auto& tabla = Tabla_Herramientas();
  const Herramienta& h = tabla[i];
  const Herramienta& contorno = h.Rellena ? tabla[h.Pareja] : h;
  const Herramienta& relleno = h.Rellena ? h : tabla[h.Pareja];
  Textos_Recurso* t = ctx_.servicios.textos;
  Menu_Variantes m;
  m.Boton = i;
  m.H1 = {t ? t->Texto_Recurso(contorno.Texto) : u"", contorno.Icono};
  m.H2 = {t ? t->Texto_Recurso(relleno.Texto) : u"", relleno.Icono};
  m.Defecto_H2 = h.Rellena;
  const int r = ventana_.Menu_Herramientas(m);
  if (r == 1 || r == 2) Elige_Variante(i, r == 2);
}

void Controlador_Lienzo::Elige_Variante(int16_t i, bool rellena) {
  if (!Tiene_Variantes(i)) return;
  const Herramienta& h = Tabla_Herramientas()[i];
  const int16_t elegido = h.Rellena == rellena ? i : h.Pareja;
  const int16_t otro = elegido == i ? h.Pareja : i;
  ventana_.Muestra_Boton(elegido, true);
  ventana_.Muestra_Boton(otro, false);
  ventana_.Marca_Boton(elegido);
  // Setting a button that is already chosen raises no click.
  if (ctx_.edicion.Entidad_Dibujo.Tipo != elegido) OptDibujo_Click(elegido);
}

void Controlador_Lienzo::MouseDown(int16_t Button, int16_t, float X, float Y) {
  arrastre_anulado_ = false;
  ventana_.Muestra_Paleta(false);
  if ((Button & kBotonDerecho) && !ctx_.edicion.Dibujo_Pendiente[0]) ventana_.Menu_Emergente_PAN(X, Y);
}

void Controlador_Lienzo::MouseMove(int16_t Button, int16_t Shift, float X, float Y) {
  if (!ctx_.PicPAN) return;
  Estado_Edicion& ed = ctx_.edicion;
  const Factor f = ctx_.vista.Factor_Zoom;
  X = Primer_Pixel(X, f.X);
  Y = Primer_Pixel(Y, f.Y);
  Ajusta_Cursor(ctx_, X, Y, pan());
  e_.Pagina_Mostrada[0] = r32(f.X * X);
  e_.Pagina_Mostrada[1] = r32(f.Y * Y);
  ventana_.Texto_LbPos(0, u"X " + Formato_000(e_.Pagina_Mostrada[0]));
  ventana_.Texto_LbPos(1, u"Y " + Formato_000(e_.Pagina_Mostrada[1]));
  if (ctx_.servicios.estado && ctx_.servicios.estado->Coordenadas_Forzadas()) {
    // The grid snap may leave fractions of a pixel.
    X = entero(X);
    Y = entero(Y);
  }
  if (ed.Entidad_Dibujo.Tipo == 0) {
    // The anchor of a possible band follows the pointer until a drag begins.
    if (!ed.Banda_Activa) {
      e_.Inicio_Tramo_Lienzo = {r16(X), r16(Y)};
      e_.Esquina_Banda = e_.Inicio_Tramo_Lienzo;
    }
    if (Button == kBotonIzquierdo && !arrastre_anulado_) Arrastre_Seleccion(Shift, X, Y);
  }
  if (ed.Dibujo_Pendiente[0]) Vista_Previa(Shift, entero(X), entero(Y));
  ed.Previa_Borrada = false;
  ed.Posicion_Cursor[0] = {r16(X), r16(Y)};
  ventana_.Refresca(pan());
}

void Controlador_Lienzo::Arrastre_Seleccion(int16_t Shift, float X, float Y) {
  Estado_Edicion& ed = ctx_.edicion;
  auto& c = pan().c;
  const int estilo = c.DrawStyle(), modo = c.DrawMode(), relleno = c.FillStyle();
  c.SetDrawMode(Modo_XOR(ctx_));
  c.SetFillStyle(1);
  if (!ed.Arrastre_Clasificado) {
    ed.Arrastre_Clasificado = true;
    // Once a band is on the canvas every move goes on with it, whatever lies
    // under the pointer: the hit test is left out.
    if (ctx_.modelo.Seleccion_Entidades.count() > 0 && !ed.Banda_Activa)
      Selecciona_Entidad(0, Shift, X, Y, pan(), 0, false);
    if (ed.Moviendo_Seleccion) {
      ed.Inicio_Arrastre = {r16(X), r16(Y)};
      ed.Previa_Borrada = true;
    } else if (ed.Estirando_Entidad) {
      ed.Previa_Borrada = true;
    } else {
      ed.Arrastre_Clasificado = false;
    }
  }
  if (ed.Moviendo_Seleccion && !ed.Banda_Activa) {
    Mueve_Entidades_Seleccionadas(r16(X), r16(Y), pan());
  } else if (ed.Estirando_Entidad) {
    ed.Conserva_Angulo = true;
    Estira_Entidad_Seleccionada(r16(X), r16(Y), pan(), false);
  } else {
    // A selection band, classified again at each move.
    ed.Omite_Flechas_Cursor = true;
    ed.Moviendo_Seleccion = false;
    ed.Arrastre_Clasificado = false;
    // The old band is erased only when one is on the canvas: at the first
    // band move there is none, and erasing the empty box would leave a dot.
    if (ed.Banda_Activa) Dibuja_Banda(e_.Inicio_Tramo_Lienzo, e_.Esquina_Banda);
    ed.Banda_Activa = true;
    e_.Esquina_Banda = {r16(X), r16(Y)};
    Dibuja_Banda(e_.Inicio_Tramo_Lienzo, e_.Esquina_Banda);
  }
  c.SetDrawStyle(estilo);
  c.SetDrawMode(modo);
  c.SetFillStyle(relleno);
}

void Controlador_Lienzo::Anula_Arrastre() {
  Estado_Edicion& ed = ctx_.edicion;
  if (!ed.Moviendo_Seleccion && !ed.Estirando_Entidad) return;
  arrastre_anulado_ = true;
  if (ed.Estirando_Entidad) {
    Estira_Entidad_Seleccionada(0, 0, pan(), true);
    ed.Conserva_Angulo = false;
    ed.Centro_Marco = {0, 0};
  }
  e_.Desplazamiento_Dibujado = {0, 0};
  ed.Arrastre_Clasificado = false;
  ed.Moviendo_Seleccion = false;
  ed.Estirando_Entidad = false;
}

void Controlador_Lienzo::MouseUp(int16_t Button, int16_t Shift, float X, float Y) {
  if (!ctx_.PicPAN) return;
  Estado_Edicion& ed = ctx_.edicion;
  auto& c = pan().c;
  const Factor f = ctx_.vista.Factor_Zoom;
  X = Primer_Pixel(X, f.X);
  Y = Primer_Pixel(Y, f.Y);
  Ajusta_Cursor(ctx_, X, Y, pan());
  if (X < 0) X = 0;
  if (Y < 0) Y = 0;
  const int relleno = c.FillStyle();
  if (std::exchange(arrastre_anulado_, false) && Button == kBotonIzquierdo && ed.Entidad_Dibujo.Tipo == 0) {
    if (Ventana_Principal* w = ctx_.servicios.ventana) w->Actualiza_Menus_Lienzo(pan());
    return;
  }
  if (Button == kBotonIzquierdo && ed.Entidad_Dibujo.Tipo == 0 && ctx_.modelo.Lista_Entidades.count() > 0) {
    Liberacion_Seleccion(Button, Shift, X, Y);
    return;
  }
  if (ed.Banda_Activa) {
    // A band that cannot select (right button, empty page) is only erased.
    ed.Banda_Activa = false;
    Dibuja_Banda(e_.Inicio_Tramo_Lienzo, e_.Esquina_Banda);
  } else if (ed.Entidad_Dibujo.Tipo != 0) {
    Liberacion_Dibujo(Button, Shift, X, Y);
  }
  c.SetFillStyle(relleno);
  if (Ventana_Principal* w = ctx_.servicios.ventana) w->Actualiza_Menus();
}

void Controlador_Lienzo::Liberacion_Seleccion(int16_t Button, int16_t Shift, float X, float Y) {
  Estado_Edicion& ed = ctx_.edicion;
  if (ed.Moviendo_Seleccion) {
    Termina_Movimiento();
  } else if (ed.Banda_Activa) {
    Termina_Banda(Shift);
  } else if (ed.Estirando_Entidad) {
    Termina_Estiramiento();
    return;
  } else {
    // A click: select at the point.
    if (!(Shift & kControl)) Retira_Seleccion();
    Selecciona_Entidad(Button, Shift, X, Y, pan(), 0, false);
    int16_t tipo = 0;
    ventana_.Gestiona_Propiedades_PAN(tipo);
  }
  if (Ventana_Principal* w = ctx_.servicios.ventana) w->Actualiza_Menus();
}

}  // namespace pic
