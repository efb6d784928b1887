/*
 * Translates date-picker format codes into Qt display formats, reads date texts and the date
 * parameters of a property, and checks dates against bounds. CDateEditor, the grid's date editor,
 * wraps a DatePicker. Reset reads the row's settings and rebuilds the picker when its check-box
 * mode differs. SetValue shows a value and records both the loaded variant and what it wrote.
 * Value hands back the loaded variant until the picker differs from what was written. Commit
 * checks the bounds and then notifies the listener of the last Reset, reached through a weak link;
 * Cancel only notifies.
 */
#include "DateEditor.h"

#include <cmath>
#include <exception>

#include "CProperty.h"
#include "CTextEditor.h"
#include "automation/AutomationError.h"
#include "automation/Numbers.h"
#include "automation/Text.h"

namespace zkprop {

using namespace px::automation;

namespace {

// These are the virtual-key codes that PickerKeyDown acts on.
constexpr int16_t kEnter = 13;
constexpr int16_t kEscape = 27;

bool IsAsciiLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

// The Qt form of one run of a picker code letter: the codes it splits into,
// longest first; empty for the codes without a counterpart.
std::u16string TranslateRun(char16_t letter, size_t n) {
  std::u16string out;
  // Splits the run length n into pieces of at most `most`; for example, a run of six d gives
  // "dddd" then "dd".
  auto chunks = [&](size_t most, auto&& each) {
    while (n > 0) {
      const size_t k = n < most ? n : most;
      each(k);
      n -= k;
    }
  };
  switch (letter) {
    case u'd':
    case u'M':
      chunks(4, [&](size_t k) { out.append(k, letter); });
      break;
    case u'h':
    case u'H':
    case u'm':
    case u's':
      chunks(2, [&](size_t k) { out.append(k, letter); });
      break;
    case u'y':
      // yyyy and yy are kept, a lone y (one-digit year) is dropped.
      chunks(4, [&](size_t k) {
        // A run of seven y splits into 4 and 3, giving "yyyyyy".
        if (k == 4) out += u"yyyy";
        if (k == 2 || k == 3) out += u"yy";
      });
      break;
    case u't':
      // Each piece of one or two t becomes "AP", so "ttt" gives "APAP".
      chunks(2, [&](size_t) { out += u"AP"; });
      break;
    default:
      break;  // g (era) and X (callback fields)
  }
  return out;
}

// g and X count as codes, so their runs are consumed rather than kept as literal text, although
// they translate to nothing.
bool IsPickerCode(char16_t c) {
  switch (c) {
    case u'd':
    case u'M':
    case u'y':
    case u'h':
    case u'H':
    case u'm':
    case u's':
    case u't':
    case u'g':
    case u'X':
      return true;
    default:
      return false;
  }
}

// Literal text as Qt reads it: letters and apostrophes inside quotes (an
// apostrophe doubled), everything else as it is.
void AppendLiteral(std::u16string& out, std::u16string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    // Text alternates between runs of letters or apostrophes, which get quoted, and runs of
    // everything else; for example, "at 5" becomes "'at' 5".
    const bool quoted = IsAsciiLetter(text[i]) || text[i] == u'\'';
    size_t j = i;
    while (j < text.size() && (IsAsciiLetter(text[j]) || text[j] == u'\'') == quoted) ++j;
    if (quoted) {
      out += u'\'';
      for (size_t k = i; k < j; ++k) {
        out += text[k];
        if (text[k] == u'\'') out += u'\'';
      }
      out += u'\'';
    } else {
      out.append(text.substr(i, j - i));
    }
    i = j;
  }
}

// A parameter that cannot be read counts as empty, which the readers below treat as absent or off.
std::u16string Param(const CProperty& property, const char16_t* name) {
  try {
    return property.GetEditorParam(name);
  } catch (const std::exception&) {
    return {};
  }
}

DateValue DayOf(const DateParts& p) { return MakeDate(p.year, p.month, p.day); }

// The chronological position of a date: whole days, then seconds into the day.
double TimeKey(DateValue d) {
  // The fraction is added by magnitude, so on days before serial zero a later time still sorts
  // later: -1.25 keys to -0.75 and -1.5 to -0.5, whereas the raw serials would order them the
  // other way round.
  const double days = std::trunc(d.serial);
  return days + std::fabs(d.serial - days);
}

}  // namespace

