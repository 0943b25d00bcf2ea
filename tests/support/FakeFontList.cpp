/*
 * Is the installed font list, answering with a fixed family list, while it lives.
 */
#include "support/FakeFontList.h"

namespace testing_support {

FakeFontList::FakeFontList(std::vector<std::string> families) : mFamilies(std::move(families)) {
    platform::FontList::Install(this);
}

FakeFontList::~FakeFontList() {
    platform::FontList::Install(nullptr);
}

}  // namespace testing_support
