// The grid's font editor on a real grid, offscreen, with a scripted font
// dialog: what the dialog is asked, what OK and Cancel store, and that
// visiting a font row changes nothing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDialog>
#include <QTimer>
#include <QLabel>
#include <QTest>
#include <QToolButton>

#include <string>
#include <vector>

#include "Cp1252.h"
#include "FontEditor.h"
#include "MessageBoxHost.h"
#include "QtFileOpHosts.h"
#include "QtFontDialogHost.h"
#include "zkprop/ZkPropertyList.h"
#include "GridFakes.h"

namespace zkprop::test_zkprop_font_editor {
namespace {

using namespace px::automation;
using Log = std::vector<std::string>;

std::string U8(std::u16string_view s) { return px::utf16_to_utf8(s); }

using Host = zkprop::testing::EditorHost;

using Site = zkprop::testing::Site;

// Each test gets a fresh fixture that builds a real ZkPropertyList inside a 400 by 400 top-level
// widget, hands it the scripted font dialog and message box, and shows it. The editor field can
// then become visible and receive key and mouse clicks.
struct FontEditorTest : ::testing::Test {
  QWidget top;
  Site site;
  Host host;
  px::ScriptedFontDialog dialog;
  px::ScriptedMessageBox box;
  ZkPropertyList* grid = nullptr;

