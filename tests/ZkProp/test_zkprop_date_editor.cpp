// The grid's date editor on a real grid, offscreen, in the en_GB locale: the
// check box, the picker made again, dates with a time, bounds met by Enter and
// by the calendar, the formats, the calendar's colours and its close-up.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QLocale>
#include <QTableView>
#include <QTest>
#include <QTextCharFormat>

#include <functional>

#include <string>
#include <vector>

#include "Cp1252.h"
#include "DatePickerWindow.h"
#include "MessageBoxHost.h"
#include "QtAutomation.h"
#include "zkprop/ZkPropertyList.h"
#include "GridFakes.h"

namespace zkprop::test_zkprop_date_editor {
namespace {

using namespace px::automation;
using Log = std::vector<std::string>;
using Params = std::vector<std::pair<std::u16string, std::u16string>>;

// Converts UTF-16 text to std::string for gtest comparisons and failure messages.
std::string U8(std::u16string_view s) { return px::utf16_to_utf8(s); }

using Host = zkprop::testing::EditorHost;

using Site = zkprop::testing::Site;

// Each test gets a fresh grid on a 400x400 top-level widget under the en_GB locale, so dates are
// read and shown as dd/MM/yyyy. The host records grid events as "Event PropertyName" lines, and
// the scripted box records each prompt instead of showing it.
struct DateEditorWindowTest : ::testing::Test {
  // This is default-constructed before the constructor body changes the default locale, so it
  // holds the locale to restore afterwards.
  QLocale before;
  QWidget top;
  Site site;
  Host host;
  px::ScriptedMessageBox box;
  // Qt's parent ownership makes top delete the grid, and top is destroyed after box. That is why
  // the destructor detaches the box first.
  ZkPropertyList* grid = nullptr;

