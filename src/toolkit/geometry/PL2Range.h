#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/values/Object.h"
#include "toolkit/geometry/PL2Coding.h"

namespace toolkit {

template <typename Owner>
class PL2ArchiveFields;

// A stretch of a sequence: the index of its first element and how many it covers.
class PL2Range : public platform::Object, public PL2Coding {
public:
    PL2Range() = default;
    PL2Range(int64_t first, int64_t count) : length(count), position(first) {}

    static std::shared_ptr<platform::Object> createInstance();

    int64_t length = 0;
    int64_t position = 0;

    std::shared_ptr<PL2Range> copy() const;

    // Keys "length", "position", integers.
    void encodeWithCoder(PL2Encoder& coder) const override;
    void initWithCoder(PL2Decoder& coder) override;
    std::string typeNameForCoder() const override { return "PL2Range"; }

private:
    // The archived fields, in archive order: what encodeWithCoder writes and initWithCoder reads.
    static const PL2ArchiveFields<PL2Range>& ArchiveFields();
};

}  // namespace toolkit
