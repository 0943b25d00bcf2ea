/*
 * Creates bindings for the class registry and empties them when their table drops them. It
 * archives the category, the data items, the selector and the target through a static field table,
 * in that order.
 */
#include "toolkit/events/PL2EventHandler.h"

#include "toolkit/events/PL2EventData.h"
#include "toolkit/geometry/PL2ArchiveFields.h"
#include "toolkit/geometry/PL2Decoder.h"
#include "toolkit/geometry/PL2Encoder.h"
#include "toolkit/messaging/PL2Object.h"

namespace toolkit {

std::shared_ptr<platform::Object> PL2EventHandler::createInstance() {
    return std::make_shared<PL2EventHandler>();
}

void PL2EventHandler::Release() {
    messageCategory.clear();
    // Each item leaves the vector before its Release. The local item keeps it alive through its
    // own Release, even when the vector held the last reference.
    while (!messageData.empty()) {
        const std::shared_ptr<PL2EventData> item = messageData.back();
        messageData.pop_back();
        if (item) {
            item->Release();
        }
    }
    // Clearing the selector is the last step of Release.
    messageSelector = 0;
}

const PL2ArchiveFields<PL2EventHandler>& PL2EventHandler::ArchiveFields() {
    using Fields = PL2ArchiveFields<PL2EventHandler>;
    static const Fields fields{
        Fields::String("messagecategory", &PL2EventHandler::messageCategory),
        Fields::ObjectArray(
            "messagedata", false,
            [](const PL2EventHandler& handler) { return handler.messageData; },
            [](PL2EventHandler& handler, const platform::Variant& read) {
                handler.messageData = read.ArrayOf<PL2EventData>();
            }),
        Fields::Integer("messageselector", &PL2EventHandler::messageSelector),
        Fields::Object(
            "target", true, [](const PL2EventHandler& handler) { return handler.target(); },
            [](PL2EventHandler& handler, const platform::Variant& read) {
                handler.target(read.ObjectAs<PL2Object>());
            }),
    };
    return fields;
}

void PL2EventHandler::encodeWithCoder(PL2Encoder& coder) const {
    ArchiveFields().Encode(*this, coder);
}

void PL2EventHandler::initWithCoder(PL2Decoder& coder) {
    ArchiveFields().Decode(*this, coder);
}

}  // namespace toolkit
