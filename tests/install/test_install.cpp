// The install of the build under test into a temporary prefix with a blank in
// its name: the layout, the RUNPATHs, the entries and their quoting read back
// with GLib's own parsers, the file types through gio, the thumbnailer as two
// file managers run it, the installed editor's data folder, a staged install
// and the uninstall.
#include <gio/gio.h>
#include <glib.h>
#include <gtest/gtest.h>

#include <set>
#include <thread>

#include "Proceso.h"
#include "gdi/Png.h"
#include "px15/Px15.h"
#include "sysstr.h"
#include "wgd15/Wgd15.h"

namespace {

using namespace prueba;

const fs::path kBuild = PX_BUILD_DIR;

// Runs a command; its standard output, and the exit status in `estado`.
std::string Salida(Orden o, int* estado = nullptr, std::string* errores = nullptr) {
  // The static counter makes each call's temporary file names distinct within the process, and the
  // pid keeps separate processes apart. Both files are read and then deleted.
  static int n = 0;
  const fs::path base = fs::temp_directory_path() / ("px_install_" + std::to_string(getpid()) + "_" +
                                                     std::to_string(++n));
  o.salida = base.string() + ".out";
  o.errores = base.string() + ".err";
  const int e = Ejecuta(o);
  if (estado) *estado = e;
  std::string out = Lee(o.salida);
  if (errores) *errores = Lee(o.errores);
  fs::remove(o.salida);
  fs::remove(o.errores);
  return out;
}

// `cmake --install` of the build folder; the manifest it writes is copied to
// `manifiesto` and the build folder's own install_manifest.txt put back.
bool Instala(const fs::path& prefijo, const std::optional<fs::path>& destdir, const fs::path& manifiesto,
             std::string* mensajes = nullptr) {
  // cmake --install rewrites the build tree's install_manifest.txt. Its old contents are kept here
  // and restored afterwards, or the file is removed if it did not exist, so the build tree is left
  // as before.
  const fs::path propio = kBuild / "install_manifest.txt";
  const bool habia = fs::exists(propio);
  const std::string antes = habia ? Lee(propio) : std::string();
  Orden o;
  o.args = {PX_CMAKE, "--install", kBuild.string(), "--prefix", prefijo.string()};
  // A staged install sets DESTDIR. Otherwise std::nullopt removes the variable from the child's
  // environment, so an inherited DESTDIR cannot redirect the install.
  if (destdir)
    o.env["DESTDIR"] = destdir->string();
  else
    o.env["DESTDIR"] = std::nullopt;
  int estado = -1;
  std::string err;
  const std::string out = Salida(o, &estado, &err);
  if (mensajes) *mensajes = out + err;
  if (fs::exists(propio)) fs::copy_file(propio, manifiesto, fs::copy_options::overwrite_existing);
  if (habia)
    Escribe(propio, antes);
  else
    fs::remove(propio);
  // A failed install is reported here, but execution continues; callers assert on the returned
  // value.
  if (estado != 0) ADD_FAILURE() << out << err;
  return estado == 0;
}

// Splits text into lines and drops empty ones, including a trailing empty line.
std::vector<std::string> Lineas(const std::string& texto) {
  std::vector<std::string> v;
  std::istringstream in(texto);
  for (std::string l; std::getline(in, l);)
    if (!l.empty()) v.push_back(l);
  return v;
}

// ---- Fixtures written by the codecs ---------------------------------------

Registro_Entidad Poligono_Relleno() {
  // A closed rectangle from (160, 84) to (480, 252): the fifth point repeats the first, and
  // Ultimo_Punto holds the index of that last point.
  Registro_Entidad e{};
  e.Tipo = px15::Tipo_Entidad::Poligono_Relleno;
  e.Grupo = px15::Grupo_Propio;
  e.Color = e.Color_Relleno = 0x0000FF;  // colour 12
  const int16_t p[5][2] = {{160, 84}, {480, 84}, {480, 252}, {160, 252}, {160, 84}};
  for (int i = 0; i < 5; ++i) e.Lista_Puntos[i] = {p[i][0], p[i][1]};
  e.Ultimo_Punto = 4;
  e.Puntos[0] = {160, 84};
  return e;
}

void Escribe_Pagina(const fs::path& ruta, bool texto, const char* tipo = "PAN") {
  std::vector<Registro_Entidad> r{Poligono_Relleno()};
  if (texto) {
    Registro_Entidad t{};
    t.Tipo = px15::Tipo_Entidad::Texto;
    t.Grupo = px15::Grupo_Propio;
    t.Color = 0x00FFFF;
    t.Puntos[0] = {500, 150};
    t.Texto = sysstr_alloc(u"HOLA", 4);
    r.push_back(t);
  }
  Registro_Pagina_PAN pag{};
  // cuenta is passed by pointer because Codifica_Pantalla takes the entity count through a
  // pointer.
  int16_t cuenta = static_cast<int16_t>(r.size()), modelo = 0;
  ASSERT_EQ(Codifica_Pantalla(ruta.c_str(), tipo, r.data(), &cuenta, &pag, 0, &modelo), 1) << ruta;
  for (auto& e : r)
    if (e.Texto) sysstr_free(e.Texto);
}

// Four type-2 widgets of 100 x 50, each 120 further right and 60 further down than the last, with
// BColor 9 to 12. Miniatura_Correcta later looks for these colours at each widget's centre.
void Escribe_Widgets(const fs::path& ruta, const char* tipo) {
  std::vector<Registro_Widget> w(4, Registro_Widget{});
  for (int i = 0; i < 4; ++i) {
    Registro_Widget& r = w[static_cast<size_t>(i)];
    r.Tipo = 2;
    r.ID = static_cast<int16_t>(i + 1);
    r.X = static_cast<int16_t>(40 + 120 * i);
    r.Y = static_cast<int16_t>(60 + 60 * i);
    r.SX = 100;
    r.SY = 50;
    r.BColor = 9 + i;
  }
  Registro_Widget pagina{};
  int32_t n = 4;
  int16_t modelo = 0;
  // Any return value up to 2 is accepted as success.
  ASSERT_LE(Codifica_WGD(ruta.c_str(), tipo, w.data(), &n, &pagina, &modelo), 2) << ruta;
}

// ---- The install shared by the tests ----------------------------------------

struct Instalado {
  // Holds the single install all tests share: a temporary folder, a prefix named "pre fix" so the
  // blank exercises the quoting, the manifest copy, and fixture documents written by the codecs.
  Carpeta tmp;
  fs::path prefijo;
  fs::path manifiesto;
  std::vector<std::string> archivos;  // the manifest, relative to the prefix
  bool ok = false;

