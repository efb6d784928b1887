#include "Transparente.h"

#include <cstdlib>

namespace fontspx15 {

namespace gdi = px::gdi;

DCPantalla::DCPantalla() : dc_(gdi::GetDC()) {}

DCPantalla::~DCPantalla() {
    if (dc_) gdi::ReleaseDC(dc_);
}

bool DCMemoria::Crear(const gdi::DC* reference, int32_t width, int32_t height, unsigned bitsPerPixel,
                      int mapMode) {
    dc_ = gdi::CreateCompatibleDC(reference);
    if (!dc_) return false;
    bitmap_ = gdi::CreateBitmap(width, height, 1, bitsPerPixel);
    if (!bitmap_) return false;
    previous_ = dc_->SelectObject(bitmap_);
    if (!previous_) return false;
    previousMapMode_ = dc_->SetMapMode(mapMode);
    return previousMapMode_ != 0;
}

void DCMemoria::ColorFondo(gdi::COLORREF color) {
    if (!dc_) return;
    const gdi::COLORREF old = dc_->SetBkColor(color);
    if (previousBkColor_ < 0) previousBkColor_ = old;
}

void DCMemoria::ColorTexto(gdi::COLORREF color) {
    if (!dc_) return;
    const gdi::COLORREF old = dc_->SetTextColor(color);
    if (previousTextColor_ < 0) previousTextColor_ = old;
}

void DCMemoria::Destruir() {
    if (dc_) {
        if (previous_) dc_->SelectObject(previous_);
        if (previousMapMode_ > 0) dc_->SetMapMode(previousMapMode_);
        if (previousBkColor_ >= 0) dc_->SetBkColor(gdi::COLORREF(previousBkColor_));
        if (previousTextColor_ >= 0) dc_->SetTextColor(gdi::COLORREF(previousTextColor_));
        gdi::DeleteDC(dc_);
    }
    if (bitmap_) gdi::DeleteObject(bitmap_);
    previous_.reset();
    previousMapMode_ = 0;
    previousBkColor_ = -1;
    previousTextColor_ = -1;
}

int CopiarTransparente(gdi::DC& target, int32_t x, int32_t y, int32_t width, int32_t height,
                       const gdi::DC& source, int32_t xSrc, int32_t ySrc, int32_t widthSrc, int32_t heightSrc,
                       gdi::COLORREF key, bool stretch) {
    const int mapMode = target.GetMapMode();
    const int32_t srcRows = heightSrc < 0 ? -heightSrc : heightSrc;
    const int32_t dstRows = height < 0 ? -height : height;
    const gdi::COLORREF black = gdi::RGB(0, 0, 0);
    const gdi::COLORREF white = gdi::RGB(255, 255, 255);

    // Declared in the order of making, so they are destroyed in reverse order
    // on every way out, the screen context last.
    DCPantalla screen;
    DCMemoria image;     // A: the source, key pixels turned black
    DCMemoria mask;      // M: 1 where the source has the key colour
    DCMemoria maskBig;   // R: the mask at target size, white where transparent
    DCMemoria imageBig;  // Q: the image at target size
    if (!screen.dc()) return 0;
    const unsigned bpp = unsigned(screen.dc()->GetDeviceCaps(gdi::BITSPIXEL));

    if (!image.Crear(screen.dc(), widthSrc, srcRows, bpp, mapMode)) return 0;
    if (!image.dc()->BitBlt(0, 0, widthSrc, heightSrc, &source, xSrc, ySrc, gdi::SRCCOPY)) return 0;

    if (!mask.Crear(screen.dc(), widthSrc, srcRows, 1, mapMode)) return 0;
    mask.ColorFondo(black);
    mask.ColorTexto(white);
    if (!mask.dc()->PatBlt(0, 0, widthSrc, heightSrc, gdi::BLACKNESS)) return 0;

    image.ColorFondo(key);
    mask.dc()->BitBlt(0, 0, widthSrc, heightSrc, image.dc(), 0, 0, gdi::SRCINVERT);

    image.ColorFondo(black);
    image.ColorTexto(white);
    image.dc()->BitBlt(0, 0, widthSrc, heightSrc, mask.dc(), 0, 0, gdi::SRCAND);

    if (!maskBig.Crear(screen.dc(), width, dstRows, bpp, mapMode)) return 0;
    if (stretch)
        maskBig.dc()->StretchBlt(0, 0, width, height, mask.dc(), 0, 0, widthSrc, heightSrc, gdi::SRCCOPY);
    else
        maskBig.dc()->BitBlt(0, 0, width, height, mask.dc(), 0, 0, gdi::SRCCOPY);

    if (!imageBig.Crear(screen.dc(), width, dstRows, bpp, mapMode)) return 0;
    if (stretch)
        imageBig.dc()->StretchBlt(0, 0, width, height, image.dc(), 0, 0, widthSrc, heightSrc, gdi::SRCCOPY);
    else
        imageBig.dc()->BitBlt(0, 0, width, height, image.dc(), 0, 0, gdi::SRCCOPY);

    target.BitBlt(x, y, width, height, maskBig.dc(), 0, 0, gdi::SRCAND);
    target.BitBlt(x, y, width, height, imageBig.dc(), 0, 0, gdi::SRCPAINT);
    return 1;
}

}  // namespace fontspx15
