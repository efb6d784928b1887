// ZkListBox: a drop-down list that fills whatever height it is given, keeps a
// data value per item, reports whether a drop-down closed with a choice or a
// cancel, opens its list right-aligned under the control, and keeps its look in
// the host's saved properties.
//
// The control holds one non-editable combo box and forwards its events to a
// ZkListBoxEvents listener. Public members throw px::automation::AutomationError
// (source "ZkList") as described with each member; rules in docs/zklist.md.
#pragma once
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <string>

#include "EventTap.h"
#include "automation/ControlSite.h"
#include "automation/OleColor.h"
#include "automation/PropertyBag.h"
#include "automation/StdFont.h"
#include "automation/Units.h"
#include "automation/Variant.h"
#include "zklist/ComboGeometry.h"
#include "zklist/ItemDataStore.h"

class QComboBox;

namespace zk {

class ZkCombo;

// The control's events, in the order of its event interface. Key codes and
// characters are passed by reference: a handler that changes them changes what
// the combo box does with the key (0 drops it).
class ZkListBoxEvents {
 public:
  // Would follow the combo box's text change, which a drop-down list never
  // makes: never raised.
  virtual void Change() {}
  // The current item changed (by the user or through ListIndex).
  virtual void Click() {}
  // The list closed: bCancel False after a choice (click or Enter in the
  // list), True after Escape, a click outside or ShowDropDown(false).
  virtual void CloseUp(bool bCancel) { (void)bCancel; }
  // The list is about to open.
  virtual void DropDown() {}
  virtual void KeyDown(int16_t& KeyCode, int16_t& Shift) { (void)KeyCode, (void)Shift; }
  virtual void KeyPress(int16_t& KeyAscii) { (void)KeyAscii; }
  virtual void KeyUp(int16_t& KeyCode, int16_t& Shift) { (void)KeyCode, (void)Shift; }
  // The focus left the control (not for the control's own list opening).
  virtual void LostFocus() {}

 protected:
  ~ZkListBoxEvents() = default;
};

class ZkListBox : public QWidget, private px::ui::EventTapListener {
 public:
  // A new control: runs InitProperties with the site's ambient font. The site
  // (may be null) and the listener are not owned and must outlive the control
  // or be replaced first.
  explicit ZkListBox(QWidget* parent = nullptr, px::automation::ControlSite* site = nullptr);
  ~ZkListBox() override;
  ZkListBox(const ZkListBox&) = delete;
  ZkListBox& operator=(const ZkListBox&) = delete;

  void SetEvents(ZkListBoxEvents* events) { events_ = events; }
  void SetSite(px::automation::ControlSite* site) { site_ = site; }

  // --- Members, in the order of the control's interface.
  zkAppearance Appearance() const { return appearance_; }
  void SetAppearance(zkAppearance value);  // 380 for a value other than 0 or 1
  px::automation::OLE_COLOR BackColor() const { return backColor_; }
  void SetBackColor(px::automation::OLE_COLOR value);
  zkBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(zkBorderStyle value);  // 380 for a value other than 0 or 1
  // The combo box's own font object; setting copies the attributes into it.
  px::automation::StdFontRef Font() const { return font_; }
  void SetFont(const px::automation::StdFont& font);
  px::automation::OLE_COLOR ForeColor() const { return foreColor_; }
  void SetForeColor(px::automation::OLE_COLOR value);

  // Index -1 appends; another index inserts there. 5 for an index outside
  // -1 .. ListCount.
  void AddItem(const std::u16string& sText, int32_t Index = -1);
  // Stores anItemData under sText and adds the item: 457 when sText (in any
  // case) already has data, 5 for a bad index; either way nothing changes.
  void AddItemEx(const std::u16string& sText,
                 const px::automation::Variant& anItemData = px::automation::Variant::Missing(),
                 int32_t Index = -1);
  // Removes the item and the data kept under its text (shared by items of the
  // same text). 6 outside 16 bits, 5 for an index without an item.
  void RemoveItem(int32_t Index);
  void Clear();
  int32_t ListCount() const;
  int32_t ListIndex() const;
  // 6 outside 16 bits, 380 outside -1 .. ListCount - 1 (nothing changes).
  void SetListIndex(int32_t Index);
  // The data kept under the item's text. 6 outside 16 bits, 5 for an index
  // without an item or an item without data.
  px::automation::Variant ItemData(int32_t Index) const;
  // Stores data (a value or an object reference) under the item's text: 6, 5 as
  // above, 457 when the text already has data.
  void SetItemData(int32_t Index, const px::automation::Variant& value);
  // The item's text; "" for an index below 0 or without an item. 6 outside 16 bits.
  std::u16string List(int32_t Index) const;
  QWidget* hwnd() { return this; }
  int16_t ScaleMode() const { return px::automation::vbTwips; }
  void ShowDropDown(bool bShow = true);

  // --- What the host form gives a placed control.
  bool Visible() const;
  void SetVisible(bool visible) { setVisible(visible); }
  // Position and size in twips within the parent.
  void Move(double left, double top, double width, double height);
  QWidget* Container() const { return parentWidget(); }

  // --- Persistence (the host form's saved properties).
  void InitProperties();
  void ReadProperties(px::automation::PropertyBag& bag);
  void WriteProperties(px::automation::PropertyBag& bag) const;

  // The combo box (for the host's tests and layout).
  QComboBox* comboBox() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  friend class ZkCombo;

  void InitComboBox();
  void Terminate();
  void Resize();
  void Redraw();
  void ApplyColors();
  void ApplyFont();
  void Report(const char16_t* name) const;
  void ApplyBorder(zkAppearance appearance, zkBorderStyle borderStyle);
  std::u16string ItemText(int index) const;
  int CheckedItem(int32_t index) const;  // a 16-bit index of an existing item

  // Combo box hooks.
  void BeforeDropDown();
  void AfterDropDown();
  void PopupHidden();
  void DecideCloseUp();
  bool TappedEvent(QWidget* widget, QEvent* event) override;
  bool ComboKey(QKeyEvent* event);
  template <class F>
  void Raise(F&& f) const;

  px::automation::ControlSite* site_;
  ZkListBoxEvents* events_ = nullptr;
  zkAppearance appearance_ = zkFlat;
  zkBorderStyle borderStyle_ = zkFixedSingle;
  px::automation::OLE_COLOR backColor_ = 0x80000005u;
  px::automation::OLE_COLOR foreColor_ = 0x80000008u;
  px::automation::StdFontRef font_;
  int fontListener_ = 0;
  ItemDataStore itemData_;
  bool cancel_ = false;         // the last end-of-selection decision was a cancel
  bool closePending_ = false;   // the list closed; waiting to know whether with a choice
  bool chosen_ = false;         // an item was chosen since the list closed
  bool quiet_ = false;          // list edits under way: index changes raise no Click
  bool forwarding_ = false;     // a key event of our own is going to the combo box
  bool terminated_ = false;
  QWidget* client_;             // the client area inside the control's own border
  ZkCombo* combo_;
  QPointer<QWidget> popup_;     // the combo box's list window
};

}  // namespace zk
