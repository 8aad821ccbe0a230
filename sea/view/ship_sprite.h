#pragma once
// The two ship sprites of the sea view: everything that stands on the water, placed and scaled
// by the projection and drawn far to near. The far sprite (layer 200) draws what lies beyond
// the horizon row, so that the sea drawn next covers all but the tops of far ships; the near
// sprite (layer 202) draws from the horizon row down, with the flat hazard markers and an
// attacked town's loss under everything.
//
// Units show their picture, the state mark over a unit whose gun deck was hit, and in a battle
// their hit flashes, loss numbers and (enhanced edition) durability and sailor gauges; shells
// fly and splash; the sea event's hazard markers animate; a boarding shows its clash mark.
// In the base edition the near ships must lie over the 3-D sea, so the near sprite is a front
// sprite; its units show their loss labels for six draws and the drifting marks are drawn.

#include <cstdint>
#include <memory>

#include "sea/view/sea_projection.h"
#include "ui/display/surface.h"
#include "ui/sprites/sprite.h"

namespace nv7 {

class CDrawShipManager;

inline constexpr std::uint32_t kFarShipLayer = 200;
inline constexpr std::uint32_t kNearShipLayer = 202;
inline constexpr int kNoHazard = 8;

// The marker kind of a sea event: pass 0 every kind, pass 1 only the flat ones (foam,
// whirlpool, reef, drift ice), pass 2 only those sorted with the units (dolphins, mermaid,
// tornado); 8 for none.
int GetHazardKind(int seaEvent, int pass);
// The animation frame of the event's marker `ticks` after the event began; -1 when it is no
// longer drawn (the mermaid leaves after 102 ticks).
int GetHazardFrame(int seaEvent, std::uint32_t ticks);

class CShipSprite : public CFlatSimpleSprite {
public:
    enum Kind { kFar = 0, kNear = 1 };

    CShipSprite(int kind, CDrawShipManager* manager) : kind_(kind), manager_(manager) {}
    ~CShipSprite() override;

    // The label surface and the colours; shown at 200 (far) or 202 (near). 0 on failure.
    int Create(const SRect& viewRect);
    void Release();
    // The near sprite steps the damage displays and keeps redrawing while any runs.
    void Update() override;
    int Draw(CRenderTarget& target) override;

    int GetKind() const { return kind_; }
    std::uint32_t GetLayerForKind() const {
        return kind_ == kNear ? kNearShipLayer : kFarShipLayer;
    }
    // The y range in fine units this sprite draws: [from, to).
    void GetDepthRange(std::int32_t& from, std::int32_t& to) const;

private:
    struct SPlaced {
        float x = 0, y = 0, size = 0;
    };
    bool Place(SFloatPoint picture, float size, SPlaced& out) const;
    bool PlaceOffset(SWorldPoint fineOffset, float size, SPlaced& out) const;
    int BlitThrough(CRenderTarget& target, CSurfaceBase* surface, const SRect& at,
                    const SRect* source, const SRect& clip, bool keyed) const;
    void FillThrough(CRenderTarget& target, const SRect& at, std::uint32_t pixel,
                     const SRect& clip) const;

    void DrawUnderlay(CRenderTarget& target, SRect& clip, bool& nothingMore);
    void DrawUnitsAtDepth(CRenderTarget& target, const SRect& clip, std::int32_t from,
                          std::int32_t& to);
    void DrawShellsAtDepth(CRenderTarget& target, const SRect& clip, std::int32_t from,
                           std::int32_t& to);
    void DrawHazardsAtDepth(CRenderTarget& target, const SRect& clip, std::int32_t from,
                            std::int32_t& to, int pass, bool sorted);
    void DrawDriftMarks(CRenderTarget& target, const SRect& clip, std::int32_t row,
                        std::int32_t& nextRow);
    void DrawClashMark(CRenderTarget& target, const SRect& clip);
    void DrawGauge(CRenderTarget& target, const SRect& clip, const SRect& frame, int picture,
                   int gap, int loss, bool blackOnlyWhenWide);
    void DrawLossNumbers(CRenderTarget& target, const SRect& clip, int index, const SPlaced& at);
    // A loss number in the label surface, drawn at the rectangle through the clip.
    void DrawLabel(CRenderTarget& target, const SRect& clip, const char* format, int value,
                   int strip, const SRect& at);

    int kind_;
    CDrawShipManager* manager_;
    std::unique_ptr<CSurface> label_;
    std::uint32_t labelKey_ = 0;
    std::uint32_t black_ = 0;
    std::uint32_t red_ = 0;
};

}  // namespace nv7
