/*
 * Implements the writer and reader of the nibble-text stream, where a nibble v is the character
 * 0x30 + v, so byte 0x5A is written as '5' then ':'. The writer advances columna and caracteres,
 * and breaks lines, only while corte_lineas is on. The reader treats a data end inside a value as
 * '0' digits and sets truncado_, which only posiciona clears.
 */
#include "Flujo_WGD.h"

namespace wgd {

void Escritor_Flujo::Caracter(char c) {
  salida.push_back(c);
  // With corte_lineas off, columna never advances, so no CR LF is ever inserted.
  if (!corte_lineas) return;
  ++columna;
  ++caracteres;
  if (columna >= 200) {
    salida += "\r\n";
    columna = 0;
  }
}

void Escritor_Flujo::Escribe_Byte(uint32_t v) {
  Caracter(static_cast<char>(0x30 + ((v >> 4) & 0xF)));
  Caracter(static_cast<char>(0x30 + (v & 0xF)));
}

void Escritor_Flujo::Escribe_Palabra(uint32_t v) {
  for (int s = 12; s >= 0; s -= 4) Caracter(static_cast<char>(0x30 + ((v >> s) & 0xF)));
}

void Escritor_Flujo::Escribe_Doble_Palabra(uint32_t v) {
  for (int s = 28; s >= 0; s -= 4) Caracter(static_cast<char>(0x30 + ((v >> s) & 0xF)));
}

void Escritor_Flujo::Escribe_Cadena_Hex(std::string_view datos) {
  for (unsigned char b : datos) Escribe_Byte(b);
  salida += "\r\n";
  columna = 0;
}

void Escritor_Flujo::Reescribe_Palabra(size_t posicion, uint32_t v) {
  // Writes four consecutive positions and skips any that lie past the end of salida.
  for (int i = 0; i < 4 && posicion + i < salida.size(); ++i)
    salida[posicion + i] = static_cast<char>(0x30 + ((v >> (12 - 4 * i)) & 0xF));
}

int Lector_Flujo::Caracter() {
  while (pos_ < datos_.size()) {
    const unsigned char c = static_cast<unsigned char>(datos_[pos_++]);
    if (c == '\r' || c == '\n') continue;
    return c;
  }
  return -1;
}

int32_t Lector_Flujo::Nibbles(int n) {
  uint32_t v = 0;
  for (int i = 0; i < n; ++i) {
    int c = Caracter();
    if (c < 0) {
      truncado_ = true;
      c = 0x30;
    }
    // Each character gives only its low four bits after subtracting 0x30; reading "12" where four
    // are wanted gives 0x1200 and sets truncado_.
    v = (v << 4) | (static_cast<uint32_t>(c - 0x30) & 0xF);
  }
  return static_cast<int32_t>(v);
}

int32_t Lector_Flujo::Lee_Byte() {
  const int hi = Caracter();
  if (hi < 0) return -1;
  int lo = Caracter();
  if (lo < 0) {
    truncado_ = true;
    lo = 0x30;
  }
  return static_cast<int32_t>(((static_cast<uint32_t>(hi - 0x30) & 0xF) << 4) | (static_cast<uint32_t>(lo - 0x30) & 0xF));
}

int16_t Lector_Flujo::Lee_Palabra() { return static_cast<int16_t>(static_cast<uint16_t>(Nibbles(4))); }

uint32_t Lector_Flujo::Lee_Doble_Palabra() { return static_cast<uint32_t>(Nibbles(8)); }

std::string Lector_Flujo::Lee_Cadena_Hex(size_t n) {
  std::string s;
  for (size_t i = 0; i < n; ++i) {
    const int32_t b = Lee_Byte();
    if (b < 0) {
      truncado_ = true;
      break;
    }
    s.push_back(static_cast<char>(b));
  }
  // Bytes 'A', 'B', 0, 'C' give "AB", because the cut at NUL comes before trailing blanks are
  // trimmed.
  const size_t nul = s.find('\0');
  if (nul != std::string::npos) s.resize(nul);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

}  // namespace wgd
