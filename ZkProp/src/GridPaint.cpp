// Painting of the rows: cells with their background, 3D border, the host's
// custom drawing, grid lines, tree lines, plus/minus box, colour sample and
// text, over the tree window's QPainter.
#include <QFontMetrics>
#include <QPainter>
#include <QScrollBar>

#include <cmath>
#include <exception>

#include "ColorUtils.h"
#include "DrawText.h"
#include "GdiPainter.h"
#include "QtAutomation.h"
#include "Drawing.h"
#include "automation/AutomationError.h"
#include "automation/Units.h"
#include "gdi/Dc.h"
#include "zkprop/ZkPropertyList.h"

namespace zkprop {

using px::automation::OLE_COLOR;
using px::gdi::Rect;

namespace {

// Shorthand used throughout for turning OLE colours into QColor.
QColor Q(OLE_COLOR c) { return px::ui::ToQColor(c); }

// The cell's surface for the host: origin at the cell's top-left, the cell's
// font and text colour, a one-pixel pen (black at first).
class CellDC final : public PropertyDC {
 public:
  // The caller has already translated the painter to the cell's corner, so the host draws in cell
  // coordinates; w and h are the full cell size.
  CellDC(QPainter& p, int32_t w, int32_t h, px::automation::StdFontRef font, QFont qfont, OLE_COLOR text)
      : g_(p), w_(w), h_(h), font_(std::move(font)), qfont_(std::move(qfont)), text_(text) {}
  int32_t Width() const override { return w_; }
  int32_t Height() const override { return h_; }
  px::automation::StdFontRef Font() const override { return font_; }
  OLE_COLOR TextColor() const override { return text_; }
  void SetTextColor(OLE_COLOR c) override { text_ = c; }
  Pen GetPen() const override { return pen_; }
  void SetPen(const Pen& pen) override { pen_ = pen; }
  void FillRect(const Rect& r, OLE_COLOR c) override { g_.FillRect(r, Q(c)); }
  void Rectangle(const Rect& r, OLE_COLOR fill) override { g_.Rectangle(r, Q(pen_.color), Q(fill)); }
  void DrawText(const Rect& rect, std::u16string_view text) override {
    QPainter& p = g_.painter();
    p.setFont(qfont_);
    p.setPen(Q(text_));
    // px::DrawText takes a mutable rectangle, so it works on a copy and the caller's rect stays as
    // given.
    Rect r = rect;
    px::DrawText(&p, QFontMetrics(qfont_), text, r, px::dt::kSingleLine | px::dt::kVCenter | px::dt::kNoPrefix);
  }

