#include "Editor_Paleta_Qt.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QtMath>

#include <exception>

#include "Paleta_Zerbo.h"
#include "Principal.h"
#include "QtAutomation.h"
#include "automation/StdFont.h"
#include "zkprop/ZkPropertyList.h"
#include "Piezas_Qt.h"

namespace pic {

namespace {

// A click handler's error ends the click: nothing leaves a Qt slot.
template <class F>
void Protegido_Con_Aviso(F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    qWarning("palette editor: %s", e.what());
  }
}

int pixeles(float twips) { return qRound(twips / kTwipsPixel); }


}  // namespace

// ---- The controls --------------------------------------------------------------

Controles_Editor_Paleta_Qt::Controles_Editor_Paleta_Qt(Principal& ventana)
    : ventana_(ventana),
      marco_(ventana.Frame3()),
      etiqueta_(ventana.Label2()),
      muestra_(ventana.Shape2()),
      boton_(ventana.Command1()) {
  if (!marco_ || !etiqueta_ || !muestra_ || !boton_) return;
  // Frame3 2385 x 255 twips without border; the swatch at (30, 35) 195 x 195,
  // the label at (30, 30) 1455 x 195 over it; "..." at (780, 0) 225 x 255.
  marco_->setFrameShape(QFrame::NoFrame);
  marco_->setAutoFillBackground(true);
  marco_->resize(159, 17);
  // A press on the frame or its label is the editor's, never the row's under it.
  marco_->setAttribute(Qt::WA_NoMousePropagation);
  muestra_->setGeometry(2, 2, 13, 13);
  muestra_->setFrameShape(QFrame::Box);
  muestra_->setFrameShadow(QFrame::Plain);
  muestra_->setLineWidth(1);
  muestra_->setAutoFillBackground(true);
  pon_color(muestra_, QPalette::WindowText, Qt::black);
  etiqueta_->setGeometry(2, 2, 97, 13);
  etiqueta_->setAutoFillBackground(false);
  etiqueta_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  etiqueta_->setTextFormat(Qt::PlainText);
  // The form's font, the grids' own: the name reads like the other rows' values.
  etiqueta_->setFont(px::ui::ToQFont(*px::automation::StdFont::Create(u"MS Sans Serif", 8.25)));
  // The grid paints its editors' labels in the row's colours, background
  // included: the swatch stays above the label, where the label shows only
  // its leading blanks, and lets the label's clicks through.
  muestra_->raise();
  muestra_->setAttribute(Qt::WA_TransparentForMouseEvents);
  boton_->setText(QStringLiteral("..."));
  boton_->setGeometry(52, 0, 15, 17);
}

zkprop::CEditor::Window Controles_Editor_Paleta_Qt::Ventana_Marco() {
  return static_cast<QWidget*>(marco_.data());
}

bool Controles_Editor_Paleta_Qt::Marco_Visible() { return marco_ && marco_->isVisible(); }

void Controles_Editor_Paleta_Qt::Muestra_Marco(bool visible) {
  if (marco_) marco_->setVisible(visible);
}

void Controles_Editor_Paleta_Qt::Coloca_Marco(float izquierda, float arriba, float ancho, float alto) {
  if (marco_) marco_->setGeometry(pixeles(izquierda), pixeles(arriba), pixeles(ancho), pixeles(alto));
}

float Controles_Editor_Paleta_Qt::Ancho_Boton() { return boton_ ? boton_->width() * kTwipsPixel : 0.0f; }

void Controles_Editor_Paleta_Qt::Coloca_Boton(float izquierda) {
  if (boton_) boton_->move(pixeles(izquierda), boton_->y());
}

void Controles_Editor_Paleta_Qt::Pon_Texto(const std::u16string& texto) {
  if (etiqueta_) etiqueta_->setText(px::ui::ToQString(texto));
}

void Controles_Editor_Paleta_Qt::Pon_Muestra(bool visible, uint32_t color) {
  if (!muestra_) return;
  pon_color(muestra_, QPalette::Window, px::ui::ToQColor(color & 0xFFFFFFu));
  muestra_->setVisible(visible);
}

void Controles_Editor_Paleta_Qt::Pon_Aspecto(zkprop::OLE_COLOR fondo, zkprop::OLE_COLOR texto, bool negrita,
                                             bool cursiva) {
  if (marco_) pon_color(marco_, QPalette::Window, px::ui::ToQColor(fondo));
  if (!etiqueta_) return;
  pon_color(etiqueta_, QPalette::WindowText, px::ui::ToQColor(texto));
  QFont f = etiqueta_->font();
  f.setBold(negrita);
  f.setItalic(cursiva);
  etiqueta_->setFont(f);
}

bool Controles_Editor_Paleta_Qt::VProp_Visible() {
  const QWidget* vprop = ventana_.Lugar_VProp();
  return vprop && vprop->isVisibleTo(&ventana_);
}

void Controles_Editor_Paleta_Qt::Pon_Origen(const std::u16string& origen) {
  if (Paleta_Zerbo* p = ventana_.PaletaZerbo()) p->Pon_Origen(origen);
}

bool Controles_Editor_Paleta_Qt::Paleta_Visible() {
  const Paleta_Zerbo* p = ventana_.PaletaZerbo();
  return p && p->Visible();
}

void Controles_Editor_Paleta_Qt::Oculta_Paleta() {
  if (Paleta_Zerbo* p = ventana_.PaletaZerbo()) p->Oculta();
}

void Controles_Editor_Paleta_Qt::Abre_Paleta(int32_t celda) {
  Paleta_Zerbo* p = ventana_.PaletaZerbo();
  if (!p) return;
  QWidget* rejilla = VProp_Visible() ? static_cast<QWidget*>(ventana_.Control_VProp())
                                     : static_cast<QWidget*>(ventana_.Control_VPropWGD());
  p->Abre(celda, rejilla);
}

// ---- The editor object -----------------------------------------------------------

Editor_Colores_Qt::Editor_Colores_Qt(Principal& ventana, const Paleta_Colores& paleta, const int16_t& base_idioma)
    : estado_(std::make_shared<Estado>(ventana, paleta, base_idioma)), etiqueta_(ventana.Label2()) {
  if (QPushButton* b = ventana.Command1())
    connect(b, &QPushButton::clicked, this, [e = std::weak_ptr<Estado>(estado_)] {
      if (const auto s = e.lock()) Protegido_Con_Aviso([&] { s->editor.Boton_Click(); });
    });
  if (etiqueta_) etiqueta_->installEventFilter(this);
}

Editor_Colores_Qt::~Editor_Colores_Qt() {
  if (etiqueta_) etiqueta_->removeEventFilter(this);
}

zkprop::CEditorRef Editor_Colores_Qt::Editor() { return zkprop::CEditorRef(estado_, &estado_->editor); }

bool Editor_Colores_Qt::eventFilter(QObject* objeto, QEvent* evento) {
  // The label's click: a left-button release over the label that was pressed on it.
  if (objeto == etiqueta_ && evento->type() == QEvent::MouseButtonRelease) {
    const auto* m = static_cast<QMouseEvent*>(evento);
    if (m->button() == Qt::LeftButton && etiqueta_->rect().contains(m->position().toPoint()))
      Protegido_Con_Aviso([&] { estado_->editor.Etiqueta_Click(); });
  }
  return false;
}

}  // namespace pic
