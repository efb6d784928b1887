// The grid's directory and file editor (on the grid's own m_picDirSelBG,
// m_txtDirSel and m_btnDirSel) and its picture editor (three windows of its
// own). Both show a path or a text standing for a picture in a read-only box
// with a "..." button that opens the file dialog (or the folder chooser).
#pragma once
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include <functional>

#include "Editors.h"
#include "EventTap.h"
#include "FileDialogHost.h"
#include "FileEditors.h"

namespace zkprop {

// The directory editor's background box: lays its button and text box out
// whenever it is resized.
class DirSelBox final : public QWidget {
 public:
  explicit DirSelBox(QWidget* parent) : QWidget(parent) {}
  std::function<void()> OnResize;

 protected:
  void resizeEvent(QResizeEvent* event) override;
};

// What both editors need of the grid: its file dialog, its scroll-bar width
// and where a failure of a dialog started by a click goes.
struct FileEditorServices {
  std::function<px::FileDialogHost*()> dialog;
  std::function<int32_t()> scrollBarWidth;
  std::function<void(const std::exception&)> report;
};

class CDirectoryEditor final : public CInternalEditor, private px::ui::EventTapListener {
 public:
  explicit CDirectoryEditor(FileEditorServices services) : services_(std::move(services)) {}
  ~CDirectoryEditor() override;

  // --- CEditor ---
  int16_t ScaleMode() override { return 3; }
  Variant Value() override { return Variant(value_); }
  // Empty or Null give ""; the text up to its first NUL is kept and shown.
  void SetValue(const Variant& value) override;
  bool Visible() override;
  void SetVisible(bool visible) override;
  Window hwnd() override { return background_.data(); }
  void SetFont(const px::automation::StdFontRef&) override {}
  void Reset(const CPropertyRef& property, CEditorListener* listener) override;
  void Commit() override;
  void Cancel() override;
  // The background box exactly on the rectangle (halves to even).
  void Move(float left, float top, float width, float height) override;
  void init(Window) override {}

  // --- CInternalEditor ---
  std::u16string_view EditorClass() const override { return u"CDirectoryEditor"; }
  void OpenOnRequest(bool) override { ShowDialog(); }
  // The text box and the button take the font.
  void SetWindowFont(const px::automation::StdFontRef& font) override;

  // --- its own ---
  // Attaches the editor to the grid's boxes (the button is the background box's) and sets the mode.
  void InitControls(QWidget* background, QLineEdit* text, QPushButton* button, bool fileMode);
  void ShowDialog();
  void ShowFolderDialog();
  void ShowFileDialog();
  // Enter commits, Escape cancels (then the background box takes the focus and
  // the key becomes 0); Space opens the dialog and focuses the text box.
  void KeyPress(int16_t& keyAscii);
  bool FileMode() const { return params_.fileMode; }
  const DirectoryEditorParams& Params() const { return params_; }

 private:
  bool TappedEvent(QWidget* widget, QEvent* event) override;
  void ButtonClicked();
  void FocusContainer();

  FileEditorServices services_;
  QPointer<QWidget> background_;
  QPointer<QLineEdit> text_;
  QPointer<QPushButton> button_;
  WeakLink<CEditorListener> listener_;
  DirectoryEditorParams params_;
  std::u16string value_;
};

class CPictureEditor final : public CInternalEditor, private px::ui::EventTapListener {
 public:
  explicit CPictureEditor(FileEditorServices services) : services_(std::move(services)) {}
  ~CPictureEditor() override;

  // --- CEditor ---
  int16_t ScaleMode() override { return 3; }
  Variant Value() override { return Variant(value_); }
  void SetValue(const Variant& value) override;
  bool Visible() override;
  void SetVisible(bool visible) override;
  Window hwnd() override { return frame_.data(); }
  // The frame and the box take the font, the box its 2-pixel margin again; none keeps the font.
  void SetFont(const px::automation::StdFontRef& font) override;
  void Reset(const CPropertyRef& property, CEditorListener* listener) override;
  void Commit() override;
  void Cancel() override;
  void Move(float left, float top, float width, float height) override;
  // Makes the frame (hidden) under the parent, the box and the button in it.
  void init(Window parent) override;

  // --- CInternalEditor ---
  std::u16string_view EditorClass() const override { return u"CPictureEditor"; }
  void OpenOnRequest(bool) override { ShowPictureDialog(); }

  // --- its own ---
  // The file dialog; a chosen file becomes the value, is shown and committed.
  void ShowPictureDialog();
  QWidget* Frame() const { return frame_.data(); }
  QLineEdit* Box() const { return box_.data(); }
  QPushButton* Button() const { return button_.data(); }
  const PictureEditorParams& Params() const { return params_; }

 private:
  bool TappedEvent(QWidget* widget, QEvent* event) override;
  void Show(const std::u16string& text);

  FileEditorServices services_;
  QPointer<QWidget> frame_;
  QPointer<QLineEdit> box_;
  QPointer<QPushButton> button_;
  WeakLink<CEditorListener> listener_;
  PictureEditorParams params_;
  std::u16string value_;
};

}  // namespace zkprop
