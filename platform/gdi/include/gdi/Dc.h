// The raster device context: drawing state plus a selected bitmap, with the
// primitives, block transfers and pixel calls of the window system's drawing
// interface, pixel-exact and deterministic. The pixel rules are in docs/raster.md.
//
// A device context is either a memory context (made by CreateCompatibleDC,
// holds a selectable bitmap, 1x1 black-and-white at first), the stand-in
// screen (GetDC) or the surface of a Canvas. Everything drawn is clipped to
// the selected bitmap. Coordinates are device pixels.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "gdi/Bitmap.h"
#include "gdi/Color.h"
#include "gdi/Geometry.h"
#include "gdi/Objects.h"
#include "gdi/RasterOps.h"
#include "gdi/Region.h"

namespace px::gdi {

class Canvas;
class DC;

// The pixel operations of drawing calls, kept to be done again: each pixel a
// primitive changed with the operation it applied there, in order. Parts of it
// are named by Size() before and after the calls that made them.
class PixelRecord {
 public:
  // A primitive called while recording (also with SkipPixels): an arc's box and angles as
  // given (ArcAngles, Arc); any other primitive only as one.
  struct Call {
    bool arc = false;
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    double start = 0, end = 0;
  };
  void Clear();
  size_t Size() const { return at_.size(); }
  size_t CallCount() const { return calls_.size(); }
  const Call& CallAt(size_t i) const { return calls_[i]; }
  // Appends calls from .. to - 1 of another record: those that operations done again stand for.
  void AddCalls(const PixelRecord& other, size_t from, size_t to) {
    calls_.insert(calls_.end(), other.calls_.begin() + static_cast<std::ptrdiff_t>(from),
                  other.calls_.begin() + static_cast<std::ptrdiff_t>(to));
  }

 private:
  friend class DC;
  // From operation `from` on, the result bits where the destination bit is 1 and where it is 0.
  struct Ink {
    uint32_t one, zero;
    size_t from;
  };
  void Push(uint32_t one, uint32_t zero) {
    if (inks_.empty() || inks_.back().one != one || inks_.back().zero != zero) inks_.push_back({one, zero, at_.size()});
  }
  std::vector<uint32_t> at_;  // pixel indexes, row by row
  std::vector<Call> calls_;
  std::vector<Ink> inks_;
  std::weak_ptr<Bitmap> bitmap_;  // the bitmap the operations were done on
  int32_t width_ = 0, height_ = 0;
  bool complete_ = true;  // no pixel was written outside the record while recording
};

// Mapping modes: only MM_TEXT (one unit per pixel, y down) exists here.
inline constexpr int MM_TEXT = 1;

// Background modes: how the gaps of a styled pen are drawn.
inline constexpr int TRANSPARENT = 1;  // left alone
inline constexpr int OPAQUE = 2;       // drawn in the background colour with the binary operation

// GetDeviceCaps indexes.
inline constexpr int HORZRES = 8;
inline constexpr int VERTRES = 10;
inline constexpr int BITSPIXEL = 12;
inline constexpr int PLANES = 14;

class DC {
 public:
  enum class Kind { Memory, Screen, Surface };

  // A context of the kind over the bitmap (Memory with a null bitmap gets the 1x1 black-and-white one).
  DC(Kind kind, HBITMAP bitmap);
  DC(const DC&) = delete;
  DC& operator=(const DC&) = delete;
  ~DC();

  Kind kind() const { return kind_; }
  // The selected bitmap (never null).
  Bitmap& bitmap() { return *bitmap_; }
  const Bitmap& bitmap() const { return *bitmap_; }
  const HBITMAP& bitmapHandle() const { return bitmap_; }

  int GetDeviceCaps(int index) const;

  // Object selection. Each returns the object selected before, or null when
  // the object cannot be selected (a null handle; a bitmap into anything but a memory context).
  HBITMAP SelectObject(const HBITMAP& bitmap);
  HPEN SelectObject(const HPEN& pen);
  HBRUSH SelectObject(const HBRUSH& brush);
  const HPEN& GetCurrentPen() const { return pen_; }
  const HBRUSH& GetCurrentBrush() const { return brush_; }

  // State. Each setter returns the previous value; SetMapMode returns 0 for a mode other than MM_TEXT,
  // SetBkMode, SetROP2 and SetPolyFillMode return 0 for values out of range (state unchanged).
  int SetMapMode(int mode);
  int GetMapMode() const { return mapMode_; }
  COLORREF SetBkColor(COLORREF color);
  COLORREF GetBkColor() const { return bkColor_; }
  COLORREF SetTextColor(COLORREF color);
  COLORREF GetTextColor() const { return textColor_; }
  int SetBkMode(int mode);
  int GetBkMode() const { return bkMode_; }
  int SetROP2(int rop2);
  int GetROP2() const { return rop2_; }
  int SetPolyFillMode(int mode);
  int GetPolyFillMode() const { return polyFillMode_; }

