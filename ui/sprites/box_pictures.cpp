#include "ui/sprites/box_pictures.h"

#include "core/bitmap.h"
#include "ui/views/sprite_button.h"

namespace nv7 {

std::unique_ptr<CSurface> LoadBoxPicture(const char* file, int entry, int paletteEntry) {
    auto picture = std::make_unique<CSurface>();
    if (!picture->LoadIndexedImage(file, entry, paletteEntry, false)) return nullptr;
    return picture;
}

int DrawBoxPicture(CSurface& surface, const char* file, int entry, int paletteEntry) {
    const std::unique_ptr<CSurface> picture = LoadBoxPicture(file, entry, paletteEntry);
    if (!picture) return 0;
    return surface.CopySurface(picture.get(), nullptr, nullptr);
}

void ClearTransparent(CSurface& surface) {
    const std::uint32_t key = surface.ColorToPixel(kTransparentColor);
    surface.FillRect(nullptr, key);
    surface.SetColorKey(key);
}

}  // namespace nv7

namespace nv7 {

CSurfaceSpritePushButton* AddPictureButton(CView* parent, std::uint32_t layer, const SRect& rect,
                                           int id, CSurfaceBase* face) {
    auto* button = new CSurfaceSpritePushButton();
    button->SetPictures(face, nullptr);
    if (!button->Create(layer, rect, id, parent, true)) {
        delete button;
        return nullptr;
    }
    button->ActivateView();
    return button;
}

}  // namespace nv7
