// The styled-text block in its three forms, the conversion window and the style record.
#include <memory>

#include "JournalFixture.h"
#include "blockfile/XBBlock.h"
#include "blockfile/XBDocument.h"
#include "journal/ModelTextArea.h"
#include "journal/QLStyledText.h"
#include "journal/StyleInfo.h"
#include "platform/formats/Base64.h"

namespace {

using journal::QLStyledText;

// Tests of QLStyledText over a file the fixture writes; BindToFile gives each test a document
// loaded from that file and keeps it in mDocument, so a test can inspect the bound block and the
// document after the text has acted on them.
class StyledTextTest : public JournalFixture {
protected:
    // The file's blocks, and a styled text bound to its 'Styl' block of id 1.
    std::shared_ptr<QLStyledText> BindToFile(const std::string& styledData) {
        // The file holds an info record and then one styled record of id 1 that carries styledData
        // exactly as given, so each test controls the raw bytes the reader sees, malformed ones
        // included.
        WriteFile(Record(kInfo, 102, InfoData(1, 1, 1)) + Record(kStyled, 1, styledData));
        mDocument = blockfile::XBDocument::Create();
        mDocument->TrustData = true;
        mDocument->initWithFile(mFile);
        mDocument->loadBlockList();
        auto text = std::make_shared<QLStyledText>();
        text->initWithBlock(mDocument->findBlockByTypeAndID(kStyled, 1), false);
        return text;
    }

