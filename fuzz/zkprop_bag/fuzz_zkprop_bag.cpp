// Loads the property grid's saved settings from a property bag made of
// arbitrary bytes, then adds rows, lays them out and saves again; loads a
// colour picker from the same bag, without and with its drop-down, and saves
// it. Records: one byte naming the key (the grid's keys, junk names, then the
// picker's keys), one byte naming the kind of value, then the value's bytes.
// A refused value must only be logged.
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

#include "ColorPicker.h"
#include "PropertyGridCore.h"
#include "automation/PropertyBag.h"
#include "gdi/Bitmap.h"

using namespace zkprop;
using namespace px::automation;

namespace {

// A record's first byte is taken modulo kKeyCount, so with these 58 entries a byte of 60 picks
// entry 2, "Appearance". The picker's keys follow the grid's, so one input can feed both loaders.
const char16_t* const kKeys[] = {
    u"ActiveView", u"AlphabeticTabCaption", u"Appearance", u"BackColor", u"BorderStyle", u"CategorizedTabCaption",
    u"CategoryAppearance", u"CategoryBackColor", u"CategoryBold", u"CategoryForeColor", u"CategorySeparator",
    u"CustomSort", u"DefaultCategory", u"Font", u"ForeColor", u"Grid", u"Headers", u"HighlightBackColor",
    u"HighlightForeColor", u"Indentation", u"LineColor", u"NameCaption", u"Picture", u"PictureLayout",
    u"PropertyBackColor", u"PropertyForeColor", u"ReadOnly", u"ShowDescription", u"ShowTabs", u"ShowToolTip",
    u"Sorted", u"SortOnHeaderClick", u"SortOrder", u"TreeStyle", u"ValueCaption", u"ReadOnlyPropertyColor",
    u"RecordsetToolbar", u"InspectionDepth", u"Unicode", u"junk", u"", u"INDENTATION",
    // the colour picker's own
    u"ActiveTab", u"Backcolor", u"Forecolor", u"HighlightColor", u"PaletteBackColor", u"PaletteTabCaption",
    u"SystemTabCaption", u"SystemBackColor", u"SelectedColor", u"ToolTipBackColor", u"ToolTipForeColor",
    u"CustomColor0", u"CustomColor1", u"CustomColor7", u"CustomColor15", u"CustomColor16"};
constexpr size_t kKeyCount = sizeof(kKeys) / sizeof(kKeys[0]);

// Reads the input in order. Reading past the end yields zeros, so a record cut short still
// produces a whole key and value.
struct Reader {
  const uint8_t* data;
  size_t size;
  size_t at = 0;
  bool more() const { return at < size; }
  // Past the end this returns 0 and leaves at unchanged, so more() stays false.
  uint8_t byte() { return at < size ? data[at++] : 0; }
  template <class T>
  T raw() {
    T v{};
    uint8_t buf[sizeof(T)] = {};
    for (auto& b : buf) b = byte();
    std::memcpy(&v, buf, sizeof(T));
    return v;
  }
};

// The kind byte modulo 14 picks the value's kind, and 13 falls to the default NaN double. For
// example, kind byte 22 gives 22 % 14 = 8, a string whose length byte modulo 24 allows 0 to 23
// units.
Variant ReadValue(Reader& r) {
  switch (r.byte() % 14) {
    case 0: return Variant();
    case 1: return Variant::Null();
    case 2: return Variant::Missing();
    case 3: return Variant(r.byte() % 2 == 0);
    case 4: return Variant(r.raw<int16_t>());
    case 5: return Variant(r.raw<int32_t>());
    case 6: return Variant(r.raw<float>());
    case 7: return Variant(r.raw<double>());
    case 8: {
      std::u16string s;
      for (size_t n = r.byte() % 24; n > 0; --n) s.push_back(r.raw<char16_t>());
      return Variant(s);
    }
    case 9: {
      auto font = StdFont::Create();
      // Any exception from the fuzzed size is swallowed, so the record still yields a font.
      try {
        font->SetSize(r.raw<float>());
      } catch (...) {
      }
      font->SetBold(r.byte() % 2 == 0);
      return Variant(font);
    }
    // Each side is 1 + byte % 40, so the bitmap is never empty and never wider or taller than 40.
    case 10: return Variant(Picture::FromBitmap(px::gdi::CreateBitmap(1 + r.byte() % 40, 1 + r.byte() % 40, 1, 32)));
    case 11: return Variant::Nothing();
    case 12: return Variant(DateValue{r.raw<double>()});
    default: return Variant(std::numeric_limits<double>::quiet_NaN());
  }
}

// The ambient font comes from the site's own StdFont. Change notices and log lines are dropped, so
// a refused value leaves no trace beyond the log call.
struct Site : ControlSite {
  StdFontRef font = StdFont::Create();
  StdFontRef AmbientFont() const override { return font; }
  void PropertyChanged(std::u16string_view) override {}
  void DebugLog(std::u16string_view) override {}
};

// Fixed measures so that layout depends only on the input: text is 7 per unit wide and 13 high
// ("One" is 21 x 13), and a row is the font size plus 5.
struct Metrics : GridMetrics {
  px::gdi::Point TextExtent(std::u16string_view t, const StdFontRef&, bool, bool) override {
    return {static_cast<int32_t>(t.size()) * 7, 13};
  }
  int32_t AgHeight(const StdFontRef& f) override { return static_cast<int32_t>(f->Size()) + 5; }
  int32_t WrappedTextHeight(std::u16string_view t, const StdFontRef&, int32_t) override {
    return static_cast<int32_t>(t.size());
  }
  int32_t VScrollWidth() override { return 17; }
  int32_t FrameThickness() override { return 4; }
};

struct DropDownMetrics : ColorDropDownMetrics {
  // Uses the same 7-per-unit, 13-high text measure as the grid.
  Extent MeasureText(std::u16string_view t) override { return {static_cast<int32_t>(t.size()) * 7, 13}; }
  int32_t ScrollBarWidth() override { return 17; }
};

// Every call does nothing, and the window handle is 0.
struct DropDownView : ColorDropDownView {
  void Loaded() override {}
  void ShowDropDown() override {}
  void HideDropDown() override {}
  void ApplyGeometry() override {}
  void SetScrollBarVisible(bool) override {}
  void SetScrollBarValue(int32_t) override {}
  void RepaintTabs() override {}
  void RepaintArea() override {}
  void RepaintAreaRect(const px::gdi::Rect&) override {}
  void ApplyLook() override {}
  px::WindowHandle Handle() override { return 0; }
  void SetTooltipTool(const px::gdi::Rect&, std::u16string_view) override {}
  void PlaceTooltip(const px::gdi::Rect&, float) override {}
};

struct PickerView : ColorPickerView {
  DropDownMetrics metrics;
  DropDownView view;
  std::unique_ptr<ColorDropDown> dd;
  // Builds the drop-down on first request and keeps it for the view's lifetime. HasDropDown
  // reports whether that has happened yet.
  ColorDropDown& DropDown() override {
    if (!dd) dd = std::make_unique<ColorDropDown>(view, metrics);
    return *dd;
  }
  bool HasDropDown() const override { return dd != nullptr; }
  void SetDropDownFont(const StdFont&) override {}
  void SetDropDownToolTipColors(OLE_COLOR, OLE_COLOR) override {}
  px::gdi::Rect ScreenRect() override { return {0, 0, 100, 20}; }
  int32_t ScreenBottom() override { return 600; }
  void MoveDropDown(px::gdi::Point) override {}
  void TakeFocus() override {}
  void Refresh() override {}
};

// Reads the picker from the same bag as the grid, shows its drop-down, saves into a bag that is
// then dropped, and calls Ending last.
void LoadPicker(MemoryPropertyBag& bag, Site& site, bool withDropDown) {
  PickerView view;
  ColorPickerModel picker(view);
  picker.SetSite(&site);
  // Only with withDropDown is ShowDropDown(false) called before reading, so the properties are
  // also read with the drop-down already requested.
  if (withDropDown) picker.ShowDropDown(false);
  picker.ReadProperties(bag);
  picker.ShowDropDown(true);
  MemoryPropertyBag out;
  picker.WriteProperties(out);
  picker.Ending();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Reader r{data, size};
  MemoryPropertyBag bag;
  while (r.more()) {
    // Keys may repeat across records, and every record goes into the bag until the input runs out.
    const char16_t* key = kKeys[r.byte() % kKeyCount];
    bag.WriteProperty(key, ReadValue(r), Variant::Missing());
  }
  Site site;
  Metrics metrics;
  PropertyGridCore grid(nullptr, nullptr, nullptr);
  grid.SetSite(&site);
  grid.SetMetrics(&metrics);
  grid.ReadProperties(bag);
  // Any AutomationError from adding rows or expanding the category is caught, so layout and saving
  // still run.
  try {
    grid.Properties()->Add(u"One", 1, u"A|B");
    grid.Properties()->Add(u"Two", u"x", u"");
    grid.Properties()->Add(u"Three", 3.5, u"A");
    grid.ExpandCategory(u"A|B", true);
  } catch (const AutomationError&) {
  }
  grid.UpdateScrollBar();
  grid.UpdateVisibleNodes();
  // Passes a negative divider position on purpose.
  grid.SetColumnDivider(-1);
  MemoryPropertyBag out;
  // The saved bag is dropped, because only the save path itself is exercised.
  grid.WriteProperties(out);
  LoadPicker(bag, site, false);
  LoadPicker(bag, site, true);
  return 0;
}
