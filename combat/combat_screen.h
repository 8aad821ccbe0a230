#pragma once
// The close-combat screens: the picture the melee or the duel is fought on, placed at (16, 32) of
// the display, with the texts, tiles, portraits, status panels, message strips and damage number
// the fights draw on it.

#include <array>
#include <memory>
#include <span>

#include "combat/combat_sprites.h"
#include "core/format.h"

namespace nv7 {

class CPerson;

class CCombatScreen : public CSurfaceSprite {
public:
    static constexpr SPoint kOrigin{16, 32};
    ~CCombatScreen() override;
    // kind 1 the melee, 0 the duel.
    using CSurfaceSprite::Create;
    int Create(int kind);
    void Release() override;
    void Update() override {}
    CSurface* GetBackdrop() const { return backdrop_.get(); }

protected:
    int kind_ = 0;
    std::unique_ptr<CSurface> backdrop_;
};

class CCombatCrewScreen final : public CCombatScreen {
public:
    // The line-up tiles or the deck, and the two sides' force names.
    int Create(int commander, bool lineUp);
};

class CCombatSingleScreen final : public CCombatScreen {
public:
    static constexpr int kStripStart = 128;
    static constexpr int kStripEnd = 256;

    ~CCombatSingleScreen() override;
    int Create(CPerson* first, CPerson* second);
    void Release() override;
    // Side 1 the first duellist's panel, 0 the second's.
    void RefreshPanel(int side);
    // 1 while the offset lies strictly inside 0 to 256; the stored offset is clamped.
    int SetStripOffset(int offset);
    int GetStripOffset() const { return stripOffset_; }
    void ShowMessage(int side, const char* text, int frames);
    void ShowDamage(bool firstStruck, int value);
    CPerson* GetFirst() const { return first_; }
    CPerson* GetSecond() const { return second_; }
    CCombatMesSprite* GetStrip(int side) const {
        return side == 1 ? firstStrip_.get() : secondStrip_.get();
    }
    CDamageAnimeSprite* GetDamage() const { return damage_.get(); }

private:
    void DrawStrip();
    CPerson* first_ = nullptr;
    CPerson* second_ = nullptr;
    std::unique_ptr<CSurfaceSprite> firstPanel_;
    std::unique_ptr<CSurfaceSprite> secondPanel_;
    std::unique_ptr<CCombatMesSprite> firstStrip_;
    std::unique_ptr<CCombatMesSprite> secondStrip_;
    std::unique_ptr<CDamageAnimeSprite> damage_;
    int stripOffset_ = kStripStart;
};

// A duellist's status panel: level, swordsmanship and life in full-width digits, the mood and
// the condition; life and condition turn yellow and red as they worsen.
void DrawStatusPanel(CSurface& panel, const CPerson& person);

// A line of the speaker's table used as a format with the arguments, shown in his strip (side 1
// the first duellist). The data text goes through the bounded formatter.
void SayDuelLineList(CCombatSingleScreen& screen, int side, int frames,
                     std::span<const int, 9> table, std::span<const FormatArg> args);

template <class... Args>
void SayDuelLine(CCombatSingleScreen& screen, int side, int frames, std::span<const int, 9> table,
                 const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
    SayDuelLineList(screen, side, frames, table, list);
}

}  // namespace nv7
