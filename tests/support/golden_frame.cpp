/*
 * Turns frames, surfaces and pictures into tightly packed 5-6-5 crops and holds them against
 * stored PNGs. Every capture goes through one crop function; the comparison then either widens the
 * crop to 8-bit RGB and writes it as the golden picture, or reads the golden, narrows it to 5-6-5
 * and compares values. The environment is read at each comparison and decides the folder and the
 * mode. A capture that yields nothing travels on as a 0 x 0 picture and becomes a failure only at
 * the comparison.
 */
#include "support/golden_frame.h"

#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "support/test_paths.h"
#include "tools/nv7world/png_writer.h"

namespace nv7::test {
namespace {

std::filesystem::path GoldenFolder() {
    const char* data = std::getenv("NV7_TEST_DATA");
    return std::filesystem::path(data ? data : nv7::test::TestDataDir()) / "golden";
}

// Unset, empty and "0" all mean off; any other value turns rewriting on.
bool Rewriting() {
    const char* on = std::getenv("NV7_REWRITE_GOLDEN");
    return on && *on && std::string(on) != "0";
}

// The top bits of each channel refill its low bits, so 0 stays 0 and full stays 255. Red 16
// becomes 128 | 4 = 132, and 132 >> 3 gives 16 again when the file is read.
world_tool::RgbPicture ToRgb(const Picture565& picture) {
    world_tool::RgbPicture rgb(picture.width, picture.height);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const std::uint32_t p = picture.At(x, y);
            const std::uint32_t r = (p >> 11) & 31, g = (p >> 5) & 63, b = p & 31;
            rgb.Set(x, y,
                    (((r << 3) | (r >> 2)) << 16) | (((g << 2) | (g >> 4)) << 8) |
                        ((b << 3) | (b >> 2)));
        }
    }
    return rgb;
}

std::uint32_t BigEndian32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           p[3];
}

// Reads a PNG as this helper writes it; false for anything else.
bool ReadGolden(const std::filesystem::path& path, Picture565& out) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    if (bytes.size() < 8) return false;
    std::vector<std::uint8_t> packed;
    int width = 0, height = 0;
    // A chunk is a 4-byte length, a 4-byte type, its data and a 4-byte CRC, hence 12 bytes besides
    // the data. The loop condition keeps the subtraction in the length test from wrapping below
    // zero.
    for (std::size_t at = 8; at + 12 <= bytes.size();) {
        const std::uint32_t length = BigEndian32(&bytes[at]);
        if (length > bytes.size() - at - 12) return false;
        const std::string type(bytes.begin() + static_cast<std::ptrdiff_t>(at + 4),
                               bytes.begin() + static_cast<std::ptrdiff_t>(at + 8));
        const std::uint8_t* data = &bytes[at + 8];
        if (type == "IHDR") {
            // The length is tested first so that data[12] lies inside the chunk. The other three
            // demand 8 bits a channel, plain RGB and no interlacing, the one layout the row loop
            // below can unpack.
            if (length != 13 || data[8] != 8 || data[9] != 2 || data[12] != 0) return false;
            width = static_cast<int>(BigEndian32(data));
            height = static_cast<int>(BigEndian32(data + 4));
        } else if (type == "IDAT") {
            // The IDAT chunks are pieces of a single zlib stream, so they are joined before
            // anything is inflated.
            packed.insert(packed.end(), data, data + length);
        }
        at += 12 + length;
    }
    // Catches a file without IHDR, whose sizes are still 0, and bounds the allocation below.
    if (width <= 0 || height <= 0 || width > 4096 || height > 4096) return false;
    // Each row starts with one byte naming its filter: a row of 2 pixels takes 7 bytes.
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 3 + 1;
    std::vector<std::uint8_t> raw(rowBytes * static_cast<std::size_t>(height));
    // Holds the buffer's capacity going in and the inflated size coming out; a stream that is too
    // long fails the call, one that is too short fails the size comparison.
    uLongf rawSize = static_cast<uLongf>(raw.size());
    if (uncompress(raw.data(), &rawSize, packed.data(), static_cast<uLong>(packed.size())) !=
            Z_OK ||
        rawSize != raw.size())
        return false;
    out.width = width;
    out.height = height;
    out.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = &raw[rowBytes * static_cast<std::size_t>(y)];
        // Filter 0 means the bytes are the channel values themselves.
        if (row[0] != 0) return false;
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* p = row + 1 + 3 * x;
            out.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                       static_cast<std::size_t>(x)] =
                static_cast<std::uint16_t>(((p[0] >> 3) << 11) | ((p[1] >> 2) << 5) | (p[2] >> 3));
        }
    }
    return true;
}

