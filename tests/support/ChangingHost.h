// A fake host for the tests of a press whose image may change while the
// tool runs: two 8 x 8 colour images (handles 7 and 8), the active one's
// handle, the commands heard, and what to arrange once the press has looked
// at the image (each test makes the change come while the tool runs: posted
// work natively, a timer under Wine).
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "base/HostCallback.h"

namespace kv::test {

constexpr int32_t kChangingSide = 8;

struct FakeImage {
    intptr_t handle;
    int32_t width = kChangingSide;
    int32_t height = kChangingSide;
    std::vector<float> planes[3];

    // Each plane filled: value, value + 1, value + 2.
    FakeImage(intptr_t h, float value) : handle(h)
    {
        for (int p = 0; p < 3; ++p)
            planes[p].assign(kChangingSide * kChangingSide, value + static_cast<float>(p));
    }
    bool Holds(float value) const
    {
        for (int p = 0; p < 3; ++p)
            for (float v : planes[p])
                if (v != value + static_cast<float>(p))
                    return false;
        return true;
    }
};

struct ChangingHost {
    FakeImage a{7, 20000.0f};
    FakeImage b{8, 30000.0f};
    intptr_t active = 7; // 0: no image open
    std::vector<int> commands;
    // Called once, when the press has asked for the third plane.
    std::function<void()> afterFirstLook;

    FakeImage* ByHandle(intptr_t handle)
    {
        return handle == a.handle ? &a : handle == b.handle ? &b : nullptr;
    }

    intptr_t Answer(uint8_t command, intptr_t value, void* data, intptr_t param)
    {
        commands.push_back(command);
        FakeImage* image = ByHandle(value);
        switch (command) {
        case HC_GET_ACTIVE_IMAGE:
            return active;
        case HC_GET_IMAGE_SIZE:
            if (image) {
                *static_cast<int32_t*>(data) = image->width;
                *reinterpret_cast<int32_t*>(param) = image->height;
            }
            return 1;
        case HC_GET_PLANE:
            *static_cast<float**>(data) = image ? image->planes[param == 0 ? 0 : param - 1].data() : nullptr;
            if (param == PLANE_THIRD && afterFirstLook)
                std::exchange(afterFirstLook, nullptr)();
            return 1;
        default:
            return 1;
        }
    }
};

} // namespace kv::test
