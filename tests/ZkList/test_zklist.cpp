// The list box control on the offscreen platform: items and their data, errors,
// the dropped list (DropDown, CloseUp with its cancel flag, right alignment),
// keys passed through the host, focus, look, font and saved properties.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "QtAutomation.h"
#include "automation/AutomationError.h"
#include "automation/ControlSite.h"
#include "automation/PropertyBag.h"
#include "zklist/ZkListBox.h"

using namespace zk;
namespace pa = px::automation;
using pa::Variant;

namespace {

// Records the events in order; handlers may be replaced by a test.
struct Events : ZkListBoxEvents {
  std::vector<std::string> log;
  std::function<void(int16_t&, int16_t&)> onKeyDown;
  std::function<void(int16_t&)> onKeyPress;
  std::function<void(bool)> onCloseUp;

  void Change() override { log.push_back("Change"); }
  void Click() override { log.push_back("Click"); }
  void CloseUp(bool bCancel) override {
    log.push_back(bCancel ? "CloseUp(true)" : "CloseUp(false)");
    if (onCloseUp) onCloseUp(bCancel);
  }
  void DropDown() override { log.push_back("DropDown"); }
  void KeyDown(int16_t& code, int16_t& shift) override {
    log.push_back("KeyDown " + std::to_string(code) + " " + std::to_string(shift));
    if (onKeyDown) onKeyDown(code, shift);
  }
  void KeyPress(int16_t& ascii) override {
    log.push_back("KeyPress " + std::to_string(ascii));
    if (onKeyPress) onKeyPress(ascii);
  }
  void KeyUp(int16_t& code, int16_t& shift) override {
    log.push_back("KeyUp " + std::to_string(code) + " " + std::to_string(shift));
  }
  void LostFocus() override { log.push_back("LostFocus"); }

  int count(const std::string& what) const { return int(std::count(log.begin(), log.end(), what)); }
};

// Waits (running the event loop) until the event has been raised n times.
bool WaitForCount(const Events& e, const std::string& what, int n) {
  return QTest::qWaitFor([&] { return e.count(what) >= n; }, 2000) && e.count(what) == n;
}

// The number of the automation error a call throws, 0 when it throws none.
int32_t ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const pa::AutomationError& e) {
    EXPECT_EQ(e.source(), u"ZkList");
    return e.number();
  }
  return 0;
}

pa::StdFontRef MakeFont(const char16_t* name, double size, bool bold = false) {
  auto f = pa::StdFont::Create(name, size);
  f->SetBold(bold);
  return f;
}

// A shown form holding a list box of 100 x 20 pixels and a sibling that can
// take the focus.
struct Form {
  // The site and the listener outlive the window and its controls.
  pa::RecordingControlSite site;
  Events events;
  QWidget window;
  ZkListBox* box;
  QLineEdit* sibling;

  Form() {
    site.SetAmbientFont(MakeFont(u"MS Sans Serif", 8.25));
    window.resize(300, 200);
    box = new ZkListBox(&window, &site);
    box->setGeometry(20, 20, 100, 20);
    box->SetEvents(&events);
    sibling = new QLineEdit(&window);
    sibling->setGeometry(20, 100, 100, 20);
    window.show();
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    site.Clear();
  }
  QComboBox* combo() const { return box->comboBox(); }
  QWidget* popup() const { return combo()->view()->window(); }
  void fill(std::initializer_list<const char16_t*> texts) {
    for (const char16_t* t : texts) box->AddItem(t);
  }
  // Opens the list and waits until a click in it counts as a choice.
  void open() {
    box->ShowDropDown(true);
    ASSERT_TRUE(popup()->isVisible());
    QTest::qWait(QApplication::doubleClickInterval() + 50);
  }
};

}  // namespace

