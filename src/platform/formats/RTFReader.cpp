/*
 * Turns RTF into StyledText, or into its plain text alone, by pulling tokens from RTFTokenizer in
 * ReadAll and handing each to the handler for the destination of the innermost group. A stack of
 * GroupState copies gives each group the formatting of the group around it, and popping a copy
 * restores that formatting. Text gathers in a run that RunText starts only when the first
 * character arrives, using the style in force at that moment. Style words commit the run under way
 * before they change anything, and group closes and line breaks commit it too, so a run holds one
 * style. In plain mode the same path writes straight into mPlain and builds no style.
 */
#include "platform/formats/RTFReader.h"

#include <algorithm>

#include "platform/formats/RTFPlainScanner.h"
#include "platform/values/Text.h"

namespace platform {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Indexed by a raw byte minus 0x80 when the group's encoding is \mac; each entry is one 16-bit
// unit and goes through AddUnit like any other.
constexpr char16_t kMacRoman[128] = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1, 0x00E0, 0x00E2, 0x00E4, 0x00E3,
    0x00E5, 0x00E7, 0x00E9, 0x00E8, 0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3,
    0x00F2, 0x00F4, 0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC, 0x2020, 0x00B0, 0x00A2, 0x00A3,
    0x00A7, 0x2022, 0x00B6, 0x00DF, 0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8,
    0x221E, 0x00B1, 0x2264, 0x2265, 0x00A5, 0x00B5, 0x2202, 0x2211, 0x220F, 0x03C0, 0x222B, 0x00AA,
    0x00BA, 0x03A9, 0x00E6, 0x00F8, 0x00BF, 0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB,
    0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5, 0x0152, 0x0153, 0x2013, 0x2014, 0x201C, 0x201D,
    0x2018, 0x2019, 0x00F7, 0x25CA, 0x00FF, 0x0178, 0x2044, 0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02,
    0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1, 0x00CB, 0x00C8, 0x00CD, 0x00CE,
    0x00CF, 0x00CC, 0x00D3, 0x00D4, 0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9, 0x0131, 0x02C6, 0x02DC,
    0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7};

bool IsHighSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(char32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Font names are written as their UTF-8 bytes; other writers' bytes are taken as Windows-1252.
std::string FontName(const std::string& bytes) {
    return Text::IsValidUTF8(bytes) ? bytes : Text::FromWindows1252(bytes);
}

// Clamps a colour parameter to one byte: \red300 gives 255 and \red-5 gives 0.
uint8_t ColorByte(int32_t value) {
    return static_cast<uint8_t>(std::clamp(value, 0, 255));
}

}  // namespace

StyledText RTFReader::Read(std::string_view rtf) {
    if (!rtf.starts_with("{\\rtf")) {
        return {};
    }
    RTFReader reader(rtf, false);
    reader.ReadAll();
    return std::move(reader.mText);
}

std::string RTFReader::PlainText(std::string_view rtf) {
    if (!rtf.starts_with("{\\rtf")) {
        return {};
    }
    // What the program writes itself is scanned in one pass; anything else is read.
    if (std::optional<std::string> scanned = RTFPlainScanner::PlainText(rtf)) {
        return std::move(*scanned);
    }
    RTFReader reader(rtf, true);
    // The plain text is gathered into one string, so room for it is reserved once, at the input's
    // size.
    reader.mPlain.reserve(rtf.size());
    reader.ReadAll();
    return std::move(reader.mPlain);
}

// mFontNames starts with "System" so that font index 0, the default of every GroupState, names a
// font before any font table is read.
RTFReader::RTFReader(std::string_view rtf, bool plainOnly)
    : mTokenizer(rtf), mFontNames{"System"}, mPlainOnly(plainOnly) {
    // Room for the groups most documents nest, made at once.
    mGroups.reserve(8);
    // The base state below the document's group: its "}" is the one that ends the reading, because
    // the document's own "{" pushes a second state on top of it.
    mGroups.emplace_back();
}

