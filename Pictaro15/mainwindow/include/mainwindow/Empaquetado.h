// The main window's side of the packing command: the notice shown while the
// packing runs, its animation, and the window locked meanwhile. The packing
// itself is reached through Aplicacion::Empaquetado(). No Qt: the window
// answers through `Ventana_Empaquetado`.
#pragma once
#include <cstdint>

#include "mainwindow/Aplicacion.h"

namespace pic {

// The animation's frames are numbered 1 to this.
inline constexpr int16_t kFotogramas_Empaquetado = 18;
// The animation's step, in milliseconds.
inline constexpr int kIntervalo_Empaquetado = 50;

// What the packing command needs of the main window.
class Ventana_Empaquetado {
 public:
  virtual ~Ventana_Empaquetado() = default;
  // The animation timer (TimerEMP) started or stopped.
  virtual void TimerEMP(bool activo) = 0;
  // No input reaches the main window or its controls while locked; the
  // packing's own dialogs and message boxes still take it.
  virtual void Bloquea(bool bloqueada) = 0;
  // The notice (FrmEMP) shown or hidden.
  virtual void Muestra_Aviso(bool visible) = 0;
  // Both property grids repainted, the hidden one included.
  virtual void Refresca_Rejillas() = 0;
};

// The packing command: ends a drawing in progress, starts the animation,
// captions the notice, locks the window, shows the notice and runs the
// packing; the notice is hidden, the timer stopped, the window unlocked and
// both grids refreshed whatever the packing's outcome, also when it throws
// (the exception goes on to the caller).
void Comando_Empaquetar(Aplicacion& app, Ventana_Empaquetado& ventana);

// One animation step: the frame number advanced (1 to 18) is the frame to
// show; after the last frame the number goes back to 0, so the frames repeat.
int16_t Paso_Animacion_Empaquetado(int16_t& fotograma);

}  // namespace pic