// `pixels` must hold rows of exactly `width` pixels without padding. A null `part` takes the whole
// picture, and a part reaching past the edge is clipped to it.
Picture565 Crop(const std::vector<std::uint16_t>& pixels, int width, int height,
                const SRect* part) {
    const SRect whole{0, 0, width, height};
    SRect r = whole;
    if (part) IntersectRects(*part, whole, &r);
    Picture565 out;
    // A rectangle with a negative extent counts as empty, which leaves `out` without pixels.
    out.width = std::max(r.Width(), 0);
    out.height = std::max(r.Height(), 0);
    for (int y = r.top; y < r.top + out.height; ++y)
        for (int x = r.left; x < r.left + out.width; ++x)
            out.pixels.push_back(
                pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                       static_cast<std::size_t>(x)]);
    return out;
}

}  // namespace

Picture565 CaptureFrame(const platform::CapturedFrameSink& sink, const SRect* part) {
    return Crop(sink.Pixels(), sink.Width(), sink.Height(), part);
}

Picture565 CropPicture(const Picture565& picture, const SRect& part) {
    return Crop(picture.pixels, picture.width, picture.height, &part);
}

Picture565 CaptureSurface(const platform::VideoSurface& surface, const SRect* part) {
    platform::LockedPixels view;
    if (!surface.LockRead(view)) return {};
    // Rows are copied one at a time at the visible width, because the crop finds row y at y *
    // width.
    std::vector<std::uint16_t> pixels;
    for (int y = 0; y < view.height; ++y)
        pixels.insert(pixels.end(), view.Row(y), view.Row(y) + view.width);
    return Crop(pixels, view.width, view.height, part);
}

::testing::AssertionResult MatchesGolden(const std::string& name, const Picture565& picture) {
    const std::filesystem::path path = GoldenFolder() / (name + ".png");
    // Tested before the rewrite, so that an empty capture cannot replace a golden picture.
    if (picture.width <= 0 || picture.height <= 0)
        return ::testing::AssertionFailure() << name << ": nothing was captured";
    if (Rewriting()) {
        // The name may contain a subfolder, which is made here as well.
        std::filesystem::create_directories(path.parent_path());
        if (!world_tool::WritePng(path, ToRgb(picture)))
            return ::testing::AssertionFailure() << "cannot write " << path;
        return ::testing::AssertionSuccess() << "rewrote " << path;
    }
    Picture565 golden;
    if (!ReadGolden(path, golden))
        return ::testing::AssertionFailure()
               << "no golden picture " << path << " (run with NV7_REWRITE_GOLDEN=1 to write it)";
    std::ostringstream why;
    // Sizes must agree before the pixel loop, since At() does not check its coordinates.
    if (golden.width != picture.width || golden.height != picture.height) {
        why << "size " << picture.width << " x " << picture.height << ", golden " << golden.width
            << " x " << golden.height;
    } else {
        int differing = 0;
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x) {
                if (picture.At(x, y) == golden.At(x, y)) continue;
                // Only the first difference in row order is described, the rest are counted;
                // std::dec puts the stream back so that the count prints in decimal.
                if (differing++ == 0)
                    why << "first difference at (" << x << ", " << y << "): 0x" << std::hex
                        << picture.At(x, y) << ", golden 0x" << golden.At(x, y) << std::dec;
            }
        }
        if (differing == 0) return ::testing::AssertionSuccess();
        why << "; " << differing << " pixels differ";
    }
    const std::filesystem::path actual = std::filesystem::current_path() / (name + ".actual.png");
    world_tool::WritePng(actual, ToRgb(picture));
    return ::testing::AssertionFailure()
           << name << ": " << why.str() << " (capture in " << actual << ")";
}

}  // namespace nv7::test