 private:
  px::ui::GdiPainter g_;
  int32_t w_, h_;
  px::automation::StdFontRef font_;
  QFont qfont_;
  OLE_COLOR text_;
  Pen pen_{0, 1};
};

// Rounds with std::nearbyint in the default rounding mode, where halves go to the even neighbour:
// Nearest(2.5) is 2, Nearest(3.5) is 4, Nearest(8.5) is 8.
int32_t Nearest(double v) { return static_cast<int32_t>(std::nearbyint(v)); }

// The pixels of a 32-bit bitmap as an image over them (no copy); null for none.
QImage Wrap(const px::gdi::HBITMAP& bitmap) {
  // A missing bitmap, or one without 32-bit pixels, gives a null image; callers check isNull or
  // the size before drawing.
  if (!bitmap || !bitmap->Bits32()) return {};
  // The image points into the bitmap's memory, so it is valid only while the bitmap lives.
  return QImage(reinterpret_cast<const uchar*>(bitmap->Bits32()), bitmap->Width(), bitmap->Height(),
                bitmap->StrideBytes(), QImage::Format_RGB32);
}

// An icon's colours with alpha 0 where its mask is set.
QImage IconImage(const px::automation::Picture& icon) {
  const px::gdi::HBITMAP& image = icon.Handle();
  const px::gdi::HBITMAP& mask = icon.Mask();
  // Converting RGB32 to ARGB32 makes a new image with full alpha, so the masking below does not
  // touch the bitmap.
  QImage out = Wrap(image).convertToFormat(QImage::Format_ARGB32);
  if (out.isNull() || !mask || !mask->Bits1()) return out;
  // Both loops are bounded by the smaller of the image and the mask, so a mask of a different size
  // is never read past its edge.
  const int w = std::min(out.width(), mask->Width()), h = std::min(out.height(), mask->Height());
  for (int y = 0; y < h; ++y) {
    auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
    // Each mask row starts StrideBytes further on; a non-zero mask byte at column x clears only
    // the alpha of pixel x and keeps its colour.
    const uint8_t* bits = mask->Bits1() + static_cast<size_t>(y) * mask->StrideBytes();
    for (int x = 0; x < w; ++x)
      if (bits[x]) line[x] &= 0x00FFFFFFu;
  }
  return out;
}

// Nearest-pixel stretch of the whole image to w x h: destination pixel i of n
// takes source pixel floor((2i + 1) * m / (2n)) of m.
QImage StretchNearest(const QImage& source, int w, int h) {
  QImage out(w, h, QImage::Format_RGB32);
  const QImage src = source.convertToFormat(QImage::Format_RGB32);
  const int64_t m = src.width(), k = src.height();
  std::vector<int> columns(static_cast<size_t>(w));
  // Picks each source column at the centre of the destination pixel, with 64-bit products against
  // overflow; e.g. m = 3, w = 6 gives columns 0, 0, 1, 1, 2, 2.
  for (int i = 0; i < w; ++i) columns[static_cast<size_t>(i)] = static_cast<int>((2 * int64_t{i} + 1) * m / (2 * int64_t{w}));
  for (int j = 0; j < h; ++j) {
    // Rows are picked the same way: k source rows over h destination rows.
    const auto* in = reinterpret_cast<const QRgb*>(src.constScanLine(static_cast<int>((2 * int64_t{j} + 1) * k / (2 * int64_t{h}))));
    auto* line = reinterpret_cast<QRgb*>(out.scanLine(j));
    for (int i = 0; i < w; ++i) line[i] = in[columns[static_cast<size_t>(i)]];
  }
  return out;
}

}  // namespace

QFont ZkPropertyList::TreeFont(bool bold, bool italic) const {
  // The control's font if it has one, otherwise the widget's own font; the bold and italic
  // arguments always override the font's own.
  QFont f = core_->Font() ? px::ui::ToQFont(*core_->Font()) : font();
  f.setBold(bold);
  f.setItalic(italic);
  // Text is drawn without smoothing, to match the one-pixel, unsmoothed line work.
  f.setStyleStrategy(QFont::NoAntialias);
  return f;
}

bool ZkPropertyList::PictureShown() const {
  const auto& pic = core_->BackgroundPicture();
  // A picture of type None counts as no picture at all.
  return pic && pic->Type() != px::automation::Picture::None;
}

void ZkPropertyList::PaintTree(QPainter& painter, const QRect& update) {
  PropertyGridCore& c = *core_;
  // With LockRefresh set, the scroll bar and the visible node list are brought up to date first,
  // inside Guard, before any rows are collected.
  if (c.settings().LockRefresh) {
    Guard([&] {
      c.UpdateScrollBar();
      c.UpdateVisibleNodes();
    });
  }
  // Without antialiasing, the one-pixel lines below land on whole pixels.
  painter.setRenderHint(QPainter::Antialiasing, false);
  px::ui::GdiPainter g(painter);
  // The +1 turns QRect's inclusive right and bottom into exclusive edges: an update at x 10 with
  // width 5 has right() 14 and becomes right 15.
  if (PictureShown())
    DrawBackground(painter, update);
  else
    g.FillRect({update.left(), update.top(), update.right() + 1, update.bottom() + 1}, Q(c.settings().PropertyBackColor));
  const Rect r{update.left(), update.top(), update.right() + 1, update.bottom() + 1};
  std::vector<PropertyGridCore::PaintRow> rows;
  // Only the rows that meet the update rectangle are painted, each with its last-row flag.
  Guard([&] { rows = c.RowsToPaint(r); });
  for (const auto& row : rows) DrawNode(painter, row.row, row.lastRow);
}

void ZkPropertyList::DrawNode(QPainter& painter, const CNodeRef& row, bool lastRow) {
  if (!row) return;
  // A row counts as selected only when a selected node exists and is this row.
  const bool selected = core_->SelectedNode() && core_->SelectedNode() == row;
  // Column 1 is the name cell and column 2 the value cell.
  for (int column = 1; column <= 2; ++column) {
    const Rect cell = core_->GetCellRect(*row, column);
    painter.save();
    // The translation lets DrawNodeCell work from (0, 0); save and restore undo it for the next
    // cell.
    painter.translate(cell.left, cell.top);
    DrawNodeCell(painter, row, column == 1, {0, 0, cell.right - cell.left, cell.bottom - cell.top}, selected,
                 lastRow);
    painter.restore();
  }
}

void ZkPropertyList::DrawNodeCell(QPainter& painter, const CNodeRef& row, bool nameCell, Rect rect, bool selected,
                                  bool lastRow) {
  PropertyGridCore& c = *core_;
  const GridSettings& s = c.settings();
  px::ui::GdiPainter g(painter);
  // Category rows have no property, so every property-only step below skips them.
  const CPropertyRef property = row->IsCategory() ? nullptr : row->Property();
  const OLE_COLOR rowBack = PropertyGridCore::ColorOrDefault(row->BackColor(), s.PropertyBackColor);
  OLE_COLOR back;
  // A selected value cell with an active editor keeps the property background; every other
  // selected cell takes the highlight colour.
  if (selected)
    back = (!nameCell && property && c.ActiveEditor()) ? s.PropertyBackColor : s.HighlightBackColor;
  else
    back = rowBack;
  OLE_COLOR text = selected ? s.HighlightForeColor : PropertyGridCore::ColorOrDefault(row->ForeColor(), s.ForeColor);
  // Taken before the read-only recolouring, so the colour sample outline keeps the normal or
  // highlight colour on read-only rows.
  const OLE_COLOR penColor = text;
  if (property && (property->ReadOnly() || s.ReadOnly)) text = s.ReadOnlyPropertyColor;

  const px::automation::StdFontRef& controlFont = c.Font();
  const bool bold = row->Bold(), italic = row->Italic();
  // The row gets its own weight or slant only when they differ from the control font's; with no
  // control font, ownFont is false and TreeFont gets false, false.
  const bool ownFont = controlFont && (bold != controlFont->Bold() || italic != controlFont->Italic());
  // E.g. a bold control font and a row that is not bold give ownFont true, so the text is drawn
  // regular.
  const QFont qfont = TreeFont(ownFont ? bold : controlFont && controlFont->Bold(),
                               ownFont ? italic : controlFont && controlFont->Italic());
  px::automation::StdFontRef cellFont = controlFont;
  // WorkFont is one shared object overwritten for each such cell and handed to custom drawing;
  // without it the host gets the control font.
  if (ownFont && c.WorkFont()) {
    cellFont = c.WorkFont();
    cellFont->SetName(controlFont->Name());
    cellFont->SetSize(controlFont->Size());
    cellFont->SetBold(bold);
    cellFont->SetItalic(italic);
  }

  // Custom drawing applies only to value cells whose property asks for it.
  const bool customDraw = !nameCell && property && property->CustomDraw();
  // One less than the cell size: a 100 x 18 cell gives cx 99 and cy 17.
  const int32_t cx = rect.right - rect.left - 1, cy = rect.bottom - rect.top - 1;
  // Stage 0 runs before the background, 1 after the background and 3D border, 2 after the text;
  // without custom drawing each stage returns true without calling the host.
  auto stage = [&](int32_t drawStage) {
    bool doDefault = true;
    if (!customDraw) return true;
    // save and restore keep the host's pen, font and clip changes from reaching the default
    // drawing.
    painter.save();
    CellDC dc(painter, rect.right - rect.left, rect.bottom - rect.top, cellFont, qfont, text);
    // A host error is logged and forces doDefault back to true, so a failing handler never leaves
    // the cell without its background.
    try {
      if (listener_) listener_->PropertyDraw(dc, property, cx, cy, drawStage, doDefault);
    } catch (const px::automation::AutomationError& e) {
      Log(u"PropertyDraw: " + e.description());
      doDefault = true;
    } catch (const std::exception& e) {
      Log(u"PropertyDraw: " + px::ui::ToU16(QString::fromUtf8(e.what())));
      doDefault = true;
    } catch (...) {
      Log(u"PropertyDraw: unknown error");
      doDefault = true;
    }
    painter.restore();
    return doDefault;
  };

  // Only stage 0's answer is used; the results of stages 1 and 2 are ignored.
  const bool doDefault = stage(0);
  // With a background picture and the row not selected, no fill is drawn, so the picture shows
  // through.
  if (doDefault && !(PictureShown() && !selected)) g.FillRect(rect, Q(back));
  // Appearance 1 draws the 3D border in the highlight or row colour.
  if (row->Appearance() == 1) Draw3DLine(g, rect, selected ? s.HighlightBackColor : rowBack);
  stage(1);

  // Grid lines: horizontal, vertical, solid.
  bool h = false, v = false, solid = false;
  // E.g. Grid 3 draws solid horizontal lines only, Grid 6 dotted vertical lines only.
  switch (s.Grid) {
    case 1: h = v = solid = true; break;
    case 2: h = v = true; break;
    case 3: h = solid = true; break;
    case 4: h = true; break;
    case 5: v = solid = true; break;
    case 6: v = true; break;
    default: break;  // none, and values outside the table
  }
  if (h || v) {
    // The name cell's vertical line sits one pixel left of its right edge; the value cell's sits
    // on its right edge.
    const int32_t x = nameCell ? rect.right - 1 : rect.right;
    // The last row always gets its bottom line when any grid lines are on, so with Grid 6 the
    // vertical lines are closed off underneath.
    if (h || lastRow) DrawGridLines(g, s.LineColor, rect.left, rect.bottom - 1, x + 1, rect.bottom - 1, solid);
    if (v) DrawGridLines(g, s.LineColor, x, rect.top - 1, x, rect.bottom - 1, solid);
  }

  // An out-of-range TreeStyle acts as 0: no tree lines and no plus/minus box.
  const int32_t treeStyle = (s.TreeStyle >= 0 && s.TreeStyle <= 3) ? s.TreeStyle : 0;
  if (nameCell) {
    // Styles 2 and 3 draw tree lines; styles 1 and 3 draw a box on rows with children.
    if (treeStyle == 2 || treeStyle == 3) DrawTreeLines(g, row, rect);
    if (row->ChildCount() > 0 && (treeStyle == 1 || treeStyle == 3)) DrawPlusMinus(g, row, selected);
    DrawNodePicture(painter, row);
  } else if (property && property->EditorType() == zkColorEditor) {
    // DrawColorSample moves rect.left past the swatch, so the caption below starts after it.
    DrawColorSample(g, row, rect, penColor);
  }

  std::u16string caption;
  // Name cells show the row name; value cells show the property's formatted text, or, on a
  // category, the row's value as text.
  Guard([&] {
    if (nameCell)
      caption = row->Name();
    else
      caption = property ? property->FormattedText() : row->Value().toText();
  });
  Rect tr = rect;
  // Only the name cell is indented; both cells keep 2 pixels of padding on each side.
  if (nameCell) tr.left += row->TextIndent();
  tr.left += 2;
  tr.right -= 2;
  painter.setFont(qfont);
  painter.setPen(Q(text));
  px::DrawText(&painter, QFontMetrics(qfont), caption, tr,
               px::dt::kEndEllipsis | px::dt::kNoPrefix | px::dt::kSingleLine | px::dt::kVCenter);
  // The host's last stage runs over the finished cell.
  stage(2);
}

void ZkPropertyList::Draw3DLine(px::ui::GdiPainter& g, const Rect& r, OLE_COLOR base) {
  // Four shades from the base: light is lightened once, lighter three times, dark darkened twice,
  // darker three times.
  const OLE_COLOR b = px::automation::TranslateColor(base);
  const OLE_COLOR light = ColorUtils::LightenColor(b);
  const OLE_COLOR lighter = ColorUtils::LightenColor(ColorUtils::LightenColor(light));
  const OLE_COLOR dark = ColorUtils::DarkenColor(ColorUtils::DarkenColor(b));
  const OLE_COLOR darker = ColorUtils::DarkenColor(dark);
  const int L = r.left, T = r.top, R = r.right, B = r.bottom;
  auto poly = [&](OLE_COLOR c, int x0, int y0, int x1, int y1, int x2, int y2) {
    g.SetPenColor(Q(c));
    g.MoveTo(x0, y0);
    g.LineTo(x1, y1);
    g.LineTo(x2, y2);
  };
  // The inner pair comes first and the outer pair second: light and lighter on the top and left,
  // dark and darker on the bottom and right.
  poly(light, L + 1, B - 2, L + 1, T + 1, R - 2, T + 1);
  poly(lighter, L, B - 1, L, T, R - 1, T);
  poly(dark, L + 1, B - 2, R - 2, B - 2, R - 2, T + 1);
  poly(darker, L, B - 1, R - 1, B - 1, R - 1, T - 1);
}

void ZkPropertyList::DrawGridLines(px::ui::GdiPainter& g, OLE_COLOR color, int x1, int y1, int x2, int y2,
                                   bool solid) {
  // Solid lines use the colour as a plain pen; the dotted path is used otherwise.
  if (solid) {
    g.SetPenColor(Q(color));
    g.MoveTo(x1, y1);
    g.LineTo(x2, y2);
  } else {
    // The clear bits of the pattern take the colour, the set bits the context's background (white).
    g.Dotted(x1, y1, x2, y2, Q(color), Qt::white);
  }
}

void ZkPropertyList::DrawTreeLines(px::ui::GdiPainter& g, const CNodeRef& row, const Rect& r) {
  const GridSettings& s = core_->settings();
  // zkCatagorized is used as spelled.
  const bool categorized = s.ActiveView == zkCatagorized;
  const int T = r.top, B = r.bottom;
  // Each ancestor that is not a last sibling has siblings still to come, so its vertical line
  // continues through this row; level-1 ancestors get none with TreeStyle 2 or outside the
  // categorized view.
  for (CNodeRef a = row->Parent(); a; a = a->Parent()) {
    if (a->IsLastSibling()) continue;
    if (a->Level() == 1 && (s.TreeStyle == 2 || !categorized)) continue;
    const int x = a->TreeLinePosition();
    DrawGridLines(g, s.LineColor, x, T, x + 1, B, false);
  }
  // In those same cases a level-1 row has no connector of its own.
  if (row->Level() == 1 && (!categorized || s.TreeStyle == 2)) return;
  const int x = row->TreeLinePosition();
  const bool first = row->IsFirstRow(), last = row->IsLastSibling();
  // The first row's line starts at mid-height; the first and last lines are half a row long. E.g.
  // T 0, B 17 gives start 8 and length 8 (both from 8.5).
  const int start = first ? Nearest((T + B) / 2.0) : T;
  const int length = (first || last) ? Nearest((B - T) / 2.0) : B - T;
  DrawGridLines(g, s.LineColor, x, start, x + 1, start + length, false);
  const int y = Nearest((B - T) / 2.0 + T);
  // The font size converted from points to 96-DPI pixels: 8.25 pt gives 11.0, which is also the
  // value used without a font.
  const double f = core_->Font() ? core_->Font()->Size() * 96.0 / 72.0 : 11.0;
  int hs, hl;
  // A last sibling's stub starts on the line and runs the indentation less half the font height;
  // others start one pixel right and run half of it. E.g. f 11 and indentation 16 give 10 and 6.
  if (last) {
    hs = x;
    hl = (row->Level() == 1 && s.TreeStyle == 2) ? 0 : Nearest(core_->m_fIndentation - f / 2);
  } else {
    hs = x + 1;
    hl = Nearest(f / 2);
  }
  // A zero length, as for level-1 last rows in TreeStyle 2, draws no stub.
  if (hl > 0) DrawGridLines(g, s.LineColor, hs, y, hs + hl, y + 1, false);
}

void ZkPropertyList::DrawPlusMinus(px::ui::GdiPainter& g, const CNodeRef& row, bool selected) {
  const GridSettings& s = core_->settings();
  const Rect b = row->GetButtonRect();
  const OLE_COLOR back =
      selected ? s.HighlightBackColor : PropertyGridCore::ColorOrDefault(row->BackColor(), s.CategoryBackColor);
  // The box background follows the cell rule: no fill where an unselected row lets the picture
  // show through.
  if (!(PictureShown() && !selected)) g.FillRect(b, Q(back));
  g.SetPenColor(Q(selected ? s.HighlightForeColor : s.CategoryForeColor));
  // The bars stop 2 pixels inside the box; the vertical bar is drawn only when the row is
  // collapsed, so plus means collapsed and minus means expanded.
  const int y = (b.top + b.bottom) / 2;
  g.MoveTo(b.left + 2, y);
  g.LineTo(b.right - 2, y);
  if (!row->Expanded()) {
    const int x = (b.left + b.right) / 2;
    g.MoveTo(x, b.top + 2);
    g.LineTo(x, b.bottom - 2);
  }
  // The border is drawn last, in the line colour, over the fill.
  g.SetPenColor(Q(s.LineColor));
  g.MoveTo(b.left, b.top);
  g.LineTo(b.right - 1, b.top);
  g.LineTo(b.right - 1, b.bottom - 1);
  g.LineTo(b.left, b.bottom - 1);
  g.LineTo(b.left, b.top);
}

void ZkPropertyList::DrawNodePicture(QPainter& painter, const CNodeRef& row) {
  const px::automation::PictureRef pic = row->Picture();
  if (!pic || pic->Type() == px::automation::Picture::None) return;
  const Rect r = row->GetPictureRect();
  // Icons are scaled to the picture rectangle; other pictures are drawn at their own size
  // converted from HIMETRIC, with the mask colour made transparent.
  if (pic->Type() == px::automation::Picture::Icon) {
    // Through its mask, at the picture rectangle's size.
    const QImage icon = IconImage(*pic);
    if (!icon.isNull() && r.right > r.left && r.bottom > r.top)
      painter.drawImage(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top), icon);
    return;
  }
  const int32_t w = px::automation::HimetricToPixels(pic->Width());
  const int32_t h = px::automation::HimetricToPixels(pic->Height());
  const CPropertyRef property = row->IsCategory() ? nullptr : row->Property();
  // Category rows and rows without a property use 0xFFFFFF (white) as the mask colour.
  const ArgbImage t =
      TransparentImage(pic->Handle().get(), 0, 0, w, h, property ? property->PictureMaskColor() : 0xFFFFFF);
  if (t.pixels.empty()) return;
  // The image points into t.pixels without copying; t lives until the end of the function, after
  // drawImage has finished.
  const QImage img(reinterpret_cast<const uchar*>(t.pixels.data()), t.width, t.height, t.width * 4,
                   QImage::Format_ARGB32);
  painter.drawImage(r.left, r.top, img);
}