  Instalado() {
    prefijo = tmp.ruta / "pre fix";
    manifiesto = tmp.ruta / "manifest.txt";
    ok = Instala(prefijo, std::nullopt, manifiesto);
    for (const std::string& l : Lineas(Lee(manifiesto))) {
      const std::string p = prefijo.string() + "/";
      if (l.rfind(p, 0) == 0)
        archivos.push_back(l.substr(p.size()));
      else
        archivos.push_back(l);
    }
    std::sort(archivos.begin(), archivos.end());
    fs::create_directories(docs());
    Escribe_Pagina(docs() / "a.pan", true);
    Escribe_Pagina(docs() / "a-notext.pan", false);
    Escribe_Pagina(docs() / "B.SIM", false, "SIM");
    Escribe_Widgets(docs() / "c.Wgd", "WGD");
    Escribe_Widgets(docs() / "d.def", "DEF");
    Escribe_Widgets(docs() / "E.DEF", "DEF");
  }
  fs::path docs() const { return tmp.ruta / "docs"; }
  fs::path P(const std::string& rel) const { return prefijo / rel; }
};

// A function-local static: the install runs once, in the first test that calls I(), and is shared
// by every later test. The uninstall test removes it, so it must run last.
Instalado& I() {
  static Instalado i;
  return i;
}

// The build tree's help folders, relative to share/Pictaro15/Help.
std::vector<std::string> Ayuda() {
  // Empty when the build tree has no help folder; the layout test then expects no help files.
  std::vector<std::string> v;
  const fs::path h = kBuild / "Pictaro15" / "Help";
  if (!fs::is_directory(h)) return v;
  for (const auto& e : fs::recursive_directory_iterator(h))
    if (e.is_regular_file()) v.push_back(fs::relative(e.path(), h).string());
  return v;
}

// Every one of these must be installed in the private library folder, carry a $ORIGIN RUNPATH, and
// be the copy that ldd resolves.
const std::vector<std::string> kBibliotecas = {"libfontspx15.so",          "libpictaro15_editor.so",
                                               "libpictaro15_imagenes.so", "libpx15.so",
                                               "libpxsysstr.so",           "libwgd15.so",
                                               "libzklist.so",             "libzkprop.so"};
const std::vector<int> kTamanos = {16, 24, 32, 48, 64, 128, 256};

TEST(Instalacion, LayoutRunpathsAndLibraries) {
  Instalado& i = I();
  ASSERT_TRUE(i.ok);
  std::vector<std::string> esperado = {
      "bin/Pictaro15",
      "bin/thumbpx15shthb",
      "share/Pictaro15/Template_DXF/Template15.dxf",
      "share/mime/packages/pictaro15.xml",
      "share/applications/pictaro15.desktop",
      "share/applications/pictaro15-int.desktop",
      "share/icons/hicolor/scalable/apps/pictaro15.svg",
      "share/thumbnailers/pictaro15.thumbnailer",
      "share/doc/Pictaro15/README.md",
      "share/doc/Pictaro15/LICENSES",
      "share/doc/Pictaro15/LICENCIAS.md",
  };
  for (const std::string& b : kBibliotecas) esperado.push_back("lib/Pictaro15/" + b);
  for (int n : kTamanos)
    esperado.push_back("share/icons/hicolor/" + std::to_string(n) + "x" + std::to_string(n) + "/apps/pictaro15.png");
  for (const std::string& h : Ayuda()) {
    esperado.push_back("share/Pictaro15/Help/" + h);
    // Each help file must also be byte-identical to its copy in the build tree.
    EXPECT_EQ(Lee(i.P("share/Pictaro15/Help/" + h)), Lee(kBuild / "Pictaro15" / "Help" / h)) << h;
  }
  std::sort(esperado.begin(), esperado.end());
  // Exact equality: any extra or missing installed file fails the test.
  EXPECT_EQ(i.archivos, esperado);
  EXPECT_EQ(Lee(i.P("share/Pictaro15/Template_DXF/Template15.dxf")),
            Lee(fs::path(PX_SOURCE_DIR) / "Pictaro15/files/Template_DXF/Template15.dxf"));

  for (int n : kTamanos) {
    px::gdi::HBITMAP b;
    const std::string d = std::to_string(n) + "x" + std::to_string(n);
    ASSERT_EQ(px::gdi::ReadPng(i.P("share/icons/hicolor/" + d + "/apps/pictaro15.png"), b), px::gdi::PngResult::Ok);
    EXPECT_EQ(b->Width(), n);
    EXPECT_EQ(b->Height(), n);
  }

  // RUNPATHs: $ORIGIN-relative only.
  std::vector<std::string> elf = {"bin/Pictaro15", "bin/thumbpx15shthb"};
  for (const std::string& b : kBibliotecas) elf.push_back("lib/Pictaro15/" + b);
  for (const std::string& f : elf) {
    SCOPED_TRACE(f);
    Orden o;
    o.args = {PX_READELF, "-d", i.P(f).string()};
    int estado = -1;
    const std::string d = Salida(o, &estado);
    ASSERT_EQ(estado, 0);
    std::vector<std::string> rutas;
    for (const std::string& l : Lineas(d)) {
      // Only the RUNPATH and RPATH lines matter. Their value sits between brackets, as in
      // "[$ORIGIN/../lib/...]".
      if (l.find("(RUNPATH)") == std::string::npos && l.find("(RPATH)") == std::string::npos) continue;
      const size_t a = l.find('['), z = l.rfind(']');
      ASSERT_NE(a, std::string::npos);
      std::string lista = l.substr(a + 1, z - a - 1);
      // Splits the list on ':'. The condition p <= size keeps a trailing empty entry: "$ORIGIN:/x"
      // gives "$ORIGIN" and "/x", while an empty "[]" gives one empty string, which fails the
      // $ORIGIN check below.
      for (size_t p = 0; p <= lista.size();) {
        const size_t q = std::min(lista.find(':', p), lista.size());
        rutas.push_back(lista.substr(p, q - p));
        p = q + 1;
      }
    }
    for (const std::string& r : rutas) EXPECT_EQ(r.rfind("$ORIGIN", 0), 0u) << r;
    // The executable must reach the libraries one level up, and each library must find its
    // siblings in its own folder.
    if (f == "bin/Pictaro15") EXPECT_EQ(rutas, std::vector<std::string>{"$ORIGIN/../lib/Pictaro15"});
    if (f.rfind("lib/", 0) == 0) EXPECT_EQ(rutas, std::vector<std::string>{"$ORIGIN"});

    Orden l;
    l.args = {PX_LDD, i.P(f).string()};
    // With LD_LIBRARY_PATH removed, ldd has only the RUNPATH and the system paths to resolve from.
    l.env["LD_LIBRARY_PATH"] = std::nullopt;
    const std::string deps = Salida(l, &estado);
    EXPECT_EQ(deps.find("not found"), std::string::npos) << deps;
    for (const std::string& b : kBibliotecas) {
      // An ldd line reads "name => path (address)". The path starts 4 characters (" => ") after
      // the name and ends before " (", and it must be the installed copy, not one in the build
      // tree.
      const size_t at = deps.find(b + " => ");
      if (at == std::string::npos) continue;
      const std::string ruta = deps.substr(at + b.size() + 4, deps.find(" (", at) - at - b.size() - 4);
      EXPECT_EQ(fs::path(ruta).lexically_normal(), i.P("lib/Pictaro15/" + b).lexically_normal()) << deps;
    }
  }
}

// GLib's reading of a key of a desktop file.
std::string Clave(const fs::path& archivo, const char* grupo, const char* clave, const char* idioma = nullptr) {
  GKeyFile* k = g_key_file_new();
  std::string v = "<none>";
  if (g_key_file_load_from_file(k, archivo.c_str(), G_KEY_FILE_KEEP_TRANSLATIONS, nullptr)) {
    gchar* s = idioma ? g_key_file_get_locale_string(k, grupo, clave, idioma, nullptr)
                      : g_key_file_get_string(k, grupo, clave, nullptr);
    if (s) v = s;
    g_free(s);
  }
  g_key_file_free(k);
  return v;
}

// The words of an Exec value as GLib splits them, %% made %.
std::vector<std::string> Palabras(const std::string& exec) {
  // Splits by shell quoting rules, returning an empty vector if parsing fails. Then each "%%"
  // becomes "%": one '%' is erased and ++p steps past the other, so "50%%" gives "50%" and "%%%%"
  // gives "%%".
  std::vector<std::string> v;
  gchar** argv = nullptr;
  gint argc = 0;
  if (!g_shell_parse_argv(exec.c_str(), &argc, &argv, nullptr)) return v;
  for (gint k = 0; k < argc; ++k) {
    std::string w = argv[k];
    for (size_t p = 0; (p = w.find("%%", p)) != std::string::npos; ++p) w.erase(p, 1);
    v.push_back(w);
  }
  g_strfreev(argv);
  return v;
}

TEST(Instalacion, EntriesAndTheirQuoting) {
  Instalado& i = I();
  ASSERT_TRUE(i.ok);
  const std::string p = i.prefijo.string();
  // The thumbnailer entry is compared as exact text: Exec quotes the binary because the prefix
  // holds a blank, while TryExec stays unquoted.
  EXPECT_EQ(Lee(i.P("share/thumbnailers/pictaro15.thumbnailer")),
            "[Thumbnailer Entry]\nTryExec=" + p + "/bin/thumbpx15shthb\nExec=\"" + p +
                "/bin/thumbpx15shthb\" -s %s %i %o\n"
                "MimeType=application/x-pictaro15-page;application/x-pictaro15-symbol;"
                "application/x-pictaro15-widget-page;\n");
  const fs::path a = i.P("share/applications/pictaro15.desktop");
  const fs::path b = i.P("share/applications/pictaro15-int.desktop");
  const char* g = "Desktop Entry";
  EXPECT_EQ(Clave(a, g, "Exec"), "\"" + p + "/bin/Pictaro15\" %f");
  EXPECT_EQ(Clave(b, g, "Exec"), "\"" + p + "/bin/Pictaro15\" INT %f");
  // Parsing the Exec value back must yield the full prefixed path as a single word, with the field
  // codes as separate words.
  EXPECT_EQ(Palabras(Clave(a, g, "Exec")), (std::vector<std::string>{p + "/bin/Pictaro15", "%f"}));
  EXPECT_EQ(Palabras(Clave(b, g, "Exec")), (std::vector<std::string>{p + "/bin/Pictaro15", "INT", "%f"}));
  const fs::path t = i.P("share/thumbnailers/pictaro15.thumbnailer");
  EXPECT_EQ(Palabras(Clave(t, "Thumbnailer Entry", "Exec"))[0], p + "/bin/thumbpx15shthb");
  EXPECT_EQ(Clave(t, "Thumbnailer Entry", "TryExec"), p + "/bin/thumbpx15shthb");
  struct Caso {
    const fs::path* archivo;
    const char* clave;
    const char* valor;
  };
  const Caso casos[] = {
      {&a, "Type", "Application"},
      {&a, "Name", "PICTARO 15"},
      {&a, "GenericName", "Screen page editor"},
      {&a, "Comment", "Edit screen pages, symbols and widget pages of the 3710 and 3715 CNC controls"},
      {&a, "Icon", "pictaro15"},
      {&a, "Terminal", "false"},
      {&a, "StartupNotify", "true"},
      {&a, "StartupWMClass", "Pictaro15"},
      {&a, "Categories", "Graphics;2DGraphics;VectorGraphics;Engineering;"},
      {&a, "Keywords", "CNC;HMI;screen;page;symbol;widget;"},
      {&a, "MimeType",
       "application/x-pictaro15-page;application/x-pictaro15-symbol;application/x-pictaro15-widget-page;"},
      {&b, "Name", "PICTARO 15 INT"},
      {&b, "GenericName", "Screen page editor (INT mode)"},
      {&b, "Comment", "Edit DEF widget pages of the 3710 and 3715 CNC controls"},
      {&b, "MimeType", "application/x-pictaro15-def-page;"},
      {&b, "Icon", "pictaro15"},
  };
  for (const Caso& c : casos) EXPECT_EQ(Clave(*c.archivo, g, c.clave), c.valor) << c.clave;
  for (const fs::path* f : {&a, &b}) {
    EXPECT_EQ(Clave(*f, g, "TryExec"), p + "/bin/Pictaro15");
    for (const char* idioma : {"es", "zh_CN"}) {
      // GLib falls back to the untranslated value when a locale has no translation, so inequality
      // proves a real Spanish or Chinese value exists.
      EXPECT_NE(Clave(*f, g, "GenericName", idioma), Clave(*f, g, "GenericName")) << idioma;
      EXPECT_NE(Clave(*f, g, "Comment", idioma), Clave(*f, g, "Comment")) << idioma;
    }
    Orden v;
    // desktop-file-validate must exit 0 and print nothing at all, not even warnings.
    v.args = {PX_DESKTOP_FILE_VALIDATE, f->string()};
    int estado = -1;
    std::string err;
    const std::string out = Salida(v, &estado, &err);
    EXPECT_EQ(estado, 0) << out << err;
    EXPECT_EQ(out + err, "");
  }
}

// The quoting helper through GLib: each path comes back as one word.
TEST(Instalacion, QuotedPathsComeBackWholeThroughGLib) {
  // Writes a CMake script that includes PxDesktop.cmake, quotes each path with px_desktop_exec and
  // px_desktop_tryexec, and writes one desktop file per path. The files are then read back through
  // GLib.
  Carpeta tmp;
  const std::vector<std::string> rutas = {"/usr/local/bin/x", "/opt/pre fix/bin/x", "/opt/a$b/x", "/opt/a\"b/x",
                                          "/opt/a\\b/x",      "/opt/50%/x",         "/opt/t'a;b|c&d(e)`f*g?h#i~j<k>/x"};
  std::string script = "include(\"" PX_SOURCE_DIR "/cmake/PxDesktop.cmake\")\n";
  for (size_t k = 0; k < rutas.size(); ++k) {
    std::string lit;
    for (char c : rutas[k]) {
      if (c == '"' || c == '\\' || c == '$') lit += '\\';
      lit += c;
    }
    script += "px_desktop_exec(e \"" + lit + "\")\npx_desktop_tryexec(t \"" + lit + "\")\n";
    // The doubled backslashes leave \n in the script, which CMake turns into newlines; ${e} and
    // ${t} are the helpers' results.
    script += "file(WRITE \"" + (tmp.ruta / (std::to_string(k) + ".desktop")).string() +
              "\" \"[Desktop Entry]\\nExec=${e} %f\\nTryExec=${t}\\n\")\n";
  }
  Escribe(tmp.ruta / "q.cmake", script);
  Orden o;
  o.args = {PX_CMAKE, "-P", (tmp.ruta / "q.cmake").string()};
  int estado = -1;
  std::string err;
  Salida(o, &estado, &err);
  ASSERT_EQ(estado, 0) << err;
  for (size_t k = 0; k < rutas.size(); ++k) {
    const fs::path f = tmp.ruta / (std::to_string(k) + ".desktop");
    // Each path, blanks, quotes and shell characters included, must come back as one word followed
    // by %f; TryExec must read back as the raw path.
    EXPECT_EQ(Palabras(Clave(f, "Desktop Entry", "Exec")), (std::vector<std::string>{rutas[k], "%f"})) << rutas[k];
    EXPECT_EQ(Clave(f, "Desktop Entry", "TryExec"), rutas[k]);
  }
}

TEST(Instalacion, FileTypesAndDefaultPrograms) {
  Instalado& i = I();
  ASSERT_TRUE(i.ok);
  const std::string globs = Lee(i.P("share/mime/globs2"));
  // The install must have run the MIME cache tool on the prefix, so globs2 holds the four patterns
  // at weight 50, and the def-page type is a subclass of text/plain.
  for (const char* l : {"50:application/x-pictaro15-page:*.pan", "50:application/x-pictaro15-symbol:*.sim",
                        "50:application/x-pictaro15-widget-page:*.wgd", "50:application/x-pictaro15-def-page:*.def"})
    EXPECT_NE(globs.find(l), std::string::npos) << l;
  EXPECT_NE(Lee(i.P("share/mime/subclasses")).find("application/x-pictaro15-def-page text/plain"),
            std::string::npos);
  // User data and config point at an empty folder, so only the prefix and /usr/share decide the
  // file types and default programs.
  Carpeta vacia;
  auto gio = [&](std::vector<std::string> args) {
    Orden o;
    o.args = {PX_GIO};
    o.args.insert(o.args.end(), args.begin(), args.end());
    o.env["XDG_DATA_DIRS"] = i.P("share").string() + ":/usr/share";
    o.env["XDG_DATA_HOME"] = vacia.ruta.string();
    o.env["XDG_CONFIG_HOME"] = vacia.ruta.string();
    o.env["XDG_CONFIG_DIRS"] = vacia.ruta.string();
    o.env["GIO_USE_VFS"] = "local";
    return Salida(o);
  };
  const std::pair<const char*, const char*> tipos[] = {
      {"a.pan", "application/x-pictaro15-page"},       {"B.SIM", "application/x-pictaro15-symbol"},
      {"c.Wgd", "application/x-pictaro15-widget-page"}, {"d.def", "application/x-pictaro15-def-page"},
      {"E.DEF", "application/x-pictaro15-def-page"}};
  // gio must detect each fixture's type from the installed globs, mixed-case extensions included.
  for (const auto& [f, tipo] : tipos)
    EXPECT_NE(gio({"info", "-a", "standard::content-type", (i.docs() / f).string()})
                  .find(std::string("standard::content-type: ") + tipo),
              std::string::npos)
        << f;
  for (const char* tipo :
       {"application/x-pictaro15-page", "application/x-pictaro15-symbol", "application/x-pictaro15-widget-page"})
    EXPECT_NE(gio({"mime", tipo}).find(": pictaro15.desktop"), std::string::npos) << tipo;
  EXPECT_NE(gio({"mime", "application/x-pictaro15-def-page"}).find(": pictaro15-int.desktop"), std::string::npos);
}

// ---- The thumbnailer as the file managers run it ------------------------------

// A thumbnail read back: 8-bit RGB, SIZE x SIZE, white outside the band, at
// least two colours inside, one of them not white. For the widget page, each
// widget's fill colour (palette colours 9 to 12: blue, green, cyan, red) at
// its centre, scaled into the band, on the black ground.
void Miniatura_Correcta(const std::string& png, int lado, int arriba, int alto, bool widgets = false) {
  // In a PNG, byte 24 is the IHDR bit depth and byte 25 the colour type, after the 8-byte
  // signature and the chunk's length, type, width and height. 2 means truecolour RGB without
  // alpha.
  ASSERT_GT(png.size(), 26u);
  EXPECT_EQ(png[24], 8);
  EXPECT_EQ(png[25], 2);
  px::gdi::HBITMAP b;
  ASSERT_EQ(px::gdi::ReadPngMemory(reinterpret_cast<const uint8_t*>(png.data()), png.size(), b),
            px::gdi::PngResult::Ok);
  ASSERT_EQ(b->Width(), lado);
  ASSERT_EQ(b->Height(), lado);
  std::set<uint32_t> banda;
  for (int y = 0; y < lado; ++y)
    for (int x = 0; x < lado; ++x) {
      // Alpha is masked off. Rows outside the band must be pure white; rows inside collect their
      // distinct colours.
      const uint32_t v = b->Bits32()[y * lado + x] & 0xFFFFFFu;
      if (y >= arriba && y < arriba + alto)
        banda.insert(v);
      else
        ASSERT_EQ(v, 0xFFFFFFu) << x << "," << y;
    }
  // A widget thumbnail needs at least five colours in the band: four fills and the black ground.
  EXPECT_GE(banda.size(), widgets ? 5u : 2u);
  banda.erase(0xFFFFFFu);
  EXPECT_FALSE(banda.empty());
  if (!widgets) return;
  using px::gdi::RGB;
  const px::gdi::COLORREF colores[4] = {RGB(0, 0, 255), RGB(0, 255, 0), RGB(0, 255, 255), RGB(255, 0, 0)};
  for (int i = 0; i < 4; ++i) {
    // Escribe_Widgets: widget i is 100 x 50 at (40 + 120 i, 60 + 60 i) of the 641 x 433 page.
    const int x = (90 + 120 * i) * lado / 641, y = arriba + (85 + 60 * i) * alto / 433;
    EXPECT_EQ(b->GetPixel(x, y), colores[i]) << "widget " << i << " at " << x << "," << y;
  }
  // A point just inside the band's bottom-right corner must show the black ground.
  EXPECT_EQ(b->GetPixel(lado - 2, arriba + alto - 2), RGB(0, 0, 0));
}

struct Banda {
  int arriba, alto;
};
// Returns the rows holding the picture: the widget page c.Wgd gets a taller band than the other
// pages. Any side other than 128 gets the 256 values.
Banda Banda_De(const std::string& f, int lado) {
  const bool w = f == "c.Wgd";
  if (lado == 128) return w ? Banda{21, 86} : Banda{30, 67};
  return w ? Banda{42, 172} : Banda{61, 134};
}

// Lists every path under the folder, sorted, with each regular file's contents. Two snapshots
// differ if anything was created, removed or changed.
std::string Estado_Carpeta(const fs::path& c) {
  std::string s;
  std::vector<fs::path> v;
  for (const auto& e : fs::recursive_directory_iterator(c)) v.push_back(e.path());
  std::sort(v.begin(), v.end());
  for (const auto& p : v) s += p.string() + "\n" + (fs::is_regular_file(p) ? Lee(p) : std::string()) + "\n";
  return s;
}

// Requires both that the binary exists and that a sandbox unsharing every namespace can actually
// start.
bool Bwrap_Puede() {
  Orden o;
  o.args = {PX_BWRAP, "--unshare-all", "--ro-bind", "/", "/", "--proc", "/proc", "--dev", "/dev", "/bin/true"};
  return fs::exists(PX_BWRAP) && Ejecuta(o) == 0;
}

TEST(Instalacion, ThumbnailsAsThunarRunsThem) {
  Instalado& i = I();
  ASSERT_TRUE(i.ok);
  const fs::path entry = i.P("share/thumbnailers/pictaro15.thumbnailer");
  const std::string exec = Clave(entry, "Thumbnailer Entry", "Exec");
  Carpeta tmp;
  const fs::path home = tmp.ruta / "home";
  fs::create_directories(home / ".config" / "Zerbo");
  Escribe(home / ".config" / "Zerbo" / "Pictaro15.ini", "[Opciones]\nIdioma=1\n");
  fs::create_directories(tmp.ruta / "run");
  const bool bwrap = Bwrap_Puede();
  std::cout << (bwrap ? "read-only HOME: bwrap --ro-bind" : "read-only HOME: a path below a regular file") << "\n";
  const std::string home_antes = Estado_Carpeta(home), docs_antes = Estado_Carpeta(i.docs());
  std::map<std::string, std::string> fotos;
  for (const char* f : {"a.pan", "a-notext.pan", "B.SIM", "c.Wgd"})
    for (int lado : {128, 256}) {
      SCOPED_TRACE(std::string(f) + " " + std::to_string(lado));
      const fs::path salida = tmp.ruta / "tmp";
      fs::create_directories(salida);
      char nombre[256];
      // mkstemps keeps the 4-character ".png" suffix. The output file is created beforehand, and
      // its descriptor is used to read the result back.
      std::snprintf(nombre, sizeof nombre, "%s/tumbler-XXXXXX.png", salida.c_str());
      const int fd = mkstemps(nombre, 4);
      ASSERT_GE(fd, 0);
      // %s, %i, %o replaced by shell-quoted values, then split.
      std::string linea = exec;
      // Each two-character code is replaced by the shell-quoted value and the line is then split,
      // so paths with blanks or quotes arrive as single arguments.
      auto pon = [&](const std::string& codigo, const std::string& valor) {
        gchar* q = g_shell_quote(valor.c_str());
        for (size_t p; (p = linea.find(codigo)) != std::string::npos;) linea.replace(p, 2, q);
        g_free(q);
      };
      pon("%s", std::to_string(lado));
      pon("%i", (i.docs() / f).string());
      pon("%o", nombre);
      gchar** argv = nullptr;
      ASSERT_TRUE(g_shell_parse_argv(linea.c_str(), nullptr, &argv, nullptr));
      Orden o;
      // With bwrap, the whole root is bound writable except HOME, which is bound read-only over
      // itself.
      if (bwrap) o.args = {PX_BWRAP, "--dev-bind", "/", "/", "--ro-bind", home.string(), home.string()};
      for (gchar** a = argv; *a; ++a) o.args.push_back(*a);
      g_strfreev(argv);
      o.directorio = i.docs();
      o.env["QT_QPA_PLATFORM"] = "xcb";
      o.env["DISPLAY"] = ":97";
      o.env["WAYLAND_DISPLAY"] = "wayland-97";
      o.env["XDG_RUNTIME_DIR"] = (tmp.ruta / "run").string();
      // Without bwrap, HOME points below the settings file, which is a regular file, so nothing
      // can be created under that HOME.
      o.env["HOME"] = bwrap ? home.string() : (home / ".config" / "Zerbo" / "Pictaro15.ini" / "home").string();
      o.env["XDG_CONFIG_HOME"] = std::nullopt;
      o.env["XDG_DATA_HOME"] = std::nullopt;
      // These are removed so inherited values cannot change the run. Without LD_LIBRARY_PATH, the
      // installed libraries must be found through RUNPATH.
      o.env["PX15_THUMBNAIL_EDITOR"] = std::nullopt;
      o.env["LD_LIBRARY_PATH"] = std::nullopt;
      EXPECT_EQ(Ejecuta(o), 0);
      std::string png;
      char buf[65536];
      for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;) png.append(buf, static_cast<size_t>(n));
      close(fd);
      const Banda b = Banda_De(f, lado);
      Miniatura_Correcta(png, lado, b.arriba, b.alto, std::string(f) == "c.Wgd");
      fotos[std::string(f) + std::to_string(lado)] = png;
      // The output folder must hold only the output file, so the thumbnailer leaves no temporary
      // files beside it.
      EXPECT_EQ(Nombres(salida), std::vector<std::string>{fs::path(nombre).filename().string()});
      fs::remove(nombre);
      // The desktop's own image loader reads it.
      Orden g;
      g.args = {PX_GDK_PIXBUF_THUMBNAILER, "-s", std::to_string(lado), "", (tmp.ruta / "g.png").string()};
      Escribe(tmp.ruta / "in.png", png);
      g.args[3] = (tmp.ruta / "in.png").string();
      EXPECT_EQ(Ejecuta(g), 0);
      px::gdi::HBITMAP gb;
      ASSERT_EQ(px::gdi::ReadPng(tmp.ruta / "g.png", gb), px::gdi::PngResult::Ok);
      EXPECT_EQ(gb->Width(), lado);
      EXPECT_EQ(gb->Height(), lado);
    }
  // The installed font library was found: the text changes the picture.
  EXPECT_NE(fotos["a.pan256"], fotos["a-notext.pan256"]);
  // Neither HOME nor the documents folder may change during any of the runs.
  EXPECT_EQ(Estado_Carpeta(home), home_antes);
  EXPECT_EQ(Estado_Carpeta(i.docs()), docs_antes);
  // DEF pages get no thumbnails, so their type must not appear in the thumbnailer's list.
  EXPECT_EQ(Clave(entry, "Thumbnailer Entry", "MimeType").find("def-page"), std::string::npos);
}

