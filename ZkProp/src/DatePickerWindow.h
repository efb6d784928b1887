// The date editor's picker window: a QWidget holding a check box (only when
// asked for) and a frameless QDateTimeEdit with a calendar popup that drops
// down right-aligned under the picker. The user's date formats are QLocale()'s.
#pragma once
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QPointer>
#include <QWidget>

#include <functional>

#include "DateEditor.h"
#include "EventTap.h"

namespace zkprop {

// The default QLocale's short date and time formats.
class QtDateLocale final : public DateLocale {
 public:
  std::optional<DateParts> ReadDate(std::u16string_view text) const override;
  std::u16string DateText(const DateParts& date, bool withTime) const override;
  std::u16string ShortDateFormat() const override;
  DateParts Today() const override;
};

class DatePickerWindow final : public DatePicker, private px::ui::EventTapListener {
 public:
  DatePickerWindow() = default;
  ~DatePickerWindow() override;

  // A key pressed in the date field (a virtual-key code): Enter and Escape.
  // The key goes on to the field afterwards.
  std::function<void(int16_t keyCode)> OnKey;
  // The calendar closed by the user (not by HideCalendar). Called after the
  // popup's own handling has ended.
  std::function<void()> OnCloseUp;

  // --- DatePicker ---
  void Create(CEditor::Window parent, bool checkBox) override;
  CEditor::Window Handle() override { return frame_.data(); }
  CEditor::Window Parent() override;
  bool HasCheckBox() const override { return box_ != nullptr; }
  std::optional<DateParts> Date() const override;
  void SetDate(const DateParts& date, bool checked) override;
  bool Visible() const override;
  void SetVisible(bool visible) override;
  void OpenCalendar() override;
  void HideCalendar() override;
  void Move(int32_t x, int32_t y, int32_t width, int32_t height) override;
  void SetFont(const px::automation::StdFontRef& font) override;
  void SetFormat(const std::u16string& format) override;
  void SetColors(const CalendarColors& colors) override;
  void FocusWindow(CEditor::Window window) override;

  // For tests and the grid: the parts of the window.
  QWidget* Frame() const { return frame_.data(); }
  QCheckBox* CheckBox() const { return box_.data(); }
  QDateTimeEdit* Field() const { return edit_.data(); }
  // The calendar popup while the field has one (a format with date codes).
  QWidget* Calendar();

 private:
  class PickerFrame;
  bool TappedEvent(QWidget* widget, QEvent* event) override;
  // Colours and the close-up watch on the calendar popup, once it exists.
  void PrepareCalendar();
  void CalendarEvent(QEvent* event);
  void Destroy();

  QPointer<QWidget> frame_;  // a PickerFrame
  QPointer<QCheckBox> box_;
  QPointer<QDateTimeEdit> edit_;
  QPointer<QWidget> popup_;
  CalendarColors colors_;
  bool hiding_ = false;  // HideCalendar is hiding the popup
};

}  // namespace zkprop
