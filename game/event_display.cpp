// The event engine's display operations, which the display commands of the scripts decode into:
// the background inside the event screen's frame, the stills over it, the curtain sweep and the
// event animations. A colour or a ruins picture is drawn at once into the event screen's
// picture; the event pictures, town backdrops, stills, sweeps and animations are the event
// presentation's to draw.
#include "engine/flat_sprite.h"
#include "game/event.h"
#include "world/remains_element.h"

namespace nv7 {

void CEvent::ShowBackgroundColor(std::uint32_t colour, const SEventTransition& transition,
                                 bool clearStills) {
    (void)transition;
    if (clearStills) ClearStills();
    CSurfaceSprite* picture = m_screen.GetPicture();
    if (picture == nullptr || !picture->IsCreated()) return;
    picture->FillRect(nullptr, picture->ColorToPixel(colour));
    picture->Invalidate();
}

void CEvent::ShowTownBackground(int town, int pictureKind, const SEventTransition& transition) {
    (void)town;
    (void)pictureKind;
    (void)transition;
}

void CEvent::ShowEventPicture(int picture, const SEventTransition& transition) {
    (void)picture;
    (void)transition;
}

void CEvent::ShowRemainsBackground(int picture, const SEventTransition& transition) {
    (void)transition;
    CSurfaceSprite* background = m_screen.GetPicture();
    if (background == nullptr || !background->IsCreated()) return;
    if (DrawRemainsPicture(background, picture, true)) background->Invalidate();
}

void CEvent::ClearStills() {}

void CEvent::AddStill(const SEventStillDesc& desc, const SEventTransition& transition) {
    (void)desc;
    (void)transition;
}

void CEvent::RunCurtainSweep(const SEventSweepDesc& desc) {
    (void)desc;
}

void CEvent::PlayAnimation(int animation) {
    (void)animation;
}

}  // namespace nv7
