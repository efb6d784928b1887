#include "mainwindow/Empaquetado.h"

#include "NombresValores.h"

namespace pic {

namespace {

constexpr int16_t kTexto_Aviso = 3;  // "File packing operation"

// Puts the window back as it was before the packing, on every way out.
class Fin_Empaquetado {
 public:
  explicit Fin_Empaquetado(Ventana_Empaquetado& v) : v_(v) {}
  Fin_Empaquetado(const Fin_Empaquetado&) = delete;
  Fin_Empaquetado& operator=(const Fin_Empaquetado&) = delete;
  ~Fin_Empaquetado() {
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
  Fin_Empaquetado fin(ventana);
  ventana.TimerEMP(true);
  app.Controles().Texto_Aviso_Empaquetado(Texto_Empaquetado(kTexto_Aviso, app.Base_Idioma));
  ventana.Bloquea(true);
  ventana.Muestra_Aviso(true);
  app.Empaquetado().Empaqueta_Pantalla();
}

int16_t Paso_Animacion_Empaquetado(int16_t& fotograma) {
  if (fotograma < 0 || fotograma >= kFotogramas_Empaquetado) fotograma = 0;
  const int16_t mostrado = ++fotograma;
  if (fotograma >= kFotogramas_Empaquetado) fotograma = 0;
  return mostrado;
}

}  // namespace pic
