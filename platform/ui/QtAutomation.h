// Qt forms of the controls' automation values: the QFont that shows a font
// object, the QColor of an OLE colour, and texts.
//
// Fonts follow the controls' rule: the pixel height of the size rounded to
// whole points at 96 dots per inch, weight 700 when Bold and 400 otherwise,
// italic, underline and strike-out as they are. The face names the controls
// use ("MS Sans Serif", "MS Serif", "Arial Narrow") are substituted by free
// fonts (docs/platform-ui.md).
#pragma once
#include <QColor>
#include <QFont>
#include <QString>
#include <string>
#include <string_view>

#include "automation/OleColor.h"
#include "automation/StdFont.h"

namespace px::ui {

QFont ToQFont(const px::automation::StdFont& font);

// Registers the substitutions of the controls' face names with Qt; ToQFont
// does it at its first call. Repeated calls change nothing.
void InstallFontSubstitutions();

// The colour an OLE colour stands for (system colours translated).
QColor ToQColor(px::automation::OLE_COLOR color);

inline QString ToQString(std::u16string_view text) {
  return QString(reinterpret_cast<const QChar*>(text.data()), qsizetype(text.size()));
}
inline std::u16string ToU16(const QString& text) { return text.toStdU16String(); }

}  // namespace px::ui
