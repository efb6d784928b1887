// The record toolbar in the real grid control (offscreen): the buttons' pixels,
// their hot and pressed looks, clicks and double clicks, the record number box's
// keys, the mouse events the host gets, and the strip's colours and font.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>

#include <string>
#include <vector>

#include "Cp1252.h"
#include "ScriptedRecordset.h"
#include "gdi/Dc.h"
#include "gdi/Objects.h"
#include "zkprop/ZkPropertyList.h"
#include "GridFakes.h"

namespace test_zkprop_record_toolbar_widget {

namespace {

using namespace zkprop;
using namespace px::automation;
using zkprop::testing::ScriptedRecordset;
using Log = std::vector<std::string>;

// Records only presses, with the hit item and the truncated coordinates.
struct Host : ZkPropertyListEvents {
  Log log;
  void MouseDown(int16_t&, int16_t&, float& x, float& y, int32_t hit) override {
    log.push_back("Down " + std::to_string(hit) + " " + std::to_string(static_cast<int>(x)) + "," +
                  std::to_string(static_cast<int>(y)));
  }
};

using Site = zkprop::testing::Site;

// Masks off alpha so that pixels compare as 0xRRGGBB.
QRgb Px(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }
constexpr QRgb kBack = 0xF0F0F0, kWhite = 0xFFFFFF, kShadow = 0xA0A0A0, kBlack = 0;

// Places the grid at 300 by 300 inside a shown top-level window and waits for that window to be
// active, so that QTest's key and mouse events reach the widgets.
struct ToolbarWidgetTest : ::testing::Test {
  QWidget top;
  Site site;
  Host host;
  px::ScriptedMessageBox box;
  ZkPropertyList* grid = nullptr;
  Log rsLog;
  ToolbarWidgetTest() {
    top.resize(400, 400);
    grid = new ZkPropertyList(&top, &site);
    grid->SetEvents(&host);
    grid->SetScrollBarExtent(17);
    grid->SetMessageBox(&box);
    grid->setGeometry(0, 0, 300, 300);
    grid->core().InitProperties();
    top.show();
    top.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&top));
  }
  PropertyGridCore& core() { return grid->core(); }
  QWidget* W(GridWindow w) { return grid->Window(w); }
  // Finds the record number box by its object name.
  QLineEdit* Box() { return grid->findChild<QLineEdit*>(QStringLiteral("m_txtRecordNo")); }
  std::shared_ptr<ScriptedRecordset> Records(int n) {
    std::vector<std::vector<Variant>> records;
    for (int i = 1; i <= n; ++i) records.push_back({Variant(int32_t{i})});
    return std::make_shared<ScriptedRecordset>(
        rsLog, std::vector<ScriptedRecordset::Column>{{u"n", rs::adInteger, 0x24, 4}}, std::move(records));
  }
  // Processing pending events first lets layout and repaints land before the grab; RGB32 makes
  // every pixel compare in the same format.
  QImage Grab(GridWindow w) {
    QApplication::processEvents();
    return W(w)->grab().toImage().convertToFormat(QImage::Format_RGB32);
  }
  // Gives every button the side 15 (the layout of a 13-pixel "Ag").
  void Fifteen() {
    for (GridWindow w : {GridWindow::RSFirst, GridWindow::RSPrevious, GridWindow::RSNext, GridWindow::RSLast})
      W(w)->resize(15, 15);
  }
  std::string Shown() { return U8(core().Properties()->Item(Variant(u"n"))->Value().toText()); }
  static std::string U8(std::u16string_view s) { return px::utf16_to_utf8(s); }
};

