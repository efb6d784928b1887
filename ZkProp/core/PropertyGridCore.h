// The Qt-free core of the property grid control: the objects and settings it
// owns, the rows it builds from its properties, the value and expansion roads,
// selection, and the error display. The window layer implements GridView; the
// editor layer overrides the editor operations.
#pragma once
#include "automation/PictureLoader.h"
#include <array>
#include <exception>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "CButton.h"
#include "CSplitter.h"
#include "CNodes.h"
#include "CProperties.h"
#include "CustomDialogListener.h"
#include "Editors.h"
#include "GridEnums.h"
#include "GridEvents.h"
#include "GridOwner.h"
#include "HelpOpener.h"
#include "MessageBoxHost.h"
#include "Recordset.h"
#include "automation/ControlSite.h"
#include "automation/PropertyBag.h"
#include "automation/AutomationError.h"
#include "automation/StdFont.h"
#include "automation/Text.h"
#include "automation/TypeInfo.h"

namespace zkprop {

// The "Filter" editor parameter of picture rows (standard and loaded properties).
inline constexpr const char16_t* kPictureFilter = u"All Picture Files|*.bmp;*.ico;*.pcx;*.jpg;*.gif";

// The control's settings with their values after creation.
struct GridSettings {
  bool LockRefresh = false;
  bool ShowToolTip = true;
  bool SortOnHeaderClick = true;
  bool ShowTabs = true;
  bool Sorted = false;
  bool CustomSort = false;
  bool ShowDescription = true;
  bool ReadOnly = false;
  bool CategoryBold = false;
  bool Unicode = false;
  OLE_COLOR PropertyBackColor = 0;
  OLE_COLOR LineColor = 0;
  OLE_COLOR PropertyForeColor = 0;
  OLE_COLOR HighlightBackColor = 0;
  OLE_COLOR HighlightForeColor = 0;
  OLE_COLOR BackColor = 0;
  OLE_COLOR ForeColor = 0;
  OLE_COLOR CategoryBackColor = 0;
  OLE_COLOR CategoryForeColor = 0;
  OLE_COLOR ReadOnlyPropertyColor = 0;
  int32_t RecordsetToolbar = zkAutomatic;
  int32_t CategoryAppearance = 0;
  int32_t TreeStyle = 0;
  int32_t SortOrder = zkAscending;
  int32_t Grid = 0;
  int32_t Headers = 0;
  int32_t ActiveView = zkAlphabetic;
  int32_t PictureLayout = 0;
  std::u16string DefaultCategory = u"Misc";
  std::u16string CategorySeparator = u"|";
  std::u16string ValueCaption;
  std::u16string NameCaption;
  std::u16string AlphabeticTabCaption;
  std::u16string CategorizedTabCaption;
  int32_t InspectionDepth = 1;
};

class PropertyGridCore : public GridOwner, private CEditorListenerEvents {
 public:
  // events, view and the message box may be null (nothing is told, shown or repainted).
  PropertyGridCore(ZkPropertyListEvents* events, GridView* view, px::MessageBoxHost* messageBox);
  ~PropertyGridCore() override;

  // The start: binds the collections, alphabetic rows active, header height.
  void InitControl();
  // The release, once; the destructor runs it.
  void Cleanup();

  GridSettings& settings() { return settings_; }
  const GridSettings& settings() const { return settings_; }

  CNodes& Nodes() { return *nodes_; }
  CNodes& AlphabeticNodes() { return alphabeticNodes_; }
  CNodes& CategorizedNodes() { return categorizedNodes_; }
  const CNodeRef& SelectedNode() const { return selectedNode_; }
  const CNodeRef& EditNode() const { return editNode_; }
  const CEditorRef& ActiveEditor() const { return activeEditor_; }
  // The property of the selected row (null for a category row or none).
  CPropertyRef SelectedProperty() const;
  const px::automation::StdFontRef& Font() const { return font_; }
  const px::automation::StdFontRef& WorkFont() const { return workFont_; }
  const std::array<std::shared_ptr<CButton>, 4>& RecordButtons() const { return recordButtons_; }
  const px::automation::PictureRef& BackgroundPicture() const { return picture_; }
  void SetBackgroundPicture(px::automation::PictureRef p) { picture_ = std::move(p); }

  // Ends an edit, switches the rows (0 alphabetic, any other value categorized),
  // carries a property row's selection over, repaints, raises ActiveViewChanged.
  void SetActiveView(int32_t view);

  int32_t FocusColumn() const { return focusColumn_; }
  // Stores the column (1 name, 2 value) and refreshes the view.
  void SetFocusColumn(int32_t column);

