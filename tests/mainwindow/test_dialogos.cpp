// The options and rotation-angle dialogs without windows (key filter, field
// limits, load, accept checks), the colour-usage check, and the four
// commands' steps around their dialogs.
#include <gtest/gtest.h>

#include <algorithm>

#include "Banco_Principal.h"
#include "mainwindow/Dialogos.h"
#include "page/Operaciones.h"

namespace pic::test_dialogos {
namespace {

using prueba::Banco;

// Status bar whose grid visibility each test sets directly; coordinates are never reported as
// forced and coordinate text is dropped.
struct Barra : Barra_Estado {
  bool rejilla = false;
  bool Rejilla_Visible() const override { return rejilla; }
  bool Coordenadas_Forzadas() const override { return false; }
  void Texto_Coordenadas(std::u16string_view) override {}
};

// A fresh application in page mode with an empty page as the undo base.
struct Banco_Dialogos : Banco {
  Aplicacion& a;
  Barra barra;
  px::ScriptedMessageBox caja;
  Banco_Dialogos() : a(Crea()) {
    // Messages go to a scripted box, so tests can read what was shown and with which style.
    a.Pon_Caja_Mensajes(&caja);
    a.servicios().estado = &barra;
    a.Ruta_Documento = u"PAN";
    a.Activa_Lienzo(Clase_Lienzo::PicPAN);
    Nueva_Pantalla(a.ctx(), a.PicPAN);
    a.Guarda_Deshacer(true, false);
    // Setup itself calls neighbours; clearing the log leaves only the calls made by the code under
    // test.
    vecinos.llamadas.clear();
  }
  // A mark on the page canvas that any redraw paints over.
  void Marca_Lienzo() { a.PicPAN.c.PSet(3, 3, 0x123456); }
  // A redraw is detected by pixel (3,3) no longer holding the colour Marca_Lienzo wrote there.
  bool Redibujado() const { return a.PicPAN.c.Point(3, 3) != 0x123456; }
  uint32_t Paleta(int i) const { return a.Colores_Paleta[static_cast<size_t>(i)]; }
};

TEST(Dialogos, FiltroDeTeclas) {
  using T = Tecla_Dialogo;
  const struct {
    char16_t c;
    char16_t sep;
    bool menos;
    std::size_t longitud;
    T esperado;
  } casos[] = {
      {u'7', u'.', false, 3, T::Pasa},      {u'7', u'.', false, 4, T::Descarta},  // fourth digit of three
      {8, u'.', false, 9, T::Pasa},         {13, u'.', false, 9, T::Acepta},     // backspace, Enter always
      {u'a', u'.', false, 1, T::Descarta},  {u'-', u'.', false, 1, T::Descarta},
      {u'-', u'.', true, 1, T::Pasa},       {u'.', u'.', false, 2, T::Pasa},
      {u',', u',', false, 2, T::Pasa},      {u'.', u',', false, 2, T::Descarta},  // only the locale's separator
      {3, u'.', false, 1, T::Descarta},     {22, u'.', false, 1, T::Descarta},    // Ctrl+C, Ctrl+V
      {u' ', u'.', false, 1, T::Descarta},  {u'e', u'.', false, 1, T::Descarta},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(static_cast<int>(c.c));
    // The last argument, 3, is the digit limit: at length 3 a digit still passes and at 4 it is
    // dropped. Backspace and Enter are exempt, '-' passes only when negatives are allowed, and of
    // '.' and ',' only the given separator passes.
    EXPECT_EQ(Filtra_Tecla(c.c, c.sep, c.menos, c.longitud, 3), c.esperado);
  }
}

TEST(Dialogos, CambioLimitaRejillaYEscala) {
  const struct {
    const char16_t* texto;
    char16_t sep;
    int32_t tope;
    std::optional<std::u16string> esperado;
  } casos[] = {
      {u"350", u'.', 300, u"300"},    {u"35", u'.', 300, std::nullopt}, {u"150", u'.', 300, std::nullopt},
      {u"300.5", u'.', 300, std::nullopt},  // 300.5 rounds to the even 300
      {u"301", u'.', 300, u"300"},    {u"", u'.', 300, std::nullopt},   {u"-", u'.', 300, std::nullopt},
      {u"1500", u'.', 1000, u"1000"}, {u"1000,6", u',', 1000, u"1000"}, {u"1000.6", u',', 1000, std::nullopt},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.texto, c.texto + std::char_traits<char16_t>::length(c.texto)));
    // A replacement comes back only when the rounded value exceeds the cap: "1000,6" with ','
    // rounds to 1001 and becomes "1000", while "300.5" rounds to the even 300 and stays. Empty
    // text, a lone '-' or the wrong separator give no value.
    EXPECT_EQ(Limita_Texto(c.texto, c.sep, c.tope), c.esperado);
  }
}

