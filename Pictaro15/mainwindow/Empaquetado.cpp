/*
 * Runs the page packing command with the window locked and a notice shown, and steps the frame
 * counter of its animation. Comando_Empaquetar turns on the timer, the lock and the notice. A
 * guard object turns them all off again and refreshes the grids when the command leaves, even by
 * an exception.
 */
#include "mainwindow/Empaquetado.h"

#include "NombresValores.h"

namespace pic {

namespace {

constexpr int16_t kTexto_Aviso = 3;  // "File packing operation"

// Puts the window back as it was before the packing, on every way out.
class Restaura_Ventana {
 public:
  explicit Restaura_Ventana(Ventana_Empaquetado& v) : v_(v) {}
  Restaura_Ventana(const Restaura_Ventana&) = delete;
  Restaura_Ventana& operator=(const Restaura_Ventana&) = delete;
  // Turns everything off, including what was not yet turned on when the guard was made.
  ~Restaura_Ventana() {
    v_.Muestra_Aviso(false);
    v_.TimerEMP(false);
    v_.Bloquea(false);
    v_.Refresca_Rejillas();
  }

 private:
  Ventana_Empaquetado& v_;
};

}  // namespace

void Comando_Empaquetar(Aplicacion& app, Ventana_Empaquetado& ventana) {
  app.Edicion_Lienzo().Cancela_Dibujo_Pendiente();
  // Made before anything is switched on, so a throw from any later step still restores the window.
  Restaura_Ventana fin(ventana);
  ventana.TimerEMP(true);
  app.Controles().Texto_Aviso_Empaquetado(Texto_Empaquetado(kTexto_Aviso, app.Base_Idioma));
  ventana.Bloquea(true);
  ventana.Muestra_Aviso(true);
  app.Empaquetado().Empaqueta_Pantalla();
}

// Returns 1 to kFotogramas_Empaquetado in turn, with out-of-range input reset first. For example,
// a counter at kFotogramas_Empaquetado - 1 returns kFotogramas_Empaquetado and is left at 0, so
// the next call returns 1.
int16_t Paso_Animacion_Empaquetado(int16_t& fotograma) {
  if (fotograma < 0 || fotograma >= kFotogramas_Empaquetado) fotograma = 0;
  const int16_t mostrado = ++fotograma;
  if (fotograma >= kFotogramas_Empaquetado) fotograma = 0;
  return mostrado;
}

}  // namespace pic
