// Generates the glyph tables of the CNC font library (fontspx15/data/*.bin)
// from freely licensed fonts installed by Debian packages:
//   unifont            /usr/share/unifont/unifont.hex
//   xfonts-terminus    /usr/share/fonts/X11/misc/ter-u24b_unicode.pcf.gz, ter-u32n_unicode.pcf.gz
//   fonts-liberation2  /usr/share/fonts/truetype/liberation2/LiberationMono-{Regular,Bold}.ttf
//
// Usage: fontgen [--unifont FILE] [--terminus DIR] [--liberation DIR] OUTDIR
//
// Every table is a plain sequence of glyphs in code order; a glyph is `height`
// rows of (width + 7) / 8 bytes, leftmost pixel in the most significant bit.
// The output depends only on the input files and the FreeType version, so
// running the generator again gives identical files. See docs/fonts.md.

#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// One glyph as a grid of 0/1 pixels.
struct Bitmap {
    int w = 0;
    int h = 0;
    std::vector<uint8_t> px;  // row-major, 1 = ink

    Bitmap() = default;
    Bitmap(int width, int height) : w(width), h(height), px(size_t(width) * height, 0) {}
    uint8_t at(int x, int y) const { return px[size_t(y) * w + x]; }
    void set(int x, int y, uint8_t v) { px[size_t(y) * w + x] = v; }
    bool empty() const {
        for (uint8_t v : px)
            if (v) return false;
        return true;
    }
};

// Each source pixel becomes a k x k block.
Bitmap scale(const Bitmap& b, int k) {
    Bitmap out(b.w * k, b.h * k);
    for (int y = 0; y < out.h; ++y)
        for (int x = 0; x < out.w; ++x) out.set(x, y, b.at(x / k, y / k));
    return out;
}

// A double-width glyph squeezed into half the width: each pair of columns is OR-ed.
Bitmap narrow(const Bitmap& b) {
    Bitmap out(b.w / 2, b.h);
    for (int y = 0; y < b.h; ++y)
        for (int x = 0; x < out.w; ++x) out.set(x, y, b.at(2 * x, y) | b.at(2 * x + 1, y));
    return out;
}

// Packs a glyph into a w x h cell (top-left aligned, clipped or padded with 0).
std::vector<uint8_t> pack(const std::optional<Bitmap>& g, int w, int h) {
    const int r = (w + 7) / 8;
    std::vector<uint8_t> out(size_t(r) * h, 0);
    if (!g) return out;
    for (int y = 0; y < h && y < g->h; ++y)
        for (int x = 0; x < w && x < g->w; ++x)
            if (g->at(x, y)) out[size_t(y) * r + x / 8] |= uint8_t(0x80u >> (x % 8));
    return out;
}

// ---------------------------------------------------------------------------
// GNU Unifont, .hex format: "XXXX:" followed by 32 (8x16) or 64 (16x16) hex digits.
class Unifont {
public:
    explicit Unifont(const fs::path& file) {
        std::ifstream in(file);
        if (!in) throw std::runtime_error("cannot read " + file.string());
        std::string line;
        while (std::getline(in, line)) {
            const auto colon = line.find(':');
            if (colon == std::string::npos) continue;
            const unsigned long cp = std::stoul(line.substr(0, colon), nullptr, 16);
            std::string hex = line.substr(colon + 1);
            while (!hex.empty() && (hex.back() == '\r' || hex.back() == ' ')) hex.pop_back();
            if (hex.size() != 32 && hex.size() != 64) continue;
            glyphs_[uint32_t(cp)] = hex;
        }
    }

    // The glyph normalised to 8 x 16 (double-width glyphs narrowed).
    std::optional<Bitmap> narrow8(uint32_t cp) const {
        auto g = glyph(cp);
        if (g && g->w == 16) return narrow(*g);
        return g;
    }

