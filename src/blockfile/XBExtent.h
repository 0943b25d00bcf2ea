#pragma once

#include <cstdint>

namespace blockfile {

// Where a record lies in a block file: its 12-byte header at Position, then Size bytes of data.
struct XBExtent {
    int64_t Position;
    int64_t Size;
};

}  // namespace blockfile
