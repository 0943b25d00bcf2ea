/*
 * Implements the theme base: control fill colours by state, part drawing handed to the subclass,
 * and part information cached per part. A lookup asks the subclass first and the built-in "text"
 * answers second; flushCache replaces the whole cache.
 */
#include "toolkit/drawing/PL2Theme.h"

#include "platform/values/FourCharCode.h"
#include "toolkit/drawing/PL2Control.h"

namespace toolkit {

namespace {

// The answers every theme knows for the part "text".
bool BuiltInPartInfo(const std::string& part, int64_t code, platform::Variant& answer) {
    // Only the part "text" has built-in answers; every other part gives false here.
    if (part != "text") {
        return false;
    }
    switch (code) {
        case platform::FourCharCode("rgfn"):
            answer = "System";
            return true;
        case platform::FourCharCode("smfn"):
            answer = "SmallSystem";
            return true;
        case platform::FourCharCode("rgfz"):
        case platform::FourCharCode("smfz"):
            answer = int64_t{0};
            return true;
        default:
            return false;
    }
}

}  // namespace

PL2Theme::PL2Theme() : mCacheObjectTable(platform::Dictionary::Make()) {}

platform::Color PL2Theme::controlBackgroundColor(int64_t state) const {
    switch (state) {
        case PL2Control::Pressed:
            return Opaque(0xCCCCCC);
        case PL2Control::On:
            return Opaque(0xB3B3B3);
        default:
            return Opaque(0xFAFAFA);
    }
}

bool PL2Theme::drawPart(PL2Graphics& g, const std::string& part, int64_t state,
                        const platform::VariantArray& params) {
    return PerformDrawPart(g, part, state, params);
}

void PL2Theme::flushCache() {
    mCacheObjectTable = platform::Dictionary::Make();
}

platform::Variant PL2Theme::getParam(const platform::VariantArray& params, int64_t index) const {
    // Negative indices are rejected as well, so the size_t cast below never turns a negative index
    // into a huge one.
    if (index < 0 || index >= static_cast<int64_t>(params.size())) {
        return {};
    }
    return params[static_cast<size_t>(index)];
}

bool PL2Theme::getPartInfo(const std::string& part, int64_t code, platform::Variant& value) {
    const platform::Variant known = mCacheObjectTable->Lookup(part, {});
    // A hit needs both the part's dictionary and the code inside it; another code of a known part
    // still goes to the providers.
    if (known.Holds<platform::DictionaryRef>() && known.DictionaryValue()->HasKey(code)) {
        value = known.DictionaryValue()->Value(code);
        return true;
    }
    platform::Variant answer;
    // The subclass is asked first, so its answer wins over the built-in one; when both decline,
    // nothing is cached and value is left unchanged.
    if (!ProvidePartInfo(part, code, answer) && !BuiltInPartInfo(part, code, answer)) {
        return false;
    }
    // The part's dictionary is created on its first answer, and every later answer for that part
    // is stored into it.
    if (!known.Holds<platform::DictionaryRef>()) {
        mCacheObjectTable->Value(part, platform::Dictionary::Make());
    }
    mCacheObjectTable->Value(part).DictionaryValue()->Value(code, answer);
    value = answer;
    return true;
}

platform::Color PL2Theme::standardTextColor(platform::Color background) const {
    // Uses the HSV value: a background of 0xCCCCCC has value 0.8 and gets dark text, while
    // 0x7F7F7F, about 0.5, gets light text.
    return background.ToHSV().Value > 0.7 ? darkTextColor() : lightTextColor();
}

}  // namespace toolkit
