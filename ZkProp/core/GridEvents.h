// What the grid tells its host (one virtual per event, in the order of the
// control's event interface), what a host draws into for a custom-drawn value
// cell, what the grid asks of its window, and the editor protocol.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "CProperty.h"
#include "automation/StdFont.h"
#include "gdi/Geometry.h"

namespace zkprop {

// A drawing surface for one value cell: origin at the cell's top-left, the
// cell's size, the context's font, text colour and pen (one pixel, black at
// first). Implemented over the cell's painter by the Qt layer.
class PropertyDC {
 public:
  struct Pen {
    OLE_COLOR color = 0;
    int32_t width = 1;
  };
  virtual ~PropertyDC() = default;
  virtual int32_t Width() const = 0;
  virtual int32_t Height() const = 0;
  virtual px::automation::StdFontRef Font() const = 0;
  virtual OLE_COLOR TextColor() const = 0;
  virtual void SetTextColor(OLE_COLOR color) = 0;
  virtual Pen GetPen() const = 0;
  virtual void SetPen(const Pen& pen) = 0;
  virtual void FillRect(const px::gdi::Rect& rect, OLE_COLOR color) = 0;
  // Outlined with the pen, filled with the colour.
  virtual void Rectangle(const px::gdi::Rect& rect, OLE_COLOR fill) = 0;
  // One line of text vertically centred in the rectangle, in the font and text
  // colour, without a background.
  virtual void DrawText(const px::gdi::Rect& rect, std::u16string_view text) = 0;
};

// The host's side of the grid's events. Parameters the host may change are references.
class ZkPropertyListEvents {
 public:
  virtual ~ZkPropertyListEvents() = default;
  virtual void AddingProperty(const std::u16string& /*name*/, std::u16string& /*catName*/, int32_t& /*editorType*/,
                              bool& /*cancel*/) {}
  virtual void PropertyAdded(const CPropertyRef& /*property*/) {}
  virtual void PropertyDeleted(const CPropertyRef& /*property*/) {}
  virtual void PropertyDraw(PropertyDC& /*dc*/, const CPropertyRef& /*property*/, int32_t /*cx*/, int32_t /*cy*/,
                            int32_t /*drawStage*/, bool& /*doDefault*/) {}
  virtual void PropertyCompare(const CPropertyRef& /*first*/, const CPropertyRef& /*second*/,
                               bool /*nameButtonClicked*/, bool& /*swap*/) {}
  virtual void PropertyValueChanged(const CPropertyRef& /*property*/) {}
  virtual void CategoryCompare(const std::u16string& /*first*/, const std::u16string& /*second*/,
                               bool /*nameButtonClicked*/, bool& /*swap*/) {}
  virtual void CategoryExpanding(const std::u16string& /*category*/, bool& /*cancel*/) {}
  virtual void CategoryCollapsing(const std::u16string& /*category*/, bool& /*cancel*/) {}
  virtual void SelChanged(const CPropertyRef& /*current*/) {}
  virtual void HelpRequested(const CPropertyRef& /*property*/, bool& /*processDefault*/) {}
  virtual void ValidateValue(const CPropertyRef& /*property*/, const Variant& /*newValue*/, bool& /*cancel*/) {}
  virtual void ShowEditorDialog(const CPropertyRef& /*property*/, Variant& /*value*/) {}
  virtual void ActiveViewChanged() {}
  virtual void DisplayError(const std::u16string& /*message*/, int32_t /*errorCode*/, bool& /*showMsgBox*/) {}
  virtual void KeyUp(int16_t& /*keyCode*/, int16_t& /*shift*/) {}
  virtual void KeyDown(int16_t& /*keyCode*/, int16_t& /*shift*/) {}
  virtual void KeyPress(int16_t& /*keyAscii*/) {}
  virtual void MouseDown(int16_t& /*button*/, int16_t& /*shift*/, float& /*x*/, float& /*y*/, int32_t /*hitItem*/) {}
  virtual void MouseMove(int16_t& /*button*/, int16_t& /*shift*/, float& /*x*/, float& /*y*/, int32_t /*hitItem*/) {}
  virtual void MouseUp(int16_t& /*button*/, int16_t& /*shift*/, float& /*x*/, float& /*y*/, int32_t /*hitItem*/) {}
  // The host form's focus event for the control.
  virtual void GotFocus() {}
};

class CEditor;

// The grid's windows: the control, its background, the tab container with the
// tree container, the header container with its two headers, the vertical
// scroll bar on the tree container, the description pane.
enum class GridWindow : int32_t {
  Control,
  Background,
  TabContainer,
  TreeContainer,
  HeaderContainer,
  NameHeader,
  ValueHeader,
  ScrollBar,
  DescPane,
  // The record toolbar: the strip, its four buttons, the record number box and the count label.
  RSToolbar,
  RSFirst,
  RSPrevious,
  RSNext,
  RSLast,
  RSRecordNo,
  RSTotal,
};
inline constexpr int32_t kGridWindowCount = 16;

// What the grid core asks of its window.
class GridView {
 public:
  virtual ~GridView() = default;
  // Repaint a rectangle of the tree window (pixels).
  virtual void InvalidateRect(const px::gdi::Rect& rect) = 0;
  // Repaint the tree window from a row's top down.
  virtual void InvalidateFrom(int32_t top) = 0;
  virtual void RepaintTree() = 0;
  virtual void RepaintHeaders() = 0;
  virtual void RepaintTabs() = 0;
  virtual void RepaintDescription() = 0;
  virtual void Refresh() = 0;
  virtual void FocusTree() = 0;

