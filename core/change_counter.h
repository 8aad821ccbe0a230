#pragma once
// A count of changes to something a cache was worked out from: a cache keeps the count it saw and
// works out again once the count differs. It never reads 0, which a cache may keep for "nothing
// worked out yet".
#include <cstdint>

namespace nv7 {

class CChangeCounter {
public:
    std::uint32_t Get() const { return value_; }
    void Note() {
        // A wrap past the top skips 0.
        if (++value_ == 0) value_ = 1;
    }

private:
    std::uint32_t value_ = 1;
};

}  // namespace nv7
