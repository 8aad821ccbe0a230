#pragma once
// A part of the save body that lies above the world (the event engine's state): saved after
// the world's fields and loaded after them.

#include <functional>

namespace nv7 {

class CObject;
class CSaveDataFile;

class SavedState {
public:
    virtual ~SavedState() = default;
    virtual void SaveState(CSaveDataFile& file) = 0;
    virtual void LoadState(CSaveDataFile& file) = 0;
    // Called before a load changes anything: remembers the running state and returns what puts
    // it back when the load is refused.
    virtual std::function<void()> KeepForRestore() = 0;
    // The saved record that stands for this state in object references (class 16); none when
    // it has none.
    virtual CObject* GetRecord() { return nullptr; }
};

}  // namespace nv7
