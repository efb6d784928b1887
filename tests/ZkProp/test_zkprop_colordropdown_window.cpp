// The colour drop-down window offscreen: its pixels, the keys, clicks and
// activation that close it, the scroll bar of the System tab, and the Qt
// colour dialog host.
#include <gtest/gtest.h>

#include <QApplication>
#include <QColorDialog>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "QtColorDialogHost.h"
#include "QtFileOpHosts.h"
#include "frmColorPicker.h"

namespace zkprop::test_zkprop_colordropdown_window {
namespace {

// Text extents by exact string, with any other text 0 wide and 10 high, and a 17-px scroll bar. By
// the sizing rule spelled out in the font test below, cells are 1.2 × 10 = 12 px, and the width is
// max(2 × 1.4 × 35 = 98, 8 × 12 + 10 = 106) = 106, as the first test expects.
struct FakeMetrics final : ColorDropDownMetrics {
  std::map<std::u16string, Extent> texts{{u"Ag", {15, 10}}, {u"Palette", {30, 10}}, {u"System", {35, 10}}};
  Extent MeasureText(std::u16string_view text) override {
    const auto it = texts.find(std::u16string(text));
    return it == texts.end() ? Extent{0, 10} : it->second;
  }
  int32_t ScrollBarWidth() override { return 17; }
};

// Passed to UpdateInfo and Showform as the drop-down's owner.
struct Owner final : ColorDropDownOwner {
  std::u16string SystemColorName(int32_t) override { return u"x"; }
};

// Turns each listener call into one log line, with colours and indices in decimal, so that a test
// can compare the whole ordered sequence of events in one check.
struct Events final : ColorDropDownListener {
  std::vector<std::string> log;
  void TabChanged() override { log.push_back("TabChanged"); }
  void SelectedColorChanged(OLE_COLOR c) override { log.push_back("SelectedColorChanged " + std::to_string(c)); }
  void PaletteOpened() override { log.push_back("PaletteOpened"); }
  void PaletteClosed() override { log.push_back("PaletteClosed"); }
  void CustomColorChanged(int32_t i, OLE_COLOR c) override {
    log.push_back("CustomColorChanged " + std::to_string(i) + " " + std::to_string(c));
  }
};

using Log = std::vector<std::string>;

// Members are built in declaration order and destroyed in reverse, so w goes before the metrics,
// listener and colour dialog whose addresses the constructor hands it.
struct Window {
  FakeMetrics metrics;
  Owner owner;
  Events events;
  px::ScriptedColorDialog dialog;
  frmColorPicker w;

