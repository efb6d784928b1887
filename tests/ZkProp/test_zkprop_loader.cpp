// The object loader on the grid core: which members become rows, their
// categories, editors, keys and read-only flags, the host's AddingProperty,
// objects beneath object rows, clearing, the standard properties of a control
// held by a form, and the limits of one load. Classes are declared with the
// reflection builder; the log lines are read from a recording site.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "GridFakes.h"
#include "ScriptedRecordset.h"
#include "automation/ControlSite.h"
#include "automation/TypeInfo.h"

namespace test_zkprop_loader {

using namespace zkprop;
using namespace zkprop::testing;
using namespace px::automation;

namespace {

using Strings = std::vector<std::string>;

// A class whose members tests add one by one; Value holds each member's value.
struct Sample : ReflectedObject {
  // Current value of each member by name: the getters read it and the let or set lambdas overwrite
  // it, so a test can see what the grid wrote back.
  std::map<std::u16string, Variant> values;
  // A property of a variant type with a get and, when writable, a let.
  MemberDescription& Prop(std::u16string name, int32_t varType, Variant value, bool writable = true) {
    // Stored before the member is registered, so the getter has a value from the start; the
    // lambdas capture this, so they are usable only while the Sample lives.
    values[name] = std::move(value);
    Setter let;
    // A read-only member gets an empty setter, so the grid has no let to call (see Fixed, which
    // gets no let count and a read-only row).
    if (writable) let = [this, name](const Variant& v) { values[name] = v; };
    return AddProperty(name, varType, [this, name] { return values[name]; }, let);
  }
  // An object property with a get and a set.
  MemberDescription& ObjectProp(std::u16string name, ObjectRef object, TypeDescriptionRef userType = nullptr) {
    // Object members use variant type 9 and a set instead of a let; the write-back test of Child
    // goes through this set.
    values[name] = Variant(object);
    return AddProperty(
        name, 9, [this, name] { return values[name]; }, {}, [this, name](const Variant& v) { values[name] = v; },
        std::move(userType));
  }
  // Adds a member straight to the description with no get, let or set; its id is 900 plus the
  // members so far, e.g. 903 after three members, and its type is fixed at 3.
  void Raw(std::u16string name, int32_t kind, int32_t parameters = 0) {
    MemberDescription m;
    m.name = std::move(name);
    m.memberId = 900 + static_cast<int32_t>(Description()->members.size());
    m.invokeKind = kind;
    m.parameterCount = parameters;
    m.varType = 3;
    Description()->members.push_back(std::move(m));
  }
};

// A Sample that categorises its members: by member id, names by category.
struct Categorized : Sample, ICategorizeProperties {
  // Category number returned for each member id; ids not in the map give 0.
  std::map<int32_t, int32_t> categories;
  std::map<int32_t, std::u16string> names;
  // When set, every mapping throws this error, to test how the loader handles a failing
  // categoriser.
  std::optional<AutomationError> mapError;
  // Each call as "map <id>" or "name <category> <locale>", so tests can check which ids were asked
  // and with which locale.
  std::vector<std::string> calls;
  int32_t MapPropertyToCategory(int32_t id) override {
    calls.push_back("map " + std::to_string(id));
    if (mapError) throw *mapError;
    const auto it = categories.find(id);
    return it == categories.end() ? 0 : it->second;
  }
  std::u16string GetCategoryName(int32_t category, int32_t locale) override {
    calls.push_back("name " + std::to_string(category) + " " + std::to_string(locale));
    const auto it = names.find(category);
    return it == names.end() ? u"" : it->second;
  }
};

// Logs each validation so the clearing test can check that no row was validated.
struct LoaderHost : Host {
  void ValidateValue(const CPropertyRef& p, const Variant&, bool&) override { log.push_back("Validate " + NameOf(p)); }
};

// A bare type description; the loader chooses editors from its name and kind, e.g. "Font" gives
// the font editor.
TypeDescriptionRef NamedType(std::u16string name, int32_t kind = kTypeDispatch) {
  auto t = std::make_shared<TypeDescription>();
  t->name = std::move(name);
  t->kind = kind;
  return t;
}

struct LoaderTest : ::testing::Test {
  LoaderHost host;
  FakeView view;
  px::ScriptedMessageBox box;
  RecordingControlSite site;
  // The grid is built over the fixture's host, view and message box, which must outlive it;
  // members are constructed in declaration order, so they exist first.
  std::unique_ptr<Grid> grid = std::make_unique<Grid>(host, view, box);
  // Errors reach the recording site, which Log() reads.
  LoaderTest() { grid->SetSite(&site); }

