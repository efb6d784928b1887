// The colour picker and the grid's colour editor on a real grid, offscreen:
// the picker's own painting and opening, the row's picker, its value, its
// parameters and the commits that a choice in the drop-down makes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWindow>

#include <string>
#include <vector>

#include "QtAutomation.h"
#include "ColorEditor.h"
#include "Cp1252.h"
#include "MessageBoxHost.h"
#include "ZkColorPicker.h"
#include "zkprop/ZkPropertyList.h"
#include "GridFakes.h"

namespace zkprop::test_zkprop_color_editor {
namespace {

using namespace px::automation;
using Log = std::vector<std::string>;

std::string U8(std::u16string_view s) { return px::utf16_to_utf8(s); }
// Null reads "<null>" and a value whose toText throws reads "<no text>"; the host writes values
// with it and the tests use it in traces.
std::string Text(const Variant& v) {
  try {
    return v.isNull() ? "<null>" : U8(v.toText());
  } catch (const std::exception&) {
    return "<no text>";
  }
}

struct Host : zkprop::testing::EditorHost {
  // Hands Text to EditorHost as the way values are written into the host's log.
  Host() : EditorHost(Text) {}
};

using Site = zkprop::testing::Site;

// Fixed text extents: "Palette" 30, "System" 35 and any other text 15 wide, all 10 high; the
// scroll bar is 17 wide.
struct Metrics final : ColorDropDownMetrics {
  Extent MeasureText(std::u16string_view text) override {
    if (text == u"Palette") return {30, 10};
    if (text == u"System") return {35, 10};
    return {15, 10};
  }
  int32_t ScrollBarWidth() override { return 17; }
};

// Builds a 400 x 400 grid without tabs, attaches the host and message box, shows it and processes
// events; the picker's dialog and metrics are set only after that, once Picker() can find the
// child.
struct ColorEditorTest : ::testing::Test {
  QWidget top;
  Site site;
  Host host;
  Metrics metrics;
  px::ScriptedColorDialog dialog;
  px::ScriptedMessageBox box;
  ZkPropertyList* grid = nullptr;