TEST(Dialogos, CargaFormateaLaEscalaConElSeparador) {
  Banco_Dialogos b;
  b.a.Tamano_Rejilla = 16;
  b.a.Sensibilidad_Ayudas = 2;
  b.a.Factor_Escala = 2;
  // Scale is loaded with three decimals and the regional separator, read at each load, so changing
  // the separator after setup changes the next result.
  Campos_Opciones c = Carga_Options(b.a);
  EXPECT_EQ(c.Text1, u"16");
  EXPECT_EQ(c.Text2, u"2.000");
  EXPECT_EQ(c.Slider1, 2);
  EXPECT_EQ(c.Colores, 0);
  EXPECT_TRUE(c.Habilita_16);
  b.regional.separador = u',';
  EXPECT_EQ(Carga_Options(b.a).Text2, u"2,000");
  b.a.Factor_Escala = 1000;
  EXPECT_EQ(Carga_Options(b.a).Text2, u"1000,000");
}

// "16" stays enabled only while every colour of the document is one of the
// first sixteen palette entries (or the mode is 16 colours already).
TEST(Dialogos, UsoDeLaPaleta32EnPaginaYWidgets) {
  Banco_Dialogos b;
  // Mode 1 is the one where the sixteen-colour option depends on palette use; mode 0 keeps it
  // enabled even while a colour beyond the sixteenth is in use.
  b.a.Modo_Colores = 1;
  Pagina& p = b.a.modelo.Registro_Pagina_PAN;
  p.Color_Fondo = b.Paleta(1);
  p.Color = b.Paleta(15);
  p.Color_Relleno = b.Paleta(0);
  EXPECT_FALSE(Uso_paleta_32(b.a));
  EXPECT_TRUE(Carga_Options(b.a).Habilita_16);
  p.Color_Relleno = b.Paleta(20);
  EXPECT_TRUE(Uso_paleta_32(b.a));
  EXPECT_FALSE(Carga_Options(b.a).Habilita_16);
  b.a.Modo_Colores = 0;
  EXPECT_TRUE(Carga_Options(b.a).Habilita_16);
  // Reset to a low entry so the page no longer counts and the entity checks below decide alone.
  p.Color_Relleno = b.Paleta(3);

  b.a.Modo_Colores = 1;
  Entidad e;
  e.Tipo = 1;
  e.Color = b.Paleta(2);
  e.Color_Relleno = b.Paleta(2);
  b.a.modelo.Lista_Entidades.add(e);
  EXPECT_FALSE(Uso_paleta_32(b.a));
  // The entity added above is read back at index 1.
  b.a.modelo.Lista_Entidades[1].Color = b.Paleta(31);
  EXPECT_TRUE(Uso_paleta_32(b.a));

  // Widget mode looks at the widget page only.
  b.a.Activa_Lienzo(Clase_Lienzo::PicDWG);
  Pagina_Widgets& w = b.a.widgets;
  auto colores_16 = [&](Registro_Widget& r) {
    r.BColor = r.BColorAct = r.FColor = r.FColorAct = r.ColorSombra = static_cast<int32_t>(b.Paleta(4));
    for (int i = 0; i < 5; ++i) r.Color[i] = static_cast<int32_t>(b.Paleta(5));
  };
  colores_16(w.Registro_Pagina_WGD);
  EXPECT_FALSE(Uso_paleta_32(b.a));
  // A LED bar whose colours all lie in the first sixteen entries keeps the answer false.
  Registro_Widget barra{};
  colores_16(barra);
  barra.Tipo = W_BARRA_LEDS;
  w.Lista_Widgets.add(barra);
  EXPECT_FALSE(Uso_paleta_32(b.a));
  // Each of the six colour fields, set alone to entry 20, is enough to report use of the wider
  // palette and disable the sixteen-colour option.
  for (int campo = 0; campo < 6; ++campo) {
    SCOPED_TRACE(campo);
    Registro_Widget& r = w.Lista_Widgets[1];
    colores_16(r);
    int32_t* destinos[] = {&r.BColor, &r.BColorAct, &r.FColor, &r.FColorAct, &r.ColorSombra, &r.Color[2]};
    *destinos[campo] = static_cast<int32_t>(b.Paleta(20));
    EXPECT_TRUE(Uso_paleta_32(b.a));
    EXPECT_FALSE(Carga_Options(b.a).Habilita_16);
  }
  // Zone colours of a widget that is not a LED bar are not its colours.
  w.Lista_Widgets[1].Tipo = W_VALOR;
  EXPECT_FALSE(Uso_paleta_32(b.a));
  // Entry 16 is the first beyond the sixteen, so the widget page record alone turns the answer
  // true.
  w.Registro_Pagina_WGD.BColor = static_cast<int32_t>(b.Paleta(16));
  EXPECT_TRUE(Uso_paleta_32(b.a));
}

