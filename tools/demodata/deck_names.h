#pragma once
// The names the deck pictures carry, as the deck screens' tips name the same things: the rooms
// of cabin kinds 0-20 and the fittings by the pictures that show them.

namespace nv7::demodata {

// A room's name stands in the rows of its picture above this one: the figures posted in the room
// stand 8 rows down in it and keep their top fifth clear.
inline constexpr int kRoomLabelBottom = 16;

inline constexpr const char* kRoomNames[21] = {
    "桅杆",   "瞭望臺", "甲板",   "測量",   "舵輪",   "艦長室", "副官室",
    "水兵室", "武裝砲台", "物資倉庫", "貨物倉庫", "划槳手室", "單人房", "木材室",
    "醫務室", "廚房",   "娛樂室", "飼養室", "禮拜室", "參謀室", "主計室"};

// Bow sail, stern sail, the two armour plates, bow gun, stern gun and ram.
inline constexpr const char* kFittingNames[7] = {"船首帆", "船尾帆", "追加裝甲", "追加裝甲",
                                                 "船首砲", "船尾砲", "撞角"};

// A mast with a lateen or a square sail, an extra square and an extra lateen sail.
inline constexpr const char* kSailNames[4] = {"三角帆", "四角帆", "追加四角帆", "追加三角帆"};

}  // namespace nv7::demodata
