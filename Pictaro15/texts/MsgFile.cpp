/*
 * Reads a MsgFile.txt into three numbered text tables with 12 language columns each, and keeps
 * them in step with the file on disk. The file's bytes are decoded by their byte-order mark and
 * cut into lines. A Lector walks those lines: a section line chooses the table and language, and
 * each text line stores its trimmed text under its number through pon. Actualiza_MsgFile picks the
 * file: the page folder's, otherwise the program data folder's, which it creates empty when
 * missing. It reads again only when that file or its modification time differs from what
 * EstadoMsgFile remembers.
 */
#include "MsgFile.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

#include "AtomicFile.h"
#include "Cp1252.h"
#include "FileLimits.h"

namespace fs = std::filesystem;

namespace pic {

// ---- Tables ----

// The cells are made at the first text stored: a table that never receives one
// (no MsgFile.txt beside the page) costs nothing.
TablaTextosCNC::TablaTextosCNC(int32_t primero, int32_t ultimo) : primero_(primero), ultimo_(ultimo) {}

// Cells are laid out language by language: for help texts 1..255, language 2, number 10 gives
// 2*255 + 9 = 519. Callers check both ranges first.
std::size_t TablaTextosCNC::indice(int32_t idioma, int32_t numero) const {
  return static_cast<std::size_t>(idioma) * static_cast<std::size_t>(ultimo_ - primero_ + 1) +
         static_cast<std::size_t>(numero - primero_);
}

std::optional<std::u16string_view> TablaTextosCNC::texto(int32_t idioma, int32_t numero) const {
  if (idioma < 0 || idioma >= kIdiomasMsgFile || !contiene(numero)) return std::nullopt;
  // Before the first stored text there are no cells at all, so every lookup answers nothing
  // without indexing.
  if (con_texto_.empty()) return std::nullopt;
  const std::size_t i = indice(idioma, numero);
  if (!con_texto_[i]) return std::nullopt;
  return std::u16string_view(celdas_[i]);
}

void TablaTextosCNC::pon(int32_t idioma, int32_t numero, std::u16string texto) {
  if (idioma < 0 || idioma >= kIdiomasMsgFile || !contiene(numero)) return;
  // Only the one-character U+0000 text means "no text"; an empty string is stored as a real text.
  const bool sin_texto = texto.size() == 1 && texto[0] == u'\0';
  if (con_texto_.empty()) {
    // A "no text" arriving first needs no allocation, since every cell already reads as empty.
    if (sin_texto) return;
    // All columns are made at once, e.g. 12 * 9999 strings for the user texts.
    celdas_.resize(static_cast<std::size_t>(kIdiomasMsgFile) * static_cast<std::size_t>(ultimo_ - primero_ + 1));
    con_texto_.assign(celdas_.size(), 0);
  }
  const std::size_t i = indice(idioma, numero);
  if (sin_texto) {
    celdas_[i].clear();
    con_texto_[i] = 0;
    return;
  }
  celdas_[i] = std::move(texto);
  // A cell is listed again whenever it gains a text after having none, so vacia may visit it
  // twice, which only clears it twice.
  if (!con_texto_[i]) usadas_.push_back(i);
  con_texto_[i] = 1;
}

void TablaTextosCNC::vacia() {
  // Only the cells that ever received a text need clearing.
  for (std::size_t i : usadas_) {
    // Swapping with a fresh string frees the cell's storage; celdas_ keeps its size, so later
    // indexing stays in bounds.
    std::u16string().swap(celdas_[i]);
    con_texto_[i] = 0;
  }
  usadas_.clear();
}

void TextosCNC::vacia() {
  Textos_Usuario.vacia();
  Textos_Ayuda.vacia();
  Mensajes_OEM.vacia();
}

// ---- Reading ----

double Valor_Numerico(std::u16string_view t) {
  // Example: " -1 2.5x" skips the blank, takes the sign, builds 12, then adds 0.5 and stops at
  // 'x', giving -12.5. A second '.' also ends the number.
  std::size_t i = 0;
  auto salta_blancos = [&] {
    while (i < t.size() && (t[i] == u' ' || t[i] == u'\t')) ++i;
  };
  salta_blancos();
  bool negativo = false;
  if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) {
    negativo = t[i] == u'-';
    ++i;
  }
  double valor = 0;
  bool en_fraccion = false;
  double escala = 0.1;  // weight of the next fraction digit; may underflow to 0 on a long fraction
  for (; i < t.size(); ++i) {
    const char16_t c = t[i];
    if (c == u' ' || c == u'\t') continue;
    if (c >= u'0' && c <= u'9') {
      if (!en_fraccion) {
        valor = valor * 10 + (c - u'0');
      } else {
        valor += (c - u'0') * escala;
        escala /= 10;
      }
    } else if (c == u'.' && !en_fraccion) {
      en_fraccion = true;
    } else {
      break;
    }
  }
  return negativo ? -valor : valor;
}

