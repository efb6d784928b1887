// Reading files into the models, as the drawing and the tools reach it: the
// main window's documents serve it. Header only.
#pragma once
#include <cstdint>
#include <string>

namespace pic {

// Reading page, symbol and widget page files into the models.
class Servicios_Documentos {
 public:
  virtual ~Servicios_Documentos() = default;
  // Reads the file at `ruta` (its kind from its last three characters) for a
  // reason: 0 a document or a symbol's properties, 1 a symbol as the
  // document, 10 a symbol to place, 11 a symbol preview. The outcome is
  // Aplicacion::Error_Carga (set on failure, never cleared here) and
  // Renombrado_Carga; `ruta` becomes the numbered name when one is accepted.
  // `sin_efectos`: no name check, no new messages, the colour mode and the
  // palette untouched.
  virtual void Decodifica_Archivo(std::u16string& ruta, int16_t flag, bool sin_efectos = false) {
    (void)ruta, (void)flag, (void)sin_efectos;
  }
};

}  // namespace pic
