/*
 * Lays out the page grid's text editor on Frame5, Ulabel and Command2 and turns the twip geometry
 * that the Editor_Unitext logic asks for into pixels. Controles_Editor_Unitext_Qt applies each
 * placement, text and colour change, and skips it for a control that is gone. Editor_Unitext_Qt
 * keeps those controls and the logic in one shared state, which the grid holds through Editor(),
 * and forwards Command2's clicks to it while that state lives.
 */
#include "Editor_Unitext_Qt.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <cmath>

#include "Principal.h"
#include "QtAutomation.h"
#include "automation/OleColor.h"
#include "Piezas_Qt.h"

namespace pic {

namespace {

// Twips to pixels, halves to even.
int pixeles_par(float twips) { return static_cast<int>(std::nearbyint(twips / kTwipsPixel)); }


}  // namespace

Controles_Editor_Unitext_Qt::Controles_Editor_Unitext_Qt(Principal& ventana)
    : marco_(ventana.Frame5()), etiqueta_(ventana.Ulabel()), boton_(ventana.Command2()) {
  // With any of the three controls missing nothing is laid out; the other members still check each
  // pointer on every call.
  if (!marco_ || !etiqueta_ || !boton_) return;
  // Frame5 188 x 17 without border in the highlight-text colour; Ulabel at
  // (3, 2) 146 x 13; "..." at (148, 0) 16 x 17.
  marco_->setFrameShape(QFrame::NoFrame);
  marco_->setAutoFillBackground(true);
  marco_->resize(188, 17);
  marco_->setAttribute(Qt::WA_NoMousePropagation);
  pon_color(marco_, QPalette::Window, px::ui::ToQColor(0x8000000E));
  etiqueta_->setGeometry(3, 2, 146, 13);
  etiqueta_->setTextFormat(Qt::PlainText);
  etiqueta_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  // Unlike the palette editor's label, this one paints its own background, and Pon_Aspecto keeps
  // it in the frame's colour so the label's area blends into the frame.
  etiqueta_->setAutoFillBackground(true);
  etiqueta_->setFont(px::ui::ToQFont(*px::automation::StdFont::Create(u"MS Sans Serif", 8.25)));
  boton_->setText(QStringLiteral("..."));
  boton_->setGeometry(148, 0, 16, 17);
}

zkprop::CEditor::Window Controles_Editor_Unitext_Qt::Ventana_Marco() { return static_cast<QWidget*>(marco_.data()); }
bool Controles_Editor_Unitext_Qt::Marco_Visible() { return marco_ && marco_->isVisible(); }
void Controles_Editor_Unitext_Qt::Muestra_Marco(bool visible) {
  if (marco_) marco_->setVisible(visible);
}
void Controles_Editor_Unitext_Qt::Coloca_Marco(float izquierda, float arriba, float ancho, float alto) {
  // Halves round to even under the default rounding mode: 37.5 twips is 2.5 pixels and becomes 2,
  // while 52.5 twips, 3.5 pixels, becomes 4.
  if (marco_) marco_->setGeometry(pixeles_par(izquierda), pixeles_par(arriba), pixeles_par(ancho), pixeles_par(alto));
}
void Controles_Editor_Unitext_Qt::Pon_Ancho_Marco(float ancho) {
  if (marco_) marco_->resize(pixeles_par(ancho), marco_->height());
}
// Reports the frame's current pixel width back in twips, or 0 when the frame is gone.
float Controles_Editor_Unitext_Qt::Ancho_Marco() { return marco_ ? marco_->width() * kTwipsPixel : 0.0f; }
float Controles_Editor_Unitext_Qt::Ancho_Boton() { return boton_ ? boton_->width() * kTwipsPixel : 0.0f; }
void Controles_Editor_Unitext_Qt::Coloca_Boton(float izquierda) {
  if (boton_) boton_->move(pixeles_par(izquierda), boton_->y());
}
std::u16string Controles_Editor_Unitext_Qt::Texto() { return etiqueta_ ? etiqueta_->text().toStdU16String() : u""; }
void Controles_Editor_Unitext_Qt::Pon_Texto(const std::u16string& texto) {
  if (etiqueta_) etiqueta_->setText(px::ui::ToQString(texto));
}
void Controles_Editor_Unitext_Qt::Pon_Aspecto(zkprop::OLE_COLOR fondo, zkprop::OLE_COLOR texto, bool negrita,
                                              bool cursiva) {
  const QColor f = px::ui::ToQColor(fondo);
  if (marco_) pon_color(marco_, QPalette::Window, f);
  if (!etiqueta_) return;
  pon_color(etiqueta_, QPalette::Window, f);
  pon_color(etiqueta_, QPalette::WindowText, px::ui::ToQColor(texto));
  QFont fuente = etiqueta_->font();
  fuente.setBold(negrita);
  fuente.setItalic(cursiva);
  etiqueta_->setFont(fuente);
}

Editor_Unitext_Qt::Editor_Unitext_Qt(Principal& ventana, Estado_FrmTexto& estado, std::function<void()> dialogo)
    : estado_(std::make_shared<Estado>(ventana, estado, std::move(dialogo))) {
  if (QPushButton* b = ventana.Command2()) {
    std::weak_ptr<Estado> e = estado_;
    // The lambda holds only a weak reference, so once the grid drops the shared state a click does
    // nothing instead of reaching a destroyed editor.
    connect(b, &QPushButton::clicked, this, [e] {
      if (auto s = e.lock()) s->editor.Boton_Click();
    });
  }
}

zkprop::CEditorRef Editor_Unitext_Qt::Editor() { return zkprop::CEditorRef(estado_, &estado_->editor); }

}  // namespace pic