    // The glyph as stored: 8 x 16 or 16 x 16.
    std::optional<Bitmap> glyph(uint32_t cp) const {
        // Unifont draws format characters such as the soft hyphen as a dashed
        // box with an abbreviation; the control shows a plain hyphen.
        if (cp == 0x00AD) cp = 0x002D;
        const auto it = glyphs_.find(cp);
        if (it == glyphs_.end()) return std::nullopt;
        const std::string& hex = it->second;
        const int w = hex.size() == 32 ? 8 : 16;
        Bitmap b(w, 16);
        const int digitsPerRow = w / 4;
        for (int y = 0; y < 16; ++y) {
            const unsigned long row =
                std::stoul(hex.substr(size_t(y) * digitsPerRow, digitsPerRow), nullptr, 16);
            for (int x = 0; x < w; ++x) b.set(x, y, (row >> (w - 1 - x)) & 1u);
        }
        return b;
    }

private:
    std::map<uint32_t, std::string> glyphs_;
};

// ---------------------------------------------------------------------------
// A font read through FreeType: a bitmap font (PCF) at its own size, or an
// outline font rasterised in monochrome into a cell of the requested size.
class FtLibrary {
public:
    FtLibrary() {
        if (FT_Init_FreeType(&lib_)) throw std::runtime_error("FreeType init failed");
    }
    ~FtLibrary() { FT_Done_FreeType(lib_); }
    FtLibrary(const FtLibrary&) = delete;
    FtLibrary& operator=(const FtLibrary&) = delete;
    FT_Library get() const { return lib_; }

private:
    FT_Library lib_ = nullptr;
};

class FtFont {
public:
    // Bitmap font: its single strike gives the cell.
    FtFont(const FtLibrary& lib, const fs::path& file) { open(lib, file); selectStrike(); }

    // Outline font rasterised so that one advance is cellW pixels, with the
    // baseline at row `baseline` of a cellW x cellH cell.
    FtFont(const FtLibrary& lib, const fs::path& file, int cellW, int cellH, int baseline)
        : cellW_(cellW), cellH_(cellH), baseline_(baseline) {
        open(lib, file);
        const FT_UInt m = FT_Get_Char_Index(face_, 'M');
        if (!m || FT_Load_Glyph(face_, m, FT_LOAD_NO_SCALE))
            throw std::runtime_error("no M in " + file.string());
        const long advance = face_->glyph->advance.x;  // font units
        const long size26 = (long(cellW) * 64 * face_->units_per_EM + advance / 2) / advance;
        if (FT_Set_Char_Size(face_, 0, size26, 72, 72))
            throw std::runtime_error("cannot size " + file.string());
    }

    ~FtFont() {
        if (face_) FT_Done_Face(face_);
    }
    FtFont(const FtFont&) = delete;
    FtFont& operator=(const FtFont&) = delete;

    int cellW() const { return cellW_; }
    int cellH() const { return cellH_; }

    // The glyph of a code point in the font's cell, or nothing when the font lacks it.
    std::optional<Bitmap> glyph(uint32_t cp) const {
        const FT_UInt index = FT_Get_Char_Index(face_, cp);
        if (!index) return std::nullopt;
        if (FT_Load_Glyph(face_, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO)) return std::nullopt;
        const FT_GlyphSlot slot = face_->glyph;
        if (slot->bitmap.pixel_mode != FT_PIXEL_MODE_MONO && slot->bitmap.rows > 0)
            throw std::runtime_error("unexpected pixel mode");
        Bitmap b(cellW_, cellH_);
        const int left = slot->bitmap_left;
        const int top = baseline_ - slot->bitmap_top;
        for (unsigned r = 0; r < slot->bitmap.rows; ++r) {
            const uint8_t* row = slot->bitmap.buffer + long(r) * slot->bitmap.pitch;
            for (unsigned c = 0; c < slot->bitmap.width; ++c) {
                if (!(row[c / 8] & (0x80u >> (c % 8)))) continue;
                const int x = left + int(c), y = top + int(r);
                if (x >= 0 && x < cellW_ && y >= 0 && y < cellH_) b.set(x, y, 1);
            }
        }
        return b;
    }

private:
    void open(const FtLibrary& lib, const fs::path& file) {
        if (FT_New_Face(lib.get(), file.c_str(), 0, &face_))
            throw std::runtime_error("cannot open " + file.string());
    }

    void selectStrike() {
        if (face_->num_fixed_sizes < 1 || FT_Select_Size(face_, 0))
            throw std::runtime_error("not a bitmap font");
        cellW_ = face_->available_sizes[0].width;
        cellH_ = face_->available_sizes[0].height;
        baseline_ = int(face_->size->metrics.ascender >> 6);
    }

