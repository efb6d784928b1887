#include "Transparente.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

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

namespace {

bool Creable(int64_t width, int64_t height) {
    return width >= 1 && height >= 1 && width * height <= gdi::Bitmap::kMaxPixels;
}

// The copy straight from the source to the target, for colour bitmaps, positive
// sizes, a source rectangle inside its bitmap and intermediate bitmaps that can
// all be made: each target pixel of the rectangle on the target takes the source
// pixel under its centre (nearest pixel, like StretchBlt), or keeps its own colour
// where that is the key; both come out opaque. This is what the steps of
// CopiarTransparentePorPasos give then, without their four bitmaps. False when
// the call is not of that kind.
bool CopiaDirecta(gdi::DC& target, int64_t x, int64_t y, int64_t width, int64_t height, const gdi::DC& source,
                  int64_t xSrc, int64_t ySrc, int64_t widthSrc, int64_t heightSrc, gdi::COLORREF key, bool stretch) {
    gdi::Bitmap& dst = target.bitmap();
    const gdi::Bitmap& src = source.bitmap();
    if (&dst == &src || dst.BitsPerPixel() != 32 || src.BitsPerPixel() != 32) return false;
    if (!Creable(width, height) || !Creable(widthSrc, heightSrc)) return false;
    if (!stretch && (width != widthSrc || height != heightSrc)) return false;
    if (xSrc < 0 || ySrc < 0 || xSrc + widthSrc > src.Width() || ySrc + heightSrc > src.Height()) return false;
    const int64_t x0 = std::max<int64_t>(x, 0), x1 = std::min<int64_t>(x + width, dst.Width());
    const int64_t y0 = std::max<int64_t>(y, 0), y1 = std::min<int64_t>(y + height, dst.Height());
    if (x0 >= x1 || y0 >= y1) return true;
    constexpr uint32_t kRgb = 0xFFFFFFu, kAlpha = 0xFF000000u;
    const uint32_t key24 = gdi::ColorToPixel(key) & kRgb;
    // Destination index i of n takes source index floor((2i + 1) m / 2n).
    auto map = [](int64_t i, int64_t n, int64_t m) { return (2 * i + 1) * m / (2 * n); };
    std::vector<int64_t> columns(size_t(x1 - x0));
    for (int64_t c = x0; c < x1; ++c) columns[size_t(c - x0)] = xSrc + map(c - x, width, widthSrc);
    const uint32_t* srcWords = src.Bits32();
    uint32_t* dstWords = dst.Bits32();
    for (int64_t r = y0; r < y1; ++r) {
        const uint32_t* srow = srcWords + size_t(ySrc + map(r - y, height, heightSrc)) * size_t(src.Width());
        uint32_t* drow = dstWords + size_t(r) * size_t(dst.Width());
        for (int64_t c = x0; c < x1; ++c) {
            const uint32_t s = srow[columns[size_t(c - x0)]] & kRgb;
            uint32_t& d = drow[c];
            d = kAlpha | (s == key24 ? d & kRgb : s);
        }
    }
    return true;
}

}  // namespace

int CopiarTransparente(gdi::DC& target, int32_t x, int32_t y, int32_t width, int32_t height,
                       const gdi::DC& source, int32_t xSrc, int32_t ySrc, int32_t widthSrc, int32_t heightSrc,
                       gdi::COLORREF key, bool stretch) {
    if (CopiaDirecta(target, x, y, width, height, source, xSrc, ySrc, widthSrc, heightSrc, key, stretch)) return 1;
    return CopiarTransparentePorPasos(target, x, y, width, height, source, xSrc, ySrc, widthSrc, heightSrc, key,
                                      stretch);
}

int CopiarTransparentePorPasos(gdi::DC& target, int32_t x, int32_t y, int32_t width, int32_t height,
                               const gdi::DC& source, int32_t xSrc, int32_t ySrc, int32_t widthSrc,
                               int32_t heightSrc, gdi::COLORREF key, bool stretch) {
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
