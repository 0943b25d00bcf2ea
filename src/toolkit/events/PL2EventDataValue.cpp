/*
 * Adds a fixed value under the item's key, and archives only that value.
 */
#include "toolkit/events/PL2EventDataValue.h"

#include "toolkit/geometry/PL2ArchiveFields.h"
#include "toolkit/geometry/PL2Decoder.h"
#include "toolkit/geometry/PL2Encoder.h"

namespace toolkit {

std::shared_ptr<platform::Object> PL2EventDataValue::createInstance() {
    return std::make_shared<PL2EventDataValue>();
}

void PL2EventDataValue::addParameter(platform::Dictionary& params) const {
    // Unlike the specifier, this has no fallback key: a nil messageDataKey is used as the key as
    // it stands, and a nil value is stored too.
    params.Value(messageDataKey, value);
}

const PL2ArchiveFields<PL2EventDataValue>& PL2EventDataValue::ArchiveFields() {
    using Fields = PL2ArchiveFields<PL2EventDataValue>;
    static const Fields fields{
        Fields::Object("value", true, &PL2EventDataValue::value),
    };
    return fields;
}

void PL2EventDataValue::encodeWithCoder(PL2Encoder& coder) const {
    ArchiveFields().Encode(*this, coder);
}

void PL2EventDataValue::initWithCoder(PL2Decoder& coder) {
    ArchiveFields().Decode(*this, coder);
}

}  // namespace toolkit
