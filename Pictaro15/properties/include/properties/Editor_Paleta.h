// The in-place editor of the colour rows of both property grids
// (CColorZerboEditor): a frame over the value cell with the colour's swatch,
// its name and a button that opens the palette popup with the current
// colour's cell marked. The frame and the popup are the main window's; the
// editor drives them through Controles_Editor_Paleta.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "Editors.h"
#include "GridEvents.h"
#include "Link.h"
#include "properties/Colores.h"

namespace pic {

// The main window's controls the editor drives. Sizes in twips.
class Controles_Editor_Paleta {
 public:
  virtual ~Controles_Editor_Paleta() = default;
  // The frame's window (Frame3); null while the frame is not set.
  virtual zkprop::CEditor::Window Ventana_Marco() = 0;
  virtual bool Marco_Visible() = 0;
  virtual void Muestra_Marco(bool visible) = 0;
  virtual void Coloca_Marco(float izquierda, float arriba, float ancho, float alto) = 0;
  virtual float Ancho_Boton() = 0;
  virtual void Coloca_Boton(float izquierda) = 0;
  // The label's caption and the swatch (shown or not, its colour).
  virtual void Pon_Texto(const std::u16string& texto) = 0;
  virtual void Pon_Muestra(bool visible, uint32_t color) = 0;
  // The frame's back colour, the label's fore colour, bold and italic.
  virtual void Pon_Aspecto(zkprop::OLE_COLOR fondo, zkprop::OLE_COLOR texto, bool negrita, bool cursiva) = 0;
  // The page grid is the active one (VProp shown).
  virtual bool VProp_Visible() = 0;
  // The popup's origin label (LblOrigen).
  virtual void Pon_Origen(const std::u16string& origen) = 0;
  virtual bool Paleta_Visible() = 0;
  virtual void Oculta_Paleta() = 0;
  // Places the popup against the active grid's right edge, focuses that
  // grid, marks `celda` with the highlight square and shows the popup.
  virtual void Abre_Paleta(int32_t celda) = 0;
};

// The cell marking a colour name (blanks around it ignored, names of the UI
// language only): the cell of its palette index, light and dark grey
// exchanged; cell 0 when no name matches.
int32_t Celda_De_Nombre(std::u16string_view nombre, int16_t base_idioma);

class Editor_Paleta : public zkprop::CEditor {
 public:
  // The palette and the UI language are read where they live, as they are
  // at each call: both must outlive the editor.
  Editor_Paleta(Controles_Editor_Paleta& controles, const Paleta_Colores& paleta, const int16_t& base_idioma)
      : c_(controles), paleta_(paleta), base_(base_idioma) {}

  int16_t ScaleMode() override { return 1; }
  zkprop::Variant Value() override { return zkprop::Variant(texto_); }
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

  // The button's click: hides an open popup, else opens it for the row.
  void Boton_Click();
  // The label's click: hides an open popup, else the button's toggle.
  void Etiqueta_Click() { Boton_Click(); }
  // The main window's preview of a key: Escape while the popup is hidden
  // goes no further (key code 0).
  void Tecla_Principal(int16_t& key_code);
  // The row's value text of the last Reset (the button's tag).
  const std::u16string& Valor_Reset() const { return etiqueta_; }

 private:
  Controles_Editor_Paleta& c_;
  const Paleta_Colores& paleta_;
  const int16_t& base_;
  std::u16string texto_;     // the label's caption
  std::u16string etiqueta_;  // the button's tag
  zkprop::WeakLink<zkprop::CEditorListener> listener_;
};

}  // namespace pic
