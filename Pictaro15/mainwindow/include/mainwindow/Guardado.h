// The encoding step of saving a document: what reaches the page and widget
// codecs, made on copies so that the live model is never touched, and the
// reason texts of the codecs' refusals. No Qt.
#pragma once
#include <cstdint>
#include <string>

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
int32_t Codifica_Pagina_Documento(const Modelo_Pagina& m, const std::string& ruta, const char* tipo,
                                  int16_t modelo);

// Writes the widget page as a "WGD" or "DEF" file at `ruta`. Frame types go
// to their file numbering for the write and come back afterwards, whatever
// the answer. The widget codec's answer: 1 written, 2 written without widgets
// the format cannot hold, 30, 31, 32 as the codec says.
int32_t Codifica_Widgets_Documento(Pagina_Widgets& p, const std::string& ruta, const char* tipo, int16_t modelo);

// The reason text of a refusal that wrote nothing (page codec 32 to 37,
// widget codec 32); empty for any other answer.
std::u16string Razon_No_Guardado(int32_t codigo, bool widgets);

}  // namespace pic
