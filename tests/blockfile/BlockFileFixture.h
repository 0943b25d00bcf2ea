#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "blockfile/XBDocument.h"
#include "platform/files/FolderItem.h"
#include "support/ScriptedPresenter.h"
#include "support/TemporaryFolder.h"

// A block file in a temporary folder, the bytes to build one, and a presenter that records the
// message boxes shown.
class BlockFileFixture : public ::testing::Test {
protected:
    static constexpr int64_t kBook = 0x424F4F4B;   // 'BOOK'
    static constexpr int64_t kEntry = 0x4E545259;  // 'NTRY'
    static constexpr int64_t kInfo = 0x516C7279;   // 'Qlry'

    BlockFileFixture();

    // Four bytes, most significant first.
    static std::string Int32(int64_t value);
    static std::string Record(int64_t type, int64_t id, const std::string& data);
    static std::string FreeRecord(const std::string& data) { return Record(0, -1, data); }
    // count bytes of letter.
    static std::string Fill(size_t count, char letter) { return std::string(count, letter); }

    void WriteFile(const std::string& bytes) const;
    std::string FileBytes() const;
    // A document on the file, its block list loaded.
    std::shared_ptr<blockfile::XBDocument> Load(bool trustData = true) const;
    std::vector<std::string> Messages() const { return mPresenter.Messages(); }

    testing_support::TemporaryFolder mFolder;
    platform::FolderItem mFile;
    testing_support::ScriptedPresenter mPresenter;
};
