// Documents in the real window (offscreen): new documents, reading files made
// by the codecs (and results files cannot make, through a scripted codec),
// the name check, the colour mode, the open command with a scripted dialog,
// the DXF road with a scripted import, and the path helpers.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QTest>
#include <QToolButton>
#include <deque>
#include <string>
#include <vector>

#include "Banco_Documentos.h"
#include "Banco_Principal.h"
#include "CanvasWidget.h"
#include "Edicion_Lienzo_Qt.h"
#include "Cp1252.h"
#include "FileLimits.h"
#include "Mensajes.h"
#include "Programa_Principal.h"
#include "TextosRecurso.h"
#include <QLabel>
#include "page/Operaciones.h"
#include "px15/Px15.h"
#include "render/Dibujo.h"
#include "wgd15/Wgd15.h"
#include "widgets/Pagina_Widgets.h"
#include "zkprop/ZkPropertyList.h"

namespace pic::test_documentos {
namespace {

namespace fs = std::filesystem;
using namespace prueba;

// Parte_Ruta splits at the last separator, either '/' or '\\': true gives the folder with its
// trailing separator, false the name after it. A path with no separator has an empty folder and is
// all name, and an empty path gives empty parts.
TEST(Documentos, PathHelpers) {
  EXPECT_EQ(Parte_Ruta(u"/A/B.PAN", true), u"/A/");
  EXPECT_EQ(Parte_Ruta(u"/A/B.PAN", false), u"B.PAN");
  EXPECT_EQ(Parte_Ruta(u"B.PAN", true), u"");
  EXPECT_EQ(Parte_Ruta(u"B.PAN", false), u"B.PAN");
  EXPECT_EQ(Parte_Ruta(u"C:\\A\\B.PAN", true), u"C:\\A\\");
  EXPECT_EQ(Parte_Ruta(u"", false), u"");
  // Texto_Vacio is true only for text made of spaces and CR/LF pairs. The empty text counts as
  // blank, while a tab or any other character makes the text not blank.
  const std::pair<const char16_t*, bool> vacios[] = {
      {u"  \r\n", true}, {u"", true}, {u"a", false}, {u"\t", false}, {u" \r\n \r\n  ", true}, {u"\r\n x", false}};
  // The streamed text names the failing entry, since the table loop has no other label.
  for (const auto& [t, v] : vacios) EXPECT_EQ(Texto_Vacio(t), v) << px::utf16_to_utf8(t);
  const std::pair<const char16_t*, bool> nombres[] = {
      {u"a b", false}, {u"page_01.txt", true}, {u"a/b", false}, {u"a\\b", false}, {u"a:b", false},
      {u"a*", false},  {u"a?", false},         {u"a\"", false}, {u"a<b>", false}, {u"a|b", false}};
  for (const auto& [t, v] : nombres) EXPECT_EQ(Valida_Nombre_Archivo(t), v) << px::utf16_to_utf8(t);
}

// Configura_Dialogo_Archivo takes the dialog case, the current path or kind, the INT flag and the
// same 10000 that Texto_Recurso takes. It gives back the title text, the filters split from one
// resource text, and a 1-based filter index chosen from the path's extension.
TEST(Documentos, DialogConfiguration) {
  struct Caso {
    int16_t caso;
    const char16_t* ruta;
    bool int_;
    int32_t titulo, filtro;
    int16_t indice;
  };
  // For case 2 the index follows the kind: PAN and DXF give 1, SIM gives 2, and WGD or DEF give 3.
  // "/a/1.Sim" also gives 2, so the extension is matched without regard to case. For case 1 the
  // index stays 1 and the filter text changes with the kind and the INT flag, while cases 4 to 7
  // share one filter text and differ only in title.
  const Caso casos[] = {
      {2, u"PAN", false, 1053, 1054, 1}, {2, u"SIM", false, 1053, 1054, 2}, {2, u"/a/1.Sim", false, 1053, 1054, 2},
      {2, u"WGD", false, 1053, 1054, 3}, {2, u"DEF", true, 1053, 1057, 3},  {2, u"DXF", false, 1053, 1054, 1},
      {1, u"/a/010.pan", false, 1050, 1052, 1}, {1, u"/a/010.pan", true, 1050, 1061, 1},
      {1, u"SIM", false, 1050, 1051, 1}, {1, u"x.Sim", false, 1050, 1051, 1}, {1, u"SIM", true, 1050, 1060, 1}, {1, u"DXF", false, 1050, 1065, 1},
      {1, u"DXF", true, 1050, 1066, 1},  {1, u"WGD", true, 1050, 2025, 1},  {1, u"DEF", false, 1050, 2026, 1},
      {4, u"PAN", false, 1058, 1059, 1}, {5, u"PAN", false, 1062, 1059, 1}, {6, u"PAN", false, 1063, 1059, 1},
      {7, u"PAN", false, 1064, 1059, 1},
  };
  for (const Caso& c : casos) {
    const Config_Dialogo d = Configura_Dialogo_Archivo(c.caso, c.ruta, c.int_, 10000);
    EXPECT_EQ(d.titulo, Texto_Recurso(c.titulo, 10000)) << c.caso << px::utf16_to_utf8(c.ruta);
    // Comparing against Parte_Filtro of the same resource text checks which text was picked, not
    // how it splits.
    EXPECT_EQ(d.filtros, Parte_Filtro(Texto_Recurso(c.filtro, 10000))) << c.caso << px::utf16_to_utf8(c.ruta);
    EXPECT_EQ(d.indice, c.indice) << c.caso << px::utf16_to_utf8(c.ruta);
  }
  // Parte_Filtro turns a filter text into description and pattern pairs; this text yields four
  // entries, the first for *.pan and the last for *.dxf.
  const auto f = Parte_Filtro(Texto_Recurso(1054, 10000));
  ASSERT_EQ(f.size(), 4u);
  EXPECT_EQ(f[0].descripcion, u"Pages ZERBO 3710/15 (*.pan)");
  EXPECT_EQ(f[0].patron, u"*.pan");
  EXPECT_EQ(f[3].patron, u"*.dxf");
}

// Each new-document command sets Ruta_Documento to its bare kind. With the INT start argument,
// mnuWGD gives a DEF widget page instead of a WGD one.
TEST(Documentos, NewDocuments) {
  struct Caso {
    const char* comando;
    bool int_;
    std::u16string ruta;
    bool widgets;
  };
  for (const Caso& c : {Caso{"mnuPagina", false, u"PAN", false}, Caso{"mnuSimbolo", false, u"SIM", false},
                        Caso{"mnuWGD", false, u"WGD", true}, Caso{"mnuWGD", true, u"DEF", true}}) {
    SCOPED_TRACE(c.comando);
    Prueba_Doc t(c.int_ ? std::vector<std::string>{"INT"} : std::vector<std::string>{});
    Aplicacion& app = t.app();
    // The editor mode differs from the file mode here, so the later check shows that a new
    // document copies Modo_Colores into Modo_Colores_Archivo.
    app.Modo_Colores = 1;
    app.Modo_Colores_Archivo = 0;
    // A saved document is replaced unasked.
    app.Comandos.Ejecuta(c.comando);
    EXPECT_TRUE(t.caja.shown.empty());
    // An untitled document's path is just its kind, such as u"PAN", and not a file path.
    EXPECT_EQ(app.Ruta_Documento, c.ruta);
    EXPECT_EQ(app.Modo_Widgets(), c.widgets);
    EXPECT_TRUE(app.Documento_Guardado());
    EXPECT_EQ(app.Modo_Colores_Archivo, 1);
    EXPECT_FALSE(app.Deshacer_Habilitado());
    EXPECT_FALSE(app.Rehacer_Habilitado());
    if (c.ruta == u"DEF") EXPECT_EQ(t.Titulo(), "PICTARO 15 -- Unnamed DEF page");
  }
}

// One shared log receives both the canvas editing calls and the message boxes, so the test can
// check their order as well as their content.
TEST(Documentos, NewAsksBeforeDroppingChanges) {
  Prueba_Doc t;
  Aplicacion& app = t.app();
  std::vector<std::string> registro;
  Dibujo_Pendiente_Registro dibujo;
  dibujo.registro = &registro;
  Caja_Registro caja;
  caja.caja = &t.caja;
  caja.registro = &registro;
  // Caja_Registro forwards to t.caja, so the scripted answers below still decide each question
  // while the log records it.
  app.Pon_Caja_Mensajes(&caja);
  app.Comandos.Ejecuta("mnuPagina");
  // The logging canvas editing is installed after the first new page, so only the later commands
  // write to the log.
  app.Pon_Edicion_Lienzo(&dibujo);
  // The cursor position (12,34) reappears in the logged mouse-up, which shows that the pending
  // drawing is ended at the cursor.
  app.edicion.Posicion_Cursor[0] = {12, 34};
  // Marking the cross as drawn lets the test see that the question erases it first.
  app.vista.Cruz_Borrada = false;
  Entidad e;
  e.Tipo = 1;
  app.modelo.Lista_Entidades.add(e);
  // An unsaved document with one entity makes the new-document command ask before dropping it.
  app.Documento_Guardado(false);
  // Cancel: the drawing was ended before the question, nothing else changes.
  t.caja.answers = {px::kResultCancel};
  app.Comandos.Ejecuta("mnuSimbolo");
  EXPECT_EQ(registro, (std::vector<std::string>{"MouseUp 2 0 12,34", "message"}));
  EXPECT_EQ(app.Ruta_Documento, u"PAN");
  EXPECT_FALSE(app.Documento_Guardado());
  EXPECT_EQ(app.modelo.Lista_Entidades.count(), 1);
  EXPECT_TRUE(app.vista.Cruz_Borrada);
  // Yes whose save wrote nothing keeps the document too.
  t.caja.answers = {px::kResultYes};
  app.Comandos.Ejecuta("mnuSimbolo");
  // Yes runs mnuGuardar, which t.comandos only records. Nothing is written, so the document stays
  // unsaved and is kept.
  EXPECT_EQ(t.comandos, std::vector<std::string>{"mnuGuardar"});
  EXPECT_EQ(app.Ruta_Documento, u"PAN");
  // No drops it.
  t.caja.answers = {px::kResultNo};
  app.Comandos.Ejecuta("mnuSimbolo");
  EXPECT_EQ(app.Ruta_Documento, u"SIM");
  EXPECT_EQ(app.modelo.Lista_Entidades.count(), 0);
  // dibujo and caja are locals that are destroyed before t, so the application is pointed back at
  // t.caja and at no canvas editing before they go.
  app.Pon_Edicion_Lienzo(nullptr);
  app.Pon_Caja_Mensajes(&t.caja);
}

// The Ctrl+N menu action in the real window asks once and is answered No. It then shows the page
// canvas filled with the new page's background colour.
TEST(Documentos, CtrlNInTheWindowAsksAndShowsTheEmptyPage) {
  Prueba_Doc t;
  Principal& w = t.p->ventana();
  t.app().Documento_Guardado(false);
  t.caja.answers = {px::kResultNo};
  w.Item("mnuPagina")->trigger();
  EXPECT_EQ(t.caja.shown.size(), 1u);
  EXPECT_TRUE(w.PicPAN()->isVisibleTo(&w));
  const uint32_t fondo = t.app().modelo.Registro_Pagina_PAN.Color_Fondo;
  const QColor c = w.PicPAN()->grab().toImage().pixelColor(300, 200);
  // Page colours keep red in the low byte, then green, then blue, and each one is unpacked into a
  // QColor before the compare.
  EXPECT_EQ(c, QColor(fondo & 0xFF, (fondo >> 8) & 0xFF, (fondo >> 16) & 0xFF));
}

// A codec whose result is chosen; it fills one record.
int32_t g_resultado = 0;
int g_llamadas = 0;
// Pantalla_Guion has the signature of the page codec. It counts its calls, fills record 0 with a
// type-1 entity, reports one record, page number 7 and colour model 0, and returns whatever result
// the test chose.
int32_t Pantalla_Guion(const char*, const char*, Registro_Entidad* r, int16_t* n, Registro_Pagina_PAN* p, int16_t,
                       int16_t* modelo) {
  ++g_llamadas;
  r[0] = Registro_Entidad{};
  r[0].Tipo = 1;
  *n = 1;
  p->Numero = 7;
  *modelo = 0;
  return g_resultado;
}

TEST(Documentos, ReadingPagesAndTheirMessages) {
  // Blank: no codec call, no message, empty lists.
  {
    Prueba_Doc t;
    g_llamadas = 0;
    t.p->documentos().codecs.Decodifica_Pantalla = &Pantalla_Guion;
    // A file of only CR/LF lines is treated as blank and turned away before the codec is called.
    prueba::Escribe(t.docs() / "001.PAN", "\r\n\r\n\r\n");
    // An entity already in the list shows that even the blank-file road clears the model.
    t.app().modelo.Lista_Entidades.add(Entidad{});
    std::u16string ruta = U(t.docs() / "001.PAN");
    t.p->documentos().Decodifica_Archivo(ruta, 0);
    EXPECT_EQ(g_llamadas, 0);
    EXPECT_TRUE(t.app().Error_Carga);
    EXPECT_EQ(t.app().modelo.Lista_Entidades.count(), 0);
    EXPECT_TRUE(t.caja.shown.empty());
  }
  // Scripted results: messages and what is moved.
  struct Caso {
    int32_t r;
    const char* tipo;
    int16_t flag;
    const char16_t* texto;  // in the message; nullptr: none
  };
  // Each case gives a scripted codec result, the file's kind and the read flag, with the text
  // expected in the single message, or nullptr for none. Flags 10 and 11 show no message here,
  // whatever the result.
  const Caso casos[] = {
      {15, "PAN", 0, u"The page has a link"}, {15, "SIM", 1, u"The symbol has a link"},
      {16, "SIM", 1, u"Incorrect file format in linked symbol"}, {18, "PAN", 0, u"more than 800 entities"},
      {18, "SIM", 10, nullptr}, {2, "PAN", 0, u"could not be read"}, {1, "SIM", 11, nullptr},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.r) + c.tipo + std::to_string(c.flag));
    Prueba_Doc t;
    t.p->documentos().codecs.Decodifica_Pantalla = &Pantalla_Guion;
    g_resultado = c.r;
    const fs::path f = t.docs() / (std::string("003.") + c.tipo);
    prueba::Escribe(f, "x");
    std::u16string ruta = U(f);
    // Decodifica_Archivo takes the path by reference, which NameCheck relies on when a file is
    // renamed.
    t.p->documentos().Decodifica_Archivo(ruta, c.flag);
    EXPECT_TRUE(t.app().Error_Carga);
    if (c.texto) {
      ASSERT_EQ(t.caja.shown.size(), 1u);
      EXPECT_NE(t.caja.shown[0].prompt.find(c.texto), std::u16string::npos) << px::utf16_to_utf8(t.caja.shown[0].prompt);
    } else {
      EXPECT_TRUE(t.caja.shown.empty());
    }
    // The records filled before the codec stopped are in the model.
    const bool documento = c.flag == 1 || std::string(c.tipo) == "PAN";
    EXPECT_EQ((documento ? t.app().modelo.Lista_Entidades : t.app().modelo.Lista_Simbolo).count(), 1);
  }
  // g_resultado is put back to 0 so that later tests using the scripted codec start from a
  // success.
  g_resultado = 0;
}

