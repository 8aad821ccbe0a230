#pragma once
// The management screens' panels on the demo folder's pictures: the town screens' display and
// world with frames that step at once, with a count of a colour's pixels in a part of the captured
// frame and the ids of a view's children.

#include <set>

#include "platform/clock.h"
#include "platform/window.h"
#include "town/town_screen_fixture.h"
#include "ui/shell/app_activation.h"
#include "ui/views/view.h"

namespace nv7::test {

class PanelFixture : public TownScreenFixture {
protected:
    // Slides step frames: a fake clock and a tracked, active program let them run at once.
    void SetUp() override {
        platform::UseFakeClock(100000);
        platform::UseHeadlessWindow();
        platform::ResetHeadlessWindow();
        AppActivation().Reset();
        AppActivation().SetTracking(true);
        TownScreenFixture::SetUp();
    }
    void TearDown() override {
        TownScreenFixture::TearDown();
        AppActivation().SetTracking(false);
        platform::ResetHeadlessWindow();
    }

    static constexpr std::uint16_t kWhite = 0xFFFF;

    static int Count(const Picture565& shot, const SRect& part, std::uint16_t colour) {
        int n = 0;
        for (int y = part.top; y < part.bottom; ++y)
            for (int x = part.left; x < part.right; ++x)
                n += shot.At(x, y) == colour ? 1 : 0;
        return n;
    }
    // The ids of the view's shown children.
    static std::set<int> ShownIds(CView& view) {
        std::set<int> ids;
        for (CView* child = view.HeadChild(); child != nullptr; child = child->NextSibling())
            if (child->IsShown()) ids.insert(child->GetId());
        return ids;
    }
};

}  // namespace nv7::test
