#pragma once
// Sprites: everything drawn is a sprite in the sprite list of a sprite screen, ordered by
// layer (lower layers first, so higher layers lie on top; equal layers in the order shown).

#include <cstdint>

#include "core/rect.h"
#include "core/simple_list.h"
#include "ui/display/render_target.h"

namespace nv7 {

class CSpriteManager;

class CSprite : public CSimpleLink {
public:
    CSprite() = default;
    CSprite(const CSprite&) = delete;
    CSprite& operator=(const CSprite&) = delete;
    // A sprite still shown when it dies leaves its list, so no list keeps a dangling link.
    ~CSprite() override;

    virtual int IsDrawable() { return 1; }
    virtual SRect GetRect() = 0;
    virtual int Draw(CRenderTarget& target) = 0;
    virtual void Update() {}
    virtual int IsSolid() = 0;
    virtual void Invalidate() = 0;
    // The list of the current sprite screen this sprite goes into when shown; none without a
    // sprite screen.
    virtual CSpriteManager* GetSpriteList();

    int ShowSprite(std::uint32_t layer);
    int HideSprite();
    int SetLayer(std::uint32_t layer);
    void SetVisible(int visible);

    std::uint32_t GetLayer() const { return layer_; }
    int IsVisible() const { return visible_; }
    CSpriteManager* GetList() const { return list_; }

private:
    friend class CSpriteManager;
    std::uint32_t layer_ = 0;
    int visible_ = 1;
    CSpriteManager* list_ = nullptr;
};

class CFlatSprite : public CSprite {
public:
    int IsSolid() override { return 0; }
    CSpriteManager* GetSpriteList() override;

    // In the base edition a flat sprite lies either over the 3-D scene (the default: windows,
    // menus, pictures and buttons shown over the sea) or under it (what the sea view puts
    // behind its sea); the flag chooses the list it goes into when shown.
    void SetFront(bool front) { front_ = front; }
    bool IsFront() const { return front_; }

private:
    bool front_ = true;
};

// A flat sprite with a plain screen rectangle; derived sprites draw it.
class CFlatSimpleSprite : public CFlatSprite {
public:
    SRect GetRect() override { return rect_; }
    void Invalidate() override;

protected:
    SRect rect_;
};

// A sprite drawn with 3-D primitives inside a scene.
class CSolidSprite : public CSprite {
public:
    SRect GetRect() override { return bounds_; }
    int Draw(CRenderTarget& target) override;
    int IsSolid() override { return 1; }
    void Invalidate() override;
    CSpriteManager* GetSpriteList() override;
    virtual int DrawSolid(CRenderTarget& target) = 0;

    void SetRect(const SRect& rect);
    // The smallest rectangle holding the points (count at least 1).
    void SetRectFromPoints(const SPoint* points, int count);

protected:
    SRect bounds_;
};

class CSpriteManager : public CSimpleList {
public:
    CSpriteManager() = default;
    CSpriteManager(const CSpriteManager&) = delete;
    CSpriteManager& operator=(const CSpriteManager&) = delete;
    // Every sprite leaves the list.
    ~CSpriteManager() override;

    // After the last sprite whose layer is lower or equal (unsigned), at the head when none.
    int Insert(CSprite* sprite, std::uint32_t layer);
    int Leave(CSprite* sprite);

    CSprite* FirstSprite() const { return static_cast<CSprite*>(Head()); }
    CSprite* LastSprite() const { return static_cast<CSprite*>(Tail()); }
    static CSprite* Above(CSprite* sprite) { return static_cast<CSprite*>(sprite->Next()); }
    static CSprite* Below(CSprite* sprite) { return static_cast<CSprite*>(sprite->Prev()); }

    void UpdateAll();
    int InvalidateShown(CRenderTarget& target);
    int InvalidateShownTopDown(CRenderTarget& target);
    int DrawAll(CRenderTarget& target);
    // Every sprite leaves the list and is shown again at its own layer on the current screen.
    void ReinsertAll();
};

// The display's dirty list, reached by sprites that invalidate themselves.
int AddDirtyRect(const SRect& rect);

// Which list of the top sprite screen a sprite goes into. The enhanced edition keeps one list
// per screen; the base edition keeps flat sprites under and over the 3-D scene apart from the
// solid sprites.
enum class SpriteListKind { BackFlat, FrontFlat, Solid };
// None without a sprite screen.
CSpriteManager* CurrentSpriteList(SpriteListKind kind);

}  // namespace nv7
