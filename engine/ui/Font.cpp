/*
 * Loads a TrueType file through stb_truetype and serves glyphs from one growing RGBA atlas.
 * GetGlyph answers from a cache; a miss goes to Rasterize, which gets a slot from Reserve and
 * copies the bitmap in. Reserve may grow the atlas, which keeps positions, or clear it through
 * ResetAtlas, which empties the cache and raises m_generation, so glyphs held from before are
 * void. m_atlas.version rises with each change of the pixels.
 */
#include "engine/ui/Font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"

namespace engine {

namespace {

// `low` must fit in 32 bits or it would spill into `high`. Size 24 with U+0041 gives 0x1800000041.
uint64_t PairKey(uint64_t high, uint64_t low) {
    return (high << 32) | low;
}

}  // namespace

Font::Font(const std::string& path) {
    ResetAtlas(256);
    // Load may fail after creating m_info, and loaded() looks only at that pointer, so it is
    // dropped here.
    if (!Load(path)) {
        m_info.reset();
    }
}

Font::~Font() = default;

Font& Font::Default() {
    return FromFile(kDefaultPath);
}

Font& Font::FromFile(const std::string& path) {
    static std::unordered_map<std::string, std::unique_ptr<Font>> fonts;
    // A font that failed to load stays in the map too, so its file is not tried again.
    std::unique_ptr<Font>& font = fonts[path];
    if (font == nullptr) {
        font = std::make_unique<Font>(path);
    }
    return *font;
}

bool Font::Load(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Log::Error("Cannot read the font '" + path + "'; text will not be drawn");
        return false;
    }
    // stb_truetype reads from this buffer on every later call, so it must stay unchanged as long
    // as m_info is used.
    m_fileData.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    m_info = std::make_unique<stbtt_fontinfo>();
    const int offset = stbtt_GetFontOffsetForIndex(m_fileData.data(), 0);
    if (m_fileData.empty() || offset < 0 || stbtt_InitFont(m_info.get(), m_fileData.data(), offset) == 0) {
        Log::Error("The font '" + path + "' is not a TrueType font; text will not be drawn");
        return false;
    }
    return true;
}

const Font::Glyph* Font::GetGlyph(char32_t codepoint, int pixelSize) {
    if (!loaded()) {
        return nullptr;
    }
    const uint64_t key = PairKey(static_cast<uint64_t>(pixelSize), codepoint);
    if (auto found = m_glyphs.find(key); found != m_glyphs.end()) {
        return &found->second;
    }
    // Rasterised before the insertion because Rasterize can clear m_glyphs. The returned pointer
    // survives later insertions, but not a ResetAtlas.
    const Glyph glyph = Rasterize(codepoint, pixelSize);
    return &m_glyphs.emplace(key, glyph).first->second;
}

// Looking kerning up in the font's tables is slow, so pairs are remembered.
float Font::Kerning(const Glyph& left, const Glyph& right, int pixelSize) {
    if (!loaded()) {
        return 0.0f;
    }
    // The size is not in the key: values are kept in font units and scaled on return, so one entry
    // serves all sizes and outlives an atlas reset.
    const uint64_t key = PairKey(static_cast<uint64_t>(left.index), static_cast<uint64_t>(right.index));
    auto found = m_kerning.find(key);
    if (found == m_kerning.end()) {
        found =
            m_kerning.emplace(key, stbtt_GetGlyphKernAdvance(m_info.get(), left.index, right.index)).first;
    }
    return static_cast<float>(found->second) * Scale(pixelSize);
}

float Font::DigitCellWidth(int pixelSize) {
    float widest = 0.0f;
    for (char32_t digit = U'0'; digit <= U'9'; ++digit) {
        if (const Glyph* glyph = GetGlyph(digit, pixelSize)) {
            widest = std::max(widest, glyph->advance);
        }
    }
    return widest;
}

Font::LineMetrics Font::Metrics(int pixelSize) const {
    if (!loaded()) {
        return {};
    }
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
    stbtt_GetFontVMetrics(m_info.get(), &ascent, &descent, &lineGap);
    const float scale = Scale(pixelSize);
    // The descent is negative, so subtracting it adds: 1900, -500 and gap 0 at scale 0.01 give 19,
    // -5 and a line height of 24.
    return {ascent * scale, descent * scale, (ascent - descent + lineGap) * scale};
}

