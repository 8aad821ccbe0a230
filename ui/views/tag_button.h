#pragma once
// Tabs above a panel: each tab (CSurfaceSpriteTagButton) is a push button drawn as a sprite
// with a selected or an unselected face and a caption; the row (CTagButtonManager) builds the
// tabs side by side, shares their two faces and keeps one tab selected. The owner hears a tab's
// id through OnChildCommand and calls Select itself. The base edition's screens have no tabs.

#include <array>
#include <cstdint>
#include <memory>

#include "core/cstring.h"
#include "ui/sprites/flat_sprite.h"
#include "ui/views/button.h"

namespace nv7 {

class CSurfaceSpriteTagButton final : public CSurfaceSprite, public CPushButton {
public:
    ~CSurfaceSpriteTagButton() override;

    // The surface's own Create stays reachable beside this one.
    using CSurfaceSprite::Create;
    // The faces are shared and not owned. The result of CRectView::Create.
    int Create(std::uint32_t layer, const SRect& rect, CSurfaceBase* selectedFace,
               CSurfaceBase* unselectedFace, int id, CView* parent, const char* caption);
    void ShowSelected(int selected);
    void SetEnabled(int enabled);

    int IsSelectable() override { return enabled_; }
    // Sound effect 15 for an enabled tab, 2 for a disabled one, then the button's report.
    int Activate(const STriggerState& trigger) override;
    void MoveTo(SPoint point) override;
    void OnMoved() override;
    void Release() override;
    int Detach() override;
    SRect GetRect() override { return CModelFlatSprite::GetRect(); }
    using CView::IsShown;

    int IsSelected() const { return selected_; }
    int IsEnabled() const { return enabled_; }
    CSurfaceSprite* GetCaptionSprite() const { return caption_.get(); }

private:
    void PlaceSprites();

    CSurfaceBase* selectedFace_ = nullptr;
    CSurfaceBase* unselectedFace_ = nullptr;
    std::unique_ptr<CSurfaceSprite> caption_;
    CString text_;
    int selected_ = 0;
    int enabled_ = 1;
};

class CTagButtonManager {
public:
    static constexpr int kMaxTabs = 8;

    CTagButtonManager() = default;
    CTagButtonManager(const CTagButtonManager&) = delete;
    CTagButtonManager& operator=(const CTagButtonManager&) = delete;
    virtual ~CTagButtonManager() = default;

    // Tabs beyond the eighth are not made. Styles 0 and 1 load whole faces, style 2 builds
    // them at the tab's size from 48 x 16 pieces. Returns 1.
    int Create(int count, const char* const* captions, int style, std::uint32_t layer,
               const SRect& firstRect, int firstId, CView* parent);
    // An index outside the tabs is ignored.
    void Select(int index);
    // After the tabs are gone (they are the parent view's children).
    void ReleaseFaces();

    int GetSelected() const { return selected_; }
    int GetCount() const { return count_; }
    CSurfaceSpriteTagButton* GetTab(int i) const {
        return i >= 0 && i < count_ ? tabs_[static_cast<std::size_t>(i)] : nullptr;
    }

private:
    int selected_ = 0;
    int count_ = 0;
    std::array<CSurfaceSpriteTagButton*, kMaxTabs> tabs_{};
    std::unique_ptr<CSurface> selectedFace_;
    std::unique_ptr<CSurface> unselectedFace_;
};

}  // namespace nv7
