/*
 * Reads the data of a block file's records, and raw bytes of the file, either from copies of small
 * records taken while opening walked the file or through a stream. openForOpening comes first: it
 * clears the copies and opens a fresh stream. Opening then calls opened once per record, in
 * block-list order, so a copy's index is its record's place. recordLeft retires a copy once its
 * record is written anew. Any read not served by a copy goes through stream(), which uses the
 * save's write stream while the save holds one.
 */
#include "blockfile/XBRecordReader.h"

#include <algorithm>

#include "blockfile/XBRecordFormat.h"
#include "blockfile/XBSave.h"
#include "platform/files/FileSystem.h"
#include "platform/values/RuntimeException.h"

namespace blockfile {

using namespace xbformat;

namespace {

// Up to count bytes of the stream from start, fewer at its end: lent by the stream where it can,
// else read into copy.
std::string_view StreamBytes(platform::BinaryStream& stream, int64_t start, int64_t count,
                             std::string& copy) {
    // held is what the stream can give. For example, length 100, start 90 and count 16 give 10; a
    // start at or past the end gives 0.
    const int64_t held = std::clamp<int64_t>(stream.Length() - start, 0, count);
    if (held == 0) {
        return {};
    }
    // An empty lent view means the stream could not lend, so the bytes are read into copy instead.
    if (const std::string_view lent = stream.View(start, held); !lent.empty()) {
        return lent;
    }
    copy.resize(static_cast<size_t>(held));
    // When positioning fails nothing is read. copy is then cut to what was read, so the view can
    // be shorter than held.
    const int64_t read = stream.SetPosition(start) ? stream.ReadInto(copy.data(), held) : 0;
    copy.resize(static_cast<size_t>(read));
    return copy;
}

}  // namespace

XBRecordReader::XBRecordReader(const std::optional<platform::FolderItem>& file, XBSave& save)
    : mFile(file), mSave(save) {}

platform::BinaryStream* XBRecordReader::openForOpening() {
    mCopies.clear();
    mStream = mFile ? mFile->OpenAsBinaryFile(false) : nullptr;
    // The generation is noted so that stream() can tell later whether the file system has changed
    // since.
    mGeneration = platform::FileSystem::Generation();
    return mStream.get();
}

void XBRecordReader::opened(platform::BinaryStream& stream, const XBExtent& extent) {
    // An entry is added for every record, large ones included, so that the nth entry always
    // belongs to the nth record found.
    Copy& kept = mCopies.emplace_back(Copy{false, {}});
    if (extent.Size >= 0 && extent.Size <= kSmallData) {
        std::string copy;
        const std::string_view data =
            StreamBytes(stream, extent.Position + kHeader, extent.Size, copy);
        // Data cut short by the file's end is not held, so reads of that record go to the file.
        kept.Held = static_cast<int64_t>(data.size()) == extent.Size;
        std::copy(data.begin(), data.end(), kept.Data.begin());
    }
}

void XBRecordReader::recordLeft(int64_t place) {
    if (place >= 0 && place < static_cast<int64_t>(mCopies.size())) {
        mCopies[static_cast<size_t>(place)].Held = false;
    }
}

std::string_view XBRecordReader::recordData(int64_t place, const XBExtent& extent, int64_t offset,
                                            int64_t count, std::string& copy) {
    if (place >= 0 && place < static_cast<int64_t>(mCopies.size())) {
        const Copy& kept = mCopies[static_cast<size_t>(place)];
        if (kept.Held) {
            const std::string_view data(kept.Data.data(), static_cast<size_t>(std::clamp<int64_t>(
                                                              extent.Size, 0, kSmallData)));
            // An offset past the data gives an empty view, and substr shortens count to what
            // remains.
            return data.substr(std::min(static_cast<size_t>(offset), data.size()),
                               static_cast<size_t>(count));
        }
    }
    return StreamBytes(stream(), extent.Position + kHeader + offset, count, copy);
}

std::string_view XBRecordReader::fileBytes(int64_t start, int64_t count, std::string& copy) {
    return StreamBytes(stream(), start, count, copy);
}

platform::BinaryStream& XBRecordReader::stream() {
    platform::BinaryStream* reading = nullptr;
    if (mSave.holdsStream()) {
        reading = mSave.streamForReading();
    } else {
        const uint64_t generation = platform::FileSystem::Generation();
        // The read stream is reopened when none is open or the file system's generation has moved
        // on, so reads see the file as it now is.
        if (mFile && (!mStream || mGeneration != generation)) {
            mStream = mFile->OpenAsBinaryFile(false);
            mGeneration = generation;
        }
        reading = mStream.get();
    }
    if (reading == nullptr) {
        throw platform::NilObjectException("The document's file cannot be opened for reading.");
    }
    return *reading;
}

}  // namespace blockfile
