// Painting of the grid: rows, grid lines, boxes, the host's drawing, headers
// with the sort arrow, tabs and the description pane, checked on grabbed pixels.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QTest>

#include <string>
#include <vector>

#include "QtAutomation.h"
#include "gdi/Bitmap.h"
#include "zkprop/ZkPropertyList.h"
#include "GridFakes.h"

namespace test_zkprop_paint {

namespace {

using namespace zkprop;
using px::gdi::Rect;

using Site = zkprop::testing::Site;

// Records each call as "stage cx cy dc width" and then, depending on mode, draws over the cell or
// throws.
struct Host : ZkPropertyListEvents {
  std::vector<std::string> stages;
  bool skipErase = false;
  int mode = 0;  // 1 rectangle, 2 white fill and text, 3 throw
  void PropertyDraw(PropertyDC& dc, const CPropertyRef&, int32_t cx, int32_t cy, int32_t stage,
                    bool& doDefault) override {
    stages.push_back(std::to_string(stage) + " " + std::to_string(cx) + " " + std::to_string(cy) + " " +
                     std::to_string(dc.Width()));
    // Clearing doDefault only at stage 0 skips the default erase, so whatever is behind the cell
    // shows through.
    if (stage == 0 && skipErase) doDefault = false;
    // Mode 1 draws at every stage. The colour is given with red in the low byte, which is why the
    // pixels checked are Rgb(255, 0, 0).
    if (mode == 1) dc.Rectangle({2, 2, 15, 15}, 0x0000FF);
    if (mode == 2 && stage == 2) {
      dc.FillRect({0, 0, cx, cy}, 0xFFFFFF);
      dc.DrawText({0, 0, cx, cy}, u" \u4e2d");
    }
    // The grid must survive the exception, draw the cell by default and log one entry on the site.
    if (mode == 3 && stage == 0) throw std::runtime_error("draw failed");
  }
};

QRgb Rgb(int r, int g, int b) { return qRgb(r, g, b); }

// A w x h bitmap picture whose pixel (x, y) is colour(x, y).
template <class F>
px::automation::PictureRef MakePicture(int w, int h, F colour) {
  // Pixels are stored row by row, y * w + x, and the top byte makes each one opaque.
  std::vector<uint32_t> bits(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) bits[static_cast<size_t>(y) * w + x] = 0xFF000000u | colour(x, y);
  return px::automation::Picture::FromBitmap(px::gdi::CreateBitmap(w, h, 1, 32, bits.data()));
}
// Each x in 0 to 2 and y in 0 to 4 gives a different colour, so a sampled pixel shows which
// picture pixel landed there.
QRgb TileColour(int x, int y) { return qRgb(40 + 50 * x, 30 + 40 * y, 77); }

struct PaintTest : ::testing::Test {
  QWidget top;
  Site site;
  Host host;
  ZkPropertyList* grid = nullptr;
  PaintTest() {
    // The scroll bar is 17 pixels wide, and the checks that scan whole images skip those last 17
    // columns.
    top.resize(420, 400);
    grid = new ZkPropertyList(&top, &site);
    grid->SetEvents(&host);
    grid->SetScrollBarExtent(17);
    grid->setGeometry(0, 0, 300, 300);
    GridSettings& s = core().settings();
    // A new grid's colours.
    s.BackColor = 0x8000000F;
    s.ForeColor = 0x80000012;
    s.CategoryBackColor = 0x8000000F;
    s.CategoryForeColor = 0x80000012;
    s.HighlightBackColor = 0x8000000D;
    s.HighlightForeColor = 0x8000000E;
    s.LineColor = 0x80000010;
    s.PropertyBackColor = 0x80000005;
    s.PropertyForeColor = 0x80000012;
    s.ReadOnlyPropertyColor = 0x80000011;
    s.Headers = zkHeaders3d;
    s.ShowTabs = false;
    s.NameCaption = u"Property";
    s.ValueCaption = u"Value";
    top.show();
    Layout();
  }
  PropertyGridCore& core() { return grid->core(); }
  void Layout() {
    // Row height is fixed at 18 before every layout, so y 17 is the last line of each row, where
    // the bottom grid line goes.
    core().m_nRowHeight = 18;
    core().LayoutControl();
  }
  CPropertyRef Add(const std::u16string& name, const Variant& value = Variant(std::u16string(u"v")),
                   const std::u16string& category = u"", int32_t editor = zkTextEditor) {
    // Layout runs after every add, so cell rects asked for right after Add are up to date.
    CPropertyRef p = core().Properties()->Add(name, value, category, u"", nullptr, true, editor);
    Layout();
    return p;
  }
  CNodeRef Row(const CPropertyRef& p) { return core().Nodes().Item(p->InternalKey(), kPropertyRow); }
  // The widget's pixels, also written to the test output folder.
  QImage Grab(QWidget* w, const char* name) {
    // Processing pending events first lets queued layout and repaints finish before the grab.
    QApplication::processEvents();
    // Converting to RGB32 makes the pixel comparisons ignore alpha. Each image is also saved as
    // <test>_<name>.png in a temp folder.
    QImage img = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QString dir = QDir::temp().filePath(QStringLiteral("zkprop_paint"));
    QDir().mkpath(dir);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    img.save(dir + QStringLiteral("/%1_%2.png").arg(QString::fromUtf8(info->name()), QString::fromUtf8(name)));
    return img;
  }
  QImage Tree(const char* name = "tree") { return Grab(grid->TreeWindow(), name); }
  // Cell pixel (x, y) of a row's cell (1 name, 2 value).
  static QRgb At(const QImage& img, const Rect& cell, int x, int y) { return img.pixel(cell.left + x, cell.top + y); }
};

TEST_F(PaintTest, GridLinesFollowTheGridSetting) {
  CPropertyRef a = Add(u"A"), b = Add(u"B");
  const QRgb line = px::ui::ToQColor(0x80000010).rgb();
  // The vertical line falls on the name cell's last column, w - 1, in both rows.
  core().settings().Grid = 5;  // vertical solid
  QImage img = Tree("vertical");
  const Rect na = core().GetCellRect(*Row(a), 1), nb = core().GetCellRect(*Row(b), 1);
  const int w = na.right - na.left;
  EXPECT_EQ(At(img, na, w - 1, 8), line);
  EXPECT_EQ(At(img, nb, w - 1, 8), line);
  EXPECT_NE(At(img, na, 3, 17), line);  // no bottom line on the first row
  EXPECT_EQ(At(img, nb, 3, 17), line);  // the last row's line

  // For 0 and for 9 no pixel left of the scroll bar may have the line colour.
  for (int grid : {0, 9}) {  // none, and a value outside the table
    core().settings().Grid = grid;
    img = Tree("none");
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width() - 17; ++x) ASSERT_NE(img.pixel(x, y), line) << grid << " " << x << "," << y;
  }

