#pragma once
// The pictures of the event screen: the event pictures of the EVENTBG packs drawn to fit a
// surface, and the stills laid over the background (an item card, a framed portrait, an empty
// still or an event-item picture), each revealed through a transition and kept in the running
// event's list until the scene clears them.
//
// Numbers come from event scripts, which are outside input: a picture number past the packs
// draws black, a still of an unknown kind or number shows an empty sprite, and neither stops
// the scene.

#include <functional>
#include <memory>
#include <utility>

#include "core/rect.h"
#include "core/simple_list.h"
#include "game/events/event_display.h"
#include "ui/display/surface.h"
#include "ui/sprites/flat_sprite.h"

namespace nv7 {

// What the event pictures borrow from the town and item screens, bound by them: a town's
// picture of a kind drawn over a whole surface, and an item's 272 x 256 card. Unbound, the
// surface is left as it is.
struct SEventPictureCalls {
    std::function<bool(CSurface& surface, int town, int kind)> drawTownPicture;
    std::function<bool(CSurface& surface, int item)> drawItemCard;
};
SEventPictureCalls& EventPictureCalls();

// Event pictures: 50 to a pack, eight packs (five in the base edition).
inline constexpr int kEventPicturesPerFile = 50;
int EventPictureCount();
// The pack file name and entry of picture n; none for a number outside the packs.
std::pair<const char*, int> EventPictureEntry(int picture);
// Draws event picture n over the surface: the same size whole, a smaller one (in either
// dimension) stretched to its proportions inside black bars, a larger one by its top-left part.
// A number outside the packs or a picture that cannot be read draws black. True when drawn.
bool DrawEventPicture(CSurface& surface, int picture);

class CEventStill : public CSimpleLink {
public:
    static constexpr SSize kItemCardSize{272, 256};
    static constexpr int kEventStillLayer = 101;

    CEventStill() = default;
    // Hides the sprite and releases both pictures.
    ~CEventStill() override;

    // Makes the finished picture and a wholly transparent sprite of its size; false when the
    // kind or number is not valid (the sprite is then empty).
    bool CreatePicture(const SEventStillDesc& desc);
    SSize GetSize() const;
    void Show(SPoint position, int layer);
    void Hide();
    // Draws the picture into the sprite through the transition (speed shift 4: at once), after
    // which the sprite is opaque unless the still is an empty one.
    void RevealPicture(const SEventTransition& transition);
    void ReleasePictures();

    int GetKind() const { return m_kind; }
    int GetNumber() const { return m_number; }
    CSurfaceSprite* GetSprite() const { return m_sprite.get(); }

private:
    bool DrawPicture(const SEventStillDesc& desc);
    bool DrawPortrait(int person, bool framed);

    int m_kind = 5;
    int m_number = -1;
    std::unique_ptr<CSurfaceSprite> m_sprite;
    std::unique_ptr<CSurface> m_picture;
};

// The screen position of a still of the size: the desc's own, or placed like the keys of a
// numeric keypad on the 640 x 480 screen with a margin of 16.
SPoint PlaceEventStill(SSize size, const SEventStillDesc& desc);

// The stills of the running event, newest first; it owns them.
class CEventStillManager : public CSimpleList {
public:
    CEventStillManager() = default;
    ~CEventStillManager() override;

    CEventStill* AddStill(const SEventStillDesc& desc, const SEventTransition& transition,
                          int layer);
    void RemoveAll();
};

}  // namespace nv7
