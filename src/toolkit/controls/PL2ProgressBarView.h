#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/values/Color.h"
#include "toolkit/views/PL2View.h"

namespace toolkit {

template <typename Owner>
class PL2ArchiveFields;
template <typename Owner>
class PL2PropertyFields;

// A horizontal progress bar: value against maximum as a gradient bar over a darker track, in a
// black one-pixel frame. With allowOverMax, what value has beyond maximum shows at the right-hand
// end in overColor, and the value colour takes maximum / value of the width. It only displays.
// Property keys: "int" (value), "over_max", "max", "empty_color", "over_color", "value_color".
//
// Any numbers are accepted. A positive value against a maximum of 0 or less fills the bar: in the
// value colour, or with allowOverMax in the over colour. Fill lengths are held within the bar.
class PL2ProgressBarView : public PL2View {
public:
    static std::shared_ptr<platform::Object> createInstance();

    // Plain values: assigning one requests no redraw.
    bool allowOverMax = false;
    platform::Color emptyColor = platform::Color::FromValue(0x313131);
    int64_t maximum = 100;
    platform::Color overColor = platform::Color::FromValue(0xFF0000);
    int64_t value = 0;
    platform::Color valueColor = platform::Color::FromValue(0x39B449);

    // Where the fills lie along a bar of that width: the value fill from 0, and the over fill
    // after it (0 wide when there is none).
    struct Fills {
        int64_t valueWidth;
        int64_t overWidth;
    };
    // Nothing for a value of 0 or less.
    std::optional<Fills> fillsForWidth(int64_t barWidth) const;

    // The view's keys, then "allowovermax", "emptycolor", "maximum", "overcolor", "value",
    // "valuecolor".
    void encodeWithCoder(PL2Encoder& coder) const override;
    void initWithCoder(PL2Decoder& coder) override;
    std::string typeNameForCoder() const override { return "PL2ProgressBarView"; }

protected:
    // The whole bar, whatever the area. True.
    bool Event_PaintRect(PL2Graphics& g, const std::shared_ptr<PL2Rect>& area) override;
    // False at the first text key that is not one of the six; keys that are not text pass.
    bool Event_PropertyCheck(const platform::VariantArray& keys) override;
    // Stores each key's value under it; false at the first key, text or not, that is not one of
    // the six, what came before staying in result.
    bool Event_PropertyGet(const platform::VariantArray& keys,
                           const platform::DictionaryRef& result) override;
    // Applies every known key, then queues a redraw; false when some other key came.
    bool Event_PropertySet(const platform::DictionaryRef& values) override;

private:
    // The archived fields, in archive order: what encodeWithCoder writes and initWithCoder reads.
    static const PL2ArchiveFields<PL2ProgressBarView>& ArchiveFields();
    // The keys of its property messages, beyond the view's own: what Event_PropertyCheck,
    // Event_PropertyGet and Event_PropertySet walk.
    static const PL2PropertyFields<PL2ProgressBarView>& PropertyFields();
};

}  // namespace toolkit
