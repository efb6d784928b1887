/*
 * Builds the codec's widget objects and keeps the widget list of one page. Widget_Defecto resets
 * an object to the defaults of its type but keeps its box, and for LED bars it then derives the
 * bar geometry through Calcula_Barra_Leds, which measures the frame-reduced interior rectangle.
 * Documento_WGD numbers each entry from `siguiente` as it is appended and records where help can
 * go. Contenedores_Lectura::Sigue must see the objects in read order, because each window or radio
 * group that opens or closes changes the parent given to the objects after it.
 */
#include "Objeto_Widget.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace wgd {

// With capacity 0 only the NUL cut applies; "ab\0cd" with capacity 2 gives "a".
std::string Corta_Texto(std::string_view text, size_t capacity) {
  const size_t nul = text.find('\0');
  if (nul != std::string_view::npos) text = text.substr(0, nul);
  if (capacity > 0 && text.size() > capacity - 1) text = text.substr(0, capacity - 1);
  return std::string(text);
}

void Widget_Defecto(Objeto_Widget& o, int32_t tipo, int32_t numero_pagina, bool def) {
  // The whole object is reassigned below, so the box is saved first and put back.
  const Caja caja = o.caja;
  o = Objeto_Widget{};
  o.caja = caja;
  o.tipo = tipo;
  o.color = 7;
  o.marco = 7;
  if (def) {
    o.padre = 0;
    o.flags = 0;
  } else {
    o.padre = numero_pagina;
    o.flags = (tipo == T_VALOR || tipo == T_RADIO || tipo == T_MESTATICO3 || tipo == T_MESTATICO_IMAGEN) ? FL_TABSTOP : 0;
  }
  // The text number is 999 in DEF mode and 1 otherwise.
  const int32_t numero_texto = def ? 999 : 1;
  switch (tipo) {
    case T_BOTON:
    case T_BOTON_IMAGEN:
      o.marco = 5;
      o.contenido = 0;
      o.num_texto_on = o.num_texto_off = numero_texto;
      o.texto_on = o.texto_off = "Boton";
      break;
    case T_TEXTO:
      o.fuente = 1;
      break;
    case T_VALOR:
      o.fuente = 1;
      o.alineacion = 1;
      o.formato_def = def ? "FMT(3,4)" : "DEF_FMT_COTA_PADBLANKS(5,4)";
      o.marco_act = 1;
      o.color_act = 4;
      o.color_texto_act = 15;
      break;
    case T_ESTATICO:
    case T_ESTATICO_IMAGEN:
      o.marco = 3;
      o.fuente = 1;
      o.contenido = tipo == T_ESTATICO_IMAGEN ? 5 : 0;
      o.alineacion = 2;
      o.texto = "Static";
      o.num_texto = numero_texto;
      break;
    case T_LISTA:
      o.marco = 4;
      o.color_texto = 15;
      o.color_cursor = 4;
      break;
    case T_RADIO:
      o.marco = 3;
      o.marco_act = 3;
      o.color_act = 12;
      break;
    case T_MESTATICO2:
    case T_MESTATICO_IMAGEN_DEF:
      o.marco = 3;
      o.fuente = 1;
      o.alineacion = 2;
      o.texto = "MStatic";
      o.marco_act = 4;
      o.color_act = 4;
      o.color_texto_act = 14;
      o.num_texto = 999;
      break;
    case T_MESTATICO3:
    case T_MESTATICO_IMAGEN:
      o.marco = 3;
      o.fuente = 1;
      o.alineacion = 2;
      o.num_textos = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
      o.marco_act = 4;
      o.color_act = 4;
      o.color_texto_act = 15;
      break;
    case T_TITULO:
      o.fuente = 1;
      o.color_sombra = 8;
      o.color_texto = 15;
      o.offset_x = o.offset_y = def ? 0 : 2;
      o.num_texto = numero_texto;
      o.texto = "Title";
      break;
    case T_BARRA:
      o.margen_lados = 2;
      o.margen = 1;
      o.posiciones = {0, 500, 750, 1000};
      o.colores = {2, 14, 12, 5};
      // Runs after the positions are set, since the limits scale from them; with margin 1 the
      // pixel margin becomes 5.
      Calcula_Barra_Leds(o);
      break;
    default:
      break;
  }
}

void Inicia_Ventana_Pagina(Objeto_Widget& o, int32_t numero_pagina) {
  o = Objeto_Widget{};
  o.tipo = T_VENTANA;
  o.color = 7;
  o.id = numero_pagina;
  // The coordinates are inclusive, so this box is 640 by 432.
  o.caja = {0, 0, 639, 431};
}

void Completa_Objeto_Widget(Objeto_Widget& o) {
  if (o.tipo == T_BARRA) Calcula_Barra_Leds(o);
}

