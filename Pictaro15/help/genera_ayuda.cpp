// Writes the editor's help pages: one HTML page per topic and language from
// the topic table (temas.tsv, secciones.tsv) and the bodies es/<id>.md,
// en/<id>.md, zh/<id>.md, in a small Markdown subset whose references take
// the program's own captions. Usage: genera_ayuda SOURCE_DIR OUT_DIR.
// Errors name file and line and fail the run; the same input gives the same
// bytes.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "Cp1252.h"
#include "NombresValores.h"
#include "TextosRecurso.h"
#include "mainwindow/Tabla_Menus.h"

namespace {

namespace fs = std::filesystem;

// The one error the generator throws for faults in its input; main catches it as any
// std::exception, prints its text and exits with 1.
struct Error_Fuente : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Throws "path:line: message"; it never returns, so the callers use it as a guard with no else
// branch.
[[noreturn]] void Falla(const fs::path& archivo, int linea, const std::string& que) {
  throw Error_Fuente(archivo.string() + ":" + std::to_string(linea) + ": " + que);
}

struct Idioma {
  const char* codigo;     // body folder
  const char* lang;       // the page's lang attribute
  int16_t base;           // base of the interface texts
  const char* contenido;  // "Contents"
  const char* vease;      // "See also"
};
// The index into this table (0 Spanish, 1 English, 2 Chinese) is also the index into Tema::titulo
// and Seccion::nombre, which take the table columns in this order, so the three must stay aligned.
constexpr Idioma kIdiomas[] = {
    {"es", "es", 0, "Contenido", "Véase también"},
    {"en", "en", 10000, "Contents", "See also"},
    {"zh", "zh-Hans", 20000, "目录", "另请参阅"},
};

// One row of temas.tsv; linea is that row's line number, kept so later checks (missing body,
// unknown see-also topic, empty title) can name the row.
struct Tema {
  int32_t id = 0;
  std::string seccion;
  std::string titulo[3];
  std::vector<int32_t> relacionados;
  int linea = 0;
};

// Read in binary so CR characters reach Lineas untouched; an unreadable file throws with its path
// but no line.
std::string Lee(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) throw Error_Fuente(p.string() + ": cannot be read");
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Splits at LF and drops one trailing CR, so CR LF and LF files give the same lines: "a\r\nb\n"
// gives {"a", "b"}, with no empty last line, while a last line without LF is still kept.
std::vector<std::string> Lineas(const std::string& texto) {
  std::vector<std::string> r;
  std::string l;
  std::istringstream in(texto);
  while (std::getline(in, l)) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    r.push_back(l);
  }
  return r;
}

// Splits at every tab and keeps empty fields: "a\t\tb" gives {"a", "", "b"}, a trailing tab gives
// a last empty field, and a line without tabs gives one field.
std::vector<std::string> Campos(const std::string& linea) {
  std::vector<std::string> r;
  size_t i = 0;
  while (true) {
    const size_t t = linea.find('\t', i);
    r.push_back(linea.substr(i, t == std::string::npos ? std::string::npos : t - i));
    if (t == std::string::npos) break;
    i = t + 1;
  }
  return r;
}

// Only 1 to 9 ASCII digits pass, so stoi can neither throw nor overflow (999999999 fits in
// int32_t); an empty text, a sign or blanks fail with file and line.
int32_t Numero(const std::string& s, const fs::path& f, int linea) {
  if (s.empty() || s.size() > 9 || !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }))
    Falla(f, linea, "not a number: \"" + s + "\"");
  return std::stoi(s);
}

// Works byte by byte, so UTF-8 sequences pass unchanged: all their bytes are 0x80 or above and
// never match these four characters.
std::string Escapa(const std::string& s) {
  std::string r;
  for (char c : s) {
    switch (c) {
      case '&': r += "&amp;"; break;
      case '<': r += "&lt;"; break;
      case '>': r += "&gt;"; break;
      case '"': r += "&quot;"; break;
      default: r += c;
    }
  }
  return r;
}

std::string U8(const std::u16string& s) { return px::utf16_to_utf8(s); }

// main calls Lee_Tablas, Comprueba_Cuerpos and Escribe in that order; Escribe relies on the tables
// being read and on every body existing.
class Generador {
 public:
  explicit Generador(fs::path fuente) : fuente_(std::move(fuente)) {}

