/*
 * Makes PL2TagRect archivable: encodeWithCoder and initWithCoder both run one static field list,
 * the base PL2Rect fields and then "tag", so writing and reading take the same keys in the same
 * order.
 */
#include "toolkit/geometry/PL2TagRect.h"

#include "toolkit/geometry/PL2ArchiveFields.h"
#include "toolkit/geometry/PL2Decoder.h"
#include "toolkit/geometry/PL2Encoder.h"

namespace toolkit {

std::shared_ptr<platform::Object> PL2TagRect::createInstance() {
    return std::make_shared<PL2TagRect>();
}

const PL2ArchiveFields<PL2TagRect>& PL2TagRect::ArchiveFields() {
    using Fields = PL2ArchiveFields<PL2TagRect>;
    // Built once, on first use, and shared by every encode and decode after that.
    static const Fields fields{
        Fields::BaseFields<PL2Rect>(),
        Fields::Object("tag", false, &PL2TagRect::tag),
    };
    return fields;
}

void PL2TagRect::encodeWithCoder(PL2Encoder& coder) const {
    ArchiveFields().Encode(*this, coder);
}

void PL2TagRect::initWithCoder(PL2Decoder& coder) {
    ArchiveFields().Decode(*this, coder);
}

}  // namespace toolkit
