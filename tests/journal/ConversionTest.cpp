// Opening documents of versions 100 and 101: the question, the copy beside the document, the
// conversion, and what a failure leaves.
#include <filesystem>
#include <memory>

#include "JournalFixture.h"
#include "journal/ModelTextArea.h"
#include "platform/formats/Base64.h"
#include "support/FaultInjectingFileSystem.h"
#include "support/FolderSyncRecorder.h"

namespace {

using platform::MessageDialog;

// The exact question text the presenter must log when an old document is opened; the cancel test
// compares the dialog's Message to it character for character.
constexpr char kQuestion[] = "The document must be converted to the most recent version.";
constexpr char kExplanation[] =
    "After converting, you will not be able to use the document in an earlier version of "
    "Quillory.  Click Convert to convert the document to the new version.";

// Refuses to open one file for writing; everything else goes to the real disk. Notes the syncs
// of the file's folder.
class ReadOnlyFileSystem final : public testing_support::FolderSyncRecorder {
public:
    // The path is compared with == in Open, so only a path spelled exactly as given here is
    // refused; the base class is built on the same path's FolderItem.
    explicit ReadOnlyFileSystem(std::filesystem::path path)
        : FolderSyncRecorder(platform::FolderItem(path)), mPath(std::move(path)) {}

    std::unique_ptr<platform::BinaryStream> Open(const std::filesystem::path& path,
                                                 Access access) override {
        // Any access other than read-only to this one path gets nullptr, so a write to the
        // document fails. Reads, and every other file including the copy beside it, still go
        // through the recorder to disk.
        if (path == mPath && access != Access::ReadOnly) {
            return nullptr;
        }
        return FolderSyncRecorder::Open(path, access);
    }

private:
    std::filesystem::path mPath;
};

// Adds helpers over JournalFixture: the expected name of a copy kept beside the document, a sorted
// listing of the document's folder, and a scan that checks the file's styled records are in the
// current form.
class ConversionTest : public JournalFixture {
protected:
    // Builds the copy's name from the version and an optional suffix. For example, version 101
    // with suffix " 2" gives "(version 101 copy 2)" after the database name, which is the name
    // used when the first copy name is taken.
    platform::FolderItem Copy(int version, const std::string& number = "") const {
        return mFolder.Child("Quillory Database (version " + std::to_string(version) + " copy" +
                             number + ")");
    }

