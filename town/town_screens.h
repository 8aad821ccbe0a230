#pragma once
// What the town asks of the screens above it and of the talk windows: the force selection view of
// the management screens, and a commission's client speaking with his bust. The programs bind it
// at start-up and tests script it. Without a binding a choice answers none and the client's line
// is a plain message.

#include <span>

#include "world/presenter.h"

namespace nv7 {

class CTownScreens {
public:
    virtual ~CTownScreens() = default;
    // The force selection view over the forces at the layer; the chosen position, or -1.
    virtual int ChooseForce(std::span<const int> forces, int layer) = 0;
    // The client of request template `client` says message `id` with the arguments.
    virtual void TalkClientMessage(int client, int id, MessageArgs args) = 0;
};

// Binds the screens (none: nothing bound); returns the previous binding.
CTownScreens* BindTownScreens(CTownScreens* screens);
CTownScreens* GetTownScreens();
// Through the bound screens, else as a plain message.
void TalkAsClient(int client, int id, MessageArgs args = {});

}  // namespace nv7
