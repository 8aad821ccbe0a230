#pragma once
// The picture of a message box: its Big5 text and its buttons, drawn with the program's one
// typeface (platform/text_face.h), the face every screen of the game writes with, so that every
// character the game can write shows in a box as it shows in the game. The desktop's own
// message box would draw with the fonts the desktop happens to have, which may lack a character.
//
// The picture is plain pixels: the same drawing serves the box on the desktop and the tests.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text_face.h"

namespace nv7::platform {

struct MessageBoxButtonPlace {
    int left = 0;
    int top = 0;
    int right = 0;   // exclusive
    int bottom = 0;  // exclusive
    bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

// A character of the text as it stands in the picture: its Big5 code and the top-left of its
// cell (a double-byte character takes two cells).
struct MessageBoxCharacter {
    std::uint16_t code = 0;
    int x = 0;
    int y = 0;
};

struct MessageBoxPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // 0xRRGGBB, row by row
    std::vector<MessageBoxCharacter> characters;
    std::vector<MessageBoxButtonPlace> buttons;  // in the order of the words given

    std::uint32_t At(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
};

inline constexpr std::uint32_t kMessageBoxBackground = 0xD4D0C8;
inline constexpr std::uint32_t kMessageBoxInk = 0x000000;

// Lays out and draws the text (lines end at "\n" or "\r\n"; a line wider than the box's text
// width continues on the next, never inside a double-byte character) and a row of buttons
// labelled with the Big5 words, the one at `focus` framed. The face gives the cells.
MessageBoxPicture DrawMessageBoxPicture(std::string_view textBig5,
                                        const std::vector<std::string>& buttonWordsBig5,
                                        int focus, TextFace& face);

}  // namespace nv7::platform
