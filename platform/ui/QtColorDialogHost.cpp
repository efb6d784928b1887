/*
 * Shows a modal colour dialog by building it, running exec and reading the answer, passing the
 * custom colours through Qt's process-wide set.
 */
#include "QtColorDialogHost.h"

#include <QColorDialog>

#include "QtFileOpHosts.h"

namespace px {

namespace {

// Colours are packed with red in the low byte, green next and blue in bits 16 to 23: 0x0000FF is
// pure red.
QColor ToQt(uint32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

uint32_t FromQt(const QColor& c) {
  const QColor rgb = c.toRgb();
  return uint32_t(rgb.red()) | (uint32_t(rgb.green()) << 8) | (uint32_t(rgb.blue()) << 16);
}

}  // namespace

std::unique_ptr<QColorDialog> QtColorDialogHost::build(const ColorDialogRequest& request, QWidget* parent) {
  QWidget* owner = widget_of(request.owner);
  auto dialog = std::make_unique<QColorDialog>(owner ? owner : parent);
  dialog->setOption(QColorDialog::DontUseNativeDialog, true);
  for (int i = 0; i < 16; ++i) QColorDialog::setCustomColor(i, ToQt(request.custom[std::size_t(i)]));
  dialog->setCurrentColor(ToQt(request.color));
  return dialog;
}

ColorDialogAnswer QtColorDialogHost::answer_of(const QColorDialog& dialog, bool accepted) {
  ColorDialogAnswer a;
  a.chosen = accepted;
  // A cancelled dialog answers colour 0.
  a.color = accepted ? FromQt(dialog.selectedColor()) : 0;
  // Read back even on cancel, so edits to the boxes are kept.
  for (int i = 0; i < 16; ++i) a.custom[std::size_t(i)] = FromQt(QColorDialog::customColor(i));
  return a;
}

ColorDialogAnswer QtColorDialogHost::show(const ColorDialogRequest& request) {
  const auto dialog = build(request, parent_);
  const bool accepted = dialog->exec() == QDialog::Accepted;
  return answer_of(*dialog, accepted);
}

}  // namespace px
