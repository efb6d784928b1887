// Widget content: CNC texts, symbols and images of the page folder.
#include <algorithm>
#include <vector>

#include "Cp1252.h"
#include "Simbolo_Vacio.h"
#include "gdi/Argb.h"
#include "render/Dibujo.h"
#include "render/Fuente_CNC.h"
#include "render/Numeros.h"
#include "render/Texto_CNC.h"
#include "widgets/Dibujo_Widgets.h"

namespace pic {
namespace {

// Message numbers passed to `Muestra_Mensaje` by `Dibuja_Imagen_Widget`.
constexpr int16_t kMensajeImagenGrande = 65;
constexpr int16_t kMensajeNombreImagen = 66;

}  // namespace

// Joins with '/' unless the folder already ends in a separator. For example, "pag" and "a.bmp"
// give "pag/a.bmp", while "pag\\" gives "pag\\a.bmp".
std::filesystem::path Ruta_En_Carpeta(const std::filesystem::path& carpeta, std::u16string_view nombre) {
  std::string r = carpeta.string();
  if (r.empty() || (r.back() != '/' && r.back() != '\\')) r += '/';
  r += px::utf16_to_utf8(nombre);
  return std::filesystem::path(r);
}

// Alignment 0 places the text at the margin from `P1.X`, 1 places it at the margin from `P2.X`,
// and 2 centres it; any other value starts at 0. For example, centring 5 cells of width 8 between
// `P1.X` 0 and `P2.X` 99 gives x = (99 - 40 + 1) / 2 = 30.
void Pinta_Texto_CNC(const Contexto_Widgets& w, int32_t alineacion, uint32_t color, int32_t tamano,
                     std::u16string texto, Punto32& P1, Punto32 P2, px::gdi::Canvas& c, int16_t margen) {
  if (texto.empty()) return;
  const Factor& f = w.ctx.vista.Factor_Zoom;
  // The font library holds the size to 1..3 itself; the cells and the bitmap follow it.
  const int32_t tam = std::clamp(tamano, 1, 3);
  int32_t h = 16 * tam, cw_font = 8 * tam;
  int64_t n = static_cast<int64_t>(texto.size());
  const int64_t cw = r32(cw_font / f.X);
  int32_t x = 0;
  switch (alineacion) {
    case 0: x = sat32(int64_t{r16(margen / f.X)} + P1.X); break;
    case 1: x = sat32(int64_t{P2.X} - r16(margen / f.X) - cw * n); break;
    case 2: x = r32((static_cast<double>(P2.X) - P1.X - static_cast<double>(cw * n) + 1) / 2 + P1.X); break;
    default: x = 0; break;
  }
  Cadena_CNC cadena{};
  Codifica_Cadena_CNC_Alineada(cadena, texto, h, cw_font, x, P1.X, P2.X, alineacion, margen, f);
  n = static_cast<int64_t>(texto.size());
  const int32_t alto = r32(h / f.Y);
  // The vertically centred top is written back into the caller's `P1`. For example, with `P1.Y` 0,
  // `P2.Y` 49 and a height of 16, the result is 17.
  P1.Y = r32((static_cast<double>(P2.Y) - P1.Y - alto + 1) / 2 + P1.Y);
  // When no font or entry point is available, nothing is drawn, but `P1.Y` has already been
  // updated.
  if (!w.ctx.vista.Fuente) return;
  const PintarString3715_Fn pinta = w.ctx.vista.Fuente->Entrada();
  if (!pinta) return;
  const auto& pal = w.ctx.paleta();
  const int32_t modo = w.ctx.servicios.ajustes ? w.ctx.servicios.ajustes->Modo_Colores() : 0;
  // Colours are passed as palette indices and positions relative to the canvas's scale origin.
  pinta(&c.hDC(), &cadena, tam, Indice_Color(pal, color & 0xFFFFFFu), -1,
        Indice_Color(pal, static_cast<uint32_t>(c.BackColor())), r32(x - c.ScaleLeft()), r32(P1.Y - c.ScaleTop()),
        sat32(int64_t{cw_font} * n), h, 1, sat32(int64_t{r32(cw_font / f.X)} * n), alto, modo);
}

// Every failure sets `Error_Carga` and returns without decoding: a number outside 0..999, a
// missing file, or a file that is blank or cannot be checked. An empty folder means the working
// path.
void Carga_Simbolo_Widget(const Contexto_Widgets& w, int32_t numero, std::u16string_view carpeta,
                          int32_t proposito) {
  if (numero < 0 || numero > 999) {
    w.Error_Carga = true;
    return;
  }
  const std::filesystem::path base =
      carpeta.empty() ? w.Ruta_Trabajo : std::filesystem::path(px::utf16_to_utf8(carpeta));
  const auto archivo =
      Busca_Archivo_Pagina(Ruta_En_Carpeta(base, Nombre_Simbolo(numero)), w.memoria ? &w.memoria->indice : nullptr);
  if (!archivo) {
    w.Error_Carga = true;
    return;
  }
  // An empty optional (the check could not be done) counts as a failure, just like a blank file.
  const std::optional<bool> blanco = Archivo_En_Blanco_Por_Partes(*archivo);
  if (!blanco || *blanco) {
    w.Error_Carga = true;
    return;
  }
  std::u16string camino = px::utf8_to_utf16(archivo->string());
  // A picker's preview reads without effects: no name check, no new
  // messages, the colour mode and the palette kept.
  w.documentos.Decodifica_Archivo(camino, proposito == 0 ? kLecturaSimboloWidget : kLecturaSimboloVistaPrevia,
                                  proposito != 0);
}

// The checks run in this order, so an image that is too large and also badly named returns 1. The
// name limits are 12 characters and no ';'.
int32_t Comprueba_Imagen(int32_t ancho, int32_t alto, std::u16string_view nombre) {
  if (ancho > 640 || alto > 432) return 1;
  if (nombre.size() > 12) return 2;
  if (nombre.find(u';') != std::u16string_view::npos) return 3;
  return 0;
}

// The canvas area under `P1`, sized to the auxiliary canvas, is copied out, the symbol is drawn
// over it and the result is copied back. The symbol therefore lands on what is already drawn
// there.
void Dibuja_Simbolo_Widget(const Contexto_Widgets& w, px::gdi::Canvas& auxiliar, px::gdi::Canvas& c, Punto32 P1) {
  const int32_t cx = auxiliar.Width(), cy = auxiliar.Height();
  const int32_t x = r32(P1.X - c.ScaleLeft()), y = r32(P1.Y - c.ScaleTop());
  auxiliar.hDC().BitBlt(0, 0, cx, cy, &c.hDC(), x, y, px::gdi::SRCCOPY);
  Lienzo lienzo{auxiliar, Clase_Lienzo::Otro};
  auxiliar.SetDrawMode(px::gdi::R2_COPYPEN);
  Dibuja_Simbolo(w.ctx, 1, lienzo);
  c.hDC().BitBlt(x, y, cx, cy, &auxiliar.hDC(), 0, 0, px::gdi::SRCCOPY);
}

void Dibuja_Imagen_Widget(const Contexto_Widgets& w, int32_t ancho, int32_t alto, px::gdi::Canvas& c, Punto32 P1,
                          std::u16string_view nombre) {
  // A name shorter than its four-character extension leaves nothing to check.
  if (nombre.size() < 4) return;
  // Only files of the page folder itself.
  if (nombre.find_first_of(u"/\\") != std::u16string_view::npos) return;
  // Both a non-positive width and a non-positive height mean there is nothing to draw.
  if (ancho <= 0 || alto <= 0) return;
  const auto archivo =
      Busca_Archivo_Pagina(Ruta_En_Carpeta(w.Ruta_Trabajo, nombre), w.memoria ? &w.memoria->indice : nullptr);
  if (!archivo) return;
  const std::unique_ptr<px::OpenImage> imagen = w.imagenes.Open(*archivo);
  if (!imagen) return;
  // The extension is cut off before the name check, so "logo.bmp" is checked as "logo". Only codes
  // 1 and 2 stop the drawing.
  const int32_t comprobacion = Comprueba_Imagen(imagen->Width(), imagen->Height(), nombre.substr(0, nombre.size() - 4));
  if (comprobacion == 1 || comprobacion == 2) {
    // Reported once per image and document, not at every redraw.
    bool muestra = true;
    // Without a memory object, the message is shown on every redraw.
    if (Memoria_Dibujo_Widgets* m = w.memoria) {
      // A change of document clears the warned set, so the same image is reported again in the new
      // document.
      if (m->documento != w.mensajes.Ruta_Documento) {
        m->documento = std::u16string(w.mensajes.Ruta_Documento);
        m->imagenes_avisadas.clear();
      }
      // `insert` returns false in `second` when this file was already reported.
      muestra = m->imagenes_avisadas.insert(*archivo).second;
    }
    if (muestra) Muestra_Mensaje(w.mensajes, comprobacion == 1 ? kMensajeImagenGrande : kMensajeNombreImagen);
    return;
  }
  std::vector<uint32_t> pixeles;
  if (!imagen->Pixels(pixeles)) return;
  // The pixel buffer must hold exactly width × height entries before it is used.
  if (pixeles.size() != static_cast<size_t>(imagen->Width()) * static_cast<size_t>(imagen->Height())) return;
  const Factor& f = w.ctx.vista.Factor_Zoom;
  const px::gdi::ArgbView vista{pixeles.data(), imagen->Width(), imagen->Height()};
  px::gdi::StretchArgb(c.hDC(), r32(P1.X - c.ScaleLeft()), r32(P1.Y - c.ScaleTop()), ancho, alto, vista, 0, 0,
                       r32(f.X * static_cast<double>(ancho)), r32(f.Y * static_cast<double>(alto)));
}

}  // namespace pic
