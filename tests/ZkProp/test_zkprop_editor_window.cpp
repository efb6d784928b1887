// The control's side of an active editor: typing on the rows goes to the editor,
// a resize commits and closes it, and its read-only parts take the property's
// colours.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <memory>
#include <string>
#include <vector>

#include "QtAutomation.h"
#include "WidgetEditor.h"
#include "zkprop/ZkPropertyList.h"
#include "GridFakes.h"

namespace test_zkprop_editor_window {

namespace {

using namespace zkprop;

using Site = zkprop::testing::Site;

// A host editor that counts its commits.
struct CountingEditor : zkprop::testing::WidgetEditor {
  // Counts every Commit call the control makes on this editor, so a test can check how many times
  // a resize committed.
  int commits = 0;
  void Commit() override {
    ++commits;
    // Passing on to the base keeps the widget editor's own commit behaviour, so the test sees what
    // the control does with a real commit.
    WidgetEditor::Commit();
  }
};

// A text editor stand-in: a line edit whose value is its text, of the text editor's class.
class LineEditor : public CInternalEditor {
 public:
  // The line edit starts with no parent; the grid places it under its tree window when the editor
  // is shown.
  LineEditor() : edit_(new QLineEdit) {}
  // After the tree window takes the line edit as a child, Qt deletes it with that parent, so only
  // a still unparented edit is deleted here.
  ~LineEditor() override {
    if (edit_ && !edit_->parent()) delete edit_;
  }
  QLineEdit* edit() const { return edit_; }
  std::u16string_view EditorClass() const override { return u"CTextEditor"; }
  int16_t ScaleMode() override { return 3; }
  Variant Value() override { return Variant(px::ui::ToU16(edit_->text())); }
  void SetValue(const Variant& v) override { edit_->setText(px::ui::ToQString(v.toText())); }
  bool Visible() override { return edit_->isVisible(); }
  void SetVisible(bool v) override { edit_->setVisible(v); }
  // The window handed to the grid is the line edit itself, which is how the grid can reparent and
  // focus it.
  Window hwnd() override { return edit_.data(); }
  void SetFont(const px::automation::StdFontRef&) override {}
  void Reset(const CPropertyRef&, CEditorListener*) override {}
  void Commit() override {}
  void Cancel() override {}
  void Move(float l, float t, float w, float h) override { edit_->setGeometry(int(l), int(t), int(w), int(h)); }
  void init(Window) override {}

