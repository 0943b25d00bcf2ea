#pragma once

#include <string>

#include "platform/desktop/Control.h"
#include "platform/values/Color.h"

namespace platform {

// A text that the user cannot change or select.
class Label : public Control {
public:
    enum class Alignment { Default, Left, Center, Right };

    Label();
    ~Label() override;

    const std::string& Text() const { return mText; }
    void Text(const std::string& text);
    Alignment TextAlign() const { return mAlignment; }
    void TextAlign(Alignment alignment);
    // Several lines, wrapped at the width; one line otherwise.
    bool Multiline() const { return mMultiline; }
    void Multiline(bool multiline);
    Color TextColor() const { return mTextColor; }
    void TextColor(Color color);

private:
    std::string mText;
    Alignment mAlignment = Alignment::Default;
    bool mMultiline = false;
    Color mTextColor;
};

}  // namespace platform
