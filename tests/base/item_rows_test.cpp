// The base edition's item list rows: each draws only for its own class of record, the name at
// the row's start and its second column where the list wants it.
#include "base_edition/screens/item_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/text/text_area.h"
#include "world/person/hero_fleet_fixture.h"
#include "world/person/item.h"
#include "world/person/item_element.h"
#include "world/ship/ship_element.h"

namespace nv7 {
namespace {

// Records what is drawn where, a row's origin at (0, 0).
class RecordingArea final : public CTextArea {
public:
    RecordingArea() { SetRect({0, 0, 448, 16}); }
    int CanDraw() override { return 1; }
    void DrawString(SPoint pen, std::string_view text) override {
        drawn.push_back({pen, std::string(text)});
    }
    SSize GetCharSize() override { return {6, 12}; }
    // The text drawn from the pen on along its line.
    std::string From(SPoint start) const {
        std::string text;
        for (const auto& [pen, piece] : drawn)
            if (pen.y == start.y && pen.x >= start.x) text += piece;
        return text;
    }
    bool StartsAt(SPoint start) const {
        for (const auto& [pen, piece] : drawn)
            if (pen.x == start.x && pen.y == start.y) return true;
        return false;
    }
    std::vector<std::pair<SPoint, std::string>> drawn;
};

class ItemRowsTest : public test::HeroFleetTest {};

TEST_F(ItemRowsTest, EachRowDrawsItsRecordAndNothingForAnother) {
    PutItem(30, 2, 5, 24);
    CItem& sword = GetItemTable().GetItem(30);
    const std::string name = sword.GetName();
    {
        RecordingArea area;
        base::DrawItemRow(&sword, area);
        EXPECT_TRUE(area.StartsAt({6, 2}));
        EXPECT_TRUE(area.StartsAt({198, 2}));
        EXPECT_EQ(area.From({198, 2}), "(" + std::string(sword.GetKindName()) + ")");
    }
    {
        RecordingArea area;
        base::DrawItemRow(&GetShipTable().GetShip(0), area);
        EXPECT_TRUE(area.drawn.empty()) << "a ship is no item";
    }
    // The person list of equipping a second weapon shows the weapon he holds.
    PutItem(31, 2, 5, 24);
    ASSERT_EQ(GetItemTable().GetItem(30).MoveToOwner(SItemOwner(SItemOwner::Person, 0)), 1);
    base::SetEquippingItem(31);
    {
        RecordingArea area;
        base::DrawEquipPersonRow(&Person(0), area);
        EXPECT_TRUE(area.StartsAt({6, 2}));
        EXPECT_EQ(area.From({216, 2}).substr(0, name.size()), name);
        RecordingArea none;
        base::DrawEquipPersonRow(&sword, none);
        EXPECT_TRUE(none.drawn.empty());
    }
    base::SetEquippingItem(edition::kItemNone);
    // A ship without a figurehead shows its name only.
    RecordingArea ship;
    base::DrawFigureheadShipRow(&GetShipTable().GetShip(0), ship);
    EXPECT_TRUE(ship.StartsAt({6, 2}));
    EXPECT_FALSE(ship.StartsAt({216, 2}));
}

}  // namespace
}  // namespace nv7
