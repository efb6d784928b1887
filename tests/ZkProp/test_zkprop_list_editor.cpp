// The list and Boolean editor and the custom dialog editor in the real grid
// control (offscreen): filling, the value shown, what a visit, a choice, the
// keys and the mouse commit, and the dialog button's road.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListView>
#include <QStyle>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <string>
#include <vector>

#include "Cp1252.h"
#include "zkprop/ZkPropertyList.h"
#include "zklist/ZkListBox.h"
#include "GridFakes.h"

namespace test_zkprop_list_editor {

namespace {

using namespace zkprop;
using namespace px::automation;
using Log = std::vector<std::string>;

std::string U8(std::u16string_view s) { return px::utf16_to_utf8(s); }
std::string Text(const Variant& v) {
  try {
    return v.isMissing() ? "<missing>" : U8(v.toText());
  } catch (const std::exception&) {
    return "<no text>";
  }
}

struct Host : zkprop::testing::EditorHost {
  Host() : EditorHost(Text) {}
  std::function<void(const CPropertyRef&, Variant&)> onDialog;
  void ShowEditorDialog(const CPropertyRef& p, Variant& v) override {
    log.push_back("ShowEditorDialog " + U8(p->Name()) + " " + Text(v));
    if (onDialog) onDialog(p, v);
  }
};

using Site = zkprop::testing::Site;

struct ListEditorTest : ::testing::Test {
  QWidget top;
  Site site;
  Host host;
  ZkPropertyList* grid = nullptr;
  std::vector<std::u16string> kLineas = {u"S\u00f3lida", u"Trazo doble", u"Trazo", u"Trazo-punto", u"Puntos"};

