// The grid control's windows: child geometry, the divider drag, mouse and key
// events, focus and the in-place tooltip.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLocale>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>

#include <algorithm>
#include <string>
#include <vector>

#include "QtAutomation.h"
#include "WidgetEditor.h"
#include "zkprop/ZkPropertyList.h"
#include "GridFakes.h"

namespace test_zkprop_list {

namespace {

using namespace zkprop;

// Host stands in for the application: it implements the grid's event interface and records each
// callback in log as a string, so tests can compare the exact order. Its flags let a test make
// handlers rewrite keys or fail.
struct Host : ZkPropertyListEvents {
  std::vector<std::string> log;
  // Holds the x and y of each MouseDown as the grid passes them. In these tests they are the pixel
  // position in the control times 15.
  std::vector<std::pair<float, float>> downAt;
  // When set, KeyDown zeroes the code of Z with shift state 2. The tests pair this with Ctrl+Z,
  // and a zero code is what cancels the keystroke.
  bool zeroCtrlZ = false;
  // When set, KeyPress turns a typed 'a' into 'b' by writing through the reference.
  bool aToB = false;
  // Makes MouseDown throw, to check that the grid catches a failing host handler and reports it.
  bool throwOnDown = false;
  void MouseDown(int16_t& b, int16_t&, float& x, float& y, int32_t hit) override {
    // The line holds the button and the hit code, as in "MouseDown 1 13".
    log.push_back("MouseDown " + std::to_string(b) + " " + std::to_string(hit));
    downAt.emplace_back(x, y);
    // The throw comes after logging and recording, so the press still shows in log and downAt.
    if (throwOnDown) throw std::runtime_error("host failed");
  }
  void MouseUp(int16_t& b, int16_t&, float&, float&, int32_t) override {
    log.push_back("MouseUp " + std::to_string(b));
  }
  // A null property logs "SelChanged(null)". The tests see this when the selection moves from a
  // property row to a category row.
  void SelChanged(const CPropertyRef& p) override { log.push_back(p ? "SelChanged" : "SelChanged(null)"); }
  void CategoryCollapsing(const std::u16string&, bool&) override { log.push_back("CategoryCollapsing"); }
  void CategoryExpanding(const std::u16string&, bool&) override { log.push_back("CategoryExpanding"); }
  void KeyDown(int16_t& code, int16_t& shift) override {
    // Key code and shift arrive by reference; writing 0 into the code is how this handler cancels
    // the key.
    if (zeroCtrlZ && code == 'Z' && shift == 2) code = 0;
  }
  void KeyPress(int16_t& ascii) override {
    if (aToB && ascii == 'a') ascii = 'b';
  }
  void GotFocus() override { log.push_back("GotFocus"); }
  // Logs the candidate value as text and leaves the bool untouched, so the value is not refused
  // here.
  void ValidateValue(const CPropertyRef&, const Variant& v, bool&) override {
    log.push_back("ValidateValue " + px::ui::ToQString(v.toText()).toStdString());
  }
  void PropertyValueChanged(const CPropertyRef&) override { log.push_back("PropertyValueChanged"); }
  void ActiveViewChanged() override { log.push_back("ActiveViewChanged"); }
};

using Site = zkprop::testing::Site;

// The fixture places a 300x300 grid at the origin of a 400x400 top window, wires it to the fake
// Site and to Host, and shows the window before each test.
struct GridTest : ::testing::Test {
  QWidget top;
  Site site;
  Host host;
  ZkPropertyList* grid = nullptr;
  GridTest() {
    top.resize(400, 400);
    grid = new ZkPropertyList(&top, &site);
    // Events are set before any test action, so every callback the grid raises lands in host.
    grid->SetEvents(&host);
    // The tests expect a vertical scroll bar exactly 17 pixels wide, and the divider limit is
    // computed from this extent.
    grid->SetScrollBarExtent(17);
    grid->setGeometry(0, 0, 300, 300);
    top.show();
  }
  PropertyGridCore& core() { return grid->core(); }
  // The default value "v" is what later appears as "ValidateValue v" when a row's editor is
  // committed.
  CPropertyRef Add(const std::u16string& name, const std::u16string& category = u"",
                   const std::u16string& value = u"v") {
    return core().Properties()->Add(name, Variant(value), category);
  }
  // Finds the display node of a property by its internal key and the property-row kind.
  CNodeRef Row(const CPropertyRef& p) { return core().Nodes().Item(p->InternalKey(), kPropertyRow); }
  QWidget* W(GridWindow w) { return grid->Window(w); }
  // Builds a mouse event at a local point, derives its global point, and delivers it synchronously
  // to w without going through the window system.
  static void Send(QWidget* w, QEvent::Type type, QPoint p, Qt::MouseButton b, Qt::MouseButtons held) {
    QMouseEvent e(type, p, w->mapToGlobal(p), b, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
  }
};

// Converts an edge rect to QRect's origin and size. For example, left 4, top 10, right 104 and
// bottom 60 give QRect(4, 10, 100, 50).
QRect QR(const px::gdi::Rect& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

TEST_F(GridTest, ChildWindowsStandWhereTheLayoutPutsThem) {
  core().settings().ShowTabs = true;
  core().LayoutControl();
  QWidget* tree = grid->TreeWindow();
  // The tab height is divided by 15 and rounded to pixels. A stored 300, for example, gives 20.
  const int tabHeight = static_cast<int>(std::lround(core().m_nTabHeight / 15.0));
  EXPECT_EQ(W(GridWindow::TreeContainer)->parentWidget(), W(GridWindow::TabContainer));
  // The tree container sits 4 pixels in from the tab container and 4 below the tab strip.
  EXPECT_EQ(W(GridWindow::TreeContainer)->pos(), QPoint(4, tabHeight + 4));
  EXPECT_GT(tabHeight, 0);
  // The tree window is the container's client area, inside its one-pixel flat border.
  EXPECT_EQ(tree->parentWidget(), W(GridWindow::TreeContainer));
  EXPECT_EQ(tree->geometry(), W(GridWindow::TreeContainer)->rect().adjusted(1, 1, -1, -1));
  // Starts at 1, so window 0 is skipped. Every other child widget must stand exactly where the
  // core's layout rect puts it.
  for (int i = 1; i < kGridWindowCount; ++i) {
    const auto w = static_cast<GridWindow>(i);
    EXPECT_EQ(W(w)->geometry(), QR(core().Window(w).rect)) << i;
  }

  core().settings().ShowTabs = false;
  core().settings().Headers = zkHeadersNone;
  // The names run "PAa" to "PZa", then "PAb" and onward: the letter cycles with i % 26 and the
  // suffix steps with i / 26, so all 40 names differ. That many rows make the scroll bar appear.
  for (int i = 0; i < 40; ++i) Add(u"P" + std::u16string(1, char16_t(u'A' + i % 26)) + char16_t(u'a' + i / 26));
  core().LayoutControl();
  // With no headers, the header container is pushed above the control (bottom at -1 or less), and
  // the first row starts at the tree's top.
  EXPECT_LE(W(GridWindow::HeaderContainer)->geometry().bottom(), -1);
  EXPECT_EQ(core().FirstDisplayRow()->GetRowRect().top, 0);
  ASSERT_TRUE(grid->VScroll()->isVisible());
  // The bar hugs the tree's right edge: x equals the tree width minus 17.
  EXPECT_EQ(grid->VScroll()->x(), tree->width() - 17);
  EXPECT_EQ(grid->VScroll()->width(), 17);
}

TEST_F(GridTest, TheTreeContainersBorderFollowsAppearance) {
  for (int i = 0; i < 40; ++i) Add(u"R" + std::u16string(1, char16_t(u'A' + i % 26)) + char16_t(u'a' + i / 26));
  QWidget* frame = W(GridWindow::TreeContainer);
  QWidget* tree = grid->TreeWindow();
  // Each case gives an appearance value, the border thickness it yields, and the expected pixel
  // colours at the frame's top-left corner, one pixel inside it, and its bottom-right corner.
  struct Case {
    int appearance, border;
    QRgb corner, inner, farCorner;
  } cases[] = {
      {1, 2, qRgb(160, 160, 160), qRgb(105, 105, 105), qRgb(255, 255, 255)},  // sunken, two pixels
      {0, 1, qRgb(100, 100, 100), 0, qRgb(100, 100, 100)},                    // a flat line
  };
  for (const Case& c : cases) {
    core().LetAppearance(c.appearance);
    // Lets the relayout and repaint queued by the appearance change run before the geometry is
    // read.
    QApplication::processEvents();
    EXPECT_EQ(tree->geometry(), frame->rect().adjusted(c.border, c.border, -c.border, -c.border)) << c.appearance;
    EXPECT_EQ(core().TreeBorder(), c.border);
    ASSERT_TRUE(grid->VScroll()->isVisible());
    EXPECT_EQ(grid->VScroll()->geometry().right(), tree->width() - 1);  // the bar inside the client area
    // Converted to RGB32 so pixel() compares directly against the qRgb values in the table.
    const QImage img = frame->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(img.pixel(0, 0), c.corner) << c.appearance;
    // Only the two-pixel border has a distinct inner ring to check.
    if (c.border == 2) EXPECT_EQ(img.pixel(1, 1), c.inner);
    EXPECT_EQ(img.pixel(img.width() - 1, img.height() - 1), c.farCorner) << c.appearance;
    // Mouse positions in the tree window count from its client origin.
    host.downAt.clear();
    Send(tree, QEvent::MouseButtonPress, QPoint(0, 30), Qt::LeftButton, Qt::LeftButton);
    Send(tree, QEvent::MouseButtonRelease, QPoint(0, 30), Qt::LeftButton, Qt::NoButton);
    const QPoint origin = tree->mapTo(grid, QPoint(0, 0));
    ASSERT_EQ(host.downAt.size(), 1u);
    // A click at tree-local (0, 30) is reported in control coordinates times 15. With a tree
    // origin of (2, 6), for example, that is (30, 540).
    EXPECT_EQ(host.downAt[0], std::make_pair(origin.x() * 15.0f, (origin.y() + 30) * 15.0f)) << c.appearance;
  }
}

TEST_F(GridTest, ATinyControlLaysOutWithoutNegativeSizesOrWarnings) {
  // Static because the handler is a captureless lambda, which must convert to the plain function
  // pointer QtMessageHandler.
  static std::vector<QString> warnings;
  warnings.clear();
  const QtMessageHandler old = qInstallMessageHandler([](QtMsgType t, const QMessageLogContext&, const QString& m) {
    // Debug and info output is ignored; anything from warning upward counts.
    if (t != QtDebugMsg && t != QtInfoMsg) warnings.push_back(m);
  });
  Add(u"One");
  grid->resize(10, 10);
  QApplication::processEvents();
  // The old handler is restored before any assertion, so a failure leaves the process's logging as
  // it was.
  qInstallMessageHandler(old);
  // The streamed message is evaluated only when the expectation fails, that is, only when there is
  // at least one warning for front() to return.
  EXPECT_TRUE(warnings.empty()) << warnings.front().toStdString();
  for (int i = 1; i < kGridWindowCount; ++i) {
    const QRect g = W(static_cast<GridWindow>(i))->geometry();
    EXPECT_GE(g.width(), 0) << i;
    EXPECT_GE(g.height(), 0) << i;
  }
}

TEST_F(GridTest, DividerDragFollowsTheMouseAndSnapsBackAtTheLimit) {
  core().settings().ShowTabs = false;
  for (int i = 0; i < 40; ++i) Add(u"Q" + std::u16string(1, char16_t(u'A' + i % 26)) + char16_t(u'a' + i / 26));
  core().LayoutControl();
  ASSERT_TRUE(grid->VScroll()->isVisible());
  QWidget* headers = W(GridWindow::HeaderContainer);
  // Two pixels right of the name header's last pixel is the divider's grab spot inside the header
  // container.
  const int bar = W(GridWindow::NameHeader)->geometry().right() + 2;
  Send(headers, QEvent::MouseButtonPress, QPoint(bar, 5), Qt::LeftButton, Qt::LeftButton);
  Send(headers, QEvent::MouseMove, QPoint(bar + 30, 5), Qt::NoButton, Qt::LeftButton);
  ASSERT_TRUE(grid->DragLine()->isVisible());
  // The drag line is positioned in grid coordinates, so it is mapped into header coordinates
  // before comparing with the mouse x, allowing 3 pixels of slack.
  const int lineX = headers->mapFrom(grid, grid->DragLine()->pos()).x();
  EXPECT_NEAR(lineX, bar + 30, 3);
  EXPECT_EQ(grid->DragLine()->width(), 4);
  // Dragging almost to the control's right edge goes past the limit, so the divider is held back.
  Send(headers, QEvent::MouseMove, QPoint(grid->width() - 5, 5), Qt::NoButton, Qt::LeftButton);
  Send(headers, QEvent::MouseButtonRelease, QPoint(grid->width() - 5, 5), Qt::LeftButton, Qt::NoButton);
  EXPECT_FALSE(grid->DragLine()->isVisible());
  // After release, the splitter rests at width minus 34 pixels, times 15. With the 300-pixel grid,
  // that is 266 × 15 = 3990.
  EXPECT_FLOAT_EQ(core().HeaderSplitter().SplitterLocation(), (grid->width() - 34) * 15.0f);
}

TEST_F(GridTest, MouseEventsCarryTheHitItemAndFollowTheClickOrder) {
  core().settings().ShowTabs = false;
  core().settings().Headers = zkHeaders3d;
  core().LayoutControl();
  QWidget* value = W(GridWindow::ValueHeader);
  Send(value, QEvent::MouseButtonPress, QPoint(3, 4), Qt::LeftButton, Qt::LeftButton);
  Send(value, QEvent::MouseButtonRelease, QPoint(3, 4), Qt::LeftButton, Qt::NoButton);
  ASSERT_FALSE(host.log.empty());
  // Button 1 on the value header reports hit code 13.
  EXPECT_EQ(host.log.front(), "MouseDown 1 13");
  const QPoint inControl = value->mapTo(grid, QPoint(3, 4));
  // The host receives the press in control pixels times 15, not in the header's own coordinates.
  EXPECT_FLOAT_EQ(host.downAt.front().first, inControl.x() * 15.0f);
  EXPECT_FLOAT_EQ(host.downAt.front().second, inControl.y() * 15.0f);

  // A double click on a category row after a property row was selected.
  CPropertyRef p = Add(u"Alpha", u"Cat");
  core().SetActiveView(zkCatagorized);
  // A property row is selected first, so the later click on the category row has an open editor to
  // commit.
  core().SelectNode(core().Nodes().Item(p->InternalKey(), kPropertyRow));
  core().LayoutControl();
  CNodeRef cat = core().FirstDisplayRow();
  ASSERT_TRUE(cat && cat->IsCategory());
  ASSERT_TRUE(cat->Expanded());
  const px::gdi::Rect r = core().GetCellRect(*cat, 1);
  // Ten pixels right of the centre of the category row's column-1 cell.
  const QPoint at((r.left + r.right) / 2 + 10, (r.top + r.bottom) / 2);
  QWidget* tree = grid->TreeWindow();
  host.log.clear();
  Send(tree, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
  Send(tree, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
  // The double click produces no second MouseDown, only the collapse and a final MouseUp.
  Send(tree, QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
  Send(tree, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
  // The click on the category row commits the text row's editor first.
  EXPECT_EQ(host.log, (std::vector<std::string>{"MouseDown 1 3", "MouseUp 1", "ValidateValue v", "SelChanged(null)",
                                                "CategoryCollapsing", "MouseUp 1"}));
  EXPECT_FALSE(cat->Expanded());

  // A host handler that fails is caught in the event handler and reported once.
  px::ScriptedMessageBox box;
  // The scripted box records each prompt it is asked to show, so reports can be counted.
  grid->SetMessageBox(&box);
  host.throwOnDown = true;
  Send(tree, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
  Send(tree, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
  // One failing press gives exactly one box, titled "ZkProp", whose prompt contains the
  // exception's text.
  ASSERT_EQ(box.shown.size(), 1u);
  EXPECT_EQ(box.shown[0].title, u"ZkProp");
  EXPECT_NE(box.shown[0].prompt.find(u"host failed"), std::u16string::npos);
}

TEST_F(GridTest, HostKeyHandlersReachEditorsParentedLater) {
  // The editor is created after the grid, yet the host's KeyDown and KeyPress must still see its
  // keys.
  auto* edit = new QLineEdit(grid->TreeWindow());  // parented after the start, as editors are
  edit->setGeometry(10, 30, 100, 18);
  edit->show();
  edit->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return edit->hasFocus(); }, 1000));
  QTest::keyClicks(edit, QStringLiteral("xy"));
  host.zeroCtrlZ = true;
  // With zeroCtrlZ on, the undo is cancelled and "xy" stays. With it off, the same keystroke
  // changes the text.
  QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);  // undo would empty it
  EXPECT_EQ(edit->text(), QStringLiteral("xy"));
  host.zeroCtrlZ = false;
  QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_NE(edit->text(), QStringLiteral("xy"));

  edit->clear();
  host.aToB = true;
  // Each 'a' is turned into 'b' and 'c' passes through, so "aca" gives "bcb".
  QTest::keyClicks(edit, QStringLiteral("aca"));
  EXPECT_EQ(edit->text(), QStringLiteral("bcb"));
}

TEST_F(GridTest, AccessKeysOfTheTabCaptionsSwitchTheView) {
  core().LetAlphabeticTabCaption(u"&Alphabetic");
  core().LetCategorizedTabCaption(u"C&ategorized");
  core().SetActiveView(zkCatagorized);
  grid->TreeWindow()->setFocus();
  host.log.clear();
  // Both captions mark 'a' as their access key, and one Alt+A raises two view changes.
  QTest::keyClick(grid->TreeWindow(), Qt::Key_A, Qt::AltModifier);
  EXPECT_EQ(host.log, (std::vector<std::string>{"ActiveViewChanged", "ActiveViewChanged"}));
}

TEST_F(GridTest, GotFocusOnlyWhenTheFocusEntersFromOutside) {
  auto* sibling = new QLineEdit(&top);
  sibling->setGeometry(310, 0, 80, 20);
  sibling->show();
  top.activateWindow();
  sibling->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return sibling->hasFocus(); }, 1000));
  host.log.clear();
  // The focus enters the grid from a sibling outside it, which gives one GotFocus. Moving on into
  // a child editor inside the grid adds nothing.
  grid->TreeWindow()->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return grid->TreeWindow()->hasFocus(); }, 1000));
  auto* edit = new QLineEdit(grid->TreeWindow());
  edit->show();
  edit->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return edit->hasFocus(); }, 1000));
  EXPECT_EQ(host.log, std::vector<std::string>{"GotFocus"});

  // The scroll bar never takes the focus.
  grid->TreeWindow()->setFocus();
  for (int i = 0; i < 40; ++i) Add(u"R" + std::u16string(1, char16_t(u'A' + i % 26)) + char16_t(u'a' + i / 26));
  core().LayoutControl();
  ASSERT_TRUE(grid->VScroll()->isVisible());
  // A click 30 pixels above the bar's lower end moves the bar forward.
  QTest::mouseClick(grid->VScroll(), Qt::LeftButton, Qt::NoModifier, QPoint(8, grid->VScroll()->height() - 30));
  EXPECT_TRUE(grid->TreeWindow()->hasFocus());
  EXPECT_GT(core().ScrollBar().Value, 0);
  // The core's top row follows the scroll bar's value, while the rows keep the focus.
  EXPECT_EQ(core().m_nTopRow, core().ScrollBar().Value);
}