void ZkPropertyList::DrawBackground(QPainter& painter, const QRect& update) {
  const GridSettings& s = core_->settings();
  // PaintTree calls this only when PictureShown holds, so a picture exists here.
  const px::automation::Picture& pic = *core_->BackgroundPicture();
  QWidget* tree = TreeWindow();
  // The work area: below the headers, left of the scroll bar.
  QRect work(0, 0, tree->width(), tree->height());
  // The header height is left out of the work area only while headers are shown.
  const int headerTop = s.Headers != zkHeadersNone ? core_->m_nHeaderHeight : 0;
  work.setTop(headerTop);
  if (vscroll_->isVisible()) work.setRight(work.right() - VScrollWidth());
  const QImage img = pic.Type() == px::automation::Picture::Icon ? IconImage(pic) : Wrap(pic.Handle());
  const int pw = img.width(), ph = img.height();  // nothing is drawn or tiled from an empty picture
  const int32_t layout = s.PictureLayout;
  // Stretched: the whole picture is scaled to the work area and drawn at its top-left corner on
  // every paint.
  if (layout == zkPictureStretched) {
    if (pw > 0 && ph > 0 && work.width() > 0 && work.height() > 0)
      painter.drawImage(work.topLeft(), StretchNearest(img, work.width(), work.height()));
  } else if (layout == zkPictureTiled) {
    // Tiles aligned to the tree window's origin, cut at the work area's edges.
    if (pw > 0 && ph > 0) {
      painter.save();
      // Fixing the brush origin at (0, 0) keeps the tiles in the same place whatever the update
      // rectangle is.
      painter.setBrushOrigin(0, 0);
      painter.fillRect(work & update, QBrush(img));
      painter.restore();
    }
  } else {  // centred, also for values outside the table
    // Centred: the update area is filled with the property background first, then the picture is
    // centred in the work area below the headers; e.g. a work width of 200 and a picture width of
    // 50 give x 75.
    px::ui::GdiPainter(painter).FillRect({update.left(), update.top(), update.right() + 1, update.bottom() + 1},
                                         Q(s.PropertyBackColor));
    if (pw > 0 && ph > 0)
      painter.drawImage(Nearest((work.width() - pw) / 2.0), Nearest((work.height() - ph) / 2.0) + headerTop, img);
  }
}

