/*
 * Builds the colour picker's drop-down as a frameless top-most tool window and leaves all
 * decisions to core_, a ColorDropDown that receives this window as both its view and its metrics.
 * Three nested Part widgets (tab strip, bordered body, colour area) plus a vertical scroll bar
 * paint through QtCanvas and send their mouse input to core_ through callback lambdas. Key presses
 * on any part are tapped and sent to core_.KeyDown. core_ calls back into the view methods to
 * show, hide, lay out and repaint the parts and to place the tooltip. The tooltip is created
 * lazily, and every tooltip method creates it first.
 */
#include "frmColorPicker.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>

#include <cmath>
#include <functional>
#include <limits>

#include "DrawText.h"
#include "GdiPainter.h"
#include "KeyCodes.h"
#include "QtAutomation.h"
#include "QtFileOpHosts.h"

namespace zkprop {

using px::gdi::Rect;

namespace {

// The colour's low byte is red, the next is green and the third is blue, so 0x0000FF gives
// QColor(255, 0, 0); the top byte is dropped.
QColor ToQt(uint32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// The drawing surface over the window system's pixel rules.
class QtCanvas final : public ColorDropDownCanvas {
 public:
  // The font metrics are taken once, from the painter's font at construction, and every Text call
  // measures with them.
  explicit QtCanvas(QPainter& painter) : gdi_(painter), metrics_(painter.font()) {}

  void Fill(const Rect& r, uint32_t color) override { gdi_.FillRect(r, ToQt(color)); }
  void MoveTo(int32_t x, int32_t y) override { gdi_.MoveTo(x, y); }
  // The pen colour is set on every call because each segment can have its own colour.
  void LineTo(int32_t x, int32_t y, uint32_t pen) override {
    gdi_.SetPenColor(ToQt(pen));
    gdi_.LineTo(x, y);
  }
  void Rectangle(const Rect& r, uint32_t pen, uint32_t brush) override { gdi_.Rectangle(r, ToQt(pen), ToQt(brush)); }
  void FocusRect(const Rect& r) override { gdi_.FocusRect(r); }
  void Text(const Rect& rect, std::u16string_view text, uint32_t color) override {
    QPainter& p = gdi_.painter();
    p.setPen(ToQt(color));
    // DrawText gets a local copy, so the caller's const rect stays untouched.
    Rect r = rect;
    px::DrawText(&p, metrics_, text, r, px::dt::kNoPrefix | px::dt::kSingleLine);
  }

 private:
  px::ui::GdiPainter gdi_;
  QFontMetrics metrics_;
};

}  // namespace

// A part of the window that paints itself and hands its input on.
class frmColorPicker::Part final : public QWidget {
 public:
  // Qt does not clear the background before painting, so each paint callback has to cover its
  // whole widget.
  explicit Part(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

  // Each event is forwarded only if its callback is set; an empty callback makes that event a
  // no-op.
  std::function<void(QPainter&)> paint;
  std::function<void(QMouseEvent*)> mouseMove;
  std::function<void(QMouseEvent*)> mousePress;
  std::function<void(QMouseEvent*)> mouseRelease;
  std::function<void()> focusOut;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    if (paint) paint(p);
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    if (mouseMove) mouseMove(e);
  }
  void mousePressEvent(QMouseEvent* e) override {
    if (mousePress) mousePress(e);
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (mouseRelease) mouseRelease(e);
  }
  void focusOutEvent(QFocusEvent* e) override {
    QWidget::focusOutEvent(e);
    if (focusOut) focusOut();
  }
};

namespace {

// Only the left, right and middle buttons map to core constants; any other button gives 0.
int32_t DropDownButtonOf(Qt::MouseButton b) {
  switch (b) {
    case Qt::LeftButton: return ColorDropDown::kLeftButton;
    case Qt::RightButton: return ColorDropDown::kRightButton;
    case Qt::MiddleButton: return ColorDropDown::kMiddleButton;
    default: return 0;
  }
}

}  // namespace

frmColorPicker::frmColorPicker(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      font_(px::automation::StdFont::Create(u"MS Sans Serif", 8.25)),
      qtDialog_(std::make_unique<px::QtColorDialogHost>()),
      core_(*this, *this) {
  core_.SetColorDialog(qtDialog_.get());
  setFocusPolicy(Qt::NoFocus);

  // The strip takes focus on click, so it can report TabStripLostFocus when focus moves away.
  strip_ = new Part(this);
  strip_->setFocusPolicy(Qt::ClickFocus);
  strip_->paint = [this](QPainter& p) {
    QtCanvas canvas(p);
    core_.PaintTabs(canvas, strip_->width(), strip_->height());
  };
  strip_->mousePress = [this](QMouseEvent* e) {
    core_.TabStripMouseDown(DropDownButtonOf(e->button()), e->position().toPoint().x(), e->position().toPoint().y());
  };
  strip_->focusOut = [this] { core_.TabStripLostFocus(); };

  // The body is a child of the strip, and the area and scroll bar are children of the body, so
  // their geometry is in body coordinates.
  body_ = new Part(strip_);
  body_->setFocusPolicy(Qt::NoFocus);
  body_->paint = [this](QPainter& p) {
    px::ui::GdiPainter g(p);
    g.FillRect({0, 0, body_->width(), body_->height()}, px::ui::ToQColor(core_.BackColor()));
    g.Frame({0, 0, body_->width(), body_->height()}, px::ui::ToQColor(0x80000006));  // window frame
  };

  area_ = new Part(body_);
  // Mouse tracking sends moves without a pressed button to AreaMouseMove, so hovering reaches the
  // core.
  area_->setFocusPolicy(Qt::StrongFocus);
  area_->setMouseTracking(true);
  area_->paint = [this](QPainter& p) {
    QtCanvas canvas(p);
    core_.PaintArea(canvas);
  };
  area_->mouseMove = [this](QMouseEvent* e) {
    const QPoint pt = e->position().toPoint();
    core_.AreaMouseMove(pt.x(), pt.y());
  };
  area_->mouseRelease = [this](QMouseEvent* e) { core_.AreaMouseUp(DropDownButtonOf(e->button())); };

  scroll_ = new QScrollBar(Qt::Vertical, body_);
  scroll_->setFocusPolicy(Qt::NoFocus);
  // One unit per step and per page, so each scroll position is a value that core_.SetScrollValue
  // takes directly.
  scroll_->setSingleStep(1);
  scroll_->setPageStep(1);
  scroll_->hide();
  // Scrolling by the user updates the core and repaints the area at once; changes made by the core
  // are blocked in ApplyGeometry and SetScrollBarValue, so they do not come back here.
  connect(scroll_, &QScrollBar::valueChanged, this, [this](int v) {
    core_.SetScrollValue(v);
    area_->repaint();
  });

  // All four parts are tapped for key presses, so core_.KeyDown sees keys whichever part has
  // focus.
  for (QWidget* w : {static_cast<QWidget*>(strip_), static_cast<QWidget*>(body_), static_cast<QWidget*>(area_),
                     static_cast<QWidget*>(scroll_)}) {
    px::ui::EventTap::Tap(w, this);
    px::ui::EventTap::AddEvent(w, QEvent::KeyPress);
  }
  // The fonts are applied before the first show; no tooltip exists yet, so only the parts get the
  // font.
  ApplyLook();
}

// The taps are removed and the listener is cleared before the members go, so no key or
// notification reaches a half-destroyed object.
frmColorPicker::~frmColorPicker() {
  for (QWidget* w : {static_cast<QWidget*>(strip_), static_cast<QWidget*>(body_), static_cast<QWidget*>(area_),
                     static_cast<QWidget*>(scroll_)})
    px::ui::EventTap::Untap(w);
  core_.SetListener(nullptr);
  tooltip_.reset();
}

QWidget* frmColorPicker::TabContainer() const { return strip_; }
QWidget* frmColorPicker::Container() const { return body_; }
QWidget* frmColorPicker::PaletteContainer() const { return area_; }

void frmColorPicker::SetColorDialog(px::ColorDialogHost* host) {
  // A null host restores the Qt dialog that this window owns.
  core_.SetColorDialog(host ? host : qtDialog_.get());
}

// --- tooltip ---

void frmColorPicker::CreateToolTip() {
  // Idempotent: later calls reuse the same tooltip.
  if (tooltip_) return;
  tooltip_ = std::make_unique<CTooltip>();
  tooltip_->init(area_);
  // Tool id 1 starts with an empty rect and text; SetTooltipTool and PlaceTooltip later move it
  // and give it text.
  tooltip_->AddTool(1, false, 0, 0, 0, 0, QString());
}

void frmColorPicker::SetToolTipBackColor(OLE_COLOR c) {
  CreateToolTip();
  // The comparison is made against the colour TranslateColor resolves c to, so setting an equal
  // colour again changes nothing.
  if (tooltip_->BackColor() != px::automation::TranslateColor(c)) tooltip_->SetBackColor(c);
}

void frmColorPicker::SetToolTipForeColor(OLE_COLOR c) {
  CreateToolTip();
  if (tooltip_->ForeColor() != px::automation::TranslateColor(c)) tooltip_->SetForeColor(c);
}

// Reading a colour also creates the tooltip if it does not exist yet.
OLE_COLOR frmColorPicker::GetToolTipBackColor() {
  CreateToolTip();
  return tooltip_->BackColor();
}

OLE_COLOR frmColorPicker::GetToolTipForeColor() {
  CreateToolTip();
  return tooltip_->ForeColor();
}

// --- window events ---

bool frmColorPicker::event(QEvent* e) {
  // The core is told about deactivation, and the event still goes on to QWidget.
  if (e->type() == QEvent::WindowDeactivate) core_.Deactivated();
  return QWidget::event(e);
}

void frmColorPicker::closeEvent(QCloseEvent* e) {
  // CloseForm runs only while the core is loaded; the close is always accepted.
  if (core_.Loaded()) core_.CloseForm();
  e->accept();
}

void frmColorPicker::keyPressEvent(QKeyEvent* e) {
  // Keys the core does not handle go to the default QWidget handling.
  if (!core_.KeyDown(px::ui::KeyCodeOf(*e).code)) QWidget::keyPressEvent(e);
}

// Only key presses are forwarded; every other tapped event is left alone.
bool frmColorPicker::TappedEvent(QWidget*, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  return core_.KeyDown(px::ui::KeyCodeOf(*static_cast<QKeyEvent*>(event)).code);
}

void frmColorPicker::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  const auto& g = core_.Geometry();
  // The core is resized only when the window's size differs from its geometry, so a resize made by
  // ApplyGeometry does not loop back.
  if (width() != g.width || height() != g.height) core_.Resize(width(), height());
}

// --- ColorDropDownView ---

void frmColorPicker::Loaded() { CreateToolTip(); }

void frmColorPicker::ShowDropDown() {
  show();
  raise();
  // The window is activated and the area focused, so key presses arrive and reach the core through
  // the tap.
  activateWindow();
  area_->setFocus(Qt::OtherFocusReason);
}

void frmColorPicker::HideDropDown() {
  if (tooltip_) tooltip_->Hide();
  hide();
}

void frmColorPicker::ApplyGeometry() {
  const auto& g = core_.Geometry();
  // The window is resized only when its size differs from the core's geometry, so resizeEvent
  // finds the sizes equal and does not call core_.Resize.
  if (width() != g.width || height() != g.height) resize(g.width, g.height);
  strip_->setGeometry(0, 0, g.width, g.height);
  body_->setGeometry(g.body.left, g.body.top, g.body.right - g.body.left, g.body.bottom - g.body.top);
  // The area and scroll bar are offset by 1 px to sit inside the body's frame; an area rect of {0,
  // 0, 100, 50} puts the widget at (1, 1) with size 100x50.
  area_->setGeometry(1 + g.area.left, 1 + g.area.top, g.area.right - g.area.left, g.area.bottom - g.area.top);
  {
    // setRange can clamp the value and emit valueChanged, so signals are blocked until the core's
    // value is set; a negative scrollMax gives the range 0..0.
    const QSignalBlocker block(scroll_);
    scroll_->setGeometry(1 + g.scrollBar.left, 1 + g.scrollBar.top, g.scrollBar.right - g.scrollBar.left,
                         g.scrollBar.bottom - g.scrollBar.top);
    scroll_->setRange(0, std::max(0, g.scrollMax));
    scroll_->setValue(core_.ScrollValue());
  }
  scroll_->setVisible(g.scrollBarVisible);
}

void frmColorPicker::SetScrollBarVisible(bool visible) { scroll_->setVisible(visible); }

void frmColorPicker::SetScrollBarValue(int32_t value) {
  const QSignalBlocker block(scroll_);
  scroll_->setValue(value);
}

void frmColorPicker::SetTooltipTool(const Rect& r, std::u16string_view text) {
  CreateToolTip();
  tooltip_->SetNewToolRect(1, r.left, r.top, r.right - r.left, r.bottom - r.top);
  tooltip_->SetText(1, px::ui::ToQString(text));
  tooltip_->Activate(true);
}

// The rect is in area coordinates. It is adjusted by the tooltip, then indent is added to its left
// edge and rounded with nearbyint, then the point is mapped to screen coordinates. For example,
// left 10 with indent 2.5 gives 12 under the default round-to-even mode.
void frmColorPicker::PlaceTooltip(const Rect& r, float indent) {
  CreateToolTip();
  QRect rect(r.left, r.top, r.right - r.left, r.bottom - r.top);
  tooltip_->AdjustRect(rect);
  const QPoint at = area_->mapToGlobal(
      QPoint(static_cast<int>(std::nearbyint(static_cast<double>(indent) + rect.left())), rect.top()));
  tooltip_->SetToolWindowPos(at.x(), at.y());
}

// These repaint methods only schedule a repaint, unlike the scroll handler's immediate repaint.
void frmColorPicker::RepaintTabs() { strip_->update(); }

void frmColorPicker::RepaintArea() { area_->update(); }

void frmColorPicker::RepaintAreaRect(const Rect& r) {
  area_->update(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top));
}

void frmColorPicker::ApplyLook() {
  // Text is drawn only on the strip and the area, so only they and the tooltip take the font.
  const QFont f = px::ui::ToQFont(*font_);
  strip_->setFont(f);
  area_->setFont(f);
  if (tooltip_) tooltip_->SethFont(f);
  update();
  strip_->update();
  body_->update();
  area_->update();
}

px::WindowHandle frmColorPicker::Handle() { return px::window_handle(this); }

// --- ColorDropDownMetrics ---

ColorDropDownMetrics::Extent frmColorPicker::MeasureText(std::u16string_view text) {
  // Test metrics, when set, take over; otherwise text is measured with font_'s font, not with the
  // widget's current font.
  if (metrics_) return metrics_->MeasureText(text);
  const QFontMetrics fm(px::ui::ToQFont(*font_));
  return {fm.horizontalAdvance(px::ui::ToQString(text)), fm.height()};
}

int32_t frmColorPicker::ScrollBarWidth() {
  if (metrics_) return metrics_->ScrollBarWidth();
  // The style's scroll bar width for this widget.
  return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
}

}  // namespace zkprop
