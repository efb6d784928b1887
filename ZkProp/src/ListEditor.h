// The grid's list and Boolean editor: one CListEditor on the grid's drop-down
// list m_ListEditor, registered for list (9) and Boolean (4) rows. The list
// holds the items; the editor fills it from the property, selects the item of
// the value and reports commits and cancels to the grid.
#pragma once
#include <QPointer>

#include "Editors.h"
#include "zklist/ZkListBox.h"

namespace zkprop {

class CListEditor final : public CInternalEditor {
 public:
  // --- CEditor ---
  // The list's own unit (twips); the session converts the row's rectangle.
  int16_t ScaleMode() override;
  // The loaded value while the item that the last value write selected is
  // selected; otherwise the selected item's stored value; Empty without one.
  Variant Value() override;
  // Selects the item holding the value (by value, then by caption), else a new
  // first item showing the value.
  void SetValue(const Variant& value) override;
  bool Visible() override;
  void SetVisible(bool visible) override;
  Window hwnd() override;
  // Ignored: the session gives the list its font directly.
  void SetFont(const px::automation::StdFontRef&) override {}
  void Reset(const CPropertyRef& property, CEditorListener* listener) override;
  void Commit() override;
  void Cancel() override;
  void Move(float left, float top, float width, float height) override;
  void init(Window) override {}

  // --- CInternalEditor ---
  std::u16string_view EditorClass() const override { return u"CListEditor"; }
  // dropDown: the list drops down; otherwise (a double click) the next item,
  // from the last to the first.
  void OpenOnRequest(bool dropDown) override;
  void SetWindowFont(const px::automation::StdFontRef& font) override;

  // --- its own ---
  // Attaches the list (not owned; null detaches).
  void ListEdit(zk::ZkListBox* list) { list_ = list; }
  zk::ZkListBox* List() const { return list_.data(); }
  // The change notice: commits.
  void ListEditorChange() { Commit(); }
  // Enter commits, Escape cancels; either then gives the focus to the list's container.
  void KeyPress(int16_t& keyAscii);

 private:
  QPointer<zk::ZkListBox> list_;
  WeakLink<CEditorListener> listener_;
  Variant loaded_;
  int32_t loadedIndex_ = -1;
};

}  // namespace zkprop
