#include "tools/demodata/panels.h"

#include <algorithm>
#include <array>
#include <utility>

namespace nv7::demodata {
namespace {

// One string per row, '#' set.
struct Glyph {
    char letter;
    std::array<std::string_view, 7> rows;
};
constexpr Glyph kGlyphs[] = {
    {'-', {".....", ".....", ".....", "#####", ".....", ".....", "....."}},
    {'.', {".....", ".....", ".....", ".....", ".....", ".##..", ".##.."}},
    {'/', {"....#", "....#", "...#.", "..#..", ".#...", "#....", "#...."}},
    {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'3', {"#####", "...#.", "..#..", "...#.", "....#", "#...#", ".###."}},
    {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {'6', {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."}},
    {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {'9', {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."}},
    {':', {".....", ".##..", ".##..", ".....", ".##..", ".##..", "....."}},
    {'<', {"...#.", "..#..", ".#...", "#....", ".#...", "..#..", "...#."}},
    {'>', {".#...", "..#..", "...#.", "....#", "...#.", "..#..", ".#..."}},
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
    {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"}},
    {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'I', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "#####"}},
    {'J', {"..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."}},
    {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'N', {"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"}},
    {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
    {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
    {'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
};

const Glyph* FindGlyph(char letter) {
    for (const Glyph& g : kGlyphs) {
        if (g.letter == letter) return &g;
    }
    return nullptr;
}

}  // namespace

int BlockTextWidth(std::string_view text, int scale) {
    return text.empty() ? 0 : static_cast<int>(text.size()) * 6 * scale - scale;
}

void DrawBlockText(std::string_view text, int left, int top, int scale,
                   const std::function<void(int x, int y)>& plot) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const Glyph* glyph = FindGlyph(text[i]);
        if (glyph == nullptr) continue;
        const int glyphLeft = left + static_cast<int>(i) * 6 * scale;
        for (int gy = 0; gy < 7; ++gy) {
            for (int gx = 0; gx < 5; ++gx) {
                if (glyph->rows[static_cast<std::size_t>(gy)][static_cast<std::size_t>(gx)] != '#')
                    continue;
                for (int y = 0; y < scale; ++y) {
                    for (int x = 0; x < scale; ++x)
                        plot(glyphLeft + gx * scale + x, top + gy * scale + y);
                }
            }
        }
    }
}

Canvas::Canvas(int width, int height, std::vector<pack::Rgb> palette, std::uint8_t background) {
    image_.width = width;
    image_.height = height;
    image_.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                         background);
    image_.palette = std::move(palette);
}

void Canvas::Plot(int x, int y, std::uint8_t colour) {
    if (x < 0 || y < 0 || x >= image_.width || y >= image_.height) return;
    image_.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(image_.width) +
                  static_cast<std::size_t>(x)] = colour;
}

void Canvas::Fill(int left, int top, int right, int bottom, std::uint8_t colour) {
    for (int y = std::max(top, 0); y < std::min(bottom, image_.height); ++y) {
        for (int x = std::max(left, 0); x < std::min(right, image_.width); ++x)
            Plot(x, y, colour);
    }
}

void Canvas::Frame(int width, std::uint8_t colour) {
    const int w = image_.width;
    const int h = image_.height;
    Fill(0, 0, w, width, colour);
    Fill(0, h - width, w, h, colour);
    Fill(0, 0, width, h, colour);
    Fill(w - width, 0, w, h, colour);
}

void Canvas::Disc(int centreX, int centreY, int radius, std::uint8_t colour) {
    for (int y = -radius; y <= radius; ++y) {
        for (int x = -radius; x <= radius; ++x) {
            if (x * x + y * y <= radius * radius) Plot(centreX + x, centreY + y, colour);
        }
    }
}

void Canvas::Text(std::string_view text, int centreX, int centreY, int scale, std::uint8_t colour) {
    const int left = centreX - BlockTextWidth(text, scale) / 2;
    const int top = centreY - 7 * scale / 2;
    DrawBlockText(text, left, top, scale, [&](int x, int y) { Plot(x, y, colour); });
}

pack::Rgb EntryColour(int entry) {
    const auto channel = [entry](int step) {
        return static_cast<std::uint8_t>(70 + (entry * step) % 120);
    };
    return {channel(37), channel(71), channel(113)};
}

}  // namespace nv7::demodata
