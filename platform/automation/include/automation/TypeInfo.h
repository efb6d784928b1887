// What describes an automation object: its type description (kind, name,
// members, enumeration constants, library, and for an interface that is no
// dispatch interface an optional dispatch view), the libraries registered in
// the process, the members filtered to one entry per name, the categorising
// and control-extender roles an object may offer, the typed write of a member
// and a builder with which a C++ class declares its members over functions.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "automation/AutomationError.h"
#include "automation/Variant.h"

namespace px::automation {

enum InvokeKind : int32_t { kInvokeMethod = 1, kInvokeGet = 2, kInvokeLet = 4, kInvokeSet = 8 };
enum TypeKind : int32_t { kTypeEnum = 0, kTypeInterface = 3, kTypeDispatch = 4 };

struct TypeDescription;
struct TypeLibrary;
using TypeDescriptionRef = std::shared_ptr<TypeDescription>;
using TypeLibraryRef = std::shared_ptr<TypeLibrary>;

// One member of a type. The attribute strings, the parameter count and the
// type are read through their accessors, which throw the failure a test
// scripted for them.
struct MemberDescription {
  std::u16string name;
  int32_t memberId = 0;
  int32_t invokeKind = kInvokeGet;
  std::vector<std::u16string> attributes;  // "nonbrowsable", "bindable", ...
  int32_t parameterCount = 0;
  int32_t varType = 0;              // the variant type number; 0 with a user type
  TypeDescriptionRef userType;      // the named type when varType is 0
  bool hidden = false;
  std::u16string helpString;
  std::u16string helpFile;
  int32_t helpContext = 0;
  std::optional<AutomationError> attributesError, parameterCountError, typeError;

  const std::vector<std::u16string>& Attributes() const;
  int32_t ParameterCount() const;
  // The variant type number and the user type (none for a variant type).
  int32_t VarType() const;
  TypeDescriptionRef UserType() const;
};

struct EnumConstant {
  std::u16string name;
  int32_t value = 0;
};

struct TypeDescription {
  int32_t kind = kTypeDispatch;
  std::u16string name;
  std::vector<MemberDescription> members;  // declaration order
  std::vector<EnumConstant> constants;     // an enumeration's, declaration order
  std::weak_ptr<TypeLibrary> library;
  TypeDescriptionRef dispatchView;         // an interface's dispatch view, or none
};

struct TypeLibrary {
  std::u16string id;
  int16_t major = 1;
  int16_t minor = 0;
  int32_t locale = 0;
  std::map<std::u16string, TypeDescriptionRef> types;  // by name
  // Adds a type to the library (its library link set); gives it back.
  TypeDescriptionRef Add(const TypeLibraryRef& self, TypeDescriptionRef type);
};

// The libraries registered in the process, by identifier, versions and locale.
// Registering the same four again replaces the entry.
void RegisterTypeLibrary(const TypeLibraryRef& library);
void UnregisterTypeLibrary(std::u16string_view id, int16_t major, int16_t minor, int32_t locale);
TypeLibraryRef FindTypeLibrary(std::u16string_view id, int16_t major, int16_t minor, int32_t locale);

// One entry per member name (compared exactly) in the order of each name's
// first member: the invoke kinds of that name OR-ed, hidden when any of its
// members is; `first` is the index of that name's first member.
struct FilteredMember {
  std::u16string name;
  int32_t invokeKinds = 0;
  bool hidden = false;
  size_t first = 0;
};
std::vector<FilteredMember> FilterMembers(const std::vector<MemberDescription>& members);

// What an object may offer beside IPropertySource (found with dynamic_cast).
class ITypeInfoSource {
 public:
  virtual ~ITypeInfoSource() = default;
  // The object's type description; none or a throw: no type information.
  virtual TypeDescriptionRef TypeInfo() = 0;
};

class ICategorizeProperties {
 public:
  virtual ~ICategorizeProperties() = default;
  virtual int32_t MapPropertyToCategory(int32_t memberId) = 0;
  // The name of a category in a locale; empty for none.
  virtual std::u16string GetCategoryName(int32_t category, int32_t locale) = 0;
};

// The mark of a control as its host form holds it: its members (through
// IPropertySource) are "object" (the control inside), the control's own and
// the standard ones the control has.
class IControlExtender {
 public:
  virtual ~IControlExtender() = default;
};

// A member called by name: kind 2 get, 8 set (through IPropertySource), 4 the
// typed let: the value converted to the type the object's description
// declares for that let (Boolean 11, 16-bit 2, 32-bit 3, Single 4, Double 5,
// Date 7, text 8; any other type as it is). The let fails (438) for an object
// without a description or without such a let; other kinds throw 5.
Variant InvokeMember(AutoObject& object, std::u16string_view name, int32_t kind, const Variant& value = {});

// A write by name: LetMember, and when that fails the typed let (InvokeMember
// kind 4). When both fail, the error of the first write reaches the caller.
void LetByName(AutoObject& object, std::u16string_view name, const Variant& value);

// A C++ class that declares its description: members over getter and setter
// functions, each of which a test can make fail. Objects of the class are read
// and written by name through these functions and describe themselves.
class ReflectedObject : public AutoObject, public ITypeInfoSource {
 public:
  using Getter = std::function<Variant()>;
  using Setter = std::function<void(const Variant&)>;

  // The description this object gives (its members are added by the calls below).
  TypeDescriptionRef Description() const { return type_; }
  void SetDescription(TypeDescriptionRef type) { type_ = std::move(type); }

  // A property: a get (varType or userType), and a let and/or a set when given.
  MemberDescription& AddProperty(std::u16string name, int32_t varType, Getter get, Setter let = {}, Setter set = {},
                                 TypeDescriptionRef userType = nullptr);
  // A method (never read as a property).
  MemberDescription& AddMethod(std::u16string name);
  // Makes the next reads, lets or sets of a member throw.
  void FailGet(std::u16string_view name, AutomationError e) { getErrors_.insert_or_assign(std::u16string(name), e); }
  void FailLet(std::u16string_view name, AutomationError e) { letErrors_.insert_or_assign(std::u16string(name), e); }

  TypeDescriptionRef TypeInfo() override;
  Variant GetMember(std::u16string_view name) override;
  void LetMember(std::u16string_view name, const Variant& value) override;
  void SetMember(std::u16string_view name, const Variant& object) override;

  // How often each member's let and set were called.
  std::map<std::u16string, int> lets, sets;
  std::optional<AutomationError> typeInfoError;

 private:
  struct Accessors {
    Getter get;
    Setter let, set;
  };
  TypeDescriptionRef type_ = std::make_shared<TypeDescription>();
  std::map<std::u16string, Accessors> accessors_;
  std::map<std::u16string, AutomationError> getErrors_, letErrors_;
  int32_t nextId_ = 1;
};

}  // namespace px::automation
