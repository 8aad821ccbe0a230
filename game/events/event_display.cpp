// The event engine's display operations, which the display commands of the scripts decode into:
// the background inside the event screen's frame, the stills over it, the curtain sweep and the
// event animations. Every change of the background is drawn into a picture of its own first and
// then brought on through the transition the script asked for.
#include <algorithm>

#include "edition/edition.h"
#include "game/events/event.h"
#include "game/events/event_animation.h"
#include "game/events/event_back_effect.h"
#include "ui/display/display_manager.h"
#include "ui/figures/record_pictures.h"
#include "ui/sprites/flat_sprite.h"

namespace nv7 {

bool CEvent::ChangeBackground(const SEventTransition& transition,
                              const std::function<void(CSurface&)>& draw) {
    CSurfaceSprite* background = m_screen.GetPicture();
    if (background == nullptr || !background->IsCreated()) return false;
    CSurface picture;
    const bool atOnce = transition.kind == 0 || transition.speedShift >= 4 ||
                        !picture.Create({background->GetWidth(), background->GetHeight()});
    if (atOnce) {
        draw(*background);
    } else {
        draw(picture);
        CEventBackEffect effect;
        effect.SetTarget(background);
        effect.SetPicture(&picture);
        effect.RunTransition(transition);
    }
    background->Invalidate();
    return atOnce;
}

void CEvent::ShowBackgroundColor(std::uint32_t colour, const SEventTransition& transition,
                                 bool clearStills) {
    if (clearStills) ClearStills();
    ChangeBackground(transition, [colour](CSurface& surface) {
        surface.FillRect(nullptr, surface.ColorToPixel(colour));
    });
}

void CEvent::ShowTownBackground(int town, int pictureKind, const SEventTransition& transition) {
    ChangeBackground(transition, [town, pictureKind](CSurface& surface) {
        if (EventPictureCalls().drawTownPicture)
            EventPictureCalls().drawTownPicture(surface, town, pictureKind);
    });
}

void CEvent::ShowEventPicture(int picture, const SEventTransition& transition) {
    const bool atOnce = ChangeBackground(
        transition, [picture](CSurface& surface) { DrawEventPicture(surface, picture); });
    // The enhanced edition shows a picture drawn at once without waiting for the next frame.
    if (atOnce && edition::kIsEnhanced) GetDisplay().DisplayFrame();
}

void CEvent::ShowRemainsBackground(int picture, const SEventTransition& transition) {
    if constexpr (edition::kIsBase) return;
    ChangeBackground(transition,
                     [picture](CSurface& surface) { DrawRemainsPicture(&surface, picture, true); });
}

void CEvent::ClearStills() {
    RemoveAll();
}

void CEvent::AddStill(const SEventStillDesc& desc, const SEventTransition& transition) {
    CEventStillManager::AddStill(desc, transition, CEventStill::kEventStillLayer);
}

void CEvent::RunCurtainSweep(const SEventSweepDesc& desc) {
    CSurfaceSprite* background = m_screen.GetPicture();
    if (edition::kIsBase || background == nullptr || !background->IsCreated()) return;
    CEventBackEffect effect;
    effect.SetTarget(background);
    effect.RunSweep(desc, 16 << std::clamp(desc.speedShift, 0, 8));
}

void CEvent::PlayAnimation(int animation) {
    CSurfaceSprite* background = m_screen.GetPicture();
    if (background == nullptr || !background->IsCreated()) return;
    CEventAnimation film;
    if (film.Open(background, animation)) film.Run();
    film.Close();
}

}  // namespace nv7