TEST(Instalacion, ThumbnailsInsideGnomesSandboxFromAStagedInstall) {
  if (!Bwrap_Puede()) GTEST_SKIP() << "bwrap --unshare-all cannot run here";
  Instalado& i = I();
  ASSERT_TRUE(i.ok);
  Carpeta tmp;
  const fs::path stage = tmp.ruta / "stage";
  // Installs for /usr/local into a staging folder via DESTDIR. With no blank in the prefix, Exec
  // is expected unquoted.
  ASSERT_TRUE(Instala("/usr/local", stage, tmp.ruta / "manifest.txt"));
  const fs::path entry = stage / "usr/local/share/thumbnailers/pictaro15.thumbnailer";
  const std::string exec = Clave(entry, "Thumbnailer Entry", "Exec");
  EXPECT_EQ(exec, "/usr/local/bin/thumbpx15shthb -s %s %i %o");
  // No cache tool ran for a staged install.
  EXPECT_FALSE(fs::exists(stage / "usr/local/share/mime/globs2"));
  EXPECT_FALSE(fs::exists(stage / "usr/local/share/applications/mimeinfo.cache"));

  for (const char* f : {"a.pan", "B.SIM", "c.Wgd"}) {
    SCOPED_TRACE(f);
    const fs::path sandbox_tmp = tmp.ruta / (std::string("t-") + f);
    fs::create_directories(sandbox_tmp);
    const std::string ext = fs::path(f).extension().string();
    // Inside the sandbox the input has a fixed name that keeps the document's extension, and the
    // output is written to a fixed path in the private /tmp.
    const std::string dentro = "/tmp/gnome-desktop-file-to-thumbnail" + ext;
    gchar** argv = nullptr;
    ASSERT_TRUE(g_shell_parse_argv(exec.c_str(), nullptr, &argv, nullptr));
    std::vector<std::string> palabras;
    for (gchar** a = argv; *a; ++a) {
      std::string w = *a;
      // The field codes are replaced after splitting, by the fixed in-sandbox paths.
      if (w == "%s") w = "256";
      if (w == "%i") w = dentro;
      if (w == "%o") w = "/tmp/gnome-desktop-thumbnailer.png";
      palabras.push_back(w);
    }
    g_strfreev(argv);
    Orden o;
    o.args = {PX_BWRAP, "--ro-bind", "/usr", "/usr", "--ro-bind-try", "/etc/ld.so.cache", "/etc/ld.so.cache"};
    // Symlinked top-level folders, as on merged-/usr systems, are recreated as symlinks so that
    // the read-only /usr bind serves them.
    for (const char* d : {"/bin", "/lib", "/lib64", "/sbin"}) {
      if (fs::is_symlink(d)) {
        o.args.insert(o.args.end(), {"--symlink", fs::read_symlink(d).string(), d});
      } else if (fs::exists(d)) {
        o.args.insert(o.args.end(), {"--ro-bind", d, d});
      }
    }
    // The sandbox gets read-only system folders, the staged /usr/local bound over /usr/local, a
    // writable /tmp backed by sandbox_tmp, and the document bound read-only at its fixed name. All
    // namespaces are unshared.
    o.args.insert(o.args.end(), {"--ro-bind-try", "/var/cache/fontconfig", "/var/cache/fontconfig",
                                 "--ro-bind-try", "/etc/alternatives", "/etc/alternatives", "--proc", "/proc",
                                 "--dev", "/dev", "--chdir", "/", "--setenv", "GIO_USE_VFS", "local",
                                 "--unshare-all", "--die-with-parent", "--ro-bind", (stage / "usr/local").string(),
                                 "/usr/local", "--bind", sandbox_tmp.string(), "/tmp", "--ro-bind",
                                 (i.docs() / f).string(), dentro});
    o.args.insert(o.args.end(), palabras.begin(), palabras.end());
    // HOME, display and runtime values that do not exist inside the sandbox; the thumbnailer must
    // still exit 0.
    o.env["HOME"] = "/home/someone";
    o.env["DISPLAY"] = ":0";
    o.env["WAYLAND_DISPLAY"] = "wayland-0";
    o.env["XDG_RUNTIME_DIR"] = "/run/user/1000";
    o.env["QT_QPA_PLATFORM"] = "wayland";
    o.env["PX15_THUMBNAIL_EDITOR"] = std::nullopt;
    o.env["LD_LIBRARY_PATH"] = std::nullopt;
    o.errores = tmp.ruta / "errores.txt";
    EXPECT_EQ(Ejecuta(o), 0) << Lee(o.errores);
    Miniatura_Correcta(Lee(sandbox_tmp / "gnome-desktop-thumbnailer.png"), 256, Banda_De(f, 256).arriba,
                       Banda_De(f, 256).alto, std::string(f) == "c.Wgd");
    // /tmp may hold only the input and the thumbnail afterwards.
    EXPECT_EQ(Nombres(sandbox_tmp), (std::vector<std::string>{"gnome-desktop-file-to-thumbnail" + ext,
                                                               "gnome-desktop-thumbnailer.png"}));
  }
}

