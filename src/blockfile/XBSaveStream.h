#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "blockfile/XBExtent.h"
#include "blockfile/XBSaveOwner.h"
#include "platform/files/BinaryStream.h"

namespace blockfile {

class XBFileLayout;
class XBSaveSession;

// The write stream of a block file's saves: opened by the first save, kept open between them,
// and let go once a save failed or the file system it was made under was replaced. Every write,
// cut and sync of a save goes through it. Nothing is ever written into the file header, and the
// first write, cut or sync that fails fails the save under way, keeping the cause the system
// gave. The records a save appends go out in one write, after a sync of any cut of the file
// before them. What a save wrote after its last sync is kept until a sync makes it durable: a
// save that fails doubts it.
class XBSaveStream {
public:
    // The stream of owner's file, whose header layout tells; a failure fails session, the save
    // under way.
    XBSaveStream(XBSaveOwner& owner, const XBFileLayout& layout, XBSaveSession& session);
    ~XBSaveStream();
    XBSaveStream(const XBSaveStream&) = delete;
    XBSaveStream& operator=(const XBSaveStream&) = delete;

    // A save begins: the owner's read stream is closed, and the file is opened, or created where
    // it does not exist (created tells which), unless a stream made under the file system in use
    // is open. False when it can be neither, failureCode telling why.
    bool open(bool& created);
    // Whether a stream is open under the file system in use, which reads must then go through.
    bool isOpen() const;
    // That stream, with the records appended so far written to it; where they cannot be, the
    // save under way fails.
    platform::BinaryStream* forReading();
    // Closes the stream (syncing what the last save freed) and forgets what it left unsynced;
    // false when the close failed.
    bool close();
    // Lets the stream go after a save that failed: nothing about it is trusted, and the next save
    // opens the file again.
    void letGo();

    // Each false, failing the save, when the system refused it.
    bool writeAt(int64_t position, std::string_view bytes);
    bool setLength(int64_t length);
    bool sync();
    // The count bytes at position, read once the records appended so far are written; false,
    // failing the save, where they cannot be read whole.
    bool readAt(int64_t position, int64_t count, std::string& bytes);
    int64_t length() const { return mStream->Length(); }
    // Writes the records the save under way appended so far, after a sync of any cut before them.
    bool writeAppends();
    // Marks the save under way failed and keeps the system's cause, the first one; false.
    bool fail();
    // What the system said when the last save failed (an error number for platform::FileError),
    // 0 when it gave no cause.
    int failureCode() const { return mFailureCode; }

    // What the last save wrote after its last sync, made durable by the next sync: the frees of
    // its old copies, and a cut of the file, which records are appended behind only once it is
    // synced.
    const std::vector<XBExtent>& unsyncedFrees() const { return mUnsyncedFrees; }
    bool unsyncedCut() const { return mUnsyncedCut; }
    void leaveUnsynced(std::vector<XBExtent> frees, bool cut);
    void leaveCutUnsynced() { mUnsyncedCut = true; }
    // A sync made them durable, or they are doubted: either way they are no longer kept.
    void forgetUnsynced();

private:
    XBSaveOwner& mOwner;
    const XBFileLayout& mLayout;
    XBSaveSession& mSession;
    // Made under the file system generation mGeneration.
    std::unique_ptr<platform::BinaryStream> mStream;
    uint64_t mGeneration = 0;
    int mFailureCode = 0;
    std::vector<XBExtent> mUnsyncedFrees;
    bool mUnsyncedCut = false;
};

}  // namespace blockfile
