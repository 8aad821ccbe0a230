#pragma once
// Whether the program has the user's attention. Losing it (the window deactivated or minimised,
// a dialog or another program in front) pauses input, CD music and the display; regaining it
// resumes them. Changes are acted on only while tracking is on (a pass of the outer loop runs).

namespace nv7 {

// What activation changes reach; bound at start-up by whoever owns each part. An empty entry is
// skipped.
struct SActivationHooks {
    void (*setInputActive)(bool active) = nullptr;  // input: active flag, acquire or release
    void (*pauseMusic)(bool pause) = nullptr;       // CD music: one level of the pause count
    void (*setDisplayPaused)(bool paused) = nullptr;
    void (*setDisplayAppPaused)(bool paused) = nullptr;
    bool (*displayPresenting)() = nullptr;  // started and neither paused nor application-paused
    void (*resetPointer)() = nullptr;       // the view manager forgets the pointer's last place
};

class CAppActivation {
public:
    void SetActive(bool on);
    void SetSuspended(bool on);
    void SetAppInactive(bool on);
    // Active 1, the other flags 0.
    void Reset();
    void SetTracking(bool on) { tracking_ = on; }
    // 1 while tracking and neither suspended nor application-inactive.
    int CanStepFrame() const { return tracking_ && !suspended_ && !appInactive_ ? 1 : 0; }

    bool IsActive() const { return active_; }
    bool IsSuspended() const { return suspended_; }
    bool IsAppInactive() const { return appInactive_; }
    bool IsTracking() const { return tracking_; }

    void SetHooks(const SActivationHooks& hooks) { hooks_ = hooks; }

private:
    bool active_ = true;
    bool suspended_ = false;
    bool appInactive_ = false;
    bool tracking_ = false;
    SActivationHooks hooks_;
};

// The program's one activation state, and the two calls the window and the dialogs make.
CAppActivation& AppActivation();
void SetSuspended(bool on);
void SetAppInactive(bool on);
int CanStepFrame();

}  // namespace nv7
