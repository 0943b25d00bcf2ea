#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/FileError.h"
#include "platform/files/FileLock.h"
#include "platform/files/FileStream.h"
#include "platform/files/FolderItem.h"
#include "platform/files/ReplacementFile.h"
#include "support/FaultInjectingFileSystem.h"
#include "support/TemporaryFolder.h"

using testing_support::TemporaryFolder;

TEST(FileStream, IntegersAreBigEndianAndReadsStopAtTheEnd) {
    TemporaryFolder folder;
    const auto file = folder.Child("data");
    auto stream = file.CreateBinaryFile("test");
    ASSERT_TRUE(stream);
    ASSERT_TRUE(stream->WriteInt32(0x424F4F4B));
    ASSERT_TRUE(stream->Write("xy"));
    ASSERT_TRUE(stream->Close());
    EXPECT_EQ(TemporaryFolder::ReadBytes(file), "BOOKxy");

    auto reader = file.OpenAsBinaryFile(false);
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->Length(), 6);
    EXPECT_EQ(reader->ReadInt32(), 0x424F4F4B);
    EXPECT_EQ(reader->Read(100), "xy");
    EXPECT_TRUE(reader->EndOfFile());
    EXPECT_EQ(reader->ReadByte(), -1);
    EXPECT_FALSE(reader->Write("z"));
}

TEST(FileStream, WritingInsideAFileKeepsTheRestAndReadsSeeTheWrite) {
    TemporaryFolder folder;
    const auto file = folder.Child("data");
    TemporaryFolder::WriteBytes(file, "0123456789");
    auto stream = file.OpenAsBinaryFile(true);
    ASSERT_TRUE(stream);
    EXPECT_EQ(stream->Read(4), "0123");
    ASSERT_TRUE(stream->SetPosition(2));
    ASSERT_TRUE(stream->Write("ab"));
    ASSERT_TRUE(stream->SetPosition(0));
    EXPECT_EQ(stream->Read(10), "01ab456789");
    ASSERT_TRUE(stream->SetPosition(12));
    ASSERT_TRUE(stream->Write("!"));
    EXPECT_EQ(stream->Length(), 13);
    ASSERT_TRUE(stream->Close());
    EXPECT_EQ(TemporaryFolder::ReadBytes(file), std::string("01ab456789\0\0!", 13));
    EXPECT_FALSE(folder.Child("missing").OpenAsBinaryFile(false));
}

