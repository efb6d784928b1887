// Stateless helpers of the grid and its editors: the test of a value against an
// editor type, texts (integers, NUL ends, access keys, byte-order marks), points
// in rectangles and the 16-bit halves of message parameters.
#pragma once
#include <exception>
#include <cstdint>
#include <string>
#include <string_view>

#include "automation/Variant.h"
#include "gdi/Geometry.h"

namespace zkprop {

// Runs one step of a procedure whose failing steps are skipped: an error of
// the step goes no further.
template <class F>
void Step(F&& f) {
  try {
    f();
  } catch (const std::exception&) {
  }
}

enum zkEditorType : int32_t {
  zkCustomDialog = 0,
  zkCustomEditor = 1,
  zkTextEditor = 2,
  zkNumberEditor = 3,
  zkBooleanEditor = 4,
  zkFontEditor = 5,
  zkDateEditor = 6,
  zkFileEditor = 7,
  zkDirectoryEditor = 8,
  zkListEditor = 9,
  zkColorEditor = 10,
  zkPictureEditor = 11,
};

namespace Utils {

using px::automation::Variant;

// Whether the value suits the editor type. Empty, Missing and Null suit every
// type; any failure while testing gives False.
bool IsValidEditorValue(const Variant& value, int32_t editorType);

// Only digits, with one "-" allowed first, once leading and trailing blanks are
// removed; "" gives True.
bool IsInteger(std::u16string_view text);

// A whole number in decimal digits, "-" first when negative.
std::u16string Decimal(int64_t n);

// The text up to its first NUL.
std::u16string TrimAtNull(std::u16string_view text);

// The access key of a caption in upper case and its 1-based position: the
// rightmost character preceded by an odd run of "&" ("&&" is a literal "&").
// None: "" and position -1.
std::u16string GetAccessKey(std::u16string_view caption, int32_t& position);

// The text after a leading byte-order mark (U+FEFF or U+FFFE) when text follows
// the mark; otherwise the text unchanged.
std::u16string DecodeUnicodeText(std::u16string_view text);

// True when left < x < right and top < y < bottom (every edge is outside).
bool PtInRectF(float x, float y, const px::gdi::Rect& rect);

// The brush origin that makes an 8 x 8 pattern start at (x, y): ((-x) and 7, (-y) and 7).
px::gdi::Point BrushOrigin(int32_t x, int32_t y);

}  // namespace Utils

namespace SubclassWnd {
// Bits 16-31 and 0-15 of a 32-bit value as signed 16-bit numbers.
int16_t HiWord(int32_t value);
int16_t LoWord(int32_t value);
// high x 65536 + (low and 0xFFFF).
int32_t MakeLong(int32_t low, int16_t high);
}  // namespace SubclassWnd

}  // namespace zkprop
