#pragma once

#include <memory>

#include "platform/values/Variant.h"

namespace toolkit {

class PL2Object;

// Reads and tests properties of any toolkit object by message (category "pl2o_property"), sent
// with no sender; receivers that know the message answer with result Handled.
class PlinthStandardProperties {
public:
    // The value obj gives for key ('getp'): its reply's entry for key when the reply is a
    // dictionary (fallback when the dictionary lacks key), else the reply itself; fallback when
    // obj does not handle the message. A nil obj raises OutOfBoundsException.
    static platform::Variant PL2ObjectGetProperty(const std::shared_ptr<PL2Object>& obj,
                                                  const platform::Variant& key,
                                                  const platform::Variant& fallback);
    // Whether obj has the properties ('hasp', each key once): true only for a handled message
    // whose reply is the Boolean true. A nil obj raises OutOfBoundsException.
    static bool PL2ObjectHasProperty(const std::shared_ptr<PL2Object>& obj,
                                     const platform::VariantArray& keys);
};

}  // namespace toolkit
