// The packing run without windows: a page folder in a temporary folder with
// symbols written by the page codec, the document's references, saves,
// dialogs, message box and the file operations' windows scripted.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Ayuda.h"
#include "Cp1252.h"
#include "MessageBoxHost.h"
#include "NombresValores.h"
#include "files/Empaquetado.h"
#include "px15/Px15.h"
#include "px15/Resultados.h"
#include "sysstr.h"

namespace pic::test_empaquetado {
namespace {

namespace fs = std::filesystem;

// Goes through the UTF-8 string of the path, so the result matches the UTF-16 paths that the
// packing code reports and that the host hands it.
std::u16string U(const fs::path& p) { return px::utf8_to_utf16(p.string()); }

// A fresh folder of the test's own under the test output folder.
struct Carpeta : ::prueba::Carpeta {
  // The folder name comes from the running test's name, so the folders of different TESTs never
  // share a name.
  Carpeta()
      : ::prueba::Carpeta(std::string("empaquetado_") +
                          ::testing::UnitTest::GetInstance()->current_test_info()->name()) {}
};

using ::prueba::Escribe;
using ::prueba::Lee;

// A symbol file written by the page codec: one line of its own, then one
// instance of each nested symbol.
void Simbolo(const fs::path& ruta, std::vector<int16_t> anidados) {
  // Index 0 is the symbol's own line and index i+1 is nested instance i, so {7} gives two records
  // and {} gives one.
  std::vector<Registro_Entidad> r(anidados.size() + 1, Registro_Entidad{});
  r[0].Tipo = 1;
  r[0].Grupo = 300;
  r[0].Color = 0xFFFFFF;
  r[0].Puntos[1] = {30, 40};
  for (size_t i = 0; i < anidados.size(); ++i) {
    Registro_Entidad& e = r[i + 1];
    e.Tipo = 1;
    e.Color = 0xFFFFFF;
    e.Puntos[1] = {1, 1};
    // Numbers from 500 up are stored with 500 taken off the group: nested 512 gets group 12 and
    // symbol number 512. Numbers below 500 get equal group and number.
    e.Grupo = static_cast<int16_t>(anidados[i] >= 500 ? anidados[i] - 500 : anidados[i]);
    e.Numero_Simbolo = anidados[i];
    e.Fin_Grupo = 1;
  }
  Registro_Pagina_PAN pag{};
  int16_t cuenta = static_cast<int16_t>(r.size());
  int16_t modelo = 0;
  fs::create_directories(ruta.parent_path());
  // An ASSERT in a void helper only leaves the helper. The test still goes on, but it is marked
  // failed, with the path in the message.
  ASSERT_EQ(Codifica_Pantalla(ruta.c_str(), "SIM", r.data(), &cuenta, &pag, 0, &modelo), 1) << ruta;
}

// The names in a folder.
std::set<std::string> Nombres(const fs::path& d) {
  std::set<std::string> r;
  // Only the top level is listed, by file name alone. The set sorts the names, so comparisons
  // ignore the order the disk returns them in.
  for (const auto& e : fs::directory_iterator(d)) r.insert(e.path().filename().string());
  return r;
}

// The vector keeps the dictionary's own order, so tests that compare it also check the order in
// which packing added the files.
std::vector<std::u16string> Claves(const Diccionario_Archivos& d) { return d.keys(); }
// Gives the stored paths in the same order as Claves, so index i of both describes one entry.
std::vector<std::u16string> Items(const Diccionario_Archivos& d) {
  std::vector<std::u16string> r;
  for (const auto& e : d.entries()) r.push_back(e.item);
  return r;
}

// The resolve dialog's pickers: every choice cancelled.
struct Sin_Eleccion : Servicios_Reemplazo {
  // An empty selection stands for a cancelled picker, so no row of the dialog can get a
  // replacement through these services.
  Eleccion_Selector Elige_Simbolo(const std::u16string&) override { return {}; }
  Eleccion_Selector Elige_Imagen(const std::u16string&) override { return {}; }
  std::optional<std::u16string> Elige_Archivo_Textos(const std::u16string&) override { return std::nullopt; }
  std::u16string Renombra_Textos(std::u16string_view) override { return {}; }
  std::optional<std::vector<int16_t>> Simbolos_Anidados(const std::u16string&) override { return std::nullopt; }
};

// The resolve dialog without its window: its rows, then Continuar with Yes to
// message 43 (every row left unreplaced).
std::vector<Fila_Reemplazo> Resuelve_Sin_Reemplazar(Listas_Empaquetado& l, px::ScriptedMessageBox& caja,
                                                    const std::u16string& carpeta) {
  // The dialog works on the very lists the host was handed, so anything Continuar leaves in them
  // is what packing goes on with.
  Sin_Eleccion s;
  Resolucion_Empaquetado r(l, s, ContextoMensajes{caja, 10000}, carpeta);
  // Carga builds Filas from the lists, and it has to run before Continuar, which acts on those
  // rows.
  r.Carga();
  // The Yes goes to the front so that it answers the dialog's question before any answers a test
  // queued for later messages, such as the end message.
  caja.answers.push_front(px::kResultYes);
  EXPECT_TRUE(r.Continuar());
  return r.Filas;
}

// Everything outside the run, scripted. Symbols are read with the page codec
// as packing reads them (mode 0), counting the readings.
struct Huesped : Huesped_Empaquetado {
  // Each host has its own temporary folder, so two hosts in one test don't share page or exchange
  // files.
  Carpeta tmp;
  fs::path pag = tmp.ruta / "pag";
  // The exchange folder is not created here. Tests use its absence to prove that a run created
  // nothing.
  fs::path inter = tmp.ruta / "Exchange";
  // Defaults to a titled page in the page folder. Tests change it to "PAN" to have an untitled
  // document, or point it at a symbol or widget document.
  std::u16string ruta_documento = U(pag / "001.pan");
  std::u16string msgfile = U(pag / "MsgFile.txt");
  // True means no unsaved changes, so the save question is skipped unless a test clears it.
  bool guardado = true;
  std::u16string NumPadreAnt;
  px::ScriptedMessageBox caja;
  // Each call to Guardar_Como takes one answer from the front. An empty queue counts as cancelled.
  std::deque<bool> guardar_como;
  // Each call to Guarda_archivo takes one result from the front. An empty queue counts as a
  // successful write (1).
  std::deque<int16_t> guarda_archivo;
  // Records the save-related calls in order, so GuardarAntes can check which path packing took.
  std::vector<std::string> llamadas;
  // refs is what the open document holds in memory, and refs_guardadas is what its saved file
  // holds. They differ when packing is run without saving.
  Referencias_Documento refs, refs_guardadas;
  // One answer that keeps the default name, so by default the texts file is packed under its own
  // name.
  std::deque<std::u16string> nombres_textos{u"MsgFile.txt"};
  std::vector<std::u16string> propuestos;
  // Runs inside the resolve dialog after the lists have been copied into vistas. It can add
  // replacements, run the dialog's own logic, or empty the lists.
  std::function<void(Listas_Empaquetado&)> resolver;
  Listas_Empaquetado vistas;  // the lists as the resolve dialog got them
  int resoluciones = 0;
  std::vector<std::u16string> avisos;
  px::ScriptedConfirm confirmacion;
  px::ScriptedProgress progreso;
  std::function<bool(const fs::path&)> existe;
  // Counts the readings per symbol path, so tests can prove a symbol is read once however many
  // instances or cycles name it.
  std::map<std::u16string, int> lecturas;

