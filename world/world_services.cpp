/*
 * Holds the one binding through which the world reaches its outer services, and answers each
 * getter from it or, where the member is null, from a quiet default. The saved state has no
 * default, so its getter can return null.
 */
#include "world/world_services.h"

#include "world/headless_services.h"

namespace nv7 {

namespace {

WorldServices g_bound;

// The quiet defaults: built on first use, kept for the whole run.
struct Defaults {
    HeadlessPresenter presenter;
    HeadlessUpCalls upCalls;
    HeadlessGameContext context;
    HeadlessCloseCombat closeCombat;
};

Defaults& GetDefaults() {
    // Never deleted, so references to the defaults stay valid even while static objects are
    // destroyed at exit.
    static Defaults* defaults = new Defaults();
    return *defaults;
}

}  // namespace

WorldServices BindWorldServices(const WorldServices& services) {
    WorldServices previous = g_bound;
    g_bound = services;
    return previous;
}

WorldServices BoundWorldServices() { return g_bound; }

Presenter& GetPresenter() {
    if (g_bound.presenter != nullptr) return *g_bound.presenter;
    HeadlessPresenter& quiet = GetDefaults().presenter;
    // Cleared on each fetch, so the record cannot grow through a long run.
    quiet.calls.clear();  // the defaults keep no record
    return quiet;
}

UpCalls& GetUpCalls() {
    if (g_bound.upCalls != nullptr) return *g_bound.upCalls;
    HeadlessUpCalls& quiet = GetDefaults().upCalls;
    quiet.calls.clear();
    return quiet;
}

GameContext& GetGameContext() {
    return g_bound.context != nullptr ? *g_bound.context : GetDefaults().context;
}

CloseCombat& GetCloseCombat() {
    if (g_bound.closeCombat != nullptr) return *g_bound.closeCombat;
    HeadlessCloseCombat& quiet = GetDefaults().closeCombat;
    quiet.calls.clear();
    return quiet;
}

SavedState* GetSavedAfterWorld() {
    return g_bound.savedAfterWorld;
}

}  // namespace nv7
