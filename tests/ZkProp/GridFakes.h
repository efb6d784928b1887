// Recording fakes of the grid's tests: a host that logs the events, a view
// that logs the repaints, an editor that logs its commits, and the core with a
// recording editor road; for the window tests, the host of the value editors
// and the control site.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Cp1252.h"
#include "MessageBoxHost.h"
#include "PropertyGridCore.h"
#include "automation/ControlSite.h"

namespace zkprop::testing {

using namespace px::automation;


// Converts to UTF-8 so the log lines can be compared as std::string.
inline std::string U8(std::u16string_view s) { return px::utf16_to_utf8(s); }
// Prints "null" for an empty reference, so events with no property still log a line.
inline std::string NameOf(const CPropertyRef& p) { return p ? U8(p->Name()) : "null"; }

// Each event is first appended to `log` and then passed to its optional hook. A hook therefore
// already sees its own entry, and it may change the by-reference outputs.
struct Host : ZkPropertyListEvents {
  std::vector<std::string> log;
  std::function<void(const CPropertyRef&)> onSelChanged, onValueChanged;
  std::function<void(bool&)> onDisplayError;
  bool cancelCollapse = false, cancelExpand = false;
  std::function<void(const CPropertyRef&, const CPropertyRef&, bool, bool&)> onPropertyCompare;
  std::function<void(const std::u16string&, const std::u16string&, bool, bool&)> onCategoryCompare;

  std::function<void(const std::u16string&, std::u16string&, int32_t&, bool&)> onAddingProperty;
  void AddingProperty(const std::u16string& name, std::u16string& category, int32_t& editorType,
                      bool& cancel) override {
    log.push_back("Adding " + U8(name) + " " + U8(category) + " " + std::to_string(editorType));
    if (onAddingProperty) onAddingProperty(name, category, editorType, cancel);
  }
  void PropertyAdded(const CPropertyRef& p) override { log.push_back("Added " + NameOf(p)); }
  void PropertyDeleted(const CPropertyRef& p) override { log.push_back("Deleted " + NameOf(p)); }
  void PropertyValueChanged(const CPropertyRef& p) override {
    log.push_back("ValueChanged " + NameOf(p));
    if (onValueChanged) onValueChanged(p);
  }
  void SelChanged(const CPropertyRef& p) override {
    log.push_back("SelChanged " + NameOf(p));
    if (onSelChanged) onSelChanged(p);
  }
  void CategoryExpanding(const std::u16string& c, bool& cancel) override {
    log.push_back("Expanding " + U8(c));
    // Overwrites whatever cancel value the grid passed with the test's flag, so a test cancels
    // expanding or collapsing just by setting cancelExpand or cancelCollapse.
    cancel = cancelExpand;
  }
  void CategoryCollapsing(const std::u16string& c, bool& cancel) override {
    log.push_back("Collapsing " + U8(c));
    cancel = cancelCollapse;
  }
  void DisplayError(const std::u16string& m, int32_t n, bool& show) override {
    log.push_back("DisplayError " + U8(m) + " " + std::to_string(n));
    if (onDisplayError) onDisplayError(show);
  }
  void PropertyCompare(const CPropertyRef& a, const CPropertyRef& b, bool clicked, bool& swap) override {
    // Logs the incoming swap value before the hook runs, so a test can see what the grid proposed.
    log.push_back("PropertyCompare " + NameOf(a) + " " + NameOf(b) + (clicked ? " clicked" : "") +
                  (swap ? " swap" : ""));
    if (onPropertyCompare) onPropertyCompare(a, b, clicked, swap);
  }
  void CategoryCompare(const std::u16string& a, const std::u16string& b, bool clicked, bool& swap) override {
    // Unlike PropertyCompare, the clicked flag is not logged here.
    log.push_back("CategoryCompare " + U8(a) + " " + U8(b) + (swap ? " swap" : ""));
    if (onCategoryCompare) onCategoryCompare(a, b, clicked, swap);
  }
};

struct FakeView : GridView {
  std::vector<std::string> log;
  // Only the rectangle's top edge is logged, which is enough to tell rows apart.
  void InvalidateRect(const px::gdi::Rect& r) override { log.push_back("Invalidate " + std::to_string(r.top)); }
  void InvalidateFrom(int32_t top) override { log.push_back("InvalidateFrom " + std::to_string(top)); }
  void RepaintTree() override { log.push_back("RepaintTree"); }
  void RepaintHeaders() override { log.push_back("RepaintHeaders"); }
  void RepaintTabs() override { log.push_back("RepaintTabs"); }
  void RepaintDescription() override { log.push_back("RepaintDescription"); }
  void Refresh() override { log.push_back("Refresh"); }
  void FocusTree() override { log.push_back("FocusTree"); }
  int count(const std::string& what) const { return static_cast<int>(std::count(log.begin(), log.end(), what)); }
};

// Logs only once `log` is set, so an editor not yet attached to a host stays silent.
struct Editor : CEditor {
  std::vector<std::string>* log = nullptr;
  bool visible = true;
  int32_t failWith = 0;  // error number of Commit, 0: succeeds
  int16_t ScaleMode() override { return 3; }
  Variant Value() override { return {}; }
  void SetValue(const Variant&) override {}
  bool Visible() override { return visible; }
  void SetVisible(bool v) override {
    visible = v;
    if (log) log->push_back(v ? "Editor shown" : "Editor hidden");
  }
  Window hwnd() override { return nullptr; }
  void SetFont(const StdFontRef&) override {}
  void Reset(const CPropertyRef&, CEditorListener*) override {}
  void Commit() override {
    if (log) log->push_back("Commit");
    // The invalid-value number is thrown directly with its own message; any other nonzero number
    // goes through Raise with the same source.
    if (failWith == err::InvalidPropertyValue)
      throw AutomationError(failWith, u"ZkProp", u"Entered value is less than 0");
    if (failWith) Raise(failWith, u"ZkProp");
  }
  void Cancel() override {
    if (log) log->push_back("Cancel");
  }
  void Move(float, float, float, float) override {}
  void init(Window) override {}
};

// The grid core with recording editor operations: ActivateEditor opens `editor`
// on an editable property row.
class Grid : public PropertyGridCore {
 public:
  // The `editor` member is initialised before this body runs, so its log can be pointed at the
  // host's log right after InitControl.
  Grid(Host& h, FakeView& v, px::ScriptedMessageBox& box) : PropertyGridCore(&h, &v, &box), host(h) {
    InitControl();
    editor->log = &host.log;
  }
  // Always logs the request. It opens the editor only for a selected property row that is not
  // read-only, and only while openEditors is set. It sets `visible` directly, so opening adds no
  // "Editor shown" line.
  void ActivateEditor() override {
    host.log.push_back("ActivateEditor");
    const CNodeRef row = SelectedNode();
    if (!row || row->IsCategory() || !row->Property() || row->Property()->ReadOnly() || !openEditors) return;
    editor->visible = true;
    SetActiveEditor(editor);
    SetEditNode(row);
  }
  // Logs the row and always reports success without scrolling anything.
  bool EnsureVisible(const CNodeRef& row) override {
    host.log.push_back("EnsureVisible " + U8(row->Name()));
    return true;
  }
  // Counts layout passes instead of doing one, so a test can assert how often the grid asked for
  // one.
  void UpdateVisibleNodes() override { ++relayouts; }
  // Logs which property's value would be loaded and always succeeds.
  bool LoadEditorValue(const CPropertyRef& p, const CEditorRef&) override {
    host.log.push_back("Load " + NameOf(p));
    return true;
  }
  // Adds a text-editor property with value 1, no category and writable by default. The remaining
  // arguments are fixed.
  CPropertyRef Add(const char16_t* name, const char16_t* category = u"", Variant v = 1, bool readOnly = false) {
    return Properties()->AddProperty(nullptr, name, v, category, u"", nullptr, true, zkTextEditor, u"", readOnly);
  }
  // Looks the row up by the property's internal key in the active view.
  CNodeRef Row(const CPropertyRef& p) { return Nodes().Item(p->InternalKey(), kPropertyRow); }
  CNodeRef Category(std::u16string key) { return CategorizedNodes().Item(key, kCategoryRow); }
  // Names of the rows below `parent` in the active view, in position order.
  std::vector<std::string> Level(const CNodeRef& parent = nullptr) {
    std::vector<std::string> out;
    // Walks siblings from the first child of `parent`, or from the top-level first node when
    // `parent` is null.
    for (auto r = parent ? parent->FirstChild() : Nodes().FirstNode(); r; r = r->NextSibling())
      out.push_back(U8(r->Name()));
    return out;
  }

