/*
 * Connects main-window events to the command registry. Menu states come from Calcula_Menus, fed
 * with the view, both pages, the clipboard counts and the grid flag. A toolbar or status-panel key
 * is mapped to a command name, and an empty name runs nothing.
 */
#include "mainwindow/Despacho_Principal.h"

#include "mainwindow/Aplicacion.h"

namespace pic {

Estado_Menus Actualiza_Menus(Aplicacion& app, const Lienzo* lienzo, bool rejilla_habilitada) {
  Datos_Menus datos{app.vista, app.modelo, app.widgets};
  datos.Portapapeles_Entidades = app.Portapapeles_Entidades.count();
  datos.Portapapeles_Widgets = app.Portapapeles_Widgets.count();
  datos.Rejilla_Habilitada = rejilla_habilitada;
  return Calcula_Menus(lienzo, datos);
}

void Toolbar1_ButtonClick(Aplicacion& app, std::string_view clave) {
  Servicios_Edicion_Lienzo& edicion = app.Edicion_Lienzo();
  if (edicion.Dibujo_Pendiente(Clase_Lienzo::PicPAN)) {
    const Punto16 p = app.edicion.Posicion_Cursor[0];
    // A pending drawing is closed by a button-2 mouse-up at the last cursor position before the
    // command runs.
    edicion.MouseUp(app.PicPAN, 2, 0, p.X, p.Y);
  }
  const std::string_view comando = Comando_Boton(clave);
  if (!comando.empty()) app.Comandos.Ejecuta(comando);
}

void Pulsa_Panel_Estado(Aplicacion& app, std::string_view clave, bool rejilla_marcada) {
  const std::string_view comando = Comando_Panel(clave, rejilla_marcada);
  if (!comando.empty()) app.Comandos.Ejecuta(comando);
}

}  // namespace pic
