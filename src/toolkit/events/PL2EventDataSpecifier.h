#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/values/FourCharCode.h"
#include "toolkit/events/PL2EventData.h"
#include "toolkit/events/PL2TargetLink.h"

namespace toolkit {

template <typename Owner>
class PL2ArchiveFields;

class PL2Object;

// An event-data item that adds the value a property of its target has at the moment the event
// fires, read by the standard property messages.
class PL2EventDataSpecifier : public PL2EventData {
public:
    static std::shared_ptr<platform::Object> createInstance();

    // The name of the property read.
    platform::Variant propertyKey;

    // The object read; held weakly (an alias also strongly), nullptr once it has gone.
    std::shared_ptr<PL2Object> target() const { return mTarget.get(); }
    void target(const std::shared_ptr<PL2Object>& value) { mTarget.set(value); }

    int64_t type() const override { return platform::FourCharCode("spec"); }
    // Nothing without a target, or when the target lacks the property; otherwise the value under
    // messageDataKey, or under propertyKey when messageDataKey is nil.
    void addParameter(platform::Dictionary& params) const override;

    // The base's key, then "propertykey" (text form, read back as text) and "target" (by
    // reference).
    void encodeWithCoder(PL2Encoder& coder) const override;
    void initWithCoder(PL2Decoder& coder) override;
    std::string typeNameForCoder() const override { return "PL2EventDataSpecifier"; }

private:
    PL2TargetLink mTarget;
    // The archived fields, in archive order: what encodeWithCoder writes and initWithCoder reads.
    static const PL2ArchiveFields<PL2EventDataSpecifier>& ArchiveFields();
};

}  // namespace toolkit
