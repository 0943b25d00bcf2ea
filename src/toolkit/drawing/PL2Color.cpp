/*
 * Converts between the toolkit's four-float colour and the platform colour, and archives the
 * channels as text. colorWithColor divides each byte by 255 and turns the platform's transparency
 * byte into an opacity. colorValue scales each channel back, then rounds and clamps it, so a byte
 * survives the round trip. One static field table is walked by both encodeWithCoder and
 * initWithCoder, so writing and reading share the same keys and the same order.
 */
#include "toolkit/drawing/PL2Color.h"

#include <algorithm>
#include <cmath>

#include "platform/values/Text.h"
#include "toolkit/geometry/PL2ArchiveFields.h"
#include "toolkit/geometry/PL2Decoder.h"
#include "toolkit/geometry/PL2Encoder.h"

namespace toolkit {

namespace {

// Narrowed to single precision. For example, byte 128 gives about 0.50196.
float Quotient(double byte) {
    return static_cast<float>(byte / 255.0);
}

// The nearest byte to channel x 255; the single-precision quotient lies a hair off the exact
// value, so truncating would lose one step.
uint8_t Byte(double scaled) {
    // The clamp keeps out-of-range channels from wrapping in the cast. Channel 1.2 scales to 306
    // and is held at 255; -0.1 is held at 0.
    return static_cast<uint8_t>(std::clamp(std::round(scaled), 0.0, 255.0));
}

// channel x 255. A channel that is not a number counts as 0, as one read from an archive whose
// text is no number does: black, and transparent when it is the alpha.
double Scaled(float channel) {
    return std::isnan(channel) ? 0.0 : static_cast<double>(channel) * 255.0;
}

// Three decimals keep the text within a thousandth of the channel, under a third of a byte step
// once scaled. For example, 7/255 ≈ 0.02745 is written "0.027", and 0.027 × 255 = 6.885 still
// rounds back to 7.
std::string ChannelText(float channel) {
    return platform::Text::Format(static_cast<double>(channel), "#0.0##");
}

float ChannelFromText(const std::string& text) {
    return static_cast<float>(platform::Text::Val(text));
}

}  // namespace

std::shared_ptr<platform::Object> PL2Color::createInstance() {
    return std::make_shared<PL2Color>();
}

std::shared_ptr<PL2Color> PL2Color::colorWithColor(platform::Color c) {
    // Alpha is inverted. Platform byte 0 gives (255 - 0) / 255 = 1, which is opaque here.
    return std::make_shared<PL2Color>(Quotient(c.Red), Quotient(c.Green), Quotient(c.Blue),
                                      Quotient(255.0 - c.Alpha));
}

std::shared_ptr<PL2Color> PL2Color::blackColor() {
    return colorWithColor(platform::Color::FromValue(0x000000));
}

std::shared_ptr<PL2Color> PL2Color::clearColor() {
    return colorWithColor(platform::Color::FromValue(0xFF000000));
}

std::shared_ptr<PL2Color> PL2Color::whiteColor() {
    return colorWithColor(platform::Color::FromValue(0xFFFFFF));
}

platform::Color PL2Color::colorValue() const {
    // Alpha 1 gives byte 255 - 255 = 0. Alpha 0.5 gives 255 - 127.5 = 127.5, which rounds to 128.
    return platform::Color::RGB(Byte(Scaled(red)), Byte(Scaled(green)), Byte(Scaled(blue)),
                                Byte(255.0 - Scaled(alpha)));
}

std::shared_ptr<PL2Color> PL2Color::withAlpha(float a) const {
    return std::make_shared<PL2Color>(red, green, blue, a);
}

const PL2ArchiveFields<PL2Color>& PL2Color::ArchiveFields() {
    using Fields = PL2ArchiveFields<PL2Color>;
    // A function-local static, built once on first use. The entries' order is the archive order.
    static const Fields fields{
        Fields::String(
            "alpha", [](const PL2Color& c) { return ChannelText(c.alpha); },
            [](PL2Color& c, const std::string& read) { c.alpha = ChannelFromText(read); }),
        Fields::String(
            "blue", [](const PL2Color& c) { return ChannelText(c.blue); },
            [](PL2Color& c, const std::string& read) { c.blue = ChannelFromText(read); }),
        Fields::String(
            "green", [](const PL2Color& c) { return ChannelText(c.green); },
            [](PL2Color& c, const std::string& read) { c.green = ChannelFromText(read); }),
        Fields::String(
            "red", [](const PL2Color& c) { return ChannelText(c.red); },
            [](PL2Color& c, const std::string& read) { c.red = ChannelFromText(read); }),
    };
    return fields;
}

void PL2Color::encodeWithCoder(PL2Encoder& coder) const {
    ArchiveFields().Encode(*this, coder);
}

void PL2Color::initWithCoder(PL2Decoder& coder) {
    ArchiveFields().Decode(*this, coder);
}

}  // namespace toolkit
