#include "toolkit/geometry/PL2Range.h"

#include "toolkit/geometry/PL2Decoder.h"
#include "toolkit/geometry/PL2Encoder.h"

namespace toolkit {

std::shared_ptr<platform::Object> PL2Range::createInstance() {
    return std::make_shared<PL2Range>();
}

std::shared_ptr<PL2Range> PL2Range::copy() const {
    return std::make_shared<PL2Range>(position, length);
}

void PL2Range::encodeWithCoder(PL2Encoder& coder) const {
    coder.encodeInteger(length, "length");
    coder.encodeInteger(position, "position");
}

void PL2Range::initWithCoder(PL2Decoder& coder) {
    length = coder.decodeInteger("length");
    position = coder.decodeInteger("position");
}

}  // namespace toolkit