TEST_F(GridTest, ClippedCellsShowTheirFullTextInPlace) {
  core().settings().ShowTabs = false;
  core().LayoutControl();
  // Eighty W's are wide enough to be clipped in the value cell, so hovering there should show the
  // full text.
  const std::u16string longValue(80, u'W');
  CPropertyRef clipped = Add(u"Long", u"", longValue);
  CPropertyRef fits = Add(u"N", u"", u"1");
  for (int i = 0; i < 40; ++i) Add(u"S" + std::u16string(1, char16_t(u'A' + i % 26)) + char16_t(u'a' + i / 26));
  core().LayoutControl();
  // A 30 ms initial delay keeps the waits below short.
  grid->Tooltip().SetInitialDelay(30);
  QWidget* tree = grid->TreeWindow();
  QWidget* tip = grid->Tooltip().hwnd();

  // Column 2 is the value cell.
  const px::gdi::Rect cell = core().GetCellRect(*Row(clipped), 2);
  const QPoint in(cell.left + 5, (cell.top + cell.bottom) / 2);
  Send(tree, QEvent::MouseMove, in, Qt::NoButton, Qt::NoButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return tip->isVisible(); }, 1000));
  EXPECT_EQ(grid->Tooltip().Text(1), QString::fromStdU16String(longValue));
  // The tip lies over the cell, one pixel left of it and at its top, in global coordinates.
  EXPECT_EQ(tip->pos(), tree->mapToGlobal(QPoint(cell.left - 1, cell.top)));

  // Scrolling removes it.
  grid->VScroll()->setValue(1);
  EXPECT_FALSE(tip->isVisible());
  grid->VScroll()->setValue(0);

  // A name that fits shows nothing.
  const px::gdi::Rect name = core().GetCellRect(*Row(fits), 1);
  Send(tree, QEvent::MouseMove, QPoint(name.left + 3, (name.top + name.bottom) / 2), Qt::NoButton, Qt::NoButton);
  // Waits four times the initial delay, so a tip would have appeared by now if one were due.
  QTest::qWait(120);
  EXPECT_FALSE(tip->isVisible());

  // Nor with ShowToolTip False.
  core().settings().ShowToolTip = false;
  // Both the setting and the tooltip's own activation are switched off.
  grid->Tooltip().Activate(false);
  Send(tree, QEvent::MouseMove, in, Qt::NoButton, Qt::NoButton);
  // A second move at a new point starts a fresh hover over the clipped cell.
  Send(tree, QEvent::MouseMove, in + QPoint(1, 0), Qt::NoButton, Qt::NoButton);
  QTest::qWait(120);
  EXPECT_FALSE(tip->isVisible());
}

}  // namespace

