// What the grid's object model asks of the control that owns it: the listener
// interfaces of properties, rows and the properties collection, the inherited
// property colours and the control-wide editor parameters.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "Link.h"
#include "automation/OleColor.h"

namespace zkprop {

class CProperty;
class CProperties;
class CNode;
using CPropertyRef = std::shared_ptr<CProperty>;
using CNodeRef = std::shared_ptr<CNode>;

// A property's changes: PropertyChanged, then PropertyChangedEx with the attribute.
class CPropertyListener {
 public:
  virtual ~CPropertyListener() = default;
  virtual void PropertyChanged(const CPropertyRef& property) = 0;
  virtual void PropertyChangedEx(const CPropertyRef& property, const std::u16string& attribute) = 0;
};

// A row's changes of state. NodeStateChanging may cancel a category row's
// expansion change.
class CNodeListener {
 public:
  virtual ~CNodeListener() = default;
  virtual void NodePropertyChanged(const CNodeRef& row, const std::u16string& attribute) = 0;
  virtual void NodeStateChanging(const CNodeRef& row, bool& cancel) = 0;
};

// The properties collection's events.
class CPropertiesListener {
 public:
  virtual ~CPropertiesListener() = default;
  virtual void PropertyAddedEx(const CPropertyRef& property, const CPropertyRef& parent) = 0;
  virtual void PropertyDeleted(const CPropertyRef& property) = 0;
  virtual void PropertiesCleared() = 0;
};

// The grid control as its properties, rows and collection see it. A derived
// class calls CutLinks() first thing in its destructor.
class GridOwner : public CPropertyListener, public CNodeListener, public CPropertiesListener {
 public:
  GridOwner() : anchor_(this) {}
  GridOwner(const GridOwner&) = delete;
  GridOwner& operator=(const GridOwner&) = delete;

  virtual px::automation::OLE_COLOR PropertyBackColor() const = 0;
  virtual px::automation::OLE_COLOR PropertyForeColor() const = 0;
  // The parameter set on the whole control for an editor type ("" when none).
  virtual std::u16string GetEditorParam(int32_t editorType, std::u16string_view name) = 0;
  // The collection whose properties the rows show (null when none).
  virtual CProperties* Properties() = 0;

  WeakLink<GridOwner> OwnerLink() const { return anchor_.link(); }

 protected:
  void CutLinks() { anchor_.cut(); }

 private:
  LinkAnchor<GridOwner> anchor_;
};

}  // namespace zkprop