  // Sections are read first because each topic row's section key is checked against them. Skipped
  // rows (empty or starting with '#') still advance n, so reported lines match the file.
  void Lee_Tablas() {
    const fs::path ts = fuente_ / "secciones.tsv";
    int n = 0;
    for (const std::string& l : Lineas(Lee(ts))) {
      ++n;
      if (l.empty() || l[0] == '#') continue;
      const auto c = Campos(l);
      if (c.size() != 4) Falla(ts, n, "a section row has 4 fields: key, Spanish, English, Chinese");
      secciones_.push_back({c[0], {c[1], c[2], c[3]}});
    }
    const fs::path tt = fuente_ / "temas.tsv";
    n = 0;
    for (const std::string& l : Lineas(Lee(tt))) {
      ++n;
      if (l.empty() || l[0] == '#') continue;
      const auto c = Campos(l);
      // Fields 0 to 5 are used; a seventh field is accepted and ignored.
      if (c.size() < 6 || c.size() > 7) Falla(tt, n, "a topic row has 6 or 7 fields");
      Tema t;
      t.linea = n;
      t.id = Numero(c[0], tt, n);
      t.seccion = c[1];
      if (std::none_of(secciones_.begin(), secciones_.end(), [&](const Seccion& s) { return s.clave == t.seccion; }))
        Falla(tt, n, "unknown section \"" + t.seccion + "\"");
      for (int i = 0; i < 3; ++i) t.titulo[i] = c[static_cast<size_t>(2 + i)];
      // A comma-separated list of topic ids; every piece goes through Numero, so "1,,2" or a
      // trailing comma fails on an empty number.
      if (!c[5].empty()) {
        std::string r = c[5];
        size_t i = 0;
        while (i <= r.size()) {
          const size_t coma = r.find(',', i);
          t.relacionados.push_back(Numero(r.substr(i, coma == std::string::npos ? std::string::npos : coma - i), tt, n));
          if (coma == std::string::npos) break;
          i = coma + 1;
        }
      }
      // orden_ keeps the file order for pages and the contents, while temas_ is sorted by id.
      if (temas_.count(t.id)) Falla(tt, n, "topic " + std::to_string(t.id) + " appears twice");
      orden_.push_back(t.id);
      temas_[t.id] = t;
    }
    // Checked only after the whole table is read, so a row may name a topic defined further down.
    for (const auto& [id, t] : temas_)
      for (int32_t r : t.relacionados)
        if (!temas_.count(r)) Falla(tt, t.linea, "see-also topic " + std::to_string(r) + " is not in the table");
  }

