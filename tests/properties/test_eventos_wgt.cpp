// The widget grid's events over a grid core filled for a selection: the
// picker dispatch, the palette popup's handlers, the keys, the swatch and the
// help-text list's output.
#include <gtest/gtest.h>

#include <deque>

#include "Banco_WGT.h"
#include "properties/Eventos_WGT.h"

namespace pic::prueba_wgt::test_eventos_wgt {
namespace {

using zkprop::Variant;

// Scripted services log each picker call with its arguments and return the next queued answer.
// Recuerda_Foco hands back a closure that counts how many times the focus was given back.
struct Servicios_Guion : Servicios_Rejilla_WGT {
  Strings registro;
  std::deque<std::u16string> respuestas;
  int focos_devueltos = 0;
  std::vector<Lista_Ayuda_WGT> listas;
  // Returns an empty string once the queue runs out, which the tests treat as a cancelled dialog.
  std::u16string Responde() {
    if (respuestas.empty()) return {};
    auto r = respuestas.front();
    respuestas.pop_front();
    return r;
  }
  std::filesystem::path Ruta_Trabajo() override { return "/trabajo"; }
  std::u16string Selector_Texto(int16_t tipo, bool pictaro, std::u16string_view nombre) override {
    registro.push_back("texto " + std::to_string(tipo) + (pictaro ? " pictaro " : " ") + U8(nombre));
    return Responde();
  }
  std::u16string Selector_Simbolo(bool estatico, bool pictaro, const std::filesystem::path& ruta,
                                  std::u16string_view nombre) override {
    registro.push_back(std::string("simbolo ") + (estatico ? "static " : "") + (pictaro ? "pictaro " : "") +
                       ruta.string() + " " + U8(nombre));
    return Responde();
  }
  std::u16string Selector_Imagen(bool estatico, const std::filesystem::path& ruta, std::u16string_view tipo,
                                 const std::optional<std::u16string>& nombre) override {
    registro.push_back(std::string("imagen ") + (estatico ? "static " : "") + ruta.string() + " " + U8(tipo) + " " +
                       (nombre ? "[" + U8(*nombre) + "]" : "<none>"));
    return Responde();
  }
  std::u16string Editor_Lista(int16_t tipo, int16_t modo, std::u16string_view lista) override {
    registro.push_back("lista " + std::to_string(tipo) + " " + std::to_string(modo) + " " + U8(lista));
    return Responde();
  }
  std::function<void()> Recuerda_Foco() override {
    return [this] { ++focos_devueltos; };
  }
  void Muestra_Textos_Ayuda(const Lista_Ayuda_WGT& l) override { listas.push_back(l); }
};

// This palette double records showing, hiding, the focus context and right-button releases. The
// tests set its visibility and its pending and erased flags directly, and the cursor is always
// reported at 70,80.
struct Paleta_Guion : Servicios_Paleta_PAN {
  Strings registro;
  bool visible = false, pendiente = false, cruz_borrada = false;
  std::vector<zkprop::CPropertyRef> cola;
  bool Paleta_Visible() override { return visible; }
  void Muestra_Paleta(bool v) override {
    visible = v;
    registro.push_back(v ? "muestra" : "oculta");
  }
  // Only queues the row, so tests can see whose editor button was requested without a click taking
  // place.
  void Encola_Click_Editor(const zkprop::CPropertyRef& f) override { cola.push_back(f); }
  void Pon_Contexto_Foco(int16_t c) override { registro.push_back("foco " + std::to_string(c)); }
  bool Dibujo_Pendiente() override { return pendiente; }
  bool Cruz_Borrada() override { return cruz_borrada; }
  Punto16 Posicion_Cursor() override { return {70, 80}; }
  void Suelta_Boton_Derecho(Punto16 p) override {
    registro.push_back("suelta " + std::to_string(p.X) + "," + std::to_string(p.Y));
  }
};

// Counts the change events of the grid.
struct Cambios : zkprop::ZkPropertyListEvents {
  int n = 0;
  void PropertyValueChanged(const zkprop::CPropertyRef&) override { ++n; }
};

struct Eventos : ::testing::Test {
  Banco_WGT b;
  TablaTextosCNC ayuda{1, 255};
  Servicios_Guion s;
  Paleta_Guion paleta;
  Contexto_Propiedades_WGT ctx = b.Contexto();
  Estado_Propiedades_PAN pan;
  // Members are built in declaration order, so ctx, pan, ayuda, s and paleta already exist when ev
  // takes them.
  Eventos_Rejilla_WGT ev{Contexto_Eventos_WGT{ctx, b.pagina, pan, ayuda, s, paleta}};

