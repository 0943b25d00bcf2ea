#pragma once

#include <functional>
#include <string>

#include "platform/values/Color.h"
#include "platform/values/Dictionary.h"
#include "platform/values/Variant.h"

namespace toolkit {

// The two property keys that the toolkit's labels answer, "text" (a string) and "color" (a
// colour), walked in the order of the keys a message brings. Any other key, or a key that is not
// a string, is not a label's.
class PL2LabelProperties {
public:
    // Whether every key is "text" or "color".
    static bool Check(const platform::VariantArray& keys);
    // Stores text or color under each key, in order; false at the first other key, what was
    // stored before it kept.
    static bool Get(const platform::VariantArray& keys, const platform::DictionaryRef& result,
                    const std::string& text, platform::Color color);
    // Hands the string form of each "text" value to setText and the colour of each "color" value
    // to setColor, in the dictionary's order, passing over every other key. A value that does
    // not convert raises, and what was applied before it stays.
    static void Set(const platform::DictionaryRef& values,
                    const std::function<void(const std::string&)>& setText,
                    const std::function<void(platform::Color)>& setColor);
};

}  // namespace toolkit