TEST(Documentos, ReadingRealFiles) {
  Prueba_Doc t;
  Documentos& d = t.p->documentos();
  Aplicacion& app = t.app();
  // A page of 900 lines: the first 800, not read whole.
  std::u16string ruta = U(Escribe_Pagina(t.docs() / "009.PAN", 900));
  d.Decodifica_Archivo(ruta, 0);
  EXPECT_TRUE(app.Error_Carga);
  EXPECT_EQ(app.modelo.Lista_Entidades.count(), 800);
  ASSERT_EQ(t.caja.shown.size(), 1u);
  EXPECT_NE(t.caja.shown[0].prompt.find(u"009.PAN was not read whole"), std::u16string::npos);
  // A garbled page.
  app.Error_Carga = false;
  t.caja.shown.clear();
  prueba::Escribe(t.docs() / "010.PAN", "this is no page at all\r\n");
  ruta = U(t.docs() / "010.PAN");
  d.Decodifica_Archivo(ruta, 0);
  EXPECT_TRUE(app.Error_Carga);
  ASSERT_EQ(t.caja.shown.size(), 1u);
  EXPECT_NE(t.caja.shown[0].prompt.find(u"010.PAN could not be read"), std::u16string::npos);
  // Element 0 blank, counts match.
  EXPECT_EQ(app.modelo.Lista_Entidades[0].Tipo, 0);
}