  Window() {
    w.SetMetrics(&metrics);
    w.SetListener(&events);
    w.SetColorDialog(&dialog);
  }
  // As the control opens it.
  void Open(OLE_COLOR selected) {
    // Starts from the palette tab. For a system colour such as 0x8000000F, the later steps leave
    // the System tab active, as the first test checks.
    w.SetActiveTab(0);
    w.Core().SelectedColor = selected;
    w.UpdateInfo(&owner);
    w.RecalculateSize();
    w.Showform(&owner);
    // Lets the show and paint events run before the log is cleared, so each test sees only what
    // its own actions raise.
    QApplication::processEvents();
    events.log.clear();
  }
  QImage Grab() { return w.grab().toImage(); }
  // A pixel of the colour area (at (5, 20) of the window).
  QRgb Area(const QImage& img, int x, int y) const { return img.pixel(x + 5, y + 20) & 0xFFFFFF; }
  // A move over the colour area (first off it: Qt drops a move to where the pointer already is).
  void MoveTo(int x, int y) {
    // (104, 1) lies on the window but off the colour area, which starts at (5, 20).
    QTest::mouseMove(&w, QPoint(104, 1));
    QTest::mouseMove(w.PaletteContainer(), QPoint(x, y));
  }
};

// Packs red high, as QRgb does. An OLE_COLOR holds red in its low byte, so cell &HC0C0FF reads
// back below as Rgb(255, 192, 192).
constexpr QRgb Rgb(int r, int g, int b) { return QRgb((r << 16) | (g << 8) | b); }
constexpr QRgb kWhite = Rgb(255, 255, 255);
constexpr QRgb kFace = Rgb(240, 240, 240);
constexpr QRgb kPaletteBack = Rgb(192, 192, 192);
constexpr QRgb kHighlight = Rgb(0, 120, 215);

TEST(ColorDropDownWindow, SizesItselfAndPlacesTheColourArea) {
  Window t;
  t.Open(0xFF);
  EXPECT_TRUE(t.w.isVisible());
  // The window is 5 + 96 + 5 = 106 wide and 20 + 96 + 5 = 121 high around the 96 × 96 colour area.
  EXPECT_EQ(t.w.size(), QSize(106, 121));
  EXPECT_EQ(t.w.PaletteContainer()->mapTo(&t.w, QPoint(0, 0)), QPoint(5, 20));
  EXPECT_EQ(t.w.PaletteContainer()->size(), QSize(96, 96));
  EXPECT_FALSE(t.w.VScrollBar()->isVisible());
  EXPECT_TRUE(t.w.windowFlags().testFlag(Qt::Tool));
  EXPECT_TRUE(t.w.windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_TRUE(t.w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  ASSERT_NE(t.w.Tooltip(), nullptr);
  EXPECT_EQ(t.w.Tooltip()->ToolCount(), 1);

  t.w.Showform(&t.owner);  // already shown: nothing
  EXPECT_TRUE(t.events.log.empty());
  t.w.CloseForm();
  EXPECT_FALSE(t.w.isVisible());

  // A colour with the high bit set opens on the System tab. There the scroll bar takes 17 px and
  // the colour area narrows to 96 − 17 = 79.
  t.Open(0x8000000F);
  QScrollBar* sb = t.w.VScrollBar();
  EXPECT_EQ(t.w.ActiveTab(), 1);
  EXPECT_TRUE(sb->isVisible());
  EXPECT_EQ(sb->minimum(), 0);
  EXPECT_EQ(sb->maximum(), 20);
  EXPECT_EQ(sb->value(), 0);
  EXPECT_EQ(sb->singleStep(), 1);
  EXPECT_EQ(sb->pageStep(), 1);
  EXPECT_EQ(sb->focusPolicy(), Qt::NoFocus);
  EXPECT_EQ(t.w.PaletteContainer()->width(), 79);
  EXPECT_EQ(sb->geometry(), QRect(80, 1, 17, 96));
}

TEST(ColorDropDownWindow, TabStripPixelsAndTheFocusFrameOfAClickedTab) {
  Window t;
  t.Open(0xFF);
  QImage img = t.Grab();
  EXPECT_EQ(img.pixel(5, 0) & 0xFFFFFF, kWhite);    // the active tab's top edge
  EXPECT_EQ(img.pixel(54, 3) & 0xFFFFFF, kWhite);   // the inactive tab sits 3 px lower
  EXPECT_EQ(img.pixel(54, 0) & 0xFFFFFF, kFace);
  EXPECT_EQ(img.pixel(54, 15) & 0xFFFFFF, kWhite);  // the body frame beside the active tab
  EXPECT_EQ(img.pixel(5, 15) & 0xFFFFFF, kFace);    // open under the active tab
  EXPECT_EQ(img.pixel(105, 60) & 0xFFFFFF, Rgb(105, 105, 105));
  EXPECT_EQ(img.pixel(104, 60) & 0xFFFFFF, Rgb(160, 160, 160));
  EXPECT_EQ(img.pixel(5, 3) & 0xFFFFFF, kFace);

  // (10, 7) lies on the active Palette tab. The first click raises one TabChanged and gives the
  // strip the focus; a second click at the same point adds nothing to the log.
  QTest::mouseClick(t.w.TabContainer(), Qt::LeftButton, {}, QPoint(10, 7));
  EXPECT_EQ(t.events.log, Log{"TabChanged"});
  EXPECT_TRUE(t.w.Core().TabFocus());
  img = t.Grab();
  EXPECT_EQ(img.pixel(5, 3) & 0xFFFFFF, 0u);  // the focus frame inside (5, 3)-(44, 12)
  EXPECT_EQ(img.pixel(43, 11) & 0xFFFFFF, 0u);
  EXPECT_EQ(img.pixel(6, 3) & 0xFFFFFF, kFace);
  EXPECT_EQ(img.pixel(44, 12) & 0xFFFFFF, kFace);
  QTest::mouseClick(t.w.TabContainer(), Qt::LeftButton, {}, QPoint(10, 7));
  EXPECT_EQ(t.events.log, Log{"TabChanged"});

  // With the strip focused, Right goes to the System tab.
  QTest::keyClick(t.w.TabContainer(), Qt::Key_Right);
  EXPECT_EQ(t.w.ActiveTab(), 1);
  EXPECT_TRUE(t.w.VScrollBar()->isVisible());
  EXPECT_EQ(t.events.log, (Log{"TabChanged", "TabChanged"}));
  // The strip losing the focus takes the frame away.
  t.w.PaletteContainer()->setFocus();
  QApplication::processEvents();
  EXPECT_FALSE(t.w.Core().TabFocus());
}

TEST(ColorDropDownWindow, PaletteCellsTheMarkAndTheCursorFrame) {
  Window t;
  t.Open(0xFF);
  QImage img = t.Grab();
  EXPECT_EQ(t.Area(img, 17, 5), Rgb(255, 192, 192));  // palette cell 1, &HC0C0FF
  EXPECT_EQ(t.Area(img, 13, 5), 0u);                   // its outline
  EXPECT_EQ(t.Area(img, 12, 5), kPaletteBack);
  // The selected 0xFF is palette cell 17, so its mark shows white at four points around (18, 30).
  for (auto [x, y] : {std::pair{12, 30}, std::pair{18, 24}, std::pair{24, 30}, std::pair{18, 36}})
    EXPECT_EQ(t.Area(img, x, y), kWhite) << x << "," << y;  // the mark on cell 17
  EXPECT_EQ(t.Area(img, 24, 5), kPaletteBack);           // no cursor frame yet

  // Cells repeat every 12 px, so (30, 6) is column 2 of row 0, which is cell 2. Its highlight
  // frame runs from x 24 to 35 and from y 0 to 11.
  t.MoveTo(30, 6);
  img = t.Grab();
  for (auto [x, y] : {std::pair{24, 5}, std::pair{35, 5}, std::pair{30, 0}, std::pair{30, 11}})
    EXPECT_EQ(t.Area(img, x, y), kHighlight) << x << "," << y;
  // One cell to the right: the old frame is painted over and the new one starts at x 36.
  t.MoveTo(42, 6);
  img = t.Grab();
  EXPECT_EQ(t.Area(img, 24, 5), kPaletteBack);
  EXPECT_EQ(t.Area(img, 36, 5), kHighlight);
  // Keeps a picture of the drawn window for inspection; nothing checks the file.
  img.save(QStringLiteral("/tmp/zkcolor-dropdown.png"));
}

TEST(ColorDropDownWindow, KeysAndClicksChooseAndClose) {
  {
    Window t;
    t.Open(0xFF);
    t.MoveTo(30, 6);
    // Return chooses the hot cell 2, colour 0xC0E0FF, and raises the change before closing. The
    // left click in the next block raises the same two events in the opposite order.
    QTest::keyClick(t.w.PaletteContainer(), Qt::Key_Return);
    EXPECT_EQ(t.events.log, (Log{"SelectedColorChanged " + std::to_string(0xC0E0FF), "PaletteClosed"}));
    EXPECT_FALSE(t.w.isVisible());
  }
  {
    Window t;
    t.Open(0xFF);
    t.MoveTo(30, 6);
    QTest::mouseClick(t.w.PaletteContainer(), Qt::LeftButton, {}, QPoint(30, 6));
    EXPECT_EQ(t.events.log, (Log{"PaletteClosed", "SelectedColorChanged " + std::to_string(0xC0E0FF)}));
    EXPECT_FALSE(t.w.isVisible());
    // The next opening starts again, on the chosen colour.
    t.Open(0xC0E0FF);
    EXPECT_TRUE(t.w.isVisible());
    // Sel() is the cell holding the colour passed to Open, here cell 2.
    EXPECT_EQ(t.w.Core().Sel(), 2);
  }
  {
    Window t;
    t.Open(0xFF);
    QTest::keyClick(t.w.PaletteContainer(), Qt::Key_Escape);
    EXPECT_EQ(t.events.log, Log{"PaletteClosed"});
  }
  {
    Window t;
    t.Open(0xFF);
    t.MoveTo(30, 6);
    // A right click on a palette cell closes the drop-down like Escape and shows no colour dialog.
    QTest::mouseClick(t.w.PaletteContainer(), Qt::RightButton, {}, QPoint(30, 6));
    EXPECT_EQ(t.events.log, Log{"PaletteClosed"});
    EXPECT_TRUE(t.dialog.shown.empty());
  }
  {
    // Right release off the cells after a custom cell: the dialog, cancelled. (QTest takes the
    // point (0, 0) for the widget's centre, so the tests keep off it.)
    Window t;
    t.Open(0xFF);
    // y 78 falls in row 6, a custom row here, so x 30 gives custom cell 2.
    t.MoveTo(30, 78);  // custom cell 2
    EXPECT_TRUE(t.w.Core().HotCustom());
    EXPECT_EQ(t.w.Core().Hot(), 2);
    // Off every cell, Hot drops to kNone but HotCustom keeps its value, so the right release still
    // counts as on the custom cells.
    t.MoveTo(12, 5);  // on the line between two cells
    EXPECT_TRUE(t.w.Core().HotCustom());
    EXPECT_EQ(t.w.Core().Hot(), ColorDropDown::kNone);
    // The scripted dialog is set to cancel before the release brings it up.
    t.dialog.cancel();
    QTest::mouseClick(t.w.PaletteContainer(), Qt::RightButton, {}, QPoint(12, 5));
    ASSERT_EQ(t.dialog.shown.size(), 1u);
    EXPECT_EQ(t.dialog.shown[0].owner, px::window_handle(&t.w));
    // A cancelled dialog still closes the drop-down and reports the unchanged selection 255.
    EXPECT_EQ(t.events.log, (Log{"PaletteClosed", "SelectedColorChanged 255"}));
    EXPECT_FALSE(t.w.isVisible());
  }
}

TEST(ColorDropDownWindow, DeactivationClosesUnlessTheColourDialogIsOpen) {
  Window t;
  t.Open(0xFF);
  QEvent deactivate(QEvent::WindowDeactivate);
  QApplication::sendEvent(&t.w, &deactivate);
  EXPECT_EQ(t.events.log, Log{"PaletteClosed"});
  EXPECT_FALSE(t.w.isVisible());

  t.Open(0xFF);
  // Runs while the dialog is open. Both a window deactivation and a direct Deactivate() arrive
  // then, and the expected log shows that neither closes the drop-down early.
  t.dialog.while_open = [&](const px::ColorDialogRequest&) {
    QEvent e(QEvent::WindowDeactivate);
    QApplication::sendEvent(&t.w, &e);
    t.w.Deactivate();
  };
  t.dialog.choose(0x00FF00);
  t.MoveTo(6, 78);
  QTest::mouseClick(t.w.PaletteContainer(), Qt::RightButton, {}, QPoint(6, 78));
  // 0x00FF00 is 65280. The chosen colour goes into custom cell 0 first, then the window closes and
  // selects it.
  EXPECT_EQ(t.events.log, (Log{"CustomColorChanged 0 65280", "PaletteClosed", "SelectedColorChanged 65280"}));
  EXPECT_EQ(t.w.GetCustomColor(0), 0x00FF00u);

  // A close by the window system closes the drop-down too.
  t.Open(0xFF);
  t.w.close();
  EXPECT_EQ(t.events.log, Log{"PaletteClosed"});
}

TEST(ColorDropDownWindow, WithoutInjectedMetricsItMeasuresItsOwnFont) {
  Window t;
  // With no metrics the window measures its own font. The expected width repeats the rule: cells
  // are 1.2 font heights, each tab is 1.4 times the wider caption, and the width is the larger of
  // both tabs and eight cells plus 10.
  t.w.SetMetrics(nullptr);
  t.Open(0xFF);
  const QFontMetrics fm(t.w.PaletteContainer()->font());
  const double cell = 1.2 * fm.height();
  const double tabs = 2 * 1.4 * std::max(fm.horizontalAdvance(QStringLiteral("Palette")),
                                         fm.horizontalAdvance(QStringLiteral("System")));
  const int width = int(std::nearbyint(std::max(tabs, 8 * cell + 10)));
  // The window's own rounding may differ from this one by a pixel.
  EXPECT_NEAR(t.w.width(), width, 1);
  EXPECT_GT(t.w.height(), t.w.width());
  t.Grab().save(QStringLiteral("/tmp/zkcolor-dropdown-font.png"));
  t.w.CloseForm();
  t.Open(0x80000005);
  // The scroll bar width then comes from the style's PM_ScrollBarExtent instead of ScrollBarWidth.
  EXPECT_EQ(t.w.VScrollBar()->width(), t.w.style()->pixelMetric(QStyle::PM_ScrollBarExtent));
  t.Grab().save(QStringLiteral("/tmp/zkcolor-dropdown-system.png"));
}

TEST(ColorDropDownWindow, TooltipColoursAreMadeOnDemand) {
  Window t;
  // No tooltip exists until a tooltip colour is first set.
  EXPECT_EQ(t.w.Tooltip(), nullptr);
  t.w.SetToolTipBackColor(0x00FFFF);
  ASSERT_NE(t.w.Tooltip(), nullptr);
  EXPECT_EQ(t.w.GetToolTipBackColor(), 0x00FFFFu);
  t.w.SetToolTipForeColor(0x80000012);
  // The system colour code 0x80000012 reads back as 0, not as the code that was set.
  EXPECT_EQ(t.w.GetToolTipForeColor(), 0u);
}

TEST(QtColorDialogHost, HandsTheBoxesToQtAndBackAndReadsTheChoice) {
  px::ColorDialogRequest request;
  request.custom.fill(0xFFFFFF);
  request.custom[2] = 0x00AA00;
  request.color = 0;
  const auto dialog = px::QtColorDialogHost::build(request, nullptr);
  // build copies the request's colour into a non-native dialog and writes its boxes into
  // QColorDialog's shared custom colours.
  EXPECT_TRUE(dialog->testOption(QColorDialog::DontUseNativeDialog));
  EXPECT_EQ(dialog->currentColor(), QColor(0, 0, 0));
  EXPECT_EQ(QColorDialog::customColor(2), QColor(0, 0xAA, 0));
  EXPECT_EQ(QColorDialog::customColor(3), QColor(255, 255, 255));
  QColorDialog::setCustomColor(5, QColor(0x12, 0x34, 0x56));  // the user fills a box
  // answer_of reads the shared boxes back even on cancel. The box set to (0x12, 0x34, 0x56) reads
  // as OLE_COLOR 0x563412, with red in the low byte.
  const auto cancelled = px::QtColorDialogHost::answer_of(*dialog, false);
  EXPECT_FALSE(cancelled.chosen);
  EXPECT_EQ(cancelled.custom[5], 0x563412u);
  EXPECT_EQ(cancelled.custom[2], 0x00AA00u);

  // Shown for real: the user picks red and accepts.
  QTimer::singleShot(0, [] {
    auto* d = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
    if (!d) return;
    d->setCurrentColor(QColor(255, 0, 0));
    d->accept();
  });
  px::QtColorDialogHost host;
  const auto chosen = host.show(request);
  EXPECT_TRUE(chosen.chosen);
  // Red reads as 0x0000FF in OLE_COLOR byte order.
  EXPECT_EQ(chosen.color, 0x0000FFu);
  EXPECT_EQ(chosen.custom[2], 0x00AA00u);
  EXPECT_EQ(chosen.custom[5], 0xFFFFFFu);  // the request's boxes, not the last caller's
}

}  // namespace
}  // namespace zkprop::test_zkprop_colordropdown_window
