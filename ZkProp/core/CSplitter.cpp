/*
 * Keeps one bar position between two panes inside a container and places the panes around it.
 * After init, every change of location goes through SetSplitterLocation, which clamps it to the
 * container's extent along the split axis and then calls LayoutPanes to move and show the panes.
 * Orientation 1 stacks the panes top and bottom with the location along y; any other value puts
 * them side by side along x. A drag runs from ContainerMouseDown through ContainerMouseMove to
 * ContainerMouseUp, and only the release stores the new location. The container, panes and event
 * sink are held as raw pointers that the splitter does not delete.
 */
#include "CSplitter.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "automation/Numbers.h"

namespace zkprop {

namespace {
// Rounds halves to even and saturates to the int16 range, so 40000.5 gives 32767; NaN and
// infinities give 0.
int16_t ToInt16(double v) {
  if (!std::isfinite(v)) return 0;
  v = px::automation::RoundHalfEven(v);
  return static_cast<int16_t>(std::clamp(v, -32768.0, 32767.0));
}
// NaN gives 0, and anything beyond ±3.0e38 is clamped so the float cast stays in range.
float ToSingle(double v) {
  if (std::isnan(v)) return 0;
  return static_cast<float>(std::clamp(v, -3.0e38, 3.0e38));
}
}  // namespace

void CSplitter::init(SplitterContainer* container, SplitterPane* pane1, SplitterPane* pane2, int32_t orientation,
                     int32_t frameThicknessPixels) {
  container_ = container;
  leftPane_ = pane1;
  rightPane_ = pane2;
  if (!container_) return;
  // A new splitter stands vertical: the frame thickness is taken across x.
  barSize_ = orientation_ == 1 ? ToInt16(container_->ScaleYFromPixels(frameThicknessPixels))
                               : ToInt16(container_->ScaleXFromPixels(frameThicknessPixels));
  // Half the extent less the bar: with orientation 0, a height of 300 and a bar of 4 this gives
  // 146. SetOrientation below clamps it and lays out the panes only when the orientation differs
  // from the current one.
  location_ = ToSingle((orientation == 0 ? container_->ScaleHeight() : container_->ScaleWidth()) / 2 - barSize_);
  SetOrientation(orientation);
}

void CSplitter::SetLocked(bool v) {
  locked_ = v;
  UpdateCursor();
}

void CSplitter::SetOrientation(int32_t v) {
  if (v != orientation_) {
    float carried = 0;
    if (container_) {
      const double w = container_->ScaleWidth(), h = container_->ScaleHeight();
      // along and across are taken under the old orientation, so the location keeps its share of
      // the container. With width 400, height 300 and location 200 under orientation 0, switching
      // to orientation 1 gives 300 * 200 / 400 = 150.
      const double along = orientation_ == 1 ? h : w, across = orientation_ == 1 ? w : h;
      carried = along != 0 ? ToInt16(across * location_ / along) : 0;
    }
    orientation_ = v;
    // Clamped to the new axis and the panes moved; previousLocation_ takes the old value if the
    // location changed.
    SetSplitterLocation(carried);
  }
  UpdateCursor();
}

void CSplitter::SetSplitterLocation(float v) {
  const float old = location_;
  if (container_) {
    const double extent = orientation_ == 1 ? container_->ScaleHeight() : container_->ScaleWidth();
    const double bar = barSize_, min = MinPaneSize();
    // NaN falls to the minimum of one pixel.
    if (std::isnan(v)) v = static_cast<float>(min);
    // Each pane keeps at least min. With extent 400, bar 4 and min 1, a value of 500 becomes 395
    // and 0 becomes 1; when the container is too small for both panes, the lower bound wins.
    if (v >= min && v < extent - bar - min)
      location_ = v;
    else if (v >= min)
      location_ = ToSingle(std::max(extent - bar - min, min));
    else
      location_ = static_cast<float>(min);
  }
  // Only a real change is remembered, so a double-click returns to the last different location.
  if (location_ != old) previousLocation_ = old;
  LayoutPanes();
}

void CSplitter::LayoutPanes() {
  if (!container_) return;
  const double sw = std::max(0.0, container_->ScaleWidth()), sh = std::max(0.0, container_->ScaleHeight());
  const double l = location_, s = barSize_;
  // A hidden pane hands the whole container to the other one. kLeftPane and kTopPane both name the
  // first pane, and any other nonzero value names the second. No LocationChanged event is raised
  // on this path.
  if (hiddenPane_ != kNoPane) {
    SplitterPane* hidden = hiddenPane_ == kLeftPane || hiddenPane_ == kTopPane ? leftPane_ : rightPane_;
    SplitterPane* other = hidden == leftPane_ ? rightPane_ : leftPane_;
    if (hidden) hidden->SetVisible(false);
    if (other) {
      other->Move(0, 0, sw, sh);
      other->SetVisible(true);
    }
    return;
  }
  if (orientation_ == 1) {
    if (leftPane_) {
      leftPane_->Move(0, 0, sw, std::max(0.0, l));
      leftPane_->SetVisible(true);
    }
    if (rightPane_) {
      // The second pane starts after the bar and takes what is left, never a negative size.
      rightPane_->Move(0, s + l, sw, std::max(0.0, sh - (s + l)));
      rightPane_->SetVisible(true);
    }
  } else {
    if (leftPane_) {
      leftPane_->Move(0, 0, std::max(0.0, l), sh);
      leftPane_->SetVisible(true);
    }
    if (rightPane_) {
      rightPane_->Move(s + l, 0, std::max(0.0, sw - (s + l)), sh);
      rightPane_->SetVisible(true);
    }
  }
  if (events_) events_->LocationChanged(*this);
}

void CSplitter::ContainerDblClick() {
  // Other orientations pass the double-click to the event sink. Under orientation 1,
  // SetSplitterLocation stores the current location as previous, so repeated double-clicks
  // alternate between the two locations.
  if (orientation_ != 1) {
    if (events_) events_->SplitterDblClick(*this);
  } else if (!locked_) {
    SetSplitterLocation(previousLocation_);
  }
}

void CSplitter::ContainerMouseDown(int16_t button, float x, float y) {
  // Only button 1 starts a drag; a drag already running, or a locked bar, ignores the press.
  if (button != 1 || dragging_ || locked_ || !container_) return;
  container_->SetDragging(true);
  dragging_ = true;
  // The drag works on a copy, and the real location stays untouched until release.
  dragLocation_ = location_;
  lastMouse_ = Along(x, y);
  DrawDragLine(dragLocation_);
}

void CSplitter::ContainerMouseMove(float x, float y) {
  if (!dragging_) return;
  // Drawing at the old place erases the line; it is then drawn again at the place moved by the
  // mouse delta.
  DrawDragLine(dragLocation_);
  const float at = Along(x, y);
  dragLocation_ += at - lastMouse_;
  lastMouse_ = at;
  DrawDragLine(dragLocation_);
}

void CSplitter::ContainerMouseUp(float x, float y) {
  if (!dragging_) return;
  DrawDragLine(dragLocation_);
  dragLocation_ += Along(x, y) - lastMouse_;
  // Only here is the dragged location clamped and stored, so a drag beyond the container ends at
  // the nearest limit.
  SetSplitterLocation(dragLocation_);
  dragging_ = false;
  if (container_) container_->SetDragging(false);
}

void CSplitter::ContainerResize() {
  if (!container_) return;
  double sum, extent;
  if (orientation_ == 1) {
    // The current pane sizes plus the bar give the extent the location was laid out for. For
    // example, 196 + 4 + 200 = 400; a new width of 600 then moves a location of 196 to 600 * 196 /
    // 400 = 294.
    sum = (leftPane_ ? leftPane_->Height() : 0) + barSize_ + (rightPane_ ? rightPane_->Height() : 0);
    extent = container_->ScaleHeight();
  } else {
    sum = (leftPane_ ? leftPane_->Width() : 0) + barSize_ + (rightPane_ ? rightPane_->Width() : 0);
    extent = container_->ScaleWidth();
  }
  // Panes and bar of no size keep no proportion: the location goes through the clamp again.
  SetSplitterLocation(sum > 0 ? ToSingle(extent * location_ / sum) : location_);
}

void CSplitter::UpdateCursor() {
  if (!container_) return;
  container_->SetMousePointer(locked_ ? 0 : orientation_ == 1 ? 7 : 9);
}

float CSplitter::MinPaneSize() const {
  if (!container_) return 0;
  // One pixel along the split axis, as converted by the container.
  return ToSingle(orientation_ == 1 ? container_->ScaleYFromPixels(1) : container_->ScaleXFromPixels(1));
}

void CSplitter::HidePane(int32_t pane) {
  // Hiding the pane that is already hidden does nothing; kNoPane shows both panes again.
  if (pane == hiddenPane_) return;
  hiddenPane_ = pane;
  LayoutPanes();
}

void CSplitter::DrawDragLine(float position) {
  if (!container_) return;
  // Drawn twice at one place, the line is gone again.
  lineShown_ = !lineShown_;
  // The position goes to the container in pixels along the split axis, rounded to int16.
  const double px = orientation_ == 1 ? container_->ScaleYToPixels(position) : container_->ScaleXToPixels(position);
  container_->SetDragLine(lineShown_, orientation_, ToInt16(px));
}

}  // namespace zkprop
