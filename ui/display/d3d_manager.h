#pragma once
// The 3-D layer of the display, between the buffers (CDDrawManager) and the sprite screens
// (CDisplayManager): the choice of a 3-D device from the platform's offer with the fallback
// chain of the software devices, the choice of a texture pixel format, texture memory, the
// viewport, the material and the fixed render states.
//
// The platform offers one software device, described as software, so the chain takes it as the
// MMX device (mode 1, Gouraud); with the "3dOnlyEmulation" setting the devices are not
// enumerated and the chain starts at the MMX device at once. Textures are then always in system
// memory and the device draws straight from them.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/device3d.h"
#include "platform/indexed_surface.h"
#include "ui/display/ddraw_manager.h"
#include "ui/display/pixel_information.h"

namespace nv7 {

// One device the enumeration reported.
class CD3DDeviceData {
public:
    virtual ~CD3DDeviceData() = default;

    int usable = 0;
    int hardware = 0;
    platform::DeviceGuid guid;
    platform::DeviceDescription description;  // the hardware part when it has a colour model
    std::string descriptionText;
    std::string name;
    CD3DDeviceData* next = nullptr;
};

// Device modes.
inline constexpr int kDeviceHardware = 0;
inline constexpr int kDeviceMmx = 1;
inline constexpr int kDeviceRamp = 2;
inline constexpr int kDeviceRgb = 3;
inline constexpr int kDeviceNone = 5;

// The choice of a texture format among a device's formats: the wanted depth is 8 with
// `expect8Bit`, else the display's. Alpha formats are skipped; a palettised 8-bit format is exact
// with `expect8Bit` and acceptable otherwise; other formats of 8 bits or fewer are rejected;
// another format must not lie below the wanted depth or further above it than the one kept,
// and is exact without `expect8Bit` when its masks are the display's, acceptable when the red
// masks of both have bit 0 set, or the blue masks do and the kept format's red mask does not
// share bit 0 with the display's. A format that is not rejected becomes the kept one when
// `canCreate` allows its textures; an exact one ends the search. The index kept, or -1.
int ChooseTextureFormat(std::span<const platform::TextureFormat> formats,
                        const SPixelFormat& display, bool expect8Bit,
                        const std::function<bool(const platform::TextureFormat&)>& canCreate);

// Memory for a texture surface: indexed for a palettised format, 5-6-5 otherwise.
struct STextureMemory {
    std::unique_ptr<platform::VideoSurface> pixels16;
    std::unique_ptr<platform::IndexedSurface> pixels8;
    explicit operator bool() const { return pixels16 || pixels8; }
};

class CD3DManager : public CDDrawManager {
public:
    CD3DManager();
    ~CD3DManager() override;

    // The buffers, then the device, its texture format, viewport, material and render states.
    // 0 after a failure (no device at all says so in a message box).
    int Initialize(platform::FrameSink* window, bool fullScreen) override;
    void Release() override;
    int IsInitialized() const override { return d3dStarted_; }

    // A texture of the size in the chosen format: in video memory only on a hardware device
    // when asked; none on failure.
    STextureMemory CreateTexture(SSize size, bool videoMemory);
    // The device's viewport over the rectangle (none: the whole screen), its clip volume x -1 to
    // 1 and y h / w to -h / w. 1 on success.
    int SetViewport(const SRect* rect);

    platform::Device3D* GetDevice3D() const { return device3d_.get(); }
    platform::Viewport3D* GetViewport3D() const {
        return device3d_ ? &device3d_->Viewport() : nullptr;
    }
    int GetDeviceMode() const { return deviceMode_; }
    int IsMonoColorModel() const { return mono_; }
    // Whether the device shades Gouraud (screens draw shaded solid sprites only then).
    int IsGouraudCapable() const { return gouraud_; }
    const CD3DDeviceData* GetDeviceList() const {
        return devices_.empty() ? nullptr : devices_.front().get();
    }
    const platform::TextureFormat& GetTextureFormat() const { return textureFormat_; }
    const CPixelInformation& GetTexturePixelInformation() const { return texturePixelInfo_; }
    bool IsTextureIndexed() const {
        return (textureFormat_.flags & platform::kFormatPaletteIndexed8) != 0;
    }
    // The device draws from the system-memory picture itself (every device but a hardware one).
    bool UsesSystemMemoryTextures() const { return deviceMode_ != kDeviceHardware; }
    // A texture about to go away is unbound first.
    void ForgetTexture(const void* texture);

private:
    // Reports the texture format for a device, or -1.
    int ChooseFormatFor(const platform::Device3D& device, bool hardware);
    bool CreateTextureTest(const platform::TextureFormat& format, bool videoMemory);
    void SetRenderStates();
    void DeleteDeviceList();

    int d3dStarted_ = 0;
    std::vector<std::unique_ptr<CD3DDeviceData>> devices_;  // linked in this order
    const CD3DDeviceData* chosen_ = nullptr;
    int deviceMode_ = kDeviceNone;
    int mono_ = 0;
    int gouraud_ = 0;
    std::unique_ptr<platform::Device3D> device3d_;
    platform::TextureFormat textureFormat_;
    CPixelInformation texturePixelInfo_;
};

// The one display object, as its 3-D layer.
CD3DManager& GetD3DManager();

}  // namespace nv7
