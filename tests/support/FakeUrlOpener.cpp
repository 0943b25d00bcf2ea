/*
 * Is the installed URL opener while it lives.
 */
#include "support/FakeUrlOpener.h"

namespace testing_support {

FakeUrlOpener::FakeUrlOpener() {
    platform::UrlOpener::Install(this);
}

FakeUrlOpener::~FakeUrlOpener() {
    platform::UrlOpener::Install(nullptr);
}

}  // namespace testing_support
