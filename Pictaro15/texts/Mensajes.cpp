#include "Mensajes.h"

#include <charconv>
#include <string>

#include "TextosRecurso.h"

namespace pic {

namespace {

constexpr std::u16string_view kSalto = u"\r\n";

// Composition helper: T(n) is the text n in the language of the message.
struct Compositor {
  int16_t base;
  std::u16string T(int32_t n) const { return Texto_Recurso(n, base); }
  std::u16string Titulo_Aplicacion() const { return T(1000); }
};

std::u16string Mayusculas_Ascii(std::u16string_view s) {
  std::u16string r(s);
  for (auto& c : r)
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
  return r;
}

// The last three characters, upper-cased (the document kind of a path).
std::u16string Tipo_Documento(std::u16string_view ruta) {
  return Mayusculas_Ascii(ruta.size() > 3 ? ruta.substr(ruta.size() - 3) : ruta);
}

// True when the text reads as the number 1 ("1", " 1 ", "1.0"); a text that
// is no number reads as another value.
bool Es_Uno(std::u16string_view a) {
  std::string ascii;
  for (char16_t c : a) {
    if (c == u' ' || c == u'\t') continue;
    if (c > 0x7F) return false;
    ascii.push_back(static_cast<char>(c));
  }
  double v = 0;
  const auto [p, ec] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), v, std::chars_format::fixed);
  return ec == std::errc() && p == ascii.data() + ascii.size() && v == 1.0;
}

px::MessageBoxRequest Peticion(std::u16string prompt, int32_t style, std::u16string title) {
  px::MessageBoxRequest r;
  r.prompt = std::move(prompt);
  r.style = style;
  r.title = std::move(title);
  return r;
}

}  // namespace

void Pon_Textos_Botones(px::MessageBoxRequest& r, int16_t base) {
  if (r.style & 4) {
    r.captions = {Texto_Recurso(2500, base), Texto_Recurso(2501, base), u""};
  } else if ((r.style & 3) == 3) {
    r.captions = {Texto_Recurso(2500, base), Texto_Recurso(2501, base), Texto_Recurso(1303, base)};
  } else {
    r.captions = {Texto_Recurso(1302, base), u"", u""};
  }
}

