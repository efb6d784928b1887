/*
 * Reports what a document refers to. From a file of nested symbols it lists the groups of symbols
 * that sit inside others. From the loaded model it lists the group and symbol pair of each entity
 * and the texts and images of each widget. From a page, symbol or widget file it gets the same
 * lists through the read codecs, picking the codec by the last three letters of the file name.
 * Empaquetado_Aplicacion gives the application's working and exchange folders, and the page
 * folder's texts file, as UTF-16 paths.
 */
#include "documents/Empaquetado_Aplicacion.h"
#include "documents/Rutas_Documento.h"

#include <algorithm>

#include "Cp1252.h"
#include "SysString.h"
#include "px15/Resultados.h"
#include "wgd15/Wgd15.h"
#include "widgets/Pagina_Widgets.h"

namespace pic {

namespace {

// The path's narrow string is taken as UTF-8 and converted to UTF-16.
std::u16string U(const std::filesystem::path& p) { return px::utf8_to_utf16(p.string()); }

Referencia_Widget Referencia(const Registro_Widget& w) {
  return Referencia_Widget{w.Tipo, w.Grafico, px::sysstr_text(w.NTexto), px::sysstr_text(w.NTextoOn),
                           px::sysstr_text(w.NImagen), px::sysstr_text(w.NImagenOn)};
}

}  // namespace

// Decodes the file into app.modelo with kLecturaDocumento and then reads the result back from
// app.modelo.Lista_Simbolo. Error_Carga is cleared before the load so only this load's failure
// counts, and cleared again on failure so the flag doesn't outlive the call.
std::optional<std::vector<int16_t>> Lee_Simbolos_Anidados(Aplicacion& app, const std::u16string& ruta) {
  std::u16string r = ruta;
  app.Error_Carga = false;
  app.Documentos().Decodifica_Archivo(r, kLecturaDocumento, true);
  if (app.Error_Carga) {
    app.Error_Carga = false;
    return std::nullopt;
  }
  std::vector<int16_t> anidados;
  const auto& l = app.modelo.Lista_Simbolo;
  // Lista_Simbolo is 1-based, running from 1 to count(). A repeated group is pushed once per
  // entry, so duplicates stay in the result.
  for (int32_t i = 1; i <= l.count(); ++i)
    if (l[i].Grupo != l[i].Numero_Simbolo) anidados.push_back(l[i].Grupo);
  return anidados;
}

Referencias_Documento Referencias_Aplicacion(const Aplicacion& app) {
  Referencias_Documento r;
  const auto& e = app.modelo.Lista_Entidades;
  // Only the entity list is reserved, from the model's entity count.
  r.entidades.reserve(static_cast<size_t>(e.count()));
  for (int32_t i = 1; i <= e.count(); ++i) r.entidades.push_back({e[i].Grupo, e[i].Numero_Simbolo});
  const auto& w = app.widgets.Lista_Widgets;
  for (int32_t i = 1; i <= w.count(); ++i) r.widgets.push_back(Referencia(w[i]));
  return r;
}

std::optional<Referencias_Documento> Lee_Referencias_Archivo(const std::u16string& ruta, const Codecs_Lectura& codecs) {
  const std::u16string nombre = Parte_Ruta(ruta, false);
  // The kind is the last three characters of the file name, upper-cased for ASCII letters only:
  // "010.pan" gives "PAN". A name shorter than three characters is used whole and matches no kind.
  std::u16string tipo = nombre.size() >= 3 ? nombre.substr(nombre.size() - 3) : nombre;
  for (char16_t& c : tipo)
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
  const std::string ruta8 = px::utf16_to_utf8(ruta);
  const std::string tipo8 = px::utf16_to_utf8(tipo);
  Referencias_Documento r;
  if (tipo == u"PAN" || tipo == u"SIM") {
    px::List1<Entidad> buf;
    // The codec fills a buffer of kMaxEntidades entities, passed as a pointer to its first
    // element.
    buf.resize(kMaxEntidades);
    Pagina pagina;
    int16_t cuenta = 0, modo = 0;
    const int32_t res = codecs.Decodifica_Pantalla(ruta8.c_str(), tipo8.c_str(), buf.first(), &cuenta, &pagina,
                                                   kLecturaDocumento, &modo);
    // What was read before a missing or broken symbol still counts.
    if (res != px15::Res_Leido && res != px15::Res_Simbolo_No_Cargado && res != px15::Res_Simbolo_Corrupto &&
        res != px15::Res_Demasiados_Registros)
      return std::nullopt;
    // The clamp keeps the loop inside the buffer whatever count the codec reports; a negative
    // count reads nothing.
    cuenta = std::clamp<int16_t>(cuenta, 0, kMaxEntidades);
    for (int32_t i = 1; i <= cuenta; ++i) r.entidades.push_back({buf[i].Grupo, buf[i].Numero_Simbolo});
    return r;
  }
  if (tipo == u"WGD" || tipo == u"DEF") {
    // Unlike the page branch, this buffer is a 0-based vector of kMaxWidgets zero-initialised
    // records.
    std::vector<Registro_Widget> buf(kMaxWidgets, Registro_Widget{});
    Registro_Widget pagina{};
    int32_t cuenta = 0;
    int16_t modo = 0;
    const int32_t res = codecs.Decodifica_WGD(ruta8.c_str(), tipo8.c_str(), buf.data(), &cuenta, &pagina, &modo);
    cuenta = std::clamp<int32_t>(cuenta, 0, kMaxWidgets);
    // A partial read and the too-many-records result still count as read.
    const bool leido = res == WGD15_LEIDO || res == WGD15_LECTURA_PARCIAL || res == WGD15_MAS_DE_501;
    if (leido)
      for (int32_t i = 0; i < cuenta; ++i) r.widgets.push_back(Referencia(buf[static_cast<size_t>(i)]));
    // Every record's texts, and the page record's, are freed whether or not the read succeeded;
    // Referencia has already copied the texts into strings.
    for (Registro_Widget& w : buf) Libera_Textos(w);
    Libera_Textos(pagina);
    if (!leido) return std::nullopt;
    return r;
  }
  // Any other kind yields no references.
  return std::nullopt;
}

std::u16string Empaquetado_Aplicacion::Ruta_Trabajo() { return U(app_.Ruta_Trabajo); }
std::u16string Empaquetado_Aplicacion::Ruta_Intercambio() { return U(app_.Ruta_Intercambio); }
// The page folder's own texts file, whether or not it exists: the file in use
// may be the program's fallback, which belongs to no page.
std::u16string Empaquetado_Aplicacion::Ruta_MsgFile() { return U(app_.Ruta_Trabajo / "MsgFile.txt"); }

}  // namespace pic