int32_t Ancho_Marco(int32_t marco) {
  static constexpr int32_t anchos[16] = {0, 1, 1, 2, 2, 2, 2, 1, 1, 2, 1, 1, 1, 1, 1, 1};
  // Frames 12 to 15 are single-line frames; anything else has no width.
  return (marco >= 0 && marco < 16) ? anchos[marco] : 0;
}

// The coordinates are inclusive, with the frame removed on every side: box (10,20)-(109,59) with
// frame 3 (width 2) gives x 12, y 22, w 96, h 36.
Rect Rectangulo_Interior(const Objeto_Widget& o) {
  const int64_t w = Ancho_Marco(o.marco);
  return {Sat32(int64_t{o.caja.x1} + w), Sat32(int64_t{o.caja.y1} + w),
          Sat32(int64_t{o.caja.x2} - o.caja.x1 + 1 - 2 * w), Sat32(int64_t{o.caja.y2} - o.caja.y1 + 1 - 2 * w)};
}

bool Admite_Ayuda(int32_t tipo) {
  // The image multi-statics take help like their text forms.
  return tipo == T_VALOR || tipo == T_LISTA || tipo == T_RADIO || tipo == T_MESTATICO2 || tipo == T_MESTATICO3 ||
         tipo == T_MESTATICO_IMAGEN || tipo == T_MESTATICO_IMAGEN_DEF;
}

namespace {
// Halves round away from zero (2.5 to 3, -2.5 to -3); a non-finite input gives 0, and the clamp
// keeps the integer cast in range.
int64_t Redondea_Lejos_De_Cero(double v) {
  if (!std::isfinite(v)) return 0;
  const double r = v < 0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5);
  if (r > 9.0e18) return static_cast<int64_t>(9.0e18);
  if (r < -9.0e18) return static_cast<int64_t>(-9.0e18);
  return static_cast<int64_t>(r);
}
}  // namespace

void Calcula_Barra_Leds(Objeto_Widget& o) {
  // Margin 1 means 5 pixels; any other margin uses its low byte.
  o.margen_px = o.margen == 1 ? 5 : static_cast<uint8_t>(o.margen & 0xFF);
  const Rect r = Rectangulo_Interior(o);
  // Bit 0 of the direction picks the height, otherwise the width.
  int64_t largo = (o.direccion & 1) ? r.h : r.w;
  bool nivel = false, leds = false;
  // Types 0, 10, 11 and 20 drop the 3D flag; types 12, 13, 21 and 22 keep whatever it was.
  switch (o.tipo_barra) {
    case 0: o.flags_barra &= ~LB_3D; break;
    case 10: o.paso_nivel = 1; o.flags_barra &= ~LB_3D; nivel = true; break;
    case 11: o.paso_nivel = 3; o.flags_barra &= ~LB_3D; nivel = true; break;
    case 12: o.paso_nivel = 5; nivel = true; break;
    case 13: o.paso_nivel = 9; nivel = true; break;
    case 20: o.flags_barra &= ~LB_3D; o.desplazamiento_led = 2; leds = true; break;
    case 21: o.desplazamiento_led = 3; leds = true; break;
    case 22: o.desplazamiento_led = 4; leds = true; break;
    default: break;
  }
  o.inicio = 0;
  if (nivel) {
    // Level bars start half a step in and lose that much at both ends: type 12 has step 5, start
    // 2, length minus 4.
    o.inicio = static_cast<uint8_t>(o.paso_nivel / 2);
    largo -= 2 * int64_t{o.inicio};
  } else if (leds && (o.flags_barra & LB_3D)) {
    const int64_t paso = int64_t{1} << (o.desplazamiento_led & 31);
    // A 3D LED bar's length rounds down to whole LED cells of 2^shift: type 22 (shift 4) turns 100
    // into 96.
    largo = largo >= 0 ? largo / paso * paso : -((-largo + paso - 1) / paso) * paso;
  }
  o.zonas = 1;

  auto& p = o.posiciones;
  // A second position not past the first is replaced by the first plus 100, and the upper zones
  // are dropped.
  if (p[1] <= p[0]) {
    p[1] = Sat32(int64_t{p[0]} + 100);
    p[2] = p[3] = POSICION_INDEFINIDA;
  }
  // The ends of zones 1 to 3; a missing zone repeats the previous end, so the limits never go
  // back.
  int64_t a[3];
  a[0] = p[1];
  if (p[2] == POSICION_INDEFINIDA || p[2] <= p[1]) {
    p[2] = p[3] = POSICION_INDEFINIDA;
    a[1] = a[2] = a[0];
  } else {
    o.zonas = 2;
    a[1] = p[2];
    if (p[3] == POSICION_INDEFINIDA || p[3] <= p[2]) {
      p[3] = POSICION_INDEFINIDA;
      a[2] = a[1];
    } else {
      o.zonas = 3;
      a[2] = p[3];
    }
  }
  // a2 > p0 always holds; the guard keeps a degenerate bar from dividing by zero.
  const int64_t span = a[2] - int64_t{p[0]};
  // Positions map onto pixels 0 to length-1: the defaults {0,500,750,1000} with length 101 give
  // scale 0.1 and limits 50, 75 and 100, plus the start.
  o.escala = span > 0 ? static_cast<double>(largo - 1) / static_cast<double>(span) : 0.0;
  for (int i = 0; i < 3; ++i) {
    const double v = static_cast<double>(a[i] - int64_t{p[0]}) * o.escala;
    o.limites[i] = Sat32(Redondea_Lejos_De_Cero(v) + o.inicio);
  }

  const int64_t m = o.margen_px;
  // Keeps only the low 16 bits, so values outside the int16 range wrap.
  auto s16 = [](int64_t v) { return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint64_t>(v))); };
  // Only directions 0 (horizontal) and 1 (vertical) get a thickness, an edge and an origin; other
  // values leave them unchanged.
  if (o.direccion == 0 || o.direccion == 1) {
    const bool horizontal = o.direccion == 0;
    int64_t grosor = (horizontal ? int64_t{r.h} : int64_t{r.w}) - m;
    const int64_t base = horizontal ? r.y : r.x;
    switch (o.margen_lados) {
      case 0: o.borde = s16(base + m); break;
      case 1: o.borde = s16(base); break;
      // Margin on both sides takes the margin off the thickness twice.
      case 2: grosor -= m; o.borde = s16(base + m); break;
      default: break;
    }
    o.grosor = s16(grosor);
    // A vertical bar starts at its bottom row.
    o.origen = horizontal ? s16(r.x) : s16(int64_t{r.y} + r.h - 1);
  }
  if (leds) {
    const int d = o.desplazamiento_led;
    for (int i = 0; i < 3; ++i) o.leds[i] = s16(o.limites[i] >> d);
    // The pixels left over in the last LED cell: shift 2 and limit 10 give LED 2 and remainder
    // 3*4-1-10 = 1.
    o.resto_led = static_cast<uint8_t>(((int64_t{o.leds[2]} + 1) * (int64_t{1} << d) - 1 - o.limites[2]) & 0xFF);
  }
}

