#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace journal {

// The fields of the data of the journal's records, as its writers stored them: numbers least
// significant byte first. (The block file's record headers are the block file's, read through
// it.) Offsets count from the start of the data.
class JournalBytes {
public:
    // The four bytes at offset as an unsigned number; none where the data holds fewer.
    static std::optional<uint32_t> UInt32At(std::string_view data, int64_t offset);
    // The four bytes at offset as a signed number; 0 where the data holds fewer.
    static int32_t Int32At(std::string_view data, int64_t offset);
    // The eight bytes at offset as a double; 0 where the data holds fewer.
    static double DoubleAt(std::string_view data, int64_t offset);
    // A text field of bytes bytes at offset (a book's name, the password), NUL-padded: what it
    // holds up to its first NUL, of as much of it as the data holds.
    static std::string TextAt(std::string_view data, int64_t offset, int64_t bytes);
    // Whether a counter of ids, or of a book's entries, could be the journal's: no journal issues
    // more ids than the block file takes for a record's id, while text bytes read as a counter
    // are far larger.
    static bool IsPlausibleCount(int64_t count);
};

}  // namespace journal
