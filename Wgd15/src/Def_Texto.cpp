// DEF text: one C-like macro line per widget, windows as blocks, button
// boxes as groups, "#define" lines for symbolic identifiers and text
// constants, and a help table line per window.
#include <algorithm>
#include <limits>
#include <unordered_map>

#include "Archivos.h"
#include "Mapeo.h"
#include "Palabras_DEF.h"

namespace wgd {

namespace {

// Cursor::Hasta and the word loop in Lectura_DEF::Widget keep at most this many characters of a
// token. Later characters are still consumed, so an over-long argument ends at its own delimiter
// and does not spill into the next argument.
constexpr size_t kMaxToken = 255;     // longest token kept from a line
// Tabla_Defines passes both the name and the value through Corta_Texto with this size.
// Nombre_Define flags a name of 32 characters or more as not fitting.
constexpr size_t kTamDefine = 32;     // name and value of a define, NUL included
// Tabla_Ayuda stops after this many pairs. Escribe_DEF counts any pair left out in
// Resultado_Escritura::omitidos.
constexpr int kMaxParesAyuda = 26;

// The define table of one read or write: the first entry of a name wins.
struct Tabla_Defines {
  std::unordered_map<std::string, std::string> entradas;
  void Registra(std::string_view nombre, std::string_view valor) {
    // Busca passes the name through Corta_Texto with the same size, so a long name finds the entry
    // that was stored under its cut form.
    entradas.emplace(Corta_Texto(nombre, kTamDefine), Corta_Texto(valor, kTamDefine));
  }
  const std::string* Busca(std::string_view nombre) const {
    auto it = entradas.find(Corta_Texto(nombre, kTamDefine));
    return it == entradas.end() ? nullptr : &it->second;
  }
  int32_t Lee_Customtxt(std::string_view nombre) const {
    const std::string* v = Busca(nombre);
    // The value must begin with the 10-character prefix "CUSTOMTXT(", and Numero_Inicial reads
    // what follows it. For example, "CUSTOMTXT(42)" is read as Numero_Inicial("42)"). An unknown
    // name, or any other value, gives text 0.
    if (!v || v->rfind("CUSTOMTXT(", 0) != 0) return 0;
    return Numero_Inicial(std::string_view(*v).substr(10));
  }
  int32_t Lee_Define(std::string_view nombre) const {
    const std::string* v = Busca(nombre);
    if (!v) return 0;
    int64_t n = 0;
    // Only leading decimal digits count, and the result is clamped at INT32_MAX. For example,
    // "12ab" gives 12, "-5" gives 0 because '-' stops the loop, and "99999999999" gives
    // 2147483647. The product n * 10 stays well inside int64 because n never exceeds INT32_MAX.
    for (char c : *v) {
      if (c < '0' || c > '9') break;
      n = std::min<int64_t>(n * 10 + (c - '0'), std::numeric_limits<int32_t>::max());
    }
    return static_cast<int32_t>(n);
  }
};

// ---------------------------------------------------------------- writing

struct Escritura_DEF {
  Documento_WGD& doc;
  Tabla_Defines defines;
  std::string out;
  // Set by every check that finds a value which would not read back as written. Escribe_DEF copies
  // it into Resultado_Escritura::desborde.
  bool desborde = false;
  std::vector<bool> ayuda_listada;  // by item: its help pair is in a help table

  // ayuda_listada is sized once from the object list and shares its indices with Tabla_Ayuda and
  // Escribe_DEF, so the list must not grow or shrink while writing.
  explicit Escritura_DEF(Documento_WGD& d) : doc(d), ayuda_listada(d.Lista_Objetos.size(), false) {}

