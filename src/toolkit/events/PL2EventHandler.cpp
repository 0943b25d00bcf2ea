#include "toolkit/events/PL2EventHandler.h"

#include "toolkit/events/PL2EventData.h"
#include "toolkit/geometry/PL2Decoder.h"
#include "toolkit/geometry/PL2Encoder.h"
#include "toolkit/messaging/PL2Object.h"

namespace toolkit {

std::shared_ptr<platform::Object> PL2EventHandler::createInstance() {
    return std::make_shared<PL2EventHandler>();
}

void PL2EventHandler::Release() {
    messageCategory.clear();
    while (!messageData.empty()) {
        const std::shared_ptr<PL2EventData> item = messageData.back();
        messageData.pop_back();
        if (item) {
            item->Release();
        }
    }
    messageSelector = 0;
}

void PL2EventHandler::encodeWithCoder(PL2Encoder& coder) const {
    coder.encodeString(messageCategory, "messagecategory");
    coder.encodeObjectArray({messageData.begin(), messageData.end()}, "messagedata", false);
    coder.encodeInteger(messageSelector, "messageselector");
    coder.encodeObject(target(), "target", true);
}

void PL2EventHandler::initWithCoder(PL2Decoder& coder) {
    messageCategory = coder.decodeString("messagecategory");
    messageData = coder.decodeObjectArray("messagedata", {messageData.begin(), messageData.end()})
                      .ArrayOf<PL2EventData>();
    messageSelector = coder.decodeInteger("messageselector");
    target(coder.decodeObject("target").ObjectAs<PL2Object>());
}

}  // namespace toolkit
