/*
 * Edits one property-grid cell as text. The grid pushes in the value, the look and the placement,
 * and Commit or Cancel reach the listener through a weak link.
 */
#include "pickers/Editor_Unitext.h"

#include <exception>

namespace pic {

void Editor_Unitext::SetValue(const zkprop::Variant& value) {
  std::u16string t;
  // Missing, null or empty values, and values whose text conversion throws, show as empty text.
  if (!value.isMissing() && !value.isNull() && !value.isEmpty()) {
    try {
      t = value.toText();
    } catch (const std::exception&) {
      t.clear();
    }
  }
  c_.Pon_Texto(t);
}

void Editor_Unitext::Reset(const zkprop::CPropertyRef& property, zkprop::CEditorListener* listener) {
  // With no listener the link is empty, so Commit and Cancel do nothing.
  listener_ = listener ? listener->Link() : zkprop::WeakLink<zkprop::CEditorListener>();
  if (!property) return;
  c_.Pon_Aspecto(property->BackColor(), property->ForeColor(), property->Bold(), property->Italic());
}

void Editor_Unitext::Commit() {
  if (auto* l = listener_.get()) l->NotifyCommit(this);
}

void Editor_Unitext::Cancel() {
  if (auto* l = listener_.get()) l->NotifyCancel(this);
}

void Editor_Unitext::Move(float left, float top, float width, float height) {
  if (!c_.Ventana_Marco()) return;
  c_.Coloca_Marco(left, top, width, height);
  c_.Pon_Ancho_Marco(width);
  c_.Coloca_Boton(c_.Ancho_Marco() - c_.Ancho_Boton() - 10);
}

void Editor_Unitext::Boton_Click() {
  // The box text is copied first, and DeProp is true only while the dialog runs.
  estado_.CadTexto = c_.Texto();
  estado_.DeProp = true;
  if (dialogo_) dialogo_();
  estado_.DeProp = false;
}

}  // namespace pic
