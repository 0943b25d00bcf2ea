#include "platform/values/WeakSlot.h"

// Complete, so that the value made of a held dictionary is told from one made of an object.
#include "platform/values/Dictionary.h"

namespace platform {

Variant WeakSlot::Value() const {
    if (!mHeld) {
        return {};
    }
    return std::visit(
        [](const auto& held) -> Variant {
            if constexpr (std::is_same_v<std::decay_t<decltype(held)>, Variant>) {
                return held;
            } else {
                return Variant(held.lock());
            }
        },
        *mHeld);
}

void WeakSlot::Assign(const Variant& value) {
    const Variant::Storage& stored = value.Value();
    if (const auto* object = std::get_if<std::shared_ptr<Object>>(&stored)) {
        mHeld = std::weak_ptr<Object>(*object);
    } else if (const auto* dictionary = std::get_if<DictionaryRef>(&stored)) {
        mHeld = std::weak_ptr<Dictionary>(*dictionary);
    } else if (const auto* array = std::get_if<VariantArrayRef>(&stored)) {
        mHeld = std::weak_ptr<VariantArray>(*array);
    } else if (const auto* block = std::get_if<MemoryBlockRef>(&stored)) {
        mHeld = std::weak_ptr<MemoryBlock>(*block);
    } else if (value.IsNil()) {
        // A weak reference to nothing: dead from the start.
        mHeld = std::weak_ptr<Object>();
    } else {
        mHeld = value;
    }
}

}  // namespace platform