// A read-only stream reads into a buffer it keeps, a chunk at a time where the reads go on from
// the last: reads anywhere, across a chunk's edges, longer than a chunk or past the end give the
// file's bytes, and no more. It lends the bytes it can hold whole in place too, its position left
// where it was; a writable stream lends nothing.
TEST(FileStream, ReadsAndViewsGiveTheFilesBytesWhereverTheyFall) {
    TemporaryFolder folder;
    const auto file = folder.Child("data");
    std::string bytes(3 * 1024 * 1024 + 100, '\0');
    for (size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<char>(i * 131 % 251);
    }
    TemporaryFolder::WriteBytes(file, bytes);
    struct Case {
        int64_t Position;
        int64_t Count;
        bool Lent;
    };
    const int64_t window = 1024 * 1024;
    const int64_t chunk = 256 * 1024;
    const int64_t length = static_cast<int64_t>(bytes.size());
    const std::vector<Case> cases = {Case{0, 12, true},
                                     Case{chunk - 5, 12, true},
                                     Case{chunk - 1, 2, true},
                                     Case{chunk + 12, 12, true},
                                     Case{2 * chunk - 100, chunk, true},
                                     Case{3 * chunk + 7, chunk + 1, false},
                                     Case{window - 5, 12, true},
                                     Case{12, 12, true},
                                     Case{2 * window, 4096, true},
                                     Case{length - 7, 7, true},
                                     Case{100, 2 * window, false},
                                     Case{length - 7, 12, false},
                                     Case{length, 12, false},
                                     Case{5, 0, false}};
    const auto expectedOf = [&](const Case& c) {
        return bytes.substr(static_cast<size_t>(std::min(c.Position, length)),
                            static_cast<size_t>(c.Count));
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Position) + " + " + std::to_string(c.Count));
        const auto expected = expectedOf(c);
        for (const bool writable : {false, true}) {
            auto stream = file.OpenAsBinaryFile(writable);
            ASSERT_TRUE(stream);
            ASSERT_TRUE(stream->SetPosition(c.Position));
            EXPECT_EQ(stream->Read(c.Count), expected);
            EXPECT_EQ(stream->Position(), c.Position + static_cast<int64_t>(expected.size()));
            std::string into(static_cast<size_t>(c.Count), '?');
            ASSERT_TRUE(stream->SetPosition(c.Position));
            into.resize(static_cast<size_t>(stream->ReadInto(into.data(), c.Count)));
            EXPECT_EQ(into, expected);
            ASSERT_TRUE(stream->SetPosition(3));
            EXPECT_EQ(stream->View(c.Position, c.Count),
                      c.Lent && !writable ? std::string_view(expected) : std::string_view());
            EXPECT_EQ(stream->Position(), 3);
        }
    }
    // One stream going back and forth, and one walking forward through a chunk's edges.
    auto stream = file.OpenAsBinaryFile(false);
    ASSERT_TRUE(stream);
    for (int64_t position = chunk - 40; position < chunk + 40; position += 12) {
        EXPECT_EQ(stream->View(position, 12), std::string_view(bytes).substr(position, 12));
        ASSERT_TRUE(stream->SetPosition(position + 3));
        EXPECT_EQ(stream->Read(7), bytes.substr(static_cast<size_t>(position + 3), 7));
    }
    for (int round = 0; round < 2; ++round) {
        for (const Case& c : cases) {
            ASSERT_TRUE(stream->SetPosition(c.Position));
            EXPECT_EQ(stream->Read(c.Count), expectedOf(c)) << c.Position;
            EXPECT_EQ(stream->View(c.Position, c.Count),
                      c.Lent ? std::string_view(expectedOf(c)) : std::string_view())
                << c.Position;
        }
    }
}

// The file under a read-only stream can change while it is open: another program cuts it shorter
// or writes past its end. Reads then give the file's bytes and never end the program: those the
// file still holds, and no more (bytes missing at the end read as zero into an integer), except
// that bytes the stream read before the change may be given as they were read.
TEST(FileStream, AReadOnlyStreamReadsWhatRemainsOfAFileCutShorterOrGrownWhileOpen) {
    TemporaryFolder folder;
    const auto file = folder.Child("data");
    std::string bytes(600 * 1024, '\0');
    for (size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<char>(i * 131 % 251 + 1);
    }
    const auto lengthOf = [](std::string_view s) { return static_cast<int64_t>(s.size()); };
    struct Case {
        const char* What;
        // Read before the file changes: nothing, the start (a chunk), or one place (exactly).
        int64_t ReadBefore;
        int64_t NewLength;
    };
    const std::vector<Case> cases = {
        {"cut, nothing read before", -1, 100 * 1024},
        {"cut, the start read before", 0, 100 * 1024},
        {"cut, one place read before", 500 * 1024, 100 * 1024},
        {"cut to nothing, nothing read before", -1, 0},
        {"cut to nothing, the start read before", 0, 0},
        {"cut inside a header", -1, 100 * 1024 + 6},
        {"grown", 0, 700 * 1024},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TemporaryFolder::WriteBytes(file, bytes);
        auto stream = file.OpenAsBinaryFile(false);
        ASSERT_TRUE(stream);
        if (c.ReadBefore >= 0) {
            ASSERT_TRUE(stream->SetPosition(c.ReadBefore));
            EXPECT_EQ(stream->Read(12), bytes.substr(static_cast<size_t>(c.ReadBefore), 12));
        }
        std::filesystem::resize_file(file.Path(), static_cast<uintmax_t>(c.NewLength));
        EXPECT_EQ(stream->Length(), lengthOf(bytes));
        const int64_t remaining = std::min(c.NewLength, lengthOf(bytes));
        // The file's bytes at position, at least those it still holds; exactly those where the
        // stream had read nothing before the change.
        const auto expectRead = [&](int64_t position, std::string_view read, int64_t count) {
            const int64_t held = std::clamp<int64_t>(remaining - position, 0, count);
            EXPECT_EQ(read,
                      std::string_view(bytes).substr(static_cast<size_t>(position), read.size()));
            EXPECT_GE(lengthOf(read), held);
            if (c.ReadBefore < 0) {
                EXPECT_EQ(lengthOf(read), held);
            }
        };
        for (const int64_t position :
             {int64_t{12}, int64_t{50 * 1024}, int64_t{100 * 1024}, int64_t{300 * 1024},
              int64_t{500 * 1024}, lengthOf(bytes) - 12}) {
            SCOPED_TRACE(position);
            const int64_t count = 100 * 1024 + 12;
            ASSERT_TRUE(stream->SetPosition(position));
            expectRead(position, stream->Read(count), count);
            std::string into(static_cast<size_t>(count), '?');
            ASSERT_TRUE(stream->SetPosition(position));
            into.resize(static_cast<size_t>(stream->ReadInto(into.data(), count)));
            expectRead(position, into, count);
            const std::string_view lent = stream->View(position, 12);
            expectRead(position, lent, lent.empty() ? 0 : 12);
            ASSERT_TRUE(stream->SetPosition(position));
            const int32_t integer = stream->ReadInt32();
            if (c.ReadBefore < 0 && position + 4 > remaining) {
                EXPECT_EQ(integer, 0);
            }
        }
        EXPECT_TRUE(stream->Close());
    }
}

