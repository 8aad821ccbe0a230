#pragma once
// The strips of the route map: the command bar over the top of the screen, the frame of the
// neighbouring-area buttons, and the force strip that lists the forces present in the shown
// sea area, strongest first, three at a time.

#include <array>
#include <memory>
#include <span>
#include <vector>

#include "ui/views/sprite_button.h"
#include "ui/views/view.h"

namespace nv7 {

// 640 x 48 over the top of the screen. Its lower-left strip (x below 496, y from 24) is a hole,
// so that clicks there reach the area title and the force strip under it.
class CGeneralCommandView : public CRectView {
public:
    ~CGeneralCommandView() override;
    int Create(CView* parent);
    CView* GetDefaultChild() override;
    int HitTest(SPoint point) override;
    int OnChildCommand(CView* child, int id, const STriggerState& trigger) override;
    // Owns the buttons the route map adds.
    void Adopt(std::unique_ptr<CView> button);
    void DeleteButtons();

private:
    std::vector<std::unique_ptr<CView>> buttons_;
};

// The frame over the map that holds the buttons to the neighbouring areas and the world.
class CNextAreaView : public CRectView {
public:
    ~CNextAreaView() override;
    int OnChildCommand(CView* child, int id, const STriggerState& trigger) override;
    // Only the points of its shown buttons are the frame's: the map under the rest of it takes
    // the pointer.
    int HitTest(SPoint point) override { return ChildHitTest(point); }
    CSurfaceSpriteStringButton& AddButton();
    void DeleteButtons();
    std::span<const std::unique_ptr<CSurfaceSpriteStringButton>> Buttons() const {
        return buttons_;
    }

private:
    std::vector<std::unique_ptr<CSurfaceSpriteStringButton>> buttons_;
};

class CForceSelectView : public CRectView {
public:
    static constexpr int kMaxForces = 25;
    static constexpr int kShown = 3;
    static constexpr int kLeftButton = 3;
    static constexpr int kRightButton = 4;

    ~CForceSelectView() override;
    int Create(int area, std::uint32_t layer, int id, CView* parent);
    int OnChildCommand(CView* child, int id, const STriggerState& trigger) override;
    int Detach() override;

    void FillForces();
    void SetScroll(int first, bool forced);
    // Re-reads the names (after the player renamed his force).
    void Refresh() { SetScroll(first_, true); }

    int GetCount() const { return count_; }
    int GetFirst() const { return first_; }
    int GetForce(int position) const;
    CSurfaceSpriteStringButton* NameButton(int i) const;
    CStandardGraphicalButton* ScrollButton(bool right) const {
        return right ? right_.get() : left_.get();
    }

private:
    int area_ = 8;
    std::array<int, kMaxForces> forces_{};
    int count_ = 0;
    int first_ = 0;
    std::array<std::unique_ptr<CSurfaceSpriteStringButton>, kShown> names_;
    std::unique_ptr<CStandardGraphicalButton> left_;
    std::unique_ptr<CStandardGraphicalButton> right_;
};

// The forces of a list ordered by their power in the area, highest first, by exchanges (each
// position against every later one); forces of equal power keep no promised order.
void SortForcesByAreaPower(std::span<int> forces, int area);

}  // namespace nv7