  // Dotted lines alternate pixels along the bottom row of the cell, starting with the line colour
  // at x 0.
  core().settings().Grid = 2;  // dotted
  img = Tree("dotted");
  EXPECT_EQ(At(img, na, 0, 17), line);
  EXPECT_EQ(At(img, na, 1, 17), Rgb(255, 255, 255));
  EXPECT_EQ(At(img, na, 2, 17), line);
}

TEST_F(PaintTest, SelectedAndReadOnlyRowsTakeTheirColours) {
  CPropertyRef p = Add(u"Sel");
  core().SelectNode(Row(p));
  QImage img = Tree("selected");
  const Rect n = core().GetCellRect(*Row(p), 1), v = core().GetCellRect(*Row(p), 2);
  // The selected row's name cell is filled with the highlight colour.
  EXPECT_EQ(At(img, n, 5, 2), Rgb(0, 120, 215));
  // The value cell under the editor the selection opened keeps the rows' colour.
  ASSERT_TRUE(core().ActiveEditor());
  EXPECT_EQ(At(img, v, 30, 2), px::ui::ToQColor(core().settings().PropertyBackColor).rgb());

  // Every pixel of the read-only name cell is either the text colour or the highlight, which
  // proves the text is drawn without smoothing.
  p->SetReadOnly(true);
  img = Tree("readonly");
  bool text = false, other = false;
  for (int y = n.top; y < n.bottom - 1; ++y)
    for (int x = n.left + 2; x < n.right - 1; ++x) {
      const QRgb c = img.pixel(x, y);
      if (c == Rgb(109, 109, 109)) text = true;
      else if (c != Rgb(0, 120, 215)) other = true;
    }
  EXPECT_TRUE(text);
  EXPECT_FALSE(other);  // unsmoothed text: only the text colour on the highlight
}

TEST_F(PaintTest, HostDrawingComesInThreeStagesOverTheCell) {
  CPropertyRef p = Add(u"Custom");
  p->SetCustomDraw(true);
  const Rect v = core().GetCellRect(*Row(p), 2);
  const int w = v.right - v.left;
  core().settings().Grid = 3;
  host.skipErase = true;
  core().settings().PropertyBackColor = 0x00FF00;  // the tree behind shows green
  // The setting change is painted before stages are cleared, so the log holds only the grab's
  // three calls.
  QApplication::processEvents();
  host.stages.clear();
  QImage img = Tree("skip");
  // Each stage gets a drawing area of w - 1 by 17 pixels, one short of the cell on the right and
  // bottom for the grid lines, while the dc itself reports width w.
  const std::string size = " " + std::to_string(w - 1) + " 17 " + std::to_string(w);
  EXPECT_EQ(host.stages, (std::vector<std::string>{"0" + size, "1" + size, "2" + size}));
  EXPECT_EQ(At(img, v, 40, 3), Rgb(0, 255, 0));  // unfilled: the tree's fill
  EXPECT_EQ(At(img, v, 40, 17), px::ui::ToQColor(0x80000010).rgb());  // its grid line drawn
  core().settings().PropertyBackColor = 0x80000005;
  host.skipErase = false;

  host.mode = 1;
  img = Tree("rectangle");
  // The outline is black from 2 to 14, which puts the rectangle's right and bottom edges at 15
  // outside it; the inside at 3 and 13 is red.
  for (int i = 2; i <= 14; ++i) {
    EXPECT_EQ(At(img, v, i, 2), Rgb(0, 0, 0)) << i;
    EXPECT_EQ(At(img, v, 2, i), Rgb(0, 0, 0)) << i;
    EXPECT_EQ(At(img, v, 14, i), Rgb(0, 0, 0)) << i;
    EXPECT_EQ(At(img, v, i, 14), Rgb(0, 0, 0)) << i;
  }
  EXPECT_EQ(At(img, v, 3, 3), Rgb(255, 0, 0));
  EXPECT_EQ(At(img, v, 13, 13), Rgb(255, 0, 0));
  EXPECT_NE(At(img, v, 15, 15), Rgb(0, 0, 0));

  host.mode = 2;
  img = Tree("text");
  const QRgb ink = px::ui::ToQColor(0x80000012).rgb();
  bool inked = false;
  // In mode 2 every pixel of the drawing area must be white or the text colour, and at least one
  // must be the text colour.
  for (int y = 0; y < 17; ++y)
    for (int x = 0; x < w - 1; ++x) {
      const QRgb c = At(img, v, x, y);
      ASSERT_TRUE(c == Rgb(255, 255, 255) || c == ink) << x << "," << y;
      inked |= c == ink;
    }
  EXPECT_TRUE(inked);

  host.mode = 3;
  // The cell is repainted with the throwing host before the log is cleared, so the grab's single
  // paint leaves exactly one site entry.
  grid->TreeWindow()->update();
  QApplication::processEvents();
  site.Clear();
  img = Tree("throw");
  EXPECT_EQ(At(img, v, 40, 3), Rgb(255, 255, 255));  // drawn by default
  EXPECT_EQ(site.Log().size(), 1u);
}

TEST_F(PaintTest, ColourSampleAndPlusMinusBox) {
  CPropertyRef c = Add(u"Colour", Variant(int32_t{0xFF}), u"", zkColorEditor);
  QImage img = Tree("colour");
  const Rect v = core().GetCellRect(*Row(c), 2);
  const QRgb text = px::ui::ToQColor(0x80000012).rgb();
  // The colour sample is framed in the text colour from 2 to 14 and filled with the value's
  // colour, 0xFF showing as red.
  EXPECT_EQ(At(img, v, 2, 2), text);
  EXPECT_EQ(At(img, v, 14, 14), text);
  EXPECT_EQ(At(img, v, 3, 3), Rgb(255, 0, 0));
  EXPECT_EQ(At(img, v, 13, 13), Rgb(255, 0, 0));
  bool before = false;
  for (int y = 0; y < 17; ++y)
    for (int x = 15; x < 17; ++x) before |= At(img, v, x, y) == text;
  EXPECT_FALSE(before);  // the text starts at x 17

  // With TreeStyle 1 and the categorized view, the first display row is the expanded "Cat"
  // category, which draws a box.
  core().settings().TreeStyle = 1;
  Add(u"Inner", Variant(int32_t{1}), u"Cat");
  core().SetActiveView(zkCatagorized);
  Layout();
  CNodeRef cat = core().FirstDisplayRow();
  ASSERT_TRUE(cat && cat->IsCategory() && cat->Expanded());
  const Rect n = core().GetCellRect(*cat, 1);
  const QRgb line = px::ui::ToQColor(0x80000010).rgb();
  img = Tree("expanded");
  // The box outline runs from 2 to 10 across and 5 to 13 down in the line colour. The minus bar is
  // at y 9, x 4 to 8, in the text colour.
  for (int i = 2; i <= 10; ++i) {
    EXPECT_EQ(At(img, n, i, 5), line) << i;
    EXPECT_EQ(At(img, n, i, 13), line) << i;
  }
  for (int i = 5; i <= 13; ++i) EXPECT_EQ(At(img, n, 2, i), line) << i;
  for (int i = 4; i <= 8; ++i) EXPECT_EQ(At(img, n, i, 9), text) << i;
  // While expanded, the box's centre column above the bar keeps the category back colour.
  EXPECT_EQ(At(img, n, 6, 7), px::ui::ToQColor(0x8000000F).rgb());
  cat->SetExpanded(false);
  img = Tree("collapsed");
  // When collapsed, a vertical bar at x 6, y 7 to 11, turns the minus into a plus.
  for (int i = 7; i <= 11; ++i) EXPECT_EQ(At(img, n, 6, i), text) << i;
}

TEST_F(PaintTest, RaisedBorderShades) {
  CPropertyRef p = Add(u"Raised");
  Row(p)->SetAppearance(1);
  Row(p)->SetBackColor(0xC8C8C8);  // RGB(200, 200, 200)
  // Grid lines are off so they cannot cover the raised border's bottom and right edges.
  core().settings().Grid = 0;
  const QImage img = Tree("3d");
  const Rect n = core().GetCellRect(*Row(p), 1);
  const int w = n.right - n.left;
  // The two light shades sit on the top-left edges and the two dark shades on the bottom-right
  // edges, outer pixel first.
  EXPECT_EQ(At(img, n, 0, 0), Rgb(255, 255, 255));
  EXPECT_EQ(At(img, n, 1, 1), Rgb(220, 220, 220));
  EXPECT_EQ(At(img, n, w - 2, 16), Rgb(128, 128, 128));
  EXPECT_EQ(At(img, n, w - 1, 0), Rgb(102, 102, 102));
  EXPECT_EQ(At(img, n, 0, 17), Rgb(102, 102, 102));
}

TEST_F(PaintTest, HeadersWithCaptionAndSortArrow) {
  QWidget* name = grid->Window(GridWindow::NameHeader);
  QWidget* value = grid->Window(GridWindow::ValueHeader);
  name->resize(100, 18);
  const QRgb face = Rgb(240, 240, 240);
  QImage img = Grab(name, "name");
  // The 3d header's top-left corner is white, and every pixel other than the face lies in x 25 to
  // 75, the middle of a 100-wide header.
  EXPECT_EQ(img.pixel(0, 0), Rgb(255, 255, 255));  // the Lighter shade of the face
  for (int y = 2; y < 16; ++y)
    for (int x = 2; x < 98; ++x)
      if (img.pixel(x, y) != face) ASSERT_TRUE(x >= 25 && x < 75) << x << "," << y;

  core().settings().Headers = zkHeadersFlat;
  img = Grab(name, "flat");
  // A flat header has a single grey border on all sides.
  EXPECT_EQ(img.pixel(0, 0), Rgb(160, 160, 160));
  EXPECT_EQ(img.pixel(99, 17), Rgb(160, 160, 160));

  core().settings().Sorted = true;
  struct Case {
    int width, x, order;
    int px1, py1;
    QRgb c1;
    int px2, py2;
    QRgb c2;
  } cases[] = {
      {80, 60, zkAscending, 3, 0, Rgb(160, 160, 160), 4, 0, Rgb(255, 255, 255)},
      {20, 7, zkDescending, 3, 7, Rgb(255, 255, 255), 4, 7, Rgb(160, 160, 160)},
  };
  // The arrow's x depends on the width: 60 in an 80-wide header, 7 in a 20-wide one. Two
  // neighbouring pixels tell ascending from descending by which one is grey and which is white.
  for (const Case& c : cases) {
    core().settings().SortOrder = c.order;
    name->resize(c.width, 18);
    img = Grab(name, c.order == zkAscending ? "ascending" : "descending");
    EXPECT_EQ(img.pixel(c.x + c.px1, 5 + c.py1), c.c1) << c.width;
    EXPECT_EQ(img.pixel(c.x + c.px2, 5 + c.py2), c.c2) << c.width;
  }
  value->resize(80, 18);
  img = Grab(value, "value");
  // The value header shows no arrow where the name header's would be at the same width.
  EXPECT_NE(img.pixel(63, 5), Rgb(160, 160, 160));
  EXPECT_NE(img.pixel(64, 5), Rgb(255, 255, 255));
}

TEST_F(PaintTest, DescriptionPaneShowsTheSelectedProperty) {
  core().settings().ShowDescription = true;
  CPropertyRef p = Add(u"Width");
  p->SetHelp(u"The width of the thing in pixels");
  QWidget* pane = grid->Window(GridWindow::DescPane);
  ASSERT_GT(pane->height(), 30);
  auto inside = [&](const QImage& img, int y0, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = 1; x < img.width() - 1; ++x) n += img.pixel(x, y) != Rgb(240, 240, 240);
    return n;
  };
  QImage img = Grab(pane, "none");
  // The pane is sunken: dark on its top-left pixel, light on its bottom-right one. Its inside is
  // blank while nothing is selected.
  EXPECT_EQ(img.pixel(0, 0), Rgb(160, 160, 160));
  EXPECT_EQ(img.pixel(img.width() - 1, img.height() - 1), Rgb(255, 255, 255));
  EXPECT_EQ(inside(img, 1, img.height() - 1), 0);
  core().SelectNode(Row(p));
  img = Grab(pane, "property");
  // After selection, the name fills the band from y 1 to 18 and the help text the space below y
  // 20, with nothing in between.
  EXPECT_GT(inside(img, 1, 18), 0);
  EXPECT_GT(inside(img, 20, img.height() - 1), 0);
  EXPECT_EQ(inside(img, 18, 20), 0);
}