    FT_Face face_ = nullptr;
    int cellW_ = 0;
    int cellH_ = 0;
    int baseline_ = 0;
};

// ---------------------------------------------------------------------------
// The control's 8-bit character set as Unicode code points (0 = empty cell).
// 0x20-0x7E are ASCII; the pairs at 128-253 are the control's own assignment;
// every other code takes the classic PC graphic glyph of that code, except
// codes 1 and 2, which hold box-drawing pieces.
std::array<uint32_t, 256> controlCharset() {
    std::array<uint32_t, 256> cs{};
    static const uint32_t low[32] = {
        0,      0x2500, 0x2502, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  //
        0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  //
        0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  //
        0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};
    for (int c = 0; c < 32; ++c) cs[c] = low[c];
    for (int c = 0x20; c <= 0x7E; ++c) cs[c] = uint32_t(c);
    cs[0x7F] = 0x2302;
    static const uint32_t high[128] = {
        // 128
        0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
        0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
        // 144
        0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
        0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00F5, 0x00D5, 0x0192,
        // 160
        0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
        0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
        // 176
        0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x00C2, 0x2556,
        0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
        // 192
        0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3,
        0x011F, 0x011E, 0x015F, 0x015E, 0x0131, 0x2550, 0x256C, 0x2567,
        // 208
        0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
        0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
        // 224
        0x03B1, 0x03B2, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03B3,
        0x03A6, 0x03B8, 0x03A9, 0x03B4, 0x221E, 0x00F8, 0x2208, 0x2229,
        // 240
        0x2261, 0x00B1, 0x2264, 0x2265, 0x2320, 0x2321, 0x00F7, 0x2248,
        0x00B0, 0x2219, 0x00AD, 0x221A, 0x207F, 0x00B2, 0x25A0, 0};
    for (int c = 0; c < 128; ++c) cs[128 + c] = high[c];
    return cs;
}

// The characters of the 70 glyphs of the large cnc fonts, by glyph index.
std::vector<uint32_t> largeCncGlyphs() {
    std::vector<uint32_t> g = {' ', '*', '+', '-', '.', ':'};
    for (char c = '0'; c <= '9'; ++c) g.push_back(uint32_t(c));
    for (char c = 'A'; c <= 'Z'; ++c) g.push_back(uint32_t(c));
    const uint32_t rest[] = {0x00D1, '#', '%', '/', ';', '<', '=', '>', '?', 0x00C4, 0x00D6, 0x00DC,
                             0x03B2, 0x00C7, '\'', 'i', '!', '"', '$', '&', '(', ')', ',', '[', ']',
                             0x00A1, 0x011E, 0x015E};
    g.insert(g.end(), std::begin(rest), std::end(rest));
    if (g.size() != 70) throw std::logic_error("large cnc glyph list");
    return g;
}

// ---------------------------------------------------------------------------
struct Table {
    std::string name;
    int w, h;
    std::vector<std::optional<Bitmap>> glyphs;
};

void writeTable(const fs::path& dir, const Table& t) {
    std::vector<uint8_t> bytes;
    for (const auto& g : t.glyphs) {
        const auto cell = pack(g, t.w, t.h);
        bytes.insert(bytes.end(), cell.begin(), cell.end());
    }
    const fs::path target = dir / (t.name + ".bin");
    const fs::path tmp = dir / (t.name + ".bin.tmp");
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!out) throw std::runtime_error("cannot write " + tmp.string());
    }
    fs::rename(tmp, target);
    int empty = 0;
    for (const auto& g : t.glyphs) empty += (!g || g->empty()) ? 1 : 0;
    std::printf("%-16s %2dx%-2d %5zu glyphs %7zu bytes, %d empty\n", t.name.c_str(), t.w, t.h,
                t.glyphs.size(), bytes.size(), empty);
}

// Terminus first; Unifont scaled by an integer factor where Terminus lacks the character.
std::optional<Bitmap> withFallback(const FtFont& primary, int primaryScale, const Unifont& uni,
                                   int uniScale, uint32_t cp) {
    if (cp == 0) return std::nullopt;
    if (auto g = primary.glyph(cp)) return primaryScale == 1 ? *g : scale(*g, primaryScale);
    if (auto g = uni.narrow8(cp)) return scale(*g, uniScale);
    return std::nullopt;
}