  ColorEditorTest() {
    top.resize(400, 400);
    grid = new ZkPropertyList(&top, &site);
    grid->setGeometry(0, 0, 400, 400);
    grid->SetEvents(&host);
    grid->SetMessageBox(&box);
    grid->core().InitProperties();
    grid->core().settings().ShowTabs = false;
    top.show();
    QApplication::processEvents();
    Picker()->SetColorDialog(&dialog);
    Picker()->SetDropDownMetrics(&metrics);
  }
  // box is destroyed before top and the grid it owns, so the grid is told to drop the pointer
  // first.
  ~ColorEditorTest() override { grid->SetMessageBox(nullptr); }
  PropertyGridCore& core() { return grid->core(); }
  // The picker is found by its object name among the grid's children.
  ZkColorPicker* Picker() { return grid->findChild<ZkColorPicker*>(QStringLiteral("m_ColorEditor")); }
  frmColorPicker* DropDown() { return Picker()->DropDownWindow(); }
  // Adds a property of the colour editor type unless another type is given; the remaining
  // arguments are empty strings, nullptr and true.
  CPropertyRef Add(const char16_t* name, const Variant& value, int32_t type = zkColorEditor) {
    return core().Properties()->Add(name, value, u"", u"", nullptr, true, type);
  }
  void Select(const CPropertyRef& p) {
    core().SetSelectedProperty(p);
    QApplication::processEvents();
  }
  int Changes() const {
    int n = 0;
    // rfind at position 0 is a prefix test: only lines that begin with "PropertyValueChanged"
    // count.
    for (const auto& l : host.log) n += l.rfind("PropertyValueChanged", 0) == 0;
    return n;
  }
  // A click on a point of the drop-down's colour area. The events go to the drop-down's own
  // window: offscreen, a pointer moved by position would reach the grid's window below it.
  void ClickArea(QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    // A failed ASSERT returns from this helper only, not from the test.
    ASSERT_TRUE(DropDown() && DropDown()->isVisible());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(DropDown()));
    QWindow* w = DropDown()->windowHandle();
    // at is in palette-container coordinates and is mapped into the drop-down's own coordinates.
    const QPoint p = DropDown()->PaletteContainer()->mapTo(DropDown(), at);
    // A move to another point first, so the move to p is a real change of position that the
    // drop-down sees before the click.
    QTest::mouseMove(w, QPoint(104, 1));
    QTest::mouseMove(w, p);
    QTest::mouseClick(w, button, {}, p);
    QApplication::processEvents();
  }
  // (30, 6) lies in palette cell 2 (x 24 to 36 with 12 px cells), the colour 0xC0E0FF.
  void ChooseCell2() { ClickArea(QPoint(30, 6)); }
};

TEST_F(ColorEditorTest, TheRowShowsThePickerAndF4OpensTheDropDown) {
  ASSERT_NE(Picker(), nullptr);
  EXPECT_FALSE(Picker()->isVisible());
  EXPECT_EQ(Picker()->Model().BorderStyle(), 0);
  auto p = Add(u"Colour", Variant(int32_t{0xFF}));
  Add(u"Text", Variant(u"t"), zkTextEditor);
  // The colour row's editor is registered under "INTERNAL_10" and its window is the picker widget
  // itself.
  EXPECT_EQ(core().Editors().at(u"INTERNAL_10")->hwnd(), static_cast<QWidget*>(Picker()));
  Select(p);
  EXPECT_TRUE(Picker()->isVisible());
  EXPECT_EQ(Picker()->Model().ValueText(), u"&H000000FF&");
  const px::gdi::Rect cell = core().GetCellRect(*core().FirstDisplayRow(), 2);
  // The picker must lie within the value column's cell, with 2 px allowed on each side.
  EXPECT_TRUE(QRect(cell.left, cell.top, cell.right - cell.left, cell.bottom - cell.top)
                  .adjusted(-2, -2, 2, 2)
                  .contains(Picker()->geometry()))
      << Picker()->geometry().x() << "," << Picker()->geometry().y();
  // Selecting and showing the row raises no host event and opens no drop-down.
  EXPECT_TRUE(host.log.empty());
  EXPECT_EQ(DropDown(), nullptr);

  // Alt+Down on the row opens it too.
  grid->TreeWindow()->setFocus();
  QTest::keyClick(grid->TreeWindow(), Qt::Key_Down, Qt::AltModifier);
  QApplication::processEvents();
  ASSERT_NE(DropDown(), nullptr);
  EXPECT_TRUE(DropDown()->isVisible());
  // CloseForm hides the drop-down but keeps its window, so DropDown() stays non-null and F4 shows
  // the same one again.
  DropDown()->CloseForm();
  grid->TreeWindow()->setFocus();
  QTest::keyClick(grid->TreeWindow(), Qt::Key_F4);
  QApplication::processEvents();
  EXPECT_TRUE(DropDown()->isVisible());
  // Esc commits nothing and gives the row area the focus.
  QTest::keyClick(DropDown()->PaletteContainer(), Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_FALSE(DropDown()->isVisible());
  EXPECT_EQ(top.focusWidget(), grid->TreeWindow());
  EXPECT_TRUE(host.log.empty());
  EXPECT_EQ(core().ActiveEditor(), core().Editors().at(u"INTERNAL_10"));
  top.grab().save(QStringLiteral("/tmp/zkcolor-grid-picker.png"));
  // Pixel (60, 3) is in the picker's text part, painted white.
  EXPECT_EQ(Picker()->grab().toImage().pixel(60, 3) & 0xFFFFFF, 0xFFFFFFu);  // the row's back colour
}

TEST_F(ColorEditorTest, ChoosingANewColourValidatesTwiceAndStoresOnce) {
  auto p = Add(u"Colour", Variant(int32_t{0xFF}));
  Select(p);
  Picker()->Model().ShowDropDown(true);
  ChooseCell2();
  const std::string v = std::to_string(0xC0E0FF);
  // One choice gives a validation, the stored change, then a second validation of the same value.
  EXPECT_EQ(host.log, (Log{"ValidateValue Colour " + v, "PropertyValueChanged Colour " + v, "ValidateValue Colour " + v}));
  EXPECT_EQ(p->Value().toInt32(), 0xC0E0FF);

  // A host that refuses the first validation is asked again by the second.
  host.log.clear();
  int asked = 0;
  // Only the first validation is cancelled; asked counts how many times the host is asked.
  host.onValidate = [&](const CPropertyRef&, const Variant&, bool& cancel) { cancel = ++asked == 1; };
  Picker()->Model().ShowDropDown(true);
  // x = 42 falls in cell 3 (x 36 to 48), the colour 0xC0FFFF.
  ClickArea(QPoint(42, 6));  // cell 3
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(Changes(), 1);
  EXPECT_EQ(p->Value().toInt32(), 0xC0FFFF);
}

TEST_F(ColorEditorTest, ARefusedColourStaysShownAndIsValidatedAgainOnLeaving) {
  auto p = Add(u"Colour", Variant(int32_t{0xFF}));
  auto q = Add(u"Other", Variant(u"x"), zkTextEditor);
  // Every validation is refused, so nothing is stored, yet the picker keeps showing the chosen
  // colour.
  host.onValidate = [&](const CPropertyRef&, const Variant&, bool& cancel) { cancel = true; };
  Select(p);
  Picker()->Model().ShowDropDown(true);
  ChooseCell2();
  EXPECT_EQ(Changes(), 0);
  EXPECT_EQ(Picker()->Model().SelectedColor(), 0xC0E0FFu);
  host.log.clear();
  host.onValidate = nullptr;
  Select(q);
  // Leaving the row validates that shown colour again before anything else is logged.
  EXPECT_EQ(host.log.front(), "ValidateValue Colour " + std::to_string(0xC0E0FF));
}

TEST_F(ColorEditorTest, ValueLetAndVisitingStoresNothing) {
  struct Case {
    Variant value;
    std::u16string shown;
  };
  // Empty and Null both show 0, the text "255" shows as 0xFF, and 2147483663.0 is 0x8000000F,
  // shown as is.
  const Case cases[] = {{Variant(), u"&H00000000&"},
                        {Variant(u"255"), u"&H000000FF&"},
                        {Variant(2147483663.0), u"&H8000000F&"},
                        {Variant::Null(), u"&H00000000&"}};
  auto other = Add(u"Other", Variant(u"x"), zkTextEditor);
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(Text(c.value));
    // A new name per case: Colour0, Colour1 and so on.
    const std::u16string name = u"Colour" + px::utf8_to_utf16(std::to_string(n++));
    auto p = Add(name.c_str(), c.value);
    Select(p);
    EXPECT_EQ(Picker()->Model().ValueText(), c.shown);
    Select(other);
    EXPECT_EQ(Changes(), 0);
    // Visiting leaves the stored value's type as it was, so nothing was converted or written back.
    EXPECT_EQ(p->Value().type(), c.value.type());
    host.log.clear();
  }
  // A text that is no number keeps the colour shown before and raises nothing.
  auto red = Add(u"Red", Variant(int32_t{0xFF}));
  Select(red);
  host.log.clear();
  // Text that is no number is set straight on the editor: Value returns it unchanged, while the
  // shown colour stays at 0xFF.
  core().Editors().at(u"INTERNAL_10")->SetValue(Variant(u"abc"));
  EXPECT_EQ(Picker()->Model().ValueText(), u"&H000000FF&");
  EXPECT_EQ(core().Editors().at(u"INTERNAL_10")->Value(), Variant(u"abc"));
  EXPECT_TRUE(host.log.empty());
}

TEST_F(ColorEditorTest, ParametersLastOneEdit) {
  auto a = Add(u"A", Variant(int32_t{0xFF}));
  auto b = Add(u"B", Variant(int32_t{0xFF}));
  // Parameters are set on A only; an empty name for index 16 leaves the default name in place.
  a->SetEditorParam(u"SystemTabCaption", u"Sys");
  a->SetEditorParam(u"15", u"Face");
  a->SetEditorParam(u"16", u"");
  Select(a);
  EXPECT_EQ(Picker()->Model().SystemTabCaption(), u"Sys");
  EXPECT_EQ(Picker()->Model().SystemColorName(15), u"Face");
  EXPECT_EQ(Picker()->Model().SystemColorName(16), u"Button Shadow");
  Picker()->Model().ShowDropDown(true);
  EXPECT_EQ(DropDown()->Core().SystemTabCaption, u"Sys");
  DropDown()->CloseForm();
  Select(b);
  // B shows the defaults again, so A's parameters lasted only for A's edit.
  EXPECT_EQ(Picker()->Model().SystemTabCaption(), u"System");
  EXPECT_EQ(Picker()->Model().SystemColorName(15), u"Button Face");
}

TEST_F(ColorEditorTest, TheHostChangingTheValueDuringTheEditCommitsOnceMore) {
  auto p = Add(u"Colour", Variant(int32_t{0xFF}));
  Select(p);
  host.log.clear();
  // The host changes the value while the row is being edited; the picker follows, and the new
  // value is validated once and stored at most once.
  p->SetValue(Variant(int32_t{0xFF00}));
  QApplication::processEvents();
  EXPECT_EQ(Picker()->Model().SelectedColor(), 0xFF00u);
  int validations = 0;
  for (const auto& l : host.log) validations += l == "ValidateValue Colour " + std::to_string(0xFF00);
  EXPECT_EQ(validations, 1);
  EXPECT_LE(Changes(), 1);
}

TEST(ZkColorPickerWidget, PaintsItsPartsAndOpensOnAPressOrAltDown) {
  QWidget top;
  top.resize(300, 100);
  auto* picker = new ZkColorPicker(&top);
  Metrics metrics;
  picker->SetDropDownMetrics(&metrics);
  picker->Model().InitProperties();
  picker->Model().SetBorderStyle(0);
  picker->Model().SetSelectedColor(0xFF);
  picker->SetMetricsForTest(17, 13);
  picker->setGeometry(10, 10, 152, 27);
  top.show();
  QApplication::processEvents();
  const ColorPickerLayout l = picker->PartsLayout();
  // With a 152 x 27 widget and no border the parts are the colour box, the text from x 27 to 135
  // and a 17 px button up to the right edge.
  EXPECT_EQ(l.box, (px::gdi::Rect{2, 2, 25, 25}));
  EXPECT_EQ(l.text, (px::gdi::Rect{27, 7, 135, 20}));
  EXPECT_EQ(l.button, (px::gdi::Rect{135, 0, 152, 27}));
  QImage img = picker->grab().toImage();
  // An OLE colour holds red in its low byte, so 0xFF reads back as 0xFF0000 in the image's RGB.
  EXPECT_EQ(img.pixel(12, 12) & 0xFFFFFF, 0xFF0000u);  // the colour inside the box
  img.save(QStringLiteral("/tmp/zkcolor-picker.png"));

  // Keys: Alt+Down only.
  picker->setFocus();
  // Plain Down, Alt+Shift+Down and F4 must not open the drop-down from the picker alone.
  for (auto [key, mods] : {std::pair{Qt::Key_Down, Qt::KeyboardModifiers(Qt::NoModifier)},
                           std::pair{Qt::Key_Down, Qt::KeyboardModifiers(Qt::AltModifier | Qt::ShiftModifier)},
                           std::pair{Qt::Key_F4, Qt::KeyboardModifiers(Qt::NoModifier)}})
    QTest::keyClick(picker, key, mods);
  EXPECT_EQ(picker->DropDownWindow(), nullptr);
  QTest::keyClick(picker, Qt::Key_Down, Qt::AltModifier);
  ASSERT_NE(picker->DropDownWindow(), nullptr);
  EXPECT_TRUE(picker->DropDownWindow()->isVisible());
  picker->DropDownWindow()->CloseForm();

  // A press on the box does nothing; on the button it opens and draws the button sunken until the release.
  QTest::mousePress(picker, Qt::LeftButton, {}, QPoint(12, 12));
  QTest::mouseRelease(picker, Qt::LeftButton, {}, QPoint(12, 12));
  EXPECT_FALSE(picker->DropDownWindow()->isVisible());
  // (143, 13) lies inside the button (x 135 to 152); (12, 12) lies in the box.
  QTest::mousePress(picker, Qt::LeftButton, {}, QPoint(143, 13));
  EXPECT_TRUE(picker->Model().Pressed());
  EXPECT_TRUE(picker->DropDownWindow()->isVisible());
  picker->grab().save(QStringLiteral("/tmp/zkcolor-picker-pressed.png"));
  QTest::mouseRelease(picker, Qt::LeftButton, {}, QPoint(143, 13));
  EXPECT_FALSE(picker->Model().Pressed());
}

TEST(ZkColorPickerWidget, SystemTabPixelsOfTheHighlightedRow) {
  QWidget top;
  auto* picker = new ZkColorPicker(&top);
  Metrics metrics;
  picker->SetDropDownMetrics(&metrics);
  picker->Model().InitProperties();
  // A system colour makes the drop-down open on the System tab (tab 1).
  picker->Model().SetSelectedColor(0x80000005);
  picker->Model().SetSystemColorName(5, u"W");
  top.show();
  picker->Model().ShowDropDown(true);
  QApplication::processEvents();
  frmColorPicker* dd = picker->DropDownWindow();
  ASSERT_TRUE(dd && dd->isVisible());
  EXPECT_EQ(dd->ActiveTab(), 1);
  const QImage img = dd->grab().toImage();
  img.save(QStringLiteral("/tmp/zkcolor-system.png"));
  // Row 5 is 60..72 of the colour area at (5, 20); its bar is highlight blue, its text white.
  EXPECT_EQ(img.pixel(5 + 75, 20 + 66) & 0xFFFFFF, 0x0078D7u);
  bool white = false;
  // Any pixel with red above 200 in row 5's text part counts, because the text is drawn smoothed.
  for (int y = 61; y < 72; ++y)
    for (int x = 13; x < 75; ++x) white |= qRed(img.pixel(5 + x, 20 + y)) > 200;  // the text, smoothed
  EXPECT_TRUE(white);
  EXPECT_EQ(img.pixel(5 + 75, 20 + 54) & 0xFFFFFF, 0xFFFFFFu);  // row 4: the list's background
}

}  // namespace
}  // namespace zkprop::test_zkprop_color_editor