  DateEditorWindowTest() {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    top.resize(400, 400);
    grid = new ZkPropertyList(&top, &site);
    grid->setGeometry(0, 0, 400, 400);
    grid->SetEvents(&host);
    grid->SetMessageBox(&box);
    // Properties are initialised before tabs are turned off, and every property is added
    // afterwards.
    grid->core().InitProperties();
    grid->core().settings().ShowTabs = false;
    top.show();
    // Pending events are processed so the grid is laid out before the first click or key.
    QApplication::processEvents();
  }
  ~DateEditorWindowTest() override {
    grid->SetMessageBox(nullptr);
    QLocale::setDefault(before);
  }
  PropertyGridCore& core() { return grid->core(); }
  std::shared_ptr<CDateEditor> Editor() {
    // at() throws if no editor is registered under this key, and the cast yields null if the
    // editor is not a CDateEditor.
    return std::dynamic_pointer_cast<CDateEditor>(core().Editors().at(u"INTERNAL_6"));
  }
  // The cast assumes the editor's picker is a DatePickerWindow.
  DatePickerWindow& Picker() { return static_cast<DatePickerWindow&>(Editor()->Picker()); }
  QDateTimeEdit* Field() { return Picker().Field(); }
  std::string Shown() { return Field()->text().toStdString(); }
  QWidget* Calendar() { return Picker().Calendar(); }
  // Each parameter is applied in order after the property is added, so later pairs can rely on
  // earlier ones.
  CPropertyRef Add(const char16_t* name, const Variant& value, const Params& params = {}, int32_t type = zkDateEditor) {
    CPropertyRef p = core().Properties()->Add(name, value, u"", u"", nullptr, true, type);
    for (const auto& [n, v] : params) p->SetEditorParam(n, v);
    return p;
  }
  void Select(const CPropertyRef& p) {
    core().SetSelectedProperty(p);
    QApplication::processEvents();
  }
  void Key(QWidget* target, Qt::Key key, Qt::KeyboardModifiers mods = {}) {
    // Events are flushed after each key so that queued commits and focus changes are seen by the
    // next check.
    QTest::keyClick(target, key, mods);
    QApplication::processEvents();
  }
  // The user types over the day of the date field.
  void TypeDay(const char* day) {
    Field()->setFocus();
    // With the day section selected, typed digits replace only the day and leave the month and
    // year.
    Field()->setSelectedSection(QDateTimeEdit::DaySection);
    QTest::keyClicks(Field(), day);
  }
  void SetDate(int y, int m, int d) { Field()->setDate(QDate(y, m, d)); }
  int Count(const std::string& prefix) const {
    int n = 0;
    // rfind(prefix, 0) == 0 is a starts-with test, so "ValidateValue When" counts for
    // "ValidateValue".
    for (const auto& l : host.log) n += l.rfind(prefix, 0) == 0;
    return n;
  }
  std::vector<std::string> Boxes() const {
    std::vector<std::string> out;
    for (const auto& r : box.shown) out.push_back(U8(r.prompt));
    return out;
  }
  // The calendar closes with a day picked, as a click on it or Enter would.
  void Pick(int y, int m, int d) {
    auto* calendar = Field()->calendarWidget();
    calendar->setSelectedDate(QDate(y, m, d));
    // Emitting activated directly stands for a click or Enter on the calendar, without needing
    // pixel positions.
    emit calendar->activated(QDate(y, m, d));
    QApplication::processEvents();
  }
  QPoint RowCentre(const CPropertyRef& p, int column) {
    // The centre of the row's cell in the tree window's coordinates, where the test's mouse events
    // land.
    const CNodeRef row = core().Nodes().Item(p->InternalKey(), kPropertyRow);
    const px::gdi::Rect r = core().GetCellRect(*row, column);
    return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }
};

TEST_F(DateEditorWindowTest, TheCheckBoxLeavesTheDateOutAndThePickerIsMadeAgainOnlyWhenItChanges) {
  ASSERT_TRUE(Editor());
  EXPECT_EQ(Editor()->EditorClass(), u"CDateEditor");
  // The picker window is a child of the tree window.
  EXPECT_EQ(Picker().Parent(), grid->TreeWindow());
  const Params withBox{{u"CheckBox", u"true"}, {u"EnableMinValueCheck", u"True"}, {u"MinValue", u"01/06/2024"}};
  // The 1 June lower bound lies after the 31 May value, so a checked date here would be refused.
  auto empty = Add(u"Empty", Variant(), withBox);
  auto may = Add(u"May", Variant(MakeDate(2024, 5, 31)), withBox);
  auto plain = Add(u"Plain", Variant(MakeDate(2024, 5, 31)));
  auto plain2 = Add(u"Plain2", Variant(MakeDate(2024, 5, 30)));

  // A click on the row opens the editor.
  QTest::mouseClick(grid->TreeWindow(), Qt::LeftButton, {}, RowCentre(empty, 1));
  QApplication::processEvents();
  ASSERT_EQ(core().ActiveEditor(), Editor());
  ASSERT_TRUE(Picker().CheckBox());
  EXPECT_TRUE(Picker().CheckBox()->isVisible());
  EXPECT_FALSE(Picker().CheckBox()->isChecked());
  // With the box unchecked, the date field is disabled and the editor's value is empty.
  EXPECT_FALSE(Field()->isEnabled());
  EXPECT_TRUE(Editor()->Value().isEmpty());
  // Rows with the same check-box setting are expected to reuse this window handle.
  void* const withBoxWindow = Editor()->hwnd();

  // Clearing the box on 31 May, then Enter: Empty is stored, the lower bound does not apply.
  Select(may);
  EXPECT_EQ(Editor()->hwnd(), withBoxWindow);
  ASSERT_TRUE(Picker().CheckBox()->isChecked());
  host.log.clear();
  QTest::mouseClick(Picker().CheckBox(), Qt::LeftButton);
  ASSERT_FALSE(Picker().CheckBox()->isChecked());
  Key(Picker().CheckBox(), Qt::Key_Return);
  EXPECT_TRUE(box.shown.empty());
  EXPECT_TRUE(may->Value().isEmpty());
  // Unchecking stores Empty with a normal validate-and-change pair and no bound report.
  EXPECT_EQ(host.log, (Log{"ValidateValue May", "PropertyValueChanged May"}));

  // A row without the check box gets a new picker, with the session's font.
  Select(plain);
  void* const plainWindow = Editor()->hwnd();
  // A row without a check box needs a different picker window, so a new one is made.
  EXPECT_NE(plainWindow, withBoxWindow);
  EXPECT_EQ(Picker().CheckBox(), nullptr);
  EXPECT_TRUE(Picker().Frame()->isVisible());
  EXPECT_EQ(Picker().Frame()->font().family(), px::ui::ToQFont(*core().EditorFont()).family());
  EXPECT_EQ(Picker().Frame()->font().pointSizeF(), px::ui::ToQFont(*core().EditorFont()).pointSizeF());
  Select(plain2);
  // Plain2 has the same setup as Plain, so the window is kept.
  EXPECT_EQ(Editor()->hwnd(), plainWindow);
}

TEST_F(DateEditorWindowTest, ADateWithATimeKeepsItUntilTheDayIsTyped) {
  const Variant withTime(MakeDate(2024, 5, 31, 14, 30));
  auto p = Add(u"When", withTime, {{u"DateFormat", u" dd/MM/yyyy HH:mm "}});
  auto other = Add(u"Other", Variant(u"text"), {}, zkTextEditor);
  Select(p);
  EXPECT_EQ(Shown(), "31/05/2024 14:30");
  host.log.clear();
  Select(other);
  // Leaving without an edit only validates, and the stored value keeps its 14:30 time.
  EXPECT_EQ(host.log, (Log{"ValidateValue When"}));
  EXPECT_EQ(p->Value(), withTime);

  Select(p);
  host.log.clear();
  TypeDay("30");
  Key(Field(), Qt::Key_Return);
  EXPECT_EQ(host.log, (Log{"ValidateValue When", "PropertyValueChanged When"}));
  // After typing a day, the stored value is the new date at midnight, and the old time is gone.
  EXPECT_EQ(p->Value(), Variant(MakeDate(2024, 5, 30)));
  // Enter hands the focus to the rows; the editor stays open.
  EXPECT_EQ(QApplication::focusWidget(), grid->TreeWindow());
  EXPECT_EQ(core().ActiveEditor(), Editor());
  EXPECT_TRUE(Picker().Frame()->isVisible());
  EXPECT_TRUE(box.shown.empty());

  // Escape puts the row's value back.
  TypeDay("12");
  host.log.clear();
  Key(Field(), Qt::Key_Escape);
  // Escape fires no events, and the field shows the stored 30 May again.
  EXPECT_TRUE(host.log.empty());
  EXPECT_EQ(Shown(), "30/05/2024 00:00");
  EXPECT_EQ(QApplication::focusWidget(), grid->TreeWindow());
}

TEST_F(DateEditorWindowTest, EmptyAndUnreadableValues) {
  auto jan = Add(u"Jan", Variant(MakeDate(2020, 1, 1)));
  auto empty = Add(u"Empty", Variant());
  auto abc = Add(u"Abc", Variant(MakeDate(2024, 5, 31)));
  abc->SetValue(Variant(u"abc"));
  // Today's date is formatted the way the field shows a value it cannot use.
  const QString today = QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
  Select(jan);
  EXPECT_EQ(Shown(), "01/01/2020");
  Select(empty);
  EXPECT_EQ(Field()->text(), today);
  host.log.clear();
  Select(jan);
  // Leaving the empty row validates it but stores nothing.
  EXPECT_EQ(host.log, (Log{"ValidateValue Empty"}));
  EXPECT_TRUE(empty->Value().isEmpty());

  // Written to the editor, a text that is no date shows today.
  Editor()->SetValue(Variant(u"abc"));
  EXPECT_EQ(Field()->text(), today);
  // A row holding it is refused by the activation.
  box.shown.clear();
  Select(abc);
  // The prompt ends with 10, the code for a value this editor refuses.
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"ZkProp : Invalid value for specified editor. : 10"}));
}

