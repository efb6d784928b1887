/*
 * Builds the rows of a property grid tree. A category row holds its own attributes and value, and
 * a property row forwards them to the CProperty that its key finds through the owner. CNodes
 * indexes rows by a position key built from the parent's number and the row's 1-based position,
 * and by key within each node type. Child, sibling and visible-order navigation all build position
 * keys and look them up, so byPosition_ must agree with each row's Position and PositionKey. Rows
 * hold weak links to their owner and collection, and Clear and RemoveTree reset these links so
 * detached rows navigate nowhere.
 */
#include "CNodes.h"

#include <cstdio>

#include <exception>
#include <string>

#include "CProperties.h"
#include "automation/AutomationError.h"

namespace zkprop {

using namespace px::automation;

// ---- CNode ----

void CNode::init(int32_t index, const std::shared_ptr<CNode>& parent, WeakLink<GridOwner> owner,
                 WeakLink<CNodes> collection, int32_t level) {
  index_ = index;
  parent_ = parent;
  owner_ = std::move(owner);
  collection_ = std::move(collection);
  level_ = level;
  // Each init, including the re-inits in Clear and RemoveTree, leaves the row expanded.
  expanded_ = true;
}

CPropertyRef CNode::Property() const {
  GridOwner* owner = owner_.get();
  if (!owner) return nullptr;
  CProperties* properties = owner->Properties();
  // A property row whose owner is gone, whose owner has no properties, or whose key is not found
  // has no property.
  return properties ? properties->ItemByInternalKey(key_) : nullptr;
}

// Category rows keep the attribute in their own field. Property rows forward it to their property;
// without one they read a value-initialised Type (false, 0 or null) and ignore the set.
#define ZK_ROW_ATTRIBUTE(Type, Get, Set, field)                \
  Type CNode::Get() const {                                    \
    if (IsCategory()) return field;                            \
    const CPropertyRef p = Property();                         \
    return p ? p->Get() : Type{};                              \
  }                                                            \
  void CNode::Set(Type v) {                                    \
    if (IsCategory()) {                                        \
      field = v;                                               \
      return;                                                  \
    }                                                          \
    if (const CPropertyRef p = Property()) p->Set(v);          \
  }
ZK_ROW_ATTRIBUTE(bool, Bold, SetBold, bold_)
ZK_ROW_ATTRIBUTE(bool, Italic, SetItalic, italic_)
ZK_ROW_ATTRIBUTE(OLE_COLOR, BackColor, SetBackColor, backColor_)
ZK_ROW_ATTRIBUTE(OLE_COLOR, ForeColor, SetForeColor, foreColor_)
ZK_ROW_ATTRIBUTE(int32_t, Appearance, SetAppearance, appearance_)
ZK_ROW_ATTRIBUTE(PictureRef, Picture, SetPicture, picture_)
#undef ZK_ROW_ATTRIBUTE

Variant CNode::Value() const {
  if (IsCategory()) return value_;
  const CPropertyRef p = Property();
  return p ? p->Value() : Variant();
}

void CNode::SetValue(const Variant& v) {
  if (IsCategory()) {
    value_ = v;
    return;
  }
  const CPropertyRef p = Property();
  if (!p) return;
  try {
    // A null current value is always replaced. Otherwise the value is set unless Equals returns
    // True, and a comparison that throws counts as a difference, so setting an equal value calls
    // no SetValue.
    bool differs = p->Value().isNull();
    if (!differs) {
      try {
        differs = Equals(v, p->Value()) != Tri::True;
      } catch (const AutomationError&) {
        differs = true;
      }
    }
    if (differs) p->SetValue(v);
  } catch (const std::exception&) {
  }
}

void CNode::SetValueRef(const Variant& v) {
  if (IsCategory()) {
    value_ = v;
    return;
  }
  const CPropertyRef p = Property();
  // Nothing happens when the new value is the very object the property already holds.
  if (!p || IsSameObject(v, p->Value())) return;
  try {
    p->SetValueRef(v);
  } catch (const std::exception&) {
  }
}

int32_t CNode::EditorType() const {
  const CPropertyRef p = Property();
  return p ? p->EditorType() : 0;
}

CListItems* CNode::ListItems() const {
  const CPropertyRef p = Property();
  return p ? &p->ListItems() : nullptr;
}

std::u16string CNode::DataType() const {
  // Category rows report a fixed data type and ignore SetDataType.
  if (IsCategory()) return u"AA";
  const CPropertyRef p = Property();
  return p ? p->DataType() : std::u16string();
}

void CNode::SetDataType(std::u16string_view v) {
  if (IsCategory()) return;
  if (const CPropertyRef p = Property()) p->SetDataType(v);
}

void CNode::SetExpanded(bool v) {
  if (expanded_ == v) return;
  // self is null when no shared_ptr owns the row; the flag still changes, but the owner is neither
  // asked nor told.
  const auto self = weak_from_this().lock();
  if (IsCategory() && self) {
    if (GridOwner* owner = owner_.get()) {
      bool cancel = false;
      // Only collapsing or expanding a category row can be vetoed; a handler that sets cancel
      // keeps the old state.
      owner->NodeStateChanging(self, cancel);
      if (cancel) return;
    }
  }
  expanded_ = v;
  if (GridOwner* owner = owner_.get(); owner && self) owner->NodePropertyChanged(self, u"Expanded");
}

std::shared_ptr<CNode> CNode::Child(int32_t position) const {
  const CNodes* nodes = collection_.get();
  // Children are keyed by this row's number: the second child of row 1003 is stored under
  // PositionKey(1003, 2).
  return nodes ? nodes->ItemByPositionKey(CNodes::PositionKey(index_, position)) : nullptr;
}

std::shared_ptr<CNode> CNode::FirstChild() const { return childCount_ > 0 ? Child(1) : nullptr; }

std::shared_ptr<CNode> CNode::Sibling(int32_t position) const {
  const CNodes* nodes = collection_.get();
  if (!nodes) return nullptr;
  const auto parent = Parent();
  // Root rows use 0 as their parent number, which never matches a row number because numbers start
  // at 1000.
  return nodes->ItemByPositionKey(CNodes::PositionKey(parent ? parent->Index() : 0, position));
}

std::shared_ptr<CNode> CNode::NextSibling() const { return Sibling(position_ + 1); }
std::shared_ptr<CNode> CNode::PrevSibling() const { return position_ > 1 ? Sibling(position_ - 1) : nullptr; }

std::shared_ptr<CNode> CNode::LastSibling() const {
  const CNodes* nodes = collection_.get();
  if (!nodes) return nullptr;
  const auto parent = Parent();
  return Sibling(parent ? parent->ChildCount() : nodes->RootCount());
}

std::shared_ptr<CNode> CNode::FirstRoot() const {
  const CNodes* nodes = collection_.get();
  return nodes ? nodes->FirstNode() : nullptr;
}

bool CNode::IsLastSibling() const {
  const CNodes* nodes = collection_.get();
  const auto parent = Parent();
  // With neither a parent nor a collection, position_ is compared with itself, so the row counts
  // as last.
  return position_ == (parent ? parent->ChildCount() : nodes ? nodes->RootCount() : position_);
}

bool CNode::IsFirstRow() const { return !Parent() && position_ == 1; }

bool CNode::IsDescendantOf(const CNode& row) const {
  for (auto p = Parent(); p; p = p->Parent())
    if (p.get() == &row) return true;
  return false;
}

// A property row whose property is missing counts as visible.
bool CNode::IsVisible() const {
  if (IsCategory()) return true;
  const CPropertyRef p = Property();
  return !p || p->Visible();
}

std::shared_ptr<CNode> CNode::NextVisible() const {
  std::shared_ptr<const CNode> node = shared_from_this();
  // Walks in pre-order: it first enters the first child of an expanded, visible row, then tries
  // the next siblings, and climbs to the parent when a level runs out.
  if (childCount_ > 0 && expanded_ && IsVisible()) {
    if (auto first = FirstChild()) {
      if (first->IsVisible()) return first;
      node = first;
    }
  }
  while (node) {
    if (auto sibling = node->NextSibling()) {
      if (sibling->IsVisible()) return sibling;
      // An invisible sibling is stepped over together with its subtree, since only its own next
      // sibling is tried.
      node = sibling;
    } else {
      node = node->Parent();
    }
  }
  return nullptr;
}

std::shared_ptr<CNode> CNode::LastVisibleDescendant() const {
  // The loop only walks down through children, so it returns a mutable pointer to this row when no
  // child qualifies.
  auto node = std::const_pointer_cast<CNode>(shared_from_this());
  // An invisible row hides its subtree: do not descend into it.
  while (node->ChildCount() > 0 && node->Expanded() && node->IsVisible()) {
    auto last = node->Child(node->ChildCount());
    // Stops at the deepest row found if a child's position key is missing.
    if (!last) break;
    node = last;
  }
  return node;
}

std::shared_ptr<CNode> CNode::PrevVisible() const {
  std::shared_ptr<const CNode> node = shared_from_this();
  for (;;) {
    std::shared_ptr<CNode> prev;
    // The first child's previous row in display order is its parent.
    if (node->Position() <= 1) {
      prev = node->Parent();
    } else if (auto sibling = node->PrevSibling()) {
      // Otherwise it is the deepest visible end of the previous sibling's subtree.
      prev = sibling->LastVisibleDescendant();
    }
    if (!prev) return nullptr;
    if (prev->IsVisible()) {
      // A visible row below an invisible ancestor is hidden too.
      bool hidden = false;
      // Any invisible ancestor hides prev, and the search goes on from prev.
      for (auto a = prev->Parent(); a && !hidden; a = a->Parent()) hidden = !a->IsVisible();
      if (!hidden) return prev;
    }
    node = prev;
  }
}

// ---- CNodes ----

std::u16string CNodes::PositionKey(int32_t parentNumber, int32_t position) {
  char text[32];
  // Both numbers fit in the 32-byte buffer even at their extremes; PositionKey(1003, 2) gives
  // "P1003_I2", and the ASCII bytes widen directly to UTF-16.
  const int n = std::snprintf(text, sizeof text, "P%d_I%d", static_cast<int>(parentNumber), static_cast<int>(position));
  return std::u16string(text, text + n);
}

const CNodes::KeyIndex* CNodes::Keys(int32_t nodeType) const {
  const auto it = byKey_.find(nodeType);
  return it == byKey_.end() ? nullptr : &it->second;
}

void CNodes::init(WeakLink<GridOwner> owner, int32_t level) {
  owner_ = std::move(owner);
  level_ = level;
  // Row numbers start at 1000 and only grow until Clear, so a number never repeats in a
  // collection.
  nextNumber_ = 1000;
  rootCount_ = 0;
}

CNodeRef CNodes::Add(const CNodeRef& relative, int32_t relationship, std::u16string key, std::u16string_view name,
                     const Variant& value, int32_t nodeType) {
  // Keys are taken as they are: a property's internal key may start or end with
  // blanks (a category of blanks), and its row must be found under it.
  if (!key.empty() && Item(key, nodeType)) Raise(err::PropertyKeyPresent, u"CProperties.Add");
  if (!owner_.get()) return nullptr;
  // Only child and last relationships are handled; any other relationship with a relative adds
  // nothing and returns null. zkRelLast appends to the relative's own parent.
  if (relative && relationship != zkRelChild && relationship != zkRelLast) return nullptr;

  CNodeRef parent;
  if (relative) parent = relationship == zkRelChild ? relative : relative->Parent();
  int32_t position, level;
  if (parent) {
    // The parent's child count is raised before the row exists, so the new row takes the next free
    // position, e.g. position 4 under a parent with 3 children.
    position = parent->ChildCount() + 1;
    parent->SetChildCount(position);
    level = parent->Level() + 1;
  } else {
    position = ++rootCount_;
    level = level_;
  }
  auto row = std::make_shared<CNode>();
  row->init(nextNumber_, parent, owner_, anchor_.link(), level);
  row->SetPosition(position);
  row->SetPositionKey(PositionKey(parent ? parent->Index() : 0, position));
  if (!key.empty()) {
    row->SetKey(std::move(key));
    // Rows without a key are reachable only by position.
    byKey_[nodeType].emplace(row->Key(), row);
  }
  byPosition_[row->PositionKey()] = row;
  ++nextNumber_;
  row->SetNodeType(nodeType);
  row->SetName(std::u16string(name));
  // Only category rows keep a value of their own; property rows read theirs from their CProperty.
  if (nodeType == kCategoryRow) row->SetValueRef(value);
  return row;
}

CNodeRef CNodes::Item(std::u16string_view key, int32_t nodeType) const {
  const KeyIndex* keys = Keys(nodeType);
  if (!keys) return nullptr;
  const auto it = keys->find(key);
  return it == keys->end() ? nullptr : it->second;
}

CNodeRef CNodes::ItemByPositionKey(std::u16string_view positionKey) const {
  const auto it = byPosition_.find(positionKey);
  return it == byPosition_.end() ? nullptr : it->second;
}

void CNodes::Clear() {
  // Each row keeps its number and level but loses its parent and links, so references held
  // elsewhere stop navigating.
  for (auto& [k, row] : byPosition_) row->init(row->Index(), nullptr, {}, {}, row->Level());
  byPosition_.clear();
  byKey_.clear();
  nextNumber_ = 1000;
  rootCount_ = 0;
}

void CNodes::RemoveTree(const CNodeRef& row) {
  // Only the row registered under its own position key is removed; stale or foreign rows are
  // ignored.
  if (!row || ItemByPositionKey(row->PositionKey()) != row) return;
  // Children go first, depth-first, while this row's child count and number still find them.
  for (int32_t p = 1; p <= row->ChildCount(); ++p) RemoveTree(row->Child(p));
  byPosition_.erase(row->PositionKey());
  if (!row->Key().empty()) byKey_[row->GetNodeType()].erase(std::u16string_view(row->Key()));
  // A row that left its collection navigates nowhere.
  row->init(row->Index(), row->Parent(), {}, {}, row->Level());
}

void CNodes::Remove(const CNodeRef& row) {
  if (!row || ItemByPositionKey(row->PositionKey()) != row) return;
  const CNodeRef parent = row->Parent();
  const int32_t parentNumber = parent ? parent->Index() : 0;
  const int32_t count = parent ? parent->ChildCount() : rootCount_;
  const int32_t position = row->Position();
  RemoveTree(row);
  // Later siblings shift down in ascending order, so each key is freed before it is reused:
  // removing position 2 of 4 moves 3 to 2 and 4 to 3. Their children keep their keys, which use
  // the parent's number and not its position.
  for (int32_t p = position + 1; p <= count; ++p)
    if (const CNodeRef sibling = ItemByPositionKey(PositionKey(parentNumber, p))) MoveNode(sibling, p - 1, parentNumber);
  if (parent)
    parent->SetChildCount(count - 1);
  else
    rootCount_ = count - 1;
}

void CNodes::MoveNode(const CNodeRef& row, int32_t newPosition, int32_t parentNumber) {
  if (!row) return;
  // The old key is erased only if it still maps to this row, so a key already taken by another row
  // is left alone.
  if (const auto it = byPosition_.find(row->PositionKey()); it != byPosition_.end() && it->second == row)
    byPosition_.erase(it);
  row->SetPositionKey(PositionKey(parentNumber, newPosition));
  row->SetPosition(newPosition);
  byPosition_[row->PositionKey()] = row;
}

void CNodes::SwapNodes(const CNodeRef& a, const CNodeRef& b) {
  // Both rows must share a parent and be registered under their own keys; their children follow
  // them, because children are keyed by the parent's number.
  if (!a || !b || a == b || a->Parent() != b->Parent()) return;
  if (ItemByPositionKey(a->PositionKey()) != a || ItemByPositionKey(b->PositionKey()) != b) return;
  const std::u16string ka = a->PositionKey(), kb = b->PositionKey();
  const int32_t pa = a->Position(), pb = b->Position();
  a->SetPositionKey(kb);
  b->SetPositionKey(ka);
  a->SetPosition(pb);
  b->SetPosition(pa);
  byPosition_[kb] = a;
  byPosition_[ka] = b;
}

}  // namespace zkprop
