// The order of a save's writes and syncs, step by step as the save's header (XBSave) sets it out:
// each write of a save is told by what it writes (new data or free headers in free space, the
// header that makes a copy live, the length that cuts a split free record short, a free header
// over a live record, zeros, a merged free record), and the save of each kind must go through
// the steps of the table in order, with a sync where the table asks for one and no other.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "BlockFileFixture.h"
#include "blockfile/XBBlock.h"
#include "support/PowerCutFileSystem.h"

namespace {

using blockfile::XBDocument;
using testing_support::PowerCutFileSystem;
using Op = PowerCutFileSystem::Op;

class SaveOrderTest : public BlockFileFixture {
protected:
    // The record headers of a file by position: whether each is free.
    static std::map<int64_t, bool> Headers(const std::string& bytes) {
        std::map<int64_t, bool> headers;
        for (size_t at = 0; at + 12 <= bytes.size();) {
            const auto field = [&](size_t offset) {
                uint32_t value = 0;
                for (size_t i = 0; i < 4; ++i) {
                    value = value << 8 | static_cast<uint8_t>(bytes[at + offset + i]);
                }
                return value;
            };
            headers[static_cast<int64_t>(at)] = field(4) == 0 && field(8) == 0xFFFFFFFF;
            at += 4 + field(0);
        }
        return headers;
    }

