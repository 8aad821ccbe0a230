#include "ui/views/sprite_button.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "ui/box_packs_fixture.h"
#include "ui/display_fixture.h"
#include "ui/effects_fixture.h"

namespace nv7 {
namespace sprite_button_test {

using platform::Key;
using K = platform::ScriptedInputKind;

class Screen : public CRectView {
public:
    void Open() { Create({0, 0, 640, 480}, -1, nullptr); }
    int IsModal() override { return 1; }
};

// Counts its paints.
class CountingButton final : public CSurfaceSpritePushButton {
public:
    int Redraw() override {
        ++paints;
        return CSurfaceSpritePushButton::Redraw();
    }
    int paints = 0;
};

class SpriteButtonTest : public test::EffectsTest {
protected:
    void SetUp() override {
        test::WriteInfoBox(folder.Game());
        test::EffectsTest::SetUp();
        screen.Open();
    }
    void TearDown() override {
        screen.DestroyChildren();
        screen.Detach();
        test::EffectsTest::TearDown();
    }
    static std::uint32_t Raw(CSurfaceBase& s, int x, int y) { return s.MatchColor({x, y}, -1); }
    static std::uint32_t Piece(CSurfaceBase& s, int style, int piece) {
        return s.ColorToPixel(test::PieceColour(style, piece));
    }

