/*
 * Runs each operation of a sprite screen over its lists: its own flat sprites and, in the base
 * edition, the solid sprites and the flat ones in front of them. Drawing goes from back to front,
 * and InvalidateShownTopDown goes the opposite way.
 */
#include "ui/display/sprite_screen.h"

#include "edition/edition.h"

namespace nv7 {

CSpriteManager* CSpriteScreen::GetList(SpriteListKind kind) {
    if constexpr (edition::kIsBase) {
        if (kind == SpriteListKind::FrontFlat) return &front_;
        if (kind == SpriteListKind::Solid) return &solid_;
    }
    // Other editions get the screen's own list for every kind, so no sprite lands in a list that
    // they never draw.
    return this;
}

void CSpriteScreen::UpdateAll() {
    if constexpr (edition::kIsBase) {
        front_.UpdateAll();
        solid_.UpdateAll();
    }
    CSpriteManager::UpdateAll();
}

int CSpriteScreen::InvalidateShownTopDown(CRenderTarget& target) {
    int changed = 0;
    if constexpr (edition::kIsBase) {
        changed |= front_.InvalidateShownTopDown(target);
        changed |= solid_.InvalidateShownTopDown(target);
    }
    changed |= CSpriteManager::InvalidateShownTopDown(target);
    return changed;
}

int CSpriteScreen::InvalidateShown(CRenderTarget& target) {
    int changed = CSpriteManager::InvalidateShown(target);
    if constexpr (edition::kIsBase) {
        changed |= solid_.InvalidateShown(target);
        changed |= front_.InvalidateShown(target);
    }
    return changed;
}

int CSpriteScreen::DrawAll(CRenderTarget& target) {
    int drew = CSpriteManager::DrawAll(target);
    if constexpr (edition::kIsBase) {
        // An empty list opens no scene. The front sprites follow EndScene so that they cover the
        // solid ones.
        if (!solid_.IsEmpty()) {
            target.BeginScene();
            drew |= solid_.DrawAll(target);
            target.EndScene();
        }
        drew |= front_.DrawAll(target);
    }
    return drew;
}

void CSpriteScreen::ReinsertAll() {
    CSpriteManager::ReinsertAll();
    if constexpr (edition::kIsBase) {
        front_.ReinsertAll();
        solid_.ReinsertAll();
    }
}

}  // namespace nv7