    // Sorting makes the result independent of directory_iterator's unspecified order, so tests can
    // compare it with a fixed vector. A leftover copy or temporary file shows up as an extra name.
    std::vector<std::string> FolderNames() const {
        std::vector<std::string> names;
        for (const auto& item : std::filesystem::directory_iterator(mFolder.Folder().Path())) {
            names.push_back(item.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    // Every 'Styl' record of the file holds Base64 of RTF.
    void ExpectCurrentForm() const {
        const std::string bytes = FileBytes();
        int found = 0;
        // Walks the records back to back from the start. The loop ends once fewer than 12 bytes
        // remain: the 4-byte length, the 4-byte type and 4 more bytes before the data.
        for (size_t position = 0; position + 12 <= bytes.size();) {
            // The length is big-endian over the first four bytes and counts everything after
            // itself. A record therefore spans 4 + length bytes, and its data starts at byte 12
            // and is length - 8 bytes long. For example, length 20 gives 12 data bytes, and the
            // next record starts 24 bytes on.
            const auto length =
                static_cast<size_t>((static_cast<unsigned char>(bytes[position]) << 24) |
                                    (static_cast<unsigned char>(bytes[position + 1]) << 16) |
                                    (static_cast<unsigned char>(bytes[position + 2]) << 8) |
                                    static_cast<unsigned char>(bytes[position + 3]));
            if (bytes.compare(position + 4, 4, "Styl") == 0) {
                const std::string rtf =
                    platform::Base64::Decode(bytes.substr(position + 12, length - 8));
                // rfind with start 0 is a prefix test: the decoded text must begin with this RTF
                // header, code page included.
                EXPECT_EQ(rtf.rfind("{\\rtf1\\ansi\\ansicpg1252", 0), 0u) << rtf;
                ++found;
            }
            position += 4 + length;
        }
        // Requires at least one styled record, so an empty or unreadable file cannot pass without
        // any record being checked.
        EXPECT_GT(found, 0);
    }
};

TEST_F(ConversionTest, CancelLeavesTheFileAsItWas) {
    // Both old versions must take the same path through the question.
    for (const int version : {100, 101}) {
        SCOPED_TRACE(version);
        const std::string bytes = Document(
            version,
            {{1, 86400, 1,
              version == 100 ? StyledData100("Dear diary", "") : StyledData101("Dear diary", "")}});
        WriteFile(bytes);
        // Clearing for each version keeps the passes apart, so Log()[0] is this pass's dialog.
        mPresenter.Clear();
        mPresenter.Answer(MessageDialog::Choice::Cancel);
        {
            // Scoped so the controller is destroyed before the file and folder are checked.
            journal::QLDocumentController controller;
            EXPECT_FALSE(controller.openFile(mFile));
        }
        ASSERT_EQ(mPresenter.Log().size(), 1u);
        const auto& shown = mPresenter.Log()[0];
        EXPECT_EQ(shown.Kind, "dialog");
        EXPECT_EQ(shown.Message, kQuestion);
        EXPECT_EQ(shown.Explanation, kExplanation);
        EXPECT_EQ(shown.Captions, (std::vector<std::string>{"Convert", "Cancel"}));
        // The file must be byte-for-byte unchanged and the folder must hold only the document: a
        // refusal writes nothing and keeps no copy.
        EXPECT_EQ(FileBytes(), bytes);
        EXPECT_EQ(FolderNames(), std::vector<std::string>{"Quillory Database"});
    }
}

TEST_F(ConversionTest, Version101IsConvertedAndACopyIsKept) {
    // Two style runs. The first starts at offset 0 and is plain. The second starts at offset 5 and
    // carries the bold, size 14 and colour 255, 0, 0 that the render checks below expect after
    // "Dear ".
    const std::string bold = StyleRuns({{0, 0, 0, 0, 0, 0, 0}, {5, 0, 1, 14, 255, 0, 0}});
    const std::string original =
        Document(101, {{1, 86400, 1, StyledData101("Dear diary,\rall well.", bold)},
                       {1, 2 * 86400, 2, StyledData101("Second day", "")}});
    WriteFile(original);
    mPresenter.Answer(MessageDialog::Choice::Action);
    {
        const auto controller = Open();
        // The dates are one and two days of 86400 seconds. Looking up each date must find the same
        // entries as the book's list.
        ExpectLookUpsAgreeWithLists(*controller,
                                    {platform::Date(86400), platform::Date(2 * 86400)});
        const auto& entries = controller->getBookByID(1)->getEntryList();
        ASSERT_EQ(entries.size(), 2u);
        // The old text's carriage return comes back as a line feed.
        EXPECT_EQ(entries[0]->getText(), "Dear diary,\nall well.");
        EXPECT_EQ(entries[1]->getText(), "Second day");
        journal::ModelTextArea area;
        entries[0]->renderToEditField(area);
        const auto& runs = area.StyledContent().Runs();
        // The check asks for at least two runs rather than an exact count, because the bold part
        // may be split into several runs; each run after the first is checked for the same style.
        ASSERT_GE(runs.size(), 2u);
        EXPECT_EQ(runs[0].Text, "Dear ");
        EXPECT_FALSE(runs[0].Style.Bold);
        for (size_t k = 1; k < runs.size(); ++k) {
            EXPECT_TRUE(runs[k].Style.Bold);
            EXPECT_EQ(runs[k].Style.Size, 14);
            EXPECT_EQ(runs[k].Style.TextColor, platform::Color::RGB(255, 0, 0));
        }
    }
    // The log must hold two items: the question, and the message that names the copy.
    EXPECT_EQ(mPresenter.Log().size(), 2u);
    EXPECT_EQ(Messages(),
              std::vector<std::string>{"The document was converted. A copy of it as it was before "
                                       "converting is kept as \"" +
                                       Copy(101).NativePath() + "\"."});
    // The copy beside the document holds the version 101 bytes unchanged.
    EXPECT_EQ(testing_support::TemporaryFolder::ReadBytes(Copy(101)), original);
    EXPECT_EQ(RecordOf(FileBytes(), kInfo, 102).Data.size(), 46u);
    ExpectCurrentForm();

    // Converted for good: no question the next time.
    mPresenter.Clear();
    // Reopens with a cleared log; an empty log means no question was asked, so the conversion was
    // saved for good.
    const auto reopened = Open();
    EXPECT_TRUE(mPresenter.Log().empty());
    EXPECT_EQ(reopened->getBookByID(1)->getEntryList().at(1)->getText(), "Second day");
}

TEST_F(ConversionTest, Version100IsAskedOnceAndReadAsWindows1252WhenNotUTF8) {
    // "Café €uro" in Windows-1252, bold from the euro sign (byte 5) on.
    const std::string cp1252 = "Caf\xE9 \x80uro";
    // The run boundary sits at byte 5, the one-byte euro sign. After the text grows into
    // multi-byte UTF-8, the bold run must still begin at that character.
    const std::string bold = StyleRuns({{0, 0, 0, 0, 0, 0, 0}, {5, 0, 1, 0, 0, 0, 0}});
    // The three entries cover the rule in the test's name: one that is not valid UTF-8 and so is
    // read as Windows-1252, one already valid UTF-8 that must come out unchanged, and one empty.
    const std::string original =
        Document(100, {{1, 86400, 1, StyledData100(cp1252, bold)},
                       {1, 2 * 86400, 2, StyledData100("na\xC3\xAFve", "")},
                       {1, 3 * 86400, 3, StyledData100("", "")}});
    WriteFile(original);
    mPresenter.Answer(MessageDialog::Choice::Action);
    const auto controller = Open();
    EXPECT_EQ(mPresenter.Log().size(), 2u) << "one question, one message";
    const auto& entries = controller->getBookByID(1)->getEntryList();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0]->getText(), "Caf\xC3\xA9 \xE2\x82\xACuro");
    EXPECT_EQ(entries[1]->getText(), "na\xC3\xAFve");
    EXPECT_EQ(entries[2]->getText(), "");
    journal::ModelTextArea area;
    entries[0]->renderToEditField(area);
    // Exactly two runs, so the style offset moved with the grown text instead of splitting a
    // character.
    ASSERT_EQ(area.StyledContent().Runs().size(), 2u);
    EXPECT_EQ(area.StyledContent().Runs()[1].Text, "\xE2\x82\xACuro");
    EXPECT_TRUE(area.StyledContent().Runs()[1].Style.Bold);
    EXPECT_EQ(testing_support::TemporaryFolder::ReadBytes(Copy(100)), original);
    ExpectCurrentForm();
}

TEST_F(ConversionTest, DamagedOldBlocksConvertWhatCanBeRead) {
    // Four blocks: junk after a negative 32-bit field, a short Base64 string after a field of 500,
    // a block shorter than four bytes, and a whole block with a two-byte style part. The expected
    // texts show that what can be read is kept and the rest becomes empty.
    WriteFile(Document(101, {{1, 86400, 1, Int32LE(-7) + "junk"},
                             {1, 2 * 86400, 2, Int32LE(500) + "SGVsbG8="},
                             {1, 3 * 86400, 3, "x"},
                             {1, 4 * 86400, 4, StyledData101("intact", "\x00\x01")}}));
    mPresenter.Answer(MessageDialog::Choice::Action);
    const auto controller = Open();
    std::vector<std::string> texts;
    for (const auto& entry : controller->getBookByID(1)->getEntryList()) {
        texts.push_back(entry->getText());
    }
    // Every entry survives in its order; none is dropped for its damage.
    EXPECT_EQ(texts, (std::vector<std::string>{"", "Hello", "", "intact"}));
}

// A header that says 100 or 101 over texts that are all in the current form (an id that was hit,
// or a conversion cut short after its last text) is no older document: converting it again would
// take every text apart. Opening takes it as converted without a word and writes it so; the next
// opening finds nothing to do.
TEST_F(ConversionTest, TextsInTheCurrentFormAreNotConvertedAgain) {
    for (const int64_t version : {100, 101}) {
        SCOPED_TRACE(version);
        // The texts are already in the 102 form, one of them empty, under an old header.
        WriteFile(Document(version, {{1, 86400, 1, StyledData102("{\\rtf1 first}")},
                                     {1, 2 * 86400, 2, ""},
                                     {1, 3 * 86400, 3, StyledData102("{\\rtf1 third}")}}));
        mPresenter.Clear();
        {
            const auto controller = Open();
            EXPECT_TRUE(Messages().empty());
            std::vector<std::string> texts;
            for (const auto& entry : controller->getBookByID(1)->getEntryList()) {
                texts.push_back(entry->getText());
            }
            EXPECT_EQ(texts, (std::vector<std::string>{"first", "", "third"}));
        }
        // No copy is kept, because nothing was converted.
        EXPECT_EQ(FolderNames(), std::vector<std::string>{"Quillory Database"});
        const std::string taken = FileBytes();
        EXPECT_EQ(RecordOf(taken, kInfo, 102).Data.size(), 46u);
        Open();
        EXPECT_TRUE(mPresenter.Log().empty());
        // A second opening asks nothing and leaves the bytes as they were, so the first opening
        // already wrote the current header.
        EXPECT_EQ(FileBytes(), taken);
    }
}

// A converted journal keeps its password's bytes as the older version left them, also cut inside
// a character (between a flag's code points, or inside a letter's bytes at the field's end): the
// prompt meets them with the whole password typed as it was set.
TEST_F(ConversionTest, APasswordCutInsideACharacterIsKeptByteForByte) {
    const std::string flagCut = "Reise nach Berlin 2026 \U0001F1E9";
    // Thirty bytes that end on a lone UTF-8 lead byte.
    const std::string byteCut = std::string(29, 'p') + "\xC3";
    for (const int64_t version : {100, 101}) {
        for (const std::string& password : {flagCut, byteCut}) {
            SCOPED_TRACE(std::to_string(version) + " " + password);
            const std::string text =
                version == 100 ? StyledData100("Dear diary", "") : StyledData101("Dear diary", "");
            const std::string document = Document(version, {{1, 86400, 1, text}});
            // The information record comes first: its data follows the 12-byte header.
            WriteFile(Record(kInfo, version, InfoData(1, 1, 1, password)) +
                      document.substr(12 + InfoData(1, 1, 1).size()));
            // Removes the previous pass's copy, so each conversion can keep its copy under the
            // first name.
            Copy(version).Delete();
            mPresenter.Answer(MessageDialog::Choice::Action);
            // Opens twice: the first opening converts and saves, and the second reads what was
            // saved. The password must therefore come through both the write and the read.
            EXPECT_EQ(Open()->password(), password);
            EXPECT_EQ(Open()->password(), password) << "after the conversion's save";
        }
    }
}

TEST_F(ConversionTest, ATakenCopyNameIsNotOverwritten) {
    // A file already under the first copy name makes the new copy take the " 2" name, and its
    // contents must stay as they were.
    testing_support::TemporaryFolder::WriteBytes(Copy(101), "an older copy");
    WriteFile(Document(101, {{1, 86400, 1, StyledData101("text", "")}}));
    mPresenter.Answer(MessageDialog::Choice::Action);
    Open();
    EXPECT_EQ(testing_support::TemporaryFolder::ReadBytes(Copy(101)), "an older copy");
    EXPECT_TRUE(Copy(101, " 2").Exists());
}

TEST_F(ConversionTest, AFailedConversionPutsTheDocumentBack) {
    const std::string original = Document(101, {{1, 86400, 1, StyledData101("text", "")}});
    WriteFile(original);
    mPresenter.Answer(MessageDialog::Choice::Action);
    {
        // While readOnly is in scope, the conversion's write to the document is refused; reads and
        // the copy still reach disk.
        const ReadOnlyFileSystem readOnly(mFile.Path());
        journal::QLDocumentController controller;
        EXPECT_FALSE(controller.openFile(mFile));
        // Its name, given back by a rename, is durable with the journal under it.
        ASSERT_FALSE(readOnly.Synced.empty());
        EXPECT_EQ(readOnly.Synced.back(), original);
    }
    ASSERT_FALSE(Messages().empty());
    EXPECT_EQ(Messages().back(), "The document could not be converted, so it was left as it was.");
    // Beyond the message, the document must be byte-for-byte original, with no copy or temporary
    // file left in the folder.
    EXPECT_EQ(FileBytes(), original);
    EXPECT_EQ(FolderNames(), std::vector<std::string>{"Quillory Database"});
}

TEST_F(ConversionTest, ADocumentPutBackAfterAFailedConversionIsStillHeld) {
    WriteFile(Document(101, {{1, 86400, 1, StyledData101("text", "")}}));
    mPresenter.Answer(MessageDialog::Choice::Action);
    // The controller lives on past the failed open, so whatever it still holds on the document is
    // tested while it exists.
    journal::QLDocumentController controller;
    {
        const ReadOnlyFileSystem readOnly(mFile.Path());
        EXPECT_FALSE(controller.openFile(mFile));
    }
    ASSERT_EQ(Messages().back(), "The document could not be converted, so it was left as it was.");
    // The file put back is another file than the one the controller first held.
    const platform::FolderItem link = mFolder.Child("Hard link");
    // A hard link reaches the put-back file under a second name; opening by either name must meet
    // the same refusal.
    std::filesystem::create_hard_link(mFile.Path(), link.Path());
    // Each try must add exactly the one cannot-open message to those already shown.
    for (const auto& name : {mFile, link}) {
        std::vector<std::string> shown = Messages();
        shown.push_back(
            "Quillory cannot open the document: it is open in another copy of Quillory, or its "
            "folder cannot be written to.");
        journal::QLDocumentController second;
        EXPECT_FALSE(second.openFile(name)) << name.NativePath();
        EXPECT_EQ(Messages(), shown);
    }
}

TEST_F(ConversionTest, WhenTheDiskDiesTheMessageNamesTheCopy) {
    const std::string original =
        Document(101, {{1, 86400, 1, StyledData101(std::string(300, 'a'), "")},
                       {1, 2 * 86400, 2, StyledData101(std::string(300, 'b'), "")}});
    WriteFile(original);
    mPresenter.Answer(MessageDialog::Choice::Action);
    {
        // Room for the copy and a little of the conversion.
        const testing_support::FaultInjectingFileSystem disk(static_cast<int64_t>(original.size()) +
                                                             100);
        journal::QLDocumentController controller;
        EXPECT_FALSE(controller.openFile(mFile));
        // Dead() confirms that the failure came from the disk running out of room, not from some
        // other cause.
        EXPECT_TRUE(disk.Dead());
    }
    ASSERT_FALSE(Messages().empty());
    // The document may be left half-converted here, so the message points to the copy and carries
    // the system's error text.
    EXPECT_EQ(Messages().back(),
              "The document could not be converted. A copy of it as it was "
              "before is kept as \"" +
                  Copy(101).NativePath() + "\". The system reported: Input/output error.");
    EXPECT_EQ(testing_support::TemporaryFolder::ReadBytes(Copy(101)), original);
}

TEST_F(ConversionTest, NoCopyNoConversion) {
    const std::string original = Document(100, {{1, 86400, 1, StyledData100("text", "")}});
    WriteFile(original);
    mPresenter.Answer(MessageDialog::Choice::Action);
    {
        // Ten bytes are less than the document, so writing the copy fails before any conversion
        // begins.
        const testing_support::FaultInjectingFileSystem disk(10);
        journal::QLDocumentController controller;
        EXPECT_FALSE(controller.openFile(mFile));
    }
    EXPECT_EQ(Messages(), std::vector<std::string>{"The document was not converted: a copy of it "
                                                   "could not be saved beside it first. The "
                                                   "system reported: Input/output error."});
    // No copy means no conversion, so the document is untouched.
    EXPECT_EQ(FileBytes(), original);
}

// An older journal with stray bytes before its first record: its damaged copy is kept only once
// the person agreed to convert it, and named then; a refusal, or a conversion that fails, leaves
// nothing beside it. Converted and mended, it opens again without a word.
TEST_F(ConversionTest, ADamagedJournalIsCopiedOnlyWhereItIsTold) {
    // The three stray bytes before the first record make the file damaged as well as old.
    const std::string bytes =
        "mac" + Document(101, {{1, 86400, 1, StyledData101("Dear diary", "")}});
    WriteFile(bytes);
    // Three refusals in a row must each show only the question and save no damaged copy.
    for (int refusal = 0; refusal < 3; ++refusal) {
        mPresenter.Clear();
        mPresenter.Answer(MessageDialog::Choice::Cancel);
        journal::QLDocumentController controller;
        EXPECT_FALSE(controller.openFile(mFile));
        EXPECT_EQ(mPresenter.Log().size(), 1u) << "the question alone";
    }
    EXPECT_EQ(FileBytes(), bytes);
    EXPECT_EQ(FolderNames(), std::vector<std::string>{"Quillory Database"});

    mPresenter.Clear();
    mPresenter.Answer(MessageDialog::Choice::Action);
    {
        const ReadOnlyFileSystem readOnly(mFile.Path());
        journal::QLDocumentController controller;
        EXPECT_FALSE(controller.openFile(mFile));
    }
    ASSERT_FALSE(Messages().empty());
    EXPECT_EQ(Messages().back(), "The document could not be converted, so it was left as it was.");
    // A failed conversion also leaves no damaged copy beside the document.
    EXPECT_EQ(FileBytes(), bytes);
    EXPECT_EQ(FolderNames(), std::vector<std::string>{"Quillory Database"});

    mPresenter.Clear();
    mPresenter.Answer(MessageDialog::Choice::Action);
    {
        journal::QLDocumentController controller;
        // The third attempt, accepted and on the real disk, must succeed and leave two copies: the
        // damaged bytes, and the version 101 copy.
        ASSERT_TRUE(controller.openFile(mFile));
        EXPECT_EQ(controller.getBookByID(1)->getEntryList().size(), 1u);
    }
    const platform::FolderItem damaged = mFolder.Child("Quillory Database (damaged copy)");
    EXPECT_EQ(FolderNames(),
              (std::vector<std::string>{"Quillory Database", "Quillory Database (damaged copy)",
                                        "Quillory Database (version 101 copy)"}));
    EXPECT_EQ(testing_support::TemporaryFolder::ReadBytes(damaged), bytes);
    ASSERT_EQ(Messages().size(), 2u);
    // The message after the question must name the damaged copy's path.
    EXPECT_NE(Messages()[1].find(damaged.NativePath()), std::string::npos) << Messages()[1];
    ExpectCurrentForm();

    mPresenter.Clear();
    const std::string mended = FileBytes();
    Open();
    EXPECT_TRUE(mPresenter.Log().empty());
    // A further opening of the mended file asks nothing and writes nothing.
    EXPECT_EQ(FileBytes(), mended);
}

}  // namespace