  // Every body exists, and every body has a topic.
  void Comprueba_Cuerpos() {
    // For each language, every topic needs a body and every entry of the folder must be a numbered
    // .md file of a known topic; a subfolder fails as well. Sorting makes the first reported fault
    // the same on every run, whatever the order of directory iteration.
    for (const Idioma& idi : kIdiomas) {
      const fs::path dir = fuente_ / idi.codigo;
      for (const auto& [id, t] : temas_)
        if (!fs::is_regular_file(dir / (std::to_string(id) + ".md")))
          Falla(fuente_ / "temas.tsv", t.linea,
                "topic " + std::to_string(id) + " has no body " + std::string(idi.codigo) + "/" + std::to_string(id) + ".md");
      std::vector<fs::path> archivos;
      if (fs::is_directory(dir))
        for (const auto& e : fs::directory_iterator(dir)) archivos.push_back(e.path());
      std::sort(archivos.begin(), archivos.end());
      for (const fs::path& p : archivos) {
        const std::string stem = p.stem().string();
        const bool numero = !stem.empty() && std::all_of(stem.begin(), stem.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (p.extension() != ".md" || !numero || !temas_.count(std::stoi(stem)))
          Falla(p, 1, "a body without a topic in temas.tsv");
      }
    }
  }

  // The folder of each language is interface text 2650 in that language, with a final ".chm"
  // removed when something precedes it; the folder gets the style sheet and then the pages in
  // table order.
  void Escribe(const fs::path& salida) {
    for (size_t i = 0; i < 3; ++i) {
      const Idioma& idi = kIdiomas[i];
      std::string carpeta = U8(pic::Texto_Recurso(2650, idi.base));
      if (carpeta.size() > 4 && carpeta.substr(carpeta.size() - 4) == ".chm") carpeta.resize(carpeta.size() - 4);
      const fs::path dir = salida / carpeta;
      fs::create_directories(dir);
      Escribe_Archivo(dir / "estilo.css", kEstilo);
      for (int32_t id : orden_) {
        const Tema& t = temas_.at(id);
        const fs::path cuerpo = fuente_ / idi.codigo / (std::to_string(id) + ".md");
        Escribe_Archivo(dir / (std::to_string(id) + ".html"), Pagina(t, i, Lee(cuerpo), cuerpo));
      }
    }
  }

 private:
  // clave is what a topic's section field must equal; nombre follows the order of kIdiomas.
  struct Seccion {
    std::string clave;
    std::string nombre[3];
  };

  // Written as estilo.css into every language folder; each page links it by relative name.
  static constexpr const char* kEstilo =
      "body { font-family: sans-serif; max-width: 48em; margin: 1em auto; padding: 0 1em; line-height: 1.45; }\n"
      "h1 { font-size: 1.5em; border-bottom: 1px solid #888; }\n"
      "h2 { font-size: 1.15em; margin-top: 1.4em; }\n"
      "p.nav, p.vease { font-size: 0.9em; color: #444; }\n"
      "a { color: #0645ad; }\n";

  static void Escribe_Archivo(const fs::path& p, const std::string& bytes) {
    // Only when the bytes change, so that the build's time stamps stay.
    std::error_code ec;
    if (fs::is_regular_file(p, ec)) {
      std::ifstream in(p, std::ios::binary);
      std::stringstream s;
      s << in.rdbuf();
      if (s.str() == bytes) return;
    }
    // The bytes go to a side file that is renamed over the page, so an interrupted run never
    // leaves a half-written page; the inner scope closes the stream before the rename.
    const fs::path tmp = p.string() + ".tmp";
    {
      std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
      out << bytes;
      if (!out) throw Error_Fuente(p.string() + ": cannot be written");
    }
    // Replaces any existing page; a failure throws filesystem_error, which main reports like any
    // other error.
    fs::rename(tmp, p);
  }

  // The title of a topic in a language, its references resolved.
  std::string Titulo(const Tema& t, size_t i) {
    // Resolved with links off, since titles go into title, h1 and anchor text, where a nested link
    // cannot stand; faults point at the topic's row.
    return Texto_En_Linea(t.titulo[i], i, fuente_ / "temas.tsv", t.linea, false);
  }

  // The item's menu path with its shortcut ("File > New > Page (Ctrl+N)").
  std::string Menu(const std::string& nombre, size_t i, const fs::path& f, int linea) {
    // Climbs from the item through its padre names to the menu bar, collecting captions; a
    // separator, or any pop-up item on the way, fails.
    const pic::Item_Menu* item = pic::Busca_Item_Menu(nombre);
    if (!item || item->separador()) Falla(f, linea, "unknown menu item \"" + nombre + "\"");
    std::vector<std::string> camino;
    for (const pic::Item_Menu* m = item; m; m = m->padre.empty() ? nullptr : pic::Busca_Item_Menu(m->padre)) {
      if (m->emergente()) Falla(f, linea, "menu item \"" + nombre + "\" has no path from the menu bar");
      const auto leyenda = pic::Leyenda_Menu(*m, kIdiomas[i].base, u"PICTARO 15");
      if (!leyenda || leyenda->empty()) Falla(f, linea, "menu item \"" + nombre + "\" has no caption");
      camino.push_back(U8(*leyenda));
    }
    std::string r;
    // camino holds the item first and the top menu last, so it is walked in reverse: bar first,
    // item last.
    for (auto it = camino.rbegin(); it != camino.rend(); ++it) r += (r.empty() ? "" : " > ") + *it;
    if (!item->atajo.empty()) r += " (" + std::string(item->atajo) + ")";
    return r;
  }

  // One reference's text, escaped (a topic link as HTML).
  std::string Referencia(const std::string& ref, size_t i, const fs::path& f, int linea, bool enlaces) {
    // Split at the first ':', so a value may hold further colons. "menu" and "tema" return early;
    // a tema title comes already escaped from Texto_En_Linea and must not be escaped twice.
    const size_t dos = ref.find(':');
    if (dos == std::string::npos) Falla(f, linea, "reference without a kind: {{" + ref + "}}");
    const std::string tipo = ref.substr(0, dos), valor = ref.substr(dos + 1);
    const int16_t base = kIdiomas[i].base;
    std::u16string texto;
    if (tipo == "texto") {
      const int32_t n = Numero(valor, f, linea);
      if (!pic::Existe_Texto(n)) Falla(f, linea, "unknown text " + valor);
      texto = pic::Texto_Recurso(n, base);
    } else if (tipo == "pan") {
      const int32_t n = Numero(valor, f, linea);
      // Numero rules out negatives, so only rows 0 to 62 are looked up; an empty name fails.
      texto = n <= 62 ? pic::Nombre_Propiedad_PAN(static_cast<int16_t>(n), base) : std::u16string();
      if (texto.empty()) Falla(f, linea, "unknown page grid row " + valor);
    } else if (tipo == "wgt") {
      texto = pic::Nombre_Propiedad_WGT(px::utf8_to_utf16(valor), base);
      if (texto.empty()) Falla(f, linea, "unknown widget grid row \"" + valor + "\"");
    } else if (tipo == "widget") {
      const int32_t n = Numero(valor, f, linea);
      texto = n >= 1 && n <= 11 ? pic::Nombre_Tipo_Widget(n, base) : std::u16string();
      if (texto.empty()) Falla(f, linea, "unknown widget kind " + valor);
    } else if (tipo == "menu") {
      return Escapa(Menu(valor, i, f, linea));
    } else if (tipo == "tema") {
      const int32_t n = Numero(valor, f, linea);
      if (!temas_.count(n)) Falla(f, linea, "link to topic " + valor + ", which is not in the table");
      const std::string t = Titulo(temas_.at(n), i);
      return enlaces ? "<a href=\"" + std::to_string(n) + ".html\">" + t + "</a>" : t;
    } else {
      Falla(f, linea, "unknown reference kind \"" + tipo + "\"");
    }
    // Reached only for texto, pan, wgt and widget, since Falla never returns.
    return Escapa(U8(texto));
  }

  // A line of text: references resolved, "**" as bold, the rest escaped. A
  // paragraph joins several source lines: `cortes` holds where each line after
  // the first begins, so that a fault names its own line.
  std::string Texto_En_Linea(const std::string& s, size_t i, const fs::path& f, int primera, bool enlaces = true,
                             const std::vector<size_t>& cortes = {}) {
    std::string r;
    bool negrita = false;
    int linea_negrita = primera;
    size_t p = 0;
    int linea = primera;
    while (p < s.size()) {
      linea = primera + static_cast<int>(std::upper_bound(cortes.begin(), cortes.end(), p) - cortes.begin());
      if (s.compare(p, 2, "{{") == 0) {
        const size_t fin = s.find("}}", p + 2);
        if (fin == std::string::npos) Falla(f, linea, "unclosed reference \"{{\"");
        r += Referencia(s.substr(p + 2, fin - p - 2), i, f, linea, enlaces);
        p = fin + 2;
      } else if (s.compare(p, 2, "}}") == 0) {
        Falla(f, linea, "\"}}\" without \"{{\"");
      } else if (s.compare(p, 2, "**") == 0) {
        // linea_negrita keeps the line of the last "**", so an unclosed bold names the line that
        // opened it.
        r += negrita ? "</strong>" : "<strong>";
        negrita = !negrita;
        linea_negrita = linea;
        p += 2;
      } else if (s[p] == '`' || s[p] == '*' || (s[p] == '_' && p + 1 < s.size() && s[p + 1] == '_')) {
        Falla(f, linea, std::string("markup outside the subset: \"") + s[p] + "\"");
      } else if (s[p] == '[' && s.find("](", p) != std::string::npos) {
        Falla(f, linea, "markup outside the subset: a link (use {{tema:ID}})");
      } else {
        r += Escapa(std::string(1, s[p]));
        ++p;
      }
    }
    if (negrita) Falla(f, linea_negrita, "unclosed \"**\"");
    return r;
  }

  // The body in HTML.
  std::string Cuerpo(const std::string& fuente, size_t i, const fs::path& f) {
    // A blank line closes the paragraph and the list; "- " and "N. " lines are list items, and the
    // source number is dropped because <ol> numbers from 1; other lines join into one paragraph
    // with single spaces.
    std::string html, parrafo;
    std::vector<size_t> cortes;
    int linea_parrafo = 0;
    enum class Lista { Ninguna, Puntos, Numeros } lista = Lista::Ninguna;
    auto cierra_parrafo = [&] {
      if (!parrafo.empty()) html += "<p>" + Texto_En_Linea(parrafo, i, f, linea_parrafo, true, cortes) + "</p>\n";
      parrafo.clear();
      cortes.clear();
    };
    auto cierra_lista = [&] {
      if (lista == Lista::Puntos) html += "</ul>\n";
      if (lista == Lista::Numeros) html += "</ol>\n";
      lista = Lista::Ninguna;
    };
    int n = 0;
    for (const std::string& l : Lineas(fuente)) {
      ++n;
      if (l.empty()) {
        cierra_parrafo();
        cierra_lista();
        continue;
      }
      size_t digitos = 0;
      while (digitos < l.size() && l[digitos] >= '0' && l[digitos] <= '9') ++digitos;
      // For "12. x", digitos is 2, the ". " check at index 2 succeeds, and the item text starts at
      // index 4.
      const bool numerada = digitos > 0 && l.compare(digitos, 2, ". ") == 0;
      if (l.rfind("## ", 0) == 0) {
        cierra_parrafo();
        cierra_lista();
        html += "<h2>" + Texto_En_Linea(l.substr(3), i, f, n) + "</h2>\n";
      } else if (l[0] == '#' || l[0] == '>' || l[0] == '|' || l.rfind("* ", 0) == 0 || l.rfind("+ ", 0) == 0 ||
                 l[0] == ' ' || l[0] == '\t') {
        Falla(f, n, "markup outside the subset");
      } else if (l.rfind("- ", 0) == 0 || numerada) {
        cierra_parrafo();
        const Lista tipo = numerada ? Lista::Numeros : Lista::Puntos;
        if (lista != tipo) {
          cierra_lista();
          html += tipo == Lista::Puntos ? "<ul>\n" : "<ol>\n";
          lista = tipo;
        }
        html += "<li>" + Texto_En_Linea(l.substr(numerada ? digitos + 2 : 2), i, f, n) + "</li>\n";
      } else {
        // A plain line directly after a list item, with no blank line between, is rejected.
        if (lista != Lista::Ninguna) Falla(f, n, "a list item must start with \"- \" or \"1. \"");
        if (parrafo.empty()) {
          linea_parrafo = n;
        } else {
          parrafo += ' ';
          cortes.push_back(parrafo.size());
        }
        parrafo += l;
      }
    }
    cierra_parrafo();
    cierra_lista();
    if (html.empty()) Falla(f, 1, "empty body");
    return html;
  }

  // Topic 100 is the contents page: it has no link back to itself and lists every other topic
  // under its section, sections in table order and topics in row order, leaving out sections with
  // no topics.
  std::string Pagina(const Tema& t, size_t i, const std::string& fuente, const fs::path& f) {
    const Idioma& idi = kIdiomas[i];
    const std::string titulo = Titulo(t, i);
    if (titulo.empty()) Falla(fuente_ / "temas.tsv", t.linea, "empty title");
    std::string h = "<!DOCTYPE html>\n<html lang=\"" + std::string(idi.lang) +
                    "\" xml:lang=\"" + idi.lang + "\">\n<head>\n<meta charset=\"utf-8\"/>\n<title>" + titulo +
                    "</title>\n<link rel=\"stylesheet\" href=\"estilo.css\"/>\n</head>\n<body>\n";
    if (t.id != 100)
      h += "<p class=\"nav\"><a href=\"100.html\">" + Escapa(idi.contenido) + "</a></p>\n";
    h += "<h1>" + titulo + "</h1>\n" + Cuerpo(fuente, i, f);
    if (t.id == 100) {
      // The contents: every other topic by section.
      for (const Seccion& s : secciones_) {
        std::string enlaces;
        for (int32_t id : orden_) {
          const Tema& o = temas_.at(id);
          if (id == 100 || o.seccion != s.clave) continue;
          enlaces += "<li><a href=\"" + std::to_string(id) + ".html\">" + Titulo(o, i) + "</a></li>\n";
        }
        if (!enlaces.empty()) h += "<h2>" + Escapa(s.nombre[i]) + "</h2>\n<ul>\n" + enlaces + "</ul>\n";
      }
    }
    // See-also topics come in the row's order, their plain titles wrapped in links.
    if (!t.relacionados.empty()) {
      h += "<p class=\"vease\">" + Escapa(idi.vease) + ": ";
      for (size_t k = 0; k < t.relacionados.size(); ++k) {
        const int32_t r = t.relacionados[k];
        h += (k ? ", " : "") + std::string("<a href=\"") + std::to_string(r) + ".html\">" + Titulo(temas_.at(r), i) + "</a>";
      }
      h += "</p>\n";
    }
    h += "</body>\n</html>\n";
    return h;
  }

  // fuente_ is the source folder; secciones_ and orden_ keep file order; temas_ is keyed by id.
  fs::path fuente_;
  std::vector<Seccion> secciones_;
  std::map<int32_t, Tema> temas_;
  std::vector<int32_t> orden_;
};

}  // namespace

// Exit 2 for wrong arguments, 1 for any error, 0 otherwise. Markup faults surface only while pages
// are written, so pages written before the fault stay, each one whole.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s SOURCE_DIR OUT_DIR\n", argv[0]);
    return 2;
  }
  try {
    Generador g(argv[1]);
    g.Lee_Tablas();
    g.Comprueba_Cuerpos();
    g.Escribe(argv[2]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
