// The colour picker's logic without a window: the value text and tab of a
// colour, the properties and their notifications, the relays of the
// drop-down's events, opening by mouse and Alt+Down, the layout, the placing
// of the drop-down and the saved settings.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ColorPicker.h"
#include "automation/AutomationError.h"
#include "automation/ControlSite.h"
#include "automation/PropertyBag.h"

namespace zkprop::test_zkprop_colorpicker {
namespace {

using px::automation::MemoryPropertyBag;
using px::automation::RecordingControlSite;
using px::automation::Variant;
using px::gdi::Point;
using px::gdi::Rect;
using Log = std::vector<std::string>;

// The captions measure 30 and 35 wide and every other text 15, all 10 high, so the drop-down comes
// out 106 px wide, as in the window test.
struct FakeMetrics final : ColorDropDownMetrics {
  Extent MeasureText(std::u16string_view text) override {
    if (text == u"Palette") return {30, 10};
    if (text == u"System") return {35, 10};
    return {15, 10};
  }
  int32_t ScrollBarWidth() override { return 17; }
};

// Records only ShowDropDown, as "shown" in the picker's log. log must be set before the drop-down
// is shown, which the Picker constructor does.
struct FakeDropDownView final : ColorDropDownView {
  Log* log = nullptr;
  void Loaded() override {}
  void ShowDropDown() override { log->push_back("shown"); }
  void HideDropDown() override {}
  void ApplyGeometry() override {}
  void SetScrollBarVisible(bool) override {}
  void SetScrollBarValue(int32_t) override {}
  void RepaintTabs() override {}
  void RepaintArea() override {}
  void RepaintAreaRect(const Rect&) override {}
  void ApplyLook() override {}
  px::WindowHandle Handle() override { return 1; }
  void SetTooltipTool(const Rect&, std::u16string_view) override {}
  void PlaceTooltip(const Rect&, float) override {}
};

// Serves as both the model's view and its listener, so view calls and relayed events land in one
// log in the order they happen.
struct Picker final : ColorPickerView, ColorPickerListener {
  Log log;
  FakeMetrics metrics;
  FakeDropDownView ddView;
  std::unique_ptr<ColorDropDown> dd;
  Rect screenRect{100, 200, 300, 220};
  int32_t screenBottom = 1000;
  Point movedTo{-1, -1};
  RecordingControlSite site;
  // Declared last so that the site, metrics and view are built before the model, which takes *this
  // in its initializer.
  ColorPickerModel model{*this};