void ZkPropertyList::DrawColorSample(px::ui::GdiPainter& g, const CNodeRef& row, Rect& r, OLE_COLOR pen) {
  OLE_COLOR value = 0;
  // The row's value is read inside Guard and used as an OLE colour.
  Guard([&] { value = static_cast<OLE_COLOR>(row->Value().toInt32()); });
  const int L = r.left, T = r.top, B = r.bottom;
  // A square swatch sized by the row height: with L 0, T 0 and B 18 it spans 2..15 across and
  // down.
  g.Rectangle({L + 2, T + 2, L + B - T - 3, B - 3}, Q(pen), Q(value));
  // The caller's text then starts at the swatch's right edge, 15 in that example, plus the usual 2
  // pixels of padding.
  r.left = L + B - T - 3;
}

// ---- headers, sort arrow, tabs and description pane ----

void ZkPropertyList::DrawHeader(QPainter& painter, bool nameHeader) {
  const GridSettings& s = core_->settings();
  // With headers off, nothing is painted, not even the background.
  if (s.Headers == zkHeadersNone) return;
  QWidget* w = Window(nameHeader ? GridWindow::NameHeader : GridWindow::ValueHeader);
  const Rect r{0, 0, w->width(), w->height()};
  px::ui::GdiPainter g(painter);
  g.FillRect(r, Q(s.BackColor));
  if (s.Headers == zkHeaders3d)
    Draw3DLine(g, r, s.BackColor);
  else
    g.Frame(r, Q(0x80000010));  // the flat raised edge: one pixel of button shadow
  const int W = r.right - r.left;
  // The caption takes the middle half of the header: a width of 120 gives 30..90.
  const int left = Nearest(W / 4.0);
  Rect caption{left, r.top, left + Nearest(W / 2.0), r.bottom};
  // Header text follows the control font's bold and italic only.
  const QFont f = TreeFont(core_->Font() && core_->Font()->Bold(), core_->Font() && core_->Font()->Italic());
  painter.setFont(f);
  painter.setPen(Q(s.ForeColor));
  px::DrawText(&painter, QFontMetrics(f), nameHeader ? s.NameCaption : s.ValueCaption, caption,
               px::dt::kEndEllipsis | px::dt::kNoPrefix | px::dt::kSingleLine | px::dt::kVCenter | px::dt::kCenter);
  if (nameHeader) DrawSortIndicator(painter);
}

