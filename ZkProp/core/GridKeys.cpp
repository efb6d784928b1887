// Keyboard navigation on the rows and the tab strip, and the help opener.
#include <string>

#include "Cp1252.h"
#include "GridWindowNode.h"
#include "Utils.h"
#include "automation/Text.h"

namespace zkprop {

using namespace px::automation;

namespace {
// These are the Windows virtual-key codes (VK_PRIOR through VK_F4) as they arrive in keyCode.
enum Key : int16_t {
  kPageUp = 33,
  kPageDown = 34,
  kEnd = 35,
  kHome = 36,
  kLeft = 37,
  kUp = 38,
  kRight = 39,
  kDown = 40,
  kAdd = 107,
  kSubtract = 109,
  kF1 = 112,
  kF4 = 115,
};
// These are the bits of the shift argument.
constexpr int16_t kShift = 1, kCtrl = 2, kAlt = 4;
}  // namespace

void PropertyGridCore::OpenEditorFromKeys() {
  // The editor is opened only if one exists, or if ActivateEditor managed to create one.
  if (!activeEditor_) ActivateEditor();
  if (activeEditor_) OpenEditor(true);
}

void PropertyGridCore::OnTreeKeyDown(int16_t& keyCode, int16_t& shift) {
  // keyCode and shift are passed by reference so that the handler can clear keyCode, as F1 does.
  AtInputBoundary([&] { TreeKeyDown(keyCode, shift); });
}

void PropertyGridCore::TreeKeyDown(int16_t& keyCode, int16_t& shift) {
  const CNodeRef row = selectedNode_;
  if (!row) {
    // The first key only selects the first row.
    SelectNode(FirstDisplayRow());
    return;
  }
  const bool ctrl = (shift & kCtrl) != 0, alt = (shift & kAlt) != 0;
  const bool ctrlShift = ctrl && (shift & kShift) != 0;
  // A category row has no property, so F1, F4 and Alt+Down do nothing on it.
  const CPropertyRef property = row->IsCategory() ? nullptr : row->Property();
  const bool editable = property && !property->ReadOnly();
  CNodeRef target;
  switch (keyCode) {
    case kPageUp:
    case kPageDown: {
      if (!scroll_.Visible) return;
      // Paging moves LargeChange - 1 visible rows, so one row of the previous page stays in view.
      // With LargeChange 10, it moves 9 rows, stopping early at either end. There is no paging
      // while the scroll bar is hidden.
      const int32_t k = scroll_.LargeChange > 1 ? scroll_.LargeChange - 1 : 1;
      target = row;
      for (int32_t i = 0; i < k; ++i) {
        const CNodeRef next = keyCode == kPageUp ? target->PrevVisible() : target->NextVisible();
        if (!next) break;
        target = next;
      }
      break;
    }
    case kEnd:
      target = row;
      for (CNodeRef next = row->NextVisible(); next; next = next->NextVisible()) target = next;
      break;
    case kHome:
      target = FirstDisplayRow();
      break;
    case kLeft:
      if (ctrl && HasRecordset()) {
        Guarded([&] { MoveRecord(false); });
        return;
      }
      // Left first collapses an expanded parent; a second Left then moves up.
      if (row->ChildCount() > 0 && row->Expanded()) {
        Guarded([&] { row->SetExpanded(false); });
        return;
      }
      target = row->PrevVisible();
      break;
    case kUp:
      target = row->PrevVisible();
      break;
    case kRight:
      if (ctrl && HasRecordset()) {
        Guarded([&] { MoveRecord(true); });
        return;
      }
      // Right expands any row that is not yet expanded and returns. Only a row already expanded
      // moves on to the next row.
      if (!row->Expanded()) {
        Guarded([&] { row->SetExpanded(true); });
        return;
      }
      target = row->NextVisible();
      break;
    case kDown:
      if (alt && editable) {
        OpenEditorFromKeys();
        return;
      }
      target = row->NextVisible();
      break;
    case kAdd:
      if (!row->Expanded() && row->ChildCount() > 0) Guarded([&] { row->SetExpanded(true); });
      return;
    case kSubtract:
      if (row->Expanded() && row->ChildCount() > 0) Guarded([&] { row->SetExpanded(false); });
      return;
    case kF1:
      if (property) {
        bool processDefault = true;
        if (events_) events_->HelpRequested(property, processDefault);
        if (processDefault && !property->HelpFile().empty()) ShowHelp(property->HelpFile());
        // The key is consumed whether or not a help file was opened.
        keyCode = 0;
      }
      return;
    case kF4:
      if (editable) OpenEditorFromKeys();
      return;
    default:
      if (ctrlShift) {
        // Ctrl+Shift with a digit or letter jumps to the next row whose name starts with it.
        if ((keyCode >= '0' && keyCode <= '9') || (keyCode >= 'A' && keyCode <= 'Z'))
          target = FindNodeByChar(row, keyCode);
        else
          return;
      } else if (keyCode >= 32 && activeEditor_) {
        // Typing starts an edit: the editor takes the focus and the key again.
        const CEditorRef editor = activeEditor_;
        // The text editor is cleared before the key is replayed, so the typed character replaces
        // the old value.
        if (view_) view_->FocusEditor(editor);
        if (IsTextEditor(editor)) Guarded([&] { editor->SetValue(Variant(u"")); });
        if (view_) view_->ReplayKey(keyCode);
        return;
      } else {
        return;
      }
  }
  if (target) SelectNode(target);
}

// The search starts just after row and then restarts from the first displayed row. This wraps
// around, and it returns row itself when that row is the only match. The upper-cased first UTF-16
// unit of each name is compared with code.
CNodeRef PropertyGridCore::FindNodeByChar(const CNodeRef& row, int32_t code) const {
  auto starts = [&](const CNodeRef& r) {
    const std::u16string name = UpperCase(r->Name());
    return !name.empty() && static_cast<int32_t>(name[0]) == code;
  };
  if (row)
    for (CNodeRef r = row->NextVisible(); r; r = r->NextVisible())
      if (starts(r)) return r;
  for (CNodeRef r = FirstDisplayRow(); r; r = r->NextVisible())
    if (starts(r)) return r;
  return nullptr;
}

void PropertyGridCore::ShowHelp(const std::u16string& helpFile) {
  // The name is cut at the first NUL and trimmed. Anything shorter than three characters, or not
  // ending in CHM or HLP in any case, is ignored.
  const std::u16string name(Trim(Utils::TrimAtNull(helpFile)));
  if (name.size() < 3) return;
  const std::u16string extension = UpperCase(name.substr(name.size() - 3));
  if (extension != u"CHM" && extension != u"HLP") return;
  // No viewer here jumps to a context number: the file is opened as a whole.
  if (helpOpener_) helpOpener_->open(px::utf16_to_utf8(name));
}

void PropertyGridCore::OnTabKeyDown(int16_t keyCode, int16_t /*shift*/) {
  // Left and Right switch views only while the tab strip has the focus.
  if (!m_bTabsFocused) return;
  if (keyCode == kLeft && settings_.ActiveView != zkAlphabetic)
    SetActiveView(zkAlphabetic);
  else if (keyCode == kRight && settings_.ActiveView == zkAlphabetic)
    SetActiveView(zkCatagorized);
}

}  // namespace zkprop
