/*
 * Resolves the files a packing could not find by letting the user pick a replacement for each, one
 * row per missing name. Carga builds the rows, and Reemplazar sends the selected row to a symbol,
 * texts or image picker according to its extension. Symbol and image picks go through
 * Comprueba_Simbolos_anidados_Reemplazo, which locates the file, reads a symbol's nested symbol
 * numbers and follows them recursively. Each name and path it meets is recorded in the row's set
 * in listas.Reemplazos_Archivos, and a clash with Archivos_Encontrados or another row rejects the
 * pick. Marca_Reemplazada and Vacia_Fila keep each row's display in step with its set, and
 * Continuar asks before going on with rows left empty.
 */
#include "files/Reemplazo_Empaquetado.h"

#include <filesystem>
#include <map>
#include <set>

#include "Cp1252.h"
#include "MessageBoxHost.h"
#include "MsgFile.h"
#include "NombresValores.h"
#include "TextosRecurso.h"
#include "UpperCase.h"

namespace pic {

namespace fs = std::filesystem;

namespace {

constexpr int16_t kMensaje_Simbolo_Inexistente = 40, kMensaje_Simbolo_Ilegible = 41, kMensaje_Simbolo_Repetido = 42,
                  kMensaje_Sin_Reemplazar = 43, kMensaje_Otro_Numero = 46, kMensaje_Otro_Nombre = 62,
                  kMensaje_Imagen_Inexistente = 63, kMensaje_Imagen_Repetida = 74;
constexpr int16_t kTexto_Simbolo = 3107, kTexto_Textos = 3108, kTexto_PNG = 3115;
constexpr int16_t kEmpaquetado_Vinculados = 12, kEmpaquetado_Renombrado = 13;
constexpr std::u16string_view kCRLF = u"\r\n";

// Only the tail of t is uppercased, so fin must already be given in ASCII capitals.
bool Termina_En(std::u16string_view t, std::u16string_view fin) {
  return t.size() >= fin.size() && Mayusculas_ASCII(t.substr(t.size() - fin.size())) == fin;
}

// Goes by the last three letters alone, so "1.sim" and a name without a dot such as "XSIM" both
// count.
bool Es_Simbolo(std::u16string_view ruta) { return Ultimas_Tres(ruta) == u"SIM"; }

// PNG and JPG by their last three letters, and ".JPEG" names too.
bool Es_Imagen(std::u16string_view ruta) {
  const std::u16string u = Ultimas_Tres(ruta);
  return u == u"PNG" || u == u"JPG" || Termina_En(ruta, u".JPEG");
}

std::u16string Entre_Parentesis(std::u16string_view nombre) { return u"(" + std::u16string(nombre) + u")"; }

// One check with its cache of the symbols read.
struct Comprobacion {
  // The same lists for the whole recursion: each nested symbol is checked against them and added
  // to the row's set.
  Listas_Empaquetado& listas;
  int32_t fila;
  std::u16string carpeta;
  Lector_Simbolos& lector;
  std::u16string& Archivo_Erroneo;
  // Keyed by found path; a failed read is cached too (empty optional), so a symbol reached twice
  // is read at most once.
  std::map<std::u16string, std::optional<std::vector<int16_t>>> leidos;
  // One folder index for every lookup in this check, passed to Busca_Ruta.
  px::FolderIndex indice;

  const std::optional<std::vector<int16_t>>& Lee(const std::u16string& ruta) {
    auto it = leidos.find(ruta);
    if (it == leidos.end()) it = leidos.emplace(ruta, lector.Simbolos_Anidados(ruta)).first;
    return it->second;
  }

  // Stores the uppercased name in parentheses for the message, and hands the code back unchanged.
  int16_t Falla(std::u16string_view nombre, int16_t codigo) {
    Archivo_Erroneo = Entre_Parentesis(nombre);
    return codigo;
  }

