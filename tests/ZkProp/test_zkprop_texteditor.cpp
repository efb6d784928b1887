// The text and number editor on a scripted text box: number reading, the text
// check, the typed-character rules and the commit.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "CTextEditor.h"
#include "Cp1252.h"
#include "PropertyGridCore.h"

namespace test_zkprop_texteditor {

using namespace zkprop;
using namespace px::automation;

namespace {

// Tests CTextEditor in its text and number modes against Box, a scripted TextBox that stores text,
// selection, length limit and margin, and Events, which logs commit and cancel callbacks. The
// fixture makes a PropertyGridCore and hands the box to the editor. Reset adds a new property of
// the editor type with the given parameters and resets the editor onto it. Commit sets the box
// text and turns a refusal into its message, and Type sends one key through KeyPress and returns
// what the editor left of it. ReadNumber and SwitchParam are tested alone first, then the bound,
// length, key and Enter/Escape rules.
std::string U8(std::u16string_view s) { return px::utf16_to_utf8(s); }

struct Box : TextBox {
  std::u16string text;
  bool modified = false, visible = false;
  // limit and margin start at -1 so a test can tell whether the editor set them at all.
  int32_t selStart = 0, selLength = 0, limit = -1, margin = -1;
  int focusContainer = 0;
  std::u16string Text() const override { return text; }
  // Clearing modified on SetText means text the editor writes itself is not counted as a user
  // change.
  void SetText(const std::u16string& t) override {
    text = t;
    modified = false;
  }
  bool IsModified() const override { return modified; }
  void SetModified(bool m) override { modified = m; }
  int32_t SelStart() const override { return selStart; }
  int32_t SelLength() const override { return selLength; }
  void Select(int32_t s, int32_t l) override { selStart = s, selLength = l; }
  bool Visible() const override { return visible; }
  void SetVisible(bool v) override { visible = v; }
  CEditor::Window Handle() override { return this; }
  void Move(int32_t, int32_t, int32_t, int32_t) override {}
  void SetColors(OLE_COLOR, OLE_COLOR) override {}
  void SetLengthLimit(int32_t l) override { limit = l; }
  void SetIBeam() override {}
  void SetLeftMargin(int32_t p) override { margin = p; }
  void SetFont(const StdFontRef&) override {}
  void FocusContainer() override { ++focusContainer; }
};

struct Events : CEditorListenerEvents {
  std::vector<std::string> log;
  void CommitEdit(CEditor*) override { log.push_back("CommitEdit"); }
  void CancelEdit(CEditor*) override { log.push_back("CancelEdit"); }
};

struct TextEditorTest : ::testing::Test {
  PropertyGridCore grid{nullptr, nullptr, nullptr};
  std::shared_ptr<Box> box = std::make_shared<Box>();
  CTextEditor editor;
  Events events;
  CEditorListener listener{&events};
  TextEditorTest() {
    grid.InitControl();
    editor.TextEdit(box);
  }
  // A property of the type with its parameters, reset into the editor.
  CPropertyRef Reset(int32_t type, std::vector<std::pair<std::u16string, std::u16string>> params = {}) {
    // Names are P plus the current count, so every Reset adds a distinct property. Number editors
    // start at int 0 and text editors at an empty string.
    CPropertyRef p = grid.Properties()->Add(u"P" + px::utf8_to_utf16(std::to_string(grid.Properties()->Count())),
                                            type == zkNumberEditor ? Variant(int32_t{0}) : Variant(u""), u"", u"",
                                            nullptr, true, type);
    for (const auto& [n, v] : params) p->SetEditorParam(n, v);
    editor.Reset(p, &listener);
    return p;
  }
  // The message of a refused text, or "pass".
  std::string Commit(const std::u16string& text) {
    box->text = text;
    try {
      editor.Commit();
      return "pass";
    } catch (const AutomationError& e) {
      // Every refusal must carry InvalidPropertyValue from ZkProp; only the description differs.
      EXPECT_EQ(e.number(), err::InvalidPropertyValue);
      EXPECT_EQ(e.source(), u"ZkProp");
      return U8(e.description());
    }
  }
  // The character after the editor's rules (0: discarded).
  int16_t Type(char16_t c, const std::u16string& text, int32_t selStart = -1, int32_t selLength = 0) {
    box->text = text;
    // A negative selStart puts the caret at the end of the text.
    box->selStart = selStart < 0 ? static_cast<int32_t>(text.size()) : selStart;
    box->selLength = selLength;
    // KeyPress takes the key by reference; the editor sets it to 0 to discard it.
    int16_t k = static_cast<int16_t>(c);
    editor.KeyPress(k);
    return k;
  }
};

TEST(TextEditorNumbers, ReadingStopsAtTheFirstCharacterThatCannotContinue) {
  struct Case {
    const char16_t* text;
    double value;
  };
  // Blanks are skipped anywhere (" 1 2 " gives 12), and reading stops at the first character that
  // cannot continue: "12abc" gives 12, "1.2.3" gives 1.2, "5-" gives 5 and "2,5" gives 2. An
  // empty, sign-only or wholly non-numeric text reads as 0, and underflow in "1e-999" gives 0.
  for (const Case& c : std::vector<Case>{{u"", 0},       {u"-", 0},         {u".", 0},       {u"12abc", 12},
                                         {u"  7", 7},    {u" 1 2 ", 12},    {u"1e2", 100},   {u"-3.5", -3.5},
                                         {u"1.2.3", 1.2}, {u"5-", 5},       {u"1e", 1},      {u"+4", 4},
                                         {u"1e-999", 0}, {u"0.000", 0},     {u"abc", 0},     {u"2,5", 2}}) {
    const auto v = CTextEditor::ReadNumber(c.text);
    ASSERT_TRUE(v) << U8(c.text);
    EXPECT_DOUBLE_EQ(*v, c.value) << U8(c.text);
  }
  // Overflow in either direction gives no value at all, unlike underflow.
  EXPECT_FALSE(CTextEditor::ReadNumber(u"1e999"));
  EXPECT_FALSE(CTextEditor::ReadNumber(u"-9e400"));
}

TEST(TextEditorNumbers, SwitchParametersAreBooleanTextsOrNumbers) {
  // true and false match in any case with surrounding blanks trimmed, any nonzero number is on,
  // and other text is off.
  for (auto [text, on] : std::vector<std::pair<const char16_t*, bool>>{
           {u"True", true}, {u"tRUE", true}, {u"False", false}, {u"1", true}, {u"-2.5", true}, {u"0", false},
           {u"", false}, {u"maybe", false}, {u" true ", true}})
    EXPECT_EQ(SwitchParam(text), on) << U8(text);
}

TEST_F(TextEditorTest, NumberModeChecksPointSignAndInclusiveBounds) {
  struct Case {
    std::vector<std::pair<std::u16string, std::u16string>> params;
    const char16_t* text;
    std::string result;
  };
  // By default point and minus are refused. "12abc" and "" pass because reading stops early or
  // yields 0. "5-" fails even with negatives allowed, so the commit check is stricter than
  // ReadNumber. Bounds are inclusive: 0 passes MinValue 0 and 10 passes MaxValue 10. " 3 " reads
  // as 3 and fails a MaxValue of 2.5, and the message shows the bound as given.
  const std::vector<Case> cases = {
      {{}, u"1.5", "Invalid property value."},
      {{}, u"-5", "Negative value is not permitted"},
      {{}, u"12abc", "pass"},
      {{}, u"", "pass"},
      {{}, u"1e999", "Invalid property value."},
      {{{u"AllowNegative", u"True"}}, u"5-", "Invalid property value."},
      {{{u"AllowNegative", u"True"}}, u"-5", "pass"},
      {{{u"AllowNegative", u"1"}, {u"EnableMinValueCheck", u"true"}, {u"MinValue", u"0"}}, u"-1",
       "Entered value is less than 0"},
      {{{u"AllowNegative", u"1"}, {u"EnableMinValueCheck", u"true"}, {u"MinValue", u"0"}}, u"0", "pass"},
      {{{u"AllowFloatingPoint", u"True"}, {u"EnableMaxValueCheck", u"True"}, {u"MaxValue", u"10"}}, u"10", "pass"},
      {{{u"AllowFloatingPoint", u"True"}, {u"EnableMaxValueCheck", u"True"}, {u"MaxValue", u"10"}}, u"10.5",
       "Entered value is greater than 10"},
      {{{u"AllowFloatingPoint", u"True"}, {u"EnableMaxValueCheck", u"True"}, {u"MaxValue", u"2.5"}}, u" 3 ",
       "Entered value is greater than 2.5"},
      {{{u"AllowFloatingPoint", u"True"}}, u"1.2.3", "Invalid property value."},
      // A bound whose check is off is not read.
      {{{u"EnableMaxValueCheck", u"False"}, {u"MaxValue", u"1"}}, u"7", "pass"},
  };
  for (const Case& c : cases) {
    Reset(zkNumberEditor, c.params);
    EXPECT_EQ(Commit(c.text), c.result) << U8(c.text);
  }
  // A passing text commits to the listener.
  Reset(zkNumberEditor);
  events.log.clear();
  EXPECT_EQ(Commit(u"7"), "pass");
  EXPECT_EQ(events.log, std::vector<std::string>{"CommitEdit"});

  // The message of a later refusal is its own.
  Reset(zkNumberEditor, {{u"AllowFloatingPoint", u"True"}});
  EXPECT_EQ(Commit(u"-1"), "Negative value is not permitted");
  EXPECT_EQ(Commit(u"1.2.3"), "Invalid property value.");
}

TEST_F(TextEditorTest, TextModeChecksTheTrimmedLengthAndKeepsBlanks) {
  // MinLength counts the trimmed text, so "  ab  " is too short, yet the committed value keeps its
  // blanks. Without MaxLength the box limit is 0.
  CPropertyRef p = Reset(zkTextEditor, {{u"MinLength", u"3"}});
  EXPECT_EQ(Commit(u"  ab  "), "Entered text is too small in length");
  EXPECT_EQ(Commit(u"  abc  "), "pass");
  EXPECT_EQ(editor.Value().toText(), u"  abc  ");
  EXPECT_EQ(box->limit, 0);
  EXPECT_EQ(box->margin, 2);

  Reset(zkTextEditor, {{u"MaxLength", u"5"}});
  EXPECT_EQ(box->limit, 5);
  EXPECT_EQ(Commit(u"abcdef"), "Invalid property value.");
  // MaxLength 2 below MinLength 3 leaves the box limit at 0, and both checks still apply: "abcd"
  // fails the maximum and "ab" the minimum.
  Reset(zkTextEditor, {{u"MaxLength", u"2"}, {u"MinLength", u"3"}});
  EXPECT_EQ(box->limit, 0);  // unlimited typing; no text passes both checks
  EXPECT_EQ(Commit(u"abcd"), "Invalid property value.");
  EXPECT_EQ(Commit(u"ab"), "Entered text is too small in length");
}

TEST_F(TextEditorTest, ValueReadsTheNumberOrTheTextAndWritingClearsTheChangedFlag) {
  Reset(zkNumberEditor);
  // In number mode Value reads the box text the same way ReadNumber does.
  for (auto [text, v] : std::vector<std::pair<const char16_t*, double>>{
           {u"", 0}, {u"-", 0}, {u".", 0}, {u"12abc", 12}, {u"  7", 7}, {u" 1 2 ", 12}, {u"1e2", 100}, {u"-3.5", -3.5}}) {
    box->text = text;
    EXPECT_DOUBLE_EQ(editor.Value().toDouble(), v) << U8(text);
  }
  box->modified = true;
  // Writing Null leaves the box empty, and writing any value clears the changed flag through
  // SetText.
  editor.SetValue(Variant::Null());
  EXPECT_EQ(box->text, u"");
  EXPECT_FALSE(editor.IsModified());
  editor.SetValue(Variant(int32_t{42}));
  EXPECT_EQ(box->text, u"42");

  // Without a box nothing happens and reads are empty.
  CTextEditor bare;
  bare.Reset(nullptr, &listener);
  EXPECT_TRUE(bare.Value().isEmpty());
  EXPECT_FALSE(bare.Visible());
  EXPECT_FALSE(bare.hwnd());
  int16_t k = '.';
  bare.KeyPress(k);
  EXPECT_EQ(k, '.');
}

TEST_F(TextEditorTest, TypedCharactersFollowTheModeRules) {
  Reset(zkNumberEditor);
  // By default point, minus, letters and the control codes 22, 3, 24 and 26 are discarded, while
  // digits and code 8 pass.
  for (char16_t c : {u'.', u'-', u'a', char16_t(22), char16_t(3), char16_t(24), char16_t(26)})
    EXPECT_EQ(Type(c, u"5"), 0) << int(c);
  EXPECT_EQ(Type(u'7', u"5"), '7');
  EXPECT_EQ(Type(char16_t(8), u"5"), 8);

  Reset(zkNumberEditor, {{u"AllowNegative", u"True"}});
  // With negatives allowed, minus is accepted only at position 0 when the text does not already
  // start with one, or when the selection covers what would block it, as with the digit selected.
  EXPECT_EQ(Type(u'-', u"5", 0), '-');      // caret before the digit
  EXPECT_EQ(Type(u'-', u"-5", 0), 0);       // again at the start
  EXPECT_EQ(Type(u'-', u"5", 1), 0);        // after the digit
  EXPECT_EQ(Type(u'-', u"5", 0, 1), '-');   // the digit selected

  Reset(zkNumberEditor, {{u"AllowFloatingPoint", u"True"}});
  // A second point is refused, unless the selection covers the existing one; "15" takes one.
  EXPECT_EQ(Type(u'.', u"1.5"), 0);
  EXPECT_EQ(Type(u'.', u"1.5", 1, 1), '.');  // the point selected
  EXPECT_EQ(Type(u'.', u"15"), '.');

  // The next row's "maybe" is no switch: nothing carries over.
  Reset(zkNumberEditor, {{u"AllowNegative", u"True"}});
  Reset(zkNumberEditor, {{u"AllowNegative", u"maybe"}});
  EXPECT_EQ(Type(u'-', u"5", 0), 0);

  Reset(zkTextEditor);
  // Text mode keeps every character.
  for (char16_t c : {u'.', u'-', u'a', char16_t(22)}) EXPECT_EQ(Type(c, u"x"), c) << int(c);
}

TEST_F(TextEditorTest, EnterCommitsAChangedTextOrCancelsAndEscapeCancels) {
  // Enter on an unchanged text cancels instead of committing, consumes the key and moves focus to
  // the container once.
  Reset(zkTextEditor, {{u"MinLength", u"2"}});
  box->text = u"abc";
  box->modified = false;
  int16_t k = 13;
  editor.KeyPress(k);
  EXPECT_EQ(events.log, std::vector<std::string>{"CancelEdit"});
  EXPECT_EQ(k, 0);
  EXPECT_EQ(box->focusContainer, 1);

  events.log.clear();
  box->modified = true;
  k = 13;
  editor.KeyPress(k);
  EXPECT_EQ(events.log, std::vector<std::string>{"CommitEdit"});

  // A refused text leaves the key and the focus where they are.
  events.log.clear();
  // "a" fails MinLength 2, so KeyPress throws, the key stays 13 and no event is logged.
  box->text = u"a";
  k = 13;
  EXPECT_THROW(editor.KeyPress(k), AutomationError);
  EXPECT_EQ(k, 13);
  EXPECT_EQ(box->focusContainer, 2);
  EXPECT_TRUE(events.log.empty());

  // Escape cancels and consumes the key whatever the text.
  k = 27;
  editor.KeyPress(k);
  EXPECT_EQ(events.log, std::vector<std::string>{"CancelEdit"});
  EXPECT_EQ(k, 0);
}

}  // namespace

}  // namespace test_zkprop_texteditor
