// The packing's resolve dialog without its window: rows, the replacement
// check over symbol files written by the page codec in temporary folders, and
// the buttons with scripted pickers, file dialog, rename dialog and box.
#include <gtest/gtest.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "Ayuda.h"
#include "Cp1252.h"
#include "MessageBoxHost.h"
#include "OrderedDictionary.h"
#include "files/Reemplazo_Empaquetado.h"
#include "px15/Px15.h"
#include "px15/Resultados.h"
#include "sysstr.h"

namespace pic::test_reemplazo_empaquetado {
namespace {

namespace fs = std::filesystem;

// Converts a path to UTF-16 through its narrow string, so it can be compared with the u16string
// paths that the dialog stores and that the services receive.
std::u16string U(const fs::path& p) { return px::utf8_to_utf16(p.string()); }

// A fresh folder of the test's own under the test output folder.
struct Carpeta : ::prueba::Carpeta {
  // Names the folder after the running test, so each TEST gets a folder of its own; it relies on a
  // test being active, because current_test_info() only describes a running test.
  Carpeta()
      : ::prueba::Carpeta(std::string("reemplazo_") +
                          ::testing::UnitTest::GetInstance()->current_test_info()->name()) {}
};

// A symbol file written by the page codec: one line of its own, then one
// instance of each nested symbol.
fs::path Simbolo(const fs::path& ruta, std::vector<int16_t> anidados) {
  // One record more than the nested symbols: index 0 is the symbol's own line, and index i+1 is
  // the instance of anidados[i].
  std::vector<Registro_Entidad> r(anidados.size() + 1, Registro_Entidad{});
  r[0].Tipo = 1;
  r[0].Grupo = 300;
  r[0].Color = 0xFFFFFF;
  r[0].Puntos[0] = {10, 20};
  r[0].Puntos[1] = {30, 40};
  for (size_t i = 0; i < anidados.size(); ++i) {
    Registro_Entidad& e = r[i + 1];
    e.Tipo = 1;
    e.Color = 0xFFFFFF;
    e.Puntos[1] = {1, 1};
    // Symbols from 500 on keep a group below 300, as the codec reads them.
    e.Grupo = static_cast<int16_t>(anidados[i] >= 500 ? anidados[i] - 500 : anidados[i]);
    e.Numero_Simbolo = anidados[i];
    e.Fin_Grupo = 1;
  }
  Registro_Pagina_PAN pag{};
  int16_t cuenta = static_cast<int16_t>(r.size());
  int16_t modelo = 0;
  // Creates the parent folders first, so symbols can be written into folders that don't exist yet,
  // such as "tercera".
  fs::create_directories(ruta.parent_path());
  // EXPECT rather than ASSERT, because gtest's fatal assertions can't be used in a function that
  // returns a value; a failed write records the path, and the test fails later where the file is
  // needed.
  EXPECT_EQ(Codifica_Pantalla(ruta.c_str(), "SIM", r.data(), &cuenta, &pag, 0, &modelo), 1) << ruta;
  return ruta;
}

// Writes the text byte for byte and creates the parent folders; it is used for files that need not
// be valid symbols, such as the undecodable 007.SIM, the images and the texts file.
void Escribe(const fs::path& p, const std::string& t) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << t;
}

// The pickers and dialogs scripted; symbols read with the page codec as a
// symbol to insert, counting the readings.
struct Guion : Servicios_Reemplazo {
  // Each queue answers successive calls in order; once a queue is empty, the call answers like a
  // cancelled picker or dialog, with an empty choice, nullopt or an empty name.
  std::deque<Eleccion_Selector> simbolos, imagenes;
  std::deque<std::optional<std::u16string>> archivos;
  std::deque<std::u16string> nombres;
  // Each picker call records the folder it was opened in, and each rename call records the name it
  // proposed, so tests can check where a picker started and what was offered.
  std::vector<std::u16string> carpetas_pedidas, propuestos;
  // Readings per path; the cyclic-nesting case checks these to show each symbol file is read once.
  std::map<std::u16string, int> lecturas;