  // Only the page folder is made. Its files are written by each test.
  Huesped() { fs::create_directories(pag); }

  std::u16string Ruta_Documento() override { return ruta_documento; }
  bool Documento_Guardado() override { return guardado; }
  void Pon_NumPadreAnt(const std::u16string& r) override { NumPadreAnt = r; }
  std::u16string Ruta_Trabajo() override { return U(pag); }
  std::u16string Ruta_Intercambio() override { return U(inter); }
  std::u16string Ruta_MsgFile() override { return msgfile; }
  ContextoMensajes Mensajes() override { return ContextoMensajes{caja, 10000, ruta_documento}; }
  // Reads the answer before popping it, so an empty queue yields false without popping.
  bool Guardar_Como() override {
    llamadas.push_back("Guardar_Como");
    const bool r = !guardar_como.empty() && guardar_como.front();
    if (!guardar_como.empty()) guardar_como.pop_front();
    // A successful save-as leaves the document titled 001.pan and saved, as a real save-as would.
    // This lets the packing run go on with the main file.
    if (r) {
      ruta_documento = U(pag / "001.pan");
      guardado = true;
    }
    return r;
  }
  int16_t Guarda_archivo() override {
    llamadas.push_back("Guarda_archivo");
    // Any value other than 1 leaves guardado false. The case {0} uses this to make packing stop
    // with No_Guardado.
    const int16_t r = guarda_archivo.empty() ? 1 : guarda_archivo.front();
    if (!guarda_archivo.empty()) guarda_archivo.pop_front();
    if (r == 1) guardado = true;
    return r;
  }
  Referencias_Documento Referencias() override { return refs; }
  // Ignores the path it is asked about and always returns refs_guardadas. Packing calls it only
  // when the user declines to save, as the case "cambios, No" records.
  std::optional<Referencias_Documento> Referencias_Guardadas(const std::u16string&) override {
    llamadas.push_back("Referencias_Guardadas");
    return refs_guardadas;
  }
  std::u16string frmRenombraTextFile(std::u16string_view n) override {
    propuestos.emplace_back(n);
    // Pushes the notice before reading the queue, so the notice is recorded even when the naming
    // is cancelled.
    avisos.push_back(Texto_Empaquetado(3, 10000));  // the dialog's own notice
    // An empty name is the dialog's Cancel. With the queue cleared, packing ends silently with
    // Cancelado.
    if (nombres_textos.empty()) return {};
    const std::u16string r = nombres_textos.front();
    nombres_textos.pop_front();
    return r;
  }
  void frmReemplazarEMP(Listas_Empaquetado& l) override {
    ++resoluciones;
    // Copied before the resizing and before the resolver, so vistas shows the lists exactly as
    // packing handed them over.
    vistas = l;
    // One slot more than the count of missing files, so slots from index 1 up can be filled. The
    // resolvers in these tests always use slot 1.
    l.Reemplazos_Archivos.assign(l.Archivos_No_Encontrados.count() + 1, Diccionario_Archivos());
    if (resolver) resolver(l);
  }
  void Texto_Aviso(std::u16string_view t) override { avisos.emplace_back(t); }
  px::ConfirmHost& Confirmacion() override { return confirmacion; }
  px::ProgressHost& Progreso() override { return progreso; }
  // A fixed handle that tests look for as the owner of the copy's progress window.
  px::WindowHandle Ventana() override { return 77; }
  // Without a test's own predicate, the base host's check of the real disk is used.
  bool Existe(const fs::path& r) override { return existe ? existe(r) : Huesped_Empaquetado::Existe(r); }
  std::optional<std::vector<int16_t>> Simbolos_Anidados(const std::u16string& ruta) override {
    ++lecturas[ruta];
    // The buffer of 800 records is what the codec decodes into. cuenta reports how many of them it
    // filled.
    std::vector<Registro_Entidad> r(800, Registro_Entidad{});
    int16_t cuenta = 0, modelo = 0;
    Registro_Pagina_PAN p{};
    const std::string ruta8 = px::utf16_to_utf8(ruta);
    const int32_t res = Decodifica_Pantalla(ruta8.c_str(), "SIM", r.data(), &cuenta, &p, 0, &modelo);
    std::vector<int16_t> n;
    for (int16_t i = 0; i < cuenta; ++i) {
      const Registro_Entidad& e = r[static_cast<size_t>(i)];
      // Only records whose group differs from their symbol number are reported as nested symbols.
      if (e.Grupo != e.Numero_Simbolo) n.push_back(e.Grupo);
      // Each filled record's text is freed, and so is the page comment, before the result is
      // checked, so they are released on a failed read too.
      sysstr_free(e.Texto);
    }
    sysstr_free(p.Comentario);
    // Only a full read, or a read that reports a symbol not loaded, yields a list. Any other
    // result yields nullopt, which packing turns into the "File format error" message.
    if (res != px15::Res_Leido && res != px15::Res_Simbolo_No_Cargado) return std::nullopt;
    return n;
  }

