/*
 * Runs a place as a loop of frames behind a single picture. Run handles the arrival, then on each
 * pass draws the picture if needed, steps the views and the world and reads the buttons, until the
 * game stops playing, another scene is pending or the world's tick returns false. The flag shown_
 * links the steps: Draw sets it, Refresh clears it to ask for a new picture, and TakeDown acts
 * only while it is set.
 */
#include "support/stand_in_scenes.h"

#include <string>

#include "core/game_state.h"
#include "game/play_menus.h"
#include "game/scene_manager.h"
#include "game/title/place_music.h"
#include "ui/display/display_manager.h"
#include "ui/sound/sound_manager.h"
#include "ui/sprites/flat_sprite.h"
#include "ui/text/surface_text_area.h"
#include "ui/views/input_manager.h"
#include "ui/views/view.h"
#include "world/fleet/fleet_element.h"
#include "world/sea_area.h"
#include "world/town/town.h"
#include "world/town/town_element.h"
#include "world/world.h"

namespace nv7 {
namespace {

constexpr std::uint32_t kSceneLayer = 1;
constexpr ColorRef kSeaColour = MakeColorRef(16, 40, 72);
constexpr ColorRef kTownColour = MakeColorRef(64, 48, 32);
constexpr const char* kHelpText = "右鍵：系統選單　左鍵：資訊選單";
constexpr int kNameTop = 200;
constexpr int kHelpTop = 440;

class CStandInScene final : public CScene {
public:
    explicit CStandInScene(SceneKind kind) : kind_(kind) {}
    ~CStandInScene() override { TakeDown(); }

    SceneKind GetKind() const override { return kind_; }

    void Run(int samePlace, int /*firstRun*/) override {
        CSceneManager* manager = GetManager();
        if (manager == nullptr) return;
        // Events belong to an arrival, so a run in the same place skips them; if they return
        // false, the scene ends before any music or picture.
        if (!samePlace && !RunPlaceEvents()) return;
        PlayBgm();
        CInputManager& input = InputManager();
        while (Playing() && !manager->HasPendingScene()) {
            // drawn_ holds the place on the picture, so a different place in the manager brings a
            // redraw within the same run.
            if (!shown_ || !drawn_.IsSamePlace(manager->CurrentSceneDesc())) Draw();
            ViewManager().StepFrame();
            if (!TickWorld()) break;
            const std::uint32_t buttons = input.GetButtons(false);
            // Tested first, so with both kinds of button down only the system menu opens.
            if ((buttons & 0x2) != 0 || input.rightButton != 0) {
                RunSystemMenu(kind_ == SceneKind::Ocean ? 1 : 0);
            } else if ((buttons & 0x1) != 0 || input.leftButton != 0) {
                RunInformationMenu();
            }
        }
        TakeDown();
    }

    void Refresh(int /*what*/) override { shown_ = false; }

    // Needs a manager, which Run has checked before calling. A town's track follows from p1; the
    // other kinds use the current sea area's.
    void PlayBgm() override {
        const SSceneDesc& place = GetManager()->CurrentSceneDesc();
        const int track =
            kind_ == SceneKind::Town ? TownBgmTrack(place.p1) : SeaAreaBgmTrack(kCurrentSeaArea);
        SoundManager().PlayMusic(track, 0, 1);
    }

private:
    static bool Playing() { return GetGameState() == GameState::Playing; }

    void Draw() {
        TakeDown();
        drawn_ = GetManager()->CurrentSceneDesc();
        CDisplayManager& display = GetDisplay();
        const SSize size{display.GetWidth(), display.GetHeight()};
        // On failure shown_ stays false, so Run tries again on its next pass.
        if (!picture_.Create(size)) return;
        const SRect whole{0, 0, size.cx, size.cy};
        picture_.FillRect(
            &whole, picture_.ColorToPixel(kind_ == SceneKind::Town ? kTownColour : kSeaColour));
        const std::string name = StandInPlaceName(drawn_);
        CSurfaceTextArea text(&picture_);
        text.BeginDraw();
        // Each text gets a band 24 pixels high across the whole width, the name's from 200 to 224;
        // the pen is homed again after each change of band.
        text.SetRect({0, kNameTop, size.cx, kNameTop + 24});
        text.HomePen();
        text.DrawCenteredLine(name.c_str());
        text.SetRect({0, kHelpTop, size.cx, kHelpTop + 24});
        text.HomePen();
        text.DrawCenteredLine(kHelpText);
        text.EndDraw();
        picture_.Show(whole, kSceneLayer);
        shown_ = true;
    }

    // A second call does nothing, so both the end of Run and the destructor may call it.
    void TakeDown() {
        if (!shown_) return;
        picture_.Hide();
        picture_.Release();
        shown_ = false;
    }

    SceneKind kind_;
    CSurfaceSprite picture_;
    SSceneDesc drawn_;
    bool shown_ = false;
};

std::string HeroSeaAreaName() {
    // The world's own area is the fallback: the fleet's position replaces it only when it leads to
    // an area that has a record.
    int area = GetWorld().GetCurrentSeaArea();
    if (const CFleet* fleet = GetHeroFleet()) {
        const SWorldPoint at = fleet->GetPosition();
        if (const int found = FindSeaAreaAt(at.x, at.y); GetSeaArea(found) != nullptr) area = found;
    }
    const SSeaArea* record = GetSeaArea(area);
    return record != nullptr ? record->name : "";
}

}  // namespace

std::string StandInPlaceName(const SSceneDesc& place) {
    switch (place.kind) {
        case SceneKind::Ocean:
            // Without a record for the sea area its name is empty and the prefix stands alone.
            return (place.IsBattle() ? "海戰　" : "航海中　") + HeroSeaAreaName();
        case SceneKind::SeaArea: {
            const SSeaArea* area = GetSeaArea(place.p1);
            return area != nullptr ? area->name : "";
        }
        case SceneKind::Town: {
            const CTown* town = GetTownTable().GetTownRecord(place.p1);
            return town != nullptr ? town->GetName() : "";
        }
        default:
            return "";
    }
}

std::unique_ptr<CScene> CStandInSceneFactory::MakeScene(SceneKind kind) {
    // Other kinds get a null pointer instead of a scene.
    if (kind != SceneKind::Ocean && kind != SceneKind::SeaArea && kind != SceneKind::Town)
        return nullptr;
    return std::make_unique<CStandInScene>(kind);
}

}  // namespace nv7
