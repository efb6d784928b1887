// The date editor on a scripted picker and a fixed locale: the format
// translation, date texts and bounds, the parameters, what Value reads before
// and after the user changes the picker, the check and the keys.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Cp1252.h"
#include "DateEditor.h"
#include "FakeDateLocale.h"
#include "PropertyGridCore.h"
#include "automation/AutomationError.h"

namespace test_zkprop_dateeditor {

using namespace zkprop;
using namespace px::automation;

namespace {

// Converts the editor's UTF-16 texts to UTF-8, so comparisons and failure messages show plain
// text.
std::string U8(std::u16string_view s) { return px::utf16_to_utf8(s); }

// A picker double that keeps each setting it is given in public fields and appends its visible
// actions (Create, Show, Hide, calendar, focus) to the shared log, so tests can check both state
// and order.
struct Picker : DatePicker {
  std::vector<std::string>* log = nullptr;
  int windows = 0;  // windows made so far; the handle is the window's number
  // checked starts true and Create ticks it again, so a newly made box stays ticked until SetDate
  // or a test clears it.
  bool checkBox = false, checked = true, visible = false;
  DateParts date;
  std::u16string format;
  CalendarColors colors;
  StdFontRef font;
  void* parent = nullptr;
  void* focused = nullptr;
  int x = 0, y = 0, w = 0, h = 0;
  // Logging is optional: with no log attached the picker still keeps its state but records no
  // actions.
  void Log(std::string s) {
    if (log) log->push_back(std::move(s));
  }
  // Each Create counts one more window, records the parent and the box choice, ticks the box and
  // drops the font, so a test can see whether the editor gives its font to a picker it has just
  // made again.
  void Create(CEditor::Window p, bool box) override {
    ++windows;
    parent = p;
    checkBox = box;
    checked = true;
    font.reset();
    Log(box ? "Create box" : "Create");
  }
  // The handle is the window count cast to a pointer: null before the first Create, then 1, 2, 3
  // and so on, so editor->hwnd() can be matched against the newest window.
  CEditor::Window Handle() override { return windows ? reinterpret_cast<void*>(static_cast<intptr_t>(windows)) : nullptr; }
  CEditor::Window Parent() override { return parent; }
  bool HasCheckBox() const override { return checkBox; }
  // An unticked check box reads as no date; without a box the stored date is returned whatever
  // checked holds.
  std::optional<DateParts> Date() const override {
    if (checkBox && !checked) return std::nullopt;
    return date;
  }
  // The tick only changes when a box exists, matching how Date ignores it otherwise.
  void SetDate(const DateParts& d, bool c) override {
    date = d;
    if (checkBox) checked = c;
  }
  bool Visible() const override { return visible; }
  void SetVisible(bool v) override {
    visible = v;
    Log(v ? "Show" : "Hide");
  }
  void OpenCalendar() override { Log("OpenCalendar"); }
  void HideCalendar() override { Log("HideCalendar"); }
  // Keeps the integer rectangle the editor passes on, so the rounding of the editor's float Move
  // can be checked.
  void Move(int32_t a, int32_t b, int32_t c, int32_t d) override { x = a, y = b, w = c, h = d; }
  void SetFont(const StdFontRef& f) override { font = f; }
  void SetFormat(const std::u16string& f) override { format = f; }
  void SetColors(const CalendarColors& c) override { colors = c; }
  // Keeps the window that got the focus, so the key test can confirm that the focus went to the
  // editor's container.
  void FocusWindow(CEditor::Window window) override {
    focused = window;
    Log("Focus container");
  }
};

// Sends the listener's commit and cancel notifications to the same log as the picker actions; log
// must be set before any edit ends.
struct Events : CEditorListenerEvents {
  std::vector<std::string>* log = nullptr;
  void CommitEdit(CEditor*) override { log->push_back("CommitEdit"); }
  void CancelEdit(CEditor*) override { log->push_back("CancelEdit"); }
};

using Params = std::vector<std::pair<std::u16string, std::u16string>>;

// A grid that makes date-editor rows, a date editor built on the scripted picker with its own fake
// locale, and a listener whose events land in the shared log.
struct DateEditorTest : ::testing::Test {
  std::vector<std::string> log;
  // With no host, view or message box, the grid only creates properties and holds their editor
  // parameters.
  PropertyGridCore grid{nullptr, nullptr, nullptr};
  fakes::FakeDateLocale locale;
  // A non-owning pointer kept after the picker moves into the editor, so tests can read and script
  // it for as long as editor lives.
  Picker* picker = nullptr;
  std::unique_ptr<CDateEditor> editor;
  Events events;
  CEditorListener listener{&events};
  // Its address is the container window given to init; the picker's parent is checked against it.
  int container = 0;

