#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/values/Object.h"
#include "platform/values/Variant.h"

namespace testing_support {

// What the recording encoder made of one object: its type name and the ordered log of the
// operations it called, each with its key and value. Objects that it owns are archived in
// their own right, nested under the entry that wrote them; a link written by reference is kept
// as the linked object itself.
class CodingArchive {
public:
    struct Entry {
        // The encoder operation: "encodeInteger", "encodeObject", ...
        std::string Operation;
        std::string Key;
        // The value as given; an array as a variant array.
        platform::Variant Value;
        // The nested archive of an owned archivable object, one an array element (nullptr for
        // what is not archived in its own right).
        std::vector<std::shared_ptr<CodingArchive>> Objects;
        bool ByReference = false;
    };

    std::string TypeName;
    std::vector<Entry> Entries;

    // "operation key" of each entry, in order: the archive's key order.
    std::vector<std::string> Keys() const;
    // Every entry with its value, nested archives indented below theirs, for comparing two
    // archives: "encodeInteger width = 5".
    std::vector<std::string> Lines() const;
};

}  // namespace testing_support
