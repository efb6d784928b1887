/*
 * Shows a font dialog for a request and turns the user's choice back into an answer. start_font
 * maps the request to a QFont and runs twice: once in build for the dialog's starting font and
 * again in answer_of to compare families. show links them: build, a modal exec, then answer_of
 * with the selected font and whether the dialog was accepted.
 */
#include "QtFontDialogHost.h"

#include <QFontDatabase>
#include <QFontDialog>

#include <algorithm>

#include <cmath>

#include "QtAutomation.h"
#include "QtFileOpHosts.h"

namespace px {

QFont QtFontDialogHost::start_font(const FontDialogRequest& request) {
  ui::InstallFontSubstitutions();
  QString family = ui::ToQString(request.face);
  // A face that is not installed (compared case-insensitively) gives way to its substitute when
  // QFont knows one; otherwise the name is kept as it is.
  if (!QFontDatabase::families().contains(family, Qt::CaseInsensitive)) {
    const QString substitute = QFont::substitute(family);
    if (!substitute.isEmpty()) family = substitute;
  }
  QFont f(family);
  // The size is in tenths of a point, so 105 gives 10.5 pt; 0 or less keeps the QFont's default
  // size.
  if (request.point_tenths > 0) f.setPointSizeF(request.point_tenths / 10.0);
  // The weight is clamped to 1..1000, so a weight of 0 becomes 1.
  f.setWeight(QFont::Weight(std::clamp(request.weight, 1, 1000)));
  f.setItalic(request.italic);
  f.setUnderline(request.underline);
  f.setStrikeOut(request.strikeout);
  return f;
}

std::unique_ptr<QFontDialog> QtFontDialogHost::build(const FontDialogRequest& request, QWidget* parent) {
  QWidget* owner = widget_of(request.owner);
  auto dialog = std::make_unique<QFontDialog>(owner ? owner : parent);
  dialog->setOption(QFontDialog::DontUseNativeDialog, true);
  dialog->setCurrentFont(start_font(request));
  return dialog;
}

FontDialogAnswer QtFontDialogHost::answer_of(const FontDialogRequest& request, const QFont& chosen, bool accepted) {
  FontDialogAnswer a;
  // A rejected dialog returns the answer as default-constructed, before chosen is set.
  if (!accepted) return a;
  a.chosen = true;
  const QFont start = start_font(request);
  // Comparing with the start font's family rather than the raw face means that a substituted face
  // the user left alone answers with the requested face unchanged.
  a.face = chosen.family().compare(start.family(), Qt::CaseInsensitive) == 0 ? request.face
                                                                            : ui::ToU16(chosen.family());
  // Rounded back to tenths, so 10.5 pt gives 105.
  a.point_tenths = static_cast<int32_t>(std::nearbyint(chosen.pointSizeF() * 10.0));
  a.weight = chosen.weight();
  a.italic = chosen.italic();
  a.underline = chosen.underline();
  a.strikeout = chosen.strikeOut();
  a.charset = request.charset;
  return a;
}

FontDialogAnswer QtFontDialogHost::show(const FontDialogRequest& request) {
  const auto dialog = build(request, parent_);
  const bool accepted = dialog->exec() == QDialog::Accepted;
  return answer_of(request, dialog->selectedFont(), accepted);
}

}  // namespace px
