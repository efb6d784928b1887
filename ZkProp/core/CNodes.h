// The rows of one view of the grid. A row is a category row (a segment of a
// category path) or a property row (one property, found by its internal key).
// Siblings are kept by position keys "P" + parent's node number (0 at the top)
// + "_I" + position; node numbers start at 1000 and never change, so a row's
// children keep their keys when it moves.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "CProperty.h"
#include "GridOwner.h"
#include "Link.h"
#include "NoCaseKeys.h"
#include "gdi/Geometry.h"

namespace zkprop {

class CNodes;

enum NodeType : int32_t { kPropertyRow = 0, kCategoryRow = 1 };
// Where CNodes::Add places a row relative to another.
enum NodeRelationship : int32_t { zkRelLast = 1, zkRelChild = 4 };

class CNode : public std::enable_shared_from_this<CNode> {
 public:
  void init(int32_t index, const std::shared_ptr<CNode>& parent, WeakLink<GridOwner> owner, WeakLink<CNodes> collection,
            int32_t level);

  const std::u16string& Key() const { return key_; }
  // Set by the collection only, before it indexes the row.
  void SetKey(std::u16string v) { key_ = std::move(v); }
  const std::u16string& Name() const { return name_; }
  void SetName(std::u16string v) { name_ = std::move(v); }
  int32_t GetNodeType() const { return nodeType_; }
  void SetNodeType(int32_t v) { nodeType_ = v; }
  bool IsCategory() const { return nodeType_ == kCategoryRow; }

  // A category row's own attributes; a property row's are its property's.
  bool Bold() const;
  void SetBold(bool v);
  bool Italic() const;
  void SetItalic(bool v);
  OLE_COLOR BackColor() const;
  void SetBackColor(OLE_COLOR v);
  OLE_COLOR ForeColor() const;
  void SetForeColor(OLE_COLOR v);
  int32_t Appearance() const;
  void SetAppearance(int32_t v);
  px::automation::PictureRef Picture() const;
  void SetPicture(px::automation::PictureRef v);
  Variant Value() const;
  // A property row passes a value on only when it differs from the property's
  // (or that is Null), an object only when it is another object; errors ignored.
  void SetValue(const Variant& v);
  void SetValueRef(const Variant& v);
  int32_t EditorType() const;
  CListItems* ListItems() const;
  // The property whose internal key is the row's key; null when none or no grid.
  CPropertyRef Property() const;
  // "AA" for a category row.
  std::u16string DataType() const;
  void SetDataType(std::u16string_view v);

  bool Expanded() const { return expanded_; }
  // A category row asks the grid first (NodeStateChanging may cancel); then the
  // state is stored and NodePropertyChanged("Expanded") follows.
  void SetExpanded(bool v);

  int32_t Index() const { return index_; }
  std::shared_ptr<CNode> Parent() const { return parent_.lock(); }
  int32_t Level() const { return level_; }
  int32_t Position() const { return position_; }
  void SetPosition(int32_t v) { position_ = v; }
  int32_t ChildCount() const { return childCount_; }
  void SetChildCount(int32_t v) { childCount_ = v; }
  const std::u16string& PositionKey() const { return positionKey_; }
  void SetPositionKey(std::u16string v) { positionKey_ = std::move(v); }

  std::shared_ptr<CNode> Child(int32_t position) const;
  std::shared_ptr<CNode> FirstChild() const;
  std::shared_ptr<CNode> NextSibling() const;
  std::shared_ptr<CNode> PrevSibling() const;
  std::shared_ptr<CNode> LastSibling() const;
  std::shared_ptr<CNode> FirstRoot() const;
  bool IsLastSibling() const;
  bool IsFirstRow() const;
  // True when `row` is an ancestor of this row.
  bool IsDescendantOf(const CNode& row) const;
  // Display order: expanded children after their row, invisible property rows
  // skipped with their subtrees; null past either end.
  std::shared_ptr<CNode> NextVisible() const;
  std::shared_ptr<CNode> PrevVisible() const;
  std::shared_ptr<CNode> LastVisibleDescendant() const;
  // Not a property row whose property is invisible.
  bool IsVisible() const;

