#pragma once

#include <stb_image.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "tests/support/Picture.h"

namespace testsupport {

// The screenshot a run wrote; empty when the file is missing or no PNG.
inline Picture ReadPng(const std::filesystem::path& file) {
    int width = 0;
    int height = 0;
    int channels = 0;
    const std::unique_ptr<unsigned char, void (*)(void*)> pixels(
        stbi_load(file.string().c_str(), &width, &height, &channels, 3), stbi_image_free);
    if (!pixels) {
        return {};
    }
    const size_t size = static_cast<size_t>(width) * static_cast<size_t>(height) * 3;
    return Picture(std::vector<uint8_t>(pixels.get(), pixels.get() + size), width, height, 3,
                   Picture::Rows::TopFirst);
}

}  // namespace testsupport