  // A token must not break its line: no separators and no line ends.
  const std::string& Token(const std::string& t) {
    // Cursor::Hasta ends an argument at ',' or ')' and the line at '\r' or '\n'. Such a token is
    // still written, but desborde reports it.
    if (t.find_first_of(",)\r\n") != std::string::npos) desborde = true;
    return t;
  }
  // The reader takes an identifier that starts with a digit for a number and
  // anything else for a name: a name may not start with a digit, nor a number
  // be negative.
  std::string Identificador(const Objeto_Widget& o) {
    if (o.nombre.empty()) {
      // A negative id would be written as, for example, "-3", which does not start with a digit,
      // so the reader would take it for a name.
      if (o.id < 0) desborde = true;
      return std::to_string(o.id);
    }
    // A name such as "7a" would read back as the number 7 and lose its name.
    if (o.nombre[0] >= '0' && o.nombre[0] <= '9') desborde = true;
    return Token(o.nombre);
  }
  // An image name must fit the field the reader keeps it in.
  const std::string& Imagen(const std::string& t, size_t capacidad) {
    if (t.size() >= capacidad) desborde = true;
    return Token(t);
  }
  const std::string& Nombre_Define(const std::string& t) {
    // Blanks are refused as well, because Separa_Palabras splits a define line at spaces and tabs.
    if (t.find_first_of(" \t,)\r\n") != std::string::npos || t.size() >= kTamDefine) desborde = true;
    return t;
  }
  // The reader holds every number at the 32-bit limits: a position relative
  // to a window or button box, or a size, beyond them would move the widget.
  std::string Numero32(int64_t v) {
    // Example: x1 = 2147483647 inside a window at ox = -10 gives 2147483657, which is above the
    // int32 maximum, so desborde is set.
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) desborde = true;
    return std::to_string(v);
  }
  // A value without a name in its group is written as its decimal number.
  std::string Nombre(int primero, int n, int64_t v) {
    const std::string_view s = Nombre_En_Grupo(primero, n, v);
    // An empty result from Nombre_En_Grupo falls back to the number. On reading, Valor_Nombre
    // accepts a numeric token back.
    return s.empty() ? std::to_string(v) : std::string(s);
  }
  std::string Color(int64_t c) { return Nombre(I_COLORES, N_COLORES, c); }
  std::string Marco(int64_t m) { return Nombre(I_MARCOS, N_MARCOS, m); }

  // The value is the bare id, which Lectura_DEF::Widget recovers through Lee_Define when a line
  // names the widget.
  void Define(const std::string& nombre, int32_t numero) {
    Nombre_Define(nombre);
    defines.Registra(nombre, std::to_string(numero));
    out += "#define\t\t" + nombre + "\t\t" + std::to_string(numero) + "\n";
  }
  void Customtxt(const std::string& nombre, int32_t numero) {
    // A text travels by the name of its define. Without a name the define
    // line would read back with its value taken for the name and the number
    // lost: text 0 needs no line (an unknown name reads as 0), any other
    // number cannot be written.
    if (nombre.empty()) {
      if (numero != 0) desborde = true;
      return;
    }
    Nombre_Define(nombre);
    // The value has exactly the prefix form that Lee_Customtxt tests for.
    const std::string valor = "CUSTOMTXT(" + std::to_string(numero) + ")";
    defines.Registra(nombre, valor);
    out += "#define\t\t" + nombre + "\t\t" + valor + "\n";
  }

  // Emits the define lines that a widget's line refers to. Button and static texts get a CUSTOMTXT
  // define only with content 0, and titles always get one. Defines must come before the line,
  // because the reader resolves names only from defines it has already seen.
  void Defines_Widget(const Objeto_Widget& o) {
    if (!o.nombre.empty()) Define(o.nombre, o.id);
    switch (o.tipo) {
      case T_BOTON:
        if (o.contenido == 0) {
          Customtxt(o.texto_on, o.num_texto_on);
          Customtxt(o.texto_off, o.num_texto_off);
        }
        break;
      case T_ESTATICO:
      case T_MESTATICO2:
        if (o.contenido == 0) Customtxt(o.texto, o.num_texto);
        break;
      case T_TITULO:
        Customtxt(o.texto, o.num_texto);
        break;
      default:
        break;
    }
  }

