// The window of a picture-box canvas: shows a px::gdi::Canvas's raster 1:1
// (wrapped, never copied) and hands its mouse, key and focus events to a
// listener in the canvas's own scale and with the window system's button,
// shift and key codes. Child widgets (labels drawn over the canvas) may be
// placed on it.
#pragma once
#include <QWidget>
#include <cstdint>

namespace px {
namespace gdi {
class Canvas;
}

namespace ui {

// Buttons: 1 left, 2 right, 4 middle. Shift state: the mask of KeyCodes.h.
// Positions are in the canvas's scale (ScaleLeft + pixel * ScaleWidth / width).
class CanvasListener {
 public:
  virtual ~CanvasListener() = default;
  virtual void MouseDown(int boton, int shift, float x, float y) { (void)boton, (void)shift, (void)x, (void)y; }
  virtual void MouseMove(int boton, int shift, float x, float y) { (void)boton, (void)shift, (void)x, (void)y; }
  virtual void MouseUp(int boton, int shift, float x, float y) { (void)boton, (void)shift, (void)x, (void)y; }
  virtual void DblClick() {}
  // Key codes are the virtual-key codes of KeyCodes.h.
  virtual void KeyDown(int tecla, int shift) { (void)tecla, (void)shift; }
  virtual void KeyUp(int tecla, int shift) { (void)tecla, (void)shift; }
  virtual void GotFocus() {}
  virtual void LostFocus() {}
  virtual void MouseEnter() {}
  virtual void MouseLeave() {}
};

class CanvasWidget : public QWidget {
 public:
  CanvasWidget(gdi::Canvas& canvas, QWidget* parent = nullptr);

  gdi::Canvas& canvas() { return canvas_; }
  // The listener of the events (nullptr: none); it must outlive the widget or be reset.
  void setListener(CanvasListener* l) { listener_ = l; }

  // Shows the raster as it is now (the window's Refresh); also follows a resize of the canvas.
  void refresh();

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void mouseDoubleClickEvent(QMouseEvent*) override;
  void keyPressEvent(QKeyEvent*) override;
  void keyReleaseEvent(QKeyEvent*) override;
  void focusInEvent(QFocusEvent*) override;
  void focusOutEvent(QFocusEvent*) override;
  void enterEvent(QEnterEvent*) override;
  void leaveEvent(QEvent*) override;

 private:
  QPointF escala(QPointF p) const;
  gdi::Canvas& canvas_;
  CanvasListener* listener_ = nullptr;
};

}  // namespace ui
}  // namespace px
