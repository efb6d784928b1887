// The two exports and the file handling around the codec.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <algorithm>
#include <string>
#include <vector>

#include "Archivos.h"
#include "Codec.h"

#include "AtomicFile.h"
#include "FileLimits.h"
#include "RegularFile.h"
#include "Mapeo.h"
#include "wgd15/Wgd15.h"

namespace wgd {

// Accepts only the exact kind texts "WGD" (def becomes false) and "DEF" (def becomes true); a null
// or any other text returns false and leaves def as it was.
bool Tipo_Valido(const char* kind, bool& def) {
  if (!kind) return false;
  const std::string k(kind);
  if (k == "WGD") def = false;
  else if (k == "DEF") def = true;
  else return false;
  return true;
}

bool Lee_Archivo(const std::string& ruta, std::string& datos) {
  // Only a regular file within the bound of widget pages, refused on its size
  // before any byte is read.
  px::FileBytes f = px::read_regular_file(ruta, px::limits::kWidgetPageFile);
  // On failure datos keeps its old contents; on success it takes the file's bytes by move.
  if (!f.ok()) return false;
  datos = std::move(f.bytes);
  return true;
}

bool Guarda_Archivo(const std::string& ruta, std::string_view datos) {
  return px::write_file_atomic(ruta, datos);
}

int32_t Decodifica_Datos(std::string_view datos, bool def, int32_t numero_pagina, Registro_Widget* registros,
                         int32_t* cuenta, Registro_Widget* pagina, int16_t* modelo) {
  Documento_WGD doc(def);
  doc.numero_pagina = numero_pagina;
  // A widget takes at least some 40 characters of either form.
  doc.Lista_Objetos.reserve(std::min<size_t>(datos.size() / 40 + 1, 4096));
  const Resultado_Lectura leido = def ? Lee_DEF(doc, datos) : Lee_WGD_Binario(doc, datos);
  // A non-zero reader code returns at once, with count, page and records left untouched.
  if (leido.codigo != 0) return leido.codigo;
  if (!def) *modelo = leido.modelo;

  int32_t n = 0;
  bool pagina_tomada = false;
  bool renumera = false;
  int32_t id_antiguo = 0;
  bool recortado = false;
  for (Item& it : doc.Lista_Objetos) {
    Objeto_Widget& o = it.objeto;
    // In WGD mode, the first window seen before any record is stored becomes the page record
    // instead of a widget, and page ID keeps the file's own id. When that id differs from the page
    // number taken from the path, the window takes the path's number and later widgets parented to
    // the old id follow it. For example, id 5 in 12.wgd turns parent 5 into 12.
    if (!def && n == 0 && !pagina_tomada && o.tipo == T_VENTANA) {
      pagina_tomada = true;
      pagina->BColor = Color_VB(o.color);
      pagina->Marco = o.marco;
      pagina->Transp = (o.flags & FL_TRANSP) ? -1 : 0;
      pagina->ID = static_cast<int16_t>(o.id);
      if (o.id != doc.numero_pagina) {
        renumera = true;
        id_antiguo = o.id;
        o.id = doc.numero_pagina;
      }
      continue;
    }
    if (Tipo_Editor(o.tipo) == 0) continue;
    // Past kMaxRegistros the rest are cut, and count still reports the records stored.
    if (n >= kMaxRegistros) {
      recortado = true;
      break;
    }
    if (renumera && o.padre == id_antiguo) o.padre = doc.numero_pagina;
    Objeto_A_Registro(it, registros[n], def);
    ++n;
  }
  *cuenta = n;
  // Truncation outranks a partial read when both happen.
  if (recortado) return WGD15_MAS_DE_501;
  if (leido.parcial) return WGD15_LECTURA_PARCIAL;
  return WGD15_LEIDO;
}

int32_t Codifica_Datos(bool def, int32_t numero_pagina, const Registro_Widget* registros, int32_t cuenta,
                       const Registro_Widget& pagina, int16_t modelo, std::string& salida, bool& hay_archivo) {
  hay_archivo = false;
  Documento_WGD doc(def);
  doc.numero_pagina = numero_pagina;
  doc.Lista_Objetos.reserve(static_cast<size_t>(std::max(cuenta, 0)) + 1);
  // Only WGD output carries the page itself, as a window object built from the page record ahead
  // of the widgets.
  if (!def) {
    Objeto_Widget v;
    Inicia_Ventana_Pagina(v, numero_pagina);
    v.color = Color_CNC(pagina.BColor);
    v.marco = pagina.Marco;
    if (pagina.Transp) v.flags |= FL_TRANSP;
    doc.Anade_Objeto_Widget(v, false);
  }
  int32_t omitidos = 0;
  Objeto_Widget o;
  for (int32_t i = 0; i < cuenta; ++i) {
    // Records whose type has no codec object count as omitted instead of failing the write.
    if (!Registro_A_Objeto(registros[i], o, numero_pagina, def)) {
      ++omitidos;
      continue;
    }
    // A disabled widget travels as its flag; the item itself stays enabled.
    doc.Anade_Objeto_Widget(o, false);
  }
  Resultado_Escritura r = def ? Escribe_DEF(doc) : Escribe_WGD_Binario(doc, modelo);
  // A value too large for its field fails the whole write with no output.
  if (r.desborde) return WGD15_VALOR_NO_CABE;
  omitidos += r.omitidos;
  // When the writer produces nothing, hay_archivo stays false, so the caller saves no file.
  if (!r.escrito) return WGD15_ESCRITO_CON_OMISIONES;
  salida = std::move(r.texto);
  hay_archivo = true;
  return omitidos > 0 ? WGD15_ESCRITO_CON_OMISIONES : WGD15_ESCRITO;
}

}  // namespace wgd

