#include "support/layout_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <utility>

#include "core/bitmap.h"
#include "edition/edition.h"
#include "platform/text_codec.h"
#include "platform/window.h"
#include "support/running_frames.h"
#include "tools/demodata/picture_claims.h"
#include "tools/demodata/steps.h"
#include "ui/display/picture_watch.h"
#include "ui/display/text_out_watch.h"
#include "ui/sprites/flat_sprite.h"
#include "ui/text/text_clip_watch.h"
#include "ui/view_fixture.h"
#include "ui/views/button.h"
#include "ui/views/list_box.h"
#include "ui/views/scroll_bar.h"
#include "ui/views/sprite_view.h"

namespace nv7::test {
namespace {

struct SButton {
    CView* view;
    SRect rect;
    int order;  // the place of its sprite in the list, lowest first
    bool visible;
};

// Where a shown sprite puts a surface on the screen.
struct SShown {
    const CSurfaceBase* surface;
    SRect source;
    SRect screen;
    int order;
    int depth;  // 0 for a sprite view's background, 1 for what the sprite shows over it
    bool button;
};

// A word of a picture as the screen shows it.
struct SShownWord {
    std::string word;  // UTF-8, quoted
    const demodata::SPictureMark* mark;
    std::string picture;
    SRect screen;
    const SShown* where;
    const SSurfacePart* part;
    SRect onSurface;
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

// `rect`, a part of `from`, carried onto `to` by the stretch that puts `from` there.
SRect Carried(const SRect& from, const SRect& rect, const SRect& to) {
    SRect out{};
    MapRectBetweenRects(from, rect, to, &out);
    return out;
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

std::string Folded(std::string_view name) {
    std::string folded(name);
    std::transform(folded.begin(), folded.end(), folded.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return folded;
}

// The claims of the demo folder's pictures (who reads each, its words and faces), by data file
// (in small letters) and entry.
const demodata::SPictureClaim* DemoClaim(const std::string& file, int entry) {
    static const auto claims = [] {
        std::map<std::pair<std::string, int>, demodata::SPictureClaim> table;
        for (demodata::SPictureClaim& claim : demodata::PictureClaims(
                 edition::kIsBase ? demodata::Folders::kBase : demodata::Folders::kEnhanced))
            table.emplace(std::make_pair(Folded(claim.pack), claim.entry), std::move(claim));
        return table;
    }();
    const auto found = claims.find({file, entry});
    return found == claims.end() ? nullptr : &found->second;
}

const std::vector<demodata::SPictureMark>* DemoMarks(const std::string& file, int entry) {
    const demodata::SPictureClaim* claim = DemoClaim(file, entry);
    return claim == nullptr ? nullptr : &claim->marks;
}

SRect MarkRect(const demodata::SPictureMark& mark) {
    return {mark.left, mark.top, mark.right, mark.bottom};
}

// Whether what lies at (order, depth) of the sprite list is drawn over what lies at the other.
bool DrawnOver(int order, int depth, int otherOrder, int otherDepth) {
    return order != otherOrder ? order > otherOrder : depth > otherDepth;
}

// The characters of a Big5 text, each as its one or two bytes.
std::vector<std::string_view> Characters(std::string_view big5) {
    std::vector<std::string_view> characters;
    for (std::size_t at = 0; at < big5.size();) {
        const std::size_t size = static_cast<unsigned char>(big5[at]) >= 0x81 ? 2 : 1;
        characters.push_back(big5.substr(at, size));
        at += size;
    }
    return characters;
}

// A figure: a text of full-width digits or of the marks the screens write for a state, with
// nothing else but spaces and half-width signs ("+" between two numbers). A text that holds a
// word besides its figures, a unit ("２月", "１２３枚") or a name ("曲射砲２４門"), names what
// it counts itself and is no figure.
bool IsFigure(const std::string& big5) {
    constexpr std::string_view kSigns[] = {"０", "１", "２", "３", "４", "５", "６", "７",
                                           "８", "９", "○",  "◎",  "—",  "□",  "△"};
    bool figure = false;
    for (const std::string_view c : Characters(big5)) {
        if (c.size() == 1 || c == "　") continue;
        if (std::find(std::begin(kSigns), std::end(kSigns), c) == std::end(kSigns)) return false;
        figure = true;
    }
    return figure;
}

// Where a figure's caption may stand: on its line ending at most `before` pixels ahead of it
// (the width of the widest field a screen writes a figure right-aligned in, 22 places), with
// nothing between them; over it, ending at most `above` pixels higher; or, a word written
// downwards (a character a line), under it, starting at most `below` pixels lower. `slack`
// pixels of the shadow aside.
struct SCaptionReach {
    int before;
    int above;
    int below;
    int slack;
};
constexpr SCaptionReach kCaptionReach{136, 20, 4, 2};

// The labels some screens write themselves beside their figures, in place of a caption of their
// picture: the force panel's powers, money, relation and goodwill, the sailor distribution's
// totals, the town panel's two degrees. A label ending in "(" goes on with a name (the sea
// area's).
constexpr const char* kScreenLabels[] = {"勢力值(",    "綜合勢力值",   "金幣",   "關係",  "友好度",
                                         "艦隊水手數", "未編組水手數", "發展度", "武裝度"};

bool IsScreenLabel(const std::string& big5) {
    return std::any_of(std::begin(kScreenLabels), std::end(kScreenLabels), [&](const char* label) {
        const std::string_view l(label);
        return l.back() == '(' ? big5.starts_with(l) : big5 == l;
    });
}

// A sign of a picture that joins two figures on a line into one field: the figure after it is
// the field's most ("７０／９０"), under the caption of the figure before it. The screens' "+"
// between two numbers joins them as well ("１２+３４"), and so does a "/" they write between
// them ("１０ / １０", a content and its capacity).
constexpr std::string_view kJoiningSign = "／";
constexpr std::string_view kScreenJoiningSign = "/";

// The pictures whose claims serve every list of a picker: the object picker's row strip and box
// carry the rows of the towns', the forces' and the fleets' lists, so that no column of one of
// them can be captioned there.
constexpr std::string_view kSharedListGrounds[] = {"object picker"};

bool HasDrawnChild(CView& view) {
    bool drawn = false;
    for (CView* child = view.HeadChild(); child != nullptr; child = child->NextSibling())
        Walk(*child, [&drawn](CView& v) {
            auto* sprite = dynamic_cast<CModelFlatSprite*>(&v);
            drawn = drawn || (sprite != nullptr && v.IsShown() && sprite->IsDrawable());
        });
    return drawn;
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
            texts_.push_back({&surface, written, std::string(text), ++order_});
        });
    SetTextClipWatch([this](const CSurfaceBase& surface, SPoint pen, std::string_view rest) {
        clipped_.push_back({&surface, pen, std::string(rest)});
    });
    SetPictureWatch([this](const SSurfaceDrawing& drawing) {
        const SRect& to = drawing.to;
        const bool mirrored = to.right < to.left || to.bottom < to.top;
        const SRect rect{std::min(to.left, to.right), std::min(to.top, to.bottom),
                         std::max(to.left, to.right), std::max(to.top, to.bottom)};
        // A picture of a data file drawn the right way round is followed, and so are the parts
        // of a copied surface; anything else covers its rectangle.
        std::vector<SSurfacePart> drawn;
        const auto source =
            drawing.surface != nullptr ? parts_.find(drawing.surface) : parts_.end();
        if (!mirrored && source != parts_.end()) {
            for (const SSurfacePart& part : source->second) {
                SRect common;
                if (!IntersectRects(part.rect, drawing.from, &common)) continue;
                SSurfacePart carried = part;
                carried.rect = Carried(drawing.from, common, rect);
                if (!part.file.empty()) carried.picture = Carried(part.rect, common, part.picture);
                carried.order = ++order_;
                drawn.push_back(std::move(carried));
            }
        } else {
            SSurfacePart part{rect, {}, -1, {}, false, ++order_};
            const CBitmap* bitmap = drawing.bitmap;
            if (!mirrored && bitmap != nullptr && !bitmap->Source().file.empty()) {
                part.file = Folded(bitmap->Source().file);
                part.entry = bitmap->Source().entry;
                part.picture = drawing.from;
            }
            part.colour = bitmap == nullptr && drawing.surface == nullptr;
            drawn.push_back(std::move(part));
        }
        std::vector<SSurfacePart>& parts = parts_[drawing.target];
        if (drawing.anew) parts.clear();
        // What the drawing covers whole is gone.
        std::erase_if(parts, [&rect](const SSurfacePart& p) { return Contains(rect, p.rect); });
        parts.insert(parts.end(), drawn.begin(), drawn.end());
    });
}

CTextLog::~CTextLog() {
    SetTextOutWatch({});
    SetTextClipWatch({});
    SetPictureWatch({});
}

const std::vector<SSurfacePart>* CTextLog::PartsOf(const CSurfaceBase* surface) const {
    const auto found = parts_.find(surface);
    return found == parts_.end() ? nullptr : &found->second;
}

namespace {

// A text as the screen shows it, or cut by the edge of the sprite showing it.
struct SShownText {
    const SWrittenText* text;
    const SShown* where;
    SRect screen;
    bool cut = false;
};

// What a screen shows: the surfaces its sprites put on the screen in drawing order, the texts
// written on them and the words of the demo folder's pictures drawn on them, each where it lies
// on the screen.
struct SShownScreen {
    bool sprites = false;
    std::vector<SShown> everything;
    std::map<const CSprite*, int> order;
    int count = 0;                  // sprites in the list
    std::vector<SShownText> texts;  // in the order written
    std::vector<SShownWord> words;
};

SShownScreen Show(CView& window, const CTextLog& log) {
    SShownScreen screen;
    // The sprite list of the screen's sprites.
    CSpriteManager* list = nullptr;
    Walk(window, [&list](CView& view) {
        if (auto* sprite = dynamic_cast<CModelFlatSprite*>(&view); list == nullptr && sprite)
            list = sprite->GetList();
    });
    // A view that shows itself through sprites it keeps apart from its view tree (the
    // close-combat screens) shows them in the top sprite screen's list.
    if (list == nullptr) list = CurrentSpriteList(SpriteListKind::BackFlat);
    if (list == nullptr) return screen;
    screen.sprites = true;
    const SRect display{0, 0, platform::kClientWidth, platform::kClientHeight};

    // The shown sprites in drawing order, and the surfaces they put on the screen.
    int place = 0;
    for (CSprite* s = list->FirstSprite(); s != nullptr; s = CSpriteManager::Above(s), ++place) {
        screen.order[s] = place;
        auto* flat = dynamic_cast<CModelFlatSprite*>(s);
        if (flat == nullptr || !flat->IsDrawable() || !flat->IsVisible()) continue;
        CSurfaceBase* surface = flat->GetSurface();
        if (surface == nullptr) continue;
        const SRect whole = surface->GetBounds();
        SRect source = flat->GetSourceRect();
        if (!IsRectNotEmpty(source)) source = whole;
        SRect onScreen = flat->GetScreenRect();
        if (!IsRectNotEmpty(onScreen)) onScreen = display;
        const bool button = dynamic_cast<CButton*>(s) != nullptr;
        if (auto* view = dynamic_cast<CModelFlatSpriteView*>(s))
            if (CSurfaceBase* under = view->GetBackground())
                screen.everything.push_back({under, source, onScreen, place, 0, button});
        screen.everything.push_back({surface, source, onScreen, place, 1, button});
    }
    screen.count = place;
    std::map<const CSurfaceBase*, std::vector<const SShown*>> shown;
    for (const SShown& where : screen.everything)
        shown[where.surface].push_back(&where);

    for (const SWrittenText& text : log.Texts()) {
        const auto found = shown.find(text.surface);
        if (found == shown.end()) continue;
        for (const SShown* where : found->second) {
            if (where->button || !Overlap(text.rect, where->source)) continue;
            if (!Contains(where->source, text.rect)) {
                screen.texts.push_back({&text, where, {}, true});
                continue;
            }
            SRect onScreen;
            if (MapRectBetweenRects(where->source, text.rect, where->screen, &onScreen))
                screen.texts.push_back({&text, where, onScreen});
        }
    }

    for (const SShown& where : screen.everything) {
        const std::vector<SSurfacePart>* parts = log.PartsOf(where.surface);
        if (parts == nullptr) continue;
        for (const SSurfacePart& part : *parts) {
            if (part.file.empty()) continue;
            const std::vector<demodata::SPictureMark>* marks = DemoMarks(part.file, part.entry);
            if (marks == nullptr) continue;
            for (const demodata::SPictureMark& mark : *marks) {
                SRect inPicture;
                if (mark.IsFace() || !IntersectRects(MarkRect(mark), part.picture, &inPicture))
                    continue;
                const SRect onSurface = Carried(part.picture, inPicture, part.rect);
                SRect visible;
                if (!IntersectRects(onSurface, where.source, &visible)) continue;
                screen.words.push_back({"\"" + platform::Big5ToUtf8(mark.word) + "\"", &mark,
                                        part.file + " " + std::to_string(part.entry),
                                        Carried(where.source, visible, where.screen), &where, &part,
                                        onSurface});
            }
        }
    }
    return screen;
}

// The window's shown sprite buttons, the buttons that draw nothing of their own, its slots and
// its lists (each with the place of its sprite in the list).
struct SControls {
    std::vector<SButton> buttons;
    std::vector<CRectView*> faceless;
    std::vector<CRectView*> slots;
    std::vector<std::pair<CRectView*, int>> lists;
};

SControls Controls(CView& window, const SShownScreen& screen) {
    SControls controls;
    std::vector<SButton>& buttons = controls.buttons;
    std::vector<CRectView*>& faceless = controls.faceless;
    std::vector<CRectView*>& slots = controls.slots;
    std::vector<std::pair<CRectView*, int>>& lists = controls.lists;
    Walk(window, [&](CView& view) {
        if (!view.IsShown()) return;
        auto* sprite = dynamic_cast<CModelFlatSprite*>(&view);
        const auto found = sprite != nullptr ? screen.order.find(sprite) : screen.order.end();
        if (auto* listed = dynamic_cast<CListView*>(&view))
            lists.emplace_back(listed, found != screen.order.end() ? found->second : screen.count);
        if (sprite == nullptr) {
            // A scroll bar is drawn by its arrows and thumb, and with nothing to scroll takes no
            // press; a button whose children draw shows them, and one that is a sprite of its
            // own (the water jugs' buckets, drawn as shaded quads) shows itself.
            auto* plain = dynamic_cast<CButton*>(&view);
            if (plain != nullptr && &view != &window) {
                auto* drawn = dynamic_cast<CSprite*>(&view);
                if (dynamic_cast<CScrollBar*>(&view) == nullptr && !HasDrawnChild(view) &&
                    (drawn == nullptr || !drawn->IsDrawable()))
                    faceless.push_back(plain);
                return;
            }
            auto* area = dynamic_cast<CRectView*>(&view);
            if (area != nullptr && view.HeadChild() == nullptr) slots.push_back(area);
            return;
        }
        if (dynamic_cast<CButton*>(&view) == nullptr || !sprite->IsDrawable()) return;
        if (found == screen.order.end()) return;
        buttons.push_back(
            {&view, sprite->GetScreenRect(), found->second, sprite->IsVisible() != 0});
    });
    return controls;
}

// The text whose shadow this is: the same text written again a pixel up and left over it; none
// for a text that is no shadow.
const SShownText* CasterOf(const SShownScreen& screen, const SShownText& text) {
    const auto found =
        std::find_if(screen.texts.begin(), screen.texts.end(), [&](const SShownText& t) {
            return &t != &text && t.where == text.where && t.text->text == text.text->text &&
                   t.text->rect.left + 1 == text.text->rect.left &&
                   t.text->rect.top + 1 == text.text->rect.top;
        });
    return found == screen.texts.end() ? nullptr : &*found;
}

bool IsShadow(const SShownScreen& screen, const SShownText& text) {
    return CasterOf(screen, text) != nullptr;
}

}  // namespace

std::vector<std::string> FindLayoutFaults(CView& window, const CTextLog& log) {
    std::vector<std::string> faults;
    // A text and its shadow make one fault: the first met of each text and place is named.
    std::set<std::string> named;
    const auto report = [&](const std::string& key, std::string line) {
        if (named.insert(key).second) faults.push_back(std::move(line));
    };
    const SShownScreen screen = Show(window, log);
    if (!screen.sprites) return {"the screen shows no sprite"};
    const SControls controls = Controls(window, screen);
    const std::vector<SButton>& buttons = controls.buttons;
    const std::vector<CRectView*>& faceless = controls.faceless;
    const std::vector<CRectView*>& slots = controls.slots;
    const std::vector<std::pair<CRectView*, int>>& lists = controls.lists;

    for (const SShownText& text : screen.texts) {
        const std::string words = "\"" + platform::Big5ToUtf8(text.text->text) + "\"";
        if (text.cut) {
            // A text that ends at the edge casts its shadow a pixel past it: only the shadow
            // is cut there, and the text reads whole.
            const SShownText* caster = CasterOf(screen, text);
            if (caster != nullptr && !caster->cut) continue;
            report(words + " edge " + Name(text.where->source),
                   words + " at " + Name(text.text->rect) + " runs over the edge " +
                       Name(text.where->source) + " of its surface");
            continue;
        }
        for (const SButton& button : buttons)
            if (button.order > text.where->order && Overlap(text.screen, button.rect))
                report(words + " button " + Name(button.rect),
                       words + " at " + Name(text.screen) + " lies under button " +
                           std::to_string(button.view->GetId()) + " at " + Name(button.rect));
    }
    // A text placed on a shown surface whose line the surface's edge broke: its rest goes on
    // at the start of the next line, or is left out.
    for (const SClippedText& clipped : log.Clipped()) {
        if (std::none_of(screen.everything.begin(), screen.everything.end(),
                         [&](const SShown& where) { return where.surface == clipped.surface; }))
            continue;
        const std::string rest = "\"" + platform::Big5ToUtf8(clipped.rest) + "\"";
        const std::string at =
            "(" + std::to_string(clipped.pen.x) + ", " + std::to_string(clipped.pen.y) + ")";
        report(rest + " broken " + at,
               rest + " is broken off its line by the edge of its surface at " + at);
    }
    for (CRectView* slot : slots) {
        const SRect rect = slot->GetScreenRect();
        for (const SButton& button : buttons)
            if (!IsWithin(slot, button.view) && Overlap(rect, button.rect))
                faults.push_back("slot " + std::to_string(slot->GetId()) + " at " + Name(rect) +
                                 " lies under button " + std::to_string(button.view->GetId()) +
                                 " at " + Name(button.rect));
    }

    // Each word of a picture is drawn over later on its own surface, written over, listed over
    // (unless the picture is one of the list's row grounds) or laid a button over.
    for (const SShownWord& word : screen.words) {
        const std::string what =
            "the word " + word.word + " of " + word.picture + " at " + Name(word.screen);
        for (const SSurfacePart& later : *log.PartsOf(word.where->surface))
            if (later.order > word.part->order && Overlap(later.rect, word.onSurface))
                report(what + " covered " + Name(later.rect),
                       what + " is covered by " +
                           (later.file.empty() ? std::string("a drawing")
                                               : later.file + " " + std::to_string(later.entry)) +
                           " at " + Name(later.rect) + " of its surface");
        for (const SShownText& text : screen.texts) {
            if (text.cut) continue;
            const bool over = text.where->surface == word.where->surface
                                  ? text.text->order > word.part->order
                                  : DrawnOver(text.where->order, text.where->depth,
                                              word.where->order, word.where->depth);
            if (over && Overlap(text.screen, word.screen))
                report(what + " text " + text.text->text,
                       what + " lies under the text \"" + platform::Big5ToUtf8(text.text->text) +
                           "\" at " + Name(text.screen));
        }
        SRect partOnScreen{};
        MapRectBetweenRects(word.where->source, word.part->rect, word.where->screen, &partOnScreen);
        for (const auto& [view, listOrder] : lists)
            if (listOrder > word.where->order && Overlap(view->GetScreenRect(), word.screen) &&
                !Contains(view->GetScreenRect(), partOnScreen))
                report(what + " list " + Name(view->GetScreenRect()),
                       what + " lies under the list " + std::to_string(view->GetId()) + " at " +
                           Name(view->GetScreenRect()));
        for (const SButton& button : buttons)
            if (button.visible && button.order > word.where->order &&
                Overlap(button.rect, word.screen))
                report(what + " button " + Name(button.rect),
                       what + " lies under button " + std::to_string(button.view->GetId()) +
                           " at " + Name(button.rect));
    }

    // Each button that draws nothing of its own shows what lies under it: a text written there,
    // anything drawn there but a picture of the demo folder, or that picture's face for it.
    for (CRectView* button : faceless) {
        const SRect rect = button->GetScreenRect();
        if (!IsRectNotEmpty(rect)) continue;
        if (std::any_of(screen.texts.begin(), screen.texts.end(),
                        [&rect](const SShownText& t) { return !t.cut && Overlap(t.screen, rect); }))
            continue;
        // The topmost part drawn under the button that is not one colour.
        const SShown* top = nullptr;
        const SSurfacePart* topPart = nullptr;
        for (const SShown& where : screen.everything) {
            const std::vector<SSurfacePart>* parts = log.PartsOf(where.surface);
            if (parts == nullptr || !Overlap(where.screen, rect)) continue;
            for (const SSurfacePart& part : *parts) {
                SRect onScreen;
                if (part.colour ||
                    !MapRectBetweenRects(where.source, part.rect, where.screen, &onScreen) ||
                    !Overlap(onScreen, rect))
                    continue;
                if (top == nullptr || DrawnOver(where.order, where.depth, top->order, top->depth) ||
                    (&where == top && part.order > topPart->order)) {
                    top = &where;
                    topPart = &part;
                }
            }
        }
        if (top == nullptr || topPart->file.empty()) continue;
        const std::vector<demodata::SPictureMark>* marks = DemoMarks(topPart->file, topPart->entry);
        if (marks == nullptr) continue;
        SRect onSurface, under, inPicture;
        if (!MapRectBetweenRects(top->screen, rect, top->source, &onSurface) ||
            !IntersectRects(onSurface, topPart->rect, &under) ||
            !MapRectBetweenRects(topPart->rect, under, topPart->picture, &inPicture))
            continue;
        const bool face = std::any_of(marks->begin(), marks->end(), [&](const auto& mark) {
            return mark.IsFace() && Contains(MarkRect(mark), inPicture);
        });
        if (!face)
            faults.push_back("button " + std::to_string(button->GetId()) + " at " + Name(rect) +
                             " draws nothing of its own, and " + topPart->file + " " +
                             std::to_string(topPart->entry) + " has no face for it at " +
                             Name(inPicture));
    }
    return faults;
}

namespace {

// What stands on a screen's line beside a figure: a text the screen wrote or a word of a
// picture.
struct SLineThing {
    SRect screen;
    const std::string* big5;
    bool word;  // of a picture
};

// The figures of a shown screen and what may caption them.
class CCaptions {
public:
    explicit CCaptions(const SShownScreen& screen) {
        for (const SShownText& text : screen.texts)
            if (!text.cut && !IsShadow(screen, text))
                things_.push_back({text.screen, &text.text->text, false});
        for (const SShownWord& word : screen.words)
            things_.push_back({word.screen, &word.mark->word, true});
        words_ = &screen.words;
    }

