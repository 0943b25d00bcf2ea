#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "blockfile/XBRecordFormat.h"
#include "platform/files/BinaryStream.h"

namespace blockfile {

// Walks the record headers of a block file from a start offset, trusting no length, and returns
// only whole records. Where a length leads nowhere, swallows its neighbours, or disagrees with the
// size its type always has, the walk notes what it passes over as damage and goes on from the next
// readable record, so that one damaged length costs the record it hit; a record whose own bytes
// vouch for its length is read whatever follows it, so that stray bytes cost only themselves;
// what an append the disk kept in part leaves behind the last whole record is a leftover, no
// damage. The rules it judges by are those of BLOCKFILE.md ("Opening").
class XBRecordWalker {
public:
    struct Record {
        int64_t Position;
        int64_t Length;  // L: the bytes after the length field
        int64_t Type;    // -1 when L < 8
        int64_t ID;      // -1 when L < 8
    };
    // Bytes [Start, End) of the file.
    struct Region {
        int64_t Start;
        int64_t End;
    };

    // The data size every record of a type has.
    struct FixedSize {
        int64_t Type;
        int64_t Size;
    };
    // Whether data can be the whole data of a record of a type: false where it holds what no
    // record of that type holds (a header among its bytes).
    struct DataCheck {
        int64_t Type;
        std::function<bool(std::string_view data)> CanBeWhole;
    };
    // What the block file's users tell of their record types.
    struct TypeRules {
        std::vector<FixedSize> FixedSizes;
        std::vector<DataCheck> DataChecks;
    };

    // The largest id the walk takes for a record's own when it tells damage apart. Ids are
    // chosen by the block file's users; the journal's never come near this.
    static constexpr int64_t kLargestPlausibleID = 0xFFFFFF;

    XBRecordWalker(platform::BinaryStream& stream, int64_t start, TypeRules rules = {});

    // The next whole record, or none once the walk has ended.
    std::optional<Record> next();

    // Where the chain of whole records ends: the file's length, or the start of what is left at
    // the end that holds no readable record (what is left of an append, or damage), before any
    // records of zeros too short for a type and an id that end the chain, so that what is
    // appended there follows a whole record. No stretch of damage runs across it: a save cuts the
    // file there and writes free records over the damage before it. Valid once next has returned
    // none.
    int64_t endPosition() const { return mEnd; }
    // The stretches that hold no readable record, in file order; damage at the end of the file
    // runs to its end.
    const std::vector<Region>& damage() const { return mDamage; }

private:
    struct Header {
        int64_t Length;
        int64_t Type;
        int64_t ID;
        int64_t Available;  // bytes of the header the file holds, at most 12
    };

