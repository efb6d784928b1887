/*
 * Describes the whole menu structure as one constant table: the bar's five menus with their
 * submenus and three popups. Each item names its parent by name, and a top-level menu or popup has
 * the empty parent. An item's caption comes from a resource text number, a fixed text or, for a
 * separator, a dash; its marcas hold the MM_ flag bits. Busca_Item_Menu finds an item by name,
 * Leyenda_Menu builds its caption for a language base, and Claves_Iconos_Menu lists each icon key
 * once, in table order.
 */
#include "mainwindow/Tabla_Menus.h"

#include <array>
#include <vector>

#include "TextosRecurso.h"

namespace pic {
namespace {

using S = Sufijo_Menu;
constexpr auto N = S::Ninguno;
// Flag bits of the marcas field; they combine with |, as in OCU | OFF on the search items.
constexpr uint8_t SEP = MM_SEPARADOR, OCU = MM_OCULTO, OFF = MM_APAGADO, CHK = MM_MARCABLE, EMG = MM_EMERGENTE;

// A captioned item: texto is a resource text number (0 gives no caption), atajo a shortcut text
// and icono an icon key, either possibly empty; fija stays empty so Leyenda_Menu goes on to the
// resource text.
constexpr Item_Menu item(std::string_view nombre, std::string_view padre, int32_t texto, std::string_view atajo = {},
                         std::string_view icono = {}, uint8_t marcas = 0, S sufijo = N) {
  return Item_Menu{nombre, padre, texto, sufijo, atajo, icono, marcas, {}};
}
// A separator has no text and always carries SEP; any extra bits are added to it, so sep6 with OCU
// gets SEP | OCU.
constexpr Item_Menu sep(std::string_view nombre, std::string_view padre, uint8_t marcas = 0) {
  return Item_Menu{nombre, padre, 0, N, {}, {}, static_cast<uint8_t>(SEP | marcas), {}};
}
// An item captioned by a fixed text, the same in every language, because Leyenda_Menu returns fija
// before it looks at texto.
constexpr Item_Menu fija(std::string_view nombre, std::string_view padre, std::u16string_view leyenda,
                         uint8_t marcas = 0) {
  return Item_Menu{nombre, padre, 0, N, {}, {}, marcas, leyenda};
}

// Each parent is listed before its children. Popup roots (EMG) and mnuH1 and mnuH2 have texto 0,
// so Leyenda_Menu gives them no caption. A text number may be shared under different item names:
// the canvas popup reuses the bar's numbers, such as 1112 for both mnuCortar and mnuEPCortar, and
// 1167 to 1174 for the scale and rotate items.
constexpr std::array kTabla{
    // File
    item("mnuArchivo", "", 1100),
    item("mnuNuevo", "mnuArchivo", 1101, {}, "Nuevo"),
    item("mnuPagina", "mnuNuevo", 1102, "Ctrl+N", "NuevoPan"),
    item("mnuSimbolo", "mnuNuevo", 1103, "Ctrl+S", "NuevoSim"),
    item("mnuWGD", "mnuNuevo", 1104, "Ctrl+W", "NuevoWGD"),
    item("mnuAbrir", "mnuArchivo", 1105, "Ctrl+O", "Abrir", 0, S::Puntos),
    sep("sep1", "mnuArchivo"),
    item("mnuGuardar", "mnuArchivo", 1106, "Ctrl+G", "Guardar"),
    item("mnuGuardarComo", "mnuArchivo", 1107, {}, {}, 0, S::Puntos),
    sep("sep2", "mnuArchivo"),
    item("mnuSalir", "mnuArchivo", 1108, "Ctrl+Q"),
    // Edit
    item("mnuEdicion", "", 1109),
    item("mnuDeshacer", "mnuEdicion", 1110, "Ctrl+Z", "Deshacer", OFF),
    item("mnuRehacer", "mnuEdicion", 1111, "Ctrl+Y", "Rehacer", OFF),
    sep("sep3", "mnuEdicion"),
    item("mnuCortar", "mnuEdicion", 1112, "Ctrl+X", "Cortar", OFF),
    item("mnuCopiar", "mnuEdicion", 1113, "Ctrl+C", "Copiar", OFF),
    item("mnuPegar", "mnuEdicion", 1114, "Ctrl+V", "Pegar", OFF),
    sep("sep4", "mnuEdicion"),
    item("mnuSeleccionar", "mnuEdicion", 1115, "Ctrl+A", "Seleccionar", OFF),
    item("mnuBorrarSel", "mnuEdicion", 1116, {}, "Borrar", OFF),
    item("mnuBorrarTodo", "mnuEdicion", 1117, {}, {}, OFF),
    sep("sep5", "mnuEdicion"),
    item("mnuCopiarBmp", "mnuEdicion", 1118, {}, "Guardarbmp"),
    sep("sep6", "mnuEdicion", OCU),
    item("mnuBuscar", "mnuEdicion", 1119, "Ctrl+F", "Buscar", OCU | OFF),
    item("mnuBuscarSig", "mnuEdicion", 1120, "F3", "BuscarSig", OCU | OFF),
    item("mnuReemplazar", "mnuEdicion", 1121, "Ctrl+H", {}, OCU | OFF),
    // Draw
    item("mnuDibujo", "", 1122),
    item("mnuAlinear", "mnuDibujo", 1123),
    item("mnuIzquierda", "mnuAlinear", 1124, {}, "AlinearIZQ"),
    item("mnuCentro", "mnuAlinear", 1125, {}, "AlinearCENTRO"),
    item("mnuDerecha", "mnuAlinear", 1126, {}, "AlinearDCHA"),
    sep("sep8", "mnuAlinear"),
    item("mnuSuperior", "mnuAlinear", 1127, {}, "AlinearSUP"),
    item("mnuMedio", "mnuAlinear", 1128, {}, "AlinearMEDIO"),
    item("mnuInferior", "mnuAlinear", 1129, {}, "AlinearINF"),
    sep("sep9", "mnuAlinear"),
    item("mnuAlRejilla", "mnuAlinear", 1130, {}, "AjustarREJ"),
    item("mnuIgTam", "mnuDibujo", 1131),
    item("mnuAncho", "mnuIgTam", 1132, {}, "TamAncho"),
    item("mnuAlto", "mnuIgTam", 1133, {}, "TamAlto"),
    item("mnuAmbos", "mnuIgTam", 1134),
    sep("sep10", "mnuDibujo"),
    item("mnuAjRejilla", "mnuDibujo", 1135, {}, "AjustarTAMRej"),
    sep("sep11", "mnuDibujo"),
    item("mnuEH", "mnuDibujo", 1136),
    item("mnuEHIgualar", "mnuEH", 1137, {}, "EspHIgualar"),
    item("mnuEHAumentar", "mnuEH", 1138, {}, "EspHAumentar"),
    item("mnuEHDisminuir", "mnuEH", 1139, {}, "EspHDisminuir"),
    item("mnuEHQuitar", "mnuEH", 1140, {}, "EspHQuitar"),
    item("mnuEV", "mnuDibujo", 1141),
    item("mnuEVIgualar", "mnuEV", 1142, {}, "EspVIgualar"),
    item("mnuEVAumentar", "mnuEV", 1143, {}, "EspVAumentar"),
    item("mnuEVDisminuir", "mnuEV", 1144, {}, "EspVDisminuir"),
    item("mnuEVQuitar", "mnuEV", 1145, {}, "EspVQuitar"),
    sep("sep12", "mnuDibujo"),
    item("mnuCentrar", "mnuDibujo", 1146),
    item("mnuHorizontalmente", "mnuCentrar", 1147, {}, "CentrarH"),
    item("mnuVerticalmente", "mnuCentrar", 1148, {}, "CentrarV"),
    sep("sep13", "mnuDibujo"),
    item("mnuOrden", "mnuDibujo", 1149),
    item("mnuFrente", "mnuOrden", 1150, {}, "TraerFrente", OFF),
    item("mnuFondo", "mnuOrden", 1151, {}, "EnviarFondo", OFF),
    sep("sep14", "mnuDibujo"),
    item("mnuFactorEscala", "mnuDibujo", 1152, {}, "Escala"),
    item("mnuExpandir", "mnuFactorEscala", 1167, "Ctrl+F11", {}, OFF),
    item("mnuContraer", "mnuFactorEscala", 1168, "Ctrl+F12", {}, OFF),
    item("mnuRotar", "mnuDibujo", 1153, {}, "Rotar"),
    item("mnu180", "mnuRotar", 1169, {}, {}, OFF),
    item("mnuHorario", "mnuRotar", 1170, {}, {}, OFF),
    item("mnuAntihorario", "mnuRotar", 1171, {}, {}, OFF),
    item("mnuPersonalizado", "mnuRotar", 1172, {}, {}, OFF),
    sep("sep100", "mnuRotar"),
    item("mnuVoltearH", "mnuRotar", 1173, {}, {}, OFF),
    item("mnuVoltearV", "mnuRotar", 1174, {}, {}, OFF),
    sep("sep15", "mnuDibujo"),
    item("mnuRejilla", "mnuDibujo", 1154, "Ctrl+R", {}, CHK),
    item("mnuForzCoor", "mnuDibujo", 1155, {}, {}, CHK | OFF),
    sep("sep16", "mnuDibujo"),
    item("mnuZoomMas", "mnuDibujo", 1156, {}, "Z+", OFF),
    item("MnuZoomMenos", "mnuDibujo", 1157, {}, "Z-", OFF),
    // Tools
    item("mnuHerramientas", "", 1158),
    fija("MnuLang", "mnuHerramientas", u"Language"),
    fija("MnuIng", "MnuLang", u"English", CHK),
    fija("mnuEsp", "MnuLang", u"Spanish", CHK),
    fija("MnuChSimple", "MnuLang", u"Chinese (Simplified)", CHK),
    fija("mnuRus", "MnuLang", u"Russian", CHK),
    sep("sep17", "mnuHerramientas"),
    item("mnuEmpaquetar", "mnuHerramientas", 1159, {}, "Empaquetar"),
    sep("sep18", "mnuHerramientas"),
    item("mnuAyudasDibujo", "mnuHerramientas", 1160),
    item("mnuIDWidget", "mnuAyudasDibujo", 1176, {}, "IDWidget", CHK),
    item("mnuInteliSel", "mnuAyudasDibujo", 1175, {}, "InteliSel", CHK | OFF),
    sep("sep19", "mnuHerramientas"),
    item("mnuAbrirDxf", "mnuHerramientas", 1161, {}, "Dxf"),
    sep("sep20", "mnuHerramientas"),
    item("mnuCalculadora", "mnuHerramientas", 1162, {}, "Calculadora"),
    sep("sep21", "mnuHerramientas"),
    item("mnuOpciones", "mnuHerramientas", 1163, {}, {}, 0, S::Puntos),
    // Help
    item("mnuAyuda", "", 1164),
    item("mnuTemas", "mnuAyuda", 1165, {}, "Ayuda"),
    sep("sep22", "mnuAyuda"),
    item("mnuAcercaDe", "mnuAyuda", 1166, {}, {}, 0, S::Titulo),
    // Polyline popup
    item("mnuPoli", "", 0, {}, {}, EMG),
    item("mnuPoliTerminar", "mnuPoli", 900),
    sep("sep7", "mnuPoli"),
    item("mnuPoliCerrarPol", "mnuPoli", 901, {}, "CerrarPol"),
    // Canvas popup: every command starts disabled but the two zoom items; the
    // scale and rotate submenus stay open, as on the menu bar, so that their
    // items can be enabled one by one.
    item("mnuEmergentePAN", "", 0, {}, {}, EMG),
    item("mnuEPCortar", "mnuEmergentePAN", 1112, {}, "Cortar", OFF),
    item("mnuEPCopiar", "mnuEmergentePAN", 1113, {}, "Copiar", OFF),
    item("mnuEPPegar", "mnuEmergentePAN", 1114, {}, "Pegar", OFF),
    sep("sep23", "mnuEmergentePAN"),
    item("mnuEPFrente", "mnuEmergentePAN", 1150, {}, "TraerFrente", OFF),
    item("mnuEPFondo", "mnuEmergentePAN", 1151, {}, "EnviarFondo", OFF),
    sep("sep24", "mnuEmergentePAN"),
    item("mnuEPBorrar", "mnuEmergentePAN", 1116, {}, "Borrar", OFF),
    sep("sep25", "mnuEmergentePAN"),
    item("mnuEPFactorEscala", "mnuEmergentePAN", 1152, {}, "Escala"),
    item("mnuEPExpandir", "mnuEPFactorEscala", 1167, {}, {}, OFF),
    item("mnuEPContraer", "mnuEPFactorEscala", 1168, {}, {}, OFF),
    item("mnuEPRotar", "mnuEmergentePAN", 1153, {}, "Rotar"),
    item("mnuEP180", "mnuEPRotar", 1169, {}, {}, OFF),
    item("mnuEPHorario", "mnuEPRotar", 1170, {}, {}, OFF),
    item("mnuEPAntihorario", "mnuEPRotar", 1171, {}, {}, OFF),
    item("mnuEPPersonalizado", "mnuEPRotar", 1172, {}, {}, OFF),
    sep("sep101", "mnuEPRotar"),
    item("mnuEPVoltearH", "mnuEPRotar", 1173, {}, {}, OFF),
    item("mnuEPVoltearV", "mnuEPRotar", 1174, {}, {}, OFF),
    sep("sep26", "mnuEmergentePAN"),
    item("mnuEPZoomMas", "mnuEmergentePAN", 1156, {}, "Z+"),
    item("mnuEPZoomMenos", "mnuEmergentePAN", 1157, {}, "Z-"),
    // Paired-tool popup: the canvas editing captions its two items.
    item("mnuEmergenteHtas", "", 0, {}, {}, EMG),
    item("mnuH1", "mnuEmergenteHtas", 0),
    item("mnuH2", "mnuEmergenteHtas", 0),
};

// Uppercases ASCII a to z and the Latin-1 letters U+00E0 to U+00FE by subtracting 0x20, skipping
// U+00F7, the division sign: u"pictaro é" gives u"PICTARO É". U+00FF and every other character
// stay as they are.
std::u16string mayusculas(std::u16string_view s) {
  std::u16string r(s);
  for (char16_t& c : r) {
    if ((c >= u'a' && c <= u'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) c = static_cast<char16_t>(c - 0x20);
  }
  return r;
}

}  // namespace

// A view over the static table, valid for the whole run.
std::span<const Item_Menu> Tabla_Menus() { return kTabla; }

// Linear search by name: the first item with that name is returned, nullptr when there is none.
const Item_Menu* Busca_Item_Menu(std::string_view nombre) {
  for (const Item_Menu& i : kTabla)
    if (i.nombre == nombre) return &i;
  return nullptr;
}

// Caption order: a separator gives "-" even if it has a fixed text, then a fixed text is used,
// then texto 0 gives nothing. Otherwise the resource text in the given language base gets its
// suffix. For example, mnuAbrir gives text 1105 followed by "...", and mnuAcercaDe gives text
// 1166, a space and the application title uppercased.
std::optional<std::u16string> Leyenda_Menu(const Item_Menu& item, int16_t base_idioma,
                                           std::u16string_view titulo_aplicacion) {
  if (item.separador()) return std::u16string(u"-");
  if (!item.fija.empty()) return std::u16string(item.fija);
  if (item.texto == 0) return std::nullopt;
  std::u16string t = Texto_Recurso(item.texto, base_idioma);
  switch (item.sufijo) {
    case Sufijo_Menu::Puntos: t += u"..."; break;
    // The title is uppercased here whatever its stored case, so u"pictaro" is shown as u"PICTARO".
    case Sufijo_Menu::Titulo: t += u' '; t += mayusculas(titulo_aplicacion); break;
    case Sufijo_Menu::Ninguno: break;
  }
  return t;
}

// Built once, on the first call, as a function-local static, and kept for the run; its views point
// into the string literals of kTabla.
std::span<const std::string_view> Claves_Iconos_Menu() {
  static const std::vector<std::string_view> claves = [] {
    std::vector<std::string_view> v;
    // First-seen order is kept and repeats are dropped: "Cortar" is the key of both mnuCortar and
    // mnuEPCortar but is listed once. Items without an icon add nothing.
    for (const Item_Menu& i : kTabla) {
      if (i.icono.empty()) continue;
      bool visto = false;
      for (auto c : v) visto = visto || c == i.icono;
      if (!visto) v.push_back(i.icono);
    }
    return v;
  }();
  return claves;
}

}  // namespace pic