namespace {

TEST_F(GridTest, ARegisteredEditorsWindowTakesTheValueCellAndTheFocusOnF4) {
  auto editor = std::make_shared<zkprop::testing::WidgetEditor>();
  // Registration succeeds and calls the editor's init exactly once, leaving its widget hidden.
  ASSERT_TRUE(core().RegisterEditor(u"W", editor));
  EXPECT_EQ(editor->calls, std::vector<std::string>{"init"});
  EXPECT_FALSE(editor->widget()->isVisible());
  // The custom-editor kind with editor name "W" binds this row to the editor just registered.
  CPropertyRef a = core().Properties()->Add2(u"A", Variant(u"x"), u"", u"", nullptr, true, zkCustomEditor, u"W");
  Add(u"B");
  // The top window is activated so that setFocus and the focus waits can succeed.
  top.activateWindow();
  grid->TreeWindow()->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return grid->TreeWindow()->hasFocus(); }, 1000));

  const px::gdi::Rect v = Row(a)->GetValueRect();
  QTest::mouseClick(grid->TreeWindow(), Qt::LeftButton, Qt::NoModifier, QPoint(v.left + 5, (v.top + v.bottom) / 2));
  QWidget* w = editor->widget();
  EXPECT_EQ(core().ActiveEditor(), editor);
  EXPECT_EQ(w->parentWidget(), grid->TreeWindow());
  EXPECT_TRUE(w->isVisible());
  // Pixels: the cell without its top pixel (no grid lines) and without its bottom one.
  EXPECT_EQ(w->geometry(), QRect(v.left, v.top + 1, v.right - v.left, v.bottom - 1 - (v.top + 1)));
  // The click shows the editor, but the rows keep the focus until F4.
  EXPECT_TRUE(grid->TreeWindow()->hasFocus());

  QTest::keyClick(grid->TreeWindow(), Qt::Key_F4);
  EXPECT_TRUE(QTest::qWaitFor([&] { return w->hasFocus(); }, 1000));

  // Another row closes it.
  QTest::keyClick(grid->TreeWindow(), Qt::Key_Down);
  EXPECT_EQ(core().SelectedProperty()->Name(), u"B");
  EXPECT_FALSE(w->isVisible());
}

}  // namespace

