/*
 * Builds the colour palette popup as a child frame of the window, with a background shape, a
 * highlight square, one widget per palette cell and a hidden origin label. Abre places it to the
 * right of a grid, marks a cell and shows it. Hovering a cell moves the highlight, and a left
 * click on a cell calls Al_Click_Celda, hides the popup and then passes the cell index to every
 * subscribed observer.
 */
#include "Paleta_Zerbo.h"

#include <QEvent>
#include <algorithm>
#include <QLabel>
#include <QMouseEvent>

#include "gdi/Color.h"
#include "properties/Paleta_PAN.h"

namespace pic {

namespace {

constexpr int32_t kFondoSistema = 21;   // three-dimensional dark shadow
constexpr int32_t kSelectorSistema = 5; // window background

// Red is read from the low byte: 0x0000FF gives red 255, green 0 and blue 0.
QColor color_qt(uint32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

void pinta(QWidget* w, uint32_t color) {
  QPalette p = w->palette();
  p.setColor(QPalette::Window, color_qt(color));
  w->setPalette(p);
  w->setAutoFillBackground(true);
}

// Right and bottom are exclusive: a rect from left 10 to right 30 gives a width of 20.
QRect rect_qt(const px::gdi::Rect& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

}  // namespace

Paleta_Zerbo::Paleta_Zerbo(QWidget* ventana) : QFrame(ventana) {
  setObjectName(QStringLiteral("PaletaZerbo"));
  setFrameShape(QFrame::NoFrame);
  setGeometry(0, 0, kFondo_Paleta.right, kAlto_Paleta);
  // Created in stacking order: the background, the highlight square under the
  // cells, the cells, the origin label outside the visible part.
  shape1_ = new QFrame(this);
  shape1_->setObjectName(QStringLiteral("Shape1"));
  shape1_->setGeometry(rect_qt(kFondo_Paleta));
  pinta(shape1_, px::gdi::GetSysColor(kFondoSistema));
  selector_ = new QFrame(this);
  selector_->setObjectName(QStringLiteral("Selector"));
  selector_->resize(kLado_Selector, kLado_Selector);
  pinta(selector_, px::gdi::GetSysColor(kSelectorSistema));
  selector_->hide();
  for (int32_t i = 0; i < kCeldas_Paleta; ++i) {
    auto* c = new QWidget(this);
    c->setObjectName(QStringLiteral("ColPal(%1)").arg(i));
    c->setGeometry(rect_qt(Celda_Paleta(i)));
    pinta(c, Color_Celda(i));
    c->setMouseTracking(true);
    // Each cell's events come through eventFilter, which finds the cell's index from its position
    // in celdas_.
    c->installEventFilter(this);
    celdas_[static_cast<size_t>(i)] = c;
  }
  lbl_origen_ = new QLabel(this);
  lbl_origen_->setObjectName(QStringLiteral("LblOrigen"));
  lbl_origen_->setGeometry(102, 66, 45, 15);
  lbl_origen_->hide();
  hide();
}

Paleta_Zerbo::~Paleta_Zerbo() = default;

QWidget* Paleta_Zerbo::ColPal(int32_t i) const {
  return i >= 0 && i < kCeldas_Paleta ? celdas_[static_cast<size_t>(i)] : nullptr;
}

void Paleta_Zerbo::Abre(int32_t celda, QWidget* rejilla) {
  // With no grid or no parent the popup keeps its last position, and focus is not moved.
  if (rejilla && parentWidget()) {
    const QPoint p = rejilla->mapTo(parentWidget(), QPoint(0, 0));
    move(p.x() + rejilla->width(), p.y());
    rejilla->setFocus(Qt::OtherFocusReason);
  }
  Marca_Celda(celda);
  Muestra(true);
}

void Paleta_Zerbo::Oculta() { hide(); }

void Paleta_Zerbo::Muestra(bool visible) {
  if (visible) {
    raise();
    show();
  } else {
    hide();
  }
}

void Paleta_Zerbo::Pon_Origen(const std::u16string& origen) {
  lbl_origen_->setText(QString::fromUtf16(origen.data(), static_cast<qsizetype>(origen.size())));
}

std::u16string Paleta_Zerbo::Origen() const { return lbl_origen_->text().toStdU16String(); }

void Paleta_Zerbo::Pon_Ancho(int32_t ancho) { resize(ancho, kAlto_Paleta); }

void Paleta_Zerbo::Marca_Celda(int32_t i) {
  if (i < 0 || i >= kCeldas_Paleta) return;
  const px::gdi::Point p = Posicion_Selector(i);
  selector_->move(p.x, p.y);
  selector_->show();
  marcada_ = i;
}

// The highlight starts hidden, so this is -1 until Marca_Celda accepts an index; an index out of
// range leaves the mark unchanged.
int32_t Paleta_Zerbo::Celda_Marcada() const { return selector_->isHidden() ? -1 : marcada_; }

void Paleta_Zerbo::Suscribe_Eleccion(std::function<void(int32_t)> observador) {
  if (observador) observadores_.push_back(std::move(observador));
}

// Al_Click_Celda runs before the popup hides, and the observers run only after that, in
// subscription order.
void Paleta_Zerbo::Click_Celda(int32_t i) {
  if (Al_Click_Celda) Al_Click_Celda(i);
  Oculta();
  for (const auto& o : observadores_) o(i);
}

// Accepting the press keeps clicks on the popup from reaching the widgets under it.
void Paleta_Zerbo::mousePressEvent(QMouseEvent* e) { e->accept(); }

bool Paleta_Zerbo::eventFilter(QObject* o, QEvent* e) {
  const auto it = std::find(celdas_.begin(), celdas_.end(), o);
  if (it == celdas_.end()) return QFrame::eventFilter(o, e);
  const auto i = static_cast<int32_t>(it - celdas_.begin());
  switch (e->type()) {
    case QEvent::MouseMove:
      Marca_Celda(i);
      return false;
    case QEvent::MouseButtonRelease: {
      // A click: pressed and released over the same cell.
      const auto* m = static_cast<QMouseEvent*>(e);
      // Returning true consumes the release, so the cell does nothing more with it; a release
      // dragged off the cell, or made with another button, passes through.
      if (m->button() == Qt::LeftButton && (*it)->rect().contains(m->position().toPoint())) {
        Click_Celda(i);
        return true;
      }
      return false;
    }
    default:
      return false;
  }
}

}  // namespace pic
