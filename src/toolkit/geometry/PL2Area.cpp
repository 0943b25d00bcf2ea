/*
 * Holds an integer width and height, tests them for emptiness and equality, and orders them by
 * area. The fields are archived under "height" then "width" through a single field table that both
 * encodeWithCoder and initWithCoder walk, so the two stay in step.
 */
#include "toolkit/geometry/PL2Area.h"

#include "platform/values/Text.h"
#include "toolkit/geometry/PL2ArchiveFields.h"
#include "toolkit/geometry/PL2Arithmetic.h"
#include "toolkit/geometry/PL2Decoder.h"
#include "toolkit/geometry/PL2Encoder.h"

namespace toolkit {

std::shared_ptr<platform::Object> PL2Area::createInstance() {
    return std::make_shared<PL2Area>();
}

std::shared_ptr<PL2Area> PL2Area::copy() const {
    return std::make_shared<PL2Area>(mWidth, mHeight);
}

std::string PL2Area::description() const {
    return platform::Text::Format(static_cast<double>(mWidth), "#") + "," +
           platform::Text::Format(static_cast<double>(mHeight), "#");
}

bool PL2Area::empty() const {
    // An area is non-empty only when both sides are strictly positive, so 0x5 and -2x-3 both count
    // as empty.
    return !(mWidth > 0 && mHeight > 0);
}

bool PL2Area::equal(const std::shared_ptr<PL2Area>& other) const {
    return other && other->width() == mWidth && other->height() == mHeight;
}

int64_t PL2Area::Operator_Compare(const std::shared_ptr<PL2Area>& other) const {
    // A null other ranks this area as smaller.
    if (!other) {
        return -1;
    }
    const int64_t mine = PL2Arithmetic::Multiply(mWidth, mHeight);
    // Only the products are compared, so 2x6 and 3x4 compare as 0 (same area) even though equal()
    // says they differ.
    const int64_t theirs = PL2Arithmetic::Multiply(other->width(), other->height());
    if (theirs < mine) {
        return 1;
    }
    return mine < theirs ? -1 : 0;
}

const PL2ArchiveFields<PL2Area>& PL2Area::ArchiveFields() {
    using Fields = PL2ArchiveFields<PL2Area>;
    // Built once on first call; the list order is the archive order, with "height" written and
    // read before "width".
    static const Fields fields{
        Fields::Integer("height", &PL2Area::mHeight),
        Fields::Integer("width", &PL2Area::mWidth),
    };
    return fields;
}

void PL2Area::encodeWithCoder(PL2Encoder& coder) const {
    ArchiveFields().Encode(*this, coder);
}

void PL2Area::initWithCoder(PL2Decoder& coder) {
    ArchiveFields().Decode(*this, coder);
}

}  // namespace toolkit