    // The walk looks at each header twice: once ahead of the record before it.
    Header headerAt(int64_t position) {
        return position == mCachedPosition ? mCached : readHeader(position);
    }
    Header readHeader(int64_t position);
    bool isWhole(int64_t position);
    // The walk asks these of every record: they are kept where the compiler can inline them.
    bool isWhole(int64_t position, const Header& header) const {
        return mLength - position >= xbformat::kLengthField && header.Length >= 0 &&
               position + xbformat::kLengthField + header.Length <= mLength;
    }
    // Type and id could be a record's own: a free record's, or a four-character code with an id
    // of a sensible size. Used only to tell damage apart, never to refuse a sound record.
    static bool isPlausible(const Header& header) {
        if (header.Type == 0 && header.ID == -1) {
            return true;
        }
        return isPrintable(header.Type) && header.ID >= -1 && header.ID <= kLargestPlausibleID;
    }
    static bool isPrintable(int64_t code) {
        for (int shift = 0; shift < 32; shift += 8) {
            const auto byte = static_cast<uint8_t>(static_cast<uint32_t>(code) >> shift);
            if (byte < 0x20 || byte > 0x7E) {
                return false;
            }
        }
        return true;
    }
    bool isFreeRecordCutOff(int64_t position);
    static bool isFree(const Header& header) {
        return header.Length >= 8 && header.Type == 0 && header.ID == -1;
    }
    std::optional<int64_t> fixedSizeOf(int64_t type) const;
    // Whether the data of the whole record at position can be whole for its type; none where its
    // users tell nothing of that type's data, or the data cannot be read.
    std::optional<bool> dataCanBeWhole(int64_t position, const Header& header);
    // Whether the whole record at position vouches for its length by its own bytes: of a type
    // whose records always have one size, that size exactly; of a type whose data its users
    // judge, data that can be whole. Such a record is a copy whatever follows it: what lies there
    // is judged where it lies, so that stray bytes behind a record cost only themselves.
    bool isSoundInItsOwnBytes(int64_t position, const Header& header);
    // Whether the whole record at position is sound in its own bytes and followed by a record,
    // not by stray bytes: one that puts in doubt a record sound in its own bytes it starts within.
    bool isSoundAndLeadsOn(int64_t position);
    // Where the records swallowed by the record at the walk's position begin, when its data cannot
    // be whole for its type: a readable record within its data from which a chain of whole
    // records ends exactly where the record does.
    std::optional<int64_t> swallowedRecords(const Header& header, int64_t following);
    // Whether a record of the same type and id as header lies in the chain from position on.
    bool hasLaterCopy(const Header& header, int64_t position);
    // Whether the chain of whole records from position reaches end exactly.
    bool chainReaches(int64_t position, int64_t end);
    // Whether the length of the typed record at the walk's position, whose type has a fixed size,
    // was hit: a longer one with a readable record where it should end, or a shorter one that
    // does not lead straight on.
    bool isFixedSizeHit(const Header& header, int64_t size);
    // Whether what lies from position to the end of the file is what an append that did not
    // complete leaves there: zeros to the end of position's page, then pages of zeros or of
    // free records, and no record in use. afterData: the record before position is one whose
    // data holds no zeros of its own at its end (in use, of no fixed size).
    bool isLeftOfAppend(int64_t position, bool afterData);
    // Whether the pages from page on hold nothing but zeros and pieces of free records: a page
    // after lost ones may start inside a record, and goes on from its first free header.
    bool holdsOnlyFreePieces(int64_t page);
    // Whether the bytes from position to pageEnd, the first part of a header across a page
    // boundary, are zeros or the first part of a free record of no data (an append puts one
    // where a header would cross the boundary).
    bool isFillerCut(int64_t position, int64_t pageEnd);
    // The first free record's header within the bytes [from, before) of one page.
    std::optional<int64_t> firstFreeHeader(int64_t from, int64_t before);
    // Where the run of zero bytes from position ends; a run is scanned once.
    int64_t zerosEnd(int64_t position);
    // Whether a whole record in use starts anywhere from position on; the scan is kept for the
    // positions after it.
    bool recordInUseFrom(int64_t position);
    // Whether a whole record in use starts within [from, to).
    bool holdsRecordInUse(int64_t from, int64_t to);
    // Whether a whole record in use starts at position: not free, with a type and an id that
    // could be a record's own, or with a four-character type and an id of its users' odd choice
    // where a chain of records with types and ids runs from it to the end of the file (bytes read
    // out of step at the edge of a lost page seldom lead on so).
    bool isRecordInUse(int64_t position);
    // Whether the records from position, each with a type and an id, end exactly where the file
    // does, within the records the walk compares.
    bool typedChainRunsToTheEnd(int64_t position);
    // Whether what lies at position can follow a record: the end of the file, a whole record
    // with a sound header, or a sound header whose own length was hit, or up to shortRecords
    // records too short for a type and an id before one of these.
    bool leadsOn(int64_t position, int shortRecords);
    // Whether records too short for a type and an id at following, where that is how it leads
    // on, may follow the record at the walk's position. Zeros look like them: where a readable
    // record lies within the bytes that record claims, they are taken only when they hold as
    // many records with a type and an id as the chain from the readable one until the two meet.
    bool shortRecordsMayFollow(int64_t following);
    // Whether the whole record at following, where the record at the walk's position leads, though
    // it does not lead on, is sound all the same beside the readable record (within the bytes
    // the one at the walk's position claims, or not).
    bool leadsOnAfterAll(int64_t following, int64_t readable, bool within);
    // Follows the chains of whole records from chain and from other, the one behind first, until
    // they meet: whether the one from chain holds as many records with a type and an id on the
    // way, and does not break off first. The one from other breaks off also where it meets more
    // records too short for a type and an id in a row than may follow a readable record.
    bool holdsAsManyTypedRecords(int64_t chain, int64_t other);
    // A sound header at position whose record lies within the file and is followed soundly, or,
    // sound in its own bytes, by a few stray bytes first; with anyHeader also a whole record of
    // any type and id from which a chain of records runs on.
    bool isReadableRecord(int64_t position, bool anyHeader = false);
    // Whether what lies from position on is a few stray bytes, then the end of the file or a
    // record with a sound header that is followed soundly.
    bool strayBytesLeadOn(int64_t position);
    // Whether a whole record with a sound header lies at position and is followed soundly.
    bool leadsOnSoundly(int64_t position);
    // Whether what lies at position can follow a readable record: the end of the file, a free
    // record cut off by it, a whole record with a sound header or with a chain of records behind
    // it that runs on, or a few records too short for a type and an id before one of these.
    bool isFollowedSoundly(int64_t position, int shortRecords);
    // The first readable record from from on, before before.
    std::optional<int64_t> nextReadableRecord(int64_t from,
                                              int64_t before = std::numeric_limits<int64_t>::max(),
                                              bool anyHeader = false);
    // Of the readable record at readable and those before before whose headers overlap its
    // header, the one sound in its own bytes, where that is another: two records cannot share
    // bytes of their headers, and bytes read out of step, a stray byte among them, are no proof
    // of a length.
    int64_t soundOneOverlapping(int64_t readable, int64_t before);
    // How many whole records follow one another from position, a few dozen at most; as many
    // when the chain ends exactly at the end of the file.
    int chainLength(int64_t position);
    // The first readable record after position; where none has a sound header, the first of any
    // type and id from which a chain of records runs on.
    std::optional<int64_t> readableBehind(int64_t position);
    // The walk ends at position, or where the records of zeros before it begin.
    void endAt(int64_t position);
    // Notes the damage from from to the next readable record and goes on there; where there is
    // none, the walk ends at from.
    void passDamage(int64_t from);
    // Notes [from, to) as damage, joined to the stretch before it where the two meet.
    void noteDamage(int64_t from, int64_t to);