void Documento_WGD::Vacia() {
  Lista_Objetos.clear();
  ayuda_por_id_.clear();
  siguiente = 1;
  nombre_pagina.clear();
  // The DEF mode is kept; in DEF mode this clears the name, otherwise the page becomes -1.
  Asigna_Pagina(-1, {});
}

int32_t Documento_WGD::Anade_Objeto_Widget(const Objeto_Widget& o, bool deshabilitado) {
  Item it;
  it.numero = siguiente++;
  // A disabled widget gets no attribute bits at all.
  it.atributos = deshabilitado ? 0 : AT_HABILITADO;
  it.objeto = o;
  Lista_Objetos.push_back(std::move(it));
  // The index is stored rather than a pointer, since push_back can move the elements; emplace
  // keeps an existing key, so the first widget with an id wins.
  if (Admite_Ayuda(o.tipo)) ayuda_por_id_.emplace(o.id, Lista_Objetos.size() - 1);
  return Lista_Objetos.back().numero;
}

void Documento_WGD::Ventana_Defecto(int32_t identificador) {
  Objeto_Widget v;
  Inicia_Ventana_Pagina(v, identificador);
  Anade_Objeto_Widget(v, false);
}

void Documento_WGD::Asigna_Ayuda_Widget(int32_t identificador, int32_t numero) {
  const auto it = ayuda_por_id_.find(identificador);
  if (it != ayuda_por_id_.end()) Lista_Objetos[it->second].objeto.ayuda = numero;
}

void Documento_WGD::Asigna_Pagina(int32_t numero, std::string_view nombre) {
  if (!def) {
    numero_pagina = numero;
  } else {
    // Only the first 8 characters of the name are kept; the page number is left unchanged in DEF
    // mode.
    nombre_pagina = nombre.empty() ? std::string() : std::string(nombre.substr(0, 8));
  }
}

bool Contenedores_Lectura::Sigue(int32_t tipo, Objeto_Widget& o) {
  // The parent is set before the container changes, so a window or group is parented by the one
  // enclosing it.
  o.padre = contenedor;
  switch (tipo) {
    case T_VENTANA:
      ventana = contenedor = o.id;
      vx = ox = o.caja.x1;
      vy = oy = o.caja.y1;
      return true;
    case T_RADIO:
      contenedor = o.id;
      ox = o.caja.x1;
      oy = o.caja.y1;
      return true;
    case T_FIN_RADIO:
      contenedor = ventana;
      ox = vx;
      oy = vy;
      // The closing markers return false, so they do not join the page.
      return false;
    case T_FIN_VENTANA:
      // The closed window's origin goes too: a radio group outside any window
      // ends back at the page origin.
      ventana = contenedor = 0;
      vx = vy = ox = oy = 0;
      return false;
    default:
      return true;
  }
}

}  // namespace wgd
