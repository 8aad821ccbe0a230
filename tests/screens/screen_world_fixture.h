#pragma once
// The management screens on a running view manager over the demo packs of the widgets
// (infobox.nv7, infobox2.nv7), with a fresh world of hero 0 whose fleet holds a flagship with
// cargo holds, and the headless presenter answering the screens' questions.

#include <gtest/gtest.h>

#include "ui/widget_fixture.h"
#include "world/fleet/fleet_element.h"
#include "world/game_seed.h"
#include "world/headless_services.h"
#include "world/person/fixed_items.h"
#include "world/person/item.h"
#include "world/person/item_element.h"
#include "world/person/person.h"
#include "world/person/person_element.h"
#include "world/ship/ship_element.h"
#include "world/world.h"
#include "world/world_services.h"
#include "world/world_test_fixture.h"

namespace nv7::test {

class ScreenWorldTest : public WidgetTest {
protected:
    static constexpr int kHomeTown = 10;

    ScreenWorldTest() : bound_({&presenter_, &upCalls_, &context_, nullptr}) {
        GetWorld().NewGame(SGameSeed(0));
        ClearStartData();
        GetPersonTable().GetPlayerPerson().SetForce(0);
        Fleet().SetInUse(true);
        Fleet().SetCommander(0);
        AddShip(0, 0, 8);
    }

    static CFleet& Fleet() { return GetFleetTable().GetFleet(0); }
    // Ship n built from the type and put into the hero fleet's place.
    static CShip& AddShip(int place, int ship, int type) {
        CShip& s = GetShipTable().GetShip(ship);
        s.BuildFromType(type, kHomeTown);
        Fleet().GetFleetShip(place).SetShip(ship);
        return s;
    }
    // Item n made anew of the kind and value (its owner kept).
    static CItem& MakeItem(int n, int kind, int value = 100) {
        SFixedItemRecord r;
        r.name = "測試寶物";
        r.kind = static_cast<std::uint8_t>(kind);
        r.value = static_cast<std::uint32_t>(value);
        CItem& item = GetItemTable().GetItem(n);
        item.SetFromFixed(r);
        return item;
    }
    // Pixels of the colour in a part of the frame.
    int Count(const SRect& part, std::uint16_t colour) const {
        int n = 0;
        for (int y = part.top; y < part.bottom; ++y)
            for (int x = part.left; x < part.right; ++x)
                n += sink.PixelAt(x, y) == colour ? 1 : 0;
        return n;
    }
    void ShowFrame() {
        GetDisplay().RequestFullRedraw();
        GetDisplay().DisplayFrame();
    }

    HeadlessPresenter presenter_;
    HeadlessUpCalls upCalls_;
    HeadlessGameContext context_;
    ScopedWorldServices bound_;
};

}  // namespace nv7::test
