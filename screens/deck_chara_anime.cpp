/*
 * Stages a short scene on the flagship's deck. RunDeckCharaAnime opens a fresh sprite screen, and
 * Create puts up the ship view that the later steps draw on. BlendIn fades from a capture of the
 * old picture to that view, PlaceFigures then sets the crew in their rooms, and the banner drops
 * last. Without a flagship or a ship view the steps after Create are skipped.
 */
#include "screens/deck_chara_anime.h"

#if NV7_EDITION == NV7_ENHANCED

#include <vector>

#include "combat/combat_sprites.h"
#include "game/events/event_back_effect.h"
#include "ui/display/display_manager.h"
#include "ui/display/sprite_screen.h"
#include "ui/sprites/screen_effect.h"
#include "ui/sprites/sprite.h"
#include "ui/views/view.h"
#include "world/fleet/fleet_element.h"
#include "world/fleet/player_fleet_data.h"
#include "world/ship/ship_element.h"
#include "world/world.h"

namespace nv7 {
namespace {

constexpr std::uint32_t kDeckLayer = 1;
constexpr std::uint32_t kFigureLayer = 3;
constexpr std::uint32_t kBannerLayer = 401;
constexpr int kAllCrew = 15;
constexpr SEventTransition kBlend{9, 1, 1};

}  // namespace

CDeckCharaAnime::~CDeckCharaAnime() {
    Release();
}

int CDeckCharaAnime::Create() {
    CShip* flagship = GetHeroFlagship();
    if (flagship == nullptr) return 0;
    shipView_ = std::make_unique<CDeckShipView>();
    if (!shipView_->Create(*flagship, kDeckAnimeMode, kDeckLayer, nullptr)) {
        shipView_.reset();
        return 0;
    }
    shipView_->ActivateView();
    ScreenEffect().GetFocusFrame().Hide();
    return 1;
}

void CDeckCharaAnime::BlendIn() {
    if (!shipView_) return;
    CSurfaceSprite capture;
    // Without a surface for the capture the blend is skipped, and the scene goes straight on to
    // the figures.
    if (!capture.CSurface::Create({640, 480})) return;
    GetDisplay().CaptureScreen(&capture, true, nullptr);
    capture.Show({0, 0, 640, 480}, kDeckLayer);
    CEventBackEffect effect;
    effect.SetTarget(&capture);
    effect.SetPicture(shipView_.get());
    effect.RunTransition(kBlend);
    capture.Hide();
    capture.CSurface::Release();
}

void CDeckCharaAnime::PlaceFigures(int action) {
    const CPlayerFleetData& data = GetFleetTable().GetPlayerFleetData();
    std::vector<int> crew;
    data.ListCrewNumbers(kAllCrew, crew);
    // Crew members beyond kFigureCount get no figure; slot i of figures_ belongs to crew[i].
    figures_.Create(static_cast<int>(std::min<std::size_t>(crew.size(), kFigureCount)));
    for (int i = 0; i < figures_.GetCount(); ++i) {
        const int person = crew[static_cast<std::size_t>(i)];
        CCharacter* figure = figures_.SetSlot(i, GetPersonFigure(person), kFigureLayer);
        if (figure == nullptr) continue;
        const int slot = data.FindPersonSlot(person);
        if (slot == kNoPostSlot) {
            figure->Hide();
            continue;
        }
        const SPoint at = DeckCellPoint(slot);
        figure->ShowAt({at.x, at.y + 8});
        figure->SetAction(action);
    }
}

// Runs twice in the normal course, once by hand and once from the destructor; the second run finds
// shipView_ empty and returns.
void CDeckCharaAnime::Release() {
    figures_.DeleteAll();
    if (!shipView_) return;
    shipView_->DeactivateView();
    shipView_->Release();
    shipView_.reset();
}

void RunDeckCharaAnime() {
    const SSpriteScreenState state{};
    GetDisplay().PushSpriteScreen(&state);
    {
        // The block ends before the pop, so the figures and the ship view are gone, and input is
        // released, while their sprite screen still exists.
        SuspendDispatch hold;
        CDeckCharaAnime anime;
        if (anime.Create()) {
            anime.BlendIn();
            anime.PlaceFigures(CDeckCharaAnime::kCheerAction);
            ShowDroppingBanner(640, kBannerLayer);
        }
        anime.Release();
    }
    GetDisplay().PopSpriteScreen();
}

}  // namespace nv7

#endif
