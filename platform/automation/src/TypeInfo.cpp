/*
 * Keeps a process-wide registry of type libraries keyed by id, version and locale behind one
 * mutex, along with the type descriptions objects use for their members. InvokeMember passes gets
 * and sets straight to the object. For a let, it finds the let member in the object's TypeInfo and
 * converts the value to that member's type first. LetByName tries a plain LetMember and falls back
 * to that typed path. ReflectedObject builds its description as properties and methods are added,
 * calls stored callbacks, counts lets and sets, and throws errors configured per member.
 */
#include "automation/TypeInfo.h"

#include <algorithm>
#include <exception>
#include <mutex>

namespace px::automation {

namespace {

struct LibraryKey {
  std::u16string id;
  int16_t major, minor;
  int32_t locale;
  // The defaulted comparison orders keys by id, then major, minor and locale, as the map needs.
  auto operator<=>(const LibraryKey&) const = default;
};

struct Registry {
  std::mutex mutex;
  std::map<LibraryKey, TypeLibraryRef> libraries;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

[[noreturn]] void NotSupported() { Raise(err::NotSupported, u"InvokeMember"); }

}  // namespace

const std::vector<std::u16string>& MemberDescription::Attributes() const {
  if (attributesError) throw *attributesError;
  return attributes;
}
int32_t MemberDescription::ParameterCount() const {
  if (parameterCountError) throw *parameterCountError;
  return parameterCount;
}
int32_t MemberDescription::VarType() const {
  if (typeError) throw *typeError;
  return userType ? 0 : varType;
}
TypeDescriptionRef MemberDescription::UserType() const {
  if (typeError) throw *typeError;
  return userType;
}

TypeDescriptionRef TypeLibrary::Add(const TypeLibraryRef& self, TypeDescriptionRef type) {
  if (!type) return type;
  type->library = self;
  // Types are keyed by name, so adding a second type with the same name replaces the first.
  types[type->name] = type;
  return type;
}

void RegisterTypeLibrary(const TypeLibraryRef& library) {
  if (!library) return;
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  r.libraries[{library->id, library->major, library->minor, library->locale}] = library;
}

void UnregisterTypeLibrary(std::u16string_view id, int16_t major, int16_t minor, int32_t locale) {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  r.libraries.erase({std::u16string(id), major, minor, locale});
}

TypeLibraryRef FindTypeLibrary(std::u16string_view id, int16_t major, int16_t minor, int32_t locale) {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  const auto it = r.libraries.find({std::u16string(id), major, minor, locale});
  return it == r.libraries.end() ? nullptr : it->second;
}

std::vector<FilteredMember> FilterMembers(const std::vector<MemberDescription>& members) {
  std::vector<FilteredMember> out;
  std::map<std::u16string, size_t> at;
  for (size_t i = 0; i < members.size(); ++i) {
    const MemberDescription& m = members[i];
    // Members are merged by exact name in first-seen order. Invoke kinds are ORed, hidden is set
    // if any member is hidden, and the index keeps the first member, so a get and a let of "Size"
    // become one entry.
    auto [it, added] = at.try_emplace(m.name, out.size());
    if (added) out.push_back({m.name, 0, false, i});
    FilteredMember& f = out[it->second];
    f.invokeKinds |= m.invokeKind;
    f.hidden = f.hidden || m.hidden;
  }
  return out;
}

Variant InvokeMember(AutoObject& object, std::u16string_view name, int32_t kind, const Variant& value) {
  switch (kind) {
    case kInvokeGet:
      return object.GetMember(name);
    case kInvokeSet:
      object.SetMember(name, value);
      return {};
    case kInvokeLet:
      break;
    default:
      Raise(err::InvalidArgument, u"InvokeMember");
  }
  // Only lets need the description; objects without ITypeInfoSource, or with no type, raise
  // NotSupported.
  auto* source = dynamic_cast<ITypeInfoSource*>(&object);
  if (!source) NotSupported();
  const TypeDescriptionRef type = source->TypeInfo();
  if (!type) NotSupported();
  const auto& members = type->members;
  const auto let = std::find_if(members.begin(), members.end(), [&](const MemberDescription& m) {
    // The name must match exactly, unlike the EqualsNoCase lookups in StdFont and Picture.
    return m.name == name && (m.invokeKind & kInvokeLet);
  });
  if (let == members.end()) NotSupported();
  Variant typed;
  // The type code picks the conversion: 11 to Boolean, 2 and 3 to 16- and 32-bit integers, 4 and 5
  // to float and double, 7 to a date and 8 to text. Any other code, including 0 for user types,
  // passes the value unchanged.
  switch (let->VarType()) {
    case 11: typed = Variant(value.toBool()); break;
    case 2: typed = Variant(value.toInt16()); break;
    case 3: typed = Variant(value.toInt32()); break;
    case 4: typed = Variant(static_cast<float>(value.toDouble())); break;
    case 5: typed = Variant(value.toDouble()); break;
    case 7: typed = Variant(value.toDate()); break;
    case 8: typed = Variant(value.toText()); break;
    default: typed = value; break;
  }
  object.LetMember(name, typed);
  return {};
}

void LetByName(AutoObject& object, std::u16string_view name, const Variant& value) {
  try {
    object.LetMember(name, value);
    return;
  } catch (const std::exception&) {
    // The first error is kept so that, when the typed let also fails, the caller sees the original
    // failure rather than the second one.
    const std::exception_ptr first = std::current_exception();
    try {
      InvokeMember(object, name, kInvokeLet, value);
      return;
    } catch (const std::exception&) {
    }
    std::rethrow_exception(first);
  }
}

MemberDescription& ReflectedObject::AddProperty(std::u16string name, int32_t varType, Getter get, Setter let,
                                                Setter set, TypeDescriptionRef userType) {
  const int32_t id = nextId_++;
  // Re-adding a name replaces its accessors but appends further member descriptions.
  accessors_[name] = {std::move(get), let, set};
  auto add = [&](int32_t kind) -> MemberDescription& {
    MemberDescription m;
    m.name = name;
    m.memberId = id;
    m.invokeKind = kind;
    m.varType = userType ? 0 : varType;
    m.userType = userType;
    type_->members.push_back(std::move(m));
    return type_->members.back();
  };
  const size_t first = type_->members.size();
  add(kInvokeGet);
  if (let) add(kInvokeLet);
  if (set) add(kInvokeSet);
  // The returned reference points to the get entry inside the members vector and may be
  // invalidated when the vector grows.
  return type_->members[first];
}

MemberDescription& ReflectedObject::AddMethod(std::u16string name) {
  MemberDescription m;
  m.name = std::move(name);
  m.memberId = nextId_++;
  m.invokeKind = kInvokeMethod;
  type_->members.push_back(std::move(m));
  return type_->members.back();
}

TypeDescriptionRef ReflectedObject::TypeInfo() {
  if (typeInfoError) throw *typeInfoError;
  return type_;
}

Variant ReflectedObject::GetMember(std::u16string_view name) {
  const auto it = accessors_.find(std::u16string(name));
  if (it == accessors_.end() || !it->second.get) return AutoObject::GetMember(name);
  // A configured get error is thrown before the getter runs.
  if (const auto e = getErrors_.find(it->first); e != getErrors_.end()) throw e->second;
  return it->second.get();
}

void ReflectedObject::LetMember(std::u16string_view name, const Variant& value) {
  const auto it = accessors_.find(std::u16string(name));
  if (it == accessors_.end() || !it->second.let) return AutoObject::LetMember(name, value);
  // The count rises before any configured error is thrown, so failed lets are counted too.
  ++lets[it->first];
  if (const auto e = letErrors_.find(it->first); e != letErrors_.end()) throw e->second;
  it->second.let(value);
}

void ReflectedObject::SetMember(std::u16string_view name, const Variant& object) {
  const auto it = accessors_.find(std::u16string(name));
  if (it == accessors_.end() || !it->second.set) return AutoObject::SetMember(name, object);
  ++sets[it->first];
  it->second.set(object);
}

}  // namespace px::automation