// Quoted text and non-code characters collect in `literal`, which is re-quoted for Qt before each
// code run and at the end; for example, "d 'de' MMMM" becomes "d 'de' MMMM".
std::u16string TranslateDateFormat(std::u16string_view f) {
  std::u16string out;
  std::u16string literal;
  auto flush = [&] {
    AppendLiteral(out, literal);
    literal.clear();
  };
  size_t i = 0;
  while (i < f.size()) {
    const char16_t c = f[i];
    if (c == u'\'') {
      if (i + 1 < f.size() && f[i + 1] == u'\'') {  // '' outside a literal: an apostrophe
        literal += u'\'';
        i += 2;
        continue;
      }
      // A quoted literal up to the closing quote ('' inside it an apostrophe), or to the end.
      ++i;
      // An unclosed quote takes the rest of the format as literal text.
      while (i < f.size()) {
        if (f[i] == u'\'') {
          if (i + 1 < f.size() && f[i + 1] == u'\'') {
            literal += u'\'';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        literal += f[i++];
      }
      continue;
    }
    if (IsPickerCode(c)) {
      size_t j = i;
      while (j < f.size() && f[j] == c) ++j;
      flush();
      out += TranslateRun(c, j - i);
      i = j;
      continue;
    }
    literal += c;
    ++i;
  }
  flush();
  return out;
}

std::u16string DisplayFormatOf(std::u16string_view pickerFormat, const DateLocale& locale) {
  // An empty translation falls back to the locale's short date format; this happens for a blank
  // format, or for one holding only g, X or a lone y.
  std::u16string f = TranslateDateFormat(Trim(pickerFormat));
  return f.empty() ? locale.ShortDateFormat() : f;
}

std::optional<DateValue> ReadDateText(std::u16string_view text, const DateLocale& locale) {
  const std::u16string_view t = Trim(text);
  if (t.empty()) return std::nullopt;
  const Variant v{std::u16string(t)};
  // The general variant conversion is tried first; when it fails, the locale reads the text.
  if (IsDate(v)) {
    try {
      return v.toDate();
    } catch (const std::exception&) {
    }
  }
  const std::optional<DateParts> p = locale.ReadDate(t);
  if (!p) return std::nullopt;
  // A locale that reads a date the picker cannot hold gives none.
  const DateValue d = JoinDate(*p);
  // Splitting the joined date back into parts is the check that the picker can hold it.
  if (!SplitDate(d)) return std::nullopt;
  return d;
}

std::u16string BoundText(DateValue date, const DateLocale& locale) {
  const std::optional<DateParts> p = SplitDate(date);
  if (!p) return {};
  // The time is shown only when it is not midnight.
  return locale.DateText(*p, p->hour != 0 || p->minute != 0 || p->second != 0);
}

namespace {

// A switch: empty is off; a text that is no Boolean text cannot be read.
bool ReadDateSwitch(const CProperty& property, const char16_t* name) {
  const std::u16string text = Param(property, name);
  if (text.empty()) return false;
  if (!ConvertsToBoolean(Variant{text})) Raise(err::TypeMismatch, u"ZkProp");
  return SwitchParam(text);
}

}  // namespace

DateEditorSettings ReadDateEditorSettings(const CProperty& property, const DateLocale& locale) {
  DateEditorSettings s;
  s.checkBox = ReadDateSwitch(property, u"CheckBox");
  // The format is kept untranslated here; DisplayFormatOf translates it in Reset.
  s.format = std::u16string(Trim(Param(property, u"DateFormat")));
  auto bound = [&](bool enable, DateValue& value, const char16_t* name) {
    // A bound is read only when its switch is on; then an unreadable or blank bound raises
    // TypeMismatch.
    if (!enable) return;
    const std::optional<DateValue> d = ReadDateText(Param(property, name), locale);
    if (!d) Raise(err::TypeMismatch, u"ZkProp");
    value = *d;
  };
  s.enableMinValueCheck = ReadDateSwitch(property, u"EnableMinValueCheck");
  bound(s.enableMinValueCheck, s.minValue, u"MinValue");
  s.enableMaxValueCheck = ReadDateSwitch(property, u"EnableMaxValueCheck");
  bound(s.enableMaxValueCheck, s.maxValue, u"MaxValue");
  return s;
}

bool DateBefore(DateValue a, DateValue b) { return TimeKey(a) < TimeKey(b); }

std::optional<std::u16string> CheckDate(const DateEditorSettings& s, DateValue day, const DateLocale& locale) {
  // The minimum is tested first, so with reversed bounds a date that breaks both gets the "less
  // than" message.
  if (s.enableMinValueCheck && DateBefore(day, s.minValue))
    return u"Entered date is less than " + BoundText(s.minValue, locale);
  if (s.enableMaxValueCheck && DateBefore(s.maxValue, day))
    return u"Entered date is greater than " + BoundText(s.maxValue, locale);
  return std::nullopt;
}

// ---- the editor ----

CDateEditor::CDateEditor(std::unique_ptr<DatePicker> picker, std::shared_ptr<const DateLocale> locale)
    : picker_(std::move(picker)), locale_(std::move(locale)) {}

CDateEditor::~CDateEditor() = default;

// Without a locale, the fallback date is used.
DateParts CDateEditor::Today() const { return locale_ ? locale_->Today() : DateParts{2000, 1, 1}; }

void CDateEditor::init(Window parent) {
  // The picker is created once here; Reset may recreate it later.
  if (!picker_->Handle()) picker_->Create(parent, false);
}

bool CDateEditor::Changed() const {
  // Before any SetValue, the picker counts as changed.
  if (!written_) return true;
  // A picker without a check box always holds a date, so what was written counts as checked.
  const bool wasChecked = written_->checked || !picker_->HasCheckBox();
  const std::optional<DateParts> now = picker_->Date();
  if (wasChecked != now.has_value()) return true;
  return now && !(*now == written_->date);
}

Variant CDateEditor::Value() {
  // An unchanged row gives back the exact variant that was loaded, so a string stays a string.
  if (!Changed()) return loaded_;
  const std::optional<DateParts> d = picker_->Date();
  // An unchecked picker gives an Empty variant.
  if (!d) return {};
  // DayOf keeps only the year, month and day, so any time of day is dropped.
  return Variant(DayOf(*d));
}

void CDateEditor::SetValue(const Variant& value) {
  Shown shown;
  // A blank value shows today, unchecked.
  if (value.isEmpty() || value.isNull() || value.isMissing()) {
    shown.date = Today();
    shown.checked = false;
  } else {
    std::optional<DateValue> d;
    if (value.type() == VarType::Date) {
      d = value.date();
    } else if (value.isString()) {
      d = ReadDateText(value.string(), *locale_);
    } else if (IsDate(value)) {
      try {
        d = value.toDate();
      } catch (const std::exception&) {
      }
    }
    const std::optional<DateParts> p = d ? SplitDate(*d) : std::nullopt;
    // A value that cannot be read as a date, or that the picker cannot hold, shows today.
    shown.date = p ? *p : Today();
  }
  picker_->SetDate(shown.date, shown.checked);
  // Changed compares the picker against written_, and Value returns loaded_.
  loaded_ = value;
  written_ = shown;
}

bool CDateEditor::Visible() { return picker_->Visible(); }

void CDateEditor::SetVisible(bool visible) {
  // The calendar is closed before the picker is hidden.
  if (!visible) picker_->HideCalendar();
  picker_->SetVisible(visible);
}

CEditor::Window CDateEditor::hwnd() { return picker_->Handle(); }

void CDateEditor::SetFont(const StdFontRef& font) {
  if (!font) return;
  // The copy is kept so that Reset can put it on a picker it recreates.
  font_ = CopyStdFont(font.get());
  picker_->SetFont(font_);
}

void CDateEditor::Reset(const CPropertyRef& property, CEditorListener* listener) {
  // The link is weak, so Commit and Cancel do nothing once the listener is gone.
  listener_ = listener ? listener->Link() : WeakLink<CEditorListener>();
  loaded_ = Variant();
  written_.reset();
  message_.clear();
  // Settings that cannot be read fail the Reset where they are read: a bad
  // "CheckBox" before the picker is made again, a bad switch or bound before
  // the format and the colours are applied. Nothing of the row edited before
  // is left in force meanwhile.
  s_ = DateEditorSettings{};
  if (property) s_.checkBox = ReadDateSwitch(*property, u"CheckBox");
  if (s_.checkBox != picker_->HasCheckBox()) {
    // The new picker loses the old font, hence the next line.
    picker_->Create(picker_->Parent(), s_.checkBox);
    if (font_) picker_->SetFont(font_);
  }
  CalendarColors colors;
  if (property) {
    // If the row's colours cannot be read, the CalendarColors defaults stay.
    try {
      colors.back = TranslateColor(property->BackColor());
      colors.fore = TranslateColor(property->ForeColor());
    } catch (const std::exception&) {
    }
  }
  colors.title = TranslateColor(0x8000000Du);
  colors.titleText = TranslateColor(0x8000000Eu);
  colors.trailingText = TranslateColor(0x80000011u);
  // Reading everything again overwrites s_, including the check-box switch read above.
  if (property) s_ = ReadDateEditorSettings(*property, *locale_);
  picker_->SetFormat(DisplayFormatOf(s_.format, *locale_));
  picker_->SetColors(colors);
}

bool CDateEditor::ValidateDate() {
  message_.clear();
  // An unchanged row holding no date passes (without a check box it shows today).
  if (!Changed() && (loaded_.isEmpty() || loaded_.isNull() || loaded_.isMissing())) return true;
  const std::optional<DateParts> d = picker_->Date();
  if (!d) return true;
  // The picked day counts from midnight, so a minimum of noon on that same day refuses it.
  const std::optional<std::u16string> refusal = CheckDate(s_, DayOf(*d), *locale_);
  if (!refusal) return true;
  message_ = *refusal;
  return false;
}

void CDateEditor::Commit() {
  CEditorListener* listener = listener_.get();
  // Without a listener, Commit neither validates nor raises.
  if (!listener) return;
  // A refused date raises InvalidPropertyValue, carrying the bound message.
  if (!ValidateDate())
    throw AutomationError(err::InvalidPropertyValue, u"ZkProp", message_.empty() ? u"Invalid property value." : message_);
  listener->NotifyCommit(this);
}

void CDateEditor::Cancel() {
  if (CEditorListener* listener = listener_.get()) listener->NotifyCancel(this);
}

void CDateEditor::Move(float left, float top, float width, float height) {
  // Halves round to even (10.5 gives 10), the result is clamped to the int32 range, and non-finite
  // values give 0.
  auto whole = [](double v) {
    const double r = RoundHalfEven(v);
    return static_cast<int32_t>(std::isfinite(r) ? std::fmax(-2147483648.0, std::fmin(2147483647.0, r)) : 0);
  };
  picker_->Move(whole(left), whole(top), whole(width), whole(height));
}

// The request flag is ignored; the calendar always opens.
void CDateEditor::OpenOnRequest(bool) { picker_->OpenCalendar(); }

void CDateEditor::PickerKeyDown(int16_t keyCode) {
  // Only Enter and Escape return the focus to container_; if Commit throws, the focus stays put.
  if (keyCode == kEnter)
    Commit();
  else if (keyCode == kEscape)
    Cancel();
  else
    return;
  if (container_) picker_->FocusWindow(container_);
}

}  // namespace zkprop