// The accept checks in order: the field that fails takes the focus and
// nothing is stored.
TEST(Dialogos, AceptarOpcionesCompruebaEnOrden) {
  const struct {
    const char16_t* rejilla;
    const char16_t* escala;
    Foco_Opciones foco;
  } casos[] = {
      {u"", u"2", Foco_Opciones::Text1},     {u"1", u"2", Foco_Opciones::Text1},
      {u"301", u"2", Foco_Opciones::Text1},  {u"1.5", u"0.5", Foco_Opciones::Text2},  // 1.5 rounds to 2
      {u"20", u"", Foco_Opciones::Text2},    {u"20", u"0.5", Foco_Opciones::Text2},
      {u"20", u"2,5", Foco_Opciones::Text2}, {u"x", u"x", Foco_Opciones::Text1},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.rejilla, c.rejilla + std::char_traits<char16_t>::length(c.rejilla)) + " / " +
                 std::string(c.escala, c.escala + std::char_traits<char16_t>::length(c.escala)));
    Banco_Dialogos b;
    Campos_Opciones f = Carga_Options(b.a);
    f.Text1 = c.rejilla;
    f.Text2 = c.escala;
    f.Slider1 = 2;
    // Checks run grid first, then scale. "1.5" rounds to 2 and passes the grid check, so its case
    // fails on the scale "0.5"; "2,5" fails because the default separator is '.', and "x"/"x"
    // stops at the grid.
    const Resultado_Options r = Acepta_Options(b.a, f);
    EXPECT_FALSE(r.Cierra);
    EXPECT_EQ(r.Foco, c.foco);
    // A failed accept leaves the stored grid size and sensitivity at their defaults and calls no
    // neighbour.
    EXPECT_EQ(b.a.Tamano_Rejilla, kRejillaDefecto);
    EXPECT_EQ(b.a.Sensibilidad_Ayudas, kSensibilidadDefecto);
    EXPECT_TRUE(b.vecinos.llamadas.empty());
  }
}

TEST(Dialogos, EscalaPorEncimaDe1000SeCorrigeYUnSegundoAceptarLaGuarda) {
  Banco_Dialogos b;
  Campos_Opciones f = Carga_Options(b.a);
  f.Text2 = u"1500";
  // The first accept rewrites the field to "1000", keeps the dialog open and leaves the scale
  // unchanged; the second accept stores that value.
  Resultado_Options r = Acepta_Options(b.a, f);
  EXPECT_FALSE(r.Cierra);
  EXPECT_EQ(f.Text2, u"1000");
  EXPECT_EQ(b.a.Factor_Escala, kEscalaDefecto);
  r = Acepta_Options(b.a, f);
  EXPECT_TRUE(r.Cierra);
  EXPECT_EQ(b.a.Factor_Escala, 1000.0f);
}

