// The font dialog of the GUI: a non-native QFontDialog owned by the widget the
// request's owner handle stands for (else by the host's own parent). It starts
// on a QFont built from the request: the face (its substitute when the face
// is not installed), the point size, the weight and the styles. The answer
// keeps the requested face unless the user chose another family, and the
// requested character set (Qt fonts have none).
#pragma once
#include <QFont>

#include <memory>

#include "FontDialogHost.h"

class QFontDialog;
class QWidget;

namespace px {

class QtFontDialogHost final : public FontDialogHost {
 public:
  explicit QtFontDialogHost(QWidget* parent = nullptr) : parent_(parent) {}

  FontDialogAnswer show(const FontDialogRequest& request) override;

  // The font the dialog starts on, the dialog of a request (also used by
  // tests), and the answer once it closed.
  static QFont start_font(const FontDialogRequest& request);
  static std::unique_ptr<QFontDialog> build(const FontDialogRequest& request, QWidget* parent);
  static FontDialogAnswer answer_of(const FontDialogRequest& request, const QFont& chosen, bool accepted);

 private:
  QWidget* parent_;
};

}  // namespace px
