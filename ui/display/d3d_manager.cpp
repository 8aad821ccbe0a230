/*
 * Starts and ends the Direct3D part of the display on top of the DirectDraw base. Initialize
 * brings up the base first, because the devices are created on its back buffer, then looks for a
 * usable hardware device and otherwise walks a chain of software devices. With a device in hand it
 * picks a texture format that can really be created, then sets the viewport, material and render
 * states. CreateTexture later relies on that format and on the device mode. Release takes
 * everything down again and also serves the start's own failures.
 */
#include "ui/display/d3d_manager.h"

#include "core/settings.h"
#include "edition/edition.h"
#include "platform/message_box.h"

namespace nv7 {
namespace {

bool HasAlpha(const platform::TextureFormat& format) {
    return (format.flags & (platform::kFormatAlphaPixels | platform::kFormatAlpha)) != 0;
}

bool IsPalettised(const platform::TextureFormat& format) {
    return (format.flags & platform::kFormatPaletteIndexed8) != 0;
}

// Depth and all three masks have to match, as this is the only layout besides the palettised one
// for which textures are made here.
bool Is565(const platform::TextureFormat& format) {
    return !IsPalettised(format) && !HasAlpha(format) && format.bitCount == 16 &&
           format.redMask == kPixelFormat565.redMask &&
           format.greenMask == kPixelFormat565.greenMask &&
           format.blueMask == kPixelFormat565.blueMask;
}

// The software devices of the fallback chain, in the order they are tried.
struct SSoftwareDevice {
    platform::DeviceGuid guid;
    int mode;
    int gouraud;
    int mono;
};
// The first device that can be created wins. Its shading and colour model come from this table,
// not from reported capabilities.
constexpr SSoftwareDevice kSoftwareChain[] = {
    {platform::kMmxDeviceGuid, kDeviceMmx, 1, 0},
    {platform::kRampDeviceGuid, kDeviceRamp, 0, 1},
    {platform::kRgbDeviceGuid, kDeviceRgb, 1, 0},
};

}  // namespace

// Walks the list once, keeping the index of the best format so far, and stops at an exact match.
// Formats with alpha are passed over. The result is -1 when nothing could be kept.
int ChooseTextureFormat(std::span<const platform::TextureFormat> formats,
                        const SPixelFormat& display, bool expect8Bit,
                        const std::function<bool(const platform::TextureFormat&)>& canCreate) {
    const int wanted = expect8Bit ? 8 : display.bitCount;
    int kept = -1;
    bool keptExact = false;
    for (std::size_t i = 0; i < formats.size() && !keptExact; ++i) {
        const platform::TextureFormat& candidate = formats[i];
        if (HasAlpha(candidate)) continue;
        bool exact = false;
        if (IsPalettised(candidate)) {
            // A palettised format skips the depth and mask comparisons and goes straight to the
            // creation test; it ends the search only when 8-bit textures are expected.
            exact = expect8Bit;
        } else {
            if (candidate.bitCount <= 8) continue;
            if (kept >= 0) {
                const int keptDepth = formats[static_cast<std::size_t>(kept)].bitCount;
                // With 16 bits wanted and 24 kept, a 32-bit candidate is dropped, since 16 is
                // farther than 8. With 32 kept, a 24-bit one goes on to the mask test. Below the
                // wanted depth, a true-colour candidate can be taken only while nothing is kept.
                if (candidate.bitCount < wanted) continue;
                // A kept format below the wanted depth lies farthest of all.
                if (keptDepth >= wanted && candidate.bitCount - wanted > keptDepth - wanted)
                    continue;
            }
            exact = !expect8Bit && candidate.redMask == display.redMask &&
                    candidate.greenMask == display.greenMask &&
                    candidate.blueMask == display.blueMask;
            if (!exact) {
                const std::uint32_t keptRed =
                    kept >= 0 ? formats[static_cast<std::size_t>(kept)].redMask : 0;
                // An inexact format must at least have the display's channel order, judged by
                // which of red and blue holds the lowest bit. With display masks F800 for red and
                // 001F for blue, a 555 format with blue 001F passes, while one with red 001F and
                // blue 7C00 is skipped.
                const bool redLow = (candidate.redMask & 1) && (display.redMask & 1);
                const bool blueLow = (candidate.blueMask & 1) && (display.blueMask & 1) &&
                                     !(keptRed & display.redMask & 1);
                if (!redLow && !blueLow) continue;
            }
        }
        // Tested last, because it really creates surfaces. Without a test function every format is
        // refused.
        if (!canCreate || !canCreate(candidate)) continue;
        kept = static_cast<int>(i);
        keptExact = exact;
    }
    return kept;
}

CD3DManager::CD3DManager() = default;

CD3DManager::~CD3DManager() {
    // The class is named because a destructor cannot reach an override in a derived class anyway.
    CD3DManager::Release();
}

// Tries to create squares of several sizes and keeps none of them; one failure refuses the format.
// A format that is neither palettised nor 565 fails at once, which keeps the choice to layouts
// CreateTexture can make.
bool CD3DManager::CreateTextureTest(const platform::TextureFormat& format, bool videoMemory) {
    for (const int side : {256, 128, 64, 64}) {
        if (IsPalettised(format)) {
            if (!platform::IndexedSurface::Create(side, side)) return false;
        } else if (!Is565(format) || !device_ ||
                   !device_->CreateSurface(side, side,
                                           videoMemory ? platform::VideoMemoryKind::Video
                                                       : platform::VideoMemoryKind::System)) {
            return false;
        }
    }
    return true;
}

int CD3DManager::ChooseFormatFor(const platform::Device3D& device, bool hardware) {
    return ChooseTextureFormat(
        device.TextureFormats(), GetPixelInformation().Format(), Settings().expect8BitTexture != 0,
        [&](const platform::TextureFormat& format) { return CreateTextureTest(format, hardware); });
}

int CD3DManager::Initialize(platform::FrameSink* window, bool fullScreen) {
    // A second start releases everything first, the display's own parts too.
    if (d3dStarted_) Release();
    // Cleared before the base starts, so a failure there leaves the manager marked as not started.
    d3dStarted_ = 0;
    if (!CDDrawManager::Initialize(window, fullScreen)) return 0;
    deviceMode_ = kDeviceNone;

    if (!Settings().onlyEmulation3d) {
        for (const platform::DeviceReport& report : platform::EnumerateDevices()) {
            // A report whose hardware part has a colour model counts as hardware; otherwise its
            // software description is the one examined and stored.
            const bool hardware = report.hardware.colorModel != 0;
            const platform::DeviceDescription& description =
                hardware ? report.hardware : report.software;
            // A device without this capability does not enter the list and so cannot be chosen.
            if (!(description.deviceCaps & platform::kDevCapsDrawPrimTLVertex)) continue;
            auto data = std::make_unique<CD3DDeviceData>();
            data->hardware = hardware ? 1 : 0;
            data->guid = report.guid;
            data->description = description;
            data->descriptionText = report.description;
            data->name = report.name;
            // The raw link stays valid while the list grows, because growing moves the owning
            // pointers and not the data they point to.
            if (!devices_.empty()) devices_.back()->next = data.get();
            devices_.push_back(std::move(data));
        }
        // Every listed device is tried, even after one has been chosen, so that each usable mark
        // is filled in. The first usable hardware device in list order is chosen; usable software
        // devices are only marked.
        for (const auto& data : devices_) {
            auto trial = platform::Device3D::Create(data->guid, back_.get());
            if (trial && ChooseFormatFor(*trial, data->hardware != 0) >= 0) data->usable = 1;
            if (data->usable && data->hardware && !chosen_) chosen_ = data.get();
        }
        if (chosen_) {
            device3d_ = platform::Device3D::Create(chosen_->guid, back_.get());
            // If this second creation fails, device3d_ stays empty and the software chain below
            // takes over.
            if (device3d_) {
                deviceMode_ = kDeviceHardware;
                mono_ = chosen_->description.colorModel == platform::kColorModelMono ? 1 : 0;
                gouraud_ =
                    (chosen_->description.shadeCaps & (mono_ ? platform::kShadeCapsColorGouraudMono
                                                             : platform::kShadeCapsColorGouraudRgb))
                        ? 1
                        : 0;
            }
        }
    }
    for (const SSoftwareDevice& software : kSoftwareChain) {
        // Skips the whole chain when a hardware device exists, and ends it on the round after a
        // software device was created.
        if (device3d_) break;
        device3d_ = platform::Device3D::Create(software.guid, back_.get());
        if (!device3d_) continue;
        deviceMode_ = software.mode;
        gouraud_ = software.gouraud;
        mono_ = software.mono;
    }
    if (!device3d_) {
        platform::ShowMessageBox(edition::kNoDirect3DText, "ERROR", platform::MessageBoxButtons::Ok,
                                 platform::MessageBoxIcon::None);
        // The base display is already running here, so it has to be taken down as well.
        Release();
        return 0;
    }
    // Chosen again for the final device: the trials above kept only a yes or no, and the chain's
    // devices had no trial. The index is valid only for this device's own format list.
    const int format = ChooseFormatFor(*device3d_, deviceMode_ == kDeviceHardware);
    if (format < 0) {
        Release();
        return 0;
    }
    textureFormat_ = device3d_->TextureFormats()[static_cast<std::size_t>(format)];
    texturePixelInfo_.Set({textureFormat_.bitCount, textureFormat_.redMask,
                           textureFormat_.greenMask, textureFormat_.blueMask});
    SetViewport(nullptr);
    device3d_->SetMaterial({1, 1, 1, 1}, {1, 1, 1, 1}, 1);
    SetRenderStates();
    // Set last, once a device and a texture format are held.
    d3dStarted_ = 1;
    return 1;
}

// Needs device3d_ to exist. With the depth test and depth writes off, whatever is drawn later
// covers what was drawn before; colour keying leaves out a texture's key-coloured pixels.
void CD3DManager::SetRenderStates() {
    using platform::RenderState;
    struct SState {
        RenderState state;
        std::uint32_t value;
    };
    // The same values in both editions.
    static constexpr SState kStates[] = {
        {RenderState::Antialias, 0},
        {RenderState::StencilEnable, 0},
        {RenderState::ZEnable, 0},
        {RenderState::ZWriteEnable, 0},
        {RenderState::CullMode, platform::kCullCounterClockwise},
        {RenderState::AlphaTestEnable, 0},
        {RenderState::DitherEnable, 0},
        {RenderState::FogEnable, 0},
        {RenderState::StippledAlpha, 0},
        {RenderState::EdgeAntialias, 0},
        {RenderState::DiffuseMaterialSource, platform::kMaterialSourceColor1},
        {RenderState::SpecularMaterialSource, platform::kMaterialSourceColor2},
        {RenderState::TexturePerspective, 0},
        {RenderState::SpecularEnable, 0},
        {RenderState::ShadeMode, platform::kShadeFlat},
        {RenderState::ColorKeyEnable, 1},
        {RenderState::AlphaBlendEnable, 0},
        {RenderState::ColorKeyBlendEnable, 0},
        {RenderState::SrcBlend, platform::kBlendBothSrcAlpha},
    };
    for (const SState& s : kStates)
        device3d_->SetRenderState(s.state, s.value);
    using platform::TextureStageState;
    // Multiplies the texture by the vertex colour, so a white vertex leaves the texture unchanged
    // and a darker one dims it.
    device3d_->SetTextureStageState(0, TextureStageState::ColorOp, platform::kTextureOpModulate);
    device3d_->SetTextureStageState(0, TextureStageState::ColorArg1, platform::kTextureArgTexture);
    device3d_->SetTextureStageState(0, TextureStageState::ColorArg2, platform::kTextureArgDiffuse);
}

void CD3DManager::DeleteDeviceList() {
    // Points into the list, so it is cleared together with it.
    chosen_ = nullptr;
    devices_.clear();
}

void CD3DManager::Release() {
    // The device was created on the back buffer, so it goes before the base releases the display.
    // A repeated call finds the device and list already empty.
    device3d_.reset();
    DeleteDeviceList();
    deviceMode_ = kDeviceNone;
    mono_ = gouraud_ = 0;
    textureFormat_ = {};
    d3dStarted_ = 0;
    CDDrawManager::Release();
}

// At most one of the two pointers is filled; with both empty, no texture was made.
STextureMemory CD3DManager::CreateTexture(SSize size, bool videoMemory) {
    STextureMemory memory;
    if (!device3d_ || !device_) return memory;
    if (IsTextureIndexed()) {
        memory.pixels8 = platform::IndexedSurface::Create(size.cx, size.cy);
    } else if (Is565(textureFormat_)) {
        // Video memory is used only with a hardware device; under a software device the request
        // falls back to system memory.
        const bool video = videoMemory && deviceMode_ == kDeviceHardware;
        memory.pixels16 = device_->CreateSurface(
            size.cx, size.cy,
            video ? platform::VideoMemoryKind::Video : platform::VideoMemoryKind::System);
    }
    return memory;
}

int CD3DManager::SetViewport(const SRect* rect) {
    if (!device3d_) return 0;
    const SRect r = rect ? *rect : SRect{0, 0, kScreenWidth, kScreenHeight};
    const int width = r.right - r.left, height = r.bottom - r.top;
    // An empty or reversed rectangle is refused and the viewport stays as it was.
    if (width <= 0 || height <= 0) return 0;
    const float aspect = static_cast<float>(height) / static_cast<float>(width);
    // The clip volume is 2 wide and 2 * aspect high around the origin, so a unit is equally long
    // on both axes: 640 by 480 gives aspect 0.75, and both 640 / 2 and 480 / 1.5 are 320 pixels.
    platform::ViewportParams params{r.left, r.top, width,         height, -1.0f,
                                    aspect, 2.0f,  2.0f * aspect, 0.0f,   1.0f};
    return device3d_->Viewport().SetViewport(params) ? 1 : 0;
}

void CD3DManager::ForgetTexture(const void* texture) {
    // Unbinds the texture only if it is the one bound now, so that the device does not keep a
    // pointer to a texture that is going away.
    if (device3d_ && device3d_->IsBound(texture))
        device3d_->SetTexture(0, static_cast<const platform::VideoSurface*>(nullptr));
}

}  // namespace nv7