    // Whether the figure at `f` has a caption: a word of a picture (not a joining sign) or a
    // label of the screen's own before it on its line with nothing between, a word over it or
    // one written downwards under it, or the caption of the figure it is joined to.
    bool Captioned(const SRect& f, int depth = 0) const {
        const bool placed = std::any_of(words_->begin(), words_->end(), [&f](const auto& w) {
            const SRect& c = w.screen;
            if (w.mark->word == kJoiningSign) return false;
            const bool across = c.left < f.right && c.right > f.left - kCaptionReach.slack;
            const bool over =
                c.bottom <= f.top + kCaptionReach.slack && c.bottom >= f.top - kCaptionReach.above;
            const bool under = w.mark->word.find('\n') != std::string::npos &&
                               c.top >= f.bottom - kCaptionReach.slack &&
                               c.top <= f.bottom + kCaptionReach.below;
            return across && (over || under);
        });
        if (placed) return true;
        const SLineThing* before = Before(f);
        if (before == nullptr) return false;
        const std::string& big5 = *before->big5;
        if (before->word && big5 != kJoiningSign) return true;
        if (!before->word && IsScreenLabel(big5)) return true;
        // A figure joined to the one before it: by the screen's "+" after that one or its "/"
        // between them, or by the picture's sign.
        const bool sign = before->word || big5 == kScreenJoiningSign;
        const SLineThing* joined = sign ? Before(before->screen) : before;
        if (joined == nullptr || joined->word || !IsFigure(*joined->big5) || depth > 4)
            return false;
        if (!sign && !big5.ends_with('+')) return false;
        return Captioned(joined->screen, depth + 1);
    }

private:
    // The nearest thing on the line of `f` that ends before it, within reach.
    const SLineThing* Before(const SRect& f) const {
        const SLineThing* nearest = nullptr;
        for (const SLineThing& t : things_) {
            const SRect& c = t.screen;
            if (c.top >= f.bottom || c.bottom <= f.top || c.right > f.left + kCaptionReach.slack ||
                c.right < f.left - kCaptionReach.before || c.left >= f.left)
                continue;
            if (nearest == nullptr || c.right > nearest->screen.right) nearest = &t;
        }
        return nearest;
    }

