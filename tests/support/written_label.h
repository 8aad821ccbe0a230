#pragma once
// Finding a label of the demo pictures in a picture: the text in the demo builder's typeface at
// one of its label sizes, glyph for glyph, with nothing written within half a character before
// or after it, so that a name is not found inside a longer one.

#include <functional>
#include <string_view>

namespace nv7::test {

// `ink(x, y)` tells whether the picture's pixel is in the label's colour (false outside it).
bool WritesLabel(const std::function<bool(int x, int y)>& ink, int width, int height,
                 std::string_view big5);

}  // namespace nv7::test