TEST(Instalacion, TheInstalledEditorWritesItsDataOutsideBin) {
  Instalado& i = I();
  ASSERT_TRUE(i.ok);
  Carpeta tmp;
  fs::copy_file(i.docs() / "a.pan", i.P("a.pan"), fs::copy_options::overwrite_existing);
  Orden o;
  // The installed editor is started on a page copied into the prefix, with data, config and
  // runtime folders under tmp. It is stopped with SIGTERM after 3 seconds.
  o.args = {i.P("bin/Pictaro15").string(), i.P("a.pan").string()};
  o.env["QT_QPA_PLATFORM"] = "offscreen";
  o.env["XDG_DATA_HOME"] = (tmp.ruta / "data").string();
  o.env["XDG_CONFIG_HOME"] = (tmp.ruta / "config").string();
  o.env["XDG_RUNTIME_DIR"] = (tmp.ruta / "run").string();
  fs::create_directories(tmp.ruta / "run");
  const pid_t pid = Lanza(o);
  std::this_thread::sleep_for(std::chrono::seconds(3));
  kill(pid, SIGTERM);
  Espera(pid);
  fs::remove(i.P("a.pan"));
  // bin must still hold only the two installed programs: nothing the editor wrote during its run
  // may land beside them.
  EXPECT_EQ(Nombres(i.P("bin")), (std::vector<std::string>{"Pictaro15", "thumbpx15shthb"}));
}

