#pragma once

#include "toolkit/geometry/PL2CodingFactory.h"

namespace testing_support {

// The class registry filed with the default classes while this lives, and empty again
// afterwards, so that archives can be rebuilt through it.
class DefaultClassRegistry {
public:
    DefaultClassRegistry() { toolkit::PL2CodingFactory::initializeDefaultObjects(); }
    ~DefaultClassRegistry() { toolkit::PL2CodingFactory::reset(); }
    DefaultClassRegistry(const DefaultClassRegistry&) = delete;
    DefaultClassRegistry& operator=(const DefaultClassRegistry&) = delete;
};

}  // namespace testing_support