    // The step of the table each operation belongs to; "sync" for a sync, "|" where the save
    // returned.
    static std::vector<std::string> Steps(const std::string& before, const std::vector<Op>& log,
                                          size_t returned) {
        const auto headers = Headers(before);
        const auto heldHeader = [&](int64_t at, bool free) {
            const auto found = headers.find(at);
            return found != headers.end() && found->second == free;
        };
        // A free header split off in free space ends where the free record did; a merged one
        // runs over the header of a record after it.
        const auto takesInAHeader = [&](int64_t at, const std::string& bytes) {
            uint32_t length = 0;
            for (size_t k = 0; k < 4; ++k) {
                length = length << 8 | static_cast<uint8_t>(bytes[k]);
            }
            const int64_t end = at + 4 + length;
            const auto next = headers.upper_bound(at);
            return next != headers.end() && next->first < end;
        };
        // The save's last sync: a free header over a live record before it frees an old copy
        // that lies after its new one.
        size_t lastSync = 0;
        for (size_t i = 0; i < std::min(returned, log.size()); ++i) {
            lastSync = log[i].What == Op::Kind::Sync ? i : lastSync;
        }
        std::vector<std::string> steps;
        bool synced = false;
        for (size_t i = 0; i < log.size(); ++i) {
            if (i == returned) {
                steps.push_back("|");
            }
            const Op& op = log[i];
            if (op.What == Op::Kind::Sync) {
                steps.push_back("sync");
                synced = true;
                continue;
            }
            if (op.What == Op::Kind::Truncate) {
                steps.push_back(i < lastSync ? "2 cut" : "4 cut");
                continue;
            }
            const std::string& bytes = op.Bytes;
            const bool zeros = bytes.find_first_not_of('\0') == std::string::npos;
            const bool freeHeader =
                bytes.size() >= 12 &&
                bytes.compare(4, 8, std::string("\0\0\0\0\xFF\xFF\xFF\xFF", 8)) == 0;
            const bool typeAndID =
                (bytes.size() == 8 || bytes.size() == 12) && !freeHeader && !zeros;
            if (typeAndID) {
                steps.push_back("2 live");
            } else if (bytes.size() == 4 && synced) {
                // The length that cuts a free record short, ahead of the type and id.
                steps.push_back("2 length");
            } else if (zeros) {
                steps.push_back("5 zeros");
            } else if (freeHeader && bytes.size() == 12 && heldHeader(op.Offset, false)) {
                // A deleted block's goes out with the data, an old copy's with the last headers
                // or once the save is live.
                steps.push_back(!synced ? "1 free" : i < lastSync ? "2 free" : "4 free");
            } else if (freeHeader && bytes.size() == 12 && takesInAHeader(op.Offset, bytes)) {
                steps.push_back("1 merge");
            } else {
                steps.push_back("1 data");
            }
        }
        if (returned == log.size()) {
            steps.push_back("|");
        }
        return steps;
    }
};

TEST_F(SaveOrderTest, EachKindOfSaveGoesThroughTheStepsInOrderWithTheSyncsTheyNeed) {
    const std::string book = Record(kBook, 7, Fill(39, 'b'));
    const std::string entry = Record(kEntry, 1, Fill(16, 'e'));
    const auto change = [](XBDocument& document) {
        const auto changed = document.findBlockByTypeAndID(kBook, 7);
        changed->data()->SetStringValue(0, "label");
        changed->setChanged(platform::Variant(), true);
    };
    const auto remove = [](XBDocument& document) {
        document.deleteBlock(document.findBlockByTypeAndID(kEntry, 1));
    };
    struct Case {
        const char* Name;
        std::string Before;
        std::function<void(XBDocument&)> Change;
        std::vector<std::string> Steps;  // to the document's close
    };
    const std::vector<Case> cases = {
        {"a new copy appended",
         book + entry,
         change,
         {"1 data", "sync", "2 live", "sync", "4 free", "5 zeros", "|", "sync"}},
        {"a new copy in a free record after the old one, the rest split off",
         book + FreeRecord(Fill(60, 'f')) + entry,
         change,
         {"1 data", "1 data", "sync", "2 live", "sync", "4 free", "5 zeros", "|", "sync"}},
        {"a new copy in the free record after the old one rather than in the one before it",
         FreeRecord(Fill(60, 'f')) + book + FreeRecord(Fill(60, 'g')) + entry,
         change,
         {"1 data", "1 data", "sync", "2 live", "sync", "4 free", "5 zeros", "|", "sync"}},
        {"a new copy before the old one where the free record after it is larger than that one",
         FreeRecord(Fill(39, 'f')) + book + FreeRecord(Fill(80, 'g')) + entry,
         change,
         {"1 data", "sync", "2 live", "sync", "2 free", "sync", "5 zeros", "|", "sync"}},
        {"a small block turns back rather than split a large free record after it, kept whole for "
         "large blocks",
         FreeRecord(Fill(39, 'f')) + book + FreeRecord(Fill(200, 'g')) + entry,
         change,
         {"1 data", "sync", "2 live", "sync", "2 free", "sync", "5 zeros", "|", "sync"}},
        {"a new copy before the old one, which is the tail and cut off with the last headers",
         FreeRecord(Fill(60, 'f')) + entry + book,
         change,
         {"1 data", "1 data", "sync", "2 live", "sync", "2 cut", "sync", "|"}},
        {"a new copy before the old one, whose free is durable before the save returns",
         FreeRecord(Fill(60, 'f')) + book + entry,
         change,
         {"1 data", "1 data", "sync", "2 live", "sync", "2 free", "sync", "5 zeros", "|", "sync"}},
        {"a new copy in the rest of a free record split for another block, before its old one: "
         "the length that puts the rest on the chain goes live with it, ahead of the free over "
         "its old one",
         book + FreeRecord(Fill(39 + 12 + 46, 'f')) + Record(kInfo, 3, Fill(46, 'i')) + entry,
         [](XBDocument& document) {
             for (const auto& [type, id] : {std::pair{kBook, 7}, std::pair{kInfo, 3}}) {
                 const auto changed = document.findBlockByTypeAndID(type, id);
                 changed->data()->SetStringValue(0, "new");
                 changed->setChanged(platform::Variant(), true);
             }
         },
         {"1 data", "1 data", "1 data", "sync", "2 live", "2 length", "sync", "2 live", "2 free",
          "sync", "4 free", "5 zeros", "5 zeros", "|", "sync"}},
        {"free records side by side, merged with the data, their inner header zeroed at the end",
         FreeRecord(Fill(20, 'f')) + FreeRecord(Fill(30, 'g')) + book + entry,
         change,
         {"1 merge", "1 data", "sync", "2 live", "sync", "4 free", "5 zeros", "5 zeros", "|",
          "sync"}},
        {"a delete: its free header, its data bytes left as they were",
         Record(kInfo, 3, Fill(46, 'i')) + entry + book,
         remove,
         {"1 free", "sync", "|"}},
        {"a delete beside a free record: merged in its own save, the inner header zeroed once the "
         "merge is synced",
         FreeRecord(Fill(60, 'f')) + entry + book,
         remove,
         {"1 free", "1 merge", "sync", "5 zeros", "|", "sync"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        WriteFile(c.Before);
        PowerCutFileSystem disk(mFile);
        size_t returned = 0;
        {
            const auto document = Load();
            c.Change(*document);
            ASSERT_TRUE(document->saveDirtyBlocks());
            returned = disk.Log().size();
        }
        EXPECT_EQ(Steps(c.Before, disk.Log(), returned), c.Steps);
    }
}

// A block that names another (an entry its text) goes live only once the one it names is live
// on the disk: one save, its data synced, then the headers of the named, synced, then the rest.
TEST_F(SaveOrderTest, BlocksOthersNameGoLiveFirstInTheSameSave) {
    const std::string before = Record(kBook, 7, Fill(39, 'b')) + Record(kEntry, 1, Fill(16, 'e'));
    WriteFile(before);
    PowerCutFileSystem disk(mFile);
    size_t returned = 0;
    {
        const auto document = Load();
        const auto entry = document->freeBlockForSize(16);
        entry->setType(kEntry);
        entry->setID(2);
        const auto text = document->freeBlockForSize(30);
        text->setType(kInfo);
        text->setID(3);
        // The book changes too, and goes live with the entry.
        document->findBlockByTypeAndID(kBook, 7)->setDataFromString(Fill(39, 'B'));
        ASSERT_TRUE(document->saveDirtyBlocks({text}));
        returned = disk.Log().size();
    }
    EXPECT_EQ(Steps(before, disk.Log(), returned),
              (std::vector<std::string>{"1 data", "sync", "2 live", "sync", "2 live", "2 live",
                                        "sync", "4 free", "5 zeros", "|", "sync"}));
    // The text's header is the one before the second sync.
    const auto& log = disk.Log();
    size_t syncs = 0;
    for (const auto& op : log) {
        if (op.What == Op::Kind::Sync) {
            ++syncs;
        } else if (syncs == 1) {
            EXPECT_EQ(op.Bytes.substr(0, 4), Int32(kInfo)) << "at " << op.Offset;
        }
    }
}

}  // namespace
