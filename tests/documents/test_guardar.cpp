// Saving in the real window (offscreen) with a scripted Save As dialog: Save
// and Save As of pages, symbols and widget pages, the file name rules, C
// source, the bitmap entry, the checks before a write and what a failed save
// leaves (the old file byte for byte, the document unsaved), and Ctrl+G.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMimeData>
#include <QTest>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "Banco_Documentos.h"
#include "Banco_Principal.h"
#include "CanvasWidget.h"
#include "gdi/Png.h"
#include "Mensajes.h"
#include "documents/Guardado.h"
#include "page/Operaciones.h"
#include "render/Dibujo.h"
#include "render/Vista.h"

namespace pic::test_guardar {
namespace {

namespace fs = std::filesystem;
using namespace prueba;

// The same line builder as in the encoding tests, with an optional group so a case can place the
// record in another group (the symbol case uses 5).
Entidad Linea(int16_t x0, int16_t y0, int16_t x1, int16_t y1, int16_t grupo = px15::Grupo_Propio) {
  Entidad e;
  e.Tipo = px15::Tipo_Entidad::Linea;
  e.Color = 0xFFFFFF;
  e.Grupo = grupo;
  e.Puntos[0] = {x0, y0};
  e.Puntos[1] = {x1, y1};
  return e;
}

// What the page codec itself writes for these records under the same file
// name (the name's number is part of the bytes).
std::string Directo(const fs::path& carpeta, const char* nombre, px::List1<Entidad> registros, const Pagina& pagina,
                    int16_t modelo, const char* tipo = "PAN") {
  // The folder is created here so callers can pass a fresh reference folder that does not exist
  // yet.
  fs::create_directories(carpeta);
  const fs::path ruta = carpeta / nombre;
  // An empty list gets the empty-page marker record, the same as the save writes for an empty
  // page, so callers can pass the live list as it is.
  if (registros.empty()) {
    Entidad vacia;
    vacia.Grupo = px15::Grupo_Pagina_Vacia;
    registros.add(vacia);
  }
  int16_t n = static_cast<int16_t>(registros.count());
  Pagina p = pagina;
  EXPECT_EQ(Codifica_Pantalla(ruta.c_str(), tipo, registros.first(), &n, &p, 0, &modelo), 1);
  return Lee(ruta);
}

// Expected prompts are composed by the same function the window uses, so the tests compare whole
// texts without spelling them out.
std::u16string Prompt(int16_t codigo, std::u16string_view a1 = {}, std::u16string_view a2 = {}) {
  return Compone_Mensaje(codigo, a1, a2, u"", 10000).prompt;
}

// Collects the prompt of every box shown, in order, so one comparison checks both which messages
// came and how many.
std::vector<std::u16string> Prompts(const px::ScriptedMessageBox& caja) {
  std::vector<std::u16string> r;
  for (const auto& m : caja.shown) r.push_back(m.prompt);
  return r;
}

// A saving fixture: the real commands, the page mode, a folder for targets.
struct Prueba_Guardar : Prueba_Doc {
  Prueba_Guardar(std::vector<std::string> args = {}) : Prueba_Doc(std::move(args), false, false) {}
  // Runs the New Page command and then clears the boxes it showed, so later prompt checks start
  // from nothing.
  void Pagina_Sin_Titulo() {
    app().Comandos.Ejecuta("mnuPagina");
    caja.shown.clear();
  }
  // Queues one answer for the scripted file dialog: the chosen path and the filter index; each
  // dialog opened takes the next queued answer in order.
  void Responde(const fs::path& ruta, int16_t indice) {
    apertura.respuestas.push_back(Respuesta_Dialogo{U(ruta), indice});
  }
  // A queued nullopt plays Cancel in the next dialog opened.
  void Cancela() { apertura.respuestas.push_back(std::nullopt); }
  // Opens a page file as the document (no questions).
  void Abre(const fs::path& ruta, int16_t indice = 1) {
    Responde(ruta, indice);
    app().Comandos.Ejecuta("mnuAbrir");
    // An ASSERT in a void helper returns from the helper only; the calling test goes on running.
    ASSERT_EQ(app().Ruta_Documento, U(ruta));
    caja.shown.clear();
    // Both records are cleared so later checks count only the boxes and dialogs of the save under
    // test.
    apertura.dialogos.clear();
  }
};

// File > Open of an R12 drawing (as CAD programs write it: handles, no
// subclass markers, a layer switched off) with the real import, then Save As:
// the page file holds the drawing's records and nothing of a neighbour's.
TEST(Guardar, AnR12DrawingOpenedAndSavedWritesItsPage) {
  Prueba_Guardar t;
  Aplicacion& app = t.app();
  t.apertura.dxf_real = true;
  // Writes one DXF group pair: the code right-aligned in three columns on one line and the value
  // on the next, e.g. g(0, "LINE") gives "  0\nLINE\n".
  auto g = [](int codigo, const std::string& valor) {
    char c[8];
    std::snprintf(c, sizeof c, "%3d\n", codigo);
    return c + valor + "\n";
  };
  std::string dxf = g(0, "SECTION") + g(2, "HEADER") + g(9, "$ACADVER") + g(1, "AC1009") + g(9, "$UCSORG") +
                    g(10, "0.0") + g(20, "335.0") + g(30, "0.0") + g(0, "ENDSEC");
  dxf += g(0, "SECTION") + g(2, "TABLES") + g(0, "TABLE") + g(2, "LAYER") + g(70, "3");
  for (const auto& [nombre, color, tipo] : {std::tuple{"0", "7", "CONTINUOUS"}, std::tuple{"ROJA", "-1", "DISCB15"},
                                            std::tuple{"VERDE", "3", "CONTINUOUS"}})
    dxf += g(0, "LAYER") + g(5, "10") + g(2, nombre) + g(70, "0") + g(62, color) + g(6, tipo);
  dxf += g(0, "ENDTAB") + g(0, "ENDSEC") + g(0, "SECTION") + g(2, "ENTITIES");
  // The expected points below follow y' = 335 - y of the drawing, the 335 being the y of $UCSORG
  // in the header: this LINE at y 325 lands on y 10.
  dxf += g(0, "LINE") + g(5, "20") + g(8, "ROJA") + g(10, "10.0") + g(20, "325.0") + g(30, "0.0") + g(11, "110.0") +
         g(21, "325.0") + g(31, "0.0");
  dxf += g(0, "LINE") + g(5, "21") + g(8, "VERDE") + g(62, "5") + g(10, "20.0") + g(20, "300.0") + g(30, "0.0") +
         g(11, "40.0") + g(21, "280.0") + g(31, "0.0");
  dxf += g(0, "POLYLINE") + g(5, "22") + g(8, "0") + g(66, "1") + g(10, "0.0") + g(20, "0.0") + g(30, "0.0");
  dxf += g(0, "VERTEX") + g(5, "23") + g(8, "0") + g(10, "1.0") + g(20, "2.0") + g(30, "0.0") + g(0, "SEQEND");
  dxf += g(0, "CIRCLE") + g(5, "24") + g(8, "ROJA") + g(6, "RP15") + g(10, "50.0") + g(20, "300.0") + g(30, "0.0") +
         g(40, "10.0");
  dxf += g(0, "LINE") + g(5, "25") + g(8, "0") + g(10, "30.0") + g(20, "330.0") + g(30, "0.0") + g(11, "31.0") +
         g(21, "331.0") + g(31, "0.0") + g(0, "ENDSEC") + g(0, "EOF");
  // The drawing is written as a file and opened through the real menu item, so the import path is
  // exercised end to end.
  Escribe(t.docs() / "plano.dxf", dxf);

  t.Responde(t.docs() / "plano.dxf", 4);
  t.p->ventana().Item("mnuAbrir")->trigger();
  // After the import the document has no file path: Ruta_Documento holds "DXF" and the title shows
  // the drawing's name in brackets.
  EXPECT_EQ(app.Ruta_Documento, u"DXF");
  EXPECT_EQ(t.Titulo(), "PICTARO 15 --  (plano.dxf)");
  ASSERT_EQ(t.caja.shown.size(), 1u);  // the report: the POLYLINE passed over
  EXPECT_NE(t.caja.shown[0].prompt.find(u"POLYLINE: 1"), std::u16string::npos);
  t.caja.shown.clear();

  const auto& paleta = app.Colores_Paleta;
  // Each expected record starts from Inicia_Entidad's defaults for this page header and sets only
  // type, palette colour, line type, group and the two points, so the byte comparison also covers
  // every other field.
  auto registro = [&](int16_t tipo, int color, int16_t linea, Punto_Entidad p0, Punto_Entidad p1) {
    Entidad e;
    Inicia_Entidad(e, app.modelo.Registro_Pagina_PAN);
    e.Tipo = tipo;
    e.Color = paleta[static_cast<size_t>(color)];
    e.Tipo_Linea = linea;
    e.Grupo = px15::Grupo_Propio;
    e.Puntos[0] = p0;
    e.Puntos[1] = p1;
    return e;
  };
  px::List1<Entidad> esperadas;
  esperadas.add(registro(1, 12, 2, {10, 10}, {110, 10}));  // ROJA, switched off: still red, dashed
  esperadas.add(registro(1, 9, 0, {20, 35}, {40, 55}));    // its own colour 5
  // The CIRCLE centred on (50, 300) with radius 10 becomes type 9 from (50, 35) to (60, 35):
  // centre mapped by 335 - y and the second point at centre plus radius in x.
  esperadas.add(registro(9, 12, 3, {50, 35}, {60, 35}));   // its own line type
  esperadas.add(registro(1, 15, 0, {30, 5}, {31, 4}));     // layer 0
  ASSERT_EQ(app.modelo.Lista_Entidades.count(), 4);

  // Answering "21" with filter 1 gives 021.PAN: the stem padded to three digits and the page
  // extension added.
  t.Responde(t.docs() / "21", 1);
  t.p->ventana().Item("mnuGuardarComo")->trigger();
  // No box is shown, so neither an unsaved question nor any check stops the Save As of an imported
  // drawing.
  EXPECT_TRUE(t.caja.shown.empty());
  EXPECT_EQ(app.Ruta_Documento, U(t.docs() / "021.PAN"));
  EXPECT_EQ(Lee(t.docs() / "021.PAN"), Directo(t.tmp.ruta / "ref", "021.PAN", esperadas,
                                               app.modelo.Registro_Pagina_PAN, app.Modo_Colores_Archivo));
}

TEST(Guardar, ExtensionTableAndStemFormat) {
  struct Caso {
    const char16_t* tipo;
    bool int_;
    int16_t indice;
    const char16_t* ext;
  };
  // The same filter index maps to different extensions by document kind and INT mode, e.g. index 2
  // gives BMP normally but C in INT mode for PAN and SIM; the unknown kind TXT gives an empty
  // extension, and lower-case "pan" is read as PAN.
  const Caso casos[] = {
      {u"PAN", false, 1, u"PAN"}, {u"PAN", false, 2, u"BMP"}, {u"PAN", false, 3, u"BMP"}, {u"PAN", true, 2, u"C"},
      {u"PAN", true, 3, u"BMP"},  {u"SIM", false, 1, u"SIM"}, {u"SIM", false, 2, u"BMP"}, {u"SIM", true, 2, u"C"},
      {u"SIM", true, 4, u"BMP"},  {u"WGD", true, 1, u"WGD"},  {u"WGD", true, 2, u"BMP"},  {u"DEF", false, 1, u"DEF"},
      {u"DEF", true, 2, u"BMP"},  {u"DXF", false, 1, u"PAN"}, {u"DXF", false, 2, u"SIM"}, {u"DXF", false, 3, u"BMP"},
      {u"DXF", true, 3, u"C"},    {u"DXF", true, 4, u"BMP"},  {u"pan", false, 1, u"PAN"}, {u"TXT", false, 1, u""},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(Extension_Guardar_Como(c.tipo, c.int_, c.indice), c.ext)
        << px::utf16_to_utf8(c.tipo) << c.int_ << c.indice;
  // Only strings of one or two digits are padded with zeros (7 and 07 give 007, 0 gives 000);
  // signs, exponents, spaces, letters, the empty string and longer numbers pass unchanged.
  const std::pair<const char16_t*, const char16_t*> stems[] = {
      {u"7", u"007"}, {u"07", u"007"}, {u"0", u"000"}, {u"300", u"300"}, {u"1234", u"1234"}, {u"-1", u"-1"},
      {u"+7", u"+7"}, {u"1e2", u"1e2"}, {u" 7", u" 7"}, {u"abc", u"abc"}, {u"", u""}};
  for (const auto& [a, b] : stems) EXPECT_EQ(Formato_000(a), b) << px::utf16_to_utf8(a);
}

TEST(Guardar, SaveOfAnUntitledPageOpensSaveAs) {
  Prueba_Guardar t;
  Aplicacion& app = t.app();
  t.Pagina_Sin_Titulo();
  app.modelo.Lista_Entidades.add(Linea(100, 100, 200, 100));
  // Marking the page unsaved makes Save go through its full path, since the page otherwise has
  // nothing pending.
  app.Documento_Guardado(false);
  t.Responde(t.docs() / "7", 1);
  app.Comandos.Ejecuta("mnuGuardar");
  // Exactly one dialog opens, in save mode, with no suggested name for an untitled page and the
  // filters configured for a PAN document.
  ASSERT_EQ(t.apertura.dialogos.size(), 1u);
  const Peticion_Dialogo& d = t.apertura.dialogos[0];
  EXPECT_TRUE(d.guardar);
  EXPECT_EQ(d.nombre, u"");
  EXPECT_EQ(d.config.titulo, u"Save as...");
  EXPECT_EQ(d.config.filtros, Configura_Dialogo_Archivo(1, u"PAN", false, 10000).filtros);
  EXPECT_TRUE(t.caja.shown.empty());
  EXPECT_EQ(app.Ruta_Documento, U(t.docs() / "007.PAN"));
  EXPECT_EQ(t.Titulo(), "PICTARO 15 -- 007.PAN");
  // After the save the working folder follows the folder of the saved file, and Ruta_Guardado is
  // left empty.
  EXPECT_EQ(app.Ruta_Trabajo, t.docs());
  EXPECT_TRUE(app.Documento_Guardado());
  EXPECT_TRUE(app.Ruta_Guardado.empty());
  EXPECT_EQ(Lee(t.docs() / "007.PAN"),
            Directo(t.tmp.ruta / "ref", "007.PAN", app.modelo.Lista_Entidades, app.modelo.Registro_Pagina_PAN,
                    app.Modo_Colores_Archivo));

  // The stem is taken and the extension forced; Save of a titled page asks nothing.
  t.Responde(t.docs() / "8.txt", 1);
  app.Comandos.Ejecuta("mnuGuardarComo");
  // Save As of a titled page suggests its current file name in the dialog.
  EXPECT_EQ(t.apertura.dialogos.back().nombre, u"007.PAN");
  EXPECT_EQ(app.Ruta_Documento, U(t.docs() / "008.PAN"));
  EXPECT_TRUE(fs::exists(t.docs() / "008.PAN"));
  // From "8.txt" only the stem 8 is kept: it is padded to 008 and the page extension replaces
  // .txt.
  EXPECT_FALSE(fs::exists(t.docs() / "008.txt"));
  app.Documento_Guardado(false);
  // The file is removed and Save run again: no new dialog opens (the count stays 2) and the file
  // comes back, so Save of a titled page writes straight to its path.
  fs::remove(t.docs() / "008.PAN");
  app.Comandos.Ejecuta("mnuGuardar");
  EXPECT_EQ(t.apertura.dialogos.size(), 2u);
  EXPECT_TRUE(fs::exists(t.docs() / "008.PAN"));
  EXPECT_TRUE(app.Documento_Guardado());
}

TEST(Guardar, NamesThatAreNoPageNumberAskAgainWithTheDocumentsOwnName) {
  for (const bool titulado : {false, true}) {
    SCOPED_TRACE(titulado);
    Prueba_Guardar t;
    Aplicacion& app = t.app();
    if (titulado) t.Abre(Escribe_Pagina(t.docs() / "010.PAN", 1));
    else t.Pagina_Sin_Titulo();
    // Six names the save refuses, then Cancel: each refused name shows prompt 27 once and reopens
    // the dialog, seven dialogs in all. "256" and "300" are refused like the non-numbers, while 7,
    // 8, 10, 12 and 21 are taken in the other tests.
    for (const char* n : {"300", "abc", "-1", "1e2", "+7", "256"}) t.Responde(t.docs() / n, 1);
    t.Cancela();
    app.Comandos.Ejecuta("mnuGuardarComo");
    EXPECT_EQ(Prompts(t.caja), std::vector<std::u16string>(6, Prompt(27)));
    ASSERT_EQ(t.apertura.dialogos.size(), 7u);
    // Every reopened dialog suggests the document's own name, not the name just refused.
    for (const auto& d : t.apertura.dialogos) EXPECT_EQ(d.nombre, titulado ? u"010.PAN" : u"");
    // Cancel leaves the path as it was: the file for a titled page, the kind "PAN" for an untitled
    // one.
    EXPECT_EQ(app.Ruta_Documento, titulado ? U(t.docs() / "010.PAN") : u"PAN");
    EXPECT_TRUE(app.Ruta_Guardado.empty());
    // The refused names never reach the disk under any spelling with the page extension.
    for (const char* n : {"300.PAN", "abc.PAN", "-1.PAN", "1e2.PAN", "+7.PAN", "256.PAN"})
      EXPECT_FALSE(fs::exists(t.docs() / n)) << n;
  }
}

TEST(Guardar, AnExistingTargetInAnyLetterCaseIsAskedForAndWritten) {
  Prueba_Guardar t;
  Aplicacion& app = t.app();
  // The page is opened under the lower-case name 010.pan, so the overwrite question has to match
  // it regardless of letter case.
  t.Abre(Escribe_Pagina(t.docs() / "010.pan", 2));
  app.modelo.Lista_Entidades.add(Linea(1, 2, 3, 4));
  app.Documento_Guardado(false);
  // No: the dialog again; Yes: the file as it is spelled is written.
  t.Responde(t.docs() / "10", 1);
  t.Responde(t.docs() / "10", 1);
  // Answers are taken in order: No at the first overwrite question reopens the dialog, Yes at the
  // second writes.
  t.caja.answers = {px::kResultNo, px::kResultYes};
  app.Comandos.Ejecuta("mnuGuardarComo");
  // Prompt 28 names the stem 010 both times, though the file on disk is spelled with .pan.
  EXPECT_EQ(Prompts(t.caja), (std::vector<std::u16string>{Prompt(28, u"010"), Prompt(28, u"010")}));
  EXPECT_EQ(t.apertura.dialogos.size(), 2u);
  EXPECT_EQ(app.Ruta_Documento, U(t.docs() / "010.pan"));
  // No upper-case twin is created: the existing spelling on disk is the one written.
  EXPECT_FALSE(fs::exists(t.docs() / "010.PAN"));
  EXPECT_EQ(Lee(t.docs() / "010.pan"), Directo(t.tmp.ruta / "ref", "010.pan", app.modelo.Lista_Entidades,
                                               app.modelo.Registro_Pagina_PAN, app.Modo_Colores_Archivo));
  EXPECT_TRUE(app.Documento_Guardado());
}

TEST(Guardar, CSourceInIntMode) {
  Prueba_Guardar t({"INT"});
  Aplicacion& app = t.app();
  t.Abre(Escribe_Pagina(t.docs() / "012.PAN", 2));
  const QString titulo = t.Titulo();
  EXPECT_EQ(titulo, "PICTARO 15 -- 012.PAN");
  // Filter 2 in INT mode writes C source for the page; the document stays the PAN page, with its
  // path and title unchanged, and counts as saved.
  t.Responde(t.docs() / "12", 2);
  app.Comandos.Ejecuta("mnuGuardarComo");
  EXPECT_TRUE(t.caja.shown.empty());
  ASSERT_TRUE(fs::exists(t.docs() / "012.C"));
  // The array in the C file is named by the page number, 12.
  EXPECT_NE(Lee(t.docs() / "012.C").find("const int 12[] = {"), std::string::npos);
  EXPECT_EQ(app.Ruta_Documento, U(t.docs() / "012.PAN"));
  EXPECT_EQ(t.Titulo(), titulo);
  EXPECT_TRUE(app.Documento_Guardado());

  // An existing target asks 28; an unsaved page asks 21 first (No goes on).
  app.Documento_Guardado(false);
  t.Responde(t.docs() / "12", 2);
  t.Cancela();
  // Both answers No: the first goes past the unsaved question, the second at prompt 28 reopens the
  // dialog, which the queued Cancel then closes, so the page stays unsaved.
  t.caja.answers = {px::kResultNo, px::kResultNo};
  app.Comandos.Ejecuta("mnuGuardarComo");
  EXPECT_EQ(Prompts(t.caja),
            (std::vector<std::u16string>{Compone_Mensaje(21, u"", u"", u"", 10000, app.Ruta_Documento).prompt,
                                         Prompt(28, u"012")}));
  EXPECT_FALSE(app.Documento_Guardado());

  // Untitled, or a DXF drawing: message 49, nothing written.
  for (const char* comando : {"mnuPagina", "DXF"}) {
    SCOPED_TRACE(comando);
    t.caja.answers = {px::kResultNo};
    // A new page each round; a queued No answers the unsaved question if it is asked.
    app.Comandos.Ejecuta("mnuPagina");
    // In the DXF round the path is set to the DXF marker by hand, so the page counts as an
    // imported drawing.
    if (std::string(comando) == "DXF") app.Ruta_Documento = u"DXF";
    t.caja.shown.clear();
    // Filter 3 for the DXF kind and 2 for PAN both map to C in INT mode, per the extension table
    // above.
    t.Responde(t.docs() / "13", std::string(comando) == "DXF" ? 3 : 2);
    app.Comandos.Ejecuta("mnuGuardarComo");
    // Both rounds show only prompt 49 and write no C file, since neither page has a file name to
    // take a number from.
    EXPECT_EQ(Prompts(t.caja), std::vector<std::u16string>{Prompt(49)});
    EXPECT_FALSE(fs::exists(t.docs() / "013.C"));
  }
}

// The pixels of a 24-bit bottom-up BMP as 0xRRGGBB words, top row first.
std::vector<uint32_t> Pixeles_Bmp(const std::string& b, int32_t& ancho, int32_t& alto) {
  // Reads a little-endian 32-bit value from four bytes starting at index i.
  auto u32 = [&](size_t i) {
    return uint32_t(uint8_t(b[i])) | uint32_t(uint8_t(b[i + 1])) << 8 | uint32_t(uint8_t(b[i + 2])) << 16 |
           uint32_t(uint8_t(b[i + 3])) << 24;
  };
  // Width at offset 18, height at 22, and the start of the pixel data at offset 10, as in the BMP
  // header layout.
  ancho = static_cast<int32_t>(u32(18));
  alto = static_cast<int32_t>(u32(22));
  // Rows are padded to a multiple of four bytes: a width of 641 gives 641 * 3 = 1923 bytes, padded
  // to 1924.
  const size_t fila = (static_cast<size_t>(ancho) * 3 + 3) / 4 * 4;
  std::vector<uint32_t> px;
  for (int32_t y = 0; y < alto; ++y)
    for (int32_t x = 0; x < ancho; ++x) {
      // The file stores rows bottom-up, so the row for y is read from row alto - 1 - y.
      const size_t i = u32(10) + fila * static_cast<size_t>(alto - 1 - y) + static_cast<size_t>(x) * 3;
      // The bytes are stored blue, green, red, so building from the lowest byte up gives 0xRRGGBB.
      px.push_back(uint32_t(uint8_t(b[i])) | uint32_t(uint8_t(b[i + 1])) << 8 | uint32_t(uint8_t(b[i + 2])) << 16);
    }
  return px;
}

// The cross the redraw puts back, taken off for a reference picture.
void Quita_Cruz(Aplicacion& app) {
  Lienzo& l = app.Lienzo_Activo();
  // The DWG canvas keeps its cursor in slot 1 and the others in slot 0.
  const Punto16 p = app.edicion.Posicion_Cursor[l.clase == Clase_Lienzo::PicDWG ? 1 : 0];
  // The cursor is drawn over again only while the cross is showing; the flag then records it as
  // gone, so a second call does nothing.
  if (!app.vista.Cruz_Borrada) Dibuja_Cursor(app.ctx(), p.X, p.Y, l);
  app.vista.Cruz_Borrada = true;
}

std::vector<uint32_t> Pixeles(const px::gdi::Bitmap& b) {
  // The top byte of each 32-bit pixel is masked off so comparisons look at colour only.
  std::vector<uint32_t> px(b.Bits32(), b.Bits32() + static_cast<size_t>(b.Width()) * b.Height());
  for (uint32_t& p : px) p &= 0xFFFFFFu;
  return px;
}

TEST(Guardar, TheBitmapEntryWritesTheCanvasWithoutTheCross) {
  struct Caso {
    bool widgets;
    bool cruz;
    size_t bytes;
  };
  // The expected sizes are the 54-byte header plus 1924 bytes per row: 336 rows give 646518 bytes,
  // and the 433 rows of the widget canvas give 833146.
  for (const Caso c : {Caso{false, true, 646518}, Caso{false, false, 646518}, Caso{true, true, 833146}}) {
    SCOPED_TRACE(testing::Message() << c.widgets << c.cruz);
    Prueba_Guardar t;
    Aplicacion& app = t.app();
    // The page cases draw a line first; the widget case keeps the widget canvas as it starts.
    if (!c.widgets) {
      t.Pagina_Sin_Titulo();
      app.modelo.Lista_Entidades.add(Linea(100, 100, 200, 150));
      Dibuja_Pantalla(app.ctx(), app.PicPAN, false);
    }
    Quita_Cruz(app);
    app.Documento_Guardado(false);
    Lienzo& lienzo = app.Lienzo_Activo();
    const std::vector<uint32_t> sin_cruz = Pixeles(lienzo.c.Image());
    app.edicion.Posicion_Cursor[c.widgets ? 1 : 0] = {120, 110};
    app.vista.Cruz_Borrada = !c.cruz;
    if (c.cruz) Dibuja_Cursor(app.ctx(), 120, 110, lienzo);
    // Checks that the drawn cross really changes the picture in the cross case and nothing
    // otherwise, so the later match with sin_cruz proves the cross was left out of the file.
    ASSERT_EQ(Pixeles(lienzo.c.Image()) != sin_cruz, c.cruz);
    const std::u16string ruta = app.Ruta_Documento;
    // Filter 2 gives a bitmap here; "plano" is no page number but is accepted as the bitmap's
    // stem.
    t.Responde(t.docs() / "plano", 2);
    app.Comandos.Ejecuta("mnuGuardarComo");
    EXPECT_TRUE(t.caja.shown.empty());
    const std::string b = Lee(t.docs() / "plano.BMP");
    ASSERT_EQ(b.size(), c.bytes);
    EXPECT_EQ(b.substr(0, 2), "BM");
    // Pixel data at offset 54, a 40-byte info header and 24 bits per pixel.
    EXPECT_EQ(b[10], 54);
    EXPECT_EQ(b[14], 40);
    EXPECT_EQ(b[28], 24);
    int32_t w = 0, h = 0;
    EXPECT_EQ(Pixeles_Bmp(b, w, h), sin_cruz);
    EXPECT_EQ(w, 641);
    EXPECT_EQ(h, c.widgets ? 433 : 336);
    // Writing a bitmap changes neither the document path nor its unsaved state, leaves the cross
    // off and clears the capture flag.
    EXPECT_EQ(app.Ruta_Documento, ruta);
    EXPECT_FALSE(app.Documento_Guardado());
    EXPECT_TRUE(app.vista.Cruz_Borrada);
    EXPECT_FALSE(app.Captura_Lienzo);
    // The canvas itself is left without the cross as well.
    EXPECT_EQ(Pixeles(lienzo.c.Image()), sin_cruz);
  }
  // An existing picture asks 28 (No: the dialog again); a folder that
  // cannot be written gives 29.
  Prueba_Guardar t;
  Aplicacion& app = t.app();
  // A lower-case plano.bmp already exists; prompt 28 names it as it is spelled on disk.
  Escribe(t.docs() / "plano.bmp", "old");
  t.Responde(t.docs() / "plano", 2);
  // After No, the second answer points into a missing folder, which gives prompt 29 and no file.
  t.Responde(t.tmp.ruta / "no such folder" / "plano", 2);
  t.caja.answers = {px::kResultNo};
  app.Comandos.Ejecuta("mnuGuardarComo");
  EXPECT_EQ(Prompts(t.caja), (std::vector<std::u16string>{Prompt(28, u"plano.bmp"), Prompt(29)}));
  EXPECT_EQ(Lee(t.docs() / "plano.bmp"), "old");
  EXPECT_FALSE(fs::exists(t.docs() / "plano.BMP"));
}

TEST(Guardar, ChecksBeforeTheWrite) {
  Prueba_Guardar t;
  Aplicacion& app = t.app();
  // An empty page: the marker record goes out, the live list stays empty.
  t.Pagina_Sin_Titulo();
  t.Responde(t.docs() / "4", 1);
  app.Comandos.Ejecuta("mnuGuardarComo");
  EXPECT_TRUE(app.modelo.Lista_Entidades.empty());
  // The empty page is written with the empty-page marker record, as the reference helper adds for
  // an empty list.
  EXPECT_EQ(Lee(t.docs() / "004.PAN"), Directo(t.tmp.ruta / "ref", "004.PAN", {}, app.modelo.Registro_Pagina_PAN,
                                               app.Modo_Colores_Archivo));

  // A symbol holding a copy of itself: 30, nothing written.
  t.Abre(Escribe_Pagina(t.docs() / "005.SIM", 1, 0, "SIM"), 2);
  const std::string simbolo = Lee(t.docs() / "005.SIM");
  app.modelo.Lista_Entidades.add(Linea(1, 1, 5, 5, 5));
  app.Documento_Guardado(false);
  app.Comandos.Ejecuta("mnuGuardar");
  EXPECT_EQ(Prompts(t.caja), std::vector<std::u16string>{Prompt(30)});
  EXPECT_EQ(Lee(t.docs() / "005.SIM"), simbolo);
  EXPECT_FALSE(app.Documento_Guardado());

  // A read-only target: 26.
  t.caja.answers = {px::kResultNo};
  t.Abre(Escribe_Pagina(t.docs() / "006.PAN", 1));
  // The target is made read-only for everyone, which makes Save show prompt 26 and leave the bytes
  // and the unsaved state as they were.
  fs::permissions(t.docs() / "006.PAN", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const std::string solo = Lee(t.docs() / "006.PAN");
  app.modelo.Lista_Entidades.add(Linea(1, 1, 5, 5));
  app.Documento_Guardado(false);
  app.Comandos.Ejecuta("mnuGuardar");
  EXPECT_EQ(Prompts(t.caja), std::vector<std::u16string>{Prompt(26)});
  EXPECT_EQ(Lee(t.docs() / "006.PAN"), solo);
  EXPECT_FALSE(app.Documento_Guardado());
}

TEST(Guardar, ColourModeQuestion) {
  for (const int32_t respuesta : {px::kResultYes, px::kResultNo}) {
    SCOPED_TRACE(respuesta);
    Prueba_Guardar t;
    Aplicacion& app = t.app();
    t.Abre(Escribe_Pagina(t.docs() / "007.PAN", 2, 0));
    // The editor is in colour mode 1 and the file in mode 0, so Save asks prompt 61 with both
    // modes; Yes moves the file to mode 1, No keeps it at 0.
    app.Modo_Colores = 1;
    app.Modo_Colores_Archivo = 0;
    t.caja.answers = {respuesta};
    app.Comandos.Ejecuta("mnuGuardar");
    EXPECT_EQ(Prompts(t.caja), std::vector<std::u16string>{Prompt(61, u"0", u"1")});
    const int16_t modelo = respuesta == px::kResultYes ? 1 : 0;
    EXPECT_EQ(app.Modo_Colores_Archivo, modelo);
    // The bytes match the codec run with the chosen mode.
    EXPECT_EQ(Lee(t.docs() / "007.PAN"), Directo(t.tmp.ruta / "ref", "007.PAN", app.modelo.Lista_Entidades,
                                                 app.modelo.Registro_Pagina_PAN, modelo));
  }
}

TEST(Guardar, RefusedAndFailedWritesKeepTheOldFileAndTheEdits) {
  Prueba_Guardar t;
  Aplicacion& app = t.app();
  t.Abre(Escribe_Pagina(t.docs() / "005.PAN", 3));
  const std::string viejo = Lee(t.docs() / "005.PAN");
  app.modelo.Lista_Entidades.add(Linea(1, 1, 9, 9));
  app.Documento_Guardado(false);

  // A folder that cannot be written (31): 29, the path back, the title kept.
  t.Responde(t.tmp.ruta / "no such folder" / "7", 1);
  app.Comandos.Ejecuta("mnuGuardarComo");
  EXPECT_EQ(Prompts(t.caja), std::vector<std::u16string>{Prompt(29)});
  EXPECT_EQ(app.Ruta_Documento, U(t.docs() / "005.PAN"));
  EXPECT_EQ(t.Titulo(), "PICTARO 15 -- 005.PAN");
  EXPECT_EQ(app.Ruta_Trabajo, t.docs());
  EXPECT_FALSE(app.Documento_Guardado());
  // The edits stay in the list after the failed save.
  EXPECT_EQ(app.modelo.Lista_Entidades.count(), 4);

  // Values the page format cannot hold: the reason, nothing written.
  struct Caso {
    int16_t codigo;
    bool dieciseis;  // a 16-colour file in a 32-colour editor, No at 61
  };
  // The first case adds a 200-character text; the second adds palette colour 20 while the file
  // stays in mode 0 after No at prompt 61.
  for (const Caso c : {Caso{37, false}, Caso{36, true}}) {
    SCOPED_TRACE(c.codigo);
    t.caja.shown.clear();
    Entidad e = Linea(30, 30, 40, 40);
    if (c.codigo == 37) {
      e.Tipo = px15::Tipo_Entidad::Texto;
      e.pon_texto(std::u16string(200, u'A'));
    } else {
      e.Color = app.Colores_Paleta[20];
      app.Modo_Colores = 1;
      app.Modo_Colores_Archivo = 0;
      t.caja.answers = {px::kResultNo};
    }
    app.modelo.Lista_Entidades.add(e);
    app.Comandos.Ejecuta("mnuGuardar");
    std::vector<std::u16string> esperados;
    if (c.dieciseis) esperados.push_back(Prompt(61, u"0", u"1"));
    // Each reason reaches prompt 69 through Razon_No_Guardado, so the window and the encoder use
    // the same text.
    esperados.push_back(Prompt(69, Razon_No_Guardado(c.codigo, false)));
    EXPECT_EQ(Prompts(t.caja), esperados);
    EXPECT_EQ(Lee(t.docs() / "005.PAN"), viejo);
    EXPECT_FALSE(app.Documento_Guardado());
    // The added record is removed so the next case starts from the same list.
    app.modelo.Lista_Entidades.resize(app.modelo.Lista_Entidades.count() - 1);
  }
}

TEST(Guardar, WidgetPagesRenumberTheirParents) {
  struct Caso {
    bool titulada;
    std::vector<int16_t> padres;  // after saving as 012.WGD, from 5, 0, 7
  };
  // Saving as 012 with parents 5, 0 and 7: the titled page, opened as 005, turns both 5 and 0 into
  // 12; the untitled page keeps 5 and turns 0 into 12; 7 stays in both.
  for (const Caso& c : {Caso{true, {12, 12, 7}}, Caso{false, {5, 12, 7}}}) {
    SCOPED_TRACE(c.titulada);
    Prueba_Guardar t;
    Aplicacion& app = t.app();
    if (c.titulada) t.Abre(Escribe_WGD(t.docs() / "005.WGD", {Widget(W_ESTATICO, 1)}), 3);
    // The list is emptied so that only the three records below are saved.
    app.widgets.Vacia_Lista();
    for (int16_t padre : {5, 0, 7}) {
      // Each widget is numbered by its position, count + 1, in the list.
      Registro_Widget w = Widget(W_ESTATICO, static_cast<int16_t>(app.widgets.Lista_Widgets.count() + 1));
      w.Padre = padre;
      app.widgets.Lista_Widgets.add(w);
    }
    t.Responde(t.docs() / "12", 1);
    app.Comandos.Ejecuta("mnuGuardarComo");
    std::vector<int16_t> padres;
    for (const auto& w : app.widgets.Lista_Widgets) padres.push_back(w.Padre);
    EXPECT_EQ(padres, c.padres);
    EXPECT_EQ(app.Ruta_Documento, U(t.docs() / "012.WGD"));
    EXPECT_TRUE(fs::exists(t.docs() / "012.WGD"));
  }
}

TEST(Guardar, WidgetCheckAndWidgetsTheFormatCannotHold) {
  Prueba_Guardar t;
  Aplicacion& app = t.app();
  t.Abre(Escribe_WGD(t.docs() / "012.WGD", {Widget(W_ESTATICO, 1)}), 3);
  const std::string viejo = Lee(t.docs() / "012.WGD");
  // A new static, and a button outside any button box.
  app.widgets.Lista_Widgets.add(Widget(W_ESTATICO, 3));
  Registro_Widget b = Widget(W_BOTON, 2);
  // Parent 50 places the button outside any button box, which makes the check before the write ask
  // a question.
  b.Padre = 50;
  app.widgets.Lista_Widgets.add(b);
  app.Documento_Guardado(false);
  // No at the check: nothing written.
  t.caja.answers = {px::kResultNo};
  app.Comandos.Ejecuta("mnuGuardar");
  ASSERT_EQ(t.caja.shown.size(), 1u);
  // The check's question is the dialog message 11.
  EXPECT_EQ(t.caja.shown[0].prompt, Compone_Mensaje_Dialogo(11, u"", 10000).prompt);
  EXPECT_EQ(Lee(t.docs() / "012.WGD"), viejo);
  EXPECT_FALSE(app.Documento_Guardado());
  // Yes: written without the button, said so, still unsaved.
  t.caja.shown.clear();
  t.caja.answers = {px::kResultYes};
  app.Comandos.Ejecuta("mnuGuardar");
  ASSERT_EQ(t.caja.shown.size(), 2u);
  EXPECT_EQ(t.caja.shown[1].prompt, Prompt(70, u"012.WGD"));
  EXPECT_EQ(t.Titulo(), "PICTARO 15 -- 012.WGD");
  EXPECT_FALSE(app.Documento_Guardado());
  EXPECT_NE(Lee(t.docs() / "012.WGD"), viejo);
}

TEST(Guardar, OpeningANamelessFileSavesItUnderItsNumber) {
  Prueba_Guardar t;
  Aplicacion& app = t.app();
  // A page file renamed to 12a.PAN is opened; 12a is no page number, and Yes at the question saves
  // it as 007.PAN, so the number comes from inside the file and not from its name.
  Escribe(t.docs() / "MsgFile.txt", "\r\n");
  Escribe_Pagina(t.docs() / "007.PAN", 2);
  fs::rename(t.docs() / "007.PAN", t.docs() / "12a.PAN");
  t.Responde(t.docs() / "12a.PAN", 1);
  t.caja.answers = {px::kResultYes};
  app.Comandos.Ejecuta("mnuAbrir");
  EXPECT_EQ(app.Ruta_Documento, U(t.docs() / "007.PAN"));
  ASSERT_TRUE(fs::exists(t.docs() / "007.PAN"));
  EXPECT_EQ(Lee(t.docs() / "007.PAN"), Directo(t.tmp.ruta / "ref", "007.PAN", app.modelo.Lista_Entidades,
                                               app.modelo.Registro_Pagina_PAN, app.Modo_Colores_Archivo));
  EXPECT_TRUE(app.Documento_Guardado());

  // The same for a widget page renamed to abc.WGD: it is saved as 012.WGD, and every widget's
  // parent becomes 12.
  Escribe_WGD(t.docs() / "012.WGD", {Widget(W_ESTATICO, 1)});
  fs::rename(t.docs() / "012.WGD", t.docs() / "abc.WGD");
  t.Responde(t.docs() / "abc.WGD", 3);
  t.caja.answers = {px::kResultYes};
  app.Comandos.Ejecuta("mnuAbrir");
  EXPECT_EQ(app.Ruta_Documento, U(t.docs() / "012.WGD"));
  ASSERT_TRUE(fs::exists(t.docs() / "012.WGD"));
  for (const auto& w : app.widgets.Lista_Widgets) EXPECT_EQ(w.Padre, 12);
}

TEST(Guardar, CancelledSaveAsKeepsTheDocument) {
  // Yes at 21, then Cancel in Save As: new, open and exit keep the page.
  for (const char* comando : {"mnuSimbolo", "mnuAbrir", "salir"}) {
    SCOPED_TRACE(comando);
    Prueba_Guardar t;
    Aplicacion& app = t.app();
    t.Pagina_Sin_Titulo();
    app.modelo.Lista_Entidades.add(Linea(1, 1, 5, 5));
    app.Documento_Guardado(false);
    t.Cancela();
    t.caja.answers = {px::kResultYes};
    // Unload returns false, so the window is not closed.
    if (std::string(comando) == "salir") EXPECT_FALSE(t.p->vida().Unload());
    else app.Comandos.Ejecuta(comando);
    EXPECT_EQ(t.apertura.dialogos.size(), 1u);
    EXPECT_TRUE(t.apertura.dialogos[0].guardar);
    EXPECT_EQ(app.Ruta_Documento, u"PAN");
    EXPECT_EQ(app.modelo.Lista_Entidades.count(), 1);
    EXPECT_FALSE(app.Documento_Guardado());
  }
}

TEST(Guardar, SavingEndsAPendingDrawingFirst) {
  Prueba_Guardar t;
  Aplicacion& app = t.app();
  t.Abre(Escribe_Pagina(t.docs() / "003.PAN", 1));
  struct Pendiente : Edicion_Lienzo_Provisional {
    Aplicacion* app;
    bool pendiente = true;
    std::vector<std::string> hechos;
    // The drawing counts as pending only on the PAN canvas, and only until MouseUp has run once.
    bool Dibujo_Pendiente(Clase_Lienzo c) const override { return pendiente && c == Clase_Lienzo::PicPAN; }
    void MouseUp(Lienzo&, int16_t b, int16_t, float x, float y) override {
      hechos.push_back(std::to_string(b) + " " + std::to_string(int(x)) + "," + std::to_string(int(y)));
      // The line added here is in the file only if the pending drawing is ended before the
      // encoding.
      app->modelo.Lista_Entidades.add(Linea(10, 10, 60, 60));
      pendiente = false;
    }
  } dibujo;
  dibujo.app = &app;
  app.Pon_Edicion_Lienzo(&dibujo);
  app.edicion.Posicion_Cursor[0] = {60, 60};
  app.vista.Cruz_Borrada = false;
  app.Comandos.Ejecuta("mnuGuardar");
  // Save ends the drawing with one button-2 MouseUp at the cursor position (60, 60).
  EXPECT_EQ(dibujo.hechos, std::vector<std::string>{"2 60,60"});
  // The cross is showing again after the save.
  EXPECT_FALSE(app.vista.Cruz_Borrada);
  EXPECT_EQ(Lee(t.docs() / "003.PAN"), Directo(t.tmp.ruta / "ref", "003.PAN", app.modelo.Lista_Entidades,
                                               app.modelo.Registro_Pagina_PAN, app.Modo_Colores_Archivo));
  app.Pon_Edicion_Lienzo(nullptr);
}

TEST(Guardar, CtrlGInTheWindowWritesThePage) {
  Prueba_Guardar t;
  Aplicacion& app = t.app();
  t.Pagina_Sin_Titulo();
  app.modelo.Lista_Entidades.add(Linea(100, 100, 200, 100));
  app.Documento_Guardado(false);
  t.Responde(t.docs() / "7", 1);
  Principal& v = t.p->ventana();
  v.show();
  // The window is made active so that the key click reaches it as a shortcut.
  QApplication::setActiveWindow(&v);
  QTest::keyClick(&v, Qt::Key_G, Qt::ControlModifier);
  QApplication::processEvents();
  // Ctrl+G runs Save: the untitled page opens one dialog and is written as 007.PAN.
  ASSERT_EQ(t.apertura.dialogos.size(), 1u);
  EXPECT_EQ(Lee(t.docs() / "007.PAN"), Directo(t.tmp.ruta / "ref", "007.PAN", app.modelo.Lista_Entidades,
                                               app.modelo.Registro_Pagina_PAN, app.Modo_Colores_Archivo));
  EXPECT_EQ(v.windowTitle(), "PICTARO 15 -- 007.PAN");
  EXPECT_TRUE(app.Documento_Guardado());
}

TEST(Guardar, TheQtDialogInSaveMode) {
  Peticion_Dialogo p;
  // A titled PAN document in INT mode, shown in save mode with its own name suggested.
  p.config = Configura_Dialogo_Archivo(1, u"/a/010.pan", true, 10000);
  p.carpeta = fs::temp_directory_path();
  p.nombre = u"010.pan";
  p.guardar = true;
  auto d = Servicios_Apertura_Qt::Construye(p, nullptr);
  EXPECT_EQ(d->windowTitle(), "Save as...");
  EXPECT_EQ(d->acceptMode(), QFileDialog::AcceptSave);
  // The dialog does not confirm overwrites itself, since the save asks prompt 28 on its own; it is
  // non-native and adds no suffix.
  EXPECT_TRUE(d->testOption(QFileDialog::DontConfirmOverwrite));
  EXPECT_TRUE(d->testOption(QFileDialog::DontUseNativeDialog));
  EXPECT_TRUE(d->defaultSuffix().isEmpty());
  // Three filters, with the first one selected.
  ASSERT_EQ(d->nameFilters().size(), 3);
  EXPECT_EQ(d->selectedNameFilter().toStdU16String(), p.config.filtros[0].descripcion);
  d->resize(700, 450);
  // A 700 by 450 picture of the dialog is written to the test output folder.
  d->grab().save(QString::fromStdString((fs::path(PX_TEST_OUTPUT_DIR) / "dialogo_guardar.png").string()));
  d->selectNameFilter(d->nameFilters()[1]);
  d->selectFile("12");
  // Choosing the second filter and typing "12" gives index 2 and a name ending in /12, the raw
  // input that the save then pads.
  const Respuesta_Dialogo r = Servicios_Apertura_Qt::Respuesta(*d, p);
  EXPECT_EQ(r.indice, 2);
  EXPECT_TRUE(r.nombre.ends_with(u"/12"));
}

// ---- Pictures of the canvas -----------------------------------------------------

px::ClipboardImage Imagen(const px::gdi::Bitmap& b) {
  // Wraps a canvas bitmap as a clipboard image with its pixels masked to colour only.
  return px::ClipboardImage{b.Width(), b.Height(), Pixeles(b)};
}

TEST(ImagenLienzo, CopyAsBitmapEndsTheDrawingAndLeavesOnlyThePicture) {
  for (const bool cruz : {true, false}) {
    SCOPED_TRACE(cruz);
    Prueba_Guardar t;
    Aplicacion& app = t.app();
    t.Pagina_Sin_Titulo();
    // A polyline in progress: ending it commits it.
    // (the redraw puts the cross back; taken off again for the case without it)
    struct Pendiente : Edicion_Lienzo_Provisional {
      Aplicacion* app;
      bool cruz;
      int finales = 0;
      // Ending the pending drawing commits a line and redraws the page; for the case without the
      // cross, the cross is taken off again.
      void Cancela_Dibujo_Pendiente() override {
        ++finales;
        app->modelo.Lista_Entidades.add(Linea(50, 50, 300, 200));
        Dibuja_Pantalla(app->ctx(), app->PicPAN, false);
        if (!cruz) Quita_Cruz(*app);
      }
    } dibujo;
    dibujo.app = &app;
    dibujo.cruz = cruz;
    app.Pon_Edicion_Lienzo(&dibujo);
    // The clipboard is filled with a text and the private format from elsewhere; after the copy
    // both must be gone.
    auto otro = new QMimeData;
    otro->setText("de otro");
    otro->setData("application/x-px15-cb-pan-format", "3");
    QGuiApplication::clipboard()->setMimeData(otro);

    app.edicion.Posicion_Cursor[0] = {60, 70};
    Lienzo& lienzo = app.PicPAN;
    // The reference is taken with the line drawn and no cross; the list is then cleared and
    // redrawn, so only the commit in Cancela_Dibujo_Pendiente can put the line back.
    app.modelo.Lista_Entidades.add(Linea(50, 50, 300, 200));
    Dibuja_Pantalla(app.ctx(), lienzo, false);
    Quita_Cruz(app);
    const px::ClipboardImage sin_cruz = Imagen(lienzo.c.Image());
    app.modelo.Lista_Entidades.resize(0);
    Dibuja_Pantalla(app.ctx(), lienzo, false);
    Quita_Cruz(app);

    app.Comandos.Ejecuta("mnuCopiarBmp");
    // The pending drawing was ended exactly once by the copy.
    EXPECT_EQ(dibujo.finales, 1);
    const auto copia = t.p->portapapeles().image();
    ASSERT_TRUE(copia);
    EXPECT_EQ(copia->width, 641);
    EXPECT_EQ(copia->height, 336);
    // The copy equals the reference in both cases, so the cross never reaches the picture.
    EXPECT_TRUE(*copia == sin_cruz);
    const QMimeData* m = QGuiApplication::clipboard()->mimeData();
    EXPECT_FALSE(m->hasText());
    EXPECT_FALSE(m->hasFormat("application/x-px15-cb-pan-format"));
    EXPECT_FALSE(app.Captura_Lienzo);
    EXPECT_TRUE(app.vista.Cruz_Borrada);
    app.Pon_Edicion_Lienzo(nullptr);
  }
}

// A page file holding the line (100,100)-(200,100).
fs::path Pagina_Con_Linea(const fs::path& ruta) {
  Modelo_Pagina m;
  m.Lista_Entidades.add(Linea(100, 100, 200, 100));
  fs::create_directories(ruta.parent_path());
  // The page is written through the document save entry in colour mode 0.
  EXPECT_EQ(Codifica_Pagina_Documento(m, ruta.string(), "PAN", 0), 1);
  return ruta;
}

TEST(ImagenLienzo, ThumbnailWritesThePictureAsAPngFile) {
  struct Caso {
    const char* nombre;  // the document on the command line ("" none)
    int32_t alto;
  };
  // A PAN page gives the 336-high PAN canvas; the widget page, a missing file and a DEF file
  // holding only "x" all give the 433-high DWG canvas.
  for (const Caso c : {Caso{"001.PAN", 336}, Caso{"012.WGD", 433}, Caso{"missing.PAN", 433}, Caso{"013.DEF", 433}}) {
    SCOPED_TRACE(c.nombre);
    prueba::Carpeta_Temporal carpeta;
    const fs::path doc = carpeta.ruta / c.nombre;
    if (std::string(c.nombre) == "001.PAN") Pagina_Con_Linea(doc);
    if (std::string(c.nombre) == "012.WGD") Escribe_WGD(doc, {Widget(W_ESTATICO, 1)});
    if (std::string(c.nombre) == "013.DEF") Escribe(doc, "x");
    const fs::path png = carpeta.ruta / "miniatura.png";
    QGuiApplication::clipboard()->setText("del usuario");
    Prueba_Doc t({doc.string()}, true, true, png);
    // No box is shown, the window stays hidden, the user's clipboard text is kept and no
    // config.ini is written.
    EXPECT_TRUE(t.caja.shown.empty());
    EXPECT_FALSE(t.p->ventana().isVisible());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "del usuario");
    px::gdi::HBITMAP leido;
    ASSERT_EQ(px::gdi::ReadPng(png, leido), px::gdi::PngResult::Ok);
    EXPECT_EQ(leido->Width(), 641);
    EXPECT_EQ(leido->Height(), c.alto);
    Lienzo& lienzo = c.alto == 336 ? t.app().PicPAN : t.app().PicDWG;
    EXPECT_EQ(&t.app().Lienzo_Activo(), &lienzo);
    EXPECT_TRUE(Pixeles(*leido) == Pixeles(lienzo.c.Image()));
    // The same page drawn again, without the cross.
    if (c.alto == 336) {
      t.app().Captura_Lienzo = false;
      Dibuja_Pantalla(t.app().ctx(), lienzo, false);
      Quita_Cruz(t.app());
      EXPECT_TRUE(Pixeles(*leido) == Pixeles(lienzo.c.Image()));
    }
    if (c.alto == 336) {
      // A pixel on the line at (150, 100) differs from one off it at (150, 50).
      EXPECT_NE(leido->GetPixel(150, 100), leido->GetPixel(150, 50)) << "the line is drawn";
    }
    EXPECT_FALSE(fs::exists(t.tmp.ruta / "config.ini"));
  }
  // A target that cannot be written, or an empty one: no file, nothing shown.
  for (const char* destino : {"no such folder/m.png", ""}) {
    prueba::Carpeta_Temporal carpeta;
    const fs::path doc = Pagina_Con_Linea(carpeta.ruta / "001.PAN");
    const fs::path png = *destino ? carpeta.ruta / destino : fs::path();
    Prueba_Doc t({doc.string()}, true, true, png);
    EXPECT_TRUE(t.caja.shown.empty());
    // Only the page file remains in the folder, and no box is shown.
    EXPECT_EQ(std::distance(fs::directory_iterator(carpeta.ruta), fs::directory_iterator()), 1);
  }
}

TEST(ImagenLienzo, ThumbnailWithoutAFileUsesTheClipboard) {
  prueba::Carpeta_Temporal carpeta;
  const fs::path doc = Pagina_Con_Linea(carpeta.ruta / "001.PAN");
  QGuiApplication::clipboard()->setText("del usuario");
  // With no PNG path the picture goes to the system clipboard instead, replacing the user's text.
  Prueba_Doc t({doc.string()}, true);
  const QImage q = QGuiApplication::clipboard()->image();
  ASSERT_EQ(q.width(), 641);
  ASSERT_EQ(q.height(), 336);
  const auto copia = t.p->portapapeles().image();
  ASSERT_TRUE(copia);
  EXPECT_TRUE(*copia == Imagen(t.app().PicPAN.c.Image()));
  EXPECT_FALSE(QGuiApplication::clipboard()->mimeData()->hasText());
  // The folder still holds only the page file, and the capture flag stays set.
  EXPECT_EQ(std::distance(fs::directory_iterator(carpeta.ruta), fs::directory_iterator()), 1);
  EXPECT_TRUE(t.app().Captura_Lienzo);
}

}  // namespace
}  // namespace pic::test_guardar
