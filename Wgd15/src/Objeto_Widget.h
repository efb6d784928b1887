// The codec's own widget: a common part and the payload of its type, plus the
// document that holds the widgets of one page during a call.
#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace wgd {

// A 64-bit intermediate held at the 32-bit range.
inline int32_t Sat32(int64_t v) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Widget flags (low byte of `flags`).
constexpr int32_t FL_NOTIFY = 0x01;
constexpr int32_t FL_TABSTOP = 0x02;
constexpr int32_t FL_TRANSP = 0x08;
constexpr int32_t FL_DISABLED = 0x10;
constexpr int32_t FL_HELP = 0x40;
constexpr int32_t FL_TRANSP_WGD = 0x80;

// LED-bar flags (`flags_barra`).
constexpr uint8_t LB_MATCH = 0x01;
constexpr uint8_t LB_3D = 0x02;
constexpr uint8_t LB_3D_EDITOR = 0x08;

constexpr int32_t POSICION_INDEFINIDA = 2147483647;
constexpr int32_t ESTADO_INDEFINIDO = 999;

// Object types.
enum : int32_t {
  T_VENTANA = 1, T_BOTON = 2, T_TEXTO = 3, T_VALOR = 4, T_ESTATICO = 5, T_LISTA = 6, T_RADIO = 7,
  T_FIN_RADIO = 8, T_FIN_VENTANA = 9, T_MESTATICO2 = 10, T_EDITOR = 11, T_TITULO = 12, T_BARRA = 13,
  T_MESTATICO3 = 14, T_TABLA_AYUDA_DEF = 15, T_TABLA_AYUDA = 18, T_BOTON_IMAGEN = 25, T_ESTATICO_IMAGEN = 26,
  T_MESTATICO_IMAGEN_DEF = 27, T_MESTATICO_IMAGEN = 28,
};

// Capacities of the object's text fields, the terminating NUL included.
constexpr size_t TAM_TEXTO = 80;
constexpr size_t TAM_NOMBRE = 40;
constexpr size_t TAM_IMAGEN_CORTA = 17;  // button and multi-static image names
constexpr size_t TAM_IMAGEN = 20;        // static image name
constexpr size_t TAM_LISTA = 256;        // ";"-list of image names of a DEF multi-static

// Keeps at most capacity - 1 bytes of the text, up to its first NUL.
std::string Corta_Texto(std::string_view text, size_t capacity);

struct Caja {
  int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool operator==(const Caja&) const = default;
};

struct Objeto_Widget {
  // Common part.
  int32_t tipo = 0;
  int32_t color = 0;
  int32_t flags = 0;
  int32_t marco = 0;
  int32_t sin_valor = 0;
  int32_t id = 0;
  int32_t padre = 0;
  std::string nombre;
  Caja caja;
  int32_t ayuda = 0;

  // Payload fields; each type uses its own subset.
  int32_t contenido = 0;
  int32_t num_texto_on = 0, num_texto_off = 0;
  std::string texto_on, texto_off;
  std::string imagen_on, imagen_off;
  int32_t estado = 0, color_on = 0, color_off = 0;
  int32_t fuente = 0, color_texto = 0, alineacion = 0;
  uint32_t formato = 0;
  std::string formato_def;
  int32_t marco_act = 0, color_act = 0, color_texto_act = 0;
  std::string texto;
  std::string imagen;
  int32_t num_texto = 0;
  int32_t color_cursor = 0;
  int32_t estado_inicial = 0;
  std::array<int32_t, 10> num_textos{};
  std::array<std::string, 10> imagenes{};
  int32_t color_sombra = 0, offset_x = 0, offset_y = 0;

  // LED bar and its derived data.
  int32_t direccion = 0, tipo_barra = 0, margen_lados = 0, margen = 0;
  std::array<int32_t, 4> posiciones{};
  std::array<int32_t, 4> colores{};
  uint8_t flags_barra = 0;
  uint8_t zonas = 0, paso_nivel = 0, desplazamiento_led = 0, margen_px = 0, inicio = 0, resto_led = 0;
  std::array<int32_t, 4> limites{};
  double escala = 0.0;
  int16_t grosor = 0, borde = 0, origen = 0;
  std::array<int16_t, 3> leds{};
};

// While a page is read: the window and radio group the widgets read belong
// to, and the origin their positions are relative to.
struct Contenedores_Lectura {
  int32_t ventana = 0, contenedor = 0;
  int32_t vx = 0, vy = 0;  // origin of the open window
  int32_t ox = 0, oy = 0;  // origin of the innermost open container
  // Gives the object just read (of read kind `tipo`) its parent and follows a
  // window or group that opens or closes; true when the object joins the page.
  bool Sigue(int32_t tipo, Objeto_Widget& o);
};

// Gives the object the defaults of its type; the rectangle is kept. `def` is
// the DEF mode of the call, `numero_pagina` the page number (WGD parent).
void Widget_Defecto(Objeto_Widget& o, int32_t tipo, int32_t numero_pagina, bool def);
void Inicia_Ventana_Pagina(Objeto_Widget& o, int32_t numero_pagina);
void Completa_Objeto_Widget(Objeto_Widget& o);
void Calcula_Barra_Leds(Objeto_Widget& o);

// Frame width in units on each side.
int32_t Ancho_Marco(int32_t marco);
struct Rect { int32_t x, y, w, h; };
Rect Rectangulo_Interior(const Objeto_Widget& o);
bool Admite_Ayuda(int32_t tipo);

// One entry of the document's widget list.
struct Item {
  int32_t numero = 0;
  uint32_t atributos = 0;  // bit 0 enabled, bit 2 written in the current save
  Objeto_Widget objeto;
};
constexpr uint32_t AT_HABILITADO = 0x1;
constexpr uint32_t AT_ESCRITO = 0x4;
inline bool Habilitado(const Item& it) { return (it.atributos & AT_HABILITADO) != 0; }
inline bool Escrito(const Item& it) { return (it.atributos & AT_ESCRITO) != 0; }
// A push button, with or without a picture.
inline bool Es_Boton(int32_t t) { return t == T_BOTON || t == T_BOTON_IMAGEN; }

// The widgets of one page during one call.
struct Documento_WGD {
  bool def = false;
  int32_t numero_pagina = -1;
  std::string nombre_pagina;
  int32_t siguiente = 1;
  // Widgets join the list through Anade_Objeto_Widget, which keeps the help
  // index below.
  std::vector<Item> Lista_Objetos;

  explicit Documento_WGD(bool es_def) : def(es_def) {}
  void Vacia();
  int32_t Anade_Objeto_Widget(const Objeto_Widget& o, bool deshabilitado);
  void Ventana_Defecto(int32_t identificador);
  // Gives the help number to the first widget in the list with that
  // identifier whose type takes help; nothing when there is none.
  void Asigna_Ayuda_Widget(int32_t identificador, int32_t numero);
  void Asigna_Pagina(int32_t numero, std::string_view nombre);

 private:
  // By identifier: the position of the first widget that takes help, so that
  // a help table is applied in time linear in its pairs.
  std::unordered_map<int32_t, size_t> ayuda_por_id_;
};

}  // namespace wgd