  // --- roads ---
  // Commits the active editor; closes it unless keepOpen. A failing commit goes
  // through the error display and closes the editor whatever keepOpen says.
  void CommitActiveEditor(bool keepOpen);
  // DisplayError(description, number, True), the box when still True, then (unless
  // focusTree is false) the tree gets the focus.
  void DisplayErrorBox(const px::automation::AutomationError& e, bool focusTree = true);
  void SelectNode(const CNodeRef& row);
  // Expands every collapsed ancestor, the top-most first (a host may cancel).
  void ExpandParents(const CNodeRef& row);
  // Sorts the active view's rows below `parent` (the top level when null).
  void SortNodes(const CNodeRef& parent, int32_t order, bool nameButtonClicked);
  // Removes a row of the categorized rows and the category rows left empty above it.
  void RemoveNode(const CNodeRef& row);
  void RemovePropertyNode(const CPropertyRef& property);
  void InvalidateNode(const CNodeRef& row);
  // Repaints the tree unless LockRefresh.
  void RefreshTree();

  // --- the host's site (notices, ambient values, the log) and the help opener; null: none ---
  void SetSite(px::automation::ControlSite* site) { site_ = site; }
  void SetHelpOpener(px::HelpOpener* opener) { helpOpener_ = opener; }
  // The message box of the error display (null: none is shown).
  void SetMessageBox(px::MessageBoxHost* box) { messageBox_ = box; }
  // What loads the picture files a picture row commits; none loads nothing.
  void SetPictureLoader(px::automation::PictureLoader* loader) { pictureLoader_ = loader; }