  // The rows' keys (or names without a key), in order of addition.
  Strings Keys() const {
    Strings out;
    // Loaded members get upper-case keys (ZETA), while most standard control rows have none, so
    // those are listed by name.
    for (const CPropertyRef& p : *grid->Properties()) out.push_back(U8(p->Key().empty() ? p->Name() : p->Key()));
    return out;
  }
  // A row by key, or (for a row without one) by name.
  CPropertyRef Row(const char16_t* key) const {
    // Lookup by key comes first; the scan only matches rows whose key is empty.
    if (CPropertyRef p = grid->Properties()->Item(Variant(key))) return p;
    for (const CPropertyRef& p : *grid->Properties())
      if (p->Key().empty() && p->Name() == key) return p;
    return nullptr;
  }
  Strings Log() const {
    Strings out;
    for (const auto& line : site.Log()) out.push_back(U8(line));
    return out;
  }
  Strings Adding() const {
    Strings out;
    for (const auto& line : host.log)
      if (line.rfind("Adding ", 0) == 0) out.push_back(line.substr(7));
    return out;
  }
};

// Variant types 2, 20, 22, 4 and 17 get the number editor (3); all except 17 allow negatives and
// only 4 allows decimals. 7 and 8 get editors 6 and 2, 11 gets 4, 19 gets 10, and the other types
// give 0. Type names decide the rest: an enum gives a list, Font in either case the font editor,
// Picture the picture editor with a file filter.
TEST_F(LoaderTest, TheMembersTypeChoosesTheEditor) {
  auto enumeration = NamedType(u"Side", kTypeEnum);
  enumeration->constants = {{u"Left", 0}, {u"Right", 1}};
  const struct {
    int32_t varType;
    TypeDescriptionRef userType;
    int32_t editor;
    const char* negative;
    const char* floating;
    const char* filter;
  } cases[] = {
      {2, nullptr, 3, "True", "", ""},  {20, nullptr, 3, "True", "", ""},   {22, nullptr, 3, "True", "", ""},
      {4, nullptr, 3, "True", "True", ""}, {17, nullptr, 3, "", "", ""},    {7, nullptr, 6, "", "", ""},
      {8, nullptr, 2, "", "", ""},      {11, nullptr, 4, "", "", ""},       {19, nullptr, 10, "", "", ""},
      {6, nullptr, 0, "", "", ""},      {9, nullptr, 0, "", "", ""},        {12, nullptr, 0, "", "", ""},
      {21, nullptr, 0, "", "", ""},     {23, nullptr, 0, "", "", ""},       {0, enumeration, 9, "", "", ""},
      {0, NamedType(u"Font"), 5, "", "", ""},
      {0, NamedType(u"font"), 5, "", "", ""},
      {0, NamedType(u"Picture"), 11, "", "", "All Picture Files|*.bmp;*.ico;*.pcx;*.jpg;*.gif"},
      {0, NamedType(u"DataSource"), 0, "", "", ""},
  };
  // Each case gets its own row, P0, P1 and so on.
  int n = 0;
  for (const auto& c : cases) {
    MemberDescription m;
    m.name = u"M";
    m.varType = c.varType;
    m.userType = c.userType;
    const std::string what = std::to_string(c.varType) + (c.userType ? " " + U8(c.userType->name) : "");
    // The chosen editor is checked on its own, then again after it is set on a row.
    EXPECT_EQ(grid->GetEditorTypeForMember(m), c.editor) << what;
    const CPropertyRef p = grid->Add((u"P" + Widen(std::to_string(n++))).c_str());
    grid->SetEditorForMember(m, p);
    EXPECT_EQ(p->EditorType(), c.editor) << what;
    EXPECT_EQ(U8(p->GetEditorParam(u"AllowNegative")), c.negative) << what;
    EXPECT_EQ(U8(p->GetEditorParam(u"AllowFloatingPoint")), c.floating) << what;
    EXPECT_EQ(U8(p->GetEditorParam(u"Filter")), c.filter) << what;
    // List items are numbered from 1; each shows "value - name" and holds the value.
    if (c.editor == zkListEditor) {
      ASSERT_EQ(p->ListItems().Count(), 2);
      EXPECT_EQ(U8(p->ListItems().Item(1)->Text()), "0 - Left");
      EXPECT_EQ(p->ListItems().Item(1)->Value(), Variant(int32_t{0}));
      EXPECT_EQ(U8(p->ListItems().Item(2)->Text()), "1 - Right");
      EXPECT_EQ(p->ListItems().Item(2)->Value(), Variant(int32_t{1}));
    }
  }
  // Choosing editors writes nothing to the log.
  EXPECT_TRUE(site.Log().empty());
}

// Ids -555, -500, 1550 and 1551 are "Misc" without the object being asked. -556 and 1552 are asked
// and map to standard numbers: -5 is "Appearance" and -11 is "DDE". 20 maps to 7, which the object
// names "Seven". 21 maps to 8, which has no name, so it falls back to the default category.
TEST_F(LoaderTest, CategoriesComeFromTheIdsTheTableAndTheObject) {
  auto library = std::make_shared<TypeLibrary>();
  library->id = u"{CAT}";
  // This locale reaches GetCategoryName because the object's description is added to the library.
  library->locale = 1031;
  const struct {
    int32_t id;
    int32_t mapped;  // what the object maps the id to
    const char* category;  // null: the grid's default category
    bool asked;
  } cases[] = {
      {-555, 0, "Misc", false}, {-500, 0, "Misc", false}, {1550, 0, "Misc", false},
      {1551, 0, "Misc", false}, {-556, -5, "Appearance", true}, {1552, -11, "DDE", true},
      {20, 7, "Seven", true},   {21, 8, nullptr, true},
  };
  auto object = std::make_shared<Categorized>();
  library->Add(library, object->Description());
  std::u16string name = u"A";
  for (const auto& c : cases) {
    object->Prop(name, 3, Variant(int32_t{1})).memberId = c.id;
    object->categories[c.id] = c.mapped;
    // The names run A, B, C and on, one letter per case.
    name[0]++;
  }
  object->Prop(u"Gone", 3, Variant(int32_t{1})).memberId = 30;
  // A member mapped to -1 is left out: Gone has no row.
  object->categories[30] = -1;
  object->names[7] = u"Seven";
  grid->LetDefaultCategory(u"General");
  ASSERT_TRUE(grid->LoadObjectProperties(object));
  EXPECT_EQ(Keys(), (Strings{"A", "B", "C", "D", "E", "F", "G", "H"}));
  name = u"A";
  for (const auto& c : cases) {
    EXPECT_EQ(U8(Row(name.c_str())->Category()), c.category ? c.category : "General") << c.id;
    // Checks whether the id was ever passed to the categoriser.
    const bool asked = std::find(object->calls.begin(), object->calls.end(), "map " + std::to_string(c.id)) !=
                       object->calls.end();
    EXPECT_EQ(asked, c.asked) << c.id;
    name[0]++;
  }
  // Numbers outside -11 .. -1 are named by the object in its library's locale.
  EXPECT_NE(std::find(object->calls.begin(), object->calls.end(), "name 7 1031"), object->calls.end());
  EXPECT_TRUE(site.Log().empty());

  // Without a categoriser every other member is in the default category.
  auto plain = std::make_shared<Sample>();
  plain->Prop(u"Size", 3, Variant(int32_t{1})).memberId = 5;
  grid->LoadObjectProperties(plain);
  EXPECT_EQ(Row(u"Size")->Category(), u"General");
}

// When the mapping throws, the error is logged with the member's name, message and number. The
// loader then asks for the name of category 0 with locale 0, since this object has no library, and
// uses that name as the category.
TEST_F(LoaderTest, AFailingCategoryMappingIsLoggedAndTheMemberLoads) {
  auto object = std::make_shared<Categorized>();
  object->Prop(u"Size", 3, Variant(int32_t{1})).memberId = 12;
  object->mapError = AutomationError(5, u"T", u"boom");
  object->names[0] = u"Zero";
  grid->LoadObjectProperties(object);
  EXPECT_EQ(Log(), (Strings{"ERR_GETCATNAME : Size >> boom, Err: 5, Erl: 0\r\n"}));
  EXPECT_EQ(object->calls, (Strings{"map 12", "name 0 0"}));
  ASSERT_TRUE(Row(u"Size"));
  EXPECT_EQ(Row(u"Size")->Category(), u"Zero");
}

// Members with parameters, hidden ones, ones with a nonbrowsable attribute, methods, a name that
// is both a method and a property, let-only members and members whose get fails are all skipped.
// If only the attributes or the parameter count cannot be read, the member still loads. Rows keep
// declaration order (Zeta before Alpha) and nothing is logged.
TEST_F(LoaderTest, OnlyBrowsableReadableMembersWithoutParametersLoad) {
  auto object = std::make_shared<Sample>();
  object->Prop(u"Zeta", 3, Variant(int32_t{1}));
  object->Prop(u"Indexed", 3, Variant(int32_t{1})).parameterCount = 1;
  object->Prop(u"Hidden", 3, Variant(int32_t{1})).hidden = true;
  object->Prop(u"Secret", 3, Variant(int32_t{1})).attributes = {u"bindable", u"nonbrowsable"};
  object->AddMethod(u"Refresh");
  object->AddMethod(u"Both");
  object->Prop(u"Both", 3, Variant(int32_t{1}));
  object->Raw(u"LetOnly", kInvokeLet);
  object->Prop(u"Broken", 3, Variant(int32_t{1}));
  object->FailGet(u"Broken", AutomationError(7, u"T", u"unreadable"));
  object->Prop(u"Attrs", 3, Variant(int32_t{1})).attributesError = AutomationError(1, u"T", u"x");
  object->Prop(u"Params", 3, Variant(int32_t{1})).parameterCountError = AutomationError(1, u"T", u"x");
  object->Prop(u"Alpha", 3, Variant(int32_t{1}));
  grid->LoadObjectProperties(object);
  EXPECT_EQ(Keys(), (Strings{"ZETA", "ATTRS", "PARAMS", "ALPHA"}));
  EXPECT_TRUE(site.Log().empty());
}

// A member whose let takes only its declared type: a plain write of another
// kind fails, the typed one succeeds.
struct Strict : Sample {
  // A refused write is counted here, because it never reaches the base let.
  void LetMember(std::u16string_view name, const Variant& value) override {
    if (name == u"Count" && value.type() != VarType::Int16) {
      ++lets[u"Count"];
      throw AutomationError(13, u"T", u"Type mismatch");
    }
    Sample::LetMember(name, value);
  }
};

// Each loaded value is written back once to decide if the row is read-only. Plain takes one let.
// Count's 32-bit value is refused, then retried in its declared 16-bit type, making 2 lets and
// leaving an Int16. Refused fails both tries and is read-only. Fixed has no let, so it is never
// tried. Child is written through its set.
TEST_F(LoaderTest, TheWriteBackTestDecidesReadOnly) {
  auto object = std::make_shared<Strict>();
  object->Prop(u"Plain", 3, Variant(int32_t{4}));
  object->Prop(u"Count", 2, Variant(int32_t{5}));  // read as 32-bit, declared 16-bit
  object->Prop(u"Refused", 3, Variant(int32_t{6}));
  object->FailLet(u"Refused", AutomationError(380, u"T", u"no"));
  object->Prop(u"Fixed", 3, Variant(int32_t{7}), false);
  auto child = std::make_shared<Sample>();
  object->ObjectProp(u"Child", child);
  grid->LoadObjectProperties(object);

  EXPECT_EQ(object->lets[u"Plain"], 1);
  EXPECT_FALSE(Row(u"Plain")->ReadOnly());
  EXPECT_EQ(object->lets[u"Count"], 2);
  EXPECT_FALSE(Row(u"Count")->ReadOnly());
  EXPECT_EQ(object->values[u"Count"].type(), VarType::Int16);
  EXPECT_EQ(object->lets[u"Refused"], 2);
  EXPECT_TRUE(Row(u"Refused")->ReadOnly());
  EXPECT_EQ(object->lets.count(u"Fixed"), 0u);
  EXPECT_TRUE(Row(u"Fixed")->ReadOnly());
  EXPECT_EQ(object->sets[u"Child"], 1);
  EXPECT_EQ(object->values[u"Child"].object(), child);
  EXPECT_FALSE(Row(u"Child")->ReadOnly());

  // An edit of the row reaches the object through the same fallback.
  Row(u"Count")->SetValue(Variant(int32_t{42}));
  EXPECT_EQ(object->values[u"Count"], Variant(int16_t{42}));
  EXPECT_EQ(object->lets[u"Count"], 4);
}

TEST_F(LoaderTest, ObjectMembersLoadBeneathTheirRowsToTheDepth) {
  auto object = std::make_shared<Sample>();
  const auto font = StdFont::Create(u"Arial", 9);
  object->Prop(u"Caption", 8, Variant(u"Hi")).helpString = u"The caption.";
  MemberDescription& f = object->ObjectProp(u"Font", font, NamedType(u"Font"));
  f.helpFile = u"grid.chm";
  f.helpContext = 12;
  // At the default depth the Font row holds the font object but has no rows beneath it.
  grid->LoadObjectProperties(object, true, false);
  EXPECT_EQ(Keys(), (Strings{"CAPTION", "FONT"}));
  const CPropertyRef fontRow = Row(u"Font");
  EXPECT_EQ(fontRow->Value().object(), font);
  EXPECT_EQ(fontRow->EditorType(), zkFontEditor);
  EXPECT_EQ(fontRow->HelpFile(), u"grid.chm");
  EXPECT_EQ(fontRow->HelpContext(), 12);
  EXPECT_EQ(Row(u"Caption")->Help(), u"The caption.");
  EXPECT_FALSE(Row(u"Caption")->Unicode());
  // Rows of the loaded object itself do not update their source on their own.
  EXPECT_FALSE(Row(u"Caption")->AutoUpdateSource());
  EXPECT_EQ(Row(u"Caption")->SourceObject(), object);

  // At depth 2 the font's members are added with keys made of the parent key, an underscore and
  // the member name.
  grid->LetInspectionDepth(2);
  grid->LoadObjectProperties(object, true, false);
  EXPECT_EQ(Keys(), (Strings{"CAPTION", "FONT", "FONT_NAME", "FONT_SIZE", "FONT_BOLD", "FONT_ITALIC",
                             "FONT_UNDERLINE", "FONT_STRIKETHROUGH", "FONT_WEIGHT", "FONT_CHARSET"}));
  const CPropertyRef bold = Row(u"FONT_BOLD");
  // Rows beneath an object row update their source object, so setting FONT_BOLD changes the font
  // at once.
  EXPECT_TRUE(bold->AutoUpdateSource());
  EXPECT_EQ(bold->SourceObject(), font);
  EXPECT_EQ(bold->EditorType(), zkBooleanEditor);
  EXPECT_FALSE(bold->ReadOnly());
  bold->SetValue(Variant(true));
  EXPECT_TRUE(font->Bold());
  // The text "12" is converted when it reaches the font's Size.
  Row(u"FONT_SIZE")->SetValue(Variant(u"12"));
  EXPECT_EQ(font->Size(), 12.0);
}

// A member type that cannot be read gives two log lines, one naming the member. The row is still
// added, with the text editor.
TEST_F(LoaderTest, AnUnreadableTypeIsLoggedAndGivesTheTextEditor) {
  auto object = std::make_shared<Sample>();
  object->Prop(u"Width", 3, Variant(int32_t{1})).typeError = AutomationError(7, u"T", u"bad");
  grid->LoadObjectProperties(object);
  EXPECT_EQ(Log(), (Strings{"ERR_VARTYPESTR : Width : bad:7", "ERR_VARTYPESTR : bad:7"}));
  ASSERT_TRUE(Row(u"Width"));
  EXPECT_EQ(Row(u"Width")->EditorType(), zkTextEditor);
}

// The host sees each member's name, category and editor before the row is added, and may cancel
// it. Here its new category is kept, but the loaded row keeps the number editor despite the host
// choosing text.
TEST_F(LoaderTest, TheHostCancelsRenamesAndRetypes) {
  auto object = std::make_shared<Sample>();
  object->Prop(u"Keep", 3, Variant(int32_t{1}));
  object->Prop(u"Drop", 3, Variant(int32_t{2}));
  host.onAddingProperty = [](const std::u16string& name, std::u16string& category, int32_t& editor, bool& cancel) {
    cancel = name == u"Drop";
    category = u"Mine";
    editor = zkTextEditor;
  };
  grid->LoadObjectProperties(object);
  EXPECT_EQ(Adding(), (Strings{"Keep  3", "Drop  3"}));
  EXPECT_EQ(Keys(), (Strings{"KEEP"}));
  EXPECT_EQ(object->lets[u"Drop"], 1);  // its write-back test ran before the host refused it
  EXPECT_EQ(Row(u"Keep")->Category(), u"Mine");
  EXPECT_EQ(Row(u"Keep")->EditorType(), zkNumberEditor);
}

// When the first argument is false, existing rows are kept: reloading the same object leaves one
// row A, and loading null keeps the count at 1. Loading null with the default argument clears all
// rows.
TEST_F(LoaderTest, ReloadingNoneAndObjectsWithoutUsableDescriptions) {
  auto object = std::make_shared<Sample>();
  object->Prop(u"A", 3, Variant(int32_t{1}));
  grid->LoadObjectProperties(object);
  grid->LoadObjectProperties(object, false);
  EXPECT_EQ(Keys(), (Strings{"A"}));
  EXPECT_TRUE(grid->LoadObjectProperties(nullptr, false));
  EXPECT_EQ(grid->Properties()->Count(), 1);
  EXPECT_TRUE(grid->LoadObjectProperties(nullptr));
  EXPECT_EQ(grid->Properties()->Count(), 0);

  // No description at all, or one that cannot be read.
  grid->LoadObjectProperties(std::make_shared<AutoObject>());
  // A description that cannot be read loads nothing.
  object->typeInfoError = AutomationError(5, u"T", u"none");
  grid->LoadObjectProperties(object);
  EXPECT_EQ(grid->Properties()->Count(), 0);
  object->typeInfoError.reset();

  // An interface that is no dispatch interface is looked up in its registered library.
  auto library = std::make_shared<TypeLibrary>();
  library->id = u"{LOADER-TEST}";
  auto iface = NamedType(u"IThing", kTypeInterface);
  auto view = std::make_shared<Sample>();
  view->Prop(u"A", 3, Variant(int32_t{1}));
  iface->dispatchView = view->Description();
  library->Add(library, iface);
  // A plain interface is loaded through the dispatch view of its type, found only once its library
  // is registered.
  object->SetDescription(iface);
  grid->LoadObjectProperties(object);
  EXPECT_EQ(grid->Properties()->Count(), 0);
  RegisterTypeLibrary(library);
  grid->LoadObjectProperties(object);
  EXPECT_EQ(Keys(), (Strings{"A"}));
  // Unregistered again so the library does not stay registered for later tests.
  UnregisterTypeLibrary(library->id, library->major, library->minor, library->locale);
}

TEST_F(LoaderTest, StandardCategoryNamesCompareExactly) {
  for (const char16_t* name : {u"Misc", u"Nil", u"Font", u"Position", u"Appearance", u"Behavior", u"Data", u"List",
                               u"Text", u"Scale", u"DDE"})
    EXPECT_TRUE(PropertyGridCore::IsStandardCategoryName(name)) << U8(name);
  // The comparison is case-sensitive: trailing spaces, empty text and other spellings fail.
  for (const char16_t* name : {u"misc", u"Misc ", u"", u"Behaviour"})
    EXPECT_FALSE(PropertyGridCore::IsStandardCategoryName(name)) << U8(name);
}

// This runs for both toolbar modes. A recordset is bound and its Name row selected to open an
// editor. Loading an object then unbinds the recordset and hides the editor. The host is told
// Cancel and no row is validated.
TEST_F(LoaderTest, ClearingEndsTheBindingAndCancelsTheEditor) {
  Strings rsLog;
  for (const int32_t mode : {zkAutomatic, zkShow}) {
    grid->LetRecordsetToolbar(mode);
    auto records = std::make_shared<ScriptedRecordset>(
        rsLog, std::vector<ScriptedRecordset::Column>{{u"Name"}},
        std::vector<std::vector<Variant>>{{Variant(u"one")}, {Variant(u"two")}});
    grid->LoadRecordset(records);
    ASSERT_TRUE(grid->Recordset());
    grid->SelectNode(grid->Row(Row(u"Name")));
    ASSERT_TRUE(grid->ActiveEditor());
    // Emptied so only lines from the object load are checked.
    host.log.clear();

    auto object = std::make_shared<Sample>();
    object->Prop(u"Name", 8, Variant(u"object"));
    grid->LoadObjectProperties(object);
    EXPECT_FALSE(grid->Recordset());
    EXPECT_FALSE(grid->editor->visible);
    EXPECT_NE(std::find(host.log.begin(), host.log.end(), "Cancel"), host.log.end());
    for (const auto& line : host.log) EXPECT_NE(line.rfind("Validate", 0), 0u) << line;
    // Moves of the recordset that was bound change no row.
    records->moveNext();
    EXPECT_EQ(Row(u"Name")->Value(), Variant(u"object"));
    // In automatic mode the strip is hidden with zero height. When always shown, it stays up with
    // an empty count and number, and all four move buttons enabled.
    if (mode == zkAutomatic) {
      EXPECT_FALSE(grid->IsRecordsetToolbarVisible());
      const auto strip = grid->Window(GridWindow::RSToolbar).rect;
      EXPECT_EQ(strip.bottom - strip.top, 0);
    } else {
      EXPECT_TRUE(grid->IsRecordsetToolbarVisible());
      EXPECT_EQ(grid->RecordCountCaption(), u" of ");
      EXPECT_EQ(grid->RecordNumberText(), u"");
      for (int i = 0; i < 4; ++i) EXPECT_TRUE(grid->RecordButtonEnabled(i)) << i;
    }
  }
}

// A control as its form holds it: "object" is the control inside, the
// control's own members and the standard ones it has are served by name.
struct Control : Categorized {};

// The extender's own members are served first; other names, and "object", go to the inner control.
struct Extender : Sample, IControlExtender {
  std::shared_ptr<Control> inner = std::make_shared<Control>();
  Variant GetMember(std::u16string_view name) override {
    if (name == u"object") return Variant(ObjectRef(inner));
    if (values.count(std::u16string(name))) return Sample::GetMember(name);
    return inner->GetMember(name);
  }
  void LetMember(std::u16string_view name, const Variant& value) override {
    if (values.count(std::u16string(name))) return Sample::LetMember(name, value);
    inner->LetMember(name, value);
  }
};

// The inner control has Caption and Enabled; the extender has the standard members as 16-bit
// values. DragIcon is an object member with a set, while MouseIcon is a variant-9 member with a
// let.
std::shared_ptr<Extender> CommandButton() {
  auto e = std::make_shared<Extender>();
  e->inner->Prop(u"Caption", 8, Variant(u"OK"));
  e->inner->Prop(u"Enabled", 11, Variant(true)).helpString = u"The control's own.";
  for (const char16_t* name : {u"Cancel", u"Default", u"Visible", u"TabIndex", u"Left", u"MousePointer", u"Align"})
    e->Prop(name, 3, Variant(int16_t{1}));
  e->ObjectProp(u"DragIcon", Picture::FromBitmap(px::gdi::CreateBitmap(4, 4, 1, 32, nullptr)));
  e->Prop(u"MouseIcon", 9, Variant(Picture::FromBitmap(px::gdi::CreateBitmap(4, 4, 1, 32, nullptr))));
  return e;
}

// The control's own members come first with upper-case keys. After them come the standard rows
// present on the extender, in a fixed order unlike the declaration order, each with its category
// and editor: Behavior or Position, and boolean (4), picture (11), list (9) or number (3). Cancel
// and Default are read-only. Visible is not written back but stays editable. TabIndex is written
// once and sourced from the extender. Standard rows get the grid's help text, while Enabled keeps
// the control's own.
TEST_F(LoaderTest, AControlGetsTheStandardPropertiesItHas) {
  const auto button = CommandButton();
  grid->LoadObjectProperties(button);
  EXPECT_EQ(Keys(), (Strings{"CAPTION", "ENABLED", "Cancel", "Default", "DragIcon", "MouseIcon", "MousePointer",
                             "Visible", "TabIndex", "Left", "Align"}));
  EXPECT_EQ(Adding(), (Strings{"Caption  2", "Enabled  4", "Cancel Behavior 4", "Default Behavior 4",
                               "DragIcon Behavior 11", "MouseIcon Behavior 11", "MousePointer Behavior 9",
                               "Visible Behavior 4", "TabIndex Behavior 3", "Left Position 3", "Align Position 9"}));
  EXPECT_TRUE(Row(u"Cancel")->ReadOnly());
  EXPECT_TRUE(Row(u"Default")->ReadOnly());
  EXPECT_EQ(Row(u"Enabled")->Help(), u"The control's own.");
  EXPECT_EQ(U8(Row(u"TabIndex")->Help()), "Returns/sets the tab order of an object within its parent form.");
  EXPECT_EQ(button->lets.count(u"Visible"), 0u);
  EXPECT_FALSE(Row(u"Visible")->ReadOnly());
  EXPECT_EQ(button->lets[u"TabIndex"], 1);
  EXPECT_EQ(Row(u"TabIndex")->SourceObject(), button);
  EXPECT_EQ(Row(u"Left")->Category(), u"Position");
  // Keys: "DragIcon" only; the pictures are the rows' values.
  EXPECT_EQ(Row(u"DragIcon")->Key(), u"DragIcon");
  EXPECT_EQ(Row(u"MouseIcon")->Key(), u"");
  EXPECT_TRUE(Row(u"MouseIcon")->Value().objectAs<Picture>());
  EXPECT_EQ(U8(Row(u"MouseIcon")->GetEditorParam(u"Filter")), "All Picture Files|*.bmp;*.ico;*.pcx;*.jpg;*.gif");
  EXPECT_EQ(button->sets[u"DragIcon"], 1);
  // The lists: MousePointer's 16-bit values, Align's 32-bit.
  CListItems& pointers = Row(u"MousePointer")->ListItems();
  ASSERT_EQ(pointers.Count(), 17);
  // Item 14 is value 13 because items count from 1; the list ends with 99, for a custom pointer.
  EXPECT_EQ(U8(pointers.Item(14)->Text()), "13- Arrow and Hourglass");
  EXPECT_EQ(pointers.Item(14)->Value(), Variant(int16_t{13}));
  EXPECT_EQ(U8(pointers.Item(17)->Text()), "99 - Custom");
  EXPECT_EQ(pointers.Item(17)->Value(), Variant(int16_t{99}));
  CListItems& aligns = Row(u"Align")->ListItems();
  ASSERT_EQ(aligns.Count(), 5);
  EXPECT_EQ(U8(aligns.Item(5)->Text()), "4 - Align To Right");
  EXPECT_EQ(aligns.Item(5)->Value(), Variant(int32_t{4}));

  // A control without Cancel and Default gets neither.
  auto label = std::make_shared<Extender>();
  label->inner->Prop(u"Caption", 8, Variant(u"L"));
  label->Prop(u"Left", 3, Variant(int32_t{0}));
  grid->LoadObjectProperties(label);
  EXPECT_EQ(Keys(), (Strings{"CAPTION", "Left"}));
}

// The host can cancel a standard row before its write-back test, so a cancelled TabIndex gets no
// let. Unlike ordinary members, an editor the host chooses for a standard row is kept.
TEST_F(LoaderTest, TheHostDecidesOnStandardRowsBeforeTheirWriteBackTest) {
  const auto button = CommandButton();
  host.onAddingProperty = [](const std::u16string& name, std::u16string&, int32_t& editor, bool& cancel) {
    if (name == u"TabIndex") cancel = true;
    if (name == u"Left") editor = zkTextEditor;
  };
  grid->LoadObjectProperties(button);
  EXPECT_FALSE(Row(u"TabIndex"));
  EXPECT_EQ(button->lets.count(u"TabIndex"), 0u);
  EXPECT_EQ(Row(u"Left")->EditorType(), zkTextEditor);

  host.onAddingProperty = [](const std::u16string& name, std::u16string&, int32_t& editor, bool&) {
    if (name == u"TabIndex") editor = zkTextEditor;
  };
  grid->LoadObjectProperties(button);
  EXPECT_EQ(Row(u"TabIndex")->EditorType(), zkTextEditor);
  EXPECT_EQ(button->lets[u"TabIndex"], 1);

  // At depth 2 the drag icon's members are loaded beneath it.
  host.onAddingProperty = nullptr;
  grid->LetInspectionDepth(2);
  grid->LoadObjectProperties(button);
  // At depth 2 the picture held by DragIcon is loaded beneath it. MouseIcon, which has no declared
  // type, gets no rows beneath it.
  EXPECT_TRUE(Row(u"DRAGICON_TYPE"));
  EXPECT_TRUE(Row(u"DRAGICON_WIDTH"));
  EXPECT_EQ(Row(u"DRAGICON_HEIGHT")->SourceObject(), Row(u"DragIcon")->Value().object());
  EXPECT_FALSE(Row(u"MOUSEICON_TYPE"));
}

// Standard rows of a control found beneath an object row are placed at the top level, while its
// own members are nested under the row.
TEST_F(LoaderTest, AControlBeneathAnObjectRowGetsItsStandardRowsAtTheTop) {
  auto holder = std::make_shared<Sample>();
  holder->ObjectProp(u"Button", CommandButton());
  grid->LetInspectionDepth(2);
  grid->LoadObjectProperties(holder);
  const CPropertyRef tab = Row(u"TabIndex");
  ASSERT_TRUE(tab);
  EXPECT_FALSE(grid->Row(tab)->Parent());
  EXPECT_TRUE(Row(u"BUTTON_CAPTION"));
  EXPECT_TRUE(grid->Row(Row(u"BUTTON_CAPTION"))->Parent());
}

// An object whose members return themselves or new objects of their class.
struct Node : ReflectedObject {
  explicit Node(bool self) {
    AddProperty(u"Name", 8, [] { return Variant(u"n"); });
    if (self) {
      // Self returns the same node, so inspecting it never runs out of objects.
      AddProperty(u"Self", 9, [this] { return Variant(shared_from_this()); });
    } else {
      // Left and Right each return a new node, so each level doubles the objects to load.
      AddProperty(u"Left", 9, [] { return Variant(ObjectRef(std::make_shared<Node>(false))); });
      AddProperty(u"Right", 9, [] { return Variant(ObjectRef(std::make_shared<Node>(false))); });
    }
  }
};

// The depth setting is capped at 64 and the cap is logged. Each level of the self node adds Name
// and Self, giving 128 rows, and the deepest key repeats SELF 64 times joined by underscores.
TEST_F(LoaderTest, OneLoadStopsAtItsDepthAndRowLimits) {
  grid->LetInspectionDepth(1000000);
  grid->LoadObjectProperties(std::make_shared<Node>(true));
  EXPECT_EQ(Log(), (Strings{"ERR_INSPECTLIMIT : depth 64"}));
  EXPECT_EQ(grid->Properties()->Count(), 2 * 64);
  std::u16string deepest = u"SELF";
  for (int i = 1; i < 64; ++i) deepest += u"_SELF";
  EXPECT_TRUE(Row(deepest.c_str()));

  site.Clear();
  grid->LoadObjectProperties(std::make_shared<Node>(false));
  // The doubling tree reaches the row limit; the depth line is logged before the row line, and the
  // row count stops exactly at the limit.
  EXPECT_EQ(Log(), (Strings{"ERR_INSPECTLIMIT : depth 64", "ERR_INSPECTLIMIT : 100000 rows"}));
  EXPECT_EQ(grid->Properties()->Count(), PropertyGridCore::kMaxLoadedRows);

  // Below the limits nothing is logged: depth 3 of the tree is 3 + 2 * 3 + 4 * 3 rows.
  site.Clear();
  grid->LetInspectionDepth(3);
  grid->LoadObjectProperties(std::make_shared<Node>(false));
  EXPECT_TRUE(site.Log().empty());
  EXPECT_EQ(grid->Properties()->Count(), 21);
  EXPECT_TRUE(Row(u"LEFT_RIGHT_NAME"));
}

// On the third offer the handler clears A and B. C is still added, then D and CHILD; at depth 1
// the child's members are not offered.
TEST_F(LoaderTest, AHandlerThatClearsOrReloadsLeavesNothingDangling) {
  auto object = std::make_shared<Sample>();
  for (const char16_t* name : {u"A", u"B", u"C", u"D"}) object->Prop(name, 3, Variant(int32_t{1}));
  auto child = std::make_shared<Sample>();
  for (const char16_t* name : {u"X", u"Y", u"Z"}) child->Prop(name, 3, Variant(int32_t{1}));
  object->ObjectProp(u"Child", child);
  int seen = 0;
  host.onAddingProperty = [&](const std::u16string&, std::u16string&, int32_t&, bool&) {
    if (++seen == 3) grid->Properties()->Clear();
  };
  grid->LoadObjectProperties(object);
  EXPECT_EQ(Keys(), (Strings{"C", "D", "CHILD"}));

  // A handler that removes the parent row while its members are offered, or loads another object.
  grid->LetInspectionDepth(2);
  host.onAddingProperty = [&](const std::u16string& name, std::u16string&, int32_t&, bool&) {
    // Removing CHILD while Y is offered drops it and its rows, and loading goes on with no rows
    // left beneath it.
    if (name == u"Y") grid->Properties()->Remove(Variant(u"CHILD"));
  };
  grid->LoadObjectProperties(object);
  EXPECT_EQ(Keys(), (Strings{"A", "B", "C", "D"}));
  auto other = std::make_shared<Sample>();
  other->Prop(u"Other", 3, Variant(int32_t{1}));
  host.onAddingProperty = [&](const std::u16string& name, std::u16string&, int32_t&, bool&) {
    if (name == u"X") {
      // Cleared before the nested load so that load runs without the handler; the outer load then
      // ends, leaving only the other object's row.
      host.onAddingProperty = nullptr;
      grid->LoadObjectProperties(other);
    }
  };
  grid->LoadObjectProperties(object);
  EXPECT_EQ(Keys(), (Strings{"OTHER"}));
}

}  // namespace

}  // namespace test_zkprop_loader