TEST(ZkListBox, ItemDataIsKeptUnderTheItemTextWithoutCase) {
  Form f;
  ZkListBox& b = *f.box;
  b.AddItemEx(u"Yes", Variant(true));
  EXPECT_EQ(ErrorOf([&] { b.AddItemEx(u"YES", Variant(false)); }), 457);
  EXPECT_EQ(b.ListCount(), 1);
  EXPECT_EQ(b.ItemData(0), Variant(true));

  // An item without data: get fails, one let succeeds, a second one is a duplicate.
  b.AddItem(u"plain");
  EXPECT_EQ(ErrorOf([&] { b.ItemData(1); }), 5);
  b.SetItemData(1, Variant(int32_t(7)));
  EXPECT_EQ(ErrorOf([&] { b.SetItemData(1, Variant(int32_t(8))); }), 457);
  EXPECT_EQ(b.ItemData(1), Variant(int32_t(7)));

  // Two items of one text share one entry; removing one removes it for both.
  b.Clear();
  b.AddItem(u"a");
  b.AddItem(u"A");
  b.SetItemData(0, Variant(u"shared"));
  EXPECT_EQ(b.ItemData(1), Variant(u"shared"));
  b.RemoveItem(0);
  EXPECT_EQ(b.ListCount(), 1);
  EXPECT_EQ(ErrorOf([&] { b.ItemData(0); }), 5);

  // An item without data is removed all the same.
  b.AddItem(u"bare");
  b.RemoveItem(1);
  EXPECT_EQ(b.ListCount(), 1);
  EXPECT_EQ(b.List(0), u"A");

  // An object is kept by reference; an omitted value is kept as missing.
  auto obj = std::make_shared<pa::AutoObject>();
  b.AddItemEx(u"obj", Variant(obj));
  b.AddItemEx(u"none");
  EXPECT_EQ(b.ItemData(1).object(), obj);
  EXPECT_TRUE(b.ItemData(2).isMissing());
  b.Clear();
  EXPECT_EQ(b.ListCount(), 0);
  b.AddItemEx(u"obj");  // Clear dropped the data too
}

TEST(ZkListBox, BadIndexesFailAndChangeNothing) {
  Form f;
  ZkListBox& b = *f.box;
  f.fill({u"x0", u"x1"});
  struct Case {
    const char* what;
    std::function<void()> call;
    int32_t error;
  };
  const Case cases[] = {
      {"AddItemEx past the end", [&] { b.AddItemEx(u"x", Variant(int32_t(1)), 9); }, 5},
      {"AddItem before the start", [&] { b.AddItem(u"x", -2); }, 5},
      {"AddItem past the end", [&] { b.AddItem(u"x", 3); }, 5},
      {"RemoveItem beyond 16 bits", [&] { b.RemoveItem(40000); }, 6},
      {"RemoveItem without item", [&] { b.RemoveItem(2); }, 5},
      {"RemoveItem below 0", [&] { b.RemoveItem(-1); }, 5},
      {"ItemData without item", [&] { b.ItemData(5); }, 5},
      {"ItemData let without item", [&] { b.SetItemData(-3, Variant(int32_t(1))); }, 5},
      {"ItemData beyond 16 bits", [&] { b.ItemData(-40000); }, 6},
      {"ListIndex past the list", [&] { b.SetListIndex(5); }, 380},
      {"ListIndex below -1", [&] { b.SetListIndex(-2); }, 380},
      {"ListIndex beyond 16 bits", [&] { b.SetListIndex(70000); }, 6},
      {"List beyond 16 bits", [&] { b.List(32768); }, 6},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ErrorOf(c.call), c.error) << c.what;
    EXPECT_EQ(b.ListCount(), 2) << c.what;
    EXPECT_EQ(b.ListIndex(), -1) << c.what;
  }
  // The refused AddItemEx left no data behind: the text can be added now.
  b.AddItemEx(u"x", Variant(int32_t(1)));
  EXPECT_EQ(b.ListCount(), 3);
  EXPECT_EQ(b.List(-1), u"");
  EXPECT_EQ(b.List(7), u"");
  EXPECT_EQ(b.List(1), u"x1");
  EXPECT_TRUE(f.events.log.empty());
}

TEST(ZkListBox, ListIndexSelectsClicksAndReports) {
  Form f;
  ZkListBox& b = *f.box;
  f.fill({u"a", u"b"});
  b.AddItem(u"first", 0);
  EXPECT_EQ(b.ListIndex(), -1);  // adding never selects
  EXPECT_TRUE(f.events.log.empty());

  b.SetListIndex(1);
  EXPECT_EQ(b.ListIndex(), 1);
  EXPECT_EQ(f.events.log, std::vector<std::string>{"Click"});
  EXPECT_EQ(f.site.Changed(), std::vector<std::u16string>{u"ListIndex"});
  EXPECT_EQ(f.combo()->currentText(), "a");

  // Inserting before the current item keeps that item current, silently;
  // removing it leaves none current.
  b.AddItem(u"top", 0);
  EXPECT_EQ(b.ListIndex(), 2);
  b.RemoveItem(2);
  EXPECT_EQ(b.ListIndex(), -1);
  EXPECT_EQ(f.events.count("Click"), 1);
}

