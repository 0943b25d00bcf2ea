#pragma once

#include <cstddef>
#include <vector>

#include "platform/desktop/Random.h"

namespace testing_support {

// Answers the scripted fractions in turn, starting over after the last, while it lives.
class ScriptedRandom final : public platform::Random {
public:
    explicit ScriptedRandom(std::vector<double> fractions);
    ~ScriptedRandom() override;
    ScriptedRandom(const ScriptedRandom&) = delete;
    ScriptedRandom& operator=(const ScriptedRandom&) = delete;

    double Fraction() override;
    // How many fractions were asked for.
    size_t Draws() const { return mDraws; }

private:
    std::vector<double> mFractions;
    size_t mDraws = 0;
};

}  // namespace testing_support
