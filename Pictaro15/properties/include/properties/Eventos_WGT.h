// The widget grid's events: the error box switched off, the keys the grid
// must not see, the palette popup of its colour rows with their swatches,
// the end of a pending widget placement when the grid takes the focus, the
// pickers behind its custom-dialog rows, the help-text list under it, and
// the application of a changed row to the selected widgets or to the page.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "GridEvents.h"
#include "MsgFile.h"
#include "properties/Listas_WGT.h"
#include "properties/Paleta_PAN.h"
#include "properties/Propiedades_WGT.h"

namespace pic {

// The editor key of the widget grid's colour rows.
inline constexpr std::u16string_view kEditor_Paleta_WGD = u"ColorZerbo2";

// What the widget grid's handlers need of the main window.
class Servicios_Rejilla_WGT {
 public:
  virtual ~Servicios_Rejilla_WGT() = default;
  // What every applied edit ends with: the document marked changed, the
  // menus refreshed for the widget canvas, the widget page redrawn (flag 0)
  // and an undo snapshot (Guarda_Deshacer(0, 0)).
  virtual void Documento_Modificado() {}
  virtual void Actualiza_Menus() {}
  virtual void Dibuja_WGD() {}
  virtual void Guarda_Deshacer() {}
  // The working folder the symbol and image pickers list (Ruta_Trabajo).
  virtual std::filesystem::path Ruta_Trabajo() { return {}; }
  // The modal pickers; each answers the choice as text, "" when cancelled
  // (the default). Text numbers of kind `TIPO_TXT` (0 help texts, 1 user
  // texts); symbol numbers of a folder; an image file of a folder
  // (`T_Activo` the type to show, `Nombre` the name typed in, none for an
  // empty value); the state-list editor (`Tipo_Grafico` 1 numbers, 2 image
  // names; `modo` 1 texts, 2 symbols, 3 images) handed the current list.
  virtual std::u16string Selector_Texto(int16_t TIPO_TXT, bool Is_PICTARO, std::u16string_view Nombre) {
    (void)TIPO_TXT, (void)Is_PICTARO, (void)Nombre;
    return {};
  }
  virtual std::u16string Selector_Simbolo(bool Is_STATIC, bool Is_PICTARO, const std::filesystem::path& Ruta_Actual,
                                          std::u16string_view Nombre) {
    (void)Is_STATIC, (void)Is_PICTARO, (void)Ruta_Actual, (void)Nombre;
    return {};
  }
  virtual std::u16string Selector_Imagen(bool Is_STATIC, const std::filesystem::path& Ruta_Actual,
                                         std::u16string_view T_Activo, const std::optional<std::u16string>& Nombre) {
    (void)Is_STATIC, (void)Ruta_Actual, (void)T_Activo, (void)Nombre;
    return {};
  }
  virtual std::u16string Editor_Lista(int16_t Tipo_Grafico, int16_t modo, std::u16string_view lista) {
    (void)Tipo_Grafico, (void)modo, (void)lista;
    return {};
  }
  // Remembers the widget that has the keyboard focus; calling the answer
  // gives the focus back to it.
  virtual std::function<void()> Recuerda_Foco() { return {}; }
  // Shows the help-text list under the grid.
  virtual void Muestra_Textos_Ayuda(const Lista_Ayuda_WGT& lista) { (void)lista; }
};

struct Contexto_Eventos_WGT {
  Contexto_Propiedades_WGT& rejilla;  // the grid, the widget page and what a refill reads
  Pagina_Widgets& pagina;             // the page the edits write (the one the fill reads)
  Estado_Propiedades_PAN& pan;        // Ignorar_Cambio_Propiedad, shared with the page grid
  const TablaTextosCNC& textos_ayuda; // help texts of the page's folder
  Servicios_Rejilla_WGT& servicios;
  Servicios_Paleta_PAN& paleta;       // the popup and the widget canvas
};

class Eventos_Rejilla_WGT : public zkprop::ZkPropertyListEvents {
 public:
  explicit Eventos_Rejilla_WGT(Contexto_Eventos_WGT c) : c_(c) {}

  void DisplayError(const std::u16string&, int32_t, bool& showMsgBox) override { showMsgBox = false; }
  void GotFocus() override;
  void KeyDown(int16_t& key_code, int16_t& shift) override { Filtra_Tecla_PAN(key_code, shift); }
  void MouseDown(int16_t&, int16_t&, float&, float&, int32_t) override;
  void PropertyDraw(zkprop::PropertyDC& dc, const zkprop::CPropertyRef& property, int32_t cx, int32_t cy,
                    int32_t stage, bool& doDefault) override;
  void SelChanged(const zkprop::CPropertyRef& current) override;
  // The picker of a custom-dialog row; PropValue gets the row's value after a pick.
  void ShowEditorDialog(const zkprop::CPropertyRef& property, zkprop::Variant& PropValue) override;

  // Applies a changed row: to the page without a selection, else the rules
  // of its key and then every selected widget; then the document flag, the
  // menus, the redraw, the grid refill and an undo snapshot. Nothing while
  // Ignorar_Cambio_Propiedad is set. A row written while an edit is being
  // applied is applied at once as an edit of its own; the grid is refilled
  // once, when the outermost edit ends.
  void PropertyValueChanged(const zkprop::CPropertyRef& property) override;
  // The check of a committed value by its key: a refusal sets `cancel`
  // silently and never changes the value.
  void ValidateValue(const zkprop::CPropertyRef& property, const zkprop::Variant& value, bool& cancel) override;

  // Rebuilds the help-text list for the rows shown.
  void Carga_Textos_Ayuda();

  // A program write into a row whose change is not to be applied: the flag
  // is set and cleared around the write, whether or not it raises one.
  void Escribe_Sin_Aviso(const zkprop::CPropertyRef& property, const zkprop::Variant& value);

  // Runs inside the rules step of every applied widget edit, before the
  // rules (tests write other rows there).
  std::function<void(const zkprop::CPropertyRef&)> Gancho_Reglas;

  // Told every editor limit the rules set on a row (key, parameter, value),
  // in order (tests record them).
  std::function<void(std::u16string_view, std::u16string_view, std::u16string_view)> Gancho_Limites;

  // How deep the edits being applied are nested (0: none).
  int Profundidad() const { return profundidad_; }

 protected:
  Contexto_Eventos_WGT& c() { return c_; }

 private:
  // The rules of the edited key; `preparado` gets the text the widget step
  // stores for "NTexto" and "NImagen".
  void Reglas(const zkprop::CPropertyRef& p, std::optional<std::u16string>& preparado);
  void Aplica_Pagina(const zkprop::CPropertyRef& p);
  void Aplica_Widgets(const zkprop::CPropertyRef& p, const std::optional<std::u16string>& preparado);
  zkprop::CPropertyRef Fila(std::u16string_view clave);
  // Writes a row as an edit of its own (applied when the value changes).
  void Escribe(std::u16string_view clave, const zkprop::Variant& value);
  void Limite(std::u16string_view clave, std::u16string_view nombre, int32_t valor);
  void Regla_Formato(int32_t formato);
  void Regla_Posiciones(const zkprop::CPropertyRef& p, int64_t v);
  bool Rechaza(const zkprop::CPropertyRef& p, const zkprop::Variant& value);

  Contexto_Eventos_WGT c_;
  int profundidad_ = 0;
};

}  // namespace pic