namespace {

// The whole number nearest to `v` (halves to the even neighbour) when it lies
// in lo..hi; nothing otherwise, so a huge number never overflows its field.
std::optional<int32_t> Entero_En(double v, int32_t lo, int32_t hi) {
  // The negated comparison also rejects the infinity that a very long run of digits produces, so
  // the cast never sees an out-of-range value.
  const double r = std::nearbyint(v);
  if (!(r >= lo && r <= hi)) return std::nullopt;
  return static_cast<int32_t>(r);
}

enum class Seccion { Ninguna, Usuario, Ayuda, Oem };

struct Lector {
  TextosCNC& tablas;
  Seccion seccion = Seccion::Ninguna;
  int32_t idioma = -1;  // -1: a section whose language is out of range

  TablaTextosCNC* tabla() {
    switch (seccion) {
      case Seccion::Usuario: return &tablas.Textos_Usuario;
      case Seccion::Ayuda: return &tablas.Textos_Ayuda;
      case Seccion::Oem: return &tablas.Mensajes_OEM;
      default: return nullptr;
    }
  }

  void abre(Seccion s, std::u16string_view resto) {
    seccion = s;
    // ";[CO999995],3" gives language 3. "12" or no number gives -1, and that section's text lines
    // are dropped until the next section line.
    idioma = Entero_En(Valor_Numerico(resto), 0, kIdiomasMsgFile - 1).value_or(-1);
  }

  void linea(std::u16string_view l) {
    // Section prefixes contain digits, so only their missing "$" keeps a section line from reading
    // as a text line.
    if (Es_Linea_Texto(l)) {
      TablaTextosCNC* t = tabla();
      if (!t || idioma < 0) return;
      // ";12 $Hola" gives 12 after rounding. Numbers outside the current table are dropped.
      const auto numero = Entero_En(Numero_Linea_Texto(l), t->primero(), t->ultimo());
      if (!numero) return;
      // Es_Linea_Texto guaranteed a "$", so find cannot fail here. Only spaces are trimmed, not
      // tabs.
      std::u16string_view texto = l.substr(l.find(u'$') + 1);
      while (!texto.empty() && texto.front() == u' ') texto.remove_prefix(1);
      while (!texto.empty() && texto.back() == u' ') texto.remove_suffix(1);
      t->pon(idioma, *numero, std::u16string(texto));
      return;
    }
    if (l.starts_with(kSeccionUsuario)) return abre(Seccion::Usuario, l.substr(kSeccionUsuario.size()));
    if (l.starts_with(kSeccionAyuda)) return abre(Seccion::Ayuda, l.substr(kSeccionAyuda.size()));
    if (l.starts_with(kSeccionOEM)) return abre(Seccion::Oem, l.substr(kSeccionOEM.size()));
    // Any other line, ";;" and the header included, closes the section. Later text lines are
    // ignored until a section line opens a new one.
    seccion = Seccion::Ninguna;
  }
};

}  // namespace

bool Es_Linea_Texto(std::u16string_view l) {
  if (l.empty() || l[0] != u';') return false;
  for (std::size_t i = 1; i < l.size(); ++i) {
    // Only the first digit after the ";" matters, and a "$" must appear somewhere after it.
    if (l[i] >= u'0' && l[i] <= u'9') return l.find(u'$', i + 1) != std::u16string_view::npos;
  }
  return false;
}

double Numero_Linea_Texto(std::u16string_view l) {
  const std::size_t dolar = l.find(u'$');
  if (l.empty() || dolar == std::u16string_view::npos) return 0;
  return Valor_Numerico(l.substr(1, dolar - 1));
}

std::u16string Decodifica_Texto(std::string_view bytes) {
  if (bytes.starts_with("\xFF\xFE")) return px::utf16le_decode(bytes.substr(2));
  if (bytes.starts_with("\xEF\xBB\xBF")) return px::utf8_to_utf16(bytes.substr(3));
  return px::cp1252_decode(bytes);
}

void Lee_MsgFile_Datos(TextosCNC& tablas, std::string_view bytes) {
  // Clearing first makes a read replace the tables rather than merge into them.
  tablas.vacia();
  const std::u16string texto = Decodifica_Texto(bytes);
  Lector lector{tablas};
  Recorre_Lineas(texto, [&lector](std::u16string_view l) { lector.linea(l); });
}

void Lee_MsgFile(TextosCNC& tablas, const fs::path& ruta) {
  tablas.vacia();
  if (ruta.empty()) return;
  // A file over the size limit, or one that cannot be read, leaves the tables empty from the vacia
  // above.
  const auto bytes = px::read_whole_file(ruta, px::limits::kTextsFile);
  if (bytes) Lee_MsgFile_Datos(tablas, *bytes);
}

