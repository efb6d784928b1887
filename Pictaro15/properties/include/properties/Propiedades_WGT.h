// Filling the widget property grid VPropWGD: the rows shared by the selected
// widgets, or the widget page's own rows without a selection, and the caption
// of the label above the grid. Works on the grid's Qt-free core; the main
// window hands it the core of its grid control and its label.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "PropertyGridCore.h"
#include "properties/Colores.h"
#include "properties/Propiedades_PAN.h"
#include "widgets/Pagina_Widgets.h"
#include "widgets/Propiedades_Widgets.h"

namespace pic {

// The number editor's type.
inline constexpr int32_t kEditor_Numero = 3;

// The kind the last fill showed: 0 (the page) without a selection, 1 to 11
// when every selected widget has that kind, none for mixed kinds.
struct Estado_Propiedades_WGT {
  std::optional<int32_t> Tipo_Seleccion = 0;
};

// What the widget grid asks of its surroundings.
class Servicios_Propiedades_WGT {
 public:
  virtual ~Servicios_Propiedades_WGT() = default;
  // Reloads the help-text list under the grid for the selection just shown.
  virtual void Carga_Textos_Ayuda() {}
};

struct Contexto_Propiedades_WGT {
  zkprop::PropertyGridCore& rejilla;
  const Pagina_Widgets& pagina;
  Lista_Propiedades_WGT& lista;
  const Paleta_Colores& paleta;
  int16_t base_idioma;
  Estado_Propiedades_WGT& estado;
  Leyenda_Propiedades* leyenda = nullptr;      // null: no label
  Servicios_Propiedades_WGT* servicios = nullptr;  // null: nothing to reload
};

// The kind the selection shows: 0 without a selection, the one kind of every
// selected widget, none when they differ.
std::optional<int32_t> Tipo_Seleccion_WGT(const Pagina_Widgets& p);

// The caption of a selection kind ("PANTALLA" for 0, empty for mixed kinds).
std::u16string Leyenda_Seleccion_WGT(const std::optional<int32_t>& tipo, int16_t base_idioma);

// Rebuilds the property list and the grid from the selection, or from the
// page without one, then sets the caption and reloads the help-text list.
// The refresh lock is released on every path; an error of the grid reaches
// the caller.
void Gestiona_Propiedades_WGT(Contexto_Propiedades_WGT& c);

}  // namespace pic
