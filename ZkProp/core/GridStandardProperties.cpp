// The properties a form adds around a control it holds (position, size, tab
// order, visibility, drag and help settings, scaling). They are not in the
// control's own description: the object loader offers them from a fixed table
// after the control's members, each one the control has and the grid lacks.
#include <array>
#include <exception>
#include <utility>

#include "PropertyGridCore.h"

namespace zkprop {

using namespace px::automation;

namespace {

// One choice of a list editor: the text the list shows and the value it stores. The value is held
// as 32 bits and is narrowed to 16 bits when it is added, unless its list is marked wide.
struct ListEntry {
  const char16_t* text;
  int32_t value;
};

// MousePointer.
constexpr ListEntry kPointers[] = {
    {u"0 - Default", 0},         {u"1 - Arrow", 1},         {u"2 - Cross", 2},
    {u"3 - I-Beam", 3},          {u"4 - Icon", 4},          {u"5 - Size", 5},
    {u"6 - Size NE SW", 6},      {u"7 - Size NS", 7},       {u"8 - Size NW SE", 8},
    {u"9 - Size WE", 9},         {u"10 - Up Arrow", 10},    {u"11 - Hourglass", 11},
    {u"12 - No Drop", 12},       {u"13- Arrow and Hourglass", 13}, {u"14 - Arrow and Question", 14},
    {u"15 - Size All", 15},      {u"99 - Custom", 99}};
// DragMode, OLEDragMode.
constexpr ListEntry kDragModes[] = {{u"0 - Manual", 0}, {u"1 - Automatic", 1}};
// OLEDropMode.
constexpr ListEntry kDropModes[] = {{u"0 - None", 0}, {u"1 - Manual", 1}, {u"2 - Automatic", 2}};
// Align (its values are 32-bit).
constexpr ListEntry kAligns[] = {{u"0 - None", 0},
                                 {u"1 - Align To Top", 1},
                                 {u"2 - Align To Bottom", 2},
                                 {u"3 - Align To Left", 3},
                                 {u"4 - Align To Right", 4}};
// ScaleMode.
constexpr ListEntry kScaleModes[] = {{u"0 - User", 0},          {u"1 - Twip", 1},       {u"2 - Point", 2},
                                     {u"3 - Pixel", 3},         {u"4 - Character", 4},  {u"5 - Inch", 5},
                                     {u"6 - Millimeter", 6},    {u"7 - Centimeter", 7}};

// A view of one of the constant choice arrays. The default (null, 0) means the row has no choices,
// so the item loop in AddStandardProperties runs zero times for it.
struct List {
  const ListEntry* entries = nullptr;
  size_t count = 0;
  bool wide = false;  // 32-bit values
};
// Takes the count from the array's type, so a list cannot fall out of step with its array:
// ListOf(kDropModes) gives count 3, and ListOf(kAligns, true) gives count 5 with wide set.
template <size_t N>
constexpr List ListOf(const ListEntry (&entries)[N], bool wide = false) {
  return {entries, N, wide};
}

// One setting applied to a row once it exists. ReadOnly locks the row and PictureFilter sets the
// editor's "Filter" parameter to kPictureFilter. Both are set only in the table below.
enum class Extra { None, ReadOnly, PictureFilter };

// One table row. name is both the grid row's name and the member read from the control. isObject
// asks that the member's value be an object, and only DragIcon sets it.
struct StandardRow {
  const char16_t* name;
  const char16_t* category;
  int32_t editorType;
  bool isObject;
  Extra extra;
  List list;
  const char16_t* help;
};

// Built once, on the first call, as a function-local static. Its order is the order the rows are
// offered in. The size 27 matches the initializers; with fewer, the rest would be zero-filled rows
// with null texts.
const std::array<StandardRow, 27>& StandardRows() {
  static const std::array<StandardRow, 27> rows = {{
      {u"Cancel", u"Behavior", zkBooleanEditor, false, Extra::ReadOnly, {},
       u"Indicates where a command button is a Cancel button on a form."},
      {u"CausesValidation", u"Behavior", zkBooleanEditor, false, Extra::None, {},
       u"Returns/sets whether validation occurs on the control which lost focus."},
      {u"Default", u"Behavior", zkBooleanEditor, false, Extra::ReadOnly, {},
       u"Determines which CommandButton control is the default command button on a form."},
      {u"DragIcon", u"Behavior", zkPictureEditor, true, Extra::PictureFilter, {},
       u"Returns/sets the icon to be displayed as the pointer in a drag-and-drop operation."},
      {u"MouseIcon", u"Behavior", zkPictureEditor, false, Extra::PictureFilter, {}, u"Sets a custom mouse icon."},
      {u"MousePointer", u"Behavior", zkListEditor, false, Extra::None, ListOf(kPointers),
       u"Returns/sets the type of mouse pointer displayed when over part of an object."},
      {u"DragMode", u"Behavior", zkListEditor, false, Extra::None, ListOf(kDragModes),
       u"Returns/sets a value that determines whether manual or automatic drag mode is used."},
      {u"OLEDragMode", u"Behavior", zkListEditor, false, Extra::None, ListOf(kDragModes),
       u"Returns/Sets whether this object can act as an OLE drag/drop source, and whether this process is started "
       u"automatically or under programmatic control."},
      {u"OLEDropMode", u"Behavior", zkListEditor, false, Extra::None, ListOf(kDropModes),
       u"Returns/Sets whether this object can act as an OLE drop target."},
      {u"Enabled", u"Behavior", zkBooleanEditor, false, Extra::None, {},
       u"Returns/sets a value that determines whether an object can respond to user-generated events."},
      {u"Visible", u"Behavior", zkBooleanEditor, false, Extra::None, {},
       u"Returns/sets a value that determines whether an object is visible or hidden."},
      {u"TabIndex", u"Behavior", zkNumberEditor, false, Extra::None, {},
       u"Returns/sets the tab order of an object within its parent form."},
      {u"HelpContextId", u"Misc", zkNumberEditor, false, Extra::None, {},
       u"Specifies the default Help file context ID for an object."},
      {u"Index", u"Misc", zkNumberEditor, false, Extra::None, {},
       u"Returns/sets the number identifying a control in a control array."},
      {u"IntegralHeight", u"Misc", zkNumberEditor, false, Extra::None, {},
       u"Returns/Sets a value indicating whether the control displays partial items."},
      {u"WhatsThisHelpId", u"Misc", zkNumberEditor, false, Extra::None, {},
       u"Returns/sets an associated context number for an object."},
      {u"ToolTipText", u"Misc", zkTextEditor, false, Extra::None, {},
       u"Returns/sets the text displayed when the mouse is paused over the control."},
      {u"Left", u"Position", zkNumberEditor, false, Extra::None, {},
       u"Returns/sets the distance between the internal left edge of an object and the left edge of its "
       u"container."},
      {u"Top", u"Position", zkNumberEditor, false, Extra::None, {},
       u"Returns/sets the distance between the internal top edge of an object and the top edge of its container."},
      {u"Width", u"Position", zkNumberEditor, false, Extra::None, {}, u"Returns/sets the width of an object."},
      {u"Height", u"Position", zkNumberEditor, false, Extra::None, {}, u"Returns/sets the height of an object."},
      {u"Align", u"Position", zkListEditor, false, Extra::None, ListOf(kAligns, true),
       u"Returns/sets a value that determines where an object is displayed on a form."},
      {u"ScaleMode", u"Scale", zkListEditor, false, Extra::None, ListOf(kScaleModes),
       u"Defines the coordinate system for a Form, PictureBox, or Printer."},
      {u"ScaleLeft", u"Scale", zkNumberEditor, false, Extra::None, {},
       u"Returns/sets the horizontal coordinates for the left edges of an object."},
      {u"ScaleTop", u"Scale", zkNumberEditor, false, Extra::None, {},
       u"Returns/sets the vertical coordinates for the top edges of an object."},
      {u"ScaleHeight", u"Scale", zkNumberEditor, false, Extra::None, {},
       u"Returns/sets the number of units for the vertical measurement of an object's interior."},
      {u"ScaleWidth", u"Scale", zkNumberEditor, false, Extra::None, {},
       u"Returns/sets the number of units for the horizontal measurement of an object's interior."},
  }};
  return rows;
}

// Runs one step and reports whether it threw a std::exception, swallowing it. This lets a caller
// write "if (Skip(...)) continue". Exceptions not derived from std::exception still propagate.
template <class F>
bool Skip(F&& step) {
  try {
    step();
    return false;
  } catch (const std::exception&) {
    return true;
  }
}

}  // namespace

// Offers each table row through AddObjectProperty and moves on when that throws or gives no row,
// for instance when the grid already has the name or the control lacks it. Each later step on a
// row is guarded on its own, so a failing SetReadOnly still lets the choices and the help text be
// set.
void PropertyGridCore::AddStandardProperties(const ObjectRef& control, bool autoUpdate, int32_t depth) {
  // A null control adds nothing and raises no event.
  if (!control) return;
  for (const StandardRow& entry : StandardRows()) {
    CPropertyRef row;
    if (Skip([&] {
          row = AddObjectProperty(control, entry.name, entry.category, entry.isObject, autoUpdate, entry.editorType,
                                  depth);
        }) ||
        !row)
      continue;
    if (entry.extra == Extra::ReadOnly) Skip([&] { row->SetReadOnly(true); });
    if (entry.extra == Extra::PictureFilter) Skip([&] { row->SetEditorParam(u"Filter", kPictureFilter); });
    for (size_t i = 0; i < entry.list.count; ++i) {
      const ListEntry& item = entry.list.entries[i];
      // Every list except Align holds 16-bit values. For example, MousePointer's "99 - Custom" is
      // stored as int16 99, while Align's "4 - Align To Right" stays a 32-bit 4.
      const Variant value = entry.list.wide ? Variant(item.value) : Variant(static_cast<int16_t>(item.value));
      // A choice the list rejects is left out, and the remaining choices are still added.
      Skip([&] { row->ListItems().Add(item.text, value); });
    }
    // Help is set last, so a row whose choices partly failed still gets its description.
    Skip([&] { row->SetHelp(entry.help); });
  }
}

// Gives null and adds nothing in these cases: the object is null; ObjectLoadFull() is true; a
// property of that name exists; the member cannot be read; an object was required and the value is
// not one; the host cancels; or AddProperty fails or gives null.
CPropertyRef PropertyGridCore::AddObjectProperty(const ObjectRef& object, const std::u16string& name,
                                                 const std::u16string& category, bool isObject, bool autoUpdate,
                                                 int32_t editorType, int32_t depth) {
  if (!object || ObjectLoadFull()) return nullptr;
  CPropertyRef present;
  // A lookup of an absent name throws, which Skip swallows, so present stays null and the row may
  // be added.
  Skip([&] { present = properties_.Item(Variant(name)); });
  if (present) return nullptr;

  Variant value;
  // Reading the member also tests that the control has it. A throw, or the TypeMismatch raised for
  // a non-object value on an object row, skips the row.
  if (Skip([&] {
        value = object->GetMember(name);
        if (isObject && !value.isObject()) Raise(err::TypeMismatch, u"ZkProp");
      }))
    return nullptr;

  // Copies, so the AddingProperty handler can change the row's category and editor and can set
  // cancel. If the handler throws, the defaults stand and the row is still added.
  std::u16string rowCategory = category;
  int32_t rowEditor = editorType;
  bool cancel = false;
  Skip([&] { RaiseAddingProperty(name, rowCategory, rowEditor, cancel); });
  if (cancel) return nullptr;

  // "Visible" is never written to test it: it counts as writable.
  const bool readOnly =
      isObject ? IsMemberReadOnly(object, name, kInvokeSet) : name != u"Visible" && IsMemberReadOnly(object, name, 0);

  // Passes the value read above and the readOnly result. Object rows pass their own name in the
  // place where other rows pass empty text.
  CPropertyRef row;
  if (Skip([&] {
        row = properties_.AddProperty(nullptr, name, value, rowCategory, isObject ? name : u"", object, autoUpdate,
                                      rowEditor, u"", readOnly);
      }) ||
      !row)
    return nullptr;
  // Counted only after a row really exists, so a skipped property never adds to the count.
  CountLoadedRow();
  // An object value also gets rows for its members beneath this row, to the given depth. If that
  // fails, the row itself is still returned.
  if (isObject && value.isObject()) Skip([&] { InspectBeneath(row, value.object(), depth); });
  return row;
}

}  // namespace zkprop
