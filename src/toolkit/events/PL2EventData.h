#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/values/Dictionary.h"
#include "platform/values/Object.h"
#include "platform/values/Variant.h"
#include "toolkit/geometry/PL2Coding.h"

namespace toolkit {

template <typename Owner>
class PL2ArchiveFields;

// An item of an event binding that adds a named parameter to a message-style event when it fires
// (PL2EventHandler::messageData). A plain item adds nothing; PL2EventDataValue adds a fixed value
// and PL2EventDataSpecifier the current value of a property of some object.
class PL2EventData : public platform::Object, public PL2Coding {
public:
    static std::shared_ptr<platform::Object> createInstance();

    // The key under which the item's value goes into the event's parameters; nil for none of
    // its own.
    platform::Variant messageDataKey;

    // Called when the item's binding leaves its table.
    virtual void Release() {}
    // The kind: 0 here, 'spec' for a specifier, 'valu' for a value.
    virtual int64_t type() const { return 0; }
    // Adds the item's entry to params, the parameters of the event firing now.
    virtual void addParameter(platform::Dictionary& params) const;

    // Key "messagedatakey": the key's text form, read back as that text (an integer key comes
    // back as its decimal text). TypeMismatchException for a key without a text form.
    void encodeWithCoder(PL2Encoder& coder) const override;
    void initWithCoder(PL2Decoder& coder) override;
    std::string typeNameForCoder() const override { return "PL2EventData"; }

private:
    // The archived fields, in archive order: what encodeWithCoder writes and initWithCoder reads.
    static const PL2ArchiveFields<PL2EventData>& ArchiveFields();
};

}  // namespace toolkit