// A row whose parameters cannot be read: the click that would open its editor
// reports a type mismatch once, and the row is left without an editor; the
// value stays and nothing is committed.
TEST_F(DateEditorWindowTest, UnreadableParametersAreReportedWhenTheRowIsOpened) {
  // The four sets are an empty bound, a bound that is not a date, a check-box flag that is not a
  // boolean, and an enable flag that is not a boolean.
  const std::vector<Params> bad{
      {{u"EnableMaxValueCheck", u"True"}, {u"MaxValue", u""}},
      {{u"EnableMinValueCheck", u"True"}, {u"MinValue", u"not a date"}},
      {{u"CheckBox", u"maybe"}, {u"EnableMinValueCheck", u"True"}, {u"MinValue", u"01/05/2024"}},
      {{u"EnableMaxValueCheck", u"sometimes"}},
  };
  auto good = Add(u"Good", Variant(MakeDate(2024, 5, 1)));
  int n = 0;
  for (const Params& params : bad) {
    const Variant value(MakeDate(2024, 5, 10));
    auto p = Add((u"Bad" + px::utf8_to_utf16(std::to_string(n++))).c_str(), value, params);
    Select(good);
    ASSERT_EQ(core().ActiveEditor(), Editor()) << n;
    box.shown.clear();
    host.log.clear();
    QTest::mouseClick(grid->TreeWindow(), Qt::LeftButton, {}, RowCentre(p, 1));
    QApplication::processEvents();
    ASSERT_EQ(Boxes().size(), 1u) << n;
    EXPECT_EQ(Boxes()[0].rfind("ZkProp : Type mismatch : ", 0), 0u) << n << " " << Boxes()[0];
    EXPECT_EQ(core().ActiveEditor(), nullptr) << n;
    EXPECT_FALSE(Picker().Visible()) << n;
    EXPECT_EQ(Count("PropertyValueChanged"), 0) << n;
    EXPECT_EQ(p->Value(), value) << n;
  }
}