TEST(ZkListBox, CloseUpTellsAChoiceFromACancel) {
  Form f;
  ZkListBox& b = *f.box;
  f.fill({u"a", u"b", u"c"});
  int indexInHandler = -2;
  f.events.onCloseUp = [&](bool) { indexInHandler = b.ListIndex(); };

  // Escape in the open list.
  f.open();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  ASSERT_TRUE(WaitForCount(f.events, "CloseUp(true)", 1));
  EXPECT_FALSE(f.popup()->isVisible());

  // A click on the second item: the item is current inside the handler.
  f.open();
  QAbstractItemView* view = f.combo()->view();
  const QPoint at = view->visualRect(view->model()->index(1, 0)).center();
  QTest::mouseMove(view->viewport(), at);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
  ASSERT_TRUE(WaitForCount(f.events, "CloseUp(false)", 1));
  EXPECT_EQ(indexInHandler, 1);
  EXPECT_EQ(b.ListIndex(), 1);

  // Closed by the program.
  f.open();
  b.ShowDropDown(false);
  EXPECT_EQ(f.events.count("CloseUp(true)"), 2);
  QTest::qWait(20);  // nothing more comes later

  // A click outside the list.
  f.open();
  QTest::mouseClick(f.window.windowHandle(), Qt::LeftButton, {}, QPoint(250, 150));
  ASSERT_TRUE(WaitForCount(f.events, "CloseUp(true)", 3));
  EXPECT_EQ(b.ListIndex(), 1);

  const std::vector<std::string> want = {"DropDown", "CloseUp(true)", "DropDown",      "Click",
                                         "CloseUp(false)", "DropDown", "CloseUp(true)", "DropDown",
                                         "CloseUp(true)"};
  EXPECT_EQ(f.events.log, want);
}

TEST(ZkListBox, TheOpenListIsRightAlignedWithTheControl) {
  Form f;
  ZkListBox& b = *f.box;
  b.SetAppearance(zk3d);
  f.fill({u"one", u"two"});
  f.combo()->view()->setMinimumWidth(200);
  b.ShowDropDown(true);
  ASSERT_TRUE(f.popup()->isVisible());
  const QRect list = f.popup()->geometry();
  EXPECT_GE(list.width(), 200);
  EXPECT_EQ(list.x() + list.width(), b.mapToGlobal(QPoint(b.width(), 0)).x());
  EXPECT_GE(list.y(), b.mapToGlobal(QPoint(0, 0)).y() - list.height());
  b.ShowDropDown(false);
}

