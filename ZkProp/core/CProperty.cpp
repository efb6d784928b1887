/*
 * Implements one property's behaviour. The notifying setters store only a real change and report
 * it through NotifyChange. The colour getters fall back to the grid's colours. The value setters
 * first decide whether a new value counts as a change; WriteBack then pushes it to the bound
 * source object's member, reads it back and notifies. FormattedText builds the displayed value
 * from the editor type, the list items and the editor parameters. Parameters are looked up on the
 * property first, then on the grid. Failures in the grid's handlers are swallowed, but a source
 * object's refusal is rethrown after the notification.
 */
#include "CProperty.h"

#include <cstdio>
#include <exception>
#include <optional>

#include "automation/AutomationError.h"
#include "automation/Numbers.h"
#include "automation/TypeInfo.h"

namespace zkprop {

using namespace px::automation;

namespace {
constexpr const char16_t* kLibrary = u"ZkProp";
}

CProperty::CProperty() = default;

void CProperty::init(WeakLink<GridOwner> owner, std::u16string name, const Variant& value, const ObjectRef& source,
                     bool autoUpdate, int32_t editorType, bool readOnly) {
  owner_ = std::move(owner);
  listItems_ = std::make_unique<CListItems>();
  // The name is copied into both the display name and the source member; SetName later changes
  // only the display name, so a by-value write-back still uses the member name given here.
  name_ = name;
  sourceMember_ = std::move(name);
  editorType_ = editorType;
  readOnly_ = readOnly;
  pictureMaskColor_ = 0xFFFFFF;
  value_ = value;
  // A null source leaves source_ unchanged; source_ is weak, so the property does not keep its
  // source alive.
  if (source) source_ = source;
  autoUpdate_ = autoUpdate;
}

void CProperty::NotifyChange(const std::u16string& attribute) {
  GridOwner* owner = owner_.get();
  if (!owner) return;
  // The strong reference keeps the property alive while a handler runs, even if that handler
  // removes it from the collection.
  const auto self = std::static_pointer_cast<CProperty>(weak_from_this().lock());
  if (!self) return;
  try {
    owner->PropertyChanged(self);
    // The owner is checked again because the first handler may have let the grid go.
    if (owner_.get()) owner->PropertyChangedEx(self, attribute);
  } catch (const std::exception&) {
    // A listener's failure never reaches the one who changed the property.
  }
}

#define ZK_NOTIFYING_SETTER(Fn, field, Type, Attr) \
  void CProperty::Fn(Type v) {                     \
    if (field == v) return;                        \
    field = v;                                     \
    NotifyChange(Attr);                            \
  }
ZK_NOTIFYING_SETTER(SetBold, bold_, bool, u"Bold")
ZK_NOTIFYING_SETTER(SetItalic, italic_, bool, u"Italic")
ZK_NOTIFYING_SETTER(SetBackColor, backColor_, OLE_COLOR, u"BackColor")
ZK_NOTIFYING_SETTER(SetForeColor, foreColor_, OLE_COLOR, u"ForeColor")
ZK_NOTIFYING_SETTER(SetAppearance, appearance_, int32_t, u"Appearance")
ZK_NOTIFYING_SETTER(SetReadOnly, readOnly_, bool, u"ReadOnly")
ZK_NOTIFYING_SETTER(SetCustomDraw, customDraw_, bool, u"CustomDraw")
ZK_NOTIFYING_SETTER(SetHelpContext, helpContext_, int32_t, u"HelpContext")
ZK_NOTIFYING_SETTER(SetVisible, visible_, bool, u"Visible")
ZK_NOTIFYING_SETTER(SetPictureMaskColor, pictureMaskColor_, OLE_COLOR, u"PictureMaskColor")
ZK_NOTIFYING_SETTER(SetUnicode, unicode_, bool, u"Unicode")
ZK_NOTIFYING_SETTER(SetPicture, picture_, PictureRef, u"Picture")
#undef ZK_NOTIFYING_SETTER

#define ZK_TEXT_SETTER(Fn, field, Attr)     \
  void CProperty::Fn(std::u16string_view v) { \
    if (field == v) return;                 \
    field = std::u16string(v);              \
    NotifyChange(Attr);                     \
  }
ZK_TEXT_SETTER(SetName, name_, u"Name")
ZK_TEXT_SETTER(SetHelp, help_, u"Help")
ZK_TEXT_SETTER(SetFormat, format_, u"Format")
ZK_TEXT_SETTER(SetHelpFile, helpFile_, u"HelpFile")
#undef ZK_TEXT_SETTER

OLE_COLOR CProperty::BackColor() const {
  if (backColor_ != kNoColor) return backColor_;
  const GridOwner* owner = owner_.get();
  return owner ? owner->PropertyBackColor() : 0;
}

OLE_COLOR CProperty::ForeColor() const {
  if (foreColor_ != kNoColor) return foreColor_;
  const GridOwner* owner = owner_.get();
  return owner ? owner->PropertyForeColor() : 0;
}

void CProperty::WriteBack(bool byReference, const std::u16string& member) {
  // The member is read back also when it refused the value, so the property
  // holds what the source holds; only a member that cannot be read keeps the
  // assigned value. The notification still goes out, and the source's refusal
  // reaches the caller afterwards.
  std::exception_ptr failure;
  if (autoUpdate_) {
    if (const ObjectRef source = source_.lock()) {
      try {
        // By reference uses SetMember; by value uses LetByName.
        if (byReference)
          source->SetMember(member, value_);
        else
          LetByName(*source, member, value_);
      } catch (const AutomationError&) {
        failure = std::current_exception();
      }
      try {
        value_ = source->GetMember(member);
      } catch (const AutomationError&) {
      }
    }
  }
  NotifyChange(u"Value");
  if (failure) std::rethrow_exception(failure);
}

void CProperty::SetValue(const Variant& v) {
  if (v.isObject()) return SetValueRef(v);
  // Any value over Null is a change. Otherwise only a comparison that gives False counts as a
  // change, and a comparison that throws counts as one too.
  bool changed = value_.isNull();
  if (!changed) {
    try {
      changed = Equals(v, value_) == Tri::False;
    } catch (const AutomationError&) {
      changed = true;
    }
  }
  if (!changed) return;
  value_ = v;
  WriteBack(false, sourceMember_);
}

void CProperty::SetValueOrNull(const Variant& v) {
  // Only Null over a value that is not Null takes the direct path.
  if (!v.isNull() || value_.isNull()) return SetValue(v);
  value_ = v;
  WriteBack(false, sourceMember_);
}

void CProperty::SetValueRef(const Variant& v) {
  if (!v.isObject()) return SetValue(v);
  // An old value that is not an object becomes Nothing, so the identity test compares two objects.
  if (!value_.isObject()) value_ = Variant::Nothing();
  if (IsSameObject(v, value_)) {
    NotifyChange(u"Value");
    return;
  }
  value_ = v;
  // A by-reference write-back targets the current display name, not sourceMember_.
  WriteBack(true, name_);
}

int32_t CProperty::EditorType() {
  if (editorType_ == zkBooleanEditor) {
    CListItems& items = ListItems();
    // The list is rebuilt on each read so that changed True/False parameters show; an empty
    // parameter falls back to "True" or "False".
    items.Clear();
    std::u16string t = GetEditorParam(u"True"), f = GetEditorParam(u"False");
    if (t.empty()) t = u"True";
    if (f.empty()) f = u"False";
    try {
      items.Add(std::move(t), true);
      items.Add(std::move(f), false);
    } catch (const AutomationError&) {
      // Both texts the same (without case): the list keeps the first.
    }
  }
  return editorType_;
}

CListItems& CProperty::ListItems() {
  if (!listItems_) listItems_ = std::make_unique<CListItems>();
  return *listItems_;
}

std::u16string CProperty::FormattedText() {
  auto param = [&](const char16_t* name, const char16_t* fallback) {
    std::u16string p = GetEditorParam(name);
    return p.empty() ? std::u16string(fallback) : p;
  };
  if (value_.isObject()) {
    const ObjectRef obj = value_.object();
    // A Nothing object shows the NoPicturePrompt parameter, or "(none)", under the picture editor
    // and an empty text otherwise.
    if (!obj) return editorType_ == zkPictureEditor ? param(u"NoPicturePrompt", u"(none)") : std::u16string();
    if (editorType_ == zkPictureEditor) {
      const auto pic = std::dynamic_pointer_cast<px::automation::Picture>(obj);
      // A picture whose Type is 0 counts as no picture.
      return pic && pic->Type() != 0 ? param(u"PicturePrompt", u"(Picture)") : param(u"NoPicturePrompt", u"(none)");
    }
    if (editorType_ == zkListEditor) {
      std::u16string text;
      for (const auto& item : ListItems())
        if (item->Value().isObject() && item->Value().object() == obj) text = item->Text();
      return text;
    }
    try {
      return value_.toText();
    } catch (const AutomationError&) {
      return u"";
    }
  }
  std::u16string text;
  // The picture editor shows the no-picture prompt when the value is not an object, even for Empty
  // or Missing.
  if (editorType_ == zkPictureEditor) text = param(u"NoPicturePrompt", u"(none)");
  if (value_.isEmpty() || value_.isMissing()) return text;
  if (editorType_ == zkListEditor) {
    const CListItem* match = nullptr;
    for (const auto& item : ListItems()) {
      try {
        // The last equal item wins and comparisons that throw are skipped; a match with empty text
        // falls back to the value's own text.
        if (Equals(item->Value(), value_) == Tri::True) match = item.get();
      } catch (const AutomationError&) {
      }
    }
    if (match && !match->Text().empty()) return match->Text();
    try {
      return value_.toText();
    } catch (const AutomationError&) {
      return u"";
    }
  }
  text = px::automation::Format(value_, format_);
  if (editorType_ == zkBooleanEditor) {
    bool truth = false;
    try {
      truth = value_.toBool();
    } catch (const AutomationError&) {
    }
    // The True/False parameter replaces the formatted text only when it is set; a value that
    // cannot convert counts as False.
    std::u16string p = GetEditorParam(truth ? u"True" : u"False");
    if (!p.empty()) text = std::move(p);
  } else if (editorType_ == zkColorEditor && format_.empty() && !value_.isNull()) {
    try {
      const double d = RoundHalfEven(value_.toDouble());
      // The range accepts both signed and unsigned 32-bit values: 255 gives "&H000000FF&" and -1
      // gives "&HFFFFFFFF&". An overflow is caught, so the formatted text stays.
      if (!(d >= -2147483648.0 && d <= 4294967295.0)) Raise(err::Overflow, kLibrary);
      const auto bits = static_cast<uint32_t>(static_cast<int64_t>(d));
      char buf[16];
      std::snprintf(buf, sizeof buf, "&H%08X&", bits);
      text = Widen(buf);
    } catch (const AutomationError&) {
    }
  }
  return text;
}

std::u16string CProperty::ParamKey(std::u16string_view name) const {
  const std::u16string_view trimmed = Trim(name);
  if (trimmed.empty()) Raise(err::InvalidKey, kLibrary);
  // The name " true " becomes "EDPARAM_TRUE".
  return u"EDPARAM_" + UpperCase(trimmed);
}

void CProperty::SetEditorParam(std::u16string_view name, std::u16string value) {
  editorParams_.insert_or_assign(ParamKey(name), std::move(value));
}

std::u16string CProperty::GetEditorParam(std::u16string_view name) const {
  const std::u16string key = ParamKey(name);
  // An empty stored parameter counts as unset and falls through to the grid.
  if (const auto it = editorParams_.find(key); it != editorParams_.end() && !it->second.empty()) return it->second;
  if (GridOwner* owner = owner_.get()) {
    try {
      // The grid receives the editor type and the trimmed name, not the prefixed key.
      return owner->GetEditorParam(editorType_, Trim(name));
    } catch (const std::exception&) {
    }
  }
  return u"";
}

void CProperty::RemoveEditorParam(std::u16string_view name) { editorParams_.erase(ParamKey(name)); }

void CProperty::ReplaceInCategory(std::u16string_view find, std::u16string_view replacement) {
  // An empty pattern would match at the same position without end.
  if (find.empty()) return;
  std::u16string out;
  size_t at = 0;
  // Matches are replaced left to right without overlap: category "A_A_A" with find "A_A" and
  // replacement "X" gives "X_A".
  for (size_t hit; (hit = category_.find(find, at)) != std::u16string::npos; at = hit + find.size()) {
    out.append(category_, at, hit - at);
    out.append(replacement);
  }
  out.append(category_, at, std::u16string::npos);
  // Only the category text changes; nothing is notified and the internal key stays the same.
  category_ = std::move(out);
}

void CProperty::SetSourceObject(const ObjectRef& source) {
  if (source) source_ = source;
}

}  // namespace zkprop
