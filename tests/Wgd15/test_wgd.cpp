// WGD files: exact bytes of both layouts and reading them back.
#include <gtest/gtest.h>

#include <algorithm>

#include "Archivos.h"
#include "Codec.h"
#include "Mapeo.h"
#include "Viaje.h"
#include "wgd15/Wgd15.h"

namespace test_wgd {

using namespace prueba;

namespace {

// Same palette as the encoder maps colours against; tests index it rather than writing colour
// values.
const auto pal = pic::Paleta_Defecto();

// Concatenation used to build expected byte layouts piecewise. The left operand is taken by value
// and extended, so neither argument is altered.
std::vector<int> operator+(std::vector<int> a, const std::vector<int>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Fixed 16-byte name field: padded with spaces, or cut to 16 if longer. "LOGO.PNG" gives its 8
// bytes plus 8 spaces.
std::vector<int> Texto16(const std::string& s) {
  std::vector<int> v(s.begin(), s.end());
  v.resize(16, ' ');
  return v;
}

// Encodes a WGD page (not DEF) and returns the stream, with the status code in r. The page record
// defaults to palette colour 7 unless pag is given.
std::string Codifica(const Registros& rs, int16_t modelo, int32_t& r, int32_t pagina = 7,
                     const Registro_Widget* pag = nullptr) {
  Registro_Widget p{};
  p.BColor = pal[7];
  if (pag) p = *pag;
  std::string out;
  bool hay = false;
  r = wgd::Codifica_Datos(false, pagina, rs.r.data(), rs.cuenta(), p, modelo, out, hay);
  return out;
}

// Twelve-byte header. The page number appears twice and the body length is split high then low
// byte: 27 gives 0, 27 and 300 gives 1, 44.
std::vector<int> Cabecera(int modelo, int pagina, int largo) {
  return {0x6E, 0, 0, 0, modelo, pagina, 0, 0, 0x3D, pagina, largo >> 8, largo & 0xFF};
}

// The window record of the page with background file colour 7 (editor palette 7).
std::vector<int> Ventana(int modelo, int id) {
  // Layout 1 window records are 20 bytes and layout 0 records are 16; the identifier is the second
  // byte of both.
  if (modelo == 1) return {0x01, id, 0, 0x00, 0x07, 0, 0, 0, 0, 0, 0, 0, 0x02, 0x80, 0x01, 0xB0, 0xF0, 0, 0, 0};
  return {0x01, id, 0, 0x07, 0, 0, 0, 0, 0x02, 0x80, 0x01, 0xB0, 0xF0, 0, 0, 0};
}

// A page with one widget of each kind the WGD layouts hold.
void Pagina_Completa(Registros& rs) {
  // Cleared so the page always starts empty.
  rs.r.clear();
  Registro_Widget t = Widget(1, false, 0, 10, 20, 30, 40);
  t.Marco = 7, t.BColor = pal[8], t.ColorSombra = pal[7], t.FColor = pal[15], t.Font = 2;
  t.OffsetX = 2, t.OffsetY = 3, t.Transp = -1, t.Padre = 7;
  pic::Asigna_Texto(t.NTexto, u"12");
  rs.r.push_back(t);

  Registro_Widget s = Widget(2, false, 0, 10, 20, 30, 40);
  s.Marco = 3, s.BColor = pal[8], s.FColor = pal[4], s.Font = 1, s.Align = 2, s.Padre = 7;
  pic::Asigna_Texto(s.NTexto, u"5");
  rs.r.push_back(s);

  Registro_Widget si = Widget(2, false, 0, 10, 20, 30, 40);
  si.Marco = 3, si.BColor = pal[8], si.FColor = pal[4], si.Font = 1, si.Align = 2, si.Grafico = 2, si.Padre = 7;
  pic::Asigna_Texto(si.NImagen, u"LOGO.PNG");
  rs.r.push_back(si);

  Registro_Widget v = Widget(3, false, 3, 10, 20, 30, 40);
  v.Marco = 7, v.MarcoAct = 1, v.BColor = pal[8], v.BColorAct = pal[4], v.FColor = pal[0], v.FColorAct = pal[15];
  v.Align = 1, v.Helptxt = 9, v.Padre = 7;
  rs.r.push_back(v);

  Registro_Widget c = Widget(5, false, 2, 100, 100, 50, 50);
  c.Marco = 3, c.MarcoAct = 3, c.BColor = pal[8], c.FColorAct = pal[12], c.Padre = 7;
  rs.r.push_back(c);

  Registro_Widget b = Widget(4, false, 1, 110, 120, 20, 10);
  b.Marco = 5, b.BColor = pal[8], b.FColor = pal[0], b.FColorAct = pal[14], b.Estado = -1, b.Padre = 2;
  pic::Asigna_Texto(b.NTexto, u"7");
  pic::Asigna_Texto(b.NTextoOn, u"8");
  rs.r.push_back(b);

  Registro_Widget m = Widget(6, false, 4, 10, 20, 30, 40);
  m.Marco = 3, m.MarcoAct = 4, m.BColor = pal[8], m.BColorAct = pal[4], m.FColor = pal[0], m.FColorAct = pal[15];
  m.Align = 2, m.Estado = 1, m.Padre = 7;
  pic::Asigna_Texto(m.NTexto, u"5;7;0;9");
  rs.r.push_back(m);

  Registro_Widget l = Widget(7, false, 5, 10, 20, 30, 40);
  l.Marco = 7, l.BColor = pal[8], l.Tipo_Barra = 12, l.Vertical = -1, l.Efecto_3D = -1, l.Padre = 7;
  rs.r.push_back(l);

  Registro_Widget bi = Widget(4, false, 6, 110, 130, 20, 10);
  bi.Marco = 5, bi.BColor = pal[8], bi.FColor = pal[0], bi.FColorAct = pal[14], bi.Grafico = 2, bi.Padre = 2;
  pic::Asigna_Texto(bi.NImagen, u"OFF.PNG");
  pic::Asigna_Texto(bi.NImagenOn, u"ON.PNG");
  rs.r.push_back(bi);
}

// Expected body bytes for Pagina_Completa in layout m (0 for 3710, 1 for 3715).
std::vector<int> Cuerpo_Completo(int m) {
  const bool q = m == 1;
  // Record head: opcode, identifier and flags. Layout 1 then puts frame and colour in separate
  // bytes with three padding bytes. Layout 0 packs them into one byte, so frame 7 and colour 8
  // give 0x78. Each of x, y, w and h follows as a high and low byte, e.g. 100 gives 0, 100.
  auto cab = [&](int op, int id, int flags, int marco, int color, std::vector<int> xywh) {
    std::vector<int> h = {op, id, flags};
    if (q) h = h + std::vector<int>{marco << 4, color, 0, 0, 0};
    else h.push_back(marco << 4 | color);
    for (int w : xywh) h = h + std::vector<int>{w >> 8, w & 0xFF};
    return h;
  };
  const std::vector<int> xywh = {10, 20, 30, 40};
  auto titulo = cab(0x0F, 0, 0x88, 7, 8, xywh) +
                (q ? std::vector<int>{0, 7, 0, 15, 0x23, 0x20, 0, 0, 0, 0, 0x3D, 12}
                   : std::vector<int>{0x7F, 0x23, 0x20, 0, 0, 0, 0x3D, 12});
  auto estatico = cab(0x09, 0, 0, 3, 8, xywh) +
                  (q ? std::vector<int>{1, 0, 0, 4, 0, 2, 0, 0, 0, 0, 0x3D, 5} : std::vector<int>{1, 4, 0, 2, 0, 0, 0x3D, 5});
  auto imagen = cab(0x1A, 0, 0, 3, 8, xywh) +
                (q ? std::vector<int>{1, 0, 0, 4, 5, 2, 0, 0} : std::vector<int>{1, 4, 5, 2}) + Texto16("LOGO.PNG");
  auto valor = cab(0x05, 3, 0x42, 7, 8, xywh) +
               (q ? std::vector<int>{1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0x45, 0x60, 1, 0, 0x0F, 0x04}
                  : std::vector<int>{1, 0, 1, 0, 0, 0, 0x45, 0x60, 1, 0xF4, 0, 0});
  auto caja = cab(0x0B, 2, 0x42, 3, 8, {100, 100, 50, 50}) +
              (q ? std::vector<int>{3, 0, 0, 12} : std::vector<int>{3, 12, 0, 0});
  // Button positions are relative to box 2 at 100,100: button 1 at 110,120 is written as 10,20.
  auto boton = cab(0x03, 1, 0, 5, 8, {10, 20, 20, 10}) +
               (q ? std::vector<int>{0, 0, 0x3D, 8, 0, 0, 0x3D, 7, 0, 1, 0, 0, 0, 14, 0, 0}
                  : std::vector<int>{0, 0, 0x3D, 8, 0, 0, 0x3D, 7, 0, 1, 14, 0});
  // Button 6 at 110,130 is written as 10,30 relative to the same box.
  auto boton_img = cab(0x19, 6, 0, 5, 8, {10, 30, 20, 10}) +
                   (q ? std::vector<int>{0, 0, 0, 1, 0, 0, 0, 1, 5, 0, 0, 0, 0, 14, 0, 0}
                      : std::vector<int>{0, 0, 0, 1, 0, 0, 0, 1, 5, 0, 14, 0}) +
                   Texto16("OFF.PNG") + Texto16("ON.PNG");
  auto multi = cab(0x0E, 4, 0x42, 3, 8, xywh) +
               (q ? std::vector<int>{1, 0, 0, 0, 0, 2} + std::vector<int>(12, 0) +
                        std::vector<int>{0, 1, 4, 0, 0, 4, 0, 15, 1, 0, 0, 2}
                  : std::vector<int>{1, 0, 0, 2} + std::vector<int>(10, 0) + std::vector<int>{0, 1, 4, 4, 15, 1, 0, 2}) +
               std::vector<int>{0x3D, 5, 0x3D, 7};
  auto barra = cab(0x06, 5, 0, 7, 8, xywh) + std::vector<int>{1, 12, 2, 1} +
               std::vector<int>{0, 0, 0, 0, 0, 0, 1, 0xF4, 0, 0, 2, 0xEE, 0, 0, 3, 0xE8} +
               (q ? std::vector<int>{0, 2, 0, 14, 0, 12, 0, 5} : std::vector<int>{2, 14, 12, 5}) +
               std::vector<int>{0x0A, 0, 0, 0};
  // First pass: titles and statics at once; second pass by identifier:
  // box 2 (with buttons 1 and 6), value 3, multi-static 4, LED bar 5.
  return Ventana(m, 7) + titulo + estatico + imagen + caja + boton + boton_img + std::vector<int>{0x0C, 0, 0, 0} +
         valor + multi + barra + std::vector<int>{0x12, 0, 0, 0, 0, 0, 3, 0x3C, 9, 0} +
         std::vector<int>{0, 7, 0, 0};
}

}  // namespace

// Body length is the window plus the 11-byte end record: 16+11 = 27 in layout 0 and 20+11 = 31 in
// layout 1. The header's layout byte is the layout plus one.
TEST(WgdBytes, EmptyPageInBothLayouts) {
  Registros rs;
  int32_t r = 0;
  const std::string t10 = Codifica(rs, 0, r);
  EXPECT_EQ(r, WGD15_ESCRITO);
  const std::vector<int> fin = {0x12, 0, 0, 0, 0, 0, 0, 0, 7, 0, 0};
  EXPECT_EQ(Bytes(t10), Cabecera(1, 7, 27) + Ventana(0, 7) + fin);
  const std::string t15 = Codifica(rs, 1, r);
  EXPECT_EQ(Bytes(t15), Cabecera(2, 7, 31) + Ventana(1, 7) + fin);
  // The stream itself: two characters per byte, '0' + nibble.
  EXPECT_EQ(t15.substr(0, 24), "6>000000020700003=07001?");
}

TEST(WgdBytes, OneWidgetOfEachKindAndBack) {
  for (int m = 0; m < 2; ++m) {
    Registros rs;
    Pagina_Completa(rs);
    int32_t r = 0;
    const std::string t = Codifica(rs, static_cast<int16_t>(m), r);
    ASSERT_EQ(r, WGD15_ESCRITO) << m;
    const std::vector<int> cuerpo = Cuerpo_Completo(m);
    EXPECT_EQ(Bytes(t), Cabecera(m + 1, 7, static_cast<int>(cuerpo.size())) + cuerpo) << "layout " << m;

    Registros leidos(501);
    int32_t n = 0;
    // Starts at -1 so both layouts must overwrite it.
    int16_t modelo = -1;
    Registro_Widget pag{};
    ASSERT_EQ(wgd::Decodifica_Datos(t, false, 7, leidos.r.data(), &n, &pag, &modelo), WGD15_LEIDO);
    EXPECT_EQ(modelo, m);
    EXPECT_EQ(pag.ID, 7);
    EXPECT_EQ(pag.BColor, pal[7]);
    ASSERT_EQ(n, 9);
    const Forma forma = m ? Forma::WGD3715 : Forma::WGD3710;
    // File order: title, static, image static, box, buttons 1 and 6, value, multi-static, LED bar.
    const int orden[] = {0, 1, 2, 4, 5, 8, 3, 6, 7};
    for (int i = 0; i < 9; ++i) Compara(Tras_Viaje(rs[orden[i]], forma), leidos[i], "record " + std::to_string(i));
  }
}

// Deferred widgets follow the at-once static in identifier order. List ids 3, 1, 6, 5, 4 with
// buttons 9, 2 read back as 1, 3, 4, box 5 with its buttons 2 and 9, then 6.
TEST(WgdBytes, DeferredWidgetsComeOutByIdentifier) {
  Registros rs;
  rs.r.push_back(Widget(3, false, 3, 0, 0, 10, 10));
  rs.r.push_back(Widget(2, false, 0, 0, 0, 10, 10));
  rs.r.push_back(Widget(3, false, 1, 0, 0, 10, 10));
  rs.r.push_back(Widget(3, false, 6, 0, 0, 10, 10));
  rs.r.push_back(Widget(5, false, 5, 0, 0, 10, 10));
  rs.r.push_back(Widget(3, false, 4, 0, 0, 10, 10));
  for (auto& x : rs.r) x.Padre = 7;
  // Buttons of box 5 listed as 9, 2: written as 2, 9, relative to the box.
  rs[4].X = 100, rs[4].Y = 50;
  rs.r.push_back(Widget(4, false, 9, 130, 70, 10, 10));
  rs.r.push_back(Widget(4, false, 2, 110, 60, 10, 10));
  rs[6].Padre = rs[7].Padre = 5;
  int32_t r = 0;
  const std::string t = Codifica(rs, 0, r);
  EXPECT_EQ(r, WGD15_ESCRITO);
  Registros leidos(501);
  int32_t n = 0;
  int16_t modelo = 0;
  Registro_Widget pag{};
  ASSERT_EQ(wgd::Decodifica_Datos(t, false, 7, leidos.r.data(), &n, &pag, &modelo), WGD15_LEIDO);
  ASSERT_EQ(n, 8);
  const int16_t ids[] = {0, 1, 3, 4, 5, 2, 9, 6};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(leidos[i].ID, ids[i]) << i;
  EXPECT_EQ(leidos[0].Tipo, 2);
  EXPECT_EQ(leidos[4].Tipo, 5);
  EXPECT_EQ(leidos[5].X, 110);
  EXPECT_EQ(leidos[6].Y, 70);
  // The buttons' records hold positions relative to the box.
  const std::vector<int> b = Bytes(t);
  // Opcode, identifier 2, flags, head byte, then x and y as 0,10 and 0,10: the relative position.
  const std::vector<int> boton2 = {0x03, 2, 0, 0x08, 0, 10, 0, 10};
  EXPECT_NE(std::search(b.begin(), b.end(), boton2.begin(), boton2.end()), b.end());
}

TEST(WgdBytes, WidgetsWrittenAtTheirPlace) {
  // A radio group without identifier and a button with images that sits on the
  // page are written in list order with the other widgets written at once,
  // before the deferred ones.
  Registros rs;
  rs.r.push_back(Widget(3, false, 3, 0, 0, 10, 10));
  rs.r.push_back(Widget(5, false, 0, 40, 40, 10, 10));
  rs.r.push_back(Widget(2, false, 0, 0, 0, 10, 10));
  rs.r.push_back(Widget(4, false, 9, 20, 30, 10, 10));
  rs[3].Grafico = 2;
  pic::Asigna_Texto(rs[3].NImagen, u"A.PNG");
  rs.r.push_back(Widget(3, false, 1, 0, 0, 10, 10));
  for (auto& x : rs.r) x.Padre = 7;
  int32_t r = 0;
  const std::string t = Codifica(rs, 1, r);
  EXPECT_EQ(r, WGD15_ESCRITO);
  Registros leidos(501);
  int32_t n = 0;
  int16_t modelo = 0;
  Registro_Widget pag{};
  ASSERT_EQ(wgd::Decodifica_Datos(t, false, 7, leidos.r.data(), &n, &pag, &modelo), WGD15_LEIDO);
  ASSERT_EQ(n, 5);
  // Box, static and image button come first in list order, then the deferred value widgets by
  // identifier: 1, then 3.
  const int32_t tipos[] = {5, 2, 4, 3, 3};
  const int16_t ids[] = {0, 0, 9, 1, 3};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(leidos[i].Tipo, tipos[i]) << i;
    EXPECT_EQ(leidos[i].ID, ids[i]) << i;
    EXPECT_EQ(leidos[i].Padre, 7) << i;
  }
  EXPECT_EQ(leidos[2].X, 20);
  EXPECT_EQ(leidos[2].Y, 30);
  EXPECT_EQ(Txt(leidos[2].NImagen), u"A.PNG");
}

TEST(WgdBytes, TheWindowTakesThePageNumber) {
  // A window numbered 12 written as page 5: the window record and the end
  // record carry 5, and so does its child's parent in the list.
  wgd::Documento_WGD doc(false);
  // Setting the page number before adding the window makes both the window and its child's parent
  // take 5 instead of 12.
  doc.numero_pagina = 5;
  wgd::Objeto_Widget v;
  wgd::Inicia_Ventana_Pagina(v, 12);
  doc.Anade_Objeto_Widget(v, false);
  wgd::Objeto_Widget e;
  e.caja = {10, 10, 19, 19};
  wgd::Widget_Defecto(e, wgd::T_ESTATICO, 12, false);
  doc.Anade_Objeto_Widget(e, false);
  const wgd::Resultado_Escritura r = wgd::Escribe_WGD_Binario(doc, 0);
  ASSERT_TRUE(r.escrito);
  EXPECT_EQ(r.omitidos, 0);
  const std::vector<int> b = Bytes(r.texto);
  ASSERT_EQ(b.size(), 12u + 16 + 20 + 7 + 4);
  // Offset 13 is the second byte of the window record after the 12-byte header, i.e. its
  // identifier.
  EXPECT_EQ(b[13], 5);
  // The end record carries the window number in its second byte, like the end record built in the
  // reading tests.
  EXPECT_EQ(std::vector<int>(b.end() - 4, b.end()), (std::vector<int>{0, 5, 0, 0}));
  EXPECT_EQ(doc.Lista_Objetos[0].objeto.id, 5);
  EXPECT_EQ(doc.Lista_Objetos[1].objeto.padre, 5);
}

TEST(WgdBytes, TransparencyByKind) {
  // On WGD pages a transparent widget gets 0x80 besides TRANSP, except
  // buttons, button boxes and windows; DEF pages carry TRANSP alone.
  struct Caso {
    int tipo;
    int wgd, def;  // flags byte of the record; TRANSP bits of the DEF object
  };
  const Caso casos[] = {
      {1, 0x88, 0x08}, {2, 0x88, 0x08}, {3, 0xCA, 0x08}, {4, 0x08, 0x08},
      {5, 0x4A, 0x08}, {6, 0xCA, 0x08}, {7, 0x88, 0x08}, {8, 0x08, 0x08},
  };
  for (const Caso& c : casos) {
    Registros rs;
    rs.r.push_back(Widget(c.tipo, false, 3, 0, 0, 10, 10));
    rs[0].Transp = -1;
    wgd::Objeto_Widget o;
    ASSERT_TRUE(wgd::Registro_A_Objeto(rs[0], o, 7, false));
    wgd::Escritor_WGD w(1);
    w.Escribe_Widget(o, 0, 0);
    // Byte 2 of a written record is its flags byte, the third byte of the record head.
    EXPECT_EQ(Bytes(w.flujo.Contenido())[2], c.wgd) << c.tipo;
    ASSERT_TRUE(wgd::Registro_A_Objeto(rs[0], o, 7, true));
    // Masks both bits, so a DEF object carrying the extra 0x80 would fail against the expected
    // 0x08.
    EXPECT_EQ(o.flags & 0x88, c.def) << c.tipo;
  }
}

TEST(WgdBytes, AWidgetWrittenAtOnceDoesNotHideADeferredOne) {
  // A title and a LED bar both numbered 255: both are written, and the page
  // read back is written again to the same bytes.
  Registros rs;
  rs.r.push_back(Widget(7, false, 255, 0, 0, 40, 10));
  rs.r.push_back(Widget(1, false, 255, 0, 20, 40, 10));
  for (auto& x : rs.r) x.Padre = 7;
  int32_t r = 0;
  const std::string t = Codifica(rs, 0, r);
  EXPECT_EQ(r, WGD15_ESCRITO);
  Registros leidos(501);
  int32_t n = 0;
  int16_t modelo = 0;
  Registro_Widget pag{};
  ASSERT_EQ(wgd::Decodifica_Datos(t, false, 7, leidos.r.data(), &n, &pag, &modelo), WGD15_LEIDO);
  ASSERT_EQ(n, 2);
  // The at-once title is read first and the deferred LED bar second, although the list put the bar
  // first.
  EXPECT_EQ(leidos[0].Tipo, 1);
  EXPECT_EQ(leidos[1].Tipo, 7);
  leidos.r.resize(2);
  int32_t r2 = 0;
  EXPECT_EQ(Codifica(leidos, 0, r2), t);
  EXPECT_EQ(r2, WGD15_ESCRITO);
}

// Box 2 with button 1 is always valid. The third widget is the one the page cannot hold, so it is
// left out, the status reports omissions and two records read back.
TEST(WgdBytes, WidgetsThePageCannotHoldAreReported) {
  struct Caso {
    const char* nombre;
    int tipo;
    int16_t id, padre;
  };
  const std::vector<Caso> casos = {
      {"button outside a box", 4, 3, 7}, {"deferred widget without identifier", 3, 0, 7},
      {"identifier above 255", 3, 300, 7}, {"DEF-only kind", 9, 2, 7},
      {"second window", 8, 2, 7},        {"parent that is not written", 2, 0, 99},
      {"button with identifier 0", 4, 0, 2},     {"button box with a negative identifier", 5, -3, 7},
  };
  for (const Caso& c : casos) {
    Registros rs;
    rs.r.push_back(Widget(5, false, 2, 0, 0, 100, 100));
    rs[0].Padre = 7;
    rs.r.push_back(Widget(4, false, 1, 0, 0, 10, 10));
    rs[1].Padre = 2;
    rs.r.push_back(Widget(c.tipo, false, c.id, 0, 0, 10, 10));
    rs[2].Padre = c.padre;
    int32_t r = 0;
    const std::string t = Codifica(rs, 0, r);
    EXPECT_EQ(r, WGD15_ESCRITO_CON_OMISIONES) << c.nombre;
    Registros leidos(501);
    int32_t n = 0;
    int16_t modelo = 0;
    Registro_Widget pag{};
    EXPECT_EQ(wgd::Decodifica_Datos(t, false, 7, leidos.r.data(), &n, &pag, &modelo), WGD15_LEIDO) << c.nombre;
    EXPECT_EQ(n, 2) << c.nombre;
  }
}

// Each case changes one field of an otherwise valid title record, so the refusal comes from that
// field alone.
TEST(WgdBytes, ValuesThatDoNotFitAreRefused) {
  struct Caso {
    const char* nombre;
    int16_t modelo;
    void (*cambia)(Registro_Widget&);
  };
  const std::vector<Caso> casos = {
      {"colour 16 in a 3710 nibble", 0, [](Registro_Widget& r) { r.BColor = pal[16]; }},
      {"colour not in the palette", 1, [](Registro_Widget& r) { r.FColor = 0x123456; }},
      {"frame 16", 1, [](Registro_Widget& r) { r.Marco = 16; }},
      {"shadow offset 16", 1, [](Registro_Widget& r) { r.OffsetX = 16; }},
      {"text number 300", 0, [](Registro_Widget& r) { pic::Asigna_Texto(r.NTexto, u"300"); }},
      {"multi-static text number 300", 1,
       [](Registro_Widget& r) { r.Tipo = 6, r.ID = 4; pic::Asigna_Texto(r.NTexto, u"5;300;7"); }},
      {"font 16 in a nibble", 1, [](Registro_Widget& r) { r.Font = 16; }},
      {"position beyond a word", 1, [](Registro_Widget& r) { r.X = 40000; }},
      {"help of a box without identifier", 0, [](Registro_Widget& r) { r.Tipo = 5, r.ID = 0, r.Helptxt = 9; }},
  };
  for (const Caso& c : casos) {
    Registros rs;
    rs.r.push_back(Widget(1, false, 0, 0, 0, 10, 10));
    rs[0].Padre = 7;
    c.cambia(rs[0]);
    int32_t r = 0;
    Codifica(rs, c.modelo, r);
    EXPECT_EQ(r, WGD15_VALOR_NO_CABE) << c.nombre;
  }
  // Colour 16 is fine in the 3715 layout.
  Registros rs;
  rs.r.push_back(Widget(1, false, 0, 0, 0, 10, 10));
  rs[0].BColor = pal[16];
  int32_t r = 0;
  Codifica(rs, 1, r);
  EXPECT_EQ(r, WGD15_ESCRITO);
}

TEST(WgdBytes, ColoursSevenAndEightAreExchanged) {
  Registros rs;
  rs.r.push_back(Widget(2, false, 0, 0, 0, 10, 10));
  rs[0].Padre = 7;
  rs[0].BColor = pal[7];   // dark grey: library index 8, file 7
  rs[0].FColor = pal[8];   // light grey: library index 7, file 8
  int32_t r = 0;
  const std::vector<int> b = Bytes(Codifica(rs, 0, r));
  // Head byte: frame 0 and colour; payload byte 2: text colour.
  EXPECT_EQ(b[12 + 16 + 3], 0x07);
  // 12+16+12 skips the 12-byte layout-0 head; the next byte is the second payload byte.
  EXPECT_EQ(b[12 + 16 + 12 + 1], 8);
}

TEST(WgdBytes, ValueWidgetWithoutValueStaysSo) {
  // The flag is one byte: whatever non-zero value the record holds reads back non-zero.
  for (int16_t estado : {0, 1, -1, 256, 512}) {
    Registros rs;
    rs.r.push_back(Widget(3, false, 1, 0, 0, 10, 10));
    rs[0].Padre = 7, rs[0].Estado = estado;
    int32_t r = 0;
    const std::string t = Codifica(rs, 0, r);
    ASSERT_EQ(r, WGD15_ESCRITO);
    Registros leidos(501);
    int32_t n = 0;
    int16_t modelo = 0;
    Registro_Widget pag{};
    ASSERT_EQ(wgd::Decodifica_Datos(t, false, 7, leidos.r.data(), &n, &pag, &modelo), WGD15_LEIDO);
    ASSERT_EQ(n, 1);
    EXPECT_EQ(leidos[0].Estado != 0, estado != 0) << estado;
  }
}

TEST(WgdBytes, NumberFormatsSurviveASaveAndReopen) {
  struct Caso {
    int32_t formato, entero, decimales;
    int32_t ef, ee, ed;
  };
  // Each row gives format, integer and decimal digits, then the three values expected after
  // reading back.
  const std::vector<Caso> casos = {
      {8, 5, 4, 8, 5, 4},   {10, 5, 2, 10, 5, 2}, {14, 3, 1, 14, 3, 1}, {7, 2, 3, 7, 2, 3}, {13, 5, 4, 13, 5, 4},
      {1, 3, 0, 1, 3, 0},   {6, 6, 0, 6, 6, 0},   {17, 20, 0, 17, 20, 0},
      {9, 4, 0, 9, 4, 4},   // coordinate formats always carry decimals: 0 comes back as 4
      {0, 3, 0, 4, 1, 0},   // the text format has no WGD code
  };
  for (const Caso& c : casos) {
    Registros rs;
    rs.r.push_back(Widget(3, false, 1, 0, 0, 10, 10));
    rs[0].Padre = 7;
    rs[0].Formato = c.formato, rs[0].FormatoEntero = static_cast<int16_t>(c.entero);
    rs[0].FormatoDecimal = static_cast<int16_t>(c.decimales);
    int32_t r = 0;
    const std::string t = Codifica(rs, 1, r);
    Registros leidos(501);
    int32_t n = 0;
    int16_t modelo = 0;
    Registro_Widget pag{};
    ASSERT_EQ(wgd::Decodifica_Datos(t, false, 7, leidos.r.data(), &n, &pag, &modelo), WGD15_LEIDO);
    ASSERT_EQ(n, 1);
    EXPECT_EQ(leidos[0].Formato, c.ef) << c.formato;
    EXPECT_EQ(leidos[0].FormatoEntero, c.ee) << c.formato;
    EXPECT_EQ(leidos[0].FormatoDecimal, c.ed) << c.formato;
  }
}

namespace {

// Reads a WGD page; the layout read back is dropped.
int32_t Lee(const std::string& texto, Registros& leidos, int32_t& n, Registro_Widget& pag, int32_t pagina = 7) {
  int16_t modelo = 0;
  return wgd::Decodifica_Datos(texto, false, pagina, leidos.r.data(), &n, &pag, &modelo);
}

// A static record of the 3710 layout at (x, y), identifier id.
std::vector<int> Estatico(int id, int x, int y) {
  // A 20-byte 3710 static. x and y fill only the low byte of each word, so they must be 0..255.
  return {0x09, id, 0, 0x38, 0, x, 0, y, 0, 10, 0, 10, 1, 4, 0, 2, 0, 0, 0x3D, 5};
}

}  // namespace

TEST(WgdLectura, PageWindowRenumberingAndContainers) {
  // 005.wgd whose window says 12: the page record keeps 12, children come back with parent 5.
  const std::vector<int> ventana = {0x01, 12, 0, 0x07, 0, 0, 0, 0, 0x02, 0x80, 0x01, 0xB0, 0xF0, 0, 0, 0};
  const std::vector<int> fin = {0, 12, 0, 0};
  // The end record follows the first static, so the second static lies outside the window.
  const std::vector<int> datos = Cabecera(1, 5, 0) + ventana + Estatico(1, 10, 10) + fin + Estatico(2, 30, 40);
  Registros leidos(501);
  int32_t n = 0;
  Registro_Widget pag{};
  ASSERT_EQ(Lee(Texto(datos), leidos, n, pag, 5), WGD15_LEIDO);
  EXPECT_EQ(pag.ID, 12);
  ASSERT_EQ(n, 2);
  EXPECT_EQ(leidos[0].Padre, 5);
  // After the end of the window: parent 0, stored position as it stands.
  EXPECT_EQ(leidos[1].Padre, 0);
  EXPECT_EQ(leidos[1].X, 30);
  EXPECT_EQ(leidos[1].Y, 40);
}

TEST(WgdLectura, FileWithoutWindowRecord) {
  // Without a window, the page record and both parents take the page number passed in.
  const std::vector<int> datos = Cabecera(1, 5, 0) + Estatico(1, 10, 10) + Estatico(2, 20, 20);
  Registros leidos(501);
  int32_t n = 0;
  Registro_Widget pag{};
  ASSERT_EQ(Lee(Texto(datos), leidos, n, pag, 5), WGD15_LEIDO);
  ASSERT_EQ(n, 2);
  EXPECT_EQ(pag.ID, 5);
  EXPECT_EQ(leidos[0].Padre, 5);
  EXPECT_EQ(leidos[1].Padre, 5);
}

TEST(WgdLectura, FirstEntryNotAWindow) {
  // No page record is filled, and the window becomes a widget of kind 8.
  const std::vector<int> ventana = {0x01, 5, 0, 0x07, 0, 0, 0, 0, 0x02, 0x80, 0x01, 0xB0, 0xF0, 0, 0, 0};
  const std::vector<int> datos =
      Cabecera(1, 5, 0) + Estatico(1, 10, 10) + ventana + Estatico(2, 20, 20) + std::vector<int>{0, 5, 0, 0};
  Registros leidos(501);
  int32_t n = 0;
  Registro_Widget pag{};
  // Preset values show that the page record is left untouched.
  pag.ID = -9, pag.BColor = 0x123456;
  ASSERT_EQ(Lee(Texto(datos), leidos, n, pag, 5), WGD15_LEIDO);
  EXPECT_EQ(pag.ID, -9);
  EXPECT_EQ(pag.BColor, 0x123456);
  ASSERT_EQ(n, 3);
  EXPECT_EQ(leidos[0].Padre, 0);
  EXPECT_EQ(leidos[1].Tipo, 8);
  EXPECT_EQ(leidos[1].ID, 5);
  EXPECT_EQ(leidos[2].Padre, 5);
}

TEST(WgdLectura, UnknownOpcodeKeepsWhatWasReadAndThePageNumber) {
  const std::vector<int> ventana = {0x01, 5, 0, 0x07, 0, 0, 0, 0, 0x02, 0x80, 0x01, 0xB0, 0xF0, 0, 0, 0};
  Registros leidos(501);
  // Starts at -1 to show the count is set even on a partial read.
  int32_t n = -1;
  Registro_Widget pag{};
  ASSERT_EQ(Lee(Texto(Cabecera(1, 5, 0) + ventana + Estatico(1, 10, 10) + std::vector<int>{0x77}), leidos, n, pag, 5),
            WGD15_LECTURA_PARCIAL);
  ASSERT_EQ(n, 1);
  // No renumbering to -1: the widget keeps the page as its parent.
  EXPECT_EQ(leidos[0].Padre, 5);
  EXPECT_EQ(pag.ID, 5);
  // A record cut short by the end of the file is reported the same way.
  const std::string cortado = Texto(Cabecera(1, 5, 0) + ventana + Estatico(1, 10, 10) + Estatico(2, 1, 1));
  // Removing 5 characters cuts the last record two and a half bytes short, ending mid-byte.
  EXPECT_EQ(Lee(cortado.substr(0, cortado.size() - 5), leidos, n, pag, 5), WGD15_LECTURA_PARCIAL);
  EXPECT_EQ(n, 1);
  // Also when the end falls between two bytes of the record, at any byte after its opcode.
  const size_t registro = Estatico(2, 1, 1).size();
  for (size_t quitados = 1; quitados < registro; ++quitados) {
    // Removing 2k characters drops exactly k whole bytes, for k from 1 to one less than the record
    // length.
    EXPECT_EQ(Lee(cortado.substr(0, cortado.size() - 2 * quitados), leidos, n, pag, 5), WGD15_LECTURA_PARCIAL)
        << quitados << " bytes missing";
    EXPECT_EQ(n, 1);
  }
}

TEST(WgdLectura, BadHeadersAndTooManyWidgets) {
  Registros leidos(501);
  int32_t n = -1;
  Registro_Widget pag{};
  // Layout byte 3 is not accepted; neither it nor empty text touches n.
  EXPECT_EQ(Lee(Texto({0x6E, 0, 0, 0, 3, 7, 0, 0, 0x3D, 7, 0, 0}), leidos, n, pag), WGD15_NO_ABIERTO);
  EXPECT_EQ(Lee("", leidos, n, pag), WGD15_NO_ABIERTO);
  EXPECT_EQ(n, -1);
  std::vector<int> muchos = Cabecera(2, 7, 0);
  // 600 layout-1 statics: reading stops at 501 records and reports the overflow.
  for (int i = 0; i < 600; ++i) muchos = muchos + std::vector<int>{0x09, 0, 0, 0x30, 0x08, 0, 0, 0, 0, 1, 0, 1, 0, 1, 0, 1,
                                                                   1, 0, 0, 4, 0, 2, 0, 0, 0, 0, 0x3D, 5};
  EXPECT_EQ(Lee(Texto(muchos), leidos, n, pag), WGD15_MAS_DE_501);
  EXPECT_EQ(n, 501);
}

TEST(WgdLectura, HelpTablesAndLongMultiStaticLists) {
  const std::vector<int> ventana = {0x01, 7, 0, 0x07, 0, 0, 0, 0, 0x02, 0x80, 0x01, 0xB0, 0xF0, 0, 0, 0};
  // A multi-static announcing 12 entries: ten are kept, two are read and dropped.
  std::vector<int> multi = {0x0E, 4, 0x02, 0x38, 0, 0, 0, 0, 0, 10, 0, 10, 1, 0, 0, 2};
  // The count and the ten entry slots are followed by twelve numbered entries; only the first ten
  // survive.
  multi = multi + std::vector<int>(10, 0) + std::vector<int>{0, 0, 4, 4, 15, 1, 0, 12};
  for (int i = 1; i <= 12; ++i) multi = multi + std::vector<int>{0x3D, i};
  // Help for identifier 4 (the multi-static) and 1 (a static, which takes no help).
  const std::vector<int> ayuda = {0x12, 0, 0, 0, 0, 0, 4, 0x3C, 33, 1, 0x3C, 44, 0};
  const std::vector<int> datos = Cabecera(1, 7, 0) + ventana + multi + Estatico(1, 1, 1) + ayuda + std::vector<int>{0, 7, 0, 0};
  Registros leidos(501);
  int32_t n = 0;
  Registro_Widget pag{};
  ASSERT_EQ(Lee(Texto(datos), leidos, n, pag), WGD15_LEIDO);
  ASSERT_EQ(n, 2);
  EXPECT_EQ(Txt(leidos[0].NTexto), u"1;2;3;4;5;6;7;8;9;10");
  EXPECT_EQ(leidos[0].Helptxt, 33);
  EXPECT_EQ(leidos[1].Tipo, 2);
  EXPECT_EQ(leidos[1].Helptxt, 0);
}

TEST(WgdLectura, MultiStaticWithoutEntries) {
  // A list that starts with 0 is written without entries and reads back empty,
  // so the page stays the same through further saves.
  Registros rs;
  rs.r.push_back(Widget(6, false, 4, 0, 0, 10, 10));
  rs[0].Padre = 7;
  // A list starting with 0 writes a count of 0, read back as ten zero entries, which encode to the
  // same bytes again.
  pic::Asigna_Texto(rs[0].NTexto, u"0;5");
  int32_t r = 0;
  const std::string t = Codifica(rs, 0, r);
  ASSERT_EQ(r, WGD15_ESCRITO);
  // 12+16+33 is the count byte inside the multi-static record.
  EXPECT_EQ(Bytes(t)[12 + 16 + 33], 0);  // the count
  Registros leidos(501);
  int32_t n = 0;
  Registro_Widget pag{};
  ASSERT_EQ(Lee(t, leidos, n, pag), WGD15_LEIDO);
  ASSERT_EQ(n, 1);
  EXPECT_EQ(Txt(leidos[0].NTexto), u"0;0;0;0;0;0;0;0;0;0");
  int32_t r2 = 0;
  EXPECT_EQ(Codifica(leidos, 0, r2), t);
}

TEST(WgdLectura, ImageNamesAndDisabledWidgets) {
  struct Caso {
    int tipo;  // a static, a button in a box, or a multi-static (one-name list)
    const char16_t* nombre;
    const char16_t* leido;
    int32_t resultado;
  };
  const Caso casos[] = {
      {2, u"A.PNG", u"A.PNG", WGD15_ESCRITO},
      {2, u"ABCDEFGHIJKL.PNG", u"ABCDEFGHIJKL.PNG", WGD15_ESCRITO},
      {2, u"B.PNG   ", u"B.PNG", WGD15_ESCRITO},
      {2, u"ABCDEFGHIJKLM.PNG", u"", WGD15_VALOR_NO_CABE},
      {4, u"ABCDEFGHIJKL.PNG", u"ABCDEFGHIJKL.PNG", WGD15_ESCRITO},
      {4, u"ABCDEFGHIJKLM.PNG", u"", WGD15_VALOR_NO_CABE},
      {6, u"ABCDEFGHIJKL.PNG", u"ABCDEFGHIJKL.PNG;;;;;;;;;", WGD15_ESCRITO},
      {6, u"ABCDEFGHIJKLM.PNG", u"", WGD15_VALOR_NO_CABE},
  };
  for (const Caso& c : casos) {
    Registros rs;
    if (c.tipo == 4) {
      rs.r.push_back(Widget(5, false, 2, 0, 0, 50, 50));
      rs[0].Padre = 7;
    }
    rs.r.push_back(Widget(c.tipo, false, 1, 0, 0, 10, 10));
    Registro_Widget& w = rs.r.back();
    w.Padre = c.tipo == 4 ? 2 : 7, w.Grafico = 2, w.Disabled = -1;
    pic::Asigna_Texto(w.NImagen, c.nombre);
    int32_t r = 0;
    const std::string t = Codifica(rs, 0, r);
    EXPECT_EQ(r, c.resultado) << px::utf16_to_utf8(c.nombre);
    // Only pages written in full are read back.
    if (r != WGD15_ESCRITO) continue;
    Registros leidos(501);
    int32_t n = 0;
    Registro_Widget pag{};
    ASSERT_EQ(Lee(t, leidos, n, pag), WGD15_LEIDO);
    ASSERT_EQ(n, rs.cuenta());
    // The widget under test is the last record, after the box when there is one.
    const Registro_Widget& d = leidos[n - 1];
    EXPECT_EQ(Txt(d.NImagen), c.leido);
    EXPECT_EQ(d.Disabled, -1);
  }
}

}  // namespace test_wgd
