#pragma once
// The force panel: a force's name, home town, power, money, relation and goodwill towards the
// hero's force, and its leader's portrait, shown as far as the player knows its leader. A force
// number outside the table, or a force without a leader, shows only the close button.

#include <cstdint>

#include "core/rect.h"
#include "edition/edition.h"
#include "ui/views/button.h"
#include "ui/views/sprite_view.h"

namespace nv7 {

// An invisible button over a portrait that names its person on hover.
class CFaceView final : public CPushButton {
public:
    int Create(int person, const SRect& rect, int id, CView* parent);
    void OnHover(int entered) override;

private:
    int person_ = edition::kPersonNone;
};

class CForceInformationView final : public CSurfaceSpriteView {
public:
    static constexpr int kFaceId = 0;
    static constexpr int kLeaderId = 1;
    static constexpr int kCloseId = 2;
    static constexpr int kWidth = 336;
    static constexpr int kHeight = 192;
    static constexpr int kNoArea = 8;

    ~CForceInformationView() override;
    // The panel at the top-left; `area` names the sea area whose power is shown (8: none). 0
    // when its surface cannot be made.
    int Create(int force, int area, std::uint32_t layer, const SPoint& position);
    void OnShow() override;
    void OnHide() override;
    int IsModal() override { return 1; }
    int OnChildCommand(CView* child, int id, const STriggerState& trigger) override;
    int Detach() override;
    void Release() override;

    // How much the player knows of the leader: 0-2, 2 for the player's own record; -1 without
    // a leader.
    static int GetKnowledge(int force);

private:
    void DrawContents(int area);
    void AddButtons();

    int force_ = edition::kForceNone;
    bool inScreen_ = false;
};

void RunForceInformationView(int force, const SPoint& position, std::uint32_t layer, int area);

}  // namespace nv7
