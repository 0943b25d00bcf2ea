#include <gtest/gtest.h>

#include <QCoreApplication>

#include "platform/values/Locale.h"

// Dates and numbers in tests read the same on every machine.
int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    platform::Locale::Use("en_US");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