// Runs last: removes the install of the tests.
TEST(Instalacion, UninstallRemovesWhatTheInstallWrote) {
  Instalado& i = I();
  ASSERT_TRUE(i.ok);
  fs::remove(i.P("share/doc/Pictaro15/README.md"));  // removed by hand beforehand: skipped
  Orden o;
  // The uninstall script receives the saved manifest through PX_MANIFEST, and DESTDIR is cleared
  // so the paths are used as written.
  o.args = {PX_CMAKE, "-DPX_MANIFEST=" + i.manifiesto.string(), "-P", PX_SOURCE_DIR "/cmake/PxUninstall.cmake"};
  o.env["DESTDIR"] = std::nullopt;
  int estado = -1;
  std::string err;
  const std::string out = Salida(o, &estado, &err);
  ASSERT_EQ(estado, 0) << out << err;
  // Every manifest file and the three private folders must be gone, and the regenerated MIME and
  // desktop caches must no longer mention the program's types.
  for (const std::string& f : i.archivos) EXPECT_FALSE(fs::exists(i.P(f))) << f;
  for (const char* d : {"lib/Pictaro15", "share/Pictaro15", "share/doc/Pictaro15"})
    EXPECT_FALSE(fs::exists(i.P(d))) << d;
  const std::string globs = Lee(i.P("share/mime/globs2"));
  EXPECT_EQ(globs.find("pictaro15"), std::string::npos);
  EXPECT_EQ(Lee(i.P("share/applications/mimeinfo.cache")).find("pictaro15"), std::string::npos);
}

}  // namespace
