// Paints arbitrary records: the first 8 bytes choose the call's arguments,
// the rest fills the record (520 bytes, zero-padded).
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "Algoritmo.h"
#include "gdi/Dc.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace gdi = px::gdi;
    // Shorter inputs cannot supply the eight argument bytes, so they are skipped.
    if (size < 8) return 0;
    Cadena_CNC rec{};
    // At most sizeof rec bytes are copied; a shorter tail leaves the rest of the value-initialised
    // record zero.
    std::memcpy(&rec, data + 8, std::min(size - 8, sizeof rec));

    gdi::DCPtr target = gdi::CreateCompatibleDC(nullptr);
    gdi::HBITMAP bitmap = gdi::CreateBitmap(96, 64, 1, 32);
    target->SelectObject(bitmap);

    fontspx15::Argumentos a;
    a.target = target.get();
    a.record = &rec;
    // Read as signed bytes, so size, colours and position can be negative: for example, byte 0xFF
    // gives -1.
    a.size = int8_t(data[0]);
    a.foreground = int8_t(data[1]);
    a.background = int8_t(data[2]);
    a.x = int8_t(data[3]);
    a.y = int8_t(data[4]);
    // Width runs from 1 to 1021 (255 * 4 + 1) and height from 1 to 64.
    a.canvasWidth = 1 + data[5] * 4;
    a.canvasHeight = 1 + (data[6] & 63);
    a.mode = data[7] & 3;
    // data[7] feeds three arguments: bits 0-1 give the mode, bits 2-7 give the target height
    // (1..64), and bits 4-5 also give the font set.
    a.targetWidth = 1 + (data[5] ^ data[6]);
    a.targetHeight = 1 + (data[7] >> 2);
    a.fontSet = (data[7] >> 4) & 3;
    fontspx15::PintarTexto(a);
    return 0;
}
