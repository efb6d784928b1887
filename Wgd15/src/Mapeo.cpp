/*
 * Converts between the editor's widget records and the codec's widget objects in both directions,
 * for the file kind that def selects. Registro_A_Objeto builds an object from the type defaults,
 * then the record's common fields, then its type's fields. Objeto_A_Registro does the reverse and
 * stores texts as new string handles through Asigna_Texto. Number formats travel as a packed word
 * in WGD files and as named text in DEF files. Decodifica_Formato and Texto_Formato read the word,
 * Palabra_Formato builds it from text, and Lee_Formato_DEF reads text into record fields.
 */
#include "Mapeo.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "Cp1252.h"
#include "px15/Documento.h"
#include "Palabras_DEF.h"
#include "SysString.h"

namespace wgd {

namespace {

// Identifiers and parents of DEF text may lie beyond the record's 16 bits;
// they are held at the nearest end instead of wrapping onto another widget.
int16_t Sat16(int32_t v) {
  return static_cast<int16_t>(
      std::clamp<int32_t>(v, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
}

// Side length from inclusive corners is b - a + 1, computed in 64 bits and held inside int32;
// corners 10 and 19 give 10.
int32_t Lado(int32_t a, int32_t b) {
  return static_cast<int32_t>(std::clamp<int64_t>(int64_t{b} - a + 1, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

template <typename Ch>
int32_t Numero_Inicial_T(std::basic_string_view<Ch> t) {
  size_t i = 0;
  while (i < t.size() && t[i] == Ch(' ')) ++i;
  bool negativo = false;
  if (i < t.size() && (t[i] == Ch('+') || t[i] == Ch('-'))) negativo = t[i++] == Ch('-');
  int64_t v = 0;
  for (; i < t.size() && t[i] >= Ch('0') && t[i] <= Ch('9'); ++i) {
    v = v * 10 + (t[i] - Ch('0'));
    if (v > int64_t{1} << 32) v = int64_t{1} << 32;  // saturate, keep reading digits
  }
  if (negativo) v = -v;
  return static_cast<int32_t>(
      std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Record booleans hold -1 for true and 0 for false.
int32_t Booleano(bool b) { return b ? -1 : 0; }

std::u16string Hasta_Nulo(std::u16string s) {
  const size_t n = s.find(u'\0');
  if (n != std::u16string::npos) s.resize(n);
  return s;
}

// Splits at ';'; an empty text gives no entries; at most `max` entries.
std::vector<std::string> Separa(const std::string& s, size_t max) {
  // Empty pieces are kept, so "1;;3" gives "1", "", "3", and text after the max-th entry is
  // dropped.
  std::vector<std::string> out;
  if (s.empty()) return out;
  size_t a = 0;
  while (out.size() < max) {
    const size_t b = s.find(';', a);
    out.push_back(s.substr(a, b == std::string::npos ? std::string::npos : b - a));
    if (b == std::string::npos) break;
    a = b + 1;
  }
  return out;
}

// Graphic 1 is content 2 and every other value is content 0; image variants set content 5
// themselves.
int32_t Grafico_A_Contenido(int32_t grafico) { return grafico == 1 ? 2 : 0; }

// Content values other than 0, 2 and 5 leave grafico as it was.
void Contenido_A_Grafico(int32_t contenido, int32_t& grafico) {
  if (contenido == 0) grafico = 0;
  else if (contenido == 2) grafico = 1;
  else if (contenido == 5) grafico = 2;
}

}  // namespace

// The page codec's colour maps, in the widget records' signed form.
int32_t Color_VB(int32_t indice) { return static_cast<int32_t>(px15::Color_VB(indice)); }

int32_t Color_CNC(int32_t rgb) { return px15::Color_CNC(static_cast<uint32_t>(rgb)); }

// Swaps indexes 7 and 8 and passes any other index through.
int32_t Cambia_Color_7_8(int32_t indice) { return indice == 7 ? 8 : indice == 8 ? 7 : indice; }

int32_t Numero_Inicial(std::string_view texto) { return Numero_Inicial_T(texto); }
int32_t Numero_Inicial(std::u16string_view texto) { return Numero_Inicial_T(texto); }

// Takes the last path part after '/' or '\\', drops everything from its last '.', and reads the
// leading number. For example, "pages/007.wgd" gives 7 and "p7.wgd" gives 0.
int32_t Numero_Pagina(std::string_view ruta) {
  const size_t barra = ruta.find_last_of("/\\");
  std::string_view nombre = barra == std::string_view::npos ? ruta : ruta.substr(barra + 1);
  const size_t punto = nombre.rfind('.');
  if (punto != std::string_view::npos) nombre = nombre.substr(0, punto);
  return Numero_Inicial(nombre);
}

// Bits 12-15 (e) and 8-11 (d) hold two digit counts, and bit 0x80 picks variant 0, 0x40 variant 1,
// neither variant 2. The first matching test, from the high bits down, picks the format index. For
// example, 0x2360 has 0x20 and 0x40 set, so it decodes as format 8 with entero 3 and decimales 2.
Formato_Numero Decodifica_Formato(uint32_t w) {
  const int32_t e = (w >> 12) & 0xF, d = (w >> 8) & 0xF;
  const int32_t variante = (w & 0x80) ? 0 : (w & 0x40) ? 1 : 2;
  Formato_Numero f;
  // With high bits set, a zero d uses e plus 15: 0x25082 gives format 16 with 20, and d and e both
  // zero give 32.
  if (w & 0x7FFE0000u) {
    f = {16 + variante, d != 0 ? d : (e != 0 ? e + 15 : 32), 0};
  } else if (w & 0x10000u) {
    f = {19 + variante, d, 0};
  } else if (w & 0x20) {
    const bool sin_signo = (w & 0x02) != 0;
    // Bit 4 marks the minimum variants, which have no pad choice.
    if (w & 0x10) f = {sin_signo ? 14 : 10, d, e};
    else f = {(sin_signo ? 11 : 7) + variante, d, e};
  } else if (e != 0) {
    f = {22 + variante, 0, 0};
  } else if (w & 0x02) {
    f = {4 + variante, d, 0};
  } else {
    f = {1 + variante, d, 0};
  }
  return f;
}

// Formats from 22 up get empty parentheses, 7 to 14 get both counts and the rest get entero only;
// 0x2360 gives the name at index 8 followed by "(3,2)".
std::string Texto_Formato(uint32_t w) {
  const Formato_Numero f = Decodifica_Formato(w);
  std::string s(Palabras_DEF[I_FORMATOS + f.formato]);
  s += "(";
  char buf[32];
  if (f.formato >= 22) {
    s += ")";
  } else if (f.formato >= 7 && f.formato <= 14) {
    std::snprintf(buf, sizeof buf, "%d,%d)", static_cast<int>(f.entero), static_cast<int>(f.decimales));
    s += buf;
  } else {
    std::snprintf(buf, sizeof buf, "%d)", static_cast<int>(f.entero));
    s += buf;
  }
  return s;
}

// Only fields the text supplies are written; entero and decimales keep their values when the text
// has no arguments.
void Lee_Formato_DEF(std::string_view texto, int32_t& formato, int16_t& entero, int16_t& decimales) {
  const size_t par = texto.find('(');
  const std::string_view nombre = texto.substr(0, par);
  const int32_t n = Indice_Palabra(I_FORMATOS, N_FORMATOS, nombre);
  formato = n;
  const bool hay_args = par != std::string_view::npos;
  const std::string_view args = hay_args ? texto.substr(par + 1) : std::string_view{};
  // Indexes 0 to 6 take one digit from 1 to 6 as entero, any other first character giving 1, and
  // leave decimales alone.
  if (n >= 0 && n <= 6) {
    if (hay_args) {
      const std::string_view a = args.substr(0, args.find(')'));
      entero = (!a.empty() && a[0] >= '1' && a[0] <= '6') ? static_cast<int16_t>(a[0] - '0') : 1;
    }
    return;
  }
  const bool cota = n == 7 || n == 9 || n == 10 || n == 11 || n == 13 || n == 14;
  const bool blancos = n == 8 || n == 12 || n == 15;
  // Any other index becomes format 0 with decimales 1, keeping entero.
  if (!cota && !blancos) {
    formato = 0;
    decimales = 1;
    return;
  }
  if (!hay_args) return;
  const size_t fin1 = args.find_first_of(",)");
  const std::string_view a1 = args.substr(0, fin1);
  // entero takes a digit from 1 to 5 and decimales one from 0 to 3, each otherwise 4.
  entero = (!a1.empty() && a1[0] >= '1' && a1[0] <= '5') ? static_cast<int16_t>(a1[0] - '0') : 4;
  if (fin1 == std::string_view::npos || args[fin1] != ',') return;
  std::string_view a2 = args.substr(fin1 + 1);
  a2 = a2.substr(0, a2.find(')'));
  decimales = (!a2.empty() && a2[0] >= '0' && a2[0] <= '3') ? static_cast<int16_t>(a2[0] - '0') : 4;
  // Zero decimals move the format to the integer index of its family: index 10 with "(3,0)"
  // becomes format 1 with entero 3.
  if (decimales == 0) {
    switch (n) {
      case 7: case 10: formato = 1; break;
      case 9: formato = 3; break;
      case 11: case 14: formato = 4; break;
      case 13: formato = 6; break;
      case 8: case 15: formato = 2; break;
      case 12: formato = 5; break;
      default: break;
    }
  }
}

std::string Texto_Formato_Valor(int32_t formato, int32_t entero, int32_t decimales) {
  // A format without a name is written without one; readers take it as format 0.
  std::string s(Nombre_En_Grupo(I_FORMATOS, N_FORMATOS, formato));
  s += "(" + std::to_string(entero);
  // Zero decimals are left out: 4 and 0 write "(4)", while 4 and 2 write "(4,2)".
  if (decimales != 0) s += "," + std::to_string(decimales);
  s += ")";
  return s;
}

uint32_t Palabra_Formato(std::string_view fd) {
  const size_t par = fd.find('(');
  const std::string_view nombre = fd.substr(0, par);
  const std::string_view args = par == std::string_view::npos ? std::string_view{} : fd.substr(par + 1);
  struct Codigo { std::string_view nombre; uint32_t codigo; uint32_t alto; };
  // The bits match Decodifica_Formato: 0x80 or 0x40 for padding, 0x02 for the unsigned and BIN
  // forms, 0x20 for COTA, 0x10 for the minimum forms, and alto shifted to bit 16 for BIN.
  static constexpr Codigo codigos[] = {
      {"DEF_FMT_INT_NOPAD", 0x80, 0},     {"DEF_FMT_INT_PADBLANKS", 0x40, 0},   {"DEF_FMT_INT_PADZEROS", 0x00, 0},
      {"DEF_FMT_UINT_NOPAD", 0x82, 0},    {"DEF_FMT_UINT_PADBLANKS", 0x42, 0},  {"DEF_FMT_UINT_PADZEROS", 0x02, 0},
      {"DEF_FMT_COTA_NOPAD", 0xA0, 0},    {"DEF_FMT_COTA_PADBLANKS", 0x60, 0},  {"DEF_FMT_COTA_PADZEROS", 0x20, 0},
      {"DEF_FMT_COTA_MIN", 0xB0, 0},      {"DEF_FMT_COTAU_NOPAD", 0xA2, 0},     {"DEF_FMT_COTAU_PADBLANKS", 0x62, 0},
      {"DEF_FMT_COTAU_PADZEROS", 0x22, 0}, {"DEF_FMT_COTAU_MIN", 0xB2, 0},      {"DEF_FMT_BIN_NOPAD", 0x82, 2},
      {"DEF_FMT_BIN_PADBLANKS", 0x42, 2}, {"DEF_FMT_BIN_PADZEROS", 0x02, 2},
  };
  const Codigo* c = nullptr;
  for (const auto& k : codigos)
    if (k.nombre == nombre) c = &k;
  // An unknown name yields 0x182, which decodes as format 4 with 1 digit.
  if (!c) return 0x82 | (1u << 8);
  uint32_t w = c->codigo | (c->alto << 16);
  if (nombre.find("BIN") != std::string_view::npos) {
    const int32_t n = Numero_Inicial(args.substr(0, args.find(')')));
    // Counts 1 to 15 go to bits 8-11, and counts 16 to 30 store count minus 15 in bits 12-15, so
    // DEF_FMT_BIN_NOPAD(20) gives 0x25082.
    if (n >= 1 && n <= 15) w |= static_cast<uint32_t>(n) << 8;
    else if (n >= 16 && n <= 30) w |= static_cast<uint32_t>(n - 15) << 12;
  } else if (nombre.find("COTA") != std::string_view::npos) {
    // entero accepts 1, 2, 3 or 5 and decimales 1 to 3, each otherwise 4;
    // DEF_FMT_COTA_PADBLANKS(3,2) adds (2*16+3) << 8 to give 0x2360.
    uint32_t ent = 4, dec = 4;
    if (!args.empty()) {
      const size_t coma = args.find(',');
      const std::string_view a1 = args.substr(0, std::min(coma, args.find(')')));
      if (!a1.empty() && (a1[0] == '1' || a1[0] == '2' || a1[0] == '3' || a1[0] == '5')) ent = a1[0] - '0';
      if (coma != std::string_view::npos) {
        const std::string_view a2 = args.substr(coma + 1);
        if (!a2.empty() && a2[0] >= '1' && a2[0] <= '3') dec = a2[0] - '0';
      }
    }
    w |= (dec * 16 + ent) << 8;
  } else {
    // Integer forms take one digit from 2 to 6, and otherwise 1.
    const uint32_t dig = (!args.empty() && args[0] >= '2' && args[0] <= '6') ? static_cast<uint32_t>(args[0] - '0') : 1;
    w |= dig << 8;
  }
  return w;
}

// Pads up to longitud and never shortens a longer text.
std::string Rellena_Texto(std::string texto, size_t longitud, char relleno) {
  if (texto.size() < longitud) texto.append(longitud - texto.size(), relleno);
  return texto;
}

// Graphic 2 picks the image form of statics, buttons and multi-statics, and type 6 also depends on
// the file kind. Unknown types give 0, which Registro_A_Objeto treats as no object.
int32_t Tipo_Objeto(const Registro_Widget& r, bool def) {
  switch (r.Tipo) {
    case 1: return T_TITULO;
    case 2: return r.Grafico == 2 ? T_ESTATICO_IMAGEN : T_ESTATICO;
    case 3: return T_VALOR;
    case 4: return r.Grafico == 2 ? T_BOTON_IMAGEN : T_BOTON;
    case 5: return T_RADIO;
    case 6:
      if (def) return r.Grafico == 2 ? T_MESTATICO_IMAGEN_DEF : T_MESTATICO2;
      return r.Grafico == 2 ? T_MESTATICO_IMAGEN : T_MESTATICO3;
    case 7: return T_BARRA;
    case 8: return T_VENTANA;
    case 9: return T_TEXTO;
    case 10: return T_EDITOR;
    case 11: return T_LISTA;
    default: return 0;
  }
}

// Several object types collapse onto one editor type; anything else gives 0, and Decodifica_Datos
// skips such objects.
int32_t Tipo_Editor(int32_t t) {
  switch (t) {
    case T_TITULO: return 1;
    case T_ESTATICO: case T_ESTATICO_IMAGEN: return 2;
    case T_VALOR: return 3;
    case T_BOTON: case T_BOTON_IMAGEN: return 4;
    case T_RADIO: return 5;
    case T_MESTATICO2: case T_MESTATICO3: case T_MESTATICO_IMAGEN: case T_MESTATICO_IMAGEN_DEF: return 6;
    case T_BARRA: return 7;
    case T_VENTANA: return 8;
    case T_TEXTO: return 9;
    case T_EDITOR: return 10;
    case T_LISTA: return 11;
    default: return 0;
  }
}

// Text is cut at the first NUL before being encoded to CP1252.
std::string Texto_ANSI(uint32_t handle) { return px::cp1252_encode(Hasta_Nulo(px::sysstr_text(handle))); }

void Asigna_Texto(uint32_t& campo, std::string_view ansi) {
  // The field's previous handle goes to sysstr_free before the new handle is stored in it.
  sysstr_free(campo);
  campo = px::sysstr_make(px::cp1252_decode(ansi));
}

bool Registro_A_Objeto(const Registro_Widget& r, Objeto_Widget& o, int32_t numero_pagina, bool def) {
  const int32_t tipo = Tipo_Objeto(r, def);
  if (tipo == 0) return false;
  // Flags are cleared first, so nothing from an object reused across records survives in them.
  o.flags = 0;
  Widget_Defecto(o, tipo, numero_pagina, def);
  o.color = Color_CNC(r.BColor);
  o.id = r.ID;
  o.marco = r.Marco;
  if (r.Notify) o.flags |= FL_NOTIFY;
  if (r.Tabstop) o.flags |= FL_TABSTOP;
  if (r.Disabled) o.flags |= FL_DISABLED;
  o.nombre = Corta_Texto(Texto_ANSI(r.Tag), TAM_NOMBRE);
  // Record size becomes an inclusive far corner: X=10 with SX=20 gives 29, computed in 64 bits and
  // held inside int32. Lado in Objeto_A_Registro turns 10 and 29 back into 20.
  const int64_t x2 = int64_t{r.X} + r.SX - 1, y2 = int64_t{r.Y} + r.SY - 1;
  auto sat = [](int64_t v) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
  };
  o.caja = {r.X, r.Y, sat(x2), sat(y2)};
  // In WGD files parent 0 means the page, so it becomes the page number; DEF keeps the record's
  // parent unchanged.
  o.padre = (def || r.Padre != 0) ? r.Padre : numero_pagina;
  if (r.Transp) {
    o.flags |= FL_TRANSP;
    // WGD files mark transparency a second way for all but buttons, radios and windows.
    if (!def && r.Tipo != 4 && r.Tipo != 5 && r.Tipo != 8) o.flags |= FL_TRANSP_WGD;
  }
  // The NTexto handle's leading number, used by several types below.
  const int32_t ntexto = Numero_Inicial(px::sysstr_text(r.NTexto));
  switch (r.Tipo) {
    case 1:
      o.color_sombra = Color_CNC(r.ColorSombra);
      o.color_texto = Color_CNC(r.FColor);
      o.fuente = r.Font;
      o.num_texto = ntexto;
      o.offset_x = r.OffsetX;
      o.offset_y = r.OffsetY;
      o.texto = Corta_Texto(Texto_ANSI(r.Texto), TAM_TEXTO);
      break;
    case 2:
      o.alineacion = r.Align;
      o.color_texto = Color_CNC(r.FColor);
      o.fuente = r.Font;
      o.contenido = tipo == T_ESTATICO_IMAGEN ? 5 : Grafico_A_Contenido(r.Grafico);
      // Image names keep their length here, so that a writer refuses one its field cannot hold.
      if (tipo == T_ESTATICO_IMAGEN) o.imagen = Corta_Texto(Texto_ANSI(r.NImagen), TAM_TEXTO);
      o.num_texto = ntexto;
      o.texto = Corta_Texto(Texto_ANSI(r.Texto), TAM_TEXTO);
      break;
    case 3:
      o.alineacion = r.Align;
      o.color_act = Color_CNC(r.BColorAct);
      o.color_texto = Color_CNC(r.FColor);
      o.color_texto_act = Color_CNC(r.FColorAct);
      o.fuente = r.Font;
      o.sin_valor = r.Estado;
      o.formato_def = Corta_Texto(Texto_Formato_Valor(r.Formato, r.FormatoEntero, r.FormatoDecimal), TAM_TEXTO);
      o.ayuda = r.Helptxt;
      o.flags |= FL_HELP;
      o.marco_act = r.MarcoAct;
      break;
    case 4:
      o.color_off = Color_CNC(r.FColor);
      o.color_on = Color_CNC(r.FColorAct);
      // A pressed button is state 1 in files, whatever non-zero value the record holds.
      o.estado = r.Estado != 0 ? 1 : 0;
      o.contenido = tipo == T_BOTON_IMAGEN ? 5 : Grafico_A_Contenido(r.Grafico);
      o.num_texto_off = ntexto;
      o.num_texto_on = Numero_Inicial(px::sysstr_text(r.NTextoOn));
      o.texto_off = Corta_Texto(Texto_ANSI(r.Texto), TAM_TEXTO);
      o.texto_on = Corta_Texto(Texto_ANSI(r.TxtOn), TAM_TEXTO);
      if (tipo == T_BOTON_IMAGEN) {
        o.imagen_off = Corta_Texto(Texto_ANSI(r.NImagen), TAM_TEXTO);
        o.imagen_on = Corta_Texto(Texto_ANSI(r.NImagenOn), TAM_TEXTO);
      }
      break;
    case 5:
      o.color_act = Color_CNC(r.FColorAct);
      o.ayuda = r.Helptxt;
      o.flags |= FL_HELP;
      o.marco_act = r.MarcoAct;
      break;
    case 6:
      o.alineacion = r.Align;
      o.color_act = Color_CNC(r.BColorAct);
      o.estado_inicial = r.Estado;
      o.color_texto = Color_CNC(r.FColor);
      o.color_texto_act = Color_CNC(r.FColorAct);
      o.fuente = r.Font;
      o.contenido = (tipo == T_MESTATICO_IMAGEN || tipo == T_MESTATICO_IMAGEN_DEF) ? 5 : Grafico_A_Contenido(r.Grafico);
      o.ayuda = r.Helptxt;
      o.flags |= FL_HELP;
      o.marco_act = r.MarcoAct;
      if (tipo == T_MESTATICO2) {
        o.num_texto = ntexto;
        o.texto = Corta_Texto(Texto_ANSI(r.Texto), TAM_TEXTO);
      } else if (tipo == T_MESTATICO_IMAGEN_DEF) {
        // The image list travels in the text field of the DEF line.
        o.num_texto = ntexto;
        o.texto = Corta_Texto(Texto_ANSI(r.NImagen), TAM_LISTA);
      } else if (tipo == T_MESTATICO3) {
        // At most 10 numbers, which Objeto_A_Registro joins back as 10 entries; missing entries
        // keep their defaults.
        const auto partes = Separa(Texto_ANSI(r.NTexto), 10);
        for (size_t i = 0; i < partes.size(); ++i) o.num_textos[i] = Numero_Inicial(partes[i]);
      } else {
        const auto partes = Separa(Texto_ANSI(r.NImagen), 10);
        for (size_t i = 0; i < partes.size(); ++i) o.imagenes[i] = Corta_Texto(partes[i], TAM_TEXTO);
      }
      break;
    case 7:
      if (r.Efecto_3D) o.flags_barra |= LB_3D_EDITOR | LB_3D;
      if (r.Color_Match) o.flags_barra |= LB_MATCH;
      // Record slots 1 to 4 fill object slots 0 to 3, and a Tipo_Margen outside 1 to 3 leaves the
      // default sides.
      for (int i = 0; i < 4; ++i) o.colores[i] = Color_CNC(r.Color[i + 1]);
      o.margen = r.Margen;
      if (r.Tipo_Margen >= 1 && r.Tipo_Margen <= 3) o.margen_lados = r.Tipo_Margen - 1;
      for (int i = 0; i < 4; ++i) o.posiciones[i] = r.Pos[i + 1];
      o.tipo_barra = r.Tipo_Barra;
      o.direccion = r.Vertical ? 1 : 0;
      Completa_Objeto_Widget(o);
      break;
    case 9:
      o.alineacion = r.Align;
      o.color_texto = Color_CNC(r.FColor);
      o.fuente = r.Font;
      break;
    case 11:
      o.color_cursor = Color_CNC(r.ColorSombra);
      o.color_texto = Color_CNC(r.FColor);
      o.color_texto_act = Color_CNC(r.FColorAct);
      o.ayuda = r.Helptxt;
      o.flags |= FL_HELP;
      break;
    default:
      break;
  }
  return true;
}

void Objeto_A_Registro(const Item& it, Registro_Widget& r, bool def) {
  const Objeto_Widget& o = it.objeto;
  // Fields common to all types are set first; type fields are written only for the object's type,
  // and other record fields keep what they held.
  r.Seleccionado = 0;
  r.Tipo = Tipo_Editor(o.tipo);
  r.BColor = Color_VB(o.color);
  // Disabled when either the item attribute is off or the object flag is on, so both routes read
  // back as one record flag.
  r.Disabled = Booleano((it.atributos & AT_HABILITADO) == 0 || (o.flags & FL_DISABLED) != 0);
  // ID and parent outside 16 bits are held at the nearest end, so 40000 becomes 32767.
  r.ID = Sat16(o.id);
  r.Marco = o.marco;
  r.Notify = Booleano(o.flags & FL_NOTIFY);
  r.Tabstop = Booleano(o.flags & FL_TABSTOP);
  r.Transp = Booleano(o.flags & FL_TRANSP);
  Asigna_Texto(r.Tag, o.nombre);
  r.X = o.caja.x1;
  r.Y = o.caja.y1;
  r.SX = Lado(o.caja.x1, o.caja.x2);
  r.SY = Lado(o.caja.y1, o.caja.y2);
  r.Padre = Sat16(o.padre);
  // Numbers are stored as decimal text handles.
  auto numero = [&](uint32_t& campo, int32_t n) { Asigna_Texto(campo, std::to_string(n)); };
  switch (o.tipo) {
    case T_TITULO:
      r.ColorSombra = Color_VB(o.color_sombra);
      r.FColor = Color_VB(o.color_texto);
      r.Font = o.fuente;
      numero(r.NTexto, o.num_texto);
      r.OffsetX = o.offset_x;
      r.OffsetY = o.offset_y;
      Asigna_Texto(r.Texto, o.texto);
      break;
    case T_ESTATICO:
    case T_ESTATICO_IMAGEN:
      r.Align = o.alineacion;
      r.FColor = Color_VB(o.color_texto);
      r.Font = o.fuente;
      Contenido_A_Grafico(o.contenido, r.Grafico);
      numero(r.NTexto, o.num_texto);
      Asigna_Texto(r.Texto, o.texto);
      if (o.tipo == T_ESTATICO_IMAGEN && o.contenido == 5) Asigna_Texto(r.NImagen, o.imagen);
      break;
    case T_VALOR: {
      r.Align = o.alineacion;
      r.BColorAct = Color_VB(o.color_act);
      r.FColor = Color_VB(o.color_texto);
      r.FColorAct = Color_VB(o.color_texto_act);
      r.Font = o.fuente;
      r.Estado = static_cast<int16_t>(o.sin_valor);
      // DEF objects keep the format as text and WGD objects as the packed word, so each is read
      // its own way.
      if (def) {
        Lee_Formato_DEF(o.formato_def, r.Formato, r.FormatoEntero, r.FormatoDecimal);
      } else {
        const Formato_Numero f = Decodifica_Formato(o.formato);
        r.Formato = f.formato;
        r.FormatoEntero = static_cast<int16_t>(f.entero);
        r.FormatoDecimal = static_cast<int16_t>(f.decimales);
      }
      r.Helptxt = static_cast<int16_t>(o.ayuda);
      r.MarcoAct = o.marco_act;
      break;
    }
    case T_BOTON:
    case T_BOTON_IMAGEN:
      r.FColor = Color_VB(o.color_off);
      r.FColorAct = Color_VB(o.color_on);
      r.Estado = static_cast<int16_t>(o.estado);
      Contenido_A_Grafico(o.contenido, r.Grafico);
      numero(r.NTexto, o.num_texto_off);
      numero(r.NTextoOn, o.num_texto_on);
      Asigna_Texto(r.Texto, o.texto_off);
      Asigna_Texto(r.TxtOn, o.texto_on);
      if (o.tipo == T_BOTON_IMAGEN) {
        Asigna_Texto(r.NImagen, o.imagen_off);
        Asigna_Texto(r.NImagenOn, o.imagen_on);
      }
      break;
    case T_RADIO:
      r.FColorAct = Color_VB(o.color_act);
      r.Helptxt = static_cast<int16_t>(o.ayuda);
      r.MarcoAct = o.marco_act;
      break;
    case T_MESTATICO2:
    case T_MESTATICO3:
    case T_MESTATICO_IMAGEN:
    case T_MESTATICO_IMAGEN_DEF:
      r.Align = o.alineacion;
      r.BColorAct = Color_VB(o.color_act);
      r.Estado = static_cast<int16_t>(o.estado_inicial);
      r.FColor = Color_VB(o.color_texto);
      r.FColorAct = Color_VB(o.color_texto_act);
      r.Font = o.fuente;
      Contenido_A_Grafico(o.contenido, r.Grafico);
      r.Helptxt = static_cast<int16_t>(o.ayuda);
      r.MarcoAct = o.marco_act;
      if (o.tipo == T_MESTATICO2) {
        numero(r.NTexto, o.num_texto);
        Asigna_Texto(r.Texto, o.texto);
      } else if (o.tipo == T_MESTATICO_IMAGEN_DEF) {
        numero(r.NTexto, o.num_texto);
        Asigna_Texto(r.NImagen, o.texto);
      } else if (o.tipo == T_MESTATICO3) {
        std::string s;
        // Always writes 10 entries, such as "3;0;0;0;0;0;0;0;0;0" when only the first number is 3.
        for (int i = 0; i < 10; ++i) s += (i ? ";" : "") + std::to_string(o.num_textos[i]);
        Asigna_Texto(r.NTexto, s);
      } else {
        std::string s;
        for (int i = 0; i < 10; ++i) s += (i ? ";" : "") + o.imagenes[i];
        Asigna_Texto(r.NImagen, s);
      }
      break;
    case T_BARRA:
      // Only LB_3D is read back, though Registro_A_Objeto sets it together with LB_3D_EDITOR.
      r.Efecto_3D = Booleano(o.flags_barra & LB_3D);
      r.Color_Match = Booleano(o.flags_barra & LB_MATCH);
      for (int i = 0; i < 4; ++i) {
        r.Color[i + 1] = Color_VB(o.colores[i]);
        // An undefined position is stored as 0.
        r.Pos[i + 1] = o.posiciones[i] == POSICION_INDEFINIDA ? 0 : o.posiciones[i];
      }
      r.Margen = static_cast<int16_t>(o.margen);
      // Sides 0 to 2 become Tipo_Margen 1 to 3, and other values leave the field unchanged.
      if (o.margen_lados >= 0 && o.margen_lados <= 2) r.Tipo_Margen = o.margen_lados + 1;
      r.Tipo_Barra = o.tipo_barra;
      r.Vertical = Booleano(o.direccion != 0);
      break;
    case T_LISTA:
      r.ColorSombra = Color_VB(o.color_cursor);
      r.FColor = Color_VB(o.color_texto);
      r.FColorAct = Color_VB(o.color_texto_act);
      r.Helptxt = static_cast<int16_t>(o.ayuda);
      break;
    case T_TEXTO:
      r.Align = o.alineacion == -1 ? 1 : o.alineacion;
      r.FColor = Color_VB(o.color_texto);
      r.Font = o.fuente;
      break;
    default:
      break;
  }
  if (o.tipo == T_ESTATICO || o.tipo == T_ESTATICO_IMAGEN || o.tipo == T_VALOR ||
      o.tipo == T_MESTATICO2 || o.tipo == T_MESTATICO3 || o.tipo == T_MESTATICO_IMAGEN ||
      o.tipo == T_MESTATICO_IMAGEN_DEF) {
    // Alignment -1 becomes 1 here for the static, value and multi-static types; text widgets map
    // it in their own case.
    if (o.alineacion == -1) r.Align = 1;
  }
}

}  // namespace wgd
