// The event tap: listeners see chosen events before the widget and may keep
// them from it; one tap per widget; the tap ends with the widget.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QWidget>
#include <memory>
#include <stdexcept>
#include <vector>

#include "EventTap.h"
#include "ui_test_app.h"

namespace test_event_tap {

using px::ui::EventTap;

namespace {

// A widget that records the keys it receives.
class KeyWidget : public QWidget {
 public:
  std::vector<int> keys;

 protected:
  void keyPressEvent(QKeyEvent* e) override { keys.push_back(e->key()); }
};

// A listener that records what it sees and consumes the keys it is told to.
struct Recorder : px::ui::EventTapListener {
  std::vector<int> keys;
  int calls = 0;
  int consume = 0;       // key to consume
  bool untapSelf = false;
  bool throwing = false;
  bool TappedEvent(QWidget* w, QEvent* e) override {
    ++calls;
    if (untapSelf) EventTap::Untap(w);
    if (throwing) throw std::runtime_error("listener fails");
    if (e->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(e)->key();
    keys.push_back(key);
    return key == consume;
  }
};

void Press(QWidget& w, int key) {
  QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
  QCoreApplication::sendEvent(&w, &e);
}

}  // namespace

TEST(EventTap, ConsumedEventsNeverReachTheWidgetPassedOnesDo) {
  TestApp();
  KeyWidget w;
  Recorder r;
  r.consume = Qt::Key_A;
  EventTap::Tap(&w, &r);
  ASSERT_TRUE(EventTap::AddEvent(&w, QEvent::KeyPress));
  Press(w, Qt::Key_A);
  Press(w, Qt::Key_B);
  EXPECT_EQ(r.keys, (std::vector<int>{Qt::Key_A, Qt::Key_B}));
  EXPECT_EQ(w.keys, std::vector<int>{Qt::Key_B});

  // Types not added are not routed.
  QEvent other(QEvent::FontChange);
  QCoreApplication::sendEvent(&w, &other);
  EXPECT_EQ(r.calls, 2);
}

TEST(EventTap, TappingAgainKeepsOneTapWithTheNewListenerAndNoTypes) {
  TestApp();
  KeyWidget w;
  Recorder first, second;
  EventTap::Tap(&w, &first);
  EventTap::AddEvent(&w, QEvent::KeyPress);
  EventTap::Tap(&w, &second);
  EXPECT_TRUE(EventTap::IsTapped(&w));
  EXPECT_FALSE(EventTap::IsEventTapped(&w, QEvent::KeyPress));
  Press(w, Qt::Key_A);
  EXPECT_EQ(first.calls + second.calls, 0);

  EventTap::AddEvent(&w, QEvent::KeyPress);
  Press(w, Qt::Key_B);
  EXPECT_EQ(first.calls, 0);
  EXPECT_EQ(second.calls, 1);

  // One untap ends it: nothing of the first tap is left behind.
  EventTap::Untap(&w);
  EXPECT_FALSE(EventTap::IsTapped(&w));
  Press(w, Qt::Key_C);
  EXPECT_EQ(second.calls, 1);
  EXPECT_EQ(w.keys, (std::vector<int>{Qt::Key_A, Qt::Key_B, Qt::Key_C}));
  EventTap::Untap(&w);  // untapped: nothing happens
}

TEST(EventTap, EventTypesAreASetAndNoneIsRefused) {
  TestApp();
  KeyWidget w;
  Recorder r;
  EXPECT_FALSE(EventTap::AddEvent(&w, QEvent::KeyPress));  // not tapped
  EventTap::Tap(&w, &r);
  EXPECT_FALSE(EventTap::AddEvent(&w, QEvent::None));
  EXPECT_FALSE(EventTap::IsEventTapped(&w, QEvent::None));
  EXPECT_TRUE(EventTap::AddEvent(&w, QEvent::KeyPress));
  EXPECT_TRUE(EventTap::AddEvent(&w, QEvent::KeyPress));
  EventTap::RemoveEvent(&w, QEvent::KeyPress);
  EXPECT_FALSE(EventTap::IsEventTapped(&w, QEvent::KeyPress));
  Press(w, Qt::Key_A);
  EXPECT_EQ(r.calls, 0);
  EventTap::RemoveEvent(&w, QEvent::KeyPress);  // not routed: nothing happens
}

TEST(EventTap, TheTapEndsWithTheWidget) {
  TestApp();
  Recorder r;
  auto w = std::make_unique<KeyWidget>();
  EventTap::Tap(w.get(), &r);
  EventTap::AddEvent(w.get(), QEvent::KeyPress);
  w.reset();
  // New widgets (possibly at the old address) are not tapped and never call
  // the old listener.
  std::vector<std::unique_ptr<KeyWidget>> fresh;
  for (int i = 0; i < 8; ++i) {
    fresh.push_back(std::make_unique<KeyWidget>());
    EXPECT_FALSE(EventTap::IsTapped(fresh.back().get()));
    Press(*fresh.back(), Qt::Key_A);
  }
  EXPECT_EQ(r.calls, 0);
  EXPECT_FALSE(EventTap::IsTapped(nullptr));
}

TEST(EventTap, AFailingOrUntappingListenerLetsTheEventGoOn) {
  TestApp();
  KeyWidget w;
  Recorder r;
  r.throwing = true;
  EventTap::Tap(&w, &r);
  EventTap::AddEvent(&w, QEvent::KeyPress);
  Press(w, Qt::Key_A);
  Press(w, Qt::Key_B);
  EXPECT_EQ(r.calls, 2);
  EXPECT_EQ(w.keys, (std::vector<int>{Qt::Key_A, Qt::Key_B}));

  // A listener may end the tap from inside its own call.
  r.throwing = false;
  r.untapSelf = true;
  Press(w, Qt::Key_C);
  EXPECT_FALSE(EventTap::IsTapped(&w));
  Press(w, Qt::Key_D);
  EXPECT_EQ(r.calls, 3);
  EXPECT_EQ(w.keys, (std::vector<int>{Qt::Key_A, Qt::Key_B, Qt::Key_C, Qt::Key_D}));
}

}  // namespace test_event_tap
