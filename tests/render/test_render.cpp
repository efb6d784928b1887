// Page rendering: character tables, CNC text records, the arc, the view,
// outlines, primitives and the page drawing, checked on a 641 x 336 canvas.
#include <gtest/gtest.h>

#include <cmath>
#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "Servicios_Prueba.h"
#include "gdi/Png.h"
#include "page/Operaciones.h"
#include "render/Arco.h"
#include "render/Contornos.h"
#include "render/Dibujo.h"
#include "render/Fuente_CNC.h"
#include "render/Primitivas.h"
#include "render/Tablas_Caracteres.h"
#include "render/Texto_CNC.h"
#include "render/Vista.h"

namespace pic::test_render {
namespace {

using prueba::Banco;
using prueba::kPaleta;

void guarda_png(const Banco& b, const std::string& nombre) {
  std::filesystem::create_directories(PX_TEST_OUTPUT_DIR);
  px::gdi::WritePng(b.canvas.Image(), std::filesystem::path(PX_TEST_OUTPUT_DIR) / (nombre + ".png"));
}

// Number of pixels of the canvas that differ from the colour.
int distintos(const Banco& b, uint32_t color) {
  int n = 0;
  for (int y = 0; y < 336; ++y)
    for (int x = 0; x < 641; ++x) n += b.pixel(x, y) != color;
  return n;
}

void limpia(Banco& b, uint32_t fondo) {
  b.canvas.SetBackColor(fondo);
  b.canvas.Cls();
}

TEST(TablasCaracteres, ConvertBothWaysAndLeaveOthers) {
  const Tablas_Caracteres t = Crea_Tablas_Caracteres();
  ASSERT_EQ(t.Orden.size(), 81u);
  EXPECT_EQ(t.Orden.front().first, 128);
  EXPECT_EQ(t.Orden.back().first, 253);
  const std::u16string cnc = Convierte_Caracteres(t, u"Año 25°", true);
  EXPECT_EQ(cnc, (std::u16string{65, 164, 111, 32, 50, 53, 248}));
  EXPECT_EQ(Convierte_Caracteres(t, cnc, false), u"Año 25°");
  EXPECT_EQ(Convierte_Caracteres(t, u"€Ж中\u00A5", true), u"€Ж中\u00A5");
  EXPECT_EQ(Convierte_Caracteres(t, u"\u00A5", false), u"Ñ");
  EXPECT_EQ(Convierte_Caracteres(t, Convierte_Caracteres(t, u"β", true), true), std::u16string{160});
  for (const auto& [cnc_code, uni] : t.Orden) {
    EXPECT_NE(cnc_code, 244);
    EXPECT_NE(cnc_code, 245);
  }
}

TEST(CadenaCNC, EncodingRunsAndCapacity) {
  Cadena_CNC c;
  int32_t alto = 16;
  float ancho = 8;
  std::u16string t = u"A中B";
  Codifica_Cadena_CNC(c, t, alto, ancho);
  EXPECT_EQ(c.Longitud, 8);
  const int16_t esperado[] = {65, 244, 45, 78, 0, 245, 66, 0};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(c.Codigos[i], esperado[i]) << i;
  EXPECT_EQ(alto, 16);
  EXPECT_FLOAT_EQ(ancho, 32.0f / 3);

  t = u"x\u0416";
  Codifica_Cadena_CNC(c, t, alto, ancho);
  EXPECT_EQ(c.Longitud, 7);
  EXPECT_EQ(c.Codigos[4], 0);
  EXPECT_EQ(c.Codigos[5], 245);
  EXPECT_EQ(c.Codigos[6], 0);

  // Never past the 256 slots; the text is cut to what was encoded.
  struct Caso {
    std::u16string texto;
    int32_t longitud;
    size_t caracteres;
  };
  const Caso casos[] = {
      {std::u16string(300, u'a'), 256, 255},
      {std::u16string(256, u'a'), 256, 255},
      {std::u16string(255, u'a'), 256, 255},
      {std::u16string(200, u'中'), 256, 126},
      {std::u16string(250, u'a') + u"中中", 256, 251},
  };
  for (const Caso& caso : casos) {
    std::u16string texto = caso.texto;
    Codifica_Cadena_CNC(c, texto, alto, ancho);
    EXPECT_EQ(c.Longitud, caso.longitud);
    EXPECT_EQ(texto.size(), caso.caracteres);
    EXPECT_EQ(c.Codigos[c.Longitud - 1], 0);
  }
}

TEST(CadenaCNC, MeasuringAtEachSizeAndPaletteIndex) {
  Estado_Vista v;
  struct Caso {
    std::u16string texto;
    int16_t tamano;
    int32_t ancho, alto;
  };
  const Caso casos[] = {
      {u"ABC", 0, 24, 16}, {u"ABC", 1, 48, 32}, {u"ABC", 2, 72, 48}, {u"中", 2, 16, 16}, {u"A中", 0, 24, 16},
  };
  for (const Caso& c : casos) {
    Mide_Texto(v, c.texto, c.tamano);
    EXPECT_EQ(v.Extension_Texto.Ancho, c.ancho);
    EXPECT_EQ(v.Extension_Texto.Alto, c.alto);
  }
  Mide_Texto(v, u"", 0);
  EXPECT_EQ(v.Extension_Texto.Ancho, 24);
  v.Factor_Zoom = {0.5f, 0.5f};
  Mide_Texto(v, u"ABC", 0);
  EXPECT_EQ(v.Extension_Texto.Ancho, 48);
  EXPECT_EQ(Indice_Color(kPaleta, kPaleta[23]), 0);
  EXPECT_EQ(Indice_Color(kPaleta, 0x123456), 0);
  EXPECT_EQ(Indice_Color(kPaleta, kPaleta[20]), 20);

  int32_t alto = 16, ancho = 8, x = 0;
  std::u16string t = u"A中";
  Cadena_CNC c;
  Codifica_Cadena_CNC_Alineada(c, t, alto, ancho, x, 10, 110, 2, 0, Factor{});
  EXPECT_EQ(x, 48);  // (100 - 24 + 1) / 2 + 10 = 48.5, to even
  EXPECT_EQ(ancho, 12);
  Codifica_Cadena_CNC_Alineada(c, t, alto, ancho, x, 10, 110, 1, 4, Factor{});
  EXPECT_EQ(x, 110 - 4 - 24);
}

TEST(Arco, BothSensesAndCollinearPoints) {
  Banco b;
  Opciones_Arco fin;
  fin.Definitivo = true;
  Dibuja_arco(b.ctx, &b.pan, 10, 0, -10, 0, 0, 10, fin);
  const auto& E = b.vista.Arco.E;
  EXPECT_EQ(E[0], 10);
  EXPECT_EQ(E[1], 0);
  EXPECT_EQ(E[2], 0);
  EXPECT_FLOAT_EQ(E[3], 3.14159265f);
  EXPECT_EQ(E[4], 0);
  EXPECT_EQ(b.vista.Arco.Sentido_Giro, -1);
  EXPECT_EQ(E[10], 2);
  EXPECT_EQ(E[9], 22);
  EXPECT_EQ(b.vista.Arco.Previo[0], 0);
  EXPECT_EQ(b.canvas.DrawMode(), 6);  // ready for the next rubber band; the tool colour is black

  Dibuja_arco(b.ctx, &b.pan, 10, 0, -10, 0, 0, -10, fin);
  EXPECT_EQ(E[3], 0);
  EXPECT_FLOAT_EQ(E[4], 3.14159265f);
  EXPECT_EQ(b.vista.Arco.Sentido_Giro, 1);
  EXPECT_EQ(E[10], 1);
  EXPECT_EQ(E[9], 23);

  struct Caso {
    int32_t p[6];
    bool invalido;
  };
  const Caso casos[] = {
      {{0, 0, 20, 0, 10, 0}, true},     // one horizontal line
      {{0, 0, 10, 10, 20, 20}, true},   // one slanted line
      {{0, 0, 20, -10, 401, -200}, true},   // nearly one line, bisector slope 2
      {{0, 0, 10, -20, 201, -400}, false},  // nearly one line, slope 0.5: only equality is invalid
      {{0, 0, 10, 0, 5, 5}, false},
      // One vertical bisector and one horizontal: they meet, the arc is valid.
      {{0, 0, 20, 0, 0, 10}, false},
      {{0, 0, 0, 20, 10, 0}, false},
  };
  for (const Caso& c : casos) {
    b.vista.Arco.Arco_Invalido = 0;
    Dibuja_arco(b.ctx, &b.pan, c.p[0], c.p[1], c.p[2], c.p[3], c.p[4], c.p[5], fin);
    EXPECT_EQ(b.vista.Arco.Arco_Invalido != 0, c.invalido) << c.p[2] << "," << c.p[3];
  }
  // The last of them: centre (5, 10), radius round(sqrt(125)) = 11.
  EXPECT_EQ(E[1], 5);
  EXPECT_EQ(E[2], 10);
  EXPECT_EQ(E[0], 11);

  // Compute only: nothing drawn; straight above the centre is pi/2, below 3pi/2.
  limpia(b, 0xFFFFFF);
  Opciones_Arco solo;
  solo.Actualiza = true;
  Dibuja_arco(b.ctx, &b.pan, 100, 50, 100, 150, 50, 100, solo);
  EXPECT_EQ(distintos(b, 0xFFFFFF), 0);
  EXPECT_EQ(E[1], 100);
  EXPECT_EQ(E[2], 100);
  double a = 0;
  EXPECT_FALSE(Angulo_Polar(0, 5, a));
  EXPECT_FLOAT_EQ(E[3], static_cast<float>(3.14159265358979 / 2));
  EXPECT_FLOAT_EQ(E[4], static_cast<float>(3 * 3.14159265358979 / 2));

  // Points that define no circle answer false and leave the last arc's state.
  const Estado_Arco_T antes = b.vista.Arco;
  const int32_t sin_circulo[][6] = {
      {0, 5, 10, 5, 20, 5},      // one horizontal line (no centre at y 0)
      {0, 0, 10, 10, 30, 30},    // one slanted line (parallel bisectors)
      {7, 7, 7, 7, 20, 3},       // two points coincide
      {5, 0, 5, 10, 5, 40},      // one vertical line
      {-30000, 0, 0, 1, 30000, 2},  // aligned at the range's ends
  };
  for (const auto& p : sin_circulo) {
    EXPECT_FALSE(Dibuja_arco(b.ctx, nullptr, p[0], p[1], p[2], p[3], p[4], p[5], solo)) << p[0] << "," << p[1];
    EXPECT_EQ(b.vista.Arco.E, antes.E);
    EXPECT_EQ(b.vista.Arco.Sentido_Giro, antes.Sentido_Giro);
    EXPECT_EQ(b.vista.Arco.Previo, antes.Previo);
  }
  EXPECT_TRUE(Dibuja_arco(b.ctx, nullptr, 10, 10, 0, 10, 10, 20, solo));
  EXPECT_EQ(E[1], 5);
  EXPECT_EQ(E[2], 15);
}

TEST(Vista, ZoomFactorsAndScrollButtons) {
  Banco b;
  Cambia_Zoom(b.ctx, true);
  EXPECT_EQ(b.vista.Nivel_Zoom, 2);
  EXPECT_FLOAT_EQ(b.vista.Factor_Zoom.X, 320.0f / 641);
  EXPECT_FLOAT_EQ(b.vista.Factor_Zoom.Y, 168.0f / 336);
  EXPECT_TRUE(b.h.visible);
  EXPECT_EQ(b.h.rango, 641);
  EXPECT_EQ(b.v.rango, 336);
  EXPECT_EQ(b.h.posicion, 320);
  EXPECT_EQ(b.v.posicion, 168);
  Cambia_Zoom(b.ctx, true);
  EXPECT_FLOAT_EQ(b.vista.Factor_Zoom.X, 160.0f / 641);
  Cambia_Zoom(b.ctx, false);
  Cambia_Zoom(b.ctx, false);
  EXPECT_EQ(b.vista.Nivel_Zoom, 1);
  EXPECT_FLOAT_EQ(b.vista.Factor_Zoom.X, 1.0f);
  EXPECT_FALSE(b.h.visible);
  Cambia_Zoom(b.ctx, false);  // already at the widest view
  EXPECT_EQ(b.vista.Nivel_Zoom, 1);
}

TEST(Vista, GridAndDrawingAidSnapping) {
  Banco b;
  b.estado.forzadas = true;
  struct Caso {
    float x, y, sx, sy;
  };
  const Caso casos[] = {{17, 1, 32, 16}, {16, -5, 16, 0}, {1, 0, 16, 0}, {0, 0.3f, 0, 0}, {-5, 0, 16, 0},
                        {-20, -20, -16, -16}, {0.3f, 5, 16, 16}};
  for (const Caso& c : casos) {
    float x = c.x, y = c.y;
    Ajusta_Cursor(b.ctx, x, y, b.pan);
    EXPECT_EQ(x, c.sx) << c.x;
    EXPECT_EQ(y, c.sy) << c.y;
  }
  // A grid size out of range is taken within 2..300.
  b.ajustes.rejilla = 0;
  float x = 3, y = 0;
  Ajusta_Cursor(b.ctx, x, y, b.pan);
  EXPECT_EQ(x, 4);

  Banco s;
  s.ajustes.inteligente = true;
  x = 7, y = 7;
  Ajusta_Cursor(s.ctx, x, y, s.pan);
  EXPECT_EQ(s.estado.coordenadas, u"?");  // no drawing-aid points: nothing snaps, panel untouched
  s.modelo.Puntos_Ayuda.add({100, 100});
  s.modelo.Puntos_Ayuda.add({104, 104});
  struct Ayuda {
    float puntero;
    bool ajusta;
    float x;
  };
  // Within 8 pixels of both points the first in index order wins, not the nearest.
  for (const Ayuda& c : {Ayuda{107, true, 100}, Ayuda{108, true, 104}, Ayuda{112, false, 112}, Ayuda{93, true, 100}}) {
    x = c.puntero, y = c.puntero;
    Ajusta_Cursor(s.ctx, x, y, s.pan);
    EXPECT_EQ(s.vista.Cursor_Ajustado, c.ajusta) << c.puntero;
    EXPECT_EQ(x, c.x) << c.puntero;
  }
  x = 5, y = 6;
  Ajusta_Cursor(s.ctx, x, y, s.pan);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
}

TEST(Vista, TextRowAndColumn) {
  Banco b;
  float x = 80, y = 16;
  Ajusta_Cursor(b.ctx, x, y, b.pan);
  EXPECT_EQ(b.estado.coordenadas, u"Row: 01  Column: 10");
  x = 80, y = 30;
  Ajusta_Cursor(b.ctx, x, y, b.pan);
  EXPECT_EQ(b.estado.coordenadas, u"");
  x = 80, y = 335;
  Ajusta_Cursor(b.ctx, x, y, b.pan);
  EXPECT_EQ(b.estado.coordenadas, u"");  // row 21
  px::gdi::Canvas dwg(641, 433);
  Lienzo widget{dwg, Clase_Lienzo::PicDWG};
  b.ctx.Lienzo_Activo = &widget;
  x = 80, y = 16;
  Ajusta_Cursor(b.ctx, x, y, widget);
  EXPECT_EQ(b.estado.coordenadas, u"");
}

TEST(Vista, CrossAndGridPixels) {
  Banco b;
  limpia(b, kPaleta[1]);
  Dibuja_Cursor(b.ctx, 100, 100, b.pan);
  EXPECT_EQ(b.pixel(80, 100), kPaleta[1] ^ 0xE0E0E0);
  EXPECT_EQ(b.pixel(100, 119), kPaleta[1] ^ 0xE0E0E0);
  EXPECT_EQ(b.pixel(100, 120), kPaleta[1]);
  b.edicion.Moviendo_Seleccion = true;
  b.edicion.Omite_Flechas_Cursor = false;
  b.vista.Cursor_Ajustado = true;
  Dibuja_Cursor(b.ctx, 100, 100, b.pan);  // a different cross: marks and snap mark too
  Dibuja_Cursor(b.ctx, 100, 100, b.pan);
  b.edicion.Moviendo_Seleccion = false;
  b.vista.Cursor_Ajustado = false;
  Dibuja_Cursor(b.ctx, 100, 100, b.pan);
  EXPECT_EQ(distintos(b, kPaleta[1]), 0);
  b.ajustes.doble = true;
  b.edicion.Moviendo_Seleccion = true;
  b.edicion.Omite_Flechas_Cursor = true;
  Dibuja_Cursor(b.ctx, 50, 50, b.pan);
  EXPECT_EQ(distintos(b, kPaleta[1]), 0);

  limpia(b, kPaleta[15]);
  b.ajustes.rejilla = 100;
  Dibuja_Rejilla(b.ctx, b.pan);
  EXPECT_EQ(b.pixel(0, 0), kPaleta[0]);
  EXPECT_EQ(b.pixel(600, 300), kPaleta[0]);
  EXPECT_EQ(b.pixel(50, 0), kPaleta[15]);
  EXPECT_EQ(distintos(b, kPaleta[15]), 7 * 4);
  guarda_png(b, "rejilla");

  // On a dark page the dots are white; at zoom 2 they stand at page unit / factor.
  Cambia_Zoom(b.ctx, true);
  limpia(b, kPaleta[4]);
  Dibuja_Rejilla(b.ctx, b.pan);
  for (auto [x, y] : {std::pair{0, 0}, {200, 0}, {401, 200}, {601, 200}})
    EXPECT_EQ(b.pixel(x, y), kPaleta[15]) << x << "," << y;
  EXPECT_EQ(distintos(b, kPaleta[4]), 4 * 2);

  // On the two greys the cross is drawn with 128, 0, 128.
  b.ajustes.doble = false;
  for (int gris : {7, 8}) {
    limpia(b, kPaleta[static_cast<size_t>(gris)]);
    Dibuja_Cursor(b.ctx, 100, 100, b.pan);
    EXPECT_EQ(b.pixel(90, 100), kPaleta[static_cast<size_t>(gris)] ^ 0x800080u) << gris;
  }
}

TEST(Contornos, EllipseAndCylinderPoints) {
  Registro_Entidad e{};
  ASSERT_TRUE(Contorno_Elipse(e, 0, 0, 100, 50, 1, 1));
  EXPECT_EQ(e.Ultimo_Punto, 100);
  const int idx[] = {0, 25, 50, 75, 100};
  const Punto_Lista el[] = {{100, 25}, {50, 50}, {0, 25}, {50, 0}, {100, 25}};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(e.Lista_Puntos[idx[i]].X, el[i].X) << idx[i];
    EXPECT_EQ(e.Lista_Puntos[idx[i]].Y, el[i].Y) << idx[i];
  }
  ASSERT_TRUE(Contorno_Elipse(e, 0, 0, 101, 50, 1, 1));
  EXPECT_EQ(e.Lista_Puntos[0].X, 100);
  EXPECT_EQ(e.Lista_Puntos[50].X, 0);
  Registro_Entidad sin{};
  EXPECT_FALSE(Contorno_Elipse(sin, 5, 0, 5, 50, 1, 1));
  EXPECT_EQ(sin.Ultimo_Punto, 0);

