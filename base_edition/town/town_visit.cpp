/*
 * Builds, runs and tears down the town screen for one stay. CreateWindows lays down the framed
 * picture, the header and the view of points and buttons; ChooseOnMap makes that view afresh for
 * each choice and runs it modally. DestroyWindows undoes it all and also runs at the start of
 * CreateWindows and from the destructor, so it has to cope with a screen that is partly built or
 * absent. The view borrows the scene's pictures and must go before they do.
 */
#include "base_edition/town/town_visit.h"

#include "core/game_state.h"
#include "town/town_info.h"
#include "town/town_map_view.h"
#include "ui/display/display_manager.h"
#include "world/force/force_element.h"
#include "world/town/town.h"
#include "world/town/town_element.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7::base {
namespace {

constexpr const char* kTownWindowPack = "TownWin.NV7";
constexpr int kTownFramePicture = 2;
constexpr int kHarbourFacility = 3;
constexpr SRect kWholeScreen{0, 0, 640, 480};
constexpr SRect kHeaderRect{496, 0, 640, 480};
constexpr std::uint32_t kTownWindowLayer = 0;
constexpr std::uint32_t kHeaderLayer = 1;
constexpr std::uint32_t kMoneyLayer = 1;
constexpr ColorRef kMagenta = MakeColorRef(255, 0, 255);

}  // namespace

CTownScene::~CTownScene() {
    DestroyWindows();
}

std::unique_ptr<CScene> MakeTownScene() {
    return std::make_unique<CTownScene>();
}

// The picture set is chosen first because both the loading of pictures_ and the view depend on
// secondSet_.
int CTownScene::CreateWindows() {
    DestroyWindows();
    secondSet_ = UsesSecondSet(GetCurrentTownIndex());
    ResetPicture(kHarbourFacility);
    auto window = std::make_unique<CSurfaceSprite>();
    // A frame missing from the pack leaves a black screen around the picture.
    if (!window->LoadPackImage(kTownWindowPack, kTownFramePicture, false))
        window->Create({kWholeScreen.Width(), kWholeScreen.Height()});
    window->Show(kWholeScreen, kTownWindowLayer);
    SetSprite(kPicture, std::move(window));
    ShowTownPicture(kHarbourFacility);
    pictures_.Load(secondSet_);

    auto header = std::make_unique<CSurfaceSprite>();
    if (header->Create({kHeaderRect.Width(), kHeaderRect.Height()})) {
        header->FillRect(nullptr, header->ColorToPixel(kMagenta));
        // The key colour is read back from the corner, so the fill must come first; the magenta
        // then counts as transparent.
        header->SetColorKey(header->MatchColor({0, 0}, -1));
    }
    header->Show(kHeaderRect, kHeaderLayer);
    SetSprite(kPanel, std::move(header));
    RefreshTownHeader();
    CreateTownSceneView();
    return 1;
}

// The view goes first, since it was created with a reference to pictures_.
void CTownScene::DestroyWindows() {
    DeleteTownSceneView();
    RemoveHeaderWindows();
    pictures_.Release();
    ReleaseSprites();
    ReleasePicture();
}

void CTownScene::RemoveHeaderWindows() {
    if (CSurfaceSprite* header = GetSprite(kPanel)) {
        header->Hide();
        header->Release();
        SetSprite(kPanel, nullptr);
    }
    if (money_) {
        money_->Release();
        money_.reset();
    }
}

// If creation fails view_ stays null, which ChooseOnMap checks before running it.
void CTownScene::CreateTownSceneView() {
    DeleteTownSceneView();
    auto view = std::make_unique<CTownSceneView>();
    if (!view->Create(secondSet_, *this, pictures_)) return;
    view->ActivateView();
    view_ = std::move(view);
}

void CTownScene::DeleteTownSceneView() {
    if (!view_) return;
    view_->DeactivateView();
    // The view owns its points, strip and buttons and detaches them with itself.
    view_->Detach();
    view_.reset();
}

int CTownScene::ChooseOnMap() {
    SetMapChoice(-1);
    CreateTownSceneView();
    if (!view_) return kMapMode;
    const int chosen = view_->RunModal(-1);
    SetMapChoice(chosen);
    const bool facility = chosen >= 0 && chosen < kFacilityCount;
    // The map choice keeps the raw result, while the return value names a facility only if it lies
    // in range and the game is still being played. Any other result comes back as kMapMode.
    return facility && GetGameState() == GameState::Playing ? chosen : kMapMode;
}

void CTownScene::DrawTownHeader() {
    // Without the header sprite, before the screen is built or after RemoveHeaderWindows, no money
    // window is made.
    if (GetSprite(kPanel) == nullptr) return;
    // The assignment below constructs the new window before destroying the old one, so the old one
    // is released here first.
    if (money_) money_->Release();
    money_ = std::make_unique<CMoneyInformationView>();
    if (!money_->Create(kMoneyLayer, kMoneyAt, -1, nullptr)) {
        money_.reset();
        return;
    }
    // Shown without taking the focus from the screen it lies under.
    money_->SetVisible(1);
    const CForce* force = GetForceTable().GetForceRecord(HeroForceIndex());
    money_->ShowMoney(force != nullptr ? force->GetMoney() : 0);
}

int CTownScene::RunCommand(int command) {
    // An id matching column k runs as kFirstTownCommand + k, so the third column (k = 2) becomes
    // kFirstTownCommand + 2. An id that matches no column runs nothing and yields 1.
    for (int k = 0; k < kTownCommandCount; ++k)
        if (BaseCommandId(k) == command) return nv7::CTownScene::RunCommand(kFirstTownCommand + k);
    return 1;
}

}  // namespace nv7::base
