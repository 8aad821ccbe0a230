#pragma once
// The speech balloon's pieces as the demo folder and the tests draw them: a 24 x 32 8-bit picture
// of 8 x 8 cells whose top-left pixel is magenta, the transparent colour. Rows 0 to 2 hold a
// 3 x 3 rounded frame, black around white (corners, edges, and in the centre the tail pointing
// down); row 3 the tails pointing left, up and right.

#include "tools/nv7pack/lib/image_writer.h"

namespace nv7::pack {

IndexedImage BalloonPiecesPicture();

}  // namespace nv7::pack
