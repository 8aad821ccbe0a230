#pragma once
// What a screen writes against where it puts its buttons and what its pictures hold. A text the
// screen writes, or a slot it lays out (a shown area with nothing of its own drawn, such as a
// hover area over a value), that lies under one of its buttons is hidden from the player; a text
// that runs over the edge of the sprite showing it is cut. A word painted into one of the demo
// folder's pictures (a caption, a window's name) that the screen writes over, lists over, covers
// with a later drawing or lays a button over cannot be read; and a button that draws nothing of
// its own (a push button over the picture) shows the player nothing to press unless the picture
// has a face for it there, or the screen writes or draws something in it. FindLayoutFaults names
// each, with its rectangle on the screen.
//
// The texts are those the screens wrote while a CTextLog was open: each with its surface and the
// rectangle of its characters; the pictures are those of data files drawn onto surfaces while it
// was open, each followed through the copies from surface to surface, and the demo folder's
// builder tells where each of its pictures holds words and faces. A text counts where a shown
// flat sprite of the window's sprite list shows its surface (or the surface drawn under a sprite
// view), at a layer not above the button; a text on a button's own face is the button's caption.
// The buttons are the shown sprite buttons of the window's view tree.

#include <cstdint>
#include <functional>
#include <map>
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
    SRect rect;               // on the surface
    std::string text;         // Big5, as written
    std::uint64_t order = 0;  // when, among the texts and drawings of the log
};

// A text placed at a point of a surface whose line the surface's edge broke
// (ui/text/text_clip_watch.h).
struct SClippedText {
    const CSurfaceBase* surface = nullptr;
    SPoint pen;        // on the surface, where the edge was met
    std::string rest;  // Big5, what the break carried to the next line
};

// A part of a surface and what was last drawn there: a part of a picture of a data file, one
// colour, or anything else (a picture made in memory).
struct SSurfacePart {
    SRect rect;        // on the surface
    std::string file;  // the data file, in small letters; empty for anything else
    int entry = -1;
    SRect picture;  // the part of the picture drawn over `rect`
    bool colour = false;
    std::uint64_t order = 0;
};

// Keeps every text written while it lives, and follows the pictures of data files drawn onto
// surfaces.
class CTextLog {
public:
    CTextLog();
    ~CTextLog();
    CTextLog(const CTextLog&) = delete;
    CTextLog& operator=(const CTextLog&) = delete;

    const std::vector<SWrittenText>& Texts() const { return texts_; }
    const std::vector<SClippedText>& Clipped() const { return clipped_; }
    // What the surface holds, oldest first; none for a surface nothing was drawn on.
    const std::vector<SSurfacePart>* PartsOf(const CSurfaceBase* surface) const;
    // Forgets the texts; the surfaces keep what they hold.
    void Clear() {
        texts_.clear();
        clipped_.clear();
    }

private:
    std::vector<SWrittenText> texts_;
    std::vector<SClippedText> clipped_;
    std::map<const CSurfaceBase*, std::vector<SSurfacePart>> parts_;
    std::uint64_t order_ = 0;
};

// One line for each text or slot under a button of the shown window, each text cut by the edge
// of its sprite, each word of a picture written, listed, drawn or laid a button over, and each
// button without a face; none for a sound layout.
std::vector<std::string> FindLayoutFaults(CView& window, const CTextLog& log);
// One line for each figure (a number in full-width digits, a state's mark) the shown window wrote
// over a picture of the demo folder without a caption: no word of a picture ends on the figure's
// line before it with nothing between them, stands shortly over it or, written downwards, right
// under it. The check knows these besides: a label the screen writes itself before its figure
// (the force panel's, the sailor distribution's totals, the town panel's degrees) captions it as
// a word would; a figure joined to the one before it (by the screen's "+" or "/", or the
// picture's "／") shares its caption; a text that holds a word besides its digits ("２月",
// "曲射砲２４門") names itself; a figure written in a button that draws nothing of its own is the
// button's face (the date pad's days); and the object picker's rows, whose pictures serve every
// list of the picker, carry no captions.
std::vector<std::string> FindBareFigures(CView& window, const CTextLog& log);

// The check of each shown screen over the texts written since the previous one: every fault
// fails the test, named with the screen's class. It takes the see-through test's window cases
// (WindowCases) as they are, and any screen root besides.
class CLayoutCheck final : public CWindowCheck {
public:
    using Finder = std::vector<std::string> (*)(CView& window, const CTextLog& log);
    // `find` names the faults of each screen checked.
    CLayoutCheck(const platform::CapturedFrameSink& sink, CTextLog& log,
                 Finder find = FindLayoutFaults)
        : CWindowCheck(sink), log_(log), find_(find) {}
    void Expect(CModelFlatSpriteView& window, const SRect& frame) override;
    void ExpectScreen(CView& screen);
    // Runs a screen that runs itself modally (`run`), checks the first view that runs modally at
    // the top of the view tree once it has shown for a frame, and ends its run with -1.
    void ExpectModal(const std::function<void()>& run);
    int CheckedCount() const { return checked_; }

private:
    CTextLog& log_;
    Finder find_;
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
