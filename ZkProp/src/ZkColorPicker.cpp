/*
 * Paints and drives a one-line colour picker on top of a ColorPickerModel. The widget works out
 * where the colour box, value text and drop button sit inside the frame, paints them with the
 * model's colours and font, and passes mouse presses, releases and keys to the model. The model
 * calls back through the ColorPickerView overrides to make the drop-down on first use, place it on
 * screen, give it a font and tooltip colours, and take focus. The dialog host and metrics handed
 * in before the drop-down exists are stored, and DropDown passes them on when it makes the window.
 */
#include "ZkColorPicker.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>

#include "DrawText.h"
#include "GdiPainter.h"
#include "KeyCodes.h"
#include "QtAutomation.h"

namespace zkprop {

using px::gdi::Rect;

namespace {
// Converts an edge rectangle (left, top, right, bottom) to Qt's origin-and-size form; for example
// {2, 3, 10, 8} becomes QRect(2, 3, 8, 5).
QRect ToQRect(const Rect& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }
}  // namespace

// model_ is given this widget as its view. It is the last member declared, so the fields the view
// overrides read are already initialised when the model is built.
ZkColorPicker::ZkColorPicker(QWidget* parent) : QWidget(parent), model_(*this) {
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
  resize(152, 27);  // 2280 x 405 twips
  // The value text is measured again whenever its font object changes.
  fontListener_ = model_.Font()->AddListener([this](const std::u16string&) { update(); });
}

// Drops the font listener first so no update() is queued on a widget being destroyed. Then the
// model is told it is ending, and the drop-down is destroyed while the model still exists.
ZkColorPicker::~ZkColorPicker() {
  model_.Font()->RemoveListener(fontListener_);
  model_.Ending();
  dropDown_.reset();
}

// Stored even when no drop-down exists yet, so DropDown can hand it to the window it makes later.
void ZkColorPicker::SetColorDialog(px::ColorDialogHost* host) {
  dialog_ = host;
  if (dropDown_) dropDown_->SetColorDialog(host);
}

void ZkColorPicker::SetDropDownMetrics(ColorDropDownMetrics* metrics) {
  dropDownMetrics_ = metrics;
  if (dropDown_) dropDown_->SetMetrics(metrics);
}

// Values above 0 replace the style's scroll-bar extent and the font's height in ScrollBarWidth and
// TextHeight. The repaint shows the new layout.
void ZkColorPicker::SetMetricsForTest(int32_t scrollBarWidth, int32_t textHeight) {
  scrollBarWidth_ = scrollBarWidth;
  textHeight_ = textHeight;
  update();
}

int32_t ZkColorPicker::ScrollBarWidth() const {
  return scrollBarWidth_ > 0 ? scrollBarWidth_ : style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
}

int32_t ZkColorPicker::TextHeight() const {
  return textHeight_ > 0 ? textHeight_ : QFontMetrics(px::ui::ToQFont(*model_.Font())).height();
}

// Gives 0 when BorderStyle is 0. Otherwise it gives 2 for Appearance 1 and 1 for any other value,
// matching the two frames paintEvent draws.
int32_t ZkColorPicker::FrameThickness() const {
  if (model_.BorderStyle() == 0) return 0;
  return model_.Appearance() == 1 ? 2 : 1;
}

// Lays the parts out in the area inside the frame, then shifts each rectangle by the frame
// thickness; with f = 2, a box at {0,0,10,10} in the inner area ends up at {2,2,12,12} in widget
// pixels.
ColorPickerLayout ZkColorPicker::PartsLayout() const {
  const int32_t f = FrameThickness();
  ColorPickerLayout l = LayoutColorPicker(width() - 2 * f, height() - 2 * f, ScrollBarWidth(), TextHeight());
  for (Rect* r : {&l.box, &l.text, &l.button}) *r = {r->left + f, r->top + f, r->right + f, r->bottom + f};
  return l;
}

// Paints back to front: background, colour box, value text and drop button, then the frame last on
// the outer pixels.
void ZkColorPicker::paintEvent(QPaintEvent*) {
  QPainter p(this);
  px::ui::GdiPainter g(p);
  const Rect all{0, 0, width(), height()};
  g.FillRect(all, px::ui::ToQColor(model_.BackColor()));
  const ColorPickerLayout l = PartsLayout();
  // The colour box: a one-pixel frame with the colour inside.
  g.Rectangle(l.box, px::ui::ToQColor(0x80000006), px::ui::ToQColor(model_.SelectedColor()));
  // The value text, ampersands as they are.
  const QFont font = px::ui::ToQFont(*model_.Font());
  p.setFont(font);
  p.setPen(px::ui::ToQColor(model_.ForeColor()));
  Rect text = l.text;
  px::DrawText(&p, QFontMetrics(font), model_.ValueText(), text, px::dt::kNoPrefix | px::dt::kSingleLine);
  // The drop button: the style's down arrow on a button bevel, sunken while pressed.
  QStyleOptionButton opt;
  opt.initFrom(this);
  opt.rect = ToQRect(l.button);
  opt.state |= model_.Pressed() ? QStyle::State_Sunken : QStyle::State_Raised;
  style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &opt, &p, this);
  QStyleOption arrow = opt;
  // The arrow sits 3 pixels inside the button bevel on every side.
  arrow.rect = ToQRect(l.button).adjusted(3, 3, -3, -3);
  style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, &p, this);
  // The frame.
  if (FrameThickness() == 2) {
    g.SunkenOuter(all, px::ui::ToQColor(0x80000010), px::ui::ToQColor(0x80000014));
    g.SunkenOuter({1, 1, all.right - 1, all.bottom - 1}, px::ui::ToQColor(0x80000015), px::ui::ToQColor(0x80000016));
  } else if (FrameThickness() == 1) {
    g.Frame(all, px::ui::ToQColor(0x80000006));
  }
}