// Symbols that insert other symbols, as the page codec reads them: a damaged
// linked symbol stops the read (16), a missing one becomes its placeholder.
TEST(Documentos, ReadingSymbolsWithLinkedSymbols) {
  Prueba_Doc t;
  Aplicacion& app = t.app();
  // 008.SIM: three lines, cut inside its entity stream.
  const fs::path ocho = Escribe_Pagina(t.docs() / "008.SIM", 3, 0, "SIM");
  // 12 bytes are cut from the end so the symbol is damaged inside its entities, and the size check
  // makes sure some bytes remain after the cut.
  std::string bytes = prueba::Lee(ocho);
  ASSERT_GT(bytes.size(), 20u);
  prueba::Escribe(ocho, bytes.substr(0, bytes.size() - 12));
  // A symbol of one line of its own followed by an instance of `numero`.
  auto con_instancia = [&](const char* nombre, int16_t numero) {
    std::vector<Registro_Entidad> r(3, Registro_Entidad{});
    r[1].Tipo = 1;
    r[1].Grupo = px15::Grupo_Propio;
    r[1].Puntos[0] = {5, 5};
    r[1].Puntos[1] = {60, 5};
    r[2].Grupo = numero;
    r[2].Numero_Simbolo = numero;
    r[2].Fin_Grupo = -1;
    r[2].Insercion_X = 50;
    r[2].Insercion_Y = 40;
    Registro_Pagina_PAN pag{};
    int16_t cuenta = 2, modelo = 0;
    const fs::path f = t.docs() / nombre;
    // The real codec must report 1 for the write; the symbol then exists on disk for the read that
    // follows.
    EXPECT_EQ(Codifica_Pantalla(f.c_str(), "SIM", r.data() + 1, &cuenta, &pag, 0, &modelo), 1);
    return U(f);
  };
  // 009.SIM inserts the damaged 008.SIM, so the read stops on that link with its message and an
  // error. The line read before the instance is kept.
  std::u16string ruta = con_instancia("009.SIM", 8);
  t.p->documentos().Decodifica_Archivo(ruta, 1);
  EXPECT_TRUE(app.Error_Carga);
  ASSERT_EQ(t.caja.shown.size(), 1u);
  EXPECT_NE(t.caja.shown[0].prompt.find(u"Incorrect file format in linked symbol"), std::u16string::npos)
      << px::utf16_to_utf8(t.caja.shown[0].prompt);
  // The record before the instance is in the model.
  ASSERT_GE(app.modelo.Lista_Entidades.count(), 1);
  EXPECT_EQ(app.modelo.Lista_Entidades[1].Tipo, 1);
  EXPECT_EQ(app.modelo.Lista_Entidades[1].Puntos[1].X, 60);

  // 011.SIM does not exist: its placeholder, no message, no error.
  app.Error_Carga = false;
  t.caja.shown.clear();
  // 010.SIM inserts 011.SIM, which does not exist, so no error or message is expected and a
  // placeholder takes the instance's place.
  ruta = con_instancia("010.SIM", 11);
  t.p->documentos().Decodifica_Archivo(ruta, 1);
  EXPECT_FALSE(app.Error_Carga);
  EXPECT_TRUE(t.caja.shown.empty());
  const auto& l = app.modelo.Lista_Entidades;
  ASSERT_GE(l.count(), 2);
  bool marcador = false;
  // The scan starts at 2, past the symbol's own line, and looks for any record whose group is
  // below 300 and whose symbol number is 11.
  for (int32_t i = 2; i <= l.count(); ++i) marcador = marcador || (l[i].Grupo < 300 && l[i].Numero_Simbolo == 11);
  EXPECT_TRUE(marcador);
}

TEST(Documentos, ThumbnailModeShowsNoMessage) {
  // The second constructor argument starts thumbnail mode. In that mode a garbled page, a page
  // over 800 lines and a misnamed page all load without any message box, although each shows one
  // elsewhere in this file.
  Prueba_Doc t({}, true);
  Documentos& d = t.p->documentos();
  prueba::Escribe(t.docs() / "010.PAN", "this is no page at all\r\n");
  std::u16string ruta = U(t.docs() / "010.PAN");
  d.Decodifica_Archivo(ruta, 0);
  ruta = U(Escribe_Pagina(t.docs() / "009.PAN", 900));
  d.Decodifica_Archivo(ruta, 0);
  ruta = U(Escribe_Pagina(t.docs() / "12a.PAN", 3));
  d.Decodifica_Archivo(ruta, 0);
  EXPECT_TRUE(t.caja.shown.empty());
}

TEST(Documentos, ColourModes) {
  struct Caso {
    int16_t modelo;     // the file's
    int16_t editor;     // Modo_Colores before
    const char* tipo;
    int16_t flag;
    int16_t despues;
    bool error;
    bool mensaje64;
    bool incompatible;
  };
  // Each case gives the file's colour model, the editor mode before the read, the kind, the read
  // flag and the expected results. With flag 10 a mismatch is a load error with a message and an
  // empty symbol list. With flag 11 it only sets Simbolo_Color_Incompatible and keeps the editor
  // mode. A PAN file or a SIM read with flag 1 switches the editor to the file's mode, and a SIM
  // read with flag 0 keeps the editor's mode.
  const Caso casos[] = {
      {1, 0, "SIM", 10, 0, true, true, false},  {0, 1, "SIM", 10, 1, false, false, false},
      {1, 0, "SIM", 11, 0, false, false, true}, {1, 0, "PAN", 0, 1, false, false, false},
      {0, 1, "SIM", 0, 1, false, false, false}, {1, 0, "SIM", 1, 1, false, false, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.modelo) + std::to_string(c.editor) + c.tipo + std::to_string(c.flag));
    Prueba_Doc t;
    Aplicacion& app = t.app();
    app.Modo_Colores = c.editor;
    std::u16string ruta = U(Escribe_Pagina(t.docs() / (std::string("004.") + c.tipo), 2, c.modelo, c.tipo));
    t.p->documentos().Decodifica_Archivo(ruta, c.flag);
    EXPECT_EQ(app.Modo_Colores, c.despues);
    EXPECT_EQ(app.Error_Carga, c.error);
    EXPECT_EQ(app.Simbolo_Color_Incompatible, c.incompatible);
    EXPECT_EQ(!t.caja.shown.empty(), c.mensaje64);
    if (c.mensaje64) EXPECT_EQ(app.modelo.Lista_Simbolo.count(), 0);
    // After a page is opened, panel 5 of the status bar names the mode, and mode 1 reads "32
    // Colors".
    if (c.flag == 0 && std::string(c.tipo) == "PAN") EXPECT_EQ(t.p->ventana().Panel(5)->text(), "32 Colors");
  }
  // A garbled page keeps the editor's mode.
  Prueba_Doc t;
  t.app().Modo_Colores = 1;
  prueba::Escribe(t.docs() / "010.PAN", "garbled\r\n");
  std::u16string ruta = U(t.docs() / "010.PAN");
  t.p->documentos().Decodifica_Archivo(ruta, 0);
  EXPECT_EQ(t.app().Modo_Colores, 1);
}