  // --- the child windows (the core keeps their geometry; the window applies it) ---
  // Client size in pixels of the control (the only window whose size comes from outside).
  virtual px::gdi::Point ClientSize(GridWindow /*window*/) { return {}; }
  // A child window's rectangle in pixels of its parent's client area, and whether it shows.
  virtual void PlaceWindow(GridWindow /*window*/, const px::gdi::Rect& /*rect*/, bool /*visible*/) {}
  // The vertical scroll bar mirrors the core's values.
  virtual void SetScrollBar(int32_t /*min*/, int32_t /*max*/, int32_t /*value*/, int32_t /*smallChange*/,
                            int32_t /*largeChange*/, bool /*visible*/) {}
  // Moves the pixels of the tree window by dy and repaints the uncovered band.
  virtual void ScrollTree(int32_t /*dy*/) {}
  // The header strip in front of the editor.
  virtual void RaiseHeaders() {}
  // A splitter container's mouse pointer (0 arrow, 7 north-south, 9 west-east).
  virtual void SetMousePointer(GridWindow /*window*/, int32_t /*pointer*/) {}
  // A splitter's drag line across the container at `pixels` along the split axis
  // (orientation 1: a horizontal line at y, 0: a vertical line at x).
  virtual void SetDragLine(GridWindow /*window*/, bool /*shown*/, int32_t /*orientation*/, int32_t /*pixels*/) {}
  // The mouse captured by and confined to the window during a splitter drag.
  virtual void SetDragging(GridWindow /*window*/, bool /*on*/) {}

