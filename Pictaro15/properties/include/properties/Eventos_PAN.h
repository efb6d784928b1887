// The page grid's events: the check of a typed value (ValidateValue), the
// application of a stored value to the page or to every selected entity
// (PropertyValueChanged) and the silenced error box (DisplayError).
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "GridEvents.h"
#include "Mensajes.h"
#include "MsgFile.h"
#include "properties/Propiedades_PAN.h"
#include "render/Contexto.h"

namespace pic {

class Controlador_Lienzo;

// Message of the main catalogue: the property cannot be applied to the
// selected entities (row name as the first argument).
inline constexpr int16_t kMensaje_No_Aplicable = 71;
// Message of the main catalogue: the symbol file is blank, delete it? (the
// three digits as the first argument).
inline constexpr int16_t kMensaje_Simbolo_Vacio = 23;

// A typed number read the same in every locale: blanks trimmed, an optional
// sign, digits with at most one "." or "," as the decimal separator, nothing
// else. Nothing when the text is no such number.
std::optional<double> Lee_Numero_Propiedad(std::u16string_view texto);
// A value as a 16-bit whole number: a number, or a text read by
// Lee_Numero_Propiedad, rounded halves to even; nothing when it is neither or
// lies outside -32768 to 32767 after rounding.
std::optional<int16_t> entero16(const px::automation::Variant& v);

// What the handlers need of the main window beyond the page model.
class Servicios_Rejilla_PAN {
 public:
  virtual ~Servicios_Rejilla_PAN() = default;
  // The undo snapshot of the page (Guarda_Deshacer(0, 0)).
  virtual void Guarda_Deshacer() = 0;
  // The messages' box, language and document.
  virtual ContextoMensajes Mensajes() = 0;
  // The page canvas's editing controller, whose polyline tool closes a
  // polyline; null when there is none (a polyline then cannot be closed).
  virtual Controlador_Lienzo* Controlador_PAN() { return nullptr; }
  // Reads symbol file `numero` ("NNN.SIM" of the working folder) into
  // Lista_Simbolo and Copia_Simbolo as a symbol to place. False when it is
  // missing, cannot be read or its reading was refused (after the reading's
  // own messages); the colour mode of the page is never changed.
  virtual bool Lee_Simbolo(int16_t numero) {
    (void)numero;
    return false;
  }
  // The working folder of documents (Ruta_Trabajo) and the open document's
  // path (Ruta_Documento, "PAN"/"SIM" for an unsaved one).
  virtual std::filesystem::path Ruta_Trabajo() { return {}; }
  virtual std::u16string Ruta_Documento() { return {}; }
  // The modal pickers behind the rows "43a" and "47a": the symbol picker over
  // the symbol files of a folder and the text-number picker (kind 1 user
  // texts, 2 OEM messages), each opened on the number `Nombre`. They answer
  // the number chosen as text, "" when cancelled (the default).
  virtual std::u16string Selector_Simbolo(bool Is_STATIC, bool Is_PICTARO, const std::filesystem::path& Ruta_Actual,
                                          std::u16string_view Nombre) {
    (void)Is_STATIC, (void)Is_PICTARO, (void)Ruta_Actual, (void)Nombre;
    return {};
  }
  virtual std::u16string Selector_Texto(int16_t TIPO_TXT, bool Is_PICTARO, std::u16string_view Nombre) {
    (void)TIPO_TXT, (void)Is_PICTARO, (void)Nombre;
    return {};
  }
  // Remembers the widget that has the keyboard focus; calling the answer
  // gives the focus back to it (an empty answer: nothing to give back).
  virtual std::function<void()> Recuerda_Foco() { return {}; }
};

// Whether row n is one of the shape rows (lines, vertices, closing, arcs,
// corners, circles, ellipses, depth).
bool Es_Fila_Forma(int16_t n);

// Builds an arc record again through its first point T[3], second point
// T[4] and third point P1 (compute only, nothing drawn). False, the record
// unchanged, when the points define no circle or a stored value would not fit.
bool Reconstruye_Arco(Contexto_Dibujo& ctx, Registro_Entidad& r);

struct Contexto_Eventos_PAN {
  Contexto_Propiedades_PAN& rejilla;  // the grid, its state and what a refill reads
  Contexto_Dibujo& dibujo;            // the page canvas, the view and the window's services
  const TextosCNC& tablas_cnc;        // user texts and OEM messages of the page's folder
  Servicios_Rejilla_PAN& servicios;
};

class Eventos_Rejilla_PAN : public zkprop::ZkPropertyListEvents {
 public:
  explicit Eventos_Rejilla_PAN(Contexto_Eventos_PAN c) : c_(c) {}

  void ValidateValue(const zkprop::CPropertyRef& property, const zkprop::Variant& newValue, bool& cancel) override;
  void PropertyValueChanged(const zkprop::CPropertyRef& property) override;
  void DisplayError(const std::u16string&, int32_t, bool& showMsgBox) override { showMsgBox = false; }
  // The pickers of the custom-dialog rows "43a" (symbol number) and "47a"
  // (text number); PropValue gets the row's value after a pick.
  void ShowEditorDialog(const zkprop::CPropertyRef& property, zkprop::Variant& PropValue) override;

  // A program write into a row whose notification is ignored: the guard is
  // set and cleared around the write, whether or not it raises one.
  void Escribe_Sin_Aviso(const zkprop::CPropertyRef& property, const zkprop::Variant& value);

 private:
  Estado_Propiedades_PAN& estado() { return c_.rejilla.estado; }
  std::u16string Nombre(int16_t n) const;
  void Registra_Error(const zkprop::CPropertyRef& p, int16_t codigo);
  // The checks of a new symbol number `t` against the row's text `antes`:
  // the error code to record (`numero` gets the three digits for code 4), or
  // nothing when the number is accepted. Asks message 23 itself.
  std::optional<int16_t> Comprueba_Simbolo(std::u16string_view t, std::u16string_view antes, std::u16string& numero);
  void Aplica_Pagina(const zkprop::CPropertyRef& p, int16_t n);
  // False when the edit was refused (nothing changed) or ended early.
  bool Aplica_Entidades(const zkprop::CPropertyRef& p, int16_t n, bool& rehacer);
  bool Aplica_Formas(const zkprop::CPropertyRef& p, int16_t n);
  bool Mueve_Simbolos(const zkprop::CPropertyRef& p, int16_t n);
  bool Reemplaza_Simbolos(const zkprop::CPropertyRef& p);
  void Retexto_Idioma();
  void Cierre(bool rehacer);
  // The refusal road: message 71 naming the row, then Repone.
  void Rechaza(const zkprop::CPropertyRef& p);
  // The row gets back the value it held before the edit (the grid is
  // refilled when the edit did not pass ValidateValue).
  void Repone(const zkprop::CPropertyRef& p);

  Contexto_Eventos_PAN c_;
};

}  // namespace pic
