/*
 * Asks the folder dialog for a folder and returns its path only when that path is an existing
 * directory. Otherwise it returns an empty string.
 */
#include "pickers/Carpeta.h"

#include <filesystem>

#include "Cp1252.h"
#include "documents/Documentos.h"
#include "NombresValores.h"

namespace pic {

std::u16string Elige_Carpeta(Servicios_Apertura& dialogos, std::u16string_view inicial, std::u16string_view titulo,
                             void* dueno) {
  Peticion_Dialogo p;
  p.config.titulo = std::u16string(titulo);
  p.carpeta = std::filesystem::path(px::utf16_to_utf8(inicial));
  p.modo = Modo_Dialogo::Carpeta;
  p.propietario = dueno;
  const auto r = dialogos.Dialogo_Archivo(p);
  if (!r || r->nombre.empty()) return {};
  std::u16string ruta = r->nombre;
  while (ruta.size() > 1 && ruta.back() == u'/') ruta.pop_back();
  std::error_code ec;
  // The error_code form of the check reports failure as false instead of throwing.
  if (!std::filesystem::is_directory(std::filesystem::path(px::utf16_to_utf8(ruta)), ec)) return {};
  return ruta;
}

std::u16string Titulo_Elige_Carpeta(int16_t base_idioma) { return Texto_Empaquetado(10, base_idioma); }

}  // namespace pic
