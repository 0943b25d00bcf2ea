/*
 * Implements copying, the lock presets and archiving for a pinning's eight Boolean flags. Every
 * preset except lockAllSides goes through lock, which writes the six edge and size flags and
 * clears both centring flags. lockAllSides sets only the four edge flags. Archiving writes the
 * eight flags as Booleans in alphabetical key order through one static field table.
 */
#include "toolkit/geometry/PL2Pinning.h"

#include "platform/values/RuntimeException.h"
#include "toolkit/geometry/PL2ArchiveFields.h"
#include "toolkit/geometry/PL2Decoder.h"
#include "toolkit/geometry/PL2Encoder.h"

namespace toolkit {

std::shared_ptr<platform::Object> PL2Pinning::createInstance() {
    return std::make_shared<PL2Pinning>();
}

std::shared_ptr<PL2Pinning> PL2Pinning::centered() {
    auto pinning = std::make_shared<PL2Pinning>();
    pinning->Center_Horizontal = true;
    pinning->Center_Vertical = true;
    return pinning;
}

std::shared_ptr<PL2Pinning> PL2Pinning::copy() const {
    // The copy constructor takes all eight flags into a new object, so later presets on either
    // pinning leave the other unchanged.
    return std::make_shared<PL2Pinning>(*this);
}

bool PL2Pinning::isLocked() const {
    // The two centring flags count too, so a pinning from centered() reports as locked.
    return Bottom || Center_Horizontal || Center_Vertical || Height || Left || Right || Top ||
           Width;
}

void PL2Pinning::lock(bool bottom, bool height, bool left, bool right, bool top, bool width) {
    Bottom = bottom;
    // Clearing both centring flags here means no preset other than lockAllSides leaves a pinning
    // centred.
    Center_Horizontal = false;
    Center_Vertical = false;
    Height = height;
    Left = left;
    Right = right;
    Top = top;
    Width = width;
}

void PL2Pinning::lockAllSides() {
    // Centring, Width and Height are left alone, so on a pinning from centered() this keeps both
    // centring flags set as well as the four edges.
    Bottom = Left = Right = Top = true;
}
void PL2Pinning::lockBottomLeft() {
    lock(true, false, true, false, false, false);
}
void PL2Pinning::lockBottomRight() {
    lock(true, false, false, true, false, false);
}
void PL2Pinning::lockBottomWidth() {
    // Sets Bottom, Left, Right and Width, and clears Height, Top and both centring flags.
    lock(true, false, true, true, false, true);
}
void PL2Pinning::lockLeftHeight() {
    lock(true, true, true, false, true, false);
}
void PL2Pinning::lockRightHeight() {
    lock(true, false, false, true, true, false);
}
void PL2Pinning::lockTopLeft() {
    lock(false, false, true, false, true, false);
}
void PL2Pinning::lockTopRight() {
    lock(false, false, false, true, true, false);
}
void PL2Pinning::lockTopWidth() {
    lock(false, false, true, true, true, true);
}

void PL2Pinning::setPinningWithPinning(const std::shared_ptr<PL2Pinning>& other) {
    if (!other) {
        throw platform::NilObjectException();
    }
    // Nothing is written until other has passed the nil check, so a nil argument leaves every flag
    // as it was.
    Bottom = other->Bottom;
    Center_Horizontal = other->Center_Horizontal;
    Center_Vertical = other->Center_Vertical;
    Height = other->Height;
    Left = other->Left;
    Right = other->Right;
    Top = other->Top;
    Width = other->Width;
}

const PL2ArchiveFields<PL2Pinning>& PL2Pinning::ArchiveFields() {
    using Fields = PL2ArchiveFields<PL2Pinning>;
    // The table's order is the archive order, and reading follows the same order. Reordering the
    // entries or renaming a key changes which stored value lands in which flag.
    static const Fields fields{
        Fields::Boolean("bottom", &PL2Pinning::Bottom),
        Fields::Boolean("center_horizontal", &PL2Pinning::Center_Horizontal),
        Fields::Boolean("center_vertical", &PL2Pinning::Center_Vertical),
        Fields::Boolean("height", &PL2Pinning::Height),
        Fields::Boolean("left", &PL2Pinning::Left),
        Fields::Boolean("right", &PL2Pinning::Right),
        Fields::Boolean("top", &PL2Pinning::Top),
        Fields::Boolean("width", &PL2Pinning::Width),
    };
    return fields;
}

void PL2Pinning::encodeWithCoder(PL2Encoder& coder) const {
    ArchiveFields().Encode(*this, coder);
}

void PL2Pinning::initWithCoder(PL2Decoder& coder) {
    // Each flag is stored as soon as it is read, so a failure partway leaves the flags read before
    // it changed.
    ArchiveFields().Decode(*this, coder);
}

}  // namespace toolkit
