// Drawing widgets on the widget canvas: the bundle of references every
// widget drawing operation works with, the widget box and its frames, and
// the content primitives (CNC texts, symbols and images of the page folder).
#pragma once
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>

#include "ImageSource.h"
#include "Mensajes.h"
#include "MsgFile.h"
#include "gdi/Canvas.h"
#include "page/Estado_Edicion.h"
#include "page/Servicios_Documentos.h"
#include "render/Contexto.h"
#include "render/Tablas_Caracteres.h"
#include "widgets/Pagina_Widgets.h"

namespace pic {

// What widget drawing keeps between the redraws of one document: the page
// folder's index for file names looked up in any letter case (emptied at each
// whole-page redraw, kept by the folder's modification time between) and the
// images already reported with message 65 or 66 for that document; and the
// status panel's text of the selection ("n selected"), which a redraw gives
// once per selected widget: made again only when the count or the language
// base differs from the one it was made for (count 0: none made yet).
struct Memoria_Dibujo_Widgets {
  px::FolderIndex indice;
  std::u16string documento;                     // the document the reports belong to
  std::set<std::filesystem::path> imagenes_avisadas;
  struct Texto_Seleccion {
    int32_t cuenta = 0;
    int16_t base = 0;
    std::u16string texto;
  } seleccion;
};

// What a widget drawing operation reads and writes besides its arguments.
// Plain references: the application builds one from its own members for each
// redraw, tests build one over fakes.
struct Contexto_Widgets {
  Contexto_Dibujo& ctx;                      // view (zoom, font), palette, colour mode, Lista_Simbolo
  Pagina_Widgets& pagina;                    // Idioma_Pagina
  EstadoMsgFile& msgfile;                    // the page folder's CNC texts
  const Tablas_Caracteres& tablas;           // character maps
  const std::filesystem::path& Ruta_Trabajo; // the page folder, no trailing separator
  bool& Error_Carga;                         // a symbol could not be loaded
  ContextoMensajes mensajes;                 // messages 65 and 66
  Servicios_Documentos& documentos;          // the symbol reader
  px::ImageSource& imagenes;                 // image files
  Memoria_Dibujo_Widgets* memoria = nullptr; // kept between redraws (none: every look-up reads the folder)
};

// The corners of a widget's box: P1, P2 in canvas pixels and U1, U2 in page
// units, top-left and bottom-right, all inclusive.
struct Limites_Widget {
  Punto32 P1, P2, U1, U2;
};

// The corners of a widget's box: U1 = (X, Y), U2 = (X + SX - 1, Y + SY - 1),
// and P1, P2 those divided by the zoom and rounded (halves to even), every
// sum held at the 32-bit limits.
Limites_Widget Limites_Registro(const Registro_Widget& r, const Factor& zoom);

// Canvas pixels one page unit covers, averaged over both axes: the thickness
// step of every frame line, dash and LED gap.
int16_t Pixeles_Por_Unidad(const Factor& zoom);

// Frame types.
inline constexpr int32_t kMarcoMaximo = 13;

// Draws the widget's background (none when transparent) and its frame
// (types 0 to 13), and moves the four corners inward to the rectangle left
// inside the frame. Any other type draws nothing and moves nothing. Leaves
// the canvas with line width 1, fill colour palette entry 1 and no fill; the
// line style is left invisible for transparent types 0, 8, 9 and 10.
void Dibuja_Marco_Widget(const Contexto_Widgets& w, uint32_t color_fondo, int32_t tipo, bool transparente,
                         Limites_Widget& l, px::gdi::Canvas& c);

// The white dashes of the dotted frame, s pixels thick, 4 page units long,
// clockwise along the inside of P1..P2.
void Dibuja_Marco_Puntos(const Contexto_Widgets& w, Punto32 P1, Punto32 P2, px::gdi::Canvas& c);

// Draws a text (already in the control's character set) in the control's
// bitmap font between P1.x and P2.x: alignment 0 left, 1 right, 2 centred,
// margin in page units from the aligned edge; centred vertically. P1.y
// becomes the text's top. The size is held to 1..3. An empty text draws
// nothing and leaves P1.
void Pinta_Texto_CNC(const Contexto_Widgets& w, int32_t alineacion, uint32_t color, int32_t tamano,
                     std::u16string texto, Punto32& P1, Punto32 P2, px::gdi::Canvas& c, int16_t margen);

// Reasons handed to the symbol reader.
inline constexpr int16_t kLecturaSimboloWidget = 10;
inline constexpr int16_t kLecturaSimboloVistaPrevia = 11;

// Reads symbol `numero` ("NNN.SIM" of `carpeta`, or of Ruta_Trabajo when
// empty) into Lista_Simbolo: purpose 0 for drawing a widget, any other value
// for a picker's preview. A number outside 0..999, a missing, unreadable or
// blank file, or a refusal of the reader sets Error_Carga; nothing here
// clears it or shows a message.
void Carga_Simbolo_Widget(const Contexto_Widgets& w, int32_t numero, std::u16string_view carpeta,
                          int32_t proposito);

// Whether an image may be used by a widget: 0 yes; 1 wider than 640 or higher
// than 432 pixels; 2 its name (without extension) longer than 12 characters;
// 3 the name holds ";". The first test that fails decides.
int32_t Comprueba_Imagen(int32_t ancho, int32_t alto, std::u16string_view nombre);

// Draws Lista_Simbolo over the canvas's pixels of the rectangle at P1 the
// size of `auxiliar` (a scratch canvas of the inner size), the symbol's page
// origin on P1 at the view's zoom, cut to that rectangle.
void Dibuja_Simbolo_Widget(const Contexto_Widgets& w, px::gdi::Canvas& auxiliar, px::gdi::Canvas& c, Punto32 P1);

// Draws the image file `nombre` of the page folder onto the ancho x alto
// pixels at P1: one image pixel per page unit, cut from its top-left corner,
// never fitted; pixels beyond the image stay as they are. Shows message 65
// for an image larger than 640 x 432 and 66 for an overlong name, once per
// image file and document when `memoria` is given. An empty
// name, one shorter than four characters or holding a folder separator, and
// a file that cannot be read draw and show nothing.
void Dibuja_Imagen_Widget(const Contexto_Widgets& w, int32_t ancho, int32_t alto, px::gdi::Canvas& c, Punto32 P1,
                          std::u16string_view nombre);

// ---- The kinds ------------------------------------------------------------
// Each draws one widget from its record (read only): nothing at all when SX
// and SY are both 0; otherwise the box and frame in copy pen with the
// inside-frame style, the content when the inner rectangle is not empty, and
// the canvas left in XOR pen with the solid style, Error_Carga false.
void Dibuja_Titulo(const Contexto_Widgets& w, const Registro_Widget& r, px::gdi::Canvas& c);
void Dibuja_Estatico(const Contexto_Widgets& w, const Registro_Widget& r, px::gdi::Canvas& c);
void Dibuja_Valor(const Contexto_Widgets& w, const Registro_Widget& r, px::gdi::Canvas& c);
void Dibuja_Boton(const Contexto_Widgets& w, const Registro_Widget& r, px::gdi::Canvas& c);
// Button boxes, windows and text editors: box and frame only.
void Dibuja_Caja(const Contexto_Widgets& w, const Registro_Widget& r, px::gdi::Canvas& c);
void Dibuja_Multiestatico(const Contexto_Widgets& w, const Registro_Widget& r, px::gdi::Canvas& c);
void Dibuja_Widget_Texto(const Contexto_Widgets& w, const Registro_Widget& r, px::gdi::Canvas& c);
void Dibuja_Lista(const Contexto_Widgets& w, const Registro_Widget& r, px::gdi::Canvas& c);
// LED bars: margin strips, separators and the bar to three quarters of its scale.
void Dibuja_Barra_Leds(const Contexto_Widgets& w, const Registro_Widget& r, px::gdi::Canvas& c);
// The drawing of the record's kind (Tipo); any other kind draws nothing.
void Dibuja_Widget(const Contexto_Widgets& w, const Registro_Widget& r, px::gdi::Canvas& c);

// The sample a value widget shows for its format, integer and decimal digits
// (at most 256 characters).
std::u16string Muestra_Valor(int32_t formato, int32_t entero, int32_t decimal);

// The page folder's file `nombre` ("/" between unless the folder ends in one).
std::filesystem::path Ruta_En_Carpeta(const std::filesystem::path& carpeta, std::u16string_view nombre);

}  // namespace pic
