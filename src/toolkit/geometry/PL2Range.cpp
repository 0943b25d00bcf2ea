/*
 * Creates, copies and archives PL2Range. Both integer fields go through one shared field table, so
 * encodeWithCoder and initWithCoder use the same keys in the same order.
 */
#include "toolkit/geometry/PL2Range.h"

#include "toolkit/geometry/PL2ArchiveFields.h"
#include "toolkit/geometry/PL2Decoder.h"
#include "toolkit/geometry/PL2Encoder.h"

namespace toolkit {

std::shared_ptr<platform::Object> PL2Range::createInstance() {
    return std::make_shared<PL2Range>();
}

std::shared_ptr<PL2Range> PL2Range::copy() const {
    // The two-argument constructor takes the first index before the count, which is the reverse of
    // the field order.
    return std::make_shared<PL2Range>(position, length);
}

const PL2ArchiveFields<PL2Range>& PL2Range::ArchiveFields() {
    using Fields = PL2ArchiveFields<PL2Range>;
    static const Fields fields{
        Fields::Integer("length", &PL2Range::length),
        Fields::Integer("position", &PL2Range::position),
    };
    return fields;
}

void PL2Range::encodeWithCoder(PL2Encoder& coder) const {
    ArchiveFields().Encode(*this, coder);
}

void PL2Range::initWithCoder(PL2Decoder& coder) {
    ArchiveFields().Decode(*this, coder);
}

}  // namespace toolkit
