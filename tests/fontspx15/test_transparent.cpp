// The transparent copy on its own, and the library's export as the editor
// reaches it: by file name and entry name.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <algorithm>
#include <random>

#include "Helpers.h"
#include "Transparente.h"
#include "fontspx15/PintarString3715.h"

namespace fontspx15::test::test_transparent {
namespace {

constexpr gdi::COLORREF kClave = kColorClave;

// A checkerboard source whose black squares are the key colour.
Destino Tablero(int32_t w, int32_t h, gdi::COLORREF ink) {
    Destino s(w, h);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) s.bitmap->SetPixel(x, y, ((x + y) % 2) ? ink : kClave);
    return s;
}

TEST(TransparentCopy, KeyPixelsLeaveTheTargetAndOthersArriveOpaque) {
    const gdi::COLORREF ink = gdi::RGB(200, 10, 60);
    // Stretching 8 x 16 into 16 x 32: every source pixel becomes a 2 x 2 block.
    Destino src = Tablero(8, 16, ink);
    Destino dst(30, 40);
    EXPECT_EQ(EstirarTransparente(*dst.dc, 3, 4, 16, 32, *src.dc, 0, 0, 8, 16, kClave), 1);
    for (int32_t y = 0; y < 40; ++y)
        for (int32_t x = 0; x < 30; ++x) {
            const int32_t i = x - 3, j = y - 4;
            const bool inside = i >= 0 && i < 16 && j >= 0 && j < 32;
            const bool opaque = inside && ((i / 2 + j / 2) % 2) == 1;
            ASSERT_EQ(dst.at(x, y), opaque ? ink : kFondoDestino) << x << ", " << y;
        }
}

TEST(TransparentCopy, SourceWithoutOrOnlyKeyColour) {
    Destino plain(6, 5, gdi::RGB(1, 2, 3));
    Destino dst(10, 10);
    EXPECT_EQ(EstirarTransparente(*dst.dc, 2, 2, 6, 5, *plain.dc, 0, 0, 6, 5, kClave), 1);
    EXPECT_TRUE(Relleno(dst, 2, 2, 6, 5, gdi::RGB(1, 2, 3)));
    EXPECT_TRUE(Relleno(dst, 0, 0, 10, 2, kFondoDestino));

    Destino key(6, 5, kClave);
    Destino dst2(10, 10);
    EXPECT_EQ(EstirarTransparente(*dst2.dc, 0, 0, 10, 10, *key.dc, 0, 0, 6, 5, kClave), 1);
    EXPECT_TRUE(Relleno(dst2, 0, 0, 10, 10, kFondoDestino));

    // Unstretched: the source rectangle at its own size.
    Destino src = Tablero(4, 4, gdi::RGB(9, 9, 9));
    Destino dst3(6, 6);
    EXPECT_EQ(CopiarTransparente(*dst3.dc, 1, 1, 4, 4, *src.dc, 0, 0, 4, 4, kClave, false), 1);
    EXPECT_EQ(dst3.at(1, 1), kFondoDestino);
    EXPECT_EQ(dst3.at(2, 1), gdi::RGB(9, 9, 9));
}

TEST(TransparentCopy, FailureLeavesTheTargetUnchanged) {
    Destino src(4, 4, gdi::RGB(7, 7, 7));
    Destino dst(8, 8);
    EXPECT_EQ(EstirarTransparente(*dst.dc, 0, 0, 1 << 16, 1 << 16, *src.dc, 0, 0, 4, 4, kClave), 0);
    EXPECT_EQ(EstirarTransparente(*dst.dc, 0, 0, 8, 8, *src.dc, 0, 0, 0, 4, kClave), 0);
    EXPECT_EQ(EstirarTransparente(*dst.dc, 0, 0, -8, 8, *src.dc, 0, 0, 4, 4, kClave), 0);
    EXPECT_TRUE(Relleno(dst, 0, 0, 8, 8, kFondoDestino));
}

// The direct copy against its steps: random sources with key pixels, targets with
// noise (also words without their alpha byte), stretched up and down, unstretched,
// partly or wholly off the target, source rectangles inside and outside their bitmap.
TEST(TransparentCopy, DirectCopyMatchesTheSteps) {
    std::mt19937 rng(99);
    auto in = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    auto noise = [&](Destino& d, bool keys) {
        uint32_t* w = d.bitmap->Bits32();
        for (size_t i = 0; i < size_t(d.bitmap->Width()) * d.bitmap->Height(); ++i)
            w[i] = keys && in(0, 2) == 0 ? (gdi::ColorToPixel(kClave) & 0xFFFFFFu) | (in(0, 1) ? 0xFF000000u : 0u)
                                         : uint32_t(rng());
    };
    for (int k = 0; k < 400; ++k) {
        Destino src(in(1, 40), in(1, 30));
        noise(src, true);
        Destino a(in(1, 50), in(1, 50));
        noise(a, false);
        Destino b(a.bitmap->Width(), a.bitmap->Height());
        std::copy_n(a.bitmap->Bits32(), size_t(a.bitmap->Width()) * a.bitmap->Height(), b.bitmap->Bits32());
        const int32_t sw = in(1, 40), sh = in(1, 30);
        const int32_t sx = in(-2, 40 - sw + 2 > -2 ? 40 - sw + 2 : -2), sy = in(-2, 30 - sh + 2 > -2 ? 30 - sh + 2 : -2);
        const bool stretch = in(0, 3) != 0;
        const int32_t w = stretch ? in(1, 90) : sw, h = stretch ? in(1, 90) : sh;
        const int32_t x = in(-60, 50), y = in(-60, 50);
        const int ra = CopiarTransparente(*a.dc, x, y, w, h, *src.dc, sx, sy, sw, sh, kClave, stretch);
        const int rb = CopiarTransparentePorPasos(*b.dc, x, y, w, h, *src.dc, sx, sy, sw, sh, kClave, stretch);
        ASSERT_EQ(ra, rb) << k;
        ASSERT_EQ(a.pixels(), b.pixels()) << "case " << k << ": " << sw << " x " << sh << " at " << sx << ", " << sy
                                          << " onto " << w << " x " << h << " at " << x << ", " << y;
    }
}

TEST(Export, LoadedByNameAndCalledLikeTheEditorDoes) {
    void* lib = dlopen(FONTSPX15_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << dlerror();
    auto pintar = reinterpret_cast<PintarString3715_t>(dlsym(lib, kFontspx15Entry));
    ASSERT_NE(pintar, nullptr);
    EXPECT_EQ(dlsym(lib, "PintarCadena"), nullptr);

    Destino d(40, 40);
    const Cadena_CNC rec = Texto(u"AB");
    // Mode 1: an 16 x 16 canvas stretched into 32 x 32 at (4, 4), red on nothing.
    EXPECT_EQ(pintar(d.dc.get(), &rec, 1, 12, -1, 99, 4, 4, 16, 16, 1, 32, 32, 0), 0);
    const Fuente& f = Fuentes()[kCnc8x16];
    for (int32_t y = 0; y < 40; ++y)
        for (int32_t x = 0; x < 40; ++x) {
            const int32_t i = (x - 4) / 2, j = (y - 4) / 2;
            const bool inside = x >= 4 && x < 36 && y >= 4 && y < 36;
            const bool ink = inside && Bit(f, i < 8 ? 'A' : 'B', uint32_t(i % 8), uint32_t(j));
            ASSERT_EQ(d.at(x, y), ink ? gdi::RGB(255, 0, 0) : kFondoDestino) << x << ", " << y;
        }
    // A null context or record is answered with 0 and nothing else.
    EXPECT_EQ(pintar(nullptr, &rec, 1, 12, -1, 0, 0, 0, 16, 16, 1, 32, 32, 0), 0);
    EXPECT_EQ(pintar(d.dc.get(), nullptr, 1, 12, -1, 0, 0, 0, 16, 16, 1, 32, 32, 0), 0);
    dlclose(lib);
}

}  // namespace
}  // namespace fontspx15::test::test_transparent