void RTFReader::ReadAll() {
    for (;;) {
        const RTFToken token = mTokenizer.Next();
        switch (token.Type) {
            case RTFToken::Kind::End:
                Commit();
                return;
            case RTFToken::Kind::GroupOpen:
                // Each group starts as a copy of the group around it; its "}" pops the copy and
                // undoes whatever formatting the group set.
                mGroups.push_back(mGroups.back());
                // Inside a skipped group each nested "{" deepens the count, so only the skipped
                // group's own "}" brings it back to zero.
                mSkipDepth += mSkipDepth > 0 ? 1 : 0;
                break;
            case RTFToken::Kind::GroupClose:
                // Text after the document's own group closed is none of the document's.
                if (mGroups.size() == 1) {
                    // Popping the document's group committed its run, so a run under way here
                    // holds only text read after that group; plain mode has already written it
                    // into mPlain from mRunStart on and cuts it away, while Read drops it by never
                    // committing.
                    if (mPlainOnly && mHasRun) {
                        mPlain.resize(mRunStart);
                    }
                    return;
                }
                mGroups.pop_back();
                mSkipDepth -= mSkipDepth > 0 ? 1 : 0;
                // The run under way took the inner group's style when it started, so it ends here
                // before any text in the outer style is added.
                Commit();
                break;
            case RTFToken::Kind::ControlWord:
                // Inside a skipped group every token except the braces is dropped.
                if (mSkipDepth == 0) {
                    ControlWord(token);
                }
                break;
            case RTFToken::Kind::Character:
                if (mSkipDepth == 0) {
                    Character(token.Byte);
                }
                break;
            case RTFToken::Kind::Text:
                if (mSkipDepth == 0) {
                    TextRun(token.Text);
                }
                break;
        }
    }
}

void RTFReader::ControlWord(const RTFToken& token) {
    // The destination was set by \fonttbl or \colortbl on this group or on a group around it,
    // since nested groups inherit it.
    switch (mGroups.back().Target) {
        case Destination::FontTable:
            FontTableWord(token);
            break;
        case Destination::ColorTable:
            ColorTableWord(token);
            break;
        case Destination::Text:
            TextWord(token);
            break;
    }
}

void RTFReader::FontTableWord(const RTFToken& token) {
    // The writer's {\f0\fnil Name;} opens with \f0, which starts entry 0 and clears its name;
    // \fnil is ignored, and the ';' then reaches Character, which ends the entry.
    if (token.Name == "f") {
        mFontEntryOpen = true;
        mFontEntry = token.Parameter;
        mFontEntryBytes.clear();
    } else if (token.FirstInGroup) {
        mSkipDepth = 1;
    }
}

void RTFReader::ColorTableWord(const RTFToken& token) {
    // Each component waits in mNextColor until the ';' that ends the entry reaches Character.
    if (token.Name == "red") {
        mNextColor.Red = ColorByte(token.Parameter);
    } else if (token.Name == "green") {
        mNextColor.Green = ColorByte(token.Parameter);
    } else if (token.Name == "blue") {
        mNextColor.Blue = ColorByte(token.Parameter);
    } else if (token.FirstInGroup) {
        mSkipDepth = 1;
    }
}