    std::vector<SLineThing> things_;
    const std::vector<SShownWord>* words_;
};

}  // namespace

std::vector<std::string> FindBareFigures(CView& window, const CTextLog& log) {
    const SShownScreen screen = Show(window, log);
    const SControls controls = Controls(window, screen);
    const CCaptions captions(screen);
    std::vector<std::string> bare;
    std::set<std::string> named;
    for (const SShownText& text : screen.texts) {
        if (text.cut || !IsFigure(text.text->text) || IsShadow(screen, text)) continue;
        const SRect& f = text.screen;
        // A figure written in a button that draws nothing of its own is the button's face (the
        // date pad's days).
        if (std::any_of(controls.faceless.begin(), controls.faceless.end(),
                        [&f](CRectView* b) { return Contains(b->GetScreenRect(), f); }))
            continue;
        // The demo picture the figure is written over.
        const SSurfacePart* over = nullptr;
        for (const SShown& where : screen.everything) {
            const std::vector<SSurfacePart>* parts = log.PartsOf(where.surface);
            if (parts == nullptr ||
                DrawnOver(where.order, where.depth, text.where->order, text.where->depth))
                continue;
            for (const SSurfacePart& part : *parts) {
                SRect onScreen;
                if (!part.file.empty() && DemoClaim(part.file, part.entry) != nullptr &&
                    MapRectBetweenRects(where.source, part.rect, where.screen, &onScreen) &&
                    Contains(onScreen, f))
                    over = &part;
            }
        }
        if (over == nullptr) continue;
        const std::string& reader = DemoClaim(over->file, over->entry)->reader;
        if (std::find(std::begin(kSharedListGrounds), std::end(kSharedListGrounds), reader) !=
            std::end(kSharedListGrounds))
            continue;
        if (captions.Captioned(f)) continue;
        const std::string picture = over->file + " " + std::to_string(over->entry);
        if (named.insert(text.text->text + Name(f)).second)
            bare.push_back("\"" + platform::Big5ToUtf8(text.text->text) + "\" at " + Name(f) +
                           " over " + picture + " has no caption");
    }
    return bare;
}

void CLayoutCheck::Expect(CModelFlatSpriteView& window, const SRect& /*frame*/) {
    ExpectScreen(window);
}

void CLayoutCheck::ExpectScreen(CView& screen) {
    ++checked_;
    for (const std::string& fault : find_(screen, log_))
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
