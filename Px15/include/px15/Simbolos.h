// The symbol table of one call: every NNN.SIM file the call needs, loaded at
// most once, with its entities.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "px15/Documento.h"

namespace px15 {

struct Simbolo {
  int32_t Numero = 0;
  int32_t Estado = 0;  // 0 not tried, 1 missing, 2 loaded
  Atributos_Entidad Atributos;
  Caja Extension;
  bool Extension_Valida = false;
  Lista_Nodos<Entidad_Pantalla> Entidades{10};
  std::string Titulo;
  std::string Carpeta;
  int32_t Error = 0;  // 16 when the file's entity stream is corrupt
  // Whether expanding the symbol writes any record or meets an error: -1 not
  // yet known, 0 no, 1 yes. Lets expansion skip nests that add nothing.
  int8_t Aporta = -1;
  bool Visitando = false;
};

using Tabla_Simbolos = Lista_Nodos<Simbolo>;

// The loaded entry of that number, loading it on its first look-up; null when
// it is missing (no file or no symbol header).
Simbolo* Busca_Simbolo(Tabla_Simbolos& tabla, int32_t numero, const std::string& carpeta, Estado_Px15& st);
// Sets the instance's number and, below 500, binds it to the table entry.
void Asigna_Simbolo(Fig_Llamada& d, int32_t numero, Tabla_Simbolos& tabla, Estado_Px15& st);
// Path of NNN.SIM in the folder (`carpeta` ends in its separator): the exact
// name when it is a regular file, otherwise a regular file whose name matches
// without regard to ASCII case; a link counts only when its target lies in
// the folder. Nothing when none. `indice` (may be null) keeps the folder read.
std::optional<std::string> Ruta_Simbolo(const std::string& carpeta, int32_t numero, px::FolderIndex* indice);
// Whether expanding the entry writes any record (or meets a missing or
// corrupt symbol) in any context.
bool Aporta_Registros(Simbolo& s);

}  // namespace px15