 private:
  // A QPointer becomes null when Qt deletes the widget through its parent, so the destructor never
  // deletes it a second time.
  QPointer<QLineEdit> edit_;
};

struct EditorWindowTest : ::testing::Test {
  QWidget top;
  Site site;
  ZkPropertyList* grid = nullptr;
  // The grid is 300 by 300 inside a 400 by 400 window, so the resize test below really changes the
  // grid's size.
  EditorWindowTest() {
    top.resize(400, 400);
    grid = new ZkPropertyList(&top, &site);
    grid->SetScrollBarExtent(17);
    grid->setGeometry(0, 0, 300, 300);
    top.show();
  }
  PropertyGridCore& core() { return grid->core(); }
  // The editor is registered under the property's own name, and that same name is passed to Add2
  // as the custom editor key, so selecting the row activates exactly this editor.
  CPropertyRef AddEdited(const std::u16string& name, const CEditorRef& editor, const std::u16string& value) {
    core().RegisterEditor(name, editor);
    return core().Properties()->Add2(name, Variant(value), u"", u"", nullptr, true, zkCustomEditor, name);
  }
  // A property's row is found by its internal key together with the row kind.
  CNodeRef Row(const CPropertyRef& p) { return core().Nodes().Item(p->InternalKey(), kPropertyRow); }
  void FocusTree() {
    top.activateWindow();
    grid->TreeWindow()->setFocus();
    // Window activation and focus arrive as events, so this waits up to a second for the tree
    // window to report focus before typing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return grid->TreeWindow()->hasFocus(); }, 1000));
  }
};

TEST_F(EditorWindowTest, TypingOnTheRowsGoesToTheTextEditor) {
  auto editor = std::make_shared<LineEditor>();
  CPropertyRef p = AddEdited(u"T", editor, u"xyz");
  FocusTree();
  core().SelectNode(Row(p));
  ASSERT_EQ(core().ActiveEditor(), editor);
  // Activating the editor reparents its window into the tree window and loads the stored value
  // "xyz".
  EXPECT_EQ(editor->edit()->parentWidget(), grid->TreeWindow());
  EXPECT_EQ(editor->edit()->text(), "xyz");
  ASSERT_TRUE(grid->TreeWindow()->hasFocus());
  // The key goes to the tree window, not to the editor, which is the path being tested.
  QTest::keyClick(grid->TreeWindow(), Qt::Key_7);
  QApplication::processEvents();
  EXPECT_EQ(editor->edit()->text(), "7");  // emptied, then the key again
  // The typed key also moves the keyboard focus into the editor.
  EXPECT_TRUE(editor->edit()->hasFocus());
}

TEST_F(EditorWindowTest, AResizeCommitsAndClosesTheEditor) {
  auto editor = std::make_shared<CountingEditor>();
  CPropertyRef p = AddEdited(u"W", editor, u"x");
  core().SelectNode(Row(p));
  ASSERT_EQ(core().ActiveEditor(), editor);
  ASSERT_TRUE(editor->widget()->isVisible());
  // The grid shrinks from 300 by 300 to 260 by 280.
  grid->resize(260, 280);
  QApplication::processEvents();
  EXPECT_EQ(editor->commits, 1);
  // A single resize ends editing: one commit, the widget hidden and no active editor left.
  EXPECT_FALSE(editor->widget()->isVisible());
  EXPECT_EQ(core().ActiveEditor(), nullptr);
}

TEST_F(EditorWindowTest, ReadOnlyPartsOfTheEditorTakeThePropertysColours) {
  auto editor = std::make_shared<CountingEditor>();
  QWidget* w = editor->widget();
  // The editor's widget holds a label, a read-only line edit and an editable one stacked in a
  // margin-free layout.
  auto* layout = new QVBoxLayout(w);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* label = new QLabel(QStringLiteral("label"));
  auto* locked = new QLineEdit(QStringLiteral("locked"));
  locked->setReadOnly(true);
  auto* field = new QLineEdit(QStringLiteral("field"));
  for (QWidget* part : {static_cast<QWidget*>(label), static_cast<QWidget*>(locked), static_cast<QWidget*>(field)})
    layout->addWidget(part);
  // The editable field's palette is saved before selection, so it can later be compared with the
  // style's original colours.
  const QPalette style = field->palette();
  CPropertyRef p = AddEdited(u"C", editor, u"x");
  p->SetBackColor(0x1E140A);  // RGB(10, 20, 30)
  p->SetForeColor(0x3264C8);  // RGB(200, 100, 50)
  core().SelectNode(Row(p));
  ASSERT_EQ(core().ActiveEditor(), editor);
  w->resize(200, 90);
  QApplication::processEvents();
  const QImage img = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
  for (QWidget* part : {static_cast<QWidget*>(label), static_cast<QWidget*>(locked)}) {
    EXPECT_EQ(part->palette().color(QPalette::Window), QColor(10, 20, 30)) << part->metaObject()->className();
    EXPECT_EQ(part->palette().color(QPalette::Base), QColor(10, 20, 30));
    EXPECT_EQ(part->palette().color(QPalette::Text), QColor(200, 100, 50));
    EXPECT_EQ(part->palette().color(QPalette::WindowText), QColor(200, 100, 50));
  }
  // Sampling one pixel in from the label's corner of the grabbed image shows that the background
  // colour is really painted, not only set in the palette.
  EXPECT_EQ(img.pixelColor(label->geometry().topLeft() + QPoint(1, 1)), QColor(10, 20, 30));
  // The editable field keeps the style's colours.
  EXPECT_EQ(field->palette().color(QPalette::Base), style.color(QPalette::Base));
  EXPECT_EQ(field->palette().color(QPalette::Text), style.color(QPalette::Text));
}

}  // namespace

}  // namespace test_zkprop_editor_window
