/*
 * Runs a Qt drop-down list as a row editor for list and Boolean rows. Reset fills the list from
 * the property, and SetValue finds the item that holds a value, first by stored value, then by
 * caption, else by adding one. Value returns the written value while its item stays selected.
 * Enter, Escape and the change notice report to the listener that the last Reset linked.
 */
#include "ListEditor.h"

#include <QComboBox>
#include <exception>

#include "Utils.h"
#include "automation/Text.h"

namespace zkprop {

using namespace px::automation;

namespace {

// Whether a stored item value holds the value: objects by identity, anything
// else by the comparison of values (numbers across kinds, texts exactly, Empty
// as 0, False and ""; Null and a failing comparison match nothing).
bool Holds(const Variant& stored, const Variant& value) {
  // A stored object never matches a non-object value, even when Equals would convert one of them.
  if (value.isObject() || stored.isObject())
    return value.isObject() && stored.isObject() && value.object() == stored.object();
  try {
    return Equals(stored, value) == Tri::True;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

int16_t CListEditor::ScaleMode() { return list_ ? list_->ScaleMode() : 0; }

Variant CListEditor::Value() {
  if (!list_) return {};
  const int32_t index = list_->ListIndex();
  if (index < 0) return {};
  // The item that SetValue selected gives back the value exactly as written. A value matched by
  // caption, such as a name, is not swapped for the item's stored data.
  if (index == loadedIndex_) return loaded_;
  try {
    return list_->ItemData(index);
  } catch (const std::exception&) {
    return {};
  }
}

void CListEditor::SetValue(const Variant& value) {
  if (!list_) return;
  // Clearing loadedIndex_ first means a failed selection leaves Value reading the list's own item
  // data.
  loaded_ = value;
  loadedIndex_ = -1;
  const int32_t count = list_->ListCount();
  int32_t found = -1;
  // The search stops at the first match. For example, items holding 1, 2 and 3 and the value 2.0
  // give found = 1, because numbers compare across kinds.
  for (int32_t i = 0; i < count && found < 0; ++i) {
    Step([&] {
      if (Holds(list_->ItemData(i), value)) found = i;
    });
  }
  // A value that names an item (a line type shown by its name) selects that item.
  std::u16string text;
  bool hasText = false;
  Step([&] {
    // Objects, Null and Missing have no caption to match, so text stays empty for them.
    if (!value.isObject() && !value.isNull() && !value.isMissing()) {
      text = value.toText();
      hasText = true;
    }
  });
  for (int32_t i = 0; i < count && found < 0 && hasText; ++i)
    if (EqualsNoCase(list_->List(i), text)) found = i;
  // When nothing matched, the value becomes a new first item that shows its text. If that step did
  // not reach found = 0, the existing first item is selected instead.
  if (found < 0) {
    Step([&] {
      list_->AddItemEx(text, value, 0);
      found = 0;
    });
    if (found < 0 && list_->ListCount() > 0) found = 0;
  }
  if (found < 0) return;
  Step([&] { list_->SetListIndex(found); });
  // This reads back the index the list actually took, not found, so Value compares against the
  // real selection.
  loadedIndex_ = list_->ListIndex();
}

bool CListEditor::Visible() { return list_ && list_->Visible(); }

void CListEditor::SetVisible(bool visible) {
  if (list_) list_->SetVisible(visible);
}

CEditor::Window CListEditor::hwnd() { return list_ ? list_->hwnd() : nullptr; }

void CListEditor::Reset(const CPropertyRef& property, CEditorListener* listener) {
  if (!list_) return;
  listener_ = listener ? listener->Link() : WeakLink<CEditorListener>();
  loaded_ = Variant();
  loadedIndex_ = -1;
  Step([&] { list_->Clear(); });
  if (!property) return;
  if (property->EditorType() == zkBooleanEditor) {
    // True always comes first, then False. Each caption comes from the property's editor
    // parameter, or from the word itself when the parameter is empty.
    for (const bool truth : {true, false}) {
      Step([&] {
        std::u16string caption = property->GetEditorParam(truth ? u"True" : u"False");
        if (caption.empty()) caption = truth ? u"True" : u"False";
        list_->AddItemEx(caption, Variant(truth));
      });
    }
  } else {
    for (const CListItemRef& item : property->ListItems())
      Step([&] { list_->AddItemEx(item->Text(), item->Value()); });
  }
  Step([&] { list_->SetBackColor(property->BackColor()); });
  Step([&] { list_->SetForeColor(property->ForeColor()); });
}

void CListEditor::Commit() {
  if (CEditorListener* l = listener_.get()) l->NotifyCommit(this);
}

void CListEditor::Cancel() {
  if (CEditorListener* l = listener_.get()) l->NotifyCancel(this);
}

void CListEditor::Move(float left, float top, float width, float height) {
  if (list_) list_->Move(left, top, width, height);
}

void CListEditor::OpenOnRequest(bool dropDown) {
  if (!list_) return;
  if (dropDown) {
    list_->ShowDropDown(true);
    return;
  }
  const int32_t count = list_->ListCount();
  if (count == 0) return;
  // With no selection (-1), next is 0. With 3 items and the last one (2) selected, next is 3,
  // which wraps to 0.
  const int32_t next = list_->ListIndex() + 1;
  Step([&] { list_->SetListIndex(next >= count ? 0 : next); });
}

void CListEditor::SetWindowFont(const StdFontRef& font) {
  if (list_ && font) list_->SetFont(*font);
}

void CListEditor::KeyPress(int16_t& keyAscii) {
  // Only Enter (13) and Escape (27) act. The key code is passed back unchanged.
  if (keyAscii != 13 && keyAscii != 27) return;
  Step([&] {
    if (keyAscii == 13)
      Commit();
    else
      Cancel();
  });
  Step([&] {
    if (list_ && list_->Container()) list_->Container()->setFocus(Qt::OtherFocusReason);
  });
}

}  // namespace zkprop
