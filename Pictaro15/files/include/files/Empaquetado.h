// Packing the open document for transfer: the document file, the symbol
// files and images it uses (nested symbols included) and the page folder's
// texts file are copied into a new folder under the exchange folder. The run
// reaches the document, its saves, the dialogs, the packing notice and the
// file operations' windows through `Huesped_Empaquetado`; no windows here.
#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "FileOpHost.h"
#include "Mensajes.h"
#include "files/Reemplazo_Empaquetado.h"
#include "files/SHFileOp.h"

namespace pic {

// What packing reads of an entity: its group (0 to 299 an inserted symbol of
// that number, 300 the page's own) and the symbol file it came from.
struct Referencia_Entidad {
  int16_t Grupo = 300;
  int16_t Numero_Simbolo = 0;
};

// What packing reads of a widget: its kind (2 static, 4 button, 6
// multi-static), its content kind (1 symbol, 2 image) and its four texts.
struct Referencia_Widget {
  int32_t Tipo = 0;
  int32_t Grafico = 0;
  std::u16string NTexto, NTextoOn, NImagen, NImagenOn;
};

// The references of one document: entities for pages and symbols, widgets
// for widget pages.
struct Referencias_Documento {
  std::vector<Referencia_Entidad> entidades;
  std::vector<Referencia_Widget> widgets;
};

// Symbol numbers a static's or button's text names: a whole number from 0
// to 32767 (blanks, a sign and a zero fraction allowed); nothing otherwise.
std::optional<int16_t> Numero_Simbolo_Widget(std::u16string_view texto);

// The entries of a multi-static list that are used, in order: the list is
// split at ";" into at most 10 entries; a symbol entry is used when it reads
// as a whole number from 1 to 32767, an image entry when it is not empty.
std::vector<int16_t> Simbolos_Lista(std::u16string_view lista);
std::vector<std::u16string> Imagenes_Lista(std::u16string_view lista);

// An image name that may not form a path: one holding "/", "\" or NUL, or
// "." or "..".
bool Nombre_Imagen_Inseguro(std::u16string_view nombre);

// Sorts referenced files into the found and missing lists of a run. Each
// symbol file is read once per run; a symbol that cannot be read is reported
// (message 38 with its path) once and neither listed nor followed.
class Clasificacion_Empaquetado {
 public:
  Clasificacion_Empaquetado(Listas_Empaquetado& listas, Lector_Simbolos& lector, ContextoMensajes mensajes,
                            std::u16string Ruta_Trabajo);

  // The file at `ruta` (a formed path in the working folder): missing under
  // its upper-cased name with `ruta` as item, or found as the file on disk
  // under any letter case; a symbol's nested symbols followed unless listed.
  // A file whose key is packed already from another file is listed missing
  // with its own path, so the user sees it.
  void Agrega_Archivo_Empaquetado(const std::u16string& ruta);
  // A symbol by number, an image by the name stored (an empty name names no
  // file; an unsafe one is listed missing under itself, upper-cased).
  void Agrega_Simbolo(int32_t numero);
  void Agrega_Imagen(std::u16string_view nombre);

  // How many times each symbol file was read (its path on disk).
  const std::map<std::u16string, int32_t>& Lecturas() const { return lecturas_; }

 private:
  Listas_Empaquetado& listas_;
  Lector_Simbolos& lector_;
  ContextoMensajes mensajes_;
  std::u16string Ruta_Trabajo_;
  std::map<std::u16string, std::optional<std::vector<int16_t>>> leidos_;
  std::map<std::u16string, int32_t> lecturas_;
  px::FolderIndex indice_;  // the working folder read once per run
};

// Passes every file the references name to the classification: mode 1 the
// widgets (widget pages), mode 2 the entities (pages and symbols); any other
// mode nothing. Entities of a symbol numbered 500 or more name no file.
void Recoge_Archivos_Referenciados(int16_t modo, const Referencias_Documento& refs,
                                   Clasificacion_Empaquetado& clasificacion);

// The packing folder's base name of a document file name: kind + "_" + name
// upper-cased + "_FILES" (001.pan gives PAN_001.PAN_FILES).
std::u16string Nombre_Base_Empaquetado(std::u16string_view nombre_documento);

// Everything the run reaches outside itself.
class Huesped_Empaquetado : public Lector_Simbolos {
 public:
  // The open document's path ("PAN", "SIM", "WGD", "DEF" or "DXF" untitled),
  // read anew at every step (a save changes it).
  virtual std::u16string Ruta_Documento() = 0;
  virtual bool Documento_Guardado() = 0;
  virtual void Pon_NumPadreAnt(const std::u16string& ruta) = 0;
  virtual std::u16string Ruta_Trabajo() = 0;
  virtual std::u16string Ruta_Intercambio() = 0;
  virtual std::u16string Ruta_MsgFile() = 0;
  // The message box, the language and the document as they are now.
  virtual ContextoMensajes Mensajes() = 0;

  // Save As: true when written. Save: 1 written, anything else not.
  virtual bool Guardar_Como() = 0;
  virtual int16_t Guarda_archivo() = 0;

  // The references of the document in memory, and those of the file stored
  // at `ruta`, read apart from the document (nothing when unreadable).
  virtual Referencias_Documento Referencias() = 0;
  virtual std::optional<Referencias_Documento> Referencias_Guardadas(const std::u16string& ruta) = 0;

  // The texts file's naming dialog ("" cancelled) and the resolve dialog.
  virtual std::u16string frmRenombraTextFile(std::u16string_view nombre) = 0;
  virtual void frmReemplazarEMP(Listas_Empaquetado& listas) = 0;
  // The packing notice's text, painted at once.
  virtual void Texto_Aviso(std::u16string_view texto) = 0;

  // The file operations' windows and their owner.
  virtual px::ConfirmHost& Confirmacion() = 0;
  virtual px::ProgressHost& Progreso() = 0;
  virtual px::WindowHandle Ventana() = 0;

  // Whether anything (file, folder, link) is at `ruta`.
  virtual bool Existe(const std::filesystem::path& ruta);
};

// How a run ended.
enum class Fin_Empaquetado {
  Completado,       // message 45
  Incompleto,       // packed without the files the user left unreplaced: message 75
  Cancelado,        // by the user, no message
  No_Guardado,      // message 35
  Sin_Principal,    // message 39
  Error_Copia,      // message 44
};

// The packing run. Every outcome is reported to the user; the lists live for
// the run only.
Fin_Empaquetado Empaqueta_Pantalla(Huesped_Empaquetado& huesped);

}  // namespace pic
