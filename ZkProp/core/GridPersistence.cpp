// The control's saved settings: defaults for a new instance, reading and writing
// the 39 keys in their fixed order, each through the setting's own let.
#include <cmath>
#include <exception>
#include <functional>
#include <string>

#include "Cp1252.h"
#include "GridWindowNode.h"
#include "SystemColors.h"
#include "automation/AutomationError.h"

namespace zkprop {

using namespace px::automation;
using namespace gridunits;

namespace {

// A stored value of the wrong kind is refused like a value its let refuses.
[[noreturn]] void WrongKind() { Raise(err::TypeMismatch, u"ZkProp"); }

// A value that is not a number is refused as a type mismatch, the same way a let would refuse it.
int32_t AsInt(const Variant& v) {
  if (!v.isNumber()) WrongKind();
  return v.toInt32();
}
OLE_COLOR AsColor(const Variant& v) {
  if (!v.isNumber()) WrongKind();
  // A colour is the 32 bits of its number; a larger value is out of range.
  const double d = v.toDouble();
  if (!(d >= -2147483648.0 && d <= 4294967295.0)) Raise(err::Overflow, u"ZkProp");
  // Rounding follows the current mode, which by default takes halves to even, so 2.5 gives 2.
  const double r = std::nearbyint(d);
  // Negatives go through int32 so that their bits are kept. This is what lets colour() write
  // values above 2147483647 as negative int32 and read them back unchanged.
  return r < 0 ? static_cast<OLE_COLOR>(static_cast<int32_t>(r)) : static_cast<OLE_COLOR>(static_cast<uint32_t>(r));
}
bool AsBool(const Variant& v) {
  if (!v.isNumber()) WrongKind();
  return v.toBool();
}
float AsSingle(const Variant& v) {
  if (!v.isNumber()) WrongKind();
  return static_cast<float>(v.toDouble());
}
std::u16string AsText(const Variant& v) {
  if (!v.isString()) WrongKind();
  return v.string();
}

// One saved setting: its key, its default, how the stored value is applied and
// how the current value is read for writing.
struct Setting {
  const char16_t* key;
  // A default is produced on each call, so reading it does not share state between reads.
  std::function<Variant()> defaultValue;
  std::function<void(const Variant&)> apply;
  std::function<Variant()> current;
};

}  // namespace

void PropertyGridCore::InitProperties() {
  // Each of the steps below is tried on its own, and a refused default is dropped without a log
  // line.
  InitControl();
  if (site_) ScaleModeFromUnits(site_->AmbientScaleUnits());
  if (site_)
    if (const StdFontRef ambient = site_->AmbientFont()) {
      // copyingFont_ is set only around the copy. FontChanged runs once afterwards, even when the
      // copy failed.
      copyingFont_ = true;
      try {
        CopyStdFont(*font_, *ambient);
      } catch (const std::exception&) {
      }
      copyingFont_ = false;
      FontChanged();
    }
  auto step = [&](auto&& f) {
    try {
      f();
    } catch (const std::exception&) {
    }
  };
  step([&] { LetActiveView(zkAlphabetic); });
  step([&] { LetAlphabeticTabCaption(u"Alphabetic"); });
  step([&] { LetAppearance(1); });
  step([&] { LetBackColor(kButtonFace); });
  step([&] { LetBorderStyle(zkNone); });
  step([&] { LetCategorizedTabCaption(u"Categorized"); });
  step([&] { LetCategoryAppearance(1); });
  step([&] { LetCategoryBackColor(kButtonFace); });
  step([&] { LetCategoryBold(true); });
  step([&] { LetCategoryForeColor(kButtonText); });
  step([&] { LetCategorySeparator(u"|"); });
  step([&] { LetCustomSort(false); });
  step([&] { LetDefaultCategory(u"Misc"); });
  step([&] { LetEnabled(true); });
  step([&] { LetForeColor(kButtonText); });
  step([&] { LetGrid(zkGridDotted); });
  step([&] { LetHeaders(zkHeaders3d); });
  step([&] { LetHighlightBackColor(kHighlight); });
  step([&] { LetHighlightForeColor(kHighlightText); });
  // Ten pixels, given in the control's scale units, which were just set from the ambient units.
  step([&] { LetIndentation(static_cast<float>(PixelsToScaleX(10))); });
  step([&] { LetLineColor(kButtonShadow); });
  step([&] { LetNameCaption(u"Property"); });
  step([&] { LetPropertyBackColor(kWindow); });
  step([&] { LetPropertyForeColor(kButtonText); });
  step([&] { LetReadOnlyPropertyColor(kGrayText); });
  step([&] { SetPicture(nullptr); });
  step([&] { LetPictureLayout(zkPictureCentered); });
  step([&] { LetReadOnly(false); });
  step([&] { LetTreeStyle(zkPlusMinusText); });
  step([&] { LetShowDescription(true); });
  step([&] { LetShowTabs(true); });
  step([&] { LetShowToolTip(true); });
  step([&] { LetSorted(false); });
  step([&] { LetSortOnHeaderClick(true); });
  step([&] { LetValueCaption(u"Value"); });
  step([&] { LetRecordsetToolbar(zkAutomatic); });
  // SortOrder and Unicode, both saved keys, get no let here, while Enabled gets one here but is
  // not a saved key.
  step([&] { LetInspectionDepth(1); });
}

namespace {
template <class Self>
std::vector<Setting> Settings(Self& g, const StdFontRef& ambientFont) {
  // Computed once when the list is built, from the scale mode in force at that moment.
  const float indentation = static_cast<float>(g.PixelsToScaleX(10));
  // A colour is stored as an int32, so values above 2147483647 become negative. AsColor maps them
  // back to the same bits.
  auto colour = [](OLE_COLOR c) { return [c] { return Variant(static_cast<int32_t>(c)); }; };
  auto value = [](Variant v) { return [v] { return v; }; };
  std::vector<Setting> s;
  s.push_back({u"ActiveView", value(0), [&](const Variant& v) { g.LetActiveView(AsInt(v)); },
               [&] { return Variant(g.ActiveView()); }});
  s.push_back({u"AlphabeticTabCaption", value(u"Alphabetic"),
               [&](const Variant& v) { g.LetAlphabeticTabCaption(AsText(v)); },
               [&] { return Variant(g.AlphabeticTabCaption()); }});
  s.push_back({u"Appearance", value(1), [&](const Variant& v) { g.LetAppearance(AsInt(v)); },
               [&] { return Variant(g.Appearance()); }});
  s.push_back({u"BackColor", colour(kButtonFace), [&](const Variant& v) { g.LetBackColor(AsColor(v)); },
               [&] { return Variant(g.BackColor()); }});
  s.push_back({u"BorderStyle", value(0), [&](const Variant& v) { g.LetBorderStyle(AsInt(v)); },
               [&] { return Variant(g.BorderStyle()); }});
  s.push_back({u"CategorizedTabCaption", value(u"Categorized"),
               [&](const Variant& v) { g.LetCategorizedTabCaption(AsText(v)); },
               [&] { return Variant(g.CategorizedTabCaption()); }});
  s.push_back({u"CategoryAppearance", value(1), [&](const Variant& v) { g.LetCategoryAppearance(AsInt(v)); },
               [&] { return Variant(g.CategoryAppearance()); }});
  s.push_back({u"CategoryBackColor", colour(kButtonFace),
               [&](const Variant& v) { g.LetCategoryBackColor(AsColor(v)); },
               [&] { return Variant(g.CategoryBackColor()); }});
  s.push_back({u"CategoryBold", value(true), [&](const Variant& v) { g.LetCategoryBold(AsBool(v)); },
               [&] { return Variant(g.CategoryBold()); }});
  s.push_back({u"CategoryForeColor", colour(kButtonText),
               [&](const Variant& v) { g.LetCategoryForeColor(AsColor(v)); },
               [&] { return Variant(g.CategoryForeColor()); }});
  s.push_back({u"CategorySeparator", value(u"|"), [&](const Variant& v) { g.LetCategorySeparator(AsText(v)); },
               [&] { return Variant(g.CategorySeparator()); }});
  s.push_back({u"CustomSort", value(false), [&](const Variant& v) { g.LetCustomSort(AsBool(v)); },
               [&] { return Variant(g.CustomSort()); }});
  s.push_back({u"DefaultCategory", value(u"Misc"), [&](const Variant& v) { g.LetDefaultCategory(AsText(v)); },
               [&] { return Variant(g.DefaultCategory()); }});
  // The default is the ambient font given to Settings. A stored value that is not a StdFont object
  // is refused.
  s.push_back({u"Font", [ambientFont] { return Variant(ambientFont); },
               [&](const Variant& v) {
                 const auto font = v.objectAs<StdFont>();
                 if (!font) WrongKind();
                 g.SetFont(font);
               },
               [&] { return Variant(g.Font()); }});
  s.push_back({u"ForeColor", colour(kButtonText), [&](const Variant& v) { g.LetForeColor(AsColor(v)); },
               [&] { return Variant(g.ForeColor()); }});
  s.push_back({u"Grid", value(2), [&](const Variant& v) { g.LetGrid(AsInt(v)); },
               [&] { return Variant(g.Grid()); }});
  s.push_back({u"Headers", value(2), [&](const Variant& v) { g.LetHeaders(AsInt(v)); },
               [&] { return Variant(g.Headers()); }});
  s.push_back({u"HighlightBackColor", colour(kHighlight),
               [&](const Variant& v) { g.LetHighlightBackColor(AsColor(v)); },
               [&] { return Variant(g.HighlightBackColor()); }});
  s.push_back({u"HighlightForeColor", colour(kHighlightText),
               [&](const Variant& v) { g.LetHighlightForeColor(AsColor(v)); },
               [&] { return Variant(g.HighlightForeColor()); }});
  s.push_back({u"Indentation", value(indentation), [&](const Variant& v) { g.LetIndentation(AsSingle(v)); },
               [&] { return Variant(g.Indentation()); }});
  s.push_back({u"LineColor", colour(kButtonShadow), [&](const Variant& v) { g.LetLineColor(AsColor(v)); },
               [&] { return Variant(g.LineColor()); }});
  s.push_back({u"NameCaption", value(u"Property"), [&](const Variant& v) { g.LetNameCaption(AsText(v)); },
               [&] { return Variant(g.NameCaption()); }});
  s.push_back({u"Picture", [] { return Variant(); },
               [&](const Variant& v) {
                 // Empty clears the picture. A null object also reaches SetPicture as null, but a
                 // non-null object that is not a Picture is refused.
                 if (v.isEmpty()) return g.SetPicture(nullptr);
                 if (!v.isObject()) WrongKind();
                 const auto picture = v.objectAs<Picture>();
                 if (v.object() && !picture) WrongKind();
                 g.SetPicture(picture);
               },
               // No picture is written as nothing at all.
               [&] { return g.BackgroundPicture() ? Variant(g.BackgroundPicture()) : Variant(); }});
  s.push_back({u"PictureLayout", value(0), [&](const Variant& v) { g.LetPictureLayout(AsInt(v)); },
               [&] { return Variant(g.PictureLayout()); }});
  s.push_back({u"PropertyBackColor", colour(kWindow), [&](const Variant& v) { g.LetPropertyBackColor(AsColor(v)); },
               [&] { return Variant(g.PropertyBackColor()); }});
  s.push_back({u"PropertyForeColor", colour(kButtonText),
               [&](const Variant& v) { g.LetPropertyForeColor(AsColor(v)); },
               [&] { return Variant(g.PropertyForeColor()); }});
  s.push_back({u"ReadOnly", value(false), [&](const Variant& v) { g.LetReadOnly(AsBool(v)); },
               [&] { return Variant(g.ReadOnly()); }});
  s.push_back({u"ShowDescription", value(true), [&](const Variant& v) { g.LetShowDescription(AsBool(v)); },
               [&] { return Variant(g.ShowDescription()); }});
  s.push_back({u"ShowTabs", value(true), [&](const Variant& v) { g.LetShowTabs(AsBool(v)); },
               [&] { return Variant(g.ShowTabs()); }});
  s.push_back({u"ShowToolTip", value(true), [&](const Variant& v) { g.LetShowToolTip(AsBool(v)); },
               [&] { return Variant(g.ShowToolTip()); }});
  s.push_back({u"Sorted", value(false), [&](const Variant& v) { g.LetSorted(AsBool(v)); },
               [&] { return Variant(g.Sorted()); }});
  s.push_back({u"SortOnHeaderClick", value(true), [&](const Variant& v) { g.LetSortOnHeaderClick(AsBool(v)); },
               [&] { return Variant(g.SortOnHeaderClick()); }});
  s.push_back({u"SortOrder", value(0), [&](const Variant& v) { g.LetSortOrder(AsInt(v)); },
               [&] { return Variant(g.SortOrder()); }});
  s.push_back({u"TreeStyle", value(1), [&](const Variant& v) { g.LetTreeStyle(AsInt(v)); },
               [&] { return Variant(g.TreeStyle()); }});
  s.push_back({u"ValueCaption", value(u"Value"), [&](const Variant& v) { g.LetValueCaption(AsText(v)); },
               [&] { return Variant(g.ValueCaption()); }});
  s.push_back({u"ReadOnlyPropertyColor", colour(kGrayText),
               [&](const Variant& v) { g.LetReadOnlyPropertyColor(AsColor(v)); },
               [&] { return Variant(g.ReadOnlyPropertyColor()); }});
  s.push_back({u"RecordsetToolbar", value(0), [&](const Variant& v) { g.LetRecordsetToolbar(AsInt(v)); },
               [&] { return Variant(g.RecordsetToolbar()); }});
  // Stored as a 16-bit integer, while AsInt accepts any number on reading.
  s.push_back({u"InspectionDepth", value(static_cast<int16_t>(1)),
               [&](const Variant& v) { g.LetInspectionDepth(AsInt(v)); },
               [&] { return Variant(g.InspectionDepth()); }});
  s.push_back({u"Unicode", value(false), [&](const Variant& v) { g.LetUnicode(AsBool(v)); },
               [&] { return Variant(g.Unicode()); }});
  return s;
}

// Runs a step; a failure is logged as "ERR_WRITEPROP : " description " : " number.
template <class F>
void Logged(ControlSite* site, F&& step) {
  // The number is written in decimal, with 0 for exceptions that are not automation errors.
  try {
    step();
  } catch (const AutomationError& e) {
    if (site)
      site->DebugLog(u"ERR_WRITEPROP : " + e.description() + u" : " + px::utf8_to_utf16(std::to_string(e.number())));
  } catch (const std::exception& e) {
    if (site) site->DebugLog(u"ERR_WRITEPROP : " + px::utf8_to_utf16(e.what()) + u" : 0");
  }
}
}  // namespace

void PropertyGridCore::ReadProperties(PropertyBag& bag) {
  // Each step is logged on failure and the next one still runs. A missing key gets its default,
  // and OnResize runs after every setting is applied.
  Logged(site_, [&] { InitControl(); });
  // Fetched once and used as the Font default.
  const StdFontRef ambient = site_ ? site_->AmbientFont() : nullptr;
  for (const Setting& s : Settings(*this, ambient)) {
    Logged(site_, [&] { s.apply(bag.ReadProperty(s.key, s.defaultValue())); });
  }
  Logged(site_, [&] { OnResize(); });
}

void PropertyGridCore::WriteProperties(PropertyBag& bag) {
  // A null ambient font is passed because the font's default is replaced below anyway.
  for (const Setting& s : Settings(*this, nullptr)) {
    // The font is always written: its default is no object.
    const Variant fallback = std::u16string_view(s.key) == u"Font" ? Variant::Nothing() : s.defaultValue();
    Logged(site_, [&] { bag.WriteProperty(s.key, s.current(), fallback); });
  }
}

}  // namespace zkprop
