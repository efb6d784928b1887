// Feeds arbitrary bytes to the settings file reader. Every setting read, with
// either decimal separator, lies within its bounds; what the store writes
// reads back as the same values.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "mainwindow/Ajustes.h"

namespace {

// Aborts when any of the four numeric settings lies outside its bounds. The scale test is written
// as a negated range, so a NaN scale also aborts: every comparison with NaN is false.
void Comprueba(const pic::Ajustes_Numericos& n) {
  if (!(n.Factor_Escala >= pic::kEscalaMin && n.Factor_Escala <= pic::kEscalaMax)) std::abort();
  if (n.Tamano_Rejilla < pic::kRejillaMin || n.Tamano_Rejilla > pic::kRejillaMax) std::abort();
  if (n.Sensibilidad_Ayudas < 0 || n.Sensibilidad_Ayudas > pic::kSensibilidadMax) std::abort();
  if (n.Modo_Colores < 0 || n.Modo_Colores > pic::kModoColoresMax) std::abort();
}

// Compares the four numeric fields exactly. It is used only to match the decimal-point reading of
// the reparsed store against the first reading.
bool Iguales(const pic::Ajustes_Numericos& a, const pic::Ajustes_Numericos& b) {
  return a.Factor_Escala == b.Factor_Escala && a.Tamano_Rejilla == b.Tamano_Rejilla &&
         a.Sensibilidad_Ayudas == b.Sensibilidad_Ayudas && a.Modo_Colores == b.Modo_Colores;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view texto(reinterpret_cast<const char*>(data), size);
  px::SettingsStore almacen = pic::Almacen_Ajustes();
  almacen.parse(texto);
  for (const char* nombre : {"Path", "Lang", "Scale", "Reg", "HelpDraw", "NCol"}) {
    const auto v = almacen.get(nombre);
    // A raw value is cut from the input, so it must be a single line and can be no longer than the
    // whole input.
    if (v && (v->find_first_of("\r\n") != std::string::npos || v->size() > size)) std::abort();
    const auto u = pic::Lee_Valor(almacen, nombre);
    // The UTF-16 form of each value may hold no NUL character.
    if (u && u->find(u'\0') != std::u16string::npos) std::abort();
  }
  // The same store is read once with each decimal separator, and both readings must stay within
  // bounds.
  const auto punto = pic::Lee_Ajustes_Numericos(almacen, u'.');
  const auto coma = pic::Lee_Ajustes_Numericos(almacen, u',');
  Comprueba(punto);
  Comprueba(coma);

  // Round trip: the serialized store is parsed into a fresh store, and every raw value and the
  // numeric reading must come back unchanged.
  px::SettingsStore otra = pic::Almacen_Ajustes();
  otra.parse(almacen.serialize());
  for (const char* nombre : {"Path", "Lang", "Scale", "Reg", "HelpDraw", "NCol"})
    if (otra.get(nombre) != almacen.get(nombre)) std::abort();
  if (!Iguales(pic::Lee_Ajustes_Numericos(otra, u'.'), punto)) std::abort();
  return 0;
}
