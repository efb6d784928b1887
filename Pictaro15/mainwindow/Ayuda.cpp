/*
 * Chooses a help topic number and opens its page. Tema_Ayuda returns the general topic when asked
 * for it. Otherwise it maps the focused context to a topic through fixed tables: a panel property
 * key, the type shared by the selected entities, a widget property key, or the type shared by the
 * selected widgets; a result of 0 falls back to the general topic. Archivo_Tema_Ayuda looks for
 * "<topic>.html" in a language-named Help subfolder, first under the program folder and then under
 * the installed folder, and otherwise falls back to Ruta_Ayuda. Ayuda_Principal opens the file it
 * finds and shows a message when nothing opens.
 */
#include "mainwindow/Ayuda.h"

#include <array>
#include <system_error>

#include "Cp1252.h"
#include "Mensajes.h"
#include "TextosRecurso.h"
#include "mainwindow/Aplicacion.h"

namespace pic {

namespace fs = std::filesystem;

namespace {

constexpr int32_t kMensaje_Sin_Ayuda = 33;
constexpr int32_t kTexto_Simbolo = 93;
// This is the same text number Aplicacion uses to name the help file for Ruta_Ayuda.
constexpr int32_t kTexto_Archivo_Ayuda = 2650;

constexpr std::array<int32_t, 7> kTemas_Fijos = {kTema_General, kTema_Simbolo,     kTema_Texto,         kTema_Rotar,
                                                 kTema_Opciones, kTema_Empaquetado, kTema_Archivo_Textos};

// Entity type to topic; type 4 has no row, so it gets 0 and ends on the general topic.
constexpr std::array<Tema_Numero, 14> kEntidades = {{{1, 601},
                                                     {2, 602},
                                                     {3, 603},
                                                     {5, 604},
                                                     {6, 605},
                                                     {7, 606},
                                                     {8, 607},
                                                     {9, 608},
                                                     {10, 609},
                                                     {11, 610},
                                                     {12, 611},
                                                     {13, 612},
                                                     {14, 613},
                                                     {15, 614}}};

constexpr std::array<Tema_Numero, 7> kWidgets = {{{1, 650}, {2, 651}, {3, 652}, {4, 653}, {5, 654}, {6, 655}, {7, 656}}};

// Several panel property keys share one topic, such as "7a" through "10a", which all map to 503.
constexpr auto kPropiedades_PAN = std::to_array<Tema_Clave>({
    {u"1a", 103},  {u"2a", 500},  {u"3a", 501},  {u"4a", 502},  {u"5a", 121},  {u"7a", 503},  {u"8a", 503},
    {u"9a", 503},  {u"10a", 503}, {u"13a", 504}, {u"14a", 505}, {u"15a", 505}, {u"16a", 506}, {u"20a", 507},
    {u"21a", 507}, {u"22a", 507}, {u"23a", 507}, {u"24a", 507}, {u"25a", 507}, {u"27a", 508}, {u"28a", 508},
    {u"29a", 508}, {u"30a", 508}, {u"35a", 509}, {u"36a", 509}, {u"37a", 510}, {u"40a", 511}, {u"41a", 512},
    {u"42a", 512}, {u"43a", 513}, {u"45a", 514}, {u"46a", 515}, {u"47a", 516}, {u"48a", 517}, {u"49a", 517},
    {u"62a", 518}, {u"55a", 519}, {u"56a", 519}, {u"59a", 520},
});

// Keys must match exactly, including case and spaces, so "color 1" finds nothing.
constexpr auto kPropiedades_WGT = std::to_array<Tema_Clave>({
    {u"3D", 101},
    {u"Align", 102},
    {u"BColor", 103},
    {u"BColorAct", 104},
    {u"Bt set", 105},
    {u"Color 1", 106},
    {u"Color 2", 106},
    {u"Color 3", 106},
    {u"Color 4", 107},
    {u"Color Match", 109},
    {u"ColorOff", 113},
    {u"ColorOn", 114},
    {u"ColorSombra", 115},
    {u"ColorTexto", 116},
    {u"FColor", 116},
    {u"EstadoIni", 118},
    {u"EstadoVisPC", 119},
    {u"FColorAct", 120},
    {u"Font", 121},
    {u"Formato", 122},
    {u"FormatoDecimal", 123},
    {u"FormatoEntero", 123},
    {u"Grafico", 125},
    {u"Helptxt", 126},
    {u"ID", 127},
    {u"W", 127},
    {u"Idioma", 518},
    {u"Marco", 128},
    {u"MarcoAct", 129},
    {u"Margen", 130},
    {u"NoValue", 144},
    {u"NTexto", 131},
    {u"NTextoOff", 132},
    {u"NTextoOn", 133},
    {u"OffsetX", 134},
    {u"OffsetY", 134},
    {u"Pos 1", 135},
    {u"Pos 2", 135},
    {u"Pos 3", 135},
    {u"Pos 4", 135},
    {u"X", 136},
    {u"Y", 136},
    {u"SX", 137},
    {u"SY", 137},
    {u"Tipo de barra", 140},
    {u"Tipo de margen", 141},
    {u"Transp", 142},
    {u"Vertical", 143},
});

// A linear scan that returns the first matching row; 0 means there is no topic, and Tema_Ayuda
// turns 0 into the general topic.
int32_t Busca(std::span<const Tema_Numero> tabla, int16_t valor) {
  for (const Tema_Numero& t : tabla)
    if (t.valor == valor) return t.tema;
  return 0;
}

int32_t Busca(std::span<const Tema_Clave> tabla, std::u16string_view clave) {
  for (const Tema_Clave& t : tabla)
    if (t.clave == clave) return t.tema;
  return 0;
}

// The kind shared by every selected item (`tipo_de` gives an index's kind),
// or nothing when they differ or an index is out of range.
template <typename F>
std::optional<int32_t> Tipo_Comun(const px::List1<int32_t>& seleccion, F tipo_de) {
  // An empty selection returns nothing, though both callers rule out that case beforehand.
  std::optional<int32_t> comun;
  for (int32_t i : seleccion) {
    const std::optional<int32_t> t = tipo_de(i);
    if (!t) return std::nullopt;
    if (comun && *comun != *t) return std::nullopt;
    comun = t;
  }
  return comun;
}

int32_t Tema_Contexto(const Lectura_Ayuda& l, int16_t base_idioma, const Modelo_Pagina& modelo,
                      const Pagina_Widgets& widgets) {
  // The focus is 1 for a panel property, 2 for selected entities, 3 for a widget property and 4
  // for selected widgets; any other value gives 0.
  switch (l.Contexto_Foco) {
    case 1:
      return l.Clave_PAN ? Contexto_Ayuda_Propiedad_PAN(*l.Clave_PAN) : 0;
    case 2: {
      if (modelo.Seleccion_Entidades.count() == 0) return 0;
      // When the property caption matches the symbol text in the current language, the symbol
      // topic is returned without looking at the entity types.
      if (l.Leyenda_Propiedades == Texto_Recurso(kTexto_Simbolo, base_idioma)) return kTema_Simbolo;
      const auto tipo = Tipo_Comun(modelo.Seleccion_Entidades, [&](int32_t i) -> std::optional<int32_t> {
        // Selection entries are 1-based indexes into the list; an index outside 1 to count() makes
        // the shared type empty.
        if (i < 1 || i > modelo.Lista_Entidades.count()) return std::nullopt;
        return modelo.Lista_Entidades[i].Tipo;
      });
      return tipo ? Contexto_Ayuda_Entidad(static_cast<int16_t>(*tipo)) : 0;
    }
    case 3:
      return l.Clave_WGT ? Contexto_Ayuda_Propiedad_WGT(*l.Clave_WGT) : 0;
    case 4: {
      if (widgets.Seleccion_Widgets.count() == 0) return 0;
      const auto tipo = Tipo_Comun(widgets.Seleccion_Widgets, [&](int32_t i) -> std::optional<int32_t> {
        if (i < 1 || i > widgets.Lista_Widgets.count()) return std::nullopt;
        return widgets.Lista_Widgets[i].Tipo;
      });
      // A widget type outside the int16_t range gives 0 instead of being truncated by the cast.
      if (!tipo || *tipo < INT16_MIN || *tipo > INT16_MAX) return 0;
      return Contexto_Ayuda_Widget(static_cast<int16_t>(*tipo));
    }
    default:
      return 0;
  }
}

}  // namespace

std::span<const int32_t> Temas_Fijos() { return kTemas_Fijos; }
std::span<const Tema_Numero> Tabla_Ayuda_Entidad() { return kEntidades; }
std::span<const Tema_Numero> Tabla_Ayuda_Widget() { return kWidgets; }
std::span<const Tema_Clave> Tabla_Ayuda_Propiedad_PAN() { return kPropiedades_PAN; }
std::span<const Tema_Clave> Tabla_Ayuda_Propiedad_WGT() { return kPropiedades_WGT; }

int32_t Contexto_Ayuda_Entidad(int16_t tipo) { return Busca(Tabla_Ayuda_Entidad(), tipo); }
int32_t Contexto_Ayuda_Widget(int16_t tipo) { return Busca(Tabla_Ayuda_Widget(), tipo); }
int32_t Contexto_Ayuda_Propiedad_PAN(std::u16string_view clave) { return Busca(Tabla_Ayuda_Propiedad_PAN(), clave); }
int32_t Contexto_Ayuda_Propiedad_WGT(std::u16string_view clave) { return Busca(Tabla_Ayuda_Propiedad_WGT(), clave); }

int32_t Tema_Ayuda(bool general, const Lectura_Ayuda& lectura, int16_t base_idioma, const Modelo_Pagina& modelo,
                   const Pagina_Widgets& widgets) {
  if (general) return kTema_General;
  const int32_t tema = Tema_Contexto(lectura, base_idioma, modelo, widgets);
  return tema == 0 ? kTema_General : tema;
}

void Muestra_Ayuda(Aplicacion& app, bool general, const Lectura_Ayuda& lectura) {
  app.Ayuda().Ayuda_Tema(Tema_Ayuda(general, lectura, app.Base_Idioma, app.modelo, app.widgets));
}

std::optional<fs::path> Archivo_Tema_Ayuda(const fs::path& carpeta_programa, const fs::path& carpeta_instalada,
                                           const fs::path& ruta_ayuda, int16_t base_idioma, int32_t tema) {
  // The language text may name a .chm file. Its extension is removed without regard to case to get
  // the folder name, so "Ayuda.CHM" gives "Ayuda", while a text of only ".chm" is kept because it
  // is not longer than four characters.
  std::string carpeta = px::utf16_to_utf8(Texto_Recurso(kTexto_Archivo_Ayuda, base_idioma));
  if (carpeta.size() > 4) {
    std::string fin = carpeta.substr(carpeta.size() - 4);
    for (char& c : fin) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    if (fin == ".chm") carpeta.resize(carpeta.size() - 4);
  }
  std::error_code ec;
  if (!carpeta.empty()) {
    for (const fs::path& base : {carpeta_programa, carpeta_instalada}) {
      if (base.empty()) continue;
      const fs::path dir = base / "Help" / carpeta;
      if (!fs::is_directory(dir, ec)) continue;
      // Within each folder the topic page is tried before the general one. For topic 604 that is
      // "604.html", then the general topic's page; so the program folder's general page wins over
      // the installed folder's topic page.
      for (int32_t t : {tema, kTema_General}) {
        const fs::path pagina = dir / (std::to_string(t) + ".html");
        if (fs::is_regular_file(pagina, ec)) return pagina;
      }
    }
  }
  // Ruta_Ayuda serves only when no page was found and it names an existing file.
  if (!ruta_ayuda.empty() && fs::is_regular_file(ruta_ayuda, ec)) return ruta_ayuda;
  return std::nullopt;
}

void Ayuda_Principal::Ayuda_Tema(int32_t tema) {
  const Entorno& e = app_.entorno();
  const auto archivo =
      Archivo_Tema_Ayuda(e.Carpeta_Programa, e.Carpeta_Instalada, app_.Ruta_Ayuda, app_.Base_Idioma, tema);
  // An absolute path, so the desktop gets a file address.
  app_.Ventana_Ayuda = archivo && abridor_.open(fs::absolute(*archivo).string());
  // The message is shown both when no file is found and when the opener reports failure.
  if (!app_.Ventana_Ayuda) Muestra_Mensaje(app_.Mensajes(), kMensaje_Sin_Ayuda);
}

}  // namespace pic
