// The encoded CNC text handed to the font library's PintarString3715.
//
// Layout (520 bytes, natural alignment):
//   0    Longitud   signed 16-bit: slots in use, the terminating 0 included
//   2    Codigos    256 x 16-bit slots; each holds a byte value 0..255
//   514  (gap)      2 bytes, never read
//   516  Texto      4 bytes: the text as a system-string handle (editor side)
//                   or an 8-bit string reference (the copy handed to the
//                   library); the library never reads it
//
// In the slots, 0xF4 opens a run of 16-bit units (low byte, high byte each),
// the pair 0x00 0xF5 closes it, and a 0 outside a run ends the text.
#pragma once

#include <cstddef>
#include <cstdint>

struct Cadena_CNC {
    int16_t Longitud;
    int16_t Codigos[256];
    uint8_t Hueco[2];
    uint32_t Texto;
};

static_assert(sizeof(Cadena_CNC) == 520, "Cadena_CNC is 520 bytes");
static_assert(offsetof(Cadena_CNC, Longitud) == 0);
static_assert(offsetof(Cadena_CNC, Codigos) == 2);
static_assert(offsetof(Cadena_CNC, Hueco) == 514);
static_assert(offsetof(Cadena_CNC, Texto) == 516);

// Code-stream markers of the slots.
inline constexpr uint8_t kCadenaInicioUnicode = 0xF4;  // opens a 16-bit run
inline constexpr uint8_t kCadenaFinUnicode = 0xF5;     // high byte of the closing unit 0xF500