  // ===== the control's public interface, in slot order (dispatch identifiers in comments) =====
  int32_t ActiveView() const { return settings_.ActiveView; }                       // 0x68030028
  void LetActiveView(int32_t view) { SetActiveView(view); }
  const std::u16string& AlphabeticTabCaption() const { return settings_.AlphabeticTabCaption; }  // 0x68030027
  void LetAlphabeticTabCaption(std::u16string_view caption);
  int32_t Appearance() const { return appearance_; }  // 0x68030026
  void LetAppearance(int32_t appearance);
  OLE_COLOR BackColor() const { return settings_.BackColor; }  // 0x68030025
  void LetBackColor(OLE_COLOR colour);
  int32_t BorderStyle() const { return borderStyle_; }  // 0x68030024
  void LetBorderStyle(int32_t style);
  const std::u16string& CategorizedTabCaption() const { return settings_.CategorizedTabCaption; }  // 0x68030023
  void LetCategorizedTabCaption(std::u16string_view caption);
  int32_t CategoryAppearance() const { return settings_.CategoryAppearance; }  // 0x68030022
  void LetCategoryAppearance(int32_t appearance);
  OLE_COLOR CategoryBackColor() const { return settings_.CategoryBackColor; }  // 0x68030021
  void LetCategoryBackColor(OLE_COLOR colour);
  bool CategoryBold() const { return settings_.CategoryBold; }  // 0x68030020
  void LetCategoryBold(bool bold);
  OLE_COLOR CategoryForeColor() const { return settings_.CategoryForeColor; }  // 0x6803001F
  void LetCategoryForeColor(OLE_COLOR colour);
  const std::u16string& CategorySeparator() const { return settings_.CategorySeparator; }  // 0x6803001E
  void LetCategorySeparator(std::u16string_view separator);
  bool CustomSort() const { return settings_.CustomSort; }  // 0x6803001D
  void LetCustomSort(bool v);
  const std::u16string& DefaultCategory() const { return settings_.DefaultCategory; }  // 0x6803001C
  void LetDefaultCategory(std::u16string_view category);
  bool Enabled() const { return enabled_; }  // 0x6803001B
  void LetEnabled(bool enabled);
  // Font get is Font() above (0x6803001A): the control's own object.
  void SetFont(const px::automation::StdFontRef& font);
  OLE_COLOR ForeColor() const { return settings_.ForeColor; }  // 0x68030019
  void LetForeColor(OLE_COLOR colour);
  int32_t Grid() const { return settings_.Grid; }  // 0x68030018
  void LetGrid(int32_t grid);
  int32_t Headers() const { return settings_.Headers; }  // 0x68030017
  void LetHeaders(int32_t headers);
  OLE_COLOR HighlightBackColor() const { return settings_.HighlightBackColor; }  // 0x68030016
  void LetHighlightBackColor(OLE_COLOR colour);
  OLE_COLOR HighlightForeColor() const { return settings_.HighlightForeColor; }  // 0x68030015
  void LetHighlightForeColor(OLE_COLOR colour);
  void* hwnd() const { return view_ ? view_->Handle() : nullptr; }  // 0x68030014
  float Indentation() const;  // 0x68030013
  void LetIndentation(float indentation);
  OLE_COLOR LineColor() const { return settings_.LineColor; }  // 0x68030012
  void LetLineColor(OLE_COLOR colour);
  // 0x6003009C: fills the grid from an object's members (the object loader,
  // GridObjectLoader.cpp); always True.
  bool LoadObjectProperties(const px::automation::ObjectRef& object, bool clear = true, bool autoUpdate = true);
  bool LockRefresh() const { return settings_.LockRefresh; }  // 0x68030011
  void LetLockRefresh(bool lock);
  const std::u16string& NameCaption() const { return settings_.NameCaption; }  // 0x68030010
  void LetNameCaption(std::u16string_view caption);
  // Picture get is BackgroundPicture() (0x6803000F).
  void SetPicture(const px::automation::PictureRef& picture);
  int32_t PictureLayout() const { return settings_.PictureLayout; }  // 0x6803000E
  void LetPictureLayout(int32_t layout);
  // Properties() (0x6803000D) is the GridOwner member below.
  void LetPropertyBackColor(OLE_COLOR colour);  // 0x6803000C
  void LetPropertyForeColor(OLE_COLOR colour);  // 0x6803000B
  void Refresh();                               // 0x6003009E
  // 0x6003009F: a host editor under "CUSTOM_" + key: init with the row area, hidden;
  // True when registered, False for a null editor (nothing changes).
  virtual bool RegisterEditor(std::u16string_view key, const CEditorRef& editor);
  // SelectedProperty get is above (0x6803000A).
  void SetSelectedProperty(const CPropertyRef& property);
  bool ShowDescription() const { return settings_.ShowDescription; }  // 0x68030009
  void LetShowDescription(bool show);
  bool ShowTabs() const { return settings_.ShowTabs; }  // 0x68030008
  void LetShowTabs(bool show);
  bool ShowToolTip() const { return settings_.ShowToolTip; }  // 0x68030007
  void LetShowToolTip(bool show);
  bool Sorted() const { return settings_.Sorted; }  // 0x68030006
  void LetSorted(bool sorted);
  bool SortOnHeaderClick() const { return settings_.SortOnHeaderClick; }  // 0x68030005
  void LetSortOnHeaderClick(bool v) { settings_.SortOnHeaderClick = v; }
  int32_t SortOrder() const { return settings_.SortOrder; }  // 0x68030004
  void LetSortOrder(int32_t order);
  int32_t TreeStyle() const { return settings_.TreeStyle; }  // 0x68030003
  void LetTreeStyle(int32_t style);
  // 0x600300A0: commits and closes the active editor, then forgets "CUSTOM_" + key.
  virtual void UnRegisterEditor(std::u16string_view key);
  const std::u16string& ValueCaption() const { return settings_.ValueCaption; }  // 0x68030002
  void LetValueCaption(std::u16string_view caption);
  // 0x6003011F, 0x60030120 (GetEditorParam below), 0x60030121: parameters for every
  // property of an editor type, under "EDPARAM_" + upper-case trimmed name + "_" + type.
  virtual void SetEditorParam(int32_t editorType, std::u16string_view name, std::u16string_view value);
  virtual void RemoveEditorParam(int32_t editorType, std::u16string_view name);
  OLE_COLOR ReadOnlyPropertyColor() const { return settings_.ReadOnlyPropertyColor; }  // 0x68030126
  void LetReadOnlyPropertyColor(OLE_COLOR colour);
  px::automation::ObjectRef Recordset() const { return m_RecordSet; }  // 0x68030124
  // 0x600301CD: binds a recordset, its fields becoming the rows. Anything that is
  // no zkprop::Recordset (none included) raises 0x8004000E and changes nothing.
  // True when bound; the bound recordset again changes nothing.
  bool LoadRecordset(const px::automation::ObjectRef& recordset, bool autoUpdate = true);
  int32_t RecordsetToolbar() const { return settings_.RecordsetToolbar; }  // 0x68030123
  void LetRecordsetToolbar(int32_t mode);
  int32_t InspectionDepth() const { return settings_.InspectionDepth; }  // 0x68030122
  void LetInspectionDepth(int32_t depth) { settings_.InspectionDepth = depth <= 0 ? 1 : depth; }
  float ColumnDividerPosition() const { return headerSplitter_.SplitterLocation(); }  // 0x680301D2
  void LetColumnDividerPosition(float position);
  // 0x60030288: selects the property and opens its editor (errors reach the caller
  // with the grid left idle).
  virtual void StartPropertyEdit(const CPropertyRef& property);
  float DescriptionPaneHeight() const;  // 0x6803028D
  void LetDescriptionPaneHeight(float height);
  std::u16string Version() const;  // 0x6803028E
  void ExpandCategory(std::u16string_view path, bool expand);  // 0x60030367
  bool ReadOnly() const { return settings_.ReadOnly; }  // 0x68030369
  void LetReadOnly(bool readOnly);
  bool Unicode() const { return settings_.Unicode; }  // 0x6803036A
  void LetUnicode(bool unicode);

