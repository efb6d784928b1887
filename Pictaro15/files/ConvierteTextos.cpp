/*
 * Turns the old user and help text files into the page folder's MsgFile.txt, or imports a ready
 * one. Each old file is decoded, split into lines and sorted line by line: text lines are joined
 * with CRLF into a block, a line of no known form fails the whole file, and a numbered line above
 * kNumeroMaximo ends the reading. Compone_MsgFile places the two blocks in one language column of
 * the section layout, Codifica_MsgFile picks the bytes, and Escribe_MsgFile asks before it
 * replaces a file that is already there. Convierte_Textos runs either path by option; Abrevia_Ruta
 * and Busca_Textos_Antiguos serve the dialog's labels and default paths.
 */
#include "files/ConvierteTextos.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "AtomicFile.h"
#include "Cp1252.h"
#include "FileLimits.h"
#include "MsgFile.h"

namespace fs = std::filesystem;

namespace pic {

namespace {

constexpr int16_t kMensajeReemplazar = 56;
constexpr int16_t kMensajeErrorCopia = 59;
constexpr int32_t kNumeroMaximo = 256;  // a text line above it ends the reading of an old file
constexpr std::u16string_view kFinLinea = u"\r\n";

// Ninguno is no number at all, Dentro is a number up to kNumeroMaximo, and Encima is one above it.
enum class Rango_Numero { Ninguno, Dentro, Encima };

// The number of an old text line: blanks and tabs around, an optional sign,
// one or more decimal digits and nothing else. A subset of what Valor_Numerico
// reads, so the reader of the written file sees the same number.
Rango_Numero Numero_Antiguo(std::u16string_view s) {
  auto blanco = [](char16_t c) { return c == u' ' || c == u'\t'; };
  while (!s.empty() && blanco(s.front())) s.remove_prefix(1);
  while (!s.empty() && blanco(s.back())) s.remove_suffix(1);
  // A negative number is never Encima: "-300" and "300" both clamp to 257, but only "300" ends the
  // reading.
  bool negativo = false;
  if (!s.empty() && (s.front() == u'+' || s.front() == u'-')) {
    negativo = s.front() == u'-';
    s.remove_prefix(1);
  }
  if (s.empty()) return Rango_Numero::Ninguno;
  int32_t valor = 0;  // held at kNumeroMaximo + 1 once above: any number of digits
  for (char16_t c : s) {
    if (c < u'0' || c > u'9') return Rango_Numero::Ninguno;
    valor = std::min(valor * 10 + (c - u'0'), kNumeroMaximo + 1);
  }
  return !negativo && valor > kNumeroMaximo ? Rango_Numero::Encima : Rango_Numero::Dentro;
}

// "*;*#*$*": a ";", after it a digit and after that digit a "$".
bool Forma_Texto_Usuario(std::u16string_view l) {
  // Example: ";12$hola" has the ";" at 0, the digit at 1 and a "$" after it, so it matches; "12;$"
  // has no digit after the ";".
  const std::size_t punto_coma = l.find(u';');
  if (punto_coma == std::u16string_view::npos) return false;
  const std::size_t cifra = l.find_first_of(u"0123456789", punto_coma + 1);
  return cifra != std::u16string_view::npos && l.find(u'$', cifra + 1) != std::u16string_view::npos;
}

// Texto adds the line to the block, Salta passes it over, Error fails the whole file and Fin stops
// the reading without error.
enum class Clase { Texto, Salta, Error, Fin };

// A line of the text form: its number decides. Only a line that begins with
// ";" is one the reader of MsgFile.txt takes as a text line, so any other is
// an error rather than a line copied and never read.
Clase Clase_Texto(std::u16string_view l) {
  const std::size_t dolar = l.find(u'$');
  // The number lies between the first character and the first "$": ";12$hola" reads "12" and is a
  // text line, ";300$x" is Fin, and ";$x" is an error.
  const Rango_Numero n = dolar == 0 ? Rango_Numero::Ninguno : Numero_Antiguo(l.substr(1, dolar - 1));
  if (n == Rango_Numero::Ninguno || !Es_Linea_Texto(l)) return Clase::Error;
  return n == Rango_Numero::Encima ? Clase::Fin : Clase::Texto;
}

Clase Clase_Usuario(std::u16string_view l) {
  if (Forma_Texto_Usuario(l)) return Clase_Texto(l);
  // A user file line of another form is skipped when it is empty or holds ";;" or "%" anywhere; a
  // help file line is skipped only when it starts with them.
  const bool salta = l.empty() || l.find(u";;") != std::u16string_view::npos || l.find(u'%') != std::u16string_view::npos;
  return salta ? Clase::Salta : Clase::Error;
}

Clase Clase_Ayuda(std::u16string_view l) {
  if (Es_Linea_Texto(l)) return Clase_Texto(l);
  const bool salta = l.empty() || l.starts_with(u";;") || l.starts_with(u"%");
  return salta ? Clase::Salta : Clase::Error;
}

std::u16string Numero_Texto(int32_t n) {
  const std::string s = std::to_string(n);
  return std::u16string(s.begin(), s.end());
}

fs::path Ruta_MsgFile_De(const fs::path& carpeta) {
  const fs::path pedido = carpeta / "MsgFile.txt";
  return Busca_Archivo(pedido).value_or(pedido);
}

}  // namespace

// Lines after a Fin line are never looked at, so a malformed line after it does not fail the file.
LecturaTextos Lee_Textos_Antiguos_Datos(std::string_view bytes, TipoTextosAntiguos tipo, std::u16string& bloque) {
  bloque.clear();
  const std::u16string texto = Decodifica_Texto(bytes);
  bool error = false, fin = false;
  Recorre_Lineas(texto, [&](std::u16string_view l) {
    if (error || fin) return;
    switch (tipo == TipoTextosAntiguos::Usuario ? Clase_Usuario(l) : Clase_Ayuda(l)) {
      case Clase::Texto:
        if (!bloque.empty()) bloque += kFinLinea;
        bloque += l;
        break;
      case Clase::Salta: break;
      case Clase::Error: error = true; break;
      case Clase::Fin: fin = true; break;
    }
  });
  // On error the caller gets an empty block, never the lines read before the bad one.
  if (error) {
    bloque.clear();
    return LecturaTextos::Error_Formato;
  }
  return LecturaTextos::Correcta;
}

LecturaTextos Lee_Textos_Antiguos(const fs::path& ruta, TipoTextosAntiguos tipo, std::u16string& bloque) {
  bloque.clear();
  const auto bytes = px::read_whole_file(ruta, px::limits::kTextsFile);
  // A missing file, one that cannot be read and one above the texts size limit all count as
  // unreadable.
  if (!bytes) return LecturaTextos::Ilegible;
  return Lee_Textos_Antiguos_Datos(*bytes, tipo, bloque);
}

std::u16string Compone_MsgFile(std::u16string_view usuario, std::u16string_view ayuda, int32_t columna) {
  std::u16string t;
  t.reserve(1300 + usuario.size() + ayuda.size());
  t += kCabeceraMsgFile;
  t += kFinLinea;
  // Example: with column 2, the block goes only under the section name followed by "2"; the other
  // language slots get an empty line. A column outside 0..kIdiomasMsgFile-1 writes no block at
  // all.
  for (std::u16string_view seccion : kSeccionesMsgFile) {
    for (int32_t idioma = 0; idioma < kIdiomasMsgFile; ++idioma) {
      t += seccion;
      t += Numero_Texto(idioma);
      t += kFinLinea;
      if (idioma == columna && seccion == kSeccionAyuda) t += ayuda;
      if (idioma == columna && seccion == kSeccionUsuario) t += usuario;
      t += kFinLinea;
      t += kFinSeccion;
      t += kFinLinea;
    }
  }
  t += kFinLinea;
  return t;
}

std::string Codifica_MsgFile(std::u16string_view texto) {
  // One character outside code page 1252 turns the whole file into UTF-16LE with its byte order
  // mark; otherwise each character is one byte.
  for (char16_t c : texto)
    if (!px::unicode_to_cp1252(c)) return "\xFF\xFE" + px::utf16le_encode(texto);
  return px::cp1252_encode(texto);
}

int16_t Escribe_MsgFile(const ContextoMensajes& ctx, std::u16string_view usuario, std::u16string_view ayuda,
                        int32_t columna, const fs::path& carpeta) {
  const std::string bytes = Codifica_MsgFile(Compone_MsgFile(usuario, ayuda, columna));
  const fs::path pedido = carpeta / "MsgFile.txt";
  const auto existente = Busca_Archivo(pedido);
  // A file found under the requested name is replaced in place under the name it has; with none,
  // the new file takes the requested name.
  if (!existente) return px::write_file_atomic(pedido.string(), bytes) ? kMsgFileEscrito : kMsgFileFallido;

  if (Muestra_Mensaje(ctx, kMensajeReemplazar) != px::kResultYes) return kMsgFileRechazado;
  // A read-only file is replaced too: its owner may write it again first.
  std::error_code ec;
  const fs::perms antes = fs::status(*existente, ec).permissions();
  const bool sin_escritura = !ec && (antes & fs::perms::owner_write) == fs::perms::none;
  if (sin_escritura) fs::permissions(*existente, fs::perms::owner_write, fs::perm_options::add, ec);
  if (px::write_file_atomic(existente->string(), bytes)) return kMsgFileEscrito;
  // Only a failed write restores the old permissions; after a successful one the owner keeps write
  // permission.
  if (sin_escritura) fs::permissions(*existente, antes, fs::perm_options::replace, ec);
  return kMsgFileFallido;
}

int16_t Convierte_Textos(int16_t opcion, const DatosConversion& d, const ContextoMensajes& ctx,
                         ServiciosOperacion operaciones) {
  if (opcion == 0) {
    std::u16string usuario, ayuda;
    // An empty path leaves that block empty, so the file still gets written with only the other
    // block.
    if (!d.Ruta_Wgtexto.empty()) {
      const auto r = Lee_Textos_Antiguos(d.Ruta_Wgtexto, TipoTextosAntiguos::Usuario, usuario);
      if (r == LecturaTextos::Error_Formato) return kErrorTextosUsuario;
      if (r == LecturaTextos::Ilegible) return kErrorArchivoTextos;
    }
    if (!d.Ruta_999994.empty()) {
      const auto r = Lee_Textos_Antiguos(d.Ruta_999994, TipoTextosAntiguos::Ayuda, ayuda);
      if (r == LecturaTextos::Error_Formato) return kErrorTextosAyuda;
      if (r == LecturaTextos::Ilegible) return kErrorArchivoTextos;
    }
    switch (Escribe_MsgFile(ctx, usuario, ayuda, d.Idioma, d.Ruta_pag)) {
      case kMsgFileEscrito: return kConversionHecha;
      case kMsgFileRechazado: return kConversionRechazada;
      default: return kErrorArchivoTextos;
    }
  }
  if (opcion == 1) {
    // The copy lands on the page folder's existing MsgFile.txt when one is found, under its
    // current name.
    CSHFileOp op(operaciones);
    op.ClearSourceFiles();
    op.ClearDestFiles();
    op.AddSourceFile(d.Ruta_Msg);
    op.AddDestFile(Ruta_MsgFile_De(d.Ruta_pag));
    if (op.CopyFiles()) return kConversionHecha;
    Muestra_Mensaje(ctx, kMensajeErrorCopia);
    return kErrorImportacion;
  }
  // Any other option counts as done without touching a file.
  return kConversionHecha;
}

std::u16string Abrevia_Ruta(std::u16string_view ruta, int16_t limite) {
  // Where each character starts (a surrogate pair is one character).
  std::vector<std::size_t> inicios;
  for (std::size_t i = 0; i < ruta.size(); ++i) {
    const bool segunda = ruta[i] >= 0xDC00 && ruta[i] < 0xE000 && i > 0 && ruta[i - 1] >= 0xD800 && ruta[i - 1] < 0xDC00;
    if (!segunda) inicios.push_back(i);
  }
  // Example: limit 30 and a path of 40 characters gives characters 0 to 14, " ... ", then
  // characters 20 to 39.
  const std::size_t n = inicios.size();
  if (static_cast<int64_t>(n) <= limite) return std::u16string(ruta);
  const std::size_t cabeza = n > 15 ? inicios[15] : ruta.size();
  const std::size_t cola = n > 20 ? inicios[n - 20] : 0;
  return std::u16string(ruta.substr(0, cabeza)) + u" ... " + std::u16string(ruta.substr(cola));
}

TextosAntiguos Busca_Textos_Antiguos(const fs::path& carpeta) {
  auto primero = [&carpeta](std::initializer_list<const char*> nombres) -> std::optional<fs::path> {
    for (const char* n : nombres)
      if (auto r = Busca_Archivo(carpeta / n)) return r;
    return std::nullopt;
  };
  // The first name found in each list wins, in the order listed: user texts first, then help
  // texts.
  return {primero({"Wgtexto.txt", "999995.pim", "999995.pit"}), primero({"999994.pim", "999994.pit"})};
}

}  // namespace pic