TEST_F(PaintTest, TabsMarkTheActiveView) {
  core().settings().ShowTabs = true;
  core().settings().AlphabeticTabCaption = u"Alphabetic";
  core().settings().CategorizedTabCaption = u"Categorized";
  core().SetActiveView(zkCatagorized);
  Layout();
  const QImage img = Grab(grid->Window(GridWindow::TabContainer), "tabs");
  // The core keeps tab sizes in units of a fifteenth of a pixel; dividing by 15 and rounding gives
  // pixel positions.
  const int tw = static_cast<int>(std::lround(core().m_nTabWidth / 15.0));
  const int th = static_cast<int>(std::lround(core().m_nTabHeight / 15.0));
  const QRgb hi = Rgb(255, 255, 255);
  // The active categorized tab rises to y 0, while the inactive alphabetic tab starts 3 pixels
  // lower.
  EXPECT_EQ(img.pixel(tw / 2, 3), hi);       // the alphabetic tab's top, 3 lower
  EXPECT_NE(img.pixel(tw / 2, 0), hi);
  EXPECT_EQ(img.pixel(3, th - 2), hi);       // its left side, 3 in
  EXPECT_EQ(img.pixel(tw + tw / 2, 0), hi);  // the categorized tab's top
  // The page frame's top line at th runs under the inactive tab and to the right of the active
  // one, but leaves a gap under the active tab.
  EXPECT_EQ(img.pixel(tw / 2, th), hi);      // the page frame under the alphabetic tab
  EXPECT_NE(img.pixel(tw + tw / 2, th), hi); // not under the categorized one
  EXPECT_EQ(img.pixel(2 * tw + 5, th), hi);  // and right of it
}