TEST(Dialogos, AceptarOpcionesGuardaYLaSalidaLoEscribe) {
  for (char16_t sep : {u'.', u','}) {
    Banco_Dialogos b;
    b.regional.separador = sep;
    Campos_Opciones f = Carga_Options(b.a);
    f.Text1 = u"20";
    f.Text2 = sep == u'.' ? u"2.5" : u"2,5";
    f.Slider1 = 2;
    f.Colores = 1;
    ASSERT_TRUE(Acepta_Options(b.a, f).Cierra);
    EXPECT_EQ(b.a.Tamano_Rejilla, 20);
    EXPECT_EQ(b.a.Factor_Escala, 2.5f);
    EXPECT_EQ(b.a.Sensibilidad_Ayudas, 2);
    EXPECT_EQ(b.a.Modo_Colores, 1);
    // Only the colour mode changed from its loaded 0, and that brings exactly one palette setup
    // call.
    EXPECT_EQ(b.vecinos.llamadas, std::vector<std::string>{"Configura_Paleta"});
    // Settings are written back with the scale in the regional separator, as the two expected
    // Scale lines show.
    ASSERT_TRUE(b.a.Actualiza_registro());
    const std::string ini = prueba::Lee(b.ajustes());
    for (const std::string linea : {"Reg=20", sep == u'.' ? "Scale=2.5" : "Scale=2,5", "HelpDraw=2", "NCol=1"})
      EXPECT_NE(ini.find(linea), std::string::npos) << linea << "\n" << ini;
  }
}

// The command around the dialog: a grid change redraws, refills and
// refreshes only while the grid is shown; a colour change redraws once more
// keeping the XOR drawings.
TEST(Dialogos, ComandoOpcionesRedibujaLoQueCambia) {
  // Sixteen counts as the unchanged grid size here. A grid change with the grid shown redraws,
  // refills properties and refreshes the menus once; a colour change adds a further widget redraw,
  // Dibuja_WGD(1), whether or not the grid changed.
  const struct {
    bool rejilla_visible;
    int16_t rejilla;
    int16_t colores;
    std::vector<std::string> llamadas_widgets;
    int menus;
  } casos[] = {
      {true, 20, 0, {"Cancela_Dibujo_Pendiente", "Dibuja_WGD(0)", "Gestiona_Propiedades_WGT"}, 1},
      {false, 20, 0, {"Cancela_Dibujo_Pendiente"}, 0},
      {true, 16, 0, {"Cancela_Dibujo_Pendiente"}, 0},
      {true, 20, 1, {"Cancela_Dibujo_Pendiente", "Dibuja_WGD(0)", "Gestiona_Propiedades_WGT", "Dibuja_WGD(1)"}, 1},
      {false, 16, 1, {"Cancela_Dibujo_Pendiente", "Dibuja_WGD(1)"}, 0},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::to_string(c.rejilla) + " " + std::to_string(c.colores) + " " +
                 std::to_string(c.rejilla_visible));
    // Widget mode: the calls tell the redraws apart.
    {
      Banco_Dialogos b;
      b.a.Activa_Lienzo(Clase_Lienzo::PicDWG);
      b.barra.rejilla = c.rejilla_visible;
      // The lambda runs in place of the dialog, setting what an accepted dialog would store.
      Comando_Opciones(b.a, [&] {
        b.a.Tamano_Rejilla = c.rejilla;
        b.a.Modo_Colores = c.colores;
      });
      EXPECT_EQ(b.vecinos.llamadas, c.llamadas_widgets);
      EXPECT_EQ(b.controles.menus_actualizados, c.menus);
      if (c.menus) {
        EXPECT_EQ(b.controles.ultimo_lienzo, Clase_Lienzo::PicDWG);
      }
    }
    // Page mode: the page canvas is redrawn and the page grid refilled.
    {
      Banco_Dialogos b;
      b.barra.rejilla = c.rejilla_visible;
      b.Marca_Lienzo();
      Comando_Opciones(b.a, [&] {
        b.a.Tamano_Rejilla = c.rejilla;
        b.a.Modo_Colores = c.colores;
      });
      // Example: grid 20 hidden with colour mode 1 is redrawn because of the colours, yet refills
      // the page properties zero times.
      const bool rejilla = c.rejilla != 16 && c.rejilla_visible;
      EXPECT_EQ(b.Redibujado(), rejilla || c.colores != 0);
      EXPECT_EQ(std::count(b.vecinos.llamadas.begin(), b.vecinos.llamadas.end(), "Gestiona_Propiedades_PAN(0)"),
                rejilla ? 1 : 0);
      EXPECT_EQ(b.controles.menus_actualizados, c.menus);
    }
  }
  // Cancel: nothing changes, nothing is redrawn.
  Banco_Dialogos b;
  b.barra.rejilla = true;
  b.Marca_Lienzo();
  // An empty callback changes nothing, so only the pending drawing is ended.
  Comando_Opciones(b.a, [] {});
  EXPECT_FALSE(b.Redibujado());
  EXPECT_EQ(b.vecinos.llamadas, std::vector<std::string>{"Cancela_Dibujo_Pendiente"});
}

