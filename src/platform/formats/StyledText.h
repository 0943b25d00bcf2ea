#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/formats/Paragraph.h"
#include "platform/formats/StyleRun.h"
#include "platform/formats/TextStyle.h"

namespace platform {

// Text with formatting: runs of characters in one style each, and paragraphs with an alignment.
// A paragraph end is one line feed and belongs to the paragraph it ends; a paragraph exists once
// it holds a character, so "ab\n" is one paragraph and "ab\ncd" two. Positions count characters
// (code points).
class StyledText {
public:
    // Appends run at the end. Its CR LF pairs and lone CRs become line feeds and each malformed
    // UTF-8 byte becomes U+FFFD; every paragraph it begins gets the default alignment. A run
    // without text adds nothing.
    void AppendRun(StyleRun run);
    void Clear();

    // Replaces the content by text formatted by styleData, the style-run form that older journals
    // kept beside their plain text (see StyleRunData). Characters that styleData says nothing
    // about, or the whole text when styleData is empty or not in that form, get defaults.
    void SetTextAndStyle(std::string_view text, std::string_view styleData,
                         const TextStyle& defaults = {});

    const std::vector<StyleRun>& Runs() const { return mRuns; }
    const std::vector<Paragraph>& Paragraphs() const { return mParagraphs; }
    size_t ParagraphCount() const { return mParagraphs.size(); }
    // Raises OutOfBoundsException for an index that names no paragraph.
    void SetParagraphAlignment(size_t index, int alignment);

    // The text of every run, one line feed per paragraph end.
    std::string PlainText() const;
    // In characters.
    int64_t Length() const { return mLength; }

    // The same characters in the same styles with the same paragraphs, however the runs are
    // split.
    bool operator==(const StyledText& other) const;

private:
    std::vector<StyleRun> MergedRuns() const;

    std::vector<StyleRun> mRuns;
    std::vector<Paragraph> mParagraphs;
    int64_t mLength = 0;
    bool mEndsWithParagraphEnd = false;
};

}  // namespace platform
