#pragma once

#include <memory>
#include <optional>
#include <variant>

#include "platform/values/Variant.h"

namespace platform {

// A variant held without keeping it alive. Objects, dictionaries, arrays and memory blocks are
// held weakly and read as nil once their last owner lets them go; plain values (numbers, text,
// colours, dates) have no owner and stay readable. The slot tells three states apart: absent
// (nothing ever assigned), live, and dead (it yields nothing: its value is gone, or nil was
// assigned).
class WeakSlot {
public:
    // The value, or nil when the slot is absent or dead.
    Variant Value() const;
    void Assign(const Variant& value);

    bool IsAbsent() const { return !mHeld.has_value(); }
    bool IsDead() const { return mHeld.has_value() && Value().IsNil(); }

private:
    using Held = std::variant<std::weak_ptr<Object>, std::weak_ptr<Dictionary>,
                              std::weak_ptr<VariantArray>, std::weak_ptr<MemoryBlock>, Variant>;
    std::optional<Held> mHeld;
};

}  // namespace platform
