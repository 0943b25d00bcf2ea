#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/values/FourCharCode.h"
#include "toolkit/events/PL2EventData.h"

namespace toolkit {

template <typename Owner>
class PL2ArchiveFields;

// An event-data item that adds a fixed value, nil included, under its key.
class PL2EventDataValue : public PL2EventData {
public:
    static std::shared_ptr<platform::Object> createInstance();

    platform::Variant value;

    // Lets the value go.
    void Release() override { value = platform::Variant(); }
    int64_t type() const override { return platform::FourCharCode("valu"); }
    void addParameter(platform::Dictionary& params) const override;

    // Key "value" only, the value as it is (an object owned by reference); the base's key is
    // neither written nor read.
    void encodeWithCoder(PL2Encoder& coder) const override;
    void initWithCoder(PL2Decoder& coder) override;
    std::string typeNameForCoder() const override { return "PL2EventDataValue"; }

private:
    // The archived fields, in archive order: what encodeWithCoder writes and initWithCoder reads.
    static const PL2ArchiveFields<PL2EventDataValue>& ArchiveFields();
};

}  // namespace toolkit
