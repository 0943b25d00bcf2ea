/*
 * Checks each bound separately, so one run reports every mismatch.
 */
#include "support/ControlPlace.h"

#include <gtest/gtest.h>

namespace testing_support {

void ControlPlace::Expect() const {
    EXPECT_EQ(Control->Left(), Left);
    EXPECT_EQ(Control->Top(), Top);
    EXPECT_EQ(Control->Width(), Width);
    EXPECT_EQ(Control->Height(), Height);
}

void ControlPlace::ExpectAll(const std::vector<ControlPlace>& places) {
    for (const ControlPlace& place : places) {
        // Failures in this iteration carry the control's name.
        SCOPED_TRACE(place.Control->Name());
        place.Expect();
    }
}

}  // namespace testing_support