// ---- Locating and refreshing ----

namespace {

// Only ASCII letters are folded; every other byte must match exactly.
bool Iguales_Sin_Mayusculas(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// Writes a file holding one empty line, through a temporary file renamed into
// place, creating the folder when needed.
bool Crea_MsgFile_Vacio(const fs::path& ruta) {
  std::error_code ec;
  // A folder that cannot be made is ignored here; the write then fails and reports it.
  if (ruta.has_parent_path()) fs::create_directories(ruta.parent_path(), ec);
  return px::write_file_atomic(ruta.string(), "\r\n");
}

void Lee_Y_Recuerda(EstadoMsgFile& e, const std::optional<fs::path>& archivo) {
  // The time is forgotten first, so if it cannot be read later, the next Actualiza_MsgFile reads
  // the file again.
  e.Fecha_MsgFile.reset();
  e.Archivo_MsgFile.clear();
  if (!archivo) {
    e.tablas.vacia();
    return;
  }
  std::error_code ec;
  const auto fecha = fs::last_write_time(*archivo, ec);  // taken before reading: a change while reading is seen next time
  e.Archivo_MsgFile = *archivo;
  Lee_MsgFile(e.tablas, *archivo);
  if (!ec) e.Fecha_MsgFile = fecha;
}

}  // namespace

std::optional<fs::path> Busca_Archivo(const fs::path& ruta) {
  if (ruta.empty()) return std::nullopt;
  std::error_code ec;
  // The exact name wins before any folder scan.
  if (fs::is_regular_file(ruta, ec)) return ruta;
  const fs::path carpeta = ruta.has_parent_path() ? ruta.parent_path() : fs::path(".");
  const std::string nombre = ruta.filename().string();
  if (nombre.empty()) return std::nullopt;
  fs::directory_iterator it(carpeta, ec), fin;
  // A failed read of the folder or of an entry's type sets ec and ends the scan with no match.
  for (; !ec && it != fin; it.increment(ec)) {
    if (Iguales_Sin_Mayusculas(it->path().filename().string(), nombre) && fs::is_regular_file(it->path(), ec))
      return it->path();
  }
  return std::nullopt;
}

std::optional<fs::path> Busca_Archivo_Pagina(const fs::path& ruta, px::FolderIndex* indice) {
  if (ruta.empty() || !ruta.has_filename()) return std::nullopt;
  const fs::path carpeta = ruta.parent_path();
  const std::string nombre = ruta.filename().string();
  // With an index, every name in the same folder shares one listing.
  if (indice) return indice->find(carpeta, nombre);
  return px::find_in_folder(carpeta, nombre);
}

void Actualiza_MsgFile(EstadoMsgFile& e) {
  // The page folder's file is one a document names; the program's own is not.
  const bool propio = !e.Carpeta_Programa.empty() && e.Ruta_MsgFile.parent_path() == e.Carpeta_Programa;
  auto archivo = propio ? Busca_Archivo(e.Ruta_MsgFile) : Busca_Archivo_Pagina(e.Ruta_MsgFile);
  if (!archivo) {
    // This branch always reads. With no program folder the path stays empty, nothing is created,
    // and every table ends up empty.
    e.Ruta_MsgFile = e.Carpeta_Programa.empty() ? fs::path() : e.Carpeta_Programa / "MsgFile.txt";
    archivo = Busca_Archivo(e.Ruta_MsgFile);
    if (!archivo && !e.Ruta_MsgFile.empty() && Crea_MsgFile_Vacio(e.Ruta_MsgFile)) archivo = e.Ruta_MsgFile;
    Lee_Y_Recuerda(e, archivo);
    return;
  }
  // Switching files, or having no remembered time, forces a read.
  if (!e.Fecha_MsgFile || *archivo != e.Archivo_MsgFile) {
    Lee_Y_Recuerda(e, archivo);
    return;
  }
  std::error_code ec;
  const auto fecha = fs::last_write_time(*archivo, ec);
  if (ec) return;  // the time cannot be read: keep the tables as they are
  // Any difference, earlier or later, counts as a change.
  if (fecha != *e.Fecha_MsgFile) Lee_Y_Recuerda(e, archivo);
}

fs::path Carpeta_Datos_Programa(const fs::path& carpeta_ejecutable) {
  // access checks writability for the real user id.
  if (!carpeta_ejecutable.empty() && ::access(carpeta_ejecutable.c_str(), W_OK) == 0) return carpeta_ejecutable;
  if (const auto datos = Carpeta_Datos_Usuario()) return *datos / "Pictaro15";
  return carpeta_ejecutable;
}

std::optional<fs::path> Carpeta_Datos_Usuario() {
  // A relative XDG_DATA_HOME is ignored and the HOME default is used instead.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg);
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local" / "share";
  return std::nullopt;
}

}  // namespace pic
