/*
 * Converts between a font object and the font dialog: it builds the request from the font and sets
 * the font from the answer. Bold and the weight are kept in agreement through the 600 threshold in
 * both directions.
 */
#include "FontDialog.h"

#include <cmath>

#include "automation/Units.h"

namespace zkprop {

namespace {
constexpr int32_t kBoldWeight = 600;
}

px::FontDialogRequest FontDialogRequestOf(const px::automation::StdFont& font, uint32_t textColor) {
  px::FontDialogRequest r;
  r.face = font.Name();
  const auto twentieths = static_cast<int32_t>(std::nearbyint(font.Size() * 20.0));
  // Integer division truncates toward zero: Size 9.75 gives 195 twentieths, 195 / 15 is 13, so the
  // height is -13.
  r.height = -(twentieths / static_cast<int32_t>(px::automation::kTwipsPerPixel));
  r.point_tenths = static_cast<int32_t>(std::nearbyint(font.Size() * 10.0));
  int32_t weight = font.Weight();
  // Weight 400 with Bold set becomes 700; weight 600 without Bold becomes 400.
  if (font.Bold() && weight < kBoldWeight) weight = 700;
  if (!font.Bold() && weight >= kBoldWeight) weight = 400;
  r.weight = weight;
  r.italic = font.Italic();
  r.underline = font.Underline();
  r.strikeout = font.Strikethrough();
  r.charset = font.Charset();
  r.color = textColor;
  return r;
}

void ApplyFontDialogAnswer(px::automation::StdFont& font, const px::FontDialogAnswer& a) {
  font.SetCharset(static_cast<int16_t>(a.charset));
  font.SetSize(a.point_tenths / 10.0);
  font.SetItalic(a.italic);
  font.SetStrikethrough(a.strikeout);
  font.SetUnderline(a.underline);
  font.SetBold(a.weight >= kBoldWeight);
  font.SetWeight(static_cast<int16_t>(a.weight));
  // The face is cut at its first NUL, or kept whole when it has none.
  const auto nul = a.face.find(u'\0');
  font.SetName(nul == std::u16string::npos ? a.face : a.face.substr(0, nul));
}

}  // namespace zkprop
