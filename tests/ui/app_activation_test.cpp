/*
 * Checks how the activation state turns losing and regaining focus or the program's turn into hook
 * calls. The fixture installs hooks that log to a shared list, and each test drives the setters,
 * then compares the whole list, so order and repeats count as much as content.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/shell/app_activation.h"

namespace nv7 {
namespace {

// Every call the activation state makes, in order.
std::vector<std::string> g_calls;
// The answer given to the displayPresenting hook; that query is not logged, so the expected lists
// hold actions only.
bool g_presenting = true;

class AppActivationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The globals outlive each fixture object, so both are put back before every test.
        g_calls.clear();
        g_presenting = true;
        SActivationHooks hooks;
        hooks.setInputActive = [](bool on) { g_calls.push_back(on ? "input on" : "input off"); };
        hooks.pauseMusic = [](bool pause) {
            g_calls.push_back(pause ? "music pause" : "music go");
        };
        hooks.setDisplayPaused = [](bool on) { g_calls.push_back(on ? "paused" : "unpaused"); };
        hooks.setDisplayAppPaused = [](bool on) {
            g_calls.push_back(on ? "app paused" : "app unpaused");
        };
        hooks.displayPresenting = [] { return g_presenting; };
        hooks.resetPointer = [] { g_calls.push_back("pointer reset"); };
        activation.SetHooks(hooks);
        activation.Reset();
        // Changes count only while tracking is on; without this the setters would log nothing.
        activation.SetTracking(true);
    }
    CAppActivation activation;
};

TEST_F(AppActivationTest, SwitchingAwayAndBackPausesAndResumesOnce) {
    activation.SetSuspended(true);    // the window loses the focus
    activation.SetAppInactive(true);  // and the program its turn
    EXPECT_EQ(activation.CanStepFrame(), 0);
    activation.SetAppInactive(false);
    EXPECT_EQ(activation.CanStepFrame(), 0) << "still suspended";
    activation.SetSuspended(false);
    EXPECT_EQ(activation.CanStepFrame(), 1);
    // The second loss adds only "app paused": input and music, already stopped by the suspension,
    // are not stopped again, and each resumes once.
    const std::vector<std::string> expected = {"paused",     "input off",     "music pause",
                                               "app paused", "app unpaused",  "input on",
                                               "music go",   "pointer reset", "unpaused"};
    EXPECT_EQ(g_calls, expected);
    EXPECT_TRUE(activation.IsActive());
    EXPECT_TRUE(activation.IsTracking());
}

TEST_F(AppActivationTest, NothingHappensOutsideAPassOrWithoutAChange) {
    activation.SetSuspended(false);
    activation.SetAppInactive(false);
    activation.SetTracking(false);
    // With tracking off the change is not even remembered, so IsSuspended stays false below.
    activation.SetSuspended(true);
    activation.SetAppInactive(true);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_FALSE(activation.IsSuspended());
    EXPECT_EQ(activation.CanStepFrame(), 0) << "no frames outside a pass";
}

TEST_F(AppActivationTest, NoPointerResetWhileTheDisplayDoesNotPresent) {
    g_presenting = false;
    activation.SetSuspended(true);
    activation.SetSuspended(false);
    // The same round trip with a presenting display would also log "pointer reset".
    const std::vector<std::string> expected = {"paused",   "input off", "music pause",
                                               "unpaused", "input on",  "music go"};
    EXPECT_EQ(g_calls, expected);
}

}  // namespace
}  // namespace nv7
