/*
 * Tests the page-property colour palette: the popup's layout and cell colours, reading a row's
 * tag, writing a cell into a grid row, filtering keys, drawing row swatches, and the services and
 * custom editor that open and close the popup. Fakes stand in for each outside party. Avisos and
 * Escucha record grid and editor events, and DC_Registro records drawing calls on a 100 by 16
 * cell. Servicios_Registro and Controles_Registro record the palette code's calls and return
 * whatever state each case sets. Each test compares the recorded strings with the expected
 * sequence.
 */
#include <gtest/gtest.h>

#include "Banco_Propiedades.h"
#include "NombresValores.h"
#include "properties/Editor_Paleta.h"
#include "properties/Paleta_PAN.h"

namespace test_paleta_pan {

using namespace pic;
using namespace pic::prueba;
using zkprop::Variant;
using Strings = std::vector<std::string>;

namespace {

// Records the grid's notifications.
struct Avisos : zkprop::ZkPropertyListEvents {
  Strings registro;
  // Each notification is recorded with the row's key, so a test can tell a plain value change from
  // a checked one.
  void PropertyValueChanged(const zkprop::CPropertyRef& p) override { registro.push_back("cambio " + U8(p->Key())); }
  void ValidateValue(const zkprop::CPropertyRef& p, const Variant&, bool&) override {
    registro.push_back("valida " + U8(p->Key()));
  }
};

// Records what a custom-drawn cell receives.
struct DC_Registro : zkprop::PropertyDC {
  Strings registro;
  // A fixed 100 by 16 cell; font and pen calls return empty values.
  int32_t Width() const override { return 100; }
  int32_t Height() const override { return 16; }
  px::automation::StdFontRef Font() const override { return nullptr; }
  zkprop::OLE_COLOR TextColor() const override { return 0; }
  void SetTextColor(zkprop::OLE_COLOR) override { registro.push_back("SetTextColor"); }
  Pen GetPen() const override { return {}; }
  void SetPen(const Pen&) override { registro.push_back("SetPen"); }
  // Formats a rectangle as left,top,right,bottom for the expected strings.
  static std::string R(const px::gdi::Rect& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
  }
  void FillRect(const px::gdi::Rect& r, zkprop::OLE_COLOR c) override {
    registro.push_back("fill " + R(r) + " " + std::to_string(c));
  }
  void Rectangle(const px::gdi::Rect& r, zkprop::OLE_COLOR c) override {
    registro.push_back("rect " + R(r) + " " + std::to_string(c));
  }
  // The text is bracketed so that leading spaces stay visible.
  void DrawText(const px::gdi::Rect& r, std::u16string_view t) override { registro.push_back("text " + R(r) + " [" + U8(t) + "]"); }
};

}  // namespace

TEST(Paleta_PAN, GeometriaYTextoDeEstado) {
  // Mode 0 (16 colours) is 44 units wide and mode 1 (32 colours) is 84.
  EXPECT_EQ(Ancho_Paleta(0), 44);
  EXPECT_EQ(Ancho_Paleta(1), 84);
  EXPECT_EQ(U8(Texto_Colores_Paleta(0, kBaseEspanol)), "16 Colores");
  EXPECT_EQ(U8(Texto_Colores_Paleta(1, kBaseEspanol)), "32 Colores");
  EXPECT_EQ(U8(Texto_Colores_Paleta(1, kBaseIngles)), "32 Colors");
  // Cells 0, 9 and 31 start at (4,4), (24,22) and (64,130), each 17 units square; the selector
  // sits one unit above and to the left of its cell.
  EXPECT_EQ(Celda_Paleta(9), (px::gdi::Rect{24, 22, 41, 39}));
  EXPECT_EQ(Posicion_Selector(9), (px::gdi::Point{23, 21}));
  EXPECT_EQ(Celda_Paleta(0), (px::gdi::Rect{4, 4, 21, 21}));
  EXPECT_EQ(Celda_Paleta(31), (px::gdi::Rect{64, 130, 81, 147}));
  // 16-colour mode shows whole cells 0 to 15 and nothing of cell 16.
  EXPECT_LE(Celda_Paleta(15).right, Ancho_Paleta(0));
  // The 44-unit width falls between cell 15's right edge and cell 16's left edge.
  EXPECT_GE(Celda_Paleta(16).left, Ancho_Paleta(0));
  EXPECT_LE(Celda_Paleta(31).right, Ancho_Paleta(1));
  EXPECT_LE(Celda_Paleta(31).bottom, kAlto_Paleta);
  // Cells 7 and 8 take palette entries 8 and 7, swapped; a cell past 31 gives colour 0.
  EXPECT_EQ(Color_Celda(7), px::kPaletaEditor[8]);
  EXPECT_EQ(Color_Celda(8), px::kPaletaEditor[7]);
  EXPECT_EQ(Color_Celda(32), 0u);
}

TEST(Paleta_PAN, LeeInfoPropiedad) {
  Banco b;
  const auto p = b.rejilla.Properties()->Add(u"x", Variant(u"v"));
  // The info is the tag text after the first "--": "1--255" gives "255" and "1--2--3" gives
  // "2--3"; no "--", nothing after it, or an empty tag gives empty text.
  const struct {
    Variant etiqueta;
    const char* info;
  } casos[] = {{Variant(u"1--255"), "255"}, {Variant(u"--0"), "0"}, {Variant(u"1--"), ""},
               {Variant(u"1"), ""},         {Variant(u"1--2--3"), "2--3"}, {Variant(), ""}};
  for (const auto& c : casos) {
    p->SetTag(c.etiqueta);
    EXPECT_EQ(U8(Lee_Info_Propiedad(p)), c.info);
  }
  EXPECT_EQ(Lee_Info_Propiedad(nullptr), u"");
}

TEST(Paleta_PAN, CeldaEscribeEnLaFilaDeSuOrigen) {
  Avisos avisos;
  Banco b;
  b.relevo.destino = &avisos;
  // Rellena(-1) leaves the page rows in the grid, among them 1a.
  b.Rellena(-1);
  const std::u16string fondo = Nombre_Propiedad_PAN(1, kBaseEspanol);
  EXPECT_EQ(U8(fondo), "Color fondo");
  const struct {
    int32_t celda;
    const char* nombre;
  } casos[] = {{7, "      Gris claro"}, {8, "      Gris oscuro"}, {0, "      Negro"}, {9, "      Azul claro"}, {23, "      Negro"}};
  for (const auto& c : casos) {
    // The origin is property 1's Spanish row name, which picks row 1a of the page grid; no widget
    // grid is passed.
    EXPECT_TRUE(Escribe_Celda_Paleta(c.celda, fondo, b.rejilla, nullptr, b.paleta, b.base));
    EXPECT_EQ(b.Muestra("1a"), c.nombre) << c.celda;
  }
  // Ordinary value changes of the row, never checked.
  EXPECT_EQ(avisos.registro, (Strings{"cambio 1a", "cambio 1a", "cambio 1a", "cambio 1a", "cambio 1a"}));
  // Property 3's name sends cell 12 to row 3a.
  EXPECT_TRUE(Escribe_Celda_Paleta(12, Nombre_Propiedad_PAN(3, kBaseEspanol), b.rejilla, nullptr, b.paleta, b.base));
  EXPECT_EQ(b.Muestra("3a"), "      Rojo claro");
  avisos.registro.clear();
  // An origin that names nothing writes nothing.
  EXPECT_FALSE(Escribe_Celda_Paleta(12, u"Texto", b.rejilla, nullptr, b.paleta, b.base));
  EXPECT_FALSE(Escribe_Celda_Paleta(12, u"Background colour", b.rejilla, nullptr, b.paleta, b.base));

  // Widget colour keys go to the widget grid's selected row only.
  Avisos avisos_wgd;
  Relevo relevo_wgd;
  relevo_wgd.destino = &avisos_wgd;
  Rejilla_Prueba wgd{&relevo_wgd};
  wgd.Properties()->Add(u"Color fondo", Variant(u"      Blanco"), u"", u"BColor");
  const auto fcolor = wgd.Properties()->Add(u"Color texto", Variant(u"      Blanco"), u"", u"FColor");
  EXPECT_FALSE(Escribe_Celda_Paleta(4, u"FColor", b.rejilla, &wgd, b.paleta, b.base));  // nothing selected
  EXPECT_FALSE(Escribe_Celda_Paleta(4, u"FColor", b.rejilla, nullptr, b.paleta, b.base));
  wgd.SetSelectedProperty(fcolor);
  // Once FColor is selected, cell 4 lands there and only the widget grid's listener sees a change.
  EXPECT_TRUE(Escribe_Celda_Paleta(4, u"FColor", b.rejilla, &wgd, b.paleta, b.base));
  EXPECT_EQ(U8(fcolor->Value().toText()), "      Rojo oscuro");
  EXPECT_EQ(avisos_wgd.registro, (Strings{"cambio FColor"}));
  EXPECT_TRUE(avisos.registro.empty());

  // A page origin after a refill that shows entity rows has no row to write.
  b.Anade(Linea(10, 20, 30, 40));
  b.Rellena();
  ASSERT_FALSE(b.Fila("1a"));
  // After an entity is added and the grid refilled, 1a is gone, so the page origin is refused.
  EXPECT_FALSE(Escribe_Celda_Paleta(4, fondo, b.rejilla, nullptr, b.paleta, b.base));
}

TEST(Paleta_PAN, TeclasQueLaRejillaNoVe) {
  const struct {
    int16_t tecla, shift, queda;
  } casos[] = {{90, 2, 0}, {89, 2, 0}, {90, 3, 0}, {115, 4, 0}, {115, 6, 0},
               {115, 0, 115}, {115, 2, 115}, {90, 0, 90}, {90, 4, 90}, {65, 2, 65}};
  for (const auto& c : casos) {
    int16_t k = c.tecla;
    Filtra_Tecla_PAN(k, c.shift);
    EXPECT_EQ(k, c.queda) << c.tecla << " " << c.shift;
  }
}

TEST(Paleta_PAN, DibujoDeFilas) {
  Banco b;
  // In the drawn strings these read 65280, 255 and 1193046.
  b.modelo.Registro_Pagina_PAN.Color_Fondo = 0x00FF00;
  b.modelo.Registro_Pagina_PAN.Color = 0x0000FF;
  b.modelo.Registro_Pagina_PAN.Color_Relleno = 0x123456;
  auto& filas = *b.rejilla.Properties();
  const auto nombre = [](int16_t n) { return Nombre_Propiedad_PAN(n, kBaseEspanol); };
  const auto fila = [&](int16_t n, const char16_t* valor, const char16_t* etiqueta) {
    // Static, so the number keeps rising across calls and each row gets its own category.
    static int categoria = 0;  // one row of a caption per category
    const auto p = filas.Add(nombre(n), Variant(valor), px::automation::Widen(std::to_string(++categoria)));
    if (etiqueta) p->SetTag(Variant(etiqueta));
    return p;
  };
  const struct {
    zkprop::CPropertyRef fila;
    Strings dibujo;
  } casos[] = {
      // The page background whatever the row says.
      {fila(1, u"      Negro", nullptr), {"rect 2,2,15,15 65280"}},
      {fila(2, u"      Negro", nullptr), {"rect 2,2,15,15 255"}},
      {fila(3, u"      Negro", nullptr), {"rect 2,2,15,15 1193046"}},
      {fila(2, u"      Rojo", u"1--255"), {"rect 2,2,15,15 255"}},
      {fila(3, u"      ", u"1--"), {}},       // the entities differ
      {fila(3, u"      ", u"1--rojo"), {}},   // no number
      {fila(46, u"中", nullptr), {"fill 0,0,100,16 16777215", "text 0,0,100,16 [ 中]"}},
      {fila(4, u"      Negro", u"1--255"), {}},  // another row
  };
  for (const auto& c : casos) {
    DC_Registro dc;
    // Row 46 fills the whole cell with 16777215 and writes its value after one space.
    Dibuja_Propiedad_PAN(dc, c.fila, 100, 16, b.modelo.Registro_Pagina_PAN, b.paleta, b.base);
    EXPECT_EQ(dc.registro, c.dibujo) << U8(c.fila->Name());
  }
}

namespace {

struct Servicios_Registro : Servicios_Paleta_PAN {
  Strings registro;
  // cruz_borrada starts true, so no right-button release happens unless a case clears it.
  bool visible = false, pendiente = false, cruz_borrada = true;
  bool Paleta_Visible() override { return visible; }
  void Muestra_Paleta(bool v) override {
    visible = v;
    registro.push_back(v ? "muestra" : "oculta");
  }
  void Encola_Click_Editor(const zkprop::CPropertyRef&) override { registro.push_back("click encolado"); }
  void Pon_Contexto_Foco(int16_t c) override { registro.push_back("foco " + std::to_string(c)); }
  bool Dibujo_Pendiente() override { return pendiente; }
  bool Cruz_Borrada() override { return cruz_borrada; }
  // A fixed cursor position lets the release coordinates be checked.
  Punto16 Posicion_Cursor() override { return {120, 340}; }
  void Suelta_Boton_Derecho(Punto16 p) override {
    registro.push_back("suelta " + std::to_string(p.X) + "," + std::to_string(p.Y));
  }
};

}  // namespace

TEST(Paleta_PAN, FocoDeLaRejillaTerminaElDibujo) {
  const struct {
    bool pendiente, cruz_borrada;
    Strings registro;
  } casos[] = {{true, false, {"foco 1", "suelta 120,340"}},
               {true, true, {"foco 1"}},
               {false, false, {"foco 1"}}};
  for (const auto& c : casos) {
    Servicios_Registro s;
    s.pendiente = c.pendiente;
    s.cruz_borrada = c.cruz_borrada;
    VProp_GotFocus(s);
    EXPECT_EQ(s.registro, c.registro);
  }
}

TEST(Paleta_PAN, RatonYSeleccionAbrenYCierranLaPaleta) {
  Banco b;
  auto& filas = *b.rejilla.Properties();
  const auto color = filas.Add(u"Color fondo", Variant(u"      Negro"), u"", u"1a");
  color->SetEditorKey(u"ColorZerbo");
  const auto otra = filas.Add(u"Ancho", Variant(u"10"), u"", u"9a");
  Servicios_Registro s;
  s.visible = true;
  // With no row selected, a mouse press hides a shown palette; on the row with the colour editor
  // key it toggles, and on a row without that key it does nothing.
  VProp_MouseDown(b.rejilla, s);  // nothing selected
  EXPECT_FALSE(s.visible);
  b.rejilla.SetSelectedProperty(color);
  VProp_MouseDown(b.rejilla, s);
  EXPECT_TRUE(s.visible);
  VProp_MouseDown(b.rejilla, s);
  EXPECT_FALSE(s.visible);
  b.rejilla.SetSelectedProperty(otra);
  s.visible = true;
  s.registro.clear();
  VProp_MouseDown(b.rejilla, s);
  EXPECT_TRUE(s.registro.empty());

  // Selecting the colour row hides the palette and then queues an editor click; another row or
  // none only hides it.
  VProp_SelChanged(color, s);
  VProp_SelChanged(otra, s);
  VProp_SelChanged(nullptr, s);
  EXPECT_EQ(s.registro, (Strings{"oculta", "click encolado", "oculta", "oculta"}));
}

namespace {

struct Controles_Registro : Controles_Editor_Paleta {
  Strings registro;
  int marco = 1;
  bool con_marco = true, marco_visible = false, vprop_visible = true, paleta = false;
  // Returns the address of marco only while con_marco is set, so Move can be tested without a
  // frame.
  zkprop::CEditor::Window Ventana_Marco() override { return con_marco ? &marco : nullptr; }
  bool Marco_Visible() override { return marco_visible; }
  void Muestra_Marco(bool v) override { marco_visible = v; }
  void Coloca_Marco(float l, float t, float w, float h) override {
    registro.push_back("marco " + std::to_string(int(l)) + "," + std::to_string(int(t)) + "," +
                       std::to_string(int(w)) + "," + std::to_string(int(h)));
  }
  float Ancho_Boton() override { return 225; }
  void Coloca_Boton(float l) override { registro.push_back("boton " + std::to_string(int(l))); }
  void Pon_Texto(const std::u16string& t) override { registro.push_back("texto [" + U8(t) + "]"); }
  void Pon_Muestra(bool v, uint32_t c) override {
    registro.push_back(std::string(v ? "muestra " : "sin muestra ") + std::to_string(c));
  }
  void Pon_Aspecto(zkprop::OLE_COLOR, zkprop::OLE_COLOR, bool n, bool c) override {
    registro.push_back(std::string("aspecto") + (n ? " negrita" : "") + (c ? " cursiva" : ""));
  }
  bool VProp_Visible() override { return vprop_visible; }
  void Pon_Origen(const std::u16string& o) override { registro.push_back("origen " + U8(o)); }
  bool Paleta_Visible() override { return paleta; }
  void Oculta_Paleta() override {
    paleta = false;
    registro.push_back("oculta");
  }
  void Abre_Paleta(int32_t celda) override {
    paleta = true;
    registro.push_back("abre " + std::to_string(celda));
  }
};

struct Escucha : zkprop::CEditorListenerEvents {
  Strings registro;
  void CommitEdit(zkprop::CEditor*) override { registro.push_back("commit"); }
  void CancelEdit(zkprop::CEditor*) override { registro.push_back("cancel"); }
};

}  // namespace

TEST(Editor_Paleta, ValorYCeldaMarcada) {
  Controles_Registro c;
  const Paleta_Colores paleta = px::kPaletaEditor;
  Editor_Paleta e{c, paleta, kBaseEspanol};
  EXPECT_EQ(e.ScaleMode(), 1);
  // A known name shows its text and a swatch of its colour (255 for light red); empty text shows
  // no swatch; a name in another language keeps its text but the swatch is colour 0.
  e.SetValue(Variant(u"      Rojo claro"));
  e.SetValue(Variant(u""));
  e.SetValue(Variant(u"      Red"));  // another language's name
  EXPECT_EQ(c.registro, (Strings{"texto [      Rojo claro]", "muestra 255", "texto []", "sin muestra 0", "texto [      Red]",
                                 "muestra 0"}));
  EXPECT_EQ(U8(e.Value().toText()), "      Red");
  // The UI language is read as it is at each call.
  int16_t base = kBaseEspanol;
  Editor_Paleta vivo{c, paleta, base};
  c.registro.clear();
  base = kBaseIngles;
  // The English name resolves to 255 only because the base variable was switched to English after
  // construction.
  vivo.SetValue(Variant(u"      Light red"));
  EXPECT_EQ(c.registro, (Strings{"texto [      Light red]", "muestra 255"}));

  Banco b;
  const auto fila = b.rejilla.Properties()->Add(u"Color fondo", Variant(u""), u"", u"1a");
  // Reset keeps the row's value; the button then opens at that name's cell: dark grey 8, light
  // grey 7, "PPC 31" 31, and empty or an English name under the Spanish base 0.
  const struct {
    const char16_t* valor;
    int32_t celda;
  } casos[] = {{u"", 0}, {u"      Gris oscuro", 8}, {u"      Gris claro", 7}, {u"      PPC 31", 31},
               {u"      Azul claro", 9}, {u"      Blue", 0}};
  for (const auto& k : casos) {
    fila->SetValue(Variant(k.valor));
    e.Reset(fila, nullptr);
    EXPECT_EQ(e.Valor_Reset(), k.valor);
    c.registro.clear();
    e.Boton_Click();
    e.Boton_Click();  // a second click hides it
    EXPECT_EQ(c.registro, (Strings{"abre " + std::to_string(k.celda), "oculta"})) << U8(k.valor);
  }
}

TEST(Editor_Paleta, ResetMoverTeclasYEscucha) {
  Controles_Registro c;
  const Paleta_Colores paleta = px::kPaletaEditor;
  Editor_Paleta e{c, paleta, kBaseEspanol};
  Banco b;
  const auto fila = b.rejilla.Properties()->Add(u"Color texto", Variant(u"      Negro"), u"", u"FColor");
  fila->SetBold(true);
  // Reset applies the row's bold look and names its origin: the row name while the grid is
  // visible, the key FColor while it is hidden.
  e.Reset(fila, nullptr);
  c.vprop_visible = false;
  e.Reset(fila, nullptr);
  EXPECT_EQ(c.registro, (Strings{"aspecto negrita", "origen Color texto", "aspecto negrita", "origen FColor"}));

  c.registro.clear();
  // Move places the frame as given and the button at 1765 for a 225-wide button; without a frame
  // nothing is placed and hwnd is null.
  e.Move(30, 45, 2000, 255);
  c.con_marco = false;
  e.Move(0, 0, 500, 255);  // no frame: nothing
  EXPECT_EQ(e.hwnd(), nullptr);
  EXPECT_EQ(c.registro, (Strings{"marco 30,45,2000,255", "boton 1765"}));

  // The label hides an open popup and opens a closed one.
  c.registro.clear();
  c.paleta = true;
  e.Etiqueta_Click();
  e.Etiqueta_Click();
  EXPECT_EQ(c.registro, (Strings{"oculta", "abre 0"}));

  // Escape goes no further only while the popup is hidden.
  for (const bool visible : {false, true}) {
    c.paleta = visible;
    int16_t k = 27, otra = 13;
    // Escape (27) is cleared only while the popup is hidden; 13 passes in both cases.
    e.Tecla_Principal(k);
    e.Tecla_Principal(otra);
    EXPECT_EQ(k, visible ? 27 : 0);
    EXPECT_EQ(otra, 13);
  }

  // Commit and Cancel go to the listener of the last Reset; none, nothing.
  e.Commit();
  e.Cancel();
  Escucha eventos;
  {
    // The listener lives only in this block, so it is destroyed before the final Commit.
    zkprop::CEditorListener l{&eventos};
    e.Reset(fila, &l);
    e.Commit();
    e.Cancel();
  }
  e.Commit();  // the listener is gone
  EXPECT_EQ(eventos.registro, (Strings{"commit", "cancel"}));
}

}  // namespace test_paleta_pan