TEST_F(DateEditorWindowTest, BoundsMetByEnter) {
  struct Case {
    Params params;
    Variant value;
    QDate typed;  // invalid: the loaded value left as it is
    std::string refusal;
  };
  const Params max{{u"EnableMaxValueCheck", u"True"}, {u"MaxValue", u"31/05/2024"}};
  const Params min{{u"EnableMinValueCheck", u"True"}, {u"MinValue", u"01/05/2024"}};
  // The bounds are inclusive: 31 May passes a 31 May maximum and 1 May passes a 1 May minimum. A
  // bound with a time is quoted with that time, and an ISO bound is read and quoted as 31/05/2024.
  const std::vector<Case> cases{
      {max, Variant(MakeDate(2024, 5, 1)), QDate(2024, 5, 31), ""},
      {max, Variant(MakeDate(2024, 5, 1)), QDate(2024, 6, 1), "Entered date is greater than 31/05/2024"},
      {min, Variant(MakeDate(2024, 5, 10)), QDate(2024, 4, 30), "Entered date is less than 01/05/2024"},
      {min, Variant(MakeDate(2024, 5, 10)), QDate(2024, 5, 1), ""},
      {{{u"EnableMaxValueCheck", u"True"}, {u"MaxValue", u"31/05/2024 14:30"}}, Variant(MakeDate(2024, 5, 1)),
       QDate(2024, 6, 1), "Entered date is greater than 31/05/2024 14:30"},
      {{{u"EnableMaxValueCheck", u"True"}, {u"MaxValue", u"2024-05-31"}}, Variant(MakeDate(2024, 5, 1)),
       QDate(2024, 6, 1), "Entered date is greater than 31/05/2024"},
      {{{u"EnableMaxValueCheck", u"True"}, {u"MaxValue", u"2024-05-31"}}, Variant(MakeDate(2024, 5, 1)),
       QDate(2024, 5, 31), ""},
  };
  int n = 0;
  for (const Case& c : cases) {
    const std::u16string name = u"R" + px::utf8_to_utf16(std::to_string(n++));
    auto p = Add(name.c_str(), c.value, c.params);
    Select(p);
    EXPECT_EQ(Picker().CheckBox(), nullptr);
    if (c.typed.isValid()) SetDate(c.typed.year(), c.typed.month(), c.typed.day());
    host.log.clear();
    box.shown.clear();
    Field()->setFocus();
    Key(Field(), Qt::Key_Return);
    if (c.refusal.empty()) {
      EXPECT_TRUE(box.shown.empty()) << n;
      EXPECT_EQ(Count("PropertyValueChanged"), 1) << n;
    } else {
      // One report, the edit open, the focus still in the picker.
      EXPECT_EQ(Boxes(), (std::vector<std::string>{"ZkProp : " + c.refusal + " : 2"})) << n;
      EXPECT_EQ(Count("DisplayError"), 1) << n;
      // A refused date never reaches ValidateValue, and the stored value stays as it was.
      EXPECT_EQ(Count("ValidateValue"), 0) << n;
      EXPECT_EQ(core().ActiveEditor(), Editor()) << n;
      EXPECT_EQ(QApplication::focusWidget(), Field()) << n;
      EXPECT_EQ(p->Value(), c.value) << n;
    }
  }

  // A row holding 31 May 14:30 under a bound of 31 May is left without a refusal and keeps its time.
  const Variant withTime(MakeDate(2024, 5, 31, 14, 30));
  auto p = Add(u"Timed", withTime, max);
  auto other = Add(u"Other", Variant(u"text"), {}, zkTextEditor);
  Select(p);
  box.shown.clear();
  host.log.clear();
  Select(other);
  EXPECT_TRUE(box.shown.empty());
  // Only a validate is logged here, with no change event.
  EXPECT_EQ(host.log, (Log{"ValidateValue Timed"}));
  EXPECT_EQ(p->Value(), withTime);
}