TEST_F(PaintTest, BackgroundPictureByLayout) {
  CPropertyRef a = Add(u"A"), b = Add(u"B");
  core().settings().Grid = 0;
  core().SelectNode(Row(b));
  QWidget* tree = grid->TreeWindow();
  const int top = core().m_nHeaderHeight, bottom = core().GetCellRect(*Row(b), 1).bottom;
  // All rows fit, so there is no scroll bar and the tree's full width is work area.
  ASSERT_FALSE(grid->VScroll()->isVisible());

  // Tiled from the tree window's origin; unselected cells show the picture, the selected row is filled.
  core().LetPictureLayout(zkPictureTiled);
  core().SetPicture(MakePicture(3, 5, TileColour));
  QImage img = Tree("tiled");
  // Below the last row every pixel is TileColour(x % 3, y % 5), so tiling starts at the window's
  // origin, not under the headers.
  for (int y = bottom; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) ASSERT_EQ(img.pixel(x, y), TileColour(x % 3, y % 5)) << x << "," << y;
  const Rect va = core().GetCellRect(*Row(a), 2), nb = core().GetCellRect(*Row(b), 1);
  const int x = va.right - 4, y = va.top + 1;
  EXPECT_EQ(img.pixel(x, y), TileColour(x % 3, y % 5));
  EXPECT_EQ(At(img, nb, 1, 1), Rgb(0, 120, 215));
  // The selected row's value cell lies under the editor the selection opened: the rows' colour.
  EXPECT_EQ(img.pixel(x, nb.top + 1), px::ui::ToQColor(core().settings().PropertyBackColor).rgb());

  // Centred on the work area, the rest in the background colour.
  core().LetPictureLayout(zkPictureCentered);
  core().SetPicture(MakePicture(3, 5, TileColour));
  img = Tree("centred");
  // For example, a 300-wide tree gives (300 - 3) / 2 = 148.5, which nearbyint rounds to the even
  // 148.
  const int cx = static_cast<int>(std::nearbyint((tree->width() - 3) / 2.0));
  const int cy = static_cast<int>(std::nearbyint((tree->height() - top - 5) / 2.0)) + top;
  EXPECT_EQ(img.pixel(cx, cy), TileColour(0, 0));
  EXPECT_EQ(img.pixel(cx + 2, cy + 4), TileColour(2, 4));
  EXPECT_EQ(img.pixel(cx - 1, cy), Rgb(255, 255, 255));
  EXPECT_EQ(img.pixel(cx + 3, cy + 5), Rgb(255, 255, 255));
  // Stretched over the work area: below the headers, left of the scroll bar.
  core().LetPictureLayout(zkPictureStretched);
  core().SetPicture(MakePicture(2, 2, TileColour));
  // Forty more rows bring up the scroll bar, which shrinks the work area.
  for (int i = 0; i < 40; ++i) Add(u"S" + std::u16string(1, char16_t(u'A' + i % 26)) + char16_t(u'a' + i / 26));
  ASSERT_TRUE(grid->VScroll()->isVisible());
  img = Tree("stretched");
  const int ww = tree->width() - 17, wh = tree->height() - top;
  const CNodeRef row = core().FirstDisplayRow();
  const int ry = row->GetRowRect().top;  // the rows' top line: no text there
  const int by = top + wh - 1;
  EXPECT_EQ(img.pixel(0, top), TileColour(0, 0));
  // The 2 by 2 picture is stretched so that the left half of the work area shows column 0 and the
  // right half column 1. The source row is (ry - top) * 2 / wh.
  EXPECT_EQ(img.pixel(ww / 2 - 1, ry), TileColour(0, (ry - top) * 2 / wh));
  EXPECT_EQ(img.pixel(ww / 2, ry), TileColour(1, (ry - top) * 2 / wh));
  EXPECT_EQ(img.pixel(ww - 1, by), TileColour(1, 1));

}

