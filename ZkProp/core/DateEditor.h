// The date editor: a date-and-time picker window over the value cell, with an
// optional check box to leave the date out, a display format, the row's colours
// and an optional lower and upper bound. The editor logic lives here without a
// window system; the picker window and the user's date formats are interfaces
// the Qt layer implements.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Editors.h"
#include "Link.h"
#include "automation/Dates.h"
#include "automation/OleColor.h"

namespace zkprop {

using px::automation::DateParts;
using px::automation::DateValue;

// The user's date formats and today's date.
class DateLocale {
 public:
  virtual ~DateLocale() = default;
  // A text in the short date format, optionally followed by a blank and the
  // short time format; none when it does not read so.
  virtual std::optional<DateParts> ReadDate(std::u16string_view text) const = 0;
  // The date in the short date format; with its time: followed by a blank and
  // the short time format.
  virtual std::u16string DateText(const DateParts& date, bool withTime) const = 0;
  // The short date format in the picker window's own codes (the display codes of
  // the Qt layer: d, M, yy, yyyy, H, h, m, s, AP and quoted literals).
  virtual std::u16string ShortDateFormat() const = 0;
  virtual DateParts Today() const = 0;
};

// The calendar's colours, RGB (0x00BBGGRR).
struct CalendarColors {
  px::gdi::COLORREF back = 0;           // the month background, also the picker's
  px::gdi::COLORREF fore = 0;           // the days' text
  px::gdi::COLORREF title = 0;          // the title bar
  px::gdi::COLORREF titleText = 0;      // the title bar's text
  px::gdi::COLORREF trailingText = 0;   // the days of the neighbouring months
  friend bool operator==(const CalendarColors&, const CalendarColors&) = default;
};

// The picker window as the editor sees it.
class DatePicker {
 public:
  virtual ~DatePicker() = default;
  // Makes the picker window, hidden, under the parent, with or without a check
  // box; an existing one is destroyed first.
  virtual void Create(CEditor::Window parent, bool checkBox) = 0;
  virtual CEditor::Window Handle() = 0;
  virtual CEditor::Window Parent() = 0;
  virtual bool HasCheckBox() const = 0;
  // The shown date and time; none while the check box is cleared.
  virtual std::optional<DateParts> Date() const = 0;
  // Shows the date and time; `checked` ticks or clears the check box (ignored without one).
  virtual void SetDate(const DateParts& date, bool checked) = 0;
  virtual bool Visible() const = 0;
  virtual void SetVisible(bool visible) = 0;
  // Drops the calendar down under the picker.
  virtual void OpenCalendar() = 0;
  // Hides the dropped-down calendar, if any, without reporting it as closed by the user.
  virtual void HideCalendar() = 0;
  virtual void Move(int32_t x, int32_t y, int32_t width, int32_t height) = 0;
  virtual void SetFont(const px::automation::StdFontRef& font) = 0;
  // The display format, in the Qt layer's codes (never empty).
  virtual void SetFormat(const std::u16string& format) = 0;
  virtual void SetColors(const CalendarColors& colors) = 0;
  // The keyboard focus to a window (the editor's container).
  virtual void FocusWindow(CEditor::Window window) = 0;
};

// The editor's parameters as one Reset reads them.
struct DateEditorSettings {
  bool checkBox = false;
  std::u16string format;  // "DateFormat", trimmed, in the picker's codes
  bool enableMinValueCheck = false;
  bool enableMaxValueCheck = false;
  DateValue minValue{};
  DateValue maxValue{};
};

// A "DateFormat" in the date-and-time picker's codes as a Qt display format:
// d to dddd, M to MMMM, yy, yyyy, h, hh, H, HH, m, mm, s, ss kept; t and tt
// become AP; the eras (g), the callback fields (X) and the one-digit year (y)
// dropped; quoted literals kept, '' an apostrophe; other letters quoted so they
// stay text. The quotes of the result are balanced. Empty stays empty.
std::u16string TranslateDateFormat(std::u16string_view pickerFormat);
// The display format for a "DateFormat": its translation, or the locale's short
// date format when that is empty.
std::u16string DisplayFormatOf(std::u16string_view pickerFormat, const DateLocale& locale);

// A date text: the form "yyyy-mm-dd" [" hh:mm:ss"], or the locale's short date
// [blank, short time]; blanks around are ignored. None when it is neither.
std::optional<DateValue> ReadDateText(std::u16string_view text, const DateLocale& locale);
// A bound as the messages write it: the short date, with the short time when
// its time is not midnight.
std::u16string BoundText(DateValue date, const DateLocale& locale);

// The parameters of a property. A switch that is neither empty nor a Boolean
// text, or a bound whose check is on and that reads as no date, cannot be
// read: AutomationError 13 (type mismatch).
DateEditorSettings ReadDateEditorSettings(const CProperty& property, const DateLocale& locale);

// Whether `a` is earlier than `b` in time (before 1899-12-30 the serial's
// fraction still counts forwards, so the serials alone do not order them).
bool DateBefore(DateValue a, DateValue b);

// The check of a day against the bounds (both inclusive): the refusal's
// message, or none when it passes.
std::optional<std::u16string> CheckDate(const DateEditorSettings& s, DateValue day, const DateLocale& locale);

class CDateEditor final : public CInternalEditor {
 public:
  CDateEditor(std::unique_ptr<DatePicker> picker, std::shared_ptr<const DateLocale> locale);
  ~CDateEditor() override;

