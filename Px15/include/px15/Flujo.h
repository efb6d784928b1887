// The page byte stream: bytes, 16- and 32-bit words and fixed-size byte texts
// written as printable nibble text (two characters per byte, '0' + nibble,
// high nibble first, lines of 200 characters ended by CR LF), or as page C
// source (blocks of 16 bytes written
// as 32-bit hexadecimal numbers). Reading keeps the file in memory; writing
// builds the content in memory and puts it in place only at close, through a
// temporary file in the target's folder that is renamed over the target.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace px15 {

// A remembered position of a stream (see Marca_Flujo / Vuelve_A_Marca).
struct Marca_Flujo_Pos {
  size_t pos = 0;
  int32_t columna = 0;
  bool corrupto = false;  // reading: whether bad data had been met before the mark
};

class Flujo_Pantalla {
 public:
  // Characters per line of the nibble form.
  static constexpr int32_t Ancho_Linea = 200;

  Flujo_Pantalla() = default;
  Flujo_Pantalla(const Flujo_Pantalla&) = delete;
  Flujo_Pantalla& operator=(const Flujo_Pantalla&) = delete;
  Flujo_Pantalla(Flujo_Pantalla&&) = default;
  Flujo_Pantalla& operator=(Flujo_Pantalla&&) = default;

  // Opens `path` for reading (escritura false; nibble form only) or for
  // writing (nibble form, or C source when fuente_c). 0, or -1 when the file
  // cannot be read: not a regular file (a FIFO or device is never opened),
  // above px::limits::kPageFile, or a read error. Opening for writing
  // touches nothing on disk.
  int Abre_Flujo(const std::string& path, bool escritura, bool fuente_c = false);
  // Reads from bytes in memory instead of a file.
  void Abre_Memoria(std::string contenido);

  // Finishes a written stream: writes the content to a temporary file in the
  // target's folder and renames it over the target. 0 on success; -1 when no
  // temporary file could be created; -2 when the target is read-only or the
  // content could not be written or put in place (the target is then left as
  // it was). Reading streams just close (0).
  int Cierra_Flujo();
  // Closes without putting anything in place: a written stream leaves its
  // target as it was.
  void Descarta();

  bool Abierto() const { return abierto_; }
  bool Escritura() const { return escritura_; }
  bool Fuente_C() const { return fuente_c_; }

  // --- writing ---
  void Escribe_Byte(int valor);
  void Escribe_Palabra(int valor);
  // The 32-bit value, most significant byte first.
  void Escribe_Doble_Palabra(uint32_t valor);
  // The bytes of `datos` like Escribe_Byte, then (nibble form) CR LF, which
  // does not count; the next line starts at column 0. Appends at the end.
  void Escribe_Cadena_Hex(std::string_view datos);
  // Nibble form: the characters as they are, then CR LF; Columna := 0.
  // C-source form: the bytes go into the blocks.
  void Escribe_Cadena(std::string_view texto);
  // C-source form: text outside the blocks (after every full block).
  void Escribe_Texto_C(std::string_view texto);
  // C-source form: writes out the bytes in hand, the last block part-filled.
  void Vacia_Bloque_C();
  // What has been written so far (nibble form: exactly the file text; C source:
  // the text up to the bytes in hand).
  const std::string& Contenido() const { return texto_; }

  // --- reading ---
  // Next byte 0..255; -1 at the end of the file. The end of the file between
  // the two characters of a byte marks the stream corrupt.
  int Lee_Byte();
  // Next word as a signed 16-bit value; the end of the file inside it marks
  // the stream corrupt (the value is then 0).
  int Lee_Palabra();
  // Next 32-bit word, most significant nibble first; the end of the file
  // inside it marks the stream corrupt (the value is then 0).
  uint32_t Lee_Doble_Palabra();
  // n bytes as a text: cut at the first NUL byte, trailing blanks removed.
  // The end of the file before the n-th byte marks the stream corrupt; the
  // text then holds what was read.
  std::string Lee_Cadena_Hex(size_t n);
  // Skips CR and LF; returns the first other character, or -1 at the end.
  int Salta_Saltos();
  // Reads up to and including the next LF, keeping at most `max` characters
  // (CR and LF not kept) in *linea when given. The end of the file before the
  // LF marks the stream corrupt; returns false then.
  bool Lee_Linea_Texto(std::string* linea, size_t max);
  // Un-reads n characters of nibble text (line breaks between them are
  // stepped over). Does nothing right after a read that met the end of file.
  void Retrocede_Flujo(int n);

  // A read met bad data (end of file inside a value, or a caller's check).
  bool Corrupto() const { return corrupto_; }
  void Marca_Corrupto() { corrupto_ = true; }
  // Characters of nibble text not yet read.
  size_t Restantes() const { return entrada_.size() - lpos_; }

  // --- positions ---
  // Reading: going back to a mark reads again from there, with the corrupt
  // mark as it was when the mark was taken.
  Marca_Flujo_Pos Marca_Flujo() const;
  void Vuelve_A_Marca(const Marca_Flujo_Pos& marca);

  // Nibble form: characters on the current line. C source: bytes in hand
  // modulo 16.
  int32_t Columna = 0;
  // While set, characters written count and break lines.
  bool Cortar_Lineas = true;
  // Characters written while Cortar_Lineas was set (line breaks and rewrites
  // at a mark not counted).
  int32_t Caracteres = 0;

 private:
  void pon_caracter(char c);
  int lee_nibble(bool& fin);
  void vuelca_bloques(bool parcial);

  bool abierto_ = false;
  bool escritura_ = false;
  bool fuente_c_ = false;
  std::string destino_;
  // writing
  std::string texto_;
  size_t wpos_ = 0;                 // nibble form: where the next character goes
  std::vector<uint8_t> bytes_c_;    // C source: bytes not yet written out
  size_t cpos_ = 0;                 // C source: where the next byte goes
  // reading
  std::string entrada_;
  size_t lpos_ = 0;
  bool fin_ = false;
  bool corrupto_ = false;
};

// Folder of a path, up to and including the last '/' or '\' (empty when none).
std::string Carpeta_Archivo(std::string_view path);
// File name after the last '/' or '\' (the whole path when none).
std::string Nombre_Archivo(std::string_view path);
// Name before its last '.' (the whole name when none).
std::string Sin_Extension(std::string_view nombre);

}  // namespace px15
