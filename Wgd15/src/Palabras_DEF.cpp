/*
 * Holds the DEF keywords in fixed groups, whose first index and size the header gives, and looks
 * names up in both directions. Indice_Palabra turns a name into its value within a group, and
 * Nombre_En_Grupo turns a value back into its name. Placeholder entries have no name. Frame 12
 * repeats the name of frame 5, so reading that name gives 5.
 */
#include "Palabras_DEF.h"

namespace wgd {

namespace {
// Fills bar types 1 to 9 and 14 to 19.
constexpr std::string_view kHueco = "WGLB_XXXX";  // bar types without a name
}

// The group sizes in the header must add up to 110: 25+16+16+16+3+4+2+23+3+2. Values are positions
// within their group.
const std::string_view Palabras_DEF[110] = {
    // Number formats 0 to 24.
    "DEF_FMT_ASC", "DEF_FMT_INT_NOPAD", "DEF_FMT_INT_PADBLANKS", "DEF_FMT_INT_PADZEROS", "DEF_FMT_UINT_NOPAD",
    "DEF_FMT_UINT_PADBLANKS", "DEF_FMT_UINT_PADZEROS", "DEF_FMT_COTA_NOPAD", "DEF_FMT_COTA_PADBLANKS",
    "DEF_FMT_COTA_PADZEROS", "DEF_FMT_COTA_MIN", "DEF_FMT_COTAU_NOPAD", "DEF_FMT_COTAU_PADBLANKS",
    "DEF_FMT_COTAU_PADZEROS", "DEF_FMT_COTAU_MIN", "DEF_FMT_ROT_PADBLANKS", "DEF_FMT_BIN_NOPAD",
    "DEF_FMT_BIN_PADBLANKS", "DEF_FMT_BIN_PADZEROS", "DEF_FMT_HEX_NOPAD", "DEF_FMT_HEX_PADBLANKS",
    "DEF_FMT_HEX_PADZEROS", "DEF_FMT_FLOT_NOPAD", "DEF_FMT_FLOT_PADBLANKS", "DEF_FMT_FLOT_PADZEROS",
    // Line words, 25 + object type.
    "#define", "WG_WINDOW", "WG_BUTTON", "WG_TEXT", "WG_VALUE2", "WG_STATIC", "WG_LIST", "WG_RADIOBT",
    "WG_ENDRADIOBT", "WG_ENDWINDOW", "WG_MSTATIC2", "WG_TXTEDIT", "WG_TITLE", "WG_LEDBAR", "WG_MSTATIC3",
    "WG_HLPTBL2",
    // Frames 0 to 15 (12 repeats the name of 5).
    "WGFR_NADA", "WGFR_ON", "WGFR_OFF", "WGFR_RELIEVE", "WGFR_2ON", "WGFR_2OFF", "WGFR_2PRESSED", "WGFR_SIMPLE",
    "WGFR_NADA1", "WGFR_NADA2", "WGFR_DOTTED", "WGFR_SIMPLEN", "WGFR_2OFF", "WGFR_OFF_W", "WGFR_SIMPLEG",
    "WGFR_SIMPLE2",
    // Colours, palette indexes 0 to 15.
    "NEGRO", "AZUL", "VERDE", "CYAN", "ROJO", "MAGENTA", "MARRON", "GRIS_OS", "GRIS_CL", "AZUL_CL", "VERDE_CL",
    "CYAN_CL", "ROJO_CL", "MAGENTA_CL", "AMARILLO", "BLANCO",
    // Alignment, static content, LED direction.
    "WGTX_LEFT", "WGTX_RIGHT", "WGTX_CENTER", "WGST_TEXT", "????", "WGST_USER", "WGST_BMP", "WGLB_L2R", "WGLB_B2T",
    // LED bar types 0 to 22.
    "WGLB_SOLID", kHueco, kHueco, kHueco, kHueco, kHueco, kHueco, kHueco, kHueco, kHueco, "WGLB_LEVEL1",
    "WGLB_LEVEL2", "WGLB_LEVEL3", "WGLB_LEVEL4", kHueco, kHueco, kHueco, kHueco, kHueco, kHueco, "WGLB_LED1",
    "WGLB_LED2", "WGLB_LED3",
    // LED margin sides and margins.
    "WGLB_MG_LEFT", "WGLB_MG_RIGHT", "WGLB_MG_BOTH", "WGLB_NOMG", "WGLB_MGSTD",
};

// A linear scan that returns the first match; primero + n must stay within the 110 entries.
int32_t Indice_Palabra(int primero, int n, std::string_view nombre) {
  for (int i = 0; i < n; ++i)
    if (Palabras_DEF[primero + i] == nombre) return i;
  return -1;
}

// v is range-checked as a 64-bit value before it indexes the table, so wide values cannot overflow
// the index.
std::string_view Nombre_En_Grupo(int primero, int n, int64_t v) {
  if (v < 0 || v >= n) return {};
  const std::string_view s = Palabras_DEF[primero + v];
  if (s == kHueco) return {};
  return s;
}

}  // namespace wgd