namespace {

// Counts the log entries that equal what exactly.
int Count(const std::vector<std::string>& log, const std::string& what) {
  return static_cast<int>(std::count(log.begin(), log.end(), what));
}

// Adds the grid's built-in text box, found by its object name, and a scripted message box that
// records every refusal.
struct TextBoxTest : GridTest {
  px::ScriptedMessageBox box;
  QLineEdit* edit = nullptr;
  TextBoxTest() {
    // Brings the grid's colours and settings to those of a newly placed control before each test.
    core().InitProperties();  // the colours of a newly placed grid
    grid->SetMessageBox(&box);
    edit = grid->findChild<QLineEdit*>(QStringLiteral("m_TextEditor"));
    top.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&top));
  }
  CPropertyRef Row(const char16_t* name, int32_t type, Variant value,
                   std::vector<std::pair<std::u16string, std::u16string>> params = {}) {
    // Adds with empty category and description, using type as the row's editor kind.
    CPropertyRef p = core().Properties()->Add(name, value, u"", u"", nullptr, true, type);
    // Editor parameters are set after the row exists, one name and value at a time.
    for (const auto& [n, v] : params) p->SetEditorParam(n, v);
    return p;
  }
  // Selects the row with a click on its value cell; the rows keep the focus.
  void Select(const CPropertyRef& p) {
    grid->TreeWindow()->setFocus();
    // Qualified because this fixture's Row(name, type, value) hides GridTest::Row.
    const px::gdi::Rect v = GridTest::Row(p)->GetValueRect();
    QTest::mouseClick(grid->TreeWindow(), Qt::LeftButton, Qt::NoModifier, QPoint(v.left + 5, (v.top + v.bottom) / 2));
  }
  void Focus() {
    edit->setFocus();
    // Waits until the box really has the focus, so later keys go into it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return edit->hasFocus(); }, 1000));
  }
  // Collects the prompt of each shown box in order, for whole-sequence comparisons.
  std::vector<std::u16string> Prompts() const {
    std::vector<std::u16string> out;
    for (const auto& b : box.shown) out.push_back(b.prompt);
    return out;
  }
};

