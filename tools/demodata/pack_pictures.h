#pragma once
// The pictures of the packs that hold pictures the programs draw mirrored or turned, in entry
// order, each with whether the builder drew words on it: such a picture carries a mark, a flag
// or a colour instead, which reads the same either way.

#include <vector>

#include "tools/demodata/panels.h"

namespace nv7::demodata {

// CHARA%02d.NV7 of pack 0-41 (enhanced): the figures' sheets.
std::vector<SPicture> FigurePackPictures(int pack);
// ship.nv7 (both editions): the sea view's ships, creatures, wakes and marks.
std::vector<SPicture> ShipPackPictures();
// dkchara.nv7 (base): the deck figures' pose sheets.
std::vector<SPicture> DeckFigurePictures();
// CmScreen.nv7 (enhanced): the close-combat screens and sprites.
std::vector<SPicture> CombatScreenPictures();
// OcFrm.nv7 (both editions): the ocean panel's pictures.
std::vector<SPicture> OceanPanelPictures();

}  // namespace nv7::demodata
