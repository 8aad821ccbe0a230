#pragma once
// Entries of infobox2.nv7 that more than one screen reads, in the numbering of each edition. The
// demo data's builder paints them from these same numbers, so that a number two screens read
// holds one picture that fits both.

namespace nv7 {

// The volume pad: its picture, the face of its cells, and the "on" and "off" faces.
struct SVolumePadPictures {
    int pad;
    int cell;
    int on;
    int off;
};
inline constexpr SVolumePadPictures kVolumePadPictures{49, 40, 65, 64};
inline constexpr SVolumePadPictures kBaseVolumePadPictures{22, 14, 41, 40};
constexpr SVolumePadPictures VolumePadPictures(bool base) {
    return base ? kBaseVolumePadPictures : kVolumePadPictures;
}

// The money box that the town header, the route maps' dialogs and the event screen show: a
// 176 x 16 frame whose black field takes the hero force's money in white full-width digits from
// (64, 2). The base edition's entry 41 is the volume pad's "on" face; its money box is entry 47.
inline constexpr int kMoneyBoxPicture = 41;
inline constexpr int kBaseMoneyBoxPicture = 47;
constexpr int MoneyBoxPicture(bool base) {
    return base ? kBaseMoneyBoxPicture : kMoneyBoxPicture;
}

}  // namespace nv7
