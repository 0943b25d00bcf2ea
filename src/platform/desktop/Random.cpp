/*
 * Fraction comes from the installed source when one is set, otherwise from one Mersenne Twister
 * built on first use and seeded once from std::random_device.
 */
#include "platform/desktop/Random.h"

#include <random>

namespace platform {

namespace {

class SeededRandom final : public Random {
public:
    SeededRandom() : mEngine(std::random_device{}()) {}
    double Fraction() override { return std::uniform_real_distribution<double>(0, 1)(mEngine); }

private:
    std::mt19937_64 mEngine;
};

Random* gInstalled = nullptr;

}  // namespace

Random& Random::Current() {
    static SeededRandom seeded;
    return gInstalled != nullptr ? *gInstalled : seeded;
}

void Random::Install(Random* source) {
    // The pointer is stored as given; this code never deletes it.
    gInstalled = source;
}

}  // namespace platform