extern "C" int32_t Decodifica_WGD(const char* path, const char* kind, Registro_Widget* records, int32_t* count,
                                  Registro_Widget* page, int16_t* model) {
  try {
    bool def = false;
    // The page number is the file name's leading number: 12.wgd gives 12, and a name without
    // leading digits gives 0.
    if (!wgd::Tipo_Valido(kind, def) || !path || !records || !count || !page || !model) return WGD15_TIPO_INVALIDO;
    const int32_t numero = wgd::Numero_Pagina(path);
    if (numero < 0 || numero > 255) return WGD15_PAGINA_INVALIDA;
    // DEF files carry no page window, so the page colour starts from Color_VB(7).
    if (def) page->BColor = wgd::Color_VB(7);
    std::string datos;
    if (!wgd::Lee_Archivo(path, datos)) return WGD15_NO_ABIERTO;
    return wgd::Decodifica_Datos(datos, def, numero, records, count, page, model);
  } catch (...) {
    return WGD15_NO_ABIERTO;
  }
}

extern "C" int32_t Codifica_WGD(const char* path, const char* kind, Registro_Widget* records, int32_t* count,
                                Registro_Widget* page, int16_t* model) {
  try {
    bool def = false;
    if (!wgd::Tipo_Valido(kind, def) || !model || (*model != 0 && *model != 1)) return WGD15_ESCRITO;
    // records may be null only when count is zero or negative.
    if (!path || !count || !page || (*count > 0 && !records)) return WGD15_ERROR_ESCRITURA;
    const int32_t numero = wgd::Numero_Pagina(path);
    if (numero < 0 || numero > 255) return WGD15_PAGINA_INVALIDA;
    std::string salida;
    bool hay_archivo = false;
    const int32_t r = wgd::Codifica_Datos(def, numero, records, *count, *page, *model, salida, hay_archivo);
    // Codec failures return before the file is touched, and the file is written only when output
    // exists.
    if (r != WGD15_ESCRITO && r != WGD15_ESCRITO_CON_OMISIONES) return r;
    if (hay_archivo && !wgd::Guarda_Archivo(path, salida)) return WGD15_ERROR_ESCRITURA;
    return r;
  } catch (...) {
    return WGD15_ERROR_ESCRITURA;
  }
}
