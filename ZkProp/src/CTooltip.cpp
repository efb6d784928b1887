/*
 * Shows a text tip for rectangular tools inside a parent widget once the pointer rests over one.
 * init hooks the parent's events. A mouse move finds the tool under the pointer and starts the
 * wait timer. When it fires, Show sizes and places the TipWindow, lets the listener adjust it,
 * shows it and starts the pop timer. Leaving, clicking, the wheel, the parent hiding, the pop
 * timer, or deleting or blanking the shown tool all end in Hide. The shared state is shown_ and
 * pending_ (-1 for none) and restPoint_.
 */
#include "zkprop/CTooltip.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QTimerEvent>

#include "QtAutomation.h"

namespace zkprop {

namespace {

// Border and inner padding of the tip window around its margins.
constexpr int kBorder = 1;
constexpr int kPadX = 2;
constexpr int kPadY = 1;

// The tip window: a frameless top-level that paints its text.
class TipWindow final : public QWidget {
 public:
  // Showing the tip never takes the focus from the parent, and the pointer's events over the tip
  // go to what lies beneath it.
  explicit TipWindow(const CTooltip& owner)
      : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), owner_(owner) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  QString text;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    // The low byte is red, the next green, the next blue. Colours, font, margins and title are
    // read at each paint, so the setters only need to call update().
    const QColor back = QColor::fromRgb(owner_.BackColor() & 0xFF, (owner_.BackColor() >> 8) & 0xFF,
                                        (owner_.BackColor() >> 16) & 0xFF);
    const QColor fore = QColor::fromRgb(owner_.ForeColor() & 0xFF, (owner_.ForeColor() >> 8) & 0xFF,
                                        (owner_.ForeColor() >> 16) & 0xFF);
    p.fillRect(rect(), back);
    p.setPen(fore);
    // The outline is one pixel in; drawRect on the full rect would put the right and bottom edges
    // outside the widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.setFont(owner_.Font());
    // This is the inverse of AdjustRect, so the text area is exactly the box WindowSize measured.
    const QRect inner = rect().adjusted(kBorder + kPadX + owner_.LeftMargin(), kBorder + kPadY + owner_.TopMargin(),
                                        -(kBorder + kPadX + owner_.RightMargin()),
                                        -(kBorder + kPadY + owner_.BottomMargin()));
    QString shown = text;
    if (!owner_.Title().isEmpty()) shown = owner_.Title() + u'\n' + text;
    p.drawText(inner, Qt::AlignLeft | Qt::AlignTop, shown);
  }

 private:
  const CTooltip& owner_;
};

}  // namespace

CTooltip::~CTooltip() {
  if (parent_) parent_->removeEventFilter(this);
  delete tip_.data();  // a top-level without a parent: owned here
}

void CTooltip::init(QWidget* parent) {
  // A second init is ignored, so the filter is installed once.
  if (tip_) return;
  parent_ = parent;
  tip_ = new TipWindow(*this);
  tip_->hide();
  font_ = parent ? parent->font() : QApplication::font();
  if (parent) {
    // Without tracking, the parent sends MouseMove only while a button is held.
    parent->setMouseTracking(true);
    parent->installEventFilter(this);
  }
  active_ = true;
}

void CTooltip::Activate(bool active) {
  active_ = active;
  if (!active) Hide();
}

// AddTool refuses duplicate ids, so the first match is the only one.
CTooltip::Tool* CTooltip::Find(int32_t uId) {
  for (Tool& t : tools_)
    if (t.uId == uId) return &t;
  return nullptr;
}

const CTooltip::Tool* CTooltip::Find(int32_t uId) const {
  for (const Tool& t : tools_)
    if (t.uId == uId) return &t;
  return nullptr;
}

void CTooltip::SetNewToolRect(int32_t uId, int32_t x, int32_t y, int32_t cx, int32_t cy) {
  if (Tool* t = Find(uId)) t->rect = QRect(x, y, cx, cy);
}

QSize CTooltip::WindowSize(const QString& text) const {
  const QFontMetrics fm(font_);
  QString shown = text;
  if (!title_.isEmpty()) shown = title_ + u'\n' + text;
  // The text is measured in a 2^20-pixel box so that it is never wrapped or clipped.
  const QRect r = fm.boundingRect(QRect(0, 0, 1 << 20, 1 << 20), Qt::AlignLeft | Qt::AlignTop, shown);
  QRect w(0, 0, r.width(), r.height());
  // Example: text measuring 40x14 with zero margins grows by 3 on each side and 2 at top and
  // bottom, giving 46x18.
  AdjustRect(w);
  return w.size();
}

void CTooltip::AdjustRect(QRect& rect) const {
  rect.adjust(-(kBorder + kPadX + margins_.left()), -(kBorder + kPadY + margins_.top()),
              kBorder + kPadX + margins_.right(), kBorder + kPadY + margins_.bottom());
}

void CTooltip::SetToolWindowPos(int32_t screenX, int32_t screenY) {
  if (tip_) tip_->move(screenX, screenY);
}

bool CTooltip::AddTool(int32_t uId, bool uIdIsWnd, int32_t x, int32_t y, int32_t cx, int32_t cy,
                       const QString& text) {
  // A duplicate id returns false and leaves the existing tool unchanged.
  if (Find(uId)) return false;
  QString t = text.trimmed();
  // A blank text is stored as one space. ToolAt skips blank texts, so this tool stays silent until
  // SetText gives it words.
  if (t.isEmpty()) t = QStringLiteral(" ");
  tools_.push_back(Tool{uId, uIdIsWnd, QRect(x, y, cx, cy), t});
  return true;
}