  void Linea(const Objeto_Widget& o, int32_t ox, int32_t oy) {
    int32_t tipo_linea = o.tipo;
    // The image kinds reuse the macro word of their base kind. The content argument (WGBT_BMP or
    // WGST_BMP) tells them apart when reading.
    if (o.tipo == T_BOTON_IMAGEN) tipo_linea = T_BOTON;
    else if (o.tipo == T_ESTATICO_IMAGEN) tipo_linea = T_ESTATICO;
    else if (o.tipo == T_MESTATICO_IMAGEN_DEF || o.tipo == T_MESTATICO_IMAGEN) tipo_linea = T_MESTATICO2;
    // Kinds outside 1 to 14 get no line. The two end markers get no line here either, because
    // Grupo and Ventana write them.
    if (tipo_linea < 1 || tipo_linea > 14 || tipo_linea == T_FIN_RADIO || tipo_linea == T_FIN_VENTANA) return;
    // The reader gets the kind back as the index from Indice_Palabra over the same group, and it
    // treats index 0 as a define line.
    std::string s(Palabras_DEF[I_LINEAS + tipo_linea]);
    s += "(";
    // A window line has an extra first argument, which Lectura_DEF::Widget skips with Hasta(",").
    if (o.tipo == T_VENTANA) s += "wgen,";
    s += Identificador(o);
    std::string flags;
    const std::pair<int32_t, const char*> nombres[] = {{FL_NOTIFY, "WGFL_NOTIFY"},   {FL_TABSTOP, "WGFL_TABSTOP"},
                                                       {FL_TRANSP, "WGFL_TRANSP"},   {FL_DISABLED, "WGFL_DISABLED"},
                                                       {FL_HELP, "WGFL_HELP"}};
    // Flags are joined with '|'. The reader tests each name as a substring, so order is
    // irrelevant, and "0" stands for no flags.
    for (const auto& [bit, nombre] : nombres)
      if (o.flags & bit) flags += (flags.empty() ? "" : "|") + std::string(nombre);
    s += "," + (flags.empty() ? std::string("0") : flags);
    // Positions are written relative to the enclosing window or box.
    s += "," + Numero32(int64_t{o.caja.x1} - ox) + "," + Numero32(int64_t{o.caja.y1} - oy);
    // The box is inclusive. For example, x1 = 10 and x2 = 19 give width 10, and the reader
    // rebuilds x2 as 10 + x1 - 1 = 19.
    s += "," + Numero32(int64_t{o.caja.x2} - o.caja.x1 + 1) + "," + Numero32(int64_t{o.caja.y2} - o.caja.y1 + 1);
    s += "," + Color(o.color) + "," + Marco(o.marco);
    auto arg = [&s](const std::string& a) { s += "," + a; };
    auto num = [&s](int64_t n) { s += "," + std::to_string(n); };
    auto alin = [&](int64_t a) { arg(Nombre(I_ALINEACION, N_ALINEACION, a)); };
    auto cont = [&](int64_t c) { arg(Nombre(I_CONTENIDO, N_CONTENIDO, c)); };
    auto estado = [&](int64_t e) { arg(e == ESTADO_INDEFINIDO ? std::string("WGVL_UNDEFINED") : std::to_string(e)); };
    switch (o.tipo) {
      case T_BOTON:
        // Written in the same order as the reader takes them: the pressed text, then the released
        // text.
        arg(Token(o.texto_on)), arg(Token(o.texto_off));
        arg(o.estado == 1 ? "WGBT_ON" : "WGBT_OFF");
        arg(o.contenido == 1 ? "WGBT_USER" : "WGBT_TEXT");
        arg(Color(o.color_on)), arg(Color(o.color_off));
        break;
      case T_BOTON_IMAGEN:
        // The image names take the place of the texts.
        arg(Imagen(o.imagen_on, TAM_IMAGEN_CORTA)), arg(Imagen(o.imagen_off, TAM_IMAGEN_CORTA));
        arg(o.estado == 1 ? "WGBT_ON" : "WGBT_OFF");
        arg("WGBT_BMP");
        arg(Color(o.color_on)), arg(Color(o.color_off));
        break;
      case T_TEXTO:
        num(o.fuente), arg(Color(o.color_texto)), alin(o.alineacion);
        break;
      case T_VALOR:
        num(o.fuente), arg(Color(o.color_texto)), alin(o.alineacion);
        // The reader takes the format up to its first ')' and appends ')' again. A format such as
        // "A(1,2)" therefore returns whole, but one with text after its ')' or with a second ')'
        // would not.
        if (o.formato_def.empty() || o.formato_def.find_first_of("\r\n") != std::string::npos ||
            std::count(o.formato_def.begin(), o.formato_def.end(), ')') != 1 || o.formato_def.back() != ')')
          desborde = true;
        arg(o.formato_def);
        arg(Marco(o.marco_act)), arg(Color(o.color_act)), arg(Color(o.color_texto_act)), num(o.sin_valor);
        break;
      case T_ESTATICO:
        num(o.fuente), arg(Color(o.color_texto)), cont(o.contenido), alin(o.alineacion), arg(Token(o.texto));
        break;
      case T_ESTATICO_IMAGEN:
        // The reader turns a static whose content reads as 3 into the image kind, keeping this
        // last argument as the image name.
        num(o.fuente), arg(Color(o.color_texto)), arg("WGST_BMP"), alin(o.alineacion), arg(Imagen(o.imagen, TAM_IMAGEN));
        break;
      case T_LISTA:
        arg(Color(o.color_texto)), arg(Color(o.color_cursor)), arg(Color(o.color_texto_act));
        break;
      case T_RADIO:
        arg(Marco(o.marco_act)), arg(Color(o.color_act));
        break;
      case T_MESTATICO2:
      case T_MESTATICO_IMAGEN_DEF:
        num(o.fuente), arg(Color(o.color_texto));
        if (o.tipo == T_MESTATICO2) cont(o.contenido);
        else arg("WGST_BMP");
        alin(o.alineacion), arg(Token(o.texto)), estado(o.estado_inicial);
        arg(Marco(o.marco_act)), arg(Color(o.color_act)), arg(Color(o.color_texto_act));
        break;
      case T_TITULO:
        num(o.fuente), arg(Color(o.color_sombra)), arg(Color(o.color_texto)), num(o.offset_x), num(o.offset_y);
        arg(Token(o.texto));
        break;
      case T_BARRA: {
        arg(Nombre(I_DIRECCION, N_DIRECCION, o.direccion));
        arg(Nombre(I_TIPO_BARRA, N_TIPO_BARRA, o.tipo_barra));
        arg(Nombre(I_LADOS, N_LADOS, o.margen_lados));
        // Margins 0 and 1 have names. Any other margin is written as a number that Numero_Inicial
        // reads back.
        arg(o.margen == 0 ? "WGLB_NOMG" : o.margen == 1 ? "WGLB_MGSTD" : std::to_string(o.margen));
        // The reader loops over the same posiciones and colores arrays, so the argument counts
        // match.
        for (int32_t p : o.posiciones) arg(p == POSICION_INDEFINIDA ? std::string("WGVL_UNDEFINED") : std::to_string(p));
        for (int32_t c : o.colores) arg(Color(c));
        std::string f;
        if (o.flags_barra & LB_MATCH) f = "WGLB_MATCH";
        if (o.flags_barra & LB_3D) f += (f.empty() ? "" : "|") + std::string("WGLB_3D");
        arg(f.empty() ? "0" : f);
        break;
      }
      case T_MESTATICO3:
        num(o.fuente), arg(Color(o.color_texto)), cont(o.contenido), alin(o.alineacion);
        for (int32_t n : o.num_textos) num(n);
        estado(o.estado_inicial);
        arg(Marco(o.marco_act)), arg(Color(o.color_act)), arg(Color(o.color_texto_act));
        break;
      default:
        break;
    }
    // The reader skips everything after the last argument with Fin_Linea, so the closing ");" only
    // ends the line.
    out += s + ");\n";
  }

