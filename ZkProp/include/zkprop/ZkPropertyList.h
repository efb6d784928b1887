// The property grid control: the grid core with its windows. The core keeps
// the geometry, the rows and every setting; this widget applies the geometry
// to its child widgets, measures text, shows the in-place tooltip and turns
// the children's mouse and key events into the core's input and the host's
// events.
#pragma once
#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

#include "GridEvents.h"
#include "PropertyGridCore.h"
#include "QtFileDialogHost.h"
#include "QtFontDialogHost.h"
#include "QtPictureLoader.h"
#include "QtMessageBoxHost.h"
#include "automation/ControlSite.h"
#include "zkprop/CTooltip.h"

class QImage;
class QLabel;
class QLineEdit;
class QScrollBar;

namespace px::ui {
class GdiPainter;
}

namespace zkprop {

class ZkPropertyList : public QWidget,
                       private GridView,
                       private GridMetrics,
                       private CTooltipListener {
 public:
  explicit ZkPropertyList(QWidget* parent = nullptr, px::automation::ControlSite* site = nullptr);
  ~ZkPropertyList() override;

  PropertyGridCore& core() { return *core_; }
  const PropertyGridCore& core() const { return *core_; }
  void SetEvents(ZkPropertyListEvents* listener) { listener_ = listener; }
  void SetSite(px::automation::ControlSite* site);
  // The error display's message box; null gives back the control's own.
  void SetMessageBox(px::MessageBoxHost* box) { core_->SetMessageBox(box ? box : &messageBox_); }
  // The font editor's dialog; null gives back the control's own (Qt's).
  void SetFontDialog(px::FontDialogHost* dialog) { fontDialog_ = dialog; }
  px::FontDialogHost* FontDialog() { return fontDialog_ ? fontDialog_ : &qtFontDialog_; }
  // The file and folder dialogs of the directory and picture editors; null gives back the control's own.
  void SetFileDialog(px::FileDialogHost* dialog) { fileDialog_ = dialog; }
  px::FileDialogHost* FileDialog() { return fileDialog_ ? fileDialog_ : &qtFileDialog_; }
  // The host's ambient "ScaleUnits" changed.
  void AmbientChanged(std::u16string_view name);
  // The control's font (a copy of the given one) and its changed notifications.
  void SetFont(const px::automation::StdFont& font);
  void Refresh();
  // Width of the vertical scroll bar in pixels; 0 takes the style's.
  void SetScrollBarExtent(int pixels);

  // The child windows, in the roles of the control.
  QWidget* Window(GridWindow window) const { return windows_[static_cast<size_t>(window)]; }
  // The tree container's client area: the rows are painted and editors parented here.
  QWidget* TreeWindow() const { return tree_; }
  QScrollBar* VScroll() const { return vscroll_; }
  QWidget* DragLine() const { return dragLine_; }
  CTooltip& Tooltip() { return tooltip_; }

  // Used by the child windows.
  void ChildMouse(GridWindow window, QMouseEvent* event);
  // Painting: the rows (the update rectangle in tree pixels), a header, the
  // sort arrow, the tabs and the description pane.
  void PaintTree(QPainter& painter, const QRect& update);
  void DrawHeader(QPainter& painter, bool nameHeader);
  void DrawSortIndicator(QPainter& painter);
  // The 8 x 8 sort arrow, pointing up when ascending, drawn with the raster device context.
  px::gdi::HBITMAP CreateArrowBitmap(bool ascending) const;
  void DrawTabs(QPainter& painter);
  void DrawDescription(QPainter& painter);
  // A record toolbar button (0 first, 1 previous, 2 next, 3 last): background, arrow, edge.
  void DrawRecordButton(QPainter& painter, int index);
  // The pointer left the record toolbar's strip or one of its buttons.
  void RecordToolbarLeave();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool event(QEvent* event) override;

 private:
  class Relay;
  class ChildWindow;
  class TipAdapter;
  class TreeFrame;
  class InternalEditors;
  class RecordLabel;
  class RecordKeys;

  // GridView
  void InvalidateRect(const px::gdi::Rect& rect) override;
  void InvalidateFrom(int32_t top) override;
  void RepaintTree() override;
  void RepaintHeaders() override;
  void RepaintTabs() override;
  void RepaintDescription() override;
  void FocusTree() override;
  px::gdi::Point ClientSize(GridWindow window) override;
  void PlaceWindow(GridWindow window, const px::gdi::Rect& rect, bool visible) override;
  void SetScrollBar(int32_t min, int32_t max, int32_t value, int32_t smallChange, int32_t largeChange,
                    bool visible) override;
  void ScrollTree(int32_t dy) override;
  void RaiseHeaders() override;
  void SetMousePointer(GridWindow window, int32_t pointer) override;
  void SetDragLine(GridWindow window, bool shown, int32_t orientation, int32_t pixels) override;
  void SetDragging(GridWindow window, bool on) override;
  void* Handle() override { return this; }
  void SetFrame(int32_t appearance, int32_t borderStyle) override;
  void SetEnabled(bool enabled) override { setEnabled(enabled); }
  void SetColors(px::automation::OLE_COLOR back, px::automation::OLE_COLOR fore) override;
  void SetWindowEnabled(GridWindow window, bool enabled) override;
  void RepaintWindow(GridWindow window) override;
  void SetRecordNumberText(const std::u16string& text) override;
  void SetRecordCountCaption(const std::u16string& caption) override;
  px::gdi::Point RecordCountLabelSize(const std::u16string& caption) override;
  void* TreeWindowHandle() override { return TreeWindow(); }
  void AdoptEditorWindow(void* window) override;
  void FocusEditor(const std::shared_ptr<CEditor>& editor) override;
  void ReplayKey(int16_t keyCode) override;
  // GridMetrics
  px::gdi::Point TextExtent(std::u16string_view text, const px::automation::StdFontRef& font, bool bold,
                            bool italic) override;
  int32_t AgHeight(const px::automation::StdFontRef& font) override;
  int32_t WrappedTextHeight(std::u16string_view text, const px::automation::StdFontRef& font,
                            int32_t width) override;
  int32_t VScrollWidth() override;
  int32_t FrameThickness() override { return 4; }
  int32_t TreeFrameThickness(int32_t appearance) override;
  // CTooltipListener
  bool TooltipShowing(int32_t uId, QPoint pointer) override;
  void TooltipPopped(int32_t uId) override;

  QFont TreeFont(bool bold, bool italic) const;
  bool PictureShown() const;
  void DrawNode(QPainter& painter, const CNodeRef& row, bool lastRow);
  void DrawNodeCell(QPainter& painter, const CNodeRef& row, bool nameCell, px::gdi::Rect rect, bool selected,
                    bool lastRow);
  static void Draw3DLine(px::ui::GdiPainter& g, const px::gdi::Rect& rect, px::automation::OLE_COLOR base);
  static void DrawGridLines(px::ui::GdiPainter& g, px::automation::OLE_COLOR color, int x1, int y1, int x2, int y2,
                            bool solid);
  void DrawTreeLines(px::ui::GdiPainter& g, const CNodeRef& row, const px::gdi::Rect& rect);
  void DrawPlusMinus(px::ui::GdiPainter& g, const CNodeRef& row, bool selected);
  void DrawNodePicture(QPainter& painter, const CNodeRef& row);
  // The background picture over the update rectangle by PictureLayout.
  void DrawBackground(QPainter& painter, const QRect& update);
  void DrawColorSample(px::ui::GdiPainter& g, const CNodeRef& row, px::gdi::Rect& rect,
                       px::automation::OLE_COLOR pen);

  void PlaceTreeWindow();
  void ColorEditorPart(QObject* watched);
  void Watch(QObject* object);
  bool Key(QObject* target, QKeyEvent* event);
  void FocusChanged(QWidget* old, QWidget* now);
  // Runs a step of the core from an event handler: nothing escapes, errors go to the site's log.
  void Guard(const std::function<void()>& step);
  // The same for a step of a mouse or key handler: an error leaves the grid idle and is reported.
  void GuardInput(const std::function<void()>& step);
  void Log(const std::u16string& line) const;

  px::automation::ControlSite* site_ = nullptr;
  ZkPropertyListEvents* listener_ = nullptr;
  std::unique_ptr<Relay> relay_;
  std::unique_ptr<GridTooltip> tipAdapter_;
  // The built-in editors and the windows they work on (InternalEditors.cpp).
  std::unique_ptr<InternalEditors> internalEditors_;
  QString keyText_;  // the text of the key being handled, for its replay
  px::QtMessageBoxHost messageBox_;
  px::QtFontDialogHost qtFontDialog_;
  px::FontDialogHost* fontDialog_ = nullptr;
  px::QtFileDialogHost qtFileDialog_;
  px::FileDialogHost* fileDialog_ = nullptr;
  px::ui::QtPictureLoader pictureLoader_;
  std::unique_ptr<PropertyGridCore> core_;
  std::array<QWidget*, kGridWindowCount> windows_{};
  QWidget* tree_ = nullptr;
  QScrollBar* vscroll_ = nullptr;
  QWidget* recordToolbar_ = nullptr;
  QLineEdit* recordNo_ = nullptr;
  QLabel* recordTotal_ = nullptr;
  std::unique_ptr<RecordKeys> recordKeys_;
  QWidget* dragLine_ = nullptr;
  CTooltip tooltip_;
  int scrollBarExtent_ = 0;
  bool afterDoubleClick_ = false;
  bool forwarding_ = false;
  bool cleanedUp_ = false;
};

}  // namespace zkprop