// An 8 x 8 bitmap in the back colour with a two-tone triangle outline: ascending puts the point at
// the top, descending at the bottom.
px::gdi::HBITMAP ZkPropertyList::CreateArrowBitmap(bool ascending) const {
  using namespace px::gdi;
  DCPtr screen = GetDC();
  DCPtr dc = CreateCompatibleDC(screen.get());
  HBITMAP bitmap = CreateCompatibleBitmap(*screen, 8, 8);
  // A failed device context or bitmap gives a null arrow, which the caller skips.
  if (!dc || !bitmap) return nullptr;
  dc->SelectObject(bitmap);
  dc->FillRect({0, 0, 8, 8}, CreateSolidBrush(px::automation::TranslateColor(core_->settings().BackColor)));
  const HPEN light = CreatePen(PS_SOLID, 0, GetSysColor(20));  // 3D highlight
  const HPEN dark = CreatePen(PS_SOLID, 0, GetSysColor(16));   // button shadow
  if (ascending) {
    dc->MoveToEx(3, 0);
    dc->SelectObject(dark);
    dc->LineTo(0, 7);
    dc->SelectObject(light);
    dc->LineTo(7, 7);
    dc->LineTo(4, 0);
    dc->LineTo(3, 0);
  } else {
    dc->SelectObject(light);
    dc->MoveToEx(3, 7);
    dc->LineTo(0, 0);
    dc->LineTo(7, 0);
    dc->SelectObject(dark);
    dc->LineTo(4, 7);
    dc->LineTo(3, 7);
  }
  return bitmap;
}

