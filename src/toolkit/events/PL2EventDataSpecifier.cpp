#include "toolkit/events/PL2EventDataSpecifier.h"

#include "toolkit/geometry/PL2Decoder.h"
#include "toolkit/geometry/PL2Encoder.h"
#include "toolkit/messaging/PlinthStandardProperties.h"

namespace toolkit {

std::shared_ptr<platform::Object> PL2EventDataSpecifier::createInstance() {
    return std::make_shared<PL2EventDataSpecifier>();
}

void PL2EventDataSpecifier::addParameter(platform::Dictionary& params) const {
    const std::shared_ptr<PL2Object> object = target();
    if (!object || !PlinthStandardProperties::PL2ObjectHasProperty(object, {propertyKey})) {
        return;
    }
    params.Value(messageDataKey.IsNil() ? propertyKey : messageDataKey,
                 PlinthStandardProperties::PL2ObjectGetProperty(object, propertyKey, {}));
}

void PL2EventDataSpecifier::encodeWithCoder(PL2Encoder& coder) const {
    PL2EventData::encodeWithCoder(coder);
    coder.encodeString(propertyKey.ToText(), "propertykey");
    coder.encodeObject(target(), "target", true);
}

void PL2EventDataSpecifier::initWithCoder(PL2Decoder& coder) {
    PL2EventData::initWithCoder(coder);
    propertyKey = coder.decodeString("propertykey");
    target(coder.decodeObject("target").ObjectAs<PL2Object>());
}

}  // namespace toolkit
