#pragma once

#include <string>
#include <vector>

#include "platform/desktop/FontList.h"

namespace testing_support {

// A fixed list of installed font families while it lives; counts how often it was asked.
class FakeFontList final : public platform::FontList {
public:
    explicit FakeFontList(std::vector<std::string> families);
    ~FakeFontList() override;
    FakeFontList(const FakeFontList&) = delete;
    FakeFontList& operator=(const FakeFontList&) = delete;

    std::vector<std::string> Families() override {
        ++mRequests;
        return mFamilies;
    }
    int Requests() const { return mRequests; }

private:
    std::vector<std::string> mFamilies;
    int mRequests = 0;
};

}  // namespace testing_support