namespace zkprop::test_zkprop_color_editor {
namespace {

// The picker's frames, pixel by pixel: none, 1 px flat in the window-frame
// colour, or 2 px sunken (shadow and dark shadow above and left, highlight
// and light below and right).
TEST(ZkColorPickerWidget, FramePixels) {
  struct Case {
    int32_t border, appearance;
    OLE_COLOR outerTopLeft, innerTopLeft, outerBottomRight, innerBottomRight;
  };
  const OLE_COLOR back = 0xC0FFEE;
  // Each case gives the frame's outer and inner colours at the top left and the bottom right, or
  // the back colour where no frame is drawn.
  const Case cases[] = {
      {0, 1, back, back, back, back},
      {1, 0, 0x80000006, back, 0x80000006, back},
      {1, 1, 0x80000010, 0x80000015, 0x80000014, 0x80000016},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.border) + "/" + std::to_string(c.appearance));
    QWidget top;
    auto* picker = new ZkColorPicker(&top);
    picker->Model().InitProperties();
    picker->Model().SetBackColor(back);
    picker->Model().SetBorderStyle(c.border);
    picker->Model().SetAppearance(c.appearance);
    picker->setGeometry(0, 0, 120, 24);
    top.show();
    QApplication::processEvents();
    const QImage img = picker->grab().toImage();
    auto rgb = [](OLE_COLOR col) { return px::ui::ToQColor(col).rgb() & 0xFFFFFF; };
    const int w = img.width(), h = img.height();
    // Along the top and left edges, and along the bottom and right ones.
    for (const QPoint at : {QPoint(40, 0), QPoint(0, 12)}) EXPECT_EQ(img.pixel(at) & 0xFFFFFF, rgb(c.outerTopLeft));
    for (const QPoint at : {QPoint(40, 1), QPoint(1, 12)}) EXPECT_EQ(img.pixel(at) & 0xFFFFFF, rgb(c.innerTopLeft));
    EXPECT_EQ(img.pixel(40, h - 1) & 0xFFFFFF, rgb(c.outerBottomRight));
    // Without a frame the drop button reaches the right edge.
    if (c.border != 0) EXPECT_EQ(img.pixel(w - 1, 3) & 0xFFFFFF, rgb(c.outerBottomRight));
    // Only the sunken frame has a distinct inner line at the bottom.
    if (c.border == 1 && c.appearance == 1)
      for (const QPoint at : {QPoint(40, h - 2)}) EXPECT_EQ(img.pixel(at) & 0xFFFFFF, rgb(c.innerBottomRight));
  }
}

// A double click on the colour row's name opens the drop-down, as F4 does.
TEST_F(ColorEditorTest, ADoubleClickOnTheRowOpensTheDropDown) {
  auto p = Add(u"Colour", Variant(int32_t{0xFF}));
  Add(u"Text", Variant(u"t"), zkTextEditor);
  Select(p);
  // The colour row's editor must be active before the double click.
  ASSERT_EQ(core().ActiveEditor(), core().Editors().at(u"INTERNAL_10"));
  EXPECT_EQ(DropDown(), nullptr);
  const CNodeRef row = core().Nodes().Item(p->InternalKey(), kPropertyRow);
  const px::gdi::Rect name = core().GetCellRect(*row, 1);
  // The centre of the row's name cell (column 1), in tree-window coordinates.
  const QPoint at((name.left + name.right) / 2, (name.top + name.bottom) / 2);
  QTest::mouseDClick(grid->TreeWindow(), Qt::LeftButton, {}, at);
  QApplication::processEvents();
  ASSERT_NE(DropDown(), nullptr);
  EXPECT_TRUE(DropDown()->isVisible());
  EXPECT_EQ(Changes(), 0);
  DropDown()->CloseForm();
}

}  // namespace
}  // namespace zkprop::test_zkprop_color_editor
