#pragma once

#include <string>
#include <vector>

#include "platform/desktop/UrlOpener.h"

namespace testing_support {

// Records the addresses opened while it lives and answers with Succeeds.
class FakeUrlOpener final : public platform::UrlOpener {
public:
    FakeUrlOpener();
    ~FakeUrlOpener() override;
    FakeUrlOpener(const FakeUrlOpener&) = delete;
    FakeUrlOpener& operator=(const FakeUrlOpener&) = delete;

    bool Open(const std::string& url) override {
        mOpened.push_back(url);
        return Succeeds;
    }

    const std::vector<std::string>& Opened() const { return mOpened; }

    bool Succeeds = true;

private:
    std::vector<std::string> mOpened;
};

}  // namespace testing_support
