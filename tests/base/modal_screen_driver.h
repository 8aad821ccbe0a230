#pragma once
// Answers the modal screens of the base program that open one after another, as a player
// would: each step waits for a new view running modally at the top of the view tree, lets it
// show for two frames, captures it under the step's golden name when it has one, and acts on it
// (a row chosen, a button clicked, the screen ended). A screen past the last step is ended; a
// run longer than a minute of the fake clock quits the game.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/game_state.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "platform/video_surface.h"
#include "support/golden_frame.h"
#include "ui/view_fixture.h"
#include "ui/views/input_manager.h"
#include "ui/views/select_object_view.h"
#include "ui/views/view.h"

namespace nv7::test {

// Scripted input and a running view manager over a screen fixture, the game playing; and back.
inline void StartScriptedScreens() {
    platform::UseHeadlessInput();
    platform::ResetHeadlessInput();
    ASSERT_EQ(InputManager().Initialize(false), 1);
    ViewManager().Reset();
    ViewManager().Start();
    SetGameState(GameState::Playing);
}
inline void StopScriptedScreens() {
    ViewManager().Reset();
    InputManager().Release();
    platform::ResetHeadlessInput();
    SetGameState(GameState::Title);
}

class ModalScreenDriver {
public:
    struct Step {
        std::string golden;
        std::function<void(CView&)> act;
    };
    using KindFunction = std::function<std::string(CView&)>;

    ModalScreenDriver(platform::CapturedFrameSink& sink, KindFunction kindOf,
                      std::vector<Step> steps)
        : sink_(sink),
          kindOf_(std::move(kindOf)),
          steps_(steps.begin(), steps.end()),
          start_(platform::TickCount()),
          script_([this] { OnFrame(); }) {}

    // The kinds of the screens met, in order, and the row counts of the lists among them.
    std::vector<std::string> kinds;
    std::vector<int> rows;

    // The list's row chosen.
    static std::function<void(CView&)> Choose(int row) {
        return [row](CView& view) {
            auto* picker = dynamic_cast<CSelectObjectView*>(&view);
            if (picker != nullptr && picker->GetList() != nullptr)
                picker->GetList()->SelectRow(row);
            view.EndModal(0);
        };
    }
    // The screen ended with the id (a close button, the cancel key).
    static std::function<void(CView&)> End(int id) {
        return [id](CView& view) { view.EndModal(id); };
    }
    // A click on the screen's button of the id.
    static std::function<void(CView&)> Press(int id) {
        return [id](CView& view) {
            auto* button = dynamic_cast<CRectView*>(view.FindChild(id));
            ASSERT_NE(button, nullptr) << "no button " << id;
            const SRect r = button->GetScreenRect();
            const int x = (r.left + r.right) / 2;
            const int y = (r.top + r.bottom) / 2;
            using K = platform::ScriptedInputKind;
            const std::uint32_t now = platform::TickCount();
            platform::ScriptInput({now + 20, K::MouseMove, platform::Key::Space, x, y, 0});
            platform::ScriptInput({now + 70, K::MouseDown, platform::Key::Space, 0, 0, 0});
            platform::ScriptInput({now + 120, K::MouseUp, platform::Key::Space, 0, 0, 0});
        };
    }

private:
    // The view of the tree's top level that began its modal run last. The tree keeps its own
    // order (by layer), so the runs are followed from frame to frame.
    CView* TopModal() {
        std::vector<CView*> running;
        for (CView* v = ViewManager().HeadChild(); v != nullptr; v = v->NextSibling())
            if (v->IsRunningModal()) running.push_back(v);
        std::erase_if(running_,
                      [&](CView* v) { return std::ranges::find(running, v) == running.end(); });
        for (CView* v : running)
            if (std::ranges::find(running_, v) == running_.end()) running_.push_back(v);
        return running_.empty() ? nullptr : running_.back();
    }

    void OnFrame() {
        if (platform::TickCount() - start_ > 60000) SetGameState(GameState::Quit);
        CView* top = TopModal();
        // A press that opened nothing: the screen counts as shown anew after a second.
        if (top != nullptr && top == acted_ && ++idle_ > 30) acted_ = nullptr;
        if (top != acted_) {
            acted_ = nullptr;
            idle_ = 0;
        }
        if (top == nullptr || top == acted_) {
            seen_ = nullptr;
            return;
        }
        if (top != seen_) {
            seen_ = top;
            frames_ = 0;
            return;
        }
        if (++frames_ < 2) return;
        kinds.push_back(kindOf_(*top));
        if (auto* list = dynamic_cast<CSelectObjectView*>(top); list && list->GetList())
            rows.push_back(list->GetList()->GetTotalRows());
        acted_ = top;
        seen_ = nullptr;
        if (steps_.empty()) {
            top->EndModal(-1);
            return;
        }
        const Step step = steps_.front();
        steps_.pop_front();
        // The screen's own rectangle: no scene is drawn behind the screens here.
        if (auto* screen = dynamic_cast<CRectView*>(top); screen && !step.golden.empty()) {
            const SRect r = screen->GetScreenRect();
            EXPECT_TRUE(MatchesGolden(step.golden, CaptureFrame(sink_, &r)));
        }
        step.act(*top);
    }

    platform::CapturedFrameSink& sink_;
    KindFunction kindOf_;
    std::deque<Step> steps_;
    std::uint32_t start_;
    FrameScript script_;
    CView* seen_ = nullptr;
    CView* acted_ = nullptr;
    int frames_ = 0;
    int idle_ = 0;
    std::vector<CView*> running_;
};

}  // namespace nv7::test