TEST(Documentos, NameCheck) {
  struct Caso {
    const char* escrito;  // the number the file holds, as the codec writes it
    const char* nombre;
    bool ofrece;
    const char16_t* nuevo;
    const char16_t* simbolo;
  };
  // escrito is the numbered name the file is written under, and nombre is the name it is renamed
  // to before the read. Names that are not that number, such as 12a, x, 300, 7.5 or +7, get the
  // offer to rename, and Yes moves the path to the numbered spelling.
  const Caso casos[] = {
      {"007.PAN", "12a.PAN", true, u"007.PAN", u"2"}, {"012.sim", "x.sim", true, u"012.sim", u"1"},
      {"007.PAN", "300.PAN", true, u"007.PAN", u"2"}, {"007.PAN", "7.5.PAN", true, u"007.PAN", u"2"},
      {"007.PAN", "+7.PAN", true, u"007.PAN", u"2"},  {"000.PAN", "0.PAN", false, nullptr, nullptr},
      {"255.SIM", "255.SIM", false, nullptr, nullptr},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Prueba_Doc t;
    // The number has three digits and a dot, so substr(4) leaves just the extension.
    const std::string tipo = std::string(c.escrito).substr(4);
    const fs::path escrito = Escribe_Pagina(t.docs() / "tmp" / c.escrito, 1, 0, tipo == "sim" || tipo == "SIM" ? "SIM" : "PAN");
    fs::rename(escrito, t.docs() / c.nombre);
    std::u16string ruta = U(t.docs() / c.nombre);
    t.caja.answers = {px::kResultYes};
    // Only the lower-case "sim" is read with flag 1; "255.SIM" goes through flag 0.
    t.p->documentos().Decodifica_Archivo(ruta, tipo == "sim" ? 1 : 0);
    if (!c.ofrece) {
      EXPECT_TRUE(t.caja.shown.empty());
      EXPECT_FALSE(t.app().Renombrado_Carga);
      continue;
    }
    ASSERT_EQ(t.caja.shown.size(), 1u);
    // The prompt must match message 60 built from the current name, the new name and the kind
    // argument, word for word.
    EXPECT_EQ(t.caja.shown[0].prompt, Compone_Mensaje(60, px::utf8_to_utf16(c.nombre), c.nuevo, c.simbolo, 10000).prompt);
    // The read rewrites the caller's path to the renamed file.
    EXPECT_EQ(ruta, U(t.docs() / px::utf16_to_utf8(c.nuevo)));
    EXPECT_TRUE(t.app().Renombrado_Carga);
    EXPECT_FALSE(t.app().Error_Carga);
  }
  // The numbered name exists (in another case): message 28; No refuses.
  Prueba_Doc t;
  // The page is written as 007.PAN and renamed, and then a different file is written as 007.pan. A
  // rename into the numbered name would therefore meet that existing file.
  Escribe_Pagina(t.docs() / "007.PAN", 1);
  fs::rename(t.docs() / "007.PAN", t.docs() / "12a.PAN");
  prueba::Escribe(t.docs() / "007.pan", "old");
  std::u16string ruta = U(t.docs() / "12a.PAN");
  // The first Yes accepts the rename and the second answer goes to the question about the existing
  // file; No there refuses and leaves the path alone.
  t.caja.answers = {px::kResultYes, px::kResultNo};
  t.p->documentos().Decodifica_Archivo(ruta, 0);
  ASSERT_EQ(t.caja.shown.size(), 2u);
  EXPECT_NE(t.caja.shown[1].prompt.find(u"007.PAN"), std::u16string::npos);
  EXPECT_TRUE(t.app().Error_Carga);
  EXPECT_FALSE(t.app().Renombrado_Carga);
  EXPECT_EQ(ruta, U(t.docs() / "12a.PAN"));
  // Yes: the existing spelling becomes the path.
  t.app().Error_Carga = false;
  t.caja.shown.clear();
  t.caja.answers = {px::kResultYes, px::kResultYes};
  t.p->documentos().Decodifica_Archivo(ruta, 0);
  // With two Yes answers the path becomes the spelling already on disk, 007.pan, and not 007.PAN.
  EXPECT_EQ(ruta, U(t.docs() / "007.pan"));
}

TEST(Documentos, ReadingWidgetPages) {
  Prueba_Doc t;
  Aplicacion& app = t.app();
  // 0 widgets: count 0, no labels.
  Escribe_WGD(t.docs() / "001.WGD", {});
  // mnuWGD puts the window in widget mode before the widget pages are read.
  t.app().Comandos.Ejecuta("mnuWGD");
  std::u16string ruta = U(t.docs() / "001.WGD");
  t.p->documentos().Decodifica_Archivo(ruta, 0);
  EXPECT_FALSE(app.Error_Carga);
  EXPECT_EQ(app.widgets.Lista_Widgets.count(), 0);
  // Numero_Label_ID follows the widget count: none here, and one after the single multi-static
  // below.
  EXPECT_EQ(t.p->ventana().Numero_Label_ID(), 0);
  // Multi-statics without lists get the defaults.
  Registro_Widget m = Widget(W_MULTIESTATICO, 1);
  Escribe_WGD(t.docs() / "002.WGD", {m});
  ruta = U(t.docs() / "002.WGD");
  t.p->documentos().Decodifica_Archivo(ruta, 0);
  ASSERT_EQ(app.widgets.Lista_Widgets.count(), 1);
  const Registro_Widget& w = app.widgets.Lista_Widgets[1];
  // A zero handle means no string, which is read as empty text; any other handle is read through
  // sysstr_chars and sysstr_length.
  auto texto = [](uint32_t h) { return h ? std::u16string(sysstr_chars(h), sysstr_length(h)) : std::u16string(); };
  EXPECT_FALSE(texto(w.NImagen).empty());
  EXPECT_FALSE(texto(w.NTexto).empty());
  EXPECT_EQ(t.p->ventana().Numero_Label_ID(), 1);
  // "300.WGD": message 27, not opened.
  prueba::Escribe(t.docs() / "300.WGD", "x");
  ruta = U(t.docs() / "300.WGD");
  t.p->documentos().Decodifica_Archivo(ruta, 0);
  EXPECT_TRUE(app.Error_Carga);
  ASSERT_EQ(t.caja.shown.size(), 1u);
  EXPECT_EQ(t.caja.shown[0].prompt, Compone_Mensaje(27, u"", u"", u"", 10000).prompt);
}

