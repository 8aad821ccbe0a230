/*
 * Checks the sea's sprites and their drawing at several levels. A unit's record is stepped by hand
 * for its damage number, and by the ship manager's updates for its sinking pictures. The view
 * itself is asked only which display list each of its sprites lies in. Drawing is judged by pixels
 * read back from the back surface, or by the primitives a recording target keeps. The wheel is
 * drawn by the same call before and after the base edition is bound, so the order of those two
 * draws matters.
 */
#include <gtest/gtest.h>

#include <vector>

#include "base/base_hooks.h"
#include "base_edition/base_bindings.h"
#include "base_edition/textured_quad.h"
#include "sea/ocean/ocean_panel_sprites.h"
#include "sea/ocean/ocean_wheel.h"
#include "sea/ocean/ocean_still_sprite.h"
#include "sea/sea_view_fixture.h"
#include "sea/view/draw_ship_manager.h"
#include "sea/view/sea_sprites.h"
#include "sea/view/ship_sprite.h"
#include "sea/view/weather_sprite.h"
#include "ui/display/texture.h"

namespace nv7 {
namespace {

TEST(BaseSeaView, ADamageNumberShowsSixDrawsWithFrames001100) {
    CMobileShipInfo unit;
    unit.hullLossValue = 30;
    unit.sailorLossValue = 4;
    unit.damageLabel.Start();
    // The frame is read before each step, so entry 2 is what shows after two steps. The step
    // returns the draws made so far, 1 to 5, and 0 on the sixth, which also hides the label and
    // clears both losses.
    const int frames[6] = {0, 0, 1, 1, 0, 0};
    for (int draw = 0; draw < 6; ++draw) {
        EXPECT_TRUE(unit.damageLabel.shown) << draw;
        EXPECT_EQ(unit.GetDamageFrame(), frames[draw]) << draw;
        EXPECT_EQ(unit.StepDamageDisplay(), draw < 5 ? draw + 1 : 0);
    }
    EXPECT_FALSE(unit.damageLabel.shown);
    EXPECT_EQ(unit.hullLossValue, 0);
    EXPECT_EQ(unit.sailorLossValue, 0);
    EXPECT_TRUE(IsRectNotEmpty({0, 0, 1, 1}));
    // A rectangle of no width is empty, and so is the next one, whose top of 2 lies below its
    // bottom of 1.
    EXPECT_FALSE(IsRectNotEmpty({0, 0, 0, 1}));
    EXPECT_FALSE(IsRectNotEmpty({0, 2, 1, 1}));
}

class BaseSeaViewTest : public test::SeaViewTest {};

TEST_F(BaseSeaViewTest, ASinkingUnitShowsItsThreeColumnsInTheUpdateAndVanishes) {
    CDrawShipManager manager(nullptr);
    manager.Update();
    CMobileShipInfo& info = manager.GetUnit(0);
    ASSERT_TRUE(info.surface);
    // The record starts its pictures here and the unit is marked sunk before the next update, so
    // the twelve updates below see both.
    info.StartSinking();
    Unit(0).state = CMobileShip::kStateSunk;
    std::vector<std::vector<std::uint16_t>> pictures;
    for (int update = 0; update < 12; ++update) {
        manager.Update();
        ASSERT_TRUE(info.surface) << update;
        platform::LockedPixels locked;
        ASSERT_TRUE(info.surface->Lock(locked));
        // The pixels are copied, as the comparison comes after later updates have changed the
        // picture or replaced the surface.
        pictures.emplace_back(locked.bits, locked.bits + locked.width * locked.height);
    }
    // Each picture lasts four updates: update / 4 * 4 gives the first of its group, so update 7 is
    // compared with 4 and update 11 with 8.
    for (int update = 0; update < 12; ++update)
        EXPECT_EQ(pictures[static_cast<std::size_t>(update)] ==
                      pictures[static_cast<std::size_t>(update / 4 * 4)],
                  true)
            << update;
    EXPECT_NE(pictures[0], pictures[4]);
    EXPECT_NE(pictures[4], pictures[8]);
    // The thirteenth update comes after three pictures of four updates each and leaves the unit
    // without a surface.
    manager.Update();
    EXPECT_FALSE(info.surface);
}

TEST_F(BaseSeaViewTest, TheNearShipsWeatherAndStillLieOverTheThreeDimensionalSea) {
    MakeView(true);
    CSpriteScreen& screen = *GetDisplay().GetTopScreen();
    EXPECT_EQ(view->GetSolidSea()->GetList(), screen.GetList(SpriteListKind::Solid));
    EXPECT_EQ(view->GetNearShips()->GetList(), screen.GetList(SpriteListKind::FrontFlat));
    EXPECT_EQ(view->GetWeather()->GetList(), screen.GetList(SpriteListKind::FrontFlat));
    EXPECT_EQ(view->GetFarShips()->GetList(), screen.GetList(SpriteListKind::BackFlat));
    auto picture = std::make_unique<CSurface>();
    ASSERT_TRUE(picture->Create({20, 20}));
    // The view takes over the picture, so the test's pointer is empty afterwards and only the
    // view's still is asked for its list.
    view->ShowStillPicture(std::move(picture));
    EXPECT_EQ(view->GetStill()->GetList(), screen.GetList(SpriteListKind::FrontFlat));
}

TEST_F(BaseSeaViewTest, ATexturedQuadCoversItsRectangleAtAnyTurn) {
    Settings().expect8BitTexture = 0;
    StartDisplay();
    CTexture texture;
    ASSERT_TRUE(texture.Create({32, 32}));
    // White is 0xFFFF in the 16-bit pixels read back below, while the back surface is filled with
    // 0, so counting 0xFFFF counts what the quad covered.
    texture.FillRect(nullptr, texture.ColorToPixel(MakeColorRef(255, 255, 255)));
    CDisplayManager& display = GetDisplay();
    for (const int turn : {0, 32, 64, 100, 128, 200}) {
        display.Fill(nullptr, 0);
        ASSERT_TRUE(display.BeginScene());
        ASSERT_TRUE(display.SetTexture(&texture, 0));
        // The first member is 0 only for turn 0, so that pass draws the unturned quad and the
        // others a turned one.
        const base::SQuadRotation rotation{static_cast<std::uint8_t>(turn != 0),
                                           {static_cast<std::uint8_t>(turn)}};
        EXPECT_EQ(base::DrawTexturedQuad(display, {320, 240}, rotation, {0, 0, 32, 20}, {32, 32}),
                  1);
        display.ClearTexture();
        ASSERT_TRUE(display.EndScene());
        platform::LockedPixels locked;
        ASSERT_TRUE(display.GetBackSurface()->Lock(locked));
        int covered = 0;
        // The half diagonal of 32 by 20 is about 19 pixels, so this 80 by 80 square about (320,
        // 240) holds the whole quad at every turn.
        for (int y = 200; y < 280; ++y)
            for (int x = 280; x < 360; ++x)
                covered += locked.Row(y)[x] == 0xFFFF;
        // Turned corners are whole pixels a little inside the exact ones.
        EXPECT_GE(covered, 30 * 18) << turn;
        // The exact area is 32 * 20 = 640 pixels; the bounds allow 540 to 693.
        EXPECT_LE(covered, 33 * 21) << turn;
    }
}

TEST_F(BaseSeaViewTest, ATexturesColourKeyIsReadBackOnlyWithATexture) {
    CTexture texture;
    // 77 is a marker: a call that returns 0 must leave the caller's value alone. Creating the
    // texture is not enough for a 1, a key must have been set too.
    std::uint32_t key = 77;
    EXPECT_EQ(texture.GetColorKey(&key), 0);
    EXPECT_EQ(key, 77u);
    ASSERT_TRUE(texture.Create({8, 8}));
    EXPECT_EQ(texture.GetColorKey(&key), 0);
    ASSERT_TRUE(texture.SetColorKey(5));
    EXPECT_EQ(texture.GetColorKey(&key), 1);
    EXPECT_EQ(key, 5u);
}

// A target that keeps the primitives drawn on it.
class CPrimitiveRecorder : public CRenderTarget {
public:
    // The vertices are copied into the record, so they can be examined after the drawer's own
    // array is gone.
    struct SDrawn {
        std::uint32_t flags;
        std::vector<platform::TLVertex> vertices;
    };
    std::vector<SDrawn> drawn;

