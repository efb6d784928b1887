// The nibble-text byte stream of widget page files, held in memory: each byte
// is two characters 0x30 + nibble, high nibble first, with CR LF after every
// 200 characters of a line. Writing counts the characters put out; reading
// skips CR and LF wherever they stand.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace wgd {

class Escritor_Flujo {
 public:
  std::string salida;
  int32_t columna = 0;
  int32_t caracteres = 0;
  bool corte_lineas = true;

  void Escribe_Byte(uint32_t v);
  void Escribe_Palabra(uint32_t v);
  void Escribe_Doble_Palabra(uint32_t v);
  // n bytes of data, then CR LF (not counted); the next line starts at column 0.
  void Escribe_Cadena_Hex(std::string_view datos);
  // Overwrites the 4 characters of a word written earlier at `posicion`.
  void Reescribe_Palabra(size_t posicion, uint32_t v);

 private:
  void Caracter(char c);
};

class Lector_Flujo {
 public:
  explicit Lector_Flujo(std::string_view datos) : datos_(datos) {}

  // 0..255, or -1 when the data end at the first character of the byte.
  int32_t Lee_Byte();
  // Signed 16-bit value of four characters.
  int16_t Lee_Palabra();
  uint32_t Lee_Doble_Palabra();
  // n bytes as text with the trailing blanks removed, cut at a NUL byte.
  std::string Lee_Cadena_Hex(size_t n);

  size_t posicion() const { return pos_; }
  void posiciona(size_t p) { pos_ = p; truncado_ = false; }
  // True when the data ended inside a value since the last reposition.
  bool truncado() const { return truncado_; }

 private:
  int Caracter();
  int32_t Nibbles(int n);
  std::string_view datos_;
  size_t pos_ = 0;
  bool truncado_ = false;
};

}  // namespace wgd
