// The journal document as bytes: a new document, the information block and its fields, versions.
#include <algorithm>
#include <filesystem>
#include <utility>

#include "JournalFixture.h"

namespace {

using journal::QLDocumentController;

class DocumentFormatTest : public JournalFixture {};

// A new document is exactly two records. Each begins with a 12-byte head: a big-endian length, a
// four-letter tag and a big-endian id. The length counts tag, id and data, so 54 = 8 + 46 for the
// information block with id 102, and 47 = 8 + 39 for book 1.
TEST_F(DocumentFormatTest, NewDocumentIsTheInformationBlockAndTheBookPersonal) {
    Create();
    // The 46 bytes of the block are four little-endian counters and a zero-filled 30-byte
    // password: last book used 1, the book counter 1, and two counters at zero.
    const std::string info =
        Int32LE(1) + Int32LE(1) + Int32LE(0) + Int32LE(0) + std::string(30, '\0');
    // The 39 bytes of book data are the label within 30 zero-padded bytes, then nine more zero
    // bytes.
    const std::string book = "Personal" + std::string(22, '\0') + std::string(9, '\0');
    const std::string expected =
        Int32BE(54) + "Qlry" + Int32BE(102) + info + Int32BE(47) + "BOOK" + Int32BE(1) + book;
    // The two records come to 12 + 46 = 58 and 12 + 39 = 51 bytes, 109 in all. Checked first, so a
    // slip in building expected fails here rather than as a byte mismatch.
    ASSERT_EQ(expected.size(), 109u);
    EXPECT_EQ(FileBytes(), expected);
    // Creating a document shows no message.
    EXPECT_TRUE(Messages().empty());
}

// Next ids are one past what has been issued. Personal took book id 1, so the next book is 2, and
// no styled text or keyword list has been issued yet.
TEST_F(DocumentFormatTest, NewDocumentStartsWithOneBookAndCounters) {
    const auto controller = Create();
    ASSERT_EQ(controller->getBookCount(), 1);
    EXPECT_EQ(controller->getBookList().at(0)->label(), "Personal");
    EXPECT_EQ(controller->getBookList().at(0)->id(), 1);
    EXPECT_EQ(controller->getLastBookUsed(), 1);
    EXPECT_EQ(controller->password(), "");
    EXPECT_FALSE(controller->passwordProtect());
    EXPECT_EQ(controller->getNextBookID(), 2);
    EXPECT_EQ(controller->getNextStyledTextID(), 1);
    EXPECT_EQ(controller->getNextKeywordListID(), 1);
    EXPECT_EQ(controller->getFile(), mFile);
}

// Ids come from the counters, not from what exists, so a deleted book's id is not handed out
// again. The counters reach the file with a save.
TEST_F(DocumentFormatTest, BookAndStyledTextIdsAreIssuedFromOneAndNeverAgain) {
    {
        const auto controller = Create();
        const auto book = controller->createNewBook();
        EXPECT_EQ(book->id(), 2);
        const auto entry = book->createNewEntry();
        // The entry's text gets the first styled-text id, 1.
        entry->contents(controller->createNewStyledText());
        EXPECT_EQ(entry->styledTextID(), 1);
        entry->setRTFData("{\\rtf1 x}");
        ASSERT_TRUE(controller->saveToFile());
        // Book 2's id stays spent after the delete, so the next book is 3 and the next text is 2.
        controller->deleteBook(book);
        EXPECT_EQ(controller->createNewBook()->id(), 3);
        EXPECT_EQ(controller->createNewStyledText()->id(), 2);
        ASSERT_TRUE(controller->saveToFile());
    }
    // Book 3 and text 2 were issued before the second save, so the reopened document goes on from
    // 4 and 3.
    const auto reopened = Open();
    EXPECT_EQ(reopened->getNextBookID(), 4);
    EXPECT_EQ(reopened->getNextStyledTextID(), 3);
}

// newFile refuses a path where a file already exists, tells why once, and leaves the file's bytes
// as they were.
TEST_F(DocumentFormatTest, NewFileWhereOneExistsChangesNothing) {
    WriteFile("something");
    QLDocumentController controller;
    EXPECT_FALSE(controller.newFile(mFile));
    EXPECT_EQ(Messages(),
              std::vector<std::string>{"We can't create a new document where one exists!"});
    EXPECT_EQ(FileBytes(), "something");
}

// An absent file is met with NilObjectException rather than a message. Before any document is
// open, calls that need one throw the same, while saveToFile only returns false.
TEST_F(DocumentFormatTest, MissingFileIsAProgrammingFault) {
    QLDocumentController controller;
    EXPECT_THROW(controller.openFile(std::nullopt), platform::NilObjectException);
    EXPECT_THROW(controller.newFile(std::nullopt), platform::NilObjectException);
    // Nothing is open yet.
    EXPECT_THROW(controller.createNewBook(), platform::NilObjectException);
    EXPECT_THROW(controller.getEntriesCount(), platform::NilObjectException);
    EXPECT_THROW(controller.password(), platform::NilObjectException);
    EXPECT_FALSE(controller.saveToFile());
}

// Counters and password come from the last information block in the file. The second block holds 3
// and 7, giving next ids 4 and 8; the first block's 9 and 9 play no part.
TEST_F(DocumentFormatTest, TheLastInformationBlockIsTheDocuments) {
    WriteFile(Record(kInfo, 101, InfoData(5, 9, 9, "first")) +
              Record(kBook, 1, BookData("Personal", 0)) +
              Record(kInfo, 102, InfoData(1, 3, 7, "second")));
    const auto controller = Open();
    EXPECT_TRUE(Messages().empty()) << "version 102 needs no conversion";
    EXPECT_EQ(controller->password(), "second");
    EXPECT_EQ(controller->getLastBookUsed(), 1);
    EXPECT_EQ(controller->getNextBookID(), 4);
    EXPECT_EQ(controller->getNextStyledTextID(), 8);
}

// A save cut short between writing a block's new copy and freeing its old one leaves both: the
// later one in the file is the block. Entries of two books share their numbers without being
// copies of one another.
TEST_F(DocumentFormatTest, CopiesLeftByASaveCutShortReadAsTheLastOne) {
    // A date in seconds; the later copy of Personal's entry 1 is dated a minute after it.
    const double day = 3.7e9;
    // File order: book 1 as Old with its entry 1 and text 1; book 2 with its own entry 1 and text
    // 2; then new copies of book 1, of Personal's entry 1 and of text 1.
    WriteFile(Record(kInfo, 102, InfoData(1, 2, 3)) + Record(kBook, 1, BookData("Old", 1)) +
              Record(kEntry, 1, EntryData(1, day, 1)) +
              Record(kStyled, 1, StyledData102("{\\rtf1 old}")) +
              Record(kBook, 2, BookData("Work", 1)) + Record(kEntry, 1, EntryData(2, day, 2)) +
              Record(kStyled, 2, StyledData102("{\\rtf1 work}")) +
              Record(kBook, 1, BookData("Personal", 1)) +
              Record(kEntry, 1, EntryData(1, day + 60, 1)) +
              Record(kStyled, 1, StyledData102("{\\rtf1 new}")));
    const auto controller = Open();
    EXPECT_TRUE(Messages().empty()) << "copies are no damage";
    EXPECT_EQ(controller->getBookByID(1)->label(), "Personal");
    // Two entries: the two copies of Personal's entry 1 count once, and Work's entry 1 is a
    // separate entry.
    EXPECT_EQ(controller->getEntriesCount(), 2);
    const auto& personal = controller->getBookByID(1)->getEntryList();
    ASSERT_EQ(personal.size(), 1u);
    // For both the entry and its text, the later copy in the file is the one read.
    EXPECT_EQ(personal[0]->dateOfEntry().TotalSeconds(), day + 60);
    EXPECT_EQ(personal[0]->getText(), "new");
    const auto& work = controller->getBookByID(2)->getEntryList();
    ASSERT_EQ(work.size(), 1u);
    EXPECT_EQ(work[0]->getText(), "work");

    // The next save frees the superseded copies.
    ASSERT_TRUE(controller->saveToFile());
    const std::string bytes = FileBytes();
    for (const auto& [type, id] :
         {std::pair(kBook, 1), std::pair(kEntry, 1), std::pair(kStyled, 1)}) {
        // The whole saved file is parsed again for each pair counted.
        const auto records = Records(bytes);
        // Clang before 16 takes no structured binding into a lambda.
        const auto copies = std::count_if(records.begin(), records.end(),
                                          [wantedType = type, wantedId = id](const auto& r) {
                                              return r.Type == wantedType && r.ID == wantedId;
                                          });
        EXPECT_EQ(copies, type == kEntry ? 2 : 1) << type;
    }
}

// Versions are numbered in the hundreds: ids outside them are a header that was hit, and open.
TEST_F(DocumentFormatTest, UnknownVersionsAreRefusedWithoutWriting) {
    // Ids 103 to 199 are in the hundreds but past 102, so each is an unknown version. Opening
    // fails with one message naming the version, and the file keeps its bytes.
    for (const int64_t version : {103, 150, 199}) {
        const std::string bytes =
            Record(kInfo, version, InfoData(1, 1, 0)) + Record(kBook, 1, BookData("Personal", 0));
        WriteFile(bytes);
        // Messages are cleared so each version is judged by its own message alone.
        mPresenter.Clear();
        QLDocumentController controller;
        EXPECT_FALSE(controller.openFile(mFile)) << version;
        ASSERT_EQ(Messages().size(), 1u);
        EXPECT_NE(Messages()[0].find("says it is of version " + std::to_string(version)),
                  std::string::npos);
        EXPECT_EQ(FileBytes(), bytes);
    }
}

// A file with no record of a journal at all; one with books, entries or texts opens, and so
// does an empty one, as a new journal.
TEST_F(DocumentFormatTest, FileWithoutInformationBlockIsRefusedWithAMessage) {
    // A lone free record, and two bytes (fewer than one 12-byte record head), hold no information
    // block. Each is refused with one message and left unchanged.
    for (const std::string& bytes : {FreeRecord(20), std::string("\x01\x02", 2)}) {
        WriteFile(bytes);
        mPresenter.Clear();
        QLDocumentController controller;
        EXPECT_FALSE(controller.openFile(mFile));
        ASSERT_EQ(Messages().size(), 1u);
        EXPECT_EQ(FileBytes(), bytes);
    }
}

TEST_F(DocumentFormatTest, ASecondOpenOnTheSameControllerChangesNothing) {
    // Creating and then dropping the controller leaves a document on disk that Open can take hold
    // of.
    Create().reset();
    const auto controller = Open();
    // A controller that already has a document open refuses another openFile and keeps the one it
    // has.
    EXPECT_FALSE(controller->openFile(mFile));
    EXPECT_EQ(Messages(),
              std::vector<std::string>{"Cannot open file because a file is already open."});
    EXPECT_EQ(controller->getBookCount(), 1);
}

TEST_F(DocumentFormatTest, ADocumentIsOpenInOneControllerAtATime) {
    Create().reset();
    auto first = Open();
    QLDocumentController second;
    EXPECT_FALSE(second.openFile(mFile));
    EXPECT_EQ(Messages().size(), 1u);
    // Dropping the first controller lets the document go, so a third controller can open it.
    first.reset();
    QLDocumentController third;
    EXPECT_TRUE(third.openFile(mFile));
}

TEST_F(DocumentFormatTest, ADocumentReachedThroughALinkIsTheSameDocument) {
    Create().reset();
    const auto link = mFolder.Child("Link to the journal");
    // Opening through a symbolic link reaches the held document, so the second controller is
    // refused with the message that names both causes.
    std::filesystem::create_symlink(mFile.Path(), link.Path());
    const auto first = Open();
    QLDocumentController second;
    EXPECT_FALSE(second.openFile(link));
    EXPECT_EQ(Messages(), std::vector<std::string>{"Quillory cannot open the document: it is open "
                                                   "in another copy of Quillory, or its folder "
                                                   "cannot be written to."});
}

TEST_F(DocumentFormatTest, EveryNameOfAHeldDocumentIsRefusedToASecondController) {
    // Names within one folder: "Documents/Journal" is the document, "Link" a symbolic link to
    // it, "Folder link" one to its folder, "Hard link" and "Elsewhere/Journal" hard links.
    struct Case {
        std::string Held;
        bool Created;  // by the holder, through newFile
        std::string Other;
    };
    // Each case holds the document by one name and tries it by another, across hard links, a
    // symbolic link and a link to the folder. The last two cases have the holder create the file.
    const std::vector<Case> cases = {
        {"Documents/Journal", false, "Hard link"},
        {"Hard link", false, "Documents/Journal"},
        {"Folder link/Journal", false, "Elsewhere/Journal"},
        {"Link", false, "Hard link"},
        {"Documents/Journal", true, "Hard link"},
        // The link leads to no file yet: the file created where it leads is the one held.
        {"Link", true, "Documents/Journal"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Held + (c.Created ? " (created)" : "") + " then " + c.Other);
        // A fresh folder per case, so no link or hold carries over from one case into the next.
        testing_support::TemporaryFolder folder;
        const auto named = [&folder](const std::string& name) {
            return platform::FolderItem(folder.Folder().Path() / name);
        };
        const auto document = named("Documents/Journal");
        ASSERT_TRUE(named("Documents").CreateAsFolder());
        ASSERT_TRUE(named("Elsewhere").CreateAsFolder());
        // The symbolic links are made before the document exists; in created cases the link to the
        // file dangles until newFile writes it.
        std::filesystem::create_symlink(document.Path(), named("Link").Path());
        std::filesystem::create_directory_symlink(named("Documents").Path(),
                                                  named("Folder link").Path());
        const auto linkHard = [&] {
            std::filesystem::create_hard_link(document.Path(), named("Hard link").Path());
            std::filesystem::create_hard_link(document.Path(), named("Elsewhere/Journal").Path());
        };
        // Hard links need an existing file, so in created cases they are made only after the
        // holder has written it.
        if (!c.Created) {
            testing_support::TemporaryFolder::WriteBytes(document, Document(102, {}));
            linkHard();
        }
        QLDocumentController holder;
        ASSERT_TRUE(c.Created ? holder.newFile(named(c.Held)) : holder.openFile(named(c.Held)));
        if (c.Created) {
            linkHard();
        }
        // Whatever the holder was told stays; the second controller must add exactly the refusal.
        std::vector<std::string> shown = Messages();
        shown.push_back(
            "Quillory cannot open the document: it is open in another copy of Quillory, or its "
            "folder cannot be written to.");
        QLDocumentController second;
        EXPECT_FALSE(second.openFile(named(c.Other)));
        EXPECT_EQ(Messages(), shown);
    }
}

// A block of only 8 bytes gives the fields it has; the missing counters and password read as zero
// and empty.
TEST_F(DocumentFormatTest, AShortInformationBlockIsWrittenWhole46BytesAtItsNextChange) {
    const std::string shortInfo = Int32LE(1) + Int32LE(1);
    WriteFile(Record(kInfo, 102, shortInfo) + Record(kBook, 1, BookData("Personal", 0)));
    auto controller = Open();
    EXPECT_EQ(controller->password(), "");
    EXPECT_EQ(controller->getNextStyledTextID(), 1);
    // The save writes the block whole. Its 46 bytes don't fit its old 8-byte place, so the block
    // goes to the end of the file.
    ASSERT_TRUE(controller->saveToFile());
    controller.reset();
    const std::string bytes = FileBytes();
    // The grown block moved to the end; its old place is a free record.
    EXPECT_EQ(bytes.substr(0, 12), Record(0, -1, std::string(8, '\0')).substr(0, 12));
    // The last 58 bytes are a 12-byte head and the full 46 bytes of data: 1, 1, 0, 1, then a
    // zero-filled password.
    EXPECT_EQ(bytes.substr(bytes.size() - 58),
              Record(kInfo, 102,
                     Int32LE(1) + Int32LE(1) + Int32LE(0) + Int32LE(1) + std::string(30, '\0')));
}

TEST_F(DocumentFormatTest, PasswordsKeepAtMost30BytesCutAtACharacter) {
    struct Case {
        std::string Typed;
        std::string Stored;
    };
    const std::string thirty(30, 'p');
    // Each case pairs what is typed with what is kept. A password over 30 bytes is cut, and never
    // inside a multi-byte UTF-8 character.
    const std::vector<Case> cases = {
        {"secret", "secret"},
        {thirty, thirty},
        {std::string(40, 'x'), std::string(30, 'x')},
        // 29 ASCII bytes and a two-byte letter: the letter does not fit.
        {std::string(29, 'a') + "\xC3\xA9", std::string(29, 'a')},
        {"", ""},
    };
    for (const Case& c : cases) {
        testing_support::TemporaryFolder folder;
        const auto file = folder.Child("Journal");
        {
            QLDocumentController controller;
            ASSERT_TRUE(controller.newFile(file));
            controller.password(c.Typed);
            EXPECT_EQ(controller.password(), c.Stored);
            // Password protection follows from the stored password being non-empty.
            EXPECT_EQ(controller.passwordProtect(), !c.Stored.empty());
            ASSERT_TRUE(controller.saveToFile());
        }
        const std::string bytes = testing_support::TemporaryFolder::ReadBytes(file);
        // The password sits at bytes 16 to 45 of the block's data, after four four-byte counters,
        // zero-padded to 30.
        EXPECT_EQ(RecordOf(bytes, kInfo, 102).Data.substr(16, 30), Padded(c.Stored, 30)) << c.Typed;
        QLDocumentController reopened;
        ASSERT_TRUE(reopened.openFile(file));
        EXPECT_EQ(reopened.password(), c.Stored);
    }
}

// Dropping the controller without saveToFile leaves the file as created, with no password.
TEST_F(DocumentFormatTest, APasswordReachesTheFileOnlyWithASave) {
    {
        const auto controller = Create();
        controller->password("later");
    }
    EXPECT_EQ(Open()->password(), "");
}

// saveFile returns false and writes nothing even with a change pending; saveToFile is what writes.
TEST_F(DocumentFormatTest, SaveFileDoesNothing) {
    const auto controller = Create();
    const std::string before = FileBytes();
    controller->password("x");
    EXPECT_FALSE(controller->saveFile());
    EXPECT_EQ(FileBytes(), before);
}

}  // namespace
