#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/values/Object.h"
#include "toolkit/geometry/PL2Coding.h"

namespace toolkit {

template <typename Owner>
class PL2ArchiveFields;

// A path of integer indexes, first index first, ordered lexicographically (a proper prefix comes
// first): (1, 2) before (1, 2, 0) before (1, 3) before (2).
class PL2IndexPath : public platform::Object, public PL2Coding {
public:
    static std::shared_ptr<platform::Object> createInstance();
    // A path holding values itself, not a copy: later changes through either holder show in both.
    static std::shared_ptr<PL2IndexPath> indexPathWithValues(
        std::shared_ptr<std::vector<int64_t>> values);

    // Shared by reference; a new path has an empty array of its own. It may be set to nil, and
    // then comparing or archiving the path raises NilObjectException.
    std::shared_ptr<std::vector<int64_t>> index = std::make_shared<std::vector<int64_t>>();

    // Identity: true only for this very object.
    bool isEqual(const std::shared_ptr<platform::Object>& other) const;
    // -1, 0 or 1; 1 against nil. NilObjectException when either path has no array.
    int64_t Operator_Compare(const std::shared_ptr<PL2IndexPath>& other) const;

    // Key "index", an integer array. NilObjectException for a path without an array.
    void encodeWithCoder(PL2Encoder& coder) const override;
    void initWithCoder(PL2Decoder& coder) override;
    std::string typeNameForCoder() const override { return "PL2IndexPath"; }

private:
    // The archived fields, in archive order: what encodeWithCoder writes and initWithCoder reads.
    static const PL2ArchiveFields<PL2IndexPath>& ArchiveFields();
};

}  // namespace toolkit