void ZkPropertyList::DrawSortIndicator(QPainter& painter) {
  const GridSettings& s = core_->settings();
  if (!s.Sorted) return;
  QWidget* w = Window(GridWindow::NameHeader);
  const int W = w->width(), H = w->height();
  // The arrow sits at three quarters of the width and moves 8 pixels left if it would reach the
  // last 2 pixels: W 40 gives x 30; W 36 gives 27, then 19.
  int x = Nearest(W - W / 4.0);
  if (x + 8 > W - 2) x -= 8;
  const int y = Nearest((H - 8) / 2.0);
  const px::gdi::HBITMAP arrow = CreateArrowBitmap(s.SortOrder == zkAscending);
  if (arrow) painter.drawImage(x, y, Wrap(arrow));
}

// The tab rectangles and tab sizes are in twips, which line converts at 15 per pixel.
void ZkPropertyList::DrawTabs(QPainter& painter) {
  PropertyGridCore& c = *core_;
  const GridSettings& s = c.settings();
  QWidget* box = Window(GridWindow::TabContainer);
  px::ui::GdiPainter g(painter);
  g.FillRect({0, 0, box->width(), box->height()}, Q(s.BackColor));
  // The background is filled even when the tabs are hidden.
  if (!s.ShowTabs) return;
  const OLE_COLOR base = px::automation::TranslateColor(s.BackColor);
  const OLE_COLOR hi = ColorUtils::LightenColor(ColorUtils::LightenColor(ColorUtils::LightenColor(base)));
  const OLE_COLOR sh2 = ColorUtils::DarkenColor(ColorUtils::DarkenColor(base));
  const OLE_COLOR sh = ColorUtils::DarkenColor(sh2);
  const double p1x = 15, p1y = 15, p2x = 30, p2y = 30;  // twips of one and two pixels
  auto px = [](double twips) { return Nearest(twips / 15.0); };
  auto line = [&](OLE_COLOR col, double x1, double y1, double x2, double y2) {
    g.SetPenColor(Q(col));
    g.MoveTo(px(x1), px(y1));
    g.LineTo(px(x2), px(y2));
  };
  // Any view other than alphabetic counts as categorized here.
  const bool categorized = s.ActiveView != zkAlphabetic;
  // dx and dy push the inactive tab's outline inward and down; the caption is then drawn in
  // pixels, with a focus rectangle only when focus is true.
  auto tab = [&](const std::u16string& caption, const Rect& r, double dx, double dy, double dw, bool focus) {
    const double L = r.left, T = r.top, R = r.right, B = r.bottom;
    const double X1 = Nearest(L + dx), Y1 = Nearest(T + dy), X2 = Nearest(R - dw);
    line(hi, L, B, X1 + dx, B);
    line(hi, R, B, X2, B);
    line(hi, X1, B, X1, Y1 + p2y);
    line(hi, X1, Y1 + p2y, X1 + p2x, Y1);
    line(hi, X1 + p2x, Y1, X2 - p2x, Y1);
    line(sh, X2 - p2x, Y1, X2, Y1 + p2y);
    line(sh, X2, Y1 + p2y, X2, B);
    line(sh2, X2 - p1x, Y1 + p2y, X2 - p1x, B);
    // Twips to pixels with insets of 5 pixels on each side and 3 at the top: X1 of 300 twips gives
    // a left edge of 25.
    Rect cr{Nearest(X1 / 15.0 + 5), Nearest(Y1 / 15.0 + 3), Nearest(X2 / 15.0 - 5), Nearest(B / 15.0 - 1)};
    const QFont f = TreeFont(core_->Font() && core_->Font()->Bold(), core_->Font() && core_->Font()->Italic());
    painter.setFont(f);
    painter.setPen(Q(s.ForeColor));
    Rect tr = cr;
    px::DrawText(&painter, QFontMetrics(f), caption, tr,
                 px::dt::kWordEllipsis | px::dt::kSingleLine | px::dt::kVCenter | px::dt::kCenter);
    if (focus) g.FocusRect(cr);
  };
  // The inactive tab is drawn first, lowered by 3 pixels; in the categorized view the alphabetic
  // tab's left edge also moves in by 3 pixels.
  if (categorized)
    tab(s.AlphabeticTabCaption, c.m_rcAlphabeticTab, 3 * p1x, 3 * p1y, 0, false);
  else
    tab(s.CategorizedTabCaption, c.m_rcCategorizedTab, 0, 3 * p1y, 0, false);
  // The active tab is drawn second, at full height, so it overlaps the inactive one.
  if (categorized)
    tab(s.CategorizedTabCaption, c.m_rcCategorizedTab, 0, 0, 0, c.m_bTabsFocused);
  else
    tab(s.AlphabeticTabCaption, c.m_rcAlphabeticTab, 0, 0, 0, c.m_bTabsFocused);
  const double W = c.m_nTabWidth, H = c.m_nTabHeight;
  // The box size in twips: a width of 150 pixels gives 2250.
  const double SW = box->width() * 15.0, SH = box->height() * 15.0;
  line(hi, 0, H, 0, SH);
  // The top edge leaves a gap under the active tab: W..2W for the categorized tab, 0..W for the
  // alphabetic one.
  if (categorized) {
    line(hi, 0, H, W, H);
    line(hi, 2 * W, H, SW - p1x, H);
  } else {
    line(hi, W, H, SW - p1x, H);
  }
  // The bottom and right edges get a double shadow line, the inner one a pixel further in.
  line(sh, 0, SH - p1y, SW - p1x, SH - p1y);
  line(sh2, p1x, SH - 2 * p1y, SW - p1x, SH - 2 * p1y);
  line(sh, SW - p1x, H, SW - p1x, SH - p1y);
  line(sh2, SW - 2 * p1x, H, SW - 2 * p1x, SH - 2 * p1y);
}