TEST_F(PaintTest, RowPictureKeepsTheBackgroundUnderItsMaskColour) {
  core().settings().PropertyBackColor = 0x00FF00;  // green cells
  CPropertyRef p = Add(u"Pic");
  // Left half white (the default mask colour), right half red.
  p->SetPicture(MakePicture(6, 6, [](int x, int) { return x < 3 ? 0xFFFFFFu : 0xFF0000u; }));
  Layout();
  const Rect pr = Row(p)->GetPictureRect();
  const Rect n = core().GetCellRect(*Row(p), 1);
  ASSERT_EQ(pr.right - pr.left, 6);
  QImage img = Tree("mask");
  // White is the default mask colour, so the left half shows the green cell and the right half
  // stays red.
  EXPECT_EQ(At(img, n, pr.left + 1, pr.top + 2), Rgb(0, 255, 0));
  EXPECT_EQ(At(img, n, pr.left + 4, pr.top + 2), Rgb(255, 0, 0));
  // The name starts at least 2 pixels after the picture's right edge.
  EXPECT_GE(Row(p)->TextIndent(), pr.right + 2);  // the name after the picture

  p->SetPictureMaskColor(0x0000FF);  // red is now the transparent colour
  img = Tree("mask_red");
  // With red as the mask, the white half is drawn and the red half lets the green show through.
  EXPECT_EQ(At(img, n, pr.left + 1, pr.top + 2), Rgb(255, 255, 255));
  EXPECT_EQ(At(img, n, pr.left + 4, pr.top + 2), Rgb(0, 255, 0));
}

