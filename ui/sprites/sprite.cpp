/*
 * Keeps sprites in lists sorted by layer and walks those lists to update, invalidate and draw
 * them. ShowSprite asks the virtual GetSpriteList for the right list of the current screen and
 * inserts the sprite there; HideSprite takes it out. A sprite is in at most one list, and its
 * list_ pointer must agree with that membership, so entering and leaving go through Insert and
 * Leave.
 */
#include "ui/sprites/sprite.h"

#include <algorithm>

#include "edition/edition.h"

namespace nv7 {

CSprite::~CSprite() {
    if (list_) list_->Leave(this);
}

CSpriteManager* CSprite::GetSpriteList() {
    return CurrentSpriteList(SpriteListKind::BackFlat);
}

int CSprite::ShowSprite(std::uint32_t layer) {
    // Leaving first means that a sprite shown again moves to the current screen's list, on top of
    // others of its layer. Without a list it ends up hidden.
    HideSprite();
    CSpriteManager* list = GetSpriteList();
    if (!list) return 0;
    return list->Insert(this, layer);
}

int CSprite::HideSprite() {
    if (!list_) return 0;
    list_->Leave(this);
    return 1;
}

int CSprite::SetLayer(std::uint32_t layer) {
    if (list_) {
        if (layer_ == layer) return 0;
        // Leave clears list_, so the pointer is saved to put the sprite back into the same list,
        // even if another screen is now current.
        CSpriteManager* list = list_;
        list->Leave(this);
        list->Insert(this, layer);
    }
    // Outside every list the layer is not kept: the next ShowSprite names it.
    Invalidate();
    return 1;
}

void CSprite::SetVisible(int visible) {
    if (list_ && (visible_ != 0) != (visible != 0)) Invalidate();
    visible_ = visible;
}

// The flag is read when the sprite is shown; changing it on a shown sprite moves nothing until the
// next ShowSprite.
CSpriteManager* CFlatSprite::GetSpriteList() {
    return CurrentSpriteList(front_ ? SpriteListKind::FrontFlat : SpriteListKind::BackFlat);
}

void CFlatSimpleSprite::Invalidate() {
    AddDirtyRect(rect_);
}

int CSolidSprite::Draw(CRenderTarget& target) {
    // The base edition's sprite screen brackets all its solid sprites in one scene.
    if constexpr (edition::kIsBase) return DrawSolid(target);
    target.BeginScene();
    // The result is held so that EndScene runs whether or not anything was drawn.
    int drew = DrawSolid(target);
    target.EndScene();
    return drew;
}

void CSolidSprite::Invalidate() {
    if (!bounds_.IsEmpty()) AddDirtyRect(bounds_);
}

CSpriteManager* CSolidSprite::GetSpriteList() {
    return CurrentSpriteList(SpriteListKind::Solid);
}

void CSolidSprite::SetRect(const SRect& rect) {
    bounds_ = rect;
    Invalidate();
}

void CSolidSprite::SetRectFromPoints(const SPoint* points, int count) {
    if (!points || count < 1) return;
    // Right and bottom are the largest coordinates themselves: (3, 4) and (10, 2) give 3, 2, 10,
    // 4, and a single point gives zero width and height.
    SRect r{points[0].x, points[0].y, points[0].x, points[0].y};
    for (int i = 1; i < count; ++i) {
        r.left = std::min(r.left, points[i].x);
        r.top = std::min(r.top, points[i].y);
        r.right = std::max(r.right, points[i].x);
        r.bottom = std::max(r.bottom, points[i].y);
    }
    SetRect(r);
}

CSpriteManager::~CSpriteManager() {
    // HideSprite unlinks the head, which ends the loop, and clears its list_, so a sprite that
    // outlives the list does not reach back into it.
    while (CSprite* sprite = FirstSprite())
        sprite->HideSprite();
}

int CSpriteManager::Insert(CSprite* sprite, std::uint32_t layer) {
    if (!sprite) return 0;
    if (sprite->list_) sprite->list_->Leave(sprite);
    sprite->layer_ = layer;
    CSprite* after = LastSprite();
    // The search runs down from the top and stops at an equal layer: 5 put into 1, 5, 9 lands
    // between 5 and 9.
    while (after && after->layer_ > layer)
        after = Below(after);
    if (after)
        InsertAfter(sprite, after);
    else
        AddHead(sprite);
    sprite->list_ = this;
    return 1;
}

int CSpriteManager::Leave(CSprite* sprite) {
    // A sprite of another list is refused, since Remove must only unlink members of this one.
    if (!sprite || sprite->list_ != this) return 0;
    Remove(sprite);
    sprite->list_ = nullptr;
    return 1;
}

void CSpriteManager::UpdateAll() {
    // A sprite's Update may hide itself; the walk goes on from the sprite below it.
    for (CSprite* sprite = LastSprite(); sprite;) {
        CSprite* below = Below(sprite);
        sprite->Update();
        sprite = below;
    }
}

int CSpriteManager::InvalidateShown(CRenderTarget& target) {
    int changed = 0;
    for (CSprite* sprite = FirstSprite(); sprite; sprite = Above(sprite))
        if (sprite->IsVisible() && sprite->IsDrawable())
            changed |= target.InvalidateRect(sprite->GetRect()) ? 1 : 0;
    return changed;
}

int CSpriteManager::InvalidateShownTopDown(CRenderTarget& target) {
    int changed = 0;
    for (CSprite* sprite = LastSprite(); sprite; sprite = Below(sprite))
        if (sprite->IsVisible() && sprite->IsDrawable())
            changed |= target.InvalidateRect(sprite->GetRect()) ? 1 : 0;
    return changed;
}

int CSpriteManager::DrawAll(CRenderTarget& target) {
    int drew = 0;
    // Drawing runs from the lowest layer up, so higher layers paint over lower ones.
    for (CSprite* sprite = FirstSprite(); sprite; sprite = Above(sprite))
        if (sprite->IsVisible() && sprite->IsDrawable()) drew |= sprite->Draw(target) ? 1 : 0;
    return drew;
}

void CSpriteManager::ReinsertAll() {
    while (CSprite* sprite = LastSprite()) {
        // Leave keeps layer_, so the old layer can still be passed to ShowSprite.
        Leave(sprite);
        // Fails only without any sprite screen: the sprite is then shown nowhere.
        sprite->ShowSprite(sprite->GetLayer());
        if (sprite->GetList() == this) {
            // The caller has not taken this screen off the stack; stop rather than loop.
            Leave(sprite);
            break;
        }
    }
}

}  // namespace nv7
