#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace testsupport {

// One pixel's colour, 0..255 a channel.
struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;

    friend std::ostream& operator<<(std::ostream& out, const Rgb& c) {
        return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
    }
};

inline ::testing::AssertionResult Near(const Rgb& actual, const Rgb& expected, int tolerance = 4) {
    if (std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
        std::abs(actual.b - expected.b) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "pixel " << actual << ", expected " << expected << " ± " << tolerance;
}

// A picture as a person looks at it: coordinates in pixels from the top
// left. Holds a frame read back from the window or a screenshot read from
// its file.
class Picture {
public:
    enum class Rows { TopFirst, BottomFirst };

    Picture() = default;
    // `bytes` holds `channels` bytes a pixel (the first three red, green, blue).
    Picture(std::vector<uint8_t> bytes, int width, int height, int channels, Rows rows)
        : m_bytes(std::move(bytes)), m_width(width), m_height(height), m_channels(channels), m_rows(rows) {}

    bool empty() const { return m_bytes.empty(); }
    int width() const { return m_width; }
    int height() const { return m_height; }

    // Clamped to the picture.
    Rgb At(float x, float y) const {
        const int column = std::clamp(static_cast<int>(x), 0, m_width - 1);
        const int fromTop = std::clamp(static_cast<int>(y), 0, m_height - 1);
        const int row = m_rows == Rows::TopFirst ? fromTop : m_height - 1 - fromTop;
        const uint8_t* p =
            &m_bytes[(static_cast<size_t>(row) * static_cast<size_t>(m_width) + static_cast<size_t>(column)) *
                     static_cast<size_t>(m_channels)];
        return {p[0], p[1], p[2]};
    }

    // How many pixels of the box from (x0, y0) to (x1, y1), the end
    // excluded, pass `test(Rgb)`.
    template <class Test>
    int Count(float x0, float y0, float x1, float y1, Test test) const {
        return Tally(x0, y0, x1, y1, test).matches;
    }

    // The share of the box's pixels that pass `test`; 0 for an empty box.
    template <class Test>
    double Share(float x0, float y0, float x1, float y1, Test test) const {
        const Tallied tally = Tally(x0, y0, x1, y1, test);
        return tally.all > 0 ? static_cast<double>(tally.matches) / tally.all : 0.0;
    }

    // The same for a box given in fractions of the picture.
    template <class Test>
    double ShareIn(double left, double top, double right, double bottom, Test test) const {
        return Share(static_cast<float>(left * m_width), static_cast<float>(top * m_height),
                     static_cast<float>(right * m_width), static_cast<float>(bottom * m_height), test);
    }

private:
    struct Tallied {
        int matches = 0;
        int all = 0;
    };

    template <class Test>
    Tallied Tally(float x0, float y0, float x1, float y1, Test test) const {
        Tallied tally;
        for (float y = y0; y < y1; y += 1.0f) {
            for (float x = x0; x < x1; x += 1.0f) {
                tally.matches += test(At(x, y)) ? 1 : 0;
                ++tally.all;
            }
        }
        return tally;
    }

    std::vector<uint8_t> m_bytes;
    int m_width = 0;
    int m_height = 0;
    int m_channels = 4;
    Rows m_rows = Rows::TopFirst;
};

}  // namespace testsupport
