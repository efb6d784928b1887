// The entity kinds the import converts into page entities.
#include "Dxf_Interno.h"

namespace pic {
namespace dxf {

// Until each kind is converted, its entity is read over: common attributes only.
void Convierte_Linea(Importador& im, Cuenta_Entidad_DXF&) { im.Lee_Atributos_Entidad(); }
void Convierte_Circulo(Importador& im, Cuenta_Entidad_DXF&) { im.Lee_Atributos_Entidad(); }
void Convierte_Texto(Importador& im, Cuenta_Entidad_DXF&) { im.Lee_Atributos_Entidad(); }
void Convierte_Arco(Importador& im, Cuenta_Entidad_DXF&) { im.Lee_Atributos_Entidad(); }
void Convierte_Elipse(Importador& im, Cuenta_Entidad_DXF&) { im.Lee_Atributos_Entidad(); }
void Convierte_Polilinea(Importador& im, Cuenta_Entidad_DXF&) { im.Lee_Atributos_Entidad(); }

void Importador::Guarda(Cuenta_Entidad_DXF&) {}

}  // namespace dxf
}  // namespace pic
