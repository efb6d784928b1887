// What the main window's toolbar buttons, status panels and menu refresh do
// over the application state. No Qt: the window hands its clicks here.
#pragma once
#include <string_view>

#include "mainwindow/Estado_Menus.h"

namespace pic {

class Aplicacion;
struct Lienzo;

// The menu state of `lienzo` from the application's document state; the grid
// panel's enabled state comes from the window. Nothing for no canvas.
Estado_Menus Actualiza_Menus(Aplicacion& app, const Lienzo* lienzo, bool rejilla_habilitada);

// A toolbar button: a drawing in progress on the page canvas is ended first
// (right-button release without shift at the page canvas's last cursor
// position; the widget canvas is left alone), then the key's command runs.
// Any other key does nothing.
void Toolbar1_ButtonClick(Aplicacion& app, std::string_view clave);

// A click on a status panel: "Rejilla" runs the grid command, "forzcor" the
// forced-coordinates command while the grid item is checked.
void Pulsa_Panel_Estado(Aplicacion& app, std::string_view clave, bool rejilla_marcada);

}  // namespace pic
