#include "DatePickerWindow.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTextCharFormat>

#include <algorithm>

#include "KeyCodes.h"
#include "QtAutomation.h"

namespace zkprop {

namespace {

// Dates are held in UTC so that no time of day falls into a daylight-saving gap.
QDateTime ToQDateTime(const DateParts& p) {
  return QDateTime(QDate(p.year, p.month, p.day), QTime(p.hour, p.minute, p.second), Qt::UTC);
}

DateParts PartsOf(const QDate& d, const QTime& t) {
  return DateParts{d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second()};
}

}  // namespace

// ---- the user's date formats ----

std::optional<DateParts> QtDateLocale::ReadDate(std::u16string_view text) const {
  const QLocale locale;
  const QString t = px::ui::ToQString(std::u16string(text)).trimmed();
  const QString dateFormat = locale.dateFormat(QLocale::ShortFormat);
  std::optional<DateParts> p;
  const QDate d = locale.toDate(t, QLocale::ShortFormat);
  if (d.isValid()) {
    p = PartsOf(d, QTime(0, 0));
  } else {
    const QDateTime dt = locale.toDateTime(t, dateFormat + u' ' + locale.timeFormat(QLocale::ShortFormat));
    if (dt.isValid()) p = PartsOf(dt.date(), dt.time());
  }
  // Qt reads a two-digit year as 1900 to 1999; the years 00 to 29 are 2000 to 2029 here.
  if (p && !dateFormat.contains(QStringLiteral("yyyy")) && p->year < 1930) p->year += 100;
  return p;
}

std::u16string QtDateLocale::DateText(const DateParts& date, bool withTime) const {
  const QLocale locale;
  const QDateTime dt = ToQDateTime(date);
  return px::ui::ToU16(withTime ? locale.toString(dt, QLocale::ShortFormat)
                                : locale.toString(dt.date(), QLocale::ShortFormat));
}

std::u16string QtDateLocale::ShortDateFormat() const {
  return px::ui::ToU16(QLocale().dateFormat(QLocale::ShortFormat));
}

DateParts QtDateLocale::Today() const { return PartsOf(QDate::currentDate(), QTime(0, 0)); }

// ---- the picker window ----

// The picker: the check box at the left, the date field on the rest, the
// background in the back colour. Enter and Escape that the field passes on stop
// here, so they never reach the rows.
class DatePickerWindow::PickerFrame final : public QWidget {
 public:
  PickerFrame(DatePickerWindow& owner, QWidget* parent) : QWidget(parent), owner_(owner) {
    setAutoFillBackground(true);
  }
  QPointer<QCheckBox> box;
  QPointer<QDateTimeEdit> edit;

  void Layout() {
    int left = 0;
    if (box) {
      const int w = box->sizeHint().width();
      box->setGeometry(2, 0, w, height());
      left = w + 2;
    }
    if (edit) edit->setGeometry(left, 0, std::max(0, width() - left), height());
  }

 protected:
  void resizeEvent(QResizeEvent*) override { Layout(); }
  void keyPressEvent(QKeyEvent* event) override {
    switch (event->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
      case Qt::Key_Escape:
        event->accept();
        return;
      default:
        QWidget::keyPressEvent(event);
    }
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (owner_.frame_ == this && watched == owner_.popup_.data()) owner_.CalendarEvent(event);
    return false;
  }

