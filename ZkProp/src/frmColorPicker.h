// The colour picker's drop-down window: a frameless tool window on top of
// the others, holding the tab strip, the body with its 1 px border, the colour
// area and the scroll bar of the System tab. It is kept hidden between
// openings; the logic is ColorDropDown's (core), which this window shows,
// feeds with the input and measures for.
#pragma once
#include <QPointer>
#include <QWidget>

#include <memory>

#include "ColorDropDown.h"
#include "EventTap.h"
#include "QtColorDialogHost.h"
#include "automation/StdFont.h"
#include "zkprop/CTooltip.h"

class QScrollBar;

namespace zkprop {

class frmColorPicker final : public QWidget,
                             private ColorDropDownView,
                             private ColorDropDownMetrics,
                             private px::ui::EventTapListener {
 public:
  explicit frmColorPicker(QWidget* parent = nullptr);
  ~frmColorPicker() override;

  // The logic, with the public fields (SelectedColor, the colours and captions).
  ColorDropDown& Core() { return core_; }
  const ColorDropDown& Core() const { return core_; }
  void SetListener(ColorDropDownListener* listener) { core_.SetListener(listener); }
  // The colour dialog; null gives the Qt dialog back.
  void SetColorDialog(px::ColorDialogHost* host);
  // Measures by these metrics instead of the font's (tests); null gives the font's back.
  void SetMetrics(ColorDropDownMetrics* metrics) { metrics_ = metrics; }

  // --- members of the control ---
  int32_t ActiveTab() const { return core_.ActiveTab(); }
  void SetActiveTab(int32_t tab) { core_.SetActiveTab(tab); }
  // The window's own font object; the control copies its attributes into it.
  const px::automation::StdFontRef& Font() const { return font_; }
  OLE_COLOR ForeColor() const { return core_.ForeColor(); }
  void SetForeColor(OLE_COLOR c) { core_.SetForeColor(c); }
  OLE_COLOR BackColor() const { return core_.BackColor(); }
  void SetBackColor(OLE_COLOR c) { core_.SetBackColor(c); }
  void Showform(ColorDropDownOwner* owner) { core_.Showform(owner); }
  void CloseForm() { core_.CloseForm(); }
  void UpdateInfo(ColorDropDownOwner* owner) { core_.UpdateInfo(owner); }
  void RecalculateSize() { core_.RecalculateSize(); }
  OLE_COLOR GetCustomColor(int32_t index) const { return core_.GetCustomColor(index); }
  void SetCustomColor(int32_t index, OLE_COLOR color) { core_.SetCustomColor(index, color); }
  void SetToolTipBackColor(OLE_COLOR c);
  void SetToolTipForeColor(OLE_COLOR c);
  OLE_COLOR GetToolTipBackColor();
  OLE_COLOR GetToolTipForeColor();
  bool isColorDialog() const { return core_.isColorDialog(); }
  bool Unicode() const { return core_.Unicode(); }
  void SetUnicode(bool v) { core_.SetUnicode(v); }

  // The window lost activation (the window system's deactivation arrives here too).
  void Deactivate() { core_.Deactivated(); }

  // The parts, for the control and tests.
  QWidget* TabContainer() const;
  QWidget* Container() const;
  QWidget* PaletteContainer() const;
  QScrollBar* VScrollBar() const { return scroll_; }
  CTooltip* Tooltip() const { return tooltip_.get(); }

 protected:
  bool event(QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  class Part;

  // --- ColorDropDownView ---
  void Loaded() override;
  void ShowDropDown() override;
  void HideDropDown() override;
  void ApplyGeometry() override;
  void SetScrollBarVisible(bool visible) override;
  void SetScrollBarValue(int32_t value) override;
  void RepaintTabs() override;
  void RepaintArea() override;
  void RepaintAreaRect(const px::gdi::Rect& r) override;
  void ApplyLook() override;
  px::WindowHandle Handle() override;
  void SetTooltipTool(const px::gdi::Rect& r, std::u16string_view text) override;
  void PlaceTooltip(const px::gdi::Rect& r, float indent) override;
  // --- ColorDropDownMetrics ---
  Extent MeasureText(std::u16string_view text) override;
  int32_t ScrollBarWidth() override;
  // --- EventTapListener: the key preview ---
  bool TappedEvent(QWidget* widget, QEvent* event) override;

  void CreateToolTip();

  px::automation::StdFontRef font_;
  ColorDropDownMetrics* metrics_ = nullptr;
  std::unique_ptr<px::QtColorDialogHost> qtDialog_;
  ColorDropDown core_;
  Part* strip_ = nullptr;
  Part* body_ = nullptr;
  Part* area_ = nullptr;
  QScrollBar* scroll_ = nullptr;
  std::unique_ptr<CTooltip> tooltip_;
};

}  // namespace zkprop
