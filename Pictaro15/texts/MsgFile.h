// The CNC text tables of the page folder, read from its MsgFile.txt: user
// texts 1..9999, help texts 1..255 and OEM messages 0..511, each in the 12
// languages of the file (0 English, 1 Spanish, ... 11 Russian). A cell holds
// a text or nothing; an empty text is a text. The tables are read again when
// the file's modification time changes.
#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "FolderIndex.h"

namespace pic {

inline constexpr int32_t kIdiomasMsgFile = 12;

// ---- The format of MsgFile.txt, shared by its reader and its writer ----

// The first line the conversion writes; it carries no data.
inline constexpr std::u16string_view kCabeceraMsgFile = u"%MSGFILE (CONVERTED FROM OLD FORMAT TEXTS)    ,MX--,";

// Section line prefixes; the language number (0..11, decimal) follows them.
inline constexpr std::u16string_view kSeccionPLCMSG = u";[PLCMSG],";      // written empty, not read
inline constexpr std::u16string_view kSeccionPLCERR = u";[PLCERR],";      // written empty, not read
inline constexpr std::u16string_view kSeccionAyuda = u";[CO999994],";     // help texts
inline constexpr std::u16string_view kSeccionUsuario = u";[CO999995],";   // user texts
inline constexpr std::u16string_view kSeccionOEM = u";[OEMMSG],";         // OEM messages
// In the order the conversion writes them.
inline constexpr std::array<std::u16string_view, 5> kSeccionesMsgFile = {
    kSeccionPLCMSG, kSeccionPLCERR, kSeccionAyuda, kSeccionUsuario, kSeccionOEM};
// Closes a section.
inline constexpr std::u16string_view kFinSeccion = u";;";

// A text line: ";" first, a digit somewhere after it and a "$" after that digit.
bool Es_Linea_Texto(std::u16string_view linea);

// The number of a text line as the reader takes it: Valor_Numerico of the
// characters between the ";" and the first "$".
double Numero_Linea_Texto(std::u16string_view linea);

// The characters of a text file's bytes: UTF-16LE after FF FE (an odd last
// byte dropped), UTF-8 after EF BB BF, otherwise Windows-1252.
std::u16string Decodifica_Texto(std::string_view bytes);

// Calls `f` with every line of `texto`; lines end at CR LF, LF or CR, and an
// end at the very end of the text opens no further line.
template <class F>
void Recorre_Lineas(std::u16string_view texto, F&& f) {
  std::size_t inicio = 0;
  while (inicio < texto.size()) {
    std::size_t fin = texto.find_first_of(u"\r\n", inicio);
    if (fin == std::u16string_view::npos) fin = texto.size();
    f(texto.substr(inicio, fin - inicio));
    if (fin < texto.size() && texto[fin] == u'\r' && fin + 1 < texto.size() && texto[fin + 1] == u'\n') ++fin;
    inicio = fin + 1;
  }
}

// One table: numbers primero..ultimo, 12 language columns.
class TablaTextosCNC {
 public:
  TablaTextosCNC(int32_t primero, int32_t ultimo);

  int32_t primero() const { return primero_; }
  int32_t ultimo() const { return ultimo_; }
  bool contiene(int32_t numero) const { return numero >= primero_ && numero <= ultimo_; }

  // The text of a number in a language (0..11), or nothing when the file gave
  // none (also for a language or number outside the table).
  std::optional<std::u16string_view> texto(int32_t idioma, int32_t numero) const;

  // Stores a text; the one-character text U+0000 stands for "no text".
  // Numbers and languages outside the table are ignored.
  void pon(int32_t idioma, int32_t numero, std::u16string texto);

  // Every cell back to "no text".
  void vacia();

 private:
  std::size_t indice(int32_t idioma, int32_t numero) const;

  int32_t primero_;
  int32_t ultimo_;
  std::vector<std::u16string> celdas_;
  std::vector<uint8_t> con_texto_;
  std::vector<std::size_t> usadas_;  // cells that received a text since the last vacia()
};

struct TextosCNC {
  TablaTextosCNC Textos_Usuario{1, 9999};  // section ";[CO999995],"
  TablaTextosCNC Textos_Ayuda{1, 255};     // section ";[CO999994],"
  TablaTextosCNC Mensajes_OEM{0, 511};     // section ";[OEMMSG],"

  void vacia();
};

// Resets the tables and fills them from the bytes of a MsgFile.txt, decoded by
// Decodifica_Texto. Lines that fit no rule, and numbers or languages out of
// range, are passed over.
void Lee_MsgFile_Datos(TextosCNC& tablas, std::string_view bytes);

// Resets the tables and fills them from the file at `ruta`. An empty path, a
// missing or unreadable file, or anything but a regular file leaves every cell
// without text.
void Lee_MsgFile(TextosCNC& tablas, const std::filesystem::path& ruta);

// The numeric value at the start of a text as the file's numbers are read:
// optional sign, digits and a decimal fraction, blanks and tabs among them
// ignored; anything else ends the number; no number reads as 0.
double Valor_Numerico(std::u16string_view texto);

// The state of the text file in use.
struct EstadoMsgFile {
  TextosCNC tablas;
  std::filesystem::path Ruta_MsgFile;                        // the text file in use
  std::filesystem::path Archivo_MsgFile;                     // the file last read (Ruta_MsgFile as found on disk)
  std::optional<std::filesystem::file_time_type> Fecha_MsgFile;  // its time at that read; empty: read next time
  std::filesystem::path Carpeta_Programa;                    // writable program data folder
};

// Makes the tables reflect the current text file. A file in a page folder is
// looked up with `Busca_Archivo_Pagina` (the program data folder's own file
// with `Busca_Archivo`). When no file exists at Ruta_MsgFile, Ruta_MsgFile becomes Carpeta_Programa/MsgFile.txt, created
// holding one empty line when missing; when that cannot be created every cell
// is left without text. Otherwise the file is read when no time is remembered,
// when it is another file than the one last read, or when its modification
// time differs from the remembered one; else nothing is read.
void Actualiza_MsgFile(EstadoMsgFile& estado);

// The file at `ruta`, looked up by its exact name first and then by a
// case-insensitive match of the name in its folder; only regular files count.
std::optional<std::filesystem::path> Busca_Archivo(const std::filesystem::path& ruta);

// A file a document names (a symbol, an image, the page folder's texts file)
// at `ruta`: found as `Busca_Archivo` finds it, but a symbolic link counts only
// when its target lies inside the file's folder. With `indice` the folder is
// read once for every name looked up through it (px::FolderIndex).
std::optional<std::filesystem::path> Busca_Archivo_Pagina(const std::filesystem::path& ruta,
                                                          px::FolderIndex* indice = nullptr);

// The program's writable data folder: the program's own folder when files can
// be written there, otherwise $XDG_DATA_HOME/Pictaro15 (or ~/.local/share/Pictaro15).
std::filesystem::path Carpeta_Datos_Programa(const std::filesystem::path& carpeta_ejecutable);

// The user's data folder: $XDG_DATA_HOME when it is an absolute path, else
// ~/.local/share; nothing without either.
std::optional<std::filesystem::path> Carpeta_Datos_Usuario();

}  // namespace pic
