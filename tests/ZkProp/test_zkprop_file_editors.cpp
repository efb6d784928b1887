// The directory and file editor and the picture editor on a real grid,
// offscreen, with a scripted file dialog: what the dialogs are asked for each
// row's parameters, what their answers and the keys do, the editors' layout,
// and picture files made here loaded through the session. Also the Qt file
// dialog host and picture loader on their own.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <string>
#include <vector>

#include "Cp1252.h"
#include "MessageBoxHost.h"
#include "PathEditors.h"
#include "QtAutomation.h"
#include "QtFileDialogHost.h"
#include "QtFileOpHosts.h"
#include "QtPictureLoader.h"
#include "zkprop/ZkPropertyList.h"
#include "GridFakes.h"

namespace zkprop::test_zkprop_file_editors {
namespace {

using namespace px::automation;
using Log = std::vector<std::string>;

// Converts UTF-16 text to UTF-8 so that log lines are plain std::string values.
std::string U8(std::u16string_view s) { return px::utf16_to_utf8(s); }

// The checks log the value's text, the changes only the name.
struct Host : zkprop::testing::EditorHost {
  // The cancel flag is never set, so every check passes and each one leaves a line such as
  // "ValidateValue File /a/one.txt".
  void ValidateValue(const CPropertyRef& p, const Variant& v, bool&) override {
    log.push_back("ValidateValue " + U8(p->Name()) + " " + U8(v.toText()));
  }
};
struct Site : zkprop::testing::Site {
  // The ambient Arial 9 font is the one the layout test later expects the editor boxes to use.
  Site() { SetAmbientFont(StdFont::Create(u"Arial", 9)); }
};

// Builds a dialog answer with chosen set to true and the given paths.
px::FileDialogAnswer Files(std::vector<std::u16string> paths) { return {true, std::move(paths)}; }

struct FileEditorTest : ::testing::Test {
  QWidget top;
  Site site;
  Host host;
  px::ScriptedFileDialog dialog;
  px::ScriptedMessageBox box;
  ZkPropertyList* grid = nullptr;
  // Picture files are written to this temporary directory and removed with it.
  QTemporaryDir dir;