    // Held by the fixture so a test can look up the bound block again and ask whether reading
    // changed the document.
    std::shared_ptr<blockfile::XBDocument> mDocument;
};

// A new text has no data, and setRTFData round-trips both an empty string and UTF-8 RTF unchanged;
// once saved, the stored data is exactly the Base64 of the RTF bytes.
TEST_F(StyledTextTest, CurrentFormIsBase64OfTheUTF8RTFWithoutLineBreaks) {
    const auto controller = Create();
    const auto text = controller->createNewStyledText();
    EXPECT_FALSE(text->hasText()) << "a new block has no data until text is stored";
    EXPECT_EQ(text->getRTFData(), "");

    text->setRTFData("");
    EXPECT_EQ(text->getRTFData(), "");
    EXPECT_EQ(text->Text(), "");

    text->setRTFData("{\\rtf1 caf\xC3\xA9}");
    EXPECT_EQ(text->getRTFData(), "{\\rtf1 caf\xC3\xA9}");

    // 6000 letters make the Base64 far longer than 76 characters, so any line wrapping would show
    // up as a CR or LF in the stored data.
    const std::string large = "{\\rtf1 " + std::string(6000, 'k') + "}";
    text->setRTFData(large);
    ASSERT_TRUE(controller->saveToFile());
    const std::string stored = RecordOf(FileBytes(), kStyled, text->id()).Data;
    EXPECT_EQ(stored, platform::Base64::Encode(large));
    EXPECT_EQ(stored.find_first_of("\r\n"), std::string::npos);
    // Base64 without line breaks takes four characters per started group of three bytes: the RTF
    // here is 7 + 6000 + 1 = 6008 bytes, (6008 + 2) / 3 = 2003 groups, so 8012 characters.
    EXPECT_EQ(stored.size(), 4 * ((large.size() + 2) / 3));
}

// The plain text is made once and kept, without the stored form it was read from: it changes when
// the text is set again, and a styled text whose block went to another use reads empty however
// it read before.
TEST_F(StyledTextTest, ThePlainTextFollowsEveryNewText) {
    const auto text = BindToFile(platform::Base64::Encode("{\\rtf1 first\\par line}"));
    const auto block = mDocument->findBlockByTypeAndID(kStyled, 1);
    EXPECT_EQ(text->Text(), "first\nline");
    EXPECT_FALSE(block->isLoaded()) << "the stored form read for the plain text alone is not kept";
    // The block stayed unloaded after the first read, so this second read must come from the plain
    // text that was kept.
    EXPECT_EQ(text->Text(), "first\nline");
    EXPECT_EQ(text->getRTFData(), "{\\rtf1 first\\par line}");
    text->setRTFData("{\\rtf1 second}");
    EXPECT_EQ(text->Text(), "second");
    EXPECT_TRUE(block->isLoaded()) << "a text not saved yet";
    text->setTextAndStyle_v101("third", "");
    EXPECT_EQ(text->Text(), "") << "the older form is no RTF";
    text->setRTFData("{\\rtf1 fourth}");
    EXPECT_EQ(text->Text(), "fourth");

    text->Delete();
    EXPECT_EQ(text->Text(), "");
}

TEST_F(StyledTextTest, AnEmptyTextIsABlockOfNoBytes) {
    {
        const auto controller = Create();
        const auto entry = controller->getBookByID(1)->createNewEntry();
        entry->contents(controller->createNewStyledText());
        entry->setRTFData("");
        ASSERT_TRUE(controller->saveToFile());
    }
    // Read after the controller has gone: the empty RTF is stored as a styled record of id 1 with
    // zero data bytes, with no length field and no Base64 padding.
    EXPECT_EQ(RecordOf(FileBytes(), kStyled, 1).Data, "");
}

TEST_F(StyledTextTest, Version101FormHasLengthsAndBase64In76CharacterLines) {
    const auto controller = Create();
    const auto text = controller->createNewStyledText();
    text->setTextAndStyle_v101("12345", "");
    ASSERT_TRUE(controller->saveToFile());
    // The version 101 layout for "12345": a little-endian length of 8, the eight Base64
    // characters, then a style length of 0 and no style bytes.
    EXPECT_EQ(RecordOf(FileBytes(), kStyled, text->id()).Data,
              Int32LE(8) + "MTIzNDU=" + Int32LE(0));
    EXPECT_EQ(text->style_v101(), "");
    EXPECT_EQ(text->text_v101(false), "12345");

    const std::string plain(200, 'w');
    text->setTextAndStyle_v101(plain, "style");
    EXPECT_EQ(text->text_v101(false), plain);
    EXPECT_EQ(text->style_v101(), "style");
    ASSERT_TRUE(controller->saveToFile());
    // The record ends the file: a 4-byte text length, 274 Base64 bytes, a 4-byte style length and
    // 5 style bytes. 200 bytes encode to 268 characters, and three CR LF breaks after characters
    // 76, 152 and 228 add 6, giving 274.
    const std::string stored = FileBytes().substr(FileBytes().size() - (8 + 274 + 5));
    // After the 4-byte length comes the first line: 76 Base64 characters and its CR LF break.
    EXPECT_EQ(stored.substr(4, 78), platform::Base64::Encode(plain).substr(0, 76) + "\r\n");
}

TEST_F(StyledTextTest, TheScrambleReversesForEveryByte) {
    std::string every;
    for (int value = 0; value < 256; ++value) {
        every.push_back(static_cast<char>(value));
    }
    // Scrambling must map all 256 byte values so that unscrambling restores each one, while still
    // changing the bytes.
    EXPECT_EQ(QLStyledText::unscrambleText(QLStyledText::scrambleText(every)), every);
    EXPECT_NE(QLStyledText::scrambleText(every), every);

    const auto text = BindToFile(StyledData100(every, "sd"));
    // On version 100 data, text_v101(true) returns the original bytes that StyledData100
    // scrambled.
    EXPECT_EQ(text->text_v101(true), every);
    EXPECT_EQ(text->style_v101(), "sd");
    // An empty version 100 record reads back as empty text.
    EXPECT_EQ(BindToFile(StyledData100("", ""))->text_v101(true), "");
}

// Lengths of the older forms come from the file: reading keeps within the block and changes
// nothing.
TEST_F(StyledTextTest, OldLengthFieldsAreNotTrusted) {
    struct Case {
        const char* Name;
        std::string Data;
        std::string Text;
        std::string Style;
    };
    // Each case pairs a damaged length with what the reader recovers. A text length past the end
    // keeps the Base64 that is present, and a style length past the end keeps the style bytes that
    // are present. A negative length, a cut-off length or no length gives empty.
    const std::vector<Case> cases = {
        {"no length at all", "ab", "", ""},
        {"negative text length", Int32LE(-5) + "TWFu" + Int32LE(1) + "s", "", ""},
        {"text length past the end", Int32LE(1000) + "TWFu", "Man", ""},
        {"negative style length", Int32LE(4) + "TWFu" + Int32LE(-1) + "style", "Man", ""},
        {"style length past the end", Int32LE(4) + "TWFu" + Int32LE(99) + "st", "Man", "st"},
        {"style length cut off", Int32LE(4) + "TWFu" + "\x02\x00", "Man", ""},
        {"largest length", Int32LE(0x7FFFFFFF) + "TWFu", "Man", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto text = BindToFile(c.Data);
        EXPECT_EQ(text->text_v101(false), c.Text);
        EXPECT_EQ(text->style_v101(), c.Style);
        text->text_v101(true);
        // Reading, including the unscrambling read just above, must neither mark the document
        // changed nor rewrite the block.
        EXPECT_FALSE(mDocument->isChanged());
        EXPECT_EQ(mDocument->findBlockByTypeAndID(kStyled, 1)->dataAsString(), c.Data);
    }
}

// Opening asks whether a text record's data can be whole, to tell a length that swallowed the
// records after it: every form a writer left can, data with a record's header behind it cannot.
TEST_F(StyledTextTest, DataWithAHeaderBehindItCannotBeAWholeText) {
    // Twelve raw bytes shaped like a record header; appended to otherwise whole data, they must
    // make CanBeWholeData return false.
    const std::string header = std::string("\0\0\0\x1c\0\0\0\0\xff\xff\xff\xff", 12);
    const std::string current = StyledData102("{\\rtf1 one}");
    const std::string v101 = StyledData101("one", StyleRuns({{0, 3, 0, 12, 0, 0, 0}}));
    const std::string v100 = StyledData100("one", "");
    const struct {
        const char* Name;
        std::string Data;
        bool Whole;
    } cases[] = {
        {"the current form", current, true},
        {"no data", "", true},
        {"version 101, its counts holding zeros", v101, true},
        {"version 100", v100, true},
        {"the current form with a header behind it", current + header, false},
        {"version 101 with a header behind it", v101 + header, false},
        {"version 100 with a header behind it", v100 + header, false},
        {"a count claiming more than the data", v101.substr(0, v101.size() - 1), false},
    };
    // In the last case, dropping the final byte of the version 101 data leaves a count claiming
    // one byte more than exists, which must also be rejected.
    for (const auto& c : cases) {
        EXPECT_EQ(journal::QLStyledText::CanBeWholeData(c.Data), c.Whole) << c.Name;
    }
}

TEST_F(StyledTextTest, ConvertingTakesTheTextThroughTheArea) {
    const auto text = BindToFile(StyledData101("Dear diary\rline two", ""));
    journal::ModelTextArea area;
    // The area renders the version 101 text, and the RTF it builds is stored; the carriage return
    // in the old text becomes \par in the RTF and a newline in Text().
    EXPECT_TRUE(text->convertToRTFData(&area));
    const std::string rtf = text->getRTFData();
    EXPECT_EQ(rtf.rfind("{\\rtf1\\ansi\\ansicpg1252", 0), 0u) << rtf;
    EXPECT_EQ(text->Text(), "Dear diary\nline two");
    EXPECT_EQ(rtf,
              "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fnil System;}}{\\colortbl\\red0\\green0"
              "\\blue0;}\\uc0 \\f0 Dear diary\\par line two}");
    // Without an area, conversion throws NilObjectException instead of returning false.
    EXPECT_THROW(text->convertToRTFData(nullptr), platform::NilObjectException);
}

TEST_F(StyledTextTest, DeleteFreesTheRecordAtOnceAndPassesOverAMissingBlock) {
    const auto text = BindToFile(StyledData102("{\\rtf1 x}"));
    const std::string before = FileBytes();
    text->Delete();
    const std::string after = FileBytes();
    // The styled record starts 58 bytes in, after the info record; after Delete its 12-byte header
    // reads, big-endian, 20, 0 and -1.
    EXPECT_EQ(after.substr(58, 12), Int32BE(8 + 12) + Int32BE(0) + Int32BE(-1));
    EXPECT_EQ(after.substr(70), before.substr(70)) << "the old bytes stay until reused";
    EXPECT_EQ(text->getRTFData(), "") << "a freed block is no longer the text's";
    EXPECT_FALSE(text->hasText());
    // Reads of a text whose block is gone give empty, but writing to it throws.
    EXPECT_THROW(text->setRTFData("x"), platform::NilObjectException);

    // A text bound to no block: Delete does nothing and reads give empty, but id() throws.
    QLStyledText unbound;
    unbound.initWithBlock(nullptr, false);
    unbound.Delete();
    EXPECT_EQ(unbound.getRTFData(), "");
    EXPECT_EQ(unbound.Text(), "");
    EXPECT_THROW(unbound.id(), platform::NilObjectException);
}

// A default StyleInfo is not bold, italic or underlined, has the default Color and an empty font,
// and has size zero.
TEST_F(StyledTextTest, ANewStyleRecordIsPlainBlackAndEmpty) {
    const journal::StyleInfo style;
    EXPECT_FALSE(style.Bold);
    EXPECT_EQ(style.Color, platform::Color());
    EXPECT_EQ(style.Font, "");
    EXPECT_FALSE(style.Italic);
    EXPECT_EQ(style.Size, 0);
    EXPECT_FALSE(style.Underline);
}

}  // namespace
