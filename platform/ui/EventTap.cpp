#include "EventTap.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QWidget>

namespace px::ui {
namespace {

// The filter object of one tap. It is a child of the tapped widget, so Qt
// deletes it with the widget; it is found again by its object name.
class TapFilter final : public QObject {
 public:
  static constexpr const char* kName = "px_event_tap";

  TapFilter(QWidget* widget, EventTapListener* listener)
      : QObject(widget), widget_(widget), listener_(listener) {
    setObjectName(QLatin1String(kName));
    widget->installEventFilter(this);
  }

  QSet<int> types;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != widget_ || !types.contains(int(event->type()))) return false;
    // The listener may untap (and so delete this filter) while it runs:
    // nothing of this object is used after the call.
    EventTapListener* listener = listener_;
    QWidget* widget = widget_;
    try {
      return listener->TappedEvent(widget, event);
    } catch (...) {
      return false;
    }
  }

 private:
  QWidget* widget_;
  EventTapListener* listener_;
};

TapFilter* FilterOf(const QWidget* widget) {
  if (widget == nullptr) return nullptr;
  return widget->findChild<TapFilter*>(QLatin1String(TapFilter::kName), Qt::FindDirectChildrenOnly);
}

}  // namespace

void EventTap::Tap(QWidget* widget, EventTapListener* listener) {
  if (widget == nullptr || listener == nullptr) return;
  Untap(widget);
  new TapFilter(widget, listener);  // owned by the widget
}

void EventTap::Untap(QWidget* widget) {
  TapFilter* filter = FilterOf(widget);
  if (filter == nullptr) return;
  widget->removeEventFilter(filter);
  // A child of the widget, ended before the widget; Qt's filter list holds
  // guarded pointers, so this is safe also from inside the filter's own call.
  delete filter;
}

bool EventTap::IsTapped(const QWidget* widget) { return FilterOf(widget) != nullptr; }

bool EventTap::AddEvent(QWidget* widget, QEvent::Type type) {
  TapFilter* filter = FilterOf(widget);
  if (filter == nullptr || type == QEvent::None) return false;
  filter->types.insert(int(type));
  return true;
}

void EventTap::RemoveEvent(QWidget* widget, QEvent::Type type) {
  if (TapFilter* filter = FilterOf(widget)) filter->types.remove(int(type));
}

bool EventTap::IsEventTapped(const QWidget* widget, QEvent::Type type) {
  const TapFilter* filter = FilterOf(widget);
  return filter != nullptr && filter->types.contains(int(type));
}

}  // namespace px::ui
