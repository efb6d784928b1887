/*
 * Edits a font-valued property through a hidden DialogValueField with a button that opens the font
 * dialog. SetValue checks the written Variant, keeps it in loaded_, fills the editor's own font
 * object from it and shows the font's name. ShowFontDialog edits that same object; OK sets
 * chosen_, updates the text and commits through the listener kept by Reset. Value returns loaded_
 * until OK, then the own font object.
 */
#include "FontEditor.h"

#include <QLabel>
#include <QToolButton>

#include "FontDialog.h"
#include "QtAutomation.h"
#include "QtFileOpHosts.h"
#include "automation/AutomationError.h"

namespace zkprop {

using namespace px::automation;

CFontEditor::~CFontEditor() {
  // QPointer is null once the parent widget has destroyed the field, so only a field that still
  // lives is scheduled for deletion.
  if (field_) field_->deleteLater();
}

void CFontEditor::init(Window parent) {
  // A second init keeps the existing field, so there is never more than one.
  if (field_) return;
  field_ = new DialogValueField(static_cast<QWidget*>(parent));
  field_->hide();
  // The button's click; an error inside the dialog's handling is reported, the edit stays open.
  field_->OnButton = [this] {
    try {
      ShowFontDialog();
    } catch (const std::exception& e) {
      if (report_) report_(e);
    }
  };
}

const StdFontRef& CFontEditor::OwnFont() {
  // Made on first need; Value, SetValue and ShowFontDialog all go through here, so they share one
  // object until Reset drops it.
  if (!font_) font_ = StdFont::Create();
  return font_;
}

Variant CFontEditor::Value() {
  // Until OK in the dialog the caller gets back exactly what it wrote; after an Empty, Null or
  // Missing write that is Nothing.
  if (!chosen_) return loaded_;
  return Variant(OwnFont());
}

void CFontEditor::SetValue(const Variant& value) {
  StdFontRef font;
  if (value.isObject()) {
    if (value.object()) {
      font = value.objectAs<StdFont>();
      // An object that is not a StdFont is refused before any state changes.
      if (!font) throw AutomationError(err::InvalidPropertyValue, u"ZkProp", u"Invalid property value.");
    }
  } else if (!value.isEmpty() && !value.isNull() && !value.isMissing()) {
    throw AutomationError(err::InvalidPropertyValue, u"ZkProp", u"Invalid property value.");
  }
  // Object Variants, including a null object, are kept as they came; Empty, Null and Missing are
  // all stored as Nothing.
  loaded_ = value.isObject() ? value : Variant::Nothing();
  chosen_ = false;
  // With no font given, a new default font is the source, so the own object goes back to the
  // defaults.
  if (!font) font = StdFont::Create();
  CopyStdFont(*OwnFont(), *font);
  // font_ is set here, since OwnFont above created it if it was missing.
  if (field_) field_->SetText(font_->Name());
}

// isVisibleTo answers relative to the parent, so the result does not depend on whether the parent
// itself is shown.
bool CFontEditor::Visible() { return field_ && field_->isVisibleTo(field_->parentWidget()); }

void CFontEditor::SetVisible(bool visible) {
  if (field_) field_->setVisible(visible);
}

void CFontEditor::SetFont(const StdFontRef& font) {
  if (field_ && font) field_->Label()->setFont(px::ui::ToQFont(*font));
}

void CFontEditor::Reset(const CPropertyRef&, CEditorListener* listener) {
  // A null listener leaves an empty link, so Commit and Cancel then notify nobody.
  listener_ = listener ? listener->Link() : WeakLink<CEditorListener>();
  // The next OwnFont call makes a fresh object.
  font_.reset();
  loaded_ = Variant::Nothing();
  chosen_ = false;
  if (field_) field_->SetText(u"");
}

void CFontEditor::Commit() {
  if (CEditorListener* l = listener_.get()) l->NotifyCommit(this);
}

void CFontEditor::Cancel() {
  if (CEditorListener* l = listener_.get()) l->NotifyCancel(this);
}

void CFontEditor::Move(float left, float top, float width, float height) {
  if (field_) field_->Place(left, top, width, height);
}

void CFontEditor::ShowFontDialog() {
  const StdFontRef& font = OwnFont();
  px::FontDialogRequest request = FontDialogRequestOf(*font, textColor_);
  if (field_) request.owner = px::window_handle(field_->Button());
  // With no dialog function or no host, the click does nothing: no change, no commit.
  px::FontDialogHost* host = dialog_ ? dialog_() : nullptr;
  if (!host) return;
  const px::FontDialogAnswer answer = host->show(request);
  // Cancel in the dialog leaves the font, the text and chosen_ untouched.
  if (!answer.chosen) return;
  chosen_ = true;
  ApplyFontDialogAnswer(*font, answer);
  if (field_) field_->SetText(font->Name());
  // Runs after the text shows the new name, so the listener sees the field already updated.
  Commit();
}

}  // namespace zkprop
