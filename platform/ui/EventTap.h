// Event tap: lets an object see chosen events of a widget before the widget
// does, and keep them from it.
//
// A widget has at most one tap. Tapping it again replaces the tap: the new
// listener starts with no event types. The listener is held without
// ownership; its owner untaps the widget before the listener ends. The tap
// ends with the widget, so the listener is never called for a widget that is
// gone.
//
//   EventTap::Tap(combo, this);
//   EventTap::AddEvent(combo, QEvent::KeyPress);
//   ...
//   EventTap::Untap(combo);
#pragma once
#include <QEvent>

class QWidget;

namespace px::ui {

class EventTapListener {
 public:
  // Called for each tapped event of the widget before the widget sees it.
  // Returns true to consume the event (the widget never sees it), false to
  // let it go on. An exception thrown here is swallowed and the event goes on.
  virtual bool TappedEvent(QWidget* widget, QEvent* event) = 0;

 protected:
  ~EventTapListener() = default;
};

class EventTap {
 public:
  EventTap() = delete;

  // Taps the widget for the listener, replacing an earlier tap and its event
  // types. A null widget or listener does nothing.
  static void Tap(QWidget* widget, EventTapListener* listener);
  // Ends the tap of the widget; nothing when it has none.
  static void Untap(QWidget* widget);
  static bool IsTapped(const QWidget* widget);

  // Routes events of the type to the listener from now on. Returns false, and
  // does nothing, for an untapped widget or QEvent::None. A type added twice
  // is kept once.
  static bool AddEvent(QWidget* widget, QEvent::Type type);
  // Stops routing the type; nothing when it is not routed.
  static void RemoveEvent(QWidget* widget, QEvent::Type type);
  static bool IsEventTapped(const QWidget* widget, QEvent::Type type);
};

}  // namespace px::ui
