#pragma once
// The one binding of the interfaces through which the world reaches the layers above it.
// Until the program binds its own, every call goes to the quiet defaults of
// world/headless_services.h: nothing is shown, a question gets its fixed default answer, the
// game state is "playing".

namespace nv7 {

class Presenter;
class UpCalls;
class GameContext;
class SavedState;
class CloseCombat;

struct WorldServices {
    Presenter* presenter = nullptr;
    UpCalls* upCalls = nullptr;
    GameContext* context = nullptr;
    // The state saved after the world in a save body (the event engine); none when nothing is.
    SavedState* savedAfterWorld = nullptr;
    // The close-combat screens a boarding opens (world/battle/close_combat.h).
    CloseCombat* closeCombat = nullptr;
};

// Binds the services; a null member falls back to the default. Returns the previous binding.
WorldServices BindWorldServices(const WorldServices& services);
// The binding in force (null members where the defaults answer).
WorldServices BoundWorldServices();

Presenter& GetPresenter();
UpCalls& GetUpCalls();
GameContext& GetGameContext();
SavedState* GetSavedAfterWorld();
CloseCombat& GetCloseCombat();

// Binds services for one scope and restores the previous binding at its end.
class ScopedWorldServices {
public:
    explicit ScopedWorldServices(const WorldServices& services)
        : m_previous(BindWorldServices(services)) {}
    ~ScopedWorldServices() { BindWorldServices(m_previous); }
    ScopedWorldServices(const ScopedWorldServices&) = delete;
    ScopedWorldServices& operator=(const ScopedWorldServices&) = delete;

private:
    WorldServices m_previous;
};

}  // namespace nv7
