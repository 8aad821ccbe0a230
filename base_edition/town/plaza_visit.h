#pragma once
// The base program's plaza (facility 0): a signboard over the town with five goods its shops
// offer, on which the keeper comments, and, when a missionary sails with the fleet and goods are
// aboard, the giving away of goods to the townspeople. Giving can cure the town's condition,
// make towns of the same culture want the goods, raise the culture's prices of them and lower the
// town's price levels of their categories.
//
// The plaza is one object for the whole program. Its cargo and give tables mirror the fleet's
// holds while the distribution screen is open: the screen only moves entries between the two
// tables, and the ships' cargo changes only when the goods are given. Every table entry that
// holds goods names in its hold field the ship's cargo entry that really holds them, so giving
// empties exactly those entries: no goods are given twice, none destroyed. The tables start
// clear at every visit.

#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "edition/edition.h"
#include "town/town_facility.h"
#include "ui/views/button.h"
#include "ui/views/sprite_view.h"

namespace nv7 {
class CTownScene;
class CSurface;
}  // namespace nv7

namespace nv7::base {

inline constexpr int kPlazaFacility = 0;
inline constexpr int kPlazaOfferCount = 5;
inline constexpr int kPlazaShips = 5;
inline constexpr int kPlazaEntries = 5;
inline constexpr int kPlazaTallies = 25;
inline constexpr int kPlazaNoHold = 6;
inline constexpr int kPlazaNoCategory = 20;
// Plaza view results: give goods away, leave.
inline constexpr int kPlazaDistributeId = 5;
inline constexpr int kPlazaLeaveId = 6;

struct SPlazaCargoEntry {
    int good = edition::kTradeGoodNone;
    int grade = 6;
    int hold = kPlazaNoHold;
    int spare = 0;

    bool IsEmpty() const { return good == edition::kTradeGoodNone; }
    friend bool operator==(const SPlazaCargoEntry&, const SPlazaCargoEntry&) = default;
};

struct SPlazaGoodsTally {
    int good = edition::kTradeGoodNone;
    int grade = 6;  // the largest grade number given
    int holds = 0;
};

struct SPlazaCategoryTally {
    int category = kPlazaNoCategory;
    int holds = 0;
};

// The name of goods category 0-18; none for other values.
const char* GetGoodsCategoryName(int category);

class CPlaza {
public:
    using Table = std::array<std::array<SPlazaCargoEntry, kPlazaEntries>, kPlazaShips>;

    virtual ~CPlaza() = default;

    // One visit on the running town scene.
    void Run(CTownScene& scene);
    void FillSignboardOffers();
    // The travelling missionary's notice when he has planted his good here.
    void ShowTownNotice();
    // 2 when a missionary holds his post and the fleet carries goods, else 1.
    int PlazaMode() const;
    // The plaza view's result: 5 give goods away, 6 (or anything else) leave.
    int RunPlazaView();
    void SignboardOfferTalk(int n);
    // The distribution screen's end, or 0 when the missionary's question is declined.
    int OpenDistribution();
    void ResetDistributionTables();
    // 1 when goods were given.
    int DistributeGoods();

    // What a gift does once the missionary has agreed, in order: the ships lose the goods set
    // aside (tallied by good and by category), the town's condition may be cured, towns of the
    // culture may come to want the goods, and prices move.
    void TakeGivenGoods();
    void CureTown();
    void SpreadDemand();
    void LowerPrices();

    // Clears the offers and every table (each visit starts here).
    void ClearVisit();

    // ---- the screen's moves between the tables ----
    // The goods of cargo entry `entry` into the first free give place of the ship; false when
    // the entry is empty or all five places are taken.
    bool SetAside(int ship, int entry);
    // The goods of give place `place` back into the first empty cargo entry below `holds`;
    // false when none is empty. They keep the hold they really lie in.
    bool TakeBack(int ship, int place, int holds);

    // ---- tables, by fleet slot and entry; outside places read empty and take no writes ----
    const SPlazaCargoEntry& GetCargo(int ship, int entry) const { return At(cargo_, ship, entry); }
    const SPlazaCargoEntry& GetGive(int ship, int entry) const { return At(give_, ship, entry); }
    void SetCargo(int ship, int entry, const SPlazaCargoEntry& e) { Put(cargo_, ship, entry, e); }
    void SetGive(int ship, int entry, const SPlazaCargoEntry& e) { Put(give_, ship, entry, e); }
    bool HasGoodsToGive() const;
    std::span<const SPlazaGoodsTally, kPlazaTallies> GetGoodsTally() const { return goods_; }
    std::span<const SPlazaCategoryTally, kPlazaTallies> GetCategoryTally() const {
        return categories_;
    }

    std::span<const int, kPlazaOfferCount> GetOffers() const { return offers_; }
    int GetOfferCount() const { return offerCount_; }
    CTownScene* GetScene() const { return scene_; }
    void SetScene(CTownScene* scene) { scene_ = scene; }

private:
    static const SPlazaCargoEntry& At(const Table& table, int ship, int entry);
    static void Put(Table& table, int ship, int entry, const SPlazaCargoEntry& e);
    CTownScene* scene_ = nullptr;
    int offerCount_ = kPlazaOfferCount;
    std::array<int, kPlazaOfferCount> offers_{};
    Table cargo_{};
    Table give_{};
    std::array<SPlazaGoodsTally, kPlazaTallies> goods_{};
    std::array<SPlazaCategoryTally, kPlazaTallies> categories_{};
};

// The program's one plaza.
CPlaza& GetPlaza();

// The plaza's signboard: a copy of the signboard picture with the shop boards and goods.
class CSignboardWindowView final : public CSimpleFlatSpriteView {};

// An invisible button over a shop board; its tip names the shop's kind.
class CSignboardButton final : public CPushButton {
public:
    explicit CSignboardButton(int good) : good_(good) {}
    void OnHover(int entered) override;
    int GetGood() const { return good_; }

private:
    int good_;
};

class CMpPlazaView final : public CView {
public:
    static constexpr std::uint32_t kSignboardLayer = 4;
    static constexpr std::uint32_t kButtonLayer = 6;
    static constexpr SRect kSignboardRect{0, 400, 497, 480};

    explicit CMpPlazaView(CPlaza& plaza) : plaza_(plaza) {}
    ~CMpPlazaView() override;

    using CView::Create;
    int Create(std::span<const int> offers, int count, int mode);
    int OnChildCommand(CView* child, int id, const STriggerState& trigger) override;
    CView* GetDefaultChild() override { return FindChild(kPlazaLeaveId); }
    int IsModal() override { return 1; }
    // Destroys the children and the surfaces and waits for the input to be released.
    void Release();

private:
    CPlaza& plaza_;
    std::unique_ptr<CSurface> signboard_;
    std::unique_ptr<CSurface> shopBoard_;
};

// The plaza's maker for the town scene.
std::unique_ptr<CTownFacility> MakePlazaFacility(int facility);

}  // namespace nv7::base
