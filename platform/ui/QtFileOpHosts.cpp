/*
 * Builds the confirmation box and the progress window of file operations, and converts between
 * widgets and window handles. QtConfirmHost::build tags each of its four buttons with its
 * ConfirmAnswer in a dynamic property, so answer_of reads the answer back from the clicked button;
 * ask runs build, a modal exec and answer_of in that order. QtProgressHost holds one
 * QProgressDialog from start to finish. file, step and cancelled update that dialog when there is
 * one, and they also process pending events, because the operation runs on this thread.
 */
#include "QtFileOpHosts.h"

#include <QApplication>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <utility>

namespace px {

namespace {

// Name of the dynamic property that holds each button's ConfirmAnswer as an int; build writes it
// and answer_of reads it.
constexpr const char* kAnswerProperty = "px_answer";

QString ToQt(std::u16string_view s) { return QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size())); }

// The live widget of the request's handle, else the host's parent, which may itself be null and
// leave the dialog without an owner.
QWidget* Owner(WindowHandle handle, QWidget* fallback) {
  if (QWidget* w = widget_of(handle)) return w;
  return fallback;
}

}  // namespace

// A widget maps to the native id of its top-level window, so every widget in one window gives the
// same handle; null gives 0.
WindowHandle window_handle(QWidget* widget) {
  return widget ? static_cast<WindowHandle>(widget->window()->winId()) : 0;
}

// Handle 0 is never looked up; any other handle goes through QWidget::find, which gives nullptr
// when no widget has that id.
QWidget* widget_of(WindowHandle handle) {
  return handle ? QWidget::find(static_cast<WId>(handle)) : nullptr;
}

std::unique_ptr<QMessageBox> QtConfirmHost::build(const ConfirmRequest& request, QWidget* parent) {
  auto box = std::make_unique<QMessageBox>(parent);
  box->setIcon(QMessageBox::Question);
  box->setTextFormat(Qt::PlainText);
  QString text = ToQt(request.prompt);
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  box->setText(text);
  box->setWindowTitle(request.title.empty() ? QApplication::applicationDisplayName() : ToQt(request.title));
  const std::pair<QMessageBox::StandardButton, ConfirmAnswer> buttons[] = {
      {QMessageBox::Yes, ConfirmAnswer::Yes},
      {QMessageBox::YesToAll, ConfirmAnswer::YesToAll},
      {QMessageBox::No, ConfirmAnswer::No},
      {QMessageBox::Cancel, ConfirmAnswer::Cancel}};
  // request.captions is indexed 0 to 3 in the same order as buttons, and an empty caption keeps
  // Qt's standard text; Yes, the first, is the default button.
  for (std::size_t i = 0; i < 4; ++i) {
    QPushButton* b = box->addButton(buttons[i].first);
    b->setProperty(kAnswerProperty, static_cast<int>(buttons[i].second));
    if (!request.captions[i].empty()) b->setText(ToQt(request.captions[i]));
    if (i == 0) box->setDefaultButton(b);
    if (buttons[i].second == ConfirmAnswer::Cancel) box->setEscapeButton(b);  // closing the box answers Cancel
  }
  return box;
}

ConfirmAnswer QtConfirmHost::answer_of(const QMessageBox& box) {
  const QAbstractButton* b = box.clickedButton();
  // When no button was clicked, the answer is Cancel.
  if (!b) return ConfirmAnswer::Cancel;
  return static_cast<ConfirmAnswer>(b->property(kAnswerProperty).toInt());
}

ConfirmAnswer QtConfirmHost::ask(const ConfirmRequest& request) {
  const auto box = build(request, Owner(request.owner, parent_));
  box->exec();
  return answer_of(*box);
}

QtProgressHost::QtProgressHost(QWidget* parent, int minimum_duration_ms)
    : parent_(parent), minimum_duration_ms_(minimum_duration_ms) {}

QtProgressHost::~QtProgressHost() = default;

void QtProgressHost::start(const ProgressRequest& request) {
  QWidget* owner = Owner(request.owner, parent_);
  dialog_ = std::make_unique<QProgressDialog>(owner);
  // The dialog is modal to its owner's window; with no owner at all it blocks the whole
  // application.
  dialog_->setWindowModality(owner ? Qt::WindowModal : Qt::ApplicationModal);
  dialog_->setWindowTitle(ToQt(request.title));
  // When the request lists file names, the label starts empty and file() fills it with each name;
  // otherwise it shows the title.
  dialog_->setLabelText(request.file_names ? QString() : ToQt(request.title));
  dialog_->setCancelButtonText(ToQt(request.cancel_caption));
  // Reaching the maximum neither hides nor resets the dialog, so it stays up and wasCanceled keeps
  // its state until finish().
  dialog_->setAutoClose(false);
  dialog_->setAutoReset(false);
  // A total of 0 or less still gives a non-empty range: a total of 0 gives 0 to 1.
  dialog_->setRange(0, std::max(request.total, 1));
  dialog_->setMinimumDuration(minimum_duration_ms_);
  dialog_->setValue(0);
}

void QtProgressHost::file(std::u16string_view name) {
  if (dialog_) dialog_->setLabelText(ToQt(name));
  QCoreApplication::processEvents();
}

void QtProgressHost::step(int32_t done) {
  // done is capped at the maximum: with a total of 5, a done of 7 sets 5.
  if (dialog_) dialog_->setValue(std::min(done, dialog_->maximum()));
  // The dialog's timer and its Cancel button need the events of the window
  // system while the operation runs on this thread.
  QCoreApplication::processEvents();
}

// Events are processed first, so that a click on Cancel since the last step is seen; with no
// dialog (before start or after finish) the answer is false.
bool QtProgressHost::cancelled() {
  QCoreApplication::processEvents();
  return dialog_ && dialog_->wasCanceled();
}

// Destroying the dialog closes it; after this, file, step and cancelled only process events.
void QtProgressHost::finish() { dialog_.reset(); }

}  // namespace px
