/*
 * Searches a picture for a label by drawing the same text into a mask and looking for that mask.
 * For each label size, WritesLabel records the glyph pixels, then tries the mask at each place
 * where the picture has ink. A match at one size ends the search.
 */
#include "support/written_label.h"

#include <utility>
#include <vector>

#include "tools/demodata/panels.h"

namespace nv7::test {

bool WritesLabel(const std::function<bool(int x, int y)>& ink, int width, int height,
                 std::string_view big5) {
    for (const int size :
         {demodata::kHugeLabel, demodata::kLargeLabel, demodata::kLabel, demodata::kSmallLabel}) {
        const int wide = demodata::LabelWidth(big5, size);
        std::vector<bool> glyphs(static_cast<std::size_t>(wide * size));
        std::vector<std::pair<int, int>> set;
        demodata::DrawLabel(big5, wide / 2, size / 2, size, [&](int x, int y) {
            if (x < 0 || y < 0 || x >= wide || y >= size) return;
            glyphs[static_cast<std::size_t>(y * wide + x)] = true;
            set.push_back({x, y});
        });
        // With no pixels there would be no first pixel to anchor the search on.
        if (set.empty()) continue;
        const auto writtenAt = [&](int left, int top) {
            // Glyph pixels are tried first, since a wrong place usually fails there before the
            // slower full comparison.
            for (const auto& [x, y] : set)
                if (!ink(left + x, top + y)) return false;
            for (int y = 0; y < size; ++y) {
                // The margin columns must be free of ink: a size of 16 checks 8 columns on each
                // side. The margin may reach past the picture, so ink has to accept coordinates
                // outside it.
                for (int x = -size / 2; x < wide + size / 2; ++x) {
                    const bool inside = x >= 0 && x < wide;
                    const bool want = inside && glyphs[static_cast<std::size_t>(y * wide + x)];
                    if (ink(left + x, top + y) != want) return false;
                }
            }
            return true;
        };
        // Every pixel in the label's colour may be the first of the text's glyphs.
        const auto [firstX, firstY] = set.front();
        // The anchor is the first pixel drawn, not the mask's corner, so its offset is subtracted
        // to get the mask's left and top, which may be negative.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (ink(x, y) && writtenAt(x - firstX, y - firstY)) return true;
    }
    return false;
}

}  // namespace nv7::test