  // --- the control window ---
  // The window the host knows the control by (the widget).
  virtual void* Handle() { return nullptr; }
  // Appearance (0 flat, 1 3-D) and border style (0 none, 1 single) of the control window.
  virtual void SetFrame(int32_t /*appearance*/, int32_t /*borderStyle*/) {}
  virtual void SetEnabled(bool /*enabled*/) {}
  // Background and text colour of the headers, tabs, description pane and record toolbar.
  virtual void SetColors(OLE_COLOR /*back*/, OLE_COLOR /*fore*/) {}
  // --- editors ---
  // The row area's window as editors know it (their `init` and parent); null: none.
  virtual void* TreeWindowHandle() { return nullptr; }
  // An editor's window becomes a child of the row area when it is not one (null: nothing).
  virtual void AdoptEditorWindow(void* /*window*/) {}
  // The editor's window gets the keyboard focus (a printable key typed on the
  // rows, or the editor opened on request).
  virtual void FocusEditor(const std::shared_ptr<CEditor>& /*editor*/) {}
  virtual void ReplayKey(int16_t /*keyCode*/) {}
  // The record toolbar: enable a window of it (a button or the label), repaint one,
  // the record number box's text (its change comes back through the core's
  // OnRecordNumberChange), the count label's caption and the label's size for a caption.
  virtual void SetWindowEnabled(GridWindow /*window*/, bool /*enabled*/) {}
  virtual void RepaintWindow(GridWindow /*window*/) {}
  virtual void SetRecordNumberText(const std::u16string& /*text*/) {}
  virtual void SetRecordCountCaption(const std::u16string& /*caption*/) {}
  virtual px::gdi::Point RecordCountLabelSize(const std::u16string& /*caption*/) { return {}; }
};

// Text measurement and system sizes the layout needs (the window layer answers
// with its fonts and style).
class GridMetrics {
 public:
  virtual ~GridMetrics() = default;
  // Width and height in pixels of one line of text in the font with the given Bold and Italic.
  virtual px::gdi::Point TextExtent(std::u16string_view text, const px::automation::StdFontRef& font, bool bold,
                                    bool italic) = 0;
  // Height in pixels of "Ag" in the font.
  virtual int32_t AgHeight(const px::automation::StdFontRef& font) = 0;
  // Height in pixels of the text broken into lines at word boundaries within `width`.
  virtual int32_t WrappedTextHeight(std::u16string_view text, const px::automation::StdFontRef& font,
                                    int32_t width) = 0;
  virtual int32_t VScrollWidth() = 0;
  virtual int32_t FrameThickness() = 0;
  // Pixels of the tree window's border on each side for the control's Appearance
  // (0 flat, 1 3-D); the rows and the tree's child windows lie inside it.
  virtual int32_t TreeFrameThickness(int32_t /*appearance*/) { return 0; }
};

// The in-place tooltip of the tree window (one tool, the tree window itself).
class GridTooltip {
 public:
  virtual ~GridTooltip() = default;
  // Tree-window pixels.
  virtual void SetToolRect(const px::gdi::Rect& rect) = 0;
  virtual void SetText(const std::u16string& text) = 0;
  virtual void SetColors(OLE_COLOR back, OLE_COLOR fore) = 0;
  virtual void SetFont(const px::automation::StdFontRef& font, bool bold, bool italic) = 0;
  virtual void SetUnicode(bool unicode) = 0;
  virtual void Activate(bool active) = 0;
  // The tip window's top-left corner, in tree-window pixels.
  virtual void SetToolWindowPos(int32_t x, int32_t y) = 0;
  // The tip window fitted over a text rectangle (tree-window pixels).
  virtual void AdjustRect(const px::gdi::Rect& rect) = 0;
};

class CEditorListener;

// The in-place editor protocol. The window is an opaque reference that the Qt
// layer fills with its widget.
class CEditor {
 public:
  using Window = void*;
  virtual ~CEditor() = default;
  virtual int16_t ScaleMode() = 0;
  virtual Variant Value() = 0;
  virtual void SetValue(const Variant& value) = 0;
  virtual bool Visible() = 0;
  virtual void SetVisible(bool visible) = 0;
  virtual Window hwnd() = 0;
  // The font for the editor's text; null keeps the current one.
  virtual void SetFont(const px::automation::StdFontRef& font) = 0;
  virtual void Reset(const CPropertyRef& property, CEditorListener* listener) = 0;
  // Ends the edit with the value shown; a refused value throws AutomationError 0x80040002.
  virtual void Commit() = 0;
  virtual void Cancel() = 0;
  virtual void Move(float left, float top, float width, float height) = 0;
  virtual void init(Window parent) = 0;
};

using CEditorRef = std::shared_ptr<CEditor>;

}  // namespace zkprop