    Screen screen;
};

// The face from the pieces: the middle piece tiled, then the left and right pieces at the ends;
// the style follows the height. The face does not change when pressed.
TEST_F(SpriteButtonTest, FaceFromPiecesByHeightAndWidth) {
    struct Case {
        int width, height, style;
        // Which piece shows at x = 0, 8, 16, 24, 32, 40 (-1: beyond the button).
        int pieces[6];
    };
    const Case cases[] = {
        {48, 16, 0, {0, 0, 1, 1, 2, 2}},
        {48, 17, 1, {0, 0, 1, 1, 2, 2}},
        {40, 16, 0, {0, 0, 1, 2, 2, -1}},     // the right piece over part of the middle one
        {16, 16, 0, {2, 2, -1, -1, -1, -1}},  // the right piece over the left one
    };
    for (const Case& c : cases) {
        CSurfaceSpritePushButton button;
        ASSERT_TRUE(button.Create(10, {0, 0, c.width, c.height}, 1, &screen, true));
        for (int state : {kFaceNormal, kFacePressed}) {
            button.SetState(state);
            for (int i = 0; i < 6 && c.pieces[i] >= 0; ++i)
                EXPECT_EQ(Raw(button, 8 * i, c.height - 1), Piece(button, c.style, c.pieces[i]))
                    << c.width << "x" << c.height << " x=" << 8 * i << " state " << state;
        }
    }
}

TEST_F(SpriteButtonTest, PicturesReplaceThePiecesThePressedOneOnlyWhilePressed) {
    test::ColourSprite normal(8, 8, test::kGreen565), pressed(8, 8, test::kBlue565);
    CSurfaceSpritePushButton button;
    ASSERT_TRUE(button.Create(10, {0, 0, 32, 16}, 1, &screen, true));
    button.SetPictures(&normal, nullptr);
    button.SetState(kFacePressed);
    EXPECT_EQ(Raw(button, 31, 15), test::kGreen565);  // no pressed picture: the normal one
    button.SetPictures(&normal, &pressed);
    EXPECT_EQ(Raw(button, 31, 15), test::kBlue565);
    button.SetState(kFaceHover);
    EXPECT_EQ(Raw(button, 0, 0), test::kGreen565);  // stretched over the whole face
}

// The caption: white under the pointer, light grey otherwise, black on a disabled button.
TEST_F(SpriteButtonTest, CaptionColourFollowsTheFaceAndTheEnabledFlag) {
    SKIP_WITHOUT_TYPEFACE();
    struct Case {
        bool enabled;
        int state;
        ColorRef colour;
    };
    const Case cases[] = {{true, kFaceNormal, 0xF0F0F0},
                          {true, kFaceHover, 0xFFFFFF},
                          {true, kFacePressed, 0xF0F0F0},
                          {false, kFaceHover, 0x000000}};
    for (const Case& c : cases) {
        CSurfaceSpriteStringButton button;
        ASSERT_TRUE(button.Create(10, {0, 0, 48, 16}, 1, &screen, "中", c.enabled));
        button.SetState(c.state);
        platform::LockedPixels view;
        ASSERT_TRUE(button.Lock(view));
        const auto ink = static_cast<std::uint16_t>(button.ColorToPixel(c.colour));
        int inked = 0;
        for (int y = 0; y < view.height; ++y)
            inked += static_cast<int>(std::count(view.Row(y), view.Row(y) + view.width, ink));
        EXPECT_GT(inked, 10) << c.enabled << " " << c.state;
    }
}

TEST_F(SpriteButtonTest, SetStateRedrawsOnlyOnAChangeAndAlwaysAfterRelease) {
    CountingButton button;
    ASSERT_TRUE(button.Create(10, {0, 0, 32, 16}, 1, &screen, true));
    EXPECT_EQ(button.paints, 1);  // the first face
    EXPECT_EQ(button.SetState(kFaceNormal), 0);
    EXPECT_EQ(button.paints, 1);
    EXPECT_EQ(button.SetState(kFaceHover), 1);
    EXPECT_EQ(button.paints, 2);
    button.Release();
    EXPECT_EQ(button.GetState(), kFaceUndrawn);
    EXPECT_EQ(button.GetParent(), nullptr);
    EXPECT_EQ(button.Redraw(), 0);  // no surface
    ASSERT_TRUE(button.Create(10, {0, 0, 32, 16}, 1, &screen, true));
    EXPECT_EQ(button.GetState(), kFaceNormal);
    EXPECT_EQ(button.paints, 4);
}

// Hover, press and release as the player does them, and the faces they show.
class FaceLog final : public CSurfaceSpritePushButton {
public:
    int Redraw() override {
        if (faces.empty() || faces.back() != GetState()) faces.push_back(GetState());
        return CSurfaceSpritePushButton::Redraw();
    }
    std::vector<int> faces;
};

TEST_F(SpriteButtonTest, PushButtonFacesFollowThePointerAndEndNormalAfterThePress) {
    auto* button = new FaceLog();
    ASSERT_TRUE(button->Create(10, {100, 100, 164, 116}, 7, &screen, true));
    button->ActivateView();
    screen.ActivateView();
    Click(0, 120, 108);
    EXPECT_EQ(screen.RunModal(-1), 7);
    // Drawn normal, hovered, pressed, and normal after the release though the pointer stays.
    EXPECT_EQ(button->faces,
              (std::vector<int>{kFaceNormal, kFaceHover, kFacePressed, kFaceNormal}));
}

class RepeatLog final : public CSurfaceSpriteRepeatButton {
public:
    int Redraw() override {
        faces.push_back(GetState());
        return CSurfaceSpriteRepeatButton::Redraw();
    }
    std::vector<int> faces;
};

TEST_F(SpriteButtonTest, RepeatButtonKeepsItsFaceWhileHeldAndRepeats) {
    class Counter final : public CRectView {
    public:
        int OnChildCommand(CView*, int, const STriggerState&) override { return ++presses; }
        int presses = 0;
    } counter;
    counter.Create({0, 0, 640, 480}, -1, nullptr);
    auto* button = new RepeatLog();
    ASSERT_TRUE(button->Create(10, {100, 100, 124, 116}, 3, &counter, true));
    button->ActivateView();
    counter.ActivateView();
    At(0, K::MouseMove, Key::Space, 110, 108);
    At(50, K::MouseDown);
    At(780, K::MouseUp);
    RunUntil(900);
    EXPECT_EQ(counter.presses, 3);  // at once, after 450 ms and 150 ms later
    for (int face : button->faces)
        EXPECT_NE(face, kFacePressed);
    counter.DestroyChildren();
    counter.Detach();
}

// A slider knob: hover face and hover frame, pressed face while grabbed; it reports where it is
// wanted and leaves the moving to its parent.
TEST_F(SpriteButtonTest, SlideKnobShowsHoverAndGrabAndReportsTheWantedPlace) {
    class Track final : public CRectView {
    public:
        int OnChildCommand(CView*, int, const STriggerState& trigger) override {
            wanted = trigger.point;
            return 1;
        }
        SPoint wanted{-1, -1};
    } track;
    track.Create({0, 0, 640, 480}, -1, nullptr);
    auto* knob = new CSurfaceSpriteSlideButton();
    ASSERT_TRUE(knob->Create(10, {100, 100, 116, 116}, 4, &track, true));
    knob->SetLimits({0, 100, 300, 100});
    knob->ActivateView();
    track.ActivateView();
    std::vector<int> faces;
    test::FrameScript watch([&] {
        if (faces.empty() || faces.back() != knob->GetState()) faces.push_back(knob->GetState());
    });
    At(0, K::MouseMove, Key::Space, 105, 105);
    At(100, K::MouseDown);
    At(200, K::MouseMove, Key::Space, 145, 140);
    At(300, K::MouseUp);
    RunUntil(250);
    EXPECT_EQ(HoverFrame().GetFollowedView(), knob);
    EXPECT_EQ(track.wanted, (SPoint{140, 100}));  // x moved by 40, y held to its limits
    RunUntil(400);
    EXPECT_EQ(faces, (std::vector<int>{kFaceNormal, kFaceHover, kFacePressed, kFaceNormal}));
    track.DestroyChildren();
    track.Detach();
}

TEST_F(SpriteButtonTest, DisabledButtonIsNeitherHitNorFocusedNorPressed) {
    auto* off = new CSurfaceSpritePushButton();
    auto* on = new CSurfaceSpritePushButton();
    ASSERT_TRUE(off->Create(10, {100, 100, 164, 116}, 1, &screen, false));
    ASSERT_TRUE(on->Create(10, {100, 200, 164, 216}, 2, &screen, true));
    off->ActivateView();
    on->ActivateView();
    screen.ActivateView();
    EXPECT_EQ(off->HitTest({1, 1}), 0);
    EXPECT_EQ(off->IsSelectable(), 0);
    screen.SetFocus(nullptr);
    EXPECT_EQ(screen.GetDefaultChild(), on);
    Click(0, 120, 108);  // on the disabled one: nothing
    Click(300, 120, 208);
    EXPECT_EQ(screen.RunModal(-1), 2);
    EXPECT_GE(Now(), 300u);
}

// The sprite follows its view: invisible until shown, moved with it, hidden when detached.
TEST_F(SpriteButtonTest, SpriteFollowsTheView) {
    CSurfaceSpriteView view;
    ASSERT_TRUE(view.Create(20, {10, 20, 50, 40}, 1, &screen));
    EXPECT_EQ(view.GetScreenRect(), (SRect{10, 20, 50, 40}));
    EXPECT_EQ(view.IsVisible(), 0);
    EXPECT_EQ(view.HitTest({1, 1}), 1);  // shown as a sprite, though invisible
    view.ActivateView();
    EXPECT_EQ(view.IsVisible(), 1);
    view.CRectView::MoveTo({100, 120});
    EXPECT_EQ(view.CModelFlatSprite::GetRect(), (SRect{100, 120, 140, 140}));
    view.DeactivateView();
    EXPECT_EQ(view.IsVisible(), 0);
    view.Detach();
    EXPECT_EQ(view.CModelFlatSprite::IsShown(), 0);
    EXPECT_EQ(view.HitTest({1, 1}), 0);
    EXPECT_EQ(view.IsCreated(), 0);
    ASSERT_TRUE(view.Create(20, {0, 0, 8, 8}, 1, &screen));  // and again
}

// A background blitted under a keyed surface shows through its transparent part.
TEST_F(SpriteButtonTest, BackgroundIsDrawnUnderTheViewsSurface) {
    test::ColourSprite background(40, 20, test::kRed565);
    CSurfaceSpriteView view;
    ASSERT_TRUE(view.Create(20, {10, 20, 50, 40}, 1, &screen));
    view.FillRect(nullptr, test::kGreen565);
    const SRect hole{0, 0, 20, 20};
    view.FillRect(&hole, test::kWhite565);
    view.SetColorKey(test::kWhite565);
    view.SetBackground(&background);
    view.ActivateView();
    ViewManager().StepFrame();
    EXPECT_EQ(sink.PixelAt(15, 25), test::kRed565);
    EXPECT_EQ(sink.PixelAt(45, 25), test::kGreen565);
}

TEST_F(SpriteButtonTest, GraphicalButtonTakesItsPicturesFromThePack) {
    CStandardGraphicalButton button;
    ASSERT_TRUE(button.Create(10, {0, 0, 64, 16}, 1, &screen, "infobox.nv7", 0, -1, 0, true));
    EXPECT_EQ(Raw(button, 63, 15), button.ColorToPixel(test::kPackFrame));
    // A picture that cannot be read leaves the pieces, and so does a palette that cannot: the
    // button stays on its screen.
    CStandardGraphicalButton missing;
    ASSERT_TRUE(missing.Create(10, {0, 0, 48, 16}, 2, &screen, "infobox.nv7", 99, -1, 0, true));
    EXPECT_EQ(Raw(missing, 20, 15), Piece(missing, 0, 1));
    CStandardGraphicalButton none;
    ASSERT_EQ(none.Create(10, {0, 0, 48, 16}, 3, &screen, "nothing.nv7", 0, -1, 0, true), 1);
    EXPECT_EQ(Raw(none, 20, 15), Piece(none, 0, 1));
}

TEST_F(SpriteButtonTest, ListBackgroundIsDarkGreyInsideALightFrame) {
    CSurface surface;
    ASSERT_TRUE(surface.Create({8, 6}));
    ASSERT_EQ(DrawListBackground(&surface), 1);
    EXPECT_EQ(Raw(surface, 0, 0), surface.ColorToPixel(0xFF8080));
    EXPECT_EQ(Raw(surface, 7, 5), surface.ColorToPixel(0xFF8080));
    EXPECT_EQ(Raw(surface, 1, 1), surface.ColorToPixel(0x303030));
    EXPECT_EQ(DrawListBackground(nullptr), 0);
}

}  // namespace sprite_button_test
}  // namespace nv7