  // Called twice per box. With lineas false it only emits the defines of the box's buttons. With
  // lineas true it writes their lines relative to (gx, gy) and marks them, and buttons that are
  // already marked are skipped so none is written twice.
  void Botones_Grupo(const Objeto_Widget& caja, bool lineas, int32_t gx, int32_t gy) {
    for (Item& it : doc.Lista_Objetos) {
      if (!Habilitado(it) || Escrito(it) || !Es_Boton(it.objeto.tipo) || it.objeto.padre != caja.id) continue;
      if (lineas) {
        Linea(it.objeto, gx, gy);
        it.atributos |= AT_ESCRITO;
      } else {
        Defines_Widget(it.objeto);
      }
    }
  }

  void Defines_Grupo(const Objeto_Widget& caja) {
    Defines_Widget(caja);
    Botones_Grupo(caja, false, 0, 0);
  }

  void Grupo(size_t i, int32_t ox, int32_t oy) {
    const Objeto_Widget caja = doc.Lista_Objetos[i].objeto;
    Linea(caja, ox, oy);
    // Buttons are placed relative to the box's top-left corner, not the window's.
    Botones_Grupo(caja, true, caja.caja.x1, caja.caja.y1);
    // The end line uses the name or the id without Identificador's checks.
    out += "WG_ENDRADIOBT(" + (caja.nombre.empty() ? std::to_string(caja.id) : caja.nombre) + ");\n";
    doc.Lista_Objetos[i].atributos |= AT_ESCRITO;
  }

  // Scans the whole list in list order and takes every enabled item that is already marked written
  // and has a help number, up to kMaxParesAyuda pairs.
  void Tabla_Ayuda() {
    // Argumentos_Ayuda reads and ignores this leading 0.
    std::string s = "WG_HLPTBL2(0";
    int pares = 0;
    for (size_t i = 0; i < doc.Lista_Objetos.size(); ++i) {
      if (pares >= kMaxParesAyuda) break;
      const Item& it = doc.Lista_Objetos[i];
      if (Habilitado(it) && Escrito(it) && it.objeto.ayuda != 0) {
        // The reader ends the table at identifier 0 or at a number outside 1 to 255.
        if (it.objeto.id < 1 || it.objeto.ayuda < 1 || it.objeto.ayuda > 255) desborde = true;
        s += "," + std::to_string(it.objeto.id) + "," + std::to_string(it.objeto.ayuda);
        ayuda_listada[i] = true;
        ++pares;
      }
    }
    out += s + ");\n";
  }

