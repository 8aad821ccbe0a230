#pragma once
// Short scenes on the flagship's deck: the crew's cheer after a complete victory at sea with a
// coloured banner sliding over the screen, and the two mice among the posted officers when the
// rats come aboard. The scenes show the ship in the first slot of the hero's fleet; without one
// nothing is shown and the scene ends at once. Every scene ends with its view detached (whatever
// Create managed to make is freed) and the whole screen redrawn on the next frame.

#include <cstdint>
#include <memory>

#include "base_edition/deck/deck_figures.h"
#include "base_edition/deck/deck_ship_view.h"
#include "ui/display/surface.h"
#include "ui/sprites/flat_sprite.h"

namespace nv7::base {

// Counts frames without drawing anything, so that a scene can wait a number of them.
class CDeckAnimeFrameSprite final : public CFlatSprite {
public:
    SRect GetRect() override { return {}; }
    int Draw(CRenderTarget&) override { return 0; }
    void Update() override { ++count; }
    void Invalidate() override {}
    int count = 0;
};

class CDeckAnimeView : public CBaseDeckView {
public:
    ~CDeckAnimeView() override;
    int Create(std::uint32_t layer);
    // Waits n frames, a click, confirm or cancel, or until the program quits.
    void WaitFrames(int n);
    int Detach() override;
    CDeckAnimeFrameSprite* GetFrameSprite() const { return frames_.get(); }

private:
    std::unique_ptr<CDeckAnimeFrameSprite> frames_;
};

// The ship of the deck scenes, as the ship view of every deck.
class CDeckAnimeShipView final : public CBaseDeckShipView {};

class CBaseDeckAnimeView : public CDeckAnimeView {
public:
    ~CBaseDeckAnimeView() override;
    int Create(std::uint32_t layer);
    int Detach() override;
    CDeckAnimeShipView* GetShipView() const { return ship_.get(); }

private:
    std::unique_ptr<CDeckAnimeShipView> ship_;
};

class CDeckSameAnimeCharaManager final : public CDeckCharacterManager {
public:
    void Create(std::uint32_t layer, int pose);
    void HideAll();
};

class CDeckSameAnimeView final : public CBaseDeckAnimeView {
public:
    int Create(std::uint32_t layer, int pose);
    void Run(std::uint32_t layer, int pose);
    void OnShipScrolled() override;
    int Detach() override;
    CDeckSameAnimeCharaManager* GetManager() const { return manager_.get(); }

private:
    std::unique_ptr<CDeckSameAnimeCharaManager> manager_;
};

class CDeckMouseAnimeManager final : public CDeckCharacterManager, public CDeckMouseManager {
public:
    void Create(std::uint32_t layer);
    void PlaceAll(CBaseDeckShipView& ship);
    void DeleteAll();
};

class CDeckMouseAnimeView final : public CBaseDeckAnimeView {
public:
    int Create(std::uint32_t layer);
    void Run(std::uint32_t layer);
    void OnShipScrolled() override;
    int Detach() override;
    CDeckMouseAnimeManager* GetManager() const { return manager_.get(); }

private:
    std::unique_ptr<CDeckMouseAnimeManager> manager_;
};

// The crew cheers (pose 15) with the victory banner.
void RunDeckSameAnime(std::uint32_t layer);
// The mice scene when the rats come aboard.
void RunDeckMouseAnime(std::uint32_t layer);
// The banner of four coloured characters: 16 steps sliding in, 30 standing, 16 sliding out.
class CVictoryBanner {
public:
    static constexpr int kSteps = 62;
    int Create();
    // Where the banner stands at step 0 to kSteps - 1.
    void MoveToStep(int step);
    void Release();
    CSurfaceSprite* GetSprite() const { return sprite_.get(); }

private:
    std::unique_ptr<CSurfaceSprite> sprite_;
};
// Shows the banner, one step a frame.
void ShowVictoryBanner();

}  // namespace nv7::base
