// The help: the topic chosen from the focus and what is selected, the page
// file found for a topic and language, the opening with its message when
// there is none, and the packing command's steps around the packing.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "Banco_Principal.h"
#include "Cp1252.h"
#include "HelpOpener.h"
#include "mainwindow/Ayuda.h"
#include "mainwindow/Empaquetado.h"

namespace pic::test_ayuda {
namespace {

namespace fs = std::filesystem;
using prueba::Banco;
using prueba::Escribe;

// Builds an entity with only its type set and every other field left at its default.
Entidad Con_Tipo(int16_t tipo) {
  Entidad e;
  e.Tipo = tipo;
  return e;
}

// Value-initialises the record so that every field except the type is zero.
Registro_Widget Widget_De(int32_t tipo) {
  Registro_Widget w{};
  w.Tipo = tipo;
  return w;
}

// Describes one row of the topic table. The cases show that focus 1 reads Clave_PAN, 2 reads the
// selected entities, 3 reads Clave_WGT and 4 reads the selected widgets, while focus 0 or general
// gives 100.
struct Caso_Ayuda {
  const char* nombre;
  bool general;
  int16_t foco;
  std::vector<int16_t> entidades;  // all selected
  std::vector<int32_t> widgets;    // all selected
  // An empty optional means that no property row is selected.
  std::optional<std::u16string> clave_pan, clave_wgt;
  std::u16string leyenda;
  int16_t base;
  int32_t tema;
};

TEST(Ayuda, TemaSegunFocoYSeleccion) {
  // Mixed types fall back to topic 100, and the same type twice gives that type's topic (9 gives
  // 608). A title in the current language's word for symbol gives 600, the other language's word
  // gives 601, and with nothing selected the title is ignored. Keys are case-exact, so "pos 3"
  // gives 100.
  const std::vector<Caso_Ayuda> casos = {
      {"line and polyline", false, 2, {1, 2}, {}, {}, {}, u"", 10000, 100},
      {"two circles", false, 2, {9, 9}, {}, {}, {}, u"", 10000, 608},
      {"two texts", false, 2, {11, 11}, {}, {}, {}, u"", 10000, 610},
      {"filled cylinder", false, 2, {15, 15}, {}, {}, {}, u"", 10000, 614},
      {"symbol, Spanish title", false, 2, {1, 9}, {}, {}, {}, u"SÍMBOLO", 0, 600},
      {"symbol, English title", false, 2, {1}, {}, {}, {}, u"SYMBOL", 10000, 600},
      {"Spanish title under English", false, 2, {1}, {}, {}, {}, u"SÍMBOLO", 10000, 601},
      {"symbol member alone", false, 2, {4}, {}, {}, {}, u"", 10000, 100},
      {"nothing selected, symbol title", false, 2, {}, {}, {}, {}, u"SYMBOL", 10000, 100},
      {"page row 43a", false, 1, {}, {}, u"43a", {}, u"", 10000, 513},
      {"page row 62a", false, 1, {}, {}, u"62a", {}, u"", 10000, 518},
      {"page row 1a", false, 1, {}, {}, u"1a", {}, u"", 10000, 103},
      {"page row 5a", false, 1, {}, {}, u"5a", {}, u"", 10000, 121},
      {"page category 6a", false, 1, {}, {}, u"6a", {}, u"", 10000, 100},
      {"page row, no selection", false, 1, {}, {}, {}, u"Pos 3", u"", 10000, 100},
      {"widget row Pos 3", false, 3, {}, {}, {}, u"Pos 3", u"", 10000, 135},
      {"widget row Padre", false, 3, {}, {}, {}, u"Padre", u"", 10000, 100},
      {"widget row W", false, 3, {}, {}, {}, u"W", u"", 10000, 127},
      {"widget row ID", false, 3, {}, {}, {}, u"ID", u"", 10000, 127},
      {"widget row Idioma", false, 3, {}, {}, {}, u"Idioma", u"", 10000, 518},
      {"widget row BColor", false, 3, {}, {}, {}, u"BColor", u"", 10000, 103},
      {"widget row in other case", false, 3, {}, {}, {}, u"pos 3", u"", 10000, 100},
      {"two LED bars", false, 4, {}, {7, 7}, {}, {}, u"", 10000, 656},
      {"LED bar and button", false, 4, {}, {7, 4}, {}, {}, u"", 10000, 100},
      {"window", false, 4, {}, {8}, {}, {}, u"", 10000, 100},
      {"no widget", false, 4, {}, {}, {}, {}, u"", 10000, 100},
      {"no focus", false, 0, {9}, {7}, u"43a", u"Pos 3", u"", 10000, 100},
      {"general", true, 2, {9, 9}, {}, u"43a", {}, u"", 10000, 100},
  };
  for (const Caso_Ayuda& c : casos) {
    SCOPED_TRACE(c.nombre);
    Modelo_Pagina modelo;
    Pagina_Widgets widgets;
    // Unselected items of other kinds first: only the selection counts.
    modelo.Lista_Entidades.add(Con_Tipo(3));
    for (int16_t t : c.entidades) {
      modelo.Lista_Entidades.add(Con_Tipo(t));
      // The count after the add is the new item's index counted from 1; for example, the first
      // selected entity is 2.
      modelo.Seleccion_Entidades.add(modelo.Lista_Entidades.count());
    }
    widgets.Lista_Widgets.add(Widget_De(1));
    for (int32_t t : c.widgets) {
      widgets.Lista_Widgets.add(Widget_De(t));
      widgets.Seleccion_Widgets.add(widgets.Lista_Widgets.count());
    }
    Lectura_Ayuda l;
    l.Contexto_Foco = c.foco;
    l.Clave_PAN = c.clave_pan;
    l.Clave_WGT = c.clave_wgt;
    l.Leyenda_Propiedades = c.leyenda;
    EXPECT_EQ(Tema_Ayuda(c.general, l, c.base, modelo, widgets), c.tema);
  }
}

TEST(Ayuda, TablasCompletas) {
  // The four tables give exactly the topics of the help, and nothing else.
  std::set<int32_t> temas;
  // Every int16_t value is swept through both type tables, and the nonzero results are the topics;
  // together they give 21 distinct topics.
  for (int v = INT16_MIN; v <= INT16_MAX; ++v) {
    if (int32_t t = Contexto_Ayuda_Entidad(static_cast<int16_t>(v))) temas.insert(t);
    if (int32_t t = Contexto_Ayuda_Widget(static_cast<int16_t>(v))) temas.insert(t);
  }
  EXPECT_EQ(temas.size(), 21u);
  // Entity 4 and widget 8 have no topic, which matches the fallbacks to 100 in the cases above.
  EXPECT_EQ(Contexto_Ayuda_Entidad(4), 0);
  EXPECT_EQ(Contexto_Ayuda_Widget(8), 0);
  // Each table entry must round-trip through its own lookup, so duplicate keys with different
  // topics would fail here.
  for (const Tema_Clave& c : Tabla_Ayuda_Propiedad_PAN()) {
    EXPECT_EQ(Contexto_Ayuda_Propiedad_PAN(c.clave), c.tema);
    temas.insert(c.tema);
  }
  for (const Tema_Clave& c : Tabla_Ayuda_Propiedad_WGT()) {
    EXPECT_EQ(Contexto_Ayuda_Propiedad_WGT(c.clave), c.tema);
    temas.insert(c.tema);
  }
  for (int32_t t : Temas_Fijos()) temas.insert(t);
  // The union of all four sources is 84 distinct topics; adding, dropping or duplicating a topic
  // anywhere changes this count.
  EXPECT_EQ(temas.size(), 84u);
  // Lookups are exact: case, missing suffix and the empty key all give 0.
  for (const char16_t* k : {u"11a", u"18a", u"50a", u"12a", u"", u"43", u"43A"})
    EXPECT_EQ(Contexto_Ayuda_Propiedad_PAN(k), 0);
  for (const char16_t* k : {u"Tag", u"TxtOn", u"Color normal", u"x", u"3d"})
    EXPECT_EQ(Contexto_Ayuda_Propiedad_WGT(k), 0);
}

// An application over temporary folders with a recording opener and box.
struct Banco_Ayuda : Banco {
  // Members initialise in declaration order, so a and abridor exist before ayuda takes them in its
  // constructor.
  Aplicacion& a;
  px::RecordingHelpOpener abridor;
  px::ScriptedMessageBox caja;
  Ayuda_Principal ayuda;
  // The box and help are plugged in before the help path is computed for the current language.
  Banco_Ayuda() : a(Crea()), ayuda(a, abridor) {
    a.Pon_Caja_Mensajes(&caja);
    a.Pon_Ayuda(&ayuda);
    a.Actualiza_Ruta_Ayuda();
  }
  // The help is unplugged before the members are destroyed, so the application keeps no pointer to
  // a destroyed ayuda.
  ~Banco_Ayuda() { a.Pon_Ayuda(nullptr); }
  // Writes a stub page at base/Help/folder/topic.html.
  void Pagina(const fs::path& base, const char* carpeta, int32_t tema) {
    Escribe(base / "Help" / carpeta / (std::to_string(tema) + ".html"), "<html/>");
  }
  fs::path instalada() const { return tmp.ruta / "share" / "Pictaro15"; }
  // Returns the most recently opened target, or an empty string if nothing was opened.
  std::string Ultima() const { return abridor.opened.empty() ? std::string() : abridor.opened.back(); }
};

TEST(Ayuda, PaginaPorIdiomaYCarpeta) {
  Banco_Ayuda b;
  for (const char* c : {"Pictaro15_Help_ENG", "Pictaro15_Help_SP", "Pictaro15_Help_CHN"}) b.Pagina(b.programa(), c, 608);
  struct Caso {
    int16_t base;
    const char* carpeta;
  };
  // Base 10000 gives English, 0 Spanish and 20000 Chinese, while 30000 has no folder of its own
  // and gets English.
  for (const Caso& c : {Caso{10000, "Pictaro15_Help_ENG"}, Caso{0, "Pictaro15_Help_SP"},
                        Caso{20000, "Pictaro15_Help_CHN"}, Caso{30000, "Pictaro15_Help_ENG"}}) {
    SCOPED_TRACE(c.base);
    b.a.Base_Idioma = c.base;
    // The help path is recomputed after each language change, before the request is made.
    b.a.Actualiza_Ruta_Ayuda();
    b.a.Ayuda().Ayuda_Tema(608);
    EXPECT_EQ(b.Ultima(), (b.programa() / "Help" / c.carpeta / "608.html").string());
    // The window flag is set whenever the opener succeeds.
    EXPECT_TRUE(b.a.Ventana_Ayuda);
  }
  EXPECT_TRUE(b.caja.shown.empty());
}

TEST(Ayuda, CarpetaInstaladaYPaginaGeneral) {
  Banco_Ayuda b;
  // Only in the installed data folder: used.
  b.Pagina(b.instalada(), "Pictaro15_Help_ENG", 608);
  b.a.Ayuda().Ayuda_Tema(608);
  EXPECT_EQ(b.Ultima(), (b.instalada() / "Help/Pictaro15_Help_ENG/608.html").string());
  // Beside the program as well: that one wins.
  b.Pagina(b.programa(), "Pictaro15_Help_ENG", 608);
  b.a.Ayuda().Ayuda_Tema(608);
  EXPECT_EQ(b.Ultima(), (b.programa() / "Help/Pictaro15_Help_ENG/608.html").string());
  // A topic without a page opens the language's contents.
  b.Pagina(b.programa(), "Pictaro15_Help_ENG", 100);
  // Topic 800 has no page, so page 100 of the same folder opens instead.
  b.a.Ayuda().Ayuda_Tema(800);
  EXPECT_EQ(b.Ultima(), (b.programa() / "Help/Pictaro15_Help_ENG/100.html").string());
  EXPECT_TRUE(b.caja.shown.empty());
}

TEST(Ayuda, ArchivoDeAyudaSinCarpeta) {
  Banco_Ayuda b;
  // A single help file sits in Help with no folder; once the path is refreshed, topic 610 opens
  // that file itself.
  Escribe(b.programa() / "Help" / "Pictaro15_Help_ENG.chm", "x");
  b.a.Actualiza_Ruta_Ayuda();
  b.a.Ayuda().Ayuda_Tema(610);
  EXPECT_EQ(b.Ultima(), (b.programa() / "Help/Pictaro15_Help_ENG.chm").string());
  EXPECT_TRUE(b.a.Ventana_Ayuda);
}

TEST(Ayuda, SinAyudaMensaje33) {
  {
    Banco_Ayuda b;
    b.a.Ventana_Ayuda = true;
    // Neither a page nor contents exist, so nothing opens, the window flag drops from true to
    // false, and message 33 is shown once.
    b.a.Ayuda().Ayuda_Tema(800);
    EXPECT_TRUE(b.abridor.opened.empty());
    EXPECT_FALSE(b.a.Ventana_Ayuda);
    ASSERT_EQ(b.caja.shown.size(), 1u);
    EXPECT_EQ(b.caja.shown[0].prompt, u"Help file not found");
    EXPECT_EQ(b.caja.shown[0].style, 16);
    EXPECT_EQ(b.caja.shown[0].title, u"PICTARO 15");
  }
  {
    // The desktop refuses the page.
    Banco_Ayuda b;
    b.Pagina(b.programa(), "Pictaro15_Help_ENG", 800);
    // The page exists this time, but the opener reports failure; that is treated like a missing
    // file.
    b.abridor.result = false;
    b.a.Ayuda().Ayuda_Tema(800);
    EXPECT_EQ(b.Ultima(), (b.programa() / "Help/Pictaro15_Help_ENG/800.html").string());
    EXPECT_FALSE(b.a.Ventana_Ayuda);
    ASSERT_EQ(b.caja.shown.size(), 1u);
    EXPECT_EQ(b.caja.shown[0].prompt, u"Help file not found");
    // The editor goes on: the next request opens.
    b.abridor.result = true;
    b.a.Ayuda().Ayuda_Tema(800);
    EXPECT_TRUE(b.a.Ventana_Ayuda);
    // Still one message: a successful request adds none.
    EXPECT_EQ(b.caja.shown.size(), 1u);
  }
}

TEST(Ayuda, MuestraAyudaAbreElTemaDelContexto) {
  Banco_Ayuda b;
  b.Pagina(b.programa(), "Pictaro15_Help_ENG", 513);
  Lectura_Ayuda l;
  l.Contexto_Foco = 1;
  l.Clave_PAN = u"43a";
  // Focus 1 with key 43a resolves to topic 513, so Muestra_Ayuda opens that page.
  Muestra_Ayuda(b.a, false, l);
  EXPECT_EQ(b.Ultima(), (b.programa() / "Help/Pictaro15_Help_ENG/513.html").string());
}

// The window's side of the packing, recorded in order.
struct Ventana_Registro : Ventana_Empaquetado, Controles_Principal, Servicios_Empaquetado {
  // Each overridden call appends a label, so the test can compare the exact order across all three
  // interfaces.
  std::vector<std::string> pasos;
  bool falla = false;
  void TimerEMP(bool a) override { pasos.push_back(a ? "timer on" : "timer off"); }
  void Bloquea(bool b) override { pasos.push_back(b ? "lock" : "unlock"); }
  void Muestra_Aviso(bool v) override { pasos.push_back(v ? "show" : "hide"); }
  void Refresca_Rejillas() override { pasos.push_back("refresh"); }
  void Texto_Aviso_Empaquetado(std::u16string_view t) override { pasos.push_back("text " + px::utf16_to_utf8(t)); }
  void Empaqueta_Pantalla() override {
    pasos.push_back("pack");
    // With falla set, the pack step throws after it is recorded.
    if (falla) throw std::runtime_error("packing failed");
  }
};

TEST(Empaquetado, PasosDelComando) {
  // Both runs expect the same nine steps, so hide, timer off, unlock and refresh still run when
  // packing throws, before the exception leaves Comando_Empaquetar.
  for (const bool falla : {false, true}) {
    SCOPED_TRACE(falla);
    Banco b;
    Aplicacion& a = b.Crea();
    Ventana_Registro v;
    v.falla = falla;
    a.Pon_Controles(&v);
    a.Pon_Empaquetado(&v);
    a.Base_Idioma = 0;
    if (falla)
      EXPECT_THROW(Comando_Empaquetar(a, v), std::runtime_error);
    else
      Comando_Empaquetar(a, v);
    // The pending drawing is cancelled exactly once, before packing.
    EXPECT_EQ(b.vecinos.llamadas, std::vector<std::string>{"Cancela_Dibujo_Pendiente"});
    // The notice text is Spanish because Base_Idioma is 0.
    const std::vector<std::string> esperado = {"timer on", "text Empaquetado de archivos", "lock", "show", "pack",
                                               "hide",     "timer off",                     "unlock", "refresh"};
    EXPECT_EQ(v.pasos, esperado);
    // Unplugged before v is destroyed at the end of the iteration, so no pointer to it outlives
    // the loop body.
    a.Pon_Controles(nullptr);
    a.Pon_Empaquetado(nullptr);
  }
}

TEST(Empaquetado, AnimacionSinFotogramaCero) {
  int16_t f = 0;
  std::vector<int16_t> vistos;
  // The frame is advanced in place and the new frame is returned: from 0 it runs 1 to 18, then
  // wraps to 1 and never shows 0, so the 21st call returns 3.
  for (int i = 0; i < 20; ++i) vistos.push_back(Paso_Animacion_Empaquetado(f));
  std::vector<int16_t> esperado;
  for (int16_t i = 1; i <= 18; ++i) esperado.push_back(i);
  esperado.push_back(1);
  esperado.push_back(2);
  EXPECT_EQ(vistos, esperado);
  EXPECT_EQ(Paso_Animacion_Empaquetado(f), 3);
}

}  // namespace
}  // namespace pic::test_ayuda