px::MessageBoxRequest Compone_Mensaje(int16_t codigo, std::u16string_view a1, std::u16string_view a2,
                                      std::u16string_view a3, int16_t base, std::u16string_view ruta_documento) {
  const Compositor c{base};
  auto T = [&c](int32_t n) { return c.T(n); };
  const std::u16string app = c.Titulo_Aplicacion();
  const std::u16string A1(a1), A2(a2), A3(a3);
  const std::u16string S(kSalto);
  px::MessageBoxRequest r;

  switch (codigo) {
    case 1: r = Peticion(T(514) + u" " + A1 + u" " + T(515), 16, T(516)); break;
    case 2: r = Peticion(T(514) + u" " + A1 + u" " + T(517), 16, T(516)); break;
    case 3: r = Peticion(T(514) + u" " + A1 + u" " + T(518), 16, T(516)); break;
    case 4: r = Peticion(T(519) + u" " + A2 + u".sim " + T(520), 64, T(516)); break;
    case 21:
      r = Peticion((Tipo_Documento(ruta_documento) == u"SIM" ? T(522) : T(521)) + u"." + S + T(524), 35, app);
      break;
    case 22: r = Peticion(T(525) + S + T(526), 68, app); break;
    case 23: r = Peticion(T(527) + u" " + A1 + u".sim " + T(528) + S + T(529), 68, app); break;
    case 24: r = Peticion(T(530), 16, app); break;
    case 25: r = Peticion((a1 == u"PAN" ? T(523) : T(519)) + u" " + T(531), 64, app); break;
    case 26: r = Peticion(T(532), 48, app); break;
    case 27: r = Peticion(T(533), 64, app); break;
    case 28: r = Peticion(T(534) + u" " + A1 + u" " + T(535) + S + T(536), 36, app); break;
    case 29: r = Peticion(T(537), 16, app); break;
    case 30: r = Peticion(T(538), 64, app); break;
    case 31: r = Peticion(T(539) + u"." + S + T(540) + u".", 48, app); break;
    case 32: r = Peticion(T(541), 16, app); break;
    case 33: r = Peticion(T(542), 16, app); break;
    case 34: r = Peticion(T(543) + S + T(544) + S + T(545) + S + T(546), 48, app); break;
    case 35: r = Peticion(T(547) + u".", 48, app); break;
    case 36: r = Peticion(T(548) + u".", 64, app); break;
    case 37: r = Peticion(T(549) + u".", 64, app); break;
    case 38: r = Peticion(T(550) + u" " + A1 + u"." + S + T(551) + u".", 64, app); break;
    case 39: r = Peticion(T(552) + u"." + S + T(553) + u".", 48, app); break;
    case 40: r = Peticion(T(554) + u" " + A1 + u" " + T(555) + u".", 48, T(556)); break;
    case 41: r = Peticion(T(557) + u" " + A1 + u" " + T(555) + u".", 48, T(556)); break;
    case 42: r = Peticion(T(558) + u" " + A1 + u" " + T(559) + u".", 48, T(556)); break;
    case 43: {
      const int32_t texto = a1 == kSinReemplazarImagenes ? 9403 : a1 == kSinReemplazarArchivos ? 9404 : 560;
      r = Peticion(T(texto) + u"." + S + T(561), 36, app);
      break;
    }
    case 44: r = Peticion(T(562) + u".", 16, app); break;
    case 45: {
      // The opening follows the kind of the packed document; a name of any
      // other kind starts directly with the name.
      const std::u16string tipo = Tipo_Documento(a1);
      std::u16string inicio;
      if (tipo == u"SIM") inicio = T(563) + u" ";
      else if (tipo == u"PAN" || tipo == u"WGD" || tipo == u"DEF") inicio = T(564) + u" ";
      r = Peticion(inicio + A1 + u" " + T(565) + u" " + A2, 64, T(566));
      break;
    }
    case 46: r = Peticion(T(567) + u".", 48, app); break;
    // A drawing the DXF import cannot use; the reason, when given, on a line of its own.
    case 47: r = Peticion(T(568) + u"." + (A1.empty() ? u"" : S + A1), 48, app); break;
    case 48: r = Peticion(T(569) + u".", 48, app); break;
    case 49: r = Peticion(T(570) + u".", 64, app); break;
    case 50: r = Peticion(T(571) + u"." + S + T(572) + u".", 48, app); break;
    case 51: r = Peticion(T(573) + u" " + A1 + u"." + S + T(574), 36, app); break;
    case 52: r = Peticion(T(575), 48, app); break;
    case 53: r = Peticion(T(576), 48, app); break;
    case 54: r = Peticion(T(577), 48, app); break;
    case 55: r = Peticion(T(578), 48, app); break;
    case 56: r = Peticion(T(579) + u" MsgFile.txt " + T(580) + S + T(581), 36, app); break;
    case 57: r = Peticion(T(582) + S + T(583), 48, app); break;
    case 58: r = Peticion(T(584) + S + T(583), 48, app); break;
    case 59: r = Peticion(T(585), 16, app); break;
    case 60: {
      const bool simbolo = Es_Uno(a3);
      r = Peticion(T(586) + S + T(587) + u" " + A1 + u" " + (simbolo ? T(588) : T(592)) + u" " + A2 + u"." + S +
                       (simbolo ? T(589) : T(593)) + S + T(590) + S + T(591),
                   36, app);
      break;
    }
    case 61: {
      const bool de32 = a1 == u"1";
      r = Peticion(T(604) + u" " + (de32 ? u"32" : u"16") + u" " + T(605) + u"." + S + T(606) + u" " +
                       (de32 ? u"16" : u"32") + u" " + T(605) + u"?",
                   36, app);
      break;
    }
    case 62: r = Peticion(T(596) + u".", 48, app); break;
    case 63: r = Peticion(T(597) + u" " + A1 + u" " + T(555) + u".", 48, T(598)); break;
    case 64: r = Peticion(T(599) + S + T(600), 48, T(601)); break;
    case 65: r = Peticion(T(602), 48, T(603)); break;
    case 66: r = Peticion(T(2923), 48, T(2924)); break;
    // A file of a kind the editor reads that could not be read, and one
    // read only in part (the reason as the second argument).
    case 67: r = Peticion(T(534) + u" " + A1 + u" " + T(3609), 48, app); break;
    case 68: r = Peticion(T(534) + u" " + A1 + u" " + T(3610) + u" " + A2 + u"." + S + T(3614), 48, app); break;
    // A save the page format refused (the reason as the argument), and a
    // widget page written without the widgets its format cannot hold.
    case 69: r = Peticion(T(537) + S + A1, 16, app); break;
    case 70: r = Peticion(T(534) + u" " + A1 + u" " + T(3640), 48, app); break;
    // An edit of the page grid that some selected entity cannot take (the row's name).
    case 71: r = Peticion(T(514) + u" " + A1 + u" " + T(3700), 16, T(516)); break;
    // The report of a DXF import (the composed report text) and a file that
    // could not be deleted (its path).
    case 72: r = Peticion(A1, 64, app); break;
    case 73: r = Peticion(T(3608) + u":" + S + A1, 48, app); break;
    // An image replacement whose name another file chosen for packing has.
    case 74: r = Peticion(T(597) + u" " + A1 + u" " + T(9400) + u".", 48, T(598)); break;
    case 75: r = Peticion(T(9401) + u" " + A1 + u" " + T(565) + u" " + A2 + u"." + S + T(9402) + u": " + A3 + u".", 48, app); break;
    default: break;  // no entry: empty prompt and title, style 0
  }
  Pon_Textos_Botones(r, base);
  return r;
}

