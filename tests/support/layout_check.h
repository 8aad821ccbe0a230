#pragma once
// What a screen writes against where it puts its buttons. A text the screen writes, or a slot
// it lays out (a shown area with nothing of its own drawn, such as a hover area over a value),
// that lies under one of its buttons is hidden from the player; a text that runs over the edge
// of the sprite showing it is cut. FindLayoutFaults names both kinds, each with its rectangle on
// the screen.
//
// The texts are those the screens wrote while a CTextLog was open: each with its surface and the
// rectangle of its characters. A text counts where a shown flat sprite of the window's sprite
// list shows its surface (or the surface drawn under a sprite view), at a layer not above the
// button; a text on a button's own face is the button's caption. The buttons are the shown
// sprite buttons of the window's view tree.

#include <functional>
#include <string>
#include <vector>

#include "core/rect.h"
#include "support/see_through.h"

namespace nv7 {
class CSurfaceBase;
class CModelFlatSpriteView;
class CView;
}  // namespace nv7

namespace nv7::test {

struct SWrittenText {
    const CSurfaceBase* surface = nullptr;
    SRect rect;        // on the surface
    std::string text;  // Big5, as written
};

// Keeps every text written while it lives.
class CTextLog {
public:
    CTextLog();
    ~CTextLog();
    CTextLog(const CTextLog&) = delete;
    CTextLog& operator=(const CTextLog&) = delete;

    const std::vector<SWrittenText>& Texts() const { return texts_; }
    void Clear() { texts_.clear(); }

private:
    std::vector<SWrittenText> texts_;
};

// One line for each text or slot under a button of the shown window and each text cut by the
// edge of its sprite; none for a sound layout.
std::vector<std::string> FindLayoutFaults(CView& window, const std::vector<SWrittenText>& texts);

// The check of each shown screen over the texts written since the previous one: every fault
// fails the test, named with the screen's class. It takes the see-through test's window cases
// (WindowCases) as they are, and any screen root besides.
class CLayoutCheck final : public CWindowCheck {
public:
    CLayoutCheck(const platform::CapturedFrameSink& sink, CTextLog& log)
        : CWindowCheck(sink), log_(log) {}
    void Expect(CModelFlatSpriteView& window, const SRect& frame) override;
    void ExpectScreen(CView& screen);
    // Runs a screen that runs itself modally (`run`), checks the first view that runs modally at
    // the top of the view tree once it has shown for a frame, and ends its run with -1.
    void ExpectModal(const std::function<void()>& run);
    int CheckedCount() const { return checked_; }

private:
    CTextLog& log_;
    int checked_ = 0;
};

struct SLayoutCase {
    const char* name;
    std::function<void(CLayoutCheck&)> open;
};

// The screens the layout test opens beside the see-through test's windows: each test source of
// screens adds its own.
std::vector<SLayoutCase>& LayoutCases();
struct SLayoutCases {
    explicit SLayoutCases(std::vector<SLayoutCase> cases);
};

}  // namespace nv7::test
