#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/display_fixture.h"
#include "ui/sprites/sprite.h"

namespace nv7 {
namespace {

using Log = std::vector<std::string>;

class LoggingTarget : public CRenderTarget {
public:
    explicit LoggingTarget(Log* log) : log_(log) {}
    int BeginScene() override {
        log_->push_back("begin");
        return 1;
    }
    int EndScene() override {
        log_->push_back("end");
        return 1;
    }
    int Fill(const SRect*, std::uint32_t) override { return 1; }
    int Blit(CSurfaceBase*, const SRect*, const SRect*, std::uint32_t) override { return 1; }
    int InvalidateRect(const SRect&) override { return 0; }
    int GetUpdateRect(const SRect& r, SRect* out) override {
        *out = r;
        return 1;
    }

private:
    Log* log_;
};

class Flat : public CFlatSimpleSprite {
public:
    Flat(const char* name, Log* log, bool front) : name_(name), log_(log) { SetFront(front); }
    int Draw(CRenderTarget&) override {
        log_->push_back(name_);
        return 1;
    }

private:
    std::string name_;
    Log* log_;
};

class Solid : public CSolidSprite {
public:
    Solid(const char* name, Log* log) : name_(name), log_(log) {}
    int DrawSolid(CRenderTarget&) override {
        log_->push_back(name_);
        return 1;
    }

private:
    std::string name_;
    Log* log_;
};

using BaseSpriteScreen = test::DisplayTest;

// Flat sprites lie under or over the 3-D scene by their front flag, whatever their layers; the
// solid sprites share one scene.
TEST_F(BaseSpriteScreen, FlatSpritesDrawUnderOrOverTheSolidScene) {
    Log log;
    LoggingTarget target(&log);
    Flat back("back", &log, false), front("front", &log, true);
    Solid solidA("solidA", &log), solidB("solidB", &log);
    front.ShowSprite(1);
    back.ShowSprite(900);
    solidB.ShowSprite(60);
    solidA.ShowSprite(50);
    CSpriteScreen* screen = Display().GetTopScreen();
    EXPECT_EQ(front.GetList(), screen->GetList(SpriteListKind::FrontFlat));
    EXPECT_EQ(solidA.GetList(), screen->GetList(SpriteListKind::Solid));
    screen->DrawAll(target);
    EXPECT_EQ(log, (Log{"back", "begin", "solidA", "solidB", "end", "front"}));

    // Moved down to the screen below, each keeps its kind of list.
    Display().PushSpriteScreen(nullptr);
    front.ShowSprite(1);
    solidA.ShowSprite(50);
    Display().PopSpriteScreen();
    EXPECT_EQ(front.GetList(), screen->GetList(SpriteListKind::FrontFlat));
    EXPECT_EQ(solidA.GetList(), screen->GetList(SpriteListKind::Solid));

    // Without solid sprites there is no scene.
    solidA.HideSprite();
    solidB.HideSprite();
    log.clear();
    screen->DrawAll(target);
    EXPECT_EQ(log, (Log{"back", "front"}));
}

// What the screens show over the sea (a menu, a talk window) draws over its 3-D scene unless it
// asks to lie under it, as the sea view's sky does.
TEST_F(BaseSpriteScreen, FlatSpritesLieOverTheSceneUnlessTheyAskToLieUnder) {
    Log log;
    LoggingTarget target(&log);
    struct Plain : CFlatSimpleSprite {
        Plain(const char* n, Log* l) : name(n), log(l) {}
        int Draw(CRenderTarget&) override {
            log->push_back(name);
            return 1;
        }
        const char* name;
        Log* log;
    } menu("menu", &log), sky("sky", &log);
    sky.SetFront(false);
    Solid sea("sea", &log);
    menu.ShowSprite(5);
    sea.ShowSprite(201);
    sky.ShowSprite(1);
    Display().GetTopScreen()->DrawAll(target);
    EXPECT_EQ(log, (Log{"sky", "begin", "sea", "end", "menu"}));
}

}  // namespace
}  // namespace nv7
