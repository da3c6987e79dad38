#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Texture.h"

struct stbtt_fontinfo;

namespace engine {

// A TrueType font and its glyph atlas. Glyphs are rasterised on first use at
// the exact pixel size asked for, so text stays sharp at every canvas scale;
// the atlas grows as needed and bumps its texture's version. A font file that
// cannot be read is logged once and yields no glyphs (text draws nothing).
class Font {
public:
    struct Glyph {
        int atlasX = 0;  // bottom-left corner in the atlas, pixels
        int atlasY = 0;
        int width = 0;  // 0 for blanks
        int height = 0;
        float offsetX = 0.0f;    // from the pen to the bitmap's left edge
        float offsetTop = 0.0f;  // from the baseline up to the bitmap's top edge
        float advance = 0.0f;
        int index = 0;  // the font's glyph number, for kerning
    };

    struct LineMetrics {
        float ascent = 0.0f;   // above the baseline, positive
        float descent = 0.0f;  // below the baseline, negative
        float lineHeight = 0.0f;
    };

    static constexpr const char* kDefaultPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    explicit Font(const std::string& path);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The UI's font, loaded on first use and kept for the program's life.
    static Font& Default();
    // The font of that file, loaded on its first use and kept for the
    // program's life (one atlas per file); a file that cannot be read gives
    // a font that draws nothing, logged once.
    static Font& FromFile(const std::string& path);

    bool loaded() const { return m_info != nullptr; }
    const Texture& atlas() const { return m_atlas; }
    // Changes when the atlas was cleared to make room, which invalidates every
    // glyph position handed out before.
    uint64_t generation() const { return m_generation; }

    // nullptr when the font did not load.
    const Glyph* GetGlyph(char32_t codepoint, int pixelSize);
    // Extra advance between two glyphs of the same size, in pixels.
    float Kerning(const Glyph& left, const Glyph& right, int pixelSize);
    // The widest advance of the digits 0-9 at that size: the cell of
    // tabular digits, so a running number does not jitter.
    float DigitCellWidth(int pixelSize);
    LineMetrics Metrics(int pixelSize) const;

private:
    static constexpr int kAtlasWidth = 1024;
    static constexpr int kMaxAtlasHeight = 4096;
    static constexpr int kPadding = 1;

    bool Load(const std::string& path);
    Glyph Rasterize(char32_t codepoint, int pixelSize);
    bool Reserve(int width, int height, int& x, int& y);
    bool GrowAtlas();
    void ResetAtlas(int height);
    float Scale(int pixelSize) const;

    std::vector<unsigned char> m_fileData;
    std::unique_ptr<stbtt_fontinfo> m_info;
    std::unordered_map<uint64_t, Glyph> m_glyphs;
    std::unordered_map<uint64_t, int> m_kerning;  // font units, by pair of glyph numbers
    std::vector<unsigned char> m_bitmap;          // scratch for one glyph
    Texture m_atlas;
    uint64_t m_generation = 0;
    int m_shelfX = 0;
    int m_shelfY = 0;
    int m_shelfHeight = 0;
};

}  // namespace engine
