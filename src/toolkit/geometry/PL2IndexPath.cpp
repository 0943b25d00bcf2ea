/*
 * Implements an index path's creation, lexicographic comparison and archiving. Comparison and
 * archiving reach the shared array through Values, which raises NilObjectException when the array
 * pointer was set to nil. The archive holds one integer-array field, "index". Reading it always
 * installs a new array, so a path that shared its array with another holder stops sharing after
 * initWithCoder.
 */
#include "toolkit/geometry/PL2IndexPath.h"

#include "platform/values/RuntimeException.h"
#include "toolkit/geometry/PL2ArchiveFields.h"
#include "toolkit/geometry/PL2Decoder.h"
#include "toolkit/geometry/PL2Encoder.h"

namespace toolkit {

namespace {

// The array a path holds; a path whose array was set to nil has none to read.
const std::vector<int64_t>& Values(const std::shared_ptr<std::vector<int64_t>>& index) {
    if (!index) {
        throw platform::NilObjectException("An index path without an array.");
    }
    return *index;
}

}  // namespace

std::shared_ptr<platform::Object> PL2IndexPath::createInstance() {
    return std::make_shared<PL2IndexPath>();
}

std::shared_ptr<PL2IndexPath> PL2IndexPath::indexPathWithValues(
    std::shared_ptr<std::vector<int64_t>> values) {
    auto path = std::make_shared<PL2IndexPath>();
    // Only the pointer is stored, so the caller's vector and the path's stay one object. A nil
    // values gives a path with no array.
    path->index = std::move(values);
    return path;
}

bool PL2IndexPath::isEqual(const std::shared_ptr<platform::Object>& other) const {
    // Compares addresses only, so two distinct paths holding equal indexes are unequal.
    // Operator_Compare compares content.
    return other.get() == this;
}

int64_t PL2IndexPath::Operator_Compare(const std::shared_ptr<PL2IndexPath>& other) const {
    if (!other) {
        return 1;
    }
    const std::vector<int64_t>& mine = Values(index);
    const std::vector<int64_t>& theirs = Values(other->index);
    // Examples: for (1, 2, 0) against (1, 2), i reaches 2 past theirs and the result is 1. For (1,
    // 2) against (1, 2, 0), the loop ends without a difference and the longer theirs gives -1.
    for (size_t i = 0; i < mine.size(); ++i) {
        if (i >= theirs.size()) {
            return 1;
        }
        if (mine[i] != theirs[i]) {
            return mine[i] < theirs[i] ? -1 : 1;
        }
    }
    return theirs.size() > mine.size() ? -1 : 0;
}

const PL2ArchiveFields<PL2IndexPath>& PL2IndexPath::ArchiveFields() {
    using Fields = PL2ArchiveFields<PL2IndexPath>;
    static const Fields fields{
        Fields::IntegerArray(
            "index", [](const PL2IndexPath& path) { return Values(path.index); },
            [](PL2IndexPath& path, std::vector<int64_t> read) {
                // Reading makes a new vector instead of writing into the old one, so other holders
                // of the previous array keep their values.
                path.index = std::make_shared<std::vector<int64_t>>(std::move(read));
            }),
    };
    return fields;
}

void PL2IndexPath::encodeWithCoder(PL2Encoder& coder) const {
    ArchiveFields().Encode(*this, coder);
}

void PL2IndexPath::initWithCoder(PL2Decoder& coder) {
    ArchiveFields().Decode(*this, coder);
}

}  // namespace toolkit
