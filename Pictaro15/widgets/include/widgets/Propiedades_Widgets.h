// The property list behind the widget grid: one entry per property that every
// selected widget offers, with the value they share or Empty where they
// differ. Each widget kind offers a fixed, ordered set of keys, each read from
// one field of the widget record; the first selected widget fills the list,
// every later one intersects it with its own set and values.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "List1.h"
#include "automation/Variant.h"
#include "widgets/Pagina_Widgets.h"

namespace pic {

struct Entrada_Propiedad_WGT {
  std::u16string Clave;
  // Empty, Int16, Int32, Boolean or String (the record's whole text, NULs
  // included); Empty where the selected widgets differ.
  px::automation::Variant Valor;
};

// Owned by the application beside the widget page (never part of the page's
// undo snapshots). Valid until the next fill or position rebuild.
struct Lista_Propiedades_WGT {
  px::List1<Entrada_Propiedad_WGT> Entradas;

  int32_t Cuenta() const { return Entradas.count(); }
  void Vacia() { Entradas.clear(); }
  // The entry of `clave`, or null.
  const Entrada_Propiedad_WGT* Busca(std::u16string_view clave) const;
};

// The value of `clave` read from widget `r` as the grid holds it (the key's
// type; "X" and "Y" absolute for a window, parent-relative otherwise). Empty
// for a key the table does not know.
px::automation::Variant Valor_Propiedad_WGT(const Pagina_Widgets& p, const Registro_Widget& r,
                                            std::u16string_view clave);

// Whether kind `tipo` offers `clave` on the page kind in force (both keys of a
// content-kind pair count as offered).
bool Ofrece_Propiedad_WGT(int32_t tipo, bool modo_int, std::u16string_view clave);

// One builder per kind: fills the list at count 0, merges above 0. The kinds
// 9 to 11 do nothing while the page is no DEF page.
void Combina_Propiedades_Widget(Lista_Propiedades_WGT& l, const Pagina_Widgets& p, const Registro_Widget& r);
void Combina_Propiedades_Titulo(Lista_Propiedades_WGT& l, const Pagina_Widgets& p, const Registro_Widget& r);
void Combina_Propiedades_Estatico(Lista_Propiedades_WGT& l, const Pagina_Widgets& p, const Registro_Widget& r);
void Combina_Propiedades_Valor(Lista_Propiedades_WGT& l, const Pagina_Widgets& p, const Registro_Widget& r);
void Combina_Propiedades_Boton(Lista_Propiedades_WGT& l, const Pagina_Widgets& p, const Registro_Widget& r);
void Combina_Propiedades_Caja_Botones(Lista_Propiedades_WGT& l, const Pagina_Widgets& p, const Registro_Widget& r);
void Combina_Propiedades_Multiestatico(Lista_Propiedades_WGT& l, const Pagina_Widgets& p, const Registro_Widget& r);
void Combina_Propiedades_Barra_Leds(Lista_Propiedades_WGT& l, const Pagina_Widgets& p, const Registro_Widget& r);
void Combina_Propiedades_Ventana(Lista_Propiedades_WGT& l, const Pagina_Widgets& p, const Registro_Widget& r);
void Combina_Propiedades_Texto(Lista_Propiedades_WGT& l, const Pagina_Widgets& p, const Registro_Widget& r);
void Combina_Propiedades_Editor_Texto(Lista_Propiedades_WGT& l, const Pagina_Widgets& p, const Registro_Widget& r);
void Combina_Propiedades_Lista(Lista_Propiedades_WGT& l, const Pagina_Widgets& p, const Registro_Widget& r);

// Empties the list and runs the builder of every selected widget in
// selection order (entries naming no widget are passed over).
void Combina_Propiedades_Seleccion(Lista_Propiedades_WGT& l, const Pagina_Widgets& p);

// Rebuilds the list as the two entries "X" and "Y" of the selection, every
// selected widget (window included) relative to `padre`; Empty where they
// differ, no entry without a selection.
void Combina_Posicion_Widgets(Lista_Propiedades_WGT& l, const Pagina_Widgets& p, int16_t padre);

// The digit ranges of a value widget's number format, bounds inclusive:
// integer formats (1 to 6) no decimals and up to 6 integer digits, formats
// above 14 (base two) no decimals and up to 32 digits, every other format
// 1 to 4 decimals and up to 5 digits.
struct Limites_Formato {
  int16_t Decimal_Min;
  int16_t Decimal_Max;
  int16_t Entero_Min;
  int16_t Entero_Max;
};
Limites_Formato Limites_Formato_Numero(int32_t formato);
// The ranges while the selection's formats differ: 1 to 4 decimals, 1 to 5
// integer digits.
Limites_Formato Limites_Formato_Mezcla();

}  // namespace pic
