// The palette popup of the main window and the page grid's own drawing and
// keys: the popup's geometry in pixels, the colour-count text of the status
// bar, the write of a clicked cell into the colour row it was opened for, the
// custom drawing of the colour and text rows and the keys the page grid must
// not see. No Qt: the main window's widgets apply what these answer.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "GridEvents.h"
#include "PropertyGridCore.h"
#include "gdi/Geometry.h"
#include "page/Entidad.h"
#include "page/Estado_Edicion.h"
#include "properties/Colores.h"

namespace pic {

inline constexpr int32_t kCeldas_Paleta = 32;
inline constexpr int32_t kAlto_Paleta = 151;        // the popup's height (pixels)
inline constexpr int32_t kLado_Selector = 20;       // the highlight square (pixels)
inline constexpr px::gdi::Rect kFondo_Paleta{0, 0, 87, 151};

// The popup's width: 44 pixels in 16-colour mode (cells 0 to 15), 84 in
// 32-colour mode.
int32_t Ancho_Paleta(int16_t modo_colores);

// Status panel 5: "16" or "32", a blank and the word "Colores" of the UI language.
std::u16string Texto_Colores_Paleta(int16_t modo_colores, int16_t base_idioma);

// Cell i (0..31), eight to a column, in pixels of the popup.
px::gdi::Rect Celda_Paleta(int32_t i);
// The top-left corner of the highlight square for cell i (10 twips left of and
// above the cell).
px::gdi::Point Posicion_Selector(int32_t i);
// The colour a cell shows (entries 7 and 8 of the editor's palette exchanged).
uint32_t Color_Celda(int32_t i);

// The text of a row's tag after its first "--"; empty when the tag holds none.
std::u16string Lee_Info_Propiedad(const zkprop::CPropertyRef& property);

// One of the widget grid's colour row keys.
bool Es_Clave_Color_WGD(std::u16string_view clave);

// A click on cell i: the name of its colour goes into the colour row the
// origin names, as an ordinary value change of that grid (no ValidateValue).
// A widget colour key writes into the widget grid's selected row; a page
// caption of rows 1 to 3 into "1a", "2a" or "3a" of the page grid. Nothing is
// written when the target row is not there (no selected widget row, a page
// grid refilled since the popup opened) or the origin names nothing. True
// when a row was written; the caller hides the popup in every case.
bool Escribe_Celda_Paleta(int32_t i, std::u16string_view origen, zkprop::PropertyGridCore& vprop,
                          zkprop::PropertyGridCore* vprop_wgd, const Paleta_Colores& paleta, int16_t base_idioma);

// Key down on the page grid: Alt+F4, Ctrl+Z and Ctrl+Y become key code 0 (other
// modifiers may be held too). Shift bits: 1 Shift, 2 Ctrl, 4 Alt.
void Filtra_Tecla_PAN(int16_t& key_code, int16_t shift);

// Custom drawing of a page grid row by its caption: the text row (46) on a
// white cell with its characters after a blank; the swatch of the colour rows
// 1 to 3 (the page's colour for a row without a tag, else the colour its tag
// holds; nothing when the tag holds no number). Never throws.
void Dibuja_Propiedad_PAN(zkprop::PropertyDC& dc, const zkprop::CPropertyRef& property, int32_t cx, int32_t cy,
                          const Registro_Pagina_PAN& pagina, const Paleta_Colores& paleta, int16_t base_idioma);

// The swatch of a widget grid colour row ("ColorZerbo2"): the colour its tag
// holds as decimal text, at the left of the value cell; nothing for another
// row or a tag that holds no number. Never throws.
void Dibuja_Propiedad_WGD(zkprop::PropertyDC& dc, const zkprop::CPropertyRef& property);

// What the page grid's focus, mouse and selection handlers need of the main
// window, its popup and its page canvas.
class Servicios_Paleta_PAN {
 public:
  virtual ~Servicios_Paleta_PAN() = default;
  virtual bool Paleta_Visible() = 0;
  virtual void Muestra_Paleta(bool visible) = 0;
  // A click of the palette editor's button, queued to run after the grid has
  // finished the selection change and activated the editor; it runs only
  // while `fila` is still the grid's selected row.
  virtual void Encola_Click_Editor(const zkprop::CPropertyRef& fila) = 0;
  virtual void Pon_Contexto_Foco(int16_t contexto) = 0;
  // The page canvas: a drawing in progress, the cursor cross on the canvas,
  // the last pointer position and the end of the drawing as a right-button
  // release there.
  virtual bool Dibujo_Pendiente() = 0;
  virtual bool Cruz_Borrada() = 0;
  virtual Punto16 Posicion_Cursor() = 0;
  virtual void Suelta_Boton_Derecho(Punto16 punto) = 0;
};

// The editor key of the page grid's colour rows.
inline constexpr std::u16string_view kEditor_Paleta_PAN = u"ColorZerbo";

// A grid gets the focus: the focus context (1 the page grid, 3 the widget
// grid), then a drawing in progress whose cross is on its canvas ends at the
// last pointer position.
void VProp_GotFocus(Servicios_Paleta_PAN& s, int16_t contexto = 1);
// A mouse press on a grid, before the grid acts on it: no selected row hides
// the popup; a selected colour row (editor key `clave`) toggles it.
void VProp_MouseDown(const zkprop::PropertyGridCore& vprop, Servicios_Paleta_PAN& s,
                     std::u16string_view clave = kEditor_Paleta_PAN);
// The selection changed: the popup hides; a colour row queues the editor's
// button click, which opens it for the new row.
void VProp_SelChanged(const zkprop::CPropertyRef& actual, Servicios_Paleta_PAN& s,
                      std::u16string_view clave = kEditor_Paleta_PAN);

}  // namespace pic