  // Collects the window's unwritten children other than windows and buttons, since buttons go with
  // their box through Grupo. It then emits all their defines before the window line, so every name
  // is defined before use, and writes the child lines relative to the window's top-left corner.
  void Ventana(size_t v) {
    const Objeto_Widget ventana = doc.Lista_Objetos[v].objeto;
    std::vector<size_t> hijos;
    for (size_t i = 0; i < doc.Lista_Objetos.size(); ++i) {
      const Item& it = doc.Lista_Objetos[i];
      if (i != v && Habilitado(it) && !Escrito(it) && it.objeto.padre == ventana.id &&
          it.objeto.tipo != T_VENTANA && !Es_Boton(it.objeto.tipo))
        hijos.push_back(i);
    }
    Defines_Widget(ventana);
    for (size_t i : hijos) {
      const Objeto_Widget& o = doc.Lista_Objetos[i].objeto;
      if (o.tipo == T_RADIO) Defines_Grupo(o);
      else Defines_Widget(o);
    }
    Linea(ventana, 0, 0);
    const int32_t ox = ventana.caja.x1, oy = ventana.caja.y1;
    for (size_t i : hijos) {
      Item& it = doc.Lista_Objetos[i];
      if (it.objeto.tipo == T_RADIO) {
        Grupo(i, ox, oy);
      } else {
        Linea(it.objeto, ox, oy);
        it.atributos |= AT_ESCRITO;
      }
    }
    // The help table comes after the children and before the end line, so it reads back while the
    // window is still open.
    Tabla_Ayuda();
    out += "WG_ENDWINDOW(" + (ventana.nombre.empty() ? std::to_string(ventana.id) : ventana.nombre) + ");\n";
    doc.Lista_Objetos[v].atributos |= AT_ESCRITO;
  }
};

// ---------------------------------------------------------------- reading

class Cursor {
 public:
  explicit Cursor(std::string_view d) : d_(d) {}
  bool fin() const { return p_ >= d_.size(); }
  // Returns -1 at the end of the data, or otherwise the byte as 0 to 255, so a high byte is never
  // mistaken for the end.
  int mira() const { return fin() ? -1 : static_cast<unsigned char>(d_[p_]); }
  void avanza() { if (!fin()) ++p_; }
  // Characters up to one of `delim` or the line end; the delimiter is
  // consumed (not the line end). Returns the delimiter met, or 0.
  char Hasta(std::string_view delim, std::string& out) {
    out.clear();
    while (!fin()) {
      const char c = d_[p_];
      if (c == '\n' || c == '\r') return 0;
      ++p_;
      if (delim.find(c) != std::string_view::npos) return c;
      // Characters past kMaxToken are consumed but dropped.
      if (out.size() < kMaxToken) out.push_back(c);
    }
    return 0;
  }
  void Salta_Blancos() {
    while (!fin() && (d_[p_] == ' ' || d_[p_] == '\t')) ++p_;
  }
  // Skips through the '\n'. A '\r' before it is skipped like any other character.
  void Fin_Linea() {
    while (!fin() && d_[p_] != '\n') ++p_;
    avanza();
  }
  // Lets Widget tell trailing blanks at the end of the data apart from an unknown word.
  bool Solo_Blancos_Hasta_El_Fin() const {
    for (size_t i = p_; i < d_.size(); ++i)
      if (d_[i] != ' ' && d_[i] != '\t' && d_[i] != '\r' && d_[i] != '\n') return false;
    return true;
  }

 private:
  std::string_view d_;
  size_t p_ = 0;
};

bool Empieza_Con_Digito(std::string_view s) { return !s.empty() && s[0] >= '0' && s[0] <= '9'; }

// Index of a name in its group, or the decimal value of a numeric token.
int32_t Valor_Nombre(int primero, int n, const std::string& t) {
  // For example, a known name gives its index in the group, "12" or "-7" go to Numero_Inicial, and
  // "XYZ" gives -1.
  const int32_t i = Indice_Palabra(primero, n, t);
  if (i >= 0) return i;
  if (Empieza_Con_Digito(t) || (t.size() > 1 && t[0] == '-' && t[1] >= '0' && t[1] <= '9')) return Numero_Inicial(t);
  return -1;
}

struct Lectura_DEF {
  Documento_WGD& doc;
  Cursor c;
  Tabla_Defines defines;
  std::string tok;

  Lectura_DEF(Documento_WGD& d, std::string_view datos) : doc(d), c(datos) {}