  // major "." minor (2 digits) "." revision (4 digits).
  static std::u16string VersionText(int32_t major, int32_t minor, int32_t revision);

  // --- access keys of the tab captions ---
  // The access key of the alphabetic caption followed by that of the categorized one.
  const std::u16string& AccessKeys() const { return accessKeys_; }
  void OnAccessKeyPress(int16_t keyCode);

  // --- keyboard and help ---
  // Shift: 1 Shift, 2 Ctrl, 4 Alt.
  void OnTreeKeyDown(int16_t& keyCode, int16_t& shift);
  void OnTabKeyDown(int16_t keyCode, int16_t shift);
  CNodeRef FindNodeByChar(const CNodeRef& row, int32_t code) const;
  // Opens a ".chm" or ".hlp" help file (the name cut at its first NUL and trimmed).
  void ShowHelp(const std::u16string& helpFile);

  // --- saved settings ---
  void InitProperties();
  void ReadProperties(px::automation::PropertyBag& bag);
  void WriteProperties(px::automation::PropertyBag& bag);

  // --- collaborators of the window layer (null: nothing is measured, no tooltip) ---
  void SetMetrics(GridMetrics* metrics) { metrics_ = metrics; }
  void SetTooltip(GridTooltip* tooltip) { tooltip_ = tooltip; }

  // --- units: the control and its picture boxes work in twips, the tree
  // container in its own mode, the scroll bar in pixels ---
  int16_t ScaleMode(GridWindow window) const;
  // Sets the tree container's mode from a unit name ("TWIP" 1 .. "CENTIMETER" 7,
  // compared in upper case; any other name 3).
  void ScaleModeFromUnits(std::u16string_view units);
  // Control units and pixels (nearest for the integer forms).
  double PixelsToScaleX(double pixels) const;
  double PixelsToScaleY(double pixels) const;
  double ScaleXToPixels(double units) const;
  double ScaleYToPixels(double units) const;

  // --- the child windows ---
  struct WindowState {
    px::gdi::Rect rect;  // pixels in the parent's client area
    bool visible = true;
  };
  const WindowState& Window(GridWindow window) const;
  // Client size of a window in its own scale units.
  double ScaleWidth(GridWindow window) const;
  double ScaleHeight(GridWindow window) const;
  // Offset in pixels of a window's client area in the control's client area.
  px::gdi::Point OffsetInControl(GridWindow window) const;
  CSplitter& HeaderSplitter() { return headerSplitter_; }
  CSplitter& ContainerSplitter() { return containerSplitter_; }

  // --- layout ---
  // The control's Resize: the background fills the control, the edit ends, the control is laid out.
  void OnResize();
  void LayoutControl();
  // The tab container's contents: tabs, then the tree container with its margins.
  void LayoutTabContainer();
  void LayoutTabs();
  // In control units.
  int32_t HeaderHeight() const;
  void SetHeaderHeight(int32_t height);
  // The divider after the widest name.
  void ResetColumnDivider();
  // Control units; below 0 the widest name's width.
  void SetColumnDivider(float position);
  // Pixels the description pane needs for the text; 0 without metrics.
  int32_t MeasureDescription(const std::u16string& text);

  // --- rows ---
  void CalcRowHeight();
  // The row height for arithmetic: never below 1.
  int32_t RowHeight() const { return m_nRowHeight > 0 ? m_nRowHeight : 1; }
  // Pixels of the tree container's border on each side (the window layer's, by Appearance).
  int32_t TreeBorder() const;
  // Scrolls the row into the tree area; True when no scrolling was needed.
  virtual bool EnsureVisible(const CNodeRef& row);
  virtual void UpdateScrollBar();
  virtual void UpdateVisibleNodes();
  // Column 1 name, 2 value; tree pixels.
  px::gdi::Rect GetCellRect(const CNode& row, int32_t column) const;
  int32_t CalcNameColumnWidth();
  void ScrollTree();
  void PositionEditor(const CEditorRef& editor, const CNodeRef& row);
  // The first row of the display order (an invisible first property is skipped).
  CNodeRef FirstDisplayRow() const;
  struct PaintRow {
    CNodeRef row;
    bool lastRow = false;
  };
  // The rows in display order whose rectangle meets the update rectangle; the
  // last row of the display order is flagged.
  std::vector<PaintRow> RowsToPaint(const px::gdi::Rect& update) const;
  static OLE_COLOR ColorOrDefault(OLE_COLOR colour, OLE_COLOR fallback) {
    return colour == kNoColor ? fallback : colour;
  }

