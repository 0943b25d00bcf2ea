/*
 * Builds plain event-data items and archives their one field, the message data key, through a
 * static field table. The specifier reuses that table through BaseFields; the value item does not.
 */
#include "toolkit/events/PL2EventData.h"

#include "toolkit/geometry/PL2ArchiveFields.h"
#include "toolkit/geometry/PL2Decoder.h"
#include "toolkit/geometry/PL2Encoder.h"

namespace toolkit {

std::shared_ptr<platform::Object> PL2EventData::createInstance() {
    return std::make_shared<PL2EventData>();
}

// A plain item contributes nothing, and params stays as it is.
void PL2EventData::addParameter(platform::Dictionary& /*params*/) const {}

const PL2ArchiveFields<PL2EventData>& PL2EventData::ArchiveFields() {
    using Fields = PL2ArchiveFields<PL2EventData>;
    // Built once, on the first call, and shared by encoding and decoding.
    static const Fields fields{
        Fields::String(
            "messagedatakey", [](const PL2EventData& data) { return data.messageDataKey.ToText(); },
            [](PL2EventData& data, const std::string& read) { data.messageDataKey = read; }),
    };
    return fields;
}

void PL2EventData::encodeWithCoder(PL2Encoder& coder) const {
    ArchiveFields().Encode(*this, coder);
}

void PL2EventData::initWithCoder(PL2Decoder& coder) {
    ArchiveFields().Decode(*this, coder);
}

}  // namespace toolkit
