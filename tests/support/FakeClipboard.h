#pragma once

#include <string>
#include <vector>

#include "platform/desktop/Clipboard.h"

namespace testing_support {

// A clipboard of its own while it lives; records every text put on it.
class FakeClipboard final : public platform::Clipboard {
public:
    FakeClipboard();
    ~FakeClipboard() override;
    FakeClipboard(const FakeClipboard&) = delete;
    FakeClipboard& operator=(const FakeClipboard&) = delete;

    std::string Text() override { return mText; }
    void SetText(const std::string& text) override;
    bool HasText() override { return !mText.empty(); }

    const std::vector<std::string>& TextsSet() const { return mTextsSet; }

private:
    std::string mText;
    std::vector<std::string> mTextsSet;
};

}  // namespace testing_support
