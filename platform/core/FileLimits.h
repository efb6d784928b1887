// The largest file of each kind the program reads. A file above its kind's
// bound is refused before any byte of it is read (its size is looked at
// first), so a huge or sparse file named like a page costs no memory. The
// reasoning behind each figure is in docs/files.md, "Bounded reads".
#pragma once
#include <cstdint>

namespace px::limits {

inline constexpr std::uint64_t kMiB = std::uint64_t{1} << 20;

// Pages and symbols (.pan, .sim). The largest page of figures on the screen
// (800 polylines of 256 points zig-zagging corner to corner) is about 7 MB;
// only figures far off the screen, which no control shows, make larger ones.
inline constexpr std::uint64_t kPageFile = 64 * kMiB;
// Widget pages (.wgd, .def): 501 widgets write well under 1 MB in either form.
inline constexpr std::uint64_t kWidgetPageFile = 64 * kMiB;
// The page folder's texts file (MsgFile.txt) and the old single-language text
// files it is converted from.
inline constexpr std::uint64_t kTextsFile = 64 * kMiB;
// Image files of widgets (PNG, JPEG): a picture a widget can show is at most
// 640 x 432 pixels.
inline constexpr std::uint64_t kImageFile = 32 * kMiB;
// DXF drawings: no format limit; a bound on memory (the file is read whole).
inline constexpr std::uint64_t kDxfFile = 256 * kMiB;

}  // namespace px::limits
