// A tooltip window for a parent widget: tools (rectangles of the parent, each
// with a text) identified by a number. The tip of the tool under the pointer
// shows after the initial delay of rest, and hides on leave, on a press, after
// the auto-pop delay or when its text is emptied. The owner is asked before a
// tip shows (it may place it) and told when it hides.
#pragma once
#include <QBasicTimer>
#include <QColor>
#include <QFont>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <vector>

#include "automation/OleColor.h"

namespace zkprop {

class CTooltipListener {
 public:
  virtual ~CTooltipListener() = default;
  // The tip of tool uId is about to show; `pointer` in parent pixels. True when the owner placed it.
  virtual bool TooltipShowing(int32_t /*uId*/, QPoint /*pointer*/) { return false; }
  virtual void TooltipPopped(int32_t /*uId*/) {}
};

class CTooltip : public QObject {
 public:
  CTooltip() = default;
  ~CTooltip() override;
  CTooltip(const CTooltip&) = delete;
  CTooltip& operator=(const CTooltip&) = delete;

  void SetListener(CTooltipListener* listener) { listener_ = listener; }
  // Creates the tip window for the parent and watches the parent's mouse.
  void init(QWidget* parent);
  QWidget* hwnd() const { return tip_; }

  bool BallonStyle() const { return balloon_; }
  void SetBallonStyle(bool v) { balloon_ = v; }
  int32_t ToolCount() const { return static_cast<int32_t>(tools_.size()); }
  bool Active() const { return active_; }
  void Activate(bool active);
  void SetNewToolRect(int32_t uId, int32_t x, int32_t y, int32_t cx, int32_t cy);
  // A text rectangle (parent pixels) becomes the rectangle of the window that shows it.
  void AdjustRect(QRect& rect) const;
  void SetToolWindowPos(int32_t screenX, int32_t screenY);
  // False when a tool with uId exists (nothing changes). The text is trimmed, " " when empty.
  bool AddTool(int32_t uId, bool uIdIsWnd, int32_t x, int32_t y, int32_t cx, int32_t cy, const QString& text);
  void DeleteTool(int32_t uId);
  // OLE colours in, translated colours out (COLORREF).
  px::automation::OLE_COLOR BackColor() const { return back_; }
  void SetBackColor(px::automation::OLE_COLOR c);
  px::automation::OLE_COLOR ForeColor() const { return fore_; }
  void SetForeColor(px::automation::OLE_COLOR c);
  int32_t LeftMargin() const { return margins_.left(); }
  int32_t TopMargin() const { return margins_.top(); }
  int32_t RightMargin() const { return margins_.right(); }
  int32_t BottomMargin() const { return margins_.bottom(); }
  void SetLeftMargin(int32_t v) { margins_.setLeft(v); }
  void SetTopMargin(int32_t v) { margins_.setTop(v); }
  void SetRightMargin(int32_t v) { margins_.setRight(v); }
  void SetBottomMargin(int32_t v) { margins_.setBottom(v); }
  // Empty for a tool that does not exist.
  QString Text(int32_t uId) const;
  // Not trimmed; an emptied text hides the shown tip of that tool.
  void SetText(int32_t uId, const QString& text);
  void SethFont(const QFont& font);
  QFont Font() const { return font_; }
  QString Title() const { return title_; }
  void SetTitle(const QString& title);
  int32_t Icon() const { return icon_; }
  void SetIcon(int32_t icon) { icon_ = icon; }
  // Delays in milliseconds, kept as their low 16 bits.
  int32_t InitialDelay() const { return initialDelay_; }
  void SetInitialDelay(int32_t ms) { initialDelay_ = ms & 0xFFFF; }
  int32_t ReshowDelay() const { return reshowDelay_; }
  void SetReshowDelay(int32_t ms) { reshowDelay_ = ms & 0xFFFF; }
  int32_t AutopopDelay() const { return autopopDelay_; }
  void SetAutopopDelay(int32_t ms) { autopopDelay_ = ms & 0xFFFF; }
  // The uId of the tool at an index from 0; 0 when none.
  int32_t ToolId(int32_t index) const;
  bool Unicode() const { return unicode_; }
  void SetUnicode(bool v) { unicode_ = v; }

  // The tool whose tip shows, or -1.
  int32_t ShownTool() const { return shown_; }
  void Hide();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void timerEvent(QTimerEvent* event) override;

 private:
  struct Tool {
    int32_t uId = 0;
    bool uIdIsWnd = false;
    QRect rect;
    QString text;
  };
  Tool* Find(int32_t uId);
  const Tool* Find(int32_t uId) const;
  const Tool* ToolAt(QPoint p) const;
  void Show(const Tool& tool);
  QSize WindowSize(const QString& text) const;

  CTooltipListener* listener_ = nullptr;
  QPointer<QWidget> parent_;
  QPointer<QWidget> tip_;
  std::vector<Tool> tools_;
  bool active_ = false;
  bool balloon_ = false;
  bool unicode_ = false;
  px::automation::OLE_COLOR back_ = 0x80000018;  // tooltip background
  px::automation::OLE_COLOR fore_ = 0x80000017;  // tooltip text
  QMargins margins_;
  QFont font_;
  QString title_;
  int32_t icon_ = 0;
  int32_t initialDelay_ = 500;
  int32_t reshowDelay_ = 100;
  int32_t autopopDelay_ = 5000;
  QBasicTimer waitTimer_;
  QBasicTimer popTimer_;
  QPoint restPoint_{-1, -1};
  int32_t pending_ = -1;
  int32_t shown_ = -1;
};

}  // namespace zkprop
