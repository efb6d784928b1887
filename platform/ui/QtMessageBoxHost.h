// The message box of the GUI: a QMessageBox with the icon and buttons of the
// request's style and the buttons captioned directly with the request's
// captions (in the user-interface language), in the order the box shows them.
#pragma once
#include <memory>

#include "MessageBoxHost.h"

class QMessageBox;
class QWidget;

namespace px {

class QtMessageBoxHost final : public MessageBoxHost {
 public:
  explicit QtMessageBoxHost(QWidget* parent = nullptr) : parent_(parent) {}

  // Shows the box modally; returns 1 Ok, 2 Cancel, 3 Abort, 4 Retry,
  // 5 Ignore, 6 Yes or 7 No. Closing the box answers as its Cancel button,
  // as No in a Yes/No box, or as Ok when Ok is its only button.
  int32_t show(const MessageBoxRequest& request) override;

  // The box of a request, ready to show (also used by tests).
  static std::unique_ptr<QMessageBox> build(const MessageBoxRequest& request, QWidget* parent);

  // The result code of a button of a box made by build(); 0 for none.
  static int32_t result_of(const QMessageBox& box);

 private:
  QWidget* parent_;
};

}  // namespace px
