/*
 * Builds and runs the strips of the map: the command bar, the frame of neighbour buttons and the
 * scrolling force list. Presses travel upward: a button reports its small identifier to its strip,
 * and the strip passes it to its own parent with itself as the sender. The force strip first turns
 * the pressed slot into a force number. Its list is filled and sorted by power on creation, and
 * scrolling then moves a window of three names over it. The strips own their buttons and detach or
 * release them before freeing them.
 */
#include "sea/maps/route_map_bars.h"

#include <algorithm>
#include <utility>

#include "sea/maps/command_bar_pictures.h"
#include "sea/maps/route_map.h"
#include "world/force/force_element.h"
#include "world/world.h"

namespace nv7 {
namespace {

constexpr SRect kBarRect{0, 0, 640, 48};
constexpr SRect kBarHole{0, 24, 496, 48};
// Lies inside kBarHole, so the bar lets presses on the names and arrows through. Moving it above y
// 24 would put its top under the bar.
constexpr SRect kStripRect{16, 31, 496, 48};
// Relative to the strip, not to the screen: the second name starts at screen x 16 + 176 = 192.
constexpr std::array<SRect, CForceSelectView::kShown> kNameRects{
    {{32, 0, 160, 16}, {176, 0, 304, 16}, {320, 0, 448, 16}}};
constexpr SRect kLeftRect{0, 0, 24, 16};
constexpr SRect kRightRect{456, 0, 480, 16};
constexpr const char* kInfoBoxPack = "infobox.nv7";
constexpr const char* kCommandPack = "combtn.nv7";
constexpr const char* kFramePack = "RouteFrm.nv7";

bool Inside(const SRect& r, SPoint p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

}  // namespace

// ---- the command bar ----

CGeneralCommandView::~CGeneralCommandView() {
    DeleteButtons();
}

int CGeneralCommandView::Create(CView* parent) {
    return CRectView::Create(kBarRect, -1, parent);
}

// Focus starts on the system button when the bar has one and it is shown; otherwise the base class
// chooses.
CView* CGeneralCommandView::GetDefaultChild() {
    CView* system = FindChild(route_command::kSystem);
    if (system != nullptr && system->IsShown()) return system;
    return CRectView::GetDefaultChild();
}

// The bar sits at (0, 0), so the hole's screen coordinates serve as view coordinates too. Point
// (495, 24) falls through, (496, 24) belongs to the bar.
int CGeneralCommandView::HitTest(SPoint point) {
    return CRectView::HitTest(point) && !Inside(kBarHole, point);
}

int CGeneralCommandView::OnChildCommand(CView* /*child*/, int id, const STriggerState& trigger) {
    CView* parent = GetParent();
    return parent != nullptr ? parent->OnChildCommand(this, id, trigger) : 0;
}

void CGeneralCommandView::Adopt(std::unique_ptr<CView> button) {
    buttons_.push_back(std::move(button));
}

// Detaches all the buttons before freeing any, so that none is destroyed while still attached to
// the bar.
void CGeneralCommandView::DeleteButtons() {
    for (auto& button : buttons_)
        button->Detach();
    buttons_.clear();
}

// Answers 1 when the button was added, 0 for a command out of range or a failed creation. The form
// matters to the enter-port command alone.
int CRouteMap::AddCommandButton(CGeneralCommandView& bar, int command, std::uint32_t layer,
                                int form) {
    if (command < 0 || command > route_command::kSail) return 0;
    SRect rect;
    const char* file = kFramePack;
    int normal = 0;
    int pressed = -1;
    if (command <= route_command::kSystem) {
        // Columns are 96 apart and buttons 80 wide: command 0 spans x 112-192, command 3 x
        // 400-480.
        const int x = 96 * (command + 1) + 16;
        rect = {x, 4, x + 80, 20};
        file = kCommandPack;
        // The bar's commands are the sea's from deck posting on.
        normal = kCommandBarPictures[static_cast<std::size_t>(command + 1)];
        // The pressed picture directly follows the normal one; the other commands leave it at -1.
        pressed = normal + 1;
    } else if (command == route_command::kEnterPort && form == 0) {
        rect = {546, 4, 610, 20};
        file = kInfoBoxPack;
        normal = 0;
    } else if (command == route_command::kEnterPort) {
        rect = {546, 4, 626, 20};
        normal = 3;
    } else {
        // As low as the hole, but right of x 496, so the bar still receives the press.
        rect = {546, 24, 626, 40};
        normal = 4;
    }
    auto button = std::make_unique<CStandardGraphicalButton>();
    if (!button->Create(layer + 7, rect, command, &bar, file, normal, pressed, 0, true)) return 0;
    button->ActivateView();
    bar.Adopt(std::move(button));
    return 1;
}

// ---- the frame of the neighbouring areas ----

CNextAreaView::~CNextAreaView() {
    DeleteButtons();
}

int CNextAreaView::OnChildCommand(CView* /*child*/, int id, const STriggerState& trigger) {
    CView* parent = GetParent();
    return parent != nullptr ? parent->OnChildCommand(this, id, trigger) : 0;
}

// The button comes back not yet created. The vector holds pointers, so the reference survives
// later additions and ends with DeleteButtons.
CSurfaceSpriteStringButton& CNextAreaView::AddButton() {
    buttons_.push_back(std::make_unique<CSurfaceSpriteStringButton>());
    return *buttons_.back();
}

void CNextAreaView::DeleteButtons() {
    for (auto& button : buttons_)
        button->Release();
    buttons_.clear();
}

// ---- the force strip ----

void SortForcesByAreaPower(std::span<int> forces, int area) {
    const CForceElement& table = GetForceTable();
    // A force without a record counts as power 0 instead of stopping the sort.
    auto power = [&](int force) {
        const CForce* record = table.GetForceRecord(force);
        return record != nullptr ? record->GetAreaPower(area) : 0;
    };
    // Powers 10, 30, 20 become 30, 10, 20 in the first round and 30, 20, 10 in the second. Writing
    // i + 1 < size keeps an empty list from wrapping around below zero.
    for (std::size_t i = 0; i + 1 < forces.size(); ++i)
        for (std::size_t j = i + 1; j < forces.size(); ++j)
            if (power(forces[i]) < power(forces[j])) std::swap(forces[i], forces[j]);
}

CForceSelectView::~CForceSelectView() {
    CForceSelectView::Detach();
}

// The area is stored first because FillForces reads it. A button that cannot be created stays
// null, which the other methods allow for, and the strip still counts as created.
int CForceSelectView::Create(int area, std::uint32_t layer, int id, CView* parent) {
    area_ = area;
    if (!CRectView::Create(kStripRect, id, parent)) return 0;
    for (int i = 0; i < kShown; ++i) {
        auto button = std::make_unique<CSurfaceSpriteStringButton>();
        if (button->Create(layer, kNameRects[static_cast<std::size_t>(i)], i, this, nullptr, true))
            names_[static_cast<std::size_t>(i)] = std::move(button);
    }
    left_ = std::make_unique<CStandardGraphicalButton>();
    if (!left_->Create(layer, kLeftRect, kLeftButton, this, kInfoBoxPack, 2, -1, 0, true))
        left_.reset();
    right_ = std::make_unique<CStandardGraphicalButton>();
    if (!right_->Create(layer, kRightRect, kRightButton, this, kInfoBoxPack, 3, -1, 0, true))
        right_.reset();
    FillForces();
    return 1;
}

// Tested against count_, not the array's size: entries past it are zero or left from an earlier
// fill.
int CForceSelectView::GetForce(int position) const {
    return position >= 0 && position < count_ ? forces_[static_cast<std::size_t>(position)]
                                              : edition::kForceNone;
}

CSurfaceSpriteStringButton* CForceSelectView::NameButton(int i) const {
    return i >= 0 && i < kShown ? names_[static_cast<std::size_t>(i)].get() : nullptr;
}

void CForceSelectView::FillForces() {
    count_ = ListForcesInArea(forces_, area_);
    count_ = std::clamp(count_, 0, kMaxForces);
    SortForcesByAreaPower(std::span<int>(forces_.data(), static_cast<std::size_t>(count_)), area_);
    // Forced, because first_ may already be 0 while the names still have to be written.
    SetScroll(0, true);
}

void CForceSelectView::SetScroll(int first, bool forced) {
    // The last window stays full. With 8 forces the highest start is 5, so scrolling right from 3
    // asks for 6 and gets 5; scrolling back then gives 2.
    first = first < 0 ? 0 : std::min(first, std::max(count_ - kShown, 0));
    if (!forced && first == first_) return;
    first_ = first;
    auto show = [](CView* view, bool on) {
        if (view == nullptr) return;
        if (on) {
            view->ActivateView();
        } else {
            view->DeactivateView();
        }
    };
    show(right_.get(), first_ + kShown < count_);
    show(left_.get(), first_ > 0);
    const CForceElement& table = GetForceTable();
    for (int i = 0; i < kShown; ++i) {
        CSurfaceSpriteStringButton* button = NameButton(i);
        if (button == nullptr) continue;
        // With two forces and first_ at 0, slots 0 and 1 are present and slot 2 is hidden.
        const bool present = i < count_ - first_;
        if (present) {
            const CForce* force = table.GetForceRecord(GetForce(first_ + i));
            button->SetCaption(force != nullptr ? force->GetKnownName().c_str() : "");
            button->SetState(kFaceUndrawn);
            button->Redraw();
        }
        show(button, present);
    }
}

int CForceSelectView::OnChildCommand(CView* /*child*/, int id, const STriggerState& trigger) {
    if (id >= 0 && id < kShown) {
        CView* parent = GetParent();
        const int force = GetForce(first_ + id);
        if (parent == nullptr || force == edition::kForceNone) return 0;
        // The force is sent relative to the strip's own identifier: with that at 22, force 5 goes
        // out as 27.
        return parent->OnChildCommand(this, GetId() + force, trigger);
    }
    if (id == kLeftButton) {
        // Focus leaves the arrow before the scroll, which may hide it. The name it moves to is
        // filled after the scroll, since an arrow is shown only while there are forces on its
        // side.
        SetFocus(NameButton(0));
        SetScroll(first_ - kShown, false);
    } else if (id == kRightButton) {
        SetFocus(NameButton(kShown - 1));
        SetScroll(first_ + kShown, false);
    }
    return 1;
}

int CForceSelectView::Detach() {
    for (auto& button : names_)
        if (button) button->Release();
    for (auto& names : names_)
        names.reset();
    if (left_) left_->Release();
    if (right_) right_->Release();
    left_.reset();
    right_.reset();
    return CRectView::Detach();
}

}  // namespace nv7
