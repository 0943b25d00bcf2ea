#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace toolkit {

class PL2TagRect;

// What the default theme reads of a scroll bar besides the view itself. The scroll bar
// implements it.
class PL2ScrollbarPart {
public:
    virtual ~PL2ScrollbarPart() = default;

    // 0 vertical, 1 horizontal.
    virtual int64_t orientation() const = 0;
    // The bar's hot spots in drawing order, tagged "track", "decrement", "increment" and
    // "thumb".
    virtual std::vector<std::shared_ptr<PL2TagRect>> hotSpots() const = 0;
};

}  // namespace toolkit
