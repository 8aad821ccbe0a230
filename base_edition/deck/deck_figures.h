#pragma once
// The figures on the base edition's deck: the posted persons stand at their cabins and play the
// pose of their post (20 poses from dkchara.nv7), a small marker may cycle above a figure, and
// mice run among them while the rats are aboard. Figures never walk; a screen places them again
// when the deck scrolls.
//
// Every picture is outside input: a sheet shorter than its pose draws nothing for the missing
// frames, and a picture that cannot be read leaves the figure without a surface (not drawn).

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "ui/display/surface.h"
#include "ui/sprites/flat_sprite.h"

namespace nv7::base {

class CBaseDeckShipView;

inline constexpr const char* kDeckFigurePack = "dkchara.nv7";
inline constexpr int kPoseCount = 20;
// Asks for the pose of the figure's post.
inline constexpr int kPostPose = 21;
inline constexpr int kPoseCheer = 15;
inline constexpr int kPoseFright = 16;
inline constexpr int kPoseDying = 17;
inline constexpr int kFigureHeight = 48;
inline constexpr int kMaxDeckMice = 31;
inline constexpr int kMouseSheet = 492;

struct SDeckPose {
    int ticks = 1;
    std::span<const int> frames;
    bool loop = false;
    int sheetFrames = 1;
};

// Poses 0-19; any other number gives pose 0.
const SDeckPose& GetPoseRecord(int pose);
int GetPoseSheetFrames(int pose);
// The ticks of one pass through the pose.
int GetPoseLength(int pose);
int GetPoseWidth(int pose);
// The post pose of a cabin kind (0 for kinds that seat nobody).
int PostPoseOfCabinKind(int kind);
// The dkchara.nv7 picture of a figure in a pose.
int DeckFigurePicture(int figure, int pose);

// A sprite that plays a sequence of sheet frames.
class CDeckAnimeSprite : public virtual CModelFlatSprite {
public:
    CSurfaceBase* GetSurface() override { return surface_; }
    void Update() override;

    void SetAnimation(int delay, std::span<const int> frames, bool loop);
    void Show(const SRect& rect, std::uint32_t layer);
    void ReleaseAnimation();
    // Shows only the part of rect inside window, with the picture cut the same way.
    void ClipTo(const SRect& window, const SRect& rect);
    bool IsAnimationOver() const { return !loop_ && tick_ > delay_ * Count(); }
    int GetFrameIndex() const { return index_; }

protected:
    int Count() const { return static_cast<int>(frames_.size()); }
    // Shows sheet frame `frame`; a frame past the end of a short sheet shows nothing.
    void ShowSheetFrame(int frame);

    CSurfaceBase* surface_ = nullptr;
    bool loop_ = false;
    int tick_ = 0;
    int sheetFrames_ = 0;
    // Rows of one sheet frame; 0 takes the sheet's height over its frames.
    int frameHeight_ = 0;
    int delay_ = 0;
    int index_ = 0;
    std::vector<int> frames_;
};

struct SMarkerPhase {
    int ticks = 1;
    std::vector<int> frames;
    bool loop = true;
};

class CDeckMarkerAnimeSprite final : public CDeckAnimeSprite {
public:
    // The phases whose bits are set in the mask's low byte, in phase order.
    int Create(int lifetime, int phaseMask, SPoint anchor, std::uint32_t layer);
    void Update() override;
    void Place();
    void Release();
    void SetAnchor(SPoint anchor) { anchor_ = anchor; }
    int GetAge() const { return age_; }

private:
    void StartPhase();

    std::unique_ptr<CSurface> own_;
    SPoint anchor_;
    std::vector<SMarkerPhase> phases_;
    std::vector<std::array<int, 3>> modes_;
    int phase_ = 0;
    int step_ = 0;
    int stepTick_ = 0;
    int age_ = 0;
    int lifetime_ = -1;
};

class CDeckCharacter final : public CDeckAnimeSprite {
public:
    ~CDeckCharacter() override;
    void SetFigure(int figure, std::uint32_t layer);
    void SetPose(int pose, bool mirrored);
    int GetPostPose() const;
    // The whole width of the current frame again after a cut at a window's edge.
    void ShowWholeFrame();
    void AttachMarker(int phaseMask, int lifetime);
    void DeleteMarker();
    void Release();

    int GetFigure() const { return figure_; }
    int GetPose() const { return pose_; }
    int GetWidth() const { return GetPoseWidth(pose_); }
    CDeckMarkerAnimeSprite* GetMarker() const { return marker_.get(); }
    // How many pictures were loaded (a pose set twice loads once).
    int GetLoads() const { return loads_; }

private:
    void LoadPicture();

    int figure_ = 205;
    int pose_ = kPoseCount;
    bool mirrored_ = false;
    int loads_ = 0;
    std::unique_ptr<CSurface> own_;
    std::unique_ptr<CDeckMarkerAnimeSprite> marker_;
};

class CDeckCharacterManager {
public:
    virtual ~CDeckCharacterManager();
    void Clear();
    void DeleteAll();
    // Appends a figure standing at the cabin position; none when all 204 are in use.
    CDeckCharacter* Add(int figure, int position, std::uint32_t layer);
    int FindFigure(int figure) const;
    void SetFigureVisible(int figure, bool visible);
    void PlaceFigures(CBaseDeckShipView& ship);

    int GetCount() const { return count_; }
    CDeckCharacter* GetFigureAt(int i) const;
    int GetPosition(int i) const;
    void SetPosition(int i, int position);

protected:
    static constexpr int kMaxFigures = 204;
    std::array<int, kMaxFigures> positions_{};
    int count_ = 0;
    std::array<std::unique_ptr<CDeckCharacter>, kMaxFigures> figures_;
};

class CDeckMouse final : public CDeckAnimeSprite {
public:
    void Init(CSurface* sheet, std::uint32_t layer);
};

class CDeckMouseManager {
public:
    CDeckMouseManager();
    virtual ~CDeckMouseManager();
    int Create(int count, std::uint32_t layer);
    void DeleteAll();
    // Mice 0 and 1 go to random candidate cabins; with none, no mouse stands anywhere.
    void PlaceRandomly();
    bool HasMouseAt(int position) const;
    int PlaceMice(CBaseDeckShipView& ship);

    int GetMouseCount() const { return count_; }
    int GetMousePosition(int i) const;
    void SetMousePosition(int i, int position);
    CDeckMouse* GetMouse(int i) const;
    // The cabins the mice may appear at, in increasing order.
    static std::vector<int> ListMouseCandidates();

protected:
    std::unique_ptr<CSurface> sheet_;
    int count_ = 0;
    std::array<std::unique_ptr<CDeckMouse>, kMaxDeckMice> mice_;
    std::array<int, kMaxDeckMice> positions_{};
};

}  // namespace nv7::base
