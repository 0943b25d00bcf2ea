#pragma once

#include <cstdint>
#include <string>

#include "platform/values/RuntimeException.h"

namespace platform {

// A text that the XML reader rejects: the reader's message and where it stopped reading.
class XMLException : public RuntimeException {
public:
    XMLException(const std::string& message, int64_t line, int64_t column)
        : RuntimeException(message), mLine(line), mColumn(column) {}

    std::string TypeName() const override { return "XMLException"; }
    int64_t Line() const { return mLine; }
    int64_t Column() const { return mColumn; }

private:
    int64_t mLine;
    int64_t mColumn;
};

}  // namespace platform