  // --- CEditor ---
  int16_t ScaleMode() override { return 3; }
  // The value written last until the user changes the date, the time or the
  // check box; then the shown day without a time, or Empty with the box cleared.
  Variant Value() override;
  // Empty, Null or Missing: no date (the box cleared; without a box today is
  // shown); a date or a date text: that date and time; anything else, or a date
  // the picker cannot show: today.
  void SetValue(const Variant& value) override;
  bool Visible() override;
  // False hides a dropped-down calendar first.
  void SetVisible(bool visible) override;
  Window hwnd() override;
  // A font for the picker (kept for a picker made again); none is ignored.
  void SetFont(const px::automation::StdFontRef& font) override;
  void Reset(const CPropertyRef& property, CEditorListener* listener) override;
  // Checks the date: NotifyCommit, or AutomationError 0x80040002 with the
  // check's message ("Invalid property value." when none), source "ZkProp".
  void Commit() override;
  void Cancel() override;
  // Exactly that rectangle, in whole pixels.
  void Move(float left, float top, float width, float height) override;
  // Makes the picker, hidden, without a check box.
  void init(Window parent) override;

  // --- CInternalEditor ---
  std::u16string_view EditorClass() const override { return u"CDateEditor"; }
  // Drops the calendar down.
  void OpenOnRequest(bool) override;

  // --- its own ---
  // The window that gets the focus after Enter or Escape.
  void ContainerForEditor(Window container) { container_ = container; }
  // The check of the shown day; False leaves its message in Message().
  bool ValidateDate();
  const std::u16string& Message() const { return message_; }
  const DateEditorSettings& Settings() const { return s_; }
  // A key pressed in the picker: Enter commits (a refusal throws before the
  // focus moves), Escape cancels; after either the container gets the focus.
  void PickerKeyDown(int16_t keyCode);
  DatePicker& Picker() { return *picker_; }

 private:
  struct Shown {
    DateParts date;
    bool checked = true;
  };
  // Whether the picker shows something else than the value written last.
  bool Changed() const;
  DateParts Today() const;

  std::unique_ptr<DatePicker> picker_;
  std::shared_ptr<const DateLocale> locale_;
  WeakLink<CEditorListener> listener_;
  Window container_ = nullptr;
  px::automation::StdFontRef font_;
  DateEditorSettings s_;
  std::u16string message_;
  Variant loaded_;
  std::optional<Shown> written_;
};

}  // namespace zkprop
