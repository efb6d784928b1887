// One property of a grid: the name in the first column, the value shown as text
// in the second, its editor and the attributes of its row. Every real change of
// an attribute that can alter the row is reported to the owning grid
// (PropertyChanged, then PropertyChangedEx with the attribute's name).
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "CListItems.h"
#include "GridOwner.h"
#include "Utils.h"
#include "automation/OleColor.h"
#include "automation/StdFont.h"
#include "automation/Text.h"
#include "automation/Variant.h"

namespace zkprop {

using px::automation::OLE_COLOR;
using px::automation::Variant;

// A row colour that is not set: the grid's property colour applies.
inline constexpr OLE_COLOR kNoColor = 0xFFFFFFFFu;

enum zkAppearance : int32_t { zkFlat = 0, zk3d = 1 };

class CProperty : public px::automation::AutoObject {
 public:
  CProperty();

  // Filled by the collection when it adds the property.
  void init(WeakLink<GridOwner> owner, std::u16string name, const Variant& value, const px::automation::ObjectRef& source,
            bool autoUpdate, int32_t editorType, bool readOnly);

  // --- public members, in the order of the interface ---
  bool Bold() const { return bold_; }
  void SetBold(bool v);
  bool Italic() const { return italic_; }
  void SetItalic(bool v);
  // The row colours; kNoColor follows the grid's PropertyBackColor / PropertyForeColor
  // (0 when the grid is gone).
  OLE_COLOR BackColor() const;
  void SetBackColor(OLE_COLOR v);
  OLE_COLOR ForeColor() const;
  void SetForeColor(OLE_COLOR v);
  const Variant& Tag() const { return tag_; }
  void SetTag(Variant v) { tag_ = std::move(v); }
  const px::automation::PictureRef& Picture() const { return picture_; }
  void SetPicture(px::automation::PictureRef v);
  const std::u16string& Key() const { return key_; }
  const std::u16string& Name() const { return name_; }
  void SetName(std::u16string_view v);
  const Variant& Value() const { return value_; }
  // Assigns a value (an object goes to SetValueRef). Nothing happens when the value
  // is unchanged; otherwise it is stored, written to the source object's member
  // when AutoUpdateSource is set (and read back), and "Value" is notified. An
  // error of the source object reaches the caller after the notification.
  void SetValue(const Variant& v);
  // Assigns an object by reference ("Value" is notified also for the same object).
  void SetValueRef(const Variant& v);
  // SetValue, except that Null over a value that is not Null is a change (the
  // comparison leaves it open and SetValue keeps the old value): a record's Null
  // field shows as Null.
  void SetValueOrNull(const Variant& v);
  int32_t Appearance() const { return appearance_; }
  void SetAppearance(int32_t v);
  // A Boolean editor's list items are rebuilt on every read.
  int32_t EditorType();
  void SetEditorType(int32_t v) { editorType_ = v; }
  const std::u16string& Help() const { return help_; }
  void SetHelp(std::u16string_view v);
  CListItems& ListItems();
  const std::u16string& Category() const { return category_; }
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool v);
  std::u16string FormattedText();
  const std::u16string& Format() const { return format_; }
  void SetFormat(std::u16string_view v);
  const std::u16string& EditorKey() const { return editorKey_; }
  void SetEditorKey(std::u16string v) { editorKey_ = std::move(v); }
  bool CustomDraw() const { return customDraw_; }
  void SetCustomDraw(bool v);
  px::automation::ObjectRef SourceObject() const { return source_.lock(); }
  bool AutoUpdateSource() const { return autoUpdate_; }
  void SetAutoUpdateSource(bool v) { autoUpdate_ = v; }
  // Editor parameters; names compare without case and surrounding blanks. An
  // empty or blank name raises 0x80040003 (source "ZkProp").
  void SetEditorParam(std::u16string_view name, std::u16string value);
  std::u16string GetEditorParam(std::u16string_view name) const;
  const std::u16string& HelpFile() const { return helpFile_; }
  void SetHelpFile(std::u16string_view v);
  int32_t HelpContext() const { return helpContext_; }
  void SetHelpContext(int32_t v);
  void RemoveEditorParam(std::u16string_view name);
  bool Visible() const { return visible_; }
  void SetVisible(bool v);
  OLE_COLOR PictureMaskColor() const { return pictureMaskColor_; }
  void SetPictureMaskColor(OLE_COLOR v);
  int32_t Index() const { return index_; }
  bool Unicode() const { return unicode_; }
  void SetUnicode(bool v);

  // --- members for the collection, the rows and the grid ---
  // The keys are set by the collection only, before it indexes the property:
  // its indexes hold views of these texts.
  void SetKey(std::u16string v) { key_ = std::move(v); }
  void SetIndex(int32_t v) { index_ = v; }
  void SetCategory(std::u16string v) { category_ = std::move(v); }
  const std::u16string& InternalKey() const { return internalKey_; }
  void SetInternalKey(std::u16string v) { internalKey_ = std::move(v); }
  const std::u16string& DataType() const { return dataType_; }
  void SetDataType(std::u16string_view v) {
    if (dataType_ != v) dataType_ = std::u16string(v);
  }
  OLE_COLOR RawBackColor() const { return backColor_; }
  OLE_COLOR RawForeColor() const { return foreColor_; }
  const std::u16string& SourceMember() const { return sourceMember_; }
  void ReplaceInCategory(std::u16string_view find, std::u16string_view replacement);
  // Stores the source object; null leaves it unchanged.
  void SetSourceObject(const px::automation::ObjectRef& source);
  // Tells the grid (if any) that the attribute changed; errors are ignored.
  void NotifyChange(const std::u16string& attribute);
  GridOwner* Owner() const { return owner_.get(); }

  // The default value of a property object is its Name.
  std::optional<Variant> DefaultValue() const override { return Variant(name_); }

 private:
  void WriteBack(bool byReference, const std::u16string& member);
  std::u16string ParamKey(std::u16string_view name) const;

  OLE_COLOR pictureMaskColor_ = 0xFFFFFF;
  std::u16string key_;
  std::u16string internalKey_;
  std::u16string category_;
  std::u16string help_;
  std::u16string helpFile_;
  int32_t helpContext_ = 0;
  std::u16string format_;
  std::u16string name_;
  std::u16string sourceMember_;
  std::u16string editorKey_;
  std::u16string dataType_;
  Variant tag_;
  Variant value_;
  int32_t index_ = 0;
  px::automation::PictureRef picture_;
  WeakLink<GridOwner> owner_;
  int32_t appearance_ = zkFlat;
  int32_t editorType_ = zkTextEditor;
  bool bold_ = false;
  bool italic_ = false;
  bool readOnly_ = false;
  bool autoUpdate_ = false;
  OLE_COLOR backColor_ = kNoColor;
  OLE_COLOR foreColor_ = kNoColor;
  bool customDraw_ = false;
  std::weak_ptr<px::automation::AutoObject> source_;
  bool visible_ = true;
  bool unicode_ = false;
  std::unordered_map<std::u16string, std::u16string> editorParams_;
  std::unique_ptr<CListItems> listItems_;
};

}  // namespace zkprop