  // --- the vertical scroll bar ---
  struct ScrollBarState {
    int32_t Min = 0;
    int32_t Max = 0;
    int32_t Value = 0;
    int32_t SmallChange = 1;
    int32_t LargeChange = 1;
    bool Visible = false;
  };
  const ScrollBarState& ScrollBar() const { return scroll_; }
  // A new value (from the bar, the keys, the wheel or the code) scrolls the rows.
  void SetScrollValue(int32_t value);
  // Wheel angle delta, 120 a notch; parts of a notch add up.
  void OnMouseWheel(int32_t delta);

  // --- mouse input (positions in pixels of the window named) ---
  CNodeRef NodeFromPoint(float x, float y) const;
  int32_t ColumnFromPoint(int32_t x) const;
  // kind 0 down, 1 move, 2 up.
  void OnMouse(GridWindow window, int32_t kind, int16_t button, int16_t shift, int32_t x, int32_t y);
  void OnClick(GridWindow window, int32_t x, int32_t y);
  void OnDblClick(GridWindow window, int32_t x, int32_t y);
  void OnTabsLostFocus();
  void OnTreeClick(int32_t x, int32_t y);
  void OnTreeDblClick(int32_t x, int32_t y);
  void OnHeaderClick(bool nameHeader);
  // x and y in `scaleMode` units of the window; raises the control's event in control client units.
  void RaiseMouseEvent(GridWindow window, int16_t button, int16_t shift, float x, float y, int16_t scaleMode,
                       int32_t kind, int32_t hitItem);
  // The in-place tooltip: prepared on a move, placed when it shows, forgotten when it pops.
  void OnTreeMouseMove(int32_t x, int32_t y);
  bool PositionToolTip(int32_t x, int32_t y);
  void ToolTipPopped();
  // The date editor's calendar closed.
  void DateEditorClosedUp();

  // --- the editing session (GridEditing.cpp) ---
  // The built-in editors from the factory (null: every type gets a CEditorDefault);
  // set before InitControl.
  void SetEditorFactory(EditorFactory* factory) { editorFactory_ = factory; }
  // Called by InitControl: a new collection with the built-in editors, each
  // init with the row area and hidden.
  void CreateInternalEditors();
  // The editor of the selected row over its value cell.
  virtual void ActivateEditor();
  // The active editor gets the focus and its class's action.
  virtual void OpenEditor(bool dropDown);
  // Writes the property's value into the editor; False when it does not suit the editor type.
  virtual bool LoadEditorValue(const CPropertyRef& property, const CEditorRef& editor);
  // Whether the property's value suits its editor type.
  bool IsPropertyValueValid(const CPropertyRef& property) const;
  // A Null value while a recordset is bound is judged by its field: valid when the
  // field takes Null, invalid without a field of the property's name.
  bool IsNullValueValid(const CPropertyRef& property) const;
  // A commit (cancel False) or cancel (True) reported by an editor; ignored from
  // any editor that is not the active one.
  void EndEdit(CEditor* editor, bool cancel);
  // The header and row heights after a font change, and the active editor's font.
  virtual void UpdateEditorFonts();
  // The grid's one listener, handed to every editor in Reset.
  CEditorListener& EditListener() { return editListener_; }
  // The font given to editors: the control font with the edit row's bold and italic.
  const px::automation::StdFontRef& EditorFont() const { return editorFont_; }
  // An error met in a mouse or key handler: the grid goes idle (the active
  // editor hidden and dropped) and the error is reported.
  void ReportInputError(const std::exception& error);
  // The error display for any error (one that is not an automation error as number 0).
  void ReportException(const std::exception& error, bool focusTree = true);
  // The custom dialog editor's button (GridCustomDialog.cpp): raises
  // ShowEditorDialog with the active editor's value and writes the value the
  // host hands back into the editor when it changed.
  void OnCustomDialog();
  // m_CusDlgListener: the relay the custom dialog editor is given when made.
  CCusDialogListener& CustomDialogListener() { return cusDlgListener_; }
  // The editor's class name ("" for a host editor or none).
  static std::u16string_view EditorClassOf(const CEditorRef& editor);
  virtual bool IsTextEditor(const CEditorRef& editor) const;
  // The recordset: bound or not, and a move to the previous or next record (every
  // error of the move is dropped).
  bool HasRecordset() const { return m_RecordSet != nullptr; }
  void MoveRecord(bool next);
  virtual bool IsColorEditor(const CEditorRef& editor) const;
  virtual bool IsDateEditor(const CEditorRef& editor) const;
  // The recordset write-back of a changed value: stops at the first failing test
  // or step, whose error reaches the caller.
  void WriteToRecordset(const CPropertyRef& property);

