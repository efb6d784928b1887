// Symbol previews in a picker's slot (the box of a symbol, its fit to the
// slot, the marks), the warning sign and the folder choice over a scripted
// file dialog.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Banco_Principal.h"
#include "Cp1252.h"
#include "gdi/Color.h"
#include "documents/Documentos.h"
#include "pickers/Carpeta.h"
#include "pickers/Vista_Previa.h"

namespace pic::test_vista_previa {
namespace {

namespace fs = std::filesystem;
using px::gdi::COLORREF;
using px::gdi::RGB;

// Button-face colour that Muestra_Simbolo leaves on slot pixels outside the page; the tests
// compare the 144 by 75 slot against it.
constexpr COLORREF kCara = RGB(240, 240, 240);

COLORREF Pixel(const Ranura& r, int x, int y) { return r.lienzo.hDC().GetPixel(x, y); }

// Builds a type-1 record whose box comes from Puntos[0] and Puntos[1]; equal points give a
// zero-length line.
Entidad Linea(int16_t x0, int16_t y0, int16_t x1, int16_t y1, uint32_t color) {
  Entidad e;
  e.Tipo = 1;
  e.Color = color;
  e.Puntos[0] = {x0, y0};
  e.Puntos[1] = {x1, y1};
  return e;
}

Entidad Tabla(int16_t tipo, std::vector<Punto_Lista> puntos) {
  Entidad e;
  e.Tipo = tipo;
  for (size_t i = 0; i < puntos.size(); ++i) e.Lista_Puntos[i] = puntos[i];
  // The last valid index, so three points give 2 and an empty list gives -1.
  e.Ultimo_Punto = static_cast<int16_t>(puntos.size()) - 1;
  return e;
}

// An arc around centre (200,100) with radius 50; Lista_Puntos[5].X picks the sense and
// Angulo..Angulo_Final the swept radians, which decide which of the circle's four extreme points
// join the two end points in the box.
Entidad Arco(int32_t sentido, float a0, float a1) {
  Entidad e;
  e.Tipo = 3;
  e.Lista_Puntos[0] = {50, 0};                       // radius
  e.Lista_Puntos[1] = {200, 100};                    // centre
  e.Lista_Puntos[3] = {200 + 44, 100 - 24};          // end points (anywhere inside the circle's box)
  e.Lista_Puntos[4] = {200 - 21, 100 - 45};
  e.Lista_Puntos[5] = {sentido, 0};
  e.Angulo = a0;
  e.Angulo_Final = a1;
  return e;
}

// The application with a symbol reader that puts the given records into
// Lista_Simbolo (and sets the flags it is told to).
struct Banco_Vista : prueba::Banco {
  Aplicacion& app;
  std::vector<Entidad> simbolo;
  // When set, the reader only raises Error_Carga and leaves Lista_Simbolo as it was.
  bool falla = false;
  // When set, a successful read also raises Simbolo_Color_Incompatible.
  bool color_32 = false;
  // Every (number, folder) pair the reader was called with, in call order.
  std::vector<std::pair<int16_t, fs::path>> lecturas;
  Entorno_Vista_Previa e;

