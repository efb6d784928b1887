// The help pages the build writes beside the program: every topic the
// program can ask for has its page in each language, well formed, linked
// only inside its folder, naming the program's own captions; the generator
// refuses bad sources with file and line and gives the same bytes twice.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QXmlStreamReader>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "Cp1252.h"
#include "NombresValores.h"
#include "TextosRecurso.h"
#include "mainwindow/Ayuda.h"
#include "properties/Catalogo_PAN.h"
#include "widgets/Propiedades_Widgets.h"

namespace pic {
namespace {

namespace fs = std::filesystem;

// Every page this file reads lives under kPrograma/Help/<folder>/<topic>.html (see Pagina). The
// program folder, the help sources and the generator command all come from build-time definitions.
const fs::path kPrograma = PX_CARPETA_PROGRAMA;  // the build's program folder
const fs::path kFuentes = PX_FUENTES_AYUDA;      // Pictaro15/help
const std::string kGenerador = PX_GENERADOR_AYUDA;

// base is the offset each language passes to Archivo_Tema_Ayuda and to the caption lookups (0,
// 10000 or 20000). carpeta is the page folder, and lang is the value the page's html lang
// attribute must carry.
struct Idioma {
  int16_t base;
  const char* carpeta;
  const char* lang;
};
constexpr Idioma kIdiomas[] = {{0, "Pictaro15_Help_SP", "es"},
                               {10000, "Pictaro15_Help_ENG", "en"},
                               {20000, "Pictaro15_Help_CHN", "zh-Hans"}};

// Reads the file as raw bytes. A file that cannot be opened yields an empty string, so a missing
// page makes the following find checks fail instead of throwing.
std::string Lee(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Converts the text to UTF-8 and escapes it the way the pages are written, so a caption "Factor de
// escala (>1)" is searched for as "Factor de escala (&gt;1)". Bytes of multi-byte UTF-8 characters
// never equal these ASCII values, so they pass through unchanged.
std::string Escapa(const std::u16string& t) {
  std::string r;
  for (char c : px::utf16_to_utf8(t)) {
    if (c == '&') r += "&amp;";
    else if (c == '<') r += "&lt;";
    else if (c == '>') r += "&gt;";
    else if (c == '"') r += "&quot;";
    else r += c;
  }
  return r;
}

// The ids the program can request, from the help's own tables.
std::set<int32_t> Temas_Del_Programa() {
  std::set<int32_t> t;
  // Tries all 65536 int16 values in both lookups. A result of 0 means "no topic" and is skipped,
  // and the set merges topics reached from several ids.
  for (int v = INT16_MIN; v <= INT16_MAX; ++v) {
    if (int32_t x = Contexto_Ayuda_Entidad(static_cast<int16_t>(v))) t.insert(x);
    if (int32_t x = Contexto_Ayuda_Widget(static_cast<int16_t>(v))) t.insert(x);
  }
  for (const Tema_Clave& c : Tabla_Ayuda_Propiedad_PAN()) t.insert(c.tema);
  for (const Tema_Clave& c : Tabla_Ayuda_Propiedad_WGT()) t.insert(c.tema);
  for (int32_t x : Temas_Fijos()) t.insert(x);
  return t;
}

// Each line of temas.tsv that is neither empty nor starting with '#' begins with a topic number,
// followed by a tab. A line without a tab is read whole, and a line that does not start with a
// number makes stoi throw, which fails the test.
std::set<int32_t> Temas_De_La_Tabla() {
  std::set<int32_t> t;
  std::istringstream in(Lee(kFuentes / "temas.tsv"));
  std::string l;
  while (std::getline(in, l))
    if (!l.empty() && l[0] != '#') t.insert(std::stoi(l.substr(0, l.find('\t'))));
  return t;
}

fs::path Pagina(const Idioma& i, int32_t tema) {
  return kPrograma / "Help" / i.carpeta / (std::to_string(tema) + ".html");
}

// The topics the code can ask for must be exactly those in the table, 84 of them. Each language
// folder then needs exactly 84 .html files plus its stylesheet, and the program's own lookup must
// resolve every topic to the path Pagina builds.
TEST(AyudaPaginas, CadaTemaTieneSuPaginaEnCadaIdioma) {
  const std::set<int32_t> temas = Temas_Del_Programa();
  EXPECT_EQ(temas.size(), 84u);
  EXPECT_EQ(temas, Temas_De_La_Tabla());
  for (const Idioma& i : kIdiomas) {
    size_t paginas = 0;
    // The comparison adds 1 for each .html entry and 0 for anything else, the stylesheet included.
    for (const auto& e : fs::directory_iterator(kPrograma / "Help" / i.carpeta))
      paginas += e.path().extension() == ".html";
    EXPECT_EQ(paginas, 84u);
    EXPECT_TRUE(fs::is_regular_file(kPrograma / "Help" / i.carpeta / "estilo.css"));
    for (int32_t t : temas) {
      SCOPED_TRACE(std::to_string(t) + " " + i.carpeta);
      const auto archivo = Archivo_Tema_Ayuda(kPrograma, {}, {}, i.base, t);
      ASSERT_TRUE(archivo);
      EXPECT_EQ(*archivo, Pagina(i, t));
    }
  }
}

TEST(AyudaPaginas, LasFilasDeCadaEntidadEstanEnSuPagina) {
  for (const Clase_PAN& c : Clases_PAN()) {
    // Entity type 4 is sent to kTema_Simbolo rather than through Contexto_Ayuda_Entidad. Every row
    // the class shows must then appear, escaped, on that page in each language.
    const int32_t tema = c.tipo == 4 ? kTema_Simbolo : Contexto_Ayuda_Entidad(c.tipo);
    if (tema == 0) continue;  // mixed selections and the page show no page of their own
    for (const Idioma& i : kIdiomas) {
      const std::string html = Lee(Pagina(i, tema));
      for (int16_t n : c.filas) {
        SCOPED_TRACE(std::to_string(tema) + " " + i.lang + " row " + std::to_string(n));
        EXPECT_NE(html.find(Escapa(Nombre_Propiedad_PAN(n, i.base))), std::string::npos);
      }
    }
  }
}

TEST(AyudaPaginas, LasFilasDeCadaWidgetEstanEnSuPagina) {
  // Every key any widget kind shows in the grid.
  static const char16_t* const kClaves[] = {
      u"3D", u"Align", u"BColor", u"BColorAct", u"Bt set", u"Color 1", u"Color 2", u"Color 3", u"Color 4",
      u"Color Cursor", u"Color Match", u"Color normal", u"Color selecc", u"ColorAct", u"ColorOff", u"ColorOn",
      u"ColorSombra", u"ColorTexto", u"Disabled", u"EstadoIni", u"EstadoVisPC", u"FColor", u"FColorAct", u"Font",
      u"Formato", u"FormatoDecimal", u"FormatoEntero", u"Grafico", u"Helptxt", u"ID", u"Marco", u"MarcoAct",
      u"Margen", u"NImagen", u"NImagenOff", u"NImagenOn", u"NTexto", u"NTextoOff", u"NTextoOn", u"NoValue",
      u"Notify", u"OffsetX", u"OffsetY", u"Padre", u"Pos 1", u"Pos 2", u"Pos 3", u"Pos 4", u"SX", u"SY",
      u"Tabstop", u"Tag", u"Texto", u"Tipo de barra", u"Tipo de margen", u"Transp", u"TxtOff", u"TxtOn",
      u"Vertical", u"W", u"X", u"Y"};
  // Kinds up to W_BARRA_LEDS have page 649 + kind; every later kind up to W_LISTA is looked for on
  // page 100.
  for (int32_t tipo = W_TITULO; tipo <= W_LISTA; ++tipo) {
    // The kinds without a page of their own are told on the contents page.
    const int32_t tema = tipo <= W_BARRA_LEDS ? 649 + tipo : 100;
    for (const Idioma& i : kIdiomas) {
      const std::string html = Lee(Pagina(i, tema));
      // A kind can offer different keys in each mode, so a key counts if either mode shows it.
      for (bool modo_int : {false, true})
        for (const char16_t* clave : kClaves) {
          if (!Ofrece_Propiedad_WGT(tipo, modo_int, clave)) continue;
          SCOPED_TRACE(std::to_string(tema) + " " + i.lang + " kind " + std::to_string(tipo) + " " +
                       px::utf16_to_utf8(clave));
          const std::u16string leyenda = Nombre_Propiedad_WGT(clave, i.base);
          // When the language has no caption for the key, the page must show the raw key instead.
          EXPECT_NE(html.find(Escapa(leyenda.empty() ? std::u16string(clave) : leyenda)), std::string::npos);
        }
    }
  }
}

TEST(AyudaPaginas, PaginasBienFormadasYEnlazadasDentro) {
  const std::set<int32_t> temas = Temas_De_La_Tabla();
  // The basic CJK Unified Ideographs block; the Chinese pages must hold at least one character
  // from it.
  const QRegularExpression cjk(QStringLiteral("[\\x{4E00}-\\x{9FFF}]"));
  for (int32_t t : temas) {
    // Collects the three languages' bytes, so the size check at the end fails if any two languages
    // share an identical page.
    std::set<std::string> versiones;
    for (const Idioma& i : kIdiomas) {
      SCOPED_TRACE(std::to_string(t) + " " + i.lang);
      const std::string bytes = Lee(Pagina(i, t));
      versiones.insert(bytes);
      // Rejects leftover template markers, scripts and absolute URLs, then requires the UTF-8 meta
      // tag exactly as written.
      EXPECT_EQ(bytes.find("{{"), std::string::npos);
      EXPECT_EQ(bytes.find("<script"), std::string::npos);
      EXPECT_EQ(bytes.find("://"), std::string::npos);
      EXPECT_NE(bytes.find("<meta charset=\"utf-8\"/>"), std::string::npos);
      QXmlStreamReader x(QByteArray::fromStdString(bytes));
      QString lang, titulo;
      std::set<std::string> enlaces;
      int parrafos = 0;
      while (!x.atEnd()) {
        if (x.readNext() != QXmlStreamReader::StartElement) continue;
        if (x.name() == u"html") lang = x.attributes().value(QStringLiteral("lang")).toString();
        if (x.name() == u"title") titulo = x.readElementText();
        if (x.name() == u"p" || x.name() == u"li") ++parrafos;
        for (const char* a : {"href", "src"})
          if (x.attributes().hasAttribute(QString::fromLatin1(a)))
            enlaces.insert(x.attributes().value(QString::fromLatin1(a)).toString().toStdString());
      }
      ASSERT_FALSE(x.hasError()) << x.errorString().toStdString();
      EXPECT_EQ(lang.toStdString(), i.lang);
      EXPECT_FALSE(titulo.trimmed().isEmpty());
      EXPECT_GT(parrafos, 0);
      for (const std::string& e : enlaces) {
        // Every href and src must be a bare file name that exists in the same language folder.
        EXPECT_EQ(e.find('/'), std::string::npos) << e;
        EXPECT_TRUE(fs::is_regular_file(kPrograma / "Help" / i.carpeta / e)) << e;
      }
      if (std::string(i.lang) == "zh-Hans") EXPECT_TRUE(QString::fromStdString(bytes).contains(cjk));
      if (t == 100) {
        size_t otros = 0;
        // The contents page, topic 100, must link every other topic: 84 topics minus itself gives
        // 83.
        for (int32_t o : temas) otros += o != 100 && enlaces.count(std::to_string(o) + ".html");
        EXPECT_EQ(otros, 83u);
      }
    }
    EXPECT_EQ(versiones.size(), 3u) << t;
  }
}

TEST(AyudaPaginas, TerminosDelPrograma) {
  struct Caso {
    int32_t tema;
    const char* carpeta;
    std::vector<const char*> terminos;
  };
  const std::vector<Caso> casos = {
      {701, "Pictaro15_Help_ENG", {"Options", "Scaling factor (&gt;1)", "Grid size", "Size (2-300)", "Number of Colors"}},
      {701, "Pictaro15_Help_SP", {"Opciones", "Factor de escala (&gt;1)", "Tamaño rejilla"}},
      {701, "Pictaro15_Help_CHN", {"选项", "缩放系数 (&gt;1)", "网格大小"}},
      {700, "Pictaro15_Help_ENG", {"Rotate Entities", "Angle", "CW", "CCW"}},
      {700, "Pictaro15_Help_SP", {"Rotar entidades", "Ángulo", "Horario", "Antihorario"}},
      {702, "Pictaro15_Help_ENG", {"Pack files", "Rename texts file", "PACKING -- Solve files not found", "Replace", "Clean"}},
      {800, "Pictaro15_Help_ENG", {"Import and convert texts files"}},
      {608, "Pictaro15_Help_ENG", {"X center", "Y center", "Radius"}},
      {513, "Pictaro15_Help_ENG", {"Symbol No."}},
      {135, "Pictaro15_Help_ENG", {"Limit 1", "Limit 2", "Limit 3", "Limit 4"}},
      {135, "Pictaro15_Help_SP", {"Límite 1", "Límite 4"}},
  };
  for (const Caso& c : casos) {
    // The pages are searched as raw bytes, which is why the expected terms are written with &gt;
    // and UTF-8 literals.
    const std::string html = Lee(kPrograma / "Help" / c.carpeta / (std::to_string(c.tema) + ".html"));
    for (const char* t : c.terminos) EXPECT_NE(html.find(t), std::string::npos) << c.tema << " " << c.carpeta << " " << t;
  }
}

// Runs the generator over a fixture; its exit code and what it printed.
std::pair<int, std::string> Genera(const fs::path& fuente, const fs::path& salida) {
  // Standard error goes to a log beside the output, and that log is returned for the location
  // checks. Each path is wrapped in double quotes for the shell.
  const fs::path log = salida.string() + ".log";
  const std::string orden = "\"" + kGenerador + "\" \"" + fuente.string() + "\" \"" + salida.string() + "\" 2> \"" +
                            log.string() + "\"";
  // rc is std::system's raw status; callers only test it for zero.
  const int rc = std::system(orden.c_str());
  return {rc, Lee(log)};
}

TEST(AyudaGenerador, FuentesMalasYMismosBytes) {
  const fs::path fix = PX_FIXTURES_AYUDA;
  // The process id keeps parallel runs apart, and remove_all clears anything left by an earlier
  // run with the same id.
  const fs::path tmp = fs::temp_directory_path() / ("px_ayuda_" + std::to_string(::getpid()));
  fs::remove_all(tmp);
  fs::create_directories(tmp);
  struct Caso {
    const char* nombre;
    const char* donde;
  };
  // Each broken fixture must make the generator fail, and its log must name the offending file and
  // line in the form path:line:.
  for (const Caso& c : {Caso{"texto_desconocido", "en/101.md:3:"}, Caso{"clave_desconocida", "es/101.md:1:"},
                        Caso{"tema_999", "zh/100.md:2:"}, Caso{"sin_chino", "temas.tsv:2:"},
                        Caso{"negrita_abierta", "en/100.md:3:"}, Caso{"sin_tema", "es/102.md:1:"}}) {
    SCOPED_TRACE(c.nombre);
    const auto [rc, salida] = Genera(fix / c.nombre, tmp / c.nombre);
    EXPECT_NE(rc, 0);
    EXPECT_NE(salida.find(c.donde), std::string::npos) << salida;
  }
  // Generating the good fixture twice into separate folders and comparing every file byte for byte
  // checks that the output is deterministic.
  const auto [rc1, s1] = Genera(fix / "bueno", tmp / "uno");
  const auto [rc2, s2] = Genera(fix / "bueno", tmp / "dos");
  ASSERT_EQ(rc1, 0) << s1;
  ASSERT_EQ(rc2, 0) << s2;
  size_t archivos = 0;
  for (const auto& e : fs::recursive_directory_iterator(tmp / "uno")) {
    if (!e.is_regular_file()) continue;
    ++archivos;
    EXPECT_EQ(Lee(e.path()), Lee(tmp / "dos" / fs::relative(e.path(), tmp / "uno"))) << e.path();
  }
  EXPECT_EQ(archivos, 3u * 3u);  // two pages and the stylesheet per language
  const std::string pagina = Lee(tmp / "uno" / "Pictaro15_Help_ENG" / "101.html");
  EXPECT_NE(pagina.find("<title>Options</title>"), std::string::npos);
  // The page text must come out HTML-escaped, so the menu path's '>' shows up as &gt;.
  EXPECT_NE(pagina.find("Tools &gt; Options..."), std::string::npos) << pagina;
  fs::remove_all(tmp);
}

}  // namespace
}  // namespace pic
