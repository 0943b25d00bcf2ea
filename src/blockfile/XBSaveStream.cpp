#include "blockfile/XBSaveStream.h"

#include "blockfile/XBFileLayout.h"
#include "blockfile/XBSaveSession.h"
#include "platform/files/FileError.h"
#include "platform/files/FileSystem.h"

namespace blockfile {

XBSaveStream::XBSaveStream(XBSaveOwner& owner, const XBFileLayout& layout, XBSaveSession& session)
    : mOwner(owner), mLayout(layout), mSession(session) {}

XBSaveStream::~XBSaveStream() = default;

bool XBSaveStream::open(bool& created) {
    platform::FileError::Clear();
    mFailureCode = 0;
    mOwner.closeReadStream();
    if (mStream && mGeneration != platform::FileSystem::Generation()) {
        close();
    }
    created = false;
    if (!mStream) {
        mStream = mOwner.openForWriting(created);
        mGeneration = platform::FileSystem::Generation();
    }
    if (!mStream) {
        mFailureCode = platform::FileError::Code();
        return false;
    }
    return true;
}

bool XBSaveStream::isOpen() const {
    return mStream && mGeneration == platform::FileSystem::Generation();
}

platform::BinaryStream* XBSaveStream::forReading() {
    // A read during a save may ask for a record it appended. Where those cannot be written, the
    // save fails: it writes nothing more, so what is read for it goes nowhere, and no read throws.
    if (!mSession.Appended.empty() && !writeAppends()) {
        fail();
    }
    return mStream.get();
}

bool XBSaveStream::close() {
    if (!mStream) {
        return true;
    }
    // A stream made through a file system that has been replaced since must not be used: it is
    // let go, closing the file itself.
    const bool closed = mGeneration != platform::FileSystem::Generation() || mStream->Close();
    mStream.reset();
    forgetUnsynced();
    return closed;
}

void XBSaveStream::letGo() {
    static_cast<void>(mStream->Close() || fail());
    mStream.reset();
}

bool XBSaveStream::writeAt(int64_t position, std::string_view bytes) {
    // Nothing is ever written into the file header: it decides how the whole file is read.
    if (position < mLayout.headerLength()) {
        return false;
    }
    return (mStream->SetPosition(position) && mStream->Write(bytes)) || fail();
}

bool XBSaveStream::setLength(int64_t length) {
    return mStream->SetLength(length) || fail();
}

bool XBSaveStream::sync() {
    return mStream->Sync() || fail();
}

bool XBSaveStream::readAt(int64_t position, int64_t count, std::string& bytes) {
    if (!writeAppends() || !mStream->SetPosition(position)) {
        return fail();
    }
    bytes = mStream->Read(count);
    return static_cast<int64_t>(bytes.size()) == count || fail();
}

bool XBSaveStream::writeAppends() {
    if (mSession.Appended.empty()) {
        return true;
    }
    // Appended over a cut that did not reach the disk, the records would follow what it cut.
    if (mUnsyncedCut) {
        if (!sync()) {
            return false;
        }
        forgetUnsynced();
    }
    std::string appended;
    appended.swap(mSession.Appended);
    return writeAt(mSession.AppendStart, appended);
}

bool XBSaveStream::fail() {
    mSession.Failed = true;
    if (mFailureCode == 0) {
        mFailureCode = platform::FileError::Code();
    }
    return false;
}

void XBSaveStream::leaveUnsynced(std::vector<XBExtent> frees, bool cut) {
    mUnsyncedFrees = std::move(frees);
    mUnsyncedCut = cut;
}

void XBSaveStream::forgetUnsynced() {
    mUnsyncedFrees.clear();
    mUnsyncedCut = false;
}

}  // namespace blockfile
