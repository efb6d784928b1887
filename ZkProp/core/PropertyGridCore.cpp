/*
 * Keeps the property collection and two row trees built from it: an alphabetic one and a
 * categorized one with category rows. nodes_ points at the tree the active view shows. The
 * property callbacks (added, deleted, changed, cleared) update both trees, so switching views only
 * re-points nodes_ and carries the selection across by key. Selection, the active editor and the
 * description pane move together through SelectNode and CommitActiveEditor. Follow-up steps are
 * mostly guarded on their own, so one failure, shown in the error box or swallowed, does not stop
 * the rest.
 */
#include "PropertyGridCore.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "Cp1252.h"
#include "GridWindowNode.h"
#include "automation/Text.h"

namespace zkprop {

using namespace px::automation;

PropertyGridCore::PropertyGridCore(ZkPropertyListEvents* events, GridView* view, px::MessageBoxHost* messageBox)
    : events_(events), view_(view), messageBox_(messageBox) {
  font_ = StdFont::Create();
  workFont_ = StdFont::Create();
  editorFont_ = StdFont::Create();
  toolbarFont_ = StdFont::Create(u"MS Sans Serif", 8.25);
  for (auto& b : recordButtons_) b = std::make_shared<CButton>();
  MakeWindows();
  // A change of the font object's attributes re-applies it.
  fontListener_ = font_->AddListener([this](const std::u16string&) { FontChanged(); });
}

// The font listener is removed before anything is released, so a font change can no longer reach a
// core being torn down. CutLinks runs again here because Cleanup returns at once if it already
// ran.
PropertyGridCore::~PropertyGridCore() {
  if (font_) font_->RemoveListener(fontListener_);
  Cleanup();
  CutLinks();
}

void PropertyGridCore::InitControl() {
  // Once: a host that started the control before loading its settings keeps its rows.
  if (initialized_) return;
  initialized_ = true;
  m_nHeaderHeight = 19;
  properties_.init(OwnerLink());
  alphabeticNodes_.init(OwnerLink(), 1);
  categorizedNodes_.init(OwnerLink(), 1);
  // The alphabetic tree is active at start. nodes_ always points at one of the two member trees.
  nodes_ = &alphabeticNodes_;
  CreateInternalEditors();
  CalcRowHeight();
  InitWindows();
  m_bRecordNumberShown = true;
}

// Runs once, guarded by released_. LockRefresh is set before the collections are cleared, so
// callbacks raised while clearing skip their repaints; Sorted is cleared so none of them re-sorts.
void PropertyGridCore::Cleanup() {
  if (released_) return;
  released_ = true;
  UnbindRecordset();
  editNode_.reset();
  selectedNode_.reset();
  activeEditor_.reset();
  picture_.reset();
  m_HotButton.reset();
  m_PressedButton.reset();
  for (auto& b : recordButtons_) b.reset();
  settings_.LockRefresh = true;
  settings_.Sorted = false;
  properties_.Clear();
  categorizedNodes_.Clear();
  alphabeticNodes_.Clear();
  editors_.clear();
  editorParams_.clear();
  // A property a host still holds reads as ownerless from now on.
  CutLinks();
}

// Null when nothing is selected or the selection is a category row.
CPropertyRef PropertyGridCore::SelectedProperty() const {
  return selectedNode_ && !selectedNode_->IsCategory() ? selectedNode_->Property() : nullptr;
}

void PropertyGridCore::SetFocusColumn(int32_t column) {
  focusColumn_ = column;
  if (view_) view_->Refresh();
}

void PropertyGridCore::SetActiveView(int32_t view) {
  // Setting the current view again does nothing and raises no events.
  if (view == settings_.ActiveView) return;
  // The edited value is committed and the editor is closed before nodes_ switches, while the
  // editor still matches the old tree's row.
  CommitActiveEditor(false);
  settings_.ActiveView = view;
  nodes_ = view == zkAlphabetic ? &alphabeticNodes_ : &categorizedNodes_;
  UpdateScrollBar();
  UpdateVisibleNodes();
  if (const CNodeRef old = selectedNode_) {
    // The same property's row is looked up by key in the new tree. A category row is not carried
    // over, and in the categorized view a row under a collapsed ancestor is not carried over, so
    // the selection becomes null in those cases.
    CNodeRef row = old->IsCategory() ? nullptr : nodes_->Item(old->Key(), kPropertyRow);
    if (row && view != zkAlphabetic)
      for (auto a = row->Parent(); a && row; a = a->Parent())
        if (!a->Expanded()) row = nullptr;
    SelectNode(row);
  }
  if (site_) site_->PropertyChanged(u"ActiveView");
  if (view_) {
    view_->RepaintTabs();
    view_->RepaintTree();
  }
  if (events_) events_->ActiveViewChanged();
}

// ---- error display ----

void PropertyGridCore::DisplayErrorBox(const AutomationError& e, bool focusTree) {
  // Starts true; the host's DisplayError handler can set it false so no message box is shown.
  bool show = true;
  if (events_) events_->DisplayError(e.description(), e.number(), show);
  if (show && messageBox_) {
    px::MessageBoxRequest box;
    box.prompt = ErrorBoxText(e);
    box.style = 0;
    box.title = u"ZkProp";
    messageBox_->show(box);
  }
  if (focusTree && view_) view_->FocusTree();
}


void PropertyGridCore::DropActiveEditor() {
  // Moves the editor out first, so activeEditor_ is already null while it hides. Its value is not
  // committed, and a failure to hide is ignored.
  const CEditorRef editor = std::move(activeEditor_);
  activeEditor_.reset();
  if (!editor) return;
  try {
    editor->SetVisible(false);
  } catch (const std::exception&) {
  }
}

void PropertyGridCore::CommitActiveEditor(bool keepOpen) {
  // A local reference keeps the editor alive even if Commit resets activeEditor_. The later
  // equality checks leave alone any editor that Commit put in its place.
  const CEditorRef editor = activeEditor_;
  if (!editor) return;
  try {
    editor->Commit();
    // With keepOpen the value is written but the editor stays shown and active.
    if (!keepOpen) {
      editor->SetVisible(false);
      if (activeEditor_ == editor) activeEditor_.reset();
      InvalidateNode(editNode_);
    }
    if (IsColorEditor(editor) && view_) view_->FocusTree();
  } catch (const AutomationError& e) {
    DisplayErrorBox(e);
    if (activeEditor_ == editor) activeEditor_.reset();
    try {
      editor->SetVisible(false);
    } catch (const std::exception&) {
    }
    if (view_) view_->FocusTree();
  }
}

// ---- invalidation ----

void PropertyGridCore::InvalidateNode(const CNodeRef& row) {
  if (!row || !view_) return;
  px::gdi::Rect r = row->GetRowRect();
  // Grows the rectangle one pixel downward, so the pixel row just below the row's rectangle is
  // repainted too.
  r.bottom += 1;
  view_->InvalidateRect(r);
}

void PropertyGridCore::RefreshTree() {
  // Does nothing while LockRefresh is set; the code that clears the lock repaints.
  if (!settings_.LockRefresh && view_) view_->RepaintTree();
}

// ---- value and attribute changes ----

void PropertyGridCore::PropertyChanged(const CPropertyRef&) {}

// The row is looked up again in every step, because an earlier step can change the tree. The
// attribute is lowercased before it is compared, so "Value" and "value" take the same branch.
void PropertyGridCore::PropertyChangedEx(const CPropertyRef& property, const std::u16string& attribute) {
  if (!property) return;
  const std::u16string key = property->InternalKey();
  auto row = [&] { return nodes_->Item(key, kPropertyRow); };
  Guarded([&] { InvalidateNode(row()); });
  Guarded([&] {
    const CNodeRef r = row();
    if (!r || r->IsCategory()) return;
    for (int32_t p = 1; p <= r->ChildCount(); ++p) {
      const CNodeRef child = r->Child(p);
      if (!child) continue;
      // The child rows' properties are pointed at the object now held in this property's value.
      if (const CPropertyRef cp = child->Property()) cp->SetSourceObject(property->Value().object());
      InvalidateNode(child);
    }
  });
  Guarded([&] {
    if (const CNodeRef r = row()) InvalidateNode(r->Parent());
  });
  const std::u16string what = LowerCase(attribute);
  if (what == u"visible") {
    Guarded([&] {
      if (SelectedProperty() == property) {
        CommitActiveEditor(false);
        if (!property->Visible()) SelectNode(nullptr);
      }
      // A row that shows or hides changes the row count: the bar follows.
      UpdateScrollBar();
      UpdateVisibleNodes();
      if (view_) view_->RepaintTree();
    });
  } else if (what == u"value") {
    // Each follow-up is guarded on its own, so a failed recordset write still reloads the open
    // editor and still raises PropertyValueChanged.
    Guarded([&] { UpdateVisibleNodes(); });
    Guarded([&] {
      if (property->AutoUpdateSource()) WriteToRecordset(property);
    });
    Guarded([&] {
      if (SelectedProperty() == property && activeEditor_) LoadEditorValue(property, activeEditor_);
    });
    Guarded([&] {
      if (events_) events_->PropertyValueChanged(property);
    });
  } else if (what == u"name") {
    Guarded([&] {
      // Both trees are renamed, so the hidden view shows the new name when it becomes active.
      for (CNodes* nodes : {&alphabeticNodes_, &categorizedNodes_})
        if (const CNodeRef r = nodes->Item(key, kPropertyRow)) r->SetName(property->Name());
    });
  } else if (what == u"picture") {
    Guarded([&] {
      UpdateVisibleNodes();
      RefreshTree();
    });
  }
}

// ---- expansion ----

void PropertyGridCore::NodeStateChanging(const CNodeRef& row, bool& cancel) {
  // Acts only on rows of the active tree: the key lookup must give back this same row. Expanded()
  // still holds the old state, so an expanded row reports collapsing.
  if (!row || nodes_->Item(row->Key(), row->GetNodeType()) != row || !events_) return;
  if (row->Expanded())
    events_->CategoryCollapsing(row->Name(), cancel);
  else
    events_->CategoryExpanding(row->Name(), cancel);
}

void PropertyGridCore::NodePropertyChanged(const CNodeRef& row, const std::u16string& attribute) {
  // The editor is closed before the check below, so it is closed for a row in either tree.
  if (attribute != u"Expanded") return;
  CommitActiveEditor(false);
  if (!row || nodes_->Item(row->Key(), row->GetNodeType()) != row) return;
  CNodeRef toSelect = selectedNode_;
  // When a collapse hides the selected row, the selection moves to the collapsed row itself.
  if (!row->Expanded() && toSelect && toSelect->IsDescendantOf(*row)) toSelect = row;
  UpdateScrollBar();
  UpdateVisibleNodes();
  SelectNode(toSelect);
  if (view_) view_->InvalidateFrom(row->GetButtonRect().top);
}

// ---- selection ----

void PropertyGridCore::SelectNode(const CNodeRef& row) {
  // Selecting the current row again skips this block, but still opens an editor if none is active.
  if (row != selectedNode_) {
    const CEditorRef oldEditor = activeEditor_;
    CPropertyRef oldProperty;
    if (selectedNode_) {
      CommitActiveEditor(false);
      if (const CNodeRef old = selectedNode_) {
        if (!old->IsCategory()) oldProperty = old->Property();
        InvalidateNode(old);
      }
    }
    selectedNode_ = row;
    // The description pane shows the selected row's texts, or none.
    if (view_) view_->RepaintDescription();
    CPropertyRef newProperty;
    if (row) {
      if (!row->IsCategory()) newProperty = row->Property();
      ExpandParents(row);
      // A row below a collapsed ancestor has no place on screen: select it only.
      bool shown = true;
      for (auto a = row->Parent(); a && shown; a = a->Parent()) shown = a->Expanded();
      if (shown && EnsureVisible(row)) InvalidateNode(row);
    }
    // Events fire only when the selected property changes; a move between two category rows is
    // null to null and raises nothing. The old editor is hidden only if a new one has replaced it.
    if (oldProperty != newProperty) {
      if (events_) events_->SelChanged(newProperty);
      if (oldEditor && oldEditor != activeEditor_) {
        try {
          oldEditor->SetVisible(false);
        } catch (const std::exception&) {
        }
      }
    }
  }
  if (!activeEditor_ && selectedNode_) ActivateEditor();
}

// Ancestors are collected from the row upward and expanded from the top down, so each one is
// expanded only after its parent.
void PropertyGridCore::ExpandParents(const CNodeRef& row) {
  if (!row) return;
  std::vector<CNodeRef> ancestors;
  for (auto a = row->Parent(); a; a = a->Parent()) ancestors.push_back(a);
  for (auto it = ancestors.rbegin(); it != ancestors.rend(); ++it)
    if (!(*it)->Expanded()) (*it)->SetExpanded(true);
}

// ---- building the rows ----

// The segments of a category path: split at the separator (matched without
// case), trimmed, empty ones dropped.
std::vector<std::u16string> CategorySegments(const std::u16string& path, const std::u16string& separator) {
  // Example: path "Misc / Sub / " with separator "/" gives "Misc" and "Sub", and the trailing
  // blank segment is dropped. Positions found in the lowercased copies are applied to the original
  // path, so the segments keep their case.
  std::vector<std::u16string> out;
  auto push = [&](std::u16string_view s) {
    const std::u16string_view t = Trim(s);
    if (!t.empty()) out.emplace_back(t);
  };
  // An empty separator matches at every position without advancing, so the loop below would never
  // end. The whole path is taken as one segment.
  if (separator.empty()) {
    push(path);
    return out;
  }
  const std::u16string lp = LowerCase(path), ls = LowerCase(separator);
  size_t at = 0;
  for (size_t hit; (hit = lp.find(ls, at)) != std::u16string::npos; at = hit + ls.size())
    push(std::u16string_view(path).substr(at, hit - at));
  push(std::u16string_view(path).substr(at));
  return out;
}

namespace {

// Removes every occurrence of the separator, matched with case, to test whether a category holds
// anything besides separators. For example, "//" with separator "/" gives empty text.
std::u16string WithoutSeparators(const std::u16string& text, const std::u16string& separator) {
  if (separator.empty()) return text;
  std::u16string out;
  size_t at = 0;
  for (size_t hit; (hit = text.find(separator, at)) != std::u16string::npos; at = hit + separator.size())
    out.append(text, at, hit - at);
  out.append(text, at, std::u16string::npos);
  return out;
}
}  // namespace

// A category made only of separators is replaced by the default category. A child property goes
// under its parent's row. A top-level one goes under a chain of category rows keyed by the
// segments joined with a NUL character: path "Font/Size" uses keys "Font" and "Font\0Size".
void PropertyGridCore::PropertyAddedEx(const CPropertyRef& property, const CPropertyRef& parent) {
  if (!property) return;
  try {
    if (WithoutSeparators(property->Category(), settings_.CategorySeparator).empty())
      property->SetCategory(settings_.DefaultCategory);
    CNodeRef parentRow;
    if (parent) {
      parentRow = categorizedNodes_.Item(parent->InternalKey(), kPropertyRow);
    } else {
      std::u16string key;
      for (const std::u16string& segment : CategorySegments(property->Category(), settings_.CategorySeparator)) {
        if (!key.empty()) key.push_back(u'\0');
        key += segment;
        CNodeRef row = categorizedNodes_.Item(key, kCategoryRow);
        if (!row) {
          row = categorizedNodes_.Add(parentRow, zkRelChild, key, segment, Variant(u""), kCategoryRow);
          // If a category row cannot be made, the chain stops and the property goes under the
          // deepest row made so far.
          if (!row) break;
        }
        // The category styling is applied on every pass, to existing category rows too, so each
        // reflects the current settings.
        row->SetBold(settings_.CategoryBold);
        row->SetForeColor(settings_.CategoryForeColor);
        row->SetBackColor(settings_.CategoryBackColor);
        row->SetAppearance(settings_.CategoryAppearance);
        parentRow = row;
      }
    }
    categorizedNodes_.Add(parentRow, zkRelChild, property->InternalKey(), property->Name(), Variant(), kPropertyRow);
  } catch (const std::exception&) {
    // A row that cannot be made is missing; the property stays.
  }
  try {
    // The alphabetic tree has no category rows; only child properties get a parent row there.
    const CNodeRef alphaParent = parent ? alphabeticNodes_.Item(parent->InternalKey(), kPropertyRow) : nullptr;
    alphabeticNodes_.Add(alphaParent, zkRelChild, property->InternalKey(), property->Name(), Variant(), kPropertyRow);
  } catch (const std::exception&) {
  }
  property->SetUnicode(settings_.Unicode);
  // With Sorted set, each addition re-sorts the active tree.
  if (settings_.Sorted) SortNodes(nullptr, settings_.SortOrder, true);
  if (!settings_.LockRefresh) {
    UpdateScrollBar();
    UpdateVisibleNodes();
    RefreshTree();
  }
  if (events_) events_->PropertyAdded(property);
}

// After a row is removed, a category parent left with no children is removed too, and so on
// upward. Removing the only row under "A/B" removes "B", then "A" if nothing else is under it.
void PropertyGridCore::RemoveNode(const CNodeRef& row) {
  if (!row) return;
  const CNodeRef parent = row->Parent();
  categorizedNodes_.Remove(row);
  if (parent && parent->IsCategory() && parent->ChildCount() == 0) RemoveNode(parent);
}

// Expects a non-null property. The row is re-read on every pass, because removing a child property
// can change the tree. Each pass removes the first child, so the loop ends when the row has no
// children or disappears.
void PropertyGridCore::RemovePropertyNode(const CPropertyRef& property) {
  const std::u16string key = property->InternalKey();
  // Child properties first: each removal raises its own PropertyDeleted.
  for (CNodeRef row = categorizedNodes_.Item(key, kPropertyRow); row && row->ChildCount() > 0;
       row = categorizedNodes_.Item(key, kPropertyRow)) {
    const CNodeRef child = row->FirstChild();
    if (!child) break;
    if (!child->IsCategory()) properties_.RemoveProperty(child->Key());
    if (row->FirstChild() == child) categorizedNodes_.Remove(child);  // its property was not there
  }
  RemoveNode(categorizedNodes_.Item(key, kPropertyRow));
  alphabeticNodes_.Remove(key, kPropertyRow);
}

// A row with no collection has left its tree. The edit row's editor is dropped without committing,
// and a vanished selection clears the description pane.
void PropertyGridCore::ForgetRowsThatLeft() {
  if (editNode_ && !editNode_->Collection()) {
    DropActiveEditor();
    editNode_.reset();
  }
  if (selectedNode_ && !selectedNode_->Collection()) {
    selectedNode_.reset();
    if (view_) view_->RepaintDescription();
  }
}

void PropertyGridCore::PropertyDeleted(const CPropertyRef& property) {
  if (!property) return;
  // LockRefresh is held while nested removals of child properties run, so the tree is repainted
  // once at the end rather than for each child.
  const bool lock = settings_.LockRefresh;
  settings_.LockRefresh = true;
  try {
    RemovePropertyNode(property);
  } catch (const std::exception&) {
  }
  ForgetRowsThatLeft();
  settings_.LockRefresh = lock;
  if (!lock) {
    UpdateScrollBar();
    UpdateVisibleNodes();
    RefreshTree();
  }
  // Raised even when the rows could not all be removed.
  if (events_) events_->PropertyDeleted(property);
}

void PropertyGridCore::PropertiesCleared() {
  // The open editor is dropped without committing, since its property is gone.
  editNode_.reset();
  selectedNode_.reset();
  DropActiveEditor();
  categorizedNodes_.Clear();
  alphabeticNodes_.Clear();
  if (view_) view_->RepaintDescription();
}

// ---- sorting ----

bool PropertyGridCore::CompareNodes(const CNodeRef& first, const CNodeRef& second, int32_t order,
                                    bool nameButtonClicked) {
  // Returns whether the pair was swapped in the active tree. Rows of one kind compare names by
  // code units, and with CustomSort the host's handler may overturn the result. For mixed kinds,
  // ascending puts category rows first and descending puts property rows first.
  bool swap;
  if (first->IsCategory() == second->IsCategory()) {
    swap = order == zkAscending ? first->Name() > second->Name() : first->Name() < second->Name();
    if (settings_.CustomSort && events_) {
      if (first->IsCategory())
        events_->CategoryCompare(first->Name(), second->Name(), nameButtonClicked, swap);
      else
        events_->PropertyCompare(first->Property(), second->Property(), nameButtonClicked, swap);
    }
  } else {
    swap = order == zkAscending ? !first->IsCategory() : first->IsCategory();
  }
  if (swap) nodes_->SwapNodes(first, second);
  return swap;
}

void PropertyGridCore::SortLevel(const CNodeRef& parent, int32_t order, bool nameButtonClicked) {
  CNodes& nodes = *nodes_;
  // Rows are found by position key (parent number, position from 1); 0 stands for the top level.
  const int32_t parentNumber = parent ? parent->Index() : 0;
  auto levelRows = [&] {
    std::vector<CNodeRef> rows;
    const int32_t count = parent ? parent->ChildCount() : nodes.RootCount();
    for (int32_t p = 1; p <= count; ++p)
      if (CNodeRef r = nodes.ItemByPositionKey(CNodes::PositionKey(parentNumber, p))) rows.push_back(std::move(r));
    return rows;
  };
  std::vector<CNodeRef> rows = levelRows();
  // Each row's children are sorted before its own level, depth first.
  for (const CNodeRef& r : rows)
    if (r->ChildCount() > 0) SortLevel(r, order, nameButtonClicked);
  if (rows.size() < 2) return;

  if (!settings_.CustomSort) {
    // The order the pairwise passes give, by one stable sort: kind first, then
    // the names by code units.
    auto rank = [&](const CNodeRef& r) { return (order == zkAscending) == r->IsCategory() ? 0 : 1; };
    std::stable_sort(rows.begin(), rows.end(), [&](const CNodeRef& a, const CNodeRef& b) {
      if (rank(a) != rank(b)) return rank(a) < rank(b);
      return order == zkAscending ? a->Name() < b->Name() : a->Name() > b->Name();
    });
    // Each row is moved to its place in order, so the rows before it are already in place when it
    // moves.
    for (size_t i = 0; i < rows.size(); ++i)
      if (rows[i]->Position() != static_cast<int32_t>(i) + 1)
        nodes.MoveNode(rows[i], static_cast<int32_t>(i) + 1, parentNumber);
    return;
  }
  // Asking the host: passes over the siblings until one swaps nothing, at most
  // as many passes as there are rows (a host that always swaps cannot hang it).
  for (size_t pass = 0; pass < rows.size(); ++pass) {
    bool swapped = false;
    // Every pass restarts from the first sibling, because the swaps reorder the level.
    CNodeRef current = parent ? parent->FirstChild() : nodes.FirstNode();
    while (current) {
      const CNodeRef next = current->NextSibling();
      if (!next) break;
      // The walk goes on from the row now in the second place.
      if (CompareNodes(current, next, order, nameButtonClicked))
        swapped = true;
      else
        current = next;
    }
    if (!swapped) break;
  }
}

void PropertyGridCore::SortNodes(const CNodeRef& parent, int32_t order, bool nameButtonClicked) {
  // A tree with at most one top-level row is left as it is, its children included.
  if (!parent && nodes_->Count() <= 1) return;
  SortLevel(parent, order, nameButtonClicked);
}

}  // namespace zkprop