  // app is declared before e, so it is set up first; the replacement reader clears Lista_Simbolo
  // before adding, so each call sees only the current simbolo.
  Banco_Vista() : app(Crea()), e(Entorno_Vista_Previa_De(app)) {
    e.Carga_Simbolo = [this](int16_t n, const fs::path& c) {
      lecturas.emplace_back(n, c);
      if (falla) {
        app.Error_Carga = true;
        return;
      }
      app.modelo.Lista_Simbolo.clear();
      for (const Entidad& x : simbolo) app.modelo.Lista_Simbolo.add(x);
      if (color_32) app.Simbolo_Color_Incompatible = true;
    };
  }
  void Zoom(int16_t nivel) {
    app.vista.Nivel_Zoom = nivel;
    // Level n scales model coordinates by 1/n on both axes; level 4 gives 0.25.
    app.vista.Factor_Zoom = {1.0f / nivel, 1.0f / nivel};
  }
  // Masks palette entry i to its low 24 bits so it compares equal to GetPixel's COLORREF.
  COLORREF Paleta(int i) { return app.ctx().paleta()[static_cast<size_t>(i)] & 0xFFFFFF; }
};

TEST(Vista_Simbolo, MinusOneFillsTheButtonFaceAndKeepsTheTag) {
  Banco_Vista b;
  Ranura r;
  r.lienzo.hDC().SetPixel(3, 3, RGB(1, 2, 3));
  r.Tag = u"x";
  b.app.Error_Carga = b.app.Simbolo_Color_Incompatible = true;
  // Number -1 means no symbol: the face is painted, the reader is not called, Tag stays and both
  // flags are still cleared.
  Muestra_Simbolo(b.e, -1, r, "");
  for (int y = 0; y < 75; ++y)
    for (int x = 0; x < 144; ++x) ASSERT_EQ(Pixel(r, x, y), kCara) << x << "," << y;
  EXPECT_EQ(r.Tag, u"x");
  EXPECT_TRUE(b.lecturas.empty());
  EXPECT_FALSE(b.app.Error_Carga);
  EXPECT_FALSE(b.app.Simbolo_Color_Incompatible);
}

TEST(Vista_Simbolo, OneLineFillsTheSlotWidthAtZoomOne) {
  Banco_Vista b;
  // A 100-unit-wide line sets the scale: 144 / 100 = 1.44 pixels per unit, so it spans every
  // column.
  b.simbolo = {Linea(10, 20, 110, 20, b.Paleta(0))};
  const Caja_Simbolo c = Calcula_Caja_Simbolo([&] {
    px::List1<Entidad> l;
    for (auto& x : b.simbolo) l.add(x);
    return l;
  }());
  EXPECT_EQ(c.minX, 10);
  EXPECT_EQ(c.maxX, 110);
  Ranura r;
  Muestra_Simbolo(b.e, 7, r, "/carpeta");
  ASSERT_EQ(b.lecturas.size(), 1u);
  EXPECT_EQ(b.lecturas[0].first, 7);
  EXPECT_EQ(b.lecturas[0].second, fs::path("/carpeta"));
  // The box is y -6 .. 46: rows 0 to 8 lie above the page and keep the button face.
  for (int y = 0; y < 75; ++y)
    for (int x = 0; x < 144; ++x) {
      // Page top y 0 maps to (0 + 6) * 1.44 ≈ 8.6 and the line at y 20 to (20 + 6) * 1.44 ≈ 37.4;
      // the rest of the page shows palette entry 9.
      const COLORREF want = y <= 8 ? kCara : (y == 37 || y == 38) ? b.Paleta(0) : b.Paleta(9);
      ASSERT_EQ(Pixel(r, x, y), want) << x << "," << y;
    }
  // A read without the colour flag leaves Tag empty.
  EXPECT_EQ(r.Tag, u"");
}

TEST(Vista_Simbolo, ZoomFourDrawsThePageBeyondTheCanvas) {
  Banco_Vista b;
  b.Zoom(4);
  // At factor 0.25 the line from x 500 to 600 becomes 125 to 150; the fitted page still covers the
  // whole slot, leaving no button face.
  b.simbolo = {Linea(500, 300, 600, 300, 0x000000)};
  Ranura r;
  Muestra_Simbolo(b.e, 1, r, "");
  for (int y = 0; y < 75; ++y)
    for (int x = 0; x < 144; ++x) ASSERT_EQ(Pixel(r, x, y), y == 37 ? RGB(0, 0, 0) : b.Paleta(9)) << x << "," << y;
}

TEST(Vista_Simbolo, BoxOfEachEntityKind) {
  auto caja = [](std::vector<Entidad> es) {
    px::List1<Entidad> l;
    for (auto& e : es) l.add(e);
    return Calcula_Caja_Simbolo(l);
  };
  Entidad circulo0;
  circulo0.Tipo = 9;
  circulo0.Puntos[0] = circulo0.Puntos[1] = {30, 30};
  Entidad texto;
  texto.Tipo = 11;
  texto.Puntos[0] = {40, 10};
  texto.Puntos[1] = {40, 90};
  // Nothing widens: a zero-length line, coincident polyline points, radius 0, a text with P1.x = P0.x.
  const Caja_Simbolo nada =
      caja({Linea(5, 5, 5, 5, 0), Tabla(2, {{7, 7}, {7, 7}, {7, 7}}), circulo0, texto, Tabla(2, {{9, 9}})});
  // Degenerate records leave ensanchada false, and the preview then draws nothing, as sampled at
  // every fifth pixel below.
  EXPECT_FALSE(nada.ensanchada);
  Banco_Vista b;
  b.simbolo = {Linea(5, 5, 5, 5, 0), Tabla(2, {{7, 7}, {7, 7}}), circulo0, texto};
  Ranura r;
  Muestra_Simbolo(b.e, 1, r, "");
  for (int y = 0; y < 75; y += 5)
    for (int x = 0; x < 144; x += 5) ASSERT_EQ(Pixel(r, x, y), kCara);

  // Arcs: sense 1 covers 0.5 .. 2.0 (the top point); another sense the rest (left, bottom, right).
  const Caja_Simbolo uno = caja({Arco(1, 0.5f, 2.0f)});
  // Sense 1 sweeps 0.5 to 2.0, which contains π/2 ≈ 1.57, so only the top cy - r = 100 - 50 joins;
  // the other sides come from the end points.
  EXPECT_EQ(uno.minY, 50);          // top point cy - r
  EXPECT_EQ(uno.maxY, 100 - 24);    // no bottom point
  EXPECT_EQ(uno.minX, 200 - 21);    // no left point
  EXPECT_EQ(uno.maxX, 200 + 44);    // no right point
  // Any other sense runs from 2.0 round to 0.5 through π, 3π/2 and 2π, giving left 200 - 50,
  // bottom 100 + 50 and right 200 + 50; the top stays the end point at 55.
  const Caja_Simbolo dos = caja({Arco(2, 2.0f, 0.5f)});
  EXPECT_EQ(dos.minY, 100 - 45);    // not the top
  EXPECT_EQ(dos.minX, 150);         // left
  EXPECT_EQ(dos.maxY, 150);         // bottom
  EXPECT_EQ(dos.maxX, 250);         // right
  EXPECT_FALSE(caja({Arco(1, 0.5f, 2.0f)}).minY != 50);
  Entidad sin_radio = Arco(1, 0.5f, 2.0f);
  // With radius 0 the arc adds nothing, though its end points differ.
  sin_radio.Lista_Puntos[0].X = 0;
  EXPECT_FALSE(caja({sin_radio}).ensanchada);

  // Circles, texts, rectangles and the sums beyond 16 bits, saturated.
  Entidad circulo;
  circulo.Tipo = 10;
  circulo.Puntos[0] = {100, 100};
  // P1 lies 3 and 4 from the centre P0, a radius of 5, so the circle reaches 105 on both axes.
  circulo.Puntos[1] = {103, 104};  // radius 5
  Entidad t2 = texto;
  t2.Puntos[1] = {90, 95};
  // The text from (40,10) to (90,95) gives the minima; the maxima of 105 come from the circle.
  const Caja_Simbolo c = caja({circulo, t2});
  EXPECT_EQ(c.minX, 40);
  EXPECT_EQ(c.maxX, 105);
  EXPECT_EQ(c.minY, 10);
  EXPECT_EQ(c.maxY, 105);
  // Coordinates beyond int16_t saturate rather than wrap.
  const Caja_Simbolo lejos = caja({Tabla(7, {{-100000, 5}, {100000, 7}})});
  EXPECT_EQ(lejos.minX, -32768);
  EXPECT_EQ(lejos.maxX, 32767);
}

TEST(Vista_Simbolo, EllipseOutlineFillsTheSlotAlongItsLimitingAxis) {
  Banco_Vista b;
  // An ellipse 200 wide and 40 high as its outline points: wider than the slot, so it spans all columns.
  std::vector<Punto_Lista> pts;
  // 65 points, k = 64 repeating k = 0, span x 200..400 and y 130..170; this 5:1 outline is wider
  // than the slot's 144:75, so width sets the scale.
  for (int k = 0; k <= 64; ++k) {
    const double t = 2 * M_PI * k / 64;
    pts.push_back({static_cast<int32_t>(std::lround(300 + 100 * std::cos(t))),
                   static_cast<int32_t>(std::lround(150 + 20 * std::sin(t)))});
  }
  Entidad e = Tabla(12, pts);
  e.Color = 0;
  b.simbolo = {e};
  Ranura r;
  Muestra_Simbolo(b.e, 1, r, "");
  auto columna_tocada = [&](int x) {
    for (int y = 0; y < 75; ++y)
      if (Pixel(r, x, y) == RGB(0, 0, 0)) return true;
    return false;
  };
  EXPECT_TRUE(columna_tocada(0));
  EXPECT_TRUE(columna_tocada(143));
  EXPECT_TRUE(columna_tocada(72));
  // Type 12 draws only the outline, so the centre stays unfilled.
  EXPECT_NE(Pixel(r, 72, 37), RGB(0, 0, 0));  // hollow
}

TEST(Vista_Simbolo, FailedReadingAndColourMarks) {
  Banco_Vista b;
  Ranura r;
  b.falla = true;
  b.app.Simbolo_Color_Incompatible = true;
  // A failed read leaves the face and an empty Tag, and both flags are cleared afterwards.
  Muestra_Simbolo(b.e, 5, r, "");
  EXPECT_EQ(Pixel(r, 0, 0), kCara);
  EXPECT_EQ(Pixel(r, 72, 37), kCara);
  EXPECT_EQ(r.Tag, u"");
  EXPECT_FALSE(b.app.Error_Carga);
  EXPECT_FALSE(b.app.Simbolo_Color_Incompatible);

  b.falla = false;
  b.color_32 = true;
  b.simbolo = {Linea(10, 20, 110, 20, 0)};
  // The colour flag sets Tag to Inv and lays the warning sign over the top-left corner, then
  // clears the flag.
  Muestra_Simbolo(b.e, 5, r, "");
  EXPECT_EQ(r.Tag, u"Inv");
  EXPECT_FALSE(b.app.Simbolo_Color_Incompatible);
  Ranura marca;
  marca.lienzo.SetBackColor(b.Paleta(9));
  marca.lienzo.Cls();
  // Reference sign alone on palette entry 9; only pixels differing from that background belong to
  // the sign and are compared.
  Dibuja_Marca_Aviso(marca.lienzo.hDC(), 0, 0);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      // The sign's own pixels are the marker's; around it, the preview.
      if (Pixel(marca, x, y) != b.Paleta(9)) EXPECT_EQ(Pixel(r, x, y), Pixel(marca, x, y)) << x << "," << y;
    }
  EXPECT_EQ(Pixel(r, 72, 37), RGB(0, 0, 0));  // the symbol is still drawn
}

TEST(Vista_Simbolo, BrokenRecordsNeverCrash) {
  Banco_Vista b;
  Ranura r;
  Muestra_Simbolo(b.e, 1, r, "");  // empty symbol
  EXPECT_EQ(Pixel(r, 72, 37), kCara);
  Entidad mucho = Tabla(2, {{0, 0}, {50, 50}});
  // A last index beyond the table counts as 255, so point 255 at x 80 sets maxX.
  mucho.Ultimo_Punto = 300;
  mucho.Lista_Puntos[255] = {80, 10};
  Entidad poco = Tabla(8, {{0, 0}, {50, 50}});
  // A negative last index gives no points, and the unknown type 77 below is skipped.
  poco.Ultimo_Punto = -5;
  Entidad raro;
  raro.Tipo = 77;
  b.simbolo = {mucho, poco, raro};
  Muestra_Simbolo(b.e, 1, r, "");
  px::List1<Entidad> l;
  l.add(mucho);
  const Caja_Simbolo c = Calcula_Caja_Simbolo(l);
  EXPECT_EQ(c.maxX, 80);  // index 300 counts as 255
}

TEST(Vista_Simbolo, WarningSign) {
  // '.' untouched, 'K' black, 'Y' yellow.
  const char* const figura[16] = {
      ".......KK.......",
      "......KYYK......",
      "......KYYK......",
      ".....KYYYYK.....",
      ".....KYKKYK.....",
      "....KYYKKYYK....",
      "....KYYKKYYK....",
      "...KYYYKKYYYK...",
      "...KYYYKKYYYK...",
      "..KYYYYKKYYYYK..",
      "..KYYYYYYYYYYK..",
      ".KYYYYYKKYYYYYK.",
      ".KYYYYYKKYYYYYK.",
      "KYYYYYYYYYYYYYYK",
      "KKKKKKKKKKKKKKKK",
      "................",
  };
  px::gdi::Canvas c(20, 20);
  c.SetBackColor(RGB(0, 0, 255));
  c.Cls();
  // The blue background marks untouched pixels; the 16 by 16 figure must appear shifted by (2,3)
  // with nothing changed outside it.
  Dibuja_Marca_Aviso(c.hDC(), 2, 3);
  std::string dibujo;
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 20; ++x) {
      const COLORREF p = c.hDC().GetPixel(x, y);
      dibujo += p == RGB(0, 0, 255) ? '.' : p == RGB(0, 0, 0) ? 'K' : p == RGB(255, 204, 0) ? 'Y' : '?';
    }
    dibujo += '\n';
  }
  std::string esperado;
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 20; ++x) {
      const int fx = x - 2, fy = y - 3;
      esperado += fx >= 0 && fx < 16 && fy >= 0 && fy < 16 ? figura[fy][fx] : '.';
    }
    esperado += '\n';
  }
  EXPECT_EQ(dibujo, esperado);
}

