/*
 * Decodes a Cadena_CNC record into byte runs and 16-bit runs, paints them left to right into a
 * memory canvas filled with the key colour, then puts the canvas on the target: stretched with the
 * key colour transparent in mode 1, copied opaque otherwise. PintarTexto drives it all: it loads
 * the font set, builds the canvas through crearLienzo, takes the low byte of each slot, picks the
 * cell size, then alternates byte runs (remapped through MapaGlifos for the cnc fonts above size
 * 1) with 16-bit runs measured by leerRun16. TieneChino scans the same stream first, so any
 * Chinese unit forces size 1.
 */
#include "Algoritmo.h"

#include <algorithm>
#include <vector>

#include "Pintura.h"
#include "Transparente.h"

namespace fontspx15 {

namespace gdi = px::gdi;

namespace {

constexpr uint16_t kFinUnicode = 0xF500;

bool esChino(uint32_t unit) { return unit >= 0x4E00 && unit <= 0x9FA5; }
bool esCirilico(uint32_t unit) { return unit >= 0x0401 && unit <= 0x04FE; }

// Little-endian pair: bytes 0x10 0x04 give 0x0410.
uint32_t unidad(const uint8_t* bytes, uint32_t at) { return uint32_t(bytes[at]) | (uint32_t(bytes[at + 1]) << 8); }

// The complete units of the 16-bit run starting at `from`: their count, and
// where reading goes on (after the closing unit, or at the end of the bytes
// when the run is not closed).
struct Run16 {
    uint32_t units = 0;
    uint32_t next = 0;
    bool closed = false;
};

// Counts pairs until the closing 0xF500 or until fewer than two bytes remain. Example: from 1,
// count 7, bytes 1..6 = 10 04 11 04 00 F5 gives units 2, next 7, closed; an unclosed run gives
// next = count, and an odd trailing byte is dropped.
Run16 leerRun16(const uint8_t* bytes, uint32_t count, uint32_t from) {
    Run16 r;
    uint32_t at = from;
    while (at + 1 < count) {
        if (unidad(bytes, at) == kFinUnicode) {
            r.next = at + 2;
            r.closed = true;
            return r;
        }
        ++r.units;
        at += 2;
    }
    r.next = count;
    return r;
}

// The kSinIndice sentinel becomes kSinColor; any other index is passed on unchanged as the colour
// value.
uint32_t colorArgumento(int32_t index) { return index == kSinIndice ? kSinColor : uint32_t(index); }

// Builds the memory canvas: compatible with the target, canvas-sized, filled
// with the key colour through a rectangle whose outline falls outside it.
bool crearLienzo(EstadoPintor& st) {
    st.canvas = gdi::CreateCompatibleDC(st.target);
    if (!st.canvas) return false;
    st.bitmap = gdi::CreateCompatibleBitmap(*st.target, st.canvasWidth, st.canvasHeight);
    if (!st.bitmap || !st.canvas->SelectObject(st.bitmap)) return false;
    gdi::HBRUSH key = gdi::CreateSolidBrush(kColorClave);
    gdi::HBRUSH previous = st.canvas->SelectObject(key);
    st.canvas->Rectangle(-1, -1, st.canvasWidth + 1, st.canvasHeight + 1);
    // The hollow brush is put back before the key brush is deleted, so the canvas never keeps a
    // deleted brush selected.
    st.canvas->SelectObject(gdi::GetStockBrush(gdi::HOLLOW_BRUSH));
    gdi::DeleteObject(key);
    return true;
}

}  // namespace

// Outside a run a 0 ends the scan; inside a run only 0xF500 ends it, and `at += 2` steps past that
// closing unit. Example: F4 00 4E 00 F5 reads unit 0x4E00 at offset 1 and answers true.
bool TieneChino(const uint8_t* bytes, uint32_t count) {
    uint32_t at = 0;
    while (at < count && bytes[at] != 0) {
        if (bytes[at] != kCadenaInicioUnicode) {
            ++at;
            continue;
        }
        for (at = at + 1; at + 1 < count; at += 2) {
            const uint32_t u = unidad(bytes, at);
            if (u == kFinUnicode) break;
            if (esChino(u)) return true;
        }
        at += 2;
    }
    return false;
}

int32_t PintarTexto(const Argumentos& args) {
    if (!args.target || !args.record) return 0;

    EstadoPintor st;
    // Only the low 16 bits count, sign-extended: 0x00010001 gives 1 (Liberation), 0x0000FFFF gives
    // -1 (cnc fonts).
    const int32_t set = int16_t(uint16_t(uint32_t(args.fontSet)));
    const bool liberation = set == kJuegoLiberation;
    CargarFuentes(st.slots, liberation ? kJuegoLiberation : kJuegoCnc);

    st.target = args.target;
    st.mode = args.mode;
    st.canvasWidth = args.canvasWidth;
    st.canvasHeight = args.canvasHeight;
    // In mode 1 the text starts at the canvas origin; args.x and args.y are kept for placing the
    // canvas on the target.
    st.x = args.mode == 1 ? 0 : args.x;
    st.y = args.mode == 1 ? 0 : args.y;

    if (!crearLienzo(st)) return 0;

    // The low byte of each slot in use; the record holds at most 256.
    const uint32_t count = uint32_t(std::clamp<int32_t>(args.record->Longitud, 0, 256));
    std::vector<uint8_t> bytes(count);
    for (uint32_t i = 0; i < count; ++i) bytes[i] = uint8_t(args.record->Codigos[i] & 0xFF);

    // Size is clamped to 1..NTAMANOS; a single Chinese unit anywhere drops it to 1.
    int size = std::clamp<int32_t>(args.size, 1, NTAMANOS);
    if (size != 1 && TieneChino(bytes.data(), count)) size = 1;

    const uint32_t fg = colorArgumento(args.foreground);
    const uint32_t bg = colorArgumento(args.background);
    Opciones_Texto& latin = FuenteLatina(st.slots, size);
    latin.txo_fg = fg;
    latin.txo_bg = bg;
    // With mapping, a MapaGlifos entry of 0 drops the byte and any other entry is stored one
    // higher than the glyph it paints, so entry 66 paints glyph 65. With lift, every painted byte
    // run moves y up another 4 pixels.
    const bool mapped = !liberation && size != 1;
    const bool lift = liberation && size == 3;
    const auto& mapa = MapaGlifos();

    int64_t x = st.x;
    int64_t y = st.y;
    uint32_t at = 0;
    while (at < count) {
        // Byte run, up to 0xF4, 0x00 or the end of the bytes.
        uint32_t n = 0;
        while (at < count && bytes[at] != 0 && bytes[at] != kCadenaInicioUnicode) {
            const uint8_t b = bytes[at++];
            if (!mapped) {
                st.run[n++] = b;
            } else if (mapa[b] != 0) {
                st.run[n++] = uint8_t(mapa[b] - 1);
            }
        }
        if (n > 0) {
            if (lift) y -= 4;
            PintarCadena(*st.canvas, st.run.data(), n, x, y, latin);
            x += int64_t(n) * AnchoFuente(latin);
        }
        // A 0 outside a run ends the text; otherwise `at` is on an 0xF4.
        if (at >= count || bytes[at] == 0) break;

        // 16-bit run after the 0xF4.
        const Run16 r = leerRun16(bytes.data(), count, at + 1);
        if (r.units > 0) {
            // The first unit alone chooses the font for the whole run: Cyrillic font if it is
            // Cyrillic, Chinese font otherwise.
            const uint8_t* units = bytes.data() + at + 1;
            const bool cyrillic = esCirilico(unidad(units, 0));
            Opciones_Texto& slot = cyrillic ? FuenteCirilica(st.slots, size) : FuenteChina(st.slots);
            slot.txo_fg = fg;
            slot.txo_bg = bg;
            PintarCadena(*st.canvas, units, r.units, x, y, slot);
            // When the Chinese font's height differs from the Latin one, the band under the
            // Chinese glyphs is filled with the background so the run matches the Latin cell
            // height.
            if (!cyrillic && AltoFuente(slot) != AltoFuente(latin) && bg != kSinColor) {
                RellenarFondo(*st.canvas, x, y + AltoFuente(slot), int64_t(r.units) * AnchoFuente(slot),
                              int64_t(AltoFuente(latin)) - int64_t(AltoFuente(slot)), bg);
            }
            x += int64_t(r.units) * AnchoFuente(slot);
        }
        // An unclosed run has already consumed the rest of the bytes, so painting stops.
        if (!r.closed) break;
        at = r.next;
    }

    // Mode 1 stretches the whole canvas into the target rectangle at args.x, args.y; any other
    // mode copies it to (0, 0) whatever x and y were.
    if (st.mode == 1) {
        EstirarTransparente(*st.target, args.x, args.y, args.targetWidth, args.targetHeight, *st.canvas, 0, 0,
                            st.canvasWidth, st.canvasHeight, kColorClave);
    } else {
        st.target->BitBlt(0, 0, st.canvasWidth, st.canvasHeight, st.canvas.get(), 0, 0, gdi::SRCCOPY);
    }
    // 0 is returned here and on every early exit, so the caller cannot tell a painted text from a
    // failure.
    return 0;
}

}  // namespace fontspx15