  // An instance of symbol `n` of `entidades` entities on the page.
  void Usa(int16_t n, int entidades = 1) {
    // Each entity is a pair with equal values, the same shape the page's symbol instances use in
    // these tests.
    for (int i = 0; i < entidades; ++i) refs.entidades.push_back({n, n});
  }
  fs::path Salida(const std::string& nombre) const { return inter / nombre; }
  // The prompts come in the order they were shown, and they include messages answered with
  // defaults.
  std::vector<std::u16string> Mensajes_Vistos() const {
    std::vector<std::u16string> m;
    for (const auto& s : caja.shown) m.push_back(s.prompt);
    return m;
  }
};

// The end message of a run stopped before packing, for example when a save was refused or no
// folder name was free.
const std::u16string kNoEmpaquetado = u"Unable to complete packing operation.";
// The error message of every copy failure, shown with style 16 in FallosDeCopiaYRenombre.
const std::u16string kErrorCopia = u"Error copying files to the exchange folder.";

// The saved page of the examples: 001.pan using symbol 5, which nests 7.
void Pagina_Ejemplo(Huesped& h) {
  // The page bytes are arbitrary: packing copies the main file but reads its references from the
  // host.
  Escribe(h.pag / "001.pan", "page bytes");
  // 007.SIM is deliberately not written, so the nested symbol is missing unless a test adds it.
  Simbolo(h.pag / "005.sim", {7});
  Escribe(h.pag / "MsgFile.txt", "texts");
  // Three instances of symbol 5 let PaginaConSimboloAnidadoQueFalta check that 005 is read once.
  h.Usa(5, 3);
  // A pair with different values, alongside the instances of symbol 5. No file for it is ever
  // packed.
  h.refs.entidades.push_back({300, 0});
}

TEST(Empaquetado, PaginaConSimboloAnidadoQueFalta) {
  Huesped h;
  Pagina_Ejemplo(h);
  std::vector<Fila_Reemplazo> filas;
  h.resolver = [&](Listas_Empaquetado& l) { filas = Resuelve_Sin_Reemplazar(l, h.caja, U(h.pag)); };
  // Incompleto, because the dialog went on with 007.SIM unreplaced.
  EXPECT_EQ(Empaqueta_Pantalla(h), Fin_Empaquetado::Incompleto);
  ASSERT_EQ(filas.size(), 1u);
  EXPECT_EQ(filas[0].nombre, u"007.SIM");
  EXPECT_EQ(filas[0].tipo, u"Symbol");
  // The lists the resolve dialog got: the files as named on disk.
  EXPECT_EQ(h.resoluciones, 1);
  // Keys are upper-cased, and they come in collection order: texts file, then symbols, then the
  // main file last. This matches the order of the notices below.
  EXPECT_EQ(Claves(h.vistas.Archivos_Encontrados), (std::vector<std::u16string>{u"MSGFILE.TXT", u"005.SIM", u"001.PAN"}));
  EXPECT_EQ(Items(h.vistas.Archivos_Encontrados),
            (std::vector<std::u16string>{U(h.pag / "MsgFile.txt"), U(h.pag / "005.sim"), U(h.pag / "001.pan")}));
  EXPECT_EQ(Claves(h.vistas.Archivos_No_Encontrados), std::vector<std::u16string>{u"007.SIM"});
  // A missing file's item is the path where it was looked for: the page folder with the
  // upper-cased name.
  EXPECT_EQ(Items(h.vistas.Archivos_No_Encontrados), std::vector<std::u16string>{U(h.pag / "007.SIM")});
  // The naming dialog is offered the texts file's whole path, as found on disk.
  EXPECT_EQ(h.propuestos, std::vector<std::u16string>{U(h.pag / "MsgFile.txt")});
  // One folder holding exactly the three files, byte for byte, no rename.
  EXPECT_EQ(Nombres(h.inter), std::set<std::string>{"PAN_001.PAN_FILES"});
  const fs::path d = h.Salida("PAN_001.PAN_FILES");
  EXPECT_EQ(Nombres(d), (std::set<std::string>{"MsgFile.txt", "005.sim", "001.pan"}));
  for (const char* n : {"MsgFile.txt", "005.sim", "001.pan"}) EXPECT_EQ(Lee(d / n), Lee(h.pag / n)) << n;
  // The copy's windows belong to the main window.
  ASSERT_EQ(h.progreso.started.size(), 1u);
  EXPECT_EQ(h.progreso.started[0].owner, 77u);
  // Message 43 of the resolve dialog, then the end message, which does not
  // claim every file was packed: it names the one left out and the folder by
  // its whole path. And the notice's steps.
  ASSERT_EQ(h.caja.shown.size(), 2u);
  EXPECT_EQ(h.caja.shown[0].prompt, u"Unreplaced symbols will not be packed.\r\nContinue?");
  EXPECT_EQ(h.caja.shown[1].prompt, u"The files found for 001.pan have been packed in the exchange folder " +
                                        U(h.inter / "PAN_001.PAN_FILES") + u".\r\nNot packed: 007.SIM.");
  EXPECT_EQ(h.caja.shown[1].prompt.find(u"All the files"), std::u16string::npos);
  // A run left incomplete uses style 48, unlike the 64 of a complete one.
  EXPECT_EQ(h.caja.shown[1].style, 48);
  EXPECT_EQ(h.avisos, (std::vector<std::u16string>{u"Checking texts file ...", u"File packing operation",
                                                   u"Checking symbols and PNGs ...", u"Checking main file ...",
                                                   u"Solving files not found ...", u"Copying files ...",
                                                   u"Packing operation complete"}));
  // The symbol was read once for its three entities.
  EXPECT_EQ(h.lecturas[U(h.pag / "005.sim")], 1);
}

TEST(Empaquetado, NombreDeTextosCarpetasSucesivasYSimbolo) {
  Huesped h;
  Pagina_Ejemplo(h);
  Simbolo(h.pag / "007.SIM", {});
  h.nombres_textos = {u"textos.pit", u"MsgFile.txt", u"MsgFile.txt"};
  // Each run finds the earlier folders taken and takes the next free suffix. The naming queue
  // gives textos.pit to the first run and MsgFile.txt to the other two.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Empaqueta_Pantalla(h), Fin_Empaquetado::Completado);
  // The resolve dialog is never opened when nothing is missing.
  EXPECT_EQ(h.resoluciones, 0);  // everything exists
  EXPECT_EQ(Nombres(h.inter),
            (std::set<std::string>{"PAN_001.PAN_FILES", "PAN_001.PAN_FILES_001", "PAN_001.PAN_FILES_002"}));
  // The texts file renamed after the copy to its upper-cased name.
  EXPECT_EQ(Nombres(h.Salida("PAN_001.PAN_FILES")), (std::set<std::string>{"TEXTOS.PIT", "005.sim", "007.SIM", "001.pan"}));
  EXPECT_EQ(Lee(h.Salida("PAN_001.PAN_FILES") / "TEXTOS.PIT"), "texts");
  // The third run kept the texts file's own name, so no rename happened there.
  EXPECT_EQ(Nombres(h.Salida("PAN_001.PAN_FILES_002")),
            (std::set<std::string>{"MsgFile.txt", "005.sim", "007.SIM", "001.pan"}));
  EXPECT_EQ(h.caja.shown.back().prompt,
            u"All the files for the page 001.pan have been packed in the exchange folder " +
                U(h.inter / "PAN_001.PAN_FILES_002"));
  EXPECT_EQ(h.caja.shown.back().title, u"Packing operation complete");
  // A complete run uses style 64 and its own title.
  EXPECT_EQ(h.caja.shown.back().style, 64);

  // A symbol document.
  Huesped s;
  // The symbol being packed nests 5, and the host's references use 5 too.
  Simbolo(s.pag / "009.SIM", {5});
  Simbolo(s.pag / "005.SIM", {});
  Escribe(s.pag / "MsgFile.txt", "t");
  s.ruta_documento = U(s.pag / "009.SIM");
  s.Usa(5);
  EXPECT_EQ(Empaqueta_Pantalla(s), Fin_Empaquetado::Completado);
  // A symbol document gets the SIM prefix, and the document itself is packed as the main file.
  EXPECT_EQ(Nombres(s.Salida("SIM_009.SIM_FILES")), (std::set<std::string>{"MsgFile.txt", "005.SIM", "009.SIM"}));
  EXPECT_EQ(s.caja.shown.back().prompt,
            u"All the files for the symbol 009.SIM have been packed in the exchange folder " +
                U(s.inter / "SIM_009.SIM_FILES"));
}

TEST(Empaquetado, PaginaDeWidgets) {
  Huesped h;
  h.ruta_documento = U(h.pag / "003.wgd");
  Escribe(h.pag / "003.wgd", "widgets");
  Escribe(h.pag / "LOGO.png", "png");
  Escribe(h.pag / "MsgFile.txt", "t");
  Simbolo(h.pag / "004.SIM", {});
  Simbolo(h.pag / "006.SIM", {});
  // The first widget is kind 2 naming an image. It is found as LOGO.png although it is named in
  // lower case. The second is kind 4 with symbol content, so it brings 004 and 006, while its
  // image fields x.png and y.png are not looked at.
  h.refs.widgets = {{2, 2, u"", u"", u"logo.png", u""}, {4, 1, u"4", u"6", u"x.png", u"y.png"}};
  h.nombres_textos = {u"textos.txt"};
  // Completado with no resolve dialog, because nothing the references name is missing.
  EXPECT_EQ(Empaqueta_Pantalla(h), Fin_Empaquetado::Completado);
  EXPECT_EQ(Nombres(h.Salida("WGD_003.WGD_FILES")),
            (std::set<std::string>{"003.wgd", "LOGO.png", "004.SIM", "006.SIM", "TEXTOS.TXT"}));
  EXPECT_EQ(h.caja.shown.back().prompt,
            u"All the files for the page 003.wgd have been packed in the exchange folder " +
                U(h.inter / "WGD_003.WGD_FILES"));
}

TEST(Empaquetado, ArchivoDeTextosQueFalta) {
  Huesped h;
  // MsgFile.txt is not written, so the host's texts path points at nothing.
  Escribe(h.pag / "001.pan", "p");
  Simbolo(h.pag / "005.SIM", {});
  h.Usa(5);
  // Named a file once, removed since: a row of kind Texts although every
  // symbol exists.
  std::vector<Fila_Reemplazo> filas;
  h.resolver = [&](Listas_Empaquetado& l) { filas = Resuelve_Sin_Reemplazar(l, h.caja, U(h.pag)); };
  // The only missing file is the texts file, so the dialog's question is the one for files and the
  // run ends incomplete.
  EXPECT_EQ(Empaqueta_Pantalla(h), Fin_Empaquetado::Incompleto);
  EXPECT_EQ(h.caja.shown.front().prompt, u"Unreplaced files will not be packed.\r\nContinue?");
  EXPECT_NE(h.caja.shown.back().prompt.find(u"Not packed: MSGFILE.TXT."), std::u16string::npos);
  EXPECT_TRUE(h.propuestos.empty());  // nothing to name
  EXPECT_EQ(h.resoluciones, 1);
  ASSERT_EQ(filas.size(), 1u);
  EXPECT_EQ(filas[0].nombre, u"MSGFILE.TXT");
  EXPECT_EQ(filas[0].tipo, u"Texts");
  EXPECT_EQ(Claves(h.vistas.Archivos_No_Encontrados), std::vector<std::u16string>{u"MSGFILE.TXT"});
  // The missing texts file keeps the host's own path as its item.
  EXPECT_EQ(Items(h.vistas.Archivos_No_Encontrados), std::vector<std::u16string>{h.msgfile});
  // A missing source is never among the files to copy.
  EXPECT_EQ(Claves(h.vistas.Archivos_Encontrados), (std::vector<std::u16string>{u"005.SIM", u"001.PAN"}));
  EXPECT_EQ(Nombres(h.Salida("PAN_001.PAN_FILES")), (std::set<std::string>{"005.SIM", "001.pan"}));

  // A replacement from elsewhere, named by its dialog, is copied and renamed.
  Huesped r;
  Escribe(r.pag / "001.pan", "p");
  Escribe(r.tmp.ruta / "otra" / "Textos.txt", "otros");
  // A replacement is keyed by the missing name, and its item may lie in any folder. The file is
  // copied and then renamed to the key, so the package holds MSGFILE.TXT.
  r.resolver = [&](Listas_Empaquetado& l) { l.Reemplazos_Archivos[1].add(u"MSGFILE.TXT", U(r.tmp.ruta / "otra" / "Textos.txt")); };
  EXPECT_EQ(Empaqueta_Pantalla(r), Fin_Empaquetado::Completado);
  EXPECT_EQ(Nombres(r.Salida("PAN_001.PAN_FILES")), (std::set<std::string>{"MSGFILE.TXT", "001.pan"}));
  EXPECT_EQ(Lee(r.Salida("PAN_001.PAN_FILES") / "MSGFILE.TXT"), "otros");
}

TEST(Empaquetado, GuardarAntes) {
  struct Caso {
    const char* nombre;
    bool titulado, guardado;
    std::deque<bool> guardar_como;
    std::deque<int16_t> guarda;
    std::deque<int32_t> respuestas;
    std::vector<std::string> llamadas;
    std::vector<std::u16string> mensajes;
    Fin_Empaquetado fin;
  };
  // Message 21, asked only when the document is titled and has changes.
  const std::u16string k21 = u"The current page has changed.\r\nSave changes before continue?.";
  const std::u16string k45 = u"(45)";  // the success message, with the folder's whole path
  // Each case scripts the save answers and the message-box answers, and lists the expected calls,
  // prompts and result. When a message box has no answer queued, the scripted box falls back to
  // its default.
  const std::vector<Caso> casos = {
      {"sin titulo, Guardar como cancelado", false, false, {false}, {}, {}, {"Guardar_Como"}, {kNoEmpaquetado},
       Fin_Empaquetado::No_Guardado},
      {"sin titulo, guardado", false, false, {true}, {}, {px::kResultOk}, {"Guardar_Como"}, {k45},
       Fin_Empaquetado::Completado},
      {"cambios, Cancelar", true, false, {}, {}, {px::kResultCancel}, {}, {k21}, Fin_Empaquetado::Cancelado},
      {"cambios, Si sin escribir", true, false, {}, {0}, {px::kResultYes}, {"Guarda_archivo"},
       {k21, kNoEmpaquetado}, Fin_Empaquetado::No_Guardado},
      {"cambios, Si", true, false, {}, {1}, {px::kResultYes, px::kResultOk}, {"Guarda_archivo"}, {k21, k45},
       Fin_Empaquetado::Completado},
      {"cambios, No", true, false, {}, {}, {px::kResultNo, px::kResultOk}, {"Referencias_Guardadas"}, {k21, k45},
       Fin_Empaquetado::Completado},
      {"sin cambios", true, true, {}, {}, {}, {}, {k45}, Fin_Empaquetado::Completado},
  };
  // Every case gets a fresh host, so queued answers and created folders never carry over.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Huesped h;
    Escribe(h.pag / "001.pan", "p");
    Escribe(h.pag / "MsgFile.txt", "t");
    // A path with no folder makes the document untitled, which sends packing to Guardar_Como
    // instead of asking message 21.
    if (!c.titulado) h.ruta_documento = u"PAN";
    h.guardado = c.guardado;
    h.guardar_como = c.guardar_como;
    h.guarda_archivo = c.guarda;
    h.caja.answers = c.respuestas;
    EXPECT_EQ(Empaqueta_Pantalla(h), c.fin);
    EXPECT_EQ(h.llamadas, c.llamadas);
    std::vector<std::u16string> esperados = c.mensajes;
    // The exchange path differs per host, so the (45) placeholder is swapped for the full message
    // built from this host's folder.
    for (std::u16string& m : esperados)
      if (m == k45)
        m = u"All the files for the page 001.pan have been packed in the exchange folder " +
            U(h.inter / "PAN_001.PAN_FILES");
    EXPECT_EQ(h.Mensajes_Vistos(), esperados);
    // Only in cases that wrote the file: packing hands the document path to Pon_NumPadreAnt.
    if (c.guarda.size()) EXPECT_EQ(h.NumPadreAnt, U(h.pag / "001.pan"));
    // The exchange folder exists only after a completed run. Every stopped case created nothing.
    EXPECT_EQ(fs::exists(h.inter), c.fin == Fin_Empaquetado::Completado);
  }
  // Cancelling the texts file's naming ends silently.
  Huesped h;
  Escribe(h.pag / "001.pan", "p");
  Escribe(h.pag / "MsgFile.txt", "t");
  h.nombres_textos.clear();
  // No notice and no message box: an empty name from the naming dialog ends the run silently.
  EXPECT_EQ(Empaqueta_Pantalla(h), Fin_Empaquetado::Cancelado);
  EXPECT_TRUE(h.caja.shown.empty());
  EXPECT_FALSE(fs::exists(h.inter));
  // The main file gone: message 39.
  Huesped g;
  // Without 001.pan on disk, packing stops with Sin_Principal before any folder is made.
  Escribe(g.pag / "MsgFile.txt", "t");
  EXPECT_EQ(Empaqueta_Pantalla(g), Fin_Empaquetado::Sin_Principal);
  EXPECT_EQ(g.Mensajes_Vistos(), std::vector<std::u16string>{u"Main file not found.\r\nPacking operation cancelled."});
}

TEST(Empaquetado, NoGuardaPeroEmpaquetaLaUnion) {
  // Symbol 5 deleted in memory since the save, symbol 6 inserted: both packed.
  Huesped h;
  Escribe(h.pag / "001.pan", "p");
  Escribe(h.pag / "MsgFile.txt", "t");
  Simbolo(h.pag / "005.SIM", {});
  Simbolo(h.pag / "006.SIM", {});
  // The document has changes, and message 21 is answered No. The queued Ok answers the end
  // message.
  h.guardado = false;
  h.caja.answers = {px::kResultNo, px::kResultOk};
  // The saved file still has symbol 5, while the memory has 6. Packing lists both, so neither copy
  // of the page misses a symbol.
  h.refs_guardadas.entidades = {{5, 5}, {300, 0}};
  h.Usa(6);
  EXPECT_EQ(Empaqueta_Pantalla(h), Fin_Empaquetado::Completado);
  EXPECT_EQ(Nombres(h.Salida("PAN_001.PAN_FILES")), (std::set<std::string>{"MsgFile.txt", "005.SIM", "006.SIM", "001.pan"}));
}

TEST(Empaquetado, SimbolosAnidadosCiclosYReservados) {
  Huesped h;
  Escribe(h.pag / "001.pan", "p");
  Escribe(h.pag / "MsgFile.txt", "t");
  Simbolo(h.pag / "005.SIM", {7});
  // 007 nests 5 back, which makes a cycle, and also nests 512, which is stored with group 12.
  Simbolo(h.pag / "007.SIM", {5, 512});
  Simbolo(h.pag / "012.SIM", {});
  h.Usa(5);
  h.refs.entidades.push_back({12, 512});  // an instance of symbol 512 on the page
  EXPECT_EQ(Empaqueta_Pantalla(h), Fin_Empaquetado::Completado);
  // 012.SIM exists on disk but is not packed. Neither the page's instance of 512 nor the nested
  // one brings it in.
  EXPECT_EQ(Nombres(h.Salida("PAN_001.PAN_FILES")), (std::set<std::string>{"MsgFile.txt", "005.SIM", "007.SIM", "001.pan"}));
  // The cycle 5 → 7 → 5 ends after one reading of each file.
  EXPECT_EQ(h.lecturas[U(h.pag / "005.SIM")], 1);
  EXPECT_EQ(h.lecturas[U(h.pag / "007.SIM")], 1);
}

TEST(Empaquetado, SimboloIlegibleUnaVez) {
  Huesped h;
  Escribe(h.pag / "001.pan", "p");
  Escribe(h.pag / "MsgFile.txt", "t");
  Escribe(h.pag / "005.SIM", "not a symbol");
  // 800 instances of an unreadable symbol give one reading and one error message. The first Ok
  // answers the error, and the second answers the end message.
  h.Usa(5, 800);
  h.caja.answers = {px::kResultOk, px::kResultOk};
  EXPECT_EQ(Empaqueta_Pantalla(h), Fin_Empaquetado::Completado);
  EXPECT_EQ(h.lecturas[U(h.pag / "005.SIM")], 1);
  ASSERT_EQ(h.caja.shown.size(), 2u);
  EXPECT_EQ(h.caja.shown[0].prompt, u"File format error in symbol " + U(h.pag / "005.SIM") +
                                        u".\r\nThis symbol will not be included in the operation.");
  // An unreadable symbol is left out, yet the run still counts as Completado.
  EXPECT_EQ(Nombres(h.Salida("PAN_001.PAN_FILES")), (std::set<std::string>{"MsgFile.txt", "001.pan"}));
}

// The files a widget page's references name, collected into the lists.
struct Recogida {
  Listas_Empaquetado listas;
  std::vector<std::u16string> encontrados, faltan;
};
// Fresh lists for each call, so one case's files never show up in the next.
Recogida Recoge(Huesped& h, const std::vector<Referencia_Widget>& w) {
  Recogida r;
  Clasificacion_Empaquetado c(r.listas, h, h.Mensajes(), U(h.pag));
  // The references hold widgets only and no entities, so only the widget rules decide what is
  // listed.
  Recoge_Archivos_Referenciados(1, Referencias_Documento{{}, w}, c);
  r.encontrados = Claves(r.listas.Archivos_Encontrados);
  r.faltan = Claves(r.listas.Archivos_No_Encontrados);
  return r;
}

TEST(Empaquetado, ListasDeWidgets) {
  Huesped h;
  for (const char* n : {"001.SIM", "002.SIM", "003.SIM", "004.SIM", "005.SIM", "007.SIM", "010.SIM", "011.SIM"})
    Simbolo(h.pag / n, {});
  for (const char* n : {"a.png", "b.png", "on.png", "off.png"}) Escribe(h.pag / n, n);
  // A real file outside the page folder, which "../x.png" would reach if relative names were
  // followed.
  Escribe(h.tmp.ruta / "x.png", "outside");
  struct Caso {
    Referencia_Widget w;
    std::vector<std::u16string> encontrados, faltan;
  };
  using V = std::vector<std::u16string>;
  // Each Referencia_Widget is kind, content, then the fields for texts and images. Content 1 reads
  // symbol numbers from the first text fields, and content 2 reads image names from the image
  // fields.
  const std::vector<Caso> casos = {
      {{6, 1, u"3;4;0;0;0;0;0;0;0;0"}, V{u"003.SIM", u"004.SIM"}, {}},
      {{6, 2, u"", u"", u"a.png;b.png;;;;;;;;"}, V{u"A.PNG", u"B.PNG"}, {}},
      {{6, 2, u"", u"", u";;;;;;;;;"}, {}, {}},
      {{6, 1, u"1;2;3;4;5;7;1;2;3;10;11;12"}, V{u"001.SIM", u"002.SIM", u"003.SIM", u"004.SIM", u"005.SIM",
                                                u"007.SIM", u"010.SIM"}, {}},
      {{6, 1, u"x;2"}, V{u"002.SIM"}, {}},
      {{6, 1, u"0;5"}, V{u"005.SIM"}, {}},
      {{6, 1, u" 7 ;+5;1.0"}, V{u"007.SIM", u"005.SIM", u"001.SIM"}, {}},
      {{6, 1, u"1.5;-3;40000"}, {}, {}},
      {{6, 2, u"", u"", u";b.png"}, V{u"B.PNG"}, {}},
      {{6, 2, u"", u"", u"../x.png;a.png"}, V{u"A.PNG"}, V{u"../X.PNG"}},
      {{2, 2, u"", u"", u"..\\x.png"}, {}, V{u"..\\X.PNG"}},
      {{2, 2, u"", u"", u".."}, {}, V{u".."}},
      {{4, 2, u"", u"", u"off.png", u"on.png"}, V{u"OFF.PNG", u"ON.PNG"}, {}},
      {{2, 2, u"", u"", u"off.png", u"on.png"}, V{u"OFF.PNG"}, {}},
      {{2, 2, u"", u"", u""}, {}, {}},
      {{2, 1, u"abc"}, {}, {}},
      {{2, 1, u"0"}, {}, V{u"000.SIM"}},
      {{4, 1, u"1", u" 2 "}, V{u"001.SIM", u"002.SIM"}, {}},
      {{4, 1, u"", u"9"}, {}, V{u"009.SIM"}},
      {{2, 0, u"3", u"", u"a.png"}, {}, {}},      // text content
      {{1, 1, u"3", u"", u"a.png"}, {}, {}},      // a kind that names no file
      {{6, 2, u"3", u"", u"missing.png"}, {}, V{u"MISSING.PNG"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(px::utf16_to_utf8(c.w.NTexto + u" | " + c.w.NImagen) + " kind " + std::to_string(c.w.Tipo));
    const Recogida r = Recoge(h, {c.w});
    EXPECT_EQ(r.encontrados, c.encontrados);
    EXPECT_EQ(r.faltan, c.faltan);
    // Every found file lies inside the page folder, whatever the name looked like.
    for (const auto& e : r.listas.Archivos_Encontrados.entries()) EXPECT_EQ(e.item.rfind(U(h.pag) + u"/", 0), 0u);
  }
}

TEST(Empaquetado, ReemplazosYCancelar) {
  // A set naming a file already listed (a nested symbol) copies it once.
  Huesped h;
  Pagina_Ejemplo(h);
  Simbolo(h.tmp.ruta / "otra" / "007.SIM", {5});
  Simbolo(h.tmp.ruta / "otra" / "005.SIM", {});
  h.resolver = [&](Listas_Empaquetado& l) {
    l.Reemplazos_Archivos[1].add(u"007.SIM", U(h.tmp.ruta / "otra" / "007.SIM"));
    // 005 is also offered as a replacement, though it was already found in the page folder.
    l.Reemplazos_Archivos[1].add(u"005.SIM", U(h.tmp.ruta / "otra" / "005.SIM"));
  };
  EXPECT_EQ(Empaqueta_Pantalla(h), Fin_Empaquetado::Completado);
  const fs::path d = h.Salida("PAN_001.PAN_FILES");
  EXPECT_EQ(Nombres(d), (std::set<std::string>{"MsgFile.txt", "005.sim", "007.SIM", "001.pan"}));
  EXPECT_EQ(Lee(d / "005.sim"), Lee(h.pag / "005.sim"));  // the page folder's own wins
  // A duplicate key is settled without asking the user.
  EXPECT_TRUE(h.confirmacion.asked.empty());

  // Cancelar: no folder, no message; the lists are released.
  Huesped c;
  Pagina_Ejemplo(c);
  // Emptying the list of found files is how the resolve dialog signals Cancel to packing.
  c.resolver = [](Listas_Empaquetado& l) { l.Archivos_Encontrados.remove_all(); };
  EXPECT_EQ(Empaqueta_Pantalla(c), Fin_Empaquetado::Cancelado);
  EXPECT_FALSE(fs::exists(c.inter));
  EXPECT_TRUE(c.caja.shown.empty());
}

TEST(Empaquetado, FallosDeCopiaYRenombre) {
  struct Caso {
    const char* nombre;
    std::function<void(Huesped&)> prepara;
    std::function<Fin_Empaquetado(Huesped&)> corre;
    std::set<std::string> quedan;  // what the packing folder holds afterwards
  };
  // Most cases run packing plainly. Only the size limit needs a wrapper.
  auto normal = [](Huesped& h) { return Empaqueta_Pantalla(h); };
  const std::vector<Caso> casos = {
      {"limite de tamano", [](Huesped& h) { Escribe(h.pag / "001.pan", std::string(8192, 'p')); },
       [](Huesped& h) { return ::prueba::Con_Limite_Tamano(4096, [&] { return Empaqueta_Pantalla(h); }); }, {"MsgFile.txt"}},
      {"copia cancelada", [](Huesped& h) { h.progreso.cancel_after = 1; }, normal, {"MsgFile.txt"}},
      // Every source is checked before anything is copied.
      {"origen retirado", [](Huesped& h) { h.resolver = [&h](Listas_Empaquetado&) { fs::remove(h.pag / "001.pan"); }; },
       normal, {}},
      {"renombre cancelado",
       [](Huesped& h) {
         // Two files copied, then Cancel before the first rename.
         h.nombres_textos = {u"textos.pit"};
         // MsgFile.txt keeps its own name, because cancelling before the rename left it unrenamed.
         h.progreso.cancel_after = 2;
       },
       normal, {"MsgFile.txt", "001.pan"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Huesped h;
    Escribe(h.pag / "001.pan", "page");
    Escribe(h.pag / "MsgFile.txt", "t");
    // A missing symbol 8 makes the resolve dialog open. With no resolver it returns empty
    // replacement slots.
    h.Usa(8);  // missing: the resolve dialog opens
    c.prepara(h);
    EXPECT_EQ(c.corre(h), Fin_Empaquetado::Error_Copia);
    EXPECT_EQ(h.Mensajes_Vistos().back(), kErrorCopia);
    EXPECT_EQ(h.caja.shown.back().style, 16);
    // Whole files or none, and no temporary left.
    EXPECT_EQ(Nombres(h.Salida("PAN_001.PAN_FILES")), c.quedan);
    // Each file left behind matches its source byte for byte, so no partial copy remains.
    for (const std::string& n : c.quedan) EXPECT_EQ(Lee(h.Salida("PAN_001.PAN_FILES") / n), Lee(h.pag / n));
    // The source texts file is untouched by a failed copy or rename.
    EXPECT_EQ(Lee(h.pag / "MsgFile.txt"), "t");
  }
}

TEST(Empaquetado, CarpetasImposibles) {
  // The exchange folder's path is a regular file: 44, nothing created.
  Huesped h;
  Escribe(h.pag / "001.pan", "p");
  Escribe(h.pag / "MsgFile.txt", "t");
  // A regular file in place of the exchange folder makes its creation fail. The file's bytes and
  // the temporary folder's names stay as they were.
  Escribe(h.inter, "a file");
  EXPECT_EQ(Empaqueta_Pantalla(h), Fin_Empaquetado::Error_Copia);
  EXPECT_EQ(h.Mensajes_Vistos(), std::vector<std::u16string>{kErrorCopia});
  EXPECT_EQ(Lee(h.inter), "a file");
  EXPECT_EQ(Nombres(h.tmp.ruta), (std::set<std::string>{"Exchange", "pag"}));

  // Every name up to _32767 taken: 35.
  Huesped g;
  Escribe(g.pag / "001.pan", "p");
  Escribe(g.pag / "MsgFile.txt", "t");
  std::vector<fs::path> preguntados;
  // Reports every path as existing, so no folder name is ever free.
  g.existe = [&](const fs::path& r) {
    preguntados.push_back(r);
    return true;
  };
  // After the last suffix, packing gives up with No_Guardado and the message for an unfinished
  // pack.
  EXPECT_EQ(Empaqueta_Pantalla(g), Fin_Empaquetado::No_Guardado);
  EXPECT_EQ(g.Mensajes_Vistos(), std::vector<std::u16string>{kNoEmpaquetado});
  ASSERT_GE(preguntados.size(), 3u);
  // Folder names are tried in order, starting with the bare name and then _001, as the checks
  // record.
  EXPECT_EQ(preguntados[1].filename(), "PAN_001.PAN_FILES");
  EXPECT_EQ(preguntados[2].filename(), "PAN_001.PAN_FILES_001");
  // Suffixes stop at 32767, the largest int16_t.
  EXPECT_EQ(preguntados.back().filename(), "PAN_001.PAN_FILES_32767");
  EXPECT_FALSE(fs::exists(g.inter));
}

TEST(Empaquetado, NombresEnMayusculasDeTodasLasLetras) {
  // Keys upper-case every letter: the texts file named "año.txt" arrives as
  // AÑO.TXT; an image found as "señal.png" is keyed SEÑAL.PNG and keeps its
  // own name; the folder's name upper-cases the document's.
  Huesped h;
  h.ruta_documento = U(h.pag / "peña.wgd");
  Escribe(h.pag / "peña.wgd", "widgets");
  Escribe(h.pag / "MsgFile.txt", "textos");
  Escribe(h.pag / "señal.png", "png");
  h.refs.widgets = {{2, 2, u"", u"", u"señal.png", u""}};
  h.nombres_textos = {u"año.txt"};
  EXPECT_EQ(Empaqueta_Pantalla(h), Fin_Empaquetado::Completado);
  // Upper-casing reaches Ñ, so the folder name is not limited to ASCII letters.
  const fs::path d = h.Salida("WGD_PEÑA.WGD_FILES");
  // The image keeps its name on disk, and only the texts file takes the upper-cased name it was
  // given.
  EXPECT_EQ(Nombres(d), (std::set<std::string>{"AÑO.TXT", "señal.png", "peña.wgd"}));
  EXPECT_EQ(Lee(d / "AÑO.TXT"), "textos");

  Listas_Empaquetado l;
  Clasificacion_Empaquetado c(l, h, h.Mensajes(), U(h.pag));
  // The image is found whatever the case of the name. The key is upper-cased, and the item is the
  // name as it is on disk.
  c.Agrega_Imagen(u"SEÑAL.png");  // found under any letter case, keyed in upper case
  c.Agrega_Imagen(u"żółw.png");   // missing
  EXPECT_EQ(Claves(l.Archivos_Encontrados), std::vector<std::u16string>{u"SEÑAL.PNG"});
  EXPECT_EQ(Items(l.Archivos_Encontrados), std::vector<std::u16string>{U(h.pag / "señal.png")});
  // A missing file is keyed with every letter upper-cased, Ż and Ł included.
  EXPECT_EQ(Claves(l.Archivos_No_Encontrados), std::vector<std::u16string>{u"ŻÓŁW.PNG"});
}

TEST(Empaquetado, NombresQueChocanSeAvisan) {
  // Two images whose names differ in letter case only, each named by a
  // widget: the package can hold one; the other is listed as not found, left
  // out when the user goes on, and the end message says so.
  Huesped h;
  h.ruta_documento = U(h.pag / "003.wgd");
  Escribe(h.pag / "003.wgd", "widgets");
  Escribe(h.pag / "MsgFile.txt", "t");
  Escribe(h.pag / "CASE.png", "upper");
  Escribe(h.pag / "case.png", "lower");
  h.refs.widgets = {{2, 2, u"", u"", u"CASE.png", u""}, {2, 2, u"", u"", u"case.png", u""}};
  std::vector<Fila_Reemplazo> filas;
  h.resolver = [&](Listas_Empaquetado& l) { filas = Resuelve_Sin_Reemplazar(l, h.caja, U(h.pag)); };
  EXPECT_EQ(Empaqueta_Pantalla(h), Fin_Empaquetado::Incompleto);
  // The key taken first, CASE.png, is packed. The second file is listed missing under the same
  // key, with its own path.
  EXPECT_EQ(Claves(h.vistas.Archivos_No_Encontrados), std::vector<std::u16string>{u"CASE.PNG"});
  EXPECT_EQ(Items(h.vistas.Archivos_No_Encontrados), std::vector<std::u16string>{U(h.pag / "case.png")});
  ASSERT_EQ(filas.size(), 1u);
  // Images are shown in the dialog as kind PNG, and message 43 is asked in its image form.
  EXPECT_EQ(filas[0].tipo, u"PNG");
  ASSERT_EQ(h.caja.shown.size(), 2u);
  EXPECT_EQ(h.caja.shown[0].prompt, u"Unreplaced images will not be packed.\r\nContinue?");
  EXPECT_NE(h.caja.shown[1].prompt.find(u"Not packed: CASE.PNG."), std::u16string::npos);
  EXPECT_EQ(Nombres(h.Salida("WGD_003.WGD_FILES")), (std::set<std::string>{"003.wgd", "CASE.png", "MsgFile.txt"}));

  // The texts file named after an image: the image is the one reported.
  Huesped t;
  t.ruta_documento = U(t.pag / "003.wgd");
  Escribe(t.pag / "003.wgd", "widgets");
  Escribe(t.pag / "MsgFile.txt", "t");
  Escribe(t.pag / "logo.png", "png");
  t.refs.widgets = {{2, 2, u"", u"", u"logo.png", u""}};
  // The texts file's new name takes the image's key, so LOGO.PNG in the package holds the texts
  // bytes.
  t.nombres_textos = {u"LOGO.PNG"};
  t.resolver = [&](Listas_Empaquetado& l) { Resuelve_Sin_Reemplazar(l, t.caja, U(t.pag)); };
  EXPECT_EQ(Empaqueta_Pantalla(t), Fin_Empaquetado::Incompleto);
  EXPECT_EQ(Claves(t.vistas.Archivos_No_Encontrados), std::vector<std::u16string>{u"LOGO.PNG"});
  EXPECT_EQ(Lee(t.Salida("WGD_003.WGD_FILES") / "LOGO.PNG"), "t");

  // The texts file named like the main file: the main file is the one reported.
  Huesped m;
  Escribe(m.pag / "001.pan", "p");
  Escribe(m.pag / "MsgFile.txt", "t");
  // Named 001.Pan, the texts file's new name upper-cases to the main file's key 001.PAN.
  m.nombres_textos = {u"001.Pan"};
  m.resolver = [&](Listas_Empaquetado& l) { Resuelve_Sin_Reemplazar(l, m.caja, U(m.pag)); };
  EXPECT_EQ(Empaqueta_Pantalla(m), Fin_Empaquetado::Incompleto);
  EXPECT_EQ(Claves(m.vistas.Archivos_No_Encontrados), std::vector<std::u16string>{u"001.PAN"});
  EXPECT_NE(m.caja.shown.back().prompt.find(u"Not packed: 001.PAN."), std::u16string::npos);
}

TEST(Empaquetado, EnlacesFueraDeLaCarpetaNoSeSiguen) {
  // Links that leave the page folder (an unpacked archive may hold any) are
  // listed as not found: the package holds no byte from outside. A link to a
  // file inside the folder is packed.
  Huesped h;
  h.ruta_documento = U(h.pag / "003.wgd");
  Escribe(h.pag / "003.wgd", "widgets");
  Escribe(h.tmp.ruta / "secreto", "SECRET BYTES");
  Simbolo(h.tmp.ruta / "fuera" / "005.SIM", {});
  Escribe(h.pag / "dentro.png", "inside");
  // The texts file is a link out of the folder, so it is listed missing and not offered for
  // naming.
  fs::create_symlink("../secreto", h.pag / "MsgFile.txt");
  fs::create_symlink("../secreto", h.pag / "link.png");
  // Found under another letter case and absolute: it still leaves the folder, so it is listed
  // missing.
  fs::create_symlink(h.tmp.ruta / "secreto", h.pag / "ABS.PNG");  // absolute, found in another case
  fs::create_symlink("../fuera/005.SIM", h.pag / "005.SIM");
  fs::create_symlink("dentro.png", h.pag / "bien.png");
  fs::create_symlink("../pag/dentro.png", h.pag / "vuelta.png");  // leaves and comes back: inside
  fs::create_symlink(".", h.pag / "carpeta.png");                 // no regular file
  // The third widget is kind 2 with symbol content 5, and 005.SIM is a link to the outside.
  h.refs.widgets = {{2, 2, u"", u"", u"link.png", u""}, {2, 2, u"", u"", u"abs.png", u""},
                    {2, 1, u"5"}, {2, 2, u"", u"", u"bien.png", u""}, {2, 2, u"", u"", u"vuelta.png", u""},
                    {2, 2, u"", u"", u"carpeta.png", u""}};
  h.resolver = [&](Listas_Empaquetado& l) { Resuelve_Sin_Reemplazar(l, h.caja, U(h.pag)); };
  EXPECT_EQ(Empaqueta_Pantalla(h), Fin_Empaquetado::Incompleto);
  EXPECT_TRUE(h.propuestos.empty());  // the texts file is not offered for naming
  EXPECT_EQ(Claves(h.vistas.Archivos_No_Encontrados),
            (std::vector<std::u16string>{u"MSGFILE.TXT", u"LINK.PNG", u"ABS.PNG", u"005.SIM", u"CARPETA.PNG"}));
  // A symbol whose link leaves the folder is never opened, so nothing outside is read.
  EXPECT_TRUE(h.lecturas.empty());  // the outside symbol was never read
  const fs::path d = h.Salida("WGD_003.WGD_FILES");
  // Links that resolve inside the folder are packed under the link's own name.
  EXPECT_EQ(Nombres(d), (std::set<std::string>{"003.wgd", "bien.png", "vuelta.png"}));
  for (const auto& e : fs::directory_iterator(d)) {
    // The package holds regular files only, so no link is copied as a link.
    EXPECT_FALSE(fs::is_symlink(e.symlink_status()));
    EXPECT_EQ(Lee(e.path()).find("SECRET"), std::string::npos) << e.path();
  }
  // The link's target bytes were copied, not the link itself.
  EXPECT_EQ(Lee(d / "bien.png"), "inside");
}

}  // namespace
}  // namespace pic::test_empaquetado
