// Filling the page property grid VProp: the rows of the page, or the merged
// rows of the selected entities' kind, and the caption of the label above the
// grid. Works on the grid's Qt-free core; the main window hands it the core of
// its grid control and its label.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "PropertyGridCore.h"
#include "page/Estado_Edicion.h"
#include "page/Modelo_Pagina.h"
#include "properties/Colores.h"
#include "render/Tablas_Caracteres.h"

namespace pic {

// A refused edit waiting for the notification of its row.
struct Error_Propiedad {
  bool Pendiente = false;
  int16_t Codigo = 0;              // 0: the old value back without a message
  std::u16string Nombre;           // the row's name (the message's first argument)
  zkprop::Variant Valor_Anterior;  // the row's value before the edit
  std::u16string Numero;           // the symbol number in three digits (message 4)
  std::u16string Clave;            // the row's key: only its notification consumes the error
};

// What the page grid keeps between its fills and edits; the application
// state owns it.
struct Estado_Propiedades_PAN {
  // Set around each program write into a row whose notification is to be
  // ignored (also read by the widget grid's handler).
  bool Ignorar_Cambio_Propiedad = false;
  Error_Propiedad Error_Propiedad_PAN;
  // The accepted text held a decimal separator.
  bool Decimal_Pendiente = false;
  // The value the row of `Clave_Validada` held before the edit that
  // ValidateValue last saw (the refusal road puts it back).
  zkprop::Variant Valor_Validado;
  std::u16string Clave_Validada;

  // The text-reference kind ("0", "1" or "2") of the texts whose rows were
  // last shown; empty when their kinds differed. Only a fill of text rows
  // changes it.
  std::u16string Referencia_Texto_Actual;
};

// The label LbPropiedades above the grid.
class Leyenda_Propiedades {
 public:
  virtual ~Leyenda_Propiedades() = default;
  virtual void Pon_Leyenda(std::u16string_view texto) = 0;
};

struct Contexto_Propiedades_PAN {
  zkprop::PropertyGridCore& rejilla;
  const Modelo_Pagina& modelo;
  // Read by the ellipse frame; a fill leaves it as it is.
  Estado_Edicion& edicion;
  const Tablas_Caracteres& tablas;
  const Paleta_Colores& paleta;
  int16_t base_idioma;
  Estado_Propiedades_PAN& estado;
  Leyenda_Propiedades* leyenda = nullptr;  // null: no label
};

// The kind the selection shows (Tipo_Seleccion): -1 when nothing is
// selected. Entries naming no record are left out; the members of an
// inserted symbol count once, as 4.
int16_t Tipo_Seleccion_PAN(const Modelo_Pagina& modelo);

// Rebuilds the grid: `tipo` -1 asks for the page's rows, any other value for
// the rows of the selection, whose kind is written back into it. The refresh
// lock is released on every path; an error of the grid reaches the caller.
void Gestiona_Propiedades_PAN(Contexto_Propiedades_PAN& c, int16_t& tipo);

}  // namespace pic
