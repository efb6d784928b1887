/*
 * Drives a palette picker cell of the property grid. The property's value is shown as a colour
 * name with a sample swatch, and a button toggles a palette opened on the cell that the name
 * belongs to. Commit and cancel go to the grid's listener through a weak link, so a listener that
 * has gone away is skipped.
 */
#include "properties/Editor_Paleta.h"

#include <exception>

#include "Valores_Rejilla.h"

namespace pic {

int32_t Celda_De_Nombre(std::u16string_view nombre, int16_t base_idioma) {
  const std::u16string_view n = sin_blancos(nombre);
  for (int32_t i = 0; i < 32; ++i) {
    if (Nombre_Indice_Color(i, base_idioma) != n) continue;
    // Cells 7 and 8 of the palette are swapped relative to the name indices; any other index is
    // its own cell. A name with no match opens on cell 0.
    return i == 7 ? 8 : i == 8 ? 7 : i;
  }
  return 0;
}

void Editor_Paleta::SetValue(const zkprop::Variant& value) {
  texto_ = texto(value);
  c_.Pon_Texto(texto_);
  // The swatch shows only for a non-empty text, coloured by looking the name up in the palette.
  c_.Pon_Muestra(!texto_.empty(), static_cast<uint32_t>(Valor_Color(texto_, paleta_, base_)));
}

void Editor_Paleta::Reset(const zkprop::CPropertyRef& property, zkprop::CEditorListener* listener) {
  // A null listener leaves an empty link, so Commit and Cancel then do nothing.
  listener_ = listener ? listener->Link() : zkprop::WeakLink<zkprop::CEditorListener>();
  if (!property) return;
  c_.Pon_Aspecto(property->BackColor(), property->ForeColor(), property->Bold(), property->Italic());
  // The origin shows the caption when the caption column is visible and the key otherwise.
  c_.Pon_Origen(c_.VProp_Visible() ? property->Name() : property->Key());
  // The value's text at reset is kept to choose the cell the palette opens on.
  etiqueta_ = texto(property->Value());
}

void Editor_Paleta::Commit() {
  if (auto* l = listener_.get()) l->NotifyCommit(this);
}

void Editor_Paleta::Cancel() {
  if (auto* l = listener_.get()) l->NotifyCancel(this);
}

void Editor_Paleta::Move(float left, float top, float width, float height) {
  // Without the frame window there is nothing to place.
  if (!c_.Ventana_Marco()) return;
  c_.Coloca_Marco(left, top, width, height);
  // The button sits at the right edge of the frame, 10 units in from it.
  c_.Coloca_Boton(width - c_.Ancho_Boton() - 10);
}

void Editor_Paleta::Boton_Click() {
  if (c_.Paleta_Visible()) {
    c_.Oculta_Paleta();
    return;
  }
  c_.Abre_Paleta(Celda_De_Nombre(etiqueta_, base_));
}

void Editor_Paleta::Tecla_Principal(int16_t& key_code) {
  // Escape (key code 27) is swallowed while the palette is closed, so it does not reach the grid.
  if (key_code == 27 && !c_.Paleta_Visible()) key_code = 0;
}

}  // namespace pic