TEST_F(TextBoxTest, TheBoxSitsInTheValueCellAndTakesWhatIsTypedOnTheRow) {
  ASSERT_TRUE(edit);
  CPropertyRef n = Row(u"N", zkNumberEditor, Variant(int32_t{12}));
  Select(n);
  ASSERT_TRUE(edit->isVisible());
  EXPECT_EQ(edit->text(), QStringLiteral("12"));
  const px::gdi::Rect v = GridTest::Row(n)->GetValueRect();
  // The top PositionEditor gives (+ 1 without grid lines) + 2, the height less those two pixels.
  const int g = core().settings().Grid, top = v.top + (g < 1 || g > 6 ? 1 : 0);
  EXPECT_EQ(edit->geometry(), QRect(v.left, top + 2, v.right - v.left, v.bottom - 1 - top - 2));
  EXPECT_EQ(edit->textMargins().left(), 2);
  EXPECT_TRUE(grid->TreeWindow()->hasFocus());
  // An optional screenshot, saved only when PX_GRAB_DIR is set.
  if (const QByteArray dir = qgetenv("PX_GRAB_DIR"); !dir.isEmpty())
    grid->grab().save(QString::fromUtf8(dir) + QStringLiteral("/zkprop_text_editor.png"));

  // A digit typed on the row moves the focus into the box and replaces its text with "7".
  QTest::keyClick(grid->TreeWindow(), Qt::Key_7);
  ASSERT_TRUE(QTest::qWaitFor([&] { return edit->text() == QStringLiteral("7"); }, 1000));
  EXPECT_TRUE(edit->hasFocus());

  // F4 on the row and Alt+Down in the box select the whole text.
  edit->setText(QStringLiteral("345"));
  edit->setCursorPosition(1);
  grid->TreeWindow()->setFocus();
  QTest::keyClick(grid->TreeWindow(), Qt::Key_F4);
  EXPECT_TRUE(edit->hasFocus());
  EXPECT_EQ(edit->selectedText(), QStringLiteral("345"));
  edit->setCursorPosition(1);
  QTest::keyClick(edit, Qt::Key_Down, Qt::AltModifier);
  EXPECT_EQ(edit->selectedText(), QStringLiteral("345"));
}

