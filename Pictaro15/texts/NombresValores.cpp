/*
 * Turns numeric codes and widget property keys into user-interface words by mapping each accepted
 * argument to a text number and reading it through Texto_Recurso in the bank of the caller's base.
 * Numeric lookups check a range first and give the empty text outside it, so Texto_Recurso's
 * placeholder never appears for an unknown code. Key lookups compare against a fixed list and give
 * the empty text for any other key. Paired keys share one text and append the part of the key that
 * tells them apart, taken by Desde or Ultimo. The help for some keys is assembled from several
 * texts and from Nombre_Tipo_Barra.
 */
#include "NombresValores.h"

#include "TextosRecurso.h"

namespace pic {

namespace {

// Widens each character of the decimal form one to one into UTF-16, which holds because that form
// has only digits and possibly a minus sign, all ASCII.
std::u16string Numero(int32_t v) {
  const std::string s = std::to_string(v);
  return std::u16string(s.begin(), s.end());
}

// The key from its nth character on (1-based), as the grid's composed names
// use it; empty when the key is shorter.
std::u16string_view Desde(std::u16string_view clave, std::size_t n) {
  // For example Desde(u"ColorOff", 6) starts at index 5 and gives "Off". With n = 0 the unsigned n
  // - 1 wraps to the largest size_t, so the result is empty too.
  return n - 1 < clave.size() ? clave.substr(n - 1) : std::u16string_view{};
}

// The key's last character, for example "2" from "Color 2" or "X" from "OffsetX"; an empty key
// comes back empty.
std::u16string_view Ultimo(std::u16string_view clave) {
  return clave.empty() ? clave : clave.substr(clave.size() - 1);
}

}  // namespace

std::u16string Nombre_Propiedad_PAN(int16_t n, int16_t base) {
  // Rows 1 to 61 are contiguous, row 1 reading text 50 and row 61 text 110; row 62 reads a text
  // from elsewhere in the table.
  if (n >= 1 && n <= 61) return Texto_Recurso(49 + n, base);
  if (n == 62) return Texto_Recurso(2344, base);
  return {};
}

std::u16string Ayuda_Propiedad_PAN(int16_t k, int16_t base) {
  if (k >= 1 && k <= 48) return Texto_Recurso(315 + k, base);
  if (k == 49) return Texto_Recurso(2108, base);
  return {};
}

std::u16string Nombre_Tipo_Linea(int16_t tipo, int16_t base) {
  // Line types 0 to 5 read texts 500 to 505, directly before the text-reference texts 506 to 508.
  return tipo >= 0 && tipo <= 5 ? Texto_Recurso(500 + tipo, base) : std::u16string{};
}

std::u16string Nombre_Referencia_Texto(int16_t tipo, int16_t base) {
  return tipo >= 0 && tipo <= 2 ? Texto_Recurso(506 + tipo, base) : std::u16string{};
}

std::u16string Nombre_Tamano_Texto(int16_t tamano, bool lienzo_pagina, int16_t base) {
  // Page-canvas sizes are shifted up by one so both canvases share texts 509 to 511: page size 0
  // and widget size 1 both read 509.
  const int32_t v = lienzo_pagina ? int32_t{tamano} + 1 : int32_t{tamano};
  return v >= 1 && v <= 3 ? Texto_Recurso(508 + v, base) : std::u16string{};
}

std::u16string Texto_Seleccionados(int16_t codigo, int16_t base) {
  switch (codigo) {
    case 1: return Texto_Recurso(512, base);
    case 2: return Texto_Recurso(513, base);
    // The widget codes 101 and 102 read texts 2000 and 2001, apart from the entity texts 512 and
    // 513.
    case 101: return Texto_Recurso(2000, base);
    case 102: return Texto_Recurso(2001, base);
    default: return {};
  }
}

std::u16string Nombre_Idioma(int32_t columna, int16_t base) {
  // Columns 0 to 11 read texts 3000 to 3011.
  return columna >= 0 && columna <= 11 ? Texto_Recurso(3000 + columna, base) : std::u16string{};
}

std::u16string Texto_Empaquetado(int16_t paso, int16_t base) {
  if (paso < 1 || paso > 16) return {};
  // Step 1 reads text 3100 and step 16 reads text 3115.
  std::u16string t = Texto_Recurso(3099 + paso, base);
  // Only steps 12 and 13 get a trailing colon, appended after the lookup and so added in every
  // bank.
  if (paso == 12 || paso == 13) t += u":";
  return t;
}

std::u16string Texto_Error_Imagen(int16_t resultado, int16_t base) {
  switch (resultado) {
    // The size and length limits are appended as literal text, identical in all three banks, after
    // the translated message.
    case 1: return Texto_Recurso(3300, base) + u" (640x432)";
    case 2: return Texto_Recurso(3301, base) + u" (>12 caracteres)";
    case 3: return Texto_Recurso(3302, base);
    default: return {};
  }
}

std::u16string Nombre_Propiedad_WGT(std::u16string_view c, int16_t base) {
  // T fixes the caller's base, so every lookup below reads the same bank.
  auto T = [base](int32_t n) { return Texto_Recurso(n, base); };
  if (c == u"3D") return T(2300);
  if (c == u"Align") return T(2301);
  if (c == u"BColor") return T(2302);
  if (c == u"BColorAct") return T(2303);
  if (c == u"Bt set") return T(2304);
  // The three keys read one text and append their digit, so "Color 2" gives that text, a space and
  // "2".
  if (c == u"Color 1" || c == u"Color 2" || c == u"Color 3") return T(2305) + u" " + std::u16string(Ultimo(c));
  if (c == u"Color 4") return T(2306);
  if (c == u"Color Cursor") return T(2307);
  if (c == u"Color Match") return T(2308);
  if (c == u"Color normal") return T(2309);
  if (c == u"Color selecc") return T(2310);
  if (c == u"ColorAct") return T(2311);
  // Desde(c, 6) drops the "Color" prefix, leaving "Off" or "On" after the shared text.
  if (c == u"ColorOff" || c == u"ColorOn") return T(2312) + u" " + std::u16string(Desde(c, 6));
  if (c == u"ColorSombra") return T(2313);
  if (c == u"ColorTexto" || c == u"FColor") return T(2314);
  if (c == u"Disabled") return T(2315);
  if (c == u"EstadoIni") return T(2316);
  if (c == u"EstadoVisPC") return T(2317);
  if (c == u"FColorAct") return T(2318);
  if (c == u"Font") return T(2319);
  if (c == u"Formato") return T(2320);
  if (c == u"FormatoDecimal") return T(2321);
  if (c == u"FormatoEntero") return T(2322);
  if (c == u"Grafico") return T(2323);
  if (c == u"Helptxt") return T(2324);
  // These two keys are shown as they stand, with no table lookup, whatever the language.
  if (c == u"ID" || c == u"W") return std::u16string(c);
  if (c == u"Idioma") return T(2344);
  if (c == u"Marco") return T(2325);
  if (c == u"MarcoAct") return T(2326);
  if (c == u"Margen") return T(2327);
  if (c == u"Notify") return T(2328);
  if (c == u"NoValue") return T(2345);
  if (c == u"NImagen") return T(2346);
  // Desde(c, 8) drops "NImagen", leaving "Off" or "On"; the NTexto pair below uses 7 and the Txt
  // pair uses 4 for the same cut.
  if (c == u"NImagenOff" || c == u"NImagenOn") return T(2347) + u" " + std::u16string(Desde(c, 8));
  if (c == u"NTexto") return T(2329);
  if (c == u"NTextoOff" || c == u"NTextoOn") return T(2330) + u" " + std::u16string(Desde(c, 7));
  if (c == u"OffsetX" || c == u"OffsetY") return T(2331) + u" " + std::u16string(Ultimo(c));
  if (c == u"Padre") return T(2332);
  // Pos 1 to Pos 4 share one name text, while their help splits Pos 4 off with a text of its own.
  if (c == u"Pos 1" || c == u"Pos 2" || c == u"Pos 3" || c == u"Pos 4") return T(2333) + u" " + std::u16string(Ultimo(c));
  // Here the whole one-letter key is appended, so X gives the shared text plus " X"; SX and SY
  // next append only their last letter.
  if (c == u"X" || c == u"Y") return T(2334) + u" " + std::u16string(c);
  if (c == u"SX" || c == u"SY") return T(2335) + u" " + std::u16string(Ultimo(c));
  if (c == u"Tabstop") return T(2336);
  if (c == u"Tag") return T(2337);
  if (c == u"Texto") return T(2338);
  if (c == u"Tipoimagen") return T(2348);
  if (c == u"TxtOff" || c == u"TxtOn") return T(2339) + u" " + std::u16string(Desde(c, 4));
  if (c == u"Tipo de barra") return T(2340);
  if (c == u"Tipo de margen") return T(2341);
  if (c == u"Transp") return T(2342);
  if (c == u"Vertical") return T(2343);
  return {};
}

std::u16string Ayuda_Propiedad_WGT(std::u16string_view c, int16_t grafico, int16_t base) {
  auto T = [base](int32_t n) { return Texto_Recurso(n, base); };
  auto barra = [base](int32_t v) { return Nombre_Tipo_Barra(v, base); };
  // "released" for the Off key of a pair, "pressed" for the other one.
  auto estado = [&](std::u16string_view clave_off) { return c == clave_off ? T(2067) : T(2068); };
  // con_grafico affects only the NTexto and NTextoOff/NTextoOn help, which then append text 2089
  // after a comma.
  const bool con_grafico = grafico == -1;

  // Built from bar-type names: barra(12) and barra(13) give text 2476 followed by " 3" and " 4",
  // barra(21) and barra(22) give text 2477 followed by " 2" and " 3", with text 2052 placed before
  // the last one.
  if (c == u"3D")
    return T(2050) + u". " + T(2051) + u" " + barra(12) + u", " + barra(13) + u", " + barra(21) + u" " +
           T(2052) + u" " + barra(22);
  if (c == u"Align") return T(2053);
  if (c == u"BColor") return T(2054);
  if (c == u"BColorAct") return T(2055);
  if (c == u"Bt set") return T(2056);
  if (c == u"Color 1" || c == u"Color 2" || c == u"Color 3")
    return T(2057) + u" " + std::u16string(Ultimo(c)) + u" " + T(2058);
  if (c == u"Color 4") return T(2059);
  if (c == u"Color Cursor") return T(2060);
  // Same shape as the 3D help, but barra(0) gives the plain text 2475 with no number.
  if (c == u"Color Match")
    return T(2061) + u". " + T(2062) + u" " + barra(0) + u", " + barra(20) + u", " + barra(21) + u" " +
           T(2052) + u" " + barra(22);
  if (c == u"Color normal") return T(2063);
  if (c == u"Color selecc") return T(2064);
  if (c == u"ColorAct") return T(2065);
  // estado gives text 2067 for ColorOff and text 2068 for ColorOn, appended after the shared help.
  if (c == u"ColorOff" || c == u"ColorOn") return T(2066) + u" " + estado(u"ColorOff");
  if (c == u"ColorSombra") return T(2069);
  if (c == u"ColorTexto" || c == u"FColor") return T(2070);
  if (c == u"Disabled") return T(2071);
  if (c == u"EstadoIni") return T(2072);
  if (c == u"EstadoVisPC") return T(2073);
  if (c == u"FColorAct") return T(2074);
  if (c == u"Font") return T(2075);
  if (c == u"Formato") return T(2076);
  if (c == u"FormatoDecimal") return T(2077);
  if (c == u"FormatoEntero") return T(2078);
  if (c == u"Grafico") return T(2079);
  if (c == u"Helptxt") return T(2080);
  if (c == u"ID" || c == u"W") return T(2081);
  if (c == u"Idioma") return T(2108);
  if (c == u"Marco") return T(2082);
  if (c == u"MarcoAct") return T(2083);
  // The digits 1 and 5 are written literally between the three texts, so they read the same in
  // every bank.
  if (c == u"Margen") return T(2084) + u" 1 " + T(2085) + u" 5 " + T(2086);
  if (c == u"Notify") return T(2087);
  if (c == u"NoValue") return T(2109);
  if (c == u"NImagen") return T(2110);
  if (c == u"NImagenOff" || c == u"NImagenOn") return T(2111) + u" " + estado(u"NImagenOff");
  if (c == u"NTexto") return con_grafico ? T(2088) + u", " + T(2089) : T(2088);
  if (c == u"NTextoOff" || c == u"NTextoOn") {
    std::u16string t = T(2090) + u" " + estado(u"NTextoOff");
    return con_grafico ? t + u", " + T(2089) : t;
  }
  if (c == u"OffsetX" || c == u"OffsetY") return T(2091) + u" " + std::u16string(Ultimo(c)) + u" " + T(2092);
  if (c == u"Padre") return T(2093);
  // Unlike the name lookup, Pos 4 is split off here and has its own help text 2095.
  if (c == u"Pos 1" || c == u"Pos 2" || c == u"Pos 3") return T(2094) + u" " + std::u16string(Ultimo(c));
  if (c == u"Pos 4") return T(2095);
  // The key sits between two texts: text 2096, " X ", text 2097 for X.
  if (c == u"X" || c == u"Y") return T(2096) + u" " + std::u16string(c) + u" " + T(2097);
  if (c == u"SX" || c == u"SY") return T(2098) + u" " + std::u16string(Ultimo(c)) + u" " + T(2099);
  if (c == u"Tabstop") return T(2100);
  if (c == u"Tag") return T(2101);
  if (c == u"Texto") return T(2102);
  if (c == u"Tipoimagen") return T(2112);
  if (c == u"TxtOff" || c == u"TxtOn") return T(2103) + u" " + estado(u"TxtOff");
  if (c == u"Tipo de barra") return T(2104);
  if (c == u"Tipo de margen") return T(2105);
  if (c == u"Transp") return T(2106);
  if (c == u"Vertical") return T(2107);
  return {};
}

std::u16string Nombre_Tipo_Grafico(int16_t v, int16_t base) {
  // Values 0 to 2 read texts 495 to 497.
  return v >= 0 && v <= 2 ? Texto_Recurso(495 + v, base) : std::u16string{};
}

std::u16string Nombre_Alineacion(int32_t v, int16_t base) {
  return v >= 0 && v <= 2 ? Texto_Recurso(2400 + v, base) : std::u16string{};
}

std::u16string Nombre_Categoria(int16_t v, int16_t base) {
  // Categories 1 to 5 read texts 2410 to 2414; 0 gives the empty text.
  return v >= 1 && v <= 5 ? Texto_Recurso(2409 + v, base) : std::u16string{};
}

std::u16string Nombre_Formato(int32_t v, int16_t base) {
  // The texts are numbered reals first, then integers, then "unformatted".
  if (v == 0) return Texto_Recurso(2444, base);
  // Formats 7 to 14 read texts 2430 to 2437, 1 to 6 read 2438 to 2443, format 0 reads 2444 and 16
  // to 18 read 2445 to 2447, so texts 2430 to 2447 are used without gaps while format 15 has no
  // text.
  if (v >= 1 && v <= 6) return Texto_Recurso(2437 + v, base);
  if (v >= 7 && v <= 14) return Texto_Recurso(2423 + v, base);
  if (v >= 16 && v <= 18) return Texto_Recurso(2429 + v, base);
  return {};
}

std::u16string Nombre_Marco(int32_t v, int16_t base) {
  if (v >= 0 && v <= 11) return Texto_Recurso(2460 + v, base);
  // Frames 0 to 11 read texts 2460 to 2471 and 14 and 15 continue at 2472 and 2473, so 12 and 13
  // give the empty text.
  if (v == 14 || v == 15) return Texto_Recurso(2458 + v, base);
  return {};
}

std::u16string Nombre_Tipo_Barra(int32_t v, int16_t base) {
  if (v == 0) return Texto_Recurso(2475, base);
  // Two numbered groups: 10 to 13 read text 2476 plus 1 to 4, and 20 to 22 read text 2477 plus 1
  // to 3; for example 12 gives text 2476 and " 3".
  if (v >= 10 && v <= 13) return Texto_Recurso(2476, base) + u" " + Numero(v - 9);
  if (v >= 20 && v <= 22) return Texto_Recurso(2477, base) + u" " + Numero(v - 19);
  return {};
}

std::u16string Nombre_Tipo_Imagen(int32_t v, int16_t base) {
  return v >= 0 && v <= 1 ? Texto_Recurso(2510 + v, base) : std::u16string{};
}

std::u16string Nombre_Margen(int32_t v, int16_t base) {
  // Margins 1 to 3 read texts 2480 to 2482.
  return v >= 1 && v <= 3 ? Texto_Recurso(2479 + v, base) : std::u16string{};
}

std::u16string Nombre_Tipo_Widget(int32_t v, int16_t base) {
  // Widget types 0 to 11 read texts 2485 to 2496.
  return v >= 0 && v <= 11 ? Texto_Recurso(2485 + v, base) : std::u16string{};
}

std::u16string Nombre_Estado(int16_t v, int16_t base) {
  // States 1 to 4 read texts 2500 to 2503.
  return v >= 1 && v <= 4 ? Texto_Recurso(2499 + v, base) : std::u16string{};
}

}  // namespace pic
