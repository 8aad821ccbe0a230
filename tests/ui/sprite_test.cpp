#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display_fixture.h"
#include "ui/sprites/sprite.h"

namespace nv7 {
namespace {

// Records the order in which sprites draw.
class NamedSprite : public CFlatSimpleSprite {
public:
    NamedSprite(std::string name, std::vector<std::string>* log)
        : name_(std::move(name)), log_(log) {
        rect_ = {0, 0, 10, 10};
    }
    int Draw(CRenderTarget&) override {
        log_->push_back(name_);
        return 1;
    }

private:
    std::string name_;
    std::vector<std::string>* log_;
};

class NullTarget : public CRenderTarget {
public:
    int Fill(const SRect*, std::uint32_t) override { return 1; }
    int Blit(CSurfaceBase*, const SRect*, const SRect*, std::uint32_t) override { return 1; }
    int InvalidateRect(const SRect&) override { return 0; }
    int GetUpdateRect(const SRect& r, SRect* out) override {
        *out = r;
        return 1;
    }
};

using SpriteTest = test::DisplayTest;

TEST_F(SpriteTest, LayersOrderDrawingAndTiesDrawInShowOrder) {
    std::vector<std::string> log;
    NullTarget target;
    NamedSprite a("a", &log), b("b", &log), c("c", &log);
    ASSERT_TRUE(a.ShowSprite(10));
    ASSERT_TRUE(b.ShowSprite(5));
    ASSERT_TRUE(c.ShowSprite(10));
    // Flat sprites go to the screen's list of flat sprites (in the base edition the one over the
    // 3-D scene, unless a sprite asks to lie under it).
    CSpriteManager& list = *Display().GetTopScreen()->GetList(SpriteListKind::FrontFlat);
    list.DrawAll(target);
    EXPECT_EQ(log, (std::vector<std::string>{"b", "a", "c"}));

    // Same layer: nothing; another layer: behind every sprite already on it.
    EXPECT_EQ(a.SetLayer(10), 0);
    EXPECT_EQ(b.SetLayer(10), 1);
    // An invisible sprite keeps its place.
    c.SetVisible(0);
    log.clear();
    list.DrawAll(target);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    log.clear();
    c.SetVisible(1);
    list.DrawAll(target);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c", "b"}));
    // Layers compare unsigned: the top layer numbers lie over everything.
    a.SetLayer(0xFFFFFFFFu);
    log.clear();
    list.DrawAll(target);
    EXPECT_EQ(log, (std::vector<std::string>{"c", "b", "a"}));
    // Showing again moves a sprite to the top of its layer.
    c.ShowSprite(10);
    log.clear();
    list.DrawAll(target);
    EXPECT_EQ(log, (std::vector<std::string>{"b", "c", "a"}));
}

TEST_F(SpriteTest, HidingAndDyingSpritesLeaveTheirList) {
    std::vector<std::string> log;
    NullTarget target;
    NamedSprite kept("kept", &log);
    kept.ShowSprite(1);
    {
        NamedSprite gone("gone", &log);
        gone.ShowSprite(2);
        EXPECT_EQ(gone.HideSprite(), 1);
        EXPECT_EQ(gone.HideSprite(), 0);
        gone.ShowSprite(2);
    }
    Display().GetTopScreen()->DrawAll(target);
    EXPECT_EQ(log, (std::vector<std::string>{"kept"}));
    // Outside any list SetLayer stores nothing.
    NamedSprite loose("loose", &log);
    EXPECT_EQ(loose.SetLayer(7), 1);
    EXPECT_EQ(loose.GetList(), nullptr);
    // Without a sprite screen nothing can be shown.
    Display().Release();
    EXPECT_EQ(loose.ShowSprite(3), 0);
    EXPECT_EQ(loose.GetList(), nullptr);
}

class PointsSprite : public CSolidSprite {
public:
    int DrawSolid(CRenderTarget&) override { return 1; }
};

TEST_F(SpriteTest, SolidBoundsFromPointsAndEmptyBoundsAreNotDirty) {
    Display().ComposeFrame();  // the first frame is whole; afterwards only dirty parts
    PointsSprite sprite;
    const SPoint one[] = {{5, 6}};
    sprite.SetRectFromPoints(one, 1);
    EXPECT_EQ(sprite.GetRect(), (SRect{5, 6, 5, 6}));
    EXPECT_EQ(Display().CountRects(), 0);
    const SPoint three[] = {{30, 10}, {5, 40}, {20, 20}};
    sprite.SetRectFromPoints(three, 3);
    EXPECT_EQ(sprite.GetRect(), (SRect{5, 10, 30, 40}));
    EXPECT_EQ(Display().CountRects(), 1);
}

}  // namespace
}  // namespace nv7
