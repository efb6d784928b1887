#include "files/Empaquetado.h"

#include <cmath>
#include <system_error>

#include "automation/AutomationError.h"
#include "Cp1252.h"
#include "MessageBoxHost.h"
#include "NombresValores.h"
#include "properties/Eventos_PAN.h"

namespace pic {

namespace fs = std::filesystem;

namespace {

constexpr int16_t kMensaje_Cambiado = 21, kMensaje_No_Empaquetado = 35, kMensaje_Simbolo_Erroneo = 38,
                  kMensaje_Sin_Principal = 39, kMensaje_Error_Copia = 44, kMensaje_Completado = 45;
constexpr int16_t kPaso_Textos = 4, kPaso_Referencias = 5, kPaso_Principal = 6, kPaso_Resolver = 7,
                  kPaso_Copiando = 14, kPaso_Completado = 15;
constexpr int32_t kMaxEntradasLista = 10;
constexpr int32_t kMaxContador = 32767;

fs::path Ruta_Fs(std::u16string_view ruta) { return fs::path(px::utf16_to_utf8(ruta)); }
std::u16string Ruta_U(const fs::path& ruta) { return px::utf8_to_utf16(ruta.string()); }

// The entries of a ";" list, at most ten; what follows the tenth is ignored.
std::vector<std::u16string_view> Entradas(std::u16string_view lista) {
  std::vector<std::u16string_view> r;
  size_t inicio = 0;
  while (static_cast<int32_t>(r.size()) < kMaxEntradasLista) {
    const size_t fin = lista.find(u';', inicio);
    r.push_back(lista.substr(inicio, fin == std::u16string_view::npos ? std::u16string_view::npos : fin - inicio));
    if (fin == std::u16string_view::npos) break;
    inicio = fin + 1;
  }
  return r;
}

// A whole number within [minimo, 32767] as the page grid reads numbers.
std::optional<int16_t> Entero(std::u16string_view texto, int32_t minimo) {
  const std::optional<double> v = Lee_Numero_Propiedad(texto);
  if (!v || *v != std::floor(*v) || *v < minimo || *v > kMaxContador) return std::nullopt;
  return static_cast<int16_t>(*v);
}

std::u16string Formato_000(int32_t n) {
  std::u16string t = px::utf8_to_utf16(std::to_string(n));
  while (t.size() < 3) t.insert(t.begin(), u'0');
  return t;
}

// The names left out of a package, joined by ", "; past the twentieth only
// how many more.
std::u16string Lista_Sin_Empaquetar(const std::vector<std::u16string>& nombres) {
  constexpr size_t kMostrados = 20;
  std::u16string r;
  for (size_t k = 0; k < nombres.size() && k < kMostrados; ++k) r += (k ? u", " : u"") + nombres[k];
  if (nombres.size() > kMostrados) r += u" (+" + px::utf8_to_utf16(std::to_string(nombres.size() - kMostrados)) + u")";
  return r;
}

// The lists of a run, released on every way out.
struct Run {
  Listas_Empaquetado listas;
  ~Run() {
    listas.Archivos_Encontrados.remove_all();
    listas.Archivos_No_Encontrados.remove_all();
    listas.Reemplazos_Archivos.assign(1, Diccionario_Archivos());
  }
};

}  // namespace

std::optional<int16_t> Numero_Simbolo_Widget(std::u16string_view texto) { return Entero(texto, 0); }

std::vector<int16_t> Simbolos_Lista(std::u16string_view lista) {
  std::vector<int16_t> r;
  for (const std::u16string_view e : Entradas(lista))
    if (const auto n = Entero(e, 1)) r.push_back(*n);
  return r;
}

std::vector<std::u16string> Imagenes_Lista(std::u16string_view lista) {
  std::vector<std::u16string> r;
  for (const std::u16string_view e : Entradas(lista))
    if (!e.empty()) r.emplace_back(e);
  return r;
}

bool Nombre_Imagen_Inseguro(std::u16string_view nombre) {
  return nombre == u"." || nombre == u".." || nombre.find_first_of(std::u16string_view(u"/\\\0", 3)) !=
                                                   std::u16string_view::npos;
}

Clasificacion_Empaquetado::Clasificacion_Empaquetado(Listas_Empaquetado& listas, Lector_Simbolos& lector,
                                                     ContextoMensajes mensajes, std::u16string Ruta_Trabajo)
    : listas_(listas), lector_(lector), mensajes_(mensajes), Ruta_Trabajo_(std::move(Ruta_Trabajo)) {}

void Clasificacion_Empaquetado::Agrega_Archivo_Empaquetado(const std::u16string& ruta) {
  const std::optional<std::u16string> hallada = Busca_Ruta(ruta, &indice_);
  if (!hallada) {
    listas_.Archivos_No_Encontrados.add(Mayusculas_Nombre(Nombre_De(ruta)), ruta);
    return;
  }
  const std::u16string clave = Mayusculas_Nombre(Nombre_De(*hallada));
  // Another file packed under the same name already (names that differ in
  // letter case only, or the name given to the texts file): the package can
  // hold one of them, so this one is listed as not found and the user is told.
  if (const std::u16string* ya = listas_.Archivos_Encontrados.item(clave); ya && *ya != *hallada) {
    listas_.Archivos_No_Encontrados.add(clave, *hallada);
    return;
  }
  const bool simbolo = Ultimas_Tres(*hallada) == u"SIM";
  const std::optional<std::vector<int16_t>>* anidados = nullptr;
  if (simbolo) {
    auto it = leidos_.find(*hallada);
    if (it == leidos_.end()) {
      ++lecturas_[*hallada];
      it = leidos_.emplace(*hallada, lector_.Simbolos_Anidados(*hallada)).first;
      if (!it->second) Muestra_Mensaje(mensajes_, kMensaje_Simbolo_Erroneo, *hallada);
    }
    if (!it->second) return;
    anidados = &it->second;
  }
  if (!listas_.Archivos_Encontrados.add(clave, *hallada) || !simbolo) return;
  // Listed before its nested symbols are followed, so symbols that nest each
  // other end here.
  const std::vector<int16_t> numeros = **anidados;
  for (const int16_t n : numeros) {
    const std::u16string nombre = Archivo_Simbolo(n);
    if (listas_.Archivos_No_Encontrados.exists(nombre) || listas_.Archivos_Encontrados.exists(nombre)) continue;
    Agrega_Archivo_Empaquetado(Une_Ruta(Ruta_Trabajo_, nombre));
  }
}

void Clasificacion_Empaquetado::Agrega_Simbolo(int32_t numero) {
  Agrega_Archivo_Empaquetado(Une_Ruta(Ruta_Trabajo_, Archivo_Simbolo(numero)));
}

void Clasificacion_Empaquetado::Agrega_Imagen(std::u16string_view nombre) {
  if (nombre.empty()) return;
  if (Nombre_Imagen_Inseguro(nombre)) {
    const std::u16string clave = Mayusculas_Nombre(nombre);
    listas_.Archivos_No_Encontrados.add(clave, clave);
    return;
  }
  Agrega_Archivo_Empaquetado(Une_Ruta(Ruta_Trabajo_, nombre));
}

void Recoge_Archivos_Referenciados(int16_t modo, const Referencias_Documento& refs,
                                   Clasificacion_Empaquetado& clasificacion) {
  if (modo == 2) {
    for (const Referencia_Entidad& e : refs.entidades)
      if (e.Grupo >= 0 && e.Grupo < 300 && e.Numero_Simbolo < 500) clasificacion.Agrega_Simbolo(e.Grupo);
    return;
  }
  if (modo != 1) return;
  auto simbolo = [&](std::u16string_view t) {
    if (const auto n = Numero_Simbolo_Widget(t)) clasificacion.Agrega_Simbolo(*n);
  };
  for (const Referencia_Widget& w : refs.widgets) {
    if (w.Grafico == 1) {
      if (w.Tipo == 2 || w.Tipo == 4) simbolo(w.NTexto);
      if (w.Tipo == 4) simbolo(w.NTextoOn);
      if (w.Tipo == 6)
        for (const int16_t n : Simbolos_Lista(w.NTexto)) clasificacion.Agrega_Simbolo(n);
    } else if (w.Grafico == 2) {
      if (w.Tipo == 2 || w.Tipo == 4) clasificacion.Agrega_Imagen(w.NImagen);
      if (w.Tipo == 4) clasificacion.Agrega_Imagen(w.NImagenOn);
      if (w.Tipo == 6)
        for (const std::u16string& n : Imagenes_Lista(w.NImagen)) clasificacion.Agrega_Imagen(n);
    }
  }
}

std::u16string Nombre_Base_Empaquetado(std::u16string_view nombre_documento) {
  return Ultimas_Tres(nombre_documento) + u"_" + Mayusculas_Nombre(nombre_documento) + u"_FILES";
}

bool Huesped_Empaquetado::Existe(const fs::path& ruta) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(ruta, ec));
}

