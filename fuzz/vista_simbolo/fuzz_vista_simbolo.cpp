// The fit of a symbol preview: arbitrary bytes become the records of a
// symbol (types, defining points, point tables, last point indexes, arc
// angles and senses) and a zoom; the box, the fit and the copy into a
// 144 x 75 slot must never crash, read outside a raster or divide by zero.
#include <cstdint>
#include <cstring>

#include "List1.h"
#include "page/Entidad.h"
#include "pickers/Vista_Previa.h"

namespace {

struct Lector {
  const uint8_t* p;
  size_t n;
  template <class T>
  T toma() {
    T v{};
    const size_t k = n < sizeof(T) ? n : sizeof(T);
    if (k) std::memcpy(&v, p, k);
    p += k;
    n -= k;
    return v;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Lector l{data, size};
  const uint8_t zoom = l.toma<uint8_t>();
  const float factores[] = {1.0f, 0.5f, 0.25f, 2.0f, 1e-6f, 0.0f, -1.0f, 3.0f};
  pic::Factor f{factores[zoom & 7], factores[(zoom >> 3) & 7]};
  px::List1<pic::Entidad> lista;
  while (l.n > 0 && lista.count() < 64) {
    pic::Entidad e;
    e.Tipo = static_cast<int16_t>(l.toma<uint8_t>() % 17);
    e.Color = l.toma<uint32_t>() & 0xFFFFFF;
    for (auto& p : e.Puntos) p = {l.toma<int16_t>(), l.toma<int16_t>()};
    e.Ultimo_Punto = l.toma<int16_t>();
    e.Angulo = l.toma<float>();
    e.Angulo_Final = l.toma<float>();
    const uint8_t puntos = l.toma<uint8_t>();
    for (int k = 0; k < puntos && k < PX15_PUNTOS_LISTA && l.n > 0; ++k)
      e.Lista_Puntos[k] = {l.toma<int32_t>(), l.toma<int32_t>()};
    // The rest of the table repeats the points read, so long last indexes meet real values.
    for (int k = puntos; k < PX15_PUNTOS_LISTA && puntos > 0; ++k) e.Lista_Puntos[k] = e.Lista_Puntos[k % puntos];
    lista.add(std::move(e));
  }
  const pic::Caja_Simbolo caja = pic::Calcula_Caja_Simbolo(lista);
  (void)caja;
  px::gdi::Canvas dibujo(641, 336);
  dibujo.SetBackColor(0x808080);
  dibujo.Cls();
  pic::Ranura ranura;
  bool incompatible = (zoom & 0x40) != 0;
  pic::Ajusta_Simbolo(lista, dibujo, f, ranura, incompatible);
  return 0;
}
