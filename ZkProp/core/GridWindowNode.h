// The grid core's record of one child window: its pixel rectangle in its
// parent, its visibility and scale mode; as a splitter pane or container it
// converts units and forwards what it is asked to the window layer.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>

#include "Cp1252.h"
#include "PropertyGridCore.h"
#include "automation/Numbers.h"
#include "automation/Units.h"

namespace zkprop {

namespace gridunits {
using px::automation::Axis;

// The nearest integer (halves to even), limited to 32 bits; not a number gives 0.
inline int32_t Nearest(double v) {
  if (std::isnan(v)) return 0;
  return static_cast<int32_t>(px::automation::RoundHalfEven(std::clamp(v, -2147483648.0, 2147483647.0)));
}

inline int32_t Clamp32(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

// Units of a scale mode to pixels and back; an unknown mode counts as pixels.
inline double ToPx(double units, int32_t mode, Axis axis) {
  try {
    return px::automation::ToPixels(units, mode, axis);
  } catch (const std::exception&) {
    return units;
  }
}
inline double FromPx(double pixels, int32_t mode, Axis axis) {
  try {
    return px::automation::FromPixels(pixels, mode, axis);
  } catch (const std::exception&) {
    return pixels;
  }
}
}  // namespace gridunits

class PropertyGridCore::WindowNode : public SplitterPane, public SplitterContainer {
 public:
  WindowNode(PropertyGridCore& core, GridWindow id, GridWindow parent) : core_(core), id_(id), parent_(parent) {}

  GridWindow id() const { return id_; }
  GridWindow parent() const { return parent_; }
  WindowState state;

  int16_t Mode() const { return core_.ScaleMode(id_); }
  int16_t ParentMode() const { return core_.ScaleMode(parent_); }
  // Moves and sizes the window in its parent's units (pixels rounded to the nearest,
  // sizes never below 0); a change of size runs the window's Resize.
  void MoveUnits(double left, double top, double width, double height);
  void MovePixels(const px::gdi::Rect& rect);

  // SplitterPane
  double Width() const override;
  double Height() const override;
  void Move(double left, double top, double width, double height) override { MoveUnits(left, top, width, height); }
  void SetVisible(bool visible) override;
  // SplitterContainer
  double ScaleWidth() const override;
  double ScaleHeight() const override;
  double ScaleXFromPixels(double pixels) const override;
  double ScaleYFromPixels(double pixels) const override;
  double ScaleXToPixels(double units) const override;
  double ScaleYToPixels(double units) const override;
  void SetMousePointer(int32_t pointer) override;
  void SetDragLine(bool shown, int32_t orientation, int32_t pixels) override;
  void SetDragging(bool on) override;

 private:
  PropertyGridCore& core_;
  GridWindow id_;
  GridWindow parent_;
};

class PropertyGridCore::SplitterHandlers : public SplitterEvents {
 public:
  explicit SplitterHandlers(PropertyGridCore& core) : core_(core) {}
  void LocationChanged(CSplitter& splitter) override;
  void SplitterDblClick(CSplitter& splitter) override;

 private:
  PropertyGridCore& core_;
};

// The segments of a category path: split at the separator (matched without
// case), trimmed, empty ones dropped.
std::vector<std::u16string> CategorySegments(const std::u16string& path, const std::u16string& separator);

// Calls f for each row in display order until it returns false.
template <class F>
void PropertyGridCore::ForEachDisplayRow(F&& f) const {
  for (CNodeRef row = FirstDisplayRow(); row; row = row->NextVisible())
    if (!f(row)) return;
}

// A step whose error goes through the error display.
template <class F>
void PropertyGridCore::Guarded(F&& step) {
  try {
    step();
  } catch (const px::automation::AutomationError& e) {
    DisplayErrorBox(e);
  } catch (const std::exception& e) {
    DisplayErrorBox(px::automation::AutomationError(0, u"ZkProp", px::utf8_to_utf16(e.what())));
  }
}

template <class F>
void PropertyGridCore::AtInputBoundary(F&& body) {
  try {
    body();
  } catch (const std::exception& e) {
    ReportInputError(e);
  }
}

}  // namespace zkprop
