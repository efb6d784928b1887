// The font editor's arithmetic around the font dialog: the request made from a
// font object and the font object set from an OK.
#pragma once
#include <cstdint>

#include "FontDialogHost.h"
#include "automation/StdFont.h"

namespace zkprop {

// Face, height -(Size x 20 rounded) / 15 truncated toward zero, Size x 10
// rounded in tenths, the styles, the character set and the colour. The weight
// is Weight, or 700 / 400 by Bold when Weight disagrees with Bold (600 and above
// count as bold).
px::FontDialogRequest FontDialogRequestOf(const px::automation::StdFont& font, uint32_t textColor);

// In this order: Charset, Size = tenths / 10, Italic, Strikethrough, Underline,
// Bold from the weight, Weight, and Name up to its first NUL. A size the font
// refuses throws (error 380) with the attributes before it already set.
void ApplyFontDialogAnswer(px::automation::StdFont& font, const px::FontDialogAnswer& answer);

}  // namespace zkprop
