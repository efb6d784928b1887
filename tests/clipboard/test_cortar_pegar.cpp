// Cut, copy and paste of entities and widgets between two editors over one
// in-memory clipboard and one data folder, and the symbol tool's choice of a
// symbol file.
#include <gtest/gtest.h>

#include <cstring>
#include <deque>

#include "Banco_Principal.h"
#include "Clipboard.h"
#include "Cp1252.h"
#include "MessageBoxHost.h"
#include "clipboard/Cortar_Pegar.h"
#include "documents/Documentos.h"
#include "clipboard/Insercion_Simbolo.h"
#include "clipboard/Intercambio_Portapapeles.h"
#include "mainwindow/Vida_Principal.h"
#include "page/Marco.h"
#include "page/Operaciones.h"
#include "page/Puntos_Ayuda.h"
#include "px15/Px15.h"
#include "px15/Resultados.h"
#include "render/Contornos.h"
#include "widgets/Pagina_Widgets.h"

namespace pic::test_cortar_pegar {
namespace {

using prueba::Banco;
using prueba::Lee;
namespace fs = std::filesystem;

// Reads a text handle through sysstr_chars and sysstr_length; handle 0 gives an empty string, so
// the tests compare an absent text and an empty one alike.
std::u16string Texto(uint32_t h) { return h ? std::u16string(sysstr_chars(h), sysstr_length(h)) : std::u16string(); }

// The neighbours of one editor: the canvas editing's delete and clear of the
// selection work on the model as the real ones do; the tool choices are
// recorded.
struct Vecinos : prueba::Vecinos {
  // Set by the Editor constructor before any override can run; Borra_Seleccion dereferences it.
  Aplicacion* app = nullptr;
  std::vector<bool> mantener;  // Mantener_Seleccion at each widget tool choice
  // Counts calls of Gestiona_Propiedades_WGT; the widget cut test resets it to 0 and expects 1
  // afterwards.
  int grid_wgt = 0;
  // Removes the selected entities, empties the selection, marks the document unsaved and stores an
  // undo snapshot, so a cut through this neighbour changes the page the way CortarYDeshacer relies
  // on to undo it.
  void Borra_Seleccion() override {
    llamadas.push_back("Borra_Seleccion");
    // Takes the selection count, so it must run before the selection is cleared on the next line.
    Borra_Entidades(app->modelo, app->modelo.Seleccion_Entidades.count(), app->edicion);
    app->modelo.Seleccion_Entidades.clear();
    app->Documento_Guardado(false);
    app->Guarda_Deshacer(false, false);
  }
  // Only recorded; the paste step expects this call in the list after Cancela_Dibujo_Pendiente.
  void Retira_Seleccion() override { llamadas.push_back("Retira_Seleccion"); }
  // Records the index and the application's Mantener_Seleccion flag at the moment of the call;
  // PegarCajasDeBotones expects true during the paste and false once it ends.
  void OptWidget_Click(int16_t i) override {
    llamadas.push_back("OptWidget_Click(" + std::to_string(i) + ")");
    mantener.push_back(app->Mantener_Seleccion);
  }
  void Gestiona_Propiedades_WGT() override { ++grid_wgt; }
};

// Records each drawing tool choice as "tool,flag", so a paste or a failed symbol insertion can be
// checked as the sequence {"0,true"}.
struct Ventana : prueba::Ventana {
  std::vector<std::string> herramientas;
  void OptDibujo_Click(int16_t h, bool m) override {
    herramientas.push_back(std::to_string(h) + (m ? ",true" : ",false"));
  }
};

// One editor: the application, its neighbours, its clipboard, its buffers'
// exchange and its commands.
struct Editor {
  // Held by pointer because the neighbours and the window keep raw pointers to this object, and pp
  // and cp are built on it.
  std::unique_ptr<Aplicacion> app;
  prueba::Controles controles;
  Vecinos vecinos;
  Ventana ventana;
  // This editor's side of the board; A and B are built on the same board, so they share one
  // clipboard.
  px::MemoryClipboard sistema;
  std::unique_ptr<Portapapeles_Principal> pp;
  // Built last, from the application and the clipboard exchange; the constructor creates it after
  // pp is fully set up.
  std::unique_ptr<Cortar_Pegar> cp;