TEST(Documentos, OpeningAPageThroughTheDialog) {
  Prueba_Doc t;
  Aplicacion& app = t.app();
  // The page canvas editing of the program, with a drawing tool chosen.
  Edicion_Lienzo_Qt edicion(app, t.p->ventana());
  edicion.OptDibujo(5)->click();
  ASSERT_EQ(app.edicion.Entidad_Dibujo.Tipo, 5);
  Escribe_Pagina(t.docs() / "005.PAN", 5);
  // A MsgFile.txt in the folder keeps the texts-file question away from this open.
  prueba::Escribe(t.docs() / "MsgFile.txt", "\r\n");
  // A missing name comes back to the dialog with the extension; then Cancel.
  t.apertura.respuestas = {Respuesta_Dialogo{U(t.docs() / "7"), 2}, std::nullopt};
  app.Comandos.Ejecuta("mnuAbrir");
  ASSERT_EQ(t.apertura.dialogos.size(), 2u);
  EXPECT_EQ(t.apertura.dialogos[0].config.titulo, u"Open file");
  EXPECT_EQ(t.apertura.dialogos[0].config.indice, 3);  // untitled WGD
  EXPECT_EQ(t.apertura.dialogos[1].nombre, U(t.docs() / "7.SIM"));
  EXPECT_EQ(app.Ruta_Documento, u"WGD");
  // The page, typed without its extension.
  t.apertura.dialogos.clear();
  // "005" typed with filter 1 gets .PAN appended and opens, and the window's own Ctrl+O action
  // takes the same road as the command.
  t.apertura.respuestas = {Respuesta_Dialogo{U(t.docs() / "005"), 1}};
  t.p->ventana().Item("mnuAbrir")->trigger();  // Ctrl+O
  EXPECT_EQ(app.Ruta_Documento, U(t.docs() / "005.PAN"));
  EXPECT_EQ(t.Titulo(), "PICTARO 15 -- 005.PAN");
  EXPECT_EQ(app.Ruta_Trabajo, t.docs());
  EXPECT_TRUE(app.Documento_Guardado());
  EXPECT_FALSE(app.Deshacer_Habilitado());
  EXPECT_EQ(app.modelo.Lista_Entidades.count(), 5);
  EXPECT_TRUE(t.caja.shown.empty());
  // The select tool is chosen, its button shown chosen.
  EXPECT_EQ(app.edicion.Entidad_Dibujo.Tipo, 0);
  EXPECT_TRUE(edicion.OptDibujo(0)->isChecked());
  // The canvas shows what the drawing draws of the records.
  px::gdi::Canvas otro(641, 336);
  Lienzo l{otro, Clase_Lienzo::PicPAN};
  Contexto_Dibujo ctx = app.ctx();
  ctx.PicPAN = &l;
  ctx.Lienzo_Activo = &l;
  Dibuja_Pantalla(ctx, l, false);
  const QImage pantalla = t.p->ventana().PicPAN()->grab().toImage();
  int distintos = 0;
  for (int y = 0; y < 336; y += 3)
    for (int x = 0; x < 641; x += 3) {
      const uint32_t c = otro.Point(x, y);
      if (pantalla.pixelColor(x, y) != QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF)) ++distintos;
    }
  EXPECT_EQ(distintos, 0);
  // An edit, then undo: the page as opened.
  Entidad e;
  e.Tipo = 1;
  app.modelo.Lista_Entidades.add(e);
  // An undo step is stored after the edit, so undoing goes back to the five entities as they were
  // opened.
  app.Guarda_Deshacer(false, false);
  app.Comandos.Ejecuta("mnuDeshacer");
  EXPECT_EQ(app.modelo.Lista_Entidades.count(), 5);
}

TEST(Documentos, OpenDialogExtensions) {
  struct Caso {
    const char* escrito;
    int16_t indice;
    bool int_;
    const char* abierto;
  };
  // A typed name without an extension takes the chosen filter's extension, DEF under INT and WGD
  // otherwise, and a name that has one keeps it. None of these files exist, so the second dialog
  // shows the completed name and is cancelled.
  const Caso casos[] = {{"7.pan", 1, false, "7.pan"}, {"7", 3, true, "7.DEF"}, {"7", 3, false, "7.WGD"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.escrito);
    Prueba_Doc t(c.int_ ? std::vector<std::string>{"INT"} : std::vector<std::string>{});
    t.apertura.respuestas = {Respuesta_Dialogo{U(t.docs() / c.escrito), c.indice}, std::nullopt};
    t.app().Comandos.Ejecuta("mnuAbrir");
    ASSERT_EQ(t.apertura.dialogos.size(), 2u);
    EXPECT_EQ(t.apertura.dialogos[1].nombre, U(t.docs() / c.abierto));
  }
}

TEST(Documentos, OpeningABlankFileAndAFolderWithoutTexts) {
  Prueba_Doc t;
  Aplicacion& app = t.app();
  // A page of spaces and CR/LF lines is blank, so the open asks whether to delete it.
  prueba::Escribe(t.docs() / "008.PAN", "  \r\n\r\n");
  // No: the file stays, the open document keeps its path.
  t.apertura.respuestas = {Respuesta_Dialogo{U(t.docs() / "008.PAN"), 1}};
  t.caja.answers = {px::kResultNo};
  app.Comandos.Ejecuta("mnuAbrir");
  EXPECT_EQ(t.caja.shown.size(), 1u);
  EXPECT_TRUE(fs::exists(t.docs() / "008.PAN"));
  EXPECT_EQ(app.Ruta_Documento, u"WGD");
  // Yes with a failed deletion: message 73, the file stays.
  t.caja.shown.clear();
  // apertura.borra decides whether the scripted deletion succeeds; when it fails, a second message
  // appears and the file stays.
  t.apertura.borra = false;
  t.apertura.respuestas = {Respuesta_Dialogo{U(t.docs() / "008.PAN"), 1}};
  t.caja.answers = {px::kResultYes};
  app.Comandos.Ejecuta("mnuAbrir");
  ASSERT_EQ(t.caja.shown.size(), 2u);
  EXPECT_NE(t.caja.shown[1].prompt.find(u"could not be deleted"), std::u16string::npos);
  EXPECT_TRUE(fs::exists(t.docs() / "008.PAN"));
  // Yes: deleted, the open starts again (Cancel there).
  t.caja.shown.clear();
  t.apertura.borra = true;
  t.apertura.dialogos.clear();
  // After a successful deletion the open starts again with a second dialog, which the nullopt
  // answer cancels, and the WGD document is kept.
  t.apertura.respuestas = {Respuesta_Dialogo{U(t.docs() / "008.PAN"), 1}, std::nullopt};
  t.caja.answers = {px::kResultYes};
  app.Comandos.Ejecuta("mnuAbrir");
  EXPECT_FALSE(fs::exists(t.docs() / "008.PAN"));
  EXPECT_EQ(t.apertura.dialogos.size(), 2u);
  EXPECT_EQ(app.Ruta_Documento, u"WGD");

  // No MsgFile.txt: message 51 names the file; Yes hands the old text files over.
  t.caja.shown.clear();
  // The "otra" folder has no MsgFile.txt, so opening 006.PAN there raises a question that names
  // that page.
  const fs::path otra = t.tmp.ruta / "otra";
  Escribe_Pagina(otra / "006.PAN", 2);
  prueba::Escribe(otra / "999995.PIT", "x");
  prueba::Escribe(otra / "999994.pim", "x");
  t.apertura.respuestas = {Respuesta_Dialogo{U(otra / "006.PAN"), 1}};
  t.caja.answers = {px::kResultYes};
  app.Comandos.Ejecuta("mnuAbrir");
  ASSERT_GE(t.caja.shown.size(), 1u);
  EXPECT_NE(t.caja.shown[0].prompt.find(u"006.PAN"), std::u16string::npos);
  // Yes hands the two old text files, then the folder with a trailing '/', to the conversion step
  // in that order.
  EXPECT_EQ(t.apertura.conversiones,
            (std::vector<std::u16string>{U(otra / "999995.PIT"), U(otra / "999994.pim"), U(otra) + u"/"}));
  EXPECT_EQ(app.Ruta_Documento, U(otra / "006.PAN"));
}

