// The object loader: an automation object's readable, browsable members become
// rows, each with a category the object gives, an editor chosen from the
// member's type and a read-only flag from writing the member's own value back.
// Object-valued members are loaded beneath their rows down to InspectionDepth.
// A failing step is logged where the loader says so and the next step runs.
#include <algorithm>
#include <array>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "Cp1252.h"
#include "LockRefreshScope.h"
#include "PropertyGridCore.h"

namespace zkprop {

using namespace px::automation;

namespace {

// The names of the standard category numbers -1 to -11.
constexpr std::array<const char16_t*, 11> kStandardCategories = {
    u"Nil", u"Misc", u"Font", u"Position", u"Appearance", u"Behavior", u"Data", u"List", u"Text", u"Scale", u"DDE"};

// What a failing step of a host's object or handler reports: an automation
// error's description and number, any other exception's text with number 0.
struct Failure {
  std::u16string description;
  int32_t number = 0;
};

// Returns nothing when the step finishes, so `if (Try(...))` holds exactly when it threw. The
// AutomationError handler comes first so that the error's own number is kept. Anything not caught
// by these two handlers leaves Try.
template <class F>
std::optional<Failure> Try(F&& step) {
  try {
    step();
    return std::nullopt;
  } catch (const AutomationError& e) {
    return Failure{e.description(), e.number()};
  } catch (const std::exception& e) {
    // what() is taken as UTF-8 and converted, and the number is fixed at 0 because a plain
    // exception carries none.
    return Failure{px::utf8_to_utf16(e.what()), 0};
  }
}

// The editor a member's type gives, with what the row gets besides.
struct EditorChoice {
  // With every flag false and no enumeration, the default is what a failed type read falls back to
  // in SetEditorForMember.
  int32_t editorType = zkTextEditor;
  bool allowNegative = false;
  bool allowFloatingPoint = false;
  bool pictureFilter = false;
  TypeDescriptionRef enumeration;
};

// A variant type of 0 with a user type picks the editor from the type description; anything else
// goes through the numeric switch. The type's kind is checked before its name, so an enum type
// named "Picture" still gets the list editor. Names are compared upper-cased, so "Font" and "font"
// both give the font editor.
EditorChoice ChooseEditor(int32_t varType, const TypeDescriptionRef& userType) {
  EditorChoice c;
  // A variant type of 0 with no user type falls to the switch, where 0 reaches the default case
  // and gets the custom dialog.
  if (varType == 0 && userType) {
    const std::u16string name = UpperCase(userType->name);
    if (userType->kind == kTypeEnum) {
      c.editorType = zkListEditor;
      c.enumeration = userType;
    } else if (name == u"FONT") {
      c.editorType = zkFontEditor;
    } else if (name == u"PICTURE") {
      c.editorType = zkPictureEditor;
      c.pictureFilter = true;
    } else {
      c.editorType = zkCustomDialog;
    }
    return c;
  }
  // Example: 4 gives a number editor that takes negatives and fractions, 17 gives a number editor
  // with neither flag set, and 12 falls to the custom dialog.
  switch (varType) {
    case 2: case 3: case 14: case 16: case 20: case 22:
      c.editorType = zkNumberEditor;
      c.allowNegative = true;
      break;
    case 4: case 5:
      c.editorType = zkNumberEditor;
      c.allowNegative = c.allowFloatingPoint = true;
      break;
    case 17: case 18: c.editorType = zkNumberEditor; break;
    case 7: c.editorType = zkDateEditor; break;
    case 8: c.editorType = zkTextEditor; break;
    case 11: c.editorType = zkBooleanEditor; break;
    case 19: c.editorType = zkColorEditor; break;
    default: c.editorType = zkCustomDialog; break;
  }
  return c;
}

// Reads a member's type once: the variant type and, for a user type, the type it names.
std::optional<Failure> ReadMemberType(const MemberDescription& member, EditorChoice& choice) {
  // If VarType or UserType throws, the assignment never runs, so the caller's choice keeps
  // whatever it held before the call.
  return Try([&] {
    const int32_t varType = member.VarType();
    const TypeDescriptionRef userType = varType == 0 ? member.UserType() : nullptr;
    choice = ChooseEditor(varType, userType);
  });
}

bool IsBrowsable(const MemberDescription& member) {
  // The member is dropped only when some attribute equals "nonbrowsable", compared without regard
  // to case. If a read fails after such a match, the false that was already set stays.
  bool browsable = true;
  // Attribute strings that cannot be read let the member through.
  Try([&] {
    for (const std::u16string& a : member.Attributes())
      if (EqualsNoCase(a, u"nonbrowsable")) browsable = false;
  });
  return browsable;
}

bool TakesParameters(const MemberDescription& member) {
  bool takes = false;
  // A failed count leaves the flag false, so a member whose parameters cannot be counted is still
  // listed.
  Try([&] { takes = member.ParameterCount() > 0; });
  return takes;
}

}  // namespace

// The running load, or a new one: InspectObject called on its own gets the
// same limits as a whole load.
class PropertyGridCore::ObjectLoadScope {
 public:
  // A fresh scope, or one opened when no load is running, installs its own counters. Otherwise it
  // shares the running load, so a nested InspectObject adds to the same row count and level.
  ObjectLoadScope(PropertyGridCore& grid, bool fresh) : grid_(grid), saved_(grid.objectLoad_) {
    if (fresh || !saved_) grid_.objectLoad_ = &own_;
    load_ = grid_.objectLoad_;
  }
  // The pointer is restored in the destructor body, before own_ is destroyed, so objectLoad_ never
  // points at a dead load.
  ~ObjectLoadScope() { grid_.objectLoad_ = saved_; }
  ObjectLoadScope(const ObjectLoadScope&) = delete;
  ObjectLoadScope& operator=(const ObjectLoadScope&) = delete;
  ObjectLoad& load() { return *load_; }

