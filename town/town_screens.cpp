/*
 * Holds the one binding to the screens above the town and sends a client's line through it, or to
 * the presenter while nothing is bound.
 */
#include "town/town_screens.h"

#include "world/presenter.h"
#include "world/world_services.h"

namespace nv7 {
namespace {

// Not owned: rebinding only swaps the pointer.
CTownScreens* g_townScreens = nullptr;

}  // namespace

CTownScreens* BindTownScreens(CTownScreens* screens) {
    CTownScreens* previous = g_townScreens;
    g_townScreens = screens;
    return previous;
}

CTownScreens* GetTownScreens() {
    return g_townScreens;
}

void TalkAsClient(int client, int id, MessageArgs args) {
    if (g_townScreens != nullptr)
        g_townScreens->TalkClientMessage(client, id, args);
    else
        GetPresenter().ShowMessageId(id, args);
}

}  // namespace nv7
