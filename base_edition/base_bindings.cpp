/*
 * Calls the binder of each base_edition folder in turn, then makes DrawPanelQuad the drawer of
 * rotated pictures; the binders do the work, and this function keeps nothing itself.
 */
#include "base_edition/base_bindings.h"

#include "base_edition/deck/deck_bindings.h"
#include "base_edition/dock/dock_bindings.h"
#include "base_edition/refit/refit_bindings.h"
#include "base_edition/screens/information_bindings.h"
#include "base_edition/title/title_bindings.h"
#include "base_edition/textured_quad.h"
#include "base_edition/town/town_bindings.h"
#include "sea/ocean/ocean_panel_sprites.h"

namespace nv7::base {

void BindBaseEdition() {
    BindDeckScreens();
    BindInformationScreens();
    BindRefitScreens();
    BindDockScreens();
    BindTownFacilities();
    BindTitleScreens();
    SetRotatedPictureDrawer(DrawPanelQuad);
}

}  // namespace nv7::base
