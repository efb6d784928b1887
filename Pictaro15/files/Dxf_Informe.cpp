// The text of the import report.
#include <string>

#include "Dxf_Interno.h"
#include "TextosRecurso.h"

namespace pic {

namespace {

// Widens the ASCII digits of std::to_string one by one to char16_t, so -12 gives u"-12".
std::u16string Numero(int32_t n) {
  const std::string s = std::to_string(n);
  return std::u16string(s.begin(), s.end());
}

}  // namespace

// Each reported line is added with a leading CR LF, so the heading from resource 3600 is followed
// by a line break and the last line by none.
std::u16string Texto_Informe_DXF(const Informe_DXF& informe, int16_t base) {
  std::u16string lineas;
  auto linea = [&lineas](const std::u16string& l) {
    lineas += u"\r\n";
    lineas += l;
  };
  for (const Cuenta_Entidad_DXF& c : informe.Entidades) {
    // Only kinds that were read but not converted are listed; a converted kind or one never met
    // gives no line.
    if (c.Convertida || c.Leidas == 0) continue;
    std::u16string l = dxf::Decodifica_Texto(c.Nombre, true) + u": " + Numero(c.Leidas);
    // An INSERT count is followed by the text of resource 3601.
    if (c.Nombre == "INSERT") l += u" " + Texto_Recurso(3601, base);
    linea(l);
  }
  const std::pair<int32_t, int32_t> cuentas[] = {
      {3602, informe.Total_Fuera()},
      {3615, informe.Total_Incompletas()},
      {3603, informe.Elipses_Sin_Tamano},
      {3604, informe.Vertices_Omitidos},
      {3605, informe.Textos_Cortados},
      {3606, informe.Caracteres_Sin_Codigo},
      {3616, informe.Arcos_Elipticos},
  };
  // A count of zero gives no line, so a clean import adds nothing here.
  for (const auto& [texto, n] : cuentas)
    if (n != 0) linea(Texto_Recurso(texto, base) + u": " + Numero(n));
  if (informe.Excede_Registros) linea(Texto_Recurso(3607, base));
  // With nothing to report the result is empty, not the heading alone.
  if (lineas.empty()) return {};
  return Texto_Recurso(3600, base) + lineas;
}

std::u16string Texto_Causa_DXF(Causa_DXF causa, int16_t base) {
  switch (causa) {
    case Causa_DXF::Sin_Origen:
      // The origin comes with the template: the reason names the command that opens it.
      return Texto_Recurso(3617, base) + u" (" + Texto_Recurso(1158, base) + u" > " + Texto_Recurso(1161, base) +
             u").";
    case Causa_DXF::Sin_Capas: return Texto_Recurso(3618, base);
    case Causa_DXF::Sin_Entidades: return Texto_Recurso(3619, base);
    // Causa_DXF::Ninguna and any other cause give an empty text.
    default: return {};
  }
}

}  // namespace pic
