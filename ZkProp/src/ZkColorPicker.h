// The one-line colour picker: a colour box, the colour's value text and a drop
// button, all painted by the widget itself, and the drop-down window it owns.
// The logic is ColorPickerModel's (core); this widget paints, lays out, takes
// the mouse and keys, and makes and places the drop-down.
#pragma once
#include <QPointer>
#include <QWidget>

#include <memory>

#include "ColorPicker.h"
#include "frmColorPicker.h"

namespace zkprop {

class ZkColorPicker final : public QWidget, private ColorPickerView {
 public:
  explicit ZkColorPicker(QWidget* parent = nullptr);
  ~ZkColorPicker() override;

  ColorPickerModel& Model() { return model_; }
  const ColorPickerModel& Model() const { return model_; }
  void SetListener(ColorPickerListener* listener) { model_.SetListener(listener); }
  // Handed to the drop-down (now and when it is made); null gives the Qt dialog.
  void SetColorDialog(px::ColorDialogHost* host);
  // Measures for the drop-down (tests); null gives its font's.
  void SetDropDownMetrics(ColorDropDownMetrics* metrics);
  // The scroll-bar width b and the value text's height (tests); 0 reads the style and the font.
  void SetMetricsForTest(int32_t scrollBarWidth, int32_t textHeight);

  // The drop-down window; null until the first ShowDropDown.
  frmColorPicker* DropDownWindow() const { return dropDown_.get(); }
  // Where the parts are, in the widget's pixels.
  ColorPickerLayout PartsLayout() const;
  // The frame's thickness: 0 without a border, 2 (3-D) or 1 (flat) with one.
  int32_t FrameThickness() const;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  // --- ColorPickerView ---
  ColorDropDown& DropDown() override;
  bool HasDropDown() const override { return dropDown_ != nullptr; }
  void SetDropDownFont(const px::automation::StdFont& font) override;
  void SetDropDownToolTipColors(OLE_COLOR back, OLE_COLOR fore) override;
  px::gdi::Rect ScreenRect() override;
  int32_t ScreenBottom() override;
  void MoveDropDown(px::gdi::Point at) override;
  void TakeFocus() override;
  void Refresh() override { update(); }

  int32_t ScrollBarWidth() const;
  int32_t TextHeight() const;

  std::unique_ptr<frmColorPicker> dropDown_;
  px::ColorDialogHost* dialog_ = nullptr;
  ColorDropDownMetrics* dropDownMetrics_ = nullptr;
  int32_t scrollBarWidth_ = 0;
  int32_t textHeight_ = 0;
  int fontListener_ = 0;
  ColorPickerModel model_;
};

}  // namespace zkprop