  std::string Arg() {
    // The delimiter is consumed, but the line end is not. Once the line end is reached, every
    // further Arg returns an empty token, so a short line leaves its later fields at whatever an
    // empty token reads as.
    c.Hasta(",)", tok);
    return tok;
  }
  int32_t Num() { return Numero_Inicial(Arg()); }
  int32_t Color() { return Valor_Nombre(I_COLORES, N_COLORES, Arg()); }
  int32_t Marco() { return Valor_Nombre(I_MARCOS, N_MARCOS, Arg()); }
  int32_t Estado() {
    const std::string a = Arg();
    return a == "WGVL_UNDEFINED" ? ESTADO_INDEFINIDO : Numero_Inicial(a);
  }

  // The cursor is just after the word "#define". It takes the name and the value as the first two
  // blank-separated words and drops the rest of the line, so a value containing blanks keeps only
  // its first word.
  void Separa_Palabras() {
    c.Salta_Blancos();
    std::string nombre, valor;
    c.Hasta(" \t", nombre);
    c.Salta_Blancos();
    c.Hasta(" \t", valor);
    c.Fin_Linea();
    defines.Registra(nombre, valor);
  }

  // Pairs are read until identifier 0, a token that does not start with a digit, a help number
  // outside 1 to 255, or an identifier followed by ')'. For example, "(0,5,12,7,300)" gives widget
  // 5 help 12 and stops at 300.
  void Argumentos_Ayuda() {
    c.avanza();  // "("
    char d = c.Hasta(",)", tok);
    while (d == ',') {
      d = c.Hasta(",)", tok);
      if (!Empieza_Con_Digito(tok)) break;
      const int32_t id = Numero_Inicial(tok);
      if (id == 0 || d != ',') break;
      d = c.Hasta(",)", tok);
      if (!Empieza_Con_Digito(tok)) break;
      const int32_t numero = Numero_Inicial(tok);
      if (numero < 1 || numero > 255) break;
      doc.Asigna_Ayuda_Widget(id, numero);
    }
    c.Fin_Linea();
  }