 private:
  DatePickerWindow& owner_;
};

DatePickerWindow::~DatePickerWindow() { Destroy(); }

void DatePickerWindow::Destroy() {
  HideCalendar();
  if (edit_) px::ui::EventTap::Untap(edit_);
  if (box_) px::ui::EventTap::Untap(box_);
  if (frame_) {
    // Never deleted under a running event of its own: hidden now, deleted later.
    frame_->hide();
    frame_->deleteLater();
  }
  frame_.clear();
  box_.clear();
  edit_.clear();
  popup_.clear();
}

void DatePickerWindow::Create(CEditor::Window parent, bool checkBox) {
  Destroy();
  auto* frame = new PickerFrame(*this, static_cast<QWidget*>(parent));
  frame_ = frame;
  frame_->setObjectName(QStringLiteral("m_DateEditor"));
  frame_->hide();
  if (checkBox) {
    box_ = new QCheckBox(frame_);
    box_->setChecked(true);
    box_->setFocusPolicy(Qt::ClickFocus);
    px::ui::EventTap::Tap(box_, this);
    px::ui::EventTap::AddEvent(box_, QEvent::KeyPress);
  }
  edit_ = new QDateTimeEdit(frame_);
  edit_->setFrame(false);
  edit_->setCalendarPopup(true);
  edit_->setTimeSpec(Qt::UTC);
  edit_->setDateTimeRange(ToQDateTime({100, 1, 1, 0, 0, 0}), ToQDateTime({9999, 12, 31, 23, 59, 59}));
  frame_->setFocusProxy(edit_);
  if (box_) QObject::connect(box_, &QCheckBox::toggled, edit_, &QWidget::setEnabled);
  px::ui::EventTap::Tap(edit_, this);
  px::ui::EventTap::AddEvent(edit_, QEvent::KeyPress);
  frame->box = box_;
  frame->edit = edit_;
  frame->Layout();
  PrepareCalendar();
}

CEditor::Window DatePickerWindow::Parent() { return frame_ ? frame_->parentWidget() : nullptr; }

std::optional<DateParts> DatePickerWindow::Date() const {
  if (!edit_ || (box_ && !box_->isChecked())) return std::nullopt;
  const QDateTime dt = edit_->dateTime();
  return PartsOf(dt.date(), dt.time());
}

void DatePickerWindow::SetDate(const DateParts& date, bool checked) {
  if (!edit_) return;
  edit_->setDateTime(ToQDateTime(date));
  if (box_) box_->setChecked(checked);
  edit_->setEnabled(!box_ || checked);
}

bool DatePickerWindow::Visible() const { return frame_ && frame_->isVisibleTo(frame_->parentWidget()); }

void DatePickerWindow::SetVisible(bool visible) {
  if (frame_) frame_->setVisible(visible);
}

QWidget* DatePickerWindow::Calendar() {
  PrepareCalendar();
  return popup_.data();
}

void DatePickerWindow::OpenCalendar() {
  if (!edit_ || !edit_->isEnabled() || !Calendar()) return;
  // The field drops its calendar down on a press of its arrow: the same press.
  QStyleOptionComboBox option;
  option.initFrom(edit_);
  option.editable = true;
  option.subControls = QStyle::SC_All;
  const QRect arrow = edit_->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, edit_);
  const QPointF at = arrow.isValid() ? QPointF(arrow.center()) : QPointF(edit_->width() - 2, edit_->height() / 2);
  QMouseEvent press(QEvent::MouseButtonPress, at, edit_->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QCoreApplication::sendEvent(edit_, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, edit_->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QCoreApplication::sendEvent(edit_, &release);
}

void DatePickerWindow::HideCalendar() {
  if (!popup_ || !popup_->isVisible()) return;
  hiding_ = true;
  popup_->hide();
  hiding_ = false;
}

void DatePickerWindow::CalendarEvent(QEvent* event) {
  if (event->type() == QEvent::Show && frame_) {
    // Right-aligned with the picker; the field already put it below the picker
    // (or above, where the screen ends).
    int x = frame_->mapToGlobal(QPoint(frame_->width(), 0)).x() - popup_->width();
    if (const QScreen* screen = frame_->screen()) x = std::max(x, screen->availableGeometry().left());
    popup_->move(x, popup_->y());
  } else if (event->type() == QEvent::Hide && !hiding_ && frame_) {
    // The popup sets the picked date (or puts the old one back) while it hides:
    // the close-up is reported once that is over.
    QMetaObject::invokeMethod(
        frame_.data(),
        [this] {
          if (OnCloseUp) OnCloseUp();
        },
        Qt::QueuedConnection);
  }
}

void DatePickerWindow::PrepareCalendar() {
  if (!edit_ || popup_) return;
  QCalendarWidget* calendar = edit_->calendarWidget();  // none for a format without date codes
  if (!calendar) return;
  popup_ = calendar->window();
  if (popup_ == edit_->window()) {
    popup_.clear();
    return;
  }
  popup_->installEventFilter(frame_);
  SetColors(colors_);
}

void DatePickerWindow::Move(int32_t x, int32_t y, int32_t width, int32_t height) {
  if (frame_) frame_->setGeometry(x, y, std::max(0, width), std::max(0, height));
}

void DatePickerWindow::SetFont(const px::automation::StdFontRef& font) {
  if (frame_ && font) frame_->setFont(px::ui::ToQFont(*font));
}

void DatePickerWindow::SetFormat(const std::u16string& format) {
  if (!edit_) return;
  edit_->setDisplayFormat(px::ui::ToQString(format));
  PrepareCalendar();
}

void DatePickerWindow::SetColors(const CalendarColors& colors) {
  colors_ = colors;
  if (!frame_) return;
  const QColor back = px::ui::ToQColor(colors.back);
  QPalette p = frame_->palette();
  p.setColor(QPalette::Window, back);
  p.setColor(QPalette::Base, back);
  frame_->setPalette(p);
  if (!popup_ || !edit_) return;
  QCalendarWidget* calendar = edit_->calendarWidget();
  if (!calendar) return;
  const QColor fore = px::ui::ToQColor(colors.fore);
  QPalette c = calendar->palette();
  c.setColor(QPalette::Base, back);
  c.setColor(QPalette::Text, fore);
  c.setColor(QPalette::Highlight, px::ui::ToQColor(colors.title));
  c.setColor(QPalette::HighlightedText, px::ui::ToQColor(colors.titleText));
  c.setColor(QPalette::Disabled, QPalette::Text, px::ui::ToQColor(colors.trailingText));
  calendar->setPalette(c);
  // Every weekday in the text colour (weekends would be drawn red otherwise).
  QTextCharFormat day;
  day.setForeground(fore);
  for (int d = Qt::Monday; d <= Qt::Sunday; ++d) calendar->setWeekdayTextFormat(static_cast<Qt::DayOfWeek>(d), day);
}

void DatePickerWindow::FocusWindow(CEditor::Window window) {
  if (auto* w = static_cast<QWidget*>(window)) w->setFocus(Qt::OtherFocusReason);
}

bool DatePickerWindow::TappedEvent(QWidget*, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  const px::ui::KeyCode code = px::ui::KeyCodeOf(*key);
  // Alt+Down and F4 drop the calendar down (in the field or on the check box).
  if ((code.code == px::ui::vkDown && code.shift == px::ui::kAltMask) ||
      (code.code == px::ui::vkF1 + 3 && code.shift == 0)) {
    OpenCalendar();
    return true;
  }
  if (code.code != px::ui::vkReturn && code.code != px::ui::vkEscape) return false;
  // What was typed counts before the key is handled.
  if (edit_) edit_->interpretText();
  if (OnKey) OnKey(code.code);
  return false;
}

}  // namespace zkprop
