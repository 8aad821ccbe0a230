#include "support/layout_check.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "platform/text_codec.h"
#include "platform/window.h"
#include "support/running_frames.h"
#include "ui/display/text_out_watch.h"
#include "ui/sprites/flat_sprite.h"
#include "ui/view_fixture.h"
#include "ui/views/button.h"
#include "ui/views/sprite_view.h"

namespace nv7::test {
namespace {

struct SButton {
    CView* view;
    SRect rect;
    int order;  // the place of its sprite in the list, lowest first
};

// Where a shown sprite puts its surface on the screen.
struct SShown {
    SRect source;
    SRect screen;
    int order;
    bool button;
};

std::string Name(const SRect& r) {
    std::ostringstream out;
    out << "(" << r.left << ", " << r.top << ")-(" << r.right << ", " << r.bottom << ")";
    return out.str();
}

bool Contains(const SRect& outer, const SRect& inner) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

bool Overlap(const SRect& a, const SRect& b) {
    SRect common;
    return IntersectRects(a, b, &common) != 0;
}

bool IsWithin(const CView* view, const CView* ancestor) {
    for (const CView* v = view; v != nullptr; v = v->GetParent())
        if (v == ancestor) return true;
    return false;
}

void Walk(CView& view, const std::function<void(CView&)>& visit) {
    visit(view);
    for (CView* child = view.HeadChild(); child != nullptr; child = child->NextSibling())
        Walk(*child, visit);
}

}  // namespace

CTextLog::CTextLog() {
    SetTextOutWatch(
        [this](const CSurfaceBase& surface, const SRect& written, std::string_view text) {
            // A text area writes a character at a time, each first as its shadow one pixel
            // down and right: a character that goes on from one of the last two on its
            // surface's line joins it.
            const std::size_t n = texts_.size();
            for (std::size_t back = 1; back <= 2 && back <= n; ++back) {
                SWrittenText& last = texts_[n - back];
                if (last.surface == &surface && last.rect.top == written.top &&
                    last.rect.bottom == written.bottom && last.rect.right == written.left) {
                    last.rect.right = written.right;
                    last.text += text;
                    return;
                }
            }
            texts_.push_back({&surface, written, std::string(text)});
        });
}

CTextLog::~CTextLog() {
    SetTextOutWatch({});
}

std::vector<std::string> FindLayoutFaults(CView& window, const std::vector<SWrittenText>& texts) {
    std::vector<std::string> faults;
    // A text and its shadow make one fault: the first met of each text and place is named.
    std::set<std::string> named;
    const auto report = [&](const std::string& key, std::string line) {
        if (named.insert(key).second) faults.push_back(std::move(line));
    };
    // The sprite list of the screen's sprites.
    CSpriteManager* list = nullptr;
    Walk(window, [&list](CView& view) {
        if (auto* sprite = dynamic_cast<CModelFlatSprite*>(&view); list == nullptr && sprite)
            list = sprite->GetList();
    });
    if (list == nullptr) return {"the screen shows no sprite"};
    const SRect display{0, 0, platform::kClientWidth, platform::kClientHeight};

    // The shown sprites in drawing order, and the surfaces they put on the screen.
    std::map<const CSurfaceBase*, std::vector<SShown>> shown;
    std::map<const CSprite*, int> order;
    int place = 0;
    for (CSprite* s = list->FirstSprite(); s != nullptr; s = CSpriteManager::Above(s), ++place) {
        order[s] = place;
        auto* flat = dynamic_cast<CModelFlatSprite*>(s);
        if (flat == nullptr || !flat->IsDrawable() || !flat->IsVisible()) continue;
        CSurfaceBase* surface = flat->GetSurface();
        if (surface == nullptr) continue;
        const SRect whole = surface->GetBounds();
        SRect source = flat->GetSourceRect();
        if (!IsRectNotEmpty(source)) source = whole;
        SRect screen = flat->GetScreenRect();
        if (!IsRectNotEmpty(screen)) screen = display;
        const bool button = dynamic_cast<CButton*>(s) != nullptr;
        shown[surface].push_back({source, screen, place, button});
        if (auto* view = dynamic_cast<CModelFlatSpriteView*>(s))
            if (CSurfaceBase* under = view->GetBackground())
                shown[under].push_back({source, screen, place, button});
    }

    // The window's shown sprite buttons and its slots.
    std::vector<SButton> buttons;
    std::vector<CRectView*> slots;
    Walk(window, [&](CView& view) {
        if (!view.IsShown()) return;
        auto* sprite = dynamic_cast<CModelFlatSprite*>(&view);
        if (sprite == nullptr) {
            auto* area = dynamic_cast<CRectView*>(&view);
            if (area != nullptr && view.HeadChild() == nullptr) slots.push_back(area);
            return;
        }
        if (dynamic_cast<CButton*>(&view) == nullptr || !sprite->IsDrawable()) return;
        const auto found = order.find(sprite);
        if (found == order.end()) return;
        buttons.push_back({&view, sprite->GetScreenRect(), found->second});
    });

    for (const SWrittenText& text : texts) {
        const auto found = shown.find(text.surface);
        if (found == shown.end()) continue;
        const std::string words = "\"" + platform::Big5ToUtf8(text.text) + "\"";
        for (const SShown& where : found->second) {
            if (where.button || !Overlap(text.rect, where.source)) continue;
            if (!Contains(where.source, text.rect)) {
                report(words + " edge " + Name(where.source),
                       words + " at " + Name(text.rect) + " runs over the edge " +
                           Name(where.source) + " of its surface");
                continue;
            }
            SRect onScreen;
            if (!MapRectBetweenRects(where.source, text.rect, where.screen, &onScreen)) continue;
            for (const SButton& button : buttons)
                if (button.order > where.order && Overlap(onScreen, button.rect))
                    report(words + " button " + Name(button.rect),
                           words + " at " + Name(onScreen) + " lies under button " +
                               std::to_string(button.view->GetId()) + " at " + Name(button.rect));
        }
    }
    for (CRectView* slot : slots) {
        const SRect rect = slot->GetScreenRect();
        for (const SButton& button : buttons)
            if (!IsWithin(slot, button.view) && Overlap(rect, button.rect))
                faults.push_back("slot " + std::to_string(slot->GetId()) + " at " + Name(rect) +
                                 " lies under button " + std::to_string(button.view->GetId()) +
                                 " at " + Name(button.rect));
    }
    return faults;
}

void CLayoutCheck::Expect(CModelFlatSpriteView& window, const SRect& /*frame*/) {
    ExpectScreen(window);
}

void CLayoutCheck::ExpectScreen(CView& screen) {
    ++checked_;
    for (const std::string& fault : FindLayoutFaults(screen, log_.Texts()))
        ADD_FAILURE() << ViewClassName(screen) << ": " << fault;
    log_.Clear();
}

void CLayoutCheck::ExpectModal(const std::function<void()>& run) {
    RunningFrames frames;
    CView* seen = nullptr;
    bool checked = false;
    FrameScript script([&] {
        if (checked) return;
        CView* top = nullptr;
        for (CView* v = ViewManager().HeadChild(); v != nullptr; v = v->NextSibling())
            if (v->IsRunningModal()) top = v;
        if (top == nullptr || top != seen) {
            seen = top;
            return;
        }
        checked = true;
        ExpectScreen(*top);
        top->EndModal(-1);
    });
    run();
    EXPECT_TRUE(checked) << "no screen ran";
}

std::vector<SLayoutCase>& LayoutCases() {
    static std::vector<SLayoutCase> cases;
    return cases;
}

SLayoutCases::SLayoutCases(std::vector<SLayoutCase> cases) {
    for (SLayoutCase& c : cases)
        LayoutCases().push_back(std::move(c));
}

}  // namespace nv7::test
