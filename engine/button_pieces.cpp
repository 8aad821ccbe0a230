/*
 * Loads three pictures per button style into a shared array that owns them; pointers from
 * GetButtonPiece end with ReleaseButtonPieces or the next LoadButtonPieces.
 */
#include "engine/button_pieces.h"

#include <array>
#include <memory>

#include "engine/surface.h"

namespace nv7 {

namespace {

constexpr const char* kPiecePack = "infobox.nv7";
constexpr int kFirstPieceEntry = 7;
constexpr int kPiecePalette = 0;

std::array<std::unique_ptr<CSurface>, 3 * kButtonPieceStyles>& Pieces() {
    static std::array<std::unique_ptr<CSurface>, 3 * kButtonPieceStyles> pieces;
    return pieces;
}

}  // namespace

void LoadButtonPieces() {
    int entry = kFirstPieceEntry;
    for (auto& piece : Pieces()) {
        piece = std::make_unique<CSurface>();
        // The entry number moves on even after a failure, so later pieces keep their places: style
        // 2, piece 1 is index 7, entry 14.
        if (!piece->LoadIndexedImage(kPiecePack, entry++, kPiecePalette, false)) piece.reset();
    }
}

void ReleaseButtonPieces() {
    for (auto& piece : Pieces())
        piece.reset();
}

CSurface* GetButtonPiece(int style, int piece) {
    if (style < 0 || style >= kButtonPieceStyles || piece < 0 || piece > 2) return nullptr;
    return Pieces()[static_cast<std::size_t>(style * 3 + piece)].get();
}

}  // namespace nv7