TEST(Dialogos, AceptarRotacion) {
  using R = Resultado_Rotar;
  const struct {
    const char16_t* texto;
    char16_t sep;
    bool horario;
    R::Accion accion;
    std::optional<float> angulo;
  } casos[] = {
      {u"45", u'.', true, R::Cierra, -45.0f},        {u"45", u'.', false, R::Cierra, 45.0f},
      {u"-10.5", u'.', false, R::Cierra, -10.5f},    {u"-10,5", u',', true, R::Cierra, 10.5f},
      {u"359.999", u'.', false, R::Cierra, 360.0f},  {u"12.345", u'.', false, R::Cierra, 12.35f},
      {u"0.125", u'.', false, R::Cierra, 0.12f},     // an exact half goes to the even neighbour
      {u"", u'.', true, R::Cierra, std::nullopt},    {u"-", u'.', true, R::Mensaje, std::nullopt},
      {u"1.2.3", u'.', true, R::Mensaje, std::nullopt}, {u"10.5", u',', true, R::Mensaje, std::nullopt},
      {u"360", u'.', true, R::Mensaje_Y_Cero, std::nullopt}, {u"-360", u'.', false, R::Mensaje_Y_Cero, std::nullopt},
      {u"1e9", u'.', false, R::Mensaje_Y_Cero, std::nullopt},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.texto, c.texto + std::char_traits<char16_t>::length(c.texto)));
    // Clockwise turns the sign, so "45" clockwise gives -45 and "-10,5" clockwise gives 10.5.
    // Angles round to two decimals: 359.999 becomes 360 and is accepted, 0.125 goes to the even
    // 0.12. Empty text closes with no angle, malformed text shows a message, and typed magnitudes
    // of 360 or more, or "1e9", show a message and zero the field.
    const R r = Acepta_frmRotar(c.texto, c.sep, c.horario);
    EXPECT_EQ(r.accion, c.accion);
    EXPECT_EQ(r.angulo, c.angulo);
  }
}