  struct Caso {
    int16_t x1, y1, x2, y2;
    Punto_Lista p0, p101, p126, p150, p151;
  };
  const Caso casos[] = {
      {0, 0, 200, 40, {200, 40}, {0, 40}, {-20, 20}, {0, 0}, {200, 0}},
      {200, 40, 0, 0, {0, 40}, {200, 40}, {220, 20}, {200, 0}, {0, 0}},
  };
  for (const Caso& c : casos) {
    Registro_Entidad r{};
    int16_t d = -1;
    ASSERT_TRUE(Contorno_Cilindro(r, c.x1, c.y1, c.x2, c.y2, d, 1, 1));
    EXPECT_EQ(d, 50);
    EXPECT_EQ(r.Ultimo_Punto, 151);
    for (auto [k, p] : {std::pair{0, c.p0}, {101, c.p101}, {126, c.p126}, {150, c.p150}, {151, c.p151}}) {
      EXPECT_EQ(r.Lista_Puntos[k].X, p.X) << k;
      EXPECT_EQ(r.Lista_Puntos[k].Y, p.Y) << k;
    }
  }
  Registro_Entidad r{};
  int16_t cero = 0;
  EXPECT_FALSE(Contorno_Cilindro(r, 0, 0, 200, 40, cero, 1, 1));
  EXPECT_EQ(r.Ultimo_Punto, 0);
}

TEST(Primitivas, LineEndsModesAndXorRestore) {
  Banco b;
  const uint32_t fondo = kPaleta[1];
  limpia(b, fondo);
  b.edicion.Entidad_Dibujo.Color = kPaleta[14];
  Dibuja_Linea(b.ctx, 10, 10, 30, 10, 0, kPaleta[14], 0, &b.pan);
  EXPECT_EQ(b.pixel(10, 10), kPaleta[14]);
  EXPECT_EQ(b.pixel(29, 10), kPaleta[14]);
  EXPECT_EQ(b.pixel(30, 10), fondo);
  EXPECT_EQ(b.canvas.DrawMode(), 7);
  b.edicion.Entidad_Dibujo.Color = kPaleta[0];
  Dibuja_Linea(b.ctx, 10, 20, 30, 20, 0, kPaleta[14], 0, &b.pan);
  EXPECT_EQ(b.canvas.DrawMode(), 6);

  limpia(b, fondo);
  b.edicion.Entidad_Dibujo.Color = kPaleta[14];
  for (int vez = 0; vez < 2; ++vez) {
    Dibuja_Linea(b.ctx, 5, 5, 200, 90, 2, kPaleta[14], 1, &b.pan);
    b.canvas.SetForeColor(kPaleta[14]);
    Dibuja_Rectangulo(b.ctx, 20, 20, 120, 80, 1, false, kPaleta[14], 0, 1, &b.pan);
    Dibuja_Circulo(b.ctx, 300, 150, 40, 5, false, kPaleta[14], 0, 1, &b.pan);
    Dibuja_Linea(b.ctx, 300, 10, 400, 10, 4, kPaleta[14], 1, &b.pan);
  }
  EXPECT_EQ(distintos(b, fondo), 0);

  // Degenerate shapes draw nothing; a zero-width rectangle is a line, dotted nothing.
  Dibuja_Linea(b.ctx, 5, 5, 5, 5, 0, kPaleta[14], 0, &b.pan);
  Dibuja_Rectangulo(b.ctx, 5, 5, 5, 5, 0, false, kPaleta[14], 0, 0, &b.pan);
  Dibuja_Circulo(b.ctx, 5, 5, 0, 0, false, kPaleta[14], 0, 0, &b.pan);
  Dibuja_Rectangulo(b.ctx, 50, 5, 50, 60, 4, false, kPaleta[14], 0, 0, &b.pan);
  EXPECT_EQ(distintos(b, fondo), 0);
  Dibuja_Rectangulo(b.ctx, 50, 5, 50, 60, 0, false, kPaleta[14], 0, 0, &b.pan);
  EXPECT_GT(distintos(b, fondo), 0);

  // A filled rectangle fills only when the caller set the solid fill style.
  for (int estilo : {px::gdi::vbFSTransparent, px::gdi::vbFSSolid}) {
    limpia(b, fondo);
    b.canvas.SetFillStyle(estilo);
    Dibuja_Rectangulo(b.ctx, 100, 100, 140, 140, 4, true, kPaleta[14], kPaleta[12], 0, &b.pan);
    EXPECT_EQ(b.pixel(100, 120), kPaleta[14]);
    EXPECT_EQ(b.pixel(120, 120), estilo == px::gdi::vbFSSolid ? kPaleta[12] : fondo);
  }
}

TEST(Primitivas, DotsEveryFifteenPageUnitsAtAnyZoom) {
  // The end gets a dot only when it lies on a multiple of 15 page units.
  for (float f : {1.0f, 0.5f})
    for (int32_t unidades : {40, 45}) {
      Banco b;
      b.vista.Factor_Zoom = {f, f};
      limpia(b, kPaleta[1]);
      b.canvas.SetForeColor(kPaleta[14]);
      const int32_t x0 = 100, largo = static_cast<int32_t>(unidades / f);
      Dibuja_Linea(b.ctx, x0, 50, x0 + largo, 50, 4, kPaleta[14], 0, &b.pan);
      for (int u : {0, 15, 30}) EXPECT_EQ(b.pixel(x0 + static_cast<int32_t>(u / f), 50), kPaleta[14]) << u;
      EXPECT_EQ(b.pixel(x0 + largo, 50), unidades == 45 ? kPaleta[14] : kPaleta[1]) << unidades;
      EXPECT_EQ(b.pixel(x0 + static_cast<int32_t>(7 / f), 50), kPaleta[1]);
    }
  // A run whose ends coincide draws its start dot and the drawing goes on.
  Banco b;
  limpia(b, kPaleta[1]);
  b.canvas.SetForeColor(kPaleta[14]);
  Entidad p;
  p.Tipo = 2;
  p.Lista_Puntos[0] = {10, 10};
  p.Lista_Puntos[1] = {10, 10};
  p.Lista_Puntos[2] = {40, 10};
  p.Ultimo_Punto = 2;
  b.modelo.Lista_Entidades.add(p);
  Dibuja_Polilinea(b.ctx, 1, kPaleta[14], 4, 0, &b.pan);
  EXPECT_EQ(b.pixel(25, 10), kPaleta[14]);
  EXPECT_EQ(b.pixel(40, 10), kPaleta[14]);
  b.vista.Arco.Sentido_Giro = 1;
  Dibuja_Linea_Puntos(b.ctx, 3, 200, 200, 0.0, 1.0, &b.pan, 0, kPaleta[14], 0);
  Dibuja_Linea_Puntos(b.ctx, 9, 300, 200, 0.0, 0.0, &b.pan, 0, kPaleta[14], 0);
  // A radius so large that the angle cannot advance ends the run instead of hanging.
  Dibuja_Circulo(b.ctx, 320, 168, INT32_MAX, 4, false, kPaleta[14], 0, 0, &b.pan);

  // Dotted circles stop before 1.98 pi below a radius of 150 and before 1.995 pi
  // from 150 on: the dot k that falls between the two limits is drawn only for
  // the larger radius; the dot before it is drawn for both.
  struct Circulo {
    int32_t radio, k;
    bool ultimo;
  };
  for (const Circulo& c : {Circulo{149, 62, false}, Circulo{151, 63, true}}) {
    Banco d;
    limpia(d, kPaleta[1]);
    d.canvas.SetForeColor(kPaleta[14]);
    Dibuja_Linea_Puntos(d.ctx, 9, 320, 168, c.radio, c.radio, &d.pan, 0, kPaleta[14], 0);
    auto punto = [&](int32_t k) {
      const double a = k * 15.0 / c.radio;
      return d.pixel(static_cast<int32_t>(std::lround(320 + c.radio * std::cos(a))),
                     static_cast<int32_t>(std::lround(168 + c.radio * std::sin(a))));
    };
    EXPECT_EQ(punto(c.k - 1), kPaleta[14]) << c.radio;
    EXPECT_EQ(punto(c.k) == kPaleta[14], c.ultimo) << c.radio;
  }
}

TEST(Primitivas, FilledPolygonToolForcesSolidLines) {
  Banco b;
  limpia(b, kPaleta[1]);
  b.edicion.Entidad_Dibujo.Tipo = 8;
  Dibuja_Linea(b.ctx, 10, 10, 110, 10, 1, kPaleta[14], 0, &b.pan);
  for (int x = 10; x < 110; ++x) ASSERT_EQ(b.pixel(x, 10), kPaleta[14]) << x;
  b.edicion.Entidad_Dibujo.Tipo = 1;
  Dibuja_Linea(b.ctx, 10, 20, 110, 20, 1, kPaleta[14], 0, &b.pan);
  int huecos = 0;
  for (int x = 10; x < 110; ++x) huecos += b.pixel(x, 20) == kPaleta[1];
  EXPECT_GT(huecos, 0);
}

Entidad con_puntos(int16_t tipo, int16_t x0, int16_t y0, int16_t x1, int16_t y1) {
  Entidad e;
  e.Tipo = tipo;
  e.Grupo = 300;
  e.Color = kPaleta[14];
  e.Color_Relleno = kPaleta[12];
  e.Puntos[0] = {x0, y0};
  e.Puntos[1] = {x1, y1};
  return e;
}

TEST(Pantalla, GuardOrderMarksAndFinalMode) {
  Banco b;
  b.modelo.Registro_Pagina_PAN.Color_Fondo = kPaleta[1];
  auto& l = b.modelo.Lista_Entidades;
  l.add(con_puntos(6, 10, 10, 60, 60));
  l.add(con_puntos(1, 0, 30, 100, 30));       // over the rectangle
  l.add(con_puntos(1, 0, 200, 15000, 200));   // at the bound: drawn
  l.add(con_puntos(1, 0, 210, 15001, 210));   // beyond: skipped and not marked
  Entidad miembro = con_puntos(1, 0, 250, 50, 250);
  miembro.Grupo = 7;
  l.add(miembro);
  miembro.Fin_Grupo = 1;
  l.add(miembro);
  Entidad cero = con_puntos(0, 0, 0, 0, 0);
  l.add(cero);
  Entidad simbolo0 = con_puntos(1, 300, 300, 310, 300);
  simbolo0.Grupo = 0;
  l.add(simbolo0);
  for (int32_t i = 1; i <= l.count(); ++i) l[i].Seleccionada = -1;
  Dibuja_Pantalla(b.ctx, b.pan, false);
  guarda_png(b, "pantalla");
  EXPECT_EQ(b.pixel(20, 20), kPaleta[12]);
  EXPECT_EQ(b.pixel(40, 30), kPaleta[14]);
  EXPECT_EQ(b.pixel(600, 200), kPaleta[14]);
  EXPECT_EQ(b.pixel(600, 210), kPaleta[1]);
  EXPECT_EQ(b.ventana.marcas,
            (std::vector<std::pair<int32_t, bool>>{{1, false}, {2, false}, {3, false}, {6, true}, {7, false}, {8, false}}));
  EXPECT_EQ(b.canvas.DrawMode(), 13);
  EXPECT_FALSE(b.vista.Cruz_Borrada);
  EXPECT_FALSE(b.vista.Redibujo_En_Curso);
  b.edicion.Entidad_Dibujo.Color = kPaleta[0];
  b.edicion.Entidad_Dibujo.Tipo = 1;
  Dibuja_Pantalla(b.ctx, b.pan, false);
  EXPECT_EQ(b.canvas.DrawMode(), 6);
  b.edicion.Entidad_Dibujo.Color = kPaleta[14];
  Dibuja_Pantalla(b.ctx, b.pan, false);
  EXPECT_EQ(b.canvas.DrawMode(), 7);
  b.edicion.Entidad_Dibujo.Tipo = 0;
  Dibuja_Pantalla(b.ctx, b.pan, true);
  EXPECT_EQ(b.canvas.DrawMode(), 7);
}

TEST(Pantalla, EveryZoomDrawsWithoutOverflow) {
  Banco b;
  b.modelo.Lista_Entidades.add(con_puntos(1, -15000, -15000, 15000, 15000));
  Entidad c = con_puntos(10, 14000, 100, -14000, 100);
  b.modelo.Lista_Entidades.add(c);
  for (int i = 0; i < 3; ++i) {
    Dibuja_Pantalla(b.ctx, b.pan, false);
    Cambia_Zoom(b.ctx, true);
  }
  SUCCEED();
}

// A dotted line that runs beyond the 16-bit canvas range at zoom 4 keeps its
// dots every 15 page units along the line; seen here through
// a scroll origin just below 32767.
TEST(Pantalla, DottedLineBeyondTheSixteenBitRangeAtZoom4) {
  Banco b;
  for (int i = 0; i < 2; ++i) Cambia_Zoom(b.ctx, true);
  ASSERT_EQ(b.vista.Nivel_Zoom, 4);
  limpia(b, kPaleta[1]);
  b.canvas.SetForeColor(kPaleta[14]);
  const int32_t origen = 32767 - 300;
  b.canvas.SetScaleLeft(origen);
  Dibuja_Linea(b.ctx, 100, 50, 60000, 50, 4, kPaleta[14], 0, &b.pan);
  const double paso = 15.0 / b.vista.Factor_Zoom.X;
  for (int k : {540, 545, 549}) {
    const int32_t x = static_cast<int32_t>(std::nearbyint(paso * k + 100));
    EXPECT_EQ(b.pixel(x - origen, 50), kPaleta[14]) << x;
    EXPECT_EQ(b.pixel(x - 20 - origen, 50), kPaleta[1]) << x;
  }
}

// The same for a dotted arc whose centre lies beyond that range: its dots
// stand on its own circle, not on one about a centre cut to 32767.
TEST(Pantalla, DottedArcAboutAFarCentre) {
  Banco b;
  limpia(b, kPaleta[1]);
  b.canvas.SetForeColor(kPaleta[14]);
  auto& arco = b.vista.Arco;
  arco.E[0] = 39700;  // radius
  arco.E[1] = 40000;  // centre
  arco.E[2] = 100;
  arco.E[3] = 3.0f;
  arco.E[4] = 3.3f;
  arco.Sentido_Giro = 1;
  Traza_Arco(b.ctx, true, 4, kPaleta[14], &b.pan);
  auto cuenta = [&](int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += b.pixel(x, y) == kPaleta[14];
    return n;
  };
  EXPECT_GT(cuenta(295, 90, 306, 111), 0);  // about the leftmost point (300, 100)
  EXPECT_EQ(cuenta(0, 0, 641, 336), cuenta(295, 0, 306, 336));
}

// A page arc through (150, 100), (100, 150), (50, 100): the lower half of the
// circle about (100, 100), stroked in its own colour; a dotted one shows the
// tool colour of the first, computing call between its dots.
TEST(Pantalla, ArcInItsColourWithTheToolColourInTheGaps) {
  for (int16_t tipo_linea : {0, 4}) {
    Banco b;
    b.modelo.Registro_Pagina_PAN.Color_Fondo = kPaleta[1];
    b.edicion.Entidad_Dibujo.Color = kPaleta[12];
    Entidad a = con_puntos(3, 110, 100, 100, 150);
    a.Tipo_Linea = tipo_linea;
    a.Lista_Puntos[3] = {150, 100};
    a.Lista_Puntos[4] = {50, 100};
    b.modelo.Lista_Entidades.add(a);
    Dibuja_Pantalla(b.ctx, b.pan, false);
    int herramienta = 0, propio = 0;
    for (int y = 40; y < 160; ++y)
      for (int x = 40; x < 160; ++x) {
        herramienta += b.pixel(x, y) == kPaleta[12];
        propio += b.pixel(x, y) == kPaleta[14];
      }
    EXPECT_GT(propio, 0) << tipo_linea;
    EXPECT_EQ(herramienta > 0, tipo_linea == 4) << tipo_linea;
    EXPECT_EQ(b.pixel(100, 50), kPaleta[1]) << tipo_linea;  // the upper half stays empty
    if (tipo_linea == 0) EXPECT_EQ(b.pixel(100, 150), kPaleta[14]);
  }
}

TEST(Simbolo, ArcMemberGetsItsGeometryAndTextPreviewIsABox) {
  Banco b;
  limpia(b, kPaleta[1]);
  Entidad arco = con_puntos(3, 110, 100, 100, 110);
  arco.Puntos[2] = {90, 100};
  b.modelo.Lista_Simbolo.add(arco);
  Entidad texto = con_puntos(11, 200, 200, 224, 216);
  texto.pon_texto(u"ABC");
  b.modelo.Lista_Simbolo.add(texto);
  Dibuja_Simbolo(b.ctx, 0, b.pan);
  const Entidad& a = b.modelo.Lista_Simbolo[1];
  EXPECT_EQ(a.Lista_Puntos[0].X, 10);
  EXPECT_EQ(a.Lista_Puntos[1].X, 100);
  EXPECT_EQ(a.Lista_Puntos[1].Y, 100);
  EXPECT_EQ(a.Lista_Puntos[3].X, 110);
  EXPECT_EQ(a.Lista_Puntos[4].X, 90);
  EXPECT_EQ(a.Lista_Puntos[5].X, b.vista.Arco.Sentido_Giro);
  EXPECT_EQ(b.pixel(200, 210), kPaleta[1] ^ kPaleta[14]);
  EXPECT_EQ(b.pixel(210, 208), kPaleta[1]);
  Dibuja_Simbolo(b.ctx, 0, b.pan);  // the same preview again takes itself away
  EXPECT_EQ(b.pixel(200, 210), kPaleta[1]);
}

struct Puntero : Puntero_Sistema {
  int32_t x = -1, y = -1;
  void Mueve(int32_t nx, int32_t ny) override { x = nx, y = ny; }
};

TEST(Vista, PointerAndOutlinesOnTheCanvas) {
  Banco b;
  Puntero p;
  b.servicios.puntero = &p;
  b.pan.Pantalla_Izquierda = 1000;
  b.pan.Pantalla_Arriba = 200;
  b.canvas.SetScaleLeft(100);
  Situa_Puntero(b.ctx, 150, 30, b.pan);
  EXPECT_EQ(p.x, 1050);
  EXPECT_EQ(p.y, 230);

  // At zoom 2 an outline given in canvas units is stored in page units and drawn in pixels.
  Banco z;
  Cambia_Zoom(z.ctx, true);
  limpia(z, kPaleta[1]);
  z.canvas.SetForeColor(kPaleta[14]);
  z.canvas.SetFillColor(kPaleta[12]);
  Registro_Entidad e{};
  Dibuja_Elipse(e, 100, 100, 300, 200, true, false, false, &z.pan, z.vista);
  EXPECT_NEAR(e.Lista_Puntos[0].X, 300 * 320.0 / 641, 1);
  EXPECT_EQ(z.pixel(200, 150), kPaleta[12]);
  EXPECT_EQ(z.pixel(99, 150), kPaleta[1]);
  EXPECT_EQ(z.canvas.FillStyle(), 1);
  int16_t d = 0;
  Registro_Entidad sin{};
  Dibuja_Cilindro(sin, 10, 10, 200, 50, d, false, false, &z.pan, z.vista);
  EXPECT_EQ(sin.Ultimo_Punto, 0);
}

#ifdef PX_FONTSPX15_DIR
TEST(Texto, DrawnThroughTheFontLibraryInThePaletteColour) {
  Fuente_CNC fuente({PX_FONTSPX15_DIR});
  Banco b;
  b.vista.Fuente = &fuente;
  limpia(b, kPaleta[1]);
  Dibuja_Texto(b.ctx, u"HH", 0, false, &b.pan, 100, 100, kPaleta[14]);
  Dibuja_Texto(b.ctx, u"H", 2, false, &b.pan, 300, 100, kPaleta[12]);
  guarda_png(b, "texto");
  ASSERT_NE(fuente.Entrada(), nullptr);
  EXPECT_EQ(fuente.Cargas(), 1);
  auto cuenta = [&](int x0, int y0, int x1, int y1, uint32_t color) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += b.pixel(x, y) == color;
    return n;
  };
  EXPECT_GT(cuenta(100, 100, 116, 116, kPaleta[14]), 10);
  EXPECT_EQ(cuenta(0, 0, 641, 336, kPaleta[14]), cuenta(100, 100, 116, 116, kPaleta[14]));
  EXPECT_GT(cuenta(300, 100, 324, 148, kPaleta[12]), 30);
  EXPECT_EQ(cuenta(0, 0, 641, 336, kPaleta[12]), cuenta(300, 100, 324, 148, kPaleta[12]));
  EXPECT_EQ(b.vista.Extension_Texto.Ancho, 24);
  EXPECT_EQ(b.vista.Extension_Texto.Alto, 48);
}
#endif