  ListEditorTest() {
    top.resize(400, 400);
    grid = new ZkPropertyList(&top, &site);
    grid->setGeometry(0, 0, 400, 400);
    grid->SetEvents(&host);
    grid->core().settings().ShowTabs = false;
    top.show();
    QApplication::processEvents();
  }
  PropertyGridCore& core() { return grid->core(); }
  zk::ZkListBox* List() { return grid->findChild<zk::ZkListBox*>(QStringLiteral("m_ListEditor")); }
  CPropertyRef Add(const char16_t* name, int32_t type, const Variant& value) {
    return core().Properties()->Add(name, value, u"", u"", nullptr, true, type);
  }
  CPropertyRef LineType(const Variant& value) {
    auto p = Add(u"Tipo", zkListEditor, value);
    for (int16_t i = 0; i < 5; ++i) p->ListItems().Add(kLineas[i], Variant(i));
    return p;
  }
  void Select(const CPropertyRef& p) {
    core().SetSelectedProperty(p);
    QApplication::processEvents();
  }
  std::vector<std::string> Items() {
    std::vector<std::string> r;
    for (int i = 0; i < List()->ListCount(); ++i) r.push_back(U8(List()->List(i)));
    return r;
  }
  std::string Shown() { return U8(List()->List(List()->ListIndex())); }
  int Changes() const {
    int n = 0;
    for (const auto& l : host.log) n += l.rfind("PropertyValueChanged", 0) == 0;
    return n;
  }
};

TEST_F(ListEditorTest, BooleanCaptionsAndTheItemOfTheValue) {
  auto a = Add(u"A", zkBooleanEditor, Variant());
  auto b = Add(u"B", zkBooleanEditor, Variant(int16_t{-1}));
  Select(a);
  ASSERT_TRUE(List());
  EXPECT_EQ(Items(), (std::vector<std::string>{"True", "False"}));
  EXPECT_EQ(Shown(), "False");  // Empty equals False
  core().SetEditorParam(zkBooleanEditor, u"TRUE", u"S\u00ed");
  core().SetEditorParam(zkBooleanEditor, u"FALSE", u"No");
  Select(b);
  EXPECT_EQ(Items(), (std::vector<std::string>{"S\xC3\xAD", "No"}));
  EXPECT_EQ(Shown(), "S\xC3\xAD");
}

TEST_F(ListEditorTest, FillingAndExtraItems) {
  auto p = Add(u"P", zkListEditor, Variant(int32_t{7}));
  p->ListItems().Add(u"a", Variant(int16_t{1}));
  p->ListItems().Add(u"b", Variant(int16_t{2}));
  auto q = Add(u"Q", zkListEditor, Variant(u"q"));
  auto r = Add(u"R", zkListEditor, Variant(int16_t{1}));
  r->ListItems().Add(u"x", Variant(int16_t{1}));
  r->ListItems().Add(u"y", Variant(int16_t{2}));
  r->ListItems().Item(2)->SetText(u"x");
  Select(p);
  EXPECT_EQ(Items(), (std::vector<std::string>{"7", "a", "b"}));
  EXPECT_EQ(Shown(), "7");
  host.log.clear();
  core().ActiveEditor()->Commit();
  EXPECT_EQ(host.log, (Log{"ValidateValue P 7"}));
  Select(q);
  EXPECT_EQ(Items(), (std::vector<std::string>{"q"}));
  Select(r);
  EXPECT_EQ(Items(), (std::vector<std::string>{"x"}));

  auto big = Add(u"Big", zkListEditor, Variant(int32_t{9999}));
  for (int32_t i = 0; i < 10000; ++i) big->ListItems().Add(px::utf8_to_utf16(std::to_string(i)), Variant(i));
  Select(big);
  ASSERT_EQ(List()->ListCount(), 10000);
  EXPECT_EQ(U8(List()->List(0)), "0");
  EXPECT_EQ(U8(List()->List(9999)), "9999");
  EXPECT_EQ(List()->ListIndex(), 9999);
}

// A visit stores nothing, whatever the value shown.
TEST_F(ListEditorTest, VisitingStoresNothing) {
  struct Caso {
    std::function<CPropertyRef()> make;
    std::string shown;
  };
  const Caso casos[] = {
      {[&] { return LineType(Variant(u"Trazo")); }, "Trazo"},
      {[&] { return Add(u"Bool", zkBooleanEditor, Variant()); }, "False"},
      {[&] { return Add(u"Mixed", zkBooleanEditor, Variant::Missing()); }, ""},
      {[&] {
         auto p = Add(u"Vertex", zkListEditor, Variant(u"1"));
         for (int16_t i = 1; i <= 10; ++i) p->ListItems().Add(px::utf8_to_utf16(std::to_string(i)), Variant(i));
         return p;
       },
       "1"},
  };
  auto other = Add(u"Other", zkTextEditor, Variant(u"o"));
  for (const Caso& c : casos) {
    auto p = c.make();
    Select(p);
    EXPECT_EQ(Shown(), c.shown);
    host.log.clear();
    Select(other);
    EXPECT_EQ(Changes(), 0) << c.shown;
    core().Properties()->RemoveProperty(p->InternalKey());
  }
}

TEST_F(ListEditorTest, ChoicesStoreWhatWasChosen) {
  auto p = LineType(Variant(u"Trazo"));
  auto mixed = Add(u"Mixed", zkBooleanEditor, Variant::Missing());
  Select(p);
  zk::ZkListBox* list = List();
  QComboBox* combo = list->comboBox();
  combo->setFocus();
  // The item already shown: nothing.
  QTest::keyClick(combo, Qt::Key_Return);
  EXPECT_EQ(Changes(), 0);
  // Down and back up, then Enter: nothing.
  QTest::keyClick(combo, Qt::Key_Down);
  QTest::keyClick(combo, Qt::Key_Down);
  EXPECT_EQ(Changes(), 0);
  QTest::keyClick(combo, Qt::Key_Up);
  QTest::keyClick(combo, Qt::Key_Up);
  QTest::keyClick(combo, Qt::Key_Return);
  EXPECT_EQ(Changes(), 0);
  EXPECT_EQ(grid->focusWidget(), grid->TreeWindow());
  // "Puntos": stored as 4.
  combo->setFocus();
  list->SetListIndex(4);
  QTest::keyClick(combo, Qt::Key_Return);
  EXPECT_EQ(p->Value(), Variant(int16_t{4}));
  EXPECT_EQ(Changes(), 1);
  // "No" on a row without a value: False.
  Select(mixed);
  EXPECT_EQ(Items(), (std::vector<std::string>{"", "True", "False"}));
  List()->comboBox()->setFocus();
  List()->SetListIndex(2);
  QTest::keyClick(List()->comboBox(), Qt::Key_Return);
  EXPECT_EQ(mixed->Value(), Variant(false));
}

TEST_F(ListEditorTest, KeysMouseAndDoubleClick) {
  auto p = LineType(Variant(int16_t{0}));
  Select(p);
  QComboBox* combo = List()->comboBox();
  combo->setFocus();
  // Escape in the closed list cancels: the value shown again, focus to the rows.
  List()->SetListIndex(3);
  QTest::keyClick(combo, Qt::Key_Escape);
  EXPECT_EQ(Shown(), "S\xC3\xB3lida");
  EXPECT_EQ(Changes(), 0);
  EXPECT_EQ(grid->focusWidget(), grid->TreeWindow());
  // F4 drops the list down (the session's request); Escape closes it and cancels.
  core().OpenEditor(true);
  QApplication::processEvents();
  EXPECT_TRUE(combo->view()->isVisible());
  QTest::keyClick(combo->view(), Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_EQ(Changes(), 0);
  // A click on an item of the dropped list commits at once.
  core().OpenEditor(true);
  QApplication::processEvents();
  QListView* view = qobject_cast<QListView*>(combo->view());
  ASSERT_TRUE(view);
  const QRect item = view->visualRect(view->model()->index(2, 0));
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, item.center());
  QApplication::processEvents();
  EXPECT_EQ(p->Value(), Variant(int16_t{2}));
  // The double click on the row: the next item, from the last back to the first.
  core().OpenEditor(false);
  EXPECT_EQ(Shown(), "Trazo-punto");
  List()->SetListIndex(4);
  core().OpenEditor(false);
  EXPECT_EQ(Shown(), "S\xC3\xB3lida");
  // Arrow keys commit nothing until the focus leaves.
  host.log.clear();
  combo->setFocus();
  QTest::keyClick(combo, Qt::Key_Down);
  EXPECT_EQ(Changes(), 0);
  grid->TreeWindow()->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(Changes(), 1);
}

// A press anywhere outside the dropped list closes it as a cancel: the item
// picked in the closed list before is dropped, nothing is stored.
TEST_F(ListEditorTest, AClickOutsideTheDroppedListCancels) {
  px::ScriptedMessageBox box;
  grid->SetMessageBox(&box);
  auto p = LineType(Variant(int16_t{0}));
  Select(p);
  QComboBox* combo = List()->comboBox();
  combo->setFocus();
  List()->SetListIndex(3);
  core().OpenEditor(true);
  QApplication::processEvents();
  ASSERT_TRUE(combo->view()->isVisible());
  QWidget* popup = combo->view()->window();
  // The press goes through the window system, as a real one does, at a point of
  // the grid's window that the open list does not cover.
  QPoint outside(5, top.height() - 5);
  ASSERT_FALSE(popup->geometry().contains(top.mapToGlobal(outside)));
  QTest::mouseClick(top.windowHandle(), Qt::LeftButton, {}, outside);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !combo->view()->isVisible(); }, 1000));
  QApplication::processEvents();
  EXPECT_EQ(Shown(), "S\xC3\xB3lida");
  EXPECT_EQ(p->Value(), Variant(int16_t{0}));
  EXPECT_EQ(Changes(), 0);
  EXPECT_TRUE(box.shown.empty());
  grid->SetMessageBox(nullptr);
}

