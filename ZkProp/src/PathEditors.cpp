/*
 * Runs two path editors. The directory and file editor works on the grid's own background box,
 * text box and button. The picture editor builds its own frame, read-only box and button in init.
 * Keys reach each editor through an EventTap on its boxes, and dialogs come from services_.dialog.
 * A chosen path is written through SetValue or Show, then Commit or Cancel goes to the listener
 * linked by the last Reset. Exceptions from a click or a tapped key go to services_.report.
 */
#include "PathEditors.h"

#include <QKeyEvent>
#include <QPalette>

#include <exception>

#include "CProperty.h"
#include "KeyCodes.h"
#include "QtAutomation.h"
#include "QtFileOpHosts.h"
#include "Utils.h"

namespace zkprop {

using namespace px::automation;

namespace {

// The text of a value written into either editor: Empty or Null give "", the
// text is cut at its first NUL; a value without text is skipped (none).
std::optional<std::u16string> TextOf(const Variant& value) {
  if (value.isEmpty() || value.isNull()) return std::u16string();
  try {
    return Utils::TrimAtNull(value.toText());
  } catch (const std::exception&) {
    // A value whose text conversion throws yields none, so callers keep the text they already
    // hold.
    return std::nullopt;
  }
}

void SetColors(QWidget* w, QPalette::ColorRole backRole, QPalette::ColorRole foreRole, OLE_COLOR back,
               OLE_COLOR fore) {
  if (!w) return;
  // The widget's current palette is changed, so roles other than the two given keep their colours.
  QPalette p = w->palette();
  p.setColor(backRole, px::ui::ToQColor(back));
  p.setColor(foreRole, px::ui::ToQColor(fore));
  w->setPalette(p);
}

void Place(QWidget* w, const PartRect& r) {
  if (w) w->setGeometry(r.x, r.y, r.width, r.height);
}

}  // namespace

void DirSelBox::resizeEvent(QResizeEvent* event) {
  // OnResize may be unset; the base handler runs first in either case.
  QWidget::resizeEvent(event);
  if (OnResize) OnResize();
}

// ---- the directory and file editor ----

CDirectoryEditor::~CDirectoryEditor() {
  // Removing the taps and the button's connections stops key events and clicks from calling into
  // this editor once it is gone.
  if (background_) px::ui::EventTap::Untap(background_);
  if (text_) px::ui::EventTap::Untap(text_);
  if (button_) button_->disconnect();
}

void CDirectoryEditor::InitControls(QWidget* background, QLineEdit* text, QPushButton* button, bool fileMode) {
  params_.fileMode = fileMode;
  background_ = background;
  text_ = text;
  button_ = button;
  // One tap over both boxes: each key is handled once, wherever it lands.
  for (QWidget* w : {background, static_cast<QWidget*>(text)}) {
    if (!w) continue;
    px::ui::EventTap::Tap(w, this);
    px::ui::EventTap::AddEvent(w, QEvent::KeyPress);
  }
  // The button is the context object, so the connection ends when the button is destroyed.
  if (button) QObject::connect(button, &QPushButton::clicked, button, [this] { ButtonClicked(); });
}

void CDirectoryEditor::SetValue(const Variant& value) {
  const std::optional<std::u16string> text = TextOf(value);
  // A value without text leaves both value_ and the box unchanged.
  if (!text) return;
  value_ = *text;
  if (text_) text_->setText(px::ui::ToQString(value_));
}

// This is visibility relative to the parent, so it does not depend on whether the grid itself is
// shown.
bool CDirectoryEditor::Visible() { return background_ && background_->isVisibleTo(background_->parentWidget()); }

void CDirectoryEditor::SetVisible(bool visible) {
  if (background_) background_->setVisible(visible);
}

void CDirectoryEditor::Reset(const CPropertyRef& property, CEditorListener* listener) {
  // A null property changes nothing, not even the listener. The parameters are read before any
  // state is touched and moved in last.
  if (!property) return;
  DirectoryEditorParams params = ReadDirectoryEditorParams(*property);
  listener_ = listener ? listener->Link() : WeakLink<CEditorListener>();
  const OLE_COLOR back = property->BackColor();
  const OLE_COLOR fore = property->ForeColor();
  SetColors(background_, QPalette::Window, QPalette::WindowText, back, fore);
  if (text_) text_->clear();
  SetColors(text_, QPalette::Base, QPalette::Text, back, fore);
  params_ = std::move(params);
}

void CDirectoryEditor::Commit() {
  if (CEditorListener* l = listener_.get()) l->NotifyCommit(this);
}

void CDirectoryEditor::Cancel() {
  if (CEditorListener* l = listener_.get()) l->NotifyCancel(this);
}

void CDirectoryEditor::Move(float left, float top, float width, float height) {
  if (!background_) return;
  // Width and height are clamped at 0, so a negative rectangle gives an empty box rather than
  // reaching setGeometry.
  background_->setGeometry(EditorPixel(left), EditorPixel(top), std::max(0, EditorPixel(width)),
                           std::max(0, EditorPixel(height)));
}

void CDirectoryEditor::SetWindowFont(const StdFontRef& font) {
  if (!font) return;
  const QFont f = px::ui::ToQFont(*font);
  if (text_) text_->setFont(f);
  if (button_) button_->setFont(f);
}

void CDirectoryEditor::ShowDialog() {
  if (params_.fileMode)
    ShowFileDialog();
  else
    ShowFolderDialog();
}

void CDirectoryEditor::ShowFileDialog() {
  px::FileDialogHost* host = services_.dialog ? services_.dialog() : nullptr;
  if (!host) return;
  const px::FileDialogAnswer answer =
      host->chooseFile(FileRequestOf(params_, value_, px::window_handle(background_.data())));
  // A cancelled dialog or an empty path list leaves the value as it was.
  if (!answer.chosen || answer.paths.empty()) return;
  // Of several files the first is kept.
  SetValue(Variant(answer.paths.front()));
  Commit();
}

void CDirectoryEditor::ShowFolderDialog() {
  px::FileDialogHost* host = services_.dialog ? services_.dialog() : nullptr;
  if (!host) return;
  const px::FolderDialogAnswer answer =
      host->chooseFolder(FolderRequestOf(params_, value_, px::window_handle(background_.data())));
  // The folder is shown; the user confirms it with Enter.
  if (answer.chosen) SetValue(Variant(answer.path));
}

void CDirectoryEditor::KeyPress(int16_t& keyAscii) {
  if (keyAscii == 13 || keyAscii == 27) {
    if (keyAscii == 13)
      Commit();
    else
      Cancel();
    FocusContainer();
    // Zeroing the key tells the caller that it was handled.
    keyAscii = 0;
  } else if (keyAscii == 32) {
    ShowDialog();
    if (text_) text_->setFocus(Qt::OtherFocusReason);
  }
}

void CDirectoryEditor::FocusContainer() {
  if (background_) background_->setFocus(Qt::OtherFocusReason);
}

void CDirectoryEditor::ButtonClicked() {
  try {
    ShowDialog();
    // If the dialog throws, the focus is not moved and the exception is reported.
    if (text_) text_->setFocus(Qt::OtherFocusReason);
  } catch (const std::exception& e) {
    if (services_.report) services_.report(e);
  }
}

bool CDirectoryEditor::TappedEvent(QWidget*, QEvent* event) {
  int16_t ascii = px::ui::KeyAsciiOf(*static_cast<QKeyEvent*>(event));
  // Every other key returns false and goes on to the box as usual.
  if (ascii != 13 && ascii != 27 && ascii != 32) return false;
  try {
    KeyPress(ascii);
  } catch (const std::exception& e) {
    if (services_.report) services_.report(e);
  }
  // The key is used up here: the read-only box has nothing to do with it, and
  // the background box must not see it again.
  return true;
}

// ---- the picture editor ----

CPictureEditor::~CPictureEditor() {
  if (box_) px::ui::EventTap::Untap(box_);
  // The frame is this editor's own window. Deleting it later also removes the box and button,
  // which are its children.
  if (frame_) frame_->deleteLater();
}

void CPictureEditor::init(Window parent) {
  // A second call keeps the first frame, so init builds the windows only once.
  if (frame_) return;
  frame_ = new QWidget(static_cast<QWidget*>(parent));
  frame_->setObjectName(QStringLiteral("PictureEditor"));
  frame_->hide();
  frame_->setGeometry(0, 0, 50, 200);
  // Without a scroll-bar width service, the button is 17 pixels wide.
  const int32_t w = services_.scrollBarWidth ? services_.scrollBarWidth() : 17;
  box_ = new QLineEdit(frame_);
  box_->setFrame(false);
  box_->setReadOnly(true);
  box_->setTextMargins(2, 0, 0, 0);
  // These sizes hold only until Move lays the windows out. With w = 17, the box is 33 pixels wide
  // and the button 17.
  box_->setGeometry(0, 0, std::max(0, 50 - w), 200);
  button_ = new QPushButton(QStringLiteral("..."), frame_);
  // Because the button takes no focus, keys keep reaching the tapped box.
  button_->setFocusPolicy(Qt::NoFocus);
  button_->setGeometry(0, 0, w, 200);
  // The button keeps its own font when the frame gets another.
  QFont own = button_->font();
  own.setResolveMask(QFont::AllPropertiesResolved);
  button_->setFont(own);
  px::ui::EventTap::Tap(box_, this);
  px::ui::EventTap::AddEvent(box_, QEvent::KeyPress);
  QObject::connect(button_, &QPushButton::clicked, button_, [this] {
    // A failing dialog is reported rather than thrown out of the click handler.
    try {
      ShowPictureDialog();
    } catch (const std::exception& e) {
      if (services_.report) services_.report(e);
    }
  });
}

void CPictureEditor::Show(const std::u16string& text) {
  // value_ is what Value returns, so the shown text and the value always change together.
  value_ = text;
  if (box_) box_->setText(px::ui::ToQString(value_));
}

void CPictureEditor::SetValue(const Variant& value) {
  if (const std::optional<std::u16string> text = TextOf(value)) Show(*text);
}

bool CPictureEditor::Visible() { return frame_ && frame_->isVisibleTo(frame_->parentWidget()); }

void CPictureEditor::SetVisible(bool visible) {
  if (frame_) frame_->setVisible(visible);
}

void CPictureEditor::SetFont(const StdFontRef& font) {
  if (!font) return;
  const QFont f = px::ui::ToQFont(*font);
  if (frame_) frame_->setFont(f);
  if (box_) {
    box_->setFont(f);
    box_->setTextMargins(2, 0, 0, 0);
  }
}

void CPictureEditor::Reset(const CPropertyRef& property, CEditorListener* listener) {
  // The listener is relinked even for a null property, while the colours and parameters keep their
  // old values.
  listener_ = listener ? listener->Link() : WeakLink<CEditorListener>();
  if (box_) box_->clear();
  if (!property) return;
  SetColors(box_, QPalette::Base, QPalette::Text, property->BackColor(), property->ForeColor());
  params_ = ReadPictureEditorParams(*property);
}

void CPictureEditor::Commit() {
  if (CEditorListener* l = listener_.get()) l->NotifyCommit(this);
}

void CPictureEditor::Cancel() {
  if (CEditorListener* l = listener_.get()) l->NotifyCancel(this);
}

void CPictureEditor::Move(float left, float top, float width, float height) {
  const int32_t w = services_.scrollBarWidth ? services_.scrollBarWidth() : 17;
  // One layout, computed from the rectangle and the scroll-bar width, places the frame, the box
  // and the button together.
  const PictureEditorLayout l = LayoutPictureEditor(left, top, width, height, w);
  Place(frame_, l.frame);
  Place(box_, l.box);
  Place(button_, l.button);
}

void CPictureEditor::ShowPictureDialog() {
  px::FileDialogHost* host = services_.dialog ? services_.dialog() : nullptr;
  if (!host) return;
  const px::FileDialogAnswer answer = host->chooseFile(PictureRequestOf(params_, px::window_handle(button_.data())));
  if (!answer.chosen || answer.paths.empty()) return;
  // Only the first chosen path is used, cut at its first NUL, then shown and committed.
  Show(Utils::TrimAtNull(answer.paths.front()));
  Commit();
}

bool CPictureEditor::TappedEvent(QWidget*, QEvent* event) {
  const px::ui::KeyCode key = px::ui::KeyCodeOf(*static_cast<QKeyEvent*>(event));
  try {
    switch (key.code) {
      // Back and Delete replace the whole text with the parameters' text for no picture.
      case px::ui::vkBack:
      case px::ui::vkDelete:
        // The box never deletes a character: the text for no picture comes in.
        Show(params_.noPicture);
        return true;
      case px::ui::vkReturn:
        Commit();
        return true;
      case px::ui::vkEscape:
        Cancel();
        return true;
      default:
        // Other keys go on to the box, which is read-only.
        return false;
    }
  } catch (const std::exception& e) {
    if (services_.report) services_.report(e);
    // After a failure the key is still treated as used.
    return true;
  }
}

}  // namespace zkprop
