#pragma once
// A minimal PNG encoder: 8-bit RGB, one zlib stream, no filtering.

#include <cstdint>
#include <filesystem>
#include <vector>

namespace nv7::world_tool {

struct RgbPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 3, row by row from the top

    RgbPicture(int w, int h)
        : width(w), height(h), pixels(static_cast<std::size_t>(w) * h * 3, 0) {}
    void Set(int x, int y, std::uint32_t rgb) {
        if (x < 0 || y < 0 || x >= width || y >= height) return;
        std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 3];
        p[0] = static_cast<std::uint8_t>(rgb >> 16);
        p[1] = static_cast<std::uint8_t>(rgb >> 8);
        p[2] = static_cast<std::uint8_t>(rgb);
    }
};

std::vector<std::uint8_t> EncodePng(const RgbPicture& picture);
bool WritePng(const std::filesystem::path& path, const RgbPicture& picture);

}  // namespace nv7::world_tool