// The folder dialog, scripted.
struct Dialogos_Guion : Servicios_Apertura {
  std::vector<std::optional<Respuesta_Dialogo>> respuestas;
  std::vector<Peticion_Dialogo> peticiones;
  // Records each request and returns the next scripted answer; every call consumes one, so the
  // script needs one per call.
  std::optional<Respuesta_Dialogo> Dialogo_Archivo(const Peticion_Dialogo& p) override {
    peticiones.push_back(p);
    auto r = respuestas.front();
    respuestas.erase(respuestas.begin());
    return r;
  }
};

TEST(Elige_Carpeta, AnswersAnExistingFolder) {
  prueba::Carpeta_Temporal tmp;
  const fs::path archivo = tmp.ruta / "f.txt";
  { std::ofstream(archivo) << "x"; }
  const std::u16string t = px::utf8_to_utf16(tmp.ruta.string());
  struct Caso {
    std::optional<std::u16string> respuesta;
    std::u16string esperado;
  };
  // An absent answer, a file, a missing path or empty text give empty text; / stays /, and a
  // trailing separator is dropped from an existing folder.
  const Caso casos[] = {
      {std::nullopt, u""},
      {u"/", u"/"},
      {t + u"/", t},
      {t, t},
      {px::utf8_to_utf16(archivo.string()), u""},
      {t + u"/nada", u""},
      {u"", u""},
  };
  int dueno = 0;
  for (const Caso& c : casos) {
    Dialogos_Guion d;
    d.respuestas.push_back(c.respuesta ? std::optional<Respuesta_Dialogo>(Respuesta_Dialogo{*c.respuesta, 1})
                                       : std::nullopt);
    // The initial folder, title, folder mode and owner pointer must all reach the single request.
    EXPECT_EQ(Elige_Carpeta(d, u"/inicio", Titulo_Elige_Carpeta(10000), &dueno), c.esperado);
    ASSERT_EQ(d.peticiones.size(), 1u);
    EXPECT_EQ(d.peticiones[0].config.titulo, u"Select path");
    EXPECT_EQ(d.peticiones[0].carpeta, fs::path("/inicio"));
    EXPECT_EQ(d.peticiones[0].modo, Modo_Dialogo::Carpeta);
    EXPECT_EQ(d.peticiones[0].propietario, &dueno);
  }
  // The argument picks the title's language: 10000 gave the English text, 0 gives this one.
  EXPECT_EQ(Titulo_Elige_Carpeta(0), u"Seleccione Dirección");
}

}  // namespace
}  // namespace pic::test_vista_previa