TEST(ZkListBox, KeysGoThroughTheHostFirst) {
  Form f;
  ZkListBox& b = *f.box;
  f.fill({u"a", u"b", u"c"});
  b.SetListIndex(0);
  b.setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return f.combo()->hasFocus(); }));

  // Unchanged, a typed letter selects its item.
  QTest::keyClick(f.combo(), Qt::Key_B);
  EXPECT_EQ(b.ListIndex(), 1);
  EXPECT_EQ(f.events.count("KeyDown 66 0"), 1);
  EXPECT_EQ(f.events.count("KeyPress 98"), 1);
  EXPECT_EQ(f.events.count("KeyUp 66 0"), 1);

  // The list searches what is typed within a short time: wait between searches.
  const auto pause = [] { QTest::qWait(QApplication::keyboardInputInterval() + 50); };

  // A character cleared by the host is dropped.
  pause();
  b.SetListIndex(0);
  f.events.onKeyPress = [](int16_t& a) {
    if (a == 'b') a = 0;
  };
  QTest::keyClick(f.combo(), Qt::Key_B);
  EXPECT_EQ(b.ListIndex(), 0);

  // A character changed by the host is the one the list sees.
  pause();
  f.events.onKeyPress = [](int16_t& a) {
    if (a == 'b') a = 'c';
  };
  QTest::keyClick(f.combo(), Qt::Key_B);
  EXPECT_EQ(b.ListIndex(), 2);

  // A key code cleared by the host keeps the key from the list.
  f.events.onKeyPress = nullptr;
  b.SetListIndex(0);
  f.events.onKeyDown = [](int16_t& code, int16_t&) {
    if (code == 40) code = 0;
  };
  QTest::keyClick(f.combo(), Qt::Key_Down);
  EXPECT_EQ(b.ListIndex(), 0);
  f.events.onKeyDown = nullptr;
  QTest::keyClick(f.combo(), Qt::Key_Down);
  EXPECT_EQ(b.ListIndex(), 1);

  // Ctrl+A types character 1; Enter 13.
  f.events.log.clear();
  QTest::keyClick(f.combo(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(f.combo(), Qt::Key_Return);
  EXPECT_EQ(f.events.count("KeyPress 1"), 1);
  EXPECT_EQ(f.events.count("KeyDown 65 2"), 1);
  EXPECT_EQ(f.events.count("KeyPress 13"), 1);
}

TEST(ZkListBox, LostFocusWhenTheFocusMovesToASibling) {
  Form f;
  f.fill({u"a"});
  f.box->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return f.combo()->hasFocus(); }));
  // Opening the list is no focus change.
  f.box->ShowDropDown(true);
  f.box->ShowDropDown(false);
  EXPECT_EQ(f.events.count("LostFocus"), 0);
  f.sibling->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return f.sibling->hasFocus(); }));
  EXPECT_EQ(f.events.count("LostFocus"), 1);
  EXPECT_EQ(f.box->Container(), &f.window);
}

TEST(ZkListBox, MoveTakesTwipsAndVisibleIsTheControlsOwnFlag) {
  Form f;
  f.box->Move(150, 300, 1500, 300);
  EXPECT_EQ(f.box->geometry(), QRect(10, 20, 100, 20));
  EXPECT_EQ(ErrorOf([&] { f.box->Move(0, 0, -15, 15); }), 380);
  EXPECT_EQ(f.box->geometry(), QRect(10, 20, 100, 20));
  EXPECT_EQ(f.box->ScaleMode(), 1);
  EXPECT_TRUE(f.box->Visible());
  f.box->SetVisible(false);
  EXPECT_FALSE(f.box->Visible());
  f.box->SetVisible(true);
  EXPECT_TRUE(f.box->isVisible());

  // A control on a form not shown yet is visible by its own flag.
  QWidget hidden;
  ZkListBox inner(&hidden);
  EXPECT_TRUE(inner.Visible());
}

TEST(ZkListBox, BorderRuleResizeAndReports) {
  Form f;
  ZkListBox& b = *f.box;
  b.resize(100, 40);
  // Setting a value it already has neither lays the combo box out again nor reports.
  f.combo()->setGeometry(5, 5, 10, 10);
  b.SetAppearance(zkFlat);
  b.SetBorderStyle(zkFixedSingle);
  EXPECT_EQ(f.combo()->geometry(), QRect(5, 5, 10, 10));
  EXPECT_TRUE(f.site.Changed().empty());
  EXPECT_EQ(ErrorOf([&] { b.SetAppearance(zkAppearance(2)); }), 380);
  EXPECT_EQ(ErrorOf([&] { b.SetBorderStyle(zkBorderStyle(-1)); }), 380);

  // zk3d with a single border: the combo box covers the client area exactly.
  b.SetAppearance(zk3d);
  EXPECT_EQ(f.combo()->geometry(), QRect(0, 0, 100, 40));
  EXPECT_EQ(f.combo()->mapTo(&b, QPoint(0, 0)), QPoint(0, 0));
  // Otherwise it is placed by comboGeometry with the style's frame as the
  // allowance, in a client area that is inside the control's own border only
  // with the flat look.
  QStyleOptionComboBox opt;
  opt.initFrom(f.combo());
  opt.frame = true;
  const int allowance = 2 * f.combo()->style()->pixelMetric(QStyle::PM_ComboBoxFrameWidth, &opt, f.combo());
  ASSERT_GT(allowance, 0);
  struct Case {
    zkAppearance a;
    zkBorderStyle s;
    int border;
  };
  for (const Case& c : {Case{zkFlat, zkFixedSingle, 1}, Case{zk3d, zkNone, 0}, Case{zkFlat, zkNone, 0}}) {
    b.SetAppearance(c.a);
    b.SetBorderStyle(c.s);
    const QRect client = f.combo()->parentWidget()->geometry();
    EXPECT_EQ(client, QRect(0, 0, 100, 40).adjusted(c.border, c.border, -c.border, -c.border));
    const ComboGeometry g = comboGeometry(client.width(), client.height(), allowance, c.a, c.s);
    EXPECT_EQ(f.combo()->geometry(), QRect(g.x, g.y, g.width, g.height));
    EXPECT_GT(f.combo()->width(), client.width());
  }
  EXPECT_EQ(f.site.Changed(),
            (std::vector<std::u16string>{u"Appearance", u"Appearance", u"Appearance", u"BorderStyle", u"Appearance"}));
}

