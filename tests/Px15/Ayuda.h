// Helpers of the codec tests: byte streams as nibble text, temporary
// folders, records that free their texts.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "SysString.h"
#include "px15/Codec.h"
#include "px15/Registros.h"

namespace px15_test {

// A byte stream built by bytes and big-endian words.
struct Bytes {
  std::vector<uint8_t> v;
  Bytes& b(int x) {
    v.push_back(static_cast<uint8_t>(x & 0xFF));
    return *this;
  }
  Bytes& w(int x) {
    b((x >> 8) & 0xFF);
    return b(x & 0xFF);
  }
  Bytes& bs(std::initializer_list<int> xs) {
    for (int x : xs) b(x);
    return *this;
  }
  Bytes& ws(std::initializer_list<int> xs) {
    for (int x : xs) w(x);
    return *this;
  }
  Bytes& s(const std::string& t) {
    for (char c : t) b(static_cast<uint8_t>(c));
    return *this;
  }
  Bytes& add(const Bytes& o) {
    v.insert(v.end(), o.v.begin(), o.v.end());
    return *this;
  }
};

// Nibble text of bytes, with CR LF after every 200 characters.
inline std::string Nibbles(const std::vector<uint8_t>& v) {
  std::string t;
  int col = 0;
  auto put = [&](char c) {
    t.push_back(c);
    if (++col == 200) {
      t += "\r\n";
      col = 0;
    }
  };
  for (uint8_t x : v) {
    put(static_cast<char>(0x30 + (x >> 4)));
    put(static_cast<char>(0x30 + (x & 15)));
  }
  return t;
}

// A whole page or symbol file: the comment line and the stream.
inline std::string Archivo(const std::string& titulo, const Bytes& b) {
  return "%" + titulo + ",\r\n" + Nibbles(b.v);
}

// Header of a page: 3710 (model 0) or 3715 (model 1).
inline Bytes Cabecera_Pagina(int numero, int fondo, int modelo) {
  Bytes b;
  if (modelo == 0)
    b.bs({100, numero, 50, 240, 93, fondo * 16 + fondo});
  else
    b.bs({136, numero, 50, 240, 132}).w(fondo * 256 + fondo);
  return b.ws({0, 0, 639, 335}).b(30).ws({0, 0}).b(24).ws({0, 0, 639, 335});
}

inline Bytes Cabecera_Simbolo(int numero, int fondo, int modelo) {
  Bytes b;
  if (modelo == 0) return b.bs({101, numero, 1, 21, fondo * 16 + fondo});
  return b.bs({137, numero, 1, 115}).w(fondo * 256 + fondo);
}

inline std::string Lee(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void Escribe(const std::filesystem::path& p, const std::string& t) {
  std::ofstream out(p, std::ios::binary);
  out << t;
}

// A fresh folder, removed at the end of the test.
struct Carpeta {
  std::filesystem::path dir;
  Carpeta() {
    std::string plantilla = (std::filesystem::temp_directory_path() / "px15testXXXXXX").string();
    dir = mkdtemp(plantilla.data());
  }
  ~Carpeta() {
    std::error_code ec;
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(dir, ec);
  }
  std::string operator/(const std::string& n) const { return (dir / n).string(); }
};

// 800 zero-filled records and a page record, whose texts are freed at the end.
struct Registros {
  std::vector<Registro_Entidad> r = std::vector<Registro_Entidad>(800);
  Registro_Pagina_PAN pagina{};
  int16_t cuenta = 0;
  int16_t modelo = 0;
  ~Registros() { Libera(); }
  void Libera() {
    for (auto& x : r) {
      sysstr_free(x.Texto);
      x.Texto = 0;
    }
    sysstr_free(pagina.Comentario);
    pagina.Comentario = 0;
  }
  void Limpia() {
    Libera();
    r.assign(800, Registro_Entidad{});
    pagina = {};
    cuenta = 0;
  }
  Registro_Entidad& operator[](int i) { return r[static_cast<size_t>(i)]; }
  std::u16string Texto(int i) const { return px::sysstr_text(r[static_cast<size_t>(i)].Texto); }
  int32_t Decodifica(px15::Estado_Px15& st, const std::string& path, const char* kind = "PAN", int16_t modo = 1) {
    return px15::Decodifica_Entidades(st, path.c_str(), kind, r.data(), &cuenta, &pagina, modo, &modelo);
  }
  int32_t Codifica(px15::Estado_Px15& st, const std::string& path, const char* kind = "PAN", int16_t modelo_ = 0,
                   int16_t c_fuente = 0) {
    int16_t m = modelo_;
    return px15::Codifica_Entidades(st, path.c_str(), kind, r.data(), &cuenta, &pagina, c_fuente, &m);
  }
};

// Palette colours (red in the low byte).
inline uint32_t Rgb(int r, int g, int b) { return static_cast<uint32_t>(r | (g << 8) | (b << 16)); }
inline const uint32_t Blanco = Rgb(255, 255, 255), Negro = 0, Azul_Oscuro = Rgb(0, 0, 128),
                      Gris_Claro = Rgb(192, 192, 192), Gris_Oscuro = Rgb(128, 128, 128), Rojo = Rgb(255, 0, 0);

// A record of the page's own.
inline Registro_Entidad Reg(int16_t tipo, std::initializer_list<std::pair<int, int>> puntos, uint32_t color = Blanco,
                            uint32_t relleno = Blanco) {
  Registro_Entidad r{};
  r.Tipo = tipo;
  r.Color = color;
  r.Color_Relleno = relleno;
  r.Grupo = 300;
  int i = 0;
  for (auto [x, y] : puntos) {
    if (i < 4) r.Puntos[i] = {static_cast<int16_t>(x), static_cast<int16_t>(y)};
    ++i;
  }
  return r;
}

}  // namespace px15_test