TEST(Dialogos, ComandoPersonalizadoGiraRedibujaYGuardaUnaInstantanea) {
  Banco_Dialogos b;
  b.Marca_Lienzo();
  bool mostrado = false;
  // The pending drawing is ended before the dialog is shown; an angle then turns the selection,
  // refills page properties, redraws and records an undo snapshot.
  Comando_Personalizado(b.a, [&]() -> std::optional<float> {
    // The drawing in progress has already been ended.
    EXPECT_EQ(b.vecinos.llamadas, std::vector<std::string>{"Cancela_Dibujo_Pendiente"});
    mostrado = true;
    return -45.0f;
  });
  EXPECT_TRUE(mostrado);
  EXPECT_EQ(b.vecinos.llamadas, (std::vector<std::string>{"Cancela_Dibujo_Pendiente", "Gira_Seleccion(6,-45)",
                                                           "Gestiona_Propiedades_PAN(0)"}));
  EXPECT_TRUE(b.Redibujado());
  EXPECT_TRUE(b.a.Deshacer_Habilitado());

  // No angle: nothing turns, nothing is recorded.
  Banco_Dialogos n;
  n.Marca_Lienzo();
  Comando_Personalizado(n.a, [] { return std::optional<float>{}; });
  EXPECT_EQ(n.vecinos.llamadas, std::vector<std::string>{"Cancela_Dibujo_Pendiente"});
  EXPECT_FALSE(n.Redibujado());
  EXPECT_FALSE(n.a.Deshacer_Habilitado());

  // A turn the page cannot hold is refused: nothing redrawn or recorded.
  Banco_Dialogos r;
  r.Marca_Lienzo();
  // With the transform refused, the turn is attempted but nothing after it happens.
  r.vecinos.transforma = false;
  Comando_Personalizado(r.a, [] { return std::optional<float>{30.0f}; });
  EXPECT_EQ(r.vecinos.llamadas, (std::vector<std::string>{"Cancela_Dibujo_Pendiente", "Gira_Seleccion(6,30)"}));
  EXPECT_FALSE(r.Redibujado());
  EXPECT_FALSE(r.a.Deshacer_Habilitado());
}

TEST(Dialogos, AcercaDeTerminaElDibujoAntes) {
  Banco_Dialogos b;
  // The About dialog also runs only after the pending drawing has ended.
  Comando_AcercaDe(b.a, [&] { b.vecinos.llamadas.push_back("frmAcerca"); });
  EXPECT_EQ(b.vecinos.llamadas, (std::vector<std::string>{"Cancela_Dibujo_Pendiente", "frmAcerca"}));
}

TEST(Dialogos, CalculadoraArrancaUnaSolaMientrasCorre) {
  Banco_Dialogos b;
  b.a.Ruta_Calculadora = "/usr/bin/calc";
  px::ScriptedProcessLauncher l;
  Estado_Calculadora e;
  // The launcher hands out ids from 1000: a second call while 1000 runs starts nothing, and after
  // it ends the next start gets 1001. Each of the three calls ends the pending drawing first.
  Comando_Calculadora(b.a, e, l);
  EXPECT_EQ(l.started, std::vector<std::string>{"/usr/bin/calc"});
  EXPECT_EQ(e.Proceso_Calculadora, 1000);
  Comando_Calculadora(b.a, e, l);  // still runs: none started
  EXPECT_EQ(l.started.size(), 1u);
  l.end(1000);
  Comando_Calculadora(b.a, e, l);
  EXPECT_EQ(l.started.size(), 2u);
  EXPECT_EQ(e.Proceso_Calculadora, 1001);
  EXPECT_TRUE(b.caja.shown.empty());
  EXPECT_EQ(std::count(b.vecinos.llamadas.begin(), b.vecinos.llamadas.end(), "Cancela_Dibujo_Pendiente"), 3);
}

TEST(Dialogos, CalculadoraQueNoArrancaMuestraElMensaje32) {
  Banco_Dialogos b;
  b.a.Base_Idioma = 10000;
  b.a.Ruta_Calculadora = "/usr/bin/calc";
  px::ScriptedProcessLauncher l;
  // An id of 0 means the start failed: the message comes from the language base and the stored
  // process stays 0.
  l.ids = {0};
  Estado_Calculadora e;
  Comando_Calculadora(b.a, e, l);
  ASSERT_EQ(b.caja.shown.size(), 1u);
  EXPECT_EQ(b.caja.shown[0].prompt, u"Error accesing Windows calculator");
  EXPECT_EQ(b.caja.shown[0].style, 16);
  EXPECT_EQ(e.Proceso_Calculadora, 0);
  // After an ended calculator, a failed start is tried once more before the
  // message.
  l.ids = {1, 0, 0};
  Comando_Calculadora(b.a, e, l);
  l.end(1);
  Comando_Calculadora(b.a, e, l);
  EXPECT_EQ(l.started.size(), 4u);
  EXPECT_EQ(b.caja.shown.size(), 2u);
}

}  // namespace
}  // namespace pic::test_dialogos
