/*
 * Builds a read-only value field and the editor that drives it. The field shows its text in a
 * label to the left of a "..." button. A click on the button goes to OnButton. Enter or Escape
 * typed while the field itself has the focus is caught by the event tap and goes to OnKey.
 * CCustomDialog creates the field once in init and wires the button to ShowDialog, which raises
 * the dialog listener's event. Enter is wired to Commit and Escape to Cancel, and both report to
 * the editor listener held by a weak link.
 */
#include "CustomDialog.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QStyle>
#include <QToolButton>
#include <exception>

#include "KeyCodes.h"
#include "QtAutomation.h"
#include "Utils.h"
#include "automation/StdFont.h"

namespace zkprop {

using namespace px::automation;

// ---- the value field ----

DialogValueField::DialogValueField(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::StrongFocus);
  label_ = new QLabel(this);
  label_->setTextFormat(Qt::PlainText);
  label_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  label_->setWordWrap(false);
  // Clicks go through the label to the field, so the field takes the focus.
  label_->setAttribute(Qt::WA_TransparentForMouseEvents);
  button_ = new QToolButton(this);
  button_->setText(QStringLiteral("..."));
  button_->setFocusPolicy(Qt::StrongFocus);
  connect(button_, &QToolButton::clicked, this, [this] {
    if (OnButton) OnButton();
  });
  // Key presses reach TappedEvent before the field handles them.
  px::ui::EventTap::Tap(this, this);
  px::ui::EventTap::AddEvent(this, QEvent::KeyPress);
  resize(200, 50);
}

DialogValueField::~DialogValueField() { px::ui::EventTap::Untap(this); }

void DialogValueField::SetText(const std::u16string& text) { label_->setText(px::ui::ToQString(text)); }

std::u16string DialogValueField::Text() const { return px::ui::ToU16(label_->text()); }

int DialogValueField::ButtonWidth() const { return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this); }

void DialogValueField::Place(float left, float top, float width, float height) {
  const int w = ButtonWidth();
  Step([&] {
    // Example: width 100 with a 16-pixel button makes the field 98 wide at left + 2. The button
    // sits at x 82 and the label spans 0 to 82.
    setGeometry(qRound(left + 2), qRound(top), std::max(0, qRound(width - 2)), std::max(0, qRound(height)));
  });
  Step([&] { button_->setGeometry(qRound(width - 2 - w), 0, w, std::max(0, qRound(height))); });
  LayoutLabel();
}

// The label is also laid out on every resize, so it always ends where the button starts.
void DialogValueField::LayoutLabel() { label_->setGeometry(0, 0, std::max(0, button_->x()), height()); }

void DialogValueField::resizeEvent(QResizeEvent*) { LayoutLabel(); }

bool DialogValueField::TappedEvent(QWidget*, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  const auto* k = static_cast<QKeyEvent*>(event);
  int16_t key = 0;
  if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) key = px::ui::vkReturn;
  if (k->key() == Qt::Key_Escape) key = px::ui::vkEscape;
  // Only the field's own keys: a key the button does not take comes up here too.
  if (key != 0 && hasFocus() && OnKey) OnKey(key);
  return false;  // passed on to the field afterwards
}

// ---- the editor ----

CCustomDialog::~CCustomDialog() {
  // deleteLater lets the field outlive a destructor run from inside one of the field's own events.
  if (field_) field_->deleteLater();
}

void CCustomDialog::init(Window parent) {
  // A second init keeps the first field.
  if (field_) return;
  field_ = new DialogValueField(static_cast<QWidget*>(parent));
  field_->hide();
  field_->OnButton = [this] { ShowDialog(); };
  field_->OnKey = [this](int16_t key) {
    // Only Enter and Escape reach OnKey, so every other key here is Escape.
    if (key == px::ui::vkReturn)
      Commit();
    else
      Cancel();
  };
}

void CCustomDialog::SetValue(const Variant& value) {
  // The value is kept even before init. A Null value changes only the stored value and leaves the
  // text.
  value_ = value;
  if (!field_) return;
  try {
    if (value.isNull()) return;
    field_->SetText(value.toText());
  } catch (const std::exception&) {
    // No text form: the text stays.
  }
}

// This is true once the field is shown relative to its parent, whether or not the parent itself is
// on screen.
bool CCustomDialog::Visible() { return field_ && field_->isVisibleTo(field_->parentWidget()); }

void CCustomDialog::SetVisible(bool visible) {
  if (field_) field_->setVisible(visible);
}

void CCustomDialog::SetFont(const StdFontRef& font) {
  if (field_ && font) field_->setFont(px::ui::ToQFont(*font));
}

void CCustomDialog::Reset(const CPropertyRef& property, CEditorListener* listener) {
  listener_ = listener ? listener->Link() : WeakLink<CEditorListener>();
  if (!field_) return;
  // The text is emptied here; SetValue fills it again.
  field_->SetText(u"");
  // The field is a read-only part of the editor: the property's back and fore colours.
  if (property) {
    Step([&] {
      QPalette palette = field_->palette();
      palette.setColor(QPalette::Window, px::ui::ToQColor(property->BackColor()));
      palette.setColor(QPalette::WindowText, px::ui::ToQColor(property->ForeColor()));
      field_->setPalette(palette);
      field_->setAutoFillBackground(true);
    });
  }
}

void CCustomDialog::Commit() {
  if (CEditorListener* l = listener_.get()) l->NotifyCommit(this);
}

void CCustomDialog::Cancel() {
  if (CEditorListener* l = listener_.get()) l->NotifyCancel(this);
}

void CCustomDialog::Move(float left, float top, float width, float height) {
  if (field_) field_->Place(left, top, width, height);
}

void CCustomDialog::ShowDialog() {
  // Does nothing once the dialog listener is gone or when none was set.
  if (CCusDialogListener* l = dialogListener_.get()) l->RaiseCustomDialogEvent();
}

}  // namespace zkprop
