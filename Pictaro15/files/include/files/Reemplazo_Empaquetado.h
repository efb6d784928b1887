// The packing run's file lists and the resolving of files not found: the
// replacement check of a chosen file (with every symbol nested in it) and the
// rows of the resolve dialog with its buttons' handling, without windows. The
// pickers, the file dialog, the rename dialog and the reading of symbols come
// through `Servicios_Reemplazo`; messages through the message context.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "FolderIndex.h"
#include "Mensajes.h"
#include "OrderedDictionary.h"

namespace pic {

// Name (upper case, no folder) → full path, in the order added; exact keys.
using Diccionario_Archivos = px::OrderedDictionary<std::u16string, std::u16string>;

// The lists of one packing run.
struct Listas_Empaquetado {
  // The files to pack: the name in the packing folder → the source file.
  Diccionario_Archivos Archivos_Encontrados;
  // The referenced files that do not exist: name → where it was looked for.
  Diccionario_Archivos Archivos_No_Encontrados;
  // Slot k (from 1) holds the replacements chosen for the k-th missing file;
  // outside the resolve dialog there is only the empty slot 0.
  std::vector<Diccionario_Archivos> Reemplazos_Archivos = std::vector<Diccionario_Archivos>(1);
};

// ASCII letters upper-cased, every other code unit as it is (extensions).
std::u16string Mayusculas_ASCII(std::u16string_view texto);

// A name upper-cased the way packing keys are: every letter that has a single
// upper-case letter (px::upper_case), so "año.txt" gives "AÑO.TXT".
std::u16string Mayusculas_Nombre(std::u16string_view texto);

// The file-name part of a path (after its last "/" or "\").
std::u16string Nombre_De(std::u16string_view ruta);

// The last three code units upper-cased (the whole text when shorter): the
// extension a file's kind is told by.
std::u16string Ultimas_Tres(std::u16string_view texto);

// `carpeta` + "/" + `nombre`, the separator left out when the folder already
// ends in "/" or "\".
std::u16string Une_Ruta(std::u16string_view carpeta, std::u16string_view nombre);

// The file at `ruta` as it is on disk (exact name first, then any letter
// case; regular files only, a link only when its target lies in the file's
// folder), or nothing. With `indice` each folder is read once.
std::optional<std::u16string> Busca_Ruta(std::u16string_view ruta, px::FolderIndex* indice = nullptr);

// The symbol file name of a number: three digits at least, then ".SIM".
std::u16string Archivo_Simbolo(int32_t numero);

// Reading symbols for the checks.
class Lector_Simbolos {
 public:
  virtual ~Lector_Simbolos() = default;
  // The numbers of the symbols nested in the symbol file at `ruta` (the
  // group number of every entity whose group differs from its symbol file
  // number, in list order, repeats included); nothing when the file cannot
  // be read or decoded.
  virtual std::optional<std::vector<int16_t>> Simbolos_Anidados(const std::u16string& ruta) = 0;
};

// Results of the replacement check.
inline constexpr int16_t kReemplazoAceptado = 0;
inline constexpr int16_t kSimboloInexistente = 1;
inline constexpr int16_t kSimboloIlegible = 2;
inline constexpr int16_t kNombreRepetido = 3;
inline constexpr int16_t kImagenInexistente = 5;

// Checks the replacement file `ruta` picked from `carpeta` for row `fila`
// (from 1) and, for a symbol, every symbol nested in it (looked for in
// `carpeta`, depth first), adding what it accepts to the row's set. A path is
// resolved to the file found on disk under any letter case first. On failure
// `Archivo_Erroneo` is "(" + NAME + ")" of the file that failed. A name
// already in the row's set with the same path is accepted without following
// it again, so symbols that nest each other end the check; each symbol file
// is read once per check.
int16_t Comprueba_Simbolos_anidados_Reemplazo(Listas_Empaquetado& listas, int32_t fila, std::u16string_view carpeta,
                                              std::u16string_view ruta, Lector_Simbolos& lector,
                                              std::u16string& Archivo_Erroneo);

// A picker's answer: the choice (empty: cancelled) and the folder it finally
// listed.
struct Eleccion_Selector {
  std::u16string seleccion;
  std::u16string Ruta_Actual;
};

// What the resolve dialog opens.
class Servicios_Reemplazo : public Lector_Simbolos {
 public:
  // The symbol picker over `Ruta_Actual`, the folder may be changed and the
  // number must exist: Simbolo_seleccionado and the final folder.
  virtual Eleccion_Selector Elige_Simbolo(const std::u16string& Ruta_Actual) = 0;
  // The image picker, the same way: PNG_seleccionado and the final folder.
  virtual Eleccion_Selector Elige_Imagen(const std::u16string& Ruta_Actual) = 0;
  // The file dialog for an existing texts file over `carpeta`; nothing when
  // cancelled.
  virtual std::optional<std::u16string> Elige_Archivo_Textos(const std::u16string& carpeta) = 0;
  // The rename dialog proposing `nombre`: the name accepted, "" when cancelled.
  virtual std::u16string Renombra_Textos(std::u16string_view nombre) = 0;
};

// One row of the list: the missing file, its kind and its replacement.
struct Fila_Reemplazo {
  std::u16string nombre;     // the key of the missing file
  std::u16string tipo;       // its kind text
  std::u16string reemplazo;  // the accepted replacement's path, or empty
  bool negrita = false;
  std::u16string consejo;    // tooltip
};

// The kind text of a missing file's key: Symbol, Texts, PNG, or its last
// three letters.
std::u16string Tipo_Archivo_Empaquetado(std::u16string_view clave, int16_t base_idioma);

// The resolve dialog without its window.
class Resolucion_Empaquetado {
 public:
  Resolucion_Empaquetado(Listas_Empaquetado& listas, Servicios_Reemplazo& servicios, ContextoMensajes mensajes,
                         std::u16string Ruta_Trabajo);

  // Makes the replacement slots anew and one row per missing file, row 1
  // selected.
  void Carga();

  std::vector<Fila_Reemplazo> Filas;
  int32_t Seleccion = 0;  // the selected row, from 1; 0 none
  std::u16string Archivo_Erroneo;

  // Continuar: true when the dialog closes (every row replaced, or Yes to
  // message 43).
  bool Continuar();
  // Cancelar: the found list emptied; the dialog closes.
  void Cancelar();
  // Reemplazar and Limpiar on the selected row.
  void Reemplazar();
  void Limpiar();

 private:
  Diccionario_Archivos& Conjunto(int32_t fila) { return listas_.Reemplazos_Archivos[static_cast<size_t>(fila)]; }
  void Vacia_Fila(int32_t fila);
  void Marca_Reemplazada(int32_t fila, const std::u16string& ruta);
  void Reemplaza_Simbolo(int32_t fila);
  void Reemplaza_Textos(int32_t fila);
  void Reemplaza_Imagen(int32_t fila);

  Listas_Empaquetado& listas_;
  Servicios_Reemplazo& servicios_;
  ContextoMensajes mensajes_;
  std::u16string Ruta_Trabajo_;
};

}  // namespace pic
