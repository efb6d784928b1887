/*
 * Holds the fixed tables of the main window's status panels, toolbar buttons and button tooltips.
 * It builds tooltip, label and title texts from text resources in the chosen language. Lookups
 * scan the tables by key and give an empty result for a key that is not there.
 */
#include "mainwindow/Leyendas_Principal.h"

#include <array>

#include "NombresValores.h"
#include "TextosRecurso.h"

namespace pic {
namespace {

constexpr std::array<Panel_Estado, kPanelesEstado> kPaneles{{
    {1, "", 914, 0},
    {2, "Rejilla", 915, 918},
    {3, "forzcor", 916, 919},
    {4, "coord", 917, 0},
    {5, "", 924, 0},
}};

// Text resource number of a toolbar key's tooltip.
struct Tip_Boton {
  std::string_view clave;
  int32_t texto;
};

// The toolbar, in the order of its buttons; each runs the command of its menu twin.
constexpr std::array<Boton_Barra, 15> kBotones{{
    {"NuevoPan", "mnuPagina", "NuevoPan", false},
    {"NuevoSim", "mnuSimbolo", "NuevoSim", false},
    {"NuevoWGD", "mnuWGD", "NuevoWGD", false},
    {"Abrir", "mnuAbrir", "Abrir", false},
    {"Guardar", "mnuGuardar", "Guardar", false},
    {"Cortar", "mnuCortar", "Cortar", false},
    {"Copiar", "mnuCopiar", "Copiar", false},
    {"Pegar", "mnuPegar", "Pegar", false},
    {"Deshacer", "mnuDeshacer", "Deshacer", false},
    {"Rehacer", "mnuRehacer", "Rehacer", false},
    {"Borrar", "mnuBorrarSel", "Borrar", false},
    {"AyDibujo", "mnuInteliSel", "InteliSel", true},
    {"IDWidget", "mnuIDWidget", "IDWidget", true},
    {"ZoomMas", "mnuZoomMas", "Z+", false},
    {"ZoomMenos", "MnuZoomMenos", "Z-", false},
}};

// Looked up by key, so its order need not follow the toolbar.
constexpr std::array<Tip_Boton, 15> kTips{{
    {"NuevoPan", 1307}, {"NuevoSim", 1308}, {"NuevoWGD", 1309}, {"Abrir", 1310}, {"Guardar", 1311},
    {"Cortar", 1312},   {"Copiar", 1313},   {"Pegar", 1314},    {"Deshacer", 1315}, {"Rehacer", 1316},
    {"Borrar", 1317},   {"AyDibujo", 1322}, {"IDWidget", 1323}, {"ZoomMas", 1320}, {"ZoomMenos", 1321},
}};

constexpr int32_t kTextoNuevoDEF = 1319;

// Changes ASCII letters only; other characters pass unchanged.
char16_t mayuscula(char16_t c) { return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 0x20) : c; }

}  // namespace

std::u16string Tip_OptDibujo(int32_t indice, int16_t base_idioma) {
  // An index outside 0 to 15 gives an empty string instead of reading kTextosOptDibujo.
  if (indice < 0 || indice >= 16) return {};
  return Texto_Recurso(kTextosOptDibujo[indice], base_idioma);
}

std::u16string Tip_OptWidget(int32_t indice, int16_t base_idioma) {
  // An index outside 0 to 11 gives an empty string instead of reading kTextosOptWidget.
  if (indice < 0 || indice >= 12) return {};
  return Texto_Recurso(kTextosOptWidget[indice], base_idioma);
}

std::span<const Panel_Estado> Tabla_Paneles_Estado() { return kPaneles; }

std::span<const Boton_Barra> Tabla_Botones_Barra() { return kBotones; }

// Matches the clave field; the pointer is into the static table.
const Boton_Barra* Busca_Boton_Barra(std::string_view clave) {
  for (const Boton_Barra& b : kBotones)
    if (b.clave == clave) return &b;
  return nullptr;
}

std::u16string Tip_Boton_Barra(std::string_view clave, int16_t base_idioma, bool modo_int) {
  for (const Tip_Boton& t : kTips) {
    if (t.clave != clave) continue;
    // The NuevoWGD button shows kTextoNuevoDEF instead when modo_int is set.
    const int32_t n = (clave == "NuevoWGD" && modo_int) ? kTextoNuevoDEF : t.texto;
    return Texto_Recurso(n, base_idioma);
  }
  return {};
}

std::u16string Leyenda_Label1(int16_t base_idioma) {
  // The Helptxt property name in the chosen language, followed by a colon.
  return Nombre_Propiedad_WGT(u"Helptxt", base_idioma) + u":";
}

std::u16string Texto_Titulo_Ventana(std::u16string_view clase, std::u16string_view titulo_aplicacion,
                                    int16_t base_idioma) {
  std::u16string k;
  // Compared in upper case, so pan and PAN both give 1300. An unknown class leaves only the
  // application title and the separator.
  for (char16_t c : clase) k += mayuscula(c);
  int32_t n = 0;
  if (k == u"PAN") n = 1300;
  else if (k == u"SIM") n = 1301;
  else if (k == u"WGD") n = 2030;
  else if (k == u"DEF") n = 2031;
  std::u16string t(titulo_aplicacion);
  t += u" -- ";
  if (n != 0) t += Texto_Recurso(n, base_idioma);
  return t;
}

}  // namespace pic
