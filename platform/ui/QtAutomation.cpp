#include "QtAutomation.h"

#include <QStringList>
#include <algorithm>

namespace px::ui {
namespace {

struct Substitution {
  const char* face;
  const char* replacements;  // comma separated, first found wins
};

// Faces of the controls' defaults and their free stand-ins (fonts-liberation2;
// DejaVu when Liberation is missing).
constexpr Substitution kSubstitutions[] = {
    {"MS Sans Serif", "Liberation Sans,DejaVu Sans"},
    {"MS Serif", "Liberation Serif,DejaVu Serif"},
    {"Arial Narrow", "Liberation Sans Narrow,Liberation Sans,DejaVu Sans Condensed"},
};

}  // namespace

void InstallFontSubstitutions() {
  // Qt keeps the table: a face gets its stand-ins once, while it has none.
  for (const Substitution& s : kSubstitutions) {
    const QString face = QString::fromLatin1(s.face);
    if (QFont::substitutes(face).isEmpty())
      QFont::insertSubstitutions(face, QString::fromLatin1(s.replacements).split(u','));
  }
}

QFont ToQFont(const px::automation::StdFont& font) {
  InstallFontSubstitutions();
  QFont f(ToQString(font.Name()));
  f.setPixelSize(std::max(1, int(px::automation::FontPixelHeight(font))));
  f.setWeight(QFont::Weight(px::automation::FontDrawWeight(font)));
  f.setItalic(font.Italic());
  f.setUnderline(font.Underline());
  f.setStrikeOut(font.Strikethrough());
  return f;
}

QColor ToQColor(px::automation::OLE_COLOR color) {
  const uint32_t c = px::automation::TranslateColor(color);
  return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

}  // namespace px::ui
