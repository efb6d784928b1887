// Writing the page folder's MsgFile.txt: by conversion of the old single-
// language text files (one of user texts, one of help texts) or by import of
// a ready file. The format itself (header, sections, text lines, decoding) is
// the texts library's (MsgFile.h); this file builds the file the conversion
// writes and reads the old files.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "Mensajes.h"
#include "files/SHFileOp.h"

namespace pic {

// The two kinds of old text file; their line rules differ.
enum class TipoTextosAntiguos { Usuario, Ayuda };

enum class LecturaTextos {
  Correcta,      // the block holds the file's text lines
  Error_Formato, // a line fits no rule of its kind of file
  Ilegible,      // the file cannot be read
};

// Reads the bytes of an old text file (FF FE: UTF-16LE, EF BB BF: UTF-8, else
// Windows-1252) into `bloque`: its text lines exactly as they stand, CR LF
// between them. A text line numbered above 256 ends the reading; it and the
// later lines are left out.
LecturaTextos Lee_Textos_Antiguos_Datos(std::string_view bytes, TipoTextosAntiguos tipo, std::u16string& bloque);

// The same from a file.
LecturaTextos Lee_Textos_Antiguos(const std::filesystem::path& ruta, TipoTextosAntiguos tipo,
                                  std::u16string& bloque);

// The whole MsgFile.txt the conversion writes, as text: the header, then 60
// sections (PLCMSG, PLCERR, CO999994, CO999995, OEMMSG, each for languages 0
// to 11), the help block in CO999994 and the user block in CO999995 of
// language `columna`, every other body one empty line, CR LF line ends and
// one more CR LF at the end.
std::u16string Compone_MsgFile(std::u16string_view usuario, std::u16string_view ayuda, int32_t columna);

// The bytes of a text: Windows-1252 when every character has a byte there,
// otherwise UTF-16LE after FF FE, so no character is lost.
std::string Codifica_MsgFile(std::u16string_view texto);

// Results of Escribe_MsgFile.
inline constexpr int16_t kMsgFileEscrito = 0;
inline constexpr int16_t kMsgFileRechazado = 1;  // No to message 56: nothing written
inline constexpr int16_t kMsgFileFallido = 2;    // the write failed: the old file as it was

// Writes the converted file into `carpeta`. When the folder holds a text file
// (MsgFile.txt, or the same name in another letter case) message 56 asks
// first, and that file is the one replaced, through a temporary file renamed
// over it; a read-only file is made writable for its owner first (and made
// read-only again when the write fails).
int16_t Escribe_MsgFile(const ContextoMensajes& ctx, std::u16string_view usuario, std::u16string_view ayuda,
                        int32_t columna, const std::filesystem::path& carpeta);

// The conversion dialog's members and its chosen language.
struct DatosConversion {
  std::filesystem::path Ruta_Wgtexto;  // old user-text file; empty: none
  std::filesystem::path Ruta_999994;   // old help-text file; empty: none
  std::filesystem::path Ruta_pag;      // the page folder
  std::filesystem::path Ruta_Msg;      // the file to import
  int32_t Idioma = 0;                  // column 0..11 of the converted texts
};

// Results of Convierte_Textos.
inline constexpr int16_t kConversionHecha = 0;
inline constexpr int16_t kErrorTextosUsuario = 1;   // format error in the user file
inline constexpr int16_t kErrorTextosAyuda = 2;     // format error in the help file
inline constexpr int16_t kErrorImportacion = 11;    // the copy failed (message 59 shown)
inline constexpr int16_t kConversionRechazada = 12; // No to message 56
inline constexpr int16_t kErrorArchivoTextos = 13;  // a file could not be read or written

// Option 0 converts the old files into the page folder's text file; option 1
// copies Ruta_Msg over the folder's text file (in whatever letter case it
// has, else as MsgFile.txt) with a default file operation; any other option
// does nothing and gives 0. Nothing is ever left half written.
int16_t Convierte_Textos(int16_t opcion, const DatosConversion& datos, const ContextoMensajes& ctx,
                         ServiciosOperacion operaciones);

// A path for a label: whole when it has at most `limite` characters (a
// surrogate pair counts as one), else its first 15 characters, " ... " and its
// last 20.
std::u16string Abrevia_Ruta(std::u16string_view ruta, int16_t limite);

// The old text files of a folder: the user-text file (the first of
// "Wgtexto.txt", "999995.pim", "999995.pit") and the help-text file (the first
// of "999994.pim", "999994.pit"), each found by its exact name, then in any
// letter case.
struct TextosAntiguos {
  std::optional<std::filesystem::path> usuario;
  std::optional<std::filesystem::path> ayuda;
};
TextosAntiguos Busca_Textos_Antiguos(const std::filesystem::path& carpeta);

}  // namespace pic
