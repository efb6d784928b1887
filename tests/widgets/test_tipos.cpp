// The drawing of each widget kind: the common frame, the numbers read from
// text fields, user texts, symbols and images, value samples, buttons,
// multi-statics, lists and records at the limits of their fields.
#include <gtest/gtest.h>

#include "Banco_Dibujo.h"
#include "Cp1252.h"
#include "SysString.h"

namespace test_tipos {

using namespace pic;
using namespace pic::prueba;

namespace {

// User texts 1, 5 and 12 of the page's language (column 1).
constexpr const char* kMsgFile = ";[CO999995],1\r\n;1$uno\r\n;5$cinco\r\n;12$Doce\r\n;300$grande\r\n";

// Drawing bench with the character tables, the texts of kMsgFile loaded, and the canvas cleared to
// palette 2, so any pixel still in palette 2 was not drawn.
struct Banco_Tipos : Banco_Widgets {
  std::vector<Registro_Widget> registros;
  Banco_Tipos() {
    tablas = Crea_Tablas_Caracteres();
    Lee_MsgFile_Datos(msgfile.tablas, kMsgFile);
    canvas.SetBackColor(pal(2));
    canvas.Cls();
  }
  // Frees the texts of every record made by Nuevo.
  ~Banco_Tipos() {
    for (auto& r : registros) Libera_Textos(r);
  }
  // A record of the kind at (10, 10), 100 x 40, frame 0, opaque.
  Registro_Widget& Nuevo(int32_t tipo) {
    Registro_Widget r{};
    r.Tipo = tipo;
    r.X = 10, r.Y = 10, r.SX = 100, r.SY = 40;
    r.BColor = static_cast<int32_t>(pal(14));
    r.FColor = static_cast<int32_t>(pal(4));
    r.FColorAct = static_cast<int32_t>(pal(9));
    r.ColorSombra = static_cast<int32_t>(pal(5));
    r.Font = 1;
    // The record lives in registros, so the reference answered stays valid only until the next
    // Nuevo, which may reallocate the vector.
    registros.push_back(r);
    return registros.back();
  }
  void Texto(uint32_t& campo, std::u16string_view t) { Asigna_Texto(campo, t); }
  std::vector<std::u16string> Textos() const {
    std::vector<std::u16string> v;
    // Only the text of each recorded font call, in call order.
    for (const auto& l : Llamadas_Fuente()) v.push_back(l.texto);
    return v;
  }
};

using V = std::vector<std::u16string>;

}  // namespace

TEST(TiposWidget, CommonFrame) {
  // Nothing at all for a widget without size.
  {
    Banco_Tipos b;
    Registro_Widget& r = b.Nuevo(W_TITULO);
    r.SX = r.SY = 0;
    r.Marco = 7;
    // An unusual mode and a dotted style are set first, to show that a widget of size 0 leaves
    // both untouched.
    b.canvas.SetDrawMode(9);
    b.canvas.SetDrawStyle(px::gdi::vbDot);
    Dibuja_Widget(b.w, r, b.canvas);
    EXPECT_EQ(b.canvas.DrawMode(), 9);
    EXPECT_EQ(b.canvas.DrawStyle(), px::gdi::vbDot);
    EXPECT_EQ(b.pixel(10, 10), b.pal(2));
  }
  // One side 0 still draws its frame.
  {
    Banco_Tipos b;
    Registro_Widget& r = b.Nuevo(W_ESTATICO);
    r.SX = 0, r.SY = 10, r.Marco = 7;
    Dibuja_Widget(b.w, r, b.canvas);
    // Frame 7 draws white at (10, 12) even though the width is 0.
    EXPECT_EQ(b.pixel(10, 12), b.pal(15));
  }
  // Every kind leaves XOR pen, solid style and Error_Carga false.
  for (int32_t tipo = 1; tipo <= 11; ++tipo) {
    Banco_Tipos b;
    Registro_Widget& r = b.Nuevo(tipo);
    b.Texto(r.NTexto, u"5");
    r.Grafico = 1;
    // Error_Carga starts true, so the test shows that each kind clears it.
    b.Error_Carga = true;
    b.canvas.SetDrawStyle(px::gdi::vbDot);
    Dibuja_Widget(b.w, r, b.canvas);
    EXPECT_EQ(b.canvas.DrawMode(), px::gdi::R2_XORPEN) << tipo;
    EXPECT_EQ(b.canvas.DrawStyle(), px::gdi::vbSolid) << tipo;
    EXPECT_FALSE(b.Error_Carga) << tipo;
    EXPECT_EQ(b.pixel(50, 30), b.pal(14)) << tipo;  // its box
  }
}

TEST(TiposWidget, TitleAndItsShadow) {
  // None of these numbers has a user text in kMsgFile, and x is not a number, so no font call is
  // made.
  for (const char16_t* n : {u"0", u"256", u"-12", u"x"}) {
    Banco_Tipos b;
    Registro_Widget& r = b.Nuevo(W_TITULO);
    b.Texto(r.NTexto, n);
    Dibuja_Widget(b.w, r, b.canvas);
    EXPECT_TRUE(Llamadas_Fuente().empty()) << px::utf16_to_utf8(n);
  }
  struct Caso {
    float f;
    int32_t ox, oy, dx, dy;
  } casos[] = {{1, 0, 0, 2, 2}, {0.5f, 0, 0, 2, 2}, {1, 5, 0, 5, 2}};
  // (At two pixels per unit a centred text's x falls on a half, rounded to even: an odd shift
  // of its rectangle moves it by one pixel more or less.)
  for (const Caso& c : casos) {
    Banco_Tipos b;
    b.Zoom(c.f);
    Registro_Widget& r = b.Nuevo(W_TITULO);
    b.Texto(r.NTexto, u"12");
    r.Font = 2, r.OffsetX = c.ox, r.OffsetY = c.oy;
    Dibuja_Widget(b.w, r, b.canvas);
    // Text 12 reads "Doce". The shadow is drawn first in ColorSombra (5), then the text over it in
    // FColor (4), with font 2.
    ASSERT_EQ(Llamadas_Fuente().size(), 2u);
    const Llamada_Fuente& sombra = Llamadas_Fuente()[0];
    const Llamada_Fuente& texto = Llamadas_Fuente()[1];
    EXPECT_EQ(texto.texto, u"Doce");
    EXPECT_EQ(sombra.texto, u"Doce");
    EXPECT_EQ(sombra.frente, 5);
    EXPECT_EQ(texto.frente, 4);
    EXPECT_EQ(texto.tamano, 2);
    // The shadow sits 2 pixels right and down at zoom 1 and 0.5; with OffsetX 5 it sits 5 pixels
    // right.
    EXPECT_EQ(sombra.x - texto.x, c.dx) << c.f << " " << c.ox;
    EXPECT_EQ(sombra.y - texto.y, c.dy) << c.f << " " << c.ox;
  }
}

// NTexto names a symbol file when Grafico is 1 and a user text when it is 0. A button with 0 reads
// nothing, while a static with 0 reads 000.SIM, and the leading space of " 7" still gives 007.SIM.
TEST(TiposWidget, NumbersOfTextFieldsDecideTheContent) {
  struct Caso {
    int32_t tipo, grafico;
    const char16_t* ntexto;
    const char* simbolo;  // the file read, "" none
    V textos;
  } casos[] = {
      {W_ESTATICO, 1, u"0", "000.SIM", {}},
      {W_ESTATICO, 1, u" 7", "007.SIM", {}},
      {W_BOTON, 1, u"0", "", {}},
      {W_BOTON, 1, u"5", "005.SIM", {}},
      {W_ESTATICO, 0, u"5", "", {u"cinco"}},
      {W_ESTATICO, 0, u"0", "", {}},
      {W_ESTATICO, 0, u"300", "", {}},
      {W_ESTATICO, 0, u"7", "", {}},  // no text of that number: the empty text draws nothing
      {W_BOTON, 0, u"5", "", {u"cinco"}},
  };
  for (const Caso& c : casos) {
    Banco_Tipos b;
    // All three symbol files exist in every case, so whether a file is read depends only on the
    // record.
    for (const char* f : {"000.SIM", "005.SIM", "007.SIM"}) b.Escribe(f, "x");
    Registro_Widget& r = b.Nuevo(c.tipo);
    r.Grafico = c.grafico;
    b.Texto(r.NTexto, c.ntexto);
    Dibuja_Widget(b.w, r, b.canvas);
    const std::string caso = std::to_string(c.tipo) + " " + px::utf16_to_utf8(c.ntexto);
    if (*c.simbolo) {
      ASSERT_EQ(b.lector.leidos.size(), 1u) << caso;
      EXPECT_EQ(std::filesystem::path(px::utf16_to_utf8(b.lector.leidos[0].first)).filename(), c.simbolo) << caso;
    } else {
      EXPECT_TRUE(b.lector.leidos.empty()) << caso;
    }
    EXPECT_EQ(b.Textos(), c.textos) << caso;
  }
  // Numbers a file may hold but the grid never gives: box only, nothing looked up or read.
  for (const char16_t* n : {u"-5", u"12.5", u"70000"}) {
    for (int32_t grafico : {0, 1}) {
      Banco_Tipos b;
      b.Escribe("005.SIM", "x");
      Registro_Widget& r = b.Nuevo(W_ESTATICO);
      r.Grafico = grafico;
      b.Texto(r.NTexto, n);
      Dibuja_Widget(b.w, r, b.canvas);
      EXPECT_TRUE(b.lector.leidos.empty());
      EXPECT_TRUE(Llamadas_Fuente().empty());
      EXPECT_EQ(b.pixel(50, 30), b.pal(14));
    }
  }
}

TEST(TiposWidget, ImagesOfStaticsAndButtons) {
  Banco_Tipos b;
  // The 2 x 2 image comes from the memory table; the empty file is written so the name also exists
  // on disk.
  b.imagenes.archivos["foto.png"] = Imagenes_Memoria::Imagen{2, 2, std::vector<uint32_t>(4, 0xFF0000FFu)};
  b.Escribe("foto.png", "");
  Registro_Widget& s = b.Nuevo(W_ESTATICO);
  s.Grafico = 2;
  // With Grafico 2 the image name is used, and the number text draws nothing.
  b.Texto(s.NTexto, u"9999");
  b.Texto(s.NImagen, u"foto.png");
  Dibuja_Widget(b.w, s, b.canvas);
  EXPECT_EQ(b.pixel(10, 10), px::gdi::RGB(0, 0, 255));
  // The image is drawn at its own size from the corner, so (12, 10) is already the box colour.
  EXPECT_EQ(b.pixel(12, 10), b.pal(14));
  // A pressed button shows its pressed image.
  Registro_Widget& p = b.Nuevo(W_BOTON);
  p.Y = 100, p.Grafico = 2, p.Estado = 1;
  b.Texto(p.NImagen, u"otra.png");
  b.Texto(p.NImagenOn, u"foto.png");
  Dibuja_Widget(b.w, p, b.canvas);
  EXPECT_EQ(b.pixel(12, 102), px::gdi::RGB(0, 0, 255));  // inside frame 6's two units
}

TEST(TiposWidget, ValueSamples) {
  struct Caso {
    int32_t f, e, d;
    const char16_t* muestra;
  } casos[] = {
      {8, 5, 4, u"12345.1234"}, {12, 2, 3, u"12.123"},  {3, 3, 4, u"000"},          {1, 5, 4, u"00000"},
      {7, 5, 4, u"00000.0000"}, {14, 5, 4, u"00000.0000"}, {15, 5, 4, u"10101.0000"}, {16, 5, 4, u"10101"},
      {17, 6, 4, u"101010"},     {0, 5, 4, u"0"},          {-3, 5, 4, u"0"},
  };
  // Format 8 counts digits 1, 2, 3 and so on in both parts; formats 15 to 17 alternate 1 and 0;
  // formats 3, 1, 7 and 14 show zeros; and formats 0 and -3 give "0".
  for (const Caso& c : casos) EXPECT_EQ(Muestra_Valor(c.f, c.e, c.d), c.muestra) << c.f << " " << c.e;
  // Lengths of 32767 are capped at 256 characters.
  EXPECT_EQ(Muestra_Valor(8, 32767, 32767).size(), 256u);
  EXPECT_EQ(Muestra_Valor(8, 12, 0), u"1234567891012.");  // lengths written whole
  // Drawn as it stands, with the widget's alignment and the text margin.
  Banco_Tipos b;
  Registro_Widget& r = b.Nuevo(W_VALOR);
  // A left-aligned value with 2 integer digits and 1 decimal, inside frame 7.
  r.Formato = 8, r.FormatoEntero = 2, r.FormatoDecimal = 1, r.Align = 0, r.Marco = 7;
  Dibuja_Widget(b.w, r, b.canvas);
  ASSERT_EQ(Llamadas_Fuente().size(), 1u);
  EXPECT_EQ(Llamadas_Fuente()[0].texto, u"12.1");
  EXPECT_EQ(Llamadas_Fuente()[0].x, 12);  // inner left 11 plus the margin of 1 unit
}

TEST(TiposWidget, PressedButton) {
  Banco_Tipos b;
  Registro_Widget& r = b.Nuevo(W_BOTON);
  // Estado -1 is pressed: frame 5 draws as frame 6, NTextoOn (5, "cinco") replaces NTexto, and the
  // text takes FColorAct (9).
  r.Estado = -1, r.Marco = 5, r.Font = 3;
  b.Texto(r.NTexto, u"1");
  b.Texto(r.NTextoOn, u"5");
  Dibuja_Widget(b.w, r, b.canvas);
  EXPECT_EQ(b.pixel(50, 10), b.pal(0));  // frame 6: black outside along the top
  EXPECT_EQ(b.pixel(50, 11), b.pal(7));
  EXPECT_EQ(b.pixel(50, 49), b.pal(15));
  ASSERT_EQ(Llamadas_Fuente().size(), 1u);
  const Llamada_Fuente& t = Llamadas_Fuente()[0];
  EXPECT_EQ(t.texto, u"cinco");
  EXPECT_EQ(t.frente, 9);
  EXPECT_EQ(t.tamano, 1);
  // Centred x: the inner span 12 to 107, less the 40-pixel text, plus one, halved, then added to
  // 12.
  EXPECT_EQ(t.x, r32((107.0 - 12 - 40 + 1) / 2 + 12));
}

TEST(TiposWidget, MultiStaticElements) {
  struct Caso {
    const char16_t* ntexto;
    int16_t estado;
    V textos;
  } casos[] = {
      {u"1;0;0;0;0;0;0;0;0;12", 9, {u"Doce"}}, {u"1;0;0;0;0;0;0;0;0;12", 0, {u"uno"}},
      {u"5;7", 1, {u"cinco"}},                 {u"1;0;0;0;0;0;0;0;0;12", 10, {u"uno"}},
      {u"5;0;", 1, {}},                        {u"12;5;", -1, {u"Doce"}},
  };
  // With ten elements, state 9 gives the tenth, 12 ("Doce"), while states 0 and 10 give the first.
  for (const Caso& c : casos) {
    Banco_Tipos b;
    Registro_Widget& r = b.Nuevo(W_MULTIESTATICO);
    b.Texto(r.NTexto, c.ntexto);
    r.Estado = c.estado;
    Dibuja_Widget(b.w, r, b.canvas);
    EXPECT_EQ(b.Textos(), c.textos) << px::utf16_to_utf8(c.ntexto) << " " << c.estado;
  }
  // Images: the element's name, at most 16 characters.
  struct Imagen {
    const char16_t* lista;
    int16_t estado;
    bool abierta;
  } imagenes[] = {{u";;;;;;;;;", 3, false}, {u"a.png;abcdefghijklm.png;", 1, false}, {u"a.png;abcdefghijkl.png;", 1, true}};
  // A 17-character name (abcdefghijklm.png) opens nothing, while a 16-character one
  // (abcdefghijkl.png) opens its file.
  for (const Imagen& c : imagenes) {
    Banco_Tipos b;
    b.Escribe("abcdefghijkl.png", "");
    b.Escribe("abcdefghijklm.png", "");
    Registro_Widget& r = b.Nuevo(W_MULTIESTATICO);
    r.Grafico = 2;
    b.Texto(r.NImagen, c.lista);
    r.Estado = c.estado;
    Dibuja_Widget(b.w, r, b.canvas);
    EXPECT_EQ(b.imagenes.abiertos.size(), c.abierta ? 1u : 0u) << px::utf16_to_utf8(c.lista);
  }
}

TEST(TiposWidget, ListRowsAndCursorBar) {
  // Rows are 20 units high: a list 19 high has no row, 59 has two and 60 has three. The third
  // row's text takes FColorAct (9), and the cursor bar in ColorSombra from y 40 appears only when
  // that row fits.
  for (int32_t sy : {19, 59, 60}) {
    Banco_Tipos b;
    Registro_Widget& r = b.Nuevo(W_LISTA);
    r.X = 0, r.Y = 0, r.SX = 100, r.SY = sy;
    Dibuja_Widget(b.w, r, b.canvas);
    const auto& ll = Llamadas_Fuente();
    ASSERT_EQ(ll.size(), static_cast<size_t>(sy / 20)) << sy;
    for (size_t i = 0; i < ll.size(); ++i) {
      EXPECT_EQ(ll[i].texto, u"Item");
      EXPECT_EQ(ll[i].x, 2);
      EXPECT_EQ(ll[i].y, static_cast<int32_t>(2 + 20 * i));
      EXPECT_EQ(ll[i].frente, i == 2 ? 9 : 4);
    }
    const bool barra = sy >= 60;
    for (int y = 38; y <= 59 && y < sy; ++y)
      for (int x : {0, 50, 99})
        EXPECT_EQ(b.pixel(x, y), barra && y >= 40 ? b.pal(5) : b.pal(14)) << sy << " " << x << "," << y;
  }
  // At two pixels per unit the rows keep their page places.
  Banco_Tipos b;
  b.Zoom(0.5f);
  Registro_Widget& r = b.Nuevo(W_LISTA);
  r.X = 0, r.Y = 0, r.SX = 100, r.SY = 60;
  Dibuja_Widget(b.w, r, b.canvas);
  ASSERT_EQ(Llamadas_Fuente().size(), 3u);
  // Row 2, at 22 units (2 + 20), comes out at 44 pixels, twice its page place; its height is 32
  // pixels.
  EXPECT_EQ(Llamadas_Fuente()[1].y, r32((22.0 * 118 / 59)));
  EXPECT_EQ(Llamadas_Fuente()[1].alto, 32);
}

TEST(TiposWidget, TextWidgetAndCharacterConversion) {
  Banco_Tipos b;
  Registro_Widget& r = b.Nuevo(W_TEXTO);
  b.Texto(r.NTexto, u"12");
  r.Align = 1;
  Dibuja_Widget(b.w, r, b.canvas);
  ASSERT_EQ(Llamadas_Fuente().size(), 1u);
  EXPECT_EQ(Llamadas_Fuente()[0].texto, u"Un texto");
  EXPECT_EQ(Llamadas_Fuente()[0].x + 64 - 1, 109 - 3);  // 2 units clear of the right edge
  // A display character of the control's character set reaches the font as its code.
  const auto [codigo, unicode] = b.tablas.Orden.front();
  std::u16string texto = u";[CO999995],1\r\n;3$a";
  texto += unicode;
  // The texts file is given as UTF-16 LE with a byte-order mark, so the display character reaches
  // the reader whole.
  std::string bytes = "\xFF\xFE" + px::utf16le_encode(texto);
  Lee_MsgFile_Datos(b.msgfile.tablas, bytes);
  Registro_Widget& s = b.Nuevo(W_ESTATICO);
  b.Texto(s.NTexto, u"3");
  Llamadas_Fuente().clear();
  Dibuja_Widget(b.w, s, b.canvas);
  ASSERT_EQ(Llamadas_Fuente().size(), 1u);
  // The font receives the code, not the display character.
  EXPECT_EQ(Llamadas_Fuente()[0].texto, std::u16string(u"a") + codigo);
}

TEST(TiposWidget, MissingOrBlankSymbolShowsTheBoxOnly) {
  for (bool blanco : {false, true}) {
    Banco_Tipos b;
    if (blanco) b.Escribe("005.SIM", "\r\n\r\n");
    Registro_Widget& r = b.Nuevo(W_ESTATICO);
    r.Grafico = 1, r.Marco = 7;
    b.Texto(r.NTexto, u"5");
    // An entity left in the symbol list must not be drawn when the symbol file is missing or
    // blank.
    b.modelo.Lista_Simbolo.add(Entidad{});
    Dibuja_Widget(b.w, r, b.canvas);
    // No message box and no load error; only the frame (white at the corner) and the box show.
    EXPECT_TRUE(b.caja.shown.empty());
    EXPECT_FALSE(b.Error_Carga);
    EXPECT_EQ(b.pixel(10, 10), b.pal(15));
    EXPECT_EQ(b.pixel(50, 30), b.pal(14));
  }
}

TEST(TiposWidget, RecordsAtTheLimitsOfTheirFields) {
  // Every kind from 0 to 12 at two zooms, with extreme positions, sizes, offsets, font and format
  // lengths, and Grafico 0, 1 and 2 in turn. Each drawing is expected to end in XOR mode for kinds
  // 1 to 11 and in copy mode for 0 and 12.
  for (float f : {1.0f, 108.0f / 433.0f}) {
    for (int32_t tipo = 0; tipo <= 12; ++tipo) {
      Banco_Tipos b;
      b.Zoom(f);
      for (const char* n : {"005.SIM", "x.png"}) b.Escribe(n, "x");
      b.imagenes.archivos["x.png"] = Imagenes_Memoria::Imagen{3, 3, std::vector<uint32_t>(9, 0xFF00FF00u)};
      for (int k = 0; k < 3; ++k) {
        Registro_Widget& r = b.Nuevo(tipo);
        r.X = k == 0 ? 2147483647 : k == 1 ? -2147483647 - 1 : -5;
        r.Y = k == 2 ? -2147483647 - 1 : 3;
        r.SX = 2147483647, r.SY = k == 1 ? 2147483647 : 400;
        r.OffsetX = -2147483647 - 1, r.OffsetY = 2147483647;
        r.Font = 255, r.Formato = 8, r.FormatoEntero = 32767, r.FormatoDecimal = 32767;
        r.Marco = 10, r.Grafico = k, r.Estado = 9;
        b.Texto(r.NTexto, u"1;5;0;0;0;0;0;0;0;5");
        b.Texto(r.NImagen, u"x.png");
        Dibuja_Widget(b.w, r, b.canvas);
        EXPECT_EQ(b.canvas.DrawMode(), tipo >= 1 && tipo <= 11 ? px::gdi::R2_XORPEN : px::gdi::R2_COPYPEN);
      }
    }
  }
}

}  // namespace test_tipos
