// Exact file contents written and read through the decode and encode
// operations: headers of both variants, titles, every entity type, colours,
// older headers, text references, C source.
#include "Ayuda.h"
#include "px15/Documento.h"

namespace test_archivo {

using namespace px15;
using namespace px15_test;

namespace {

// Initial attributes of a page whose drawing and fill colours are white.
Bytes Atributos_Iniciales(int modelo) {
  Bytes b;
  if (modelo == 0)
    b.bs({21, 255});
  else
    b.b(115).w(15 * 256 + 15);
  return b.bs({22, 0});
}

void Pagina_Blanca_Sobre_Azul(Registros& r) {
  r.pagina.Color_Fondo = Azul_Oscuro;
  r.pagina.Color = Blanco;
  r.pagina.Color_Relleno = Blanco;
}

TEST(Archivo, EmptyPagesAndSymbolsInBothVariants) {
  for (int modelo : {0, 1})
    for (bool simbolo : {false, true}) {
      Carpeta c;
      Estado_Px15 st;
      Registros r;
      Pagina_Blanca_Sobre_Azul(r);
      r[0].Grupo = -1;  // the empty-page mark: the count is not looked at
      r.cuenta = 3;
      const char* kind = simbolo ? "SIM" : "PAN";
      std::string path = c / (simbolo ? "007.sim" : "007.pan");
      ASSERT_EQ(r.Codifica(st, path, kind, static_cast<int16_t>(modelo)), Res_Escrito);
      Bytes esperado = simbolo ? Cabecera_Simbolo(7, 1, modelo) : Cabecera_Pagina(7, 1, modelo);
      esperado.add(Atributos_Iniciales(modelo)).b(0);
      EXPECT_EQ(Lee(path), Archivo("", esperado)) << modelo << simbolo;

      Registros d;
      EXPECT_EQ(d.Decodifica(st, path, kind), Res_Leido);
      EXPECT_EQ(d.cuenta, 0);
      EXPECT_EQ(d.modelo, modelo);
      EXPECT_EQ(d.pagina.Numero, 7);
      EXPECT_EQ(d.pagina.Color_Fondo, Azul_Oscuro);
      EXPECT_EQ(d.pagina.Color, Blanco);
    }
}

TEST(Archivo, HeaderBackgroundsAndTitle) {
  // Background index 7 (light grey) is written without the grey exchange.
  Carpeta c;
  Estado_Px15 st;
  Registros r;
  r.pagina.Color_Fondo = Gris_Claro;
  r.pagina.Color = Blanco;
  r.pagina.Color_Relleno = Blanco;
  r.pagina.Comentario = px::sysstr_make(u"ABC\u00e9");
  r[0].Grupo = -1;
  r.cuenta = 1;
  ASSERT_EQ(r.Codifica(st, c / "012.pan"), Res_Escrito);
  Bytes b = Cabecera_Pagina(12, 7, 0);
  EXPECT_EQ(b.v[5], 119);
  b.add(Atributos_Iniciales(0)).b(106).s("ABC\xe9").b(0).b(0);
  EXPECT_EQ(Lee(c / "012.pan"), Archivo("ABC\xe9", b));

  Registros d;
  ASSERT_EQ(d.Decodifica(st, c / "012.pan"), Res_Leido);
  EXPECT_EQ(d.pagina.Color_Fondo, Gris_Claro);
  EXPECT_EQ(px::sysstr_text(d.pagina.Comentario), u"ABC\u00e9");
  // A decoded page record has the default attributes besides its background.
  EXPECT_EQ(d.pagina.Color, Blanco);
  EXPECT_EQ(d.pagina.Tipo_Linea, 0);

  // Titles keep 79 bytes; the comment line carries no line break.
  Registros l;
  l.pagina.Comentario = px::sysstr_make(u"a\nb" + std::u16string(100, u'x'));
  l[0].Grupo = -1;
  l.cuenta = 1;
  ASSERT_EQ(l.Codifica(st, c / "013.pan"), Res_Escrito);
  EXPECT_EQ(Lee(c / "013.pan").substr(0, 83), "%a b" + std::string(76, 'x') + ",\r\n");
  ASSERT_EQ(d.Decodifica(st, c / "013.pan"), Res_Leido);
  EXPECT_EQ(px::sysstr_text(d.pagina.Comentario), u"a\nb" + std::u16string(76, u'x'));

  // A longer title in a file keeps 79 bytes; the rest up to its 0 is passed
  // over and reading goes on after it.
  Escribe(c / "014.pan", Archivo("", Cabecera_Pagina(14, 1, 0).b(106).s(std::string(100, 'T')).bs({0, 33, 1, 1, 0})));
  ASSERT_EQ(d.Decodifica(st, c / "014.pan"), Res_Leido);
  EXPECT_EQ(px::sysstr_text(d.pagina.Comentario), std::u16string(79, u'T'));
  EXPECT_EQ(d.cuenta, 1);
}

struct Caso_Entidad {
  const char* nombre;
  Registro_Entidad reg;
  std::vector<uint8_t> bytes;  // after the initial attributes, before the end byte
};

std::vector<Caso_Entidad> Casos_Entidades() {
  std::vector<Caso_Entidad> v;
  v.push_back({"line", Reg(1, {{10, 20}, {30, 40}}), {31, 10, 20, 33, 20, 20, 31, 0xE2, 0xD8}});
  {
    auto r = Reg(5, {{10, 10}, {50, 30}});
    r.Tipo_Linea = 2;  // dashed outline: second colour is the background index 1
    v.push_back({"dashed rectangle", r, {21, 241, 22, 2, 31, 10, 10, 38, 40, 20, 31, 0xCE, 0xE2}});
  }
  v.push_back({"filled rectangle, two colours",
               Reg(6, {{20, 10}, {100, 50}}, Rojo, Rgb(0, 0, 255)),
               {21, 153, 31, 20, 10, 49, 80, 40, 1, 21, 201, 31, 0xB0, 0xD8, 38, 80, 40, 31, 0x9C, 0xCE}});
  v.push_back({"circle, greys exchanged", Reg(9, {{100, 100}, {125, 100}}, Gris_Claro, Gris_Oscuro),
               {21, 135, 31, 100, 100, 36, 0, 25, 31, 0x9C, 0x9C}});
  v.push_back({"filled circle", Reg(10, {{100, 100}, {100, 125}}, Gris_Claro, Gris_Claro),
               {21, 136, 31, 100, 100, 48, 0, 25, 31, 0x9C, 0x9C}});
  {
    auto r = Reg(11, {{5, 5}});
    r.Tamano = 1;
    r.Texto = px::sysstr_make(u"AB");
    v.push_back({"text", r, {31, 5, 5, 81, 0x41, 0x42, 0, 31, 0xFB, 0xFB}});
  }
  {
    auto r = Reg(11, {{0, 0}});
    r.Es_Referencia = -1;
    r.Clase_Referencia = 1;
    r.Numero_Texto = 12;
    v.push_back({"user text reference", r, {73, 0x1B, 0x0C}});
    r.Clase_Referencia = 2;
    r.Numero_Texto = 3;
    r.Tamano = 2;
    v.push_back({"OEM text reference", r, {85, 0x31, 0x03}});
  }
  {
    auto r = Reg(3, {{0, 0}, {130, 60}});
    r.Lista_Puntos[3] = {150, 100};
    r.Lista_Puntos[4] = {100, 50};
    v.push_back({"arc", r, {31, 100, 100, 35, 0, 0, 0xFF, 0xCE, 0, 50, 0, 0, 0, 50, 31, 0x9C, 0x9C}});
  }
  for (int tipo : {2, 7, 8}) {
    auto r = Reg(static_cast<int16_t>(tipo), {});
    r.Lista_Puntos[1] = {10, 0};
    r.Lista_Puntos[2] = {10, 10};
    r.Ultimo_Punto = tipo == 2 ? 2 : 3;  // polygons end with a copy of the first vertex
    std::vector<uint8_t> b = {static_cast<uint8_t>(tipo == 2 ? 46 : tipo == 7 ? 45 : 47), 2, 10, 0, 0, 10};
    if (tipo == 2) b.insert(b.end(), {31, 0xF6, 0xF6});
    v.push_back({tipo == 2 ? "polyline" : tipo == 7 ? "polygon" : "filled polygon", r, b});
  }
  return v;
}

TEST(Archivo, EveryEntityTypeWrittenAndReadBack) {
  for (auto& c : Casos_Entidades()) {
    Carpeta dir;
    Estado_Px15 st;
    Registros r;
    Pagina_Blanca_Sobre_Azul(r);
    r[0] = c.reg;
    r.cuenta = 1;
    ASSERT_EQ(r.Codifica(st, dir / "001.pan"), Res_Escrito) << c.nombre;
    Bytes b = Cabecera_Pagina(1, 1, 0).add(Atributos_Iniciales(0));
    for (uint8_t x : c.bytes) b.b(x);
    b.b(0);
    EXPECT_EQ(Lee(dir / "001.pan"), Archivo("", b)) << c.nombre;

    Registros d;
    ASSERT_EQ(d.Decodifica(st, dir / "001.pan"), Res_Leido) << c.nombre;
    ASSERT_EQ(d.cuenta, 1) << c.nombre;
    EXPECT_EQ(d[0].Tipo, c.reg.Tipo) << c.nombre;
    EXPECT_EQ(d[0].Color, c.reg.Color) << c.nombre;
    EXPECT_EQ(d[0].Grupo, 300);
    if (c.reg.Tipo == 11) {
      EXPECT_EQ(d[0].Es_Referencia != 0, c.reg.Es_Referencia != 0);
      EXPECT_EQ(d[0].Tamano, c.reg.Tamano);
      if (c.reg.Es_Referencia) {
        EXPECT_EQ(d[0].Es_Referencia, 1);  // low byte only
        EXPECT_EQ(d[0].Clase_Referencia, c.reg.Clase_Referencia);
        EXPECT_EQ(d.Texto(0), c.reg.Clase_Referencia == 2 ? u"OEMtxt3" : u"Tx12");
      } else {
        EXPECT_EQ(d.Texto(0), u"AB");
      }
    }
    if (c.reg.Tipo == 6) {
      EXPECT_EQ(d[0].Color_Relleno, Rgb(0, 0, 255));
    }
    if (c.reg.Tipo == 9 || c.reg.Tipo == 10) {
      EXPECT_EQ(d[0].Puntos[1].X, 125);
    }
    if (c.reg.Tipo == 3) {
      EXPECT_EQ(d[0].Puntos[0].X, 150);
      EXPECT_EQ(d[0].Puntos[1].X, 135);
      EXPECT_EQ(d[0].Puntos[2].Y, 50);
    }
    if (c.reg.Tipo == 7 || c.reg.Tipo == 8) {
      EXPECT_EQ(d[0].Ultimo_Punto, 3);
      EXPECT_EQ(d[0].Lista_Puntos[3].X, 0);
    }
    sysstr_free(r[0].Texto);
    r[0].Texto = 0;
  }
}

TEST(Archivo, PolylinesThatFillThePointTable) {
  // Zigzag steps of one unit: a closed polyline of 255 points (254 steps), one
  // of 256 points (255 steps) and an open one of 255 points.
  auto zigzag = [](int opcode, int pasos) {
    Bytes b = Bytes().bs({opcode, pasos});
    for (int i = 0; i < pasos; ++i) b.bs({1, i % 2 ? 0xFF : 1});
    return b;
  };
  Bytes cuerpo = Cabecera_Pagina(1, 1, 0).add(Atributos_Iniciales(0));
  cuerpo.add(zigzag(45, 254)).add(zigzag(47, 255)).add(zigzag(46, 254)).bs({31, 0x81, 0, 31, 0x81, 0, 0});
  const std::string archivo = Archivo("", cuerpo);
  Carpeta dir;
  Estado_Px15 st;
  Escribe(dir / "001.pan", archivo);
  Registros d;
  ASSERT_EQ(d.Decodifica(st, dir / "001.pan"), Res_Leido);
  ASSERT_EQ(d.cuenta, 3);
  auto igual = [](const Punto_Lista& a, const Punto_Lista& b) { return a.X == b.X && a.Y == b.Y; };
  // 255 points and the first one again; 256 points fill the table and the
  // first one is not repeated; the open one as read.
  EXPECT_EQ(d[0].Tipo, 7);
  EXPECT_EQ(d[0].Ultimo_Punto, 255);
  EXPECT_TRUE(igual(d[0].Lista_Puntos[255], d[0].Lista_Puntos[0]));
  EXPECT_EQ(d[1].Tipo, 8);
  EXPECT_EQ(d[1].Ultimo_Punto, 255);
  EXPECT_EQ(d[1].Lista_Puntos[255].X, 255);
  EXPECT_EQ(d[2].Tipo, 2);
  EXPECT_EQ(d[2].Ultimo_Punto, 254);
  // Saved again, every vertex is kept: the same file.
  ASSERT_EQ(d.Codifica(st, dir / "001.pan"), Res_Escrito);
  EXPECT_EQ(Lee(dir / "001.pan"), archivo);
}

TEST(Archivo, GreysAreExchangedInBothColourOpcodes) {
  // Light grey (7) drawing and dark grey (8) fill on a dashed circle, whose
  // second colour is then the background index 1; and as a filled circle.
  auto circulo = [](int16_t tipo, int16_t linea) {
    auto r = Reg(tipo, {{0, 0}, {5, 0}}, Gris_Claro, Gris_Oscuro);
    r.Tipo_Linea = linea;
    return r;
  };
  struct {
    Registro_Entidad reg;
    int16_t modelo;
    std::vector<uint8_t> bytes;
  } casos[] = {
      {circulo(10, 0), 0, {21, 0x77, 48, 0, 5, 1, 21, 0x87, 36, 0, 5}},
      {circulo(10, 0), 1, {115, 7, 7, 48, 0, 5, 1, 115, 8, 7, 36, 0, 5}},
      {circulo(9, 2), 0, {21, 0x81, 22, 2, 36, 0, 5}},
      {circulo(9, 2), 1, {115, 8, 1, 22, 2, 36, 0, 5}},
  };
  for (auto& k : casos) {
    Carpeta dir;
    Estado_Px15 st;
    Registros r;
    Pagina_Blanca_Sobre_Azul(r);
    r[0] = k.reg;
    r.cuenta = 1;
    ASSERT_EQ(r.Codifica(st, dir / "001.pan", "PAN", k.modelo), Res_Escrito);
    Bytes b = Cabecera_Pagina(1, 1, k.modelo).add(Atributos_Iniciales(k.modelo));
    for (uint8_t x : k.bytes) b.b(x);
    EXPECT_EQ(Lee(dir / "001.pan"), Archivo("", b.b(0))) << k.reg.Tipo << " model " << k.modelo;
    Registros d;
    ASSERT_EQ(d.Decodifica(st, dir / "001.pan"), Res_Leido);
    ASSERT_EQ(d.cuenta, 1);
    EXPECT_EQ(d[0].Color, Gris_Claro);
    if (k.reg.Tipo == 10) {
      EXPECT_EQ(d[0].Color_Relleno, Gris_Oscuro);
    }
  }
}

TEST(Archivo, OlderPageHeaders) {
  struct {
    const char* nombre;
    Bytes bytes;
    uint32_t fondo;
    Punto_Entidad inicio;
  } casos[] = {
      {"24", Bytes().bs({100, 3, 50, 240, 24}).ws({0, 0, 639, 335}).bs({1, 93, 0x22}).ws({0, 0, 639, 335})
                 .bs({1, 30}).ws({10, 20}).bs({1, 1, 33, 1, 1, 0}),
       Rgb(0, 128, 0), {10, 20}},
      {"51", Bytes().bs({1, 100, 3, 50, 240, 51, 0x44, 33, 5, 5, 0}), Rgb(128, 0, 0), {0, 0}},
      {"unknown", Bytes().bs({100, 3, 50, 240, 77, 33, 5, 5, 0}), Azul_Oscuro, {0, 0}},
  };
  for (auto& c : casos) {
    Carpeta dir;
    Estado_Px15 st;
    Escribe(dir / "p.pan", Archivo("", c.bytes));
    Registros d;
    ASSERT_EQ(d.Decodifica(st, dir / "p.pan"), Res_Leido) << c.nombre;
    EXPECT_EQ(d.pagina.Color_Fondo, c.fondo) << c.nombre;
    ASSERT_EQ(d.cuenta, 1) << c.nombre;
    EXPECT_EQ(d[0].Puntos[0].X, c.inicio.X) << c.nombre;
    EXPECT_EQ(d[0].Puntos[0].Y, c.inicio.Y) << c.nombre;
  }
}

TEST(Archivo, CSource) {
  Carpeta dir;
  Estado_Px15 st;
  Registros r;
  Pagina_Blanca_Sobre_Azul(r);
  r[0] = Reg(1, {{10, 20}, {30, 40}});
  r[1] = Reg(1, {{30, 40}, {31, 41}});
  r[1].Tipo_Linea = 2;
  r.cuenta = 2;
  ASSERT_EQ(r.Codifica(st, dir / "12.c", "PAN", 1, 1), Res_Escrito);
  // No comment line, no header, colour as a byte even in the 3715 variant, a
  // dashed line as its pattern, no return to the origin and no title.
  EXPECT_EQ(Lee(dir / "12.c"),
            "const int 12[] = {\r\n\t0x15ff1600, 0x1f0a1421, 0x141415f1, 0x17cccc21, "
            "\r\n\t0x01010000,  };\r\n");
  ASSERT_EQ(r.Codifica(st, dir / "page12.c", "PAN", 0, 1), Res_Escrito);
  EXPECT_EQ(Lee(dir / "page12.c").substr(0, 18), "const int 0[] = {\r");
}

}  // namespace

}  // namespace test_archivo