  // Wires the controls, the four neighbour roles and the window into the application, then builds
  // the exchange, registers its formats, joins the viewer under `id` (1 for A, 2 for B) and
  // creates the command object.
  Editor(const Entorno& e, std::shared_ptr<px::MemoryClipboard::Board> tablero, Ventana_Portapapeles id)
      : app(std::make_unique<Aplicacion>(e)), sistema(std::move(tablero)) {
    app->Pon_Controles(&controles);
    vecinos.app = app.get();
    ventana.app = app.get();
    app->Pon_Edicion_Lienzo(&vecinos);
    app->Pon_Propiedades_Entidad(&vecinos);
    app->Pon_Modelo_Widgets(&vecinos);
    app->Pon_Edicion_Widgets(&vecinos);
    app->servicios().ventana = &ventana;
    pp = std::make_unique<Portapapeles_Principal>(*app, sistema);
    // Formats are registered before the viewer is joined and before any command can publish in
    // them.
    pp->Registra_Formatos();
    pp->Une_Visor(id);
    cp = std::make_unique<Cortar_Pegar>(*app, *pp);
    // A first undo snapshot of the empty page; RecargaVacia shows it does not, together with a
    // copy, yet enable undo.
    app->Guarda_Deshacer(true, false);
  }
  Aplicacion& a() { return *app; }
  // Lists are indexed from 1: the tests read the first record as [1].
  px::List1<Entidad>& lista() { return app->modelo.Lista_Entidades; }
  // Selects records `indices` of the active canvas, nothing else.
  void Selecciona(std::initializer_list<int32_t> indices) {
    // Chooses the widget list or the entity list by the active canvas, as the commands do.
    if (app->Modo_Widgets()) {
      auto& p = app->widgets;
      // Every record is cleared first, so only the given indices stay marked; -1 marks a selected
      // record, 0 an unselected one.
      for (auto& w : p.Lista_Widgets) w.Seleccionado = 0;
      p.Seleccion_Widgets.clear();
      // The comma expression both marks the record and adds its index to the selection list.
      for (int32_t i : indices) p.Lista_Widgets[i].Seleccionado = -1, p.Seleccion_Widgets.add(i);
    } else {
      for (auto& e : lista()) e.Seleccionada = 0;
      app->modelo.Seleccion_Entidades.clear();
      for (int32_t i : indices) lista()[i].Seleccionada = -1, app->modelo.Seleccion_Entidades.add(i);
    }
  }
  // ASSERT inside a void helper only leaves the helper, not the test; the message names the
  // command that failed.
  void Ejecuta(const char* comando) { ASSERT_TRUE(app->Comandos.Ejecuta(comando)) << comando; }
};

// Two editors over one shared board and one temporary folder, so a transfer file written by one is
// the file the other reads.
struct Cortar_Pegar_Dos : ::testing::Test {
  prueba::Carpeta_Temporal tmp;
  // Shared by both editors; the tests call deliver on it before the other editor pastes.
  std::shared_ptr<px::MemoryClipboard::Board> tablero = std::make_shared<px::MemoryClipboard::Board>();
  Entorno entorno() const {
    Entorno e;
    // The program and data folders are the same temporary folder.
    e.Carpeta_Programa = e.Carpeta_Datos = tmp.ruta;
    e.Archivo_Ajustes = tmp.ruta / "Pictaro15.ini";
    return e;
  }
  // Members are built in declaration order, so tmp and tablero exist before A and B are
  // constructed from them.
  Editor A{entorno(), tablero, 1};
  Editor B{entorno(), tablero, 2};
  // Reads a file of the shared folder as raw bytes for whole-file comparison.
  std::string Archivo(const char* nombre) const { return Lee(tmp.ruta / nombre); }
};

// A record of Tipo 1 with the two given points, group 300, both colours set to the same value and
// an explicitly empty text.
Entidad Linea(int16_t x0, int16_t y0, int16_t x1, int16_t y1) {
  Entidad e;
  e.Tipo = 1;
  e.Color = e.Color_Relleno = 0x00FFFFFF;
  e.Puntos[0] = {x0, y0};
  e.Puntos[1] = {x1, y1};
  e.Grupo = 300;
  e.pon_texto(u"");
  return e;
}

// A filled cylinder as the page holds it, from its axis corners and width.
void Agrega_Cilindro(Aplicacion& app, int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t w) {
  // Built in the editor's drawing scratch record, reset first so nothing of an earlier drawing is
  // carried over.
  Entidad& d = app.edicion.Entidad_Dibujo;
  d = Entidad();
  d.Tipo = 15;
  d.Grupo = 300;
  Dibuja_Cilindro(d, x1, y1, x2, y2, w, true, true, nullptr, app.vista);
  Marco_Desde_Cilindro(d, app.edicion);
  // On an empty page this one call leaves two records, which CilindroRellenoYSimbolos asserts.
  Agrega_Entidad(app.modelo, app.edicion, nullptr, 0);
}

using Par = std::pair<int16_t, int16_t>;
// Point k of a record as an (X, Y) pair, so points compare in one EXPECT.
Par P(const Registro_Entidad& e, int k) { return {e.Puntos[k].X, e.Puntos[k].Y}; }

// ---- entities ------------------------------------------------------------------------

TEST_F(Cortar_Pegar_Dos, UnaLineaPasoAPasoEntreDosEditores) {
  A.lista().add(Linea(100, 100, 200, 100));
  A.Selecciona({1});
  A.Ejecuta("mnuCopiar");
  // The page is as it was; the buffer is one step on, published as 11a lays it out.
  EXPECT_EQ(A.lista().count(), 1);
  EXPECT_EQ(P(A.lista()[1], 0), (Par{100, 100}));
  // The expected transfer file: 4224 zero bytes with a few fields written at fixed offsets;
  // comparing the whole file makes any other byte change fail.
  std::string esperado(4224, '\0');
  auto pon = [&](size_t off, std::string_view b) { esperado.replace(off, b.size(), b); };
  pon(2112, std::string("\x01\x00", 2));
  pon(2116, std::string("\xFF\xFF\xFF\x00", 4));
  pon(2120, std::string("\xFF\xFF\xFF\x00", 4));
  pon(2124, std::string("\x6A\x00\x6A\x00", 4));
  pon(2128, std::string("\xCE\x00\x6A\x00", 4));
  pon(4198, "\xFF\xFF");
  pon(4208, std::string("\x2C\x01", 2));
  EXPECT_EQ(Archivo(kArchivoTransferenciaPAN), esperado);
  // A copy first cancels any pending drawing.
  EXPECT_EQ(A.vecinos.llamadas.front(), "Cancela_Dibujo_Pendiente");
  EXPECT_TRUE(A.a().Documento_Guardado()) << "copy leaves the document as saved";

  A.vecinos.llamadas.clear();
  A.Ejecuta("mnuPegar");
  ASSERT_EQ(A.lista().count(), 2);
  EXPECT_EQ(P(A.lista()[2], 0), (Par{106, 106}));
  EXPECT_EQ(P(A.lista()[2], 1), (Par{206, 106}));
  EXPECT_EQ(A.lista()[1].Seleccionada, 0);
  EXPECT_EQ(A.lista()[2].Seleccionada, -1);
  ASSERT_EQ(A.a().modelo.Seleccion_Entidades.count(), 1);
  EXPECT_EQ(A.a().modelo.Seleccion_Entidades[1], 2);
  EXPECT_EQ(A.ventana.herramientas, std::vector<std::string>{"0,true"});
  EXPECT_EQ(A.vecinos.llamadas, (std::vector<std::string>{"Cancela_Dibujo_Pendiente", "Retira_Seleccion",
                                                           "Gestiona_Propiedades_PAN(0)"}));
  EXPECT_FALSE(A.a().Documento_Guardado());
  // The drawing scratch record is left unselected by the paste.
  EXPECT_EQ(A.a().edicion.Entidad_Dibujo.Seleccionada, 0);

  A.Ejecuta("mnuPegar");
  EXPECT_EQ(P(A.lista()[3], 0), (Par{112, 112}));
  // Hands the board's content to B, whose paste reads A's buffer: 112 plus 6 gives 118.
  tablero->deliver();
  B.Ejecuta("mnuPegar");
  ASSERT_EQ(B.lista().count(), 1);
  EXPECT_EQ(P(B.lista()[1], 0), (Par{118, 118}));
  EXPECT_EQ(P(B.lista()[1], 1), (Par{218, 118}));
  // Hands B's advanced buffer back to A: 118 plus 6 gives 124.
  tablero->deliver();
  A.Ejecuta("mnuPegar");
  EXPECT_EQ(P(A.lista()[4], 0), (Par{124, 124}));
  EXPECT_EQ(P(A.lista()[4], 1), (Par{224, 124}));
  // One snapshot per paste: undo takes the last paste away.
  A.a().Deshacer_cambio();
  EXPECT_EQ(A.lista().count(), 3);
}

// The off-page and out-of-range tests of the paste step: which buffers the
// next paste refuses.
TEST_F(Cortar_Pegar_Dos, PegadoBloqueadoFueraDePagina) {
  // A Tipo 3 record whose checked points are Lista_Puntos 3 and 4 and Puntos 1; the cases vary
  // them to find which ones off the page block the paste.
  auto arco = [](int32_t x3, int32_t y3, int32_t x4, int32_t y4, int16_t p1x, int16_t p1y) {
    Entidad e;
    e.Tipo = 3;
    e.Grupo = 300;
    e.Lista_Puntos[1] = {300, 300};
    e.Lista_Puntos[3] = {x3, y3};
    e.Lista_Puntos[4] = {x4, y4};
    e.Puntos[1] = {p1x, p1y};
    e.Ultimo_Punto = 5;
    return e;
  };
  // A Tipo 2 record lying past the page in both axes; its case expects no block.
  auto polilinea = [] {
    Entidad e;
    e.Tipo = 2;
    e.Grupo = 300;
    e.Lista_Puntos[0] = {700, 700};
    e.Lista_Puntos[1] = {900, 800};
    e.Ultimo_Punto = 1;
    return e;
  };
  struct Caso {
    const char* nombre;
    Entidad e;
    bool bloquea;
  };
  const Caso casos[] = {
      {"line lands at 636..638", Linea(630, 630, 632, 632), true},
      {"only y off the page", Linea(4, 630, 6, 632), false},
      {"polyline beyond the page", polilinea(), false},
      {"arc x off the page", arco(634, 10, 694, 20, 100, 100), true},
      {"arc y off, P1 inside", arco(10, 634, 20, 694, 100, 100), false},
      {"arc y off, P1 x only off", arco(10, 634, 20, 694, 700, 100), false},
      {"arc y off, P1 off", arco(10, 634, 20, 694, 700, 640), true},
      {"line past 32767", Linea(32762, 0, 100, 0), true},
  };
  // Each case starts from a one-record page, so the copy holds only that case's record and decides
  // Pegado_Bloqueado from it alone.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    A.lista().clear();
    A.lista().add(c.e);
    A.Selecciona({1});
    A.Ejecuta("mnuCopiar");
    EXPECT_EQ(A.cp->Pegado_Bloqueado, c.bloquea);
    A.Ejecuta("mnuPegar");
    EXPECT_EQ(A.lista().count(), c.bloquea ? 1 : 2);
  }
  // Out of range: the buffer stays where it was; nothing wraps.
  EXPECT_EQ(A.a().Portapapeles_Entidades[1].Puntos[0].X, 32762);
  // The last case was blocked, so its single record is all that remains.
  EXPECT_EQ(A.lista().count(), 1);

