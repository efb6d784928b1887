// The tooltip window: tools, texts, settings, and when a tip shows and hides.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>

#include "zkprop/CTooltip.h"

namespace test_zkprop_tooltip {

namespace {

using zkprop::CTooltip;

// Tests CTooltip on a Qt parent widget: first its bookkeeping of tools, texts and settings, then
// when a tip shows and hides under synthetic mouse events. Tools are keyed by id with a rectangle
// and a text. The Recorder listener logs show and pop callbacks and can place the window itself,
// returning true when it did. A tip shows after the pointer rests on a tool with non-blank text
// for the initial delay. The autopop delay, leaving, a click, clearing the text and deactivation
// each hide it.
TEST(CTooltip, ToolsAndSettingsKeepWhatTheyAreGiven) {
  QWidget parent;
  CTooltip tip;
  tip.init(&parent);
  // Texts are trimmed, but an all-blank text is kept as a single space; "  b " becomes "b".
  EXPECT_TRUE(tip.AddTool(7, false, 0, 0, 10, 10, QStringLiteral("   ")));
  EXPECT_EQ(tip.Text(7), QStringLiteral(" "));
  // A second tool with an existing id is refused, and the first text stays.
  EXPECT_FALSE(tip.AddTool(7, false, 0, 0, 20, 20, QStringLiteral("other")));
  EXPECT_EQ(tip.Text(7), QStringLiteral(" "));
  EXPECT_EQ(tip.ToolCount(), 1);
  tip.SetText(7, QStringLiteral("abc"));
  EXPECT_EQ(tip.Text(7), QStringLiteral("abc"));
  EXPECT_TRUE(tip.Text(99).isEmpty());
  tip.SetText(99, QStringLiteral("x"));  // no tool: nothing
  EXPECT_EQ(tip.ToolCount(), 1);
  EXPECT_TRUE(tip.AddTool(9, false, 0, 0, 1, 1, QStringLiteral("  b ")));
  EXPECT_EQ(tip.Text(9), QStringLiteral("b"));
  EXPECT_EQ(tip.ToolId(0), 7);
  EXPECT_EQ(tip.ToolId(1), 9);
  // ToolId follows the order of adding and gives 0 past the end. Deleting 7 moves 9 to index 0.
  EXPECT_EQ(tip.ToolId(2), 0);
  tip.DeleteTool(7);
  EXPECT_EQ(tip.ToolCount(), 1);
  EXPECT_EQ(tip.ToolId(0), 9);

  tip.SetTitle(QStringLiteral("  Hi  "));
  EXPECT_EQ(tip.Title(), QStringLiteral("Hi"));
  tip.SetIcon(2);
  EXPECT_EQ(tip.Title(), QStringLiteral("Hi"));
  tip.SetTopMargin(1);
  tip.SetRightMargin(2);
  tip.SetBottomMargin(3);
  tip.SetLeftMargin(4);
  EXPECT_EQ(tip.LeftMargin(), 4);
  EXPECT_EQ(tip.TopMargin(), 1);
  EXPECT_EQ(tip.RightMargin(), 2);
  EXPECT_EQ(tip.BottomMargin(), 3);
  tip.SetInitialDelay(70000);
  // 70000 reads back as 4464, which is 70000 - 65536, while the autopop delay keeps 40000.
  EXPECT_EQ(tip.InitialDelay(), 4464);
  tip.SetAutopopDelay(40000);  // above 32767: read back as set
  EXPECT_EQ(tip.AutopopDelay(), 40000);
  // The high bit marks a system colour, which reads back translated into a plain colour without
  // that bit.
  tip.SetBackColor(0x80000005);  // a system colour is translated
  EXPECT_EQ(tip.BackColor() & 0x80000000u, 0u);
  tip.SetForeColor(0x0000FF);
  EXPECT_EQ(tip.ForeColor(), 0x0000FFu);
}

struct Recorder : zkprop::CTooltipListener {
  std::vector<std::string> calls;
  QPoint placeAt{-1, -1};
  CTooltip* tip = nullptr;
  // Returns true only when the test set a placement, after moving the tip window there itself.
  bool TooltipShowing(int32_t uId, QPoint) override {
    calls.push_back("show " + std::to_string(uId));
    if (placeAt.x() >= 0) tip->SetToolWindowPos(placeAt.x(), placeAt.y());
    return placeAt.x() >= 0;
  }
  void TooltipPopped(int32_t uId) override { calls.push_back("pop " + std::to_string(uId)); }
};

// Sends a synthetic move straight to the widget, with no real cursor involved.
void Move(QWidget& w, QPoint p) {
  QMouseEvent e(QEvent::MouseMove, p, w.mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(&w, &e);
}

TEST(CTooltip, ShowsAfterRestAsksItsOwnerAndHides) {
  QWidget parent;
  parent.resize(200, 100);
  parent.show();
  CTooltip tip;
  Recorder rec;
  rec.tip = &tip;
  tip.SetListener(&rec);
  tip.init(&parent);
  tip.AddTool(1, false, 10, 10, 50, 20, QStringLiteral("full text"));
  // The pointer first rests on this blank tool, and no tip appears.
  tip.AddTool(2, false, 100, 10, 50, 20, QStringLiteral(""));  // a blank text shows nothing
  tip.SetInitialDelay(50);
  tip.SetAutopopDelay(300);

  Move(parent, QPoint(120, 15));
  QTest::qWait(120);
  EXPECT_FALSE(tip.hwnd()->isVisible());

  rec.placeAt = QPoint(33, 44);
  Move(parent, QPoint(20, 15));
  // Right after the move the tip is still hidden; it appears within the wait and at the listener's
  // chosen point.
  EXPECT_FALSE(tip.hwnd()->isVisible());  // not before the delay
  ASSERT_TRUE(QTest::qWaitFor([&] { return tip.hwnd()->isVisible(); }, 1000));
  EXPECT_EQ(tip.hwnd()->pos(), QPoint(33, 44));
  EXPECT_EQ(tip.ShownTool(), 1);
  // Auto-pop.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !tip.hwnd()->isVisible(); }, 2000));
  EXPECT_EQ(rec.calls, (std::vector<std::string>{"show 1", "pop 1"}));

  // Leave, press and an emptied text hide it.
  for (int how = 0; how < 3; ++how) {
    // Each round uses a new point so the tip shows again after the previous round's hide.
    Move(parent, QPoint(21 + how, 16));
    ASSERT_TRUE(QTest::qWaitFor([&] { return tip.hwnd()->isVisible(); }, 1000)) << how;
    if (how == 0) {
      QEvent leave(QEvent::Leave);
      QApplication::sendEvent(&parent, &leave);
    } else if (how == 1) {
      QTest::mousePress(&parent, Qt::LeftButton, Qt::NoModifier, QPoint(21, 16));
      QTest::mouseRelease(&parent, Qt::LeftButton, Qt::NoModifier, QPoint(21, 16));
    } else {
      tip.SetText(1, QString());
    }
    EXPECT_FALSE(tip.hwnd()->isVisible()) << how;
    EXPECT_EQ(tip.ShownTool(), -1);
    // Restoring the text lets the next round show tool 1 again.
    tip.SetText(1, QStringLiteral("full text"));
  }
  // Inactive: nothing shows.
  tip.Activate(false);
  Move(parent, QPoint(30, 15));
  QTest::qWait(150);
  EXPECT_FALSE(tip.hwnd()->isVisible());
}

}  // namespace

}  // namespace test_zkprop_tooltip
