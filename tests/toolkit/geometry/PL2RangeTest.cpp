/*
 * Checks that PL2Range starts at zero, that its two-argument constructor takes position then
 * length, that a copy is a new object, and that the archive writes length before position.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/DefaultClassRegistry.h"
#include "support/RecordingDecoder.h"
#include "support/RecordingEncoder.h"
#include "toolkit/geometry/PL2Range.h"

namespace {

using toolkit::PL2Range;

TEST(PL2Range, CopiesAndArchivesLengthThenPosition) {
    testing_support::DefaultClassRegistry registry;
    const auto fresh = std::dynamic_pointer_cast<PL2Range>(PL2Range::createInstance());
    EXPECT_EQ(fresh->position, 0);
    EXPECT_EQ(fresh->length, 0);

    const auto range = std::make_shared<PL2Range>(7, 3);
    const auto copy = range->copy();
    EXPECT_NE(copy, range);
    EXPECT_EQ(copy->position, 7);
    EXPECT_EQ(copy->length, 3);

    EXPECT_EQ(testing_support::RecordingEncoder::Archive(*range)->Keys(),
              (std::vector<std::string>{"encodeInteger length", "encodeInteger position"}));
    EXPECT_EQ(testing_support::RecordingDecoder::RoundTrip(*range)->Lines(),
              testing_support::RecordingEncoder::Archive(*range)->Lines());
}

}  // namespace
