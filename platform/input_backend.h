#pragma once
// Inside the platform layer: what the real and the headless input each provide.

#include <memory>

#include "platform/input.h"

namespace nv7::platform::detail {

class InputBackend {
public:
    virtual ~InputBackend() = default;
    virtual bool Open(bool fullScreen) = 0;
    virtual void Close() = 0;
    virtual void SetAcquired(bool acquired) = 0;
    virtual bool IsAcquired() const = 0;
    virtual KeyReading ReadKey(Key key) = 0;
    virtual MouseReading ReadMouse() = 0;
    virtual int WheelGranularity() = 0;
    virtual bool ButtonsSwapped() = 0;
    virtual bool OpenController() = 0;
    virtual void CloseController() = 0;
    virtual bool ReadController(ControllerReading& reading) = 0;
};

std::unique_ptr<InputBackend> MakeSdlInputBackend();

}  // namespace nv7::platform::detail
