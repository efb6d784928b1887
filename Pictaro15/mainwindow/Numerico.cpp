/*
 * Reads and writes numbers using a decimal separator chosen by the caller.
 */
#include "mainwindow/Numerico.h"

#include <charconv>
#include <cmath>

#include "render/Numeros.h"

namespace pic {

// Accepts an optional sign, digits, an optional separator with more digits and an optional
// exponent. Nothing else is allowed apart from surrounding spaces or tabs. With separator ',':
// -1,5e3 becomes -1.5e3 and gives -1500, while 1.5 gives nothing because a dot is not the
// separator.
std::optional<double> Lee_Numero_Local(std::u16string_view texto, char16_t separador) {
  auto blanco = [](char16_t c) { return c == u' ' || c == u'\t'; };
  while (!texto.empty() && blanco(texto.front())) texto.remove_prefix(1);
  while (!texto.empty() && blanco(texto.back())) texto.remove_suffix(1);
  // Rewritten in the C notation for from_chars, which ignores the locale.
  std::string c;
  size_t i = 0;
  auto digito = [&](size_t k) { return k < texto.size() && texto[k] >= u'0' && texto[k] <= u'9'; };
  if (i < texto.size() && (texto[i] == u'+' || texto[i] == u'-')) {
    if (texto[i] == u'-') c += '-';
    ++i;
  }
  size_t digitos = 0;
  while (digito(i)) c += static_cast<char>(texto[i++]), ++digitos;
  // A zero separator turns the fractional part off.
  if (i < texto.size() && texto[i] == separador && separador != 0) {
    c += '.';
    ++i;
    while (digito(i)) c += static_cast<char>(texto[i++]), ++digitos;
  }
  // At least one digit on either side of the separator: ,5 is accepted, but a lone sign or
  // separator is not.
  if (digitos == 0) return std::nullopt;
  if (i < texto.size() && (texto[i] == u'e' || texto[i] == u'E')) {
    c += 'e';
    ++i;
    if (i < texto.size() && (texto[i] == u'+' || texto[i] == u'-')) c += static_cast<char>(texto[i++]);
    if (!digito(i)) return std::nullopt;
    while (digito(i)) c += static_cast<char>(texto[i++]);
  }
  // Trailing text of any kind rejects the whole value.
  if (i != texto.size()) return std::nullopt;
  double v = 0;
  const auto r = std::from_chars(c.data(), c.data() + c.size(), v);
  // Beyond the range of a double either way: no value any setting can take.
  if (r.ec != std::errc() || r.ptr != c.data() + c.size()) return std::nullopt;
  if (!std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<int16_t> Lee_Entero16_Local(std::u16string_view texto, char16_t separador) {
  const auto v = Lee_Numero_Local(texto, separador);
  // The value must pass cabe16 before it is rounded with redondea_par.
  if (!v || !cabe16(*v)) return std::nullopt;
  return static_cast<int16_t>(redondea_par(*v));
}

std::u16string Escribe_Real_Local(float valor, char16_t separador) {
  char buf[128];
  // Fixed notation is tried first, and the general format is used if that fails. Each dot is then
  // replaced by the separator, so 2.5 with ',' gives 2,5.
  auto r = std::to_chars(buf, buf + sizeof buf, valor, std::chars_format::fixed);
  if (r.ec != std::errc()) r = std::to_chars(buf, buf + sizeof buf, valor);
  std::u16string s;
  for (const char* p = buf; p != r.ptr; ++p) s += *p == '.' ? separador : static_cast<char16_t>(*p);
  return s;
}

}  // namespace pic