// Dotted arcs by turning sense: +1 covers lo..hi, -1 the rest of the circle
// through angle 0; any other sense takes +1 when lo >= pi, else -1.
TEST(Primitivas, DottedArcFollowsTheTurningSense) {
  struct Caso {
    float a1, a2;
    int16_t sentido;
    std::vector<float> dentro, fuera;  // angles with and without a dot (steps of 0.25 at radius 60)
  };
  const Caso casos[] = {
      {3.5f, 5.5f, 1, {3.5f, 4.5f}, {5.5f, 6.5f}},
      {5.5f, 3.5f, -1, {5.5f, 6.5f, 9.5f}, {4.5f}},
      {1.0f, 4.0f, 1, {1, 2, 3}, {0, -1}},
      {4.0f, 1.0f, -1, {1, 0, -1, -2}, {2, 3}},
      {0.5f, 2.5f, 1, {2.5f, 1.5f}, {3.5f, 0.5f}},
      {2.5f, 0.5f, -1, {2.5f, 3.5f, 6.5f}, {1.5f}},
      {3.5f, 5.5f, 0, {3.5f, 4.5f}, {5.5f, 6.5f}},
      {1.0f, 4.0f, 0, {1, 0, -1, -2}, {2, 3}},
      {0.5f, 2.5f, 0, {2.5f, 3.5f, 6.5f}, {1.5f}},
  };
  for (const Caso& c : casos) {
    Banco b;
    limpia(b, kPaleta[1]);
    b.canvas.SetForeColor(kPaleta[14]);
    b.vista.Arco.Sentido_Giro = c.sentido;
    Dibuja_Linea_Puntos(b.ctx, 3, 320, 168, c.a1, c.a2, &b.pan, 60, kPaleta[14], 0);
    auto en = [&](float t) {
      return b.pixel(static_cast<int32_t>(std::lround(320 + 60 * std::cos(t))),
                     static_cast<int32_t>(std::lround(168 - 60 * std::sin(t))));
    };
    for (float t : c.dentro) EXPECT_EQ(en(t), kPaleta[14]) << c.a1 << " " << c.sentido << " t " << t;
    for (float t : c.fuera) EXPECT_EQ(en(t), kPaleta[1]) << c.a1 << " " << c.sentido << " t " << t;
  }
}

