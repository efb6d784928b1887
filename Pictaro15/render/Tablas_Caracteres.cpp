/*
 * Builds lookups from one fixed table of pairs between single-byte control codes (128 to 253) and
 * Unicode characters, and converts a string with either of them. Crea_Tablas_Caracteres fills the
 * Unicode-to-code map, the code-to-Unicode map and Orden, the pairs listed in ascending code
 * order. Convierte_Caracteres only reads the result, so the tables can be built once and shared.
 */
#include "render/Tablas_Caracteres.h"

#include <array>

namespace pic {
namespace {

// One pair of the table: a control code and the character it is paired with.
struct Par {
  uint8_t cnc;
  char16_t unicode;
};

// In increasing order of the control code.
constexpr std::array<Par, 81> kPares = {{
    {128, u'\u00C7'}, {129, u'\u00FC'}, {130, u'\u00E9'}, {131, u'\u00E2'}, {132, u'\u00E4'}, {133, u'\u00E0'},
    {134, u'\u00E5'}, {135, u'\u00E7'}, {136, u'\u00EA'}, {137, u'\u00EB'}, {138, u'\u00E8'}, {139, u'\u00EF'},
    {140, u'\u00EE'}, {141, u'\u00EC'}, {142, u'\u00C4'}, {143, u'\u00C5'}, {144, u'\u00C9'}, {145, u'\u00E6'},
    {146, u'\u00C6'}, {147, u'\u00F4'}, {148, u'\u00F6'}, {149, u'\u00F2'}, {150, u'\u00FB'}, {151, u'\u00F9'},
    {152, u'\u00FF'}, {153, u'\u00D6'}, {154, u'\u00DC'}, {156, u'\u00A3'}, {157, u'\u00F5'}, {158, u'\u00D5'},
    {159, u'\u0192'}, {160, u'\u00E1'}, {161, u'\u00ED'}, {162, u'\u00F3'}, {163, u'\u00FA'}, {164, u'\u00F1'},
    {165, u'\u00D1'}, {166, u'\u00AA'}, {167, u'\u00BA'}, {168, u'\u00BF'}, {170, u'\u00AC'}, {171, u'\u00BD'},
    {172, u'\u00BC'}, {173, u'\u00A1'}, {174, u'\u00AB'}, {175, u'\u00BB'}, {182, u'\u00C2'}, {198, u'\u00E3'},
    {199, u'\u00C3'}, {200, u'\u011F'}, {201, u'\u011E'}, {202, u'\u015F'}, {203, u'\u015E'}, {204, u'\u0131'},
    {224, u'\u03B1'}, {225, u'\u03B2'}, {226, u'\u0393'}, {227, u'\u03C0'}, {228, u'\u03A3'}, {229, u'\u03C3'},
    {230, u'\u00B5'}, {231, u'\u03B3'}, {232, u'\u03A6'}, {233, u'\u03B8'}, {234, u'\u03A9'}, {235, u'\u03B4'},
    {236, u'\u221E'}, {237, u'\u00F8'}, {238, u'\u2208'}, {239, u'\u2229'}, {240, u'\u2261'}, {241, u'\u00B1'},
    {242, u'\u2264'}, {243, u'\u2265'}, {246, u'\u00F7'}, {247, u'\u2248'}, {248, u'\u00B0'}, {250, u'\u00AD'},
    {251, u'\u221A'}, {252, u'\u207F'}, {253, u'\u00B2'},
}};

}  // namespace

Tablas_Caracteres Crea_Tablas_Caracteres() {
  Tablas_Caracteres t;
  t.Orden.reserve(kPares.size());
  for (const Par& p : kPares) {
    // emplace keeps the first pair when a key repeats, so the earlier pair wins in either map.
    t.Tabla_Windows_CNC.emplace(p.unicode, static_cast<char16_t>(p.cnc));
    t.Tabla_CNC_Unicode.emplace(static_cast<char16_t>(p.cnc), p.unicode);
    t.Orden.emplace_back(static_cast<char16_t>(p.cnc), p.unicode);
  }
  return t;
}

std::u16string Convierte_Caracteres(const Tablas_Caracteres& tablas, std::u16string_view texto, bool a_control) {
  // With a_control true, Unicode is mapped to codes; with false, codes are mapped back. Any unit
  // without a pair, including codes the table skips, is copied unchanged.
  const auto& tabla = a_control ? tablas.Tabla_Windows_CNC : tablas.Tabla_CNC_Unicode;
  std::u16string copia(texto);
  for (char16_t& c : copia) {
    const auto it = tabla.find(c);
    if (it != tabla.end()) c = it->second;
  }
  return copia;
}

}  // namespace pic
