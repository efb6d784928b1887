// The page grid's in-place editor of a text row (key "Utext"): a frame over
// the value cell with the text in a label and a "..." button that opens the
// text entry dialog on it. The frame, the label and the button are the main
// window's; the editor drives them through Controles_Editor_Unitext.
#pragma once
#include <functional>
#include <string>

#include "Editors.h"
#include "GridEvents.h"
#include "Link.h"
#include "pickers/Texto_Entrada.h"

namespace pic {

// The main window's controls the editor drives. Sizes in twips.
class Controles_Editor_Unitext {
 public:
  virtual ~Controles_Editor_Unitext() = default;
  // The frame's window; null while no frame was handed over.
  virtual zkprop::CEditor::Window Ventana_Marco() = 0;
  virtual bool Marco_Visible() = 0;
  virtual void Muestra_Marco(bool visible) = 0;
  virtual void Coloca_Marco(float izquierda, float arriba, float ancho, float alto) = 0;
  virtual void Pon_Ancho_Marco(float ancho) = 0;
  virtual float Ancho_Marco() = 0;
  virtual float Ancho_Boton() = 0;
  virtual void Coloca_Boton(float izquierda) = 0;
  virtual std::u16string Texto() = 0;
  virtual void Pon_Texto(const std::u16string& texto) = 0;
  // The frame's and the label's back colour, the label's colour, bold and italic.
  virtual void Pon_Aspecto(zkprop::OLE_COLOR fondo, zkprop::OLE_COLOR texto, bool negrita, bool cursiva) = 0;
};

class Editor_Unitext : public zkprop::CEditor {
 public:
  // `dialogo` shows the text entry dialog modally over the main window.
  Editor_Unitext(Controles_Editor_Unitext& controles, Estado_FrmTexto& estado, std::function<void()> dialogo)
      : c_(controles), estado_(estado), dialogo_(std::move(dialogo)) {}

  int16_t ScaleMode() override { return 1; }
  zkprop::Variant Value() override { return zkprop::Variant(c_.Texto()); }
  void SetValue(const zkprop::Variant& value) override;
  bool Visible() override { return c_.Marco_Visible(); }
  void SetVisible(bool visible) override { c_.Muestra_Marco(visible); }
  Window hwnd() override { return c_.Ventana_Marco(); }
  void SetFont(const px::automation::StdFontRef&) override {}
  void Reset(const zkprop::CPropertyRef& property, zkprop::CEditorListener* listener) override;
  void Commit() override;
  void Cancel() override;
  void Move(float left, float top, float width, float height) override;
  void init(Window) override {}

  // The button's click: the dialog on the label's text, DeProp set around it.
  void Boton_Click();

 private:
  Controles_Editor_Unitext& c_;
  Estado_FrmTexto& estado_;
  std::function<void()> dialogo_;
  zkprop::WeakLink<zkprop::CEditorListener> listener_;
};

}  // namespace pic
