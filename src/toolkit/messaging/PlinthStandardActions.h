#pragma once

#include <cstdint>
#include <memory>

namespace toolkit {

class PL2Object;

// Compares two toolkit objects by message: a is sent a 'cmpr' message (category "pl2o_action")
// with b as the sender, and its reply is the answer.
class PlinthStandardActions {
public:
    // a's reply as an integer, 0 when it gives none. A nil a raises OutOfBoundsException.
    static int64_t PL2ObjectCompare(const std::shared_ptr<PL2Object>& a,
                                    const std::shared_ptr<PL2Object>& b);
    // Whether a and b stand for the same thing: the same object; two aliases of the same target
    // code and name; or a 'cmpr' reply of 0 from a. A nil side is equal only to nil. Raises
    // nothing of its own.
    static bool PL2ObjectEqual(const std::shared_ptr<PL2Object>& a,
                               const std::shared_ptr<PL2Object>& b);
};

}  // namespace toolkit
