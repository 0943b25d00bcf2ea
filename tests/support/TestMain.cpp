#include <gtest/gtest.h>

#include "platform/values/Locale.h"

// Dates and numbers in tests read the same on every machine. These tests make no window, so they
// run without the desktop.
int main(int argc, char** argv) {
    platform::Locale::Use("en_US");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