  // The dialog of row `clave`: what the services were asked, the change count.
  int Dialogo(std::u16string_view clave, Variant& valor) {
    // A local counter receives the change events for the dialog's duration. relevo.destino is
    // reset afterwards so that it never points at the counter once it is gone.
    Cambios cambios;
    b.relevo.destino = &cambios;
    ev.ShowEditorDialog(b.Fila(clave), valor);
    b.relevo.destino = nullptr;
    return cambios.n;
  }
  int Dialogo(std::u16string_view clave) {
    Variant v;
    return Dialogo(clave, v);
  }
  void Selecciona(const Registro_Widget& w) { b.Anade(w); }
};

Registro_Widget Con_Texto(int32_t tipo, int32_t grafico, const char16_t* ntexto) {
  Registro_Widget w = Widget(tipo);
  w.Grafico = grafico;
  Asigna_Texto(w.NTexto, ntexto);
  return w;
}

// The help-text picker is asked for type 0 with the current number 4. The answer "12" fills the
// row and the caller's value and fires one change event. On the second call the queue is empty, so
// the dialog counts as cancelled: no change, no event, yet the focus is still given back.
TEST_F(Eventos, TextoDeAyuda) {
  Registro_Widget v = Widget(W_VALOR);
  v.Helptxt = 4;
  Selecciona(v);
  b.Rellena();
  s.respuestas = {u"12"};
  Variant valor;
  EXPECT_EQ(Dialogo(u"Helptxt", valor), 1);
  EXPECT_EQ(s.registro, Strings{"texto 0 4"});
  EXPECT_EQ(U8(b.Fila(u"Helptxt")->Value().toText()), "12");
  EXPECT_EQ(valor, Variant(u"12"));
  EXPECT_EQ(s.focos_devueltos, 1);

  // Cancelled: nothing changes, no event, the focus back.
  Variant otro(u"x");
  EXPECT_EQ(Dialogo(u"Helptxt", otro), 0);
  EXPECT_EQ(U8(b.Fila(u"Helptxt")->Value().toText()), "12");
  EXPECT_EQ(otro, Variant(u"x"));
  EXPECT_EQ(s.focos_devueltos, 2);
}

// The picker is chosen from the key, the widget type, Grafico and Modo_INT. Image names are split
// into the last three characters as the type and all but the last four as the name. "photo.JPEG"
// gives "PEG" and "photo.", and "a.png;;;;;;;;;" gives ";;;" and "a.png;;;;;". An empty name
// passes an empty type and no name. Every case is cancelled, and focus is given back even when no
// picker runs.
TEST_F(Eventos, DespachoPorClaveClaseYContenido) {
  struct Caso {
    const char* nombre;
    bool modo_int;
    std::vector<Registro_Widget> widgets;
    std::u16string clave;
    std::string pedido;  // "" no picker
  };
  Registro_Widget boton = Con_Texto(W_BOTON, 2, u"1");
  Asigna_Texto(boton.NImagen, u"photo.JPG");
  Asigna_Texto(boton.NImagenOn, u"photo.JPEG");
  Registro_Widget boton_simbolo = Con_Texto(W_BOTON, 1, u"3");
  Registro_Widget imagen_estatica = Con_Texto(W_ESTATICO, 2, u"1");
  Asigna_Texto(imagen_estatica.NImagen, u"");
  Registro_Widget multi_imagen = Con_Texto(W_MULTIESTATICO, 2, u"1");
  Asigna_Texto(multi_imagen.NImagen, u"a.png;;;;;;;;;");
  const Caso casos[] = {
      {"static symbol", false, {Con_Texto(W_ESTATICO, 1, u"7")}, u"NTexto", "simbolo static /trabajo 7"},
      {"static text", false, {Con_Texto(W_ESTATICO, 0, u"7")}, u"NTexto", "texto 1 7"},
      {"title", false, {Con_Texto(W_TITULO, 0, u"9")}, u"NTexto", "texto 1 9"},
      {"multi on WGD", false, {Con_Texto(W_MULTIESTATICO, 0, u"1;2;0")}, u"NTexto", "lista 1 1 1;2;0"},
      {"multi on DEF, text", true, {Con_Texto(W_MULTIESTATICO, 0, u"5")}, u"NTexto", "texto 1 5"},
      {"multi on DEF, symbol", true, {Con_Texto(W_MULTIESTATICO, 1, u"5")}, u"NTexto", "simbolo /trabajo 5"},
      {"button symbol", false, {boton_simbolo}, u"NTextoOn", "simbolo /trabajo "},
      {"button text", false, {Con_Texto(W_BOTON, 0, u"6")}, u"NTextoOff", "texto 1 6"},
      {"button image JPG", false, {boton}, u"NImagenOff", "imagen /trabajo JPG [photo]"},
      {"button image JPEG", false, {boton}, u"NImagenOn", "imagen /trabajo PEG [photo.]"},
      {"multi images on WGD", false, {multi_imagen}, u"NImagen", "lista 2 3 a.png;;;;;;;;;"},
      {"multi images on DEF", true, {multi_imagen}, u"NImagen", "imagen /trabajo ;;; [a.png;;;;;]"},
      {"static image, empty", false, {imagen_estatica}, u"NImagen", "imagen static /trabajo  <none>"},
      {"another key", false, {Widget(W_VALOR)}, u"Font", ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Banco_WGT d(c.modo_int);
    for (const auto& w : c.widgets) d.Anade(Copia_Widget(w));
    d.Rellena();
    Servicios_Guion guion;
    Paleta_Guion p;
    Contexto_Propiedades_WGT x = d.Contexto();
    Estado_Propiedades_PAN pan;
    Eventos_Rejilla_WGT e{Contexto_Eventos_WGT{x, d.pagina, pan, ayuda, guion, p}};
    ASSERT_TRUE(d.Fila(c.clave));
    const Variant antes = d.Fila(c.clave)->Value();
    Variant v;
    e.ShowEditorDialog(d.Fila(c.clave), v);
    EXPECT_EQ(guion.registro, c.pedido.empty() ? Strings{} : Strings{c.pedido});
    EXPECT_EQ(d.Fila(c.clave)->Value(), antes);  // cancelled
    EXPECT_EQ(guion.focos_devueltos, 1);
  }
  // Releases the texts assigned to these locals; the bench received its own copies through
  // Copia_Widget.
  for (auto* w : {&boton, &boton_simbolo, &imagen_estatica, &multi_imagen}) Libera_Textos(*w);
}

// A static and a multi-static image selected together open no picker and fire no event, but the
// focus still comes back.
TEST_F(Eventos, SeleccionMezcladaSinSelectorDeImagen) {
  Registro_Widget a = Con_Texto(W_ESTATICO, 2, u"1");
  Asigna_Texto(a.NImagen, u"a.png");
  Registro_Widget m = Con_Texto(W_MULTIESTATICO, 2, u"1");
  Asigna_Texto(m.NImagen, u"a.png");
  b.Anade(a);
  b.Anade(m);
  b.Rellena();
  ASSERT_TRUE(b.Fila(u"NImagen"));
  EXPECT_EQ(Dialogo(u"NImagen"), 0);
  EXPECT_TRUE(s.registro.empty());
  EXPECT_EQ(s.focos_devueltos, 1);
}

// Selecting "Formato" moves the column divider to its smallest place, and any other row puts it
// back. A colour row hides the palette and queues that row's editor button. A null selection only
// hides. On mouse down, the palette hides with no row or with a non-colour row and toggles on a
// colour row.
TEST_F(Eventos, SeleccionDeFilasYPaleta) {
  Selecciona(Widget(W_VALOR));
  b.Rellena();
  // The divider to 0 (the grid keeps its smallest place) and back to 1500.
  ev.SelChanged(b.Fila(u"Align"));
  const float otro = b.rejilla.ColumnDividerPosition();
  ev.SelChanged(b.Fila(u"Formato"));
  const float formato = b.rejilla.ColumnDividerPosition();
  EXPECT_LE(formato, 15.0f);
  EXPECT_LT(formato, otro);
  ev.SelChanged(b.Fila(u"Align"));
  EXPECT_EQ(b.rejilla.ColumnDividerPosition(), otro);
  EXPECT_TRUE(paleta.cola.empty());
  // A colour row queues the editor's button for that row; the handler only queues.
  paleta.visible = true;
  ev.SelChanged(b.Fila(u"BColor"));
  EXPECT_FALSE(paleta.visible);
  ASSERT_EQ(paleta.cola.size(), 1u);
  EXPECT_EQ(paleta.cola[0], b.Fila(u"BColor"));
  // No row: hidden, nothing else.
  paleta.visible = true;
  ev.SelChanged(nullptr);
  EXPECT_FALSE(paleta.visible);
  EXPECT_EQ(b.rejilla.ColumnDividerPosition(), otro);

  // Mouse down: no selected row hides; the selected colour row toggles.
  int16_t boton = 1, shift = 0;
  float x = 0, y = 0;
  paleta.visible = true;
  ev.MouseDown(boton, shift, x, y, 0);
  EXPECT_FALSE(paleta.visible);
  b.rejilla.SetSelectedProperty(b.Fila(u"FColor"));
  ev.MouseDown(boton, shift, x, y, 0);
  EXPECT_TRUE(paleta.visible);
  ev.MouseDown(boton, shift, x, y, 0);
  EXPECT_FALSE(paleta.visible);
  b.rejilla.SetSelectedProperty(b.Fila(u"Align"));
  ev.MouseDown(boton, shift, x, y, 0);
  EXPECT_FALSE(paleta.visible);
}

TEST_F(Eventos, TeclasFocoYErrores) {
  struct Caso {
    int16_t tecla, shift, resultado;
  } casos[] = {{90, 2, 0}, {89, 2, 0}, {90, 3, 0}, {115, 4, 0}, {115, 1, 115}, {115, 0, 115}, {90, 0, 90}};
  for (const Caso& c : casos) {
    int16_t k = c.tecla, sh = c.shift;
    ev.KeyDown(k, sh);
    EXPECT_EQ(k, c.resultado) << c.tecla << " " << c.shift;
  }
  bool caja = true;
  ev.DisplayError(u"x", 5, caja);
  EXPECT_FALSE(caja);

  paleta.pendiente = true;
  // On focus, the context is set to 3. While a drawing is pending, the right button is also
  // released at the cursor. Once the cross is reported erased, only the context is set.
  ev.GotFocus();
  EXPECT_EQ(paleta.registro, (Strings{"foco 3", "suelta 70,80"}));
  paleta.registro.clear();
  paleta.cruz_borrada = true;
  ev.GotFocus();
  EXPECT_EQ(paleta.registro, Strings{"foco 3"});
}

// Records the swatch calls.
struct DC_Registro : zkprop::PropertyDC {
  std::vector<std::pair<px::gdi::Rect, uint32_t>> rectangulos;
  int32_t Width() const override { return 100; }
  int32_t Height() const override { return 18; }
  px::automation::StdFontRef Font() const override { return nullptr; }
  px::automation::OLE_COLOR TextColor() const override { return 0; }
  void SetTextColor(px::automation::OLE_COLOR) override {}
  Pen GetPen() const override { return {}; }
  void SetPen(const Pen&) override {}
  void FillRect(const px::gdi::Rect&, px::automation::OLE_COLOR) override {}
  void Rectangle(const px::gdi::Rect& r, px::automation::OLE_COLOR c) override { rectangulos.emplace_back(r, c); }
  void DrawText(const px::gdi::Rect&, std::u16string_view) override {}
};

// A tag of "255" draws one swatch, rectangle {2,2,15,15} in colour 255, at each of the three
// stages, and default drawing stays on. An empty tag, text, a number too large or a negative
// number draws nothing. A numeric tag on a row that is not a colour row draws nothing either.
TEST_F(Eventos, MuestraDeColor) {
  Selecciona(Widget(W_VALOR));
  b.Rellena();
  const auto fila = b.Fila(u"BColor");
  for (const auto& [tag, pinta] : std::vector<std::pair<std::u16string, bool>>{
           {u"255", true}, {u"", false}, {u"abc", false}, {u"99999999999", false}, {u"-1", false}}) {
    fila->SetTag(Variant(tag));
    for (int32_t etapa = 0; etapa < 3; ++etapa) {
      DC_Registro dc;
      bool defecto = true;
      ev.PropertyDraw(dc, fila, 100, 18, etapa, defecto);
      EXPECT_TRUE(defecto);
      ASSERT_EQ(dc.rectangulos.size(), pinta ? 1u : 0u) << U8(tag);
      if (pinta) {
        EXPECT_EQ(dc.rectangulos[0].first, (px::gdi::Rect{2, 2, 15, 15}));
        EXPECT_EQ(dc.rectangulos[0].second, 255u);
      }
    }
  }
  // Another row with a numeric tag draws nothing.
  b.Fila(u"Align")->SetTag(Variant(u"255"));
  DC_Registro dc;
  bool defecto = true;
  ev.PropertyDraw(dc, b.Fila(u"Align"), 100, 18, 0, defecto);
  EXPECT_TRUE(dc.rectangulos.empty());
}

// Rows "A" and "B" are texts 10 and 11 of table 1, starting at the widget's Helptxt. The selection
// passed to the service equals the widget's Estado of 1.
TEST_F(Eventos, ListaDeAyudaAlServicio) {
  ayuda.pon(1, 10, u"A");
  ayuda.pon(1, 11, u"B");
  Registro_Widget m = Con_Texto(W_MULTIESTATICO, 0, u"3;4;0;0;0;0;0;0;0;0");
  m.Helptxt = 10;
  m.Estado = 1;
  Selecciona(m);
  b.Rellena();
  ev.Carga_Textos_Ayuda();
  ASSERT_EQ(s.listas.size(), 1u);
  EXPECT_EQ(s.listas[0].filas, (std::vector<std::u16string>{u"A", u"B"}));
  EXPECT_EQ(s.listas[0].seleccion, 1);
}

}  // namespace
}  // namespace pic::prueba_wgt::test_eventos_wgt
