/*
 * Builds and runs a message box from a request's style bits and captions. The 0x70 bits choose the
 * icon and the 0x0F bits choose the button set. Each button carries its numeric result in a
 * dynamic property, and result_of reads it back from the clicked button, or from the escape button
 * when none was clicked. show runs build, a modal exec and result_of in that order.
 */
#include "QtMessageBoxHost.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <utility>
#include <vector>

namespace px {

namespace {

// Dynamic property holding each button's result code, written by build and read by result_of.
constexpr const char* kResultProperty = "px_result";

QString ToQt(const std::u16string& s) {
  return QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size()));
}

// Only the 0x70 bits count: a style of 0x24 masks to 32 and gives Question, and any masked value
// other than 16, 32, 48 or 64 gives no icon.
QMessageBox::Icon IconOf(int32_t style) {
  switch (style & 0x70) {
    case 16: return QMessageBox::Critical;
    case 32: return QMessageBox::Question;
    case 48: return QMessageBox::Warning;
    case 64: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}

// The buttons of a style, in the order the box shows them, with their results.
std::vector<std::pair<QMessageBox::StandardButton, int32_t>> ButtonsOf(int32_t style) {
  // The low four bits pick the set: 0x24 masks to 4, which gives Yes then No. Any value other than
  // 1 to 5 gives a lone Ok.
  switch (style & 0x0F) {
    case 1: return {{QMessageBox::Ok, 1}, {QMessageBox::Cancel, 2}};
    case 2: return {{QMessageBox::Abort, 3}, {QMessageBox::Retry, 4}, {QMessageBox::Ignore, 5}};
    case 3: return {{QMessageBox::Yes, 6}, {QMessageBox::No, 7}, {QMessageBox::Cancel, 2}};
    case 4: return {{QMessageBox::Yes, 6}, {QMessageBox::No, 7}};
    case 5: return {{QMessageBox::Retry, 4}, {QMessageBox::Cancel, 2}};
    default: return {{QMessageBox::Ok, 1}};
  }
}

}  // namespace

std::unique_ptr<QMessageBox> QtMessageBoxHost::build(const MessageBoxRequest& request, QWidget* parent) {
  auto box = std::make_unique<QMessageBox>(parent);
  box->setIcon(IconOf(request.style));
  box->setTextFormat(Qt::PlainText);
  QString text = ToQt(request.prompt);
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  box->setText(text);
  box->setWindowTitle(request.title.empty() ? QApplication::applicationDisplayName() : ToQt(request.title));

  const auto buttons = ButtonsOf(request.style);
  QAbstractButton* escape = nullptr;
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    QPushButton* b = box->addButton(buttons[i].first);
    b->setProperty(kResultProperty, buttons[i].second);
    // Captions follow the shown order, and missing or empty ones keep Qt's standard text.
    if (i < request.captions.size() && !request.captions[i].empty()) b->setText(ToQt(request.captions[i]));
    if (i == 0) box->setDefaultButton(b);
    // Cancel (2) or a lone button always becomes the escape button, overriding an earlier No. No
    // (7) is taken only when nothing has been chosen, so Yes/No/Cancel ends on Cancel and
    // Abort/Retry/Ignore gets no escape button.
    if (buttons[i].second == 2 || buttons.size() == 1) escape = b;
    if (buttons[i].second == 7 && !escape) escape = b;  // a Yes/No box closes as No
  }
  if (escape) box->setEscapeButton(escape);
  return box;
}

int32_t QtMessageBoxHost::result_of(const QMessageBox& box) {
  const QAbstractButton* b = box.clickedButton();
  // With no click, the escape button stands in, so closing the box gives its result; a box without
  // one (Abort/Retry/Ignore) gives 0.
  if (!b) b = box.escapeButton();
  return b ? b->property(kResultProperty).toInt() : 0;
}

int32_t QtMessageBoxHost::show(const MessageBoxRequest& request) {
  const auto box = build(request, parent_);
  box->exec();
  return result_of(*box);
}

}  // namespace px