// Tells the model only whether the press hit the colour box or the text. Presses anywhere else,
// the drop button included, pass false.
void ZkColorPicker::mousePressEvent(QMouseEvent* e) {
  const ColorPickerLayout l = PartsLayout();
  const QPoint pt = e->position().toPoint();
  const bool onPart = ToQRect(l.box).contains(pt) || ToQRect(l.text).contains(pt);
  model_.MouseDown(onPart);
}

// A release reaches MouseUp only after a press the model still counts as pressed.
void ZkColorPicker::mouseReleaseEvent(QMouseEvent*) {
  if (model_.Pressed()) model_.MouseUp();
}

// Keys the model does not handle go on to QWidget's default handling, so parents still see them.
void ZkColorPicker::keyPressEvent(QKeyEvent* e) {
  const px::ui::KeyCode k = px::ui::KeyCodeOf(*e);
  if (!model_.KeyDown(k.code, k.shift)) QWidget::keyPressEvent(e);
}

// --- ColorPickerView ---

ColorDropDown& ZkColorPicker::DropDown() {
  // Made on the first call as a child of this widget's top-level window, then given the stored
  // dialog host and metrics.
  if (!dropDown_) {
    dropDown_ = std::make_unique<frmColorPicker>(window());
    dropDown_->SetColorDialog(dialog_);
    dropDown_->SetMetrics(dropDownMetrics_);
  }
  return dropDown_->Core();
}

void ZkColorPicker::SetDropDownFont(const px::automation::StdFont& font) {
  // Without a drop-down nothing is kept. The font is only copied into a drop-down that already
  // exists.
  if (dropDown_) px::automation::CopyStdFont(*dropDown_->Font(), font);
}

void ZkColorPicker::SetDropDownToolTipColors(OLE_COLOR back, OLE_COLOR fore) {
  if (!dropDown_) return;
  dropDown_->SetToolTipBackColor(back);
  dropDown_->SetToolTipForeColor(fore);
}

Rect ZkColorPicker::ScreenRect() {
  const QPoint tl = mapToGlobal(QPoint(0, 0));
  return {tl.x(), tl.y(), tl.x() + width(), tl.y() + height()};
}

// The bottom edge of the widget's screen in global coordinates, or 0 when the widget has no
// screen.
int32_t ZkColorPicker::ScreenBottom() {
  const QScreen* s = screen();
  if (!s) return 0;
  return s->geometry().top() + s->geometry().height();
}

void ZkColorPicker::MoveDropDown(px::gdi::Point at) {
  if (!dropDown_) return;
  dropDown_->move(at.x, at.y);
  dropDown_->raise();
}

void ZkColorPicker::TakeFocus() { setFocus(Qt::OtherFocusReason); }

}  // namespace zkprop
