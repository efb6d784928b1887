// Reading a DXF file: lines and items, numbers, colours and line types, and
// the decoding of texts by the file's version.
#include <charconv>
#include <cmath>
#include <string>

#include "Cp1252.h"
#include "Dxf_Interno.h"

namespace pic {
namespace dxf {

// Only blanks and tabs are removed, never CR or LF; a line of blanks only gives an empty view.
std::string_view Recorta(std::string_view s) {
  size_t a = 0, b = s.size();
  while (a < b && (s[a] == ' ' || s[a] == '\t')) ++a;
  while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t')) --b;
  return s.substr(a, b - a);
}

std::string_view Recorta_Inicio(std::string_view s) {
  size_t a = 0;
  while (a < s.size() && (s[a] == ' ' || s[a] == '\t')) ++a;
  return s.substr(a);
}

// A leading '+' makes from_chars fail, so "+8" gives Sin_Codigo, as do "8a", an empty line and a
// number beyond the range of int; "-5" gives -5.
int Numero_Codigo(std::string_view linea) {
  const std::string_view t = Recorta(linea);
  int n = 0;
  const auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
  if (t.empty() || ec != std::errc() || p != t.data() + t.size()) return Sin_Codigo;
  return n;
}

// The view ends at the first CR or LF; CR LF counts as one end, but LF CR ends one line and leaves
// an empty one. A final line end creates no extra empty line, because pos_ then equals the size.
bool Lector_DXF::Avanza() {
  if (pos_ >= datos_.size()) return false;
  size_t fin = datos_.find_first_of("\r\n", pos_);
  size_t siguiente;
  if (fin == std::string_view::npos) {
    fin = datos_.size();
    siguiente = fin;
  } else {
    siguiente = fin + 1;
    if (datos_[fin] == '\r' && siguiente < datos_.size() && datos_[siguiente] == '\n') ++siguiente;
  }
  // Kept before linea_ is overwritten so Anterior can give the previous line.
  anterior_ = linea_;
  inicio_ = pos_;
  linea_ = datos_.substr(pos_, fin - pos_);
  item_ = Recorta(linea_);
  pos_ = siguiente;
  return true;
}

std::string_view Lector_DXF::Lee_Linea() {
  // Result 3 is raised as a Fin_Importacion exception, which ends the import from wherever the
  // read happens.
  if (!Avanza()) throw Fin_Importacion{Resultado_DXF::Error_Lectura};
  return linea_;
}

std::string_view Lector_DXF::Lee_Item() {
  if (!Avanza()) throw Fin_Importacion{Resultado_DXF::Error_Lectura};
  return item_;
}

// With n at 0 nothing is read and the current item is returned.
std::string_view Lector_DXF::Salta_Items(int n) {
  for (int i = 0; i < n; ++i) Lee_Item();
  return item_;
}

// At least one line is read: the current line is never tested, even when it already holds the
// code.
void Lector_DXF::Busca_Codigo_Grupo(int codigo) {
  do {
    Lee_Linea();
  } while (Numero_Codigo(linea_) != codigo);
}

// Each group keeps views into the data, not copies, so they last only as long as the data. A code
// line that is no number (Sin_Codigo) is still stored with its value; only a line reading 0 stops
// the loop.
bool Lector_DXF::Lee_Grupos(std::vector<Grupo_DXF>& grupos) {
  grupos.clear();
  for (;;) {
    if (!Avanza()) return false;
    const std::string_view codigo = linea_;
    const int numero = Numero_Codigo(codigo);
    if (numero == 0) return true;
    if (!Avanza()) return false;
    grupos.push_back({codigo, linea_, numero});
  }
}

// The trimmed item must match exactly, letter case included.
bool Lector_DXF::Busca_Item(std::string_view item) {
  while (Avanza())
    if (item_ == item) return true;
  return false;
}

bool Version_UTF8(std::string_view v) {
  // "AC1021" (2007) and later keep their texts in UTF-8.
  if (v.size() != 6 || v.substr(0, 2) != "AC") return false;
  int n = 0;
  const auto [p, ec] = std::from_chars(v.data() + 2, v.data() + 6, n);
  return ec == std::errc() && p == v.data() + 6 && n >= 1021;
}

std::u16string Decodifica_Texto(std::string_view bytes, bool utf8) {
  const std::u16string t = utf8 ? px::utf8_to_utf16(bytes) : px::cp1252_decode(bytes);
  // Without any "\U+" the decoded text is returned as it is.
  if (t.find(u"\\U+") == std::u16string::npos) return t;
  auto hex = [](char16_t c) -> int {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
  };
  std::u16string r;
  r.reserve(t.size());
  for (size_t i = 0; i < t.size(); ++i) {
    // The test i + 6 < size makes sure the four digits t[i+3] to t[i+6] exist. "\U+00B0" becomes
    // one character with code 0x00B0. A bad digit leaves the backslash to be copied as an ordinary
    // character.
    if (t[i] == u'\\' && i + 6 < t.size() && t[i + 1] == u'U' && t[i + 2] == u'+') {
      int v = 0;
      bool ok = true;
      for (size_t k = 3; k < 7; ++k) {
        const int d = hex(t[i + k]);
        if (d < 0) {
          ok = false;
          break;
        }
        v = v * 16 + d;
      }
      if (ok) {
        r.push_back(static_cast<char16_t>(v));
        i += 6;
        continue;
      }
    }
    r.push_back(t[i]);
  }
  return r;
}

std::u16string Codigos_Texto(std::u16string_view t) {
  std::u16string r;
  r.reserve(t.size());
  for (size_t i = 0; i < t.size(); ++i) {
    // A "%%" in the last two characters has no code after it and is copied as it stands.
    if (t[i] == u'%' && i + 2 < t.size() && t[i + 1] == u'%') {
      const char16_t c = t[i + 2];
      const char16_t* sustituto = nullptr;
      bool quita = false;
      switch (c) {
        case u'd': case u'D': sustituto = u"\u00B0"; break;
        case u'p': case u'P': sustituto = u"\u00B1"; break;
        case u'c': case u'C': sustituto = u"\u00D8"; break;
        case u'%': sustituto = u"%"; break;
        case u'o': case u'O': case u'u': case u'U': quita = true; break;
        default: break;
      }
      // An unknown code such as "%%x" copies only the first '%' here; the loop goes on from the
      // second.
      if (sustituto || quita) {
        if (sustituto) r += sustituto;
        i += 2;
        continue;
      }
    }
    r.push_back(t[i]);
  }
  return r;
}

}  // namespace dxf

double Lee_Numero_DXF(std::string_view texto, int16_t exacto, bool* desborda) {
  if (desborda) *desborda = false;
  // "0" is returned at once; any other text is copied so its first comma can become a decimal
  // point: "2,5" is read as 2.5.
  if (texto == "0") return 0;
  std::string s(texto);
  if (const size_t coma = s.find(','); coma != std::string::npos) s[coma] = '.';
  size_t i = 0;
  bool negativo = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    negativo = s[i] == '-';
    // The sign is removed before the number is parsed and applied again afterwards, so from_chars
    // reads only the unsigned part. "-2,5" becomes 2.5, then -2.5, then -3 when rounded.
    ++i;
  }
  // Only a digit or a point may start the number: "inf", "nan" and a second
  // sign are texts without a number.
  if (i >= s.size() || !((s[i] >= '0' && s[i] <= '9') || s[i] == '.')) return 0;
  double v = 0;
  const char* inicio = s.data() + i;
  const auto [p, ec] = std::from_chars(inicio, s.data() + s.size(), v, std::chars_format::general);
  // A lone "." ends here. Characters after the parsed number are ignored.
  if (ec == std::errc::invalid_argument) return 0;
  // An exponent with a minus sign in the parsed text marks an underflow: "1e-400" gives 0. "1e400"
  // gives HUGE_VAL and sets *desborda.
  if (ec == std::errc::result_out_of_range) {
    // Too small gives 0; too large cannot be kept.
    const std::string_view leido(inicio, static_cast<size_t>(p - inicio));
    const size_t e = leido.find_first_of("eE");
    if (e != std::string_view::npos && e + 1 < leido.size() && leido[e + 1] == '-') return 0;
    if (desborda) *desborda = true;
    return negativo ? -HUGE_VAL : HUGE_VAL;
  }
  if (negativo) v = -v;
  if (!exacto) v = std::round(v);  // halves away from zero
  return v;
}

uint32_t Color_DXF(std::string_view texto, const std::array<uint32_t, 32>& paleta) {
  static constexpr int kEntrada[9] = {12, 14, 10, 11, 9, 13, 15, 7, 8};
  // Only a single digit from 1 to 9 selects an entry through kEntrada, so "1" gives paleta[12].
  // "0", "10" and any other text give paleta[15].
  if (texto.size() == 1 && texto[0] >= '1' && texto[0] <= '9') return paleta[kEntrada[texto[0] - '1']];
  return paleta[15];
}

int16_t Tipo_Linea_DXF(std::string_view nombre) {
  // The names must match exactly, letter case included; any other name gives 0.
  if (nombre == "DISCA15") return 1;
  if (nombre == "DISCB15") return 2;
  if (nombre == "RP15") return 3;
  if (nombre == "PUNTO15") return 4;
  return 0;
}

}  // namespace pic
