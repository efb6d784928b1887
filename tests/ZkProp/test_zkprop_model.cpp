/*
 * Tests of the property grid's object model: CProperty, CProperties, CListItems and CNodes. Every
 * test builds a FakeGrid, which is a GridOwner that records each notification as one string and
 * serves colours and editor parameters. Properties and rows are created through the grid's
 * collection and then changed, and each change is checked by its log entries, the values read back
 * and the numbers of any AutomationError raised. Caught turns a thrown AutomationError into a
 * value, and SourceObject is an automation object whose "Size" member clamps or refuses writes.
 * Some tests destroy the grid, or never bind one, to check what the model does without an owner.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "CNodes.h"
#include "CProperties.h"
#include "Cp1252.h"
#include "automation/AutomationError.h"
#include "automation/StdFont.h"

namespace test_zkprop_model {

using namespace zkprop;
using namespace px::automation;

namespace {

// Log entries are std::string so that EXPECT_EQ can compare whole logs with vectors of string
// literals.
std::string U8(std::u16string_view s) { return px::utf16_to_utf8(s); }

// A grid as the object model sees it: records every notification.
class FakeGrid : public GridOwner {
 public:
  // Binding props to this object's owner link is what makes every property added through
  // grid.props report back here.
  FakeGrid() { props.init(OwnerLink()); }
  // The colour test destroys the grid while a property survives and expects zero colours and no
  // notifications, so the links must be cut before the members go.
  ~FakeGrid() override { CutLinks(); }

  void PropertyChanged(const CPropertyRef& p) override { log.push_back("Changed " + U8(p->Name())); }
  void PropertyChangedEx(const CPropertyRef& p, const std::u16string& a) override {
    log.push_back("ChangedEx " + U8(p->Name()) + " " + U8(a));
  }
  void NodePropertyChanged(const CNodeRef& row, const std::u16string& a) override {
    log.push_back("NodeChanged " + U8(row->Name()) + " " + U8(a));
  }
  void NodeStateChanging(const CNodeRef& row, bool& cancel) override {
    log.push_back("NodeChanging " + U8(row->Name()));
    // A test sets cancelExpansion to veto a pending state change; the node must then keep its
    // state.
    cancel = cancelExpansion;
  }
  void PropertyAddedEx(const CPropertyRef& p, const CPropertyRef& parent) override {
    // Properties are logged by internal key, with the parent's key for children. onAdded runs
    // after the entry is written, so a handler can call back into props while Add is still
    // running.
    log.push_back("Added " + U8(p->InternalKey()) + (parent ? " under " + U8(parent->InternalKey()) : ""));
    if (onAdded) onAdded(p);
  }
  void PropertyDeleted(const CPropertyRef& p) override { log.push_back("Deleted " + U8(p->InternalKey())); }
  void PropertiesCleared() override { log.push_back("Cleared"); }
  OLE_COLOR PropertyBackColor() const override { return back; }
  OLE_COLOR PropertyForeColor() const override { return fore; }
  // The test stores "MinValue" and the property asks with " MinValue ", so the property trims the
  // name before it asks the grid.
  std::u16string GetEditorParam(int32_t type, std::u16string_view name) override {
    const auto it = params.find({type, std::u16string(name)});
    // An unknown pair gives an empty string, the same answer a property gives for a parameter it
    // lacks.
    return it == params.end() ? u"" : it->second;
  }
  CProperties* Properties() override { return &props; }

  CProperties props;
  std::vector<std::string> log;
  // Properties without a colour of their own report these values, and the tests compare against
  // them.
  OLE_COLOR back = 0x00C0C0C0, fore = 0x00101010;
  bool cancelExpansion = false;
  std::map<std::pair<int32_t, std::u16string>, std::u16string> params;
  std::function<void(const CPropertyRef&)> onAdded;
};

template <class F>
AutomationError Caught(F&& f) {
  try {
    f();
  } catch (const AutomationError& e) {
    return e;
  }
  return AutomationError(0, u"", u"");
}

// A source object whose member "Size" keeps its value at most `limit`, or refuses
// every value when `refuse` is set.
class SourceObject : public AutoObject {
 public:
  Variant GetMember(std::u16string_view name) override {
    // Only "Size" can be read; any other member raises NotSupported, which decides what a refused
    // write leaves behind.
    if (name != u"Size") Raise(err::NotSupported, u"Source");
    return size;
  }
  void LetMember(std::u16string_view name, const Variant& v) override {
    // A write is clamped to at most 100, so 150 is stored as 100.0. The member is a Double even
    // when an Int32 is written.
    if (refuse || name != u"Size") Raise(err::PropertyValueInvalid, u"Source");
    size = std::min(v.toDouble(), 100.0);
  }
  // Assigning an object to any member is always refused.
  void SetMember(std::u16string_view, const Variant&) override { Raise(err::NotSupported, u"Source"); }
  Variant size = 0.0;
  bool refuse = false;
};

}  // namespace

TEST(CProperty, NotifiesOnlyRealChanges) {
  FakeGrid grid;
  // Add(name, value, category) without a source object; the "Added" entry is cleared before the
  // real checks.
  auto p = grid.props.Add(u"Width", 5, u"Size");
  grid.log.clear();
  // All four calls leave the observable state unchanged. Bold is already false, 5.0 equals the
  // stored Int32 5, and Null does not replace a non-null value. So nothing may be logged.
  p->SetBold(false);
  p->SetEditorType(zkNumberEditor);
  p->SetValue(5.0);               // the stored value again (Double against Int32)
  p->SetValue(Variant::Null());   // Null over 5 is ignored
  EXPECT_TRUE(grid.log.empty());
  EXPECT_EQ(p->Value(), Variant(5));
  // The name comparison is case-sensitive, so "Width" to "width" counts as a change. Each change
  // gives a general "Changed" entry followed by a "ChangedEx" entry naming the attribute.
  p->SetName(u"width");
  EXPECT_EQ(grid.log, (std::vector<std::string>{"Changed width", "ChangedEx width Name"}));
  grid.log.clear();
  p->SetValue(u"5");  // a text and a number differ
  EXPECT_EQ(grid.log.size(), 2u);
  grid.log.clear();

  // Starting from Null, 5 is taken but the later Null is ignored, which leaves exactly one pair of
  // entries.
  auto q = grid.props.Add(u"Empty", Variant::Null());
  grid.log.clear();
  q->SetValue(5);
  q->SetValue(Variant::Null());
  EXPECT_EQ(grid.log, (std::vector<std::string>{"Changed Empty", "ChangedEx Empty Value"}));
  EXPECT_EQ(q->Value(), Variant(5));
  grid.log.clear();

  auto font = StdFont::Create();
  // Assigning the same font object twice still yields two notification pairs, four entries in all.
  q->SetValueRef(font);
  q->SetValueRef(font);
  EXPECT_EQ(grid.log.size(), 4u);  // "Value" both times
  EXPECT_EQ(grid.log[3], "ChangedEx Empty Value");
  grid.log.clear();
  // A value whose comparison fails (an object without default value) counts as changed.
  q->SetValue(1);
  q->SetValueRef(std::make_shared<AutoObject>());
  q->SetValue(1);
  EXPECT_EQ(grid.log.size(), 6u);
}

TEST(CProperty, WritesBackToItsSourceObject) {
  FakeGrid grid;
  auto source = std::make_shared<SourceObject>();
  // The full Add signature is name, value, category, key, source object, automatic source update
  // and editor type. With an empty category the property writes its name, "Size", through to the
  // source.
  auto p = grid.props.Add(u"Size", 10.0, u"", u"", source, true, zkNumberEditor);
  grid.log.clear();
  // 150 is written to the source, the source clamps it, and the property reads back 100.0. So the
  // property holds what the source reports, not what was assigned.
  p->SetValue(150);
  EXPECT_EQ(p->Value(), Variant(100.0));
  EXPECT_EQ(grid.log, (std::vector<std::string>{"Changed Size", "ChangedEx Size Value"}));
  EXPECT_EQ(p->SourceObject(), source);
  grid.log.clear();
  // A refused value: the property holds what the member reports afterwards,
  // is notified, and the refusal reaches the caller.
  source->refuse = true;
  const AutomationError e = Caught([&] { p->SetValue(150); });
  EXPECT_EQ(e.number(), err::PropertyValueInvalid);
  EXPECT_EQ(p->Value(), Variant(100.0));
  EXPECT_EQ(grid.log.size(), 2u);
  // The refused 42 leaves 100.0, because the read-back reports the source's unchanged Size.
  const AutomationError e2 = Caught([&] { p->SetValue(42); });
  EXPECT_EQ(e2.number(), err::PropertyValueInvalid);
  EXPECT_EQ(p->Value(), Variant(100.0));
  source->refuse = false;
  // A member that refuses and cannot be read back either: the assigned value stays.
  auto other = grid.props.Add(u"Other", 1.0, u"", u"", source, true, zkNumberEditor);
  const AutomationError e3 = Caught([&] { other->SetValue(5); });
  EXPECT_EQ(e3.number(), err::PropertyValueInvalid);
  EXPECT_EQ(other->Value(), Variant(5));
  // Without AutoUpdateSource nothing is written.
  p->SetAutoUpdateSource(false);
  p->SetValue(7);
  // With AutoUpdateSource off the source's Size stays at its earlier 100.0.
  EXPECT_EQ(source->size, Variant(100.0));
  // A source that is gone is left alone.
  p->SetAutoUpdateSource(true);
  // After the test drops its only shared_ptr, SourceObject() returns null, so the property does
  // not keep the source alive and a write just stores the value.
  source.reset();
  EXPECT_EQ(p->SourceObject(), nullptr);
  p->SetValue(8);
  EXPECT_EQ(p->Value(), Variant(8));
}

TEST(CProperty, ColoursFollowTheGridUntilSetAndReadZeroWithoutIt) {
  // The grid is held in a unique_ptr so it can be destroyed while the property p lives on.
  auto grid = std::make_unique<FakeGrid>();
  auto p = grid->props.Add(u"A");
  EXPECT_EQ(p->BackColor(), 0x00C0C0C0u);
  p->SetBackColor(255);
  EXPECT_EQ(p->BackColor(), 255u);
  // Setting kNoColor drops the property's own colour, and from then on BackColor follows the
  // grid's current colour live.
  p->SetBackColor(kNoColor);
  grid->back = 0x00AABBCC;
  EXPECT_EQ(p->BackColor(), 0x00AABBCCu);
  EXPECT_EQ(p->ForeColor(), 0x00101010u);
  EXPECT_EQ(p->RawBackColor(), kNoColor);
  grid.reset();  // the host still holds the property
  // With no grid left there is no colour to inherit, so both colours read 0.
  EXPECT_EQ(p->BackColor(), 0u);
  EXPECT_EQ(p->ForeColor(), 0u);
  p->SetBold(true);  // notifies nobody, does not crash
  p->SetValue(3);
  EXPECT_TRUE(p->Bold());
  EXPECT_EQ(p->GetEditorParam(u"x"), u"");
}

TEST(CProperty, FormattedText) {
  FakeGrid grid;
  auto flag = grid.props.Add(u"Flag", true, u"", u"", nullptr, true, zkBooleanEditor);
  // The "True" parameter replaces only the caption for true; false keeps its default text "False".
  flag->SetEditorParam(u"True", u"Sí");
  EXPECT_EQ(flag->FormattedText(), u"Sí");
  flag->SetValue(false);
  EXPECT_EQ(flag->FormattedText(), u"False");
  EXPECT_EQ(flag->EditorType(), zkBooleanEditor);
  // The boolean editor builds its own two-item list from the captions. Items are numbered from 1:
  // item 1 is true and item 2 is false.
  ASSERT_EQ(flag->ListItems().Count(), 2);
  EXPECT_EQ(flag->ListItems().Item(1)->Text(), u"Sí");
  EXPECT_EQ(flag->ListItems().Item(1)->Value(), Variant(true));
  EXPECT_EQ(flag->ListItems().Item(2)->Text(), u"False");
  EXPECT_EQ(flag->ListItems().Item(2)->Value(), Variant(false));
  flag->EditorType();  // rebuilt, not doubled
  EXPECT_EQ(flag->ListItems().Count(), 2);

  auto list = grid.props.Add(u"List", 7, u"", u"", nullptr, true, zkListEditor);
  list->ListItems().Add(u"a", 1);
  list->ListItems().Add(u"b", 2);
  // With no item matching 7, the value itself is shown as text.
  EXPECT_EQ(list->FormattedText(), u"7");
  list->SetValue(2);
  EXPECT_EQ(list->FormattedText(), u"b");
  // 2.0 matches the value 2 numerically. Both "b" and "c" match, and the later item wins.
  list->ListItems().Add(u"c", 2.0);
  EXPECT_EQ(list->FormattedText(), u"c");  // the last match
  list->ListItems().Add(u"", 1);
  list->SetValue(1);
  EXPECT_EQ(list->FormattedText(), u"1");  // the matching item's text is empty
  auto obj = std::make_shared<AutoObject>();
  // The same object in two items matches both, and again the last one, "second", gives the text.
  list->ListItems().Add(u"first", obj);
  list->ListItems().Add(u"second", obj);
  list->SetValueRef(obj);
  EXPECT_EQ(list->FormattedText(), u"second");

  auto colour = grid.props.Add(u"Colour", 255, u"", u"", nullptr, true, zkColorEditor);
  // The colour editor writes the value as &H, eight hex digits and &.
  EXPECT_EQ(colour->FormattedText(), u"&H000000FF&");
  colour->SetValue(0x8000000Fu);
  EXPECT_EQ(colour->FormattedText(), u"&H8000000F&");
  colour->SetFormat(u"0");
  // With format "0" the bits are read as a signed 32-bit number: 0x8000000F is -2147483648 + 15 =
  // -2147483633.
  EXPECT_EQ(colour->FormattedText(), u"-2147483633");

  auto picture = grid.props.Add(u"Picture", Variant::Nothing(), u"", u"", nullptr, true, zkPictureEditor);
  // Nothing shows "(none)" until the NoPicturePrompt parameter replaces it. A picture holding a
  // bitmap shows "(Picture)", and an empty Picture shows the prompt again.
  EXPECT_EQ(picture->FormattedText(), u"(none)");
  picture->SetEditorParam(u"NoPicturePrompt", u"—");
  EXPECT_EQ(picture->FormattedText(), u"—");
  picture->SetValueRef(Picture::FromBitmap(px::gdi::CreateBitmap(2, 2, 1, 32)));
  EXPECT_EQ(picture->FormattedText(), u"(Picture)");
  picture->SetValueRef(std::make_shared<Picture>());
  EXPECT_EQ(picture->FormattedText(), u"—");
  auto none = grid.props.Add(u"Missing", Variant::Missing(), u"", u"", nullptr, true, zkPictureEditor);
  EXPECT_EQ(none->FormattedText(), u"(none)");

  auto number = grid.props.Add(u"Number", 12.5, u"", u"", nullptr, true, zkNumberEditor);
  number->SetFormat(u"0");
  // Format "0" rounds 12.5 up to 13.
  EXPECT_EQ(number->FormattedText(), u"13");
  auto fontProp = grid.props.Add(u"Font", StdFont::Create(u"Mono", 9), u"", u"", nullptr, true, zkFontEditor);
  EXPECT_EQ(fontProp->FormattedText(), u"Mono");
  EXPECT_EQ(grid.props.Add(u"Nothing", Variant::Missing())->FormattedText(), u"");
}

TEST(CProperty, EditorParameters) {
  FakeGrid grid;
  auto p = grid.props.Add(u"N", 1, u"", u"", nullptr, true, zkNumberEditor);
  p->SetEditorParam(u"MaxValue", u"10");
  // Parameter names are trimmed and compared without case, so " maxvalue " finds "MaxValue".
  EXPECT_EQ(p->GetEditorParam(u" maxvalue "), u"10");
  // "MAXVALUE " names the same entry, so 20 overwrites 10 instead of adding a second entry.
  p->SetEditorParam(u"MAXVALUE ", u"20");
  EXPECT_EQ(p->GetEditorParam(u"MaxValue"), u"20");
  grid.params[{zkNumberEditor, u"MinValue"}] = u"-5";
  EXPECT_EQ(p->GetEditorParam(u" MinValue "), u"-5");  // the grid's parameter for the editor type
  // Removal also ignores case, and removing a name that was never set raises nothing.
  p->RemoveEditorParam(u"maxValue");
  p->RemoveEditorParam(u"never set");
  EXPECT_EQ(p->GetEditorParam(u"MaxValue"), u"");
  // An empty or all-blank name is refused with the same InvalidKey error, source "ZkProp", by set,
  // get and remove alike.
  for (const char16_t* bad : {u"", u"   "}) {
    const AutomationError e = Caught([&] { p->SetEditorParam(bad, u"x"); });
    EXPECT_EQ(e.number(), err::InvalidKey);
    EXPECT_EQ(e.source(), u"ZkProp");
    EXPECT_EQ(e.description(), u"Invalid key specified.");
    EXPECT_EQ(Caught([&] { p->GetEditorParam(bad); }).number(), err::InvalidKey);
    EXPECT_EQ(Caught([&] { p->RemoveEditorParam(bad); }).number(), err::InvalidKey);
  }
}

TEST(CListItems, KeysEventsAndPositions) {
  CListItems items;
  int modified = 0;
  // The callback fires once for each Add that succeeds, so four adds give 4.
  items.ListModified = [&] { ++modified; };
  items.Add(u"Red", 1);
  items.Add(u"Green", 2);
  // Empty texts do not clash with each other, so two "" items are accepted.
  items.Add(u"", 3);
  items.Add(u"", 4);
  EXPECT_EQ(items.Count(), 4);
  EXPECT_EQ(modified, 4);
  // Keys are the texts compared without case. A refused duplicate adds nothing and does not fire
  // the callback.
  EXPECT_EQ(Caught([&] { items.Add(u"red", 5); }).number(), err::DuplicateKey);
  EXPECT_EQ(modified, 4);
  // Renaming the item does not move its key: "Red" is still taken, and "Rose" is still free.
  items.Item(1)->SetText(u"Rose");
  EXPECT_EQ(Caught([&] { items.Add(u"Red", 5); }).number(), err::DuplicateKey);
  items.Add(u"Rose", 5);
  // Items are numbered 1 to Count, here 1 to 5, so both 0 and 6 are out of range.
  EXPECT_EQ(Caught([&] { items.Item(0); }).number(), err::SubscriptOutOfRange);
  EXPECT_EQ(Caught([&] { items.Item(6); }).number(), err::SubscriptOutOfRange);
  EXPECT_EQ(Caught([&] { items.Remove(6); }).number(), err::SubscriptOutOfRange);
  modified = 0;
  items.Remove(1);  // frees the key "Red"
  EXPECT_EQ(modified, 1);
  // New items are appended, so after removing item 1 "Green" moves up to position 1.
  items.Add(u"RED", 6);
  EXPECT_EQ(items.Item(1)->Text(), u"Green");
  modified = 0;
  // Clear fires no callback and drops every key, so "Green" can be added again.
  items.Clear();
  EXPECT_EQ(items.Count(), 0);
  EXPECT_EQ(modified, 0);
  items.Add(u"Green", 1);  // keys went with Clear
}

TEST(CProperties, AddChecksInOrder) {
  FakeGrid grid;
  auto& props = grid.props;
  props.Add(u"Width", 1, u"Size");
  AutomationError e = Caught([&] { props.Add(u"Width", 1, u"Size"); });
  // Names are unique per category without case. The error's number, source and text are all fixed.
  EXPECT_EQ(e.number(), err::NamePresentInCategory);
  EXPECT_EQ(e.source(), u"CProperties.Add");
  EXPECT_EQ(e.description(), u"Property with this name is already present in specified category.");
  EXPECT_EQ(props.Count(), 1);
  EXPECT_EQ(Caught([&] { props.Add(u"width", 1, u"SIZE"); }).number(), err::NamePresentInCategory);
  // The same name with no category is a separate slot. Its internal key is the category, "_", then
  // the name, here "_Width".
  props.Add(u"Width", 1);
  EXPECT_EQ(Caught([&] { props.Add(u"Width", 2); }).number(), err::NamePresentInCategory);
  EXPECT_EQ(props.Item(u"_Width")->InternalKey(), u"_Width");
  EXPECT_EQ(props.Item(u"Size_Width")->Category(), u"Size");

  // User keys that look numeric, even after trimming or with a fraction, are refused with
  // InvalidKey. Item treats a numeric string as an index, as the next test shows with Item(u"2").
  for (const char16_t* numeric : {u"12", u" 12 ", u"1.5"})
    EXPECT_EQ(Caught([&] { props.Add(u"K", 1, u"", numeric); }).number(), err::InvalidKey);
  // A user key is trimmed and then looked up without case.
  auto a1 = props.Add(u"K", 1, u"", u" A1 ");
  EXPECT_EQ(a1->Key(), u"A1");
  EXPECT_EQ(props.Item(u"a1"), a1);
  e = Caught([&] { props.Add(u"K2", 1, u"", u"a1"); });
  EXPECT_EQ(e.number(), err::PropertyKeyPresent);
  EXPECT_EQ(e.description(), u"Property with this key is already present.");
  // The value is checked first.
  e = Caught([&] { props.Add(u"N", u"abc", u"", u" 12 ", nullptr, true, zkNumberEditor); });
  EXPECT_EQ(e.number(), err::InvalidEditorValue);
  // The number editor accepts Missing, the boolean editor accepts the number 5, and it refuses the
  // text "abc".
  EXPECT_TRUE(props.Add(u"N", Variant::Missing(), u"", u"", nullptr, true, zkNumberEditor));
  EXPECT_TRUE(props.Add(u"B", 5, u"", u"", nullptr, true, zkBooleanEditor));
  EXPECT_EQ(Caught([&] { props.Add(u"B2", u"abc", u"", u"", nullptr, true, zkBooleanEditor); }).number(),
            err::InvalidEditorValue);
  EXPECT_EQ(props.Add(u"Appearance prop", 1, u"Appearance")->InternalKey(), u"Appearance_Appearance prop");

  // Children are keyed under their parent.
  auto parent = props.Item(u"Size_Width");
  // The trailing true makes the child read-only, as the next check shows. A child's internal key
  // is its parent's internal key, "_", then its name.
  auto child = props.AddProperty(parent, u"Inner", 1, u"", u"", nullptr, true, zkTextEditor, u"", true);
  EXPECT_EQ(child->InternalKey(), u"Size_Width_Inner");
  EXPECT_TRUE(child->ReadOnly());
  EXPECT_EQ(grid.log.back(), "Added Size_Width_Inner under Size_Width");
  // Under one parent, names are unique without case, just as within a category.
  EXPECT_EQ(Caught([&] { props.AddProperty(parent, u"inner", 1, u"", u"", nullptr, true, zkTextEditor, u"", false); })
                .number(),
            err::NamePresentInCategory);
  EXPECT_EQ(props.Add2(u"E", 1, u"", u"", nullptr, true, zkCustomEditor, u"MyEditor")->EditorKey(), u"MyEditor");
}

TEST(CProperties, ItemLookupOrderRemoveAndRenumber) {
  FakeGrid grid;
  auto& props = grid.props;
  // An empty collection answers any index with null instead of raising an error.
  EXPECT_EQ(props.Item(1), nullptr);  // empty: null, no error
  // a's user key "Size_Width" is the same as b's internal key; the lookup at 351 shows the user
  // key is tried first.
  auto a = props.Add(u"A", 1, u"", u"Size_Width");
  auto b = props.Add(u"Width", 2, u"Size");
  EXPECT_EQ(props.Item(2), b);
  EXPECT_EQ(props.Item(u"2"), b);
  EXPECT_EQ(props.Item(u"Size_Width"), a);  // the user key first
  EXPECT_EQ(props.Item(u"nothing"), nullptr);
  // An index out of range raises SubscriptOutOfRange, while an unknown key at 352 only gives null.
  EXPECT_EQ(Caught([&] { props.Item(3); }).number(), err::SubscriptOutOfRange);
  EXPECT_EQ(Caught([&] { props.Item(0); }).number(), err::SubscriptOutOfRange);
  grid.log.clear();
  props.Remove(2);
  // The entry names b's internal key, even though b was removed by index.
  EXPECT_EQ(grid.log, (std::vector<std::string>{"Deleted Size_Width"}));
  EXPECT_EQ(props.Count(), 1);
  EXPECT_EQ(props.Item(1), a);
  EXPECT_EQ(props.Item(u"Size_Width"), a);
  EXPECT_EQ(b->Key(), u"");

  props.Clear();
  std::vector<CPropertyRef> five;
  for (auto n : {u"1a", u"2b", u"3c", u"4d", u"5e"}) five.push_back(props.Add(n, 0, u"", std::u16string(u"k") + n));
  // Removing by key renumbers the remaining four properties to 1 to 4, so "3c", once at 3, now
  // reports 2.
  props.Remove(u"k2b");
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(props.Item(i)->Index(), i);
  EXPECT_EQ(five[2]->Index(), 2);
  EXPECT_EQ(five[4]->Index(), 4);
  EXPECT_EQ(props.Item(u"k2b"), nullptr);
  props.Add(u"again", 0, u"", u"k2b");  // the user key was freed

  grid.log.clear();
  props.Clear();
  // Clear sends a single "Cleared" and no "Deleted" entry for each property.
  EXPECT_EQ(grid.log, (std::vector<std::string>{"Cleared"}));
  EXPECT_EQ(props.Count(), 0);
  EXPECT_EQ(five[0]->Name(), u"1a");  // a host keeps its property
}

TEST(CProperties, UnboundOrGoneOwnerAddsNothing) {
  CProperties unbound;
  // Without an owner, Add returns null and stores nothing. Value checking still runs first, so a
  // bad value still throws.
  EXPECT_EQ(unbound.Add(u"A", 1), nullptr);
  EXPECT_EQ(unbound.Count(), 0);
  EXPECT_EQ(Caught([&] { unbound.Add(u"A", u"x", u"", u"", nullptr, true, zkNumberEditor); }).number(),
            err::InvalidEditorValue);
  CProperties orphan;
  {
    FakeGrid grid;
    // The grid is destroyed at the end of this block, leaving orphan with a link to an owner that
    // is gone.
    orphan.init(grid.OwnerLink());
  }
  EXPECT_EQ(orphan.Add(u"A", 1), nullptr);
  EXPECT_EQ(orphan.Add(u"A", 1, u"", u"key"), nullptr);
  EXPECT_EQ(orphan.Count(), 0);
}

TEST(CProperties, HandlersThatClearOrRefillLeaveNothingDangling) {
  FakeGrid grid;
  grid.onAdded = [&](const CPropertyRef&) {
    // The handler resets itself so it acts only on this first Add.
    grid.onAdded = nullptr;
    grid.props.Clear();
  };
  // Add still returns the new property even though the handler has cleared the collection and the
  // property's key is gone.
  auto p = grid.props.Add(u"A", 1, u"", u"key");
  ASSERT_TRUE(p);
  EXPECT_EQ(p->Name(), u"A");
  EXPECT_EQ(grid.props.Count(), 0);
  EXPECT_EQ(grid.props.Item(u"key"), nullptr);
  // A handler that adds more while a property is added keeps the indexes right.
  grid.onAdded = [&](const CPropertyRef& added) {
    // The name check limits the nested Add to the "B" event; without it, adding "C" would trigger
    // the handler again and again.
    if (added->Name() == u"B") grid.props.Add(u"C", 3);
  };
  grid.props.Add(u"B", 2);
  ASSERT_EQ(grid.props.Count(), 2);
  for (int i = 1; i <= 2; ++i) EXPECT_EQ(grid.props.Item(i)->Index(), i);
}

TEST(CNodes, PositionKeysNumbersAndRemoval) {
  FakeGrid grid;
  CNodes nodes;
  nodes.init(grid.OwnerLink(), 1);
  std::u16string k1 = u"a", k2 = u"b", k3 = u"c", kc = u"child", kg = u"grand";
  // Add takes the relative row, the relationship, the key, the text, the value and the row kind.
  // Root rows get the position key "P<parent index>_I<position>" with parent index 0, and their
  // indexes start at 1000.
  auto a = nodes.Add(nullptr, 0, k1, u"A", Variant(), kCategoryRow);
  auto b = nodes.Add(nullptr, 0, k2, u"B", Variant(), kCategoryRow);
  // zkRelLast relative to b puts c at the end of b's own level, the root, so it becomes P0_I3.
  auto c = nodes.Add(b, zkRelLast, k3, u"C", Variant(), kCategoryRow);
  EXPECT_EQ((std::vector<std::u16string>{a->PositionKey(), b->PositionKey(), c->PositionKey()}),
            (std::vector<std::u16string>{u"P0_I1", u"P0_I2", u"P0_I3"}));
  EXPECT_EQ((std::vector<int>{a->Index(), b->Index(), c->Index()}), (std::vector<int>{1000, 1001, 1002}));
  auto child = nodes.Add(b, zkRelChild, kc, u"Child", Variant(), kCategoryRow);
  auto grand = nodes.Add(child, zkRelChild, kg, u"Grand", Variant(), kCategoryRow);
  // A child's position key uses its parent's index, 1001 for b. Levels count from 1 at the root.
  EXPECT_EQ(child->PositionKey(), u"P1001_I1");
  EXPECT_EQ(child->Level(), 2);
  EXPECT_EQ(grand->Level(), 3);
  EXPECT_EQ(b->ChildCount(), 1);
  EXPECT_TRUE(grand->IsDescendantOf(*b));
  EXPECT_FALSE(b->IsDescendantOf(*b));
  std::u16string dup = u"B";
  // "B" clashes with the existing key "b", because keys of one kind are compared without case.
  EXPECT_EQ(Caught([&] { nodes.Add(nullptr, 0, dup, u"x", Variant(), kCategoryRow); }).number(),
            err::PropertyKeyPresent);
  std::u16string none;
  EXPECT_EQ(nodes.Add(a, 2, none, u"x", Variant(), kCategoryRow), nullptr);  // relationships 0, 2, 3 add nothing

  nodes.Remove(a);
  // Removing a renumbers the positions of the rows after it. Indexes are not renumbered, so the
  // child keeps P1001_I1.
  EXPECT_EQ(b->PositionKey(), u"P0_I1");
  EXPECT_EQ(c->PositionKey(), u"P0_I2");
  EXPECT_EQ(nodes.RootCount(), 2);
  EXPECT_EQ(child->PositionKey(), u"P1001_I1");
  EXPECT_EQ(nodes.Item(u"B", kCategoryRow), b);
  EXPECT_EQ(nodes.Item(u"a", kCategoryRow), nullptr);
  EXPECT_EQ(nodes.FirstNode(), b);
  nodes.Remove(b);  // the whole subtree
  // Removing b takes its child and grandchild with it, which leaves only c.
  EXPECT_EQ(nodes.Count(), 1);
  EXPECT_EQ(nodes.Item(u"grand", kCategoryRow), nullptr);
  EXPECT_EQ(nodes.ItemByPositionKey(u"P1001_I1"), nullptr);
  EXPECT_EQ(c->PositionKey(), u"P0_I1");
  EXPECT_EQ(grand->NextVisible(), nullptr);  // a removed row navigates nowhere

  nodes.Clear();
  std::u16string k = u"again";
  auto first = nodes.Add(nullptr, 0, k, u"Again", Variant(), kCategoryRow);
  // Clear resets the index counter, so the next row gets 1000 again.
  EXPECT_EQ(first->Index(), 1000);
  EXPECT_EQ(first->PositionKey(), u"P0_I1");
}

TEST(CNodes, SwapMoveAndKeysOfBothKinds) {
  FakeGrid grid;
  CNodes nodes;
  nodes.init(grid.OwnerLink(), 1);
  // Keys are passed as named variables; "X_Y" appears twice to test one key used by two row kinds.
  std::u16string k[] = {u"x", u"y", u"z", u"12", u"X_Y", u"X_Y"};
  auto x = nodes.Add(nullptr, 0, k[0], u"X", Variant(), kCategoryRow);
  auto y = nodes.Add(nullptr, 0, k[1], u"Y", Variant(), kCategoryRow);
  auto z = nodes.Add(x, zkRelChild, k[2], u"Z", Variant(), kCategoryRow);
  auto twelve = nodes.Add(nullptr, 0, k[3], u"12", Variant(), kCategoryRow);
  auto catXY = nodes.Add(nullptr, 0, k[4], u"X_Y", Variant(), kCategoryRow);
  auto propXY = nodes.Add(x, zkRelChild, k[5], u"Y", Variant(), kPropertyRow);
  ASSERT_TRUE(twelve);
  ASSERT_TRUE(catXY);
  ASSERT_TRUE(propXY);
  // Unlike a property's user key, a numeric row key is accepted and found by key.
  EXPECT_EQ(nodes.Item(u"12", kCategoryRow), twelve);
  // A key with blanks (a category of blanks in an internal key) is found as it is.
  std::u16string padded = u"  _Blank";
  auto blankRow = nodes.Add(nullptr, 0, padded, u"Blank", Variant(), kPropertyRow);
  EXPECT_EQ(nodes.Item(u"  _Blank", kPropertyRow), blankRow);
  EXPECT_EQ(nodes.Item(u"_Blank", kPropertyRow), nullptr);
  EXPECT_EQ(nodes.Item(u"x_y", kCategoryRow), catXY);
  // The same key lives once per kind: the category row and the property row "X_Y" are told apart
  // by the kind argument.
  EXPECT_EQ(nodes.Item(u"X_Y", kPropertyRow), propXY);

  nodes.SwapNodes(x, y);
  // Swapping exchanges the two rows' positions and position keys, and lookups by key still find
  // each row.
  EXPECT_EQ(x->PositionKey(), u"P0_I2");
  EXPECT_EQ(y->PositionKey(), u"P0_I1");
  EXPECT_EQ(x->Position(), 2);
  EXPECT_EQ(nodes.Item(u"x", kCategoryRow), x);
  EXPECT_EQ(nodes.FirstNode(), y);
  EXPECT_EQ(x->FirstChild(), z);  // the subtree moved along
  nodes.SwapNodes(x, z);          // different parents: nothing
  EXPECT_EQ(z->PositionKey(), u"P1000_I1");
  // The row takes position 9 at the root, and its position key becomes P0_I9 although there are
  // only five root rows.
  nodes.MoveNode(catXY, 9, 0);
  EXPECT_EQ(nodes.Item(u"X_Y", kCategoryRow)->PositionKey(), u"P0_I9");
}

TEST(CNodes, ExpansionAndDisplayOrder) {
  FakeGrid grid;
  CNodes nodes;
  nodes.init(grid.OwnerLink(), 1);
  auto hidden = grid.props.Add(u"Hidden", 1, u"Cat");
  auto shown = grid.props.Add(u"Shown", 2, u"Cat");
  hidden->SetVisible(false);
  // Property rows are bound to their property by its internal key, which is how
  // shownRow->Property() finds shown.
  std::u16string kc = u"Cat", kh = hidden->InternalKey(), ks = shown->InternalKey(), k2 = u"Second",
                 kd = u"deep";
  auto cat = nodes.Add(nullptr, 0, kc, u"Cat", Variant(), kCategoryRow);
  auto hiddenRow = nodes.Add(cat, zkRelChild, kh, u"Hidden", Variant(), kPropertyRow);
  auto deep = nodes.Add(hiddenRow, zkRelChild, kd, u"Deep", Variant(), kCategoryRow);
  auto second = nodes.Add(nullptr, 0, k2, u"Second", Variant(), kCategoryRow);
  // An expanded row whose only child is invisible: next is the next sibling.
  EXPECT_EQ(cat->NextVisible(), second);
  EXPECT_EQ(second->PrevVisible(), cat);
  EXPECT_EQ(cat->PrevVisible(), nullptr);
  EXPECT_EQ(second->NextVisible(), nullptr);
  auto shownRow = nodes.Add(cat, zkRelChild, ks, u"Shown", Variant(), kPropertyRow);
  EXPECT_EQ(cat->NextVisible(), shownRow);
  EXPECT_EQ(shownRow->PrevVisible(), cat);
  EXPECT_EQ(second->PrevVisible(), shownRow);
  EXPECT_EQ(shownRow->Property(), shown);
  (void)deep;

  // Collapsing asks first; a cancel keeps the state and says nothing more.
  grid.log.clear();
  grid.cancelExpansion = true;
  // Only "NodeChanging" is logged, and the row stays expanded.
  cat->SetExpanded(false);
  EXPECT_TRUE(cat->Expanded());
  EXPECT_EQ(grid.log, (std::vector<std::string>{"NodeChanging Cat"}));
  grid.cancelExpansion = false;
  grid.log.clear();
  cat->SetExpanded(false);
  EXPECT_FALSE(cat->Expanded());
  EXPECT_EQ(grid.log, (std::vector<std::string>{"NodeChanging Cat", "NodeChanged Cat Expanded"}));
  // Once cat is collapsed, its visible child is skipped as well.
  EXPECT_EQ(cat->NextVisible(), second);
  EXPECT_EQ(second->PrevVisible(), cat);
  grid.log.clear();
  shownRow->SetExpanded(false);  // a property row does not ask
  EXPECT_EQ(grid.log, (std::vector<std::string>{"NodeChanged Shown Expanded"}));
  cat->SetExpanded(false);  // the same state: nothing
  EXPECT_EQ(grid.log.size(), 1u);

  // A property row's attributes are its property's.
  shownRow->SetBold(true);
  EXPECT_TRUE(shown->Bold());
  // The row's colours come through the property, which inherits the grid's colour.
  EXPECT_EQ(shownRow->BackColor(), grid.back);
  EXPECT_EQ(shownRow->Value(), Variant(2));
  shownRow->SetValue(3);
  EXPECT_EQ(shown->Value(), Variant(3));
  // A category row has no property behind it: it reports the data type "AA" and keeps kNoColor
  // instead of taking the grid's colour.
  EXPECT_EQ(cat->DataType(), u"AA");
  EXPECT_EQ(cat->BackColor(), kNoColor);
}

}  // namespace test_zkprop_model
