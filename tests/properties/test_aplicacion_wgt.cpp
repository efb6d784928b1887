// Applying a widget grid edit to the page or to the selected widgets, with
// the redraw, the refill and the undo snapshot that end it, and edits nested
// inside one another.
#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>

#include "Banco_Edicion_WGT.h"
#include "SysString.h"
#include "properties/Eventos_WGT.h"

namespace pic::prueba_wgt::test_aplicacion_wgt {
namespace {

using zkprop::Variant;

std::u16string Texto_De(uint32_t h) { return px::sysstr_text(h); }

// Widget edits here land on the page record. Starting from a saved document, a colour name written
// to "BColor" is expected to become 8388608 in the page record. The edit should end with the fixed
// log of services, one refill and the number copied into the row tag. Each later page edit must
// touch only its own field and add its own undo snapshot.
TEST_F(Aplicacion_WGT, FilasDeLaPagina) {
  b.pagina.Documento_Guardado = true;
  Rellena();
  // Colour names arrive with their leading spaces, as the list shows them. The row must resolve
  // the name, not store the raw text.
  Pon(u"BColor", Variant(u"      Azul oscuro"));
  EXPECT_EQ(b.pagina.Registro_Pagina_WGD.BColor, 8388608);
  // The refill reloads the help-text list.
  EXPECT_EQ(s.registro, (Strings{"documento", "menus", "dibuja 8388608", "ayuda", "deshacer"}));
  EXPECT_EQ(Rellenos(), 1);
  EXPECT_EQ(b.leyenda.leyendas.back(), u"PANTALLA");
  // The tag carries the colour as decimal text; the swatch drawing in the event tests reads a
  // numeric tag like this one.
  EXPECT_EQ(U8(b.Fila(u"BColor")->Tag().toText()), "8388608");

  // The record is copied before the next edits so the check below can prove that they left BColor
  // alone.
  const Registro_Widget antes = b.pagina.Registro_Pagina_WGD;
  Pon(u"Idioma", Variant(int32_t{9}));
  EXPECT_EQ(b.pagina.Idioma_Pagina, 9);
  Pon(u"Transp", Variant(true));
  // A boolean row is stored as -1 for true, the same form Disabled takes in the widget tests.
  EXPECT_EQ(b.pagina.Registro_Pagina_WGD.Transp, -1);
  Pon(u"Marco", Variant(int32_t{4}));
  EXPECT_EQ(b.pagina.Registro_Pagina_WGD.Marco, 4);
  EXPECT_EQ(b.pagina.Registro_Pagina_WGD.BColor, antes.BColor);
  // Four edits in this test give four snapshots: each edit closes with exactly one.
  EXPECT_EQ(s.Cuenta("deshacer"), 4);
}

// With three widgets selected, one FColor edit writes every one of them. It still ends with a
// single undo snapshot and a single refill. "Ninguno" maps to 0.
TEST_F(Aplicacion_WGT, ColorEnTodaLaSeleccion) {
  for (int i = 0; i < 3; ++i) b.Anade(Widget(W_ESTATICO));
  Rellena();
  Pon(u"FColor", Variant(u"      Rojo claro"));
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(b.W(i).FColor, 255);
  EXPECT_EQ(U8(b.Fila(u"FColor")->Tag().toText()), "255");
  EXPECT_EQ(s.Cuenta("deshacer"), 1);
  EXPECT_EQ(Rellenos(), 1);
  Pon(u"FColor", Variant(u"      Ninguno"));
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(b.W(i).FColor, 0);
}

// In Modo_INT, X is edited relative to the widget's parent window. valor's parent v1 sits at 100,
// so it gets 110, and titulo under v2 at 300 gets 310. The unparented static gets 10. v3 gets a
// plain 10 even though its Padre names window 1, so the offset applies only to widgets that are
// not windows.
TEST_F(Aplicacion_WGT, PosicionRelativaAlPadreDeCadaUno) {
  b.pagina.Modo_INT = true;
  Registro_Widget v1 = Widget(W_VENTANA, 100, 0);
  v1.ID = 1;
  Registro_Widget v2 = Widget(W_VENTANA, 300, 0);
  v2.ID = 2;
  Registro_Widget v3 = Widget(W_VENTANA, 500, 0);
  v3.ID = 6;
  v3.Padre = 1;  // a window naming another window
  // Passing false adds a widget unselected. The two windows serve only as parents, and the edit
  // must not move them.
  b.Anade(v1, false);
  b.Anade(v2, false);
  const int32_t iv3 = b.Anade(v3);
  Registro_Widget valor = Widget(W_VALOR, 120, 0);
  valor.ID = 3;
  valor.Padre = 1;
  Registro_Widget titulo = Widget(W_TITULO, 350, 0);
  titulo.ID = 4;
  titulo.Padre = 2;
  Registro_Widget suelto = Widget(W_ESTATICO, 50, 0);
  suelto.ID = 5;
  const int32_t a = b.Anade(valor), t = b.Anade(titulo), u = b.Anade(suelto);
  Rellena();
  Pon(u"X", Variant(int32_t{10}));
  EXPECT_EQ(b.W(a).X, 110);
  EXPECT_EQ(b.W(t).X, 310);
  EXPECT_EQ(b.W(u).X, 10);
  EXPECT_EQ(b.W(iv3).X, 10);
}

// Only the third widget is selected, since Anade's flag is true just for id 3. Editing "W" to 7
// changes that widget's ID. The page template of the same type is expected to end with 3, the ID
// the widget gave up.
TEST_F(Aplicacion_WGT, IdentificadorYPlantilla) {
  for (int16_t id : {1, 2, 3}) {
    Registro_Widget w = Widget(W_VALOR);
    w.ID = id;
    b.Anade(w, id == 3);
  }
  b.pagina.Plantilla_Widget.Tipo = W_VALOR;
  b.pagina.Plantilla_Widget.ID = 4;
  Rellena();
  Pon(u"W", Variant(int16_t{7}));
  EXPECT_EQ(b.W(3).ID, 7);
  EXPECT_EQ(b.pagina.Plantilla_Widget.ID, 3);
}

TEST_F(Aplicacion_WGT, TextosEstadosYConversiones) {
  b.pagina.Modo_INT = true;
  Registro_Widget boton = Widget(W_BOTON);
  Asigna_Texto(boton.TxtOn, u"keep");
  const int32_t i = b.Anade(boton);
  Rellena();
  // On a button, the TxtOff row writes the Texto field, which is stored padded with NULs to 30
  // characters. TxtOn keeps its own text.
  Pon(u"TxtOff", Variant(u"ON"));
  std::u16string esperado = u"ON";
  esperado.resize(30, u'\0');
  EXPECT_EQ(Texto_De(b.W(i).Texto), esperado);
  EXPECT_EQ(Texto_De(b.W(i).TxtOn), u"keep");
  Pon(u"EstadoIni", Variant(true));
  EXPECT_EQ(b.W(i).Estado, 1);
  Pon(u"EstadoIni", Variant(false));
  EXPECT_EQ(b.W(i).Estado, 0);
  Pon(u"Disabled", Variant(true));
  EXPECT_EQ(b.W(i).Disabled, -1);
  // 80.5 rounds to 80, not 81, so a tie goes to the even integer.
  Pon(u"SX", Variant(80.5));  // halves to even
  EXPECT_EQ(b.W(i).SX, 80);

  // A "Padre" beyond 16 bits, written by code: Padre untouched, the edit still ends as usual.
  const int16_t padre = b.W(i).Padre;
  // The log is cleared so the undo count below covers only the out-of-range Padre edit.
  s.registro.clear();
  Pon(u"Padre", Variant(int32_t{70000}));
  EXPECT_EQ(b.W(i).Padre, padre);
  EXPECT_EQ(s.Cuenta("deshacer"), 1);

  // The second bench wires its own handler: relevo.destino routes that grid's change events to e2.
  // On a W_VALOR widget, the "NoValue" row set to true is expected to write Estado as 1.
  Banco_WGT d;
  Registro_Widget valor = Widget(W_VALOR);
  const int32_t j = d.Anade(valor);
  Estado_Propiedades_PAN p2;
  Servicios_Edicion s2;
  Contexto_Propiedades_WGT c2 = d.Contexto();
  Eventos_Rejilla_WGT e2{Contexto_Eventos_WGT{c2, d.pagina, p2, ayuda, s2, paleta}};
  d.relevo.destino = &e2;
  d.Rellena();
  d.Fila(u"NoValue")->SetValue(Variant(true));
  EXPECT_EQ(d.W(j).Estado, 1);
}

// A static and a multi-static are selected together and one list row is written. Outside Modo_INT,
// the multi-static's value is completed to ten entries. Text lists are padded with "0" (Grafico 0)
// and image lists with empty entries (Grafico 2). The plain static keeps the bare value. In
// Modo_INT the multi-static also keeps "5".
TEST_F(Aplicacion_WGT, ListasCompletadasParaMultiestaticos) {
  struct Caso {
    bool modo_int;
    int32_t grafico;
    std::u16string clave, valor, multi, otro;
  };
  const Caso casos[] = {
      {false, 0, u"NTexto", u"5", u"5;0;0;0;0;0;0;0;0;0", u"5"},
      {false, 2, u"NImagen", u"a.png", u"a.png;;;;;;;;;", u"a.png"},
      {true, 0, u"NTexto", u"5", u"5", u"5"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(U8(c.clave));
    Banco_WGT d(c.modo_int);
    Registro_Widget e = Widget(W_ESTATICO);
    e.Grafico = c.grafico;
    Registro_Widget m = Widget(W_MULTIESTATICO);
    m.Grafico = c.grafico;
    const int32_t ie = d.Anade(e), im = d.Anade(m);
    Estado_Propiedades_PAN p2;
    Servicios_Edicion s2;
    Contexto_Propiedades_WGT c2 = d.Contexto();
    Eventos_Rejilla_WGT e2{Contexto_Eventos_WGT{c2, d.pagina, p2, ayuda, s2, paleta}};
    d.relevo.destino = &e2;
    d.Rellena();
    ASSERT_TRUE(d.Fila(c.clave));
    d.Fila(c.clave)->SetValue(Variant(c.valor));
    // The pointer to member picks the record field that matches the edited key, so one check
    // serves both the text and the image case.
    EXPECT_EQ(Texto_De(d.W(im).*(c.clave == u"NTexto" ? &Registro_Widget::NTexto : &Registro_Widget::NImagen)),
              c.multi);
    EXPECT_EQ(Texto_De(d.W(ie).*(c.clave == u"NTexto" ? &Registro_Widget::NTexto : &Registro_Widget::NImagen)),
              c.otro);
    EXPECT_EQ(s2.Cuenta("ayuda"), 1);  // the multi-static's list
  }
}

// A Helptxt edit logs an extra "ayuda" ahead of the usual closing steps. A Font edit logs only the
// closing steps, so the help list is reloaded before drawing only when the help text itself
// changed.
TEST_F(Aplicacion_WGT, AyudaAntesDelDibujo) {
  b.Anade(Widget(W_VALOR));
  Rellena();
  Pon(u"Helptxt", Variant(int16_t{5}));
  EXPECT_EQ(b.W(1).Helptxt, 5);
  EXPECT_EQ(s.registro, (Strings{"ayuda", "documento", "menus", "dibuja 0", "ayuda", "deshacer"}));
  s.registro.clear();
  Pon(u"Font", Variant(int32_t{3}));
  EXPECT_EQ(b.W(1).Font, 3);
  EXPECT_EQ(s.registro, (Strings{"documento", "menus", "dibuja 0", "ayuda", "deshacer"}));
}

// While Ignorar_Cambio_Propiedad is set, an edit reaches neither the record nor the services, and
// no refill happens. The event leaves the flag set rather than consuming it.
TEST_F(Aplicacion_WGT, IgnorarNoCambiaNada) {
  b.Anade(Widget(W_VALOR));
  Rellena();
  pan.Ignorar_Cambio_Propiedad = true;
  Pon(u"SX", Variant(int32_t{77}));
  // SX keeps the 40 the widget was created with.
  EXPECT_EQ(b.W(1).SX, 40);
  EXPECT_TRUE(s.registro.empty());
  EXPECT_EQ(Rellenos(), 0);
  EXPECT_TRUE(pan.Ignorar_Cambio_Propiedad);

  // A quiet write clears the flag afterwards, also when nothing changed.
  pan.Ignorar_Cambio_Propiedad = false;
  ev.Escribe_Sin_Aviso(b.Fila(u"SY"), Variant(int32_t{55}));
  ev.Escribe_Sin_Aviso(b.Fila(u"SY"), Variant(int32_t{55}));
  EXPECT_FALSE(pan.Ignorar_Cambio_Propiedad);
  // A quiet write changes the row only; SY keeps its initial 20 in the record.
  EXPECT_EQ(b.W(1).SY, 20);
  EXPECT_TRUE(s.registro.empty());
}

// A row added by hand under a key no table knows is treated as a no-op edit. The widget stays
// byte-identical, yet the closing steps still run and one refill follows.
TEST_F(Aplicacion_WGT, ClaveFueraDeLaTabla) {
  b.Anade(Widget(W_VALOR));
  Rellena();
  const Registro_Widget antes = b.W(1);
  // The legend list is emptied first so the refill count below reflects only this event.
  b.leyenda.leyendas.clear();
  zkprop::CPropertyRef ajena = b.rejilla.PropertyGridCore::Properties()->Add(u"Ajena", Variant(int32_t{1}), u"Otras",
                                                                               u"Ajena");
  ev.PropertyValueChanged(ajena);
  // memcmp over the whole record also catches changed text handles, not just the numeric fields.
  EXPECT_EQ(std::memcmp(&antes, &b.W(1), sizeof antes), 0);
  EXPECT_EQ(s.registro, (Strings{"documento", "menus", "dibuja 0", "ayuda", "deshacer"}));
  EXPECT_EQ(Rellenos(), 1);
}

// A rules hook runs inside the SX edit at depth 1. The SY edit it starts is applied completely at
// once: record, one undo snapshot and one redraw. Only the refill waits until the outer edit ends,
// so Rellenos stays 0 inside the hook and is 1 afterwards, with two snapshots in total.
TEST_F(Aplicacion_WGT, EdicionesAnidadas) {
  b.Anade(Widget(W_VALOR));
  Rellena();
  int llamadas = 0;
  ev.Gancho_Reglas = [&](const zkprop::CPropertyRef& p) {
    if (p->Key() != u"SX") return;
    ++llamadas;
    EXPECT_EQ(ev.Profundidad(), 1);
    b.Fila(u"SY")->SetValue(Variant(int32_t{33}));  // applied at once, completely
    EXPECT_EQ(b.W(1).SY, 33);
    EXPECT_EQ(s.Cuenta("deshacer"), 1);
    EXPECT_EQ(s.Cuenta("dibuja"), 1);
    EXPECT_EQ(Rellenos(), 0);
  };
  const zkprop::CPropertyRef sx = b.Fila(u"SX");
  sx->SetValue(Variant(int32_t{90}));
  EXPECT_EQ(llamadas, 1);
  EXPECT_EQ(b.W(1).SX, 90);
  EXPECT_EQ(b.W(1).SY, 33);
  EXPECT_EQ(s.Cuenta("deshacer"), 2);
  EXPECT_EQ(Rellenos(), 1);
  // The SX row fetched before the refill must still answer with its key and new value once the
  // grid has been refilled.
  EXPECT_EQ(sx->Key(), u"SX");
  EXPECT_EQ(sx->Value(), Variant(int32_t{90}));
  EXPECT_EQ(b.Fila(u"SY")->Value(), Variant(int32_t{33}));
  EXPECT_EQ(ev.Profundidad(), 0);

  // A hook that throws: the depth comes back to 0 and the next edit refills.
  ev.Gancho_Reglas = [](const zkprop::CPropertyRef&) { throw std::runtime_error("hook"); };
  // The hook throws out of PropertyValueChanged. The depth counter must still unwind to 0, or the
  // next edit would be treated as nested and never refill.
  EXPECT_THROW(ev.PropertyValueChanged(b.Fila(u"SX")), std::runtime_error);
  EXPECT_EQ(ev.Profundidad(), 0);
  ev.Gancho_Reglas = nullptr;
  b.leyenda.leyendas.clear();
  b.Fila(u"SX")->SetValue(Variant(int32_t{92}));
  EXPECT_EQ(Rellenos(), 1);
  EXPECT_EQ(b.W(1).SX, 92);
}

}  // namespace
}  // namespace pic::prueba_wgt::test_aplicacion_wgt
