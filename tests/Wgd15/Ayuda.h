// Helpers of the widget codec tests: nibble text to bytes, owned record
// arrays, editor-like records and a scratch folder.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "SysString.h"
#include "widgets/Pagina_Widgets.h"
#include "wgd15/Registro_Widget.h"

namespace prueba {

// The bytes of a page byte stream text (CR and LF skipped).
inline std::vector<int> Bytes(std::string_view texto) {
  std::vector<int> out;
  int alto = -1;
  for (char c : texto) {
    if (c == '\r' || c == '\n') continue;
    const int n = (static_cast<unsigned char>(c) - 0x30) & 0xF;
    if (alto < 0) {
      alto = n;
    } else {
      out.push_back(alto * 16 + n);
      alto = -1;
    }
  }
  return out;
}

// Builds nibble text from bytes (no line breaks).
inline std::string Texto(const std::vector<int>& bytes) {
  std::string s;
  for (int b : bytes) {
    s.push_back(static_cast<char>(0x30 + ((b >> 4) & 0xF)));
    s.push_back(static_cast<char>(0x30 + (b & 0xF)));
  }
  return s;
}

// An array of records that owns their texts.
struct Registros {
  std::vector<Registro_Widget> r;
  explicit Registros(size_t n = 0) : r(n) {}
  Registros(const Registros&) = delete;
  ~Registros() {
    for (auto& x : r) pic::Libera_Textos(x);
  }
  Registro_Widget& operator[](size_t i) { return r[i]; }
  int32_t cuenta() const { return static_cast<int32_t>(r.size()); }
};

inline std::u16string Txt(uint32_t h) {
  std::u16string s = px::sysstr_text(h);
  const size_t n = s.find(u'\0');
  if (n != std::u16string::npos) s.resize(n);
  return s;
}

// A record of kind `tipo` as the editor makes it on a WGD page (def false)
// or a DEF page; the caller owns its texts.
inline Registro_Widget Widget(int32_t tipo, bool def, int16_t id, int32_t x, int32_t y, int32_t sx, int32_t sy) {
  pic::Pagina_Widgets p;
  p.Modo_INT = def;
  Registro_Widget r{};
  r.Tipo = tipo;
  pic::Valores_Defecto_Widget(p, r);
  r.Tipo = tipo;
  r.ID = id;
  r.X = x, r.Y = y, r.SX = sx, r.SY = sy;
  return r;
}

inline std::filesystem::path Carpeta(const std::string& nombre) {
  auto d = std::filesystem::path(PX_TEST_OUTPUT_DIR) / nombre;
  std::filesystem::remove_all(d);
  std::filesystem::create_directories(d);
  return d;
}

}  // namespace prueba