// A read-only stream on a file of one letter, which a test writes over with another behind the
// stream only to see where a view's bytes come from: a chunk read before, or the disk.
class FileStreamChunks : public ::testing::Test {
protected:
    static constexpr size_t kSize = 600 * 1024;

    void SetUp() override {
        FillWith('a');
        mStream = mFile.OpenAsBinaryFile(false);
        ASSERT_TRUE(mStream);
    }
    void FillWith(char letter) const {
        TemporaryFolder::WriteBytes(mFile, std::string(kSize, letter));
    }

    TemporaryFolder mFolder;
    platform::FolderItem mFile = mFolder.Child("data");
    std::unique_ptr<platform::BinaryStream> mStream;
};

// Opening walks the headers forward while it looks back at records' data behind the walk: each
// look back must leave the walk's chunk in place, or every header after it reads a chunk again
// (a journal written in one save read its file nineteen times over).
TEST_F(FileStreamChunks, ALookBackBetweenAWalksViewsLeavesItsChunkInPlace) {
    EXPECT_EQ(mStream->View(1000, 12), std::string(12, 'a'));
    FillWith('b');
    const struct {
        const char* What;
        int64_t Position;
    } looks[] = {{"just behind the walk", 990}, {"far behind it", 10}};
    int64_t walk = 1012;
    for (const auto& look : looks) {
        SCOPED_TRACE(look.What);
        EXPECT_EQ(mStream->View(look.Position, 8), std::string(8, 'b'));
        walk += 100;
        EXPECT_EQ(mStream->View(walk, 12), std::string(12, 'a'));
        ASSERT_TRUE(mStream->SetPosition(look.Position));
        EXPECT_EQ(mStream->Read(8), std::string(8, 'b'));
        walk += 100;
        EXPECT_EQ(mStream->View(walk, 12), std::string(12, 'a'));
    }
    EXPECT_TRUE(mStream->Close());
}

// A scan a byte at a time (opening's look for the next readable record) reads views that overlap
// the one before: it goes on forward too, and is served a chunk at a time, not a read of the
// system each (a megabyte torn off a journal's end took seconds to open).
TEST_F(FileStreamChunks, AScanAByteAtATimeIsServedAChunkAtATime) {
    EXPECT_EQ(mStream->View(0, 12), std::string(12, 'a'));
    FillWith('b');
    // To the end of the chunk read first, and one view past it, which reads the next.
    int64_t position = 1;
    while (position < 400 * 1024 && mStream->View(position, 12) == std::string(12, 'a')) {
        ++position;
    }
    EXPECT_EQ(mStream->View(position, 12), std::string(12, 'b'));
    FillWith('c');
    for (int64_t step = 1; step <= 1000; ++step) {
        ASSERT_EQ(mStream->View(position + step, 12), std::string(12, 'b')) << "step " << step;
    }
    EXPECT_TRUE(mStream->Close());
}

