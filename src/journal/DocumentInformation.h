#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace journal {

// The document-information record, 'Qlry': the settings of a journal. Its id is the format
// version (100, 101 or 102); its 46 bytes of data (little-endian):
//   0  int32 last used book id (-1 none)   4  int32 last book id issued
//   8  int32 last keyword-list id issued   12 int32 last styled-text id issued
//   16 30 bytes password, UTF-8, NUL-padded, stored as typed; all NUL = none
// What the bytes of such a record tell, for those who read them without the controller that
// keeps the one in use.
class DocumentInformation {
public:
    static constexpr int64_t kType = 0x516C7279;  // 'Qlry'
    static constexpr int64_t kSize = 46;
    static constexpr int64_t kFirstVersion = 100;
    static constexpr int64_t kCurrentVersion = 102;
    static constexpr int64_t kLastUsedBookOffset = 0;
    static constexpr int64_t kBookCounterOffset = 4;
    static constexpr int64_t kKeywordListCounterOffset = 8;
    static constexpr int64_t kStyledTextCounterOffset = 12;
    static constexpr int64_t kPasswordOffset = 16;
    static constexpr size_t kPasswordBytes = 30;

    // Whether id can be a version: they are numbered in the hundreds from 100, so an id outside
    // them had its header hit, while one above ours is a later version's.
    static bool IsVersion(int64_t id);
    // Whether data reads as such a record's whole data, where nothing else says it is one (its
    // header was hit): 46 bytes, counters no record's id outgrows, a last used book that is one
    // of them or none, and a password followed by nothing but NUL bytes.
    static bool ReadsWhole(std::string_view data);
    // The last book id and the last styled-text id issued, as data holds them; 0 where it is too
    // short to.
    static int64_t BookCounterOf(std::string_view data);
    static int64_t StyledTextCounterOf(std::string_view data);
    static int64_t LastUsedBookOf(std::string_view data);
    // The password as data holds it, up to its first NUL byte; "" where it holds none.
    static std::string PasswordOf(std::string_view data);
};

}  // namespace journal
