#pragma once
// The plaza (facility 0 of the enhanced edition): the hero walks into the square among up to
// five stalls and the townspeople, and the player clicks a stall, the passer-by or one of up to
// three buttons (leave, seek support for the monopoly good, hand out trade goods). The view is
// made for one visit and released on every way out; the stall button is shared with the base
// edition's plaza.

#include <array>
#include <memory>
#include <string>

#include "town/town_facility.h"
#include "ui/display/surface.h"
#include "ui/views/sprite_button.h"

namespace nv7 {

// A market stall: the culture's stall picture with the 24 x 24 picture of the good it shows; its
// tip names the good's category. A stall of the good none is not made.
class CShopButton final : public CSurfaceSpritePushButton {
public:
    ~CShopButton() override;
    using CSurfaceSpritePushButton::Create;
    int Create(int cultureSet, int good, const SRect& rect, std::uint32_t layer, int id,
               CView* parent);
    void SetGood(int good);
    int GetGood() const { return good_; }
    void OnHover(int entered) override;
    void Release() override;

private:
    CSurface face_;
    int cultureSet_ = 0;
    int good_ = 0;
};

// The animated plaza's visit; made in the enhanced edition only (the base edition's plaza is a
// screen of its own).
std::unique_ptr<CTownFacility> MakePlazaFacility(int facility);

}  // namespace nv7

#if NV7_EDITION == NV7_ENHANCED

#include "town/plaza/plaza_screen.h"

namespace nv7 {

// A command button of the plaza whose tip is a speech balloon above it.
class CPlazaButton final : public CStandardGraphicalButton {
public:
    explicit CPlazaButton(std::string tip) : tip_(std::move(tip)) {}
    void OnHover(int entered) override;

private:
    std::string tip_;
};

class CPlazaView final : public CView, public CPlazaScreen {
public:
    static constexpr int kLeaveId = 1;
    static constexpr int kSeekSupportId = 2;
    static constexpr int kHandOutId = 3;
    static constexpr int kFirstStallId = 4;

    explicit CPlazaView(CTownScene* scene) : CPlazaScreen(scene) {}
    ~CPlazaView() override;

    void Run(CTownScene& scene);
    using CView::Create;
    int Create(std::uint32_t layer);
    void RefreshStalls();
    void TalkToPasserBy();

    CView* GetDefaultChild() override { return FindChild(kLeaveId); }
    int IsModal() override { return 1; }
    int OnChildCommand(CView* child, int id, const STriggerState& trigger) override;
    int Detach() override;

    int GetStallCount() const { return stallCount_; }
    CShopButton* GetStall(int k) const;
    CPlazaButton* GetButton(int id) const;

private:
    CTownScene* scene_ = nullptr;
    std::array<std::unique_ptr<CShopButton>, kPlazaStallCount> stalls_;
    int stallCount_ = 1;
    std::unique_ptr<CPlazaButton> seekButton_;
    std::unique_ptr<CPlazaButton> handOutButton_;
    std::unique_ptr<CPlazaButton> leaveButton_;
    bool inScreen_ = false;
};

}  // namespace nv7

#endif