  // --- the recordset binding (GridRecordset.cpp) ---
  const RecordsetRef& BoundRecordset() const { return m_RecordSet; }
  // One property per field, LockRefresh put back on every path.
  void LoadRecordsetFields(const RecordsetRef& recordset, bool autoUpdate);
  // The editor type of a field's type; sets readOnly for the types no editor takes.
  static int32_t EditorTypeForField(const Field& field, bool& readOnly);
  static void SetFieldEditorParams(const Field& field, const CPropertyRef& property);
  // Copies the current record into the properties (write-back off); a failing
  // step is skipped.
  void LoadCurrentRecord(const RecordsetRef& recordset);
  // zkShow always, zkAutomatic exactly while bound, any other value never.
  bool IsRecordsetToolbarVisible() const;
  // Ends the binding: the grid stops listening and Recordset reads null.
  void UnbindRecordset();
  // The count label, the record-count flag and the buttons' disabling rules.
  void UpdateRecordsetInfo(const RecordsetRef& recordset);

  // --- the record toolbar (GridRecordToolbar.cpp); buttons 0 first, 1 previous, 2 next, 3 last ---
  // The record number box's text; a change goes to the box.
  const std::u16string& RecordNumberText() const { return recordNumberText_; }
  void SetRecordNumberText(std::u16string text);
  const std::u16string& RecordCountCaption() const { return recordCountCaption_; }
  bool RecordButtonEnabled(int index) const { return recordButtonEnabled_[static_cast<size_t>(index & 3)]; }
  // The strip's own font, which the grid's Font never changes.
  const px::automation::StdFontRef& RecordToolbarFont() const { return toolbarFont_; }
  // Shows or hides the strip and places everything in it (pixels).
  void LayoutRecordsetToolbar();
  // Repaints the strip and the four buttons.
  void RefreshRecordsetToolbar();
  // The box's Change: a whole number above 0 unlike the position moves there.
  void OnRecordNumberChange(std::u16string text);
  // The pointer left the strip or a button.
  void OnRecordToolbarLeave();
  static int RecordButtonIndex(GridWindow window);
  static GridWindow RecordButtonWindow(int index);
  // How a button is drawn: its arrow (l = round(w / 4), halves to even) and edge.
  struct ArrowShape {
    std::array<px::gdi::Point, 3> points;
    int32_t tipX = 0;
    bool bar = false;
    int32_t barTop = 0;
    int32_t barEnd = 0;  // not drawn
  };
  static ArrowShape RecordArrow(const px::gdi::Rect& client, bool left, bool bar);
  // 0 none (also when disabled), 1 sunken (pressed), 2 raised (hot).
  int RecordButtonEdge(int index) const;
  // The grid's ForeColor, or for a disabled button its blend with the background.
  px::automation::OLE_COLOR RecordArrowColor(int index, px::automation::OLE_COLOR back) const;

  // --- the object loader (GridObjectLoader.cpp) ---
  // One load descends at most this many levels and adds at most this many rows.
  static constexpr int32_t kMaxInspectLevels = 64;
  static constexpr int32_t kMaxLoadedRows = 100000;
  // Loads one object's members beneath `parent` (the top level when null); always True.
  bool InspectObject(const CPropertyRef& parent, const px::automation::ObjectRef& object, bool clear, bool autoUpdate,
                     int32_t depth);
  // The description whose members are listed: a dispatch interface as it is, any
  // other the type of its name in its registered library; none on any failure.
  static px::automation::TypeDescriptionRef GetInterfaceInfo(const px::automation::ObjectRef& object);
  // The member's category number; its name goes to `category` (left as it is
  // when the object does not categorise).
  int32_t GetCategoryName(const px::automation::ObjectRef& object, const px::automation::MemberDescription& member,
                          int32_t locale, std::u16string& category);
  int32_t GetEditorTypeForMember(const px::automation::MemberDescription& member);
  void SetEditorForMember(const px::automation::MemberDescription& member, const CPropertyRef& property);
  void ApplyMemberInfo(const px::automation::MemberDescription& member, const CPropertyRef& property);
  void RaiseAddingProperty(const std::u16string& name, std::u16string& category, int32_t& editorType, bool& cancel);
  static bool IsStandardCategoryName(std::u16string_view name);
  // True when writing the member's own value back fails (by reference when the
  // invoke kinds have a set).
  static bool IsMemberReadOnly(const px::automation::ObjectRef& object, const std::u16string& name, int32_t kinds);

