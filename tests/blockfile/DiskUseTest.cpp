// What the block file asks of the disk: the bytes opening and loading read, the opens, and the
// syncs of a save.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "BlockFileFixture.h"
#include "blockfile/XBBlock.h"
#include "platform/files/FileSystem.h"
#include "support/FaultInjectingFileSystem.h"

using blockfile::XBBlock;

namespace {

// Counts the opens, the bytes read and the syncs that made writes durable (a close after a
// write syncs too), passing everything to the real disk.
class CountingDisk final : public platform::FileSystem {
public:
    struct Counts {
        int Opens = 0;
        int64_t BytesRead = 0;
        int Syncs = 0;
    };

    CountingDisk() { Install(this); }
    ~CountingDisk() override { Install(nullptr); }

    std::unique_ptr<platform::BinaryStream> Open(const std::filesystem::path& path,
                                                 Access access) override {
        auto real = Real().Open(path, access);
        if (!real) {
            return nullptr;
        }
        ++mCounts->Opens;
        return std::make_unique<Stream>(mCounts, std::move(real));
    }
    bool Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        return Real().Rename(from, to);
    }
    bool Remove(const std::filesystem::path& path) override { return Real().Remove(path); }

    const Counts& Counted() const { return *mCounts; }

private:
    class Stream final : public platform::BinaryStream {
    public:
        Stream(std::shared_ptr<Counts> counts, std::unique_ptr<platform::BinaryStream> real)
            : mCounts(std::move(counts)), mReal(std::move(real)) {}
        ~Stream() override { static_cast<void>(Close()); }

        int64_t Position() const override { return mReal->Position(); }
        bool SetPosition(int64_t position) override { return mReal->SetPosition(position); }
        int64_t Length() const override { return mReal->Length(); }
        bool SetLength(int64_t length) override {
            mUnsynced = true;
            return mReal->SetLength(length);
        }
        std::string Read(int64_t count) override {
            std::string bytes = mReal->Read(count);
            mCounts->BytesRead += static_cast<int64_t>(bytes.size());
            return bytes;
        }
        int64_t ReadInto(char* buffer, int64_t count) override {
            const int64_t read = mReal->ReadInto(buffer, count);
            mCounts->BytesRead += read;
            return read;
        }
        bool Write(std::string_view bytes) override {
            mUnsynced = true;
            return mReal->Write(bytes);
        }
        bool Sync() override {
            mCounts->Syncs += mUnsynced ? 1 : 0;
            mUnsynced = false;
            return mReal->Sync();
        }
        bool Close() override {
            const bool synced = Sync();
            return mReal->Close() && synced;
        }

    private:
        std::shared_ptr<Counts> mCounts;
        std::unique_ptr<platform::BinaryStream> mReal;
        bool mUnsynced = false;
    };

    // Shared with the streams, which may outlive the disk.
    std::shared_ptr<Counts> mCounts = std::make_shared<Counts>();
};

using DiskUseTest = BlockFileFixture;

TEST_F(DiskUseTest, OpeningReadsTheHeadersAndABlocksDataIsReadOnceThroughTheSameFile) {
    const std::string data = Fill(3000, 'd');
    WriteFile(Record(kInfo, 1, Fill(46, 'i')) + Record(kBook, 1, data) +
              FreeRecord(Fill(500, 'f')) + Record(kEntry, 1, Fill(16, 'e')));
    CountingDisk disk;
    const auto document = Load();
    // Four headers, and the first one once more where a file header would be.
    EXPECT_EQ(disk.Counted().BytesRead, 4 * 12 + 12);
    EXPECT_EQ(disk.Counted().Opens, 1);

    const auto book = document->findBlockByTypeAndID(kBook, 1);
    EXPECT_EQ(book->dataAsString(), data);
    EXPECT_EQ(document->findBlockByTypeAndID(kEntry, 1)->dataAsString(), Fill(16, 'e'));
    book->dataAsString();
    EXPECT_EQ(disk.Counted().BytesRead, 4 * 12 + 12 + 3000 + 16);
    EXPECT_EQ(disk.Counted().Opens, 1);
}