void CTooltip::DeleteTool(int32_t uId) {
  // Hiding first reports TooltipPopped while the tool still exists.
  if (shown_ == uId) Hide();
  std::erase_if(tools_, [uId](const Tool& t) { return t.uId == uId; });
}

void CTooltip::SetBackColor(px::automation::OLE_COLOR c) {
  back_ = px::automation::TranslateColor(c);
  if (tip_) tip_->update();
}

void CTooltip::SetForeColor(px::automation::OLE_COLOR c) {
  fore_ = px::automation::TranslateColor(c);
  if (tip_) tip_->update();
}

QString CTooltip::Text(int32_t uId) const {
  const Tool* t = Find(uId);
  return t ? t->text : QString();
}

void CTooltip::SetText(int32_t uId, const QString& text) {
  Tool* t = Find(uId);
  if (!t) return;
  t->text = text;
  // A text given while the pointer rests in the tool starts the wait for its tip.
  if (shown_ < 0 && active_ && !text.trimmed().isEmpty() && t->rect.contains(restPoint_)) {
    pending_ = uId;
    // A delay of zero or less waits 1 ms instead.
    waitTimer_.start(initialDelay_ > 0 ? initialDelay_ : 1, this);
  }
  if (shown_ == uId) {
    if (text.trimmed().isEmpty()) {
      Hide();
    } else if (tip_) {
      static_cast<TipWindow*>(tip_.data())->text = text;
      tip_->resize(WindowSize(text));
      tip_->update();
    }
  }
}

void CTooltip::SethFont(const QFont& font) {
  font_ = font;
  if (tip_) tip_->update();
}

void CTooltip::SetTitle(const QString& title) { title_ = title.trimmed(); }

int32_t CTooltip::ToolId(int32_t index) const {
  // An out-of-range index gives 0.
  if (index < 0 || index >= ToolCount()) return 0;
  return tools_[static_cast<size_t>(index)].uId;
}

const CTooltip::Tool* CTooltip::ToolAt(QPoint p) const {
  // Tools are searched in the order they were added, so where rects overlap the earlier tool wins.
  for (const Tool& t : tools_)
    if (t.rect.contains(p) && !t.text.trimmed().isEmpty()) return &t;
  return nullptr;
}

void CTooltip::Hide() {
  waitTimer_.stop();
  popTimer_.stop();
  pending_ = -1;
  // With nothing shown, only the timers and pending_ are reset and the listener hears nothing.
  if (shown_ < 0 && !(tip_ && tip_->isVisible())) return;
  const int32_t was = shown_;
  shown_ = -1;
  if (tip_) tip_->hide();
  if (listener_ && was >= 0) listener_->TooltipPopped(was);
}

void CTooltip::Show(const Tool& tool) {
  if (!tip_ || !parent_) return;
  auto* w = static_cast<TipWindow*>(tip_.data());
  w->text = tool.text;
  w->resize(WindowSize(tool.text));
  // The tip is placed 20 pixels below the resting point.
  w->move(parent_->mapToGlobal(restPoint_ + QPoint(0, 20)));
  shown_ = tool.uId;
  // The owner may place the window (and change the tool's text or colours).
  if (listener_) listener_->TooltipShowing(tool.uId, restPoint_);
  const Tool* now = Find(shown_);
  // The listener may have called Hide, deleted the tool, blanked its text or deactivated the
  // tooltip, so everything is checked again before showing.
  if (shown_ < 0 || !now || now->text.trimmed().isEmpty() || !active_) {
    shown_ = -1;
    return;
  }
  w->text = now->text;
  w->resize(WindowSize(now->text));
  w->show();
  // The tip stays up for 5000 ms when no positive autopop delay is set.
  popTimer_.start(autopopDelay_ > 0 ? autopopDelay_ : 5000, this);
}

bool CTooltip::eventFilter(QObject* watched, QEvent* event) {
  if (watched != parent_) return false;
  switch (event->type()) {
    case QEvent::MouseMove: {
      const QPoint p = static_cast<QMouseEvent*>(event)->position().toPoint();
      const Tool* t = active_ ? ToolAt(p) : nullptr;
      if (shown_ >= 0) {
        const Tool* s = Find(shown_);
        // While a tip is up, restPoint_ is left alone. A move off its tool only hides, and the
        // next move starts a new wait.
        if (!t || t->uId != shown_ || !s || !s->rect.contains(p)) Hide();
        break;
      }
      restPoint_ = p;
      if (t) {
        pending_ = t->uId;
        waitTimer_.start(initialDelay_ > 0 ? initialDelay_ : 1, this);
      } else {
        pending_ = -1;
        waitTimer_.stop();
      }
      break;
    }
    case QEvent::Leave:
      // The resting point goes to (-1, -1), above and left of the parent's area, so SetText does
      // not start a wait for a place the pointer has left.
      restPoint_ = QPoint(-1, -1);
      Hide();
      break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::Hide:
      Hide();
      break;
    default:
      break;
  }
  // The parent still receives every event.
  return false;
}

void CTooltip::timerEvent(QTimerEvent* event) {
  if (event->timerId() == waitTimer_.timerId()) {
    waitTimer_.stop();
    const Tool* t = active_ ? ToolAt(restPoint_) : nullptr;
    // The tool may have moved or been deleted during the wait, so it is shown only if the same
    // tool is still under the resting point.
    if (t && t->uId == pending_) Show(*t);
    pending_ = -1;
  } else if (event->timerId() == popTimer_.timerId()) {
    Hide();
  } else {
    QObject::timerEvent(event);
  }
}

}  // namespace zkprop