  // --- the standard properties of a control on a form (GridStandardProperties.cpp) ---
  void AddStandardProperties(const px::automation::ObjectRef& control, bool autoUpdate, int32_t depth);
  CPropertyRef AddObjectProperty(const px::automation::ObjectRef& object, const std::u16string& name,
                                 const std::u16string& category, bool isObject, bool autoUpdate, int32_t editorType,
                                 int32_t depth);

  // --- GridOwner ---
  OLE_COLOR PropertyBackColor() const override { return settings_.PropertyBackColor; }
  OLE_COLOR PropertyForeColor() const override { return settings_.PropertyForeColor; }
  // Also the control's 0x60030120: "" when not set; a blank name raises 0x80040003.
  std::u16string GetEditorParam(int32_t editorType, std::u16string_view name) override;
  CProperties* Properties() override { return &properties_; }
  void PropertyChanged(const CPropertyRef& property) override;
  void PropertyChangedEx(const CPropertyRef& property, const std::u16string& attribute) override;
  void NodePropertyChanged(const CNodeRef& row, const std::u16string& attribute) override;
  void NodeStateChanging(const CNodeRef& row, bool& cancel) override;
  void PropertyAddedEx(const CPropertyRef& property, const CPropertyRef& parent) override;
  void PropertyDeleted(const CPropertyRef& property) override;
  void PropertiesCleared() override;

  // Window and editing state used by the layout, painting and input layers.
  int32_t m_nRowHeight = 0;
  float m_fIndentation = 0;
  int32_t m_nHeaderHeight = 0;
  bool m_bVScrollVisible = false;
  int32_t m_nTopRow = 0;
  bool m_bTabsFocused = false;
  px::gdi::Rect m_rcAlphabeticTab;
  px::gdi::Rect m_rcCategorizedTab;
  int32_t m_nTabWidth = 0;
  int32_t m_nTabHeight = 0;
  int32_t m_nTipNode = 0;
  int32_t m_nTipColumn = 0;
  std::shared_ptr<CButton> m_HotButton;
  std::shared_ptr<CButton> m_PressedButton;
  bool m_bHoverTracking = false;
  bool m_bRecordNumberShown = false;

  // Built-in editors ("INTERNAL_" + type) and host editors ("CUSTOM_" + key); control-wide
  // editor parameters. Filled by the editor layer.
  using EditorMap = std::unordered_map<std::u16string, CEditorRef, px::automation::NoCaseHash,
                                       px::automation::NoCaseEqual>;
  EditorMap& Editors() { return editors_; }
  using ParamMap = std::unordered_map<std::u16string, std::u16string, px::automation::NoCaseHash,
                                      px::automation::NoCaseEqual>;
  ParamMap& EditorParams() { return editorParams_; }

 protected:
  ZkPropertyListEvents* Events() const { return events_; }
  GridView* View() const { return view_; }
  void SetActiveEditor(CEditorRef editor) { activeEditor_ = std::move(editor); }
  void SetEditNode(CNodeRef row) { editNode_ = std::move(row); }
  // Height of the record toolbar in the tab container's units while it is in use.
  double RecordsetToolbarHeight() const;
  // Hides and drops the active editor (errors ignored).
  void DropActiveEditor();

 private:
  template <class F>
  void Guarded(F&& step);
  // A mouse or key handler's body: nothing escapes (ReportInputError).
  template <class F>
  void AtInputBoundary(F&& body);
  // CEditorListenerEvents
  void CommitEdit(CEditor* editor) override { EndEdit(editor, false); }
  void CancelEdit(CEditor* editor) override { EndEdit(editor, true); }
  void ReportEditorError(int32_t number, const char16_t* description);
  void StoreEditorValue(const CNodeRef& row, const CEditorRef& editor);
  void TreeKeyDown(int16_t& keyCode, int16_t& shift);
  bool CompareNodes(const CNodeRef& first, const CNodeRef& second, int32_t order, bool nameButtonClicked);
  void SortLevel(const CNodeRef& parent, int32_t order, bool nameButtonClicked);
  void ForgetRowsThatLeft();
  class WindowNode;
  class SplitterHandlers;
  friend class WindowNode;
  friend class SplitterHandlers;
  WindowNode& Node(GridWindow window) const;
  void WindowResized(GridWindow window);
  void HeaderSplitterMoved();
  void MirrorScrollBar();
  void MakeWindows();
  void InitWindows();
  bool HeadersShown() const { return settings_.Headers != zkHeadersNone; }
  int32_t ScrollBarWidth() const;
  // The tree window's client size: the tree container less its border.
  int32_t TreeWidthPixels() const;
  int32_t TreeHeightPixels() const;
  template <class F>
  void ForEachDisplayRow(F&& f) const;

