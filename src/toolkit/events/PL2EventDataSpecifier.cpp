/*
 * Adds the value that a property of the target has when the event fires, and archives the base
 * key, the property key and the target reference, in that order.
 */
#include "toolkit/events/PL2EventDataSpecifier.h"

#include "toolkit/geometry/PL2ArchiveFields.h"
#include "toolkit/geometry/PL2Decoder.h"
#include "toolkit/geometry/PL2Encoder.h"
#include "toolkit/messaging/PlinthStandardProperties.h"

namespace toolkit {

std::shared_ptr<platform::Object> PL2EventDataSpecifier::createInstance() {
    return std::make_shared<PL2EventDataSpecifier>();
}

void PL2EventDataSpecifier::addParameter(platform::Dictionary& params) const {
    const std::shared_ptr<PL2Object> object = target();
    // A missing target or property leaves params untouched, so no key is added for this item.
    if (!object || !PlinthStandardProperties::PL2ObjectHasProperty(object, {propertyKey})) {
        return;
    }
    // Example: propertyKey "Text" with a nil messageDataKey stores the read under "Text"; with
    // messageDataKey 'valu' the same read goes under 'valu'.
    params.Value(messageDataKey.IsNil() ? propertyKey : messageDataKey,
                 PlinthStandardProperties::PL2ObjectGetProperty(object, propertyKey, {}));
}

const PL2ArchiveFields<PL2EventDataSpecifier>& PL2EventDataSpecifier::ArchiveFields() {
    using Fields = PL2ArchiveFields<PL2EventDataSpecifier>;
    // BaseFields comes first, so messagedatakey is written and read before propertykey and target.
    static const Fields fields{
        Fields::BaseFields<PL2EventData>(),
        Fields::String(
            "propertykey",
            [](const PL2EventDataSpecifier& data) { return data.propertyKey.ToText(); },
            [](PL2EventDataSpecifier& data, const std::string& read) { data.propertyKey = read; }),
        Fields::Object(
            "target", true, [](const PL2EventDataSpecifier& data) { return data.target(); },
            [](PL2EventDataSpecifier& data, const platform::Variant& read) {
                data.target(read.ObjectAs<PL2Object>());
            }),
    };
    return fields;
}

void PL2EventDataSpecifier::encodeWithCoder(PL2Encoder& coder) const {
    ArchiveFields().Encode(*this, coder);
}

void PL2EventDataSpecifier::initWithCoder(PL2Decoder& coder) {
    ArchiveFields().Decode(*this, coder);
}

}  // namespace toolkit
