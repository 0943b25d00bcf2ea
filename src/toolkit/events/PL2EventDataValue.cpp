#include "toolkit/events/PL2EventDataValue.h"

#include "toolkit/geometry/PL2Decoder.h"
#include "toolkit/geometry/PL2Encoder.h"

namespace toolkit {

std::shared_ptr<platform::Object> PL2EventDataValue::createInstance() {
    return std::make_shared<PL2EventDataValue>();
}

void PL2EventDataValue::addParameter(platform::Dictionary& params) const {
    params.Value(messageDataKey, value);
}

void PL2EventDataValue::encodeWithCoder(PL2Encoder& coder) const {
    coder.encodeObject(value, "value", true);
}

void PL2EventDataValue::initWithCoder(PL2Decoder& coder) {
    value = coder.decodeObject("value");
}

}  // namespace toolkit