TEST(ReplacementFile, ADiskThatDiesLeavesTheOldFileWhole) {
    TemporaryFolder folder;
    const auto file = folder.Child("settings");
    TemporaryFolder::WriteBytes(file, "old");
    for (int64_t budget = 0; budget <= 6; ++budget) {
        testing_support::FaultInjectingFileSystem disk(budget);
        auto replacement = platform::ReplacementFile::Begin(file);
        ASSERT_TRUE(replacement);
        const bool written =
            replacement->Stream().Write("new") && replacement->Stream().Write("!!!");
        const bool committed = written && replacement->Commit();
        EXPECT_EQ(committed, budget == 6);
        replacement.reset();
        EXPECT_EQ(TemporaryFolder::ReadBytes(file), committed ? "new!!!" : "old");
        if (committed) {
            TemporaryFolder::WriteBytes(file, "old");
        }
    }
}

TEST(FileLock, ASecondHolderIsRefusedUntilTheFirstLetsGo) {
    TemporaryFolder folder;
    const auto document = folder.Child("Journal");
    TemporaryFolder::WriteBytes(document, "journal");
    auto first = platform::FileLock::Acquire(document);
    ASSERT_TRUE(first);
    EXPECT_FALSE(platform::FileLock::Acquire(document));
    first.reset();
    EXPECT_TRUE(platform::FileLock::Acquire(document));
}

// Every way of naming one file: its path, links of both kinds, a folder reached through a link,
// a path that climbs out and back, a relative path.
class EveryName {
public:
    EveryName() {
        EXPECT_TRUE(mFolder.Child("Documents").CreateAsFolder());
        EXPECT_TRUE(mFolder.Child("Elsewhere").CreateAsFolder());
        TemporaryFolder::WriteBytes(mDocument, "journal");
        std::filesystem::create_symlink(mDocument.Path(), mFolder.Child("Link to journal").Path());
        std::filesystem::create_directory_symlink(mFolder.Child("Documents").Path(),
                                                  mFolder.Child("Link to folder").Path());
        std::filesystem::create_hard_link(mDocument.Path(), mFolder.Child("Hard link").Path());
        std::filesystem::create_hard_link(mDocument.Path(),
                                          mFolder.Child("Elsewhere").Child("Journal").Path());
        std::filesystem::create_symlink(mFolder.Child("Hard link").Path(),
                                        mFolder.Child("Link to hard link").Path());
    }

    const platform::FolderItem& Document() const { return mDocument; }
    const TemporaryFolder& Folder() const { return mFolder; }
    std::vector<platform::FolderItem> Names() const {
        return {mDocument,
                mFolder.Child("Link to journal"),
                mFolder.Child("Link to folder").Child("Journal"),
                mFolder.Child("Documents").Child("..").Child("Documents").Child("Journal"),
                platform::FolderItem(std::filesystem::relative(mDocument.Path())),
                mFolder.Child("Hard link"),
                mFolder.Child("Elsewhere").Child("Journal"),
                mFolder.Child("Link to hard link")};
    }

private:
    TemporaryFolder mFolder;
    platform::FolderItem mDocument = mFolder.Child("Documents").Child("Journal");
};

TEST(FileLock, EveryNameOfTheDocumentFindsTheOneLock) {
    const EveryName file;
    const auto names = file.Names();
    for (const auto& held : names) {
        SCOPED_TRACE(held.NativePath());
        const auto lock = platform::FileLock::Acquire(held);
        ASSERT_TRUE(lock);
        for (const auto& other : names) {
            platform::FileError::Record(EIO);
            EXPECT_FALSE(platform::FileLock::Acquire(other)) << other.NativePath();
            EXPECT_EQ(platform::FileError::Code(), 0) << "a refusal is no failure of the system's";
        }
    }
}

