// The windows of file operations in the GUI: the four-answer confirmation (a
// message box with Yes, Yes to all, No and Cancel captioned from the request)
// and the progress window (a QProgressDialog that appears only when the work
// lasts longer than half a second). Both are owned by the widget the
// request's owner handle stands for, else by the host's own parent.
#pragma once
#include <memory>

#include <QPointer>

#include "FileOpHost.h"

class QMessageBox;
class QProgressDialog;
class QWidget;

namespace px {

// The handle of a widget's window, and the widget of a handle (nullptr when
// no live widget has it).
WindowHandle window_handle(QWidget* widget);
QWidget* widget_of(WindowHandle handle);

class QtConfirmHost final : public ConfirmHost {
 public:
  explicit QtConfirmHost(QWidget* parent = nullptr) : parent_(parent) {}

  ConfirmAnswer ask(const ConfirmRequest& request) override;

  // The box of a request, ready to show (also used by tests), and the answer
  // of a box made by build(): its button clicked, or Cancel when it closed.
  static std::unique_ptr<QMessageBox> build(const ConfirmRequest& request, QWidget* parent);
  static ConfirmAnswer answer_of(const QMessageBox& box);

 private:
  QPointer<QWidget> parent_;
};

class QtProgressHost final : public ProgressHost {
 public:
  explicit QtProgressHost(QWidget* parent = nullptr, int minimum_duration_ms = 500);
  ~QtProgressHost() override;

  void start(const ProgressRequest& request) override;
  void file(std::u16string_view name) override;
  void step(int32_t done) override;
  bool cancelled() override;
  void finish() override;

  // The dialog of the running operation (nullptr outside one).
  QProgressDialog* dialog() const { return dialog_.get(); }

 private:
  QPointer<QWidget> parent_;
  int minimum_duration_ms_;
  std::unique_ptr<QProgressDialog> dialog_;
};

}  // namespace px