  FileEditorTest() {
    top.resize(400, 400);
    grid = new ZkPropertyList(&top, &site);
    grid->setGeometry(0, 0, 400, 400);
    grid->SetScrollBarExtent(17);
    grid->SetEvents(&host);
    grid->SetMessageBox(&box);
    grid->SetFileDialog(&dialog);
    grid->core().InitProperties();
    grid->core().settings().ShowTabs = false;
    top.show();
    QApplication::processEvents();
  }
  // Members are destroyed in reverse order, so the grid, a child of top, outlives the scripted
  // dialog and message box; detaching them here keeps the grid from holding pointers to destroyed
  // members.
  ~FileEditorTest() override {
    grid->SetMessageBox(nullptr);
    grid->SetFileDialog(nullptr);
  }
  PropertyGridCore& core() { return grid->core(); }
  std::shared_ptr<CDirectoryEditor> Dir() {
    // Editors are looked up by their registration keys; at() throws if the key is absent, which
    // fails the test.
    return std::dynamic_pointer_cast<CDirectoryEditor>(core().Editors().at(u"INTERNAL_8"));
  }
  std::shared_ptr<CPictureEditor> Pic() {
    return std::dynamic_pointer_cast<CPictureEditor>(core().Editors().at(u"INTERNAL_11"));
  }
  // The directory editor's parts are found by object name inside the tree window.
  QWidget* Background() { return grid->TreeWindow()->findChild<QWidget*>(QStringLiteral("m_picDirSelBG")); }
  QLineEdit* Text() { return grid->TreeWindow()->findChild<QLineEdit*>(QStringLiteral("m_txtDirSel")); }
  QPushButton* Button() { return grid->TreeWindow()->findChild<QPushButton*>(QStringLiteral("m_btnDirSel")); }
  CPropertyRef Add(const char16_t* name, const Variant& value, int32_t type) {
    return core().Properties()->Add(name, value, u"", u"", nullptr, true, type);
  }
  void Select(const CPropertyRef& p) {
    // Processing events after selecting lets the editor become active and shown before the test
    // goes on.
    core().SetSelectedProperty(p);
    QApplication::processEvents();
  }
  void F4() {
    grid->TreeWindow()->setFocus();
    // F4 is sent to the tree window, which hands it to the active editor to open its dialog.
    QTest::keyClick(grid->TreeWindow(), Qt::Key_F4);
    QApplication::processEvents();
  }
  // Returns the full path of a file name inside the temporary directory.
  QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
  std::u16string U16Path(const char* name) const { return Path(name).toStdU16String(); }
};

TEST_F(FileEditorTest, EachRowsParametersReachTheDialog) {
  ASSERT_TRUE(Dir());
  EXPECT_EQ(Dir()->EditorClass(), u"CDirectoryEditor");
  EXPECT_EQ(core().Editors().at(u"INTERNAL_8"), Dir());
  struct Case {
    const char* what;
    int32_t type;
    std::vector<std::pair<const char16_t*, const char16_t*>> params;
    bool mustExist, several;
    const char16_t* title;
  };
  // Each case gives the row's parameters and the must_exist, several and title values its dialog
  // request should carry; the flags that cannot be read (x, hexadecimal, fractional, too large for
  // 32 bits) leave the defaults.
  const Case cases[] = {
      {"file without parameters", zkFileEditor, {}, true, false, u"Select a file"},
      {"FolderFlags 16 on a file row", zkFileEditor, {{u"FolderFlags", u"16"}}, false, false, u"Select a file"},
      {"FolderFlags x", zkFileEditor, {{u"FolderFlags", u"x"}}, true, false, u"Select a file"},
      {"FileFlags &H1000", zkFileEditor, {{u"FileFlags", u"&H1000"}}, true, false, u"Select a file"},
      {"FileFlags 4096.4", zkFileEditor, {{u"FileFlags", u"4096.4"}}, true, false, u"Select a file"},
      {"FileFlags 512", zkFileEditor, {{u"FileFlags", u"512"}}, false, true, u"Select a file"},
      {"FileFlags beyond 32 bits", zkFileEditor, {{u"FileFlags", u"99999999999"}}, true, false, u"Select a file"},
      {"DialogCaption with blanks", zkFileEditor, {{u"DialogCaption", u" Mine "}}, true, false, u" Mine "},
  };
  int n = 0;
  for (const Case& c : cases) {
    // The counter gives every case its own row name, F1 through F8, so each pass adds a fresh
    // property.
    const std::u16string name = u"F" + px::utf8_to_utf16(std::to_string(++n));
    CPropertyRef p = core().Properties()->Add(name, Variant(u"/x/stored.txt"), u"", u"", nullptr, true, c.type);
    for (const auto& [k, v] : c.params) p->SetEditorParam(k, v);
    Select(p);
    // Clearing the record before each F4 puts the current row's request at index 0.
    dialog.files.clear();
    F4();
    ASSERT_EQ(dialog.files.size(), 1u) << c.what;
    const px::FileDialogRequest& r = dialog.files[0];
    EXPECT_EQ(r.title, c.title) << c.what;
    EXPECT_EQ(r.must_exist, c.mustExist) << c.what;
    EXPECT_EQ(r.several, c.several) << c.what;
    EXPECT_EQ(r.proposed_name, u"/x/stored.txt") << c.what;
    EXPECT_EQ(r.filters, (std::vector<px::FileFilter>{{u"All Files (*.*)", u"*.*"}})) << c.what;
    // The file dialog's owner is the editor's background box window.
    EXPECT_EQ(r.owner, px::window_handle(Background())) << c.what;
  }
  // None of the file rows asked for the folder chooser.
  EXPECT_TRUE(dialog.folders.empty());

  // A folder row: the chooser at the stored value; a file row's other parameters reach its dialog.
  CPropertyRef folder = Add(u"Folder", Variant(u"/tmp"), zkDirectoryEditor);
  // FileFlags is set on a folder row as well; the assertions that follow check only the folder
  // dialog's title and start folder.
  folder->SetEditorParam(u"FileFlags", u"512");
  Select(folder);
  F4();
  ASSERT_EQ(dialog.folders.size(), 1u);
  EXPECT_EQ(dialog.folders[0].title, u"Select a folder");
  EXPECT_EQ(dialog.folders[0].start_folder, u"/tmp");
  CPropertyRef file = Add(u"File", Variant(u""), zkFileEditor);
  // A filter string splits at the pipes into pairs of name and pattern: "Texts|*.txt;*.md|All|*.*"
  // gives two filters.
  file->SetEditorParam(u"Filter", u"Texts|*.txt;*.md|All|*.*");
  file->SetEditorParam(u"InitialDir", u"/home");
  file->SetEditorParam(u"DefaultExt", u"txt");
  Select(file);
  dialog.files.clear();
  F4();
  ASSERT_EQ(dialog.files.size(), 1u);
  EXPECT_EQ(dialog.files[0].filters,
            (std::vector<px::FileFilter>{{u"Texts", u"*.txt;*.md"}, {u"All", u"*.*"}}));
  EXPECT_EQ(dialog.files[0].start_folder, u"/home");
  EXPECT_EQ(dialog.files[0].default_suffix, u"txt");
  // The file row added no request to the folder chooser, so its count is still the one from the
  // folder row.
  EXPECT_EQ(dialog.folders.size(), 1u);
}

TEST_F(FileEditorTest, AChosenFileCommitsAChosenFolderWaitsForEnter) {
  CPropertyRef file = Add(u"File", Variant(u"old"), zkFileEditor);
  CPropertyRef folder = Add(u"Folder", Variant(u"/old"), zkDirectoryEditor);
  Select(file);
  EXPECT_EQ(Text()->text(), QStringLiteral("old"));
  EXPECT_TRUE(Background()->isVisible());
  host.log.clear();

  // A cancel changes nothing.
  F4();
  EXPECT_TRUE(host.log.empty());
  EXPECT_EQ(file->Value().toText(), u"old");
  // Of two files the first is kept: stored, shown and committed at once.
  dialog.fileAnswers.push_back(Files({u"/a/one.txt", u"/a/two.txt"}));
  F4();
  EXPECT_EQ(host.log, (Log{"ValidateValue File /a/one.txt", "PropertyValueChanged File"}));
  EXPECT_EQ(file->Value().toText(), u"/a/one.txt");
  EXPECT_EQ(Text()->text(), QStringLiteral("/a/one.txt"));
  // The button opens the dialog too; the text up to a NUL is kept.
  host.log.clear();
  dialog.fileAnswers.push_back(Files({std::u16string(u"/b\0c", 4)}));
  QTest::mouseClick(Button(), Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(file->Value().toText(), u"/b");
  // Three file requests so far: the cancel, the two-file answer and the button click.
  EXPECT_EQ(dialog.files.size(), 3u);

  // A folder is shown and stays uncommitted until Enter, which commits once.
  Select(folder);
  host.log.clear();
  dialog.folderAnswers.push_back({true, u"/new"});
  F4();
  EXPECT_EQ(Text()->text(), QStringLiteral("/new"));
  EXPECT_TRUE(host.log.empty());
  EXPECT_EQ(folder->Value().toText(), u"/old");
  QTest::keyClick(Text(), Qt::Key_Return);
  EXPECT_EQ(host.log, (Log{"ValidateValue Folder /new", "PropertyValueChanged Folder"}));
  EXPECT_EQ(folder->Value().toText(), u"/new");
  // After Enter the keyboard focus goes from the text box to the background box.
  EXPECT_EQ(QApplication::focusWidget(), Background());
  // Enter on the background box with the focus: one commit as well.
  host.log.clear();
  QTest::keyClick(Background(), Qt::Key_Return);
  // The value is already "/new", so this commit logs only the check and no change.
  EXPECT_EQ(host.log, (Log{"ValidateValue Folder /new"}));

  // Escape cancels: the stored value comes back.
  dialog.folderAnswers.push_back({true, u"/other"});
  F4();
  EXPECT_EQ(Text()->text(), QStringLiteral("/other"));
  host.log.clear();
  QTest::keyClick(Text(), Qt::Key_Escape);
  EXPECT_EQ(Text()->text(), QStringLiteral("/new"));
  EXPECT_TRUE(host.log.empty());
  // Escape restores the text but leaves the directory editor active.
  EXPECT_EQ(core().ActiveEditor(), Dir());

  // Space opens the dialog and leaves the focus in the text box; a letter changes nothing.
  const size_t before = dialog.folders.size();
  QTest::keyClick(Text(), Qt::Key_Space);
  // With no answer queued this dialog is cancelled, so the text stays "/new".
  EXPECT_EQ(dialog.folders.size(), before + 1);
  EXPECT_EQ(QApplication::focusWidget(), Text());
  // Typing a letter neither edits the text box nor opens a dialog.
  QTest::keyClick(Text(), Qt::Key_A);
  EXPECT_EQ(Text()->text(), QStringLiteral("/new"));
  EXPECT_EQ(dialog.folders.size(), before + 1);
  EXPECT_TRUE(host.log.empty());
}

TEST_F(FileEditorTest, TheBackgroundBoxLaysOutItsButtonAndTextBox) {
  CPropertyRef folder = Add(u"Folder", Variant(u"/old"), zkDirectoryEditor);
  folder->SetBold(true);
  Select(folder);
  Background()->resize(100, 18);
  // With a 100 by 18 box the 19 pixel button sits at the right edge, from x 81, and the text box
  // fills x 2 to 81 with a 2 pixel inset at the top.
  EXPECT_EQ(Button()->geometry(), QRect(81, 0, 19, 18));
  EXPECT_EQ(Text()->geometry(), QRect(2, 2, 79, 16));
  Background()->resize(10, 18);
  // When the box is only 10 wide the button takes all of it and the text box gets no width at all.
  EXPECT_EQ(Button()->geometry(), QRect(0, 0, 10, 18));
  EXPECT_EQ(Text()->width(), 0);
  // The grid's font with the row's bold, in both boxes.
  EXPECT_EQ(Text()->font().family(), QStringLiteral("Arial"));
  EXPECT_TRUE(Text()->font().bold());
  EXPECT_EQ(Button()->font().family(), Text()->font().family());
  EXPECT_TRUE(Button()->font().bold());
  // The editor lies exactly on the rectangle it is given.
  Dir()->Move(10.5f, 20, 101.5f, 18);
  // The left edge 10.5 becomes 10 while the right edge, 10.5 plus 101.5, stays at 112, so the
  // width grows to 102.
  EXPECT_EQ(Background()->geometry(), QRect(10, 20, 102, 18));
}

TEST_F(FileEditorTest, ThePictureEditorsBoxButtonAndKeys) {
  ASSERT_TRUE(Pic());
  EXPECT_EQ(Pic()->EditorClass(), u"CPictureEditor");
  CPropertyRef p = Add(u"P", Variant::Nothing(), zkPictureEditor);
  Select(p);
  Pic()->Move(10, 20, 100, 18);
  EXPECT_EQ(Pic()->Frame()->geometry(), QRect(10, 20, 100, 18));
  // In a 100 wide frame the 17 pixel button starts at x 83, and the read-only box fills the width
  // to its left.
  EXPECT_EQ(Pic()->Box()->geometry(), QRect(0, 2, 83, 16));
  EXPECT_EQ(Pic()->Button()->geometry(), QRect(83, 0, 17, 18));
  EXPECT_TRUE(Pic()->Box()->isReadOnly());
  EXPECT_EQ(Pic()->Box()->textMargins().left(), 2);

  // Backspace and Delete put the no-picture text in without deleting a character.
  Pic()->SetValue(Variant(u"abc"));
  Pic()->Box()->setCursorPosition(3);
  // Backspace with the cursor at the end, and Delete with it at the start below, replace the whole
  // text with the no-picture text.
  QTest::keyClick(Pic()->Box(), Qt::Key_Backspace);
  EXPECT_EQ(Pic()->Box()->text(), QStringLiteral("(none)"));
  EXPECT_EQ(Pic()->Value().toText(), u"(none)");
  p->SetEditorParam(u"NoPicturePrompt", u"ninguna");
  CPropertyRef q = Add(u"Q", Variant::Nothing(), zkPictureEditor);
  q->SetEditorParam(u"NoPicturePrompt", u"ninguna");
  // The editor reads its prompt when it is given a row, so row q, which carries "ninguna", is
  // selected before Delete is tried.
  Select(q);
  Pic()->SetValue(Variant(u"abc"));
  Pic()->Box()->setCursorPosition(0);
  QTest::keyClick(Pic()->Box(), Qt::Key_Delete);
  EXPECT_EQ(Pic()->Box()->text(), QStringLiteral("ninguna"));

  // A value with a NUL is cut there, stored and shown.
  Pic()->SetValue(Variant(std::u16string(u"a\0b", 3)));
  EXPECT_EQ(Pic()->Value().toText(), u"a");
  EXPECT_EQ(Pic()->Box()->text(), QStringLiteral("a"));

  // The dialog: no name, must exist, the dialog's own title, all files.
  host.log.clear();
  F4();
  ASSERT_EQ(dialog.files.size(), 1u);
  EXPECT_EQ(dialog.files[0].proposed_name, u"");
  EXPECT_TRUE(dialog.files[0].must_exist);
  EXPECT_FALSE(dialog.files[0].several);
  EXPECT_EQ(dialog.files[0].title, u"");
  EXPECT_EQ(dialog.files[0].filters, (std::vector<px::FileFilter>{{u"All Files (*.*)", u"*.*"}}));
  // Unlike the directory editor, the picture editor's dialog is owned by its button.
  EXPECT_EQ(dialog.files[0].owner, px::window_handle(Pic()->Button()));
  EXPECT_TRUE(host.log.empty());  // cancelled

  // A chosen file commits at once (a missing file stores Nothing, shown as "(none)").
  q->SetEditorParam(u"DialogCaption", u"Pick");
  Select(p);
  // Selecting another row and coming back makes the editor take up q's new DialogCaption.
  Select(q);
  q->SetValueRef(Variant(Picture::FromBitmap(px::gdi::CreateBitmap(2, 2, 1, 32))));
  EXPECT_EQ(Pic()->Box()->text(), QStringLiteral("(Picture)"));
  host.log.clear();
  dialog.fileAnswers.push_back(Files({U16Path("missing.png")}));
  QTest::mouseClick(Pic()->Button(), Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(dialog.files.back().title, u"Pick");
  // The check logs the chosen path text, but because the file cannot be loaded the committed value
  // is Nothing, shown as "(none)".
  EXPECT_EQ(host.log, (Log{"ValidateValue Q " + U8(U16Path("missing.png")), "PropertyValueChanged Q"}));
  EXPECT_EQ(Pic()->Box()->text(), QStringLiteral("(none)"));

  // Enter commits what the box shows; Escape shows the stored value's text again.
  Pic()->SetValue(Variant(u"(Picture)"));
  host.log.clear();
  QTest::keyClick(Pic()->Box(), Qt::Key_Return);
  // Enter commits the text in the box, but only the check is logged and no change follows.
  EXPECT_EQ(host.log, (Log{"ValidateValue Q (Picture)"}));
  QTest::keyClick(Pic()->Box(), Qt::Key_Escape);
  // Escape shows the text of the value that is actually stored, which is still Nothing.
  EXPECT_EQ(Pic()->Box()->text(), QStringLiteral("(none)"));
}

TEST_F(FileEditorTest, PictureFilesLoadThroughTheSession) {
  ASSERT_TRUE(dir.isValid());
  QImage png(16, 16, QImage::Format_ARGB32);
  png.fill(qRgba(10, 20, 30, 255));
  ASSERT_TRUE(png.save(Path("p.png"), "PNG"));
  QImage ico(16, 16, QImage::Format_ARGB32);
  ico.fill(Qt::transparent);
  // The icon's top 8 rows are opaque red and the bottom 8 stay transparent, so its mask must
  // differ between the two halves.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 16; ++x) ico.setPixel(x, y, qRgba(200, 0, 0, 255));
  ASSERT_TRUE(ico.save(Path("i.ico"), "ICO"));
  {
    QFile in(Path("p.png"));
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QByteArray all = in.readAll();
    QFile cut(Path("cut.png"));
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    // The cut copy holds only the first half of the PNG's bytes.
    cut.write(all.left(all.size() / 2));
    QFile text(Path("t.txt"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture\n");
    // A PCX header: maker 10, version 5, RLE, 8 bits, a 16 x 16 window.
    QByteArray pcx(128, '\0');
    pcx[0] = 10;
    pcx[1] = 5;
    pcx[2] = 1;
    pcx[3] = 8;
    pcx[8] = 15;
    pcx[10] = 15;
    pcx[65] = 1;
    pcx[66] = 16;
    QFile p(Path("p.pcx"));
    ASSERT_TRUE(p.open(QIODevice::WriteOnly));
    p.write(pcx);
  }

  CPropertyRef p = Add(u"P", Variant(), zkPictureEditor);
  Select(p);
  EXPECT_EQ(Pic()->Box()->text(), QStringLiteral("(none)"));
  host.log.clear();
  // A 16 x 16 PNG: a bitmap picture 423 HIMETRIC square, a new object at every commit.
  PictureRef first;
  for (int i = 0; i < 2; ++i) {
    dialog.fileAnswers.push_back(Files({U16Path("p.png")}));
    F4();
    const auto pic = p->Value().objectAs<Picture>();
    ASSERT_TRUE(pic);
    EXPECT_EQ(pic->Type(), Picture::Bitmap);
    EXPECT_EQ(pic->Width(), 423);
    EXPECT_EQ(pic->Height(), 423);
    // The pixel matches the colour the PNG was filled with, in the packed COLORREF form.
    EXPECT_EQ(pic->Handle()->GetPixel(3, 3), px::gdi::COLORREF(0x1E140A));
    // The first pass compares against a null reference; the second checks that a new picture
    // object was made instead of reusing the last one.
    EXPECT_NE(pic, first);
    first = pic;
    EXPECT_EQ(Pic()->Box()->text(), QStringLiteral("(Picture)"));
  }
  int changes = 0;
  for (const auto& l : host.log) changes += l == "PropertyValueChanged P";
  // Both loads commit, so the change appears twice in the log even though the file is the same.
  EXPECT_EQ(changes, 2);

  // An icon: Type 3 with its mask from the alpha channel.
  dialog.fileAnswers.push_back(Files({U16Path("i.ico")}));
  F4();
  const auto icon = p->Value().objectAs<Picture>();
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->Type(), Picture::Icon);
  ASSERT_TRUE(icon->Mask());
  EXPECT_EQ(icon->Mask()->Bits1()[0], 0);
  // With one mask entry per pixel and 16 pixels to a row, index 0 is an opaque pixel in row 0 and
  // index 16 * 12 is pixel (0, 12) in the transparent half.
  EXPECT_EQ(icon->Mask()->Bits1()[16 * 12], 1);

  // What cannot be loaded stores Nothing.
  for (const char* name : {"missing.png", "cut.png", "t.txt", "p.pcx", ""}) {
    // The loaded picture is put back before every try, so a failed load visibly turns it into
    // Nothing.
    p->SetValueRef(Variant(first));
    // The empty name is answered with ".", which names a directory and not a picture file.
    dialog.fileAnswers.push_back(Files({*name ? U16Path(name) : u"."}));
    F4();
    EXPECT_TRUE(p->Value().isObject()) << name;
    // Nothing here is an object value holding no object.
    EXPECT_FALSE(p->Value().object()) << name;
  }
  px::ui::QtPictureLoader loader;
  // BMP, JPEG and GIF give bitmaps as well.
  ASSERT_TRUE(png.save(Path("p.bmp"), "BMP"));
  ASSERT_TRUE(png.save(Path("p.jpg"), "JPEG"));
  {
    QFile gif(Path("g.gif"));
    ASSERT_TRUE(gif.open(QIODevice::WriteOnly));
    gif.write(QByteArray::fromBase64("R0lGODlhAQABAIAAAP///wAAACwAAAAAAQABAAACAkQBADs="));
  }
  for (const char* name : {"p.bmp", "p.jpg", "g.gif"}) {
    const PictureRef loaded = loader.Load(U16Path(name));
    ASSERT_TRUE(loaded) << name;
    EXPECT_EQ(loaded->Type(), Picture::Bitmap) << name;
  }
  EXPECT_FALSE(loader.Load(u""));
  // A directory path gives no picture, just as an empty path does.
  EXPECT_FALSE(loader.Load(dir.path().toStdU16String()));
  EXPECT_TRUE(loader.Load(U16Path("p.png")));
}

TEST(QtFileDialogHost, FiltersBecomeQtNameFilters) {
  // The patterns between the semicolons become a list separated by spaces inside parentheses after
  // the filter's name.
  EXPECT_EQ(px::QtFileDialogHost::name_filters(px::SplitFileFilter(u"All Picture Files|*.bmp;*.ico;*.pcx;*.jpg;*.gif")),
            QStringList{QStringLiteral("All Picture Files (*.bmp *.ico *.pcx *.jpg *.gif)")});
  // A name with no pattern after it at the end of the string is dropped.
  EXPECT_EQ(px::QtFileDialogHost::name_filters(px::SplitFileFilter(u"A|*.a|B")), QStringList{QStringLiteral("A (*.a)")});
  EXPECT_EQ(px::QtFileDialogHost::name_filters(px::SplitFileFilter(u"All Files (*.*)|*.*")),
            QStringList{QStringLiteral("All Files (*.*) (*)")});
  EXPECT_TRUE(px::SplitFileFilter(u"").empty());
  // A string starting with a pipe yields a filter with an empty name and the pattern "x".
  EXPECT_EQ(px::SplitFileFilter(u"|x"), (std::vector<px::FileFilter>{{u"", u"x"}}));
}

TEST(QtFileDialogHost, TheDialogsHandBackATypedExistingFileAndFolder) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QFile f(dir.filePath(QStringLiteral("there.txt")));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));

  px::FileDialogRequest r;
  r.title = u"Pick";
  r.start_folder = dir.path().toStdU16String();
  r.must_exist = true;
  r.filters = {{u"All Files (*.*)", u"*.*"}};
  auto d = px::QtFileDialogHost::build(r, nullptr);
  // A request with must_exist set builds a dialog that accepts only an existing file.
  EXPECT_EQ(d->fileMode(), QFileDialog::ExistingFile);
  EXPECT_EQ(d->windowTitle(), QStringLiteral("Pick"));
  d->open();
  QApplication::processEvents();
  // The name is typed into the line edit of Qt's own file dialog widget, found by its object name,
  // and Return accepts the dialog.
  auto* name = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  ASSERT_TRUE(name);
  name->setText(QStringLiteral("there.txt"));
  QTest::keyClick(name, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(d->result(), QDialog::Accepted);
  const px::FileDialogAnswer a = px::QtFileDialogHost::file_answer(*d, true);
  ASSERT_TRUE(a.chosen);
  // The answer holds the full path of the chosen file.
  EXPECT_EQ(a.paths, (std::vector<std::u16string>{f.fileName().toStdU16String()}));

  px::FolderDialogRequest fr;
  fr.start_folder = dir.path().toStdU16String();
  auto fd = px::QtFileDialogHost::build(fr, nullptr);
  EXPECT_EQ(fd->fileMode(), QFileDialog::Directory);
  // A folder request builds a dialog in directory mode that shows only folders.
  EXPECT_TRUE(fd->testOption(QFileDialog::ShowDirsOnly));
  fd->open();
  QApplication::processEvents();
  auto* folderName = fd->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  ASSERT_TRUE(folderName);
  folderName->setText(QStringLiteral("sub"));
  QTest::keyClick(folderName, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(fd->result(), QDialog::Accepted);
  const px::FolderDialogAnswer fa = px::QtFileDialogHost::folder_answer(*fd, true);
  ASSERT_TRUE(fa.chosen);
  // Typing the relative name "sub" gives back the full path of that folder.
  EXPECT_EQ(fa.path, dir.filePath(QStringLiteral("sub")).toStdU16String());
}

}  // namespace
}  // namespace zkprop::test_zkprop_file_editors
