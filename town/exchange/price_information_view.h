#pragma once
// The exchange's price information: for one town, the price level of each goods category, its
// wanted goods and, for the chosen category, every tradable good with what the town asks and
// what it pays; a button switches to the town where the player stands and back. The goods
// table is data: a category never shows more than the screen's eleven cells.
//
// The base edition has no switch to the current town and its own arrival text.

#include <array>
#include <cstdint>
#include <memory>

#include "edition/edition.h"
#include "ui/display/surface.h"
#include "ui/sprites/flat_sprite.h"
#include "ui/views/button.h"
#include "ui/views/sprite_view.h"
#include "world/town/town.h"

namespace nv7 {

class CSurfaceSpritePushButton;
class CSurfaceSpriteStringButton;

namespace price_command {
inline constexpr int kFirstKind = 0;     // 0-18 the categories
inline constexpr int kFirstWanted = 19;  // 19, 20 the wanted entries
inline constexpr int kClose = 21;
inline constexpr int kFirstGood = 22;  // 22 + good
inline constexpr int kToggleTown = 127;
}  // namespace price_command

inline constexpr int kPriceCells = 11;

// The months a category's goods arrive; none above 18.
const char* GetArrivalText(int category);
// The town's price screen for the keeper of the exchange; 0 (after message 908) when the money
// is below the viewing fee, else the fee is paid and the screen runs until it is closed: 1.
int ShowTownPrices(int town, int keeper);
// Message 148 + good.
void ShowGoodDescription(int good);

// An invisible button over a category's row: resting on it tells when its goods arrive.
class CPriceInfoTradingItemKindButton final : public CPushButton {
public:
    void OnHover(int entered) override;
    int GetKind() const { return GetId(); }
};

// A good's picture in its cell; resting on it names the good.
class CPriceInformationTradingItemView final : public CSimpleFlatSpriteView, public CPushButton {
public:
    void OnHover(int entered) override;
    int GetGood() const { return GetId() - price_command::kFirstGood; }
};

class CPriceInformationView final : public CSurfaceSpriteView {
public:
    static constexpr int kWidth = 416;
    static constexpr int kHeight = 384;
    static constexpr int kNoKind = 20;

    ~CPriceInformationView() override;

    // 0 when the background or the surface cannot be made.
    int Create(int town, int category, std::uint32_t layer, int id, CView* parent);
    void Release() override;
    int IsModal() override { return 1; }
    CView* GetDefaultChild() override;
    int OnChildCommand(CView* child, int id, const STriggerState& trigger) override;

    void BuildPage();
    void ShowKind(int category);
    void DrawGoodPrices(int good, int cell);
    void ShowTownPanel();
    void HideTownPanel();

    int GetShownTown() const { return shownTown_; }
    int GetCurrentKind() const { return currentKind_; }
    bool IsShowingCurrent() const { return showingCurrent_; }
    // Cells holding a good of the category shown.
    int CountCells() const;
    // The number of wanted-good buttons on the page.
    int CountWantedButtons() const;

private:
    struct SCell {
        std::unique_ptr<CSurface> icon;
        std::unique_ptr<CSurface> frame;
        std::unique_ptr<CSimpleFlatSprite> frameSprite;
        CPriceInformationTradingItemView* view = nullptr;  // a child
    };

    void RemoveCells();
    void RemovePageButtons();
    SRect ScreenRect(const SRect& rect);

    int chosenTown_ = edition::kTownNone;
    int shownTown_ = edition::kTownNone;
    int currentKind_ = kNoKind;
    bool showingCurrent_ = false;
    std::array<SCell, kPriceCells> cells_;
    std::unique_ptr<CSurface> cellFrame_;
    std::unique_ptr<CSurface> background_;
    std::unique_ptr<CSurface> wantedPicture_;
    std::array<CSurfaceSpritePushButton*, 2> wanted_{};
    CSurfaceSpriteStringButton* toggle_ = nullptr;
    std::unique_ptr<CSurfaceSprite> townPanel_;
};

}  // namespace nv7