TEST(Documentos, RenamedWidgetPageIsSavedUnderItsNumber) {
  Prueba_Doc t;
  Aplicacion& app = t.app();
  prueba::Escribe(t.docs() / "MsgFile.txt", "\r\n");
  // The widget page holds number 012 but is named abc.WGD, so opening it offers the rename and Yes
  // accepts.
  Escribe_WGD(t.docs() / "012.WGD", {Widget(W_ESTATICO, 1)});
  fs::rename(t.docs() / "012.WGD", t.docs() / "abc.WGD");
  t.apertura.respuestas = {Respuesta_Dialogo{U(t.docs() / "abc.WGD"), 3}};
  t.caja.answers = {px::kResultYes};
  app.Comandos.Ejecuta("mnuAbrir");
  ASSERT_EQ(t.caja.shown.size(), 1u);
  EXPECT_EQ(t.caja.shown[0].prompt, Compone_Mensaje(60, u"abc.WGD", u"012.WGD", u"2", 10000).prompt);
  // After the rename the page is saved at once under its number, through the Guarda_archivo
  // command. The save path equals the document path, NumPadreAnt holds the kind, and
  // Renombrado_Carga is clear again.
  EXPECT_EQ(app.Ruta_Documento, U(t.docs() / "012.WGD"));
  EXPECT_EQ(app.Ruta_Guardado, app.Ruta_Documento);
  EXPECT_EQ(app.NumPadreAnt, u"WGD");
  EXPECT_EQ(t.comandos, std::vector<std::string>{"Guarda_archivo"});
  EXPECT_FALSE(app.Renombrado_Carga);
}

TEST(Documentos, DxfRoad) {
  struct Caso {
    int16_t resultado;
    std::vector<int16_t> mensajes;
    QString titulo;  // empty: not looked at
    bool guardado;
  };
  // apertura.resultado_dxf scripts the import result. Result 0 gives no message, a caption naming
  // the drawing and an unsaved document. Results 1 to 3 each give one message and leave the
  // document saved. Every result leaves Ruta_Documento as u"DXF".
  const Caso casos[] = {
      {0, {}, "PICTARO 15 --  (plano.dxf)", false},
      {1, {22}, "PICTARO 15", true},
      {2, {47}, "", true},
      {3, {48}, "PICTARO 15", true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.resultado);
    Prueba_Doc t;
    prueba::Escribe(t.docs() / "plano.dxf", "0\nEOF\n");
    t.apertura.resultado_dxf = c.resultado;
    t.apertura.respuestas = {Respuesta_Dialogo{U(t.docs() / "plano.dxf"), 4}};
    // A No answer is queued in case the import road asks a question; the message count still has
    // to match the case exactly.
    t.caja.answers = {px::kResultNo};
    t.app().Comandos.Ejecuta("mnuAbrir");
    ASSERT_EQ(t.caja.shown.size(), c.mensajes.size());
    for (size_t i = 0; i < c.mensajes.size(); ++i)
      EXPECT_EQ(t.caja.shown[i].prompt, Compone_Mensaje(c.mensajes[i], u"", u"", u"", 10000).prompt);
    EXPECT_EQ(t.app().Ruta_Documento, u"DXF");
    if (!c.titulo.isEmpty()) EXPECT_EQ(t.Titulo(), c.titulo);
    EXPECT_EQ(t.app().Documento_Guardado(), c.guardado);
  }
  // With the real import, a drawing without a page origin: message 47 says why.
  {
    Prueba_Doc t;
    // The real import reads a DXF that has a header section but no entities and no origin. Message
    // 47 is then followed by a line that tells why.
    prueba::Escribe(t.docs() / "sin_origen.dxf", "  0\nSECTION\n  2\nHEADER\n  0\nENDSEC\n  0\nEOF\n");
    t.apertura.dxf_real = true;
    t.apertura.respuestas = {Respuesta_Dialogo{U(t.docs() / "sin_origen.dxf"), 4}};
    t.app().Comandos.Ejecuta("mnuAbrir");
    ASSERT_EQ(t.caja.shown.size(), 1u);
    EXPECT_EQ(t.caja.shown[0].prompt,
              u"DXF file does not contain graphic entities to import.\r\nThe drawing has no page origin ($UCSORG): "
              u"start the drawing from the DXF template (Tools > Open DXF template).");
  }
  // The report follows results 0 and 3.
  Prueba_Doc t;
  prueba::Escribe(t.docs() / "plano.dxf", "0\nEOF\n");
  t.apertura.resultado_dxf = 3;
  // The import's report text is shown as a second message after result 3's own message.
  t.apertura.informe_dxf = u"Not everything";
  t.apertura.respuestas = {Respuesta_Dialogo{U(t.docs() / "plano.dxf"), 4}};
  t.app().Comandos.Ejecuta("mnuAbrir");
  ASSERT_EQ(t.caja.shown.size(), 2u);
  EXPECT_EQ(t.caja.shown[1].prompt, u"Not everything");
  // The template not opened: message 50.
  t.caja.shown.clear();
  // apertura.abre set to false makes opening the DXF template fail, which gives message 50.
  t.apertura.abre = false;
  t.app().Comandos.Ejecuta("mnuAbrirDxf");
  ASSERT_EQ(t.caja.shown.size(), 1u);
  EXPECT_EQ(t.caja.shown[0].prompt, Compone_Mensaje(50, u"", u"", u"", 10000).prompt);
}

TEST(Documentos, TheQtDialog) {
  Peticion_Dialogo p;
  p.config = Configura_Dialogo_Archivo(2, u"SIM", false, 10000);
  p.carpeta = fs::temp_directory_path();
  // Construye builds the Qt file dialog from the request: its title, its four filters with details
  // hidden, the non-native dialog and a preselected filter. The dialog's index is 1-based, so
  // index 2 selects filtros[1].
  auto d = Servicios_Apertura_Qt::Construye(p, nullptr);
  EXPECT_EQ(d->windowTitle(), "Open file");
  ASSERT_EQ(d->nameFilters().size(), 4);
  EXPECT_TRUE(d->nameFilters()[0].startsWith("Pages ZERBO 3710/15 (*.pan)"));
  EXPECT_EQ(d->selectedNameFilter().toStdU16String(), p.config.filtros[1].descripcion);
  EXPECT_TRUE(d->testOption(QFileDialog::HideNameFilterDetails));
  EXPECT_TRUE(d->testOption(QFileDialog::DontUseNativeDialog));
  // Respuesta maps the selected filter back to a 1-based index, so the third filter gives 3. A
  // name that does not exist is still returned.
  d->selectNameFilter(d->nameFilters()[2]);
  d->selectFile("no_such_file_here");
  const Respuesta_Dialogo r = Servicios_Apertura_Qt::Respuesta(*d, p);
  EXPECT_EQ(r.indice, 3);
  EXPECT_TRUE(r.nombre.ends_with(u"no_such_file_here"));
}

