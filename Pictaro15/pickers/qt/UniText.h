// The Unicode edit box control of the pickers and the text entry dialog: a
// window of its own holding one editor (one line over QLineEdit, several over
// QPlainTextEdit), inset by the border, with the control's properties, its
// events raised to one listener, its persistence through a property bag and
// a keyboard filter that hands the navigation keys straight to its editor.
#pragma once
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <string>
#include <string_view>

#include "automation/ControlSite.h"
#include "automation/OleColor.h"
#include "automation/PropertyBag.h"
#include "automation/StdFont.h"

class QLineEdit;
class QPlainTextEdit;

namespace pic {

// The control's events, in the order of their declaration. Arguments are the
// listener's to read: changing them has no effect, except ContextMenu's
// cancel, which keeps the editor's own menu closed.
class UniTextEvents {
 public:
  virtual ~UniTextEvents() = default;
  virtual void Change() {}
  virtual void Update() {}
  virtual void KeyDown(int16_t KeyCode, int32_t Shift) { (void)KeyCode, (void)Shift; }
  virtual void KeyPress(int16_t KeyAscii) { (void)KeyAscii; }
  virtual void KeyUp(int16_t KeyCode, int32_t Shift) { (void)KeyCode, (void)Shift; }
  virtual void MouseDown(int32_t Button, int32_t Shift, float X, float Y) { (void)Button, (void)Shift, (void)X, (void)Y; }
  virtual void MouseMove(int32_t Button, int32_t Shift, float X, float Y) { (void)Button, (void)Shift, (void)X, (void)Y; }
  virtual void MouseUp(int32_t Button, int32_t Shift, float X, float Y) { (void)Button, (void)Shift, (void)X, (void)Y; }
  virtual void Click(int32_t Button) { (void)Button; }
  virtual void DblClick(int32_t Button) { (void)Button; }
  virtual void MouseEnter() {}
  virtual void MouseLeave() {}
  virtual void ContextMenu(bool& Cancel) { (void)Cancel; }
  // The host's event: the focus entered the control (raised whatever UseEvents says).
  virtual void GotFocus() {}
};

class UniText : public QWidget {
 public:
  explicit UniText(QWidget* parent = nullptr);
  ~UniText() override;

  // The listener of the events (null: none); it must outlive the control or be reset.
  void SetListener(UniTextEvents* listener) { listener_ = listener; }
  // The host's site (ambient font and scale units, the log); null: a site of the control's own.
  void SetSite(px::automation::ControlSite* site);

  // ---- Persistence and initial state --------------------------------------
  // A new control: the initial values, then the initial state.
  void InitProperties();
  // Stored values (missing keys take the table's value; a value that does not
  // convert keeps it and is logged), then the initial state.
  void ReadProperties(px::automation::PropertyBag& bag);
  // The ten keys in order, each stored whatever its value.
  void WriteProperties(px::automation::PropertyBag& bag) const;
  // The host tells of a change of an ambient property ("ScaleUnits" recomputes the scale code).
  void AmbientChanged(std::u16string_view name);

  // ---- Properties -----------------------------------------------------------
  px::automation::OLE_COLOR BackColor() const { return backColor_; }
  void SetBackColor(px::automation::OLE_COLOR c);
  int32_t BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(int32_t v);
  px::automation::StdFontRef Font() const { return font_; }
  void SetFont(px::automation::StdFontRef font);
  px::automation::OLE_COLOR ForeColor() const { return foreColor_; }
  void SetForeColor(px::automation::OLE_COLOR c);
  bool Locked() const { return locked_; }
  void SetLocked(bool v);
  bool MultiLine() const { return multiLine_; }
  void SetMultiLine(bool v);
  int32_t ScrollBars() const { return scrollBars_; }
  void SetScrollBars(int32_t v);
  std::u16string PasswordChar() const { return passwordChar_; }
  void SetPasswordChar(std::u16string_view v);
  // The editor's text (line breaks as CR LF); the stored text while there is no editor.
  std::u16string Text() const;
  void SetText(std::u16string_view text);
  bool UseEvents() const { return useEvents_; }
  void SetUseEvents(bool v) { useEvents_ = v; }
  bool MouseOver() const { return mouseOver_; }
  // Selection start and end in UTF-16 units from 0 (a line break counts two).
  void GetSel(int32_t& start, int32_t& end) const;
  void SetSel(int32_t start, int32_t end);

  // ---- What the host gives every control ------------------------------------
  // Position and size in twips within the parent.
  void Move(double left, double top, double width, double height);
  double Left() const;
  double Top() const;
  double Width() const;
  double Height() const;
  bool Visible() const { return isVisible(); }
  void SetVisible(bool v) { setVisible(v); }
  void SetFocus();

  // The editor (for hosts that place it and for tests), null before the initial state.
  QWidget* Editor() const { return editor_; }
  bool IsMultiLineEditor() const;
  // The scale code the mouse coordinates are given in (0: pixels as they are).
  int32_t ContainerScale() const { return containerScale_; }
  bool HasFocusFlag() const { return focusFlag_; }

  // The editor's handlers (called by the editor classes).
  bool EditorBefore(QWidget* editor, QEvent* e);
  void EditorAfter(QWidget* editor, QEvent* e);
  void EditorTextChanged(QWidget* editor);
  // Around every editor handler: an editor replaced meanwhile is deleted after it.
  void BeginHandler() { ++handlerDepth_; }
  void EndHandler() { --handlerDepth_; }

 protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  class KeyHook;
  void InitialState();
  void CreateEditBox();
  void DropEditor();
  void ApplyFont();
  void ApplyColours();
  void PlaceEditor();
  int32_t Inset() const;
  void ComputeScale();
  void MouseArgs(QWidget* editor, QEvent* e, int32_t& button, int32_t& shift, float& x, float& y) const;
  px::automation::ControlSite& Site() const;

  UniTextEvents* listener_ = nullptr;
  px::automation::ControlSite* site_ = nullptr;
  std::unique_ptr<px::automation::RecordingControlSite> ownSite_;

  px::automation::OLE_COLOR backColor_ = 0x8000000F;
  px::automation::OLE_COLOR foreColor_ = 0x80000008;
  int32_t borderStyle_ = 2;
  px::automation::StdFontRef font_;
  bool locked_ = false;
  bool multiLine_ = false;
  int32_t scrollBars_ = 0;
  std::u16string passwordChar_;
  std::u16string text_;
  bool useEvents_ = true;
  bool mouseOver_ = false;
  bool focusFlag_ = false;
  int32_t keyState_ = 0;
  int32_t containerScale_ = 1;

  QPointer<QWidget> editor_;
  QLineEdit* line_ = nullptr;
  QPlainTextEdit* plain_ = nullptr;
  bool settingText_ = false;  // a text written by the control itself (multi-line: no Change)
  bool creating_ = false;     // no Change while an editor is made
  int handlerDepth_ = 0;      // editor handlers running (an editor replaced meanwhile is deleted later)
  bool started_ = false;      // the initial state was set
  std::unique_ptr<KeyHook> hook_;
};

}  // namespace pic
