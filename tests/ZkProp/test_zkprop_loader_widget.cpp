// The object loader in the real grid control (offscreen): a loaded object's
// rows are edited by typing and the values reach the object; loading over a
// bound recordset hides or empties the record toolbar.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <map>
#include <string>
#include <vector>

#include "Cp1252.h"
#include "ScriptedRecordset.h"
#include "automation/TypeInfo.h"
#include "zkprop/ZkPropertyList.h"
#include "GridFakes.h"

namespace test_zkprop_loader_widget {

namespace {

using namespace zkprop;
using namespace px::automation;
using zkprop::testing::ScriptedRecordset;

// UTF-16 to UTF-8, so text compares as std::string.
std::string U8(std::u16string_view s) { return px::utf16_to_utf8(s); }

using Site = zkprop::testing::Site;

// A shape with a caption, a width and a font.
struct Shape : ReflectedObject {
  std::u16string caption = u"Box";
  int32_t width = 40;
  StdFontRef font = StdFont::Create(u"Arial", 9);
  Shape() {
    AddProperty(u"Caption", 8, [this] { return Variant(caption); },
                [this](const Variant& v) { caption = v.toText(); });
    AddProperty(u"Width", 3, [this] { return Variant(width); }, [this](const Variant& v) { width = v.toInt32(); });
    auto fontType = std::make_shared<TypeDescription>();
    fontType->name = u"Font";
    AddProperty(
        u"Font", 9, [this] { return Variant(font); }, {},
        [this](const Variant& v) {
          // Only a StdFont replaces the font; other values are ignored.
          if (auto f = v.objectAs<StdFont>()) font = f;
        },
        fontType);
  }
};

struct LoaderWidgetTest : ::testing::Test {
  QWidget top;
  Site site;
  px::ScriptedMessageBox box;
  ZkPropertyList* grid = nullptr;
  QLineEdit* edit = nullptr;
  std::vector<std::string> rsLog;
  LoaderWidgetTest() {
    top.resize(400, 400);
    // The grid is a child of top and is deleted with it.
    grid = new ZkPropertyList(&top, &site);
    grid->SetScrollBarExtent(17);
    grid->SetMessageBox(&box);
    grid->setGeometry(0, 0, 300, 300);
    grid->core().InitProperties();
    top.show();
    top.activateWindow();
    // Typing needs an active window, so the fixture waits for activation.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&top));
    // One shared text editor, found by its object name, is used for every text row.
    edit = grid->findChild<QLineEdit*>(QStringLiteral("m_TextEditor"));
  }
  PropertyGridCore& core() { return grid->core(); }
  QWidget* W(GridWindow w) { return grid->Window(w); }
  CPropertyRef P(const char16_t* key) { return core().Properties()->Item(Variant(key)); }
  void Select(const char16_t* key) {
    grid->TreeWindow()->setFocus();
    // Finds the row's node by its internal key and fails the test if it is missing; clicking the
    // middle of its value area opens the row's editor.
    const CNodeRef row = core().Nodes().Item(P(key)->InternalKey(), kPropertyRow);
    ASSERT_TRUE(row);
    const px::gdi::Rect v = row->GetValueRect();
    QTest::mouseClick(grid->TreeWindow(), Qt::LeftButton, Qt::NoModifier, QPoint(v.left + 5, (v.top + v.bottom) / 2));
  }
  void TypeAndEnter(const QString& text) {
    ASSERT_TRUE(edit && edit->isVisible());
    edit->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return edit->hasFocus(); }, 1000));
    // Selecting all makes the typed text replace the old value, and Return commits it.
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
  }
  // A fresh recordset each call, with one integer column n and two records; moves are logged into
  // rsLog.
  std::shared_ptr<ScriptedRecordset> Records() {
    return std::make_shared<ScriptedRecordset>(
        rsLog, std::vector<ScriptedRecordset::Column>{{u"n", rs::adInteger, 0x24, 4}},
        std::vector<std::vector<Variant>>{{Variant(int32_t{1})}, {Variant(int32_t{2})}});
  }
};