TEST_F(PaintTest, TreeLinesOfLevelOneRows) {
  core().settings().LineColor = 0xFF00FF;  // a colour nothing else has
  core().settings().Grid = 0;
  Add(u"One", Variant(std::u16string(u"v")), u"Cat");
  Add(u"Two", Variant(std::u16string(u"v")), u"Cat");
  auto linePixels = [&](const char* name) {
    const QImage img = Tree(name);
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) n += img.pixel(x, y) == Rgb(255, 0, 255);
    return n;
  };
  // The alphabetic view's rows are all on level 1: no tree line at all.
  core().settings().TreeStyle = 3;
  // No pixel in the alphabetic view may have the magenta line colour.
  EXPECT_EQ(linePixels("alphabetic"), 0);
  // The same check sees the lines of the categorized view's property rows.
  core().settings().TreeStyle = 2;
  core().SetActiveView(zkCatagorized);
  Layout();
  EXPECT_GT(linePixels("categorized"), 0);
}

TEST_F(PaintTest, AClickedTabShowsTheFocusFrame) {
  core().settings().ShowTabs = true;
  core().settings().AlphabeticTabCaption = u"Alphabetic";
  core().settings().CategorizedTabCaption = u"Categorized";
  Layout();
  QWidget* tabs = grid->Window(GridWindow::TabContainer);
  const int tw = static_cast<int>(std::lround(core().m_nTabWidth / 15.0));
  const int th = static_cast<int>(std::lround(core().m_nTabHeight / 15.0));
  // The categorized tab's caption rectangle once it is the active tab.
  const int left = tw + 5, top = 3, right = 2 * tw - 5, bottom = th - 1;
  auto framed = [&](const QImage& img) {
    for (int x = left; x < right; ++x)
      if ((x + top) % 2 == 0 && img.pixel(x, top) != Rgb(0, 0, 0)) return false;
    for (int y = top; y < bottom; ++y)
      if ((left + y) % 2 == 0 && img.pixel(left, y) != Rgb(0, 0, 0)) return false;
    return true;
  };
  EXPECT_FALSE(framed(Grab(tabs, "before")));
  // A click in the middle of the categorized tab switches the view and gives the tabs the focus.
  QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, QPoint(tw + tw / 2, th / 2));
  EXPECT_EQ(core().settings().ActiveView, zkCatagorized);
  EXPECT_TRUE(framed(Grab(tabs, "clicked")));
  // The mark goes with the focus.
  grid->TreeWindow()->setFocus();
  QApplication::processEvents();
  // Moving focus to the tree clears the tabs' focus flag, and the frame goes with it.
  EXPECT_FALSE(core().m_bTabsFocused);
  EXPECT_FALSE(framed(Grab(tabs, "tree")));
}

}  // namespace

}  // namespace test_zkprop_paint
