// Expected pictures of the page canvas: strokes drawn on top of the
// reference page the way the previews draw them, and the exact comparison.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <ios>
#include <optional>

#include "Banco_Lienzo.h"
#include "render/Contexto.h"

namespace pic::prueba {

// What a test expects on top of the page (see Banco_Lienzo::referencia).
using Encima = std::function<void(Contexto_Dibujo&, Lienzo&)>;

// XOR strokes as the previews draw them: XOR pen, hollow fill.
inline Encima en_xor(std::function<void(px::gdi::Canvas&)> trazos) {
  return [trazos](Contexto_Dibujo& ctx, Lienzo& l) {
    l.c.SetDrawMode(Modo_XOR(ctx));
    l.c.SetFillStyle(1);
    trazos(l.c);
  };
}

inline Encima y_luego(Encima a, Encima b) {
  return [a, b](Contexto_Dibujo& ctx, Lienzo& l) {
    if (a) a(ctx, l);
    if (b) b(ctx, l);
  };
}

inline Encima segmento(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  return en_xor([=](px::gdi::Canvas& c) { c.Line(x0, y0, x1, y1); });
}
inline Encima caja(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  return en_xor([=](px::gdi::Canvas& c) { c.Line(x0, y0, x1, y1, std::nullopt, px::gdi::LineForm::Box); });
}

// Whether the canvas shows exactly the reference with `encima`; a failure
// names the first pixels that differ.
inline bool compara_raster(Banco_Lienzo& b, const Encima& encima) {
  const auto r = b.raster(), e = b.referencia(encima);
  if (r == e) return true;
  int n = 0;
  for (size_t i = 0; i < r.size() && n < 20; ++i)
    if (r[i] != e[i]) {
      ++n;
      ADD_FAILURE() << "pixel " << i % b.canvas.Width() << "," << i / b.canvas.Width() << " " << std::hex << r[i]
                    << " want " << e[i];
    }
  return false;
}

}  // namespace pic::prueba
