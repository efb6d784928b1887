// Cut, copy and paste of the selection of the active canvas: entities on the
// page canvas, widgets on the widget canvas. The records go through the two
// copy buffers, which always hold them at the place of the next paste: copy,
// cut and every paste move the buffer one step on and publish it to the
// other running editors. Also the main window's forms of adding and deleting
// widgets, which cut and paste end with. No Qt.
#pragma once
#include <cstdint>
#include <string_view>

#include "List1.h"
#include "mainwindow/Lista_Widgets_Propia.h"
#include "page/Entidad.h"
#include "page/Estado_Edicion.h"
#include "wgd15/Registro_Widget.h"

namespace pic {

class Aplicacion;
class Portapapeles_Principal;
struct Estado_Vista;
struct Lienzo;

// Operations of Gestion_Portapapeles.
inline constexpr int16_t kCopiar = 1;
inline constexpr int16_t kPegar = 2;
inline constexpr int16_t kCortar = 3;
// One paste step: page units for entities, for widgets.
inline constexpr int16_t kPasoPegadoPAN = 6;
inline constexpr int16_t kPasoPegadoWGD = 15;

// What moving the entity buffer one paste step came to.
enum class Avance_Pegado {
  Hecho,
  // Moved, but it lies off the page: the next paste is refused.
  Fuera_De_Pagina,
  // A moved or rebuilt coordinate would not fit its field: nothing moved,
  // and the next paste is refused.
  Fuera_De_Rango,
};

// Moves every buffered entity one paste step (elements 1 to count). Filled
// cylinders are rebuilt one step further and split again; a pair whose
// outline cannot be rebuilt, or a part without its partner, has its points
// moved as they are.
Avance_Pegado Avanza_Entidades(px::List1<Entidad>& buffer, Estado_Edicion& edicion, const Estado_Vista& vista);
// Moves every buffered widget one paste step (saturating, never wrapping).
void Avanza_Widgets(Lista_Widgets_Propia& buffer);

// Adapts a widget pasted on a widget page of the kind in force (`modo_int`:
// a DEF page).
void Actualiza_propiedades_pegado(Registro_Widget& w, bool modo_int);

// The page number of a titled document: its file name less the last four
// characters, when that is a number from 0 to 255; -1 otherwise (untitled,
// or a name that is not a page number).
int16_t Numero_Pagina_Documento(std::u16string_view ruta_documento);

// The main window's forms of the widget model's operations: the model's,
// then the identifier labels, the drawing, the grid, undo and the menus.
// Appends the template as a new widget and loads its identifier label.
void Anade_Widget(Aplicacion& app);
// Deletes the selected widgets and ends like every edit.
void Borra_Widgets_Seleccionados(Aplicacion& app);

// Clears the selection of the active canvas through the canvas editing, and
// anything it left marked.
void Retira_Seleccion(Aplicacion& app);

// The three commands over the application and its copy buffers' exchange.
// Registers mnuCortar, mnuCopiar and mnuPegar; the destructor retires them.
class Cortar_Pegar {
 public:
  Cortar_Pegar(Aplicacion& app, Portapapeles_Principal& portapapeles);
  ~Cortar_Pegar();
  Cortar_Pegar(const Cortar_Pegar&) = delete;
  Cortar_Pegar& operator=(const Cortar_Pegar&) = delete;

  // 1 copy, 2 paste, 3 cut on the canvas given (the active one); nothing on
  // any other canvas.
  void Gestion_Portapapeles(int16_t operacion, Lienzo& lienzo);
  // Moves the buffer of the active canvas one paste step.
  void Prepara_Pegado();

  // The next paste of entities is refused: set when the buffer was moved
  // off the page (or out of range), cleared only by an entity copy or cut.
  bool Pegado_Bloqueado = false;

 private:
  void Copia_Entidades(bool cortar);
  void Pega_Entidades();
  void Copia_Widgets(bool cortar);
  void Pega_Widgets();
  void Publica(int16_t tipo);

  Aplicacion& app_;
  Portapapeles_Principal& pp_;
};

}  // namespace pic
