// The relay between the custom dialog editor's "..." button and the grid: the
// grid owns one, gives it to the editor when it makes it, and handles its
// ShowDialog event (PropertyGridCore::OnCustomDialog).
#pragma once
#include <functional>

#include "Link.h"

namespace zkprop {

class CCusDialogListener {
 public:
  explicit CCusDialogListener(std::function<void()> showDialog) : showDialog_(std::move(showDialog)), anchor_(this) {}
  ~CCusDialogListener() { anchor_.cut(); }
  CCusDialogListener(const CCusDialogListener&) = delete;
  CCusDialogListener& operator=(const CCusDialogListener&) = delete;

  // Raises ShowDialog.
  void RaiseCustomDialogEvent() {
    if (showDialog_) showDialog_();
  }
  WeakLink<CCusDialogListener> Link() const { return anchor_.link(); }

 private:
  std::function<void()> showDialog_;
  LinkAnchor<CCusDialogListener> anchor_;
};

}  // namespace zkprop
