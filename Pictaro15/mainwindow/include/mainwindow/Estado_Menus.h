// Which menu items and toolbar buttons are enabled, from the state of the
// active canvas, and what the toolbar buttons and status-bar panels run.
// Pure functions of the document state: the window applies their results.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pic {

struct Lienzo;
struct Estado_Vista;
struct Modelo_Pagina;
struct Pagina_Widgets;

// What the menu state depends on besides the canvas.
struct Datos_Menus {
  const Estado_Vista& vista;
  const Modelo_Pagina& modelo;
  const Pagina_Widgets& widgets;
  int32_t Portapapeles_Entidades = 0;  // records in the entity paste buffer
  int32_t Portapapeles_Widgets = 0;    // records in the widget paste buffer
  bool Rejilla_Habilitada = false;     // the grid panel of the status bar is enabled
};

struct Estado_Item {
  std::string_view item;  // a menu item of the menu bar; its twins follow it
  bool habilitado;
  bool operator==(const Estado_Item&) const = default;
};

struct Estado_Menus {
  // The items this canvas owns, each once; the others keep their state.
  std::vector<Estado_Item> items;
  // The zoom label's text ("x1", "x2", "x4").
  std::u16string lblZoom;
};

// The menu state for `lienzo`; nothing for no canvas.
Estado_Menus Calcula_Menus(const Lienzo* lienzo, const Datos_Menus& datos);

// The canvas popup's items that share the state of a menu-bar item (the
// toolbar buttons that share one are those of Tabla_Botones_Barra).
struct Gemelos_Item {
  std::string_view item;
  std::string_view emergente;
};
std::span<const Gemelos_Item> Tabla_Gemelos();
const Gemelos_Item* Busca_Gemelos(std::string_view item);

// The command a toolbar button runs (empty for an unknown key).
std::string_view Comando_Boton(std::string_view clave);

// The command a click on a status-bar panel runs: "Rejilla" the grid, "forzcor"
// forced coordinates while the grid item is checked; empty otherwise.
std::string_view Comando_Panel(std::string_view clave, bool rejilla_marcada);

}  // namespace pic