void ZkPropertyList::DrawDescription(QPainter& painter) {
  const GridSettings& s = core_->settings();
  QWidget* pane = Window(GridWindow::DescPane);
  const Rect r{0, 0, pane->width(), pane->height()};
  px::ui::GdiPainter g(painter);
  g.FillRect(r, Q(s.BackColor));
  const CNodeRef row = core_->SelectedNode();
  // Only a selected property row shows text; with a category or no selection the pane shows only
  // its background and border.
  if (row && !row->IsCategory()) {
    if (const CPropertyRef p = row->Property()) {
      painter.setPen(Q(s.ForeColor));
      const QFont bold = TreeFont(true, core_->Font() && core_->Font()->Italic());
      painter.setFont(bold);
      // The bold name fills the first row height, 2 pixels in from the edges.
      Rect nr{r.left + 2, r.top + 2, r.right - 2, core_->m_nRowHeight};
      px::DrawText(&painter, QFontMetrics(bold), p->Name(), nr, px::dt::kNoPrefix | px::dt::kSingleLine);
      const QFont plain = TreeFont(false, core_->Font() && core_->Font()->Italic());
      painter.setFont(plain);
      // The help text starts below the name and may run past the pane; the clip keeps the wrapped
      // text inside it.
      Rect hr{r.left + 2, core_->m_nRowHeight + 2, r.right - 2, r.bottom + core_->m_nRowHeight};
      painter.save();
      painter.setClipRect(QRect(0, 0, r.right, r.bottom));
      px::DrawText(&painter, QFontMetrics(plain), p->Help(), hr,
                   px::dt::kWordEllipsis | px::dt::kNoPrefix | px::dt::kWordBreak);
      painter.restore();
    }
  }
  // The sunken border is drawn last, so text that reaches the edge stays under it.
  g.SunkenOuter(r, Q(0x80000010), Q(0x80000014));
}

}  // namespace zkprop
