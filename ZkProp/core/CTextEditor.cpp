/*
 * Edits one property value as plain text or as a number, in a text box held by weak reference.
 * Reset reads the property's editor parameters into a Settings value and picks number mode from
 * the editor type. KeyPress filters typed characters under those settings and turns Enter and
 * Escape into Commit or Cancel. Commit runs ValidateText, which applies the static Check to the
 * trimmed box text, and then either notifies the listener or throws with the check's message.
 * ReadNumber is the one number parser, used for parameters, for the number value and for the
 * check.
 */
#include "CTextEditor.h"

#include <algorithm>
#include <charconv>
#include <cfloat>
#include <cmath>
#include <exception>
#include <string>

#include "CProperty.h"
#include "automation/AutomationError.h"
#include "automation/Numbers.h"
#include "automation/Text.h"

namespace zkprop {

using namespace px::automation;

namespace {

bool IsBlankChar(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }
bool IsDigitChar(char16_t c) { return c >= u'0' && c <= u'9'; }

// A double as a single, beyond the single's range as an infinity (never an undefined cast).
float SingleOrInfinity(double v) {
  if (std::isnan(v)) return 0;
  if (v > FLT_MAX) return INFINITY;
  if (v < -FLT_MAX) return -INFINITY;
  return static_cast<float>(v);
}

// A number parameter ("" or no number: 0; beyond a double: 0).
double NumberParam(std::u16string_view text) { return CTextEditor::ReadNumber(text).value_or(0.0); }

// Rounded half to even and saturated to the int32 range, so a MaxLength of 1e12 gives 2147483647.
int32_t WholeParam(std::u16string_view text) {
  const double v = RoundHalfEven(NumberParam(text));
  if (v >= 2147483647.0) return 2147483647;
  if (v <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int32_t>(v);
}

}  // namespace

bool SwitchParam(std::u16string_view text) {
  // The text goes through the automation boolean conversion; a text it cannot convert, or a
  // conversion that throws, gives false.
  const Variant v{std::u16string(text)};
  if (!ConvertsToBoolean(v)) return false;
  try {
    return v.toBool();
  } catch (const std::exception&) {
    return false;
  }
}

std::optional<double> CTextEditor::ReadNumber(std::u16string_view text) {
  // The longest start that is a number, blanks left out.
  std::string ascii;
  // ascii gathers the sign, digits, point and exponent with blanks removed, ready for from_chars.
  size_t i = 0;
  auto skip = [&] {
    while (i < text.size() && IsBlankChar(text[i])) ++i;
  };
  skip();
  // At most one leading sign is taken; a '+' is dropped again before from_chars, which does not
  // accept it.
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) ascii.push_back(static_cast<char>(text[i++]));
  bool digits = false, point = false, significant = false;
  int64_t magnitude = 0;  // decimal exponent of the first significant digit
  for (;; ++i) {
    // Blanks are skipped between characters as well, so "1 2.5" reads as 12.5.
    skip();
    if (i >= text.size()) break;
    const char16_t c = text[i];
    if (IsDigitChar(c)) {
      digits = true;
      if (c != u'0') significant = true;
      // magnitude counts integer digits from the first nonzero one, and zeros after the point
      // before it count down: "00123.4" gives 3 and "0.005" gives -2.
      if (significant && !point) ++magnitude;
      if (!significant && point) --magnitude;
      ascii.push_back(static_cast<char>(c));
    } else if (c == u'.' && !point) {
      point = true;
      ascii.push_back('.');
    } else {
      break;
    }
  }
  // No digit at all, as in "", "-" or "abc", gives 0.
  if (!digits) return 0.0;
  int64_t exponent = 0;
  // An exponent may have blanks after the e, a sign, and blanks between its digits; with no digits
  // the e is ignored and simply ends the number.
  if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
    size_t j = i + 1;
    while (j < text.size() && IsBlankChar(text[j])) ++j;
    bool negative = false;
    if (j < text.size() && (text[j] == u'+' || text[j] == u'-')) negative = text[j++] == u'-';
    std::string exp;
    for (;; ++j) {
      while (j < text.size() && IsBlankChar(text[j])) ++j;
      if (j >= text.size() || !IsDigitChar(text[j])) break;
      // The value stops growing at 1e8, which is enough to tell the range below, while every digit
      // still goes to from_chars.
      if (exponent < 100000000) exponent = exponent * 10 + (text[j] - u'0');
      exp.push_back(static_cast<char>(text[j]));
    }
    if (!exp.empty()) {
      if (negative) exponent = -exponent;
      ascii += negative ? "e-" : "e";
      ascii += exp;
    } else {
      exponent = 0;
    }
  }
  // Digits that are all zero give 0 whatever the exponent, e.g. "0e999".
  if (!significant) return 0.0;
  const char* first = ascii.data() + (ascii[0] == '+' ? 1 : 0);
  double value = 0;
  const auto r = std::from_chars(first, ascii.data() + ascii.size(), value);
  // magnitude + exponent tells overflow from underflow: "1e400" gives 1 + 400 > 0 and no value,
  // while "1e-400" gives 1 - 400 and returns 0.
  if (r.ec == std::errc::result_out_of_range) {
    if (magnitude + exponent > 0) return std::nullopt;  // beyond a double
    return 0.0;                                          // too small: 0
  }
  // Any other failure, or a result that is not finite, gives no value.
  if (r.ec != std::errc() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// ---- the box ----

void CTextEditor::OpenOnRequest(bool) {
  // Selects from 0 over the full text length.
  if (const auto box = Box()) box->Select(0, static_cast<int32_t>(box->Text().size()));
}

void CTextEditor::SetWindowFont(const StdFontRef& font) {
  if (const auto box = Box()) box->SetFont(font);
}

bool CTextEditor::IsModified() {
  const auto box = Box();
  return box && box->IsModified();
}

Variant CTextEditor::Value() {
  const auto box = Box();
  if (!box) return {};
  // In number mode the value is the number at the start of the text, or 0 when it is beyond a
  // double.
  if (s_.numberMode) return Variant(ReadNumber(box->Text()).value_or(0.0));
  return Variant(box->Text());
}

void CTextEditor::SetValue(const Variant& value) {
  const auto box = Box();
  if (!box) return;
  // Empty and Null write an empty text. The changed flag is cleared so that KeyPress does not take
  // a value set here as an edit.
  box->SetText(value.isEmpty() || value.isNull() ? std::u16string() : value.toText());
  box->SetModified(false);
}

bool CTextEditor::Visible() {
  const auto box = Box();
  return box && box->Visible();
}

void CTextEditor::SetVisible(bool visible) {
  if (const auto box = Box()) box->SetVisible(visible);
}

CEditor::Window CTextEditor::hwnd() {
  const auto box = Box();
  return box ? box->Handle() : nullptr;
}

void CTextEditor::Move(float left, float top, float width, float height) {
  const auto box = Box();
  if (!box) return;
  // Rounds half to even and saturates to int32; a non-finite value gives 0.
  auto whole = [](double v) {
    const double r = RoundHalfEven(v);
    return static_cast<int32_t>(std::isfinite(r) ? std::fmax(-2147483648.0, std::fmin(2147483647.0, r)) : 0);
  };
  // The box sits 2 units lower and 2 units shorter than the row it is given.
  box->Move(whole(left), whole(static_cast<double>(top) + 2), whole(width), whole(static_cast<double>(height) - 2));
}

// ---- the edit ----

void CTextEditor::Reset(const CPropertyRef& property, CEditorListener* listener) {
  const auto box = Box();
  if (!box) return;
  // The listener is held as a weak link. Without a listener the link is empty, and Commit then
  // does nothing.
  listener_ = listener ? listener->Link() : WeakLink<CEditorListener>();
  box->SetText(u"");
  if (!property) return;
  try {
    // If setting the colors fails, the box keeps the colors it had.
    box->SetColors(property->BackColor(), property->ForeColor());
  } catch (const std::exception&) {
  }
  // Every setting is read anew, so nothing carries over from the row edited before.
  auto param = [&](const char16_t* name) {
    // A parameter that throws reads as empty, which gives 0 or false below.
    try {
      return property->GetEditorParam(name);
    } catch (const std::exception&) {
      return std::u16string();
    }
  };
  Settings s;
  if (property->EditorType() != zkNumberEditor) {
    s.minLength = WholeParam(param(u"MinLength"));
    s.maxLength = WholeParam(param(u"MaxLength"));
    // A maximum below the minimum, or a maximum of 0 or less, sets no limit: MinLength 5 with
    // MaxLength 3 gives 0.
    box->SetLengthLimit(s.maxLength < s.minLength ? 0 : std::max(0, s.maxLength));
    box->SetIBeam();
  } else {
    s.numberMode = true;
    s.allowFloatingPoint = SwitchParam(param(u"AllowFloatingPoint"));
    s.allowNegative = SwitchParam(param(u"AllowNegative"));
    s.enableMinValueCheck = SwitchParam(param(u"EnableMinValueCheck"));
    // Bounds are read only when their check is on and otherwise stay 0; values beyond a float
    // become infinities.
    if (s.enableMinValueCheck) s.minValue = SingleOrInfinity(NumberParam(param(u"MinValue")));
    s.enableMaxValueCheck = SwitchParam(param(u"EnableMaxValueCheck"));
    if (s.enableMaxValueCheck) s.maxValue = SingleOrInfinity(NumberParam(param(u"MaxValue")));
    // Number mode has no length limit.
    box->SetLengthLimit(0);
  }
  // Assigned only here, after every parameter is read; the early return for a null property leaves
  // the previous settings in place.
  s_ = s;
  box->SetLeftMargin(2);
}

std::optional<std::u16string> CTextEditor::Check(const Settings& s, std::u16string_view text, char16_t separator) {
  const std::u16string_view t = Trim(text);
  if (!s.numberMode) {
    // Length is counted in UTF-16 units of the trimmed text. A text that is too long gives an
    // empty message, which Commit turns into its default one.
    if (static_cast<int64_t>(t.size()) < s.minLength) return u"Entered text is too small in length";
    if (s.maxLength > 0 && static_cast<int64_t>(t.size()) > s.maxLength) return u"";
    return std::nullopt;
  }
  const size_t dot = t.find(u'.');
  // A point is refused when floats are off, and a second point is always refused.
  if (dot != std::u16string_view::npos && (!s.allowFloatingPoint || t.find(u'.', dot + 1) != std::u16string_view::npos))
    return u"";
  const size_t minus = t.find(u'-');
  // A minus is refused with a message when negatives are off, and with an empty message anywhere
  // but the first place.
  if (minus != std::u16string_view::npos) {
    if (!s.allowNegative) return u"Negative value is not permitted";
    if (minus != 0) return u"";
  }
  const std::optional<double> read = ReadNumber(t);
  if (!read) return u"";  // beyond a double: never stored as an infinity
  // The number is compared as a float against the float bounds, so 1e39 becomes infinity and fails
  // any enabled maximum.
  const float v = SingleOrInfinity(*read);
  // The bound is printed with '.' replaced by the given separator: a minimum of 1.5 with ',' gives
  // "Entered value is less than 1,5".
  auto bound = [&](float b) {
    std::u16string out = Variant(b).toText();
    for (char16_t& c : out)
      if (c == u'.') c = separator;
    return out;
  };
  if (s.enableMinValueCheck && v < s.minValue) return u"Entered value is less than " + bound(s.minValue);
  if (s.enableMaxValueCheck && v > s.maxValue) return u"Entered value is greater than " + bound(s.maxValue);
  return std::nullopt;
}

bool CTextEditor::ValidateText() {
  // Cleared first, so a passing check or a missing box leaves no message.
  message_.clear();
  const auto box = Box();
  if (!box) return true;
  const std::optional<std::u16string> refusal = Check(s_, box->Text(), box->DecimalSeparator());
  if (!refusal) return true;
  message_ = *refusal;
  return false;
}

void CTextEditor::Commit() {
  CEditorListener* listener = listener_.get();
  if (!listener) return;
  // A refusal throws before NotifyCommit runs, and an empty message becomes "Invalid property
  // value.".
  if (!ValidateText())
    throw AutomationError(err::InvalidPropertyValue, u"ZkProp", message_.empty() ? u"Invalid property value." : message_);
  listener->NotifyCommit(this);
}

void CTextEditor::Cancel() {
  if (CEditorListener* listener = listener_.get()) listener->NotifyCancel(this);
}

void CTextEditor::KeyPress(int16_t& keyAscii) {
  const auto box = Box();
  if (!box) return;
  // 13 is Enter and 27 is Escape; Enter on an unchanged text cancels instead of committing.
  if (keyAscii == 13 || keyAscii == 27) {
    if (keyAscii == 13 && box->IsModified())
      Commit();  // a refusal leaves at once: the key stays, the focus stays
    else
      Cancel();
    keyAscii = 0;
    box->FocusContainer();
    return;
  }
  // Digits and backspace (8) always pass, and in text mode every other character does too.
  if ((keyAscii >= '0' && keyAscii <= '9') || keyAscii == 8) return;
  if (!s_.numberMode) return;
  const std::u16string text = box->Text();
  const int32_t start = box->SelStart(), length = box->SelLength();
  // The selected part of the text; it is empty when nothing is selected or the start lies past the
  // end.
  const std::u16string_view selected =
      start >= 0 && length > 0 && static_cast<size_t>(start) < text.size()
          ? std::u16string_view(text).substr(static_cast<size_t>(start), static_cast<size_t>(length))
          : std::u16string_view();
  if (keyAscii == '.') {
    // A point passes only when floats are allowed and either the text has no point yet or the
    // selection, which the key replaces, holds it.
    if (!s_.allowFloatingPoint ||
        !(selected.find(u'.') != std::u16string_view::npos || text.find(u'.') == std::u16string::npos))
      keyAscii = 0;
    return;
  }
  if (keyAscii == '-') {
    // A minus passes only when negatives are allowed and the caret or selection starts at 0. With
    // no selection and a leading minus already there it is refused, so in "-5" a minus at caret 0
    // is refused but with "-5" selected whole it is taken.
    if (!s_.allowNegative || start != 0)
      keyAscii = 0;
    else if (length <= 0 && !text.empty() && text[0] == u'-')
      keyAscii = 0;
    return;
  }
  // Any other character is discarded in number mode.
  keyAscii = 0;
}

}  // namespace zkprop
