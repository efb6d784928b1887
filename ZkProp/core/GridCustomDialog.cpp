// The grid's handling of the custom dialog editor's button: the host's
// ShowEditorDialog, and the value it hands back written into the editor when
// it changed.
#include <exception>

#include "PropertyGridCore.h"
#include "automation/AutomationError.h"

namespace zkprop {

using namespace px::automation;

void PropertyGridCore::OnCustomDialog() {
  const CEditorRef editor = activeEditor_;
  if (!editor) return;
  Variant v = editor->Value();
  if (events_) events_->ShowEditorDialog(SelectedProperty(), v);
  // From here every failure is reported and the next step runs.
  auto report = [this](const std::exception& e) {
    if (const auto* a = dynamic_cast<const AutomationError*>(&e))
      DisplayErrorBox(*a);
    else
      DisplayErrorBox(AutomationError(0, u"ZkProp", px::automation::Widen(e.what())));
  };
  try {
    const Variant held = editor->Value();
    bool changed = false;
    if (v.isObject()) {
      // Another object is written by reference; the editor's own object is not.
      changed = !(held.isObject() && held.object() == v.object());
    } else if (held.type() == VarType::Bytes) {
      changed = v.type() != VarType::Bytes || v.bytes() != held.bytes();
    } else {
      try {
        // Null counts as unchanged; a comparison that fails is reported and counts as unchanged.
        changed = Equals(v, held) == Tri::False;
      } catch (const std::exception& e) {
        report(e);
      }
    }
    if (changed) editor->SetValue(v);
  } catch (const std::exception& e) {
    report(e);
  }
}

}  // namespace zkprop