TEST_F(TextBoxTest, EnterStoresAChangedTextAndReportsARefusalOnce) {
  // Negatives are allowed, so "-8" is refused only by the minimum check at 0.
  CPropertyRef n = Row(u"N", zkNumberEditor, Variant(int32_t{5}),
                       {{u"AllowNegative", u"True"}, {u"EnableMinValueCheck", u"True"}, {u"MinValue", u"0"}});
  Select(n);
  Focus();
  host.log.clear();
  // Unchanged: a cancel, and the rows get the focus (whose loss commits the box: nothing stored).
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_TRUE(grid->TreeWindow()->hasFocus());
  EXPECT_EQ(Count(host.log, "PropertyValueChanged"), 0);
  Focus();
  edit->selectAll();
  QTest::keyClicks(edit, QStringLiteral("8"));
  host.log.clear();
  QTest::keyClick(edit, Qt::Key_Return);
  ASSERT_GE(host.log.size(), 2u);
  // Validation comes before the change, and the value is stored exactly once.
  EXPECT_EQ(host.log[0], "ValidateValue 8");
  EXPECT_EQ(host.log[1], "PropertyValueChanged");
  EXPECT_EQ(Count(host.log, "PropertyValueChanged"), 1);
  EXPECT_EQ(n->Value().toDouble(), 8.0);
  // The box stays open and shows the committed text.
  EXPECT_TRUE(edit->isVisible());
  EXPECT_EQ(edit->text(), QStringLiteral("8"));

  Focus();
  edit->setCursorPosition(0);
  QTest::keyClick(edit, Qt::Key_Minus);
  EXPECT_EQ(edit->text(), QStringLiteral("-8"));
  QTest::keyClick(edit, Qt::Key_Return);
  // A refused value is reported as "ZkProp : <message> : 2". The box keeps the focus, and the
  // stored value stays 8.
  EXPECT_EQ(Prompts(), std::vector<std::u16string>{u"ZkProp : Entered value is less than 0 : 2"});
  EXPECT_TRUE(edit->hasFocus());
  EXPECT_EQ(n->Value().toDouble(), 8.0);

  // The focus moving to another widget commits: the refusal once more.
  auto* other = new QLineEdit(&top);
  other->setGeometry(310, 0, 80, 20);
  other->show();
  other->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !edit->hasFocus(); }, 1000));
  // The commit on focus loss refuses "-8" again, which makes two prompts in all.
  EXPECT_EQ(box.shown.size(), 2u);
}

