// The palette colour editor of both property grids over the main window's
// controls: Frame3 (the editor's window over the value cell), Shape2 (the
// colour swatch), Label2 (the value text, whose six leading blanks leave the
// swatch free), Command1 ("...", the palette toggle) and the palette popup
// PaletaZerbo. The logic is Editor_Paleta; this is the thin Qt side. Sizes
// the editor gives are twips (15 per pixel).
#pragma once
#include <QObject>
#include <QPointer>

#include <memory>

#include "Rejilla_Zk.h"
#include "properties/Editor_Paleta.h"

class QFrame;
class QLabel;
class QPushButton;

namespace pic {

class Principal;

// Editor_Paleta's controls on the main window. Lays out Frame3's children on
// creation; every operation is skipped for a control that is gone.
class Controles_Editor_Paleta_Qt : public Controles_Editor_Paleta {
 public:
  explicit Controles_Editor_Paleta_Qt(Principal& ventana);

  zkprop::CEditor::Window Ventana_Marco() override;
  bool Marco_Visible() override;
  void Muestra_Marco(bool visible) override;
  void Coloca_Marco(float izquierda, float arriba, float ancho, float alto) override;
  float Ancho_Boton() override;
  void Coloca_Boton(float izquierda) override;
  void Pon_Texto(const std::u16string& texto) override;
  void Pon_Muestra(bool visible, uint32_t color) override;
  void Pon_Aspecto(zkprop::OLE_COLOR fondo, zkprop::OLE_COLOR texto, bool negrita, bool cursiva) override;
  bool VProp_Visible() override;
  void Pon_Origen(const std::u16string& origen) override;
  bool Paleta_Visible() override;
  void Oculta_Paleta() override;
  void Abre_Paleta(int32_t celda) override;

 private:
  Principal& ventana_;
  QPointer<QFrame> marco_;
  QPointer<QLabel> etiqueta_;
  QPointer<QFrame> muestra_;
  QPointer<QPushButton> boton_;
};

// The editor object the main window registers on both grids ("ColorZerbo" on
// VProp, "ColorZerbo2" on VPropWGD): the editor and its controls live as long
// as a grid holds the editor; the button's and the label's clicks reach it
// while this object lives.
class Editor_Colores_Qt final : public QObject, public Editor_Rejilla {
 public:
  // `paleta` and `base_idioma` are read as they are at each call.
  Editor_Colores_Qt(Principal& ventana, const Paleta_Colores& paleta, const int16_t& base_idioma);
  ~Editor_Colores_Qt() override;
  zkprop::CEditorRef Editor() override;
  Editor_Paleta& Paleta() { return estado_->editor; }

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  struct Estado {
    Estado(Principal& v, const Paleta_Colores& p, const int16_t& b) : controles(v), editor(controles, p, b) {}
    Controles_Editor_Paleta_Qt controles;
    Editor_Paleta editor;
  };
  std::shared_ptr<Estado> estado_;
  QPointer<QLabel> etiqueta_;
};

}  // namespace pic