TEST_F(DateEditorWindowTest, FormatsAndColours) {
  auto p = Add(u"Plain", Variant(MakeDate(2024, 5, 31)));
  auto ampm = Add(u"AmPm", Variant(MakeDate(2024, 5, 31, 14, 30)), {{u"DateFormat", u"'Day' d, h:mm tt"}});
  // Colours are OLE values with red in the low byte, so 0xFF shows as red and 0xFF0000 as blue.
  p->SetBackColor(0xFF);
  p->SetForeColor(0xFF0000);
  Select(ampm);
  // The quoted 'Day' stays literal, h gives 12-hour time (14 becomes 2), and tt gives the AM/PM
  // mark.
  EXPECT_EQ(Shown(), "Day 31, 2:30 PM");
  Select(p);
  EXPECT_EQ(Shown(), "31/05/2024");

  EXPECT_EQ(Picker().Frame()->palette().color(QPalette::Window), QColor(255, 0, 0));
  EXPECT_TRUE(Picker().Frame()->autoFillBackground());
  QCalendarWidget* calendar = Field()->calendarWidget();
  ASSERT_TRUE(calendar);
  const QPalette c = calendar->palette();
  EXPECT_EQ(c.color(QPalette::Active, QPalette::Base), QColor(255, 0, 0));
  EXPECT_EQ(c.color(QPalette::Active, QPalette::Text), QColor(0, 0, 255));
  EXPECT_EQ(c.color(QPalette::Active, QPalette::Highlight), QColor(0, 120, 215));
  EXPECT_EQ(c.color(QPalette::Active, QPalette::HighlightedText), QColor(255, 255, 255));
  EXPECT_EQ(c.color(QPalette::Disabled, QPalette::Text), QColor(109, 109, 109));
  // Weekend days take the row's fore colour, just like Monday.
  for (Qt::DayOfWeek d : {Qt::Saturday, Qt::Sunday, Qt::Monday})
    EXPECT_EQ(calendar->weekdayTextFormat(d).foreground().color(), QColor(0, 0, 255));
}