  Eleccion_Selector Elige_Simbolo(const std::u16string& r) override {
    carpetas_pedidas.push_back(r);
    if (simbolos.empty()) return {};
    auto e = simbolos.front();
    simbolos.pop_front();
    return e;
  }
  Eleccion_Selector Elige_Imagen(const std::u16string& r) override {
    carpetas_pedidas.push_back(r);
    if (imagenes.empty()) return {};
    auto e = imagenes.front();
    imagenes.pop_front();
    return e;
  }
  std::optional<std::u16string> Elige_Archivo_Textos(const std::u16string& r) override {
    carpetas_pedidas.push_back(r);
    if (archivos.empty()) return std::nullopt;
    auto e = archivos.front();
    archivos.pop_front();
    return e;
  }
  std::u16string Renombra_Textos(std::u16string_view n) override {
    propuestos.emplace_back(n);
    if (nombres.empty()) return {};
    auto e = nombres.front();
    nombres.pop_front();
    return e;
  }
  // Decodes the file into an 800-record buffer and returns the Grupo of every record whose Grupo
  // differs from its Numero_Simbolo; the dialog looks up the nested symbols from these numbers.
  std::optional<std::vector<int16_t>> Simbolos_Anidados(const std::u16string& ruta) override {
    ++lecturas[ruta];
    std::vector<Registro_Entidad> r(800, Registro_Entidad{});
    int16_t cuenta = 0, modelo = 0;
    Registro_Pagina_PAN pag{};
    const std::string p = px::utf16_to_utf8(ruta);
    const int32_t res = Decodifica_Pantalla(p.c_str(), "SIM", r.data(), &cuenta, &pag, 0, &modelo);
    std::vector<int16_t> n;
    for (int16_t i = 0; i < cuenta; ++i) {
      if (r[static_cast<size_t>(i)].Grupo != r[static_cast<size_t>(i)].Numero_Simbolo)
        n.push_back(r[static_cast<size_t>(i)].Grupo);
      // Texto is freed for every decoded record before the result is checked, so a failed or
      // partial read still releases its strings.
      sysstr_free(r[static_cast<size_t>(i)].Texto);
    }
    // A read that stopped at too many records still counts as read and yields the numbers of the
    // records decoded; any other result is reported as unreadable.
    if (res != px15::Res_Leido && res != px15::Res_Demasiados_Registros) return std::nullopt;
    return n;
  }
};

// One dialog under test, with its folder, scripted message box, services and lists; tests change
// and read listas between the dialog's calls and expect the dialog to see those changes.
struct Banco {
  Carpeta tmp;
  px::ScriptedMessageBox caja;
  Guion guion;
  Listas_Empaquetado listas;
  std::unique_ptr<Resolucion_Empaquetado> r;
  // pag is the page folder given to the dialog, under which every missing key is listed; otra is a
  // second folder that replacements are picked from.
  fs::path pag() const { return tmp.ruta / "pag"; }
  fs::path otra() const { return tmp.ruta / "otra"; }

