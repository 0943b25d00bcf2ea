/*
 * Installs itself as the program's random source for its lifetime and answers the scripted
 * fractions in turn, failing the test when it has none.
 */
#include "support/ScriptedRandom.h"

#include <gtest/gtest.h>

namespace testing_support {

ScriptedRandom::ScriptedRandom(std::vector<double> fractions) : mFractions(std::move(fractions)) {
    platform::Random::Install(this);
}

ScriptedRandom::~ScriptedRandom() {
    platform::Random::Install(nullptr);
}

double ScriptedRandom::Fraction() {
    if (mFractions.empty()) {
        ADD_FAILURE() << "A random fraction was asked for without a script";
        return 0;
    }
    // For example, with {0.2, 0.7} the draws 0, 1 and 2 answer 0.2, 0.7 and 0.2.
    return mFractions[mDraws++ % mFractions.size()];
}

}  // namespace testing_support
