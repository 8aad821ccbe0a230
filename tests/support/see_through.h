#pragma once
// Windows over a patterned screen. A window built on a background picture is solid where its
// picture is: nothing of what lies behind it shows through there, whatever the window cleared or
// drew since. FindSeeThrough draws the screen twice over a chequered backdrop lying under every
// sprite, the second time with the backdrop's two colours swapped; a pixel that follows the
// backdrop both times is one where the screen behind the window shows.
//
// The windows with a background picture are found in the program's sources
// (FindBackgroundWindows), so that a window added later is held to the same test without being
// listed by hand: the test of each program opens every such window, or says why it need not.

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/rect.h"
#include "platform/video_surface.h"

namespace nv7 {
class CView;
class CModelFlatSpriteView;
}  // namespace nv7

namespace nv7::test {

struct SSeeThrough {
    int count = 0;          // pixels of the part where the backdrop shows
    SPoint first{-1, -1};   // the first of them, row by row
};

// The pixels of `part` (screen coordinates) where the screen behind the sprites shows.
SSeeThrough FindSeeThrough(const platform::CapturedFrameSink& sink, const SRect& part);

// The classes of the edition's sources that are windows with a background picture: classes
// derived from CSurfaceSpriteView whose own functions give the view a background surface
// (SetBackground) or copy a whole picture onto the view's surface. `tree` is the source tree.
std::set<std::string> FindBackgroundWindows(const std::filesystem::path& tree, bool baseEdition);

// The class name of a view as the sources write it (no namespace).
std::string ViewClassName(const CView& view);

// Opens windows over the patterned screen and checks each: a case opens its window, hands it to
// Expect while it is shown, and releases it.
class CWindowCheck {
public:
    explicit CWindowCheck(const platform::CapturedFrameSink& sink) : sink_(sink) {}
    virtual ~CWindowCheck() = default;
    // The window's whole rectangle is solid. `frame` narrows the part checked to where the
    // window's picture is solid by design (screen coordinates). Another check of a shown window
    // takes the cases over by overriding the second.
    void Expect(CModelFlatSpriteView& window);
    virtual void Expect(CModelFlatSpriteView& window, const SRect& frame);
    const std::set<std::string>& Checked() const { return checked_; }

private:
    const platform::CapturedFrameSink& sink_;
    std::set<std::string> checked_;
};

struct SWindowCase {
    const char* name;
    std::function<void(CWindowCheck&)> open;
};

// The cases of this test program: each test source of windows adds its own.
std::vector<SWindowCase>& WindowCases();
struct SWindowCases {
    explicit SWindowCases(std::vector<SWindowCase> cases);
};

}  // namespace nv7::test
