#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/formats/RTFToken.h"
#include "platform/formats/RTFTokenizer.h"
#include "platform/formats/StyledText.h"
#include "platform/values/Color.h"

namespace platform {

// Reads RTF into styled text, tolerantly: what it does not know it ignores, and a group whose
// first control word it does not know ({\*\generator ...}, {\info ...}) it skips whole. It takes
// text, \par, \uN (pairing surrogate halves; a lone half is U+FFFD), \'hh, the font and colour
// tables, \f \fs \cf \b \i \ul \ulnone, \ql \qc \qr \qj \pard and \ansi or \mac for raw bytes.
// Input that does not begin with "{\rtf" gives empty text; a "}" that closes no group ends the
// reading there. Groups are kept on a heap stack, so no nesting depth can exhaust the call stack.
class RTFReader {
public:
    static StyledText Read(std::string_view rtf);
    // The plain text of Read(rtf), for searching: RTF as the program writes it is scanned in one
    // pass (RTFPlainScanner), anything else read the same way as Read without making styles.
    static std::string PlainText(std::string_view rtf);

private:
    enum class Encoding { ASCII, Windows1252, MacRoman };
    enum class Destination { Text, FontTable, ColorTable };

    // What a group inherits from the group around it.
    struct GroupState {
        bool Bold = false;
        bool Italic = false;
        bool Underline = false;
        float Size = 0;
        // Into mFontNames.
        size_t Font = 0;
        Color TextColor;
        Encoding RawEncoding = Encoding::ASCII;
        Destination Target = Destination::Text;
    };

    RTFReader(std::string_view rtf, bool plainOnly);
    void ReadAll();

    void ControlWord(const RTFToken& token);
    void FontTableWord(const RTFToken& token);
    void ColorTableWord(const RTFToken& token);
    void TextWord(const RTFToken& token);
    void Character(char byte);
    // A run of raw bytes: ASCII goes into the text a stretch at a time.
    void TextRun(std::string_view bytes);
    void AddUnit(char32_t unit);
    // Where the text of the run under way goes, the run started first when there is none.
    std::string& RunText();
    void Append(char32_t character);
    void Commit();

    RTFTokenizer mTokenizer;
    std::vector<GroupState> mGroups;
    int64_t mSkipDepth = 0;

    std::vector<std::string> mFontNames;
    std::map<int32_t, size_t> mFontTable;
    bool mFontEntryOpen = false;
    int32_t mFontEntry = 0;
    std::string mFontEntryBytes;

    bool mHasColorTable = false;
    std::vector<Color> mColorTable;
    Color mNextColor;

    // Whether only the text is wanted: runs then go straight into mPlain, without a style, the
    // run under way from mRunStart on.
    bool mPlainOnly;
    StyledText mText;
    std::string mPlain;
    size_t mRunStart = 0;
    bool mHasRun = false;
    StyleRun mRun;
    char32_t mPendingHighSurrogate = 0;
    int mAlignment = Paragraph::kLeft;
    bool mAlignmentAsked = false;
};

}  // namespace platform