  // Returns the widget's kind, 0 after a define or help line, -1 at a clean end, or -2 for an
  // unknown word. The word runs up to '(' or a blank.
  int32_t Widget(Objeto_Widget& o, int32_t ox, int32_t oy) {
    std::string palabra;
    while (!c.fin()) {
      const int ch = c.mira();
      if (ch == '(' || ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r') break;
      if (palabra.size() < kMaxToken) palabra.push_back(static_cast<char>(ch));
      c.avanza();
    }
    const int32_t i = Indice_Palabra(I_LINEAS, N_LINEAS, palabra);
    if (i < 0) {
      // An empty word followed only by blanks is the end of the data. Anything else unknown, such
      // as an empty line in the middle, counts as -2.
      if (palabra.empty() && c.Solo_Blancos_Hasta_El_Fin()) return -1;
      return -2;
    }
    if (i == 0) {
      Separa_Palabras();
      return 0;
    }
    if (i == T_TABLA_AYUDA_DEF) {
      Argumentos_Ayuda();
      return 0;
    }
    int32_t tipo = i;
    // Widget_Defecto fills o for this kind first, so fields that the line does not carry keep what
    // that call set.
    Widget_Defecto(o, tipo, doc.numero_pagina, true);
    c.avanza();  // "("
    if (tipo == T_VENTANA) c.Hasta(",", tok);
    const std::string ident = Arg();
    // A digit-led identifier is a number and clears the name. Any other identifier keeps its name
    // and takes its id from an earlier define, or 0 if there is none.
    if (Empieza_Con_Digito(ident)) {
      o.id = Numero_Inicial(ident);
      o.nombre.clear();
    } else {
      o.nombre = Corta_Texto(ident, TAM_NOMBRE);
      o.id = defines.Lee_Define(ident);
    }
    // End lines carry only the identifier.
    if (tipo == T_FIN_RADIO || tipo == T_FIN_VENTANA) {
      c.Fin_Linea();
      return tipo;
    }
    const std::string flags = Arg();
    const std::pair<int32_t, const char*> nombres[] = {{FL_NOTIFY, "WGFL_NOTIFY"},   {FL_TABSTOP, "WGFL_TABSTOP"},
                                                       {FL_TRANSP, "WGFL_TRANSP"},   {FL_DISABLED, "WGFL_DISABLED"},
                                                       {FL_HELP, "WGFL_HELP"}};
    for (const auto& [bit, nombre] : nombres)
      if (flags.find(nombre) != std::string::npos) o.flags |= bit;
    const int64_t x = Num(), y = Num(), w = Num(), h = Num();
    const int64_t x1 = x + ox, y1 = y + oy;
    // Example: x = 5 inside a window at ox = 100 with w = 10 gives x1 = 105 and x2 = 114. Sat32
    // holds the int64 sums at the 32-bit limits.
    o.caja = {Sat32(x1), Sat32(y1), Sat32(w + x1 - 1), Sat32(h + y1 - 1)};
    o.color = Color();
    o.marco = Marco();
    auto alin = [&] { return Valor_Nombre(I_ALINEACION, N_ALINEACION, Arg()); };
    auto cont = [&] { return Valor_Nombre(I_CONTENIDO, N_CONTENIDO, Arg()); };
    switch (tipo) {
      case T_BOTON: {
        o.texto_on = Corta_Texto(Arg(), TAM_TEXTO);
        o.texto_off = Corta_Texto(Arg(), TAM_TEXTO);
        o.estado = Arg() == "WGBT_ON" ? 1 : 0;
        const std::string contenido = Arg();
        o.color_on = Color();
        o.color_off = Color();
        // The content word comes before the two colours in the line, so it is kept aside and
        // applied after they are read.
        if (contenido == "WGBT_BMP") {
          // A button with images: the text places hold the image names.
          const Objeto_Widget leido = o;
          o.tipo = T_BOTON_IMAGEN;
          o.contenido = 5;
          o.imagen_on = Corta_Texto(leido.texto_on, TAM_IMAGEN_CORTA);
          o.imagen_off = Corta_Texto(leido.texto_off, TAM_IMAGEN_CORTA);
          o.texto_on = o.texto_off = "Boton";
        } else {
          o.contenido = contenido == "WGBT_USER" ? 1 : 0;
          o.num_texto_on = defines.Lee_Customtxt(o.texto_on);
          o.num_texto_off = defines.Lee_Customtxt(o.texto_off);
        }
        // tipo is updated so that the return value reports T_BOTON_IMAGEN when images were read.
        tipo = o.tipo;
        break;
      }
      case T_TEXTO:
        o.fuente = Num(), o.color_texto = Color(), o.alineacion = alin();
        break;
      case T_VALOR: {
        o.fuente = Num(), o.color_texto = Color(), o.alineacion = alin();
        // The format runs up to its first ')', which Hasta consumes. The comma after it is then
        // skipped so the next fields line up.
        c.Hasta(")", tok);
        o.formato_def = Corta_Texto(tok + ")", TAM_TEXTO);
        if (c.mira() == ',') c.avanza();
        o.marco_act = Marco(), o.color_act = Color(), o.color_texto_act = Color(), o.sin_valor = Num();
        break;
      }
      case T_ESTATICO: {
        o.fuente = Num(), o.color_texto = Color(), o.contenido = cont(), o.alineacion = alin();
        const std::string texto = Arg();
        // Content 3 (WGST_BMP) makes an image static, and the text argument is then the image
        // name.
        if (o.contenido == 3) {
          o.tipo = tipo = T_ESTATICO_IMAGEN;
          o.contenido = 5;
          o.imagen = Corta_Texto(texto, TAM_IMAGEN);
        } else {
          o.texto = Corta_Texto(texto, TAM_TEXTO);
          o.num_texto = defines.Lee_Customtxt(texto);
        }
        break;
      }
      case T_LISTA:
        o.color_texto = Color(), o.color_cursor = Color(), o.color_texto_act = Color();
        break;
      case T_RADIO:
        o.marco_act = Marco(), o.color_act = Color();
        break;
      case T_MESTATICO2: {
        o.fuente = Num(), o.color_texto = Color(), o.contenido = cont(), o.alineacion = alin();
        const std::string texto = Arg();
        // With content 3 the image name is kept in texto, cut to TAM_LISTA.
        if (o.contenido == 3) {
          o.tipo = tipo = T_MESTATICO_IMAGEN_DEF;
          o.contenido = 5;
          o.texto = Corta_Texto(texto, TAM_LISTA);
        } else {
          o.texto = Corta_Texto(texto, TAM_TEXTO);
          o.num_texto = defines.Lee_Customtxt(texto);
        }
        o.estado_inicial = Estado();
        o.marco_act = Marco(), o.color_act = Color(), o.color_texto_act = Color();
        break;
      }
      case T_TITULO: {
        o.fuente = Num(), o.color_sombra = Color(), o.color_texto = Color(), o.offset_x = Num(), o.offset_y = Num();
        const std::string texto = Arg();
        o.texto = Corta_Texto(texto, TAM_TEXTO);
        o.num_texto = defines.Lee_Customtxt(texto);
        break;
      }
      case T_BARRA: {
        o.direccion = Valor_Nombre(I_DIRECCION, N_DIRECCION, Arg());
        o.tipo_barra = Valor_Nombre(I_TIPO_BARRA, N_TIPO_BARRA, Arg());
        o.margen_lados = Valor_Nombre(I_LADOS, N_LADOS, Arg());
        const std::string m = Arg();
        o.margen = m == "WGLB_NOMG" ? 0 : m == "WGLB_MGSTD" ? 1 : Numero_Inicial(m);
        for (auto& p : o.posiciones) {
          const std::string a = Arg();
          p = a == "WGVL_UNDEFINED" ? POSICION_INDEFINIDA : Numero_Inicial(a);
        }
        for (auto& col : o.colores) col = Color();
        const std::string f = Arg();
        o.flags_barra = 0;
        if (f.find("WGLB_MATCH") != std::string::npos) o.flags_barra |= LB_MATCH;
        if (f.find("WGLB_3D") != std::string::npos) o.flags_barra |= LB_3D;
        break;
      }
      case T_MESTATICO3:
        o.fuente = Num(), o.color_texto = Color(), o.contenido = cont(), o.alineacion = alin();
        for (auto& n : o.num_textos) n = Num();
        o.estado_inicial = Estado();
        o.marco_act = Marco(), o.color_act = Color(), o.color_texto_act = Color();
        break;
      default:
        break;
    }
    // Drops whatever is left of the line, including ");" and any extra arguments.
    c.Fin_Linea();
    Completa_Objeto_Widget(o);
    return tipo;
  }
};

}  // namespace

// Clears every written mark, then writes each enabled window with its contents. Remaining box
// groups and widgets are then written at top level with origin 0. The marks stay set on the
// document afterwards.
Resultado_Escritura Escribe_DEF(Documento_WGD& doc) {
  Escritura_DEF e(doc);
  for (Item& it : doc.Lista_Objetos) it.atributos &= ~AT_ESCRITO;
  for (size_t i = 0; i < doc.Lista_Objetos.size(); ++i) {
    const Item& it = doc.Lista_Objetos[i];
    if (Habilitado(it) && !Escrito(it) && it.objeto.tipo == T_VENTANA) e.Ventana(i);
  }
  for (size_t i = 0; i < doc.Lista_Objetos.size(); ++i) {
    Item& it = doc.Lista_Objetos[i];
    if (!Habilitado(it) || Escrito(it)) continue;
    if (it.objeto.tipo == T_RADIO) {
      e.Defines_Grupo(it.objeto);
      e.Grupo(i, 0, 0);
    } else {
      // A button listed before its button box is written with the box, so
      // that it reads back inside it.
      if (Es_Boton(it.objeto.tipo) &&
          std::any_of(doc.Lista_Objetos.begin() + static_cast<std::ptrdiff_t>(i) + 1, doc.Lista_Objetos.end(),
                      [&](const Item& c) {
                        return Habilitado(c) && !Escrito(c) && c.objeto.tipo == T_RADIO && c.objeto.id == it.objeto.padre;
                      }))
        continue;
      e.Defines_Widget(it.objeto);
      e.Linea(it.objeto, 0, 0);
      it.atributos |= AT_ESCRITO;
    }
  }
  Resultado_Escritura r;
  r.escrito = true;
  r.desborde = e.desborde;
  // A help number that no window's table could list (a widget outside every
  // window, or past the pairs a table holds) is not in the file: reported.
  for (size_t i = 0; i < doc.Lista_Objetos.size(); ++i) {
    const Item& it = doc.Lista_Objetos[i];
    if (Habilitado(it) && it.objeto.ayuda != 0 && !e.ayuda_listada[i]) ++r.omitidos;
  }
  r.texto = std::move(e.out);
  return r;
}

// Reads widget lines until the end of the data or an unknown word. An unknown word calls
// Asigna_Pagina(-1, {}) and sets parcial. Contenedores_Lectura::Sigue decides whether each widget
// is added and supplies the origin used for the next line. codigo is never set here, so it stays
// 0.
Resultado_Lectura Lee_DEF(Documento_WGD& doc, std::string_view datos) {
  Resultado_Lectura r;
  Lectura_DEF l(doc, datos);
  Contenedores_Lectura c;
  // One object is reused for every line. Define and help lines leave it untouched and never add
  // it.
  Objeto_Widget o;
  for (;;) {
    const int32_t t = l.Widget(o, c.ox, c.oy);
    if (t == 0) continue;
    if (t < 0) {
      if (t == -2) {
        doc.Asigna_Pagina(-1, {});
        r.parcial = true;
      }
      break;
    }
    if (c.Sigue(t, o)) doc.Anade_Objeto_Widget(o, false);
  }
  return r;
}

}  // namespace wgd