  // Loads the dialog over the missing keys given.
  Resolucion_Empaquetado& Carga(std::initializer_list<const char16_t*> faltan) {
    return Carga(std::vector<std::u16string>(faltan.begin(), faltan.end()));
  }
  Resolucion_Empaquetado& Carga(const std::vector<std::u16string>& faltan) {
    // Each missing key is listed as pag/key; add refuses a key already present, so a duplicate in
    // faltan gives a single row.
    for (const std::u16string& k : faltan) listas.Archivos_No_Encontrados.add(k, U(pag()) + u"/" + k);
    // A new dialog is built on each call and replaces the earlier one, while keys added before
    // stay in listas.
    r = std::make_unique<Resolucion_Empaquetado>(listas, guion, ContextoMensajes{caja, 10000}, U(pag()));
    r->Carga();
    return *r;
  }
  std::vector<std::u16string> Mensajes() const {
    std::vector<std::u16string> m;
    for (const auto& s : caja.shown) m.push_back(s.prompt);
    return m;
  }
  // The sets are read with the selection number, so row 0 uses set 1; five rows come with six
  // sets.
  std::vector<std::u16string> Claves(int32_t fila) const { return listas.Reemplazos_Archivos[fila].keys(); }
};

// Keys keep their insertion order and compare exactly: "a" and "A" are two keys, looking up "b"
// finds nothing, and a second add of "B" is refused and keeps the value 1.
TEST(OrderedDictionary, KeepsTheOrderAndExactKeys) {
  px::OrderedDictionary<std::u16string, int> d;
  EXPECT_TRUE(d.add(u"B", 1));
  EXPECT_TRUE(d.add(u"a", 2));
  EXPECT_TRUE(d.add(u"A", 3));
  EXPECT_FALSE(d.add(u"B", 4));
  EXPECT_EQ(d.keys(), (std::vector<std::u16string>{u"B", u"a", u"A"}));
  EXPECT_EQ(*d.item(u"B"), 1);
  EXPECT_EQ(d.item(u"b"), nullptr);
  EXPECT_TRUE(d.exists(u"A"));
  d.remove_all();
  EXPECT_TRUE(d.empty());
  EXPECT_FALSE(d.exists(u"A"));
}

TEST(Reemplazo, FilasContinuarYCancelar) {
  Banco b;
  auto& r = b.Carga({u"012.SIM", u"MSGFILE.TXT", u"LOGO.PNG", u"FOTO.JPG", u"FOTO.JPEG"});
  ASSERT_EQ(r.Filas.size(), 5u);
  EXPECT_EQ(b.listas.Reemplazos_Archivos.size(), 6u);
  // Loading selects the first row, counted from 1; 0 means no row is selected, as used below.
  EXPECT_EQ(r.Seleccion, 1);
  // The kind comes from the extension; FOTO.JPEG shows PEG, not JPEG.
  const std::vector<std::u16string> tipos = {u"Symbol", u"Texts", u"PNG", u"JPG", u"PEG"};
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(r.Filas[i].tipo, tipos[i]);
  // Continuar with a row unreplaced: message 43; No stays, Yes closes.
  b.caja.answers = {px::kResultNo, px::kResultYes};
  EXPECT_FALSE(r.Continuar());
  EXPECT_TRUE(r.Continuar());
  ASSERT_EQ(b.caja.shown.size(), 2u);
  // The rows left are of several kinds: files.
  EXPECT_EQ(b.caja.shown[0].prompt, u"Unreplaced files will not be packed.\r\nContinue?");
  // With every row replaced, Continuar closes without a question, so the shown count stays at 2.
  for (auto& f : r.Filas) f.reemplazo = u"x";
  EXPECT_TRUE(r.Continuar());
  EXPECT_EQ(b.caja.shown.size(), 2u);
  // No row selected: Reemplazar and Limpiar do nothing.
  r.Filas[0].reemplazo = u"y";
  // With Seleccion 0 no row is selected, so neither button changes row 0 or opens a picker.
  r.Seleccion = 0;
  r.Reemplazar();
  r.Limpiar();
  EXPECT_EQ(r.Filas[0].reemplazo, u"y");
  EXPECT_TRUE(b.guion.carpetas_pedidas.empty());
  // Cancelar empties the found list and keeps the sets.
  b.listas.Archivos_Encontrados.add(u"A.SIM", u"/a");
  // Adds a key to row 0's set directly, to show that Cancelar leaves the sets alone.
  b.listas.Reemplazos_Archivos[1].add(u"012.SIM", u"/b");
  r.Cancelar();
  EXPECT_TRUE(b.listas.Archivos_Encontrados.empty());
  EXPECT_EQ(b.Claves(1).size(), 1u);
}

TEST(Reemplazo, LaPreguntaNombraLoQueQuedaSinReemplazar) {
  struct Caso {
    std::vector<std::u16string> filas;
    size_t reemplazadas;  // the first rows replaced
    const char16_t* prompt;
  };
  // The prompt names symbols or images when every unreplaced row is of that kind, and files when
  // kinds mix or a texts file is left; replaced rows don't count, as the third and fourth cases
  // show.
  const Caso casos[] = {
      {{u"012.SIM", u"013.SIM"}, 0, u"Unreplaced symbols will not be packed.\r\nContinue?"},
      {{u"LOGO.PNG", u"FOTO.JPG", u"FOTO.JPEG"}, 0, u"Unreplaced images will not be packed.\r\nContinue?"},
      {{u"LOGO.PNG", u"012.SIM"}, 1, u"Unreplaced symbols will not be packed.\r\nContinue?"},
      {{u"012.SIM", u"LOGO.PNG"}, 1, u"Unreplaced images will not be packed.\r\nContinue?"},
      {{u"MSGFILE.TXT"}, 0, u"Unreplaced files will not be packed.\r\nContinue?"},
      {{u"012.SIM", u"LOGO.PNG"}, 0, u"Unreplaced files will not be packed.\r\nContinue?"},
  };
  for (const Caso& c : casos) {
    // A new bench for each case, so rows and scripted answers never carry from one case into the
    // next.
    Banco b;
    auto& r = b.Carga(c.filas);
    for (size_t k = 0; k < c.reemplazadas; ++k) r.Filas[k].reemplazo = u"x";
    b.caja.answers = {px::kResultYes};
    EXPECT_TRUE(r.Continuar());
    ASSERT_EQ(b.caja.shown.size(), 1u);
    EXPECT_EQ(b.caja.shown[0].prompt, c.prompt) << px::utf16_to_utf8(c.filas[0]);
  }
}

TEST(Reemplazo, SimboloConOtroNumeroOEnOtraCarpeta) {
  Banco b;
  Simbolo(b.otra() / "012.SIM", {});
  auto& r = b.Carga({u"012.SIM"});
  // Number 7: message 46, nothing changes.
  b.guion.simbolos = {{u"7", U(b.otra())}};
  r.Reemplazar();
  EXPECT_EQ(b.Mensajes(),
            std::vector<std::u16string>{u"A symbol can only be replaced by another with the same number of symbol."});
  EXPECT_TRUE(r.Filas[0].reemplazo.empty());
  // The symbol picker was opened in the page folder pag.
  EXPECT_EQ(b.guion.carpetas_pedidas.back(), U(b.pag()));
  // 12 and 012 are both number 12.
  for (const char16_t* n : {u"12", u"012"}) {
    b.guion.simbolos = {{n, U(b.otra())}};
    r.Reemplazar();
    EXPECT_EQ(r.Filas[0].reemplazo, U(b.otra() / "012.SIM"));
    EXPECT_EQ(b.Claves(1), std::vector<std::u16string>{u"012.SIM"});
    EXPECT_FALSE(r.Filas[0].negrita);
    EXPECT_TRUE(r.Filas[0].consejo.empty());
  }
  // Only 012.sim on disk: found under its own case.
  Banco c;
  Simbolo(c.otra() / "012.sim", {});
  auto& s = c.Carga({u"012.SIM"});
  // The folder comes with a trailing slash and the disk holds only lower-case 012.sim; the
  // replacement keeps the file's own case, while the key stays 012.SIM.
  c.guion.simbolos = {{u"12", U(c.otra()) + u"/"}};
  s.Reemplazar();
  EXPECT_EQ(s.Filas[0].reemplazo, U(c.otra() / "012.sim"));
  EXPECT_EQ(*c.listas.Reemplazos_Archivos[1].item(u"012.SIM"), U(c.otra() / "012.sim"));
}

TEST(Reemplazo, SimbolosAnidadosYSuConsejo) {
  struct Caso {
    int anidados;
    const char16_t* consejo;
  };
  // The tip lists nested files four to a line: each name after the first is preceded by "; ", a
  // line break follows the fourth, so with exactly four a trailing "; " remains, and the fifth
  // starts a new line.
  for (const Caso& k : {Caso{0, u""}, Caso{2, u"Symbols linked: \r\n002.SIM; 003.SIM"},
                        Caso{4, u"Symbols linked: \r\n002.SIM; 003.SIM; 004.SIM; 005.SIM; "},
                        Caso{5, u"Symbols linked: \r\n002.SIM; 003.SIM; 004.SIM; 005.SIM; \r\n006.SIM"}}) {
    SCOPED_TRACE(k.anidados);
    Banco b;
    std::vector<int16_t> n;
    // Nested symbols are numbered from 2 and each gets its own file, so all are found; 001.SIM
    // then nests them all.
    for (int16_t i = 2; i < 2 + k.anidados; ++i) {
      n.push_back(i);
      Simbolo(b.otra() / ("00" + std::to_string(i) + ".SIM"), {});
    }
    Simbolo(b.otra() / "001.SIM", n);
    auto& r = b.Carga({u"001.SIM"});
    b.guion.simbolos = {{u"1", U(b.otra())}};
    r.Reemplazar();
    EXPECT_TRUE(b.caja.shown.empty());
    // The set holds the replaced symbol first, then one key for each nested symbol; any nesting
    // also makes the row bold.
    EXPECT_EQ(b.Claves(1).size(), static_cast<size_t>(1 + k.anidados));
    EXPECT_EQ(b.Claves(1).front(), u"001.SIM");
    EXPECT_EQ(r.Filas[0].consejo, k.consejo);
    EXPECT_EQ(r.Filas[0].negrita, k.anidados > 0);
  }
}

TEST(Reemplazo, ComprobacionDeLosAnidados) {
  // A nested symbol missing: 40 with its name; the row emptied, also an earlier path.
  {
    Banco b;
    Simbolo(b.otra() / "001.SIM", {7});
    auto& r = b.Carga({u"001.SIM"});
    r.Filas[0].reemplazo = u"/antes/001.SIM";
    b.guion.simbolos = {{u"1", U(b.otra())}};
    r.Reemplazar();
    ASSERT_EQ(b.caja.shown.size(), 1u);
    EXPECT_EQ(b.caja.shown[0].prompt, u"A symbol (007.SIM) , necessary in the specified replacement, not found.");
    EXPECT_EQ(b.caja.shown[0].title, u"Symbol replacement not allowed");
    // The refusal also removes 001.SIM from row 0's set, so nothing is left half accepted.
    EXPECT_TRUE(b.Claves(1).empty());
    EXPECT_TRUE(r.Filas[0].reemplazo.empty());
  }
  // An undecodable one: 41.
  {
    Banco b;
    Simbolo(b.otra() / "001.SIM", {7});
    // 007.SIM exists but is not a file the codec can read.
    Escribe(b.otra() / "007.SIM", "not a symbol");
    auto& r = b.Carga({u"001.SIM"});
    b.guion.simbolos = {{u"1", U(b.otra())}};
    r.Reemplazar();
    ASSERT_EQ(b.caja.shown.size(), 1u);
    // The codec refuses the replacement itself when a symbol it nests is corrupt.
    EXPECT_EQ(b.caja.shown[0].prompt.rfind(u"File format error in a symbol (", 0), 0u);
    EXPECT_TRUE(b.Claves(1).empty());
  }
  // Already found with the same path: accepted, not added; another path: 42.
  {
    Banco b;
    Simbolo(b.otra() / "001.SIM", {7});
    Simbolo(b.otra() / "007.SIM", {});
    auto& r = b.Carga({u"001.SIM"});
    // 007.SIM is marked found at the very path the nested lookup reaches, so it is accepted
    // without a new key; two scripted picks serve this call and the next.
    b.listas.Archivos_Encontrados.add(u"007.SIM", U(b.otra() / "007.SIM"));
    b.guion.simbolos = {{u"1", U(b.otra())}, {u"1", U(b.otra())}};
    r.Reemplazar();
    EXPECT_TRUE(b.caja.shown.empty());
    EXPECT_EQ(b.Claves(1), std::vector<std::u16string>{u"001.SIM"});
    *b.listas.Archivos_Encontrados.item(u"007.SIM") = U(b.pag() / "007.SIM");
    r.Reemplazar();
    ASSERT_EQ(b.caja.shown.size(), 1u);
    EXPECT_NE(b.caja.shown[0].prompt.find(u"(007.SIM)"), std::u16string::npos);
    EXPECT_EQ(b.caja.shown[0].prompt.rfind(u"It has been found matching numbers", 0), 0u);
  }
  // The same nested symbol for two rows: one folder accepted twice; another folder 42.
  {
    Banco b;
    Simbolo(b.otra() / "001.SIM", {7});
    Simbolo(b.otra() / "002.SIM", {7});
    Simbolo(b.otra() / "007.SIM", {});
    Simbolo(b.tmp.ruta / "tercera" / "002.SIM", {7});
    Simbolo(b.tmp.ruta / "tercera" / "007.SIM", {});
    auto& r = b.Carga({u"001.SIM", u"002.SIM"});
    // Three picks: row 1 from otra, row 2 from otra, then row 2 again from tercera.
    b.guion.simbolos = {{u"1", U(b.otra())}, {u"2", U(b.otra())}, {u"2", U(b.tmp.ruta / "tercera")}};
    r.Reemplazar();
    r.Seleccion = 2;
    r.Reemplazar();
    EXPECT_TRUE(b.caja.shown.empty());
    // Row 2's set also lists 007.SIM, although row 1 already took the same file from the same
    // folder.
    EXPECT_EQ(b.Claves(2), (std::vector<std::u16string>{u"002.SIM", u"007.SIM"}));
    // Picking from tercera gives row 2 a 007.SIM that differs from the one row 1 took from otra,
    // so the pick is refused and row 2's set and replacement are emptied.
    r.Reemplazar();
    ASSERT_EQ(b.caja.shown.size(), 1u);
    EXPECT_NE(b.caja.shown[0].prompt.find(u"(007.SIM)"), std::u16string::npos);
    EXPECT_TRUE(b.Claves(2).empty());
    EXPECT_TRUE(r.Filas[1].reemplazo.empty());
  }
  // Symbols nesting each other: accepted, each read once; a nested 512 names no file.
  {
    Banco b;
    // 005 nests 7 and 512, and 007 nests 5 back; the test expects this cycle to finish with each
    // file read once.
    Simbolo(b.otra() / "005.SIM", {7, 512});
    Simbolo(b.otra() / "007.SIM", {5});
    auto& r = b.Carga({u"005.SIM"});
    b.guion.simbolos = {{u"5", U(b.otra())}};
    r.Reemplazar();
    EXPECT_TRUE(b.caja.shown.empty());
    // 512 adds no key: only 005.SIM and 007.SIM are in the set.
    EXPECT_EQ(b.Claves(1), (std::vector<std::u16string>{u"005.SIM", u"007.SIM"}));
    for (const auto& [ruta, veces] : b.guion.lecturas) EXPECT_EQ(veces, 1) << px::utf16_to_utf8(ruta);
  }
}

TEST(Reemplazo, Imagenes) {
  Banco b;
  // Only the lower-case logo.png exists on disk.
  Escribe(b.otra() / "logo.png", "png");
  auto& r = b.Carga({u"LOGO.PNG", u"FOTO.JPEG"});
  // The picker gives "logo" + ".PNG" for logo.png: the file on disk.
  b.guion.imagenes = {{u"logo.PNG", U(b.otra())}};
  r.Reemplazar();
  EXPECT_TRUE(b.caja.shown.empty());
  EXPECT_EQ(r.Filas[0].reemplazo, U(b.otra() / "logo.png"));
  EXPECT_EQ(b.Claves(1), std::vector<std::u16string>{u"LOGO.PNG"});
  EXPECT_EQ(*b.listas.Reemplazos_Archivos[1].item(u"LOGO.PNG"), U(b.otra() / "logo.png"));
  // Another name: 62; a missing file: 63; a clash: 74 and the row emptied.
  b.guion.imagenes = {{u"otro.png", U(b.otra())}, {u"LOGO.PNG", U(b.tmp.ruta / "nada")}};
  r.Reemplazar();
  r.Reemplazar();
  ASSERT_EQ(b.caja.shown.size(), 2u);
  EXPECT_EQ(b.caja.shown[0].prompt, u"An image can only be replaced by another with the same filename.");
  EXPECT_EQ(b.caja.shown[1].prompt, u"An image (LOGO.PNG) , necessary in the specified replacement, not found.");
  // After the not-found refusal the row is empty again.
  EXPECT_TRUE(r.Filas[0].reemplazo.empty());
  b.caja.shown.clear();
  Escribe(b.pag() / "LOGO.PNG", "png");
  // A LOGO.PNG already found in pag makes a pick from otra a name clash; the earlier /antes path
  // and the set are emptied too.
  b.listas.Archivos_Encontrados.add(u"LOGO.PNG", U(b.pag() / "LOGO.PNG"));
  r.Filas[0].reemplazo = u"/antes";
  b.guion.imagenes = {{u"LOGO.PNG", U(b.otra())}};
  r.Reemplazar();
  ASSERT_EQ(b.caja.shown.size(), 1u);
  EXPECT_EQ(b.caja.shown[0].prompt,
            u"An image (LOGO.PNG) has the name of another file already selected for packing.");
  EXPECT_EQ(b.caja.shown[0].title, u"Image replacement not allowed");
  EXPECT_TRUE(r.Filas[0].reemplazo.empty());
  EXPECT_TRUE(b.Claves(1).empty());
  // A .JPEG row opens the image picker.
  r.Seleccion = 2;
  // Counts the folders asked for, to show one more picker call; the image script is empty by now,
  // so that call cancels.
  const size_t antes = b.guion.carpetas_pedidas.size();
  r.Reemplazar();
  EXPECT_EQ(b.guion.carpetas_pedidas.size(), antes + 1);
}

TEST(Reemplazo, ArchivoDeTextosYLimpiar) {
  Banco b;
  // The file on disk is MsgFile.txt, in mixed case, while the missing key is MSGFILE.TXT.
  Escribe(b.otra() / "MsgFile.txt", ";1$a");
  auto& r = b.Carga({u"MSGFILE.TXT"});
  const std::u16string elegido = U(b.otra() / "MsgFile.txt");
  // Kept under its own name: no tooltip, not bold.
  b.guion.archivos = {elegido};
  b.guion.nombres = {u"MsgFile.txt"};
  r.Reemplazar();
  // The rename dialog is offered the chosen file's own name.
  EXPECT_EQ(b.guion.propuestos.back(), u"MsgFile.txt");
  EXPECT_EQ(r.Filas[0].reemplazo, elegido);
  EXPECT_FALSE(r.Filas[0].negrita);
  // Keeping the name keeps the key MSGFILE.TXT.
  EXPECT_EQ(b.Claves(1), std::vector<std::u16string>{u"MSGFILE.TXT"});
  // Renamed.
  b.guion.archivos = {elegido};
  b.guion.nombres = {u"textos.pit"};
  r.Reemplazar();
  // A new name is shown upper-cased in the tip and takes the place of MSGFILE.TXT as the set's
  // key, still mapped to the chosen file.
  EXPECT_EQ(r.Filas[0].consejo, u"Renamed to: TEXTOS.PIT");
  EXPECT_TRUE(r.Filas[0].negrita);
  EXPECT_EQ(*b.listas.Reemplazos_Archivos[1].item(u"TEXTOS.PIT"), elegido);
  // A cancelled file dialog or rename dialog leaves the row as it was.
  b.guion.archivos = {std::nullopt, elegido};
  b.guion.nombres = {u""};
  r.Reemplazar();
  r.Reemplazar();
  EXPECT_EQ(r.Filas[0].consejo, u"Renamed to: TEXTOS.PIT");
  EXPECT_EQ(b.Claves(1), std::vector<std::u16string>{u"TEXTOS.PIT"});
  // Limpiar: set and column 3 emptied; Continuar asks 43 again.
  r.Limpiar();
  EXPECT_TRUE(r.Filas[0].reemplazo.empty());
  EXPECT_TRUE(b.Claves(1).empty());
  // Limpiar made the row unreplaced again, so Continuar asks, and No keeps the dialog open.
  b.caja.answers = {px::kResultNo};
  EXPECT_FALSE(r.Continuar());
  EXPECT_EQ(b.caja.shown.size(), 1u);
}

}  // namespace
}  // namespace pic::test_reemplazo_empaquetado
