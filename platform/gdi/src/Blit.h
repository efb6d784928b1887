// Block transfers (PatBlt, BitBlt, StretchBlt) resolved into one plain
// description, and the two ways of carrying one out: the generic per-pixel
// loop, which defines the result, and the row-wise fast paths the device
// context uses, which must give the same pixels for every operation and shape.
#pragma once
#include <cstdint>

#include "gdi/Bitmap.h"
#include "gdi/RasterOps.h"

namespace px::gdi {

class DC;

namespace blit {

// One transfer with its rectangles normalised (positive sizes; a sign
// difference between source and destination extents became a mirror flag)
// and the colours the depth conversion and the pattern need.
struct Transfer {
  Bitmap* dst = nullptr;
  const Bitmap* src = nullptr;  // null when the operation does not read a source
  DWORD rop = 0;
  int64_t dx = 0, dy = 0, dw = 1, dh = 1;  // destination rectangle
  int64_t sx = 0, sy = 0, sw = 1, sh = 1;  // source rectangle (the destination's size without a source)
  bool mirrorX = false, mirrorY = false;
  bool halftone = false;  // HALFTONE on a 32-bit to 32-bit transfer: shrinking axes average
  int64_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // destination pixels inside the bitmap: [x0, x1) x [y0, y1)
  uint32_t bk24 = 0;     // destination background colour, 24-bit pixel: where a 1-bit source has 1
  uint32_t text24 = 0;   // destination text colour, 24-bit pixel: where a 1-bit source has 0
  uint32_t srcBk24 = 0;  // source background colour: colour pixels equal to it become 1 on 1 bit
  uint32_t pat = 0;      // the brush: a 24-bit pixel on colour, all ones or all zeros on 1 bit
};

enum class Setup {
  Refused,      // the operation needs a source and there is none: the call fails
  NothingToDo,  // empty size, a hollow brush under a pattern operation, or nothing visible
  Ready,
};

// Resolves a StretchBlt call on the destination context (BitBlt and PatBlt pass
// the destination size as the source size).
Setup Prepare(DC& destination, int32_t x, int32_t y, int32_t width, int32_t height, const DC* source,
              int32_t xSrc, int32_t ySrc, int32_t widthSrc, int32_t heightSrc, DWORD rop, Transfer& out);

// The generic loop: every pixel through the full ternary operation.
void RunReference(const Transfer& t);

// Row-wise paths by depth pair, stretch and operation; pixel for pixel the
// result of RunReference.
void Run(const Transfer& t);

// A transfer with a source that shrinks along at least one axis, in the
// BLACKONWHITE stretch mode: along each shrinking axis a destination pixel
// takes the bitwise AND of the source pixels it covers (converted to the
// destination's depth first); along a growing axis the nearest pixel, as Run.
void RunAnd(const Transfer& t);

}  // namespace blit
}  // namespace px::gdi
