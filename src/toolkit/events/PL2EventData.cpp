#include "toolkit/events/PL2EventData.h"

#include "toolkit/geometry/PL2Decoder.h"
#include "toolkit/geometry/PL2Encoder.h"

namespace toolkit {

std::shared_ptr<platform::Object> PL2EventData::createInstance() {
    return std::make_shared<PL2EventData>();
}

void PL2EventData::addParameter(platform::Dictionary& /*params*/) const {}

void PL2EventData::encodeWithCoder(PL2Encoder& coder) const {
    coder.encodeString(messageDataKey.ToText(), "messagedatakey");
}

void PL2EventData::initWithCoder(PL2Decoder& coder) {
    messageDataKey = coder.decodeString("messagedatakey");
}

}  // namespace toolkit
