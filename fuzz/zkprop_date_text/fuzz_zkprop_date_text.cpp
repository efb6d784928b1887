// The date editor's texts on arbitrary UTF-16 input with the tests' fixed
// locale. Layout: UTF-16LE units cut at U+0000 into the fields "DateFormat",
// "CheckBox", "EnableMinValueCheck", "MinValue", "EnableMaxValueCheck",
// "MaxValue" and a value written to the editor as text; missing fields are
// empty. The translated format has balanced quotes; a switched-on bound reads
// as a date the picker can show and is written back as a text that reads as
// the same day; the editor's reset, value write and check never fail.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "DateEditor.h"
#include "FakeDateLocale.h"
#include "PropertyGridCore.h"

using namespace zkprop;
using namespace px::automation;

namespace {

struct Picker final : DatePicker {
  bool box = false, checked = true;
  DateParts date;
  void Create(CEditor::Window, bool b) override { box = b; }
  CEditor::Window Handle() override { return this; }
  CEditor::Window Parent() override { return nullptr; }
  bool HasCheckBox() const override { return box; }
  std::optional<DateParts> Date() const override {
    if (box && !checked) return std::nullopt;
    return date;
  }
  void SetDate(const DateParts& d, bool c) override {
    date = d;
    checked = c;
  }
  bool Visible() const override { return false; }
  void SetVisible(bool) override {}
  void OpenCalendar() override {}
  void HideCalendar() override {}
  void Move(int32_t, int32_t, int32_t, int32_t) override {}
  void SetFont(const StdFontRef&) override {}
  void SetFormat(const std::u16string& f) override {
    if (f.empty()) std::abort();
  }
  void SetColors(const CalendarColors&) override {}
  void FocusWindow(CEditor::Window) override {}
};

size_t Quotes(const std::u16string& s) {
  size_t n = 0;
  for (char16_t c : s) n += c == u'\'';
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::u16string text(size / 2, u'\0');
  if (!text.empty()) std::memcpy(text.data(), data, text.size() * 2);
  std::vector<std::u16string> fields(7);
  size_t f = 0;
  for (char16_t c : text) {
    if (c == u'\0') {
      if (++f == fields.size()) break;
      continue;
    }
    fields[f] += c;
  }
  const fakes::FakeDateLocale locale;

  const std::u16string qt = TranslateDateFormat(fields[0]);
  if (Quotes(qt) % 2 != 0) std::abort();
  if (DisplayFormatOf(fields[0], locale).empty()) std::abort();

  for (const std::u16string& t : fields) {
    const std::optional<DateValue> d = ReadDateText(t, locale);
    if (!d) continue;
    if (!SplitDate(*d)) std::abort();
    // The bound's text reads back as the same day.
    const std::optional<DateValue> again = ReadDateText(BoundText(*d, locale), locale);
    if (!again || SplitDate(*again)->day != SplitDate(*d)->day) std::abort();
  }

  PropertyGridCore grid{nullptr, nullptr, nullptr};
  grid.InitControl();
  CPropertyRef p = grid.Properties()->Add(u"P", Variant(), u"", u"", nullptr, true, zkDateEditor);
  static const char16_t* const kNames[] = {u"DateFormat", u"CheckBox", u"EnableMinValueCheck", u"MinValue",
                                           u"EnableMaxValueCheck", u"MaxValue"};
  for (size_t i = 0; i < 6; ++i) p->SetEditorParam(kNames[i], fields[i]);
  // Parameters that cannot be read fail with a type mismatch, nothing else.
  bool readable = true;
  try {
    const DateEditorSettings s = ReadDateEditorSettings(*p, locale);
    if (s.enableMinValueCheck && (!SplitDate(s.minValue) || BoundText(s.minValue, locale).empty())) std::abort();
    if (s.enableMaxValueCheck && (!SplitDate(s.maxValue) || BoundText(s.maxValue, locale).empty())) std::abort();
  } catch (const AutomationError& e) {
    if (e.number() != err::TypeMismatch) std::abort();
    readable = false;
  }

  auto picker = std::make_unique<Picker>();
  CDateEditor editor(std::move(picker), std::make_shared<fakes::FakeDateLocale>());
  editor.init(nullptr);
  try {
    editor.Reset(p, nullptr);
    if (!readable) std::abort();
  } catch (const AutomationError& e) {
    if (readable || e.number() != err::TypeMismatch) std::abort();
  }
  editor.SetValue(Variant(fields[6]));
  editor.ValidateDate();
  editor.Value();
  editor.Commit();  // no listener: nothing
  return 0;
}
