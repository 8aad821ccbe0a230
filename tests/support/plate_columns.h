#pragma once
// Where a demo figure's name plate lies on the screen: the columns of its dark plate and of what
// is written on it, above the foot's mark, in the first frame of the figure's picture.

#include <set>

#include "core/bitmap.h"
#include "tools/demodata/pack_pictures.h"

namespace nv7::test {

// The figure stands at `x`, mirrored or not; `plate` is the colour of its edition's plates.
inline std::set<int> PlateColumns(const demodata::SPicture& picture, int x, bool mirrored,
                                  SRgbColor plate) {
    constexpr SRgbColor kInk{255, 255, 255};
    constexpr int kAboveFoot = 44;
    CBitmap sheet;
    std::set<int> columns;
    if (!sheet.LoadBmpBytes(picture.bytes)) return columns;
    for (int row = 0; row < kAboveFoot; ++row)
        for (int column = 0; column < sheet.Width(); ++column) {
            const SRgbColor c = sheet.PixelRgb(column, row);
            if (c == plate || c == kInk)
                columns.insert(x + (mirrored ? sheet.Width() - 1 - column : column));
        }
    return columns;
}

}  // namespace nv7::test
