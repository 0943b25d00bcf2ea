#include "toolkit/geometry/PL2TagRect.h"

#include "toolkit/geometry/PL2Decoder.h"
#include "toolkit/geometry/PL2Encoder.h"

namespace toolkit {

std::shared_ptr<platform::Object> PL2TagRect::createInstance() {
    return std::make_shared<PL2TagRect>();
}

void PL2TagRect::encodeWithCoder(PL2Encoder& coder) const {
    PL2Rect::encodeWithCoder(coder);
    coder.encodeObject(tag, "tag", false);
}

void PL2TagRect::initWithCoder(PL2Decoder& coder) {
    PL2Rect::initWithCoder(coder);
    tag = coder.decodeObject("tag");
}

}  // namespace toolkit
