/*
 * Exported C entry point that packs its scalar and pointer arguments into one Argumentos record
 * and returns whatever PintarTexto answers.
 */
#include "Algoritmo.h"
#include "fontspx15/PintarString3715.h"

// The sixth integer is ignored. No argument is checked or adjusted here, and each field is set by
// name, so the field order inside Argumentos does not have to match this parameter order.
extern "C" FONTSPX15_EXPORT int32_t PintarString3715(px::gdi::DC* target, const Cadena_CNC* record, int32_t size,
                                    int32_t foreground, int32_t background, int32_t /*unused*/, int32_t x,
                                    int32_t y, int32_t canvasWidth, int32_t canvasHeight, int32_t mode,
                                    int32_t targetWidth, int32_t targetHeight, int32_t fontSet) {
    fontspx15::Argumentos args;
    args.target = target;
    args.record = record;
    args.size = size;
    args.foreground = foreground;
    args.background = background;
    args.x = x;
    args.y = y;
    args.canvasWidth = canvasWidth;
    args.canvasHeight = canvasHeight;
    args.mode = mode;
    args.targetWidth = targetWidth;
    args.targetHeight = targetHeight;
    args.fontSet = fontSet;
    return fontspx15::PintarTexto(args);
}
