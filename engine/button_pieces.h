#pragma once
// The shared button pieces: the faces of sprite buttons without pictures are built from them.
// Style s has a left, a middle and a right piece, each 16 pixels wide, the raw 8-bit entries
// 7 + 3s, 8 + 3s and 9 + 3s of infobox.nv7 in the palette of its entry 0. Style 0 is the
// ordinary face, 1 the face of buttons taller than 16 pixels, 2 the highlighted face (the base
// edition has no highlight, and loads styles 0 and 1 only).
//
// The screen effects load them at set-up and release them at tear-down; a piece that could not
// be loaded is none, and a face simply leaves its place empty.

#include "edition/edition.h"

namespace nv7 {

class CSurface;

inline constexpr int kButtonPieceStyles = edition::kIsBase ? 2 : 3;
enum ButtonPiece : int { kPieceLeft = 0, kPieceMiddle = 1, kPieceRight = 2 };

// Loads the pieces of the edition's styles; releases them.
void LoadButtonPieces();
void ReleaseButtonPieces();

// None for a style or piece out of range or a piece not loaded.
CSurface* GetButtonPiece(int style, int piece);

}  // namespace nv7