// A report saved over the open journal would rename a new file into its place, and every save
// after it would go to a file that no name reaches.
TEST(ReplacementFile, ADocumentALockHoldsIsNotReplacedUnderAnyName) {
    const EveryName file;
    auto lock = platform::FileLock::Acquire(file.Document());
    ASSERT_TRUE(lock);
    for (const auto& name : file.Names()) {
        SCOPED_TRACE(name.NativePath());
        platform::FileError::Clear();
        EXPECT_FALSE(platform::ReplacementFile::Begin(name));
        EXPECT_EQ(platform::FileError::Code(), EBUSY);
        EXPECT_EQ(TemporaryFolder::ReadBytes(file.Document()), "journal");
    }
    lock.reset();
    auto replacement = platform::ReplacementFile::Begin(file.Document());
    ASSERT_TRUE(replacement);
    ASSERT_TRUE(replacement->Stream().Write("report"));
    ASSERT_TRUE(replacement->Commit());
    EXPECT_EQ(TemporaryFolder::ReadBytes(file.Document()), "report");
}

TEST(FileLock, AnotherProcessIsRefusedUnderEveryNameUntilTheHolderEnds) {
    const EveryName file;
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        // Holds the document through its hard link, and is killed holding it.
        const auto lock = platform::FileLock::Acquire(file.Folder().Child("Hard link"));
        const char held = lock ? 'y' : 'n';
        if (::write(ready[1], &held, 1) != 1) {
            ::_exit(1);
        }
        for (;;) {
            ::pause();
        }
    }
    ::close(ready[1]);
    char held = 0;
    const bool told = ::read(ready[0], &held, 1) == 1;
    ::close(ready[0]);
    for (const auto& name : file.Names()) {
        EXPECT_FALSE(platform::FileLock::Acquire(name)) << name.NativePath();
    }
    ::kill(holder, SIGKILL);
    ASSERT_EQ(::waitpid(holder, nullptr, 0), holder);
    ASSERT_TRUE(told && held == 'y');
    for (const auto& name : file.Names()) {
        EXPECT_TRUE(platform::FileLock::Acquire(name)) << name.NativePath();
    }
}

TEST(FileLock, NothingIsWrittenBesideTheDocumentAndALeftoverLockFileIsPassedOver) {
    TemporaryFolder folder;
    const auto document = folder.Child("Journal");
    TemporaryFolder::WriteBytes(document, "journal");
    const auto names = [&folder] {
        std::vector<std::string> found;
        for (const auto& item : std::filesystem::directory_iterator(folder.Folder().Path())) {
            found.push_back(item.path().filename().string());
        }
        std::sort(found.begin(), found.end());
        return found;
    };
    {
        const auto lock = platform::FileLock::Acquire(document);
        ASSERT_TRUE(lock);
        EXPECT_EQ(names(), std::vector<std::string>{"Journal"});
    }
    // What an earlier version left when it was killed: no lock of anybody's, and not ours to
    // remove.
    TemporaryFolder::WriteBytes(folder.Child("Journal.lock"), "");
    const auto before = names();
    {
        const auto lock = platform::FileLock::Acquire(document);
        EXPECT_TRUE(lock);
    }
    EXPECT_EQ(names(), before);
    EXPECT_EQ(TemporaryFolder::ReadBytes(document), "journal");
}

TEST(FileSizeLimit, AWritePastItFailsWithItsCauseInsteadOfEndingTheProgram) {
    // A fresh process, in which the disk is first used below.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto writePastTheLimit = [] {
        TemporaryFolder folder;
        rlimit limit{100, 100};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
            return false;
        }
        auto stream = folder.Child("large").CreateBinaryFile("test");
        const bool fits = stream && stream->Write(std::string(100, 'a'));
        platform::FileError::Clear();
        return fits && !stream->Write("b") && platform::FileError::Code() == EFBIG;
    };
    EXPECT_EXIT(std::_Exit(writePastTheLimit() ? 0 : 1), ::testing::ExitedWithCode(0), "");
}