  // ruta is taken by value because it is replaced by the path found on disk, and that found path
  // is what gets compared and stored.
  int16_t Comprueba(std::u16string ruta) {
    const std::u16string N = Mayusculas_Nombre(Nombre_De(ruta));
    const bool simbolo = Es_Simbolo(ruta);
    // 1. Existence and reading; the file as it is on disk.
    std::optional<std::vector<int16_t>> anidados;
    // Other kinds, such as a texts file, are not looked up and keep the path as given.
    if (simbolo || Es_Imagen(ruta)) {
      const std::optional<std::u16string> hallada = Busca_Ruta(ruta, &indice);
      if (!hallada) return Falla(N, simbolo ? kSimboloInexistente : kImagenInexistente);
      ruta = *hallada;
    }
    if (simbolo) {
      anidados = Lee(ruta);
      if (!anidados) return Falla(N, kSimboloIlegible);
    }
    // 2. Packed already: the same file is accepted as it is; another one clashes.
    if (const std::u16string* ya = listas.Archivos_Encontrados.item(N))
      return *ya == ruta ? kReemplazoAceptado : Falla(N, kNombreRepetido);
    // 3. Chosen for a row already under another path.
    for (size_t k = 1; k < listas.Reemplazos_Archivos.size(); ++k)
      if (const std::u16string* ya = listas.Reemplazos_Archivos[k].item(N); ya && *ya != ruta)
        return Falla(N, kNombreRepetido);
    // 4. Added once; a name already in this row's set with this path has been
    // (or is being) followed: accepted as it is.
    Diccionario_Archivos& conjunto = listas.Reemplazos_Archivos[static_cast<size_t>(fila)];
    // add refuses a name the set already holds, and the row is accepted without going further;
    // this is what stops a symbol that nests itself, directly or through others, from recursing
    // forever.
    if (!conjunto.add(N, ruta)) return kReemplazoAceptado;
    // Images have no nested files to follow.
    if (!simbolo) return kReemplazoAceptado;
    // 6. The nested symbols, in the replacement's folder.
    for (const int16_t n : *anidados)
      if (const int16_t r = Comprueba(Une_Ruta(carpeta, Archivo_Simbolo(n)))) return r;
    return kReemplazoAceptado;
  }
};

}  // namespace

// Only a to z change; other letters stay as they are, unlike Mayusculas_Nombre.
std::u16string Mayusculas_ASCII(std::u16string_view texto) {
  std::u16string r(texto);
  for (char16_t& c : r)
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
  return r;
}

// Both separators count; a path with none is returned whole, and one ending in a separator gives
// an empty name.
std::u16string Nombre_De(std::u16string_view ruta) {
  const size_t p = ruta.find_last_of(u"/\\");
  return std::u16string(p == std::u16string_view::npos ? ruta : ruta.substr(p + 1));
}

// Shorter text is returned whole, uppercased: "ab" gives "AB".
std::u16string Ultimas_Tres(std::u16string_view texto) {
  return Mayusculas_ASCII(texto.size() >= 3 ? texto.substr(texto.size() - 3) : texto);
}

// A separator is added only when the folder lacks one; an empty folder gives "/" plus the name.
std::u16string Une_Ruta(std::u16string_view carpeta, std::u16string_view nombre) {
  std::u16string r(carpeta);
  if (r.empty() || (r.back() != u'/' && r.back() != u'\\')) r += u'/';
  return r + std::u16string(nombre);
}

std::u16string Mayusculas_Nombre(std::u16string_view texto) { return px::upper_case(texto); }

// An empty path fails without a lookup; the text goes to UTF-8 for the search and back to UTF-16.
std::optional<std::u16string> Busca_Ruta(std::u16string_view ruta, px::FolderIndex* indice) {
  if (ruta.empty()) return std::nullopt;
  const std::optional<fs::path> p = Busca_Archivo_Pagina(fs::path(px::utf16_to_utf8(ruta)), indice);
  if (!p) return std::nullopt;
  return px::utf8_to_utf16(p->string());
}

// Zero-padded to at least three digits: 7 gives "007.SIM", -12 gives "-012.SIM", 1234 gives
// "1234.SIM".
std::u16string Archivo_Simbolo(int32_t numero) {
  std::u16string n = px::utf8_to_utf16(std::to_string(numero < 0 ? -numero : numero));
  while (n.size() < 3) n.insert(n.begin(), u'0');
  return (numero < 0 ? u"-" : u"") + n + u".SIM";
}

int16_t Comprueba_Simbolos_anidados_Reemplazo(Listas_Empaquetado& listas, int32_t fila, std::u16string_view carpeta,
                                              std::u16string_view ruta, Lector_Simbolos& lector,
                                              std::u16string& Archivo_Erroneo) {
  // A row outside 1 to size minus 1 is reported as missing, and Archivo_Erroneo is left untouched.
  if (fila < 1 || static_cast<size_t>(fila) >= listas.Reemplazos_Archivos.size()) return kSimboloInexistente;
  // Each call starts with an empty cache and index.
  Comprobacion c{listas, fila, std::u16string(carpeta), lector, Archivo_Erroneo, {}, {}};
  return c.Comprueba(std::u16string(ruta));
}

// SIM, TXT and PNG get a resource text in the user's language; any other type is shown as its last
// three letters, such as "JPG".
std::u16string Tipo_Archivo_Empaquetado(std::u16string_view clave, int16_t base_idioma) {
  const std::u16string u = Ultimas_Tres(clave);
  if (u == u"SIM") return Texto_Recurso(kTexto_Simbolo, base_idioma);
  if (u == u"TXT") return Texto_Recurso(kTexto_Textos, base_idioma);
  if (u == u"PNG") return Texto_Recurso(kTexto_PNG, base_idioma);
  return u;
}

Resolucion_Empaquetado::Resolucion_Empaquetado(Listas_Empaquetado& listas, Servicios_Reemplazo& servicios,
                                               ContextoMensajes mensajes, std::u16string Ruta_Trabajo)
    : listas_(listas), servicios_(servicios), mensajes_(mensajes), Ruta_Trabajo_(std::move(Ruta_Trabajo)) {}

void Resolucion_Empaquetado::Carga() {
  const auto& faltan = listas_.Archivos_No_Encontrados.entries();
  // Row numbers are 16-bit.
  const size_t n = std::min<size_t>(faltan.size(), 32767);
  // One more set than rows: row k uses index k, and index 0 stays empty.
  listas_.Reemplazos_Archivos.assign(n + 1, Diccionario_Archivos());
  Filas.clear();
  for (size_t k = 0; k < n; ++k) {
    Fila_Reemplazo& f = Filas.emplace_back();
    f.nombre = faltan[k].key;
    f.tipo = Tipo_Archivo_Empaquetado(faltan[k].key, mensajes_.Base_Idioma);
  }
  // Rows are numbered from 1, with 0 meaning no selection.
  Seleccion = Filas.empty() ? 0 : 1;
}

bool Resolucion_Empaquetado::Continuar() {
  // The question names the rows left for what they are: symbols, images, or
  // files when they are of several kinds (or the texts file).
  bool simbolos = false, imagenes = false, otros = false;
  for (const Fila_Reemplazo& f : Filas) {
    if (!f.reemplazo.empty()) continue;
    const std::u16string u = Ultimas_Tres(f.nombre);
    if (u == u"SIM") simbolos = true;
    else if (Es_Imagen(f.nombre)) imagenes = true;
    else otros = true;
  }
  // Every row has a replacement: go on without asking.
  if (!simbolos && !imagenes && !otros) return true;
  // Only symbols left gives an empty kind; only images names images; anything else, or symbols
  // with images, names files.
  const std::u16string_view clase = otros || (simbolos && imagenes) ? kSinReemplazarArchivos
                                    : imagenes                     ? kSinReemplazarImagenes
                                                                   : std::u16string_view();
  return Muestra_Mensaje(mensajes_, kMensaje_Sin_Reemplazar, clase) == px::kResultYes;
}

void Resolucion_Empaquetado::Cancelar() { listas_.Archivos_Encontrados.remove_all(); }

void Resolucion_Empaquetado::Limpiar() {
  // Ignores a selection that is zero or past the last row.
  if (Seleccion < 1 || static_cast<size_t>(Seleccion) > Filas.size()) return;
  Conjunto(Seleccion).remove_all();
  Filas[static_cast<size_t>(Seleccion - 1)].reemplazo.clear();
}

void Resolucion_Empaquetado::Vacia_Fila(int32_t fila) {
  // A failed check leaves nothing behind: neither the set nor what the row
  // showed, so Continuar counts the row as not replaced.
  Conjunto(fila).remove_all();
  // Filas is indexed from 0 while row numbers start at 1.
  Fila_Reemplazo& f = Filas[static_cast<size_t>(fila - 1)];
  f.reemplazo.clear();
  f.negrita = false;
  f.consejo.clear();
}

// Entry 0 of the set is the replacement itself, and any further entries are the nested files it
// brought in.
void Resolucion_Empaquetado::Marca_Reemplazada(int32_t fila, const std::u16string& ruta) {
  // A replacement that is the very file packed already under that name added
  // nothing to the set; the row still counts as replaced for the packing.
  if (Conjunto(fila).empty()) Conjunto(fila).add(Mayusculas_Nombre(Nombre_De(ruta)), ruta);
  Fila_Reemplazo& f = Filas[static_cast<size_t>(fila - 1)];
  f.reemplazo = ruta;
  f.negrita = false;
  f.consejo.clear();
  const auto& e = Conjunto(fila).entries();
  if (e.size() < 2) return;
  // The tooltip lists every entry after the first, breaking the line after every fourth; with six
  // entries the break comes after the name at index 4.
  std::u16string t = Texto_Empaquetado(kEmpaquetado_Vinculados, mensajes_.Base_Idioma) + u" " + std::u16string(kCRLF);
  for (size_t k = 1; k < e.size(); ++k) {
    t += e[k].key + u"; ";
    if (k % 4 == 0) t += kCRLF;
  }
  // Drops the last two characters added, whether "; " or a line break.
  t.resize(t.size() - 2);
  f.consejo = std::move(t);
  f.negrita = true;
}

// Rows of other types, such as JPEG handled elsewhere, only react when their extension matches one
// of these three branches.
void Resolucion_Empaquetado::Reemplazar() {
  if (Seleccion < 1 || static_cast<size_t>(Seleccion) > Filas.size()) return;
  const std::u16string& clave = Filas[static_cast<size_t>(Seleccion - 1)].nombre;
  const std::u16string u = Ultimas_Tres(clave);
  if (u == u"SIM") {
    Reemplaza_Simbolo(Seleccion);
  } else if (u == u"TXT") {
    Reemplaza_Textos(Seleccion);
  } else if (u == u"PNG" || u == u"JPG" || Termina_En(clave, u".JPEG")) {
    Reemplaza_Imagen(Seleccion);
  }
}

void Resolucion_Empaquetado::Reemplaza_Simbolo(int32_t fila) {
  const Eleccion_Selector e = servicios_.Elige_Simbolo(Ruta_Trabajo_);
  if (e.seleccion.empty()) return;
  // The number the picker gives, as the file's name.
  int32_t numero = 0;
  // Digits only; checking numero before each multiply keeps it below 1,000,000, so "12" becomes 12
  // and then "012.SIM".
  for (char16_t c : e.seleccion) {
    if (c < u'0' || c > u'9' || numero > 99999) {
      Muestra_Mensaje(mensajes_, kMensaje_Otro_Numero);
      return;
    }
    numero = numero * 10 + (c - u'0');
  }
  const std::u16string nombre = Archivo_Simbolo(numero);
  // The rebuilt name must equal the row's name exactly, so a different number is refused.
  if (Filas[static_cast<size_t>(fila - 1)].nombre != nombre) {
    Muestra_Mensaje(mensajes_, kMensaje_Otro_Numero);
    return;
  }
  std::u16string ruta = Une_Ruta(e.Ruta_Actual, nombre);
  // When nothing is found the joined path is kept, and the check then reports the symbol as
  // missing.
  if (const auto h = Busca_Ruta(ruta)) ruta = *h;
  // The row's earlier pick is cleared first, or its old paths would clash in the check and block
  // the row's own add.
  Conjunto(fila).remove_all();
  const int16_t r = Comprueba_Simbolos_anidados_Reemplazo(listas_, fila, e.Ruta_Actual, ruta, servicios_, Archivo_Erroneo);
  if (r == kReemplazoAceptado) {
    Marca_Reemplazada(fila, ruta);
    return;
  }
  Vacia_Fila(fila);
  // Any other failure code is shown as a repeated symbol.
  const int16_t m = r == kSimboloInexistente ? kMensaje_Simbolo_Inexistente
                    : r == kSimboloIlegible  ? kMensaje_Simbolo_Ilegible
                                             : kMensaje_Simbolo_Repetido;
  Muestra_Mensaje(mensajes_, m, Archivo_Erroneo);
}

// The texts file is neither searched for nor checked; only the packed name Renombra_Textos returns
// matters, and an empty name cancels.
void Resolucion_Empaquetado::Reemplaza_Textos(int32_t fila) {
  const std::optional<std::u16string> elegido = servicios_.Elige_Archivo_Textos(Ruta_Trabajo_);
  if (!elegido || elegido->empty()) return;
  const std::u16string nombre = servicios_.Renombra_Textos(Nombre_De(*elegido));
  if (nombre.empty()) return;
  Fila_Reemplazo& f = Filas[static_cast<size_t>(fila - 1)];
  f.reemplazo = *elegido;
  f.negrita = false;
  f.consejo.clear();
  const std::u16string N = Mayusculas_Nombre(nombre);
  Conjunto(fila).remove_all();
  // The set is keyed by the packed name but keeps the chosen file's path.
  Conjunto(fila).add(N, *elegido);
  if (Mayusculas_Nombre(Nombre_De(*elegido)) != N) {
    f.consejo = Texto_Empaquetado(kEmpaquetado_Renombrado, mensajes_.Base_Idioma) + u" " + N;
    f.negrita = true;
  }
}

void Resolucion_Empaquetado::Reemplaza_Imagen(int32_t fila) {
  const Eleccion_Selector e = servicios_.Elige_Imagen(Ruta_Trabajo_);
  if (e.seleccion.empty()) return;
  // The chosen file must have the row's name, compared in capitals.
  if (Mayusculas_Nombre(Filas[static_cast<size_t>(fila - 1)].nombre) != Mayusculas_Nombre(e.seleccion)) {
    Muestra_Mensaje(mensajes_, kMensaje_Otro_Nombre);
    return;
  }
  std::u16string ruta = Une_Ruta(e.Ruta_Actual, e.seleccion);
  if (const auto h = Busca_Ruta(ruta)) ruta = *h;
  Conjunto(fila).remove_all();
  const int16_t r = Comprueba_Simbolos_anidados_Reemplazo(listas_, fila, e.Ruta_Actual, ruta, servicios_, Archivo_Erroneo);
  if (r == kReemplazoAceptado) {
    Marca_Reemplazada(fila, ruta);
    return;
  }
  Vacia_Fila(fila);
  // Every failure other than a missing image is shown as a repeated one.
  Muestra_Mensaje(mensajes_, r == kImagenInexistente ? kMensaje_Imagen_Inexistente : kMensaje_Imagen_Repetida,
                  Archivo_Erroneo);
}

}  // namespace pic