TEST_F(DateEditorWindowTest, TheCalendarOpensOnRequestAndItsCloseUpCommits) {
  const Params max{{u"EnableMaxValueCheck", u"True"}, {u"MaxValue", u"31/05/2024"}};
  auto p = Add(u"Day", Variant(MakeDate(2024, 5, 20, 9, 0)), max);
  auto other = Add(u"Other", Variant(MakeDate(2024, 5, 2)), max);
  Select(p);
  ASSERT_TRUE(Calendar());
  EXPECT_FALSE(Calendar()->isVisible());

  // F4 and Alt+Down on the rows, Alt+Down in the field, a double click on the row.
  struct Opening {
    const char* how;
    std::function<void()> open;
  };
  // Each way of opening is tried from the same state: the tree window has focus and the calendar
  // is shut.
  for (const Opening& o : std::vector<Opening>{
           {"F4", [&] { Key(grid->TreeWindow(), Qt::Key_F4); }},
           {"Alt+Down", [&] { Key(grid->TreeWindow(), Qt::Key_Down, Qt::AltModifier); }},
           {"Alt+Down in the field", [&] { Key(Field(), Qt::Key_Down, Qt::AltModifier); }},
           {"double click", [&] {
              QTest::mouseDClick(grid->TreeWindow(), Qt::LeftButton, {}, RowCentre(p, 1));
              QApplication::processEvents();
            }},
       }) {
    grid->TreeWindow()->setFocus();
    o.open();
    ASSERT_TRUE(Calendar()->isVisible()) << o.how;
    // Right-aligned under the picker.
    const QRect picker(Picker().Frame()->mapToGlobal(QPoint(0, 0)), Picker().Frame()->size());
    EXPECT_EQ(Calendar()->geometry().right(), picker.right()) << o.how;
    // The calendar's right edge lines up with the picker frame, and its top is at or below the
    // picker's bottom.
    EXPECT_GE(Calendar()->geometry().top(), picker.bottom()) << o.how;
    // Hidden by the editor: no close-up.
    host.log.clear();
    // Hiding the editor shuts the calendar without any commit, and the editor is shown again for
    // the next way.
    Editor()->SetVisible(false);
    QApplication::processEvents();
    EXPECT_FALSE(Calendar()->isVisible()) << o.how;
    EXPECT_TRUE(host.log.empty()) << o.how;
    Editor()->SetVisible(true);
  }

  // Another row selected while the calendar is open: one commit, the calendar hidden.
  Key(grid->TreeWindow(), Qt::Key_F4);
  ASSERT_TRUE(Calendar()->isVisible());
  host.log.clear();
  Select(other);
  EXPECT_FALSE(Calendar()->isVisible());
  // Moving away while the calendar is open validates Day once, and Day keeps its 09:00 time.
  EXPECT_EQ(host.log, (Log{"ValidateValue Day"}));
  EXPECT_EQ(p->Value(), Variant(MakeDate(2024, 5, 20, 9, 0)));

  // Picking 1 May commits it, the editor staying open.
  Key(grid->TreeWindow(), Qt::Key_F4);
  ASSERT_TRUE(Calendar()->isVisible());
  host.log.clear();
  Pick(2024, 5, 1);
  EXPECT_FALSE(Calendar()->isVisible());
  // A pick inside the bound commits straight away, and the editor stays open.
  EXPECT_EQ(host.log, (Log{"ValidateValue Other", "PropertyValueChanged Other"}));
  EXPECT_EQ(other->Value(), Variant(MakeDate(2024, 5, 1)));
  EXPECT_EQ(core().ActiveEditor(), Editor());
  EXPECT_TRUE(Picker().Frame()->isVisible());

  // A picked day beyond the bound is reported and ends the edit.
  Key(grid->TreeWindow(), Qt::Key_F4);
  host.log.clear();
  box.shown.clear();
  Pick(2024, 6, 3);
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"ZkProp : Entered date is greater than 31/05/2024 : 2"}));
  EXPECT_EQ(Count("ValidateValue"), 0);
  EXPECT_EQ(core().ActiveEditor(), nullptr);
  EXPECT_FALSE(Picker().Frame()->isVisible());
  EXPECT_EQ(other->Value(), Variant(MakeDate(2024, 5, 1)));
}

