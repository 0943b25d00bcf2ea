/*
 * Checks PL2Pinning's eight boolean flags: the lock presets, isLocked, copying, copying flags from
 * another pinning, and archiving. Each case reads the flags through Flags as an eight-digit
 * string, so "10001000" means Bottom and Left are set and the other six are clear.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/values/RuntimeException.h"
#include "support/DefaultClassRegistry.h"
#include "support/RecordingDecoder.h"
#include "support/RecordingEncoder.h"
#include "toolkit/geometry/PL2Pinning.h"

namespace {

using toolkit::PL2Pinning;

// The flags as "Bottom Center_Horizontal ..." digits, in field order.
std::string Flags(const PL2Pinning& p) {
    std::string flags;
    for (const bool flag : {p.Bottom, p.Center_Horizontal, p.Center_Vertical, p.Height, p.Left,
                            p.Right, p.Top, p.Width}) {
        flags += flag ? '1' : '0';
    }
    return flags;
}

TEST(PL2Pinning, PresetsWriteAllEightFlagsExceptLockAllSides) {
    struct Case {
        const char* name;
        std::function<void(PL2Pinning&)> preset;
        std::string flags;
    };
    for (const Case& c : {
             Case{"lockBottomLeft", &PL2Pinning::lockBottomLeft, "10001000"},
             Case{"lockBottomRight", &PL2Pinning::lockBottomRight, "10000100"},
             Case{"lockBottomWidth", &PL2Pinning::lockBottomWidth, "10001101"},
             Case{"lockLeftHeight", &PL2Pinning::lockLeftHeight, "10011010"},
             Case{"lockRightHeight", &PL2Pinning::lockRightHeight, "10000110"},
             Case{"lockTopLeft", &PL2Pinning::lockTopLeft, "00001010"},
             Case{"lockTopRight", &PL2Pinning::lockTopRight, "00000110"},
             Case{"lockTopWidth", &PL2Pinning::lockTopWidth, "00001111"},
         }) {
        // Starting from a centred pinning with Height and Width also set puts a 1 in four
        // positions, so any flag a preset leaves standing would show in the string. Every expected
        // string clears both centring digits and sets Height or Width only where the preset's name
        // asks for it.
        const auto pinning = PL2Pinning::centered();
        pinning->Height = true;
        pinning->Width = true;
        c.preset(*pinning);
        EXPECT_EQ(Flags(*pinning), c.flags) << c.name;
    }

    PL2Pinning all;
    all.Width = true;
    all.Center_Vertical = true;
    // Unlike the other presets, lockAllSides keeps Center_Vertical and Width. The expected string
    // shows Bottom, Height, Left, Right and Top set, with Center_Horizontal clear.
    all.lockAllSides();
    EXPECT_EQ(Flags(all), "10101111") << "the centring, height and width flags stay";
    // A later preset overwrites all eight flags again, so it clears what lockAllSides set.
    all.lockTopLeft();
    EXPECT_EQ(Flags(all), "00001010");
}

TEST(PL2Pinning, IsLockedByAnyFlagAndCopiesAreIndependent) {
    const auto fresh = std::dynamic_pointer_cast<PL2Pinning>(PL2Pinning::createInstance());
    // isLocked is false only while every flag is clear. Setting any single flag, even a centring
    // one, turns it true.
    EXPECT_FALSE(fresh->isLocked());
    fresh->Center_Vertical = true;
    EXPECT_TRUE(fresh->isLocked());

    // The copy is a separate object, so locking it leaves fresh with Center_Vertical alone set.
    const auto copy = fresh->copy();
    copy->lockTopWidth();
    EXPECT_EQ(Flags(*fresh), "00100000");

    const auto centered = PL2Pinning::centered();
    centered->Left = true;
    // centered() builds a new pinning on each call, so the Left set on the earlier result does not
    // appear in this one.
    EXPECT_EQ(Flags(*PL2Pinning::centered()), "01100000") << "each read is a new pinning";

    // setPinningWithPinning copies all eight flags, including the Left set on centered. A nil
    // argument throws before any flag changes.
    fresh->setPinningWithPinning(centered);
    EXPECT_EQ(Flags(*fresh), "01101000");
    EXPECT_THROW(fresh->setPinningWithPinning(nullptr), platform::NilObjectException);
    EXPECT_EQ(Flags(*fresh), "01101000");
}

TEST(PL2Pinning, ArchivesItsEightFlagsInNameOrder) {
    testing_support::DefaultClassRegistry registry;
    auto pinning = std::make_shared<PL2Pinning>();
    pinning->lockRightHeight();
    // The keys come out in alphabetical order of the lowercase flag names. Decoding and then
    // re-encoding must give the same recorded lines.
    EXPECT_EQ(testing_support::RecordingEncoder::Archive(*pinning)->Keys(),
              (std::vector<std::string>{"encodeBoolean bottom", "encodeBoolean center_horizontal",
                                        "encodeBoolean center_vertical", "encodeBoolean height",
                                        "encodeBoolean left", "encodeBoolean right",
                                        "encodeBoolean top", "encodeBoolean width"}));
    EXPECT_EQ(testing_support::RecordingDecoder::RoundTrip(*pinning)->Lines(),
              testing_support::RecordingEncoder::Archive(*pinning)->Lines());
}

}  // namespace