// F4 and Alt+Down on the selected row drop its list down without moving the
// selection; the list closed with Escape stores nothing.
TEST_F(ListEditorTest, F4AndAltDownOnTheRowDropTheListDown) {
  px::ScriptedMessageBox box;
  grid->SetMessageBox(&box);
  struct Caso {
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    const char* name;
  };
  const Caso casos[] = {{Qt::Key_F4, Qt::NoModifier, "F4"}, {Qt::Key_Down, Qt::AltModifier, "Alt+Down"}};
  auto p = LineType(Variant(int16_t{2}));
  auto next = Add(u"Next", zkTextEditor, Variant(u"n"));
  for (const Caso& c : casos) {
    Select(p);
    QComboBox* combo = List()->comboBox();
    ASSERT_FALSE(combo->view()->isVisible()) << c.name;
    grid->TreeWindow()->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return grid->TreeWindow()->hasFocus(); }, 1000));
    host.log.clear();
    QTest::keyClick(grid->TreeWindow(), c.key, c.mods);
    QApplication::processEvents();
    EXPECT_TRUE(combo->view()->isVisible()) << c.name;
    EXPECT_EQ(core().SelectedProperty(), p) << c.name;
    QTest::keyClick(combo->view(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !combo->view()->isVisible(); }, 1000)) << c.name;
    QApplication::processEvents();
    EXPECT_EQ(Shown(), "Trazo") << c.name;
    EXPECT_EQ(Changes(), 0) << c.name;
  }
  // A plain Down still moves to the next row.
  Select(p);
  grid->TreeWindow()->setFocus();
  QTest::keyClick(grid->TreeWindow(), Qt::Key_Down);
  QApplication::processEvents();
  EXPECT_EQ(core().SelectedProperty(), next);
  EXPECT_TRUE(box.shown.empty());
  grid->SetMessageBox(nullptr);
}

// ---- the custom dialog editor ----

struct Thing : AutoObject {};
struct Named : AutoObject {
  std::optional<Variant> DefaultValue() const override { return Variant(u"named"); }
};