  // The refusal outlives a reload of the buffers and ends at the next copy.
  B.lista().add(Linea(10, 10, 20, 20));
  B.Selecciona({1});
  B.Ejecuta("mnuCopiar");
  tablero->deliver();
  EXPECT_EQ(A.a().Portapapeles_Entidades[1].Puntos[0].X, 16);
  A.Ejecuta("mnuPegar");
  EXPECT_EQ(A.lista().count(), 1);
  // Replaces the record in place; the selection left by the last case is still {1}, so the next
  // copy takes this in-range line.
  A.lista()[1] = Linea(1, 1, 2, 2);
  A.Ejecuta("mnuCopiar");
  // A fresh copy clears the refusal and the paste adds a record again.
  EXPECT_FALSE(A.cp->Pegado_Bloqueado);
  A.Ejecuta("mnuPegar");
  EXPECT_EQ(A.lista().count(), 2);
  // Copy and cut with nothing selected leave the buffer alone.
  A.Selecciona({});
  // Byte-for-byte snapshot used to show that neither command with an empty selection rewrites the
  // file.
  const std::string antes = Archivo(kArchivoTransferenciaPAN);
  A.Ejecuta("mnuCortar");
  A.Ejecuta("mnuCopiar");
  EXPECT_EQ(Archivo(kArchivoTransferenciaPAN), antes);
}

// Both cylinder records pasted together come back as a pair with sizes 1 and 2, and their outline
// moved by the same six units.
TEST_F(Cortar_Pegar_Dos, CilindroRellenoYSimbolos) {
  Agrega_Cilindro(A.a(), 100, 100, 200, 160, 24);
  ASSERT_EQ(A.lista().count(), 2);
  // Values taken before the paste, to compare the pasted records against.
  const Entidad c1 = A.lista()[1], c2 = A.lista()[2];
  A.Selecciona({1, 2});
  A.Ejecuta("mnuCopiar");
  EXPECT_EQ(A.a().Portapapeles_Entidades.count(), 2);
  A.Ejecuta("mnuPegar");
  ASSERT_EQ(A.lista().count(), 4);
  const Entidad& n1 = A.lista()[3];
  const Entidad& n2 = A.lista()[4];
  EXPECT_EQ(n1.Tipo, 15);
  EXPECT_EQ(n1.Tamano, 1);
  EXPECT_EQ(n2.Tipo, 15);
  EXPECT_EQ(n2.Tamano, 2);
  // Checks that records 3 and 4 form one cylinder pair.
  EXPECT_TRUE(Par_Cilindro(A.lista(), 3));
  EXPECT_EQ(A.a().modelo.Seleccion_Entidades.count(), 2);
  // One cylinder, the same outline six units on.
  for (int k = 0; k <= 100; ++k) {
    EXPECT_EQ(n2.Lista_Puntos[k].X, c2.Lista_Puntos[k].X + 6) << k;
    EXPECT_EQ(n2.Lista_Puntos[k].Y, c2.Lista_Puntos[k].Y + 6) << k;
  }
  EXPECT_EQ(P(n1, 0).first, P(c1, 0).first + 6);

  // The same pair ending an inserted symbol: the mark stays on the body and
  // two pastes stay two runs; the insertion point moves with the geometry.
  A.lista().clear();
  A.lista().add(Linea(10, 10, 50, 10));
  Agrega_Cilindro(A.a(), 100, 100, 200, 160, 24);
  // The line and both cylinder parts form group 7 with insertion point (40, 50); only the third
  // record carries the end mark.
  for (int i = 1; i <= 3; ++i) {
    A.lista()[i].Grupo = 7;
    A.lista()[i].Insercion_X = 40;
    A.lista()[i].Insercion_Y = 50;
  }
  A.lista()[3].Fin_Grupo = -1;
  A.Selecciona({1, 2, 3});
  A.Ejecuta("mnuCopiar");
  A.Ejecuta("mnuPegar");
  A.Ejecuta("mnuPegar");
  ASSERT_EQ(A.lista().count(), 9);
  // The end mark stays on every third record, so each paste is its own run; the insertion point
  // steps by six per paste, X 40, 46, 52 and Y 50, 56, 62.
  const int16_t fin[] = {0, 0, -1, 0, 0, -1, 0, 0, -1};
  const int16_t ins[] = {40, 40, 40, 46, 46, 46, 52, 52, 52};
  for (int i = 1; i <= 9; ++i) {
    EXPECT_EQ(A.lista()[i].Fin_Grupo != 0, fin[i - 1] != 0) << i;
    EXPECT_EQ(A.lista()[i].Insercion_X, ins[i - 1]) << i;
    EXPECT_EQ(A.lista()[i].Insercion_Y, ins[i - 1] + 10) << i;
  }
}

// A filled cylinder whose outline cannot be built again (no width) is moved
// as it is and pasted as its two records, never split into stray points.
TEST_F(Cortar_Pegar_Dos, CilindroSinContorno) {
  // The body's 101 outline points are then collapsed onto (150, 130), so no width can be
  // recovered.
  Agrega_Cilindro(A.a(), 100, 100, 200, 160, 24);
  Entidad& cuerpo = A.lista()[2];
  for (int k = 0; k <= 100; ++k) cuerpo.Lista_Puntos[k] = {150, 130};
  const Entidad c1 = A.lista()[1], c2 = A.lista()[2];
  A.Selecciona({1, 2});
  A.Ejecuta("mnuCopiar");
  A.Ejecuta("mnuPegar");
  ASSERT_EQ(A.lista().count(), 4);
  const Entidad& n1 = A.lista()[3];
  const Entidad& n2 = A.lista()[4];
  EXPECT_EQ(n1.Tamano, 1);
  EXPECT_EQ(n2.Tamano, 2);
  for (int k = 0; k <= 52; ++k) EXPECT_EQ(n1.Lista_Puntos[k].X, c1.Lista_Puntos[k].X + 6) << k;
  for (int k : {254, 255}) EXPECT_EQ(n1.Lista_Puntos[k].Y, c1.Lista_Puntos[k].Y + 6) << k;
  // The collapsed outline is moved point by point: 150 plus 6 gives 156.
  for (int k = 0; k <= 100; ++k) EXPECT_EQ(n2.Lista_Puntos[k].X, 156) << k;
  // The four corner points of the body move with it.
  for (int k = 0; k < 4; ++k) EXPECT_EQ(P(n2, k).second, P(c2, k).second + 6) << k;
}

// A first part without its partner is never read past the buffer's end nor
// split: its points move as they are.
TEST(Cortar_Pegar, ParteSolaDeCilindro) {
  Estado_Edicion ed;
  Estado_Vista vista;
  px::List1<Entidad> buffer;
  Entidad e;
  e.Tipo = 15;
  e.Tamano = 1;
  e.Grupo = 300;
  e.Ultimo_Punto = 52;
  // Entry k holds (k, 2k), so a moved entry shows by its value: entry 52 reads 58, entry 53 stays
  // 53, and entry 255's Y, 510, becomes 516.
  for (int k = 0; k < 256; ++k) e.Lista_Puntos[k] = {k, 2 * k};
  e.Puntos[0] = {1, 2};
  e.Puntos[2] = {30, 40};
  buffer.add(e);
  EXPECT_EQ(Avanza_Entidades(buffer, ed, vista), Avance_Pegado::Hecho);
  ASSERT_EQ(buffer.count(), 1);
  EXPECT_EQ(buffer[1].Lista_Puntos[52].X, 58);
  EXPECT_EQ(buffer[1].Lista_Puntos[53].X, 53) << "unused entries stay";
  EXPECT_EQ(buffer[1].Lista_Puntos[255].Y, 516);
  EXPECT_EQ(P(buffer[1], 2), (Par{36, 46}));
}

TEST_F(Cortar_Pegar_Dos, CortarYDeshacer) {
  A.lista().add(Linea(10, 10, 20, 20));
  A.lista().add(Linea(30, 30, 40, 40));
  // Snapshot of the two-line page that the undo after the cut returns to.
  A.a().Guarda_Deshacer(false, false);
  A.Selecciona({2});
  A.Ejecuta("mnuCortar");
  ASSERT_EQ(A.lista().count(), 1);
  EXPECT_FALSE(A.a().Documento_Guardado());
  EXPECT_EQ(A.a().Portapapeles_Entidades.count(), 1);
  // The buffer holds the cut line one step on: 30 plus 6 gives 36.
  EXPECT_EQ(P(A.a().Portapapeles_Entidades[1], 0).first, 36);
  A.a().Deshacer_cambio();
  ASSERT_EQ(A.lista().count(), 2);
  EXPECT_EQ(P(A.lista()[2], 0).first, 30);
}

// With the clipboard held by another editor every command completes here and
// publishes nothing.
TEST_F(Cortar_Pegar_Dos, PortapapelesOcupado) {
  A.lista().add(Linea(10, 10, 20, 20));
  A.Selecciona({1});
  // The board reports itself held by another program: the commands still act locally, but no
  // transfer file is written and no format is published.
  tablero->held_elsewhere = true;
  A.Ejecuta("mnuCopiar");
  A.Ejecuta("mnuPegar");
  EXPECT_EQ(A.lista().count(), 2);
  // The local buffer still advanced: 10 plus 6 gives 16.
  EXPECT_EQ(P(A.lista()[2], 0).first, 16);
  A.Ejecuta("mnuCortar");
  EXPECT_EQ(A.lista().count(), 1);
  EXPECT_FALSE(fs::exists(tmp.ruta / kArchivoTransferenciaPAN));
  EXPECT_FALSE(A.sistema.has_format(A.pp->Formato_Portapapeles_PAN));
  // Resets the flag on the shared board.
  tablero->held_elsewhere = false;
}

// A damaged transfer file announced by another program: the paste's reload
// leaves nothing, and the page stays as it was.
TEST_F(Cortar_Pegar_Dos, RecargaVacia) {
  A.lista().add(Linea(10, 10, 20, 20));
  A.Selecciona({1});
  A.Ejecuta("mnuCopiar");
  ASSERT_EQ(A.a().Portapapeles_Entidades.count(), 1);
  // Damages the transfer file, then puts an announcement in the PAN format's mime type on the
  // board, as another program would.
  prueba::Escribe(tmp.ruta / kArchivoTransferenciaPAN, "dañado");
  tablero->replace({{A.sistema.mime_of(A.pp->Formato_Portapapeles_PAN), std::string("1\0", 2)}});
  // No undo yet, so the check after the paste shows the paste took no snapshot.
  ASSERT_FALSE(A.a().Deshacer_Habilitado());
  A.Ejecuta("mnuPegar");
  // The reload emptied the buffer, the paste added nothing and chose no tool.
  EXPECT_EQ(A.a().Portapapeles_Entidades.count(), 0);
  EXPECT_EQ(A.lista().count(), 1);
  EXPECT_FALSE(A.a().Deshacer_Habilitado()) << "no snapshot";
  EXPECT_TRUE(A.a().Documento_Guardado());
  EXPECT_TRUE(A.ventana.herramientas.empty());
}

// ---- widgets ------------------------------------------------------------------------------

Registro_Widget Widget(int32_t tipo, int16_t id, int16_t padre = 0) {
  Registro_Widget w{};
  w.Tipo = tipo;
  w.ID = id;
  w.Padre = padre;
  w.X = 100;
  w.Y = 50;
  w.SX = 60;
  w.SY = 20;
  return w;
}

void Pon_Widgets(Editor& ed, std::vector<Registro_Widget> ws) {
  // Switches to the PicDWG canvas before filling it, so Selecciona and the commands work on the
  // widget list.
  ed.a().Activa_Lienzo(Clase_Lienzo::PicDWG);
  ed.a().widgets.Vacia_Lista();
  // The list receives Copia_Widget results; the local records' texts are released afterwards with
  // Libera_Textos.
  for (const auto& w : ws) ed.a().widgets.Lista_Widgets.add(Copia_Widget(w));
  for (auto& w : ws) Libera_Textos(w);
}

TEST_F(Cortar_Pegar_Dos, CopiarWidgetPoneTag) {
  Pon_Widgets(A, {Widget(W_VALOR, 3)});
  A.Selecciona({1});
  A.Ejecuta("mnuCopiar");
  // A copy gives the widget a Tag of 30 NUL characters and leaves the document saved.
  EXPECT_EQ(Texto(A.a().widgets.Lista_Widgets[1].Tag), std::u16string(30, u'\0'));
  EXPECT_TRUE(A.a().Documento_Guardado());
  std::string esperado(290, '\0');
  // Offsets are counted from byte 130 of the 290-byte expected file.
  auto pon = [&](size_t off, std::string_view b) { esperado.replace(130 + off, b.size(), b); };
  pon(34, std::string("\x03\x00", 2));
  pon(58, std::string("\x73\0\0\0", 4));
  pon(62, std::string("\x41\0\0\0", 4));
  pon(104, std::string("\x3C\0\0\0", 4));
  pon(108, std::string("\x14\0\0\0", 4));
  pon(116, "\xFF\xFF");
  pon(120, std::string("\x1E\x00", 2));
  pon(156, std::string("\x03\x00", 2));
  EXPECT_EQ(Archivo(kArchivoTransferenciaWGD), esperado);

  // Cut: no Tag step; the page loses the widget, one Undo brings it back.
  Pon_Widgets(A, {Widget(W_VALOR, 3)});
  A.a().Guarda_Deshacer(false, false);
  A.Selecciona({1});
  A.vecinos.grid_wgt = 0;
  // Set to a non-zero value so the check after the cut shows the cut reset it to 0.
  A.controles.etiquetas = 7;
  A.Ejecuta("mnuCortar");
  // The cut's transfer file is 260 bytes, 30 fewer than the copy's 290.
  EXPECT_EQ(Archivo(kArchivoTransferenciaWGD).size(), 260u);
  EXPECT_EQ(A.a().widgets.Lista_Widgets.count(), 0);
  EXPECT_EQ(A.controles.etiquetas, 0);
  EXPECT_EQ(A.vecinos.grid_wgt, 1);
  EXPECT_FALSE(A.a().Documento_Guardado());
  // One undo restores the widget with its ID 3.
  A.a().Deshacer_cambio();
  ASSERT_EQ(A.a().widgets.Lista_Widgets.count(), 1);
  EXPECT_EQ(A.a().widgets.Lista_Widgets[1].ID, 3);
}

TEST_F(Cortar_Pegar_Dos, PegarCajasDeBotones) {
  // Boxes 5 and 1 with their buttons, the selection listing box 5, box 1,
  // then the buttons; cut from a page holding nothing else.
  Pon_Widgets(A, {Widget(W_CAJA_BOTONES, 5), Widget(W_CAJA_BOTONES, 1), Widget(W_BOTON, 2, 5), Widget(W_BOTON, 3, 5),
                  Widget(W_BOTON, 4, 1), Widget(W_BOTON, 6, 1)});
  A.Selecciona({1, 2, 3, 4, 5, 6});
  A.Ejecuta("mnuCortar");
  EXPECT_EQ(A.a().widgets.Lista_Widgets.count(), 0);
  // With this path, per PadresYAdaptacion, top-level widgets get Padre 0.
  A.a().Ruta_Documento = u"WGD";
  A.Ejecuta("mnuPegar");
  const auto& l = A.a().widgets.Lista_Widgets;
  ASSERT_EQ(l.count(), 6);
  // IDs are renumbered 1 to 6 in list order: box 5 becomes 1 and box 1 becomes 2, and each
  // button's Padre follows its box's new ID, giving 1, 1, 2, 2.
  const int16_t ids[] = {1, 2, 3, 4, 5, 6};
  const int16_t padres[] = {0, 0, 1, 1, 2, 2};
  for (int i = 1; i <= 6; ++i) {
    EXPECT_EQ(l[i].ID, ids[i - 1]) << i;
    EXPECT_EQ(l[i].Padre, padres[i - 1]) << i;
    // Every pasted widget moves by 15: 100 to 115 and 50 to 65.
    EXPECT_EQ(l[i].X, 115) << i;
    EXPECT_EQ(l[i].Y, 65) << i;
    EXPECT_EQ(l[i].Seleccionado, -1) << i;
  }
  EXPECT_EQ(A.a().widgets.Seleccion_Widgets.count(), 6);
  EXPECT_EQ(A.controles.etiquetas, 6);
  // The widget tool is chosen once during the paste, with Mantener_Seleccion true at that moment
  // and false once the paste ends.
  EXPECT_EQ(A.vecinos.mantener, std::vector<bool>{true});
  EXPECT_FALSE(A.a().Mantener_Seleccion);
  EXPECT_EQ(A.a().widgets.Plantilla_Widget.Seleccionado, 0);

  // A button pasted alone keeps its box.
  Pon_Widgets(A, {Widget(W_CAJA_BOTONES, 1), Widget(W_BOTON, 2, 1), Widget(W_BOTON, 3, 9)});
  A.Selecciona({3});
  A.Ejecuta("mnuCopiar");
  A.Ejecuta("mnuPegar");
  EXPECT_EQ(A.a().widgets.Lista_Widgets[4].Padre, 9);
  EXPECT_EQ(A.a().widgets.Lista_Widgets[4].ID, 4);
}

// The page number given to pasted widgets, and the adaptation to the kind of
// page they land on.
TEST_F(Cortar_Pegar_Dos, PadresYAdaptacion) {
  struct Caso {
    const char16_t* ruta;
    bool modo_int;
    int16_t padre;
  };
  // The first widget's Padre comes from the document path: a numeric file name gives its number
  // (012 gives 12), "WGD", a non-numeric name and 300 give 0, and INT mode keeps 7; the second
  // widget keeps 7 in every case.
  for (const Caso& c : {Caso{u"/p/012.wgd", false, 12}, Caso{u"WGD", false, 0}, Caso{u"/p/abc.wgd", false, 0},
                        Caso{u"/p/300.wgd", false, 0}, Caso{u"/p/012.def", true, 7}}) {
    SCOPED_TRACE(px::utf16_to_utf8(c.ruta));
    A.a().Modo_INT(c.modo_int);
    Pon_Widgets(A, {Widget(W_VALOR, 3, 7), Widget(W_BOTON, 4, 7)});
    A.a().Ruta_Documento = c.ruta;
    A.Selecciona({1, 2});
    A.Ejecuta("mnuCopiar");
    A.Ejecuta("mnuPegar");
    const auto& l = A.a().widgets.Lista_Widgets;
    ASSERT_EQ(l.count(), 4);
    EXPECT_EQ(l[3].Padre, c.padre);
    EXPECT_EQ(l[4].Padre, 7);
  }
  A.a().Modo_INT(false);

  struct Adapta {
    int32_t tipo;
    bool modo_int;
    const char16_t* texto;
    const char16_t* esperado;
    int32_t grafico;
  };
  // Expected adaptations: button texts 300 and a zero-padded 257 become "1" while 256 and "3x"
  // stay; outside INT mode a single value is padded to ten fields; in INT mode ten fields with
  // only the first set reduce to it, while "1;0" with Grafico 2, "a b" and "12" stay.
  const Adapta casos[] = {
      {W_BOTON, false, u"300", u"1", 0},
      {W_BOTON, false, u"256", u"256", 0},
      {W_BOTON, false, u"00000000000000000000257", u"1", 0},
      {W_BOTON, false, u"3x", u"3x", 0},
      {W_MULTIESTATICO, false, u"999", u"999;0;0;0;0;0;0;0;0;0", 0},
      {W_MULTIESTATICO, false, u"1;2", u"1;2", 0},
      {W_MULTIESTATICO, true, u"1;0;0;0;0;0;0;0;0;0", u"1", 0},
      {W_MULTIESTATICO, true, u"1;0", u"1;0", 2},
      {W_MULTIESTATICO, true, u"a b", u"a b", 0},
      {W_MULTIESTATICO, true, u"12", u"12", 0},
  };
  for (const Adapta& c : casos) {
    SCOPED_TRACE(px::utf16_to_utf8(c.texto));
    Registro_Widget w = Widget(c.tipo, 1);
    w.Grafico = c.grafico;
    // All three flags start at -1, so the checks show which ones the adaptation resets: Disabled
    // and Tabstop become 0 outside INT mode and stay -1 in it.
    w.Disabled = w.Notify = w.Tabstop = -1;
    Asigna_Texto(w.NTexto, c.texto);
    Asigna_Texto(w.NTextoOn, c.texto);
    Actualiza_propiedades_pegado(w, c.modo_int);
    EXPECT_EQ(Texto(w.NTexto), c.esperado);
    if (c.tipo == W_BOTON) {
      EXPECT_EQ(Texto(w.NTextoOn), c.esperado);
    }
    EXPECT_EQ(w.Disabled, c.modo_int ? -1 : 0);
    EXPECT_EQ(w.Tabstop, c.modo_int ? -1 : 0);
    // Outside INT mode the Tag becomes 30 NUL characters; in INT mode it is empty.
    EXPECT_EQ(Texto(w.Tag), c.modo_int ? u"" : std::u16string(30, u'\0'));
    Libera_Textos(w);
  }
  // Formato 0 becomes 8; any other value tested, here 3, stays.
  for (int32_t formato : {0, 3}) {
    Registro_Widget w = Widget(W_VALOR, 1);
    w.Formato = formato;
    Actualiza_propiedades_pegado(w, false);
    EXPECT_EQ(w.Formato, formato == 0 ? 8 : 3);
    Libera_Textos(w);
  }
}

// ---- symbol insertion ------------------------------------------------------------------

struct Selector : Servicios_Selector_Simbolo {
  // Answers handed out in order, one per picker call.
  std::deque<std::u16string> respuestas;
  std::vector<fs::path> carpetas;
  // Checks both flags on each call and records the folder the picker opened in.
  std::u16string frmDialogo(bool estatico, bool pictaro, const fs::path& ruta, std::u16string_view) override {
    EXPECT_TRUE(estatico);
    EXPECT_TRUE(pictaro);
    carpetas.push_back(ruta);
    // Once the answers run out the picker returns an empty answer, which the tests use as Cancel.
    if (respuestas.empty()) return {};
    auto r = respuestas.front();
    respuestas.pop_front();
    return r;
  }
};

struct Insercion : ::testing::Test {
  Banco banco;
  // Created by the bank; the members below are built in declaration order and depend on it.
  Aplicacion& app = banco.Crea();
  Ventana ventana;
  px::ScriptedMessageBox caja;
  Selector selector;
  Ventana_Sin_Pantalla pantalla;
  Vida_Principal vida{app, pantalla, Linea_Comandos{}};
  Servicios_Apertura apertura;
  Documentos docs{app, vida, pantalla, apertura};
  // The symbol folder, a subfolder of the bank's temporary folder, created in SetUp.
  fs::path trabajo = banco.tmp.ruta / "b";

