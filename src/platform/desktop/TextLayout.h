#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace platform {

class TextLayoutQt;

// A stretch of UTF-8 text of one direction, shaped once in one font as a line drawn from left to
// right shows it, and measured as the shared measuring picture measures: letters that join
// (Arabic), ligatures and kerning take the places they take in the whole stretch, not those of
// its pieces shaped apart. Positions are byte offsets into the text, each at the start of a
// character (malformed bytes count as U+FFFD, as Text reads them).
class TextLayout {
public:
    // The text in the font (a name as Graphics takes it) and size, neither bold nor italic.
    TextLayout(std::string text, const std::string& font, double size);
    ~TextLayout();
    TextLayout(const TextLayout&) = delete;
    TextLayout& operator=(const TextLayout&) = delete;

    const std::string& Text() const { return mText; }
    // The width of the whole text, unrounded.
    double Width() const;
    // Where the caret at offset stands, from the left end: the leading edge of the character that
    // starts there (its left side in left-to-right script, its right side in right-to-left
    // script). Meant for offsets inside the text; 0 and the text's length are its two ends.
    double X(size_t offset) const;

    // The Qt side, for platform code that draws the shaped text.
    const TextLayoutQt& Qt() const { return *mQt; }

private:
    std::string mText;
    std::unique_ptr<TextLayoutQt> mQt;
};

}  // namespace platform