  using Rect = px::gdi::Rect;
  const Rect& GetRowRect() const { return rowRect_; }
  void SetRowRect(const Rect& r) { rowRect_ = r; }
  const Rect& GetButtonRect() const { return buttonRect_; }
  void SetButtonRect(const Rect& r) { buttonRect_ = r; }
  const Rect& GetPictureRect() const { return pictureRect_; }
  void SetPictureRect(const Rect& r) { pictureRect_ = r; }
  const Rect& GetNameRect() const { return nameRect_; }
  void SetNameRect(const Rect& r) { nameRect_ = r; }
  const Rect& GetValueRect() const { return valueRect_; }
  void SetValueRect(const Rect& r) { valueRect_ = r; }
  int32_t TextIndent() const { return textIndent_; }
  void SetTextIndent(int32_t v) { textIndent_ = v; }
  int32_t TreeLinePosition() const { return treeLinePosition_; }
  void SetTreeLinePosition(int32_t v) { treeLinePosition_ = v; }

  CNodes* Collection() const { return collection_.get(); }
  GridOwner* Owner() const { return owner_.get(); }

 private:
  std::shared_ptr<CNode> Sibling(int32_t position) const;

  std::u16string key_;
  bool bold_ = false;
  bool italic_ = false;
  px::automation::PictureRef picture_;
  WeakLink<GridOwner> owner_;
  int32_t nodeType_ = kPropertyRow;
  int32_t appearance_ = 0;
  OLE_COLOR backColor_ = kNoColor;
  OLE_COLOR foreColor_ = kNoColor;
  WeakLink<CNodes> collection_;
  std::weak_ptr<CNode> parent_;
  std::u16string name_;
  Variant value_;
  int32_t level_ = 0;
  int32_t index_ = 0;
  bool expanded_ = false;
  int32_t position_ = 0;
  int32_t childCount_ = 0;
  std::u16string positionKey_;
  Rect rowRect_, buttonRect_, pictureRect_, nameRect_, valueRect_;
  int32_t textIndent_ = 0;
  int32_t treeLinePosition_ = 0;
};

class CNodes {
 public:
  CNodes() : anchor_(this) {}
  ~CNodes() { anchor_.cut(); }
  CNodes(const CNodes&) = delete;
  CNodes& operator=(const CNodes&) = delete;

  void init(WeakLink<GridOwner> owner, int32_t level);

  // Adds a row: at the end of the top level (no relative row), as the last child
  // of `relative` (zkRelChild) or as its last sibling (zkRelLast; other values
  // add nothing). The key is kept as given (blanks included); a non-empty key
  // already used by a row of the same kind fails with 0x80040005. Null when the
  // grid is gone.
  CNodeRef Add(const CNodeRef& relative, int32_t relationship, std::u16string key, std::u16string_view name,
               const Variant& value, int32_t nodeType);
  // A row by its key and kind; null when none.
  CNodeRef Item(std::u16string_view key, int32_t nodeType) const;
  CNodeRef ItemByPositionKey(std::u16string_view positionKey) const;
  int32_t Count() const { return static_cast<int32_t>(byPosition_.size()); }
  void Clear();
  // Removes a row with its subtree; the following siblings close the gap.
  void Remove(const CNodeRef& row);
  void Remove(std::u16string_view key, int32_t nodeType) { Remove(Item(key, nodeType)); }
  int32_t Level() const { return level_; }
  int32_t RootCount() const { return rootCount_; }
  void SetRootCount(int32_t v) { rootCount_ = v; }
  CNodeRef FirstNode() const { return ItemByPositionKey(u"P0_I1"); }
  // Re-keys one row under "P" + parentNumber + "_I" + newPosition.
  void MoveNode(const CNodeRef& row, int32_t newPosition, int32_t parentNumber);
  // Exchanges two siblings (their subtrees move with them); rows with different
  // parents stay.
  void SwapNodes(const CNodeRef& a, const CNodeRef& b);
  // Takes a row and its descendants out of both indexes.
  void RemoveTree(const CNodeRef& row);

  GridOwner* Owner() const { return owner_.get(); }
  // Every row, in no particular order.
  const auto& Rows() const { return byPosition_; }

  static std::u16string PositionKey(int32_t parentNumber, int32_t position);

 private:
  // Rows by kind, then by key without case; the keys are views of each row's own key.
  using KeyIndex = NoCaseViewIndex<CNodeRef>;
  const KeyIndex* Keys(int32_t nodeType) const;

  LinkAnchor<CNodes> anchor_;
  WeakLink<GridOwner> owner_;
  int32_t level_ = 0;
  int32_t nextNumber_ = 1000;
  int32_t rootCount_ = 0;
  // Searched with a view of the position key, without a copy.
  struct PositionHash {
    using is_transparent = void;
    size_t operator()(std::u16string_view key) const noexcept { return std::hash<std::u16string_view>{}(key); }
  };
  std::unordered_map<std::u16string, CNodeRef, PositionHash, std::equal_to<>> byPosition_;
  std::map<int32_t, KeyIndex> byKey_;
};

}  // namespace zkprop
