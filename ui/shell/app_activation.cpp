/*
 * Merges two kinds of notice, suspension and application inactivity, into one active flag and
 * tells the bound parts when it changes. The display is told first, then input, music and the
 * pointer. Both notices are dropped while tracking is off, which also blocks calls made from
 * inside a hook.
 */
#include "ui/shell/app_activation.h"

namespace nv7 {

void CAppActivation::SetActive(bool on) {
    // A repeated state stops here, so the music's pause count moves by one level per real change.
    if (active_ == on) return;
    active_ = on;
    if (hooks_.setInputActive != nullptr) hooks_.setInputActive(on);
    if (hooks_.pauseMusic != nullptr) hooks_.pauseMusic(!on);
    // The display must already be resumed for this test to pass, which is why the callers run
    // their display hook before SetActive.
    if (on && hooks_.resetPointer != nullptr && hooks_.displayPresenting != nullptr &&
        hooks_.displayPresenting()) {
        hooks_.resetPointer();
    }
}

void CAppActivation::SetSuspended(bool on) {
    if (!tracking_ || suspended_ == on) return;
    suspended_ = on;
    if (hooks_.setDisplayPaused != nullptr) hooks_.setDisplayPaused(on);
    // Whatever the parts do while they are told must not come back here.
    tracking_ = false;
    SetActive(!on);
    tracking_ = true;
}

void CAppActivation::SetAppInactive(bool on) {
    if (!tracking_ || appInactive_ == on) return;
    appInactive_ = on;
    if (hooks_.setDisplayAppPaused != nullptr) hooks_.setDisplayAppPaused(on);
    tracking_ = false;
    SetActive(!on);
    tracking_ = true;
}

void CAppActivation::Reset() {
    active_ = true;
    suspended_ = false;
    appInactive_ = false;
    tracking_ = false;
}

CAppActivation& AppActivation() {
    static CAppActivation activation;
    return activation;
}

void SetSuspended(bool on) {
    AppActivation().SetSuspended(on);
}
void SetAppInactive(bool on) {
    AppActivation().SetAppInactive(on);
}
int CanStepFrame() {
    return AppActivation().CanStepFrame();
}

}  // namespace nv7