  ZkPropertyListEvents* events_;
  GridView* view_;
  px::MessageBoxHost* messageBox_;
  px::automation::PictureLoader* pictureLoader_ = nullptr;
  GridSettings settings_;
  CProperties properties_;
  CNodes alphabeticNodes_;
  CNodes categorizedNodes_;
  CNodes* nodes_ = &alphabeticNodes_;
  px::automation::StdFontRef font_;
  px::automation::StdFontRef workFont_;
  CNodeRef selectedNode_;
  CNodeRef editNode_;
  CEditorRef activeEditor_;
  int32_t focusColumn_ = 0;
  std::array<std::shared_ptr<CButton>, 4> recordButtons_;
  px::automation::PictureRef picture_;
  EditorMap editors_;
  ParamMap editorParams_;
  EditorFactory* editorFactory_ = nullptr;
  CCusDialogListener cusDlgListener_{[this] { OnCustomDialog(); }};
  px::automation::StdFontRef editorFont_;
  CEditorListener editListener_{this};
  bool released_ = false;

  GridMetrics* metrics_ = nullptr;
  GridTooltip* tooltip_ = nullptr;
  int16_t treeScaleMode_ = 1;
  std::array<std::unique_ptr<WindowNode>, kGridWindowCount> windows_;
  std::unique_ptr<SplitterHandlers> splitterHandlers_;
  CSplitter headerSplitter_;
  CSplitter containerSplitter_;
  ScrollBarState scroll_;
  int32_t wheelRest_ = 0;
  bool snappingBack_ = false;

  px::automation::ControlSite* site_ = nullptr;
  px::HelpOpener* helpOpener_ = nullptr;
  int32_t appearance_ = 0;
  int32_t borderStyle_ = 0;
  bool enabled_ = true;
  std::u16string accessKeys_;
  int fontListener_ = 0;
  bool copyingFont_ = false;
  bool initialized_ = false;
  // What one object load has done so far (null outside a load).
  struct ObjectLoad {
    int32_t rows = 0;
    int32_t level = 0;
    bool depthLogged = false;
    bool full = false;
  };
  class ObjectLoadScope;
  ObjectLoad* objectLoad_ = nullptr;
  void DebugLine(const std::u16string& line);
  // Step 2 of a clearing load: the editor cancelled, the binding ended, the rows removed.
  void ClearForObjectLoad();
  // True (logging once) when the load has added its last row.
  bool ObjectLoadFull();
  // Loads an object row's members beneath it unless depth or the level limit stop it.
  void InspectBeneath(const CPropertyRef& row, const px::automation::ObjectRef& object, int32_t depth);
  // A row the load added: counted against the limit.
  void CountLoadedRow();
  void Notify(const char16_t* name);
  void UpdateAccessKeys();
  void FontChanged();
  void LetTabCaption(std::u16string& caption, std::u16string_view value, const char16_t* name);
  void OpenEditorFromKeys();

  // The bound recordset's events.
  class RecordsetEvents : public RecordsetListener {
   public:
    explicit RecordsetEvents(PropertyGridCore& grid) : grid_(grid) {}
    void willMove(int32_t reason, zkprop::Recordset& recordset) override;
    void moveComplete(int32_t reason, zkprop::Recordset& recordset) override;
    void recordsetChangeComplete(int32_t reason, zkprop::Recordset& recordset) override;

   private:
    PropertyGridCore& grid_;
  };
  void WillMove();
  void MoveComplete(int32_t reason);
  void RecordsetChangeComplete(int32_t reason);
  void RecordToolbarAfterMove(int32_t reason);
  void SetRecordButtonEnabled(int index, bool enabled);
  void SetRecordCountCaption(std::u16string caption);
  void SetPressedRecordButton(int index);
  void SetHotRecordButton(int index);
  int RecordButtonIndexOf(const std::shared_ptr<CButton>& button) const;
  void TrackMouseLeave();
  void RecordToolbarMouse(GridWindow window, int32_t kind, int16_t button, int16_t shift, float x, float y,
                          int16_t mode);
  void OnRecordButtonClick(int index, int32_t xPx, int32_t yPx);
  std::array<bool, 4> recordButtonEnabled_{true, true, true, true};
  std::u16string recordCountCaption_ = u" of ";
  px::automation::StdFontRef toolbarFont_;
  bool layingOutToolbar_ = false;
  RecordsetRef m_RecordSet;
  RecordsetEvents recordsetEvents_{*this};
  std::u16string recordNumberText_;
  // The record toolbar's height in the tab container's units while laid out.
  double recordToolbarHeight_ = 0;
};

}  // namespace zkprop
