// The page grid's text editor over the main window's controls: Frame5 (the
// editor's window over the value cell), Ulabel (the text, plain) and
// Command2 ("...", the text entry dialog). The logic is Editor_Unitext; this
// is the thin Qt side. Sizes the editor gives are twips (15 per pixel).
#pragma once
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

#include "Rejilla_Zk.h"
#include "pickers/Editor_Unitext.h"

class QFrame;
class QLabel;
class QPushButton;

namespace pic {

class Principal;

class Controles_Editor_Unitext_Qt : public Controles_Editor_Unitext {
 public:
  explicit Controles_Editor_Unitext_Qt(Principal& ventana);
  zkprop::CEditor::Window Ventana_Marco() override;
  bool Marco_Visible() override;
  void Muestra_Marco(bool visible) override;
  void Coloca_Marco(float izquierda, float arriba, float ancho, float alto) override;
  void Pon_Ancho_Marco(float ancho) override;
  float Ancho_Marco() override;
  float Ancho_Boton() override;
  void Coloca_Boton(float izquierda) override;
  std::u16string Texto() override;
  void Pon_Texto(const std::u16string& texto) override;
  void Pon_Aspecto(zkprop::OLE_COLOR fondo, zkprop::OLE_COLOR texto, bool negrita, bool cursiva) override;

 private:
  QPointer<QFrame> marco_;
  QPointer<QLabel> etiqueta_;
  QPointer<QPushButton> boton_;
};

// The editor object the main window registers on VProp as "Utext".
class Editor_Unitext_Qt final : public QObject, public Editor_Rejilla {
 public:
  Editor_Unitext_Qt(Principal& ventana, Estado_FrmTexto& estado, std::function<void()> dialogo);
  zkprop::CEditorRef Editor() override;
  Editor_Unitext& Unitext() { return estado_->editor; }

 private:
  struct Estado {
    Estado(Principal& v, Estado_FrmTexto& e, std::function<void()> d) : controles(v), editor(controles, e, std::move(d)) {}
    Controles_Editor_Unitext_Qt controles;
    Editor_Unitext editor;
  };
  std::shared_ptr<Estado> estado_;
};

}  // namespace pic
