/*
 * Lays out and paints the colour palette used with the PAN property grid, and writes a picked
 * colour into a grid row. Palette geometry is worked out in twips and converted to pixels, eight
 * cells to a column, and Color_Celda maps a cell to its control-palette colour.
 * Escribe_Celda_Paleta finds the target row either in the WGD grid or among PAN rows 1 to 3. The
 * draw handlers paint colour swatches from values kept in row tags, decoded by Lee_Info_Propiedad
 * and color_de_texto. The VProp handlers show, hide or toggle the palette as focus, clicks and
 * selection change.
 */
#include "properties/Paleta_PAN.h"

#include <array>
#include <cmath>
#include <exception>
#include <optional>

#include "NombresValores.h"
#include "PaletaCNC.h"
#include "TextosRecurso.h"
#include "Valores_Rejilla.h"

namespace pic {

namespace {

using zkprop::CPropertyRef;
using zkprop::Variant;

// Fifteen twips make one pixel, so 255 twips give a 17-pixel cell side.
constexpr int32_t kTwips = 15;

// Twips to pixels, halves to even.
int32_t pixeles(int32_t twips) { return static_cast<int32_t>(std::nearbyint(static_cast<double>(twips) / kTwips)); }

// Cell i in twips: x = 60 + 300 × column, y = 60 + 270 × row, 255 on a side.
px::gdi::Point origen_celda_twips(int32_t i) { return {60 + 300 * (i / 8), 60 + 270 * (i % 8)}; }


// A whole colour value written in decimal digits; nothing for any other text.
std::optional<uint32_t> color_de_texto(std::u16string_view t) {
  // Accepts one to ten decimal digits only, with no sign or spaces. Ten digits cannot overflow the
  // 64-bit accumulator, and anything above 0xFFFFFFFF is refused.
  if (t.empty() || t.size() > 10) return std::nullopt;
  uint64_t n = 0;
  for (const char16_t c : t) {
    if (c < u'0' || c > u'9') return std::nullopt;
    n = n * 10 + static_cast<uint64_t>(c - u'0');
  }
  if (n > 0xFFFFFFFFu) return std::nullopt;
  return static_cast<uint32_t>(n);
}

}  // namespace

// Wide enough for two columns of cells (16 colours) or four (32). The fourth column starts at 960
// twips, which is 64 pixels, and ends at 81.
int32_t Ancho_Paleta(int16_t modo_colores) { return modo_colores == 0 ? 44 : 84; }

std::u16string Texto_Colores_Paleta(int16_t modo_colores, int16_t base_idioma) {
  return (modo_colores == 0 ? u"16 " : u"32 ") + Texto_Recurso(925, base_idioma);
}

// Cells run down columns of eight. Cell 9 is column 1, row 1, at 360 by 330 twips, which gives the
// pixel rectangle 24, 22 to 41, 39.
px::gdi::Rect Celda_Paleta(int32_t i) {
  const auto o = origen_celda_twips(i);
  const int32_t x = pixeles(o.x), y = pixeles(o.y), lado = pixeles(255);
  return {x, y, x + lado, y + lado};
}

// The selector sits 10 twips above and to the left of its cell; for cell 9, 350 by 320 twips round
// to 23, 21.
px::gdi::Point Posicion_Selector(int32_t i) {
  const auto o = origen_celda_twips(i);
  return {pixeles(o.x - 10), pixeles(o.y - 10)};
}

// An index outside the palette gives colour 0.
uint32_t Color_Celda(int32_t i) {
  return i >= 0 && i < kCeldas_Paleta ? px::kPaletaControl[static_cast<size_t>(i)] : 0;
}

// Returns the text after the first "--" of the row's tag; a null row, or a tag without that mark,
// gives the empty text. Entity rows of the PAN grid carry tags of the form type, "--", merged raw
// value, so the part read here is that value.
std::u16string Lee_Info_Propiedad(const CPropertyRef& property) {
  if (!property) return {};
  const std::u16string tag = texto(property->Tag());
  const auto p = tag.find(u"--");
  return p == std::u16string::npos ? std::u16string() : tag.substr(p + 2);
}

bool Es_Clave_Color_WGD(std::u16string_view clave) {
  static constexpr std::array<std::u16string_view, 16> kClaves = {
      u"BColor",       u"BColorAct",    u"Color 1",      u"Color 2",     u"Color 3",     u"Color 4",
      u"Color Cursor", u"Color normal", u"Color selecc", u"ColorAct",    u"ColorOff",    u"ColorOn",
      u"ColorSombra",  u"ColorTexto",   u"FColor",       u"FColorAct"};
  for (const auto k : kClaves)
    if (k == clave) return true;
  return false;
}

bool Escribe_Celda_Paleta(int32_t i, std::u16string_view origen, zkprop::PropertyGridCore& vprop,
                          zkprop::PropertyGridCore* vprop_wgd, const Paleta_Colores& paleta, int16_t base_idioma) {
  if (i < 0 || i >= kCeldas_Paleta) return false;
  CPropertyRef fila;
  // A WGD colour key writes into whichever row is selected in the WGD grid; without that grid
  // nothing is written.
  if (Es_Clave_Color_WGD(origen)) {
    if (vprop_wgd) fila = vprop_wgd->SelectedProperty();
  } else {
    static constexpr std::array<std::u16string_view, 3> kClaves = {u"1a", u"2a", u"3a"};
    // Otherwise the origin must be the display name of PAN row 1, 2 or 3, and the row written is
    // the one keyed "1a", "2a" or "3a" to match. If several rows share the key, the last one wins.
    for (int16_t n = 1; n <= 3; ++n) {
      if (origen != Nombre_Propiedad_PAN(n, base_idioma)) continue;
      for (const auto& p : *vprop.Properties())
        if (p->Key() == kClaves[static_cast<size_t>(n - 1)]) fila = p;
      break;
    }
  }
  // With no target row the click is not applied, and the caller gets false.
  if (!fila) return false;
  fila->SetValue(Variant(Nombre_Color(static_cast<int32_t>(Color_Celda(i)), paleta, base_idioma)));
  return true;
}

void Filtra_Tecla_PAN(int16_t& key_code, int16_t shift) {
  // Alt is bit 4 of shift and Ctrl is bit 2; the matching keystrokes are swallowed by setting
  // key_code to 0.
  const bool alt = (shift & 4) != 0, ctrl = (shift & 2) != 0;
  if ((key_code == 115 && alt) || ((key_code == 90 || key_code == 89) && ctrl)) key_code = 0;
}

void Dibuja_Propiedad_PAN(zkprop::PropertyDC& dc, const CPropertyRef& property, int32_t cx, int32_t cy,
                          const Registro_Pagina_PAN& pagina, const Paleta_Colores& paleta, int16_t base_idioma) {
  if (!property) return;
  const std::u16string& nombre = property->Name();
  // The text row is painted whole: palette entry 15 as background, then the value after one
  // leading space.
  if (nombre == Nombre_Propiedad_PAN(46, base_idioma)) {
    const px::gdi::Rect celda{0, 0, cx, cy};
    dc.FillRect(celda, paleta[15]);
    dc.DrawText(celda, u" " + texto(property->Value()));
    return;
  }
  std::optional<uint32_t> color;
  if (nombre == Nombre_Propiedad_PAN(1, base_idioma)) {
    color = pagina.Color_Fondo;
  } else {
    const bool dibujo = nombre == Nombre_Propiedad_PAN(2, base_idioma);
    if (!dibujo && nombre != Nombre_Propiedad_PAN(3, base_idioma)) return;
    // Page rows have no tag, so they take the page record's colours. Entity rows take the colour
    // from their tag, and a tag with an empty value part, as when the selected entities differ,
    // draws no swatch.
    if (texto(property->Tag()).empty())
      color = dibujo ? pagina.Color : pagina.Color_Relleno;
    else
      color = color_de_texto(Lee_Info_Propiedad(property));
  }
  // The swatch is a 13-pixel square near the row's left edge.
  if (color) dc.Rectangle({2, 2, 15, 15}, *color);
}

void Dibuja_Propiedad_WGD(zkprop::PropertyDC& dc, const CPropertyRef& property) {
  // Only rows whose editor key matches get a swatch, and only when the whole tag is a decimal
  // colour value.
  if (!property || property->EditorKey() != u"ColorZerbo2") return;
  const zkprop::Variant& tag = property->Tag();
  if (!tag.isString()) return;
  if (const std::optional<uint32_t> color = color_de_texto(tag.string())) dc.Rectangle({2, 2, 15, 15}, *color);
}

void VProp_GotFocus(Servicios_Paleta_PAN& s, int16_t contexto) {
  s.Pon_Contexto_Foco(contexto);
  // While a drawing is pending and its cross is not erased, focus on the grid calls
  // Suelta_Boton_Derecho with the cursor's current position.
  if (s.Dibujo_Pendiente() && !s.Cruz_Borrada()) s.Suelta_Boton_Derecho(s.Posicion_Cursor());
}

void VProp_MouseDown(const zkprop::PropertyGridCore& vprop, Servicios_Paleta_PAN& s, std::u16string_view clave) {
  const CPropertyRef fila = vprop.SelectedProperty();
  // A click with no selected row hides the palette, and a click on a row with the palette's editor
  // key toggles it. A click on any other row leaves it unchanged.
  if (!fila)
    s.Muestra_Paleta(false);
  else if (fila->EditorKey() == clave)
    s.Muestra_Paleta(!s.Paleta_Visible());
}

void VProp_SelChanged(const CPropertyRef& actual, Servicios_Paleta_PAN& s, std::u16string_view clave) {
  // Every selection change hides the palette first; a newly selected palette row then gets a
  // queued click on its editor.
  s.Muestra_Paleta(false);
  if (actual && actual->EditorKey() == clave) s.Encola_Click_Editor(actual);
}

}  // namespace pic