  DateEditorTest() {
    grid.InitControl();
    auto p = std::make_unique<Picker>();
    picker = p.get();
    picker->log = &log;
    events.log = &log;
    editor = std::make_unique<CDateEditor>(std::move(p), std::make_shared<fakes::FakeDateLocale>());
    // init makes the first picker window ("Create") under the container, and it has to run before
    // any Reset.
    editor->init(&container);
  }
  // Adds a new date-editor row named P0, P1 and so on by the current count, so each call gets its
  // own property. It sets the parameters in order and resets the editor on that row with the
  // fixture's listener.
  CPropertyRef Reset(const Params& params = {}, const Variant& value = Variant()) {
    CPropertyRef p = grid.Properties()->Add(u"P" + px::utf8_to_utf16(std::to_string(grid.Properties()->Count())),
                                            value, u"", u"", nullptr, true, zkDateEditor);
    // Parameters are set before Reset because Reset is the step that reads them.
    for (const auto& [n, v] : params) p->SetEditorParam(n, v);
    editor->Reset(p, &listener);
    return p;
  }
  // "pass", or the refusal's message.
  std::string Commit() {
    // A refusal must carry the invalid-value number and the "ZkProp" source, and its description
    // is the returned text.
    try {
      editor->Commit();
      return "pass";
    } catch (const AutomationError& e) {
      EXPECT_EQ(e.number(), err::InvalidPropertyValue);
      EXPECT_EQ(e.source(), u"ZkProp");
      return U8(e.description());
    }
  }
};

// Each case pairs a picker format with the Qt format TranslateDateFormat must give. For example,
// tt and t both become AP, gg and a lone y vanish, X letters are dropped, a quoted quote is
// doubled, and an unclosed quote is closed before the next code.
TEST(DateFormat, PickerCodesBecomeQtCodes) {
  struct Case {
    const char16_t* picker;
    const char16_t* qt;
  };
  for (const Case& c : std::vector<Case>{
           {u"dd/MM/yyyy HH:mm", u"dd/MM/yyyy HH:mm"},
           {u"d dd ddd dddd M MM MMM MMMM yy yyyy", u"d dd ddd dddd M MM MMM MMMM yy yyyy"},
           {u"h:mm tt", u"h:mm AP"},
           {u"hh:mm:ss t", u"hh:mm:ss AP"},
           {u"H:m:s", u"H:m:s"},
           {u"'Day' d", u"'Day' d"},
           {u"gg yyyy", u" yyyy"},
           {u"y/M/d", u"/M/d"},
           {u"XX dd XXX", u" dd "},
           {u"dd 'o''clock'", u"dd 'o''clock'"},
           {u"''yy", u"''''yy"},
           {u"'unclosed d", u"'unclosed' 'd'"},
           // Letters that are no picker code stay text (Qt would read z, a and A as codes).
           {u"dd z a A", u"dd 'z' 'a' 'A'"},
           {u"ddddd", u"ddddd"},
           {u"", u""},
       }) {
    EXPECT_EQ(U8(TranslateDateFormat(c.picker)), U8(c.qt)) << U8(c.picker);
  }
}

// The fake locale's short date is dd/MM/yyyy. A format that is empty, blank, or empty after
// translation (gg alone vanishes) falls back to it; any other format is only trimmed.
TEST(DateFormat, AnEmptyOrEmptiedFormatIsTheLocalesShortDate) {
  const fakes::FakeDateLocale locale;
  EXPECT_EQ(U8(DisplayFormatOf(u"", locale)), "dd/MM/yyyy");
  EXPECT_EQ(U8(DisplayFormatOf(u"  ", locale)), "dd/MM/yyyy");
  EXPECT_EQ(U8(DisplayFormatOf(u"gg", locale)), "dd/MM/yyyy");
  EXPECT_EQ(U8(DisplayFormatOf(u" dd/MM/yyyy HH:mm ", locale)), "dd/MM/yyyy HH:mm");
}

// Texts are read in the locale's day/month/year form, with an optional time and surrounding
// spaces, or as ISO year-month-day. An impossible day, hour 25, plain text or year 0099 gives no
// date.
TEST(DateTexts, ReadInEitherFormAndWrittenInTheLocales) {
  const fakes::FakeDateLocale locale;
  struct Case {
    const char16_t* text;
    std::optional<DateValue> date;
  };
  for (const Case& c : std::vector<Case>{
           {u"31/05/2024", MakeDate(2024, 5, 31)},
           {u" 1/5/2024 ", MakeDate(2024, 5, 1)},
           {u"31/05/2024 14:30", MakeDate(2024, 5, 31, 14, 30)},
           {u"2024-05-31", MakeDate(2024, 5, 31)},
           {u"2024-05-31 14:30:15", MakeDate(2024, 5, 31, 14, 30, 15)},
           {u"", std::nullopt},
           {u"abc", std::nullopt},
           {u"31/02/2024", std::nullopt},
           {u"31/05/2024 25:00", std::nullopt},
           {u"01/01/0099", std::nullopt},
       }) {
    const std::optional<DateValue> d = ReadDateText(c.text, locale);
    // ASSERT ends the loop at the first mismatch in presence, so c.date is never dereferenced when
    // it is empty.
    ASSERT_EQ(d.has_value(), c.date.has_value()) << U8(c.text);
    if (d) {
      // Dates are compared by serial number alone.
      EXPECT_EQ(d->serial, c.date->serial) << U8(c.text);
    }
  }
  // BoundText writes the locale form and adds hours and minutes only when the date has a time
  // part.
  EXPECT_EQ(U8(BoundText(MakeDate(2024, 5, 31), locale)), "31/05/2024");
  EXPECT_EQ(U8(BoundText(MakeDate(2024, 5, 31, 14, 30), locale)), "31/05/2024 14:30");
}

TEST(DateBounds, BothBoundsAreInclusiveAndDatesBefore1900OrderByTime) {
  const fakes::FakeDateLocale locale;
  // A bound only applies when its enable flag is set alongside it.
  DateEditorSettings s;
  s.enableMinValueCheck = true;
  s.minValue = MakeDate(2024, 5, 1);
  s.enableMaxValueCheck = true;
  s.maxValue = MakeDate(2024, 5, 31, 14, 30);
  EXPECT_FALSE(CheckDate(s, MakeDate(2024, 5, 1), locale));
  // The max bound is 31 May 14:30, so 31 May at midnight is inside it, while 1 June is outside and
  // named in the message.
  EXPECT_FALSE(CheckDate(s, MakeDate(2024, 5, 31), locale));
  EXPECT_EQ(U8(*CheckDate(s, MakeDate(2024, 4, 30), locale)), "Entered date is less than 01/05/2024");
  EXPECT_EQ(U8(*CheckDate(s, MakeDate(2024, 6, 1), locale)), "Entered date is greater than 31/05/2024 14:30");
  // 29 Dec 1899 12:00 is -1.5, before 06:00 (-1.25) as a number but after it in time.
  EXPECT_TRUE(DateBefore(MakeDate(1899, 12, 29, 6), MakeDate(1899, 12, 29, 12)));
  // Across whole days the day still orders first: 28 Dec 23:00 comes before midnight on 29 Dec.
  EXPECT_TRUE(DateBefore(MakeDate(1899, 12, 28, 23), MakeDate(1899, 12, 29)));
  EXPECT_FALSE(DateBefore(MakeDate(1899, 12, 29, 12), MakeDate(1899, 12, 29, 6)));
}

// A parameter that cannot be read fails Reset with a type mismatch at the step
// that reads it: a bad "CheckBox" before the picker is made again, a bad switch
// or bound before the format and colours are applied. Bounds of the row
// edited before are not left in force.
TEST_F(DateEditorTest, ParametersThatDoNotReadFailTheReset) {
  // The first row leaves a min check in force and a "yyyy" format, so the cases below can show
  // that neither survives a failed Reset.
  Reset({{u"EnableMinValueCheck", u"True"}, {u"MinValue", u"01/05/2024"}, {u"DateFormat", u"yyyy"}});
  ASSERT_TRUE(editor->Settings().enableMinValueCheck);
  struct Case {
    Params params;
    bool withBox;  // the picker has a check box afterwards
  };
  // Each case holds one unreadable value; withBox says whether CheckBox had already read as true
  // before the failure.
  const Case cases[] = {
      {{{u"CheckBox", u"maybe"}, {u"DateFormat", u"dd MMM"}}, false},
      {{{u"CheckBox", u" "}}, false},
      {{{u"CheckBox", u"True"}, {u"EnableMinValueCheck", u"sometimes"}}, true},
      {{{u"CheckBox", u"True"}, {u"EnableMaxValueCheck", u"yes"}}, true},
      {{{u"CheckBox", u"True"}, {u"EnableMinValueCheck", u"True"}, {u"MinValue", u"not a date"}}, true},
      {{{u"CheckBox", u"True"}, {u"EnableMinValueCheck", u"-1"}, {u"MinValue", u""}}, true},
      {{{u"CheckBox", u"True"}, {u"EnableMaxValueCheck", u"1"}, {u"MaxValue", u"31/02/2024"}}, true},
  };
  for (const Case& c : cases) {
    // Names the case in failure output by its first parameter's value and its last parameter's
    // name.
    const std::string name = U8(c.params.front().second) + " / " + U8(c.params.back().first);
    // A marker that survives only if the failing Reset stops before the step that applies the
    // format.
    picker->format = u"untouched";
    const int windows = picker->windows;
    const bool box = picker->checkBox;
    // Runs Reset and hands back its error; if nothing is thrown, a number-0 error comes back,
    // which then fails the type-mismatch check.
    const AutomationError e = [&] {
      try {
        Reset(c.params);
      } catch (const AutomationError& x) {
        return x;
      }
      return AutomationError(0, u"", u"");
    }();
    EXPECT_EQ(e.number(), err::TypeMismatch) << name;
    EXPECT_EQ(e.source(), u"ZkProp") << name;
    // A new window is expected only when the box setting read differs from the picker's current
    // one. In this case order that happens once, at the first case with a box.
    EXPECT_EQ(picker->windows, windows + (c.withBox != box ? 1 : 0)) << name;
    EXPECT_EQ(picker->checkBox, c.withBox ? true : box) << name;
    EXPECT_EQ(U8(picker->format), "untouched") << name;
    // Both switches read off after each failure, so the earlier row's min check is not carried
    // over.
    EXPECT_FALSE(editor->Settings().enableMinValueCheck) << name;
    EXPECT_FALSE(editor->Settings().enableMaxValueCheck) << name;
  }
  // Empty switches are off, and a bound whose check is off is not read.
  Reset({{u"CheckBox", u""}, {u"EnableMinValueCheck", u"False"}, {u"MinValue", u"not a date"}, {u"MaxValue", u"x"}});
  EXPECT_FALSE(editor->Settings().checkBox);
  EXPECT_FALSE(editor->Settings().enableMinValueCheck);
  // Without DateFormat the picker gets the locale's short date.
  EXPECT_EQ(U8(picker->format), "dd/MM/yyyy");
  // A Reset that succeeds gives the picker its calendar colours; these are the values it must
  // receive.
  EXPECT_EQ(picker->colors.title, 0xD77800u);
  EXPECT_EQ(picker->colors.titleText, 0xFFFFFFu);
  EXPECT_EQ(picker->colors.trailingText, 0x6D6D6Du);
}

TEST_F(DateEditorTest, ParametersThatReadSetTheChecks) {
  // Switches read without case ("TRUE", "false") and as "1"; the format is trimmed before it is
  // stored and passed to the picker.
  Reset({{u"CheckBox", u"TRUE"},
         {u"DateFormat", u" dd MMM "},
         {u"EnableMinValueCheck", u"1"},
         {u"MinValue", u"01/05/2024"},
         {u"EnableMaxValueCheck", u"false"},
         {u"MaxValue", u"31/05/2024"}});
  EXPECT_TRUE(editor->Settings().checkBox);
  EXPECT_EQ(U8(editor->Settings().format), "dd MMM");
  EXPECT_TRUE(editor->Settings().enableMinValueCheck);
  EXPECT_EQ(editor->Settings().minValue.serial, MakeDate(2024, 5, 1).serial);
  EXPECT_FALSE(editor->Settings().enableMaxValueCheck);
  EXPECT_EQ(U8(picker->format), "dd MMM");
}

TEST_F(DateEditorTest, ThePickerIsMadeAgainOnlyWhenTheCheckBoxSettingChangesAndKeepsTheFont) {
  // init made one window under the container and nothing else.
  EXPECT_EQ(picker->parent, &container);
  EXPECT_EQ(log, (std::vector<std::string>{"Create"}));
  const StdFontRef font = StdFont::Create(u"Arial", 12);
  editor->SetFont(font);
  editor->SetFont(nullptr);  // none is ignored
  ASSERT_TRUE(picker->font);
  Reset();
  // A Reset without CheckBox matches the first picker, so no window is made.
  EXPECT_EQ(picker->windows, 1);
  Reset({{u"CheckBox", u"True"}});
  // Turning the box on remakes the picker under the same parent, and the editor hands it the kept
  // font again.
  EXPECT_EQ(picker->windows, 2);
  EXPECT_TRUE(picker->checkBox);
  EXPECT_EQ(picker->parent, &container);
  ASSERT_TRUE(picker->font);
  EXPECT_EQ(picker->font->Name(), u"Arial");
  EXPECT_NE(picker->font, font);  // the editor keeps a copy: the grid reuses its font object
  Reset({{u"CheckBox", u"True"}});
  // The same box setting again makes no window.
  EXPECT_EQ(picker->windows, 2);
  Reset();
  // Turning the box off makes a third window without a box.
  EXPECT_EQ(picker->windows, 3);
  EXPECT_FALSE(picker->checkBox);
  EXPECT_EQ(editor->hwnd(), picker->Handle());
}

TEST_F(DateEditorTest, ValueReadsTheLoadedValueUntilThePickerChanges) {
  const Variant withTime(MakeDate(2024, 5, 31, 14, 30));
  Reset();
  editor->SetValue(withTime);
  EXPECT_EQ(picker->date, (DateParts{2024, 5, 31, 14, 30, 0}));
  // While the picker is untouched, Value returns the loaded variant exactly, time included.
  EXPECT_EQ(editor->Value(), withTime);
  // A change and its undoing: the loaded value again.
  picker->date.day = 30;
  // Once the picker differs, Value takes only its day, month and year: the picker still holds
  // 14:30, yet the result is 30 May at midnight.
  EXPECT_EQ(editor->Value(), Variant(MakeDate(2024, 5, 30)));
  picker->date.day = 31;
  // Back at 31, the parts match the loaded ones, so the loaded value with its time returns.
  EXPECT_EQ(editor->Value(), withTime);
  // A date text stays the text it was.
  editor->SetValue(Variant(u"2024-05-31"));
  // A text that reads as a date is shown, and while the picker matches, the same string variant
  // comes back.
  EXPECT_EQ(editor->Value(), Variant(u"2024-05-31"));
  // Changing only the hour counts as a change, and Value becomes the picker's day as a date rather
  // than the text.
  picker->date.hour = 1;
  EXPECT_EQ(editor->Value(), Variant(MakeDate(2024, 5, 31)));

  // Not a date, or a date the picker cannot show: today.
  for (const Variant& v : {Variant(u"abc"), Variant(5.0), Variant(DateValue{1e300}), Variant(DateValue{NAN}),
                           Variant(MakeDate(10000, 1, 1)), Variant(MakeDate(99, 12, 31))}) {
    // Clearing first shows that SetValue wrote today (15 March 2024 in the fake) for text, a plain
    // number, a huge or NaN serial, and years 10000 and 99.
    picker->date = {};
    editor->SetValue(v);
    EXPECT_EQ(picker->date, (DateParts{2024, 3, 15})) << U8(v.type() == VarType::String ? v.string() : u"");
  }
}

TEST_F(DateEditorTest, EmptyValuesClearTheBoxOrShowTodayAndPassEveryBound) {
  const Params bounds{{u"EnableMinValueCheck", u"True"}, {u"MinValue", u"01/06/2024"}};
  // Without a check box: today is shown, Empty is read and passes the bound.
  Reset(bounds);
  // A stale day, so the check below shows that SetValue replaced it with today.
  picker->date = {2020, 1, 1};
  editor->SetValue(Variant());
  EXPECT_EQ(picker->date, (DateParts{2024, 3, 15}));
  // The picker shows today, yet Value still reads Empty because the picker is untouched.
  EXPECT_TRUE(editor->Value().isEmpty());
  // Empty passes the min bound.
  EXPECT_EQ(Commit(), "pass");
  // The user picks a day: that day is read and checked.
  picker->date = {2024, 5, 2};
  // A day other than the shown today counts as the user's choice, so it is read and checked.
  EXPECT_EQ(editor->Value(), Variant(MakeDate(2024, 5, 2)));
  EXPECT_EQ(Commit(), "Entered date is less than 01/06/2024");

  // With a check box: Null and Missing clear it too; a cleared box reads Empty.
  Params withBox = bounds;
  // Each empty kind below unticks the box, and Value returns that same kind; a new row is used for
  // each.
  withBox.push_back({u"CheckBox", u"True"});
  for (const Variant& v : {Variant(), Variant::Null(), Variant::Missing()}) {
    Reset(withBox);
    editor->SetValue(v);
    EXPECT_FALSE(picker->checked);
    EXPECT_EQ(editor->Value(), v);
    EXPECT_EQ(Commit(), "pass");
  }
  // Clearing the box on a date: Empty, which passes.
  editor->SetValue(Variant(MakeDate(2024, 5, 31)));
  // A real date ticks the box again and is refused by the bound.
  EXPECT_TRUE(picker->checked);
  EXPECT_EQ(Commit(), "Entered date is less than 01/06/2024");
  picker->checked = false;
  EXPECT_TRUE(editor->Value().isEmpty());
  // A cleared box commits Empty, and the only event logged is the listener's commit.
  log.clear();
  EXPECT_EQ(Commit(), "pass");
  EXPECT_EQ(log, (std::vector<std::string>{"CommitEdit"}));
}

TEST_F(DateEditorTest, TheCheckTakesTheDayAlone) {
  // The bound has no time, so it is midnight on 31 May.
  Reset({{u"EnableMaxValueCheck", u"True"}, {u"MaxValue", u"31/05/2024"}});
  // A loaded 31 May 14:30 is not refused by a bound of 31 May.
  editor->SetValue(Variant(MakeDate(2024, 5, 31, 14, 30)));
  // The check uses the day alone, so 14:30 on the bound's day passes.
  EXPECT_TRUE(editor->ValidateDate());
  EXPECT_EQ(Commit(), "pass");
  picker->date = {2024, 6, 1, 14, 30};
  EXPECT_FALSE(editor->ValidateDate());
  // Message holds the text of the last failed ValidateDate.
  EXPECT_EQ(U8(editor->Message()), "Entered date is greater than 31/05/2024");
  // Without a listener nothing is checked or reported.
  editor->Reset(nullptr, nullptr);
  EXPECT_EQ(Commit(), "pass");
}

TEST_F(DateEditorTest, EnterCommitsEscapeCancelsAndBothFocusTheContainer) {
  int rows = 0;
  // The address of rows is the container the editor focuses after Enter or Escape.
  editor->ContainerForEditor(&rows);
  Reset({{u"EnableMaxValueCheck", u"True"}, {u"MaxValue", u"31/05/2024"}});
  editor->SetValue(Variant(MakeDate(2024, 5, 31)));
  log.clear();
  // Enter (13) commits and then focuses the container; Escape (27) cancels and then focuses it.
  editor->PickerKeyDown(13);
  editor->PickerKeyDown(27);
  editor->PickerKeyDown(65);  // other keys: nothing
  EXPECT_EQ(log, (std::vector<std::string>{"CommitEdit", "Focus container", "CancelEdit", "Focus container"}));
  EXPECT_EQ(picker->focused, &rows);
  // A refused Enter leaves before the focus moves.
  picker->date = {2024, 6, 1};
  log.clear();
  EXPECT_THROW(editor->PickerKeyDown(13), AutomationError);
  // The log stays empty: no commit event and no focus move.
  EXPECT_TRUE(log.empty());
}

TEST_F(DateEditorTest, HidingDropsTheCalendarFirstAndMoveTakesWholePixels) {
  Reset();
  log.clear();
  // Hiding closes the calendar before the picker hides.
  editor->SetVisible(true);
  editor->OpenOnRequest(true);
  editor->SetVisible(false);
  EXPECT_EQ(log, (std::vector<std::string>{"Show", "OpenCalendar", "HideCalendar", "Hide"}));
  // The fractions are rounded to whole pixels, with halves going to the even neighbour: 10.5 to
  // 10, 100.5 to 100, 17.6 to 18.
  editor->Move(10.5f, 20.4f, 100.5f, 17.6f);
  EXPECT_EQ(std::vector<int>({picker->x, picker->y, picker->w, picker->h}), std::vector<int>({10, 20, 100, 18}));
  EXPECT_EQ(editor->ScaleMode(), 3);
  EXPECT_EQ(editor->EditorClass(), u"CDateEditor");
  // The empty deleter lets the grid inspect the fixture's editor without taking ownership of it.
  EXPECT_TRUE(grid.IsDateEditor(std::shared_ptr<CEditor>(editor.get(), [](CEditor*) {})));
}

}  // namespace

}  // namespace test_zkprop_dateeditor
