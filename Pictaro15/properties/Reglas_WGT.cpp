// The rules that tie widget grid rows together, run before an edited row is
// written into the selected widgets.
#include "properties/Eventos_WGT.h"

namespace pic {

namespace {

std::u16string texto(const zkprop::Variant& v) {
  if (v.isMissing() || v.isNull() || v.isEmpty()) return {};
  try {
    return v.toText();
  } catch (const std::exception&) {
    return {};
  }
}

}  // namespace

void Eventos_Rejilla_WGT::Reglas(const zkprop::CPropertyRef& p, std::optional<std::u16string>& preparado) {
  const std::u16string& k = p->Key();
  if (k == u"NTexto" || k == u"NImagen") preparado = texto(p->Value());
}

}  // namespace pic