float Font::Scale(int pixelSize) const {
    return stbtt_ScaleForMappingEmToPixels(m_info.get(), static_cast<float>(pixelSize));
}

// The bitmap comes top row first; the atlas stores rows bottom first, so the
// glyph is copied upside down into its slot.
Font::Glyph Font::Rasterize(char32_t codepoint, int pixelSize) {
    const float scale = Scale(pixelSize);
    Glyph glyph;
    // A codepoint the font lacks gives index 0, its missing-glyph shape.
    glyph.index = stbtt_FindGlyphIndex(m_info.get(), static_cast<int>(codepoint));
    int advance = 0;
    int leftBearing = 0;
    stbtt_GetGlyphHMetrics(m_info.get(), glyph.index, &advance, &leftBearing);
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    stbtt_GetGlyphBitmapBox(m_info.get(), glyph.index, scale, scale, &x0, &y0, &x1, &y1);
    glyph.advance = advance * scale;
    glyph.offsetX = static_cast<float>(x0);
    // stb_truetype's box has y pointing down from the baseline, so a y0 of -12 means 12 pixels
    // above it.
    glyph.offsetTop = static_cast<float>(-y0);
    const int width = x1 - x0;
    const int height = y1 - y0;
    // Blanks and glyphs too big for the atlas keep width 0 but a valid advance, so the text still
    // moves on.
    if (width <= 0 || height <= 0 || !Reserve(width, height, glyph.atlasX, glyph.atlasY)) {
        return glyph;
    }
    glyph.width = width;
    glyph.height = height;
    m_bitmap.assign(static_cast<size_t>(width) * height, 0);
    stbtt_MakeGlyphBitmap(m_info.get(), m_bitmap.data(), width, height, width, scale, scale, glyph.index);
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            // With atlasY 1 and height 10, bitmap row 0 lands on atlas row 10 and row 9 on row 1.
            uint8_t* pixel = m_atlas.Pixel(glyph.atlasX + column, glyph.atlasY + height - 1 - row);
            pixel[0] = pixel[1] = pixel[2] = 255;
            pixel[3] = m_bitmap[static_cast<size_t>(row) * width + column];
        }
    }
    ++m_atlas.version;
    return glyph;
}

// Shelf packing: glyphs go left to right in rows as tall as their tallest
// glyph. When the atlas is full it doubles in height; past the limit it starts
// over empty (the glyphs in use are rasterised again on demand).
bool Font::Reserve(int width, int height, int& x, int& y) {
    // Must be refused up front: such a glyph would not fit even an empty atlas, and the loop below
    // would never end.
    if (width + 2 * kPadding > kAtlasWidth || height + 2 * kPadding > kMaxAtlasHeight) {
        return false;
    }
    // At m_shelfX 1000 a glyph 30 wide needs 1031 of 1024 columns, so it opens a new shelf.
    if (m_shelfX + width + kPadding > kAtlasWidth) {
        m_shelfY += m_shelfHeight + kPadding;
        m_shelfX = kPadding;
        m_shelfHeight = 0;
    }
    while (m_shelfY + height + kPadding > m_atlas.height) {
        if (!GrowAtlas()) {
            Log::Warning("The font atlas is full; starting it over");
            ResetAtlas(m_atlas.height);
        }
    }
    // Read only after the loop, since a reset moves the shelf back to the start.
    x = m_shelfX;
    y = m_shelfY;
    m_shelfX += width + kPadding;
    m_shelfHeight = std::max(m_shelfHeight, height);
    return true;
}

// Rows are stored bottom first, so new rows go on top and every glyph keeps
// its pixel position.
bool Font::GrowAtlas() {
    if (m_atlas.height >= kMaxAtlasHeight) {
        return false;
    }
    m_atlas.height *= 2;
    // The width never changes, so existing pixels keep their offsets and the added rows are
    // zeroed.
    m_atlas.pixels.resize(static_cast<size_t>(m_atlas.width) * m_atlas.height * 4, 0);
    ++m_atlas.version;
    return true;
}

void Font::ResetAtlas(int height) {
    m_glyphs.clear();
    m_atlas.width = kAtlasWidth;
    m_atlas.height = height;
    m_atlas.pixels.assign(static_cast<size_t>(kAtlasWidth) * height * 4, 0);
    ++m_atlas.version;
    ++m_generation;
    m_shelfX = kPadding;
    m_shelfY = kPadding;
    m_shelfHeight = 0;
}

}  // namespace engine
