#pragma once

#include <cstdint>
#include <string>

#include "platform/values/Color.h"
#include "platform/values/Dictionary.h"
#include "platform/values/Object.h"
#include "platform/values/Variant.h"

namespace toolkit {

class PL2Graphics;

// The base of the toolkit's looks. It draws named control parts by handing each request to its
// subclass (PerformDrawPart), answers named part information from its subclass
// (ProvidePartInfo) or its built-in defaults, keeping every answer found, and carries a fixed
// palette that views read directly. Part names compare exactly; the toolkit writes them in lower
// case ("push_button", "text").
class PL2Theme : public platform::Object {
public:
    PL2Theme();

    // The palette: opaque colours, the same for every theme.
    static constexpr platform::Color contentAreaBackgroundColor() { return Opaque(0xF8F8F8); }
    static constexpr platform::Color darkTextColor() { return Opaque(0x191919); }
    // Not quite white.
    static constexpr platform::Color lightTextColor() { return Opaque(0xFFFEFE); }
    static constexpr platform::Color panelSeparatorColor() { return Opaque(0x7F7F7F); }
    static constexpr platform::Color primaryBarColor() { return Opaque(0xF0F0F0); }
    static constexpr platform::Color primaryPanelColor() { return Opaque(0xF0F0F0); }
    static constexpr platform::Color secondaryBarColor() { return Opaque(0xEBEBF0); }

    // The fill of a control in state (PL2Control::State): pressed 0xCCCCCC, on 0xB3B3B3, every
    // other state 0xFAFAFA.
    virtual platform::Color controlBackgroundColor(int64_t state) const;
    // Draws part into g through PerformDrawPart: true when the subclass drew it.
    virtual bool drawPart(PL2Graphics& g, const std::string& part, int64_t state,
                          const platform::VariantArray& params);
    // Forgets every part information answer, so the next lookups ask the subclass again.
    virtual void flushCache();
    // params' element at index, nil past the end (or before the start).
    virtual platform::Variant getParam(const platform::VariantArray& params, int64_t index) const;
    // The information code (a four-character code such as 'rgfn') of part: from what was found
    // before, else from ProvidePartInfo, else from the built-in answers of the part "text"
    // (regular and small font name and size: "System", 0, "SmallSystem", 0). True with the answer
    // in value, which is then kept; false leaves value alone.
    virtual bool getPartInfo(const std::string& part, int64_t code, platform::Variant& value);
    // Dark text on a background brighter than 0.7 (its largest channel / 255), else light.
    virtual platform::Color standardTextColor(platform::Color background) const;

protected:
    // Raised by drawPart: true when the subclass drew part. The base draws nothing.
    virtual bool PerformDrawPart(PL2Graphics& /*g*/, const std::string& /*part*/, int64_t /*state*/,
                                 const platform::VariantArray& /*params*/) {
        return false;
    }
    // Raised by getPartInfo for what is not kept yet: true when the subclass put its answer in
    // answer (nil when raised).
    virtual bool ProvidePartInfo(const std::string& /*part*/, int64_t /*code*/,
                                 platform::Variant& /*answer*/) {
        return false;
    }

private:
    static constexpr platform::Color Opaque(uint32_t rgb) {
        return platform::Color::FromValue(rgb);
    }

    // The answers found, by part name, then by information code.
    platform::DictionaryRef mCacheObjectTable;
};

}  // namespace toolkit
