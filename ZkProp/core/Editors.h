// The editor side of the grid's in-place editing: the listener an editor reports
// the end of an edit to, the do-nothing editor, what the grid asks of its own
// built-in editors beyond the editor protocol, and the factory that makes them.
#pragma once
#include <cstdint>
#include <memory>
#include <string_view>

#include "GridEvents.h"
#include "Link.h"
#include "automation/StdFont.h"

namespace zkprop {

// The events of a CEditorListener, one virtual per event (the grid handles them).
class CEditorListenerEvents {
 public:
  virtual ~CEditorListenerEvents() = default;
  virtual void CommitEdit(CEditor* editor) = 0;  // event id 1
  virtual void CancelEdit(CEditor* editor) = 0;  // event id 2
};

// What an editor reports to: NotifyCommit raises CommitEdit, NotifyCancel raises
// CancelEdit. Editors keep it as a non-owning link (`Link()`), which reads as
// gone once the grid that owns the listener is destroyed.
class CEditorListener {
 public:
  explicit CEditorListener(CEditorListenerEvents* events) : events_(events), anchor_(this) {}
  ~CEditorListener() { anchor_.cut(); }
  CEditorListener(const CEditorListener&) = delete;
  CEditorListener& operator=(const CEditorListener&) = delete;

  void NotifyCommit(CEditor* editor) {  // 0x60030000
    if (events_) events_->CommitEdit(editor);
  }
  void NotifyCancel(CEditor* editor) {  // 0x60030001
    if (events_) events_->CancelEdit(editor);
  }
  WeakLink<CEditorListener> Link() const { return anchor_.link(); }

 private:
  CEditorListenerEvents* events_;
  LinkAnchor<CEditorListener> anchor_;
};

// The library's own editor class: every member does nothing (gets give 0, False
// or Empty). A C++ class cannot share its name with the interface it implements,
// hence the name of its own. The grid gives it to a built-in editor type whose
// editor does not exist.
class CEditorDefault : public CEditor {
 public:
  int16_t ScaleMode() override { return 0; }
  Variant Value() override { return {}; }
  void SetValue(const Variant&) override {}
  bool Visible() override { return false; }
  void SetVisible(bool) override {}
  Window hwnd() override { return nullptr; }
  void SetFont(const px::automation::StdFontRef&) override {}
  void Reset(const CPropertyRef&, CEditorListener*) override {}
  void Commit() override {}
  void Cancel() override {}
  void Move(float, float, float, float) override {}
  void init(Window) override {}
};

// What the grid asks of its built-in editors beyond the editor protocol. Host
// editors implement only CEditor.
class CInternalEditor : public CEditor {
 public:
  // The editor's class name ("CTextEditor", "CListEditor", "CDateEditor",
  // "CFontEditor", "CColorEditor", "CDirectoryEditor", "CPictureEditor",
  // "CCustomDialog"); the grid compares it without case.
  virtual std::u16string_view EditorClass() const = 0;
  // Opening on the user's request, after the editor's window got the focus:
  // the action of the editor's class (select the text, drop the list or the
  // calendar down, show the dialog, ...). bDropDown: F4, Alt+Down or
  // StartPropertyEdit (True), or a double click (False).
  virtual void OpenOnRequest(bool /*dropDown*/) {}
  // The font of the grid's window the editor works on (the text box, the list,
  // the colour picker, the directory fields) becomes a copy of `font`.
  virtual void SetWindowFont(const px::automation::StdFontRef& /*font*/) {}
  // Whether the shown value was changed since it was last written (the text
  // editor's changed flag); the grid stores a text or number only when it was.
  virtual bool IsModified() { return true; }
};

// Makes the grid's built-in editors, asked once per editor, in the order the
// grid creates them (2, 6, 3, 9, 5, 10, 0, 8, 11; type 4 shares type 9's).
class EditorFactory {
 public:
  virtual ~EditorFactory() = default;
  // A new editor for the type, or null: the grid then uses a CEditorDefault.
  virtual CEditorRef CreateInternalEditor(int32_t editorType) = 0;
};

}  // namespace zkprop