  Picker() {
    ddView.log = &log;
    model.SetListener(this);
    model.SetSite(&site);
    model.InitProperties();
    // Whatever InitProperties recorded is cleared, leaving each test only the effects of its own
    // calls.
    site.Clear();
    log.clear();
  }
  // --- ColorPickerView ---
  ColorDropDown& DropDown() override {
    // The drop-down is made on first request only; HasDropDown lets tests see whether an action
    // made it.
    if (!dd) dd = std::make_unique<ColorDropDown>(ddView, metrics);
    return *dd;
  }
  bool HasDropDown() const override { return dd != nullptr; }
  void SetDropDownFont(const px::automation::StdFont&) override {}
  void SetDropDownToolTipColors(OLE_COLOR, OLE_COLOR) override {}
  Rect ScreenRect() override { return screenRect; }
  int32_t ScreenBottom() override { return screenBottom; }
  void MoveDropDown(Point at) override { movedTo = at; }
  void TakeFocus() override { log.push_back("focus"); }
  void Refresh() override {}
  // --- ColorPickerListener ---
  void TabChanged() override { log.push_back("TabChanged"); }
  void SelectedColorChanged() override { log.push_back("SelectedColorChanged"); }
  void PaletteOpened() override { log.push_back("PaletteOpened"); }
  void PaletteClosed() override { log.push_back("PaletteClosed"); }
};

std::vector<std::u16string> Changed(const RecordingControlSite& s) { return s.Changed(); }

TEST(ColorPicker, ValueTextAndTabOfTheSelectedColour) {
  struct Case {
    OLE_COLOR color;
    std::u16string text;
    int32_t tab;
  };
  // The value text is "&H", eight hex digits and "&". For these values the tab is 1 when the high
  // bit is set and 0 otherwise.
  const Case cases[] = {{0xFF, u"&H000000FF&", 0},
                        {0x80000005, u"&H80000005&", 1},
                        {0, u"&H00000000&", 0},
                        {0xFFFFFFFF, u"&HFFFFFFFF&", 1}};
  for (const auto& c : cases) {
    Picker p;
    p.model.SetSelectedColor(c.color);
    EXPECT_EQ(p.model.ValueText(), c.text);
    EXPECT_EQ(p.model.ActiveTab(), c.tab);
  }
  // A new control shows button face on the palette tab.
  Picker p;
  // Although 0x8000000F has the high bit set, a new control starts on tab 0, and setting that same
  // colour again leaves it there.
  EXPECT_EQ(p.model.ValueText(), u"&H8000000F&");
  EXPECT_EQ(p.model.ActiveTab(), 0);
  // The current colour raises and notifies nothing; another notifies the tab only when it changes.
  p.model.SetSelectedColor(0x8000000F);
  EXPECT_TRUE(p.log.empty());
  EXPECT_TRUE(Changed(p.site).empty());
  // The move to 0x80000005 switches the tab to 1 and notifies ActiveTab before SelectedColor. The
  // next system colour keeps tab 1, so only SelectedColor is notified.
  p.model.SetSelectedColor(0x80000005);
  EXPECT_EQ(p.log, Log{"SelectedColorChanged"});
  EXPECT_EQ(Changed(p.site), (std::vector<std::u16string>{u"ActiveTab", u"SelectedColor"}));
  p.site.Clear();
  p.model.SetSelectedColor(0x80000006);
  EXPECT_EQ(Changed(p.site), (std::vector<std::u16string>{u"SelectedColor"}));
}

TEST(ColorPicker, DropDownEventsAreRelayed) {
  Picker p;
  p.model.SetSelectedColor(0xFF);
  // Opening hands the drop-down the model's colour and the model as owner, raises PaletteOpened,
  // and then shows it.
  p.model.ShowDropDown(true);
  EXPECT_EQ(p.log, (Log{"SelectedColorChanged", "PaletteOpened", "shown"}));
  EXPECT_EQ(p.dd->SelectedColor, 0xFFu);
  EXPECT_EQ(p.dd->Owner(), &p.model);
  p.log.clear();
  // Another colour: the event twice.
  p.dd->AreaMouseMove(30, 6);
  p.dd->AreaMouseUp(ColorDropDown::kLeftButton);
  EXPECT_EQ(p.log, (Log{"focus", "PaletteClosed", "SelectedColorChanged", "SelectedColorChanged"}));
  EXPECT_EQ(p.model.SelectedColor(), 0xC0E0FFu);
  // The same colour: once.
  p.log.clear();
  p.model.ShowDropDown(true);
  p.log.clear();
  p.dd->AreaMouseMove(30, 6);
  // 13 is Return. With the colour unchanged, the single SelectedColorChanged comes before the
  // focus and the close.
  p.dd->KeyDown(13);
  EXPECT_EQ(p.log, (Log{"SelectedColorChanged", "focus", "PaletteClosed"}));
  // A tab switch raises TabChanged and leaves ActiveTab.
  p.model.ShowDropDown(true);
  p.log.clear();
  // x 60 lies on the second tab of the strip.
  p.dd->TabStripMouseDown(ColorDropDown::kLeftButton, 60, 7);
  EXPECT_EQ(p.log, Log{"TabChanged"});
  EXPECT_EQ(p.model.ActiveTab(), 0);
  // A custom colour notifies its key.
  p.site.Clear();
  p.model.SetCustomColor(3, 0x123456);
  // The notified key is "CustomColor" followed by the index.
  EXPECT_EQ(Changed(p.site), std::vector<std::u16string>{u"CustomColor3"});
  EXPECT_EQ(p.model.CustomColor(3), 0x123456u);
}

TEST(ColorPicker, OpensOnAPressOutsideItsPartsAndOnAltDownOnly) {
  Picker p;
  p.model.MouseDown(true);  // on the colour box or the value text
  EXPECT_FALSE(p.HasDropDown());
  EXPECT_FALSE(p.model.Pressed());
  // 40 is the Down key and 115 is F4, and the shift values are masks (1 Shift, 2 Ctrl, 4 Alt). So
  // Down alone, Down with Shift+Alt (5) or with Ctrl (2), and F4 all return false and open
  // nothing.
  for (auto [key, shift] : {std::pair<int16_t, int16_t>{40, 0}, {40, 5}, {115, 0}, {40, 2}})
    EXPECT_FALSE(p.model.KeyDown(key, shift));
  EXPECT_FALSE(p.HasDropDown());
  // Only Down with Alt alone (4) is handled: it returns true and opens the drop-down.
  EXPECT_TRUE(p.model.KeyDown(40, 4));
  EXPECT_TRUE(p.dd->Shown());
  p.dd->CloseForm();
  // A press outside the box and the text opens the drop-down and stays pressed until MouseUp.
  p.model.MouseDown(false);
  EXPECT_TRUE(p.model.Pressed());
  EXPECT_TRUE(p.dd->Shown());
  p.model.MouseUp();
  EXPECT_FALSE(p.model.Pressed());
}

TEST(ColorPicker, LayoutAndPlacingTheDropDown) {
  // For width 152, height 27, button 17 and text height 13: the box is inset 2 to 25, the text
  // runs from 27 to 152 − 17 = 135 and sits at (27 − 13) / 2 = 7, and the button fills the last 17
  // px.
  const ColorPickerLayout l = LayoutColorPicker(152, 27, 17, 13);
  EXPECT_EQ(l.box, (Rect{2, 2, 25, 25}));
  EXPECT_EQ(l.text, (Rect{27, 7, 135, 20}));
  EXPECT_EQ(l.button, (Rect{135, 0, 152, 27}));
  // At 10 × 3 the box shrinks to nothing, the text to zero width, and the button is clamped to the
  // whole control.
  const ColorPickerLayout tiny = LayoutColorPicker(10, 3, 17, 13);
  EXPECT_EQ(tiny.box, (Rect{2, 2, 2, 2}));
  EXPECT_EQ(tiny.text.right - tiny.text.left, 0);
  EXPECT_EQ(tiny.button, (Rect{0, 0, 10, 3}));

  // Below the control, the drop-down would end at 220 + 180 = 400, which does not fit a screen
  // bottom of 400, so it goes above at 200 − 180 = 20. With 401 it fits below at 220, and x = 300
  // − 150 aligns the right edges.
  EXPECT_EQ(PlaceDropDown({100, 200, 300, 220}, 400, 150, 180), (Point{150, 20}));
  EXPECT_EQ(PlaceDropDown({100, 200, 300, 220}, 401, 150, 180), (Point{150, 220}));
  Picker p;
  p.screenBottom = 401;
  p.model.ShowDropDown(true);
  // The drop-down is 106 wide and 121 high, so it sits right-aligned at 194 and fits below, since
  // 220 + 121 < 401.
  EXPECT_EQ(p.movedTo, (Point{300 - 106, 220}));
}

TEST(ColorPicker, PropertiesCheckTheirValuesAndNotifyTheirNames) {
  Picker p;
  // Indices 28 and −1 raise automation error 9 when read, and throw when written too.
  for (int32_t bad : {28, -1}) {
    try {
      (void)p.model.SystemColorName(bad);
      ADD_FAILURE();
    } catch (const px::automation::AutomationError& e) {
      EXPECT_EQ(e.number(), 9);
    }
    EXPECT_THROW(p.model.SetSystemColorName(bad, u"x"), px::automation::AutomationError);
  }
  p.model.SetSystemColorName(15, u"Face");
  EXPECT_EQ(p.model.SystemColorName(15), u"Face");
  // The reset restores the default names, such as "Button Face" for 15.
  p.model.ResetSystemColorsNames();
  EXPECT_EQ(p.model.SystemColorName(15), u"Button Face");

  p.model.SetPaletteBackColor(0xFF);
  p.model.SetSystemBackColor(0xFF);
  p.model.SetBackColor(0xFF);
  p.model.SetForeColor(0xFF);
  p.model.SetBackColor(0xFF);  // unchanged: nothing
  // The notified names differ from the setters: PaletteColor, SystemPaletteColor, Backcolor and
  // Forecolor.
  EXPECT_EQ(Changed(p.site), (std::vector<std::u16string>{u"PaletteColor", u"SystemPaletteColor", u"Backcolor",
                                                         u"Forecolor"}));
  // 2 and −1 fail with error 380, while 40000, past the 16-bit range, fails with 6 instead.
  for (auto [value, number] : {std::pair{2, 380}, std::pair{-1, 380}, std::pair{40000, 6}}) {
    try {
      p.model.SetAppearance(value);
      ADD_FAILURE();
    } catch (const px::automation::AutomationError& e) {
      EXPECT_EQ(e.number(), number);
    }
    EXPECT_THROW(p.model.SetBorderStyle(value), px::automation::AutomationError);
  }
  // The failed sets leave the defaults 0 and 1.
  EXPECT_EQ(p.model.Appearance(), 0);
  EXPECT_EQ(p.model.BorderStyle(), 1);
  // The font: the live object, set by copying.
  const auto f = px::automation::StdFont::Create(u"Arial", 12);
  const auto own = p.model.Font();
  p.model.SetFont(f);
  // SetFont copies f's settings into the model's own font, so the pointer returned before is still
  // the one returned after, and it now reads Arial.
  EXPECT_EQ(p.model.Font(), own);
  EXPECT_EQ(own->Name(), u"Arial");
}

TEST(ColorPicker, SavedSettings) {
  {
    Picker p;
    MemoryPropertyBag bag;
    p.model.WriteProperties(bag);
    // With only defaults set, the font is the one entry stored.
    EXPECT_EQ(bag.Count(), 1u);
    EXPECT_TRUE(bag.Contains(u"Font"));
    p.model.SetBackColor(0xFF);
    p.model.WriteProperties(bag);
    EXPECT_TRUE(bag.Contains(u"Backcolor"));
    Picker q;
    q.model.ReadProperties(bag);
    EXPECT_EQ(q.model.BackColor(), 0xFFu);
  }
  {
    // The reads in table order, then the custom colours; a custom colour read
    // before the drop-down exists is dropped.
    Picker p;
    MemoryPropertyBag bag;
    // The arguments are the value and the default. This custom colour is read while no drop-down
    // exists, and so it is lost.
    bag.WriteProperty(u"CustomColor2", Variant(int32_t(0xFF)), Variant(int32_t(0xFFFFFF)));
    bag.SetRecording(true);
    p.model.ReadProperties(bag);
    std::vector<std::u16string> keys;
    for (const auto& c : bag.Calls()) keys.push_back(c.key);
    const std::vector<std::u16string> head = {
        u"Appearance",       u"ActiveTab",         u"Backcolor",         u"BorderStyle",   u"Font",
        u"Forecolor",        u"HighlightColor",    u"HighlightForeColor", u"PaletteBackColor",
        u"PaletteTabCaption", u"SystemTabCaption", u"SystemBackColor",   u"SelectedColor", u"ToolTipBackColor",
        u"ToolTipForeColor", u"Unicode"};
    // 16 table keys, then CustomColor0 to CustomColor15, make 32 reads.
    ASSERT_EQ(keys.size(), 32u);
    EXPECT_EQ(std::vector<std::u16string>(keys.begin(), keys.begin() + 16), head);
    EXPECT_EQ(keys[16], u"CustomColor0");
    EXPECT_EQ(keys[31], u"CustomColor15");
    p.model.ShowDropDown(false);  // makes the drop-down, shows nothing
    EXPECT_TRUE(p.HasDropDown());
    EXPECT_FALSE(p.dd->Shown());
    EXPECT_EQ(p.model.CustomColor(2), 0xFFFFFFu);
    EXPECT_TRUE(p.log.empty());
  }
  {
    Picker p;
    MemoryPropertyBag bag;
    bag.SetRecording(true);
    p.model.WriteProperties(bag);
    // Without a drop-down, no custom colour is written.
    for (const auto& c : bag.Calls()) EXPECT_EQ(c.key.find(u"CustomColor"), std::u16string::npos);
    p.model.ShowDropDown(true);
    p.model.SetCustomColor(2, 0xFF);
    MemoryPropertyBag out;
    out.SetRecording(true);
    p.model.WriteProperties(out);
    int customs = 0;
    // With a drop-down, all 16 custom keys are written, yet only the changed CustomColor2 ends up
    // stored.
    for (const auto& c : out.Calls()) customs += c.key.rfind(u"CustomColor", 0) == 0;
    EXPECT_EQ(customs, 16);
    EXPECT_TRUE(out.Contains(u"CustomColor2"));
    EXPECT_FALSE(out.Contains(u"CustomColor3"));
    // Read back into a picker whose drop-down exists.
    Picker q;
    // Making the drop-down first lets the custom colours read in take effect.
    q.model.ShowDropDown(false);
    q.model.ReadProperties(out);
    EXPECT_EQ(q.model.CustomColor(2), 0xFFu);
  }
  {
    // A text under "SelectedColor" is logged and skipped; later keys still apply.
    Picker p;
    MemoryPropertyBag bag;
    bag.WriteProperty(u"SelectedColor", Variant(std::u16string(u"red")), Variant(int32_t(0)));
    bag.WriteProperty(u"ToolTipForeColor", Variant(int32_t(0xFF)), Variant(int32_t(0)));
    p.model.ReadProperties(bag);
    // The text causes a type mismatch (13), reported through the site's log, and the default
    // 0x8000000F stays.
    EXPECT_EQ(p.model.SelectedColor(), 0x8000000Fu);
    EXPECT_EQ(p.model.ToolTipForeColor(), 0xFFu);
    ASSERT_EQ(p.site.Log().size(), 1u);
    EXPECT_EQ(p.site.Log()[0], u"ERR_WRITEPROP : Type mismatch : 13");
  }
}

TEST(ColorPicker, EndingClosesAnOpenDropDownWithoutEvents) {
  Picker p;
  p.model.ShowDropDown(true);
  p.log.clear();
  // Ending hides the open drop-down without raising PaletteClosed.
  p.model.Ending();
  EXPECT_FALSE(p.dd->Shown());
  EXPECT_TRUE(p.log.empty());
}

}  // namespace
}  // namespace zkprop::test_zkprop_colorpicker
