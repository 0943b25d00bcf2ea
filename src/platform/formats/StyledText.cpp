/*
 * Builds styled text run by run, normalising line breaks and noting paragraph starts as characters
 * arrive, so runs, paragraphs and the character count stay in step. AppendRun is the only way
 * content enters. SetTextAndStyle clears, then cuts a plain text into runs at the byte offsets of
 * parsed style data. Equality ignores how runs are split, because neighbouring runs of one style
 * are merged before comparing.
 */
#include "platform/formats/StyledText.h"

#include <algorithm>

#include "platform/formats/StyleRunData.h"
#include "platform/values/RuntimeException.h"
#include "platform/values/Text.h"

namespace platform {

void StyledText::AppendRun(StyleRun run) {
    std::string text;
    text.reserve(run.Text.size());
    const std::string_view source = run.Text;
    // i advances in bytes while mLength counts code points, so the two differ once a multi-byte
    // character appears.
    for (size_t i = 0; i < source.size();) {
        // A stretch of ASCII without line breaks goes in whole: it needs no conversion.
        size_t end = i;
        while (end < source.size() && static_cast<unsigned char>(source[end]) < 0x80 &&
               source[end] != '\r' && source[end] != '\n') {
            ++end;
        }
        if (end > i) {
            // A paragraph begins at the very first character and at the first character after a
            // line feed, and its start is the character position mLength. For "ab\r\ncd"
            // paragraphs start at 0 and 3.
            if (mLength == 0 || mEndsWithParagraphEnd) {
                mParagraphs.push_back(Paragraph{mLength, Paragraph::kDefault});
            }
            text.append(source.substr(i, end - i));
            mLength += static_cast<int64_t>(end - i);
            mEndsWithParagraphEnd = false;
            i = end;
            continue;
        }
        char32_t character = Text::NextCodePoint(source, i);
        if (character == '\r') {
            // NextCodePoint has already moved i past the CR. A following LF is skipped so that the
            // pair counts as one character.
            if (i < source.size() && source[i] == '\n') {
                ++i;
            }
            character = '\n';
        }
        if (mLength == 0 || mEndsWithParagraphEnd) {
            mParagraphs.push_back(Paragraph{mLength, Paragraph::kDefault});
        }
        Text::AppendUTF8(text, character);
        mEndsWithParagraphEnd = character == '\n';
        ++mLength;
    }
    // A run whose text is empty leaves the runs, paragraphs and length unchanged, because the loop
    // never ran.
    if (text.empty()) {
        return;
    }
    run.Text = std::move(text);
    mRuns.push_back(std::move(run));
}

void StyledText::Clear() {
    mRuns.clear();
    mParagraphs.clear();
    mLength = 0;
    mEndsWithParagraphEnd = false;
}

void StyledText::SetTextAndStyle(std::string_view text, std::string_view styleData,
                                 const TextStyle& defaults) {
    Clear();
    // A start inside a character moves on to the next character, so no character is split.
    auto boundary = [text](size_t offset) {
        offset = std::min(offset, text.size());
        while (offset < text.size() && (static_cast<unsigned char>(text[offset]) & 0xC0) == 0x80) {
            ++offset;
        }
        return offset;
    };
    const std::vector<StyleRunData::Span> spans = StyleRunData::Parse(styleData, defaults);
    // Text before the first start gets defaults; when that start is 0 this run is empty and
    // AppendRun drops it. Parsed starts never decrease and boundary keeps that order, so no slice
    // has a negative length. With spans at 0 and 5 over 8 bytes, the runs are [0,5) and [5,8).
    size_t end = spans.empty() ? text.size() : boundary(spans.front().Start);
    AppendRun(StyleRun{std::string(text.substr(0, end)), defaults});
    for (size_t k = 0; k < spans.size(); ++k) {
        const size_t start = end;
        end = k + 1 < spans.size() ? boundary(spans[k + 1].Start) : text.size();
        AppendRun(StyleRun{std::string(text.substr(start, end - start)), spans[k].Style});
    }
}

void StyledText::SetParagraphAlignment(size_t index, int alignment) {
    if (index >= mParagraphs.size()) {
        throw OutOfBoundsException("No paragraph " + std::to_string(index));
    }
    mParagraphs[index].Alignment = alignment;
}

std::string StyledText::PlainText() const {
    size_t size = 0;
    for (const StyleRun& run : mRuns) {
        size += run.Text.size();
    }
    std::string text;
    text.reserve(size);
    for (const StyleRun& run : mRuns) {
        text += run.Text;
    }
    return text;
}

bool StyledText::operator==(const StyledText& other) const {
    return mParagraphs == other.mParagraphs && MergedRuns() == other.MergedRuns();
}

// Concatenates neighbours of equal style, so runs "a","b" in one style compare equal to a single
// run "ab".
std::vector<StyleRun> StyledText::MergedRuns() const {
    std::vector<StyleRun> merged;
    for (const StyleRun& run : mRuns) {
        if (!merged.empty() && merged.back().Style == run.Style) {
            merged.back().Text += run.Text;
        } else {
            merged.push_back(run);
        }
    }
    return merged;
}

}  // namespace platform
