#pragma once
// The program's font: one fixed-pitch typeface in character cells. A single-byte character
// fills one cell, a Big5 double-byte character two side by side. The program font (6 x 12) is
// made at start-up and kept to the end; text areas that write larger make fonts of their own.

#include <memory>

#include "core/rect.h"

namespace nv7 {

namespace platform {
class TextFace;
}

class CFont {
public:
    // A font not made yet measures with the cell it is meant for.
    explicit CFont(SSize size = {}) : size_(size) {}
    CFont(const CFont&) = delete;
    CFont& operator=(const CFont&) = delete;
    virtual ~CFont();

    // Deletes the current font and makes one whose cell is size.cx wide and size.cy high; the
    // size is kept even when no font could be made, so that layout measures alike. 1 when a
    // font was made.
    int Create(SSize size);
    // 1 when a font was deleted, 0 when there was none.
    int Delete();

    SSize GetSize() const { return size_; }
    int IsCreated() const { return face_ != nullptr; }
    platform::TextFace* GetFace() const { return face_.get(); }

private:
    std::shared_ptr<platform::TextFace> face_;
    SSize size_;
};

// The cell of the program font.
inline constexpr SSize kProgramFontCell{6, 12};

// The one program font; it measures 6 x 12 even before it is made.
CFont& ProgramFont();

// Makes the program font at start-up. Without the typeface the game cannot show a word: a
// message names the face and the package that holds it, and the answer is false.
bool CreateProgramFont();

}  // namespace nv7
