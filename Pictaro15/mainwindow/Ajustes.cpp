/*
 * Reads the editor's stored settings: a store over six named keys, text values cut at the first
 * null character, and numeric settings parsed with the local decimal separator, where each value
 * is kept only inside its range and otherwise replaced by a default.
 */
#include "mainwindow/Ajustes.h"

#include "Cp1252.h"
#include "mainwindow/Numerico.h"

namespace pic {

px::SettingsStore Almacen_Ajustes() {
  return px::SettingsStore("Pictaro15", {"Path", "Lang", "Scale", "Reg", "HelpDraw", "NCol"});
}

std::optional<std::u16string> Lee_Valor(const px::SettingsStore& almacen, std::string_view nombre) {
  const auto v = almacen.get(nombre);
  if (!v) return std::nullopt;
  return Hasta_Nulo(px::utf8_to_utf16(*v));
}

Ajustes_Numericos Lee_Ajustes_Numericos(const px::SettingsStore& almacen, char16_t separador) {
  auto texto = [&](std::string_view nombre) { return Lee_Valor(almacen, nombre).value_or(std::u16string()); };
  Ajustes_Numericos r;
  if (const auto v = Lee_Numero_Local(texto("Scale"), separador)) {
    // Compared as a single: narrowed first (a value beyond 1000 is 1000 either way).
    const float f = *v > kEscalaMax ? kEscalaMax : static_cast<float>(*v);
    // A scale below the minimum, or one that fails to parse, leaves the field at the value
    // Ajustes_Numericos starts with.
    if (f >= kEscalaMin) r.Factor_Escala = f;
  }
  auto entero = [&](std::string_view nombre, int16_t minimo, int16_t maximo, int16_t defecto) {
    const auto v = Lee_Entero16_Local(texto(nombre), separador);
    // A missing, unparsable or out-of-range value gives the default for that key.
    return v && *v >= minimo && *v <= maximo ? *v : defecto;
  };
  r.Tamano_Rejilla = entero("Reg", kRejillaMin, kRejillaMax, kRejillaDefecto);
  r.Sensibilidad_Ayudas = entero("HelpDraw", 0, kSensibilidadMax, kSensibilidadDefecto);
  r.Modo_Colores = entero("NCol", 0, kModoColoresMax, kModoColoresDefecto);
  return r;
}

void Anade_Barra_Final(std::string& ruta) {
  size_t fin = ruta.size();
  while (fin > 0 && ruta[fin - 1] == ' ') --fin;
  // Trailing spaces are looked past first, so "a/b  " becomes "a/b/", while a path already ending
  // in a slash or backslash is returned untouched, its spaces included: "a/  " stays as it is.
  if (fin > 0 && (ruta[fin - 1] == '/' || ruta[fin - 1] == '\\')) return;
  ruta.resize(fin);
  ruta += '/';
}

std::u16string Hasta_Nulo(std::u16string_view texto) {
  // When there is no null, find returns npos and substr keeps the whole text.
  return std::u16string(texto.substr(0, texto.find(u'\0')));
}

}  // namespace pic
