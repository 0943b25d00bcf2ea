/*
 * Builds byte images of block-file records, writes them to the file "Blocks" in the fixture's
 * temporary folder, reads them back, and loads a document over that file.
 */
#include "BlockFileFixture.h"

BlockFileFixture::BlockFileFixture() : mFile(mFolder.Child("Blocks")) {}

std::string BlockFileFixture::Int32(int64_t value) {
    // Truncates to 32 bits and writes most significant byte first, so -1 gives FF FF FF FF and 47
    // gives 00 00 00 2F.
    const auto bits = static_cast<uint32_t>(value);
    return {static_cast<char>(bits >> 24), static_cast<char>(bits >> 16),
            static_cast<char>(bits >> 8), static_cast<char>(bits)};
}

std::string BlockFileFixture::Record(int64_t type, int64_t id, const std::string& data) {
    // The length field counts type, id and data, so 3 data bytes give a length of 11 and a record
    // of 15 bytes.
    return Int32(static_cast<int64_t>(data.size()) + 8) + Int32(type) + Int32(id) + data;
}

void BlockFileFixture::WriteFile(const std::string& bytes) const {
    testing_support::TemporaryFolder::WriteBytes(mFile, bytes);
}

std::string BlockFileFixture::FileBytes() const {
    return testing_support::TemporaryFolder::ReadBytes(mFile);
}

std::shared_ptr<blockfile::XBDocument> BlockFileFixture::Load(bool trustData) const {
    auto document = blockfile::XBDocument::Create();
    // TrustData is set before the file is read, because it decides whether a file without a header
    // is accepted.
    document->TrustData = trustData;
    document->initWithFile(mFile);
    document->loadBlockList();
    return document;
}
