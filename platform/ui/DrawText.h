// Text drawing by the window system's DrawText rules over a QPainter: the
// flags the controls use (alignment, single line, word break, ellipses,
// prefix, measuring). Rectangles are pixel rectangles (right and bottom
// exclusive).
#pragma once
#include <cstdint>
#include <string_view>

#include "gdi/Geometry.h"

class QPainter;
class QFontMetrics;

namespace px {

namespace dt {
inline constexpr uint32_t kTop = 0x0;
inline constexpr uint32_t kLeft = 0x0;
inline constexpr uint32_t kCenter = 0x1;
inline constexpr uint32_t kRight = 0x2;
inline constexpr uint32_t kVCenter = 0x4;
inline constexpr uint32_t kBottom = 0x8;
inline constexpr uint32_t kWordBreak = 0x10;
inline constexpr uint32_t kSingleLine = 0x20;
inline constexpr uint32_t kNoClip = 0x100;
inline constexpr uint32_t kCalcRect = 0x400;
inline constexpr uint32_t kNoPrefix = 0x800;
inline constexpr uint32_t kEndEllipsis = 0x8000;
inline constexpr uint32_t kWordEllipsis = 0x40000;
}  // namespace dt

// Draws `text` in `rect` with the painter's font and pen (painter may be null
// when only measuring). With dt::kCalcRect nothing is drawn: the rectangle's
// right and bottom become those of the text (its width kept with
// dt::kWordBreak). Without dt::kNoPrefix an '&' marks the next character
// (underlined) and "&&" stands for one '&'. Returns the height of the text.
int32_t DrawText(QPainter* painter, const QFontMetrics& metrics, std::u16string_view text, gdi::Rect& rect,
                 uint32_t flags);

}  // namespace px