TEST_F(TextBoxTest, NumberModeDiscardsControlKeysAndTextModePastes) {
  QApplication::clipboard()->setText(QStringLiteral("1.5"));
  CPropertyRef n = Row(u"N", zkNumberEditor, Variant(int32_t{5}));
  Select(n);
  Focus();
  edit->selectAll();
  // Without floating-point or negative parameters, Ctrl+V, Ctrl+X, Ctrl+Z, '.' and '-' are all
  // discarded, so "5" stays.
  for (auto key : {Qt::Key_V, Qt::Key_X, Qt::Key_Z}) QTest::keyClick(edit, key, Qt::ControlModifier);
  QTest::keyClicks(edit, QStringLiteral(".-"));
  EXPECT_EQ(edit->text(), QStringLiteral("5"));
  // A pasted text reaches the box another way and is checked at the commit.
  edit->insert(QStringLiteral("1.5"));
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_EQ(Prompts(), std::vector<std::u16string>{u"ZkProp : Invalid property value. : 2"});

  CPropertyRef t = Row(u"T", zkTextEditor, Variant(u"ab"));
  Select(t);
  Focus();
  // Moves the cursor to the end without selecting.
  edit->end(false);
  QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(edit->text(), QStringLiteral("ab1.5"));
}

TEST_F(TextBoxTest, MaxLengthStopsTypingButNotALongerStoredValue) {
  CPropertyRef t = Row(u"T", zkTextEditor, Variant(u"abcd"), {{u"MaxLength", u"5"}});
  Select(t);
  Focus();
  edit->end(false);
  // With MaxLength 5, "abcd" takes only the "x" of "xyz".
  QTest::keyClicks(edit, QStringLiteral("xyz"));
  EXPECT_EQ(edit->text(), QStringLiteral("abcdx"));
  QApplication::clipboard()->setText(QStringLiteral("12"));
  // A paste that would pass the limit leaves the text unchanged.
  QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(edit->text(), QStringLiteral("abcdx"));

  CPropertyRef l = Row(u"L", zkTextEditor, Variant(u"12345678"), {{u"MaxLength", u"5"}});
  Select(l);
  // A stored value longer than MaxLength is still shown whole.
  EXPECT_EQ(edit->text(), QStringLiteral("12345678"));
  Focus();
  edit->end(false);
  QTest::keyClick(edit, Qt::Key_Backspace);
  EXPECT_EQ(edit->text(), QStringLiteral("1234567"));
  // Seven characters still exceed 5, so the commit is refused.
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_EQ(Prompts().back(), u"ZkProp : Invalid property value. : 2");
}

TEST_F(TextBoxTest, BoundsAreWrittenInTheUsersNumberFormat) {
  const QLocale before;
  // German formatting is made the default, so the bound 2.5 should be written "2,5".
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  CPropertyRef n = Row(u"N", zkNumberEditor, Variant(int32_t{1}),
                       {{u"AllowFloatingPoint", u"True"}, {u"EnableMaxValueCheck", u"True"}, {u"MaxValue", u"2.5"}});
  Select(n);
  Focus();
  edit->selectAll();
  QTest::keyClicks(edit, QStringLiteral("3"));
  QTest::keyClick(edit, Qt::Key_Return);
  // The locale is restored before asserting, so a failure does not leak German formatting into
  // later tests.
  QLocale::setDefault(before);
  EXPECT_EQ(Prompts(), std::vector<std::u16string>{u"ZkProp : Entered value is greater than 2,5 : 2"});
}

}  // namespace

}  // namespace test_zkprop_list