    // Setting a texture, drawing, filling and blitting report success without touching any
    // surface, so a drawer that checks the results carries on to its primitive.
    int SetTexture(CTexture*, int) override { return 1; }
    int DrawPrimitive(platform::PrimitiveType, std::uint32_t, const platform::TLVertex* vertices,
                      int count, std::uint32_t flags) override {
        drawn.push_back({flags, {vertices, vertices + count}});
        return 1;
    }
    int Fill(const SRect*, std::uint32_t) override { return 1; }
    int Blit(CSurfaceBase*, const SRect*, const SRect*, std::uint32_t) override { return 1; }
    int InvalidateRect(const SRect&) override { return 0; }
    int GetUpdateRect(const SRect&, SRect*) override { return 0; }
};

// The base program's wheel is drawn as its own textured quad (the flags that keep the device
// from updating extents and lighting, the corners turned about the centre), not as the shared
// drawer's strip.
TEST_F(BaseSeaViewTest, TheWheelIsDrawnAsTheBaseProgramsTexturedQuad) {
    test::ScopedBaseHooks hooks;
    CWheelSprite wheel;
    ASSERT_EQ(wheel.Create({528, 344, 608, 424}), 1);
    wheel.SetCourse(40);
    CPrimitiveRecorder shared;
    ASSERT_EQ(wheel.DrawSolid(shared), 1);
    ASSERT_EQ(shared.drawn.size(), 1u);
    EXPECT_EQ(shared.drawn[0].flags, 0u);

    // Binding changes how the same wheel draws: the first recorder holds a primitive with flags 0,
    // the second one with the base edition's two flags.
    base::BindBaseEdition();
    CPrimitiveRecorder own;
    ASSERT_EQ(wheel.DrawSolid(own), 1);
    ASSERT_EQ(own.drawn.size(), 1u);
    EXPECT_EQ(own.drawn[0].flags, platform::kDrawDoNotUpdateExtents | platform::kDrawDoNotLight);
    ASSERT_EQ(own.drawn[0].vertices.size(), 4u);
    // Centred on the wheel, turned by the course.
    const platform::TLVertex& first = own.drawn[0].vertices[0];
    // Vertices 0 and 3 are opposite corners, so their midpoint is the centre at any turn: (528 +
    // 608) / 2 = 568 and (344 + 424) / 2 = 384. The tolerance of 1 leaves room for rounded
    // corners.
    const platform::TLVertex& last = own.drawn[0].vertices[3];
    EXPECT_NEAR((first.sx + last.sx) / 2, 568, 1);
    EXPECT_NEAR((first.sy + last.sy) / 2, 384, 1);
    EXPECT_NE(first.sy, own.drawn[0].vertices[1].sy) << "turned by the course";
    wheel.Release();
}

}  // namespace
}  // namespace nv7