Fin_Empaquetado Empaqueta_Pantalla(Huesped_Empaquetado& h) {
  Run run;
  Listas_Empaquetado& L = run.listas;
  auto aviso = [&](int16_t paso, bool puntos = true) {
    h.Texto_Aviso(Texto_Empaquetado(paso, h.Mensajes().Base_Idioma) + (puntos ? u" ..." : u""));
  };
  auto mensaje = [&](int16_t codigo, std::u16string_view a1 = {}, std::u16string_view a2 = {}) {
    return Muestra_Mensaje(h.Mensajes(), codigo, a1, a2);
  };

  // Untitled: saved first.
  if (h.Ruta_Documento().size() == 3 && !h.Guardar_Como()) {
    mensaje(kMensaje_No_Empaquetado);
    return Fin_Empaquetado::No_Guardado;
  }
  // Unsaved changes: saved, or the stored file packed with the references of
  // both the stored file and the document in memory.
  bool union_guardada = false;
  if (!h.Documento_Guardado()) {
    const int32_t r = mensaje(kMensaje_Cambiado);
    if (r == px::kResultYes) {
      h.Pon_NumPadreAnt(h.Ruta_Documento());
      if (h.Guarda_archivo() != 1) {
        mensaje(kMensaje_No_Empaquetado);
        return Fin_Empaquetado::No_Guardado;
      }
    } else if (r == px::kResultNo) {
      union_guardada = true;
    } else {
      return Fin_Empaquetado::Cancelado;
    }
  }

  const std::u16string documento = h.Ruta_Documento();
  const std::u16string trabajo = h.Ruta_Trabajo();

  // The texts file, named anew when it exists.
  aviso(kPaso_Textos);
  const std::u16string msgfile = h.Ruta_MsgFile();
  if (const std::optional<std::u16string> textos = Busca_Ruta(msgfile)) {
    const std::u16string nombre = h.frmRenombraTextFile(*textos);
    if (nombre.empty()) return Fin_Empaquetado::Cancelado;
    L.Archivos_Encontrados.add(Mayusculas_Nombre(nombre), *textos);
  } else {
    L.Archivos_No_Encontrados.add(Mayusculas_Nombre(Nombre_De(msgfile)), msgfile);
  }

  // The references.
  aviso(kPaso_Referencias);
  const std::u16string tipo = Ultimas_Tres(Nombre_De(documento));
  const int16_t modo = (tipo == u"WGD" || tipo == u"DEF") ? 1 : (tipo == u"PAN" || tipo == u"SIM") ? 2 : 0;
  {
    Clasificacion_Empaquetado c(L, h, h.Mensajes(), trabajo);
    Recoge_Archivos_Referenciados(modo, h.Referencias(), c);
    if (union_guardada)
      if (const auto guardadas = h.Referencias_Guardadas(documento)) Recoge_Archivos_Referenciados(modo, *guardadas, c);
  }

  // The main file.
  aviso(kPaso_Principal);
  const std::optional<std::u16string> principal = Busca_Ruta(documento);
  if (!principal) {
    mensaje(kMensaje_Sin_Principal);
    return Fin_Empaquetado::Sin_Principal;
  }
  // A texts file named like the main file takes its key: the main file is
  // then reported as not packed, never dropped in silence.
  const std::u16string clave_principal = Mayusculas_Nombre(Nombre_De(*principal));
  if (const std::u16string* ya = L.Archivos_Encontrados.item(clave_principal); ya && *ya != *principal)
    L.Archivos_No_Encontrados.add(clave_principal, *principal);
  else
    L.Archivos_Encontrados.add(clave_principal, *principal);

  // Files not found.
  std::vector<std::u16string> sin_empaquetar;
  if (!L.Archivos_No_Encontrados.empty()) {
    aviso(kPaso_Resolver);
    h.frmReemplazarEMP(L);
    if (L.Archivos_Encontrados.empty()) return Fin_Empaquetado::Cancelado;
    // The rows the user went on without (an empty replacement set).
    const auto& faltan = L.Archivos_No_Encontrados.entries();
    for (size_t k = 0; k < faltan.size(); ++k)
      if (k + 1 >= L.Reemplazos_Archivos.size() || L.Reemplazos_Archivos[k + 1].empty())
        sin_empaquetar.push_back(faltan[k].key);
  }

  // The packing folder.
  aviso(kPaso_Copiando);
  const fs::path intercambio = Ruta_Fs(h.Ruta_Intercambio());
  std::error_code ec;
  if (!h.Existe(intercambio)) fs::create_directories(intercambio, ec);
  const std::u16string nombre_documento = Nombre_De(documento);
  const std::u16string base = Nombre_Base_Empaquetado(nombre_documento);
  std::u16string nombre = base;
  for (int32_t k = 1; h.Existe(intercambio / Ruta_Fs(nombre)); ++k) {
    if (k > kMaxContador) {
      mensaje(kMensaje_No_Empaquetado);
      return Fin_Empaquetado::No_Guardado;
    }
    nombre = base + u"_" + Formato_000(k);
  }
  const fs::path carpeta = intercambio / Ruta_Fs(nombre);
  if (!fs::is_directory(intercambio, ec) || !fs::create_directory(carpeta, ec)) {
    mensaje(kMensaje_Error_Copia);
    return Fin_Empaquetado::Error_Copia;
  }

  // The sources: the found files, then the replacements; the first source of
  // a name wins. A source whose own name is not its key is renamed after.
  CSHFileOp op(ServiciosOperacion{h.Confirmacion(), h.Progreso(), h.Mensajes().Base_Idioma});
  op.ParentWnd = h.Ventana();
  op.ClearSourceFiles();
  px::OrderedDictionary<std::u16string, bool> copiados;
  px::OrderedDictionary<std::u16string, std::u16string> renombres;
  const std::u16string carpeta_u = Ruta_U(carpeta);
  auto fuente = [&](const Diccionario_Archivos::Entry& e) {
    if (!copiados.add(e.key, true)) return;
    op.AddSourceFile(Ruta_Fs(e.item));
    const std::u16string propio = Nombre_De(e.item);
    if (Mayusculas_Nombre(propio) != e.key) renombres.add(Une_Ruta(carpeta_u, e.key), Une_Ruta(carpeta_u, propio));
  };
  for (const auto& e : L.Archivos_Encontrados.entries()) fuente(e);
  for (size_t k = 1; k < L.Reemplazos_Archivos.size(); ++k)
    for (const auto& e : L.Reemplazos_Archivos[k].entries()) fuente(e);

  // One copy of every source into the folder, then one rename of the pairs.
  op.ClearDestFiles();
  op.AddDestFile(carpeta);
  bool bien = false;
  try {
    bien = op.CopyFiles();
  } catch (const px::automation::AutomationError&) {
    bien = false;
  }
  if (bien && !renombres.empty()) {
    op.ClearSourceFiles();
    op.ClearDestFiles();
    for (const auto& r : renombres.entries()) {
      op.AddSourceFile(Ruta_Fs(r.item));
      op.AddDestFile(Ruta_Fs(r.key));
    }
    bien = op.RenameFiles();
  }
  if (!bien) {
    mensaje(kMensaje_Error_Copia);
    return Fin_Empaquetado::Error_Copia;
  }

  // The folder by its whole path: the exchange folder lies in the user's data
  // folder, which the user may not know.
  aviso(kPaso_Completado, false);
  if (!sin_empaquetar.empty()) {
    Muestra_Mensaje(h.Mensajes(), kMensajeEmpaquetadoParcial, nombre_documento, carpeta_u,
                    Lista_Sin_Empaquetar(sin_empaquetar));
    return Fin_Empaquetado::Incompleto;
  }
  mensaje(kMensaje_Completado, nombre_documento, carpeta_u);
  return Fin_Empaquetado::Completado;
}

}  // namespace pic
