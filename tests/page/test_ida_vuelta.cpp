// A page with one entity of every editor type goes through the type mapping,
// the page codec's encoder and decoder, shape recognition and the pass after
// loading, and comes back with the same types and geometry.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include "../render/Servicios_Prueba.h"
#include "page/Marco.h"
#include "page/Operaciones.h"
#include "px15/Px15.h"
#include "render/Contornos.h"
#include "SysString.h"

namespace pic::test_ida_vuelta {
namespace {

using prueba::Banco;
using prueba::kPaleta;

// Builds a record of the given type in group 300. The outline colour is palette entry `color` and
// the fill colour is the entry 16 further on, so `color + 16` must stay inside kPaleta.
Entidad base(int16_t tipo, int color) {
  Entidad e;
  e.Tipo = tipo;
  e.Grupo = 300;
  e.Color = kPaleta[static_cast<size_t>(color)];
  e.Color_Relleno = kPaleta[static_cast<size_t>(color + 16)];
  return e;
}

// Both overloads convert to double before subtracting. This keeps differences between large
// coordinates from wrapping, and the result is the Euclidean distance.
double dist(Punto_Lista a, Punto_Lista b) { return std::hypot(double(a.X) - b.X, double(a.Y) - b.Y); }
double dist(Punto_Entidad a, Punto_Entidad b) { return std::hypot(double(a.X) - b.X, double(a.Y) - b.Y); }

TEST(IdaVuelta, EveryEditorTypeSurvivesSavingAndLoading) {
  const auto carpeta = std::filesystem::path(PX_TEST_OUTPUT_DIR) / "ida_vuelta";
  std::filesystem::create_directories(carpeta);

  // The symbol file 007.SIM: one line from (0, 0) to (20, 0).
  {
    px::List1<Entidad> sim;
    Entidad l = base(1, 14);
    l.Puntos[1] = {20, 0};
    sim.add(l);
    Pagina p;
    int16_t n = 1, modelo = 1;
    // The encoder reads the record count and model through pointers and is expected to return 1
    // here.
    ASSERT_EQ(Codifica_Pantalla((carpeta / "007.SIM").c_str(), "SIM", sim.first(), &n, &p, 0, &modelo), 1);
  }

  Banco b;
  // Going through Agrega_Entidad, as the drawing tools do, gives each record its drawing-aid run;
  // the final count check depends on it.
  auto agrega = [&](const Entidad& e) {
    b.edicion.Entidad_Dibujo = e;
    Agrega_Entidad(b.modelo, b.edicion, &b.ventana);
  };
  Entidad e = base(1, 14);
  e.Puntos[0] = {10, 10};
  e.Puntos[1] = {200, 10};
  agrega(e);
  e = base(2, 10);
  // Gives the zigzag (20, 40), (50, 60), (80, 40), (110, 60); Ultimo_Punto is the index of the
  // last point, not a count.
  for (int k = 0; k < 4; ++k) e.Lista_Puntos[k] = {20 + 30 * k, 40 + (k % 2) * 20};
  e.Ultimo_Punto = 3;
  agrega(e);
  e = base(3, 11);
  e.Puntos[0] = {300, 60};
  e.Puntos[1] = {340, 20};
  e.Puntos[2] = {380, 60};
  {
    // The arc's geometry as the arc tool leaves it.
    Banco t;
    t.modelo.Lista_Entidades.add(e);
    // The pass after loading fills the arc's table. Through (300, 60), (340, 20), (380, 60) that
    // is centre (340, 60) and radius 40. Lists are 1-based, so the arc is read back from index 1.
    Prepara_Entidades_Cargadas(t.ctx, &t.pan);
    e = t.modelo.Lista_Entidades[1];
  }
  agrega(e);
  e = base(5, 12);
  e.Puntos[0] = {20, 100};
  e.Puntos[1] = {80, 140};
  agrega(e);
  e = base(6, 13);
  e.Puntos[0] = {100, 100};
  e.Puntos[1] = {160, 140};
  agrega(e);
  e = base(7, 9);
  for (int k = 0; k < 3; ++k) e.Lista_Puntos[k] = {200 + 40 * k, 100 + (k == 1) * 40};
  // Repeating the first point closes the triangle, so index 3 is the closing vertex.
  e.Lista_Puntos[3] = e.Lista_Puntos[0];
  e.Ultimo_Punto = 3;
  agrega(e);
  e.Tipo = 8;
  // The filled copy is the same triangle shifted 120 right; `k <= 3` moves the closing vertex too.
  for (int k = 0; k <= 3; ++k) e.Lista_Puntos[k].X += 120;
  agrega(e);
  e = base(9, 14);
  e.Puntos[0] = {480, 120};
  e.Puntos[1] = {510, 120};
  agrega(e);
  e = base(10, 10);
  e.Puntos[0] = {580, 120};
  e.Puntos[1] = {600, 120};
  agrega(e);
  e = base(11, 15);
  e.Puntos[0] = {20, 300};
  e.pon_texto(u"Texto 11");
  e.Tamano = 1;
  agrega(e);
  e = base(12, 11);
  e.Angulo = 0.3f;
  Contorno_Elipse(e, 20, 170, 140, 230, 1, 1);
  Marco_Desde_Elipse(e, b.edicion);
  agrega(e);
  e = base(13, 12);
  e.Angulo = 0;
  Contorno_Elipse(e, 160, 170, 260, 220, 1, 1);
  Marco_Desde_Elipse(e, b.edicion);
  agrega(e);
  int16_t d = -1;
  e = base(14, 13);
  Contorno_Cilindro(e, 300, 170, 420, 210, d, 1, 1);
  Marco_Desde_Cilindro(e, b.edicion);
  agrega(e);
  // Reset so the second cylinder's call starts from the same -1 as the first.
  d = -1;
  e = base(15, 9);
  Contorno_Cilindro(e, 450, 170, 600, 230, d, 1, 1);
  Marco_Desde_Cilindro(e, b.edicion);
  agrega(e);
  // The inserted symbol 7 at (50, 260).
  Entidad m = base(1, 14);
  m.Grupo = 7;
  m.Numero_Simbolo = 7;
  m.Insercion_X = 50;
  m.Insercion_Y = 260;
  m.Puntos[0] = {50, 260};
  m.Puntos[1] = {70, 260};
  m.Fin_Grupo = -1;
  // Added straight to the list, not through Agrega_Entidad, so the member has no run until the
  // pass after loading.
  b.modelo.Lista_Entidades.add(m);

  const auto& original = b.modelo.Lista_Entidades;
  const int32_t n = original.count();
  // Types 1, 2, 3 and 5 to 14 give 13 records. The filled cylinder is split into two, making 15,
  // and the symbol member makes 16.
  ASSERT_EQ(n, 16);

  // Save: map the types on a copy and encode it.
  px::List1<Entidad> copia = original;
  // The mapping runs on a copy so `original` keeps the editor types the checks compare against.
  Convierte_Tipos_Guardar(copia.data(), copia.count());
  const auto ruta = carpeta / "010.PAN";
  int16_t cuenta = static_cast<int16_t>(copia.count()), modelo = 1;
  ASSERT_EQ(Codifica_Pantalla(ruta.c_str(), "PAN", copia.first(), &cuenta, &b.modelo.Registro_Pagina_PAN, 0,
                              &modelo),
            1);

  // Open: decode, recognise, copy into a new page, prepare.
  px::List1<Entidad> buffer;
  // Gives the decoder room to write up to 800 records starting at first().
  buffer.resize(800);
  Pagina pagina;
  int16_t leidos = 0;
  // The decoder reports success with 0, unlike the encoder's 1.
  ASSERT_EQ(Decodifica_Pantalla(ruta.c_str(), "PAN", buffer.first(), &leidos, &pagina, 1, &modelo), 0);
  ASSERT_EQ(leidos, n);
  Banco c;
  // Turns the saved polygons back into ellipses and cylinders before they enter the page. The pass
  // after loading then rebuilds arc tables, text boxes and runs.
  Reconoce_Formas(buffer.data(), leidos, c.edicion);
  for (int32_t i = 1; i <= leidos; ++i) c.modelo.Lista_Entidades.add(buffer[i]);
  Prepara_Entidades_Cargadas(c.ctx, &c.pan);

  const auto& vuelta = c.modelo.Lista_Entidades;
  // Comparison is by index, so it relies on the round trip keeping record order.
  for (int32_t i = 1; i <= n; ++i) {
    const Entidad& a = original[i];
    const Entidad& v = vuelta[i];
    SCOPED_TRACE(i);
    ASSERT_EQ(v.Tipo, a.Tipo);
    EXPECT_EQ(v.Color, a.Color);
    switch (a.Tipo) {
      case 1:
      case 5:
      case 6:
      case 9:
      case 10:
        EXPECT_EQ(v.Puntos[0].X, a.Puntos[0].X);
        EXPECT_EQ(v.Puntos[0].Y, a.Puntos[0].Y);
        EXPECT_EQ(v.Puntos[1].X, a.Puntos[1].X);
        EXPECT_EQ(v.Puntos[1].Y, a.Puntos[1].Y);
        break;
      case 2:
      case 7:
      case 8:
        for (int k = 0; k <= a.Ultimo_Punto; ++k) EXPECT_EQ(dist(v.Lista_Puntos[k], a.Lista_Puntos[k]), 0) << k;
        break;
      case 3:
        // The same arc; its two end points may come back in the other order.
        EXPECT_LE(std::min(dist(v.Puntos[0], a.Puntos[0]) + dist(v.Puntos[2], a.Puntos[2]),
                           dist(v.Puntos[0], a.Puntos[2]) + dist(v.Puntos[2], a.Puntos[0])),
                  2);
        EXPECT_LE(dist(v.Puntos[1], a.Puntos[1]), 2);
        // The centre (340, 60) and, below, the radius 40 derived for this arc, each allowed 2
        // units of drift.
        EXPECT_LE(dist(v.Lista_Puntos[1], Punto_Lista{340, 60}), 2);
        EXPECT_NEAR(v.Lista_Puntos[0].X, 40, 2);
        break;
      case 11:
        EXPECT_EQ(px::sysstr_text(v.Texto), u"Texto 11");
        EXPECT_EQ(v.Puntos[0].X, 20);
        // The 8 characters of "Texto 11" at Tamano 1 give a box 8 × 16 wide and 32 high, so the
        // corner is (148, 332).
        EXPECT_EQ(v.Puntos[1].X, 20 + 8 * 16);
        EXPECT_EQ(v.Puntos[1].Y, 300 + 32);
        break;
      case 12:
      case 13:
        for (int k = 0; k < 4; ++k) EXPECT_LE(dist(v.Puntos[k], a.Puntos[k]), 3) << k;
        EXPECT_NEAR(v.Angulo, a.Angulo, 0.03);
        break;
      case 14:
      case 15:
        EXPECT_EQ(v.Ultimo_Punto, a.Ultimo_Punto);
        EXPECT_EQ(v.Tamano, a.Tamano);
        for (int k = 0; k <= a.Ultimo_Punto; ++k) EXPECT_LE(dist(v.Lista_Puntos[k], a.Lista_Puntos[k]), 3) << k;
        break;
      default:
        break;
    }
  }
  EXPECT_EQ(vuelta[n].Grupo, 7);
  EXPECT_NE(vuelta[n].Fin_Grupo, 0);
  EXPECT_EQ(vuelta[n].Puntos[1].X, 70);
  // The pass after loading gave every record its run, the symbol member included.
  EXPECT_EQ(c.modelo.Puntos_Ayuda.count(), b.modelo.Puntos_Ayuda.count() + 3);
  // Releases the comment string the decoder filled in and zeroes the field.
  sysstr_free(pagina.Comentario);
  pagina.Comentario = 0;
}

}  // namespace
}  // namespace pic::test_ida_vuelta
