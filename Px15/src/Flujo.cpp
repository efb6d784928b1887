/*
 * Reads and writes a file format in which each byte is two characters, '0' plus each nibble,
 * wrapped into CRLF lines; the writer can instead collect raw bytes and emit them as C source of
 * 32-bit hex words. Output is buffered in memory and written atomically only by Cierra_Flujo.
 * Marks record a position so an earlier stretch can be overwritten when writing, or a trial read
 * undone when reading, along with the corruption flag. Reading keeps a column count so
 * Retrocede_Flujo can step back over characters, and any short or broken read sets a corruption
 * flag that later reads honor.
 */
#include "px15/Flujo.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "AtomicFile.h"
#include "FileLimits.h"
#include "RegularFile.h"

namespace px15 {

namespace {

bool es_separador(char c) { return c == '/' || c == '\\'; }

}  // namespace

std::string Carpeta_Archivo(std::string_view path) {
  for (size_t i = path.size(); i > 0; --i)
    if (es_separador(path[i - 1])) return std::string(path.substr(0, i));
  return {};
}

std::string Nombre_Archivo(std::string_view path) {
  for (size_t i = path.size(); i > 0; --i)
    if (es_separador(path[i - 1])) return std::string(path.substr(i));
  return std::string(path);
}

std::string Sin_Extension(std::string_view nombre) {
  size_t p = nombre.rfind('.');
  // Only the last dot is cut: "a.b.pan" gives "a.b".
  return std::string(p == std::string_view::npos ? nombre : nombre.substr(0, p));
}

int Flujo_Pantalla::Abre_Flujo(const std::string& path, bool escritura, bool fuente_c) {
  *this = Flujo_Pantalla{};
  if (!escritura) {
    // C source can only be written, never read.
    if (fuente_c) return -1;
    // Only a regular file within the bound of pages and symbols: a FIFO or a
    // device named like a symbol is a symbol that cannot be opened.
    px::FileBytes f = px::read_regular_file(path, px::limits::kPageFile);
    if (!f.ok()) return -1;
    entrada_ = std::move(f.bytes);
    abierto_ = true;
    return 0;
  }
  escritura_ = true;
  fuente_c_ = fuente_c;
  texto_.reserve(1 << 16);
  destino_ = path;
  abierto_ = true;
  // Nothing reaches disk until Cierra_Flujo.
  return 0;
}

void Flujo_Pantalla::Abre_Memoria(std::string contenido) {
  *this = Flujo_Pantalla{};
  entrada_ = std::move(contenido);
  abierto_ = true;
}

int Flujo_Pantalla::Cierra_Flujo() {
  if (!abierto_) return 0;
  if (!escritura_) {
    Descarta();
    return 0;
  }
  // Pending C bytes, including a last partial block, are flushed before the text is taken.
  if (fuente_c_) vuelca_bloques(true);
  // The destination is copied out before Descarta resets the object.
  std::string destino = destino_;
  std::string contenido = std::move(texto_);
  Descarta();

  return px::write_file_atomic(destino, contenido) ? 0 : -2;
}

void Flujo_Pantalla::Descarta() { *this = Flujo_Pantalla{}; }

// ---- writing ----

void Flujo_Pantalla::pon_caracter(char c) {
  // When a mark has moved the write position back, characters overwrite earlier output instead of
  // being appended.
  if (wpos_ < texto_.size()) {
    // Rewriting at a mark: step over a line break between the two characters.
    if (texto_[wpos_] == '\r') wpos_ += 2;
    if (wpos_ < texto_.size()) {
      texto_[wpos_++] = c;
      return;
    }
  }
  texto_.push_back(c);
  wpos_ = texto_.size();
  // Column and character counts only change on append; when the column reaches Ancho_Linea a CRLF
  // ends the line.
  if (Cortar_Lineas) {
    ++Caracteres;
    if (++Columna == Ancho_Linea) {
      texto_ += "\r\n";
      wpos_ = texto_.size();
      Columna = 0;
    }
  }
}

void Flujo_Pantalla::Escribe_Byte(int valor) {
  const uint8_t b = static_cast<uint8_t>(valor & 0xFF);
  // C mode keeps raw bytes; Columna becomes the place in the current 16-byte block.
  if (fuente_c_) {
    if (cpos_ < bytes_c_.size()) {
      bytes_c_[cpos_++] = b;
    } else {
      bytes_c_.push_back(b);
      cpos_ = bytes_c_.size();
    }
    Columna = static_cast<int32_t>(bytes_c_.size() % 16);
    return;
  }
  // Each nibble becomes '0' plus its value, so 0x4F is written as "4?".
  const char alto = static_cast<char>(0x30 + (b >> 4)), bajo = static_cast<char>(0x30 + (b & 0x0F));
  // The fast path needs the two characters to end before the wrap column; otherwise pon_caracter
  // handles wrapping and overwriting.
  if (wpos_ == texto_.size() && Cortar_Lineas && Columna + 2 < Ancho_Linea) {
    // Appending within a line: no break and no rewrite to care about.
    texto_.append({alto, bajo});
    wpos_ += 2;
    Columna += 2;
    Caracteres += 2;
    return;
  }
  pon_caracter(alto);
  pon_caracter(bajo);
}

void Flujo_Pantalla::Escribe_Palabra(int valor) {
  const uint16_t w = static_cast<uint16_t>(valor & 0xFFFF);
  // High byte first: 0x1234 is written as 0x12 then 0x34, and -1 as 0xFF 0xFF.
  Escribe_Byte(w >> 8);
  Escribe_Byte(w & 0xFF);
}

void Flujo_Pantalla::Escribe_Doble_Palabra(uint32_t valor) {
  Escribe_Palabra(static_cast<int>(valor >> 16));
  Escribe_Palabra(static_cast<int>(valor & 0xFFFF));
}

void Flujo_Pantalla::Escribe_Cadena_Hex(std::string_view datos) {
  for (char c : datos) Escribe_Byte(static_cast<uint8_t>(c));
  if (fuente_c_) return;
  // The line ends after the text even when its last byte ended a line.
  texto_ += "\r\n";
  wpos_ = texto_.size();
  Columna = 0;
}

void Flujo_Pantalla::Escribe_Cadena(std::string_view texto) {
  if (fuente_c_) {
    // In C mode the text becomes plain bytes with no line ending.
    for (char c : texto) Escribe_Byte(static_cast<uint8_t>(c));
    return;
  }
  // In text mode the characters are written as they are, not as nibble pairs, and the line
  // counters are reset rather than advanced.
  texto_.append(texto);
  texto_ += "\r\n";
  wpos_ = texto_.size();
  Columna = 0;
}

void Flujo_Pantalla::vuelca_bloques(bool parcial) {
  size_t n = bytes_c_.size();
  // Each group of 16 bytes becomes one tabbed line of four big-endian words. With 18 bytes and
  // parcial false, one line is written and 2 bytes stay pending; with parcial true a second line
  // holds 0xAABB0000 for bytes AA BB.
  size_t completos = n / 16 * 16;
  size_t hasta = parcial ? n : completos;
  char numero[16];
  for (size_t b = 0; b < hasta; b += 16) {
    texto_ += "\r\n\t";
    size_t fin = std::min(hasta, b + 16);
    for (size_t w = b; w < fin; w += 4) {
      uint32_t v = 0;
      for (size_t k = 0; k < 4; ++k) v = (v << 8) | (w + k < fin ? bytes_c_[w + k] : 0u);
      std::snprintf(numero, sizeof numero, "0x%08x, ", v);
      texto_ += numero;
    }
  }
  bytes_c_.erase(bytes_c_.begin(), bytes_c_.begin() + static_cast<std::ptrdiff_t>(hasta));
  cpos_ = bytes_c_.size();
  Columna = static_cast<int32_t>(bytes_c_.size() % 16);
}

void Flujo_Pantalla::Escribe_Texto_C(std::string_view texto) {
  // Only complete blocks are emitted before the text; a partial block stays pending and will
  // appear after it.
  vuelca_bloques(false);
  texto_.append(texto);
}

void Flujo_Pantalla::Vacia_Bloque_C() { vuelca_bloques(true); }

Marca_Flujo_Pos Flujo_Pantalla::Marca_Flujo() const {
  // A read mark also saves the corruption flag, so returning to it undoes a failed trial read.
  if (!escritura_) return {lpos_, Columna, corrupto_};
  if (fuente_c_) return {cpos_, Columna};
  return {wpos_, Columna};
}

void Flujo_Pantalla::Vuelve_A_Marca(const Marca_Flujo_Pos& marca) {
  if (!escritura_) {
    // Positions are clamped to the data present; in write mode the column is not restored.
    lpos_ = std::min(marca.pos, entrada_.size());
    Columna = marca.columna;
    fin_ = false;
    corrupto_ = marca.corrupto;
    return;
  }
  if (fuente_c_) {
    cpos_ = std::min(marca.pos, bytes_c_.size());
    return;
  }
  wpos_ = std::min(marca.pos, texto_.size());
}

// ---- reading ----

// Next nibble character's value; CR and LF are skipped. fin is set when the
// file ends first.
int Flujo_Pantalla::lee_nibble(bool& fin) {
  while (lpos_ < entrada_.size()) {
    char c = entrada_[lpos_++];
    if (c == '\r') {
      ++Columna;
      continue;
    }
    if (c == '\n') {
      Columna = 0;
      continue;
    }
    ++Columna;
    // '0'..'?' give 0..15.
    return (static_cast<uint8_t>(c) - 0x30) & 0xFF;
  }
  fin = true;
  return 0;
}

int Flujo_Pantalla::Lee_Byte() {
  if (corrupto_) return -1;
  bool fin = false;
  int alto = lee_nibble(fin);
  // End before the first nibble is a clean end: only fin_ is set.
  if (fin) {
    fin_ = true;
    return -1;
  }
  int bajo = lee_nibble(fin);
  // End between the two nibbles marks the stream corrupt.
  if (fin) {
    fin_ = true;
    corrupto_ = true;
    return -1;
  }
  fin_ = false;
  return ((alto << 4) | bajo) & 0xFF;
}

int Flujo_Pantalla::Lee_Palabra() {
  if (corrupto_) return 0;
  bool fin = false;
  int v = 0;
  for (int i = 0; i < 4; ++i) {
    v = (v << 4) | (lee_nibble(fin) & 0x0F);
    if (fin) {
      fin_ = true;
      corrupto_ = true;
      return 0;
    }
  }
  // A nibble character outside '0'..'?' still gives 4 bits here.
  fin_ = false;
  return v >= 32768 ? v - 65536 : v;
}

uint32_t Flujo_Pantalla::Lee_Doble_Palabra() {
  if (corrupto_) return 0;
  bool fin = false;
  uint32_t v = 0;
  for (int i = 0; i < 8; ++i) {
    v = (v << 4) | static_cast<uint32_t>(lee_nibble(fin) & 0x0F);
    if (fin) {
      fin_ = true;
      corrupto_ = true;
      return 0;
    }
  }
  fin_ = false;
  return v;
}

std::string Flujo_Pantalla::Lee_Cadena_Hex(size_t n) {
  std::string s;
  for (size_t i = 0; i < n; ++i) {
    const int b = Lee_Byte();
    if (b < 0) {
      corrupto_ = true;
      break;
    }
    s.push_back(static_cast<char>(b));
  }
  // The result is cut at the first NUL and trailing spaces are dropped; a short read marks the
  // stream corrupt and returns the bytes read so far.
  const size_t nul = s.find('\0');
  if (nul != std::string::npos) s.resize(nul);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

int Flujo_Pantalla::Salta_Saltos() {
  while (lpos_ < entrada_.size()) {
    char c = entrada_[lpos_++];
    if (c != '\r' && c != '\n') {
      fin_ = false;
      // Returns the raw character, already consumed, not a nibble value.
      return static_cast<uint8_t>(c);
    }
  }
  fin_ = true;
  return -1;
}

bool Flujo_Pantalla::Lee_Linea_Texto(std::string* linea, size_t max) {
  while (lpos_ < entrada_.size()) {
    char c = entrada_[lpos_++];
    if (c == '\n') {
      fin_ = false;
      return true;
    }
    // CR is dropped and characters past max are consumed but not kept; a null line just skips to
    // the next LF.
    if (c != '\r' && linea && linea->size() < max) linea->push_back(c);
  }
  fin_ = true;
  // A last line without LF marks the stream corrupt.
  corrupto_ = true;
  return false;
}

void Flujo_Pantalla::Retrocede_Flujo(int n) {
  // After the end of input nothing is stepped back.
  if (fin_) return;
  Columna -= n;
  if (Columna < 0) Columna += Ancho_Linea;
  // n counts nibble characters only; line breaks between them are stepped over without counting.
  while (n > 0 && lpos_ > 0) {
    char c = entrada_[--lpos_];
    if (c != '\r' && c != '\n') --n;
  }
}

}  // namespace px15
