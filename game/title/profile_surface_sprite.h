#pragma once
// The texts of the new-game profile: the player's full name on a sprite of its own, and the
// force name, the birthday with its zodiac sign and the hero's description on this sprite. Both
// surfaces are magenta where nothing is written, so the profile's background shows through.

#include <memory>

#include "ui/sprites/flat_sprite.h"

namespace nv7 {

class SGameSeed;

class CProfileSurfaceSprite final : public CSurfaceSprite {
public:
    static constexpr SRect kNameRect{320, 112, 624, 144};
    static constexpr SRect kProfileRect{320, 160, 624, 304};
    // Every text of the profile is set in this cell (a Big5 character twice as wide).
    static constexpr SSize kCell{8, 16};
    // A full name longer than this many bytes takes two lines.
    static constexpr std::size_t kOneLineName = 34;

    ~CProfileSurfaceSprite() override;

    using CSurfaceSprite::Create;
    // Both sprites made, cleared and shown at layer 1; 0 when a surface cannot be made.
    int Create();
    void Release() override;
    // Fills the rectangle of this sprite's surface (none: all of it) with the transparent colour.
    void ClearRect(const SRect* rect);
    void DrawName(const SGameSeed& seed);
    void DrawForceName(const char* name);
    // Month 0-11 and the 0-based day.
    void DrawBirthday(int month, int day);
    void DrawProfile(const SGameSeed& seed);

    CSurfaceSprite* GetNameSprite() const { return name_.get(); }

private:
    std::unique_ptr<CSurfaceSprite> name_;
};

}  // namespace nv7