    platform::BinaryStream& mStream;
    TypeRules mRules;
    int64_t mLength;
    int64_t mPosition;
    int64_t mEnd;
    bool mEnded = false;
    // Whether the last record the walk returned is in use and of no fixed size: zeros at its end
    // are none of its own.
    bool mLastEndsInData = false;
    // Where the run of records of zeros (length 0) the walk returned last began and ended; -1
    // when the last record returned has a length.
    int64_t mZerosRecordsFrom = -1;
    int64_t mZerosRecordsEnd = -1;
    std::vector<Region> mDamage;
    // Where isLeftOfAppend last said no, and with which afterData: the walk asks it of each
    // record's position twice, ahead of it and on reaching it, and the bytes answer the same.
    int64_t mNotLeftOfAppendAt = -1;
    bool mNotLeftAfterData = false;
    int64_t mCachedPosition = -1;
    Header mCached{};
    // The last run of zeros scanned, and the last scan for a record in use: from, and where it
    // found one (none: to the end).
    int64_t mZerosFrom = -1;
    int64_t mZerosEnd = -1;
    int64_t mInUseFrom = -1;
    std::optional<int64_t> mInUseAt;
    // The last scans to the end for a readable record, with a sound header and of any header:
    // where each began, and what it found (none: nothing up to the end).
    struct ReadableScan {
        int64_t From = -1;
        std::optional<int64_t> Found;
    };
    ReadableScan mLastScans[2];
    // Where holdsOnlyFreePieces last began to look, past pages of zeros, and what it found.
    int64_t mPiecesFrom = -1;
    bool mOnlyPieces = false;
};

}  // namespace blockfile
