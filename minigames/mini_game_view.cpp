#include "minigames/mini_game_view.h"

#include <algorithm>
#include <cstdint>

#include "core/unreadable_entry.h"
#include "game/events/event.h"
#include "ui/display/display_manager.h"
#include "ui/text/message_window.h"

namespace nv7 {

namespace {

constexpr int kGameCounter = 3;
constexpr int kHighestCount = 0xfffe;

}  // namespace

void CMiniGameView::Release() {
    DeactivateView();
    DestroyChildren();
    CSurfaceSpriteView::Release();
}

int RunMiniGameView(CMiniGameView& view) {
    CDisplayManager& display = GetDisplay();
    display.PushSpriteScreen(nullptr);
    int result = 0;
    const CUnreadableFilesWatch unreadable;
    const int created = view.CreateGame();
    if (created) {
        view.ActivateView();
        if (view.PrepareGame()) view.RunModal(-1);
        view.DeactivateView();
        result = view.GetModalResult();
        if (const int counter = view.GameCounter(); counter >= 0) StoreEventCounter3(counter);
    }
    view.Release();
    display.PopSpriteScreen();
    // A game cannot be played without its pieces: the player learns which file is damaged, and
    // the story goes on with the game lost.
    if (!created) TellUnreadableFiles(unreadable);
    // A quit leaves the initial -1: nothing was won.
    return std::max(result, 0);
}

void StoreEventCounter3(int value) {
    TheEvent().SetCounter(kGameCounter,
                          static_cast<std::uint16_t>(std::clamp(value, 0, kHighestCount)));
}

}  // namespace nv7