TEST(ZkListBox, OnlyTheFlatSingleBorderIsDrawnByTheControl) {
  Form f;
  ZkListBox& b = *f.box;
  b.resize(100, 24);
  const QColor frame = px::ui::ToQColor(0x80000006u);
  struct Case {
    zkAppearance a;
    zkBorderStyle s;
    bool border;
  };
  for (const Case& c : {Case{zkFlat, zkFixedSingle, true}, Case{zk3d, zkFixedSingle, false},
                        Case{zkFlat, zkNone, false}, Case{zk3d, zkNone, false}}) {
    b.SetAppearance(c.a);
    b.SetBorderStyle(c.s);
    const QImage img = b.grab().toImage();
    ASSERT_EQ(img.size(), QSize(100, 24));
    // The border: every pixel of the outer ring in the window-frame colour.
    int ring = 0, framed = 0;
    for (int x = 0; x < img.width(); ++x)
      for (int y : {0, img.height() - 1}) ++ring, framed += img.pixelColor(x, y) == frame;
    for (int y = 1; y < img.height() - 1; ++y)
      for (int x : {0, img.width() - 1}) ++ring, framed += img.pixelColor(x, y) == frame;
    if (c.border)
      EXPECT_EQ(framed, ring) << c.a << " " << c.s;
    else
      EXPECT_LT(framed, ring / 2) << c.a << " " << c.s;
  }
}

TEST(ZkListBox, ColoursAndFont) {
  Form f;
  ZkListBox& b = *f.box;
  EXPECT_EQ(b.BackColor(), 0x80000005u);
  EXPECT_EQ(b.ForeColor(), 0x80000008u);
  b.SetBackColor(0x0000FFFFu);  // yellow
  EXPECT_EQ(f.combo()->palette().color(QPalette::Base), QColor(255, 255, 0));
  EXPECT_EQ(f.combo()->view()->palette().color(QPalette::Base), QColor(255, 255, 0));
  const QColor comboText = f.combo()->palette().color(QPalette::Text);
  b.SetForeColor(0x000000FFu);
  EXPECT_EQ(b.palette().color(QPalette::WindowText), QColor(255, 0, 0));
  EXPECT_EQ(f.combo()->palette().color(QPalette::Text), comboText);
  b.SetForeColor(0x000000FFu);  // unchanged: no report
  EXPECT_EQ(f.site.Changed(), (std::vector<std::u16string>{u"Backcolor", u"Forecolor"}));

  const pa::StdFontRef own = b.Font();
  b.SetFont(*MakeFont(u"MS Sans Serif", 8.25, true));
  EXPECT_EQ(b.Font(), own);
  EXPECT_EQ(own->Name(), u"MS Sans Serif");
  EXPECT_TRUE(own->Bold());
  EXPECT_DOUBLE_EQ(own->Size(), 8.25);
  EXPECT_EQ(f.combo()->font().pixelSize(), 11);
  EXPECT_EQ(f.combo()->font().weight(), 700);
  EXPECT_EQ(f.site.Changed().back(), u"Font");
  // The font is resolved through the free stand-in of the face.
  EXPECT_EQ(QFontInfo(f.combo()->font()).family(), "Liberation Sans");

  // Changing the control's font object shows at once.
  own->SetItalic(true);
  EXPECT_TRUE(f.combo()->font().italic());
}

