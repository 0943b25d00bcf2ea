#pragma once

#include <string>

namespace toolkit {

class PL2Decoder;
class PL2Encoder;

// An object that writes itself to an archive and reads itself back. Each class writes its fields
// under short lower-case keys in a fixed order, its base class's keys first, reads them back in
// the same order with the decoder operation of the same type, and offers a static createInstance
// that makes an empty instance for the class registry.
class PL2Coding {
public:
    virtual ~PL2Coding() = default;

    virtual void encodeWithCoder(PL2Encoder& coder) const = 0;
    // Stores each value right after reading it, so a failure leaves the fields read before it
    // changed.
    virtual void initWithCoder(PL2Decoder& coder) = 0;
    // The class's own name, such as "PL2Point".
    virtual std::string typeNameForCoder() const = 0;
};

}  // namespace toolkit