// The open editor and its calendar as the user sees them.
TEST_F(DateEditorWindowTest, GrabsOfThePickerAndItsCalendar) {
  auto p = Add(u"Delivery", Variant(MakeDate(2024, 5, 31, 14, 30)),
               {{u"CheckBox", u"True"}, {u"DateFormat", u"dd/MM/yyyy HH:mm"}});
  // 0xE0FFFF has red and green at 0xFF and blue at 0xE0, so the days are compared with
  // QColor(0xFF, 0xFF, 0xE0).
  p->SetBackColor(0xE0FFFF);
  p->SetForeColor(0x800000);
  Add(u"Other", Variant(u"text"), {}, zkTextEditor);
  Select(p);
  Key(grid->TreeWindow(), Qt::Key_F4);
  ASSERT_TRUE(Calendar()->isVisible());
  // The grabs are written to disk for a person to look at, and no check reads them back.
  top.grab().save(QStringLiteral("/tmp/zkdate-editor.png"));
  Calendar()->grab().save(QStringLiteral("/tmp/zkdate-calendar.png"));
  // The month's days on the row's back colour.
  QCalendarWidget* calendar = Field()->calendarWidget();
  const QImage img = calendar->grab().toImage();
  const QRect days = calendar->findChild<QTableView*>()->geometry();
  int backPixels = 0;
  // Every fourth pixel along a line two pixels above the bottom of the day table is sampled. At
  // least one must show the row's back colour.
  for (int x = days.left(); x < days.right(); x += 4)
    backPixels += img.pixelColor(x, days.bottom() - 2) == QColor(0xFF, 0xFF, 0xE0);
  EXPECT_GT(backPixels, 0);
  // Hiding the editor also shuts the calendar before the fixture is destroyed.
  Editor()->SetVisible(false);
}

// Two-digit years of a short format fall in 1930 to 2029, so a bound written as
// "5/31/24" is read back as 2024.
TEST(QtDateLocaleTest, TwoDigitYearsFallIn1930To2029) {
  const QLocale before;
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  const QtDateLocale locale;
  // A four-digit short format cannot show the two-digit cases, so they are checked only when the
  // US short format has no yyyy.
  const bool twoDigits = !QLocale().dateFormat(QLocale::ShortFormat).contains(QStringLiteral("yyyy"));
  // Whatever the format, a date written by the locale must read back as the same day.
  const std::u16string written = locale.DateText({2024, 5, 31}, false);
  const std::optional<DateParts> back = locale.ReadDate(written);
  ASSERT_TRUE(back) << U8(written);
  EXPECT_EQ(*back, (DateParts{2024, 5, 31}));
  if (twoDigits) {
    EXPECT_EQ(locale.ReadDate(u"5/31/30")->year, 1930);
    EXPECT_EQ(locale.ReadDate(u"5/31/29")->year, 2029);
  }
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
  // The same object reads the British text after the default changes, so its parsing follows the
  // default at call time. Seconds that are not written come back as 0.
  EXPECT_EQ(locale.ReadDate(u"31/05/2024 14:30"), (DateParts{2024, 5, 31, 14, 30, 0}));
  QLocale::setDefault(before);
}

}  // namespace
}  // namespace zkprop::test_zkprop_date_editor