px::MessageBoxRequest Compone_Mensaje_Dialogo(int16_t codigo, std::u16string_view a1, int16_t base) {
  const Compositor c{base};
  auto T = [&c](int32_t n) { return c.T(n); };
  const std::u16string app = c.Titulo_Aplicacion();
  const std::u16string S(kSalto);
  // The word of the list kind; nothing for a kind that is none of the three.
  auto singular = [&](bool con_png) -> std::u16string {
    if (a1 == u"1") return T(2903);
    if (a1 == u"2") return T(2904);
    if (con_png && a1 == u"3") return T(2925);
    return {};
  };
  px::MessageBoxRequest r;

  switch (codigo) {
    case 1:
      r = a1 == u"P" ? Peticion(T(2923), 48, T(2924)) : Peticion(T(2900), 48, T(2901));
      break;
    case 2: r = Peticion(T(2902) + u" " + singular(true) + u" " + T(2905) + u" 255.", 16, T(516)); break;
    case 3: r = Peticion(T(2906) + u" " + singular(true) + u" " + T(2907), 16, T(516)); break;
    case 4: {
      std::u16string plural;
      if (a1 == u"1") plural = T(2909);
      else if (a1 == u"2") plural = T(2910);
      else if (a1 == u"3") plural = T(2926);
      r = Peticion(T(2908) + S + T(2921) + u" " + plural + u" " + T(2911), 16, T(516));
      break;
    }
    case 5:
      r = a1 == u"3" ? Peticion(T(2929), 48, T(516))
                     : Peticion(T(2912) + u" " + singular(false) + u" " + T(2913), 48, T(516));
      break;
    case 6: r = Peticion(T(2914), 48, T(2915)); break;
    case 10: r = Peticion(T(2916) + S + T(2917) + S + T(2918), 36, app); break;
    case 11: r = Peticion(T(2919) + S + T(2920) + S + T(2918), 36, app); break;
    case 12: r = Peticion(T(2922) + u"." + S + T(2918), 36, app); break;
    case 13: r = Peticion(T(2927) + u" 12 " + T(2928) + u".", 48, app); break;
    default: break;
  }
  Pon_Textos_Botones(r, base);
  return r;
}

int32_t Muestra_Caja_Mensaje(const ContextoMensajes& ctx, px::MessageBoxRequest peticion) {
  return ctx.caja.show(peticion);
}

int32_t Muestra_Mensaje(const ContextoMensajes& ctx, int16_t codigo, std::u16string_view a1, std::u16string_view a2,
                        std::u16string_view a3) {
  return Muestra_Caja_Mensaje(ctx, Compone_Mensaje(codigo, a1, a2, a3, ctx.Base_Idioma, ctx.Ruta_Documento));
}

int32_t Muestra_Mensaje_Dialogo(const ContextoMensajes& ctx, int16_t codigo, std::u16string_view a1) {
  return Muestra_Caja_Mensaje(ctx, Compone_Mensaje_Dialogo(codigo, a1, ctx.Base_Idioma));
}

}  // namespace pic