TEST_F(ToolbarWidgetTest, ButtonsDrawTheirArrowsAndEdges) {
  core().LetRecordsetToolbar(zkShow);
  ASSERT_TRUE(W(GridWindow::RSToolbar)->isVisible());
  for (const char* name : {"m_picShowFirst", "m_picShowPrevious", "m_picShowNext", "m_picShowLast"})
    EXPECT_TRUE(grid->findChild<QWidget*>(QString::fromLatin1(name))) << name;
  Fifteen();
  const QImage previous = Grab(GridWindow::RSPrevious);
  // The previous triangle's three corners and the interior point (9,8) are black, while x = 11 and
  // x = 5 on the middle row keep the back colour.
  for (const auto [x, y] : {std::pair{10, 4}, {6, 8}, {10, 12}, {9, 8}}) EXPECT_EQ(Px(previous, x, y), kBlack) << x << "," << y;
  EXPECT_EQ(Px(previous, 11, 8), kBack);
  EXPECT_EQ(Px(previous, 5, 8), kBack);
  const QImage first = Grab(GridWindow::RSFirst);
  // The first button's bar is black at x = 6 from y = 4 to 12; y = 13 keeps the back colour, since
  // the bar's end pixel is not drawn.
  for (int y = 4; y <= 12; ++y) EXPECT_EQ(Px(first, 6, y), kBlack) << y;
  EXPECT_EQ(Px(first, 6, 13), kBack);
  const QImage next = Grab(GridWindow::RSNext);
  for (const auto [x, y] : {std::pair{6, 4}, {10, 8}, {6, 12}}) EXPECT_EQ(Px(next, x, y), kBlack);
  const QImage last = Grab(GridWindow::RSLast);
  for (int y = 4; y <= 12; ++y) EXPECT_EQ(Px(last, 10, y), kBlack) << y;

  // For every side from 9 to 40, the raster context's triangle and bar, pixel for pixel.
  using namespace px::gdi;
  // For each side and button, a reference is drawn with px::gdi: a back-colour fill, then a black
  // polygon and the bar when RecordArrow asks for one. Buttons 0 and 1 point left, and buttons 0
  // and 3 have a bar. Every pixel must match.
  for (int side = 9; side <= 40; ++side) {
    for (int index = 0; index < 4; ++index) {
      const GridWindow w = PropertyGridCore::RecordButtonWindow(index);
      W(w)->resize(side, side);
      const QImage got = Grab(w);
      DCPtr screen = GetDC();
      DCPtr dc = CreateCompatibleDC(screen.get());
      HBITMAP bitmap = CreateCompatibleBitmap(*screen, side, side);
      dc->SelectObject(bitmap);
      dc->FillRect({0, 0, side, side}, CreateSolidBrush(RGB(240, 240, 240)));
      dc->SelectObject(CreatePen(PS_SOLID, 0, RGB(0, 0, 0)));
      dc->SelectObject(CreateSolidBrush(RGB(0, 0, 0)));
      const auto a = PropertyGridCore::RecordArrow({0, 0, side, side}, index < 2, index == 0 || index == 3);
      const Point points[3] = {a.points[0], a.points[1], a.points[2]};
      dc->Polygon(points, 3);
      if (a.bar) {
        dc->MoveToEx(a.tipX, a.barTop);
        dc->LineTo(a.tipX, a.barEnd);
      }
      int differ = 0;
      for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
          const COLORREF c = dc->GetPixel(x, y);
          // COLORREF keeps red in the low byte, so the channels are swapped into QRgb's 0xRRGGBB
          // order.
          const QRgb expected = (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
          differ += Px(got, x, y) != expected;
        }
      EXPECT_EQ(differ, 0) << "side " << side << " button " << index;
    }
  }

  // Disabled (an empty recordset): the faded arrow and no edge.
  core().LoadRecordset(Records(0));
  Fifteen();
  const QImage faded = Grab(GridWindow::RSNext);
  EXPECT_EQ(Px(faded, 10, 8), 0xB4B4B4u);
  EXPECT_EQ(Px(faded, 7, 0), kBack);
}

