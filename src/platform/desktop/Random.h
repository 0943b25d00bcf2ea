#pragma once

namespace platform {

// Random numbers. Tests install a scripted source.
class Random {
public:
    virtual ~Random() = default;

    // A fraction in [0, 1).
    virtual double Fraction() = 0;

    static Random& Current();
    // Installs source (not owned); nullptr puts the seeded generator back.
    static void Install(Random* source);
};

}  // namespace platform
