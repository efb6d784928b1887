// Type descriptions of automation objects: the filtered member list, the
// library registry, the typed write and a class declared with the builder.
#include <gtest/gtest.h>

#include "automation/StdFont.h"
#include "automation/Text.h"
#include "automation/TypeInfo.h"
#include "gdi/Bitmap.h"
#include "Cp1252.h"

namespace test_typeinfo {

using namespace px::automation;

namespace {

// Sets only the name, the invoke kind and the hidden flag; every other field of the description
// keeps its default.
MemberDescription M(std::u16string name, int32_t kind, bool hidden = false) {
  MemberDescription m;
  m.name = std::move(name);
  m.invokeKind = kind;
  m.hidden = hidden;
  return m;
}

TEST(TypeInfo, FilteredListHasOneEntryPerNameInFirstOrder) {
  // Seven raw members become four entries. The "Size" get and let merge. "size" stays separate
  // because names match case-sensitively. The three "Name" members merge into one entry whose
  // hidden flag is set because one of them is hidden.
  const std::vector<MemberDescription> members = {
      M(u"Size", kInvokeGet), M(u"Name", kInvokeGet),        M(u"Size", kInvokeLet), M(u"size", kInvokeGet),
      M(u"Name", kInvokeSet, true), M(u"Go", kInvokeMethod), M(u"Name", kInvokeGet)};
  const auto f = FilterMembers(members);
  ASSERT_EQ(f.size(), 4u);
  EXPECT_EQ(f[0].name, u"Size");
  // The kinds of the merged members are joined with a bitwise OR.
  EXPECT_EQ(f[0].invokeKinds, kInvokeGet | kInvokeLet);
  EXPECT_FALSE(f[0].hidden);
  EXPECT_EQ(f[1].name, u"Name");
  EXPECT_EQ(f[1].invokeKinds, kInvokeGet | kInvokeSet);
  EXPECT_TRUE(f[1].hidden);
  // first is the raw index of the name's first member: "Name" first appears at index 1.
  EXPECT_EQ(f[1].first, 1u);
  EXPECT_EQ(f[2].name, u"size");
  EXPECT_EQ(f[3].invokeKinds, kInvokeMethod);
  EXPECT_TRUE(FilterMembers({}).empty());
}

TEST(TypeInfo, LibrariesAreFoundByIdVersionsAndLocale) {
  auto lib = std::make_shared<TypeLibrary>();
  lib->id = u"{LIB-1}";
  lib->major = 2;
  lib->minor = 1;
  lib->locale = 1031;
  auto disp = std::make_shared<TypeDescription>();
  disp->name = u"IThing";
  // The library passes its own shared pointer, so the type keeps a weak back-reference that lock()
  // turns into lib.
  lib->Add(lib, disp);
  EXPECT_EQ(disp->library.lock(), lib);
  // Before registration, even an exact match on all four keys finds nothing.
  EXPECT_FALSE(FindTypeLibrary(u"{LIB-1}", 2, 1, 1031));
  RegisterTypeLibrary(lib);
  EXPECT_EQ(FindTypeLibrary(u"{LIB-1}", 2, 1, 1031), lib);
  EXPECT_EQ(FindTypeLibrary(u"{LIB-1}", 2, 1, 1031)->types.at(u"IThing"), disp);
  // Each key must match exactly: a different minor (2.0), major (1.1) or locale (1033) misses.
  for (auto [maj, min, loc] : {std::tuple{2, 0, 1031}, std::tuple{1, 1, 1031}, std::tuple{2, 1, 1033}})
    EXPECT_FALSE(FindTypeLibrary(u"{LIB-1}", int16_t(maj), int16_t(min), loc));
  // The id is matched case-sensitively.
  EXPECT_FALSE(FindTypeLibrary(u"{lib-1}", 2, 1, 1031));
  // Removes the entry with the same four keys it was found by.
  UnregisterTypeLibrary(u"{LIB-1}", 2, 1, 1031);
  EXPECT_FALSE(FindTypeLibrary(u"{LIB-1}", 2, 1, 1031));
}

// A class declared with the builder: Count (16-bit, get and let), Flag (Boolean, get and let),
// Title (text, get only), Child (object, get and set) and a method.
struct Thing : ReflectedObject {
  int16_t count = 0;
  bool flag = false;
  ObjectRef child;
  // Keeps the value each let received, so a test can see the type it had after conversion.
  Variant lastLet;
  Thing() {
    AddProperty(u"Count", 2, [this] { return Variant(count); },
                [this](const Variant& v) {
                  lastLet = v;
                  count = v.toInt16();
                });
    AddProperty(u"Flag", 11, [this] { return Variant(flag); },
                [this](const Variant& v) {
                  lastLet = v;
                  flag = v.toBool();
                });
    // Only a getter, so any let on Title fails with NotSupported.
    AddProperty(u"Title", 8, [] { return Variant(u"t"); });
    // An empty let and a set: Child takes SetMember only, and SetMember on a let-only property
    // fails.
    AddProperty(u"Child", 9, [this] { return Variant(child); }, {}, [this](const Variant& v) { child = v.object(); });
    AddMethod(u"Refresh");
  }
};

TEST(TypeInfo, TheBuilderDescribesAndServesTheMembers) {
  Thing t;
  const TypeDescriptionRef type = t.TypeInfo();
  ASSERT_TRUE(type);
  const auto f = FilterMembers(type->members);
  // Four properties and one method, in declaration order.
  ASSERT_EQ(f.size(), 5u);
  EXPECT_EQ(f[0].invokeKinds, kInvokeGet | kInvokeLet);
  EXPECT_EQ(f[2].invokeKinds, kInvokeGet);
  EXPECT_EQ(f[3].invokeKinds, kInvokeGet | kInvokeSet);
  EXPECT_EQ(f[4].invokeKinds, kInvokeMethod);
  // A member keeps its id across its get and let.
  EXPECT_EQ(type->members[0].memberId, type->members[1].memberId);

  t.LetMember(u"Count", Variant(int16_t{4}));
  EXPECT_EQ(t.GetMember(u"Count").toInt32(), 4);
  // lets and sets count the calls for each name.
  EXPECT_EQ(t.lets[u"Count"], 1);
  auto other = std::make_shared<Thing>();
  t.SetMember(u"Child", Variant(ObjectRef(other)));
  EXPECT_EQ(t.GetMember(u"Child").object(), other);
  EXPECT_EQ(t.sets[u"Child"], 1);
  // Members it does not serve keep the default: 438.
  for (auto call : {std::function<void()>([&] { t.GetMember(u"Nope"); }),
                    std::function<void()>([&] { t.LetMember(u"Title", Variant(u"x")); }),
                    std::function<void()>([&] { t.SetMember(u"Count", Variant::Nothing()); })}) {
    // Each of the three calls must throw NotSupported: an unknown name, a let on get-only Title
    // and a set on let-only Count.
    try {
      call();
      // Reached only when the call did not throw.
      ADD_FAILURE();
    } catch (const AutomationError& e) {
      EXPECT_EQ(e.number(), err::NotSupported);
    }
  }
  // Scripted failures.
  t.FailGet(u"Count", AutomationError(7, u"T", u"bad"));
  // After FailGet, the get of Count throws the scripted error instead of returning.
  EXPECT_THROW(t.GetMember(u"Count"), AutomationError);
  t.FailLet(u"Flag", AutomationError(5, u"T", u"no"));
  EXPECT_THROW(t.LetMember(u"Flag", Variant(true)), AutomationError);
  // The let that failed still counts once.
  EXPECT_EQ(t.lets[u"Flag"], 1);
  t.typeInfoError = AutomationError(5, u"T", u"none");
  // Setting typeInfoError makes TypeInfo throw instead of returning the description.
  EXPECT_THROW(t.TypeInfo(), AutomationError);
  MemberDescription m = M(u"X", kInvokeGet);
  m.typeError = AutomationError(7, u"T", u"bad");
  m.attributesError = AutomationError(8, u"T", u"bad");
  EXPECT_THROW(m.VarType(), AutomationError);
  EXPECT_THROW(m.UserType(), AutomationError);
  EXPECT_THROW(m.Attributes(), AutomationError);
  // The scripted errors affect the type and attribute queries only; ParameterCount still answers
  // 0.
  EXPECT_EQ(m.ParameterCount(), 0);
}

TEST(TypeInfo, TheTypedLetConvertsToTheDeclaredType) {
  Thing t;
  // The text "12" is converted to Count's declared Int16 before the let runs.
  InvokeMember(t, u"Count", kInvokeLet, Variant(u"12"));
  EXPECT_EQ(t.lastLet.type(), VarType::Int16);
  EXPECT_EQ(t.count, 12);
  // int32 1 is converted to Boolean, which sets flag to true.
  InvokeMember(t, u"Flag", kInvokeLet, Variant(int32_t{1}));
  EXPECT_EQ(t.lastLet.type(), VarType::Boolean);
  EXPECT_TRUE(t.flag);
  EXPECT_EQ(InvokeMember(t, u"Count", kInvokeGet).toInt32(), 12);
  // No let of that name, no description, a conversion that fails.
  auto expectError = [](const std::function<void()>& call, int32_t number) {
    try {
      call();
      ADD_FAILURE();
    } catch (const AutomationError& e) {
      EXPECT_EQ(e.number(), number);
    }
  };
  expectError([&] { InvokeMember(t, u"Title", kInvokeLet, Variant(u"x")); }, err::NotSupported);
  AutoObject plain;
  // plain has no description of Count, so the typed let reports NotSupported.
  expectError([&] { InvokeMember(plain, u"Count", kInvokeLet, Variant(1)); }, err::NotSupported);
  // "many" does not convert to Int16, so the error is TypeMismatch.
  expectError([&] { InvokeMember(t, u"Count", kInvokeLet, Variant(u"many")); }, err::TypeMismatch);
  // An invoke kind of 3 is refused with InvalidArgument.
  expectError([&] { InvokeMember(t, u"Count", 3, Variant(1)); }, err::InvalidArgument);
}

// A let that refuses anything but its declared type: the plain write fails, the
// typed one succeeds; both fail when the value does not convert.
TEST(TypeInfo, LetByNameFallsBackToTheTypedLet) {
  Thing t;
  t.FailLet(u"Flag", AutomationError(13, u"T", u"strict"));
  struct Strict : Thing {
    // Refuses a Count value that is not already Int16, and counts the refused call before
    // throwing.
    void LetMember(std::u16string_view name, const Variant& value) override {
      if (name == u"Count" && value.type() != VarType::Int16) {
        ++lets[u"Count"];
        throw AutomationError(13, u"T", u"strict");
      }
      Thing::LetMember(name, value);
    }
  } s;
  // int32 9: the plain write is refused (lets 1), then the typed let converts the value to Int16
  // and writes it (lets 2), so count becomes 9.
  LetByName(s, u"Count", Variant(int32_t{9}));
  EXPECT_EQ(s.count, 9);
  EXPECT_EQ(s.lets[u"Count"], 2);
  // The value is already Int16, so the plain write succeeds alone and adds one let.
  LetByName(s, u"Count", Variant(int16_t{3}));
  EXPECT_EQ(s.lets[u"Count"], 3);
  // Both writes fail: the first write's error.
  try {
    // The plain write throws "strict" and the conversion of "many" fails too. The error raised is
    // the one from the first write.
    LetByName(s, u"Count", Variant(u"many"));
    ADD_FAILURE();
  } catch (const AutomationError& e) {
    EXPECT_EQ(e.description(), u"strict");
  }
  try {
    // Title has no let at all, so both writes are unavailable and NotSupported comes out.
    LetByName(t, u"Title", Variant(u"x"));
    ADD_FAILURE();
  } catch (const AutomationError& e) {
    EXPECT_EQ(e.number(), err::NotSupported);
  }
}

TEST(TypeInfo, FontAndPictureDescribeThemselvesAndServeTheirMembers) {
  const auto font = StdFont::Create(u"Arial", 10);
  const TypeDescriptionRef ft = font->TypeInfo();
  ASSERT_TRUE(ft);
  EXPECT_EQ(ft->name, u"Font");
  EXPECT_EQ(ft->kind, kTypeDispatch);
  const auto ff = FilterMembers(ft->members);
  std::vector<std::pair<std::u16string, int32_t>> got;
  for (const auto& f : ff) {
    EXPECT_EQ(f.invokeKinds, kInvokeGet | kInvokeLet);
    // The declared type is read from the raw member at the entry's first index.
    got.emplace_back(f.name, ft->members[f.first].VarType());
  }
  const std::vector<std::pair<std::u16string, int32_t>> want = {
      {u"Name", 8},           {u"Size", 5},    {u"Bold", 11},   {u"Italic", 11}, {u"Underline", 11},
      {u"Strikethrough", 11}, {u"Weight", 2}, {u"Charset", 2}};
  EXPECT_EQ(got, want);

  // Names match case-insensitively ("italic", "CHARSET"), and each let converts its value: "12.5"
  // to 12.5, 1 to true, 700.0 to Int16 700.
  const struct {
    const char16_t* name;
    Variant let, read;
  } cases[] = {
      {u"Name", Variant(u"Courier"), Variant(u"Courier")}, {u"Size", Variant(u"12.5"), Variant(12.5)},
      {u"Bold", Variant(int32_t{1}), Variant(true)},       {u"italic", Variant(true), Variant(true)},
      {u"Underline", Variant(true), Variant(true)},        {u"Strikethrough", Variant(true), Variant(true)},
      {u"Weight", Variant(700.0), Variant(int16_t{700})},  {u"CHARSET", Variant(int32_t{2}), Variant(int16_t{2})},
  };
  for (const auto& c : cases) {
    font->LetMember(c.name, c.let);
    // The member name is printed when a comparison fails.
    EXPECT_EQ(font->GetMember(c.name), c.read) << px::utf16_to_utf8(c.name);
  }
  EXPECT_TRUE(font->Bold());
  EXPECT_EQ(font->Weight(), 700);
  // The font's own checks still hold; unknown names are 438.
  EXPECT_THROW(font->LetMember(u"Size", Variant(-1.0)), AutomationError);
  EXPECT_THROW(font->GetMember(u"Colour"), AutomationError);
  // The typed let through the description.
  InvokeMember(*font, u"Size", kInvokeLet, Variant(u"9"));
  EXPECT_EQ(font->Size(), 9.0);

  const auto image = px::gdi::CreateBitmap(32, 16, 1, 32, nullptr);
  const auto pic = Picture::FromBitmap(image);
  const TypeDescriptionRef pt = pic->TypeInfo();
  ASSERT_TRUE(pt);
  EXPECT_EQ(pt->name, u"Picture");
  const auto pf = FilterMembers(pt->members);
  ASSERT_EQ(pf.size(), 3u);
  EXPECT_EQ(pf[0].name, u"Type");
  EXPECT_EQ(pt->members[pf[0].first].VarType(), 2);
  EXPECT_EQ(pt->members[pf[1].first].VarType(), 3);
  EXPECT_EQ(pf[2].name, u"Height");
  for (const auto& f : pf) EXPECT_EQ(f.invokeKinds, kInvokeGet);
  EXPECT_EQ(pic->GetMember(u"Type"), Variant(int16_t{1}));
  EXPECT_EQ(pic->GetMember(u"Width"), Variant(pic->Width()));
  // A lowercase name still reaches Height.
  EXPECT_EQ(pic->GetMember(u"height"), Variant(pic->Height()));
  // Width has no let, so writing it throws.
  EXPECT_THROW(pic->LetMember(u"Width", Variant(int32_t{5})), AutomationError);
}

}  // namespace

}  // namespace test_typeinfo