TEST(ZkListBox, SavedPropertiesAtDefaultsAndChanged) {
  Form f;
  ZkListBox& b = *f.box;
  pa::MemoryPropertyBag bag;
  b.WriteProperties(bag);
  EXPECT_EQ(bag.Count(), 1u);
  EXPECT_TRUE(bag.Contains(u"Font"));

  b.SetBorderStyle(zkNone);
  b.SetForeColor(0xFF);
  b.WriteProperties(bag);
  EXPECT_EQ(bag.Count(), 3u);
  EXPECT_EQ(bag.ReadProperty(u"BorderStyle", Variant()), Variant(int32_t(0)));
  EXPECT_EQ(bag.ReadProperty(u"ForeColor", Variant()), Variant(int32_t(0xFF)));

  // Read back into a new control, through a recording bag.
  pa::RecordingControlSite site;
  ZkListBox other(nullptr, &site);
  bag.SetRecording(true);
  other.ReadProperties(bag);
  std::vector<std::u16string> reads;
  for (const auto& c : bag.Calls()) {
    EXPECT_EQ(c.kind, pa::MemoryPropertyBag::Call::Read);
    reads.push_back(c.key);
  }
  EXPECT_EQ(reads, (std::vector<std::u16string>{u"Appearance", u"Backcolor", u"BorderStyle", u"Font", u"ForeColor",
                                                u"ListIndex"}));
  EXPECT_EQ(other.BorderStyle(), zkNone);
  EXPECT_EQ(other.ForeColor(), 0xFFu);
  EXPECT_NE(other.Font(), b.Font());
  EXPECT_FALSE(pa::IsFontDifferent(*other.Font(), *b.Font()));
}

TEST(ZkListBox, RefusedStoredValuesAreLoggedAndSkipped) {
  pa::MemoryPropertyBag bag;
  bag.WriteProperty(u"ListIndex", Variant(int16_t(3)), Variant(int16_t(-1)));
  bag.WriteProperty(u"BorderStyle", Variant(u"thick"), Variant(int32_t(1)));
  bag.WriteProperty(u"Appearance", Variant(int32_t(1)), Variant(int32_t(0)));
  bag.WriteProperty(u"Font", Variant(int32_t(12)), Variant());
  bag.WriteProperty(u"Forecolor", Variant(int32_t(0xFF00)), Variant());
  pa::RecordingControlSite site;
  ZkListBox b(nullptr, &site);
  site.Clear();
  b.ReadProperties(bag);
  EXPECT_EQ(b.ListIndex(), -1);
  EXPECT_EQ(b.BorderStyle(), zkFixedSingle);
  EXPECT_EQ(b.Appearance(), zk3d);
  EXPECT_EQ(b.ForeColor(), 0xFF00u);
  ASSERT_EQ(site.Log().size(), 3u);
  EXPECT_NE(site.Log()[0].find(u"BorderStyle"), std::u16string::npos);
  EXPECT_NE(site.Log()[1].find(u"Font"), std::u16string::npos);
  EXPECT_NE(site.Log()[2].find(u"ListIndex"), std::u16string::npos);
}

TEST(ZkListBox, GrabShowsTheListBox) {
  Form f;
  ZkListBox& b = *f.box;
  b.resize(160, 22);
  b.SetFont(*MakeFont(u"MS Sans Serif", 8.25));
  f.fill({u"True", u"False"});
  b.SetListIndex(0);
  struct Look {
    zkAppearance a;
    zkBorderStyle s;
    const char* name;
  };
  for (const Look& l : {Look{zkFlat, zkFixedSingle, "flat_single"}, Look{zk3d, zkFixedSingle, "3d_single"},
                        Look{zkFlat, zkNone, "flat_none"}, Look{zk3d, zkNone, "3d_none"}}) {
    b.SetAppearance(l.a);
    b.SetBorderStyle(l.s);
    const QImage img = b.grab().toImage();
    EXPECT_TRUE(img.save(QString(PX_TEST_OUTPUT_DIR "/zklist_%1.png").arg(l.name)));
  }
  b.ShowDropDown(true);
  const QImage list = f.popup()->grab().toImage();
  EXPECT_TRUE(list.save(PX_TEST_OUTPUT_DIR "/zklist_list.png"));
  b.ShowDropDown(false);
  EXPECT_EQ(b.ListIndex(), 0);
}
