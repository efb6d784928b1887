/*
 * Encodes UTF-16 text into a Cadena_CNC of at most 256 code slots, measures it and places it.
 * Units up to 255 go in as one code each. Larger units go as low byte then high byte inside a run
 * opened by kCadenaInicioUnicode and closed by 0 and kCadenaFinUnicode, and a final 0 ends the
 * string. Cell sizes start from the text size and are replaced by the measured average only when a
 * CJK character is found. Dibuja_Texto encodes the text, records its extent in
 * vista.Extension_Texto and passes the codes to the entry that vista.Fuente supplies, with colours
 * turned into palette indices.
 */
#include "render/Texto_CNC.h"

#include <algorithm>
#include <cstring>

#include "render/Numeros.h"

namespace pic {
namespace {

constexpr int kSlots = 256;

bool es_cjk(char16_t c) { return c >= 0x4E00 && c <= 0x9FA5; }

// Steps 1 to 3 of both writers; returns whether a CJK character was encoded.
bool codifica(Cadena_CNC& cadena, std::u16string& texto) {
  std::memset(&cadena, 0, sizeof cadena);
  // The text is cut first to 256 units, then to the units that fit, leaving the caller's string
  // holding exactly what was encoded.
  if (texto.size() > kSlots) texto.resize(kSlots);
  int j = 0;
  bool abierta = false;
  bool cjk = false;
  size_t usados = 0;
  auto pon = [&](int v) { cadena.Codigos[j++] = static_cast<int16_t>(v); };
  for (; usados < texto.size(); ++usados) {
    const char16_t c = texto[usados];
    if (c > 255) {
      // The unit itself, opening the run if needed, then room to close it and end.
      const int necesita = (abierta ? 0 : 1) + 2 + 2 + 1;
      if (j + necesita > kSlots) break;
      if (!abierta) {
        pon(kCadenaInicioUnicode);
        abierta = true;
      }
      if (es_cjk(c)) cjk = true;
      pon(c & 0xFF);
      pon(c >> 8);
    } else {
      // A byte unit needs its own slot and the final 0, plus two slots to close a run that is
      // open.
      const int necesita = (abierta ? 2 : 0) + 1 + 1;
      if (j + necesita > kSlots) break;
      if (abierta) {
        pon(0);
        pon(kCadenaFinUnicode);
        abierta = false;
      }
      pon(c);
    }
  }
  texto.resize(usados);
  if (abierta) {
    pon(0);
    pon(kCadenaFinUnicode);
  }
  pon(0);
  cadena.Longitud = static_cast<int16_t>(j);
  return cjk;
}

int32_t ancho_texto(std::u16string_view texto, int32_t& alto_celda) {
  int32_t ancho = 0;
  for (char16_t c : texto) {
    // Each wide unit counts 16 and sets the cell height to 16; each byte unit counts 8. Without
    // wide units, alto_celda is left unchanged.
    if (c > 255) {
      ancho += 16;
      alto_celda = 16;
    } else {
      ancho += 8;
    }
  }
  return ancho;
}

}  // namespace

void Ancho_Medio_Caracter(std::u16string_view texto, int32_t& alto_celda, float& ancho_medio) {
  if (texto.empty()) return;
  const int32_t suma = ancho_texto(texto, alto_celda);
  ancho_medio = static_cast<float>(suma) / static_cast<float>(texto.size());
}

void Codifica_Cadena_CNC(Cadena_CNC& cadena, std::u16string& texto, int32_t& alto_celda, float& ancho_celda) {
  if (codifica(cadena, texto)) Ancho_Medio_Caracter(texto, alto_celda, ancho_celda);
}

void Posicion_Texto_Alineado(std::u16string_view texto, int32_t& alto_celda, int32_t& ancho_celda, int32_t& x,
                             int32_t izquierda, int32_t derecha, int32_t alineacion, int16_t margen,
                             const Factor& zoom) {
  if (texto.empty()) return;
  const int32_t ancho = ancho_texto(texto, alto_celda);
  const double f = zoom.X;
  // Alignment 0 is left plus margin, 1 is right minus margin and text width, and 2 is centred;
  // margin and width are divided by the zoom. Centred with edges 0 and 99, width 40 and factor 1
  // gives (99 - 0 - 40 + 1) / 2 = 30. Any other value leaves x alone.
  switch (alineacion) {
    case 0:
      x = izquierda + r16(margen / f);
      break;
    case 1:
      x = derecha - r16(margen / f) - r16(ancho / f);
      break;
    case 2:
      x = r32((static_cast<double>(derecha) - izquierda - r16(ancho / f) + 1) / 2 + izquierda);
      break;
    default:
      break;
  }
  ancho_celda = r32(static_cast<double>(ancho) / static_cast<double>(texto.size()));
}

void Codifica_Cadena_CNC_Alineada(Cadena_CNC& cadena, std::u16string& texto, int32_t& alto_celda,
                                  int32_t& ancho_celda, int32_t& x, int32_t izquierda, int32_t derecha,
                                  int32_t alineacion, int16_t margen, const Factor& zoom) {
  if (codifica(cadena, texto))
    Posicion_Texto_Alineado(texto, alto_celda, ancho_celda, x, izquierda, derecha, alineacion, margen, zoom);
}

int32_t Indice_Color(const std::array<uint32_t, 32>& paleta, uint32_t color) {
  for (int32_t i = 0; i < 32; ++i)
    if (paleta[static_cast<size_t>(i)] == color) return i;
  return 0;
}

namespace {

struct Medida {
  Cadena_CNC cadena;
  std::u16string copia;
  int32_t alto;
  float ancho;
};

Medida codifica_para_dibujo(std::u16string_view texto, int16_t tamano) {
  // Sizes outside 0..2 fall back to 0. Size s gives cells 16(s+1) high and 8(s+1) wide, so size 1
  // is 32 by 16, unless a CJK text overrides them with 16 and its average width.
  if (tamano < 0 || tamano > 2) tamano = 0;
  Medida m{};
  m.alto = (tamano + 1) * 16;
  m.ancho = static_cast<float>((tamano + 1) * 8);
  m.copia = std::u16string(texto);
  Codifica_Cadena_CNC(m.cadena, m.copia, m.alto, m.ancho);
  return m;
}

}  // namespace

void Mide_Texto(Estado_Vista& vista, std::u16string_view texto, int16_t tamano) {
  if (texto.empty()) return;
  const Medida m = codifica_para_dibujo(texto, tamano);
  const double n = static_cast<double>(m.copia.size());
  // The measured extent is the width per character times the encoded count, then both width and
  // height are divided by the zoom factors.
  vista.Extension_Texto.Ancho = r32(static_cast<double>(m.ancho) * n / vista.Factor_Zoom.X);
  vista.Extension_Texto.Alto = r32(static_cast<double>(m.alto) / vista.Factor_Zoom.Y);
}

}  // namespace pic

