/*
 * Turns Qt events on a fixed-size widget into CanvasListener calls and paints the canvas's 32-bit
 * raster straight from its buffer. The widget is kept exactly the canvas's pixel size, so a widget
 * pixel is a raster pixel: paintEvent copies exposed rectangles one to one, and escala only has to
 * convert pixels into the canvas's scale units. Every input handler does nothing while no listener
 * is set.
 */
#include "CanvasWidget.h"

#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "KeyCodes.h"
#include "gdi/Canvas.h"

namespace px::ui {
namespace {

// Only the button that caused a press or release; any other button gives 0.
int boton(Qt::MouseButton b) {
  switch (b) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
  }
}

// All buttons held during a move, OR-ed, so left plus middle gives 5.
int botones(Qt::MouseButtons b) {
  return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) | (b & Qt::MiddleButton ? 4 : 0);
}

}  // namespace

CanvasWidget::CanvasWidget(gdi::Canvas& canvas, QWidget* parent) : QWidget(parent), canvas_(canvas) {
  // The raster covers the whole widget, so Qt need not erase the background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::ClickFocus);
  // Without tracking, Qt would report moves only while a button is held.
  setMouseTracking(true);
  setFixedSize(sizeHint());
}

QSize CanvasWidget::sizeHint() const { return QSize(canvas_.Width(), canvas_.Height()); }

// The size is set again only when the canvas's dimensions have changed.
void CanvasWidget::refresh() {
  if (size() != sizeHint()) setFixedSize(sizeHint());
  update();
}

void CanvasWidget::paintEvent(QPaintEvent* e) {
  gdi::Bitmap& bmp = canvas_.Image();
  const uint32_t* bits = bmp.Bits32();
  QPainter p(this);
  // No raster yet: the window shows white.
  if (!bits) {
    p.fillRect(rect(), Qt::white);
    return;
  }
  // 0xFFRRGGBB words, stride width * 4: wrapped as they are.
  const QImage imagen(reinterpret_cast<const uchar*>(bits), bmp.Width(), bmp.Height(), bmp.Width() * 4,
                      QImage::Format_RGB32);
  // Source and target are the same rectangle because the widget matches the raster one to one.
  p.drawImage(e->rect(), imagen, e->rect());
}

// Example: width 200, ScaleLeft 0, ScaleWidth 3000; pixel x 100 maps to 0 + 100 * 3000 / 200 =
// 1500.
QPointF CanvasWidget::escala(QPointF p) const {
  const double w = canvas_.Width(), h = canvas_.Height();
  return QPointF(canvas_.ScaleLeft() + p.x() * canvas_.ScaleWidth() / w,
                 canvas_.ScaleTop() + p.y() * canvas_.ScaleHeight() / h);
}

void CanvasWidget::mousePressEvent(QMouseEvent* e) {
  if (!listener_) return;
  const QPointF p = escala(e->position());
  listener_->MouseDown(boton(e->button()), ShiftMaskOf(e->modifiers()), float(p.x()), float(p.y()));
}

void CanvasWidget::mouseMoveEvent(QMouseEvent* e) {
  if (!listener_) return;
  const QPointF p = escala(e->position());
  listener_->MouseMove(botones(e->buttons()), ShiftMaskOf(e->modifiers()), float(p.x()), float(p.y()));
}

void CanvasWidget::mouseReleaseEvent(QMouseEvent* e) {
  if (!listener_) return;
  const QPointF p = escala(e->position());
  listener_->MouseUp(boton(e->button()), ShiftMaskOf(e->modifiers()), float(p.x()), float(p.y()));
}

void CanvasWidget::mouseDoubleClickEvent(QMouseEvent* e) {
  // The press of the second click still counts as a press, then the double click.
  mousePressEvent(e);
  // Sent after MouseDown from the same event.
  if (listener_) listener_->DblClick();
}

void CanvasWidget::keyPressEvent(QKeyEvent* e) {
  if (!listener_) return;
  const KeyCode k = KeyCodeOf(*e);
  listener_->KeyDown(k.code, k.shift);
}

void CanvasWidget::keyReleaseEvent(QKeyEvent* e) {
  // Qt repeats key presses while a key is held; repeated releases are dropped, so KeyUp comes
  // once, on the real release.
  if (!listener_ || e->isAutoRepeat()) return;
  const KeyCode k = KeyCodeOf(*e);
  listener_->KeyUp(k.code, k.shift);
}

void CanvasWidget::focusInEvent(QFocusEvent*) {
  if (listener_) listener_->GotFocus();
}

void CanvasWidget::focusOutEvent(QFocusEvent*) {
  if (listener_) listener_->LostFocus();
}

void CanvasWidget::enterEvent(QEnterEvent*) {
  if (listener_) listener_->MouseEnter();
}

void CanvasWidget::leaveEvent(QEvent*) {
  if (listener_) listener_->MouseLeave();
}

}  // namespace px::ui
