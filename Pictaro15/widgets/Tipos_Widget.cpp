// The drawing of each widget kind: the common frame (box and frame, content
// inside, the canvas left in XOR pen with the solid style) and the content of
// titles, statics, values, buttons, multi-statics, texts and lists.
#include <algorithm>
#include <cmath>
#include <optional>

#include "SysString.h"
#include "gdi/Bitmap.h"
#include "render/Numeros.h"
#include "widgets/Dibujo_Widgets.h"

namespace pic {
namespace {

using px::gdi::Canvas;

std::u16string texto_de(uint32_t h) { return px::sysstr_text(h); }

// The number a text field starts with, when it is a whole number of the
// signed 16-bit range (0 when it starts with none); nothing otherwise.
std::optional<int16_t> numero_de(std::u16string_view t) {
  // The value Valor_Numerico returns is kept only when it is a whole number from 0 to 32767; for
  // example, 12 gives 12, while 12.5, -1 and 40000 give nothing.
  const double v = Valor_Numerico(t);
  if (std::isnan(v) || v < 0 || v > 32767 || v != std::floor(v)) return std::nullopt;
  return static_cast<int16_t>(v);
}

// User text n in the page's language, in the control's character set.
std::u16string texto_usuario(const Contexto_Widgets& w, int32_t n) {
  // A missing user text draws as an empty one.
  const auto t = w.msgfile.tablas.Textos_Usuario.texto(w.pagina.Idioma_Pagina, n);
  return Convierte_Caracteres(w.tablas, t.value_or(u""), true);
}

// The margin that keeps a text 2 page units from the widget's outer edge.
int16_t margen_texto(const Registro_Widget& r, const Limites_Widget& l) {
  return satura<int16_t>(static_cast<double>(int64_t{r.X} + 2 - l.U1.X));
}

// The common frame around the content. `contenido` runs only when the inner
// rectangle is not empty.
template <typename F>
void marco_comun(const Contexto_Widgets& w, const Registro_Widget& r, int32_t marco, Canvas& c, F&& contenido) {
  // A widget whose two sizes are both 0 draws nothing, not even its frame; a widget with only one
  // size at 0 still draws.
  if (r.SX == 0 && r.SY == 0) return;
  c.SetDrawStyle(px::gdi::vbInsideSolid);
  c.SetDrawMode(px::gdi::R2_COPYPEN);
  Limites_Widget l = Limites_Registro(r, w.ctx.vista.Factor_Zoom);
  Dibuja_Marco_Widget(w, static_cast<uint32_t>(r.BColor), marco, r.Transp != 0, l, c);
  if (l.P2.X >= l.P1.X && l.P2.Y >= l.P1.Y) contenido(l);
  // Resets Error_Carga after the content, so a failed load does not carry over to the next widget
  // drawn.
  w.Error_Carga = false;
  c.SetDrawMode(px::gdi::R2_XORPEN);
  c.SetDrawStyle(px::gdi::vbSolid);
}

// The scratch canvas of the inner rectangle, cut where nothing of it can show
// (beyond the canvas's right and bottom edges); none when even that is
// beyond what a bitmap may hold.
std::optional<std::pair<int32_t, int32_t>> tamano_auxiliar(const Limites_Widget& l, const Canvas& c) {
  // For example, a rectangle from P1.X 100 to P2.X 5000 on a canvas whose right edge is 800 gets a
  // width of 701. A rectangle lying wholly past the edge still gets width 1.
  const int64_t derecha = static_cast<int64_t>(std::ceil(c.ScaleLeft())) + c.Width();
  const int64_t abajo = static_cast<int64_t>(std::ceil(c.ScaleTop())) + c.Height();
  const int64_t a = std::max<int64_t>(1, std::min<int64_t>(int64_t{l.P2.X}, derecha) - l.P1.X + 1);
  const int64_t b = std::max<int64_t>(1, std::min<int64_t>(int64_t{l.P2.Y}, abajo) - l.P1.Y + 1);
  // When a side would exceed 32767 or the area would exceed kMaxPixels, no scratch canvas is made
  // and the caller draws nothing.
  if (a > 32767 || b > 32767 || a * b > px::gdi::Bitmap::kMaxPixels) return std::nullopt;
  return std::pair{static_cast<int32_t>(a), static_cast<int32_t>(b)};
}

void simbolo(const Contexto_Widgets& w, int32_t n, const Limites_Widget& l, Canvas& c) {
  // Loads the symbol first; a failed load sets Error_Carga and the symbol is skipped.
  Carga_Simbolo_Widget(w, n, u"", 0);
  if (w.Error_Carga) return;
  const auto t = tamano_auxiliar(l, c);
  if (!t) return;
  Canvas aux(t->first, t->second);
  Dibuja_Simbolo_Widget(w, aux, c, l.P1);
}

void imagen(const Contexto_Widgets& w, std::u16string_view nombre, const Limites_Widget& l, Canvas& c) {
  // Uses the full inner size, not cut to the canvas as for symbols, saturated to int32.
  const int64_t a = int64_t{l.P2.X} - l.P1.X + 1, b = int64_t{l.P2.Y} - l.P1.Y + 1;
  Dibuja_Imagen_Widget(w, sat32(a), sat32(b), c, l.P1, nombre);
}

void texto(const Contexto_Widgets& w, int32_t alin, int32_t color, int32_t tam, std::u16string t,
           const Limites_Widget& l, Canvas& c, int16_t margen) {
  Punto32 P1 = l.P1;
  Pinta_Texto_CNC(w, alin, static_cast<uint32_t>(color), tam, std::move(t), P1, l.P2, c, margen);
}

// Element `estado` (0..9) of a ";" list: found only when a ";" follows it,
// except the tenth, which runs to the end.
std::optional<std::u16string_view> elemento(std::u16string_view lista, int32_t estado) {
  // For example, with "a;b;c;" an estado of 1 gives "b", while 3 gives nothing because no fourth
  // ";" follows. An estado of 9 gives whatever follows the ninth ";", even if that is empty.
  if (estado < 0 || estado > 9) return std::nullopt;
  size_t ini = 0;
  for (int32_t i = 0; i <= 9; ++i) {
    if (i == 9) return lista.substr(ini);
    const size_t sep = lista.find(u';', ini);
    if (sep == std::u16string_view::npos) return std::nullopt;
    if (i == estado) return lista.substr(ini, sep - ini);
    ini = sep + 1;
  }
  return std::nullopt;
}

}  // namespace

// Builds the sample a value widget shows: entero characters of integer part, then, for formats 7
// to 15, a point and decimal more characters. Formats 8 and 12 count upward, formats above 14
// alternate 1 and 0 in the integer part, and other formats use zeros. For example, format 8 with
// entero 3 and decimal 2 gives "123.12", and format 7 gives "000.00". Format 0 or below gives "0".
std::u16string Muestra_Valor(int32_t formato, int32_t entero, int32_t decimal) {
  constexpr size_t kMaximo = 256;
  if (formato <= 0) return u"0";
  std::u16string s;
  auto decimal_de = [](int64_t v) {
    std::u16string d;
    for (const char ch : std::to_string(v)) d += static_cast<char16_t>(ch);
    return d;
  };
  while (static_cast<int64_t>(s.size()) < entero && s.size() < kMaximo) {
    if (formato > 14) {
      const int64_t ultimo = s.empty() ? 0 : s.back() - u'0';
      s += decimal_de(ultimo ^ 1);
    } else if (formato == 8 || formato == 12) {
      s += decimal_de(static_cast<int64_t>(s.size()) + 1);
    } else {
      s += u'0';
    }
  }
  if (formato >= 7 && formato <= 15 && s.size() < kMaximo) {
    s += u'.';
    const int64_t fin = int64_t{entero} + decimal + 1;
    while (static_cast<int64_t>(s.size()) < fin && s.size() < kMaximo) {
      if (formato == 8 || formato == 12) s += decimal_de(static_cast<int64_t>(s.size()) - entero);
      else s += u'0';
    }
  }
  // A number appended just below the cap can carry the length past 256, so the result is cut back
  // to the cap.
  if (s.size() > kMaximo) s.resize(kMaximo);
  return s;
}

// Draws only for user text numbers 1 to 255. The text is drawn twice: first in ColorSombra shifted
// by OffsetX and OffsetY, each replaced by the font size clamped to 1 to 3 when it is 0, then in
// FColor on top.
void Dibuja_Titulo(const Contexto_Widgets& w, const Registro_Widget& r, Canvas& c) {
  marco_comun(w, r, r.Marco, c, [&](const Limites_Widget& l) {
    const auto n = numero_de(texto_de(r.NTexto));
    if (!n || *n == 0 || *n > 255) return;
    const std::u16string t = texto_usuario(w, *n);
    const int32_t tam = std::clamp(r.Font, 1, 3);
    const int64_t dx = r.OffsetX != 0 ? r.OffsetX : tam, dy = r.OffsetY != 0 ? r.OffsetY : tam;
    Limites_Widget sombra = l;
    sombra.P1 = {sat32(l.P1.X + dx), sat32(l.P1.Y + dy)};
    sombra.P2 = {sat32(l.P2.X + dx), sat32(l.P2.Y + dy)};
    texto(w, 2, r.ColorSombra, r.Font, t, sombra, c, 0);
    texto(w, 2, r.FColor, r.Font, t, l, c, 0);
  });
}

// Grafico 2 draws the image named by NImagen. Otherwise NTexto gives a number: Grafico 1 draws
// that symbol, 0 included, and any other Grafico draws user text 1 to 255.
void Dibuja_Estatico(const Contexto_Widgets& w, const Registro_Widget& r, Canvas& c) {
  marco_comun(w, r, r.Marco, c, [&](const Limites_Widget& l) {
    if (r.Grafico == 2) {
      imagen(w, texto_de(r.NImagen), l, c);
      return;
    }
    const auto n = numero_de(texto_de(r.NTexto));
    if (!n || *n > 255) return;
    if (r.Grafico == 1) {
      simbolo(w, *n, l, c);
    } else if (*n != 0) {
      texto(w, r.Align, r.FColor, r.Font, texto_usuario(w, *n), l, c, margen_texto(r, l));
    }
  });
}

void Dibuja_Valor(const Contexto_Widgets& w, const Registro_Widget& r, Canvas& c) {
  marco_comun(w, r, r.Marco, c, [&](const Limites_Widget& l) {
    texto(w, r.Align, r.FColor, r.Font, Muestra_Valor(r.Formato, r.FormatoEntero, r.FormatoDecimal), l, c,
          margen_texto(r, l));
  });
}

// Estado chooses the On or Off text, image and colour, and a pressed button uses frame 6 instead
// of Marco. Text always draws with alignment 2 and size 1, whatever Align and Font hold.
void Dibuja_Boton(const Contexto_Widgets& w, const Registro_Widget& r, Canvas& c) {
  const bool pulsado = r.Estado != 0;
  const auto n = numero_de(texto_de(pulsado ? r.NTextoOn : r.NTexto));
  const uint32_t nombre = pulsado ? r.NImagenOn : r.NImagen;
  const int32_t color = pulsado ? r.FColorAct : r.FColor;
  marco_comun(w, r, pulsado ? 6 : r.Marco, c, [&](const Limites_Widget& l) {
    if (r.Grafico == 2) {
      imagen(w, texto_de(nombre), l, c);
      return;
    }
    if (!n || *n < 1 || *n > 255) return;
    if (r.Grafico == 1) simbolo(w, *n, l, c);
    else texto(w, 2, color, 1, texto_usuario(w, *n), l, c, 0);
  });
}

// Button boxes, windows and text editors draw only the common frame.
void Dibuja_Caja(const Contexto_Widgets& w, const Registro_Widget& r, Canvas& c) {
  marco_comun(w, r, r.Marco, c, [](const Limites_Widget&) {});
}

// Estado picks an element of the ";" list in NImagen or NTexto, falling back to the whole text
// when no element is found; for example, "3;5;" with Estado 1 gives "5". Image names longer than
// 16 code units are not drawn.
void Dibuja_Multiestatico(const Contexto_Widgets& w, const Registro_Widget& r, Canvas& c) {
  marco_comun(w, r, r.Marco, c, [&](const Limites_Widget& l) {
    if (r.Grafico == 2) {
      const std::u16string lista = texto_de(r.NImagen);
      const std::u16string_view nombre = elemento(lista, r.Estado).value_or(lista);
      if (nombre.size() <= 16) imagen(w, nombre, l, c);
      return;
    }
    const std::u16string lista = texto_de(r.NTexto);
    const auto n = numero_de(elemento(lista, r.Estado).value_or(lista));
    if (!n || *n < 1 || *n > 255) return;
    if (r.Grafico == 1) simbolo(w, *n, l, c);
    else texto(w, r.Align, r.FColor, r.Font, texto_usuario(w, *n), l, c, margen_texto(r, l));
  });
}

void Dibuja_Widget_Texto(const Contexto_Widgets& w, const Registro_Widget& r, Canvas& c) {
  marco_comun(w, r, r.Marco, c, [&](const Limites_Widget& l) {
    texto(w, r.Align, r.FColor, r.Font, u"Un texto", l, c, margen_texto(r, l));
  });
}

// Draws one sample row per 20 units of SY, so SY 70 gives 3 rows. k converts units to canvas
// pixels (P height over U height), and row f starts (f - 1) * 20 + 2 units below the top. The
// third row is highlighted with a filled ColorSombra box spanning units 40 to 60 and FColorAct
// text.
void Dibuja_Lista(const Contexto_Widgets& w, const Registro_Widget& r, Canvas& c) {
  marco_comun(w, r, r.Marco, c, [&](const Limites_Widget& l) {
    const int64_t filas = r.SY / 20;
    if (filas <= 0) return;
    const int64_t alto_u = int64_t{l.U2.Y} - l.U1.Y;
    if (alto_u == 0) return;
    const double k = static_cast<double>(int64_t{l.P2.Y} - l.P1.Y) / static_cast<double>(alto_u);
    const double T = l.P1.Y;
    const int64_t paso = r16(16.0 / w.ctx.vista.Factor_Zoom.Y);
    // Rows above the canvas's visible top are passed over, rows below its bottom end the loop.
    const double arriba = c.ScaleTop(), abajo = c.ScaleTop() + c.ScaleHeight();
    int64_t primera = 1;
    // Starts at a row whose top lies above the visible top, never before row 1, so a row cut by
    // that edge is still drawn.
    if (k > 0 && arriba > T) primera = std::max<int64_t>(1, static_cast<int64_t>(std::floor(((arriba - T) / k - 18) / 20)));
    for (int64_t f = primera; f <= filas; ++f) {
      const int32_t top = r32((static_cast<double>(f - 1) * 20 + 2) * k + T);
      // The loop ends at the visible bottom only when k is positive, since only then do row tops
      // grow with f.
      if (k > 0 && top > abajo) break;
      const int32_t bottom = sat32(int64_t{top} + paso - 1);
      int32_t color = r.FColor;
      if (f == 3) {
        const int64_t y1 = r32(40 * k + T), y2 = std::min<int64_t>(int64_t{r32(60 * k + T)} - 1, l.P2.Y);
        c.Line(l.P1.X, static_cast<double>(y1), l.P2.X, static_cast<double>(y2),
               static_cast<px::gdi::COLORREF>(static_cast<uint32_t>(r.ColorSombra) & 0xFFFFFFu),
               px::gdi::LineForm::FilledBox);
        color = r.FColorAct;
      }
      Limites_Widget fila = l;
      fila.P1.Y = top;
      fila.P2.Y = bottom;
      texto(w, 0, color, 1, u"Item", fila, c, 2);
    }
  });
}

// Any kind not listed in the cases draws nothing.
void Dibuja_Widget(const Contexto_Widgets& w, const Registro_Widget& r, Canvas& c) {
  switch (r.Tipo) {
    case W_TITULO: Dibuja_Titulo(w, r, c); break;
    case W_ESTATICO: Dibuja_Estatico(w, r, c); break;
    case W_VALOR: Dibuja_Valor(w, r, c); break;
    case W_BOTON: Dibuja_Boton(w, r, c); break;
    case W_CAJA_BOTONES:
    case W_VENTANA:
    case W_EDITOR_TEXTO: Dibuja_Caja(w, r, c); break;
    case W_MULTIESTATICO: Dibuja_Multiestatico(w, r, c); break;
    case W_BARRA_LEDS: Dibuja_Barra_Leds(w, r, c); break;
    case W_TEXTO: Dibuja_Widget_Texto(w, r, c); break;
    case W_LISTA: Dibuja_Lista(w, r, c); break;
    default: break;
  }
}

}  // namespace pic