TEST_F(DiskUseTest, ASaveSyncsOnceWhenEveryNewCopyFollowsItsOldOne) {
    struct Case {
        const char* Name;
        std::string Before;  // the book, id 7, holds 39 bytes
        int Syncs;
    };
    const std::string book = Record(kBook, 7, Fill(39, 'b'));
    const std::string entry = Record(kEntry, 1, Fill(16, 'e'));
    const std::vector<Case> cases = {
        {"appended at the end", book + entry, 1},
        {"into a free record after it", book + FreeRecord(Fill(60, 'f')) + entry, 1},
        {"into a free record before it: its free must reach the disk first",
         FreeRecord(Fill(60, 'f')) + entry + book, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        WriteFile(c.Before);
        const auto document = Load();
        const auto changed = document->findBlockByTypeAndID(kBook, 7);
        changed->data()->SetStringValue(0, "label");
        changed->setChanged(platform::Variant(), true);
        CountingDisk disk;
        ASSERT_TRUE(document->saveDirtyBlocks());
        EXPECT_EQ(disk.Counted().Syncs, c.Syncs);

        // The old copy is freed at once in the file; the document's close syncs it.
        const auto reloaded = Load();
        EXPECT_EQ(reloaded->getBlockListByType(kBook).size(), 1u);
        EXPECT_EQ(reloaded->findBlockByTypeAndID(kBook, 7)->dataAsString(),
                  "label" + Fill(34, 'b'));
        const int saved = disk.Counted().Syncs;
        document->Close();
        EXPECT_EQ(disk.Counted().Syncs, saved + (c.Syncs == 1 ? 1 : 0));
    }
}

TEST_F(DiskUseTest, ASaveWithNothingChangedTouchesNothing) {
    WriteFile(Record(kBook, 1, "abc"));
    const auto document = Load();
    document->findBlockByTypeAndID(kBook, 1)->dataAsString();
    CountingDisk disk;
    EXPECT_TRUE(document->saveDirtyBlocks());
    EXPECT_EQ(disk.Counted().Opens, 0);
    EXPECT_EQ(disk.Counted().Syncs, 0);
}

// The frees a save leaves for the next sync are in doubt when that save's successor fails: the
// save after writes them again, and the file ends up with each block once.
TEST_F(DiskUseTest, FreesLeftUnsyncedAreWrittenAgainAfterAFailedSave) {
    const std::string start = Record(kBook, 1, "abc") + Record(kBook, 2, "def");
    const auto grow = [](blockfile::XBDocument& document) {
        document.findBlockByTypeAndID(kBook, 1)->setDataFromString("grown");
        return document.saveDirtyBlocks();
    };
    WriteFile(start);
    const int64_t firstSave = testing_support::BytesWrittenBy([&] { grow(*Load()); });
    WriteFile(start);
    const auto document = Load();
    {
        // The disk dies right after the first save.
        testing_support::FaultInjectingFileSystem disk(firstSave);
        ASSERT_TRUE(grow(*document));
        document->findBlockByTypeAndID(kBook, 2)->setDataFromString("longer");
        EXPECT_FALSE(document->saveDirtyBlocks());
    }
    ASSERT_TRUE(document->saveDirtyBlocks());
    document->Close();

    const auto reloaded = Load();
    EXPECT_EQ(reloaded->blockCount(), 2);
    EXPECT_EQ(reloaded->findBlockByTypeAndID(kBook, 1)->dataAsString(), "grown");
    EXPECT_EQ(reloaded->findBlockByTypeAndID(kBook, 2)->dataAsString(), "longer");
    EXPECT_FALSE(reloaded->isDamaged());
}

// The write stream is kept between saves; one opened through a file system that has been
// replaced since is let go, never used.
TEST_F(DiskUseTest, AStreamFromAFileSystemThatIsGoneIsNotUsedAgain) {
    WriteFile(Record(kBook, 1, "abc"));
    const auto document = Load();
    const auto book = document->findBlockByTypeAndID(kBook, 1);
    {
        testing_support::FaultInjectingFileSystem disk(1 << 20);
        book->setDataFromString("first");
        ASSERT_TRUE(document->saveDirtyBlocks());
    }
    book->setDataFromString("second");
    ASSERT_TRUE(document->saveDirtyBlocks());
    document->Close();
    EXPECT_EQ(Load()->findBlockByTypeAndID(kBook, 1)->dataAsString(), "second");
}

}  // namespace
