#pragma once
// The hero choice before a new game: the seven heroes' buttons with their portraits and a cancel
// button. The select view speaks each hero's line in a balloon when the pointer rests on him;
// the menu view (the event gallery's hero menu) is silent and veils the heroes not yet offered.
// Both run modally and answer the hero chosen, or 8 when cancelled or when the game quits.

#include <array>
#include <cstdint>
#include <memory>

#include "ui/views/button.h"
#include "ui/views/sprite_view.h"

namespace nv7 {

inline constexpr int kNoHeroChosen = 8;
inline constexpr int kScenarioHeroes = 7;
// The layer of the hero screens' sprites and buttons.
inline constexpr std::uint32_t kScenarioLayer = 101;
// The speech balloon lies above every other layer.
inline constexpr std::uint32_t kScenarioBalloonLayer = 0xFFFFFFFC;
// The cancel button's id; a press of a hero reports the hero.
inline constexpr int kScenarioCancelId = 7;

// A picture button of a pack (no pressed picture), enabled and shown as a child of the parent,
// which owns it; none when it cannot be made.
CView* AddPackButton(CView* parent, std::uint32_t layer, const SRect& rect, int id,
                     const char* file, int entry, int paletteEntry);

// Where the hero's button stands (its top-left); the same on both hero screens.
SPoint ScenarioButtonPosition(int hero);

class CScenarioButton final : public CSurfaceSpriteView, public CPushButton {
public:
    static constexpr SSize kSize{128, 176};

    CScenarioButton() = default;
    explicit CScenarioButton(int balloon) : balloon_(balloon) {}

    // The frame picture keyed on its top-left pixel, the hero's portrait inside; 1, also when a
    // picture is missing (its place stays empty).
    int Create(int hero, SPoint position, CView* parent);
    void OnHover(int entered) override;
    int Detach() override;

    int GetHero() const { return hero_; }

private:
    int hero_ = kNoHeroChosen;
    int balloon_ = 1;
};

// The views' shared part: the seven buttons, the cancel button and the modal run.
class CScenarioViewBase : public CView {
public:
    int IsModal() override { return 1; }
    int OnChildCommand(CView* child, int id, const STriggerState& trigger) override;
    int Detach() override;

    CScenarioButton* GetButton(int hero) const;

protected:
    // Creates the seven buttons (balloons as asked), not yet activated, and the cancel button.
    int CreateButtons(int balloon);
    // Create done: shows the view, runs it and tears it down; the hero or kNoHeroChosen.
    int RunCreated(int created);

    std::array<CScenarioButton*, kScenarioHeroes> buttons_{};
};

class CScenarioSelectView final : public CScenarioViewBase {
public:
    ~CScenarioSelectView() override;
    int Create();
    int Run();
};

class CScenarioMenuView final : public CScenarioViewBase {
public:
    ~CScenarioMenuView() override;
    // A hero whose flag is 0 is shown veiled and cannot be chosen.
    int Create(const std::array<int, kScenarioHeroes>& flags);
    int Run(const std::array<int, kScenarioHeroes>& flags);
    int Detach() override;

    CSurfaceSprite* GetVeil(int hero) const;

private:
    std::array<std::unique_ptr<CSurfaceSprite>, kScenarioHeroes> veils_;
};

}  // namespace nv7
