#include "tools/nv7pack/lib/balloon_pieces.h"

#include <cstdlib>

namespace nv7::pack {
namespace {

enum : std::uint8_t { kKey, kBlack, kWhite };
constexpr int kPiece = 8;
constexpr int kLast = kPiece - 1;

// A pixel of a tail whose base runs along one side of its cell: `across` runs along the base,
// `along` from the base (0) to the point (7).
std::uint8_t TailPixel(int across, int along) {
    const int offCentre = std::abs(2 * across - kLast);
    const int halfWidth = kLast - along;
    if (offCentre > halfWidth) return kKey;
    return offCentre >= halfWidth - 1 ? kBlack : kWhite;
}

// A pixel of a rounded corner whose round lies away from (cx, cy), the cell's inner corner.
std::uint8_t CornerPixel(int x, int y, int cx, int cy) {
    const int d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
    if (d > kLast * kLast) return kKey;
    return d > (kLast - 1) * (kLast - 1) ? kBlack : kWhite;
}

}  // namespace

IndexedImage BalloonPiecesPicture() {
    IndexedImage image;
    image.width = 3 * kPiece;
    image.height = 4 * kPiece;
    image.palette = {{255, 0, 255}, {0, 0, 0}, {255, 255, 255}};
    image.pixels.assign(static_cast<std::size_t>(image.width * image.height), kKey);
    auto cell = [&image](int col, int row, auto&& pixel) {
        for (int y = 0; y < kPiece; ++y)
            for (int x = 0; x < kPiece; ++x)
                image.pixels[static_cast<std::size_t>((row * kPiece + y) * image.width +
                                                      col * kPiece + x)] = pixel(x, y);
    };
    cell(0, 0, [](int x, int y) { return CornerPixel(x, y, kLast, kLast); });
    cell(2, 0, [](int x, int y) { return CornerPixel(x, y, 0, kLast); });
    cell(0, 2, [](int x, int y) { return CornerPixel(x, y, kLast, 0); });
    cell(2, 2, [](int x, int y) { return CornerPixel(x, y, 0, 0); });
    cell(1, 0, [](int, int y) { return y == 0 ? kBlack : kWhite; });
    cell(1, 2, [](int, int y) { return y == kLast ? kBlack : kWhite; });
    cell(0, 1, [](int x, int) { return x == 0 ? kBlack : kWhite; });
    cell(2, 1, [](int x, int) { return x == kLast ? kBlack : kWhite; });
    cell(1, 1, [](int x, int y) { return TailPixel(x, y); });          // down
    cell(0, 3, [](int x, int y) { return TailPixel(y, kLast - x); });  // left
    cell(1, 3, [](int x, int y) { return TailPixel(x, kLast - y); });  // up
    cell(2, 3, [](int x, int y) { return TailPixel(y, x); });          // right
    return image;
}

}  // namespace nv7::pack