// Depth 2 loads the font's members, so FONT_NAME can be edited. Each typed value is committed and
// reaches the shape without a message box. A screenshot is saved only when PX_GRAB_DIR is set.
TEST_F(LoaderWidgetTest, TypedValuesOfLoadedRowsReachTheObject) {
  auto shape = std::make_shared<Shape>();
  core().LetInspectionDepth(2);
  ASSERT_TRUE(core().LoadObjectProperties(shape));
  QApplication::processEvents();
  ASSERT_TRUE(P(u"CAPTION"));
  ASSERT_TRUE(P(u"FONT_NAME"));
  Select(u"CAPTION");
  TypeAndEnter(QStringLiteral("Lid"));
  EXPECT_EQ(U8(shape->caption), "Lid");
  Select(u"WIDTH");
  TypeAndEnter(QStringLiteral("75"));
  EXPECT_EQ(shape->width, 75);
  Select(u"FONT_NAME");
  TypeAndEnter(QStringLiteral("Courier"));
  EXPECT_EQ(U8(shape->font->Name()), "Courier");
  EXPECT_TRUE(box.shown.empty());
  if (const QByteArray dir = qgetenv("PX_GRAB_DIR"); !dir.isEmpty())
    grid->grab().save(QString::fromUtf8(dir) + QStringLiteral("/zkprop_loaded_object.png"));
}

// Binding shows the record strip and shortens the tree. Loading an object unbinds, hides the strip
// at zero height and gives the tree back its height. Later moves of the old recordset add no row
// n.
TEST_F(LoaderWidgetTest, LoadingOverABindingHidesOrEmptiesTheRecordToolbar) {
  const int treeBottom = W(GridWindow::TreeContainer)->geometry().bottom();
  auto records = Records();
  ASSERT_TRUE(core().LoadRecordset(records));
  QApplication::processEvents();
  ASSERT_TRUE(W(GridWindow::RSToolbar)->isVisible());
  EXPECT_LT(W(GridWindow::TreeContainer)->geometry().bottom(), treeBottom);

  core().LoadObjectProperties(std::make_shared<Shape>());
  QApplication::processEvents();
  EXPECT_FALSE(core().Recordset());
  EXPECT_FALSE(W(GridWindow::RSToolbar)->isVisible());
  EXPECT_EQ(W(GridWindow::RSToolbar)->height(), 0);
  EXPECT_EQ(W(GridWindow::TreeContainer)->geometry().bottom(), treeBottom);
  records->moveNext();
  EXPECT_FALSE(P(u"n"));

  // Always shown: the strip looks as it does before any binding.
  core().LetRecordsetToolbar(zkShow);
  records = Records();
  core().LoadRecordset(records);
  records->moveLast();
  QApplication::processEvents();
  auto* label = qobject_cast<QLabel*>(W(GridWindow::RSTotal));
  ASSERT_TRUE(label);
  EXPECT_EQ(label->text().toStdString(), " of 2 ");
  core().LoadObjectProperties(std::make_shared<Shape>());
  QApplication::processEvents();
  EXPECT_TRUE(W(GridWindow::RSToolbar)->isVisible());
  EXPECT_EQ(label->text().toStdString(), " of ");
  auto* number = qobject_cast<QLineEdit*>(W(GridWindow::RSRecordNo));
  ASSERT_TRUE(number);
  EXPECT_TRUE(number->isVisible());
  EXPECT_EQ(number->text().toStdString(), "");
  for (GridWindow w : {GridWindow::RSFirst, GridWindow::RSPrevious, GridWindow::RSNext, GridWindow::RSLast})
    EXPECT_TRUE(W(w)->isEnabled()) << static_cast<int>(w);
  if (const QByteArray dir = qgetenv("PX_GRAB_DIR"); !dir.isEmpty())
    grid->grab().save(QString::fromUtf8(dir) + QStringLiteral("/zkprop_loaded_unbound_strip.png"));
}

}  // namespace

}  // namespace test_zkprop_loader_widget