  // The font dialog and message box are handed to the grid before the window is shown.
  // InitProperties runs before any test adds rows through core().Properties().
  FontEditorTest() {
    top.resize(400, 400);
    grid = new ZkPropertyList(&top, &site);
    grid->setGeometry(0, 0, 400, 400);
    grid->SetEvents(&host);
    grid->SetMessageBox(&box);
    grid->SetFontDialog(&dialog);
    grid->core().InitProperties();
    grid->core().settings().ShowTabs = false;
    top.show();
    // Lets the show and the layout take effect before a test checks whether the field is visible.
    QApplication::processEvents();
  }
  // The destructor body runs before the members are destroyed, so the dialog and box are detached
  // here while the grid inside top still exists. Members go in reverse order, so top, and the grid
  // with it, outlives them.
  ~FontEditorTest() override {
    grid->SetMessageBox(nullptr);
    grid->SetFontDialog(nullptr);
  }
  PropertyGridCore& core() { return grid->core(); }
  // Looks the editor up under its key and downcasts it. dynamic_pointer_cast gives null when that
  // editor is not a CFontEditor, which the first test asserts against.
  std::shared_ptr<CFontEditor> Editor() {
    return std::dynamic_pointer_cast<CFontEditor>(core().Editors().at(u"INTERNAL_5"));
  }
  std::string Shown() { return Editor()->Field()->Label()->text().toStdString(); }
  CPropertyRef Add(const char16_t* name, const Variant& value, int32_t type = zkFontEditor) {
    return core().Properties()->Add(name, value, u"", u"", nullptr, true, type);
  }
  void Select(const CPropertyRef& p) {
    core().SetSelectedProperty(p);
    QApplication::processEvents();
  }
  // The tree window is focused first so that the F4 click reaches it. On a font row this opens the
  // scripted dialog, and each opening adds one entry to dialog.shown.
  void F4() {
    grid->TreeWindow()->setFocus();
    QTest::keyClick(grid->TreeWindow(), Qt::Key_F4);
    QApplication::processEvents();
  }
  // rfind(prefix, 0) == 0 is a prefix test, so only "PropertyValueChanged …" lines are counted.
  int Changes() const {
    int n = 0;
    for (const auto& l : host.log) n += l.rfind("PropertyValueChanged", 0) == 0;
    return n;
  }
};

// A row without a value shows "Sans Serif", and the request gives height -11 and 82 tenths, the
// pair the arithmetic table gives for 8.25 points. A 10-point Arial row gives -13 and 100.
TEST_F(FontEditorTest, TheDialogStartsOnTheRowsFont) {
  ASSERT_TRUE(Editor());
  EXPECT_EQ(Editor()->EditorClass(), u"CFontEditor");
  auto none = Add(u"None", Variant::Nothing());
  auto ten = Add(u"Ten", Variant(StdFont::Create(u"Arial", 10)));
  Select(none);
  EXPECT_EQ(Shown(), "Sans Serif");
  EXPECT_TRUE(Editor()->Field()->isVisible());
  F4();
  ASSERT_EQ(dialog.shown.size(), 1u);
  const px::FontDialogRequest& r = dialog.shown[0];
  EXPECT_EQ(r.face, u"Sans Serif");
  EXPECT_EQ(r.height, -11);
  EXPECT_EQ(r.point_tenths, 82);
  EXPECT_EQ(r.weight, 400);
  EXPECT_EQ(r.color, 0u);
  // The dialog is owned by the window handle of the field's button, not the grid.
  EXPECT_EQ(r.owner, px::window_handle(Editor()->Field()->Button()));
  Select(ten);
  F4();
  ASSERT_EQ(dialog.shown.size(), 2u);
  EXPECT_EQ(dialog.shown[1].height, -13);
  EXPECT_EQ(dialog.shown[1].point_tenths, 100);
  EXPECT_EQ(dialog.shown[1].face, u"Arial");
}

TEST_F(FontEditorTest, OkCommitsANewFontObjectAndCancelNothing) {
  const StdFontRef original = StdFont::Create(u"Arial", 10);
  auto p = Add(u"F", Variant(original));
  Select(p);
  host.log.clear();
  // Cancel: the edit stays open, nothing is raised.
  F4();
  EXPECT_TRUE(host.log.empty());
  EXPECT_EQ(Shown(), "Arial");
  EXPECT_EQ(core().ActiveEditor(), Editor());
  // OK without a change still commits a font of its own.
  dialog.answers.push_back({true, u"Arial", 100, 400, false, false, false, 0});
  F4();
  EXPECT_EQ(host.log, (Log{"ValidateValue F", "PropertyValueChanged F"}));
  const StdFontRef stored = p->Value().objectAs<StdFont>();
  ASSERT_TRUE(stored);
  // The pointers differ: even an unchanged answer stores a new font object.
  EXPECT_NE(stored, original);
  // The row's new font is loaded again: the editor shows it from now on.
  EXPECT_EQ(Editor()->Value().objectAs<StdFont>(), stored);
  // 105 tenths, weight 700 and a face with an ampersand.
  host.log.clear();
  dialog.answers.push_back({true, u"A & B", 105, 700, true, false, false, 0});
  // Clicking the field's button opens the same dialog as F4.
  QTest::mouseClick(Editor()->Field()->Button(), Qt::LeftButton);
  QApplication::processEvents();
  const StdFontRef chosen = p->Value().objectAs<StdFont>();
  ASSERT_TRUE(chosen);
  // 105 tenths is stored as a size of 10.5 points.
  EXPECT_DOUBLE_EQ(chosen->Size(), 10.5);
  EXPECT_TRUE(chosen->Bold());
  EXPECT_EQ(chosen->Weight(), 700);
  EXPECT_TRUE(chosen->Italic());
  EXPECT_EQ(chosen->Name(), u"A & B");
  EXPECT_EQ(Shown(), "A & B");
  // The log was cleared before this click, so the count covers this one commit.
  EXPECT_EQ(Changes(), 1);
}

// Loading each row into the editor and then leaving it raises no change. The empty row stays an
// object variant with a null object.
TEST_F(FontEditorTest, VisitingAFontRowStoresNothing) {
  const StdFontRef original = StdFont::Create(u"Arial", 10);
  auto f = Add(u"F", Variant(original));
  auto none = Add(u"None", Variant::Nothing());
  auto text = Add(u"T", Variant(u"t"), zkTextEditor);
  Select(f);
  Select(none);
  Select(text);
  EXPECT_EQ(Changes(), 0);
  EXPECT_EQ(f->Value().objectAs<StdFont>(), original);
  EXPECT_TRUE(none->Value().isObject());
  EXPECT_EQ(none->Value().object(), nullptr);
}

// Return and Escape in the field neither open the dialog, raise events, nor close the editor.
TEST_F(FontEditorTest, EnterAndEscapeInTheFieldDoNothing) {
  auto f = Add(u"F", Variant(StdFont::Create(u"Arial", 10)));
  Select(f);
  host.log.clear();
  Editor()->Field()->setFocus();
  QTest::keyClick(Editor()->Field(), Qt::Key_Return);
  QTest::keyClick(Editor()->Field(), Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_TRUE(host.log.empty());
  EXPECT_TRUE(dialog.shown.empty());
  EXPECT_EQ(core().ActiveEditor(), Editor());
}

// ADD_FAILURE is reached only if SetValue accepts a value that is not a font.
TEST_F(FontEditorTest, ValuesThatAreNoFontsAndAFailingDialog) {
  CFontEditor& e = *Editor();
  for (const Variant& bad : {Variant(int32_t{3}), Variant(u"Arial")}) {
    try {
      e.SetValue(bad);
      ADD_FAILURE();
    } catch (const AutomationError& err) {
      EXPECT_EQ(err.number(), err::InvalidPropertyValue);
      EXPECT_EQ(err.source(), u"ZkProp");
      EXPECT_EQ(err.description(), u"Invalid property value.");
    }
  }
  // An answer whose size the font refuses is reported; the edit stays open.
  auto f = Add(u"F", Variant(StdFont::Create(u"Arial", 10)));
  Select(f);
  // A size of 0 tenths makes applying the answer throw. The grid shows that error once in the
  // message box and stores nothing.
  dialog.answers.push_back({true, u"Arial", 0, 400, false, false, false, 0});
  QTest::mouseClick(Editor()->Field()->Button(), Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(box.shown.size(), 1u);
  EXPECT_EQ(core().ActiveEditor(), Editor());
  EXPECT_EQ(Changes(), 0);
}

// start_font turns the request into a QFont: 105 tenths becomes 10.5 points and weight 700 becomes
// QFont::Bold. answer_of keeps the requested face while the chosen font is still the starting one,
// and takes the new family otherwise.
TEST(QtFontDialogHost, StartsOnTheRequestAndKeepsTheRequestedFace) {
  px::FontDialogRequest r;
  r.face = u"MS Serif";  // not installed: its substitute
  r.point_tenths = 105;
  r.weight = 700;
  r.italic = true;
  r.charset = 2;
  const QFont start = px::QtFontDialogHost::start_font(r);
  EXPECT_DOUBLE_EQ(start.pointSizeF(), 10.5);
  EXPECT_EQ(start.weight(), QFont::Bold);
  EXPECT_TRUE(start.italic());
  auto same = px::QtFontDialogHost::answer_of(r, start, true);
  EXPECT_TRUE(same.chosen);
  EXPECT_EQ(same.face, u"MS Serif");
  EXPECT_EQ(same.point_tenths, 105);
  EXPECT_EQ(same.weight, 700);
  EXPECT_EQ(same.charset, 2);
  QFont other(QStringLiteral("Some Other Family"));
  other.setPointSizeF(12);
  EXPECT_EQ(px::QtFontDialogHost::answer_of(r, other, true).face, u"Some Other Family");
  EXPECT_FALSE(px::QtFontDialogHost::answer_of(r, start, false).chosen);

  // Shown for real and accepted as it opened (Qt's dialog keeps whole point sizes).
  r.point_tenths = 120;
  // show blocks in a modal loop, so the accept is queued beforehand and runs inside that loop once
  // the dialog is the active modal widget.
  QTimer::singleShot(0, [] {
    if (auto* d = qobject_cast<QFontDialog*>(QApplication::activeModalWidget())) d->accept();
  });
  px::QtFontDialogHost host;
  const auto shown = host.show(r);
  EXPECT_TRUE(shown.chosen);
  EXPECT_EQ(shown.face, u"MS Serif");
  EXPECT_EQ(shown.point_tenths, 120);
  EXPECT_EQ(shown.weight, 700);
}

}  // namespace
}  // namespace zkprop::test_zkprop_font_editor
