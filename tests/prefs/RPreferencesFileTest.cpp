/*
 * Tests the preferences store against real files in a temporary folder: how the reader splits
 * bytes into records, what Commit writes, and how the store behaves when the file is missing,
 * unreadable, cut short by a cancel or interrupted mid-write. The PreferencesFile fixture gives
 * each test one preferences file path inside its own folder. It also has helpers to write, read
 * and count files there, and Records renders a store's records one per line for comparison.
 * CancelAfter installs its cancel query only for its own lifetime, and UnreadableFileSystem is
 * declared inside the block it should affect.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/files/ErrorLog.h"
#include "platform/files/UserCancel.h"
#include "prefs/RPreferences.h"
#include "support/FaultInjectingFileSystem.h"
#include "support/ForwardingFileSystem.h"
#include "support/TemporaryFolder.h"

using platform::Color;
using platform::Date;
using platform::FolderItem;
using prefs::RPreferences;
using testing_support::TemporaryFolder;

namespace {

// A disk on which files cannot be opened for reading.
class UnreadableFileSystem final : public testing_support::ForwardingFileSystem {
public:
    // Returns no stream for read-only opens and hands every other access to the forwarding base,
    // so the existing file cannot be read while writes are left to the base.
    std::unique_ptr<platform::BinaryStream> Open(const std::filesystem::path& path,
                                                 Access access) override {
        return access == Access::ReadOnly ? nullptr : ForwardingFileSystem::Open(path, access);
    }
};

// The user asks to cancel once the query has been asked `after` times.
class CancelAfter {
public:
    // The installed query counts each call in mAsked and answers true from call after+1 on: with
    // after 3, calls one to three say continue and the fourth cancels. The lambda holds this, so
    // the object must outlive its installation and must not be copied or moved.
    explicit CancelAfter(int after) {
        platform::UserCancel::Install([this, after] { return ++mAsked > after; });
    }
    // Removes the query so later code runs without cancellation.
    ~CancelAfter() { platform::UserCancel::Install(nullptr); }

private:
    int mAsked = 0;
};

class PreferencesFile : public ::testing::Test {
protected:
    FolderItem File() const { return mFolder.Child("Quillory Preferences"); }
    void Write(const std::string& bytes) const { TemporaryFolder::WriteBytes(File(), bytes); }
    std::string Read() const { return TemporaryFolder::ReadBytes(File()); }
    // Counts every entry in the test folder, so a test can check that Commit left no extra file
    // beside the preferences file, or created none at all.
    size_t FilesInFolder() const {
        size_t count = 0;
        for ([[maybe_unused]] const auto& entry :
             std::filesystem::directory_iterator(mFolder.Folder().Path())) {
            ++count;
        }
        return count;
    }
    // Appends each record's stream text followed by a newline, giving one line per record; an
    // empty store gives an empty string.
    static std::string Records(RPreferences& store) {
        std::string texts;
        for (const auto& record : store.GetAllData()) {
            texts += record->GetStream() + "\n";
        }
        return texts;
    }

    TemporaryFolder mFolder;
};

const std::string kA = R"(<RPReferenceData0100 key="a" value="1">)";
const std::string kB = R"(<RPReferenceData0100 key="b" type="String" value="2">)";
const std::string kOther = R"(<Other key="c" value="3">)";

}  // namespace

TEST_F(PreferencesFile, ReaderCutsRecordsAndDropsWhatLiesBetween) {
    struct Case {
        std::string what, bytes, records;
    };
    // Each case writes raw bytes, opens them and compares the records kept. The cases expect text
    // between records to vanish, any tag name to be accepted, and a record that never closes to be
    // dropped together with everything it runs over, so "<<<<" yields nothing.
    for (const Case& c : {
             Case{"empty", "", ""},
             Case{"line breaks between", "\r\n" + kA + "\r\n  " + kB + "\n", kA + "\n" + kB + "\n"},
             Case{"stray >", ">junk>" + kA + ">>x" + kB, kA + "\n" + kB + "\n"},
             Case{"last record unterminated", kA + kB.substr(0, kB.size() - 1), kA + "\n"},
             Case{"value cut off by the end", kA + R"(<RPReferenceData0100 key="c" value="ab)",
                  kA + "\n"},
             Case{"unterminated record swallows the rest",
                  R"(<RPReferenceData0100 key="c" value="3")" + kA + kB, ""},
             Case{"any tag name", kOther, kOther + "\n"},
             Case{"nested tags stay in the record", R"(<R key="c" value="3"<x>>)" + kA,
                  std::string(R"(<R key="c" value="3">)") + "\n" + kA + "\n"},
             Case{"only <", "<<<<", ""},
             Case{"bytes kept", std::string("\0\xFF<R v=\"\xC3\0\">", 12),
                  std::string("<R v=\"\xC3\0\">\n", 11)},
         }) {
        // Every case reuses the same file, overwriting the previous case's bytes before a fresh
        // store opens it; opening alone must not mark the store changed.
        Write(c.bytes);
        RPreferences store;
        ASSERT_TRUE(store.Open(File()));
        EXPECT_EQ(Records(store), c.records) << c.what;
        EXPECT_FALSE(store.isChanged()) << c.what;
    }
}

TEST_F(PreferencesFile, CommittedFileReadsBackWhole) {
    // Quotes, angle brackets, a CRLF pair, a tab and a non-ASCII letter are the characters that a
    // record's own syntax or a line-based reader could break on.
    const std::string text = "Times \"New\" <Roman> 'x' 100% é\r\n\t=;,";
    {
        RPreferences store;
        ASSERT_TRUE(store.Open(File()));
        store.SetString("defaultTextFont", text);
        store.SetNumber("defaultTextFontSize", 14);
        store.SetNumber("negative", -1234567890123);
        store.SetNumber("zero", 0);
        store.SetBoolean("browseall", true);
        store.SetBoolean("off", false);
        store.SetColor("colour", Color::RGB(0, 200, 34));
        store.SetDate("date", Date::FromFields(2026, 2, 28, 23, 59, 58));
        store.SetString("empty", "");
        store.SetString("key with \"odd\" <chars>", "v");
        ASSERT_TRUE(store.Commit());
        EXPECT_FALSE(store.isChanged());
    }
    // A second store reads the file back, so each value must survive both writing and parsing; the
    // count of 10 shows that no value was split into extra records.
    RPreferences store;
    ASSERT_TRUE(store.Open(File()));
    EXPECT_EQ(store.GetAllData().size(), 10u);
    EXPECT_EQ(store.GetString("defaultTextFont", ""), text);
    EXPECT_EQ(store.GetNumber("defaultTextFontSize", 0), 14);
    EXPECT_EQ(store.GetNumber("negative", 0), -1234567890123);
    EXPECT_EQ(store.GetNumber("zero", 9), 0);
    EXPECT_TRUE(store.GetBoolean("browseall", false));
    EXPECT_FALSE(store.GetBoolean("off", true));
    EXPECT_EQ(store.GetColor("colour", Color::RGB(1, 1, 1)), Color::RGB(0, 200, 34));
    EXPECT_EQ(store.GetDate("date"), Date::FromFields(2026, 2, 28, 23, 59, 58));
    EXPECT_EQ(store.GetString("empty", "x"), "");
    EXPECT_EQ(store.GetString("key with \"odd\" <chars>", ""), "v");
}

TEST_F(PreferencesFile, BytesOfASmallFile) {
    RPreferences store;
    ASSERT_TRUE(store.Open(File()));
    // A fixed geometry at 120,80; because the third argument to SaveWindowLocation is true, only
    // the position is saved, giving the value "120,80".
    struct : platform::WindowGeometry {
        int Left() const override { return 120; }
        int Top() const override { return 80; }
        int Width() const override { return 300; }
        int Height() const override { return 200; }
        int MinWidth() const override { return 0; }
        int MinHeight() const override { return 0; }
        void SetLeft(int) override {}
        void SetTop(int) override {}
        void SetWidth(int) override {}
        void SetHeight(int) override {}
    } window;
    store.SetBoolean("browseall", false);
    store.SaveWindowLocation(window, "PreferencesWindow", true);
    store.SetString("defaultTextFont", "Times");
    store.SetNumber("defaultTextFontSize", 14);
    ASSERT_TRUE(store.Commit());
    // The expected bytes show the layout Commit writes: records back to back with no line breaks,
    // in the order they were set, key first, and a type attribute for String and Number but none
    // for the Boolean.
    EXPECT_EQ(Read(),
              R"(<RPReferenceData0100 key="browseall" value="false">)"
              R"(<RPReferenceData0100 key="PreferencesWindow.window" type="String" value="120,80">)"
              R"(<RPReferenceData0100 key="defaultTextFont" type="String" value="Times">)"
              R"(<RPReferenceData0100 key="defaultTextFontSize" type="Number" value="14">)");
    // A single file means Commit left nothing else behind in the folder.
    EXPECT_EQ(FilesInFolder(), 1u);
}

TEST_F(PreferencesFile, CommitRewritesEveryRecordInOrder) {
    const std::string second = R"(<RPReferenceData0100 key="a" value="second">)";
    // Line breaks between records and a second record with key "a" are there to see what survives
    // a plain rewrite.
    Write(kA + "\n" + kB + "\n" + second + "\n");
    RPreferences store;
    ASSERT_TRUE(store.Open(File()));
    ASSERT_TRUE(store.Commit());
    // A commit with no changes still rewrites the file: the line breaks are gone and the duplicate
    // "a" record keeps its place.
    EXPECT_EQ(Read(), kA + kB + second);
    store.SetString("a", "changed");
    ASSERT_TRUE(store.Commit());
    // The change lands in the first "a" record, which keeps its place and gains a type attribute
    // after its value, while the second "a" record stays as it was read.
    EXPECT_EQ(Read(),
              R"(<RPReferenceData0100 key="a" value="changed" type="String">)" + kB + second);
}

TEST_F(PreferencesFile, MissingFileKeepsTheRecordsAndOpenSucceeds) {
    RPreferences store;
    store.SetString("kept", "1");
    // The file does not exist yet, yet Open succeeds and the record set before it is kept.
    EXPECT_TRUE(store.Open(File()));
    EXPECT_EQ(store.GetString("kept", ""), "1");
    // Opening no file reports failure, and neither call creates the file.
    EXPECT_FALSE(store.Open(std::nullopt));
    EXPECT_FALSE(File().Exists());
}

TEST_F(PreferencesFile, RollbackDropsChangesWhenTheFileExists) {
    Write(kA);
    RPreferences store(File());
    store.SetString("a", "changed");
    store.SetString("new", "x");
    // Rollback returns to what the file holds: the changed value reverts and the new key
    // disappears.
    store.Rollback();
    EXPECT_EQ(Records(store), kA + "\n");
    EXPECT_FALSE(store.isChanged());
}

TEST_F(PreferencesFile, CommitWithoutAFileOrFolderReportsFailure) {
    RPreferences unbound;
    unbound.SetString("k", "v");
    EXPECT_FALSE(unbound.Commit());

    RPreferences store;
    // The parent folder does not exist; Commit must fail rather than create it, and the change
    // stays pending.
    store.SetFile(mFolder.Child("missing").Child("Quillory Preferences"));
    store.SetString("k", "v");
    EXPECT_FALSE(store.Commit());
    EXPECT_TRUE(store.isChanged());
    EXPECT_EQ(FilesInFolder(), 0u);
}

TEST_F(PreferencesFile, DestroyingAChangedStoreCommitsIt) {
    Write(kA + "\n");
    { RPreferences unchanged(File()); }
    EXPECT_EQ(Read(), kA + "\n");

    // The application replaces its store when it opens a document.
    auto store = std::make_unique<RPreferences>(File());
    store->SetBoolean("browseall", true);
    // make_unique builds the new empty store first, then the assignment destroys the old one,
    // whose pending change is committed at that point; only afterwards does Open read the file, so
    // it sees browseall.
    store = std::make_unique<RPreferences>();
    store->Open(File());
    EXPECT_TRUE(store->GetBoolean("browseall", false));
    // The destroyed store rewrote the file without the line break and appended the new record
    // after kA.
    EXPECT_EQ(Read(), kA + R"(<RPReferenceData0100 key="browseall" value="true">)");
}

TEST_F(PreferencesFile, AChangedStoreThatCannotBeSavedAsItGoesSaysSoInTheLog) {
    std::vector<std::string> log;
    // Collects each logged line so the test can count them.
    platform::ErrorLog::Install([&](const std::string& line) { log.push_back(line); });
    {
        RPreferences store;
        store.SetFile(mFolder.Child("missing").Child("Quillory Preferences"));
        store.SetString("k", "v");
    }
    {
        // An unchanged store bound to the same unreachable path must log nothing, which is why
        // exactly one line is expected.
        RPreferences unchanged;
        unchanged.SetFile(mFolder.Child("missing").Child("Quillory Preferences"));
    }
    platform::ErrorLog::Install(nullptr);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_TRUE(log[0].starts_with("The preferences could not be saved to ")) << log[0];
}

TEST_F(PreferencesFile, ACancelledReadIsNeverWrittenBack) {
    Write(kA + kB);
    {
        // The query says yes once it has been asked more times than kA has bytes; the test relies
        // on this stopping the read after the first record, so only kA is loaded.
        const CancelAfter cancel(static_cast<int>(kA.size()));
        RPreferences store(File());
        EXPECT_EQ(Records(store), kA + "\n");
        store.SetString("c", "3");
        // A store read only in part must refuse to commit, so the second record on disk is not
        // lost.
        EXPECT_FALSE(store.Commit());
    }
    EXPECT_EQ(Read(), kA + kB);

    // Without the cancel, both records load and a commit succeeds, showing that the refusal came
    // from the cut-short read.
    RPreferences store(File());
    EXPECT_EQ(Records(store), kA + "\n" + kB + "\n");
    store.SetString("c", "3");
    EXPECT_TRUE(store.Commit());
}

TEST_F(PreferencesFile, AnUnreadableFileIsNeverOverwritten) {
    Write(kA);
    {
        // Declared in this block so that only this store's reading is affected; the file is read
        // normally afterwards.
        const UnreadableFileSystem disk;
        RPreferences store(File());
        EXPECT_TRUE(store.GetAllData().empty());
        store.SetString("c", "3");
        // The store is empty because the file could not be read, and it must not be written over
        // the file that still exists.
        EXPECT_FALSE(store.Commit());
    }
    EXPECT_EQ(Read(), kA);
}

TEST_F(PreferencesFile, ADamagedRecordCannotSwallowTheOthers) {
    // The first record's value holds a "<": written back as it stands, it would never close.
    Write(R"(<RPReferenceData0100 key="x" value="a<b" z=">">)" + kA);
    // The damaged value is still readable in memory, but the commit drops that record instead of
    // writing it back.
    RPreferences store(File());
    EXPECT_EQ(store.GetString("x", ""), "a<b");
    store.SetString("c", "3");
    ASSERT_TRUE(store.Commit());

    RPreferences read(File());
    EXPECT_FALSE(read.KeyExists("x"));
    EXPECT_EQ(read.GetString("a", ""), "1");
    EXPECT_EQ(read.GetString("c", ""), "3");
}

TEST_F(PreferencesFile, ACrashDuringCommitLeavesTheOldOrTheNewFileWhole) {
    const std::string old = kA + kB;
    const auto change = [](RPreferences& store) {
        store.SetString("b", "changed");
        store.SetBoolean("browseall", true);
        store.SetNumber("defaultTextFontSize", 12);
    };
    Write(old);
    // fresh and bytes come from a clean commit of the same change: the file contents it left and
    // the number of bytes it wrote.
    std::string fresh;
    int64_t bytes = 0;
    {
        RPreferences store(File());
        change(store);
        bytes = testing_support::BytesWrittenBy([&] { ASSERT_TRUE(store.Commit()); });
        fresh = Read();
    }
    ASSERT_NE(fresh, old);
    ASSERT_GT(bytes, 0);

    // Each budget lets the fault-injecting file system write only that many bytes before failing,
    // from none up to one more than needed. After every cut the file must be wholly old or wholly
    // fresh, the commit must succeed exactly when the budget covers the whole write, and a failed
    // commit must leave the store marked changed.
    for (int64_t budget = 0; budget <= bytes + 1; ++budget) {
        SCOPED_TRACE(budget);
        Write(old);
        RPreferences store(File());
        change(store);
        bool committed = false;
        {
            testing_support::FaultInjectingFileSystem disk(budget);
            committed = store.Commit();
        }
        const std::string after = Read();
        EXPECT_TRUE(after == old || after == fresh);
        EXPECT_EQ(committed, after == fresh);
        EXPECT_EQ(committed, budget >= bytes);
        EXPECT_EQ(store.isChanged(), !committed);
        // Marking the records unchanged keeps this store's destruction at the end of the pass from
        // committing outside the fault injection.
        for (auto& record : store.GetAllData()) {
            record->SetChanged(false);
        }
    }
}

TEST_F(PreferencesFile, WhatKilledCommitsLeftBesideTheFileIsRemovedOnOpening) {
    Write(kA);
    // A process that has ended: its number is free now.
    const pid_t ended = ::fork();
    ASSERT_GE(ended, 0);
    if (ended == 0) {
        ::_exit(0);
    }
    ASSERT_EQ(::waitpid(ended, nullptr, 0), ended);
    const auto left = [&](pid_t pid) {
        // Names a file left by an interrupted commit: the preferences file name, ".new-" and the
        // writer's process number.
        return mFolder.Child("Quillory Preferences.new-" + std::to_string(pid));
    };
    TemporaryFolder::WriteBytes(left(ended), kB);
    // Ours, and one of a process that still runs, may be under way.
    TemporaryFolder::WriteBytes(left(::getpid()), kB);
    // The parent of the test process is still running, so its leftover must be kept like our own.
    TemporaryFolder::WriteBytes(left(::getppid()), kB);
    // A suffix that is not a process number must not be taken for a leftover.
    const FolderItem unrelated = mFolder.Child("Quillory Preferences.new-notes");
    TemporaryFolder::WriteBytes(unrelated, kB);

    // Opening removes only the ended process's leftover and still reads the real file as it was.
    RPreferences store(File());
    EXPECT_EQ(Records(store), kA + "\n");
    EXPECT_FALSE(left(ended).Exists());
    EXPECT_TRUE(left(::getpid()).Exists());
    EXPECT_TRUE(left(::getppid()).Exists());
    EXPECT_TRUE(unrelated.Exists());
}
