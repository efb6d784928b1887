// The menu tree of the main window as data: one row per item of the menu bar
// and of the three popups, in tree order, with its parent, caption text,
// shortcut, icon key and initial state. The Qt window builds its menus from
// this table and captions them through Leyenda_Menu, so the tree, the texts
// and the icons are kept in one place.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace pic {

// What is appended to an item's text.
enum class Sufijo_Menu : uint8_t {
  Ninguno,
  Puntos,  // "..."
  Titulo,  // a blank and the application title in upper case
};

// Marks of a row.
enum Marca_Menu : uint8_t {
  MM_SEPARADOR = 1,   // a separator line
  MM_OCULTO = 2,      // invisible in the layout
  MM_APAGADO = 4,     // starts disabled
  MM_MARCABLE = 8,    // carries a check mark (none is checked at start)
  MM_EMERGENTE = 16,  // a popup of its own, never on the menu bar
};

struct Item_Menu {
  std::string_view nombre;  // object name of the item
  std::string_view padre;   // the item it hangs under; empty on the menu bar
  int32_t texto;            // caption text number (Spanish bank); 0: not captioned from the texts
  Sufijo_Menu sufijo;
  std::string_view atajo;   // portable key sequence ("Ctrl+N", "F3"), empty for none
  std::string_view icono;   // image key, empty for none
  uint8_t marcas;
  std::u16string_view fija;  // the caption of an item that keeps one caption in every language

  bool separador() const { return marcas & MM_SEPARADOR; }
  bool oculto() const { return marcas & MM_OCULTO; }
  bool apagado() const { return marcas & MM_APAGADO; }
  bool marcable() const { return marcas & MM_MARCABLE; }
  bool emergente() const { return marcas & MM_EMERGENTE; }
};

// Every row, in tree order: the five menus of the bar, then the polyline
// popup, the canvas popup and the paired-tool popup.
std::span<const Item_Menu> Tabla_Menus();

// The row of an item, or nullptr.
const Item_Menu* Busca_Item_Menu(std::string_view nombre);

// The caption of an item in the language of `base_idioma`: the text with its
// suffix, "-" for a separator, the fixed caption of the language items, or
// nothing for an item that is not captioned here (the popups themselves and
// the two variant items of the paired-tool popup).
std::optional<std::u16string> Leyenda_Menu(const Item_Menu& item, int16_t base_idioma,
                                           std::u16string_view titulo_aplicacion);

// The image keys of the menu icons, each once, in the order of first use.
std::span<const std::string_view> Claves_Iconos_Menu();

}  // namespace pic
