// Holders of the screen context and of memory contexts, and the stretched
// copy of a canvas onto a target with one colour transparent.
#pragma once

#include <cstdint>

#include "gdi/Dc.h"

namespace fontspx15 {

// The screen's device context for the holder's lifetime.
class DCPantalla {
public:
    DCPantalla();
    ~DCPantalla();
    DCPantalla(const DCPantalla&) = delete;
    DCPantalla& operator=(const DCPantalla&) = delete;

    px::gdi::DC* dc() const { return dc_.get(); }

private:
    px::gdi::DCPtr dc_;
};

// A memory device context with a bitmap of its own. Destroying it puts back
// everything it changed on the context before deleting the context and the bitmap.
class DCMemoria {
public:
    DCMemoria() = default;
    ~DCMemoria() { Destruir(); }
    DCMemoria(const DCMemoria&) = delete;
    DCMemoria& operator=(const DCMemoria&) = delete;

    // Makes the context compatible with the reference, a width x height bitmap
    // of one plane and the given depth, selects it and sets the mapping mode.
    // False at the first step that fails.
    bool Crear(const px::gdi::DC* reference, int32_t width, int32_t height, unsigned bitsPerPixel, int mapMode);
    // The first call of each remembers the colour it replaces.
    void ColorFondo(px::gdi::COLORREF color);
    void ColorTexto(px::gdi::COLORREF color);
    px::gdi::DC* dc() const { return dc_.get(); }
    void Destruir();

private:
    px::gdi::DCPtr dc_;
    px::gdi::HBITMAP bitmap_;
    px::gdi::HBITMAP previous_;
    int previousMapMode_ = 0;
    int64_t previousBkColor_ = -1;
    int64_t previousTextColor_ = -1;
};

// Copies the source rectangle onto the target rectangle; pixels of the key
// colour leave the target unchanged. With stretch the source is scaled to the
// target size. 1 when copied, 0 when a context or bitmap could not be made
// (the target is then unchanged).
int CopiarTransparente(px::gdi::DC& target, int32_t x, int32_t y, int32_t width, int32_t height,
                       const px::gdi::DC& source, int32_t xSrc, int32_t ySrc, int32_t widthSrc, int32_t heightSrc,
                       px::gdi::COLORREF key, bool stretch);

// The same through its steps: the source with the key pixels made black, a 1-bit
// mask of the key pixels, both brought to the target size, the target ANDed with
// the mask and ORed with the image. It defines the result: CopiarTransparente
// copies colour bitmaps directly, pixel for pixel the same.
int CopiarTransparentePorPasos(px::gdi::DC& target, int32_t x, int32_t y, int32_t width, int32_t height,
                               const px::gdi::DC& source, int32_t xSrc, int32_t ySrc, int32_t widthSrc,
                               int32_t heightSrc, px::gdi::COLORREF key, bool stretch);

inline int EstirarTransparente(px::gdi::DC& target, int32_t x, int32_t y, int32_t width, int32_t height,
                               const px::gdi::DC& source, int32_t xSrc, int32_t ySrc, int32_t widthSrc,
                               int32_t heightSrc, px::gdi::COLORREF key) {
    return CopiarTransparente(target, x, y, width, height, source, xSrc, ySrc, widthSrc, heightSrc, key, true);
}

}  // namespace fontspx15