  void SetUp() override {
    ventana.app = &app;
    app.servicios().ventana = &ventana;
    app.Pon_Caja_Mensajes(&caja);
    app.Pon_Selector_Simbolo(&selector);
    app.Ruta_Trabajo = trabajo;
    fs::create_directories(trabajo);
  }
  // Clears the application's pointer to the fixture's selector at the end of each test.
  void TearDown() override { app.Pon_Selector_Simbolo(nullptr); }
  // A symbol file of `n` lines written by the page codec.
  void Simbolo(const char* nombre, int n, int16_t modelo = 0) {
    // Index 0 is left unused, so records 1 to n are passed from r.data() + 1; point 1 of record i
    // has X = 10 * i.
    std::vector<Registro_Entidad> r(static_cast<size_t>(n) + 1, Registro_Entidad{});
    for (int i = 1; i <= n; ++i) {
      r[static_cast<size_t>(i)].Tipo = 1;
      r[static_cast<size_t>(i)].Grupo = 300;
      r[static_cast<size_t>(i)].Puntos[1] = {static_cast<int16_t>(10 * i), 5};
    }
    Registro_Pagina_PAN pag{};
    int16_t cuenta = static_cast<int16_t>(n);
    const std::string ruta = (trabajo / nombre).string();
    // Codifica_Pantalla must return 1; `modelo` is passed by pointer, and LecturaDelSimbolo passes
    // 1 for its 32-colour symbol.
    ASSERT_EQ(Codifica_Pantalla(ruta.c_str(), "SIM", r.data() + 1, &cuenta, &pag, 0, &modelo), 1);
  }
  // Maps each shown prompt back to one of the codes 22, 25, 30 and 64 by composing that message
  // and comparing prompts; 25 is composed with "SIM" as its argument; the order follows the order
  // shown.
  std::vector<int16_t> Mensajes() const {
    std::vector<int16_t> m;
    for (const auto& r : caja.shown)
      for (int16_t c : {22, 25, 30, 64})
        if (r.prompt == Compone_Mensaje(c, c == 25 ? u"SIM" : u"", {}, {}, app.Base_Idioma).prompt) m.push_back(c);
    return m;
  }
};

TEST_F(Insercion, CancelarYRespuestasNoValidas) {
  // Cancel and each invalid number end alike: false, Simbolo_No_Insertado set and the tool 0
  // chosen with true.
  for (const char16_t* r : {u"", u"256", u"x", u"-1", u"1000"}) {
    SCOPED_TRACE(px::utf16_to_utf8(r));
    ventana.herramientas.clear();
    selector.respuestas = {r};
    EXPECT_FALSE(Insertar_simbolo(app));
    EXPECT_TRUE(app.Simbolo_No_Insertado);
    EXPECT_EQ(ventana.herramientas, std::vector<std::string>{"0,true"});
  }
  // The picker opens in the work folder.
  EXPECT_EQ(selector.carpetas.front(), trabajo);
  // Symbol 9 does not exist: a failure ends the same way.
  selector.respuestas = {u"9"};
  EXPECT_FALSE(Insertar_simbolo(app));
  // A missing symbol file fails without any message box.
  EXPECT_TRUE(caja.shown.empty());
}

TEST_F(Insercion, LecturaDelSimbolo) {
  // Symbol 0 reads 000.SIM, also when stored in small letters.
  for (const char* nombre : {"000.SIM", "000.sim"}) {
    SCOPED_TRACE(nombre);
    fs::remove_all(trabajo);
    fs::create_directories(trabajo);
    Simbolo(nombre, 3);
    selector.respuestas = {u"0"};
    // Set beforehand, so its being false afterwards shows a successful insertion clears it.
    app.Simbolo_No_Insertado = true;
    EXPECT_TRUE(Insertar_simbolo(app));
    EXPECT_FALSE(app.Simbolo_No_Insertado);
    EXPECT_FALSE(app.Error_Carga);
    // All three lines reach both the symbol list and its copy.
    EXPECT_EQ(app.modelo.Lista_Simbolo.count(), 3);
    EXPECT_EQ(app.modelo.Copia_Simbolo.count(), 3);
    EXPECT_TRUE(ventana.herramientas.empty());
  }
  // A 32-colour symbol in a 16-colour editor: message 64, select tool.
  Simbolo("004.SIM", 1, 1);
  app.Modo_Colores = 0;
  selector.respuestas = {u"4"};
  EXPECT_FALSE(Insertar_simbolo(app));
  EXPECT_FALSE(app.Error_Carga) << "cleared after a failed reading";
  EXPECT_EQ(Mensajes(), std::vector<int16_t>{64});
  EXPECT_EQ(ventana.herramientas, std::vector<std::string>{"0,true"});
  // A missing linked symbol: message 25 from the reading.
  docs.codecs.Decodifica_Pantalla = [](const char*, const char*, Registro_Entidad*, int16_t* n, Registro_Pagina_PAN*,
                                       int16_t, int16_t*) -> int32_t {
    *n = 0;
    return px15::Res_Simbolo_No_Cargado;
  };
  selector.respuestas = {u"4"};
  EXPECT_FALSE(Insertar_simbolo(app));
  EXPECT_EQ(Mensajes(), (std::vector<int16_t>{64, 25}));
  EXPECT_TRUE(app.Simbolo_No_Insertado);
}

TEST_F(Insercion, AnidadoYVacio) {
  Simbolo("005.SIM", 2);
  // A document that is the chosen symbol itself, in either letter case, gives message 30 and
  // reopens the picker, whose empty second answer cancels.
  for (const char16_t* doc : {u"/a/005.SIM", u"/a/005.sim"}) {
    SCOPED_TRACE(px::utf16_to_utf8(doc));
    caja.shown.clear();
    selector.carpetas.clear();
    app.Ruta_Documento = doc;
    selector.respuestas = {u"5", u""};
    EXPECT_FALSE(Insertar_simbolo(app));
    EXPECT_EQ(Mensajes(), std::vector<int16_t>{30});
    EXPECT_EQ(selector.carpetas.size(), 2u);
  }
  // Another symbol number, or a page of that number, is read.
  for (const char16_t* doc : {u"/a/006.SIM", u"/a/005.PAN", u"SIM"}) {
    app.Ruta_Documento = doc;
    selector.respuestas = {u"5"};
    EXPECT_TRUE(Insertar_simbolo(app)) << px::utf16_to_utf8(doc);
  }

  // A blank file: message 22 and the picker again whatever the answer; the
  // file goes only after Yes.
  caja.shown.clear();
  // A file of blank lines: message 22 and the picker reopen after No and after Yes; the file is
  // removed only after Yes, and the third, empty answer cancels.
  prueba::Escribe(trabajo / "007.SIM", "\r\n\r\n\r\n");
  caja.answers = {px::kResultNo, px::kResultYes};
  selector.respuestas = {u"7", u"7", u""};
  selector.carpetas.clear();
  EXPECT_FALSE(Insertar_simbolo(app));
  EXPECT_EQ(Mensajes(), (std::vector<int16_t>{22, 22}));
  EXPECT_EQ(selector.carpetas.size(), 3u);
  EXPECT_FALSE(fs::exists(trabajo / "007.SIM"));
}

}  // namespace
}  // namespace pic::test_cortar_pegar
