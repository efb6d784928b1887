/*
 * Picks a picture file through the Selector_Vista grid. T_Activo ("PNG" or "JPE") decides which
 * names Entrada lists, and the name box shows names without their extension. Typing a name
 * reselects its entry. A slot marked invalid blocks accepting and shows its error. Acepta turns
 * the name back into a file name in PNG_seleccionado.
 */
#include "pickers/Selector_Imagen.h"

#include <algorithm>

#include "Cp1252.h"
#include "NombresValores.h"
#include "pickers/Vista_Previa.h"

namespace pic {

namespace {

// Only ASCII letters change case.
char16_t Mayuscula(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; }
char16_t Minuscula(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

std::u16string Mayusculas(std::u16string_view s) {
  std::u16string r(s);
  for (char16_t& c : r) c = Mayuscula(c);
  return r;
}

bool Igual_Sin_Caso(std::u16string_view a, std::u16string_view b) { return Mayusculas(a) == Mayusculas(b); }

bool Termina(std::u16string_view s, std::u16string_view fin) {
  return s.size() >= fin.size() && Igual_Sin_Caso(s.substr(s.size() - fin.size()), fin);
}

// A wildcard of literals and "*" (any run of characters) over the whole text.
bool Comodin(std::u16string_view t, std::u16string_view p) {
  // On a mismatch after a "*", the star takes one more character and matching resumes. For
  // example, "A.JPEG" against "*.JP*G" lets the second star take the "E".
  size_t ti = 0, pi = 0, estrella = std::u16string_view::npos, marca = 0;
  while (ti < t.size()) {
    if (pi < p.size() && p[pi] == u'*') {
      estrella = pi++;
      marca = ti;
    } else if (pi < p.size() && p[pi] == t[ti]) {
      ++pi;
      ++ti;
    } else if (estrella != std::u16string_view::npos) {
      pi = estrella + 1;
      ti = ++marca;
    } else {
      return false;
    }
  }
  while (pi < p.size() && p[pi] == u'*') ++pi;
  return pi == p.size();
}

}  // namespace

std::u16string Parte_Nombre(std::u16string_view archivo) {
  // Case is ignored, so "Foto.JPEG" gives "Foto"; other names come back whole.
  for (std::u16string_view ext : {u".png", u".jpg", u".jpeg"})
    if (Termina(archivo, ext)) return std::u16string(archivo.substr(0, archivo.size() - ext.size()));
  return std::u16string(archivo);
}

bool Selector_Imagen::Carga_Imagenes() {
  PNG_seleccionado.clear();
  return Carga();
}

void Selector_Imagen::Lista_Imagenes() {
  PNG_seleccionado.clear();
  Lista_De_Nuevo();
}

void Selector_Imagen::Antes_De_Listar() {
  if (T_Activo.empty()) T_Activo = u"PNG";
}

void Selector_Imagen::Despues_Del_Cierre() { Selecciona(true); }

bool Selector_Imagen::Tick(std::u16string_view entrada) {
  if (T_Activo.empty()) return false;
  // The first three letters, upper-cased, become the filter, and the folder is listed again only
  // when the filter changes.
  const std::u16string tres = Mayusculas(entrada.substr(0, std::min<size_t>(3, entrada.size())));
  if (Igual_Sin_Caso(T_Activo, tres)) return false;
  T_Activo = tres;
  Lista_Imagenes();
  return true;
}

bool Selector_Imagen::Entrada(const std::u16string& archivo, std::u16string& entrada) const {
  const std::u16string m = Mayusculas(archivo);
  const std::u16string t = Mayusculas(T_Activo);
  bool tomado = false;
  if (t == u"PNG")
    tomado = Comodin(m, u"*.PNG");
  else if (t == u"JPE")
    tomado = Comodin(m, u"*.JP*G") && (Termina(m, u"JPG") || Termina(m, u"JPEG"));
  if (tomado) entrada = archivo;
  return tomado;
}

void Selector_Imagen::Dibuja(int32_t e, Ranura& ranura) {
  Pinta_PNG(imagenes_, Ruta_Actual / px::utf16_to_utf8(Lista()[static_cast<size_t>(e)]), ranura);
}

std::u16string Selector_Imagen::Leyenda_Listado(int32_t e) const {
  std::u16string l = Lista()[static_cast<size_t>(e)];
  for (char16_t& c : l) c = Minuscula(c);
  return l;
}

void Selector_Imagen::Primera_Entrada() {
  sel_ = Lista()[0];
  Pon_Nombre(Parte_Nombre(sel_));
}

void Selector_Imagen::Escribe(std::u16string_view texto) {
  Pon_Seleccion(-1);
  // The remembered file is kept only while the box still shows its name. Its entry is then found
  // ignoring case and selected without rewriting the box.
  if (texto != Parte_Nombre(sel_)) sel_.clear();
  Oculta_Marco();
  if (sel_.empty()) return;
  const auto& l = Lista();
  const auto it = std::find_if(l.begin(), l.end(), [&](const std::u16string& x) { return Igual_Sin_Caso(x, sel_); });
  if (it == l.end()) return;
  Pon_Seleccion(static_cast<int32_t>(it - l.begin()));
  Selecciona(false);
}

void Selector_Imagen::Muestra_Hueco(int32_t k, bool escribe) {
  const std::u16string& tag = Hueco(k).Tag;
  // A tag containing "INV" in any case blocks accepting. A tag longer than three characters ends
  // in the digit of its error text (a non-digit gives 0), shown after the first 40 characters of
  // the name.
  if (Mayusculas(tag).find(u"INV") != std::u16string::npos) {
    Pon_Aceptar(false);
    if (tag.size() > 3) {
      const std::u16string nombre = Parte_Nombre(Leyenda(k)).substr(0, 40);
      const char16_t c = tag.back();
      error_ = nombre + u": " + Texto_Error_Imagen(static_cast<int16_t>(c >= u'0' && c <= u'9' ? c - u'0' : 0), base_);
    } else {
      error_.clear();
    }
    return;
  }
  Pon_Aceptar(true);
  error_.clear();
  if (escribe) {
    sel_ = Leyenda(k);
    Pon_Nombre(Parte_Nombre(sel_));
  }
}

Selector_Imagen::Resultado Selector_Imagen::Acepta(bool Modo_INT) {
  const std::u16string& n = Nombre();
  if (n.empty()) return Resultado::Nada;
  if (!Modo_INT && n.size() > 12) return Resultado::Rechazado;
  if (Igual_Sin_Caso(T_Activo, u"JPE")) {
    bool jpeg = false;
    if (Seleccion() >= 0) {
      const std::u16string& f = Lista()[static_cast<size_t>(Seleccion())];
      // A dot fifth from the end means a four-letter extension, so "foto.jpeg" is stored as
      // "foto.JPEG".
      jpeg = f.size() >= 5 && f[f.size() - 5] == u'.';
    } else {
      // Nothing selected: the extension of the file the folder lists under
      // that name, when it is only there as ".jpeg".
      auto listado = [&](std::u16string_view ext) {
        const std::u16string buscado = n + std::u16string(ext);
        return std::any_of(Lista().begin(), Lista().end(),
                           [&](const std::u16string& x) { return Igual_Sin_Caso(x, buscado); });
      };
      jpeg = listado(u".jpeg") && !listado(u".jpg");
    }
    PNG_seleccionado = n + (jpeg ? u".JPEG" : u".JPG");
  } else {
    // For example, "logo" with the PNG filter gives "logo.PNG".
    PNG_seleccionado = n + u"." + T_Activo;
  }
  return Resultado::Aceptado;
}

}  // namespace pic
