#pragma once

#include <memory>
#include <string>

#include "platform/values/Color.h"
#include "platform/values/Object.h"
#include "toolkit/geometry/PL2Coding.h"

namespace toolkit {

template <typename Owner>
class PL2ArchiveFields;

// A colour with four single-precision channels from 0 to 1, alpha 1 being opaque (where the
// platform's colour byte says 0). Channels are public and never range-checked. Every operation
// that answers a colour answers a new object.
class PL2Color : public platform::Object, public PL2Coding {
public:
    // Transparent black: every channel 0.
    PL2Color() = default;
    PL2Color(float redChannel, float greenChannel, float blueChannel, float alphaChannel)
        : alpha(alphaChannel), blue(blueChannel), green(greenChannel), red(redChannel) {}

    static std::shared_ptr<platform::Object> createInstance();
    // Each byte / 255; alpha (255 - alpha byte) / 255.
    static std::shared_ptr<PL2Color> colorWithColor(platform::Color c);
    // (0, 0, 0, 1).
    static std::shared_ptr<PL2Color> blackColor();
    // (0, 0, 0, 0): transparent black.
    static std::shared_ptr<PL2Color> clearColor();
    // (1, 1, 1, 1).
    static std::shared_ptr<PL2Color> whiteColor();

    float alpha = 0;
    float blue = 0;
    float green = 0;
    float red = 0;

    // The platform colour: each channel x 255 rounded to the nearest byte and held within 0 to
    // 255, alpha turned into the platform's transparency byte, so that every byte of every
    // channel comes back from colorWithColor unchanged. A channel that is not a number counts
    // as 0.
    platform::Color colorValue() const;
    // This colour's red, green and blue with alpha a, unchecked.
    std::shared_ptr<PL2Color> withAlpha(float a) const;

    // Keys "alpha", "blue", "green", "red", each the channel as text of at most three decimals
    // ("1.0", "0.5", "0.027"); a text that does not start with a number reads as 0.
    void encodeWithCoder(PL2Encoder& coder) const override;
    void initWithCoder(PL2Decoder& coder) override;
    std::string typeNameForCoder() const override { return "PL2Color"; }

private:
    // The archived fields, in archive order: what encodeWithCoder writes and initWithCoder reads.
    static const PL2ArchiveFields<PL2Color>& ArchiveFields();
};

}  // namespace toolkit
