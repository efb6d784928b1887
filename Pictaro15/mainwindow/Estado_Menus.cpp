/*
 * Decides which menu items are enabled for the active canvas, as a list of item names with on/off
 * flags. It also maps toolbar buttons and status panels to menu commands. Calcula_Menus reads the
 * zoom level, the selection and list counts and the clipboard counts from Datos_Menus, and emits
 * one entry per item. The widget canvas and the page canvas each emit their own sets, and any
 * other canvas gets only the zoom items. A table pairs menu items with twin item names.
 */
#include "mainwindow/Estado_Menus.h"

#include <array>

#include "mainwindow/Leyendas_Principal.h"
#include "page/Modelo_Pagina.h"
#include "render/Estado_Vista.h"
#include "render/Lienzo.h"
#include "widgets/Pagina_Widgets.h"

namespace pic {
namespace {

// Each pair is an item and its twin; lookups match only the first name.
constexpr std::array<Gemelos_Item, 16> kGemelos{{
    {"mnuCortar", "mnuEPCortar"},
    {"mnuCopiar", "mnuEPCopiar"},
    {"mnuPegar", "mnuEPPegar"},
    {"mnuBorrarSel", "mnuEPBorrar"},
    {"mnuFrente", "mnuEPFrente"},
    {"mnuFondo", "mnuEPFondo"},
    {"mnuExpandir", "mnuEPExpandir"},
    {"mnuContraer", "mnuEPContraer"},
    {"mnu180", "mnuEP180"},
    {"mnuHorario", "mnuEPHorario"},
    {"mnuAntihorario", "mnuEPAntihorario"},
    {"mnuPersonalizado", "mnuEPPersonalizado"},
    {"mnuVoltearH", "mnuEPVoltearH"},
    {"mnuVoltearV", "mnuEPVoltearV"},
    {"mnuZoomMas", "mnuEPZoomMas"},
    {"MnuZoomMenos", "mnuEPZoomMenos"},
}};

// The layout items of the widget canvas, by the fewest selected widgets they need.
constexpr std::array<std::string_view, 15> kDosOMas{
    "mnuIzquierda", "mnuCentro",     "mnuDerecha",     "mnuSuperior",   "mnuMedio",
    "mnuInferior",  "mnuAncho",      "mnuAlto",        "mnuAmbos",      "mnuEHAumentar",
    "mnuEHDisminuir", "mnuEHQuitar", "mnuEVAumentar", "mnuEVDisminuir", "mnuEVQuitar"};
constexpr std::array<std::string_view, 2> kTresOMas{"mnuEHIgualar", "mnuEVIgualar"};
constexpr std::array<std::string_view, 2> kCentrar{"mnuHorizontalmente", "mnuVerticalmente"};
constexpr std::array<std::string_view, 2> kRejilla{"mnuAlRejilla", "mnuAjRejilla"};
constexpr std::array<std::string_view, 4> kRotarEscalar{"mnuExpandir", "mnuContraer", "mnu180", "mnuHorario"};
constexpr std::array<std::string_view, 2> kRotarEscalar2{"mnuAntihorario", "mnuPersonalizado"};
// The most items a canvas's state holds (the page canvas's), so that it is made in one allocation.
constexpr size_t kMaxItems = 2 + 8 + kCentrar.size() + kRejilla.size() + kDosOMas.size() + kTresOMas.size() +
                             kRotarEscalar.size() + kRotarEscalar2.size() + 4;

}  // namespace

std::span<const Gemelos_Item> Tabla_Gemelos() { return kGemelos; }

// Linear search on the first name only; a twin name or an unknown name gives null. The pointer is
// into the static table, so it stays valid.
const Gemelos_Item* Busca_Gemelos(std::string_view item) {
  for (const Gemelos_Item& g : kGemelos)
    if (g.item == item) return &g;
  return nullptr;
}

Estado_Menus Calcula_Menus(const Lienzo* lienzo, const Datos_Menus& d) {
  Estado_Menus r;
  // With no canvas the state is empty: no items and an empty zoom label.
  if (!lienzo) return r;
  r.items.reserve(kMaxItems);
  auto pon = [&r](std::string_view item, bool on) { r.items.push_back({item, on}); };
  auto pon_todos = [&pon](std::span<const std::string_view> items, bool on) {
    for (auto i : items) pon(i, on);
  };

  // Level 1 disables zooming out and level 4 disables zooming in; any other level enables both.
  const int16_t nivel = d.vista.Nivel_Zoom;
  if (nivel == 1) {
    pon("mnuZoomMas", true);
    pon("MnuZoomMenos", false);
  } else if (nivel == 4) {
    pon("mnuZoomMas", false);
  } else {
    pon("mnuZoomMas", true);
    pon("MnuZoomMenos", true);
  }
  // The label is x followed by the decimal level, for example x2 for level 2. to_string gives only
  // ASCII, so widening each char is enough.
  r.lblZoom = u"x" + [](int v) {
    std::u16string s;
    for (char c : std::to_string(v)) s += static_cast<char16_t>(c);
    return s;
  }(nivel);

  // s is the selected count and n the total count. Cut, copy and delete need a selection; front
  // and back also need at least two objects; paste depends only on the clipboard.
  const auto comunes = [&](int32_t s, int32_t n, bool pegar) {
    pon("mnuCortar", s >= 1);
    pon("mnuCopiar", s >= 1);
    pon("mnuBorrarSel", s >= 1);
    pon("mnuFrente", s >= 1 && n >= 2);
    pon("mnuFondo", s >= 1 && n >= 2);
    pon("mnuPegar", pegar);
    pon("mnuSeleccionar", n >= 1);
    pon("mnuBorrarTodo", n >= 1);
  };

  if (lienzo->clase == Clase_Lienzo::PicDWG) {
    const int32_t s = d.widgets.Seleccion_Widgets.count();
    const int32_t n = d.widgets.Lista_Widgets.count();
    comunes(s, n, d.Portapapeles_Widgets >= 1);
    pon_todos(kCentrar, s >= 1);
    // Grid snapping items also need the grid enabled.
    pon_todos(kRejilla, s >= 1 && d.Rejilla_Habilitada);
    pon_todos(kDosOMas, s >= 2);
    pon_todos(kTresOMas, s >= 3);
    pon("mnuIDWidget", true);
    pon("mnuInteliSel", false);
  } else if (lienzo->clase == Clase_Lienzo::PicPAN) {
    const auto& m = d.modelo;
    const int32_t s = m.Seleccion_Entidades.count();
    const int32_t n = m.Lista_Entidades.count();
    // Rotating and scaling need something that is neither only members of
    // inserted symbols nor only texts.
    bool todo_simbolos = s >= 1, todo_textos = s >= 1;
    for (int32_t k = 1; k <= s; ++k) {
      const int32_t i = m.Seleccion_Entidades[k];
      if (!m.Lista_Entidades.valid(i)) continue;
      const Entidad& e = m.Lista_Entidades[i];
      todo_simbolos = todo_simbolos && e.Grupo < 300;
      todo_textos = todo_textos && e.Tipo == px15::Tipo_Entidad::Texto;
      if (!todo_simbolos && !todo_textos) break;  // neither can come back
    }
    comunes(s, n, d.Portapapeles_Entidades >= 1);
    // Listed as disabled so the page canvas gives a flag for every item the widget branch sets.
    pon_todos(kCentrar, false);
    pon_todos(kRejilla, false);
    pon_todos(kDosOMas, false);
    pon_todos(kTresOMas, false);
    const bool girar = s >= 1 && !todo_simbolos && !todo_textos;
    pon_todos(kRotarEscalar, girar);
    pon_todos(kRotarEscalar2, girar);
    pon("mnuVoltearH", s >= 1);
    pon("mnuVoltearV", s >= 1);
    pon("mnuIDWidget", false);
    pon("mnuInteliSel", true);
  }
  return r;
}

// Empty view for a key not in the toolbar table.
std::string_view Comando_Boton(std::string_view clave) {
  const Boton_Barra* b = Busca_Boton_Barra(clave);
  return b ? b->comando : std::string_view{};
}

// The Rejilla panel always maps to its command, and the forzcor panel only while the grid is
// checked. Any other key gives an empty view.
std::string_view Comando_Panel(std::string_view clave, bool rejilla_marcada) {
  if (clave == "Rejilla") return "mnuRejilla";
  if (clave == "forzcor" && rejilla_marcada) return "mnuForzCoor";
  return {};
}

}  // namespace pic
