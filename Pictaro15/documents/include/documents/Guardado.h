// Saving documents: the Save and Save As commands with their file name
// rules, the checks before a write, and the encoding step, which reaches the
// page and widget codecs from copies so that the live model is never touched.
// No Qt: the file dialog comes through `Servicios_Apertura`.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "documents/Documentos.h"
#include "page/Modelo_Pagina.h"
#include "widgets/Pagina_Widgets.h"

namespace pic {

// Writes the page model as a page ("PAN") or symbol ("SIM") file at `ruta`
// (UTF-8 bytes); `modelo` 0 the 3710 layout, 1 the 3715 one. The records go
// from a copy of Lista_Entidades with the editor-only types mapped to file
// types; an empty page is written as one record of group Grupo_Pagina_Vacia.
// The page codec's answer: 1 written (also for a kind other than "PAN" or
// "SIM", which it does not write), 30 a page number out of range, 31 the
// write failed, 32 to 37 a value the format cannot hold (nothing written). A
// page with more records than the format's count can hold answers 31.
// `fuente_c`: the page goes out as C source instead.
int32_t Codifica_Pagina_Documento(const Modelo_Pagina& m, const std::string& ruta, const char* tipo,
                                  int16_t modelo, bool fuente_c = false);

// Writes the widget page as a "WGD" or "DEF" file at `ruta`. Frame types go
// to their file numbering for the write and come back afterwards, whatever
// the answer. The widget codec's answer: 1 written, 2 written without widgets
// the format cannot hold, 30, 31, 32 as the codec says.
int32_t Codifica_Widgets_Documento(Pagina_Widgets& p, const std::string& ruta, const char* tipo, int16_t modelo);

// The reason text of a refusal that wrote nothing (page codec 32 to 37,
// widget codec 32) in the language of `base`; empty for any other answer.
std::u16string Razon_No_Guardado(int32_t codigo, bool widgets, int16_t base = 10000);

// The extension Save As gives the chosen name: by the document's kind
// (upper-cased), INT mode and the filter entry chosen (from 1). Empty for a
// kind without a row (the chosen name is kept).
std::u16string Extension_Guardar_Como(std::u16string_view tipo, bool modo_int, int16_t indice);

// "000" formatting of a file stem: decimal digits become at least three
// digits ("7" -> "007"); any other text stays as it is.
std::u16string Formato_000(std::u16string_view stem);

// The commands that save the open document: `mnuGuardar` (Save),
// `mnuGuardarComo` (Save As) and `Guarda_archivo` (the checks and the write
// to `Ruta_Documento`, under the kind and caption of `Ruta_Guardado`). The
// open road's renaming save runs `Guarda_archivo`; message 21's Yes runs
// `mnuGuardar`. Whether the document was written is `Documento_Guardado()`
// afterwards (a widget page written without the widgets its format cannot
// hold stays unsaved).
class Guardado_Documentos {
 public:
  // Registers mnuGuardar, mnuGuardarComo and Guarda_archivo.
  Guardado_Documentos(Aplicacion& app, Ventana_Vida& ventana, Servicios_Apertura& servicios);
  ~Guardado_Documentos();
  Guardado_Documentos(const Guardado_Documentos&) = delete;
  Guardado_Documentos& operator=(const Guardado_Documentos&) = delete;

  void mnuGuardar();
  void mnuGuardarComo() { (void)Guardar_Como(); }
  // True when the target (page, symbol, widget page or C source) was
  // written; false after a bitmap, on Cancel and on failure.
  bool Guardar_Como();
  // 1 written, 0 not written (the reason was shown).
  int16_t Guarda_archivo();

 private:
  int16_t Guarda_archivo_Sin_Fallos();
  // Save's checks of a symbol nested in itself and of the widget identifiers:
  // false when the document must not be written (the user was told).
  bool Comprueba_Contenido(bool fuente_c);
  // Writes the widget page with its page windows' parent numbers following
  // the page's number; the codec's answer (the numbers put back when nothing
  // was written).
  int32_t Codifica_Widgets(const std::string& ruta, const std::string& tipo, int16_t modelo);
  // Save As's dialog until a target is chosen: false when nothing is to be
  // saved (cancelled, a picture written, a document without a name).
  bool Elige_Destino(std::filesystem::path& destino, bool& fuente_c);
  // Ends a drawing in progress on the active canvas as a right-button
  // release at the cursor position; the cross is left as it is.
  void Termina_Dibujo();
  // Writes the active canvas's picture as a bitmap file; false when it could
  // not be written.
  bool Guarda_Imagen(const std::filesystem::path& ruta);
  int32_t Mensaje(int16_t codigo, std::u16string_view a1 = {}, std::u16string_view a2 = {});

  Aplicacion& app_;
  Ventana_Vida& v_;
  Servicios_Apertura& s_;
};

}  // namespace pic