int run(int argc, char** argv) {
    fs::path unifontFile = "/usr/share/unifont/unifont.hex";
    fs::path terminusDir = "/usr/share/fonts/X11/misc";
    fs::path liberationDir = "/usr/share/fonts/truetype/liberation2";
    fs::path outDir;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--unifont" && i + 1 < argc) unifontFile = argv[++i];
        else if (a == "--terminus" && i + 1 < argc) terminusDir = argv[++i];
        else if (a == "--liberation" && i + 1 < argc) liberationDir = argv[++i];
        else if (!a.empty() && a[0] != '-' && outDir.empty()) outDir = a;
        else {
            std::cerr << "usage: fontgen [--unifont FILE] [--terminus DIR] [--liberation DIR] OUTDIR\n";
            return 2;
        }
    }
    if (outDir.empty()) {
        std::cerr << "usage: fontgen [--unifont FILE] [--terminus DIR] [--liberation DIR] OUTDIR\n";
        return 2;
    }
    fs::create_directories(outDir);

    const Unifont uni(unifontFile);
    const FtLibrary ft;
    const FtFont ter32(ft, terminusDir / "ter-u32n_unicode.pcf.gz");  // 16 x 32
    const FtFont ter24(ft, terminusDir / "ter-u24b_unicode.pcf.gz");  // bold 12 x 24, doubled to 24 x 48
    if (ter32.cellW() != 16 || ter32.cellH() != 32 || ter24.cellW() != 12 || ter24.cellH() != 24)
        throw std::runtime_error("unexpected Terminus cell sizes");
    const FtFont lib8(ft, liberationDir / "LiberationMono-Bold.ttf", 8, 16, 13);
    const FtFont lib16(ft, liberationDir / "LiberationMono-Regular.ttf", 16, 31, 24);
    const FtFont lib24(ft, liberationDir / "LiberationMono-Regular.ttf", 24, 61, 46);

    const auto charset = controlCharset();
    const auto large = largeCncGlyphs();

    Table cnc8{"cnc8x16", 8, 16, {}};
    for (int c = 0; c < 256; ++c) cnc8.glyphs.push_back(charset[c] ? uni.narrow8(charset[c]) : std::nullopt);

    Table cnc16{"cnc18x32", 16, 32, {}};
    Table cnc24{"cnc24x48", 24, 48, {}};
    for (uint32_t cp : large) {
        cnc16.glyphs.push_back(withFallback(ter32, 1, uni, 2, cp));
        cnc24.glyphs.push_back(withFallback(ter24, 2, uni, 3, cp));
    }

    Table cyr8{"Cirilico_1_8x16", 8, 16, {}};
    Table cyr16{"Cirilico_1_16x3", 16, 32, {}};
    Table cyr24{"Cirilico_1_24x4", 24, 48, {}};
    for (uint32_t cp = 0x400; cp < 0x400 + 255; ++cp) {
        cyr8.glyphs.push_back(uni.narrow8(cp));
        cyr16.glyphs.push_back(withFallback(ter32, 1, uni, 2, cp));
        cyr24.glyphs.push_back(withFallback(ter24, 2, uni, 3, cp));
    }

    Table cjk{"ch15unic", 16, 16, {}};
    for (uint32_t cp = 0x4E00; cp <= 0x9FA5; ++cp) {
        auto g = uni.glyph(cp);
        if (g && g->w != 16) g.reset();
        cjk.glyphs.push_back(g);
    }

    Table lb8{"Liberation8BD", 8, 16, {}};
    for (int c = 0; c <= 254; ++c) lb8.glyphs.push_back(charset[c] ? lib8.glyph(charset[c]) : std::nullopt);
    Table lb16{"Liberation16", 16, 31, {}};
    Table lb24{"Liberation24Han", 24, 61, {}};
    for (int c = 0x21; c <= 0xFE; ++c) {
        lb16.glyphs.push_back(charset[c] ? lib16.glyph(charset[c]) : std::nullopt);
        lb24.glyphs.push_back(charset[c] ? lib24.glyph(charset[c]) : std::nullopt);
    }

    for (const Table* t : {&cnc8, &cnc16, &cnc24, &cyr8, &cyr16, &cyr24, &cjk, &lb8, &lb16, &lb24})
        writeTable(outDir, *t);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return run(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "fontgen: " << e.what() << "\n";
        return 1;
    }
}