 private:
  PropertyGridCore& grid_;
  ObjectLoad* saved_;
  ObjectLoad own_;
  ObjectLoad* load_;
};

// The fresh scope starts the row count, level and logged flags anew for each call. Each of the
// three steps runs even if an earlier one failed. The result is always true.
bool PropertyGridCore::LoadObjectProperties(const ObjectRef& object, bool clear, bool autoUpdate) {
  ObjectLoadScope load(*this, true);
  LockRefreshScope lock(*this);
  // The top object has no parent row and is loaded down to the control's InspectionDepth setting.
  Try([&] { InspectObject(nullptr, object, clear, autoUpdate, settings_.InspectionDepth); });
  Try([&] { UpdateEditorFonts(); });
  Try([&] { UpdateVisibleNodes(); });
  return true;
}

void PropertyGridCore::DebugLine(const std::u16string& line) {
  if (site_) site_->DebugLog(line);
}

// With no load running this is never full. Once rows reach kMaxLoadedRows the limit is logged a
// single time per load, because the full flag is set the first time.
bool PropertyGridCore::ObjectLoadFull() {
  ObjectLoad* load = objectLoad_;
  if (!load || load->rows < kMaxLoadedRows) return false;
  if (!load->full) {
    load->full = true;
    DebugLine(u"ERR_INSPECTLIMIT : " + Utils::Decimal(kMaxLoadedRows) + u" rows");
  }
  return true;
}

void PropertyGridCore::CountLoadedRow() {
  if (objectLoad_) ++objectLoad_->rows;
}

void PropertyGridCore::InspectBeneath(const CPropertyRef& row, const ObjectRef& object, int32_t depth) {
  // Example: depth 1, the default InspectionDepth, loads nothing beneath a row, while depth 2
  // loads one level of the object's members under it.
  if (!row || !object || depth - 1 <= 0) return;
  // level counts the InspectObject calls currently active, so this bounds the nesting even when
  // depth is large. Only the first refusal in a load is logged.
  if (ObjectLoad* load = objectLoad_; load && load->level >= kMaxInspectLevels) {
    if (!load->depthLogged) {
      load->depthLogged = true;
      DebugLine(u"ERR_INSPECTLIMIT : depth " + Utils::Decimal(kMaxInspectLevels));
    }
    return;
  }
  // Children never clear the grid, and they are added with autoUpdate on whatever the top call
  // asked.
  Try([&] { InspectObject(row, object, false, true, depth - 1); });
}

void PropertyGridCore::ClearForObjectLoad() {
  // The active editor is hidden and cancelled before the rows are cleared below. Each of these
  // steps is tried on its own.
  if (const CEditorRef editor = activeEditor_) {
    Try([&] { editor->SetVisible(false); });
    Try([&] { editor->Cancel(); });
  }
  if (m_RecordSet) {
    Try([&] { UnbindRecordset(); });
    if (settings_.RecordsetToolbar == zkAutomatic) {
      // The strip is hidden (height 0) and the rows reach down to the bottom again.
      Try([&] { UpdateEditorFonts(); });
      Try([&] { LayoutRecordsetToolbar(); });
      Try([&] { LayoutTabContainer(); });
    } else {
      // The strip that stays shows no recordset: an empty box, " of " and four enabled buttons.
      Try([&] {
        m_bRecordNumberShown = true;
        SetRecordNumberText(u"");
        SetRecordCountCaption(u" of ");
        for (int i = 0; i < 4; ++i) SetRecordButtonEnabled(i, true);
        LayoutRecordsetToolbar();
        RefreshRecordsetToolbar();
      });
    }
  }
  // Clearing comes last, after the editor and recordset steps, and runs even if any of them
  // failed.
  Try([&] { properties_.Clear(); });
}

bool PropertyGridCore::InspectObject(const CPropertyRef& parent, const ObjectRef& anObject, bool clear,
                                     bool autoUpdate, int32_t depth) {
  // A depth of 0 or less adds nothing but still counts as success.
  if (depth <= 0) return true;
  ObjectLoadScope scope(*this, false);
  ObjectLoad& load = scope.load();
  // Leave undoes this increment on every return below, the early ones included, so the level
  // always matches the calls still running.
  ++load.level;
  struct Leave {
    ObjectLoad& load;
    ~Leave() { --load.level; }
  } leave{load};

  if (clear) ClearForObjectLoad();

  // A control as its form holds it is inspected through the control inside.
  const bool isControl = dynamic_cast<IControlExtender*>(anObject.get()) != nullptr;
  ObjectRef inspected = anObject;
  if (isControl) {
    Try([&] {
      const Variant inner = anObject->GetMember(u"object");
      // Only a non-null object member replaces the control. Otherwise the control itself is
      // inspected.
      if (inner.isObject() && inner.object()) inspected = inner.object();
    });
  }
  if (!inspected) return true;

  const TypeDescriptionRef info = GetInterfaceInfo(inspected);
  if (!info) return true;
  // Members are listed from a dispatch description, or from the dispatch view of a dual one. A
  // description with neither adds nothing.
  const TypeDescriptionRef listed = info->kind == kTypeDispatch ? info : info->dispatchView;
  if (!listed) return true;
  int32_t locale = 0;
  // If the library is already gone, locale 0 is passed to the category lookup.
  if (const TypeLibraryRef library = info->library.lock()) locale = library->locale;
  // A copy: a host's handler may change the object's description while the rows are added.
  const std::vector<MemberDescription> members = listed->members;
  const std::vector<FilteredMember> filtered = FilterMembers(members);
  // Each name's first property get.
  std::unordered_map<std::u16string_view, const MemberDescription*> gets;
  for (const MemberDescription& m : members)
    if (m.invokeKind == kInvokeGet) gets.try_emplace(m.name, &m);

  for (const FilteredMember& item : filtered) {
    // Reaching the row limit ends the whole object, so standard properties are not added for a
    // control either.
    if (ObjectLoadFull()) return true;
    if (item.hidden) continue;
    const int32_t kinds = item.invokeKinds;
    // Only these four values pass. Each has the bit valued 2 set, the bit valued 1 clear, and
    // nothing above 8.
    if (kinds != 2 && kinds != 6 && kinds != 10 && kinds != 14) continue;
    const auto get = gets.find(item.name);
    if (get == gets.end()) continue;
    const MemberDescription& member = *get->second;
    if (!IsBrowsable(member) || TakesParameters(member)) continue;

    std::u16string category;
    // GetCategoryName returns -1 for the standard "Nil" category, so members mapped there get no
    // row.
    if (GetCategoryName(inspected, member, locale, category) == -1) continue;
    int32_t editorType = GetEditorTypeForMember(member);
    // The read-only test, the value read and the row all go through anObject, the object as
    // passed, while the members are listed from inspected.
    const bool readOnly = IsMemberReadOnly(anObject, item.name, kinds);
    bool cancel = false;
    // The handler may change the category and the editor type or cancel the row. If it fails,
    // whatever it had set so far is used.
    Try([&] { RaiseAddingProperty(item.name, category, editorType, cancel); });
    if (cancel) continue;

    // The row's key: its parent's key, "_" and its name, in capitals.
    std::u16string key;
    if (parent) {
      key.reserve(parent->Key().size() + 1 + item.name.size());
      key.append(parent->Key()).push_back(u'_');
    }
    key.append(item.name);
    for (char16_t& c : key) c = UpperCase(c);
    Variant value;
    // A member whose value cannot be read gets no row.
    if (Try([&] { value = anObject->GetMember(item.name); })) continue;
    // A handler may have removed the parent row: nothing goes beneath a row that left the grid.
    if (parent && properties_.ItemByInternalKey(parent->InternalKey()) != parent) continue;
    CPropertyRef row;
    // A failed add or a null row is skipped and not counted toward the limit.
    if (Try([&] {
          row = properties_.AddProperty(parent, item.name, value, category, key, anObject, autoUpdate,
                                        editorType, u"", readOnly);
        }) ||
        !row)
      continue;
    CountLoadedRow();
    Try([&] { row->SetUnicode(false); });
    // Rows beneath are added before this row's help and editor are applied.
    if (value.isObject()) InspectBeneath(row, value.object(), depth);
    ApplyMemberInfo(member, row);
  }

  // Standard properties follow the member rows, and only when the loop was not stopped by the row
  // limit.
  if (isControl) AddStandardProperties(anObject, autoUpdate, depth);
  return true;
}

// Dispatch descriptions, and null ones, are returned as given. Any other description is replaced
// by the type of the same name in the registered library matching its id, version and locale.
// Anything missing, or any exception, gives null.
TypeDescriptionRef PropertyGridCore::GetInterfaceInfo(const ObjectRef& object) {
  try {
    auto* source = dynamic_cast<ITypeInfoSource*>(object.get());
    if (!source) return nullptr;
    const TypeDescriptionRef info = source->TypeInfo();
    if (!info || info->kind == kTypeDispatch) return info;
    const TypeLibraryRef library = info->library.lock();
    if (!library) return nullptr;
    const TypeLibraryRef registered = FindTypeLibrary(library->id, library->major, library->minor, library->locale);
    if (!registered) return nullptr;
    const auto it = registered->types.find(info->name);
    return it == registered->types.end() ? nullptr : it->second;
  } catch (const std::exception&) {
    return nullptr;
  }
}

int32_t PropertyGridCore::GetCategoryName(const ObjectRef& object, const MemberDescription& member, int32_t locale,
                                          std::u16string& category) {
  const int32_t id = member.memberId;
  // These member ids always go to "Misc" with number 0, without asking the object.
  if ((id >= -555 && id <= -500) || id == 1550 || id == 1551) {
    category = u"Misc";
    return 0;
  }
  auto* categorizer = dynamic_cast<ICategorizeProperties*>(object.get());
  // Without a categorizer the category is left as the caller passed it: empty in InspectObject.
  if (!categorizer) return 0;
  const auto log = [&](const Failure& f) {
    DebugLine(u"ERR_GETCATNAME : " + member.name + u" >> " + f.description + u", Err: " + Utils::Decimal(f.number) +
              u", Erl: 0\r\n");
  };
  int32_t number = 0;
  // A failed mapping is logged and leaves number 0, which then goes to GetCategoryName as a custom
  // number.
  if (const auto f = Try([&] { number = categorizer->MapPropertyToCategory(id); })) log(*f);
  if (number >= -11 && number <= -1) {
    // Example: -3 gives index 2, "Font"; -1 gives "Nil".
    category = kStandardCategories[static_cast<size_t>(-number - 1)];
  } else {
    category.clear();
    // Clearing first means a failed name lookup leaves the category empty.
    if (const auto f = Try([&] { category = categorizer->GetCategoryName(number, locale); })) log(*f);
  }
  return number;
}

// A type that cannot be read is logged with the member's name and falls back to the text editor.
int32_t PropertyGridCore::GetEditorTypeForMember(const MemberDescription& member) {
  EditorChoice choice;
  if (const auto f = ReadMemberType(member, choice)) {
    DebugLine(u"ERR_VARTYPESTR : " + member.name + u" : " + f->description + u":" + Utils::Decimal(f->number));
    return zkTextEditor;
  }
  return choice.editorType;
}

void PropertyGridCore::SetEditorForMember(const MemberDescription& member, const CPropertyRef& property) {
  if (!property) return;
  EditorChoice choice;
  if (const auto f = ReadMemberType(member, choice)) {
    // This log line carries no member name, and the choice falls back to the plain text editor
    // with no flags.
    DebugLine(u"ERR_VARTYPESTR : " + f->description + u":" + Utils::Decimal(f->number));
    choice = EditorChoice{};
  }
  if (choice.enumeration) {
    Try([&] { property->ListItems().Clear(); });
    // Each constant becomes an item "value - name" holding the value, e.g. constant Red = 2 gives
    // "2 - Red" with value 2. The list is cleared first so the items are not added twice.
    for (const EnumConstant& c : choice.enumeration->constants)
      Try([&] { property->ListItems().Add(Utils::Decimal(c.value) + u" - " + c.name, Variant(c.value)); });
  }
  if (choice.pictureFilter) Try([&] { property->SetEditorParam(u"Filter", kPictureFilter); });
  property->SetEditorType(choice.editorType);
  if (choice.allowFloatingPoint) Try([&] { property->SetEditorParam(u"AllowFloatingPoint", u"True"); });
  if (choice.allowNegative) Try([&] { property->SetEditorParam(u"AllowNegative", u"True"); });
}

void PropertyGridCore::ApplyMemberInfo(const MemberDescription& member, const CPropertyRef& property) {
  // Each help field is set in its own step, so one refused field does not stop the others or the
  // editor setup.
  if (!property) return;
  Try([&] { property->SetHelpFile(member.helpFile); });
  Try([&] { property->SetHelpContext(member.helpContext); });
  Try([&] { property->SetHelp(member.helpString); });
  SetEditorForMember(member, property);
}

void PropertyGridCore::RaiseAddingProperty(const std::u16string& name, std::u16string& category, int32_t& editorType,
                                           bool& cancel) {
  // Without an events sink the category, editor type and cancel flag stay as they came in.
  if (events_) events_->AddingProperty(name, category, editorType, cancel);
}

bool PropertyGridCore::IsStandardCategoryName(std::u16string_view name) {
  // The match is exact and case-sensitive against the eleven standard names.
  return std::any_of(kStandardCategories.begin(), kStandardCategories.end(),
                     [&](const char16_t* standard) { return name == standard; });
}

bool PropertyGridCore::IsMemberReadOnly(const ObjectRef& object, const std::u16string& name, int32_t kinds) {
  // A null object counts as read-only.
  if (!object) return true;
  // A settable member counts as writable only when its current value is an object and setting that
  // same object back succeeds. Any other value raises a type mismatch and so counts as read-only.
  if (kinds & kInvokeSet) {
    return Try([&] {
             const Variant held = object->GetMember(name);
             if (!held.isObject()) Raise(err::TypeMismatch, u"ZkProp");
             object->SetMember(name, held);
           })
        .has_value();
  }
  // A member that is not settable is read and then let back by name, and any failure there marks
  // it read-only.
  return Try([&] {
           const Variant value = object->GetMember(name);
           LetByName(*object, name, value);
         })
      .has_value();
}

}  // namespace zkprop
