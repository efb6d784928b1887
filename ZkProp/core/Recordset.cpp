/*
 * Holds the listener list and event raising shared by every Recordset. Each public move wraps the
 * subclass's do* step in move, which tells the listeners before and after it. Subclasses call
 * raiseChangeComplete after a requery or close. Listeners are raw pointers that are not owned,
 * each kept once in the order it was added.
 */
#include "Recordset.h"

#include <algorithm>

namespace zkprop {

bool Recordset::listening(RecordsetListener* listener) const {
  return std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end();
}

void Recordset::addListener(RecordsetListener* listener) {
  // A null pointer is ignored, and a second add of the same listener changes nothing, so it keeps
  // its first place.
  if (listener && !listening(listener)) listeners_.push_back(listener);
}

void Recordset::removeListener(RecordsetListener* listener) {
  // Erase-remove drops the pointer wherever it sits; removing one never added does nothing.
  listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

// A listener removed by another one while the event is told is not told any more.
template <class F>
void Recordset::move(int32_t reason, F&& body) {
  // A closed recordset refuses the move before anyone is told.
  if (state() == rs::adStateClosed) {
    body();
    return;
  }
  // The loop runs over a copy so that a listener adding or removing listeners cannot invalidate
  // it; the listening check then skips anyone removed meanwhile.
  const std::vector<RecordsetListener*> before = listeners_;
  for (RecordsetListener* l : before)
    if (listening(l)) l->willMove(reason, *this);
  body();
  // A fresh copy is taken after the move, so a listener added during willMove or the move gets
  // moveComplete; if body throws, no one gets it.
  const std::vector<RecordsetListener*> after = listeners_;
  for (RecordsetListener* l : after)
    if (listening(l)) l->moveComplete(reason, *this);
}

void Recordset::raiseChangeComplete(int32_t reason) {
  const std::vector<RecordsetListener*> now = listeners_;
  for (RecordsetListener* l : now)
    if (listening(l)) l->recordsetChangeComplete(reason, *this);
}

void Recordset::setAbsolutePosition(int32_t position) {
  move(rs::adRsnMove, [&] { doSetAbsolutePosition(position); });
}
void Recordset::moveFirst() {
  move(rs::adRsnMoveFirst, [&] { doMoveFirst(); });
}
void Recordset::movePrevious() {
  move(rs::adRsnMovePrevious, [&] { doMovePrevious(); });
}
void Recordset::moveNext() {
  move(rs::adRsnMoveNext, [&] { doMoveNext(); });
}
void Recordset::moveLast() {
  move(rs::adRsnMoveLast, [&] { doMoveLast(); });
}

}  // namespace zkprop
