#pragma once
// Pixel copies between surfaces for the event presentation's effects: a rectangle of one
// surface to a place of another, pixel for pixel, colour keys ignored. Both ends are clipped, to
// the surfaces and to the limits given, moving the other end's edges by the same amounts, so a
// bad rectangle from data never reads or writes outside a picture.

#include "core/rect.h"

namespace nv7 {

class CSurfaceBase;

void CopyPixels(CSurfaceBase& from, const SRect& source, CSurfaceBase& to, SPoint at,
                const SRect& sourceLimit, const SRect& destLimit);
void CopyPixels(CSurfaceBase& from, const SRect& source, CSurfaceBase& to, SPoint at);

}  // namespace nv7

namespace nv7 {

// The 4 x 4 ordered dissolve: step k copies the pixels at (X[k], Y[k]) of every 4 x 4 cell.
// Copies the steps first .. end - 1 of the source rectangle to the same offsets from `at`.
void CopyDissolveSteps(CSurfaceBase& from, const SRect& source, CSurfaceBase& to, SPoint at,
                       int first, int end);

}  // namespace nv7