// The redraw puts the cross back (snapped, and remembered where it snapped),
// and the next pointer move erases it there.
TEST(Pantalla, RedrawPutsCrossBackAndNextMoveErasesIt) {
  for (bool inteligente : {false, true}) {
    Banco b;
    b.ajustes.inteligente = inteligente;
    b.modelo.Registro_Pagina_PAN.Color_Fondo = kPaleta[1];
    b.modelo.Puntos_Ayuda.add({103, 103});
    b.edicion.Posicion_Cursor[0] = {100, 100};
    Dibuja_Pantalla(b.ctx, b.pan, false);
    EXPECT_FALSE(b.vista.Redibujo_En_Curso);
    EXPECT_FALSE(b.vista.Cruz_Borrada);
    const int16_t c = inteligente ? 103 : 100;
    EXPECT_EQ(b.edicion.Posicion_Cursor[0].X, c);
    EXPECT_EQ(b.pixel(c - 20, c), kPaleta[1] ^ 0xE0E0E0);
    // The next pointer move erases the cross where it stands.
    b.ajustes.inteligente = false;
    float x = 300, y = 200;
    Ajusta_Cursor(b.ctx, x, y, b.pan);
    Dibuja_Cursor(b.ctx, 300, 200, b.pan);
    EXPECT_EQ(distintos(b, kPaleta[1]), 0) << inteligente;
  }
}

}  // namespace
}  // namespace pic::test_render