// The entry's patterns match names in any letter case.
TEST(Documentos, TheQtDialogMatchesPatternsWithoutRegardToCase) {
  prueba::Carpeta_Temporal tmp;
  for (const char* n : {"001.PAN", "002.pan", "003.Pan", "004.SIM", "notas.txt"}) prueba::Escribe(tmp.ruta / n, "x");
  Peticion_Dialogo p;
  p.config = Configura_Dialogo_Archivo(2, u"PAN", false, 10000);
  p.carpeta = tmp.ruta;
  auto d = Servicios_Apertura_Qt::Construye(p, nullptr);
  // QFileSystemModel fills its rows in the background, so QTRY_COMPARE retries until only the
  // three page names remain. Every letter case of .pan is listed, while SIM and txt are not.
  auto* modelo = d->findChild<QFileSystemModel*>();
  ASSERT_NE(modelo, nullptr);
  auto nombres = [&] {
    QStringList r;
    const QModelIndex raiz = modelo->index(QString::fromStdString(tmp.ruta.string()));
    for (int i = 0; i < modelo->rowCount(raiz); ++i) r << modelo->index(i, 0, raiz).data().toString();
    r.sort();
    return r;
  };
  QTRY_COMPARE(nombres(), (QStringList{"001.PAN", "002.pan", "003.Pan"}));
}

// The page grid follows the page: a line read from a file and selected shows
// its rows, deleting everything shows the page's.
TEST(Documentos, ThePageGridShowsTheSelection) {
  Prueba_Doc t;
  Aplicacion& app = t.app();
  // The Spanish language base sets the words the grid header shows, such as the page heading
  // "PANTALLA".
  app.Base_Idioma = kBaseEspanol;
  Escribe_Pagina(t.docs() / "006.PAN", 1);
  prueba::Escribe(t.docs() / "MsgFile.txt", "\r\n");
  t.apertura.respuestas = {Respuesta_Dialogo{U(t.docs() / "006.PAN"), 1}};
  app.Comandos.Ejecuta("mnuAbrir");
  ASSERT_EQ(app.modelo.Lista_Entidades.count(), 1);
  ASSERT_FALSE(app.Modo_Widgets());
  zkprop::PropertyGridCore& rejilla = t.p->ventana().Control_VProp()->core();
  auto claves = [&] {
    std::vector<std::string> c;
    for (const auto& p : *rejilla.Properties()) c.push_back(px::utf16_to_utf8(p->Key()));
    return c;
  };
  // Selecting the only line fills the grid with that line's keys, in the order shown, and the
  // header names the entity kind.
  app.Comandos.Ejecuta("mnuSeleccionar");
  EXPECT_EQ(claves(), (std::vector<std::string>{"7a", "8a", "9a", "10a", "2a", "4a"}));
  EXPECT_EQ(t.p->ventana().LbPropiedades()->text(), QString::fromUtf8("L\xC3\x8DNEA"));
  EXPECT_EQ(rejilla.Properties()->Item(zkprop::Variant(u"7a"))->FormattedText(), u"11");
  EXPECT_FALSE(rejilla.LockRefresh());
  // An edit of the grid reaches the page: the line's colour, an undo step, the document changed.
  rejilla.Properties()->Item(zkprop::Variant(u"2a"))->SetValue(zkprop::Variant(u"      Rojo claro"));
  EXPECT_EQ(app.modelo.Lista_Entidades[1].Color, app.Colores_Paleta[12]);
  EXPECT_TRUE(app.Deshacer_Habilitado());
  EXPECT_FALSE(app.Documento_Guardado());
  // With nothing left to select, the grid shows the page's own keys.
  app.Comandos.Ejecuta("mnuBorrarTodo");
  EXPECT_EQ(claves(), (std::vector<std::string>{"1a", "2a", "3a", "4a", "5a", "40a", "62a"}));
  EXPECT_EQ(t.p->ventana().LbPropiedades()->text(), QStringLiteral("PANTALLA"));
}

// A file larger than any of its kind: a sparse file, so it costs no disk.
fs::path Escribe_Demasiado_Grande(const fs::path& ruta, std::uintmax_t cota) {
  fs::create_directories(ruta.parent_path());
  prueba::Escribe(ruta, "0");
  fs::resize_file(ruta, cota + 1);
  return ruta;
}

// Textos collects every prompt so that a whole list can be compared and a failure shows all the
// messages at once.
std::vector<std::u16string> Textos(const px::ScriptedMessageBox& caja) {
  std::vector<std::u16string> v;
  for (const auto& m : caja.shown) v.push_back(m.prompt);
  return v;
}