#include "render/Contexto.h"
#include "render/Fuente_CNC.h"

namespace pic {

void Dibuja_Texto(Contexto_Dibujo& ctx, std::u16string_view texto, int16_t tamano, bool solo_medir, Lienzo* lienzo,
                  int32_t x, int32_t y, uint32_t color) {
  if (texto.empty()) return;
  if (solo_medir) {
    Mide_Texto(ctx.vista, texto, tamano);
    return;
  }
  Lienzo* l = lienzo ? lienzo : ctx.PicPAN;
  if (tamano < 0 || tamano > 2) tamano = 0;
  Medida m = codifica_para_dibujo(texto, tamano);
  const double n = static_cast<double>(m.copia.size());
  Extension& ext = ctx.vista.Extension_Texto;
  // Drawing stores the extent unscaled, before the checks below, so it is filled even when nothing
  // is drawn.
  ext.Ancho = r32(static_cast<double>(m.ancho) * n);
  ext.Alto = m.alto;
  const int32_t w = r16(m.ancho / ctx.vista.Factor_Zoom.X);
  const int32_t h = r16(m.alto / ctx.vista.Factor_Zoom.Y);
  // With no lienzo, no font source or no entry, nothing is drawn.
  if (!l || !ctx.vista.Fuente) return;
  const PintarString3715_Fn pinta = ctx.vista.Fuente->Entrada();
  if (!pinta) return;
  const auto& pal = ctx.paleta();
  // The size goes as 1 to 3, the background index comes from the PAN page colour, and the position
  // is given relative to the scale origin.
  pinta(&l->c.hDC(), &m.cadena, tamano + 1, Indice_Color(pal, color), -1,
        Indice_Color(pal, ctx.modelo.Registro_Pagina_PAN.Color_Fondo), r32(x - l->c.ScaleLeft()),
        r32(y - l->c.ScaleTop()), ext.Ancho, ext.Alto, 1, satura<int32_t>(static_cast<double>(w) * n), h,
        ctx.servicios.ajustes->Modo_Colores());
}

}  // namespace pic
