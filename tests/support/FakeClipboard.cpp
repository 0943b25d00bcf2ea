/*
 * Is the installed clipboard while it lives. Each set text replaces the current one and is also
 * logged.
 */
#include "support/FakeClipboard.h"

namespace testing_support {

FakeClipboard::FakeClipboard() {
    platform::Clipboard::Install(this);
}

FakeClipboard::~FakeClipboard() {
    platform::Clipboard::Install(nullptr);
}

void FakeClipboard::SetText(const std::string& text) {
    mText = text;
    mTextsSet.push_back(text);
}

}  // namespace testing_support
