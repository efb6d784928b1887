// The widget page held in memory: the widget list in drawing order, the
// selection, the page record and the template of the next widget, with the
// operations that create, grow and shrink the page and the identifier,
// parent and position rules that tie widgets together.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "List1.h"
#include "wgd15/Registro_Widget.h"

namespace pic {

// Widget kinds.
enum Tipo_Widget : int32_t {
  W_SELECCION = 0, W_TITULO = 1, W_ESTATICO = 2, W_VALOR = 3, W_BOTON = 4, W_CAJA_BOTONES = 5,
  W_MULTIESTATICO = 6, W_BARRA_LEDS = 7, W_VENTANA = 8, W_TEXTO = 9, W_EDITOR_TEXTO = 10, W_LISTA = 11,
};

// The 32 palette colours as the editor's records hold them (red in the low byte).
std::array<int32_t, 32> Paleta_Defecto();

// Text fields of a record: each record owns its system strings.
void Libera_Textos(Registro_Widget& r);
// Replaces every text handle of `r` by a fresh copy of the same text.
void Duplica_Textos(Registro_Widget& r);
// A copy of `r` with texts of its own.
Registro_Widget Copia_Widget(const Registro_Widget& r);
// Replaces a text field's string.
void Asigna_Texto(uint32_t& campo, std::u16string_view texto);

// The state of the open widget page. Copies are deep (texts duplicated), so a
// copy serves as an undo snapshot; destruction frees every text.
struct Pagina_Widgets {
  px::List1<Registro_Widget> Lista_Widgets;
  px::List1<int32_t> Seleccion_Widgets;
  Registro_Widget Registro_Pagina_WGD{};
  Registro_Widget Plantilla_Widget{};
  int16_t Widget_Referencia = 0;
  bool Documento_Guardado = true;
  int32_t Idioma_Pagina = 1;
  // Settings read by the model: DEF pages (INT mode) and the palette.
  bool Modo_INT = false;
  std::array<int32_t, 32> Colores_Paleta = Paleta_Defecto();

  Pagina_Widgets() = default;
  Pagina_Widgets(const Pagina_Widgets& o);
  Pagina_Widgets& operator=(const Pagina_Widgets& o);
  Pagina_Widgets(Pagina_Widgets&&) noexcept;
  Pagina_Widgets& operator=(Pagina_Widgets&&) noexcept;
  ~Pagina_Widgets();

  // Frees the widgets' texts and empties the list and the selection.
  void Vacia_Lista();
};

// Defaults of a new widget on the page kind in force (Modo_INT).
void Valores_Defecto_Widget(Pagina_Widgets& p, Registro_Widget& r);

// Makes the page an empty widget page. `base_idioma` is the UI language base
// (0 Spanish, 10000 English, 20000 Chinese); `ruta_documento` the document's
// path, or "WGD" / "DEF" for an untitled one. The canvas steps (clearing,
// zoom, labels, redraw) belong to the canvas and are not done here.
void Prepara_Lienzo_WGD(Pagina_Widgets& p, int32_t base_idioma, const std::string& ruta_documento);

// Appends the template as the new last widget.
void Anade_Widget(Pagina_Widgets& p);

// Deletes every widget whose Seleccionado is true and empties the selection.
void Borra_Widgets_Seleccionados(Pagina_Widgets& p);

// Identifiers, parents and positions.
int16_t Siguiente_ID_Libre(const Pagina_Widgets& p);
int16_t Mayor_ID_Caja_Botones(const Pagina_Widgets& p);
int32_t Posicion_Absoluta_X(const Pagina_Widgets& p, int32_t tipo, int16_t id, int32_t valor, int16_t padre);
int32_t Posicion_Absoluta_Y(const Pagina_Widgets& p, int32_t tipo, int16_t id, int32_t valor, int16_t padre);
void Posicion_Relativa(const Pagina_Widgets& p, int32_t tipo, int16_t id, int32_t x, int32_t y, int16_t padre,
                       int32_t& rel_x, int32_t& rel_y);
void Actualiza_Padres(Pagina_Widgets& p, int16_t padre_anterior, int16_t padre_nuevo, bool asigna);

}  // namespace pic
