// The outlines of the last move step as they were drawn: the pixel operations
// of each record's outline and what they were drawn from, so that the next
// step takes an outline off by doing its operations again instead of drawing
// it once more. An outline is done again only when its records, the offset,
// the canvas and its drawing state are the ones it was drawn with: the same
// calls then change the same pixels in the same way, whatever the canvas holds.
// A point table's outline drawn at the next offset is the last one's moved by
// whole pixels when all its points moved by that much and no edge of the
// canvas cut either (an ellipse's, whose halves of a pixel round to even, may
// be the one of the step before the last moved). An ellipse's shape (its sines
// and cosines) serves again while its extent and angle stay. An arc's outline
// is the last one moved when its call is: the same box size and angles, the
// box moved by whole pixels, on the canvas both times.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "gdi/Dc.h"
#include "render/Contornos.h"

namespace pic {

struct Contornos_Grabados {
  // The drawing state an outline's pixels depend on besides its records and offset.
  struct Estado {
    std::array<double, 6> escala{};    // ScaleLeft, ScaleTop, ScaleWidth, ScaleHeight, zoom x, zoom y
    std::array<int64_t, 20> valores{};  // colours, styles, modes, size, pen and brush
    bool operator==(const Estado&) const = default;
  };
  struct Contorno {
    int32_t registro = 0;  // index of the record in the list
    bool pareja = false;   // outlined with the next record (a filled cylinder)
    int32_t dx = 0, dy = 0;
    Estado estado;                         // before the outline was drawn
    size_t pix_desde = 0, pix_hasta = 0;  // its operations in `pixeles`
    size_t cal_desde = 0, cal_hasta = 0;  // and its primitive calls
    size_t dat_desde = 0, dat_hasta = 0;  // the fields of its records it was drawn from, in `datos`
    size_t pts_desde = 0, pts_hasta = 0;  // a point table's or ellipse's outline: its device points, in `puntos`
    std::array<float, 3> clave_forma{};    // an ellipse: extent and angle of its shape
    size_t forma = SIZE_MAX;               // and the shape, in `formas`
  };
  struct Paso {
    px::gdi::PixelRecord pixeles;
    std::vector<Contorno> contornos;
    std::vector<unsigned char> datos;
    std::vector<px::gdi::Point> puntos;
    std::vector<std::array<PuntoF, 101>> formas;
    void Limpia() {
      formas.clear();
      pixeles.Clear();
      contornos.clear();
      datos.clear();
      puntos.clear();
    }
  };
  Paso previo2, previo, actual;  // the step before the last, the last, this one
  px::gdi::PixelRecord prueba;   // the calls of an arc's outline, made without pixels
  bool activos = true;       // false: every step draws the outlines to take off (tests compare)
  int32_t repetidos = 0;     // outlines the last step took off from the record
  int32_t movidos = 0;       // outlines the last step drew as the ones before moved
};

}  // namespace pic
