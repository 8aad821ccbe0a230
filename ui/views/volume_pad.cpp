/*
 * Runs a modal pad that sets the level and the on/off switch of either the sound effects or the
 * music. RunVolumeSetting remembers the stored values, feeds them to the pad and runs it; clicks
 * reach OnChildCommand, which ends the loop or passes to SwitchOn or SetVolume. Those two write to
 * the system data at once, so the player hears each change, and cancelling means writing the
 * remembered values back.
 */
#include "edition/edition.h"
#include "ui/sound/sound_manager.h"
#include "ui/sprites/box_pictures.h"
#include "ui/views/pads.h"
#include "world/save/system_data.h"

namespace nv7 {

namespace {

// Cell ids must stay last and contiguous: id 4 + i is level i, so a click on id 7 sets level 3.
enum : int { kOkId = 0, kCancelId = 1, kOnId = 2, kOffId = 3, kFirstCellId = 4 };
enum : int { kCellFace, kOkFace, kCancelFace, kOnFace, kOffFace };
constexpr SPoint kPadAt{16, 16};
// Samples played on changes of the sound-effect setting.
constexpr int kVolumeSample = 0;
constexpr int kSwitchOnSample = 1;

void ApplyBothLevels() {
    SoundManager().ApplyEffectVolume();
    SoundManager().ApplyMusicVolume();
}

}  // namespace

// Kept outside the pad object, so music switched off in one run of the pad can be resumed in a
// later one.
int& CVolumePadView::PieceToResume() {
    static int piece = kNoMusic;
    return piece;
}

CVolumePadView::~CVolumePadView() {
    CVolumePadView::Release();
}

int CVolumePadView::Create(std::uint32_t layer) {
    constexpr SVolumePadPictures p = VolumePadPictures(edition::kIsBase);
    const std::unique_ptr<CSurface> picture = LoadBoxPicture(kInfoBox2Pack, p.pad, 0);
    // The fallback size still holds the bottom row of buttons, which ends at 296, 80.
    const SSize size = picture ? SSize{picture->GetWidth(), picture->GetHeight()} : SSize{344, 96};
    if (!CSurfaceSpriteView::Create(
            layer, {kPadAt.x, kPadAt.y, kPadAt.x + size.cx, kPadAt.y + size.cy}, -1, nullptr))
        return 0;
    if (picture) CopySurface(picture.get(), nullptr, nullptr);
    faces_[kCellFace] = LoadBoxPicture(kInfoBox2Pack, p.cell, 0);
    faces_[kOkFace] = LoadBoxPicture(kInfoBoxPack, kOkPicture, 0);
    faces_[kCancelFace] = LoadBoxPicture(kInfoBoxPack, kCancelPicture, 0);
    faces_[kOnFace] = LoadBoxPicture(kInfoBox2Pack, p.on, 0);
    faces_[kOffFace] = LoadBoxPicture(kInfoBox2Pack, p.off, 0);
    for (int i = 0; i < kCellCount; ++i)
        AddPictureButton(this, layer, {16 + 40 * i, 16, 48 + 40 * i, 48}, kFirstCellId + i,
                         faces_[kCellFace].get());
    AddPictureButton(this, layer, {16, 64, 64, 80}, kOnId, faces_[kOnFace].get());
    AddPictureButton(this, layer, {80, 64, 128, 80}, kOffId, faces_[kOffFace].get());
    AddPictureButton(this, layer, {152, 64, 216, 80}, kOkId, faces_[kOkFace].get());
    // Made last, cancel is the default child: the cancel key cancels.
    AddPictureButton(this, layer, {232, 64, 296, 80}, kCancelId, faces_[kCancelFace].get());
    return 1;
}

void CVolumePadView::UpdateCells() {
    for (int i = 0; i < kCellCount; ++i) {
        CView* cell = FindChild(kFirstCellId + i);
        if (cell == nullptr) continue;
        // While the setting is off the cells are gone and take no clicks.
        if (!on_) {
            cell->DeactivateView();
            continue;
        }
        cell->ActivateView();
        // Cells up to and including the level show: level 2 shows cells 0, 1 and 2. Those above
        // stay activated and are merely made invisible.
        if (auto* sprite = dynamic_cast<CSprite*>(cell)) sprite->SetVisible(i <= volume_ ? 1 : 0);
    }
}

void CVolumePadView::SetVolume(int volume) {
    if (volume == volume_) return;
    volume_ = volume;
    UpdateCells();
    SSystemData& data = GetSystemData();
    if (which_ == kSoundEffects) {
        // Stored and applied before the sample plays, so that the sample is heard at the new
        // level.
        data.SetSoundVolume(volume);
        SoundManager().ApplyEffectVolume();
        SoundManager().PlayEffect(kVolumeSample, 2, 1);
    } else {
        data.SetMusicVolume(volume);
        SoundManager().ApplyMusicVolume();
    }
}

void CVolumePadView::SwitchOn(int on) {
    // Reduced to 0 or 1 so that the comparison with on_ holds for any nonzero argument.
    on = on ? 1 : 0;
    if (on == on_) return;
    on_ = on;
    UpdateCells();
    SSystemData& data = GetSystemData();
    if (which_ == kSoundEffects) {
        data.SetSoundOn(on != 0);
        if (on) SoundManager().PlayEffect(kSwitchOnSample, 2, 1);
        return;
    }
    data.SetMusicOn(on != 0);
    if (!on) {
        // The track has to be read before the music stops; switching on again starts it from here.
        PieceToResume() = SoundManager().GetCurrentTrack();
        SoundManager().StopMusic(0);
    } else if (PieceToResume() != kNoMusic) {
        SoundManager().PlayMusic(PieceToResume(), 0, 1);
    }
}

int CVolumePadView::OnChildCommand(CView*, int id, const STriggerState&) {
    if (id == kOkId || id == kCancelId)
        EndModal(id);
    else if (id == kOnId || id == kOffId)
        SwitchOn(id == kOnId);
    else if (id >= kFirstCellId && id < kFirstCellId + kCellCount)
        SetVolume(id - kFirstCellId);
    return id;
}

// The buttons were given raw pointers to the faces, so the children go first. This can run twice,
// by an explicit call and again from the destructor.
void CVolumePadView::Release() {
    DestroyChildren();
    CSurfaceSpriteView::Release();
    for (auto& face : faces_)
        face.reset();
}

int CVolumePadView::Detach() {
    const int result = CView::Detach();
    Release();
    return result;
}

int RunVolumeSetting(int which, std::uint32_t layer) {
    const SSystemData& data = GetSystemData();
    const bool music = which == CVolumePadView::kMusic;
    // Read before the pad exists, because SwitchOn and SetVolume overwrite the system data.
    const bool wasOn = music ? data.IsMusicOn() : data.IsSoundOn();
    const int wasVolume = music ? data.GetMusicVolume() : data.GetSoundVolume();
    CVolumePadView pad(which);
    // A pad that can't be created returns 1, the same as a confirmed one, with the settings
    // unchanged.
    if (!pad.Create(layer)) {
        ApplyBothLevels();
        return 1;
    }
    pad.SwitchOn(wasOn);
    pad.SetVolume(wasVolume);
    pad.ActivateView();
    pad.RunModal(-1);
    pad.DeactivateView();
    const int confirmed = pad.GetModalResult() == kOkId ? 1 : 0;
    pad.Release();
    if (!confirmed) {
        // The music itself is left as the player last switched it.
        SSystemData& restore = GetSystemData();
        // Written straight to the data, since SwitchOn would also start or stop the music.
        if (music) {
            restore.SetMusicOn(wasOn);
            restore.SetMusicVolume(wasVolume);
        } else {
            restore.SetSoundOn(wasOn);
            restore.SetSoundVolume(wasVolume);
        }
    }
    // Comes after the restore, so that a cancelled level is replaced by the old one in the sound
    // manager too.
    ApplyBothLevels();
    return confirmed;
}

}  // namespace nv7