// A page, symbol, widget page or drawing that cannot be read, chosen in the
// open dialog (here: larger than any file of its kind, which is refused
// before a byte is read), in a folder without MsgFile.txt: its read-failure
// message alone, no question about the texts file, and the document open
// before stays as it was, drawing, caption, path and mode.
TEST(Documentos, AFileThatCannotBeReadLeavesTheOpenDocument) {
  // The three page kinds are refused with message 67 naming the file, and the drawing is refused
  // with message 48 and no argument. Each one is placed one byte over its own size limit.
  struct Caso {
    const char* nombre;
    int16_t indice;
    std::uintmax_t cota;
    int16_t mensaje;
    const char16_t* argumento;
  } casos[] = {
      {"009.PAN", 1, px::limits::kPageFile, 67, u"009.PAN"},
      {"009.SIM", 2, px::limits::kPageFile, 67, u"009.SIM"},
      {"009.WGD", 3, px::limits::kWidgetPageFile, 67, u"009.WGD"},
      {"plano.DXF", 4, px::limits::kDxfFile, 48, u""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Prueba_Doc t;
    Aplicacion& app = t.app();
    prueba::Escribe(t.docs() / "MsgFile.txt", "\r\n");
    // A normal page is opened first so that the failed open has a document to leave alone.
    t.apertura.respuestas = {Respuesta_Dialogo{U(Escribe_Pagina(t.docs() / "005.PAN", 5)), 1}};
    app.Comandos.Ejecuta("mnuAbrir");
    ASSERT_EQ(app.Ruta_Documento, U(t.docs() / "005.PAN"));
    // The opening steps erase the cursor cross (drawn in XOR): the page
    // before, without it.
    if (!app.vista.Cruz_Borrada) {
      const Punto16 p = app.edicion.Posicion_Cursor[0];
      // Drawing the cross again at the same point in XOR removes it, and the flag records that it
      // is gone, so the snapshot holds the page alone.
      Dibuja_Cursor(app.ctx(), p.X, p.Y, app.Lienzo_Activo());
      app.vista.Cruz_Borrada = true;
    }
    const QImage antes = t.p->ventana().PicPAN()->grab().toImage();
    const Registro_Pagina_PAN pagina = app.modelo.Registro_Pagina_PAN;

    // The file sits in a folder without MsgFile.txt, so any texts question would add a message and
    // break the exact one-message check.
    const fs::path ilegible = Escribe_Demasiado_Grande(t.tmp.ruta / "otra" / c.nombre, c.cota);
    t.apertura.respuestas = {Respuesta_Dialogo{U(ilegible), c.indice}};
    app.Comandos.Ejecuta("mnuAbrir");
    EXPECT_EQ(Textos(t.caja), std::vector<std::u16string>{Compone_Mensaje(c.mensaje, c.argumento, u"", u"", 10000).prompt})
        << (t.caja.shown.empty() ? std::string() : px::utf16_to_utf8(t.caja.shown[0].prompt));
    EXPECT_EQ(app.Ruta_Documento, U(t.docs() / "005.PAN"));
    EXPECT_EQ(t.Titulo(), "PICTARO 15 -- 005.PAN");
    EXPECT_EQ(app.Ruta_Trabajo, t.docs());
    EXPECT_FALSE(app.Modo_Widgets());
    EXPECT_TRUE(app.Documento_Guardado());
    EXPECT_EQ(app.modelo.Lista_Entidades.count(), 5);
    EXPECT_EQ(app.modelo.Registro_Pagina_PAN.Color_Fondo, pagina.Color_Fondo);
    EXPECT_EQ(app.modelo.Registro_Pagina_PAN.Numero, pagina.Numero);
    // The grab must equal the snapshot pixel for pixel, which shows that the failed open did not
    // redraw the page with other data.
    EXPECT_TRUE(t.p->ventana().PicPAN()->grab().toImage() == antes) << "the page's drawing changed";
  }
}

// Started with a path that names a folder (or a file that cannot be read):
// the read-failure message, no question about the texts file, and the usual
// new document of that kind, never a page of zeros. In thumbnail mode the
// same run shows nothing and leaves no picture.
TEST(Documentos, AStartUpPathThatCannotBeReadGetsItsMessageAndTheNewDocument) {
  // The first instance only records the defaults: the new widget page's colours and the new page
  // record that mnuPagina makes.
  Prueba_Doc nuevo;
  const int32_t fondo_wgd = nuevo.app().widgets.Registro_Pagina_WGD.BColor;
  const int32_t marco_wgd = nuevo.app().widgets.Registro_Pagina_WGD.Marco;
  nuevo.app().Comandos.Ejecuta("mnuPagina");
  const Registro_Pagina_PAN pagina_nueva = nuevo.app().modelo.Registro_Pagina_PAN;
  ASSERT_NE(pagina_nueva.Color_Fondo, 0u);
  struct Caso {
    const char* nombre;
    bool carpeta;
    const char16_t* ruta;
    bool widgets;
  } casos[] = {
      {"007.PAN", true, u"PAN", false}, {"007.sim", true, u"SIM", false}, {"007.WGD", true, u"WGD", true},
      {"008.PAN", false, u"PAN", false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Carpeta_Temporal otra;
    const fs::path ruta = otra.ruta / c.nombre;
    // A folder that carries a page's name stands for a path that cannot be read, and so does a
    // file one byte over the page limit.
    if (c.carpeta) fs::create_directories(ruta);
    else Escribe_Demasiado_Grande(ruta, px::limits::kPageFile);
    // The path is given as the start-up argument, so the read happens while the program starts.
    Prueba_Doc t({ruta.string()});
    Aplicacion& app = t.app();
    // Exactly one message is shown, message 67 naming the file; an extension in lower case such as
    // .sim still picks the SIM kind.
    EXPECT_EQ(Textos(t.caja), std::vector<std::u16string>{Compone_Mensaje(67, px::utf8_to_utf16(c.nombre), u"", u"",
                                                                          10000).prompt});
    EXPECT_EQ(app.Ruta_Documento, c.ruta);
    EXPECT_EQ(app.Modo_Widgets(), c.widgets);
    EXPECT_EQ(app.modelo.Lista_Entidades.count(), 0);
    EXPECT_EQ(app.widgets.Lista_Widgets.count(), 0);
    if (!c.widgets) {
      EXPECT_EQ(app.modelo.Registro_Pagina_PAN.Color_Fondo, pagina_nueva.Color_Fondo);
      EXPECT_EQ(app.modelo.Registro_Pagina_PAN.Color, pagina_nueva.Color);
      EXPECT_EQ(app.modelo.Registro_Pagina_PAN.Color_Relleno, pagina_nueva.Color_Relleno);
      const uint32_t fondo = pagina_nueva.Color_Fondo;
      EXPECT_EQ(t.p->ventana().PicPAN()->grab().toImage().pixelColor(300, 200),
                QColor(fondo & 0xFF, (fondo >> 8) & 0xFF, (fondo >> 16) & 0xFF));
    } else {
      EXPECT_EQ(app.widgets.Registro_Pagina_WGD.BColor, fondo_wgd);
      EXPECT_EQ(app.widgets.Registro_Pagina_WGD.Marco, marco_wgd);
    }
    // The caption must not contain the failed name, so the document shown is the untitled one.
    EXPECT_EQ(t.Titulo().toStdString().find(c.nombre), std::string::npos);

    const fs::path png = otra.ruta / "miniatura.png";
    // The extra arguments start thumbnail mode with a picture path. The run shows nothing, sets
    // Miniatura_Sin_Documento and writes no picture.
    Prueba_Doc m({ruta.string()}, true, true, png);
    EXPECT_TRUE(m.caja.shown.empty());
    EXPECT_TRUE(m.app().Miniatura_Sin_Documento);
    EXPECT_FALSE(fs::exists(png));
  }
}

// A page that was read but holds no page (damaged): the failure road as
// before, with the new page's colours, not a page record of zeros; in
// thumbnail mode no picture. A page that was read draws its picture.
TEST(Documentos, ADamagedPageIsNeverAPageOfZeros) {
  Prueba_Doc nuevo;
  nuevo.app().Comandos.Ejecuta("mnuPagina");
  const Registro_Pagina_PAN pagina_nueva = nuevo.app().modelo.Registro_Pagina_PAN;
  Prueba_Doc t;
  prueba::Escribe(t.docs() / "MsgFile.txt", "\r\n");
  prueba::Escribe(t.docs() / "010.PAN", "this is no page at all\r\n");
  t.apertura.respuestas = {Respuesta_Dialogo{U(t.docs() / "010.PAN"), 1}};
  // The damaged page goes through the dialog, and the new untitled PAN page it leaves has the
  // colours of a fresh page and not zeros.
  t.app().Comandos.Ejecuta("mnuAbrir");
  EXPECT_EQ(Textos(t.caja), std::vector<std::u16string>{Compone_Mensaje(67, u"010.PAN", u"", u"", 10000).prompt});
  EXPECT_EQ(t.app().Ruta_Documento, u"PAN");
  EXPECT_EQ(t.app().modelo.Registro_Pagina_PAN.Color_Fondo, pagina_nueva.Color_Fondo);
  EXPECT_EQ(t.app().modelo.Registro_Pagina_PAN.Color, pagina_nueva.Color);

  // In thumbnail mode 010.PAN is still damaged and gives no picture, while 011.PAN is written as a
  // real three-line page and gives one.
  for (const auto& [nombre, picture] : {std::pair{"010.PAN", false}, std::pair{"011.PAN", true}}) {
    SCOPED_TRACE(nombre);
    if (picture) Escribe_Pagina(t.docs() / nombre, 3);
    const fs::path png = t.tmp.ruta / "m.png";
    Prueba_Doc m({(t.docs() / nombre).string()}, true, true, png);
    EXPECT_EQ(m.app().Miniatura_Sin_Documento, !picture);
    EXPECT_EQ(fs::exists(png), picture);
  }
}

}  // namespace
}  // namespace pic::test_documentos

// Carga_Simbolo_Widget reads symbol file 005.SIM from Ruta_Trabajo into Lista_Simbolo through the
// widget context. The list is emptied and the flag cleared first, so the count and the flag come
// from this call alone.
TEST(Documentos, WidgetSymbolIsReadIntoTheSymbolList) {
  using namespace pic::prueba;
  Prueba_Doc t;
  Escribe_Pagina(t.docs() / "005.SIM", 3, 0, "SIM");
  t.app().Ruta_Trabajo = t.docs();
  t.app().modelo.Lista_Simbolo.clear();
  t.app().Error_Carga = false;
  Carga_Simbolo_Widget(t.app().Contexto_WGD(), 5, u"", 0);
  EXPECT_FALSE(t.app().Error_Carga);
  ASSERT_EQ(t.app().modelo.Lista_Simbolo.count(), 3);
  EXPECT_EQ(t.app().modelo.Lista_Simbolo[1].Tipo, 1);
  EXPECT_TRUE(t.caja.shown.empty());
  // A missing symbol leaves the list and sets the flag.
  Carga_Simbolo_Widget(t.app().Contexto_WGD(), 6, u"", 0);
  EXPECT_TRUE(t.app().Error_Carga);
  EXPECT_EQ(t.app().modelo.Lista_Simbolo.count(), 3);
}