  Host& host;
  std::shared_ptr<Editor> editor = std::make_shared<Editor>();
  bool openEditors = true;
  int relayouts = 0;
};

// The value editors' host in the window tests: logs the checks and changes of
// a value by the property's name, with the value's text when `shown` is given,
// and the messages the grid shows; `onValidate` may cancel a check.
struct EditorHost : ZkPropertyListEvents {
  using Shown = std::string (*)(const Variant&);
  explicit EditorHost(Shown shown = nullptr) : shown(shown) {}
  std::vector<std::string> log;
  Shown shown;
  std::function<void(const CPropertyRef&, const Variant&, bool&)> onValidate;
  // Adds a leading space before the text, so lines without `shown` end at the property name.
  std::string ValueText(const Variant& v) const { return shown ? " " + shown(v) : std::string(); }
  void ValidateValue(const CPropertyRef& p, const Variant& v, bool& cancel) override {
    log.push_back("ValidateValue " + U8(p->Name()) + ValueText(v));
    if (onValidate) onValidate(p, v, cancel);
  }
  void PropertyValueChanged(const CPropertyRef& p) override {
    // Logs the value read back from the property after the change, not the value that was
    // validated.
    log.push_back("PropertyValueChanged " + U8(p->Name()) + ValueText(p->Value()));
  }
  // Only the message is logged; the number is dropped and the show flag is left as the grid passed
  // it.
  void DisplayError(const std::u16string& m, int32_t, bool&) override { log.push_back("DisplayError " + U8(m)); }
};

// The control site of the window tests: the default font, the diagnostic
// lines kept (Log()).
using Site = px::automation::RecordingControlSite;

}  // namespace zkprop::testing