void RTFReader::TextWord(const RTFToken& token) {
    GroupState& state = mGroups.back();
    const std::string_view name = token.Name;
    // \b and \b1 turn a flag on and \b0 turns it off; any non-zero parameter counts as on.
    const bool on = !(token.HasParameter && token.Parameter == 0);
    if (name == "rtf" || name == "ansicpg" || name == "upr") {
        // Known, and nothing to do: the code page does not change how bytes are read.
    } else if (name == "ansi") {
        state.RawEncoding = Encoding::Windows1252;
    } else if (name == "mac") {
        state.RawEncoding = Encoding::MacRoman;
    } else if (name == "fonttbl") {
        state.Target = Destination::FontTable;
        mFontEntryOpen = false;
    } else if (name == "colortbl") {
        state.Target = Destination::ColorTable;
        mHasColorTable = true;
        // A second \colortbl replaces the table rather than extending it.
        mColorTable.clear();
        mNextColor = Color{};
    } else if (name == "b") {
        // The run under way had its style fixed when it started, so it is committed before the
        // style changes.
        Commit();
        state.Bold = on;
    } else if (name == "i") {
        Commit();
        state.Italic = on;
    } else if (name == "ul") {
        Commit();
        state.Underline = on;
    } else if (name == "ulnone") {
        Commit();
        state.Underline = false;
    } else if (name == "f") {
        const auto entry = mFontTable.find(token.Parameter);
        // A \f that names no entry, or an entry whose name was empty, leaves the font as it is and
        // commits nothing.
        if (entry != mFontTable.end() && !mFontNames[entry->second].empty()) {
            Commit();
            state.Font = entry->second;
        }
    } else if (name == "fs") {
        Commit();
        // \fs counts half points: \fs21 gives 10.5.
        state.Size = static_cast<float>(token.Parameter) / 2;
    } else if (name == "cf") {
        // Without a colour table \cf is ignored; with one, an index outside it gives the default
        // Color, so \cf5 with three entries does.
        if (mHasColorTable) {
            Commit();
            const bool known =
                token.Parameter >= 0 && static_cast<size_t>(token.Parameter) < mColorTable.size();
            state.TextColor = known ? mColorTable[static_cast<size_t>(token.Parameter)] : Color{};
        }
    } else if (name == "par") {
        // AddUnit turns the line break into '\n' and commits the run.
        AddUnit('\n');
    } else if (name == "ql" || name == "qj" || name == "pard") {
        // These words do not set mAlignmentAsked, so while no \qc or \qr has been seen, Commit
        // sets no paragraph's alignment.
        mAlignment = Paragraph::kLeft;
    } else if (name == "qc") {
        mAlignment = Paragraph::kCentre;
        mAlignmentAsked = true;
    } else if (name == "qr") {
        mAlignment = Paragraph::kRight;
        mAlignmentAsked = true;
    } else if (name == "u") {
        // A signed 16-bit unit, or its unsigned form.
        const int32_t value = token.Parameter;
        const bool valid = value >= -0x8000 && value <= 0xFFFF;
        AddUnit(valid ? static_cast<char32_t>(value < 0 ? value + 0x10000 : value) : kReplacement);
    } else if (token.FirstInGroup) {
        mSkipDepth = 1;
    }
}

void RTFReader::Character(char byte) {
    const GroupState& state = mGroups.back();
    if (state.Target == Destination::FontTable) {
        // A ';' ends the open entry: its name is added to mFontNames and the entry number maps to
        // that index, so a later entry with the same number takes over the mapping while the
        // earlier name stays in the list.
        if (byte == ';' && mFontEntryOpen) {
            mFontNames.push_back(FontName(mFontEntryBytes));
            mFontTable[mFontEntry] = mFontNames.size() - 1;
            mFontEntryOpen = false;
        } else if (mFontEntryOpen) {
            // Bytes after an entry's ';' and before the next \f are dropped.
            mFontEntryBytes += byte;
        }
        return;
    }
    if (state.Target == Destination::ColorTable) {
        // Only ';' matters in the colour table: it appends mNextColor and resets it, so a bare ';'
        // adds a default Color entry.
        if (byte == ';') {
            mColorTable.push_back(mNextColor);
            mNextColor = Color{};
        }
        return;
    }
    const auto value = static_cast<unsigned char>(byte);
    if (value < 0x80) {
        AddUnit(value);
        return;
    }
    switch (state.RawEncoding) {
        case Encoding::ASCII:
            AddUnit(kReplacement);
            break;
        case Encoding::Windows1252: {
            // The single byte is converted to UTF-8 and its one code point read back, so that it
            // still goes through AddUnit.
            const std::string text = Text::FromWindows1252(std::string_view(&byte, 1));
            size_t i = 0;
            AddUnit(Text::NextCodePoint(text, i));
            break;
        }
        case Encoding::MacRoman:
            AddUnit(kMacRoman[value - 0x80]);
            break;
    }
}

