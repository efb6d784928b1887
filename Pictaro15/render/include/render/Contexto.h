// Everything a drawing operation reads or writes besides its arguments: the
// page model, the view, the canvas editing state, the neighbouring services
// and the page canvas (which stands in for a missing canvas argument).
#pragma once
#include <array>
#include <cstdint>

#include "page/Estado_Edicion.h"
#include "page/Modelo_Pagina.h"
#include "render/Estado_Vista.h"
#include "render/Lienzo.h"
#include "render/Servicios.h"

namespace pic {

struct Contexto_Dibujo {
  Modelo_Pagina& modelo;
  Estado_Vista& vista;
  Estado_Edicion& edicion;
  Servicios& servicios;
  Lienzo* PicPAN = nullptr;
  Lienzo* Lienzo_Activo = nullptr;

  const std::array<uint32_t, 32>& paleta() const { return servicios.ajustes->Colores_Paleta(); }
};

// The XOR mode of rubber bands: invert (6) when the tool colour is palette
// entry 0, XOR pen (7) otherwise.
inline int Modo_XOR(const Contexto_Dibujo& ctx) {
  return ctx.edicion.Entidad_Dibujo.Color == ctx.paleta()[0] ? 6 : 7;
}

}  // namespace pic