TEST_F(ToolbarWidgetTest, HotPressedAndFlatLooksAndADoubleClickMovesOneRecord) {
  auto r = Records(5);
  core().LoadRecordset(r);
  QApplication::processEvents();
  QWidget* next = W(GridWindow::RSNext);
  // s is the last pixel and m the middle. edge checks the midpoints of the top and left sides
  // against one colour and of the right and bottom sides against the other.
  const int s = next->width() - 1, m = next->width() / 2;
  auto edge = [&](QRgb topLeft, QRgb bottomRight) {
    const QImage i = Grab(GridWindow::RSNext);
    EXPECT_EQ(Px(i, m, 0), topLeft);
    EXPECT_EQ(Px(i, 0, m), topLeft);
    EXPECT_EQ(Px(i, s, m), bottomRight);
    EXPECT_EQ(Px(i, m, s), bottomRight);
  };
  QTest::mouseMove(next, QPoint(5, 5));
  // Hovering gives white top-left and shadow bottom-right. Pressing swaps the two, and releasing
  // restores them and moves to position 1.
  edge(kWhite, kShadow);
  QTest::mousePress(next, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  edge(kShadow, kWhite);
  QTest::mouseRelease(next, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  edge(kWhite, kShadow);
  EXPECT_EQ(r->position, 1);
  // Moving onto the strip, or leaving it, makes the button flat again.
  QTest::mouseMove(W(GridWindow::RSToolbar), QPoint(1, 1));
  edge(kBack, kBack);
  QTest::mouseMove(next, QPoint(5, 5));
  core().OnRecordToolbarLeave();
  edge(kBack, kBack);

  // Press, release, double click, release: the order a double click arrives in.
  auto send = [&](QEvent::Type type, Qt::MouseButtons held) {
    QMouseEvent e(type, QPointF(5, 5), next->mapToGlobal(QPointF(5, 5)), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(next, &e);
  };
  send(QEvent::MouseButtonPress, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, Qt::NoButton);
  send(QEvent::MouseButtonDblClick, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, Qt::NoButton);
  EXPECT_EQ(r->position, 2);
  EXPECT_EQ(Shown(), "3");
}

TEST_F(ToolbarWidgetTest, TheRecordNumberBoxTakesDigitsAndMoves) {
  auto r = Records(25);
  core().LoadRecordset(r);
  QLineEdit* b = Box();
  ASSERT_TRUE(b);
  EXPECT_EQ(b->text(), QStringLiteral("1"));
  EXPECT_EQ(grid->findChild<QLabel*>(QStringLiteral("m_lblTotalRecords"))->text(), QStringLiteral(" of 25 "));
  b->setFocus();
  b->selectAll();
  QTest::keyClick(b, Qt::Key_Backspace);
  EXPECT_TRUE(box.shown.empty());
  // Typing "7" into the emptied box moves to position 6 with every button enabled. The letters and
  // signs that follow are refused, and the text stays "7".
  QTest::keyClicks(b, QStringLiteral("7"));
  EXPECT_EQ(r->position, 6);
  EXPECT_EQ(Shown(), "7");
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(core().RecordButtonEnabled(i)) << i;
  QTest::keyClicks(b, QStringLiteral("a-."));
  EXPECT_EQ(b->text(), QStringLiteral("7"));

  b->selectAll();
  QTest::keyClick(b, Qt::Key_Backspace);
  // "3" moves to position 2, and "30" is refused with one message. Return raises a second message,
  // and the position stays 2.
  QTest::keyClicks(b, QStringLiteral("30"));
  EXPECT_EQ(r->position, 2);
  ASSERT_EQ(box.shown.size(), 1u);
  EXPECT_TRUE(box.shown[0].prompt.ends_with(u" : 2147221509"));
  QTest::keyClick(b, Qt::Key_Return);
  EXPECT_EQ(box.shown.size(), 2u);
  EXPECT_EQ(r->position, 2);
}

TEST_F(ToolbarWidgetTest, TheHostGetsTheToolbarsMouseEventsWithTheirHitItems) {
  auto r = Records(5);
  core().LoadRecordset(r);
  QApplication::processEvents();
  struct Case {
    GridWindow window;
    const char* hit;
  };
  // Each case presses and releases at (2,2). The host gets one Down with the hit item and the
  // grid-relative point scaled by 15; the record number box gives the host nothing.
  for (const Case c : {Case{GridWindow::RSNext, "8"}, Case{GridWindow::RSTotal, "5"}, Case{GridWindow::RSToolbar, "4"},
                       Case{GridWindow::RSRecordNo, ""}}) {
    host.log.clear();
    QWidget* w = W(c.window);
    QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    const QPoint at = w->mapTo(grid, QPoint(2, 2));
    const Log expected = std::string(c.hit).empty()
                             ? Log{}
                             : Log{"Down " + std::string(c.hit) + " " + std::to_string(15 * at.x()) + "," +
                                   std::to_string(15 * at.y())};
    EXPECT_EQ(host.log, expected) << static_cast<int>(c.window);
  }
  // A disabled button's press goes to the strip.
  core().OnRecordNumberChange(u"1");
  ASSERT_FALSE(core().RecordButtonEnabled(0));
  host.log.clear();
  QTest::mousePress(W(GridWindow::RSFirst), Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
  QTest::mouseRelease(W(GridWindow::RSFirst), Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
  ASSERT_EQ(host.log.size(), 1u);
  EXPECT_EQ(host.log[0].rfind("Down 4 ", 0), 0u);
  EXPECT_EQ(r->position, 0);
}

TEST_F(ToolbarWidgetTest, TheStripTakesTheBackColourButNotTheFont) {
  core().LetRecordsetToolbar(zkShow);
  QApplication::processEvents();
  const int height = W(GridWindow::RSToolbar)->height();
  core().LetBackColor(0x00FFFF);  // yellow as an OLE colour (blue 0, green and red 255)
  const QImage strip = Grab(GridWindow::RSToolbar);
  // The OLE colour's byte order is the reverse of QRgb's, so 0x00FFFF reads back as 0xFFFF00 on
  // both the strip and the button.
  EXPECT_EQ(Px(strip, 1, 1), 0xFFFF00u);
  const QImage next = Grab(GridWindow::RSNext);
  EXPECT_EQ(Px(next, 1, 1), 0xFFFF00u);
  core().SetFont(StdFont::Create(u"Arial", 14));
  QApplication::processEvents();
  EXPECT_EQ(W(GridWindow::RSToolbar)->height(), height);
  // When PX_GRAB_DIR is set, a grab of the whole grid is saved there for inspection.
  if (const QByteArray dir = qgetenv("PX_GRAB_DIR"); !dir.isEmpty())
    grid->grab().save(QString::fromUtf8(dir) + QStringLiteral("/zkprop_record_toolbar.png"));
}

}  // namespace

}  // namespace test_zkprop_record_toolbar_widget
