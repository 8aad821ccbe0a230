// The plaza's pictures for the enhanced edition's demo folder, PLAZA.NV7: raw 8-bit entries, each
// with its own palette and magenta at (0, 0) where the picture is keyed:
// - 0-5 the three buttons 64 x 64, normal and pressed (leave, seek support, hand out);
// - 6 the frame 464 x 448, magenta inside (16 .. 448 x 23 .. 343 shows the square);
// - 7 the foreground 464 x 320, magenta but for a strip of paving along the bottom;
// - 8-12 the backgrounds of the five culture sets 464 x 320 (magenta only at (0, 0));
// - 13-17 the stalls 80 x 48 (awning and counter around the goods' picture at 48..72 x 16..40).
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/demodata/panels.h"
#include "tools/demodata/steps.h"
#include "tools/nv7pack/lib/image_writer.h"
#include "tools/nv7pack/lib/lw2_writer.h"

namespace nv7::demodata {
namespace {

enum : std::uint8_t { kKey, kFace, kInk, kEdge, kStone };

std::vector<pack::Rgb> Palette(int entry) {
    const pack::Rgb face = EntryColour(entry);
    return {{255, 0, 255},
            face,
            {255, 255, 255},
            {static_cast<std::uint8_t>(face.r / 2), static_cast<std::uint8_t>(face.g / 2),
             static_cast<std::uint8_t>(face.b / 2)},
            {150, 140, 120}};
}

pack::Bytes Raw(const Canvas& c) {
    return pack::WriteRawImage(c.Image());
}

pack::Bytes Button(int entry, const char* label) {
    const bool pressed = entry % 2 == 1;
    Canvas c(64, 64, Palette(entry - entry % 2), kKey);
    c.Disc(32, 32, 30, kEdge);
    c.Disc(32, 32, pressed ? 24 : 27, kFace);
    c.FitLabel(label, 8, 8, 56, 56, kInk, kLabel);
    return Raw(c);
}

pack::Bytes Frame() {
    Canvas c(464, 448, Palette(6), kEdge);
    c.Fill(0, 23, 464, 343, kKey);
    c.Frame(2, kFace);
    c.Label("廣場", 232, 11, kSmallLabel, kInk);
    c.Plot(0, 0, kKey);
    return Raw(c);
}

pack::Bytes Foreground() {
    Canvas c(464, 320, Palette(7), kKey);
    c.Fill(0, 300, 464, 320, kStone);
    return Raw(c);
}

// The squares of the culture sets: the cultures' own, then those of the Levant and Arabia, of
// India, of the Malays and of China.
pack::Bytes Background(int set) {
    constexpr const char* kSets[5] = {"廣場", "阿拉伯的廣場", "印度的廣場", "馬來的廣場",
                                      "中國的廣場"};
    Canvas c(464, 320, Palette(8 + set), kFace);
    c.Fill(0, 150, 464, 320, kStone);
    c.Label(kSets[set], 232, 40, kLargeLabel, kInk);
    // The background is keyed on its top-left pixel too: only that pixel lets the town through.
    c.Plot(0, 0, kKey);
    return Raw(c);
}

pack::Bytes Stall(int set) {
    Canvas c(80, 48, Palette(13 + set), kKey);
    c.Fill(0, 0, 80, 12, kFace);
    c.Fill(4, 12, 76, 48, kEdge);
    c.Fill(46, 14, 74, 42, kInk);
    c.Label("攤", 24, 30, kLabel, kInk);
    c.Plot(0, 0, kKey);
    return Raw(c);
}

}  // namespace

bool WritePlazaPictures(const std::filesystem::path& folder) {
    std::vector<pack::Bytes> entries;
    const char* labels[] = {"離開", "離開", "尋求支持", "尋求支持", "分發", "分發"};
    for (int e = 0; e < 6; ++e)
        entries.push_back(Button(e, labels[e]));
    entries.push_back(Frame());
    entries.push_back(Foreground());
    for (int set = 0; set < 5; ++set)
        entries.push_back(Background(set));
    for (int set = 0; set < 5; ++set)
        entries.push_back(Stall(set));
    if (pack::WriteLW2File(folder / "PLAZA.NV7", entries)) return true;
    std::fprintf(stderr, "PLAZA.NV7: cannot write the pack\n");
    return false;
}

}  // namespace nv7::demodata