  // Current position. MoveToEx also starts the pen's dash pattern again; LineTo continues it.
  bool MoveToEx(int32_t x, int32_t y, Point* previous = nullptr);
  Point GetCurrentPosition() const { return current_; }
  // A line from the current position to (x, y) with the pen; (x, y) itself is
  // not drawn and becomes the current position.
  bool LineTo(int32_t x, int32_t y);
  // Lines through the points in order, each segment without its end pixel; the
  // dash pattern runs on across the vertices. Each pixel is drawn at most once.
  // The current position is neither used nor changed.
  bool Polyline(const Point* points, int count);
  // A closed polygon: the interior filled with the brush by the poly fill mode,
  // outlined with the pen. Each pixel is drawn at most once.
  bool Polygon(const Point* points, int count);
  // Outline with the pen, interior with the brush, of the box left .. right - 1, top .. bottom - 1.
  bool Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom);
  // Rectangle for each box in turn (the same pixels), the drawing set up once where it can be.
  bool Rectangles(const Rect* rects, int count);
  // The ellipse inscribed in the box left .. right - 1, top .. bottom - 1.
  bool Ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom);
  // The part of the ellipse's outline from the ray towards (xStart, yStart) counter-clockwise
  // (as seen on the screen) to the ray towards (xEnd, yEnd); equal rays give the whole outline.
  bool Arc(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t xStart, int32_t yStart,
           int32_t xEnd, int32_t yEnd);
  // Arc by angles in radians, counter-clockwise from the positive x axis (y up on the screen),
  // from startAngle to endAngle.
  bool ArcAngles(int32_t left, int32_t top, int32_t right, int32_t bottom, double startAngle, double endAngle);

  // Pixel calls; they ignore the binary operation. SetPixel returns the colour
  // written (on a 1-bit surface black or white) or CLR_INVALID outside.
  COLORREF SetPixel(int32_t x, int32_t y, COLORREF color);
  COLORREF GetPixel(int32_t x, int32_t y) const;

  // Fills the rectangle with the brush, ignoring the binary operation (copy).
  bool FillRect(const Rect& rect, const HBRUSH& brush);
  // Fills the region with the brush, ignoring the binary operation (copy).
  bool FillRgn(const Region& region, const HBRUSH& brush);

  // Block transfers with a ternary operation. The pattern is the selected brush.
  // Between surfaces of different depth:
  //  colour -> 1 bit: a source pixel equal to the source's background colour becomes 1, any other 0;
  //  1 bit -> colour: 1 becomes the destination's background colour, 0 its text colour.
  // Negative sizes flip the rectangle to the other side of (x, y).
  bool PatBlt(int32_t x, int32_t y, int32_t width, int32_t height, DWORD rop);
  bool BitBlt(int32_t x, int32_t y, int32_t width, int32_t height, const DC* source, int32_t xSrc, int32_t ySrc,
              DWORD rop);
  // Nearest-pixel stretch: destination pixel i of n takes source pixel floor((2i + 1) * m / (2n)) of m.
  // The stretching mode (gdi/StretchMode.h) changes the rule along an axis that shrinks.
  // A source size of a different sign than the destination's mirrors the image along that axis.
  bool StretchBlt(int32_t x, int32_t y, int32_t width, int32_t height, const DC* source, int32_t xSrc,
                  int32_t ySrc, int32_t widthSrc, int32_t heightSrc, DWORD rop);

  // While a record is set (null stops), every pixel the primitives (lines, polylines, polygons,
  // rectangles, ellipses and arcs) change is appended to it with the operation done there. A
  // pixel written otherwise meanwhile (pixel calls, fills, transfers, a 1-bit bitmap) leaves
  // the record incomplete. The first pixel recorded ties the record to the bitmap.
  void Record(PixelRecord* record);
  // Does operations from .. to - 1 of the record again on the bitmap, in order: the pixels the
  // calls that made them change, as they change them, whatever the bitmap holds. Moved by
  // (dx, dy), they are the operations of the same calls moved by that much where nothing of
  // them was cut by the bitmap's edges either way, which the caller makes sure of. False,
  // with nothing done, for an incomplete record, one made on another bitmap, the record being
  // recorded or moved pixels off the bitmap. While recording, the operations are recorded.
  bool Replay(const PixelRecord& record, size_t from, size_t to, int32_t dx = 0, int32_t dy = 0);
  // While set, the primitives leave the pixels alone and change only the state they change
  // (the current position and the dash position of LineTo).
  void SkipPixels(bool skip) { skipPixels_ = skip; }

 private:
  struct Impl;
  friend struct Impl;
  struct Scratch;  // buffers of the drawing calls, reused from call to call
  Scratch& scratch();
  friend class Canvas;  // swaps its surface on Resize

  Kind kind_;
  HBITMAP bitmap_;
  HPEN pen_;
  HBRUSH brush_;
  int mapMode_ = MM_TEXT;
  COLORREF bkColor_ = RGB(255, 255, 255);
  COLORREF textColor_ = RGB(0, 0, 0);
  int bkMode_ = OPAQUE;
  int rop2_ = R2_COPYPEN;
  int polyFillMode_ = ALTERNATE;
  Point current_{};
  int64_t stylePos_ = 0;               // position in the pen's dash pattern, in pixels
  std::vector<uint32_t> drawnMark_;    // per-pixel generation marks: draw each pixel once per call
  uint32_t drawnGen_ = 0;
  std::unique_ptr<Scratch> scratch_;
  PixelRecord* record_ = nullptr;
  bool skipPixels_ = false;
  void Unrecorded() {
    if (record_) record_->complete_ = false;
  }
  void Called(const PixelRecord::Call& call = {}) {
    if (record_) record_->calls_.push_back(call);
  }
};

using DCPtr = std::unique_ptr<DC>;

// A memory context compatible with the reference (null: with the screen).
// Its bitmap is 1x1 black-and-white until another is selected.
DCPtr CreateCompatibleDC(const DC* reference);
// A bitmap with the depth of the context's bitmap (1 or 32 bits per pixel); null as CreateBitmap.
HBITMAP CreateCompatibleBitmap(const DC& reference, int32_t width, int32_t height);
// The stand-in screen: 32 bits per pixel. It shows nothing: its surface is a
// single pixel, so what is drawn on it is cut away.
DCPtr GetDC();
inline void ReleaseDC(DCPtr& dc) { dc.reset(); }
inline void DeleteDC(DCPtr& dc) { dc.reset(); }

}  // namespace px::gdi
