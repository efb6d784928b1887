// A bar that divides a container window into two panes. The splitter has no
// window of its own: its owner forwards the container's mouse, double-click and
// resize events. Locations and sizes are in the container's scale units.
#pragma once
#include <cstdint>

namespace zkprop {

// A pane window as the splitter moves it (parent units of the pane = the container's scale units).
class SplitterPane {
 public:
  virtual ~SplitterPane() = default;
  virtual double Width() const = 0;
  virtual double Height() const = 0;
  virtual void Move(double left, double top, double width, double height) = 0;
  virtual void SetVisible(bool visible) = 0;
};

// The container window: its scale size, its unit conversions, its mouse pointer
// and the drag line (drawn by the window layer where the splitter says).
class SplitterContainer {
 public:
  virtual ~SplitterContainer() = default;
  virtual double ScaleWidth() const = 0;
  virtual double ScaleHeight() const = 0;
  // Pixels to the container's units and back, along x or y.
  virtual double ScaleXFromPixels(double pixels) const = 0;
  virtual double ScaleYFromPixels(double pixels) const = 0;
  virtual double ScaleXToPixels(double units) const = 0;
  virtual double ScaleYToPixels(double units) const = 0;
  // 0 default arrow, 7 north-south arrows, 9 west-east arrows.
  virtual void SetMousePointer(int32_t pointer) = 0;
  // The drag line at `pixels` along the split axis: shown or erased.
  virtual void SetDragLine(bool shown, int32_t orientation, int32_t pixels) = 0;
  // The mouse captured and confined to the container during a drag.
  virtual void SetDragging(bool on) = 0;
};

class SplitterEvents {
 public:
  virtual ~SplitterEvents() = default;
  virtual void LocationChanged(class CSplitter& splitter) = 0;
  virtual void SplitterDblClick(class CSplitter& splitter) = 0;
};

class CSplitter {
 public:
  enum Pane : int32_t { kNoPane = 0, kLeftPane = 1, kRightPane = 2, kTopPane = 3, kBottomPane = 4 };

  explicit CSplitter(SplitterEvents* events = nullptr) : events_(events) {}

  // Binds the container and the panes (pane1 left/top, pane2 right/bottom); the
  // bar takes the sizing-frame thickness (pixels) in the container's units.
  void init(SplitterContainer* container, SplitterPane* pane1, SplitterPane* pane2, int32_t orientation,
            int32_t frameThicknessPixels);

  bool Locked() const { return locked_; }
  void SetLocked(bool v);
  int32_t Orientation() const { return orientation_; }
  void SetOrientation(int32_t v);
  int16_t SplitterbarSize() const { return barSize_; }
  void SetSplitterbarSize(int16_t v) { barSize_ = v; }
  float SplitterLocation() const { return location_; }
  // Clamped to the container; places the panes.
  void SetSplitterLocation(float v);

  void LayoutPanes();
  void ContainerDblClick();
  // Mouse events of the container: button 1 left; x and y in container units.
  void ContainerMouseDown(int16_t button, float x, float y);
  void ContainerMouseMove(float x, float y);
  void ContainerMouseUp(float x, float y);
  void ContainerResize();
  void UpdateCursor();
  // One pixel in the container's units along the split axis; 0 without a container.
  float MinPaneSize() const;
  void HidePane(int32_t pane);
  int32_t HiddenPane() const { return hiddenPane_; }
  SplitterContainer* GetContainer() const { return container_; }
  bool Dragging() const { return dragging_; }

 private:
  void DrawDragLine(float position);
  float Along(float x, float y) const { return orientation_ == 1 ? y : x; }

  SplitterEvents* events_;
  SplitterContainer* container_ = nullptr;
  SplitterPane* leftPane_ = nullptr;   // also the top pane
  SplitterPane* rightPane_ = nullptr;  // also the bottom pane
  int32_t hiddenPane_ = kNoPane;
  float location_ = 0;
  float previousLocation_ = 0;
  bool locked_ = false;
  bool dragging_ = false;
  int16_t barSize_ = 0;
  float dragLocation_ = 0;
  float lastMouse_ = 0;
  bool lineShown_ = false;
  int32_t orientation_ = 0;
};

}  // namespace zkprop