void RTFReader::TextRun(std::string_view bytes) {
    if (mGroups.back().Target != Destination::Text) {
        // In the font and colour tables only each ';' does something; a font's name between them
        // goes in at once.
        for (size_t i = 0; i < bytes.size();) {
            // When no ';' is left, semicolon equals bytes.size() and the rest of the run is the
            // last piece.
            const size_t semicolon = std::min(bytes.find(';', i), bytes.size());
            if (mGroups.back().Target == Destination::FontTable && mFontEntryOpen) {
                // The name's bytes go in with one append instead of a byte at a time;
                // Character(';') then closes the entry.
                mFontEntryBytes.append(bytes.substr(i, semicolon - i));
            }
            if (semicolon == bytes.size()) {
                break;
            }
            Character(';');
            i = semicolon + 1;
        }
        return;
    }
    for (size_t i = 0; i < bytes.size();) {
        const size_t end = Text::EndOfASCII(bytes, i);
        // A byte above 0x7F ends the ASCII stretch and goes alone through Character, to be read in
        // the group's encoding.
        if (end == i) {
            Character(bytes[i++]);
            continue;
        }
        // Plain ASCII is the same bytes in UTF-8, and holds no line break or surrogate half.
        if (mPendingHighSurrogate != 0) {
            mPendingHighSurrogate = 0;
            Append(kReplacement);
        }
        RunText().append(bytes.substr(i, end - i));
        i = end;
    }
}

void RTFReader::AddUnit(char32_t unit) {
    // A held high surrogate pairs only with the very next unit: 0xD83D followed by 0xDE00 gives
    // 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. Anything else writes U+FFFD for the high half and
    // then handles the unit on its own.
    if (mPendingHighSurrogate != 0) {
        const char32_t high = mPendingHighSurrogate;
        mPendingHighSurrogate = 0;
        if (IsLowSurrogate(unit)) {
            Append(0x10000 + ((high - 0xD800) << 10) + (unit - 0xDC00));
            return;
        }
        Append(kReplacement);
    }
    if (IsHighSurrogate(unit)) {
        // Held instead of written, to wait for its low half; Commit writes U+FFFD for it if the
        // run ends first.
        mPendingHighSurrogate = unit;
    } else if (IsLowSurrogate(unit)) {
        Append(kReplacement);
    } else if (unit == '\r' || unit == '\n') {
        // '\r' and '\n' both become '\n' and end the run, so no run goes on past a line break.
        Append('\n');
        Commit();
    } else {
        Append(unit);
    }
}

std::string& RTFReader::RunText() {
    // The style comes from the innermost group at the moment the first character arrives, not from
    // when the style words were read.
    if (!mHasRun) {
        mHasRun = true;
        if (mPlainOnly) {
            // In plain mode only the place where the run began in mPlain is kept, for ReadAll to
            // cut off text after the document's group.
            mRunStart = mPlain.size();
        } else {
            const GroupState& state = mGroups.back();
            mRun.Text.clear();
            mRun.Style =
                TextStyle{mFontNames[state.Font], state.Size,     state.TextColor, state.Bold,
                          state.Italic,           state.Underline};
        }
    }
    return mPlainOnly ? mPlain : mRun.Text;
}

void RTFReader::Append(char32_t character) {
    Text::AppendUTF8(RunText(), character);
}

void RTFReader::Commit() {
    // An unpaired high surrogate is written as U+FFFD; a run is started for it if none is under
    // way, and that run is then committed.
    if (mPendingHighSurrogate != 0) {
        mPendingHighSurrogate = 0;
        Append(kReplacement);
    }
    if (!mHasRun) {
        return;
    }
    mHasRun = false;
    if (mPlainOnly) {
        return;
    }
    // An alignment is set only on a paragraph that this run added, and only after a \qc or \qr;
    // the alignment in force at the commit is the one used.
    const size_t paragraphsBefore = mText.ParagraphCount();
    mText.AppendRun(std::move(mRun));
    if (mAlignmentAsked && mText.ParagraphCount() > paragraphsBefore) {
        mText.SetParagraphAlignment(mText.ParagraphCount() - 1, mAlignment);
    }
}

}  // namespace platform
