// The colour dialog of the GUI: a non-native QColorDialog owned by the widget
// the request's owner handle stands for (else by the host's own parent).
// Qt keeps one set of custom colours for the whole process, so the host puts
// the request's boxes into it before each dialog and reads them back after
// it: every caller keeps its own boxes. Qt's dialog always shows its mixing
// part, so the full-open flag has nothing to set.
#pragma once
#include <memory>

#include "ColorDialogHost.h"

class QColorDialog;
class QWidget;

namespace px {

class QtColorDialogHost final : public ColorDialogHost {
 public:
  explicit QtColorDialogHost(QWidget* parent = nullptr) : parent_(parent) {}

  ColorDialogAnswer show(const ColorDialogRequest& request) override;

  // The dialog of a request, ready to show, with the custom colours set (also
  // used by tests), and the answer of a dialog built so once it has closed.
  static std::unique_ptr<QColorDialog> build(const ColorDialogRequest& request, QWidget* parent);
  static ColorDialogAnswer answer_of(const QColorDialog& dialog, bool accepted);

 private:
  QWidget* parent_;
};

}  // namespace px