TEST_F(ListEditorTest, CustomDialogButtonRoad) {
  struct Caso {
    Variant start, returned;
    bool written;
    std::string field;  // the text shown afterwards
  };
  auto obj = std::make_shared<Named>(), other = std::make_shared<Named>();
  const Caso casos[] = {
      {Variant(int32_t{7}), Variant(int32_t{7}), false, "7"},
      {Variant(int32_t{7}), Variant(int32_t{12}), true, "12"},
      {Variant(int32_t{5}), Variant(u"abc"), true, "abc"},
      {Variant(int32_t{5}), Variant::Null(), false, "5"},
      {Variant(obj), Variant(obj), false, "named"},
      {Variant(Bytes{1, 2}), Variant(Bytes{1, 2}), false, "<bytes>"},
      {Variant(Bytes{1, 2}), Variant(Bytes{1, 2, 3}), true, "<bytes>"},
  };
  auto rest = Add(u"Rest", zkTextEditor, Variant(u"r"));
  for (const Caso& c : casos) {
    auto p = Add(u"D", zkCustomDialog, c.start);
    Select(p);
    const CEditorRef editor = core().ActiveEditor();
    ASSERT_TRUE(editor);
    auto* field = static_cast<QWidget*>(editor->hwnd());
    host.onDialog = [&](const CPropertyRef&, Variant& v) { v = c.returned; };
    host.log.clear();
    field->findChild<QToolButton*>()->click();
    ASSERT_FALSE(host.log.empty());
    EXPECT_EQ(host.log[0].rfind("ShowEditorDialog D", 0), 0u);
    const bool written = !(editor->Value() == c.start);
    EXPECT_EQ(written, c.written) << host.log[0];
    if (c.field != "<bytes>") EXPECT_EQ(field->findChild<QLabel*>()->text().toStdString(), c.field);
    Select(rest);
    // (An object or a byte array is stored again by the grid's own rule for such values.)
    if (!c.start.isObject() && c.start.type() != VarType::Bytes) EXPECT_EQ(Changes(), c.written ? 1 : 0) << host.log[0];
    core().Properties()->RemoveProperty(p->InternalKey());
  }
}

TEST_F(ListEditorTest, CustomDialogReportsAComparisonThatFails) {
  auto p = Add(u"D", zkCustomDialog, Variant(std::make_shared<Thing>()));
  Select(p);
  const CEditorRef editor = core().ActiveEditor();
  ASSERT_TRUE(editor);
  px::ScriptedMessageBox box;
  grid->SetMessageBox(&box);
  host.onDialog = [](const CPropertyRef&, Variant& v) { v = Variant(int32_t{5}); };
  static_cast<QWidget*>(editor->hwnd())->findChild<QToolButton*>()->click();
  EXPECT_TRUE(editor->Value().isObject());
  ASSERT_EQ(box.shown.size(), 1u);
  EXPECT_EQ(U8(box.shown[0].title), "ZkProp");
  grid->SetMessageBox(nullptr);
}

TEST_F(ListEditorTest, CustomDialogFieldKeysFontTextAndPlace) {
  auto p = Add(u"D", zkCustomDialog, Variant(u"A&B"));
  p->SetBackColor(0x0000FF);
  p->SetForeColor(0x00FF00);
  Select(p);
  const CEditorRef editor = core().ActiveEditor();
  ASSERT_TRUE(editor);
  auto* field = static_cast<QWidget*>(editor->hwnd());
  QLabel* label = field->findChild<QLabel*>();
  QToolButton* button = field->findChild<QToolButton*>();
  EXPECT_EQ(label->text(), QStringLiteral("A&B"));
  // The field shows the row's colours (red in the low byte).
  EXPECT_EQ(field->palette().color(QPalette::Window), QColor(255, 0, 0));
  EXPECT_EQ(field->palette().color(QPalette::WindowText), QColor(0, 255, 0));
  // Enter and Escape reach the editor only from the field itself.
  host.onDialog = [](const CPropertyRef&, Variant& v) { v = Variant(u"new"); };
  button->click();
  host.log.clear();
  button->setFocus();
  QTest::keyClick(button, Qt::Key_Return);
  EXPECT_EQ(Changes(), 0);
  field->setFocus();
  QTest::keyClick(field, Qt::Key_Return);
  EXPECT_EQ(Changes(), 1);
  EXPECT_EQ(p->Value(), Variant(u"new"));
  // hFont: none keeps the font.
  const QFont before = field->font();
  editor->SetFont(nullptr);
  EXPECT_EQ(field->font(), before);
  auto big = StdFont::Create(u"MS Sans Serif", 20);
  editor->SetFont(big);
  EXPECT_NE(field->font(), before);
  // Move: the field 2 pixels in, the button at its right end as wide as the scroll bar.
  editor->Move(10, 20, 100, 18);
  const int w = field->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, field);
  EXPECT_EQ(field->geometry(), QRect(12, 20, 98, 18));
  EXPECT_EQ(button->geometry(), QRect(98 - w, 0, w, 18));
  EXPECT_EQ(label->geometry(), QRect(0, 0, 98 - w, 18));
}

}  // namespace

}  // namespace test_zkprop_list_editor
