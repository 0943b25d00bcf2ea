#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace blockfile {
class XBDocument;
}

namespace journal {

// What a journal's file holds, as opening found it and before anything is settled: every copy
// of every record, each told as its bytes read, whether its header reads as the journal writes it
// or was hit, and what the free records hold that a save cut short wrote into them before it made
// them live. Records are named by their place in the document's block list; a copy found in a
// stretch that opening passed over has none, and must be made again to be kept. Nothing here
// judges: DocumentRecovery does, from this alone.
struct JournalPicture {
    // How a copy of a settings or a book record was found.
    enum class Found {
        // In the block list under its own type.
        Listed,
        // In the block list under a type nobody writes, its data reading as a whole record of
        // this kind: its type was hit.
        UnderOtherType,
        // At the start of a stretch opening passed over, its type and id whole and its data
        // reading as a whole record of this kind: its length was hit.
        InDamage,
    };
    // A copy of the document-information record (settings) or of a book.
    struct Copy {
        std::optional<int64_t> Place;
        int64_t Position = 0;
        int64_t ID = 0;
        Found How = Found::Listed;
        std::string Data;
    };
    // A journal holds about as many entries as texts, and most of a picture is these: each keeps
    // its numbers in the 32 bits the file holds them in (a place in the block list never comes
    // near 2^31).
    struct Entry {
        int32_t Place = 0;
        int32_t ID = 0;
        int32_t Book = 0;
        int32_t Text = 0;
        double Date = 0;
    };
    struct Text {
        int64_t Position = 0;
        int32_t Place = 0;
        int32_t ID = 0;
        int32_t Size = 0;
        // Found under a type nobody writes, its data a whole text.
        bool UnderOtherType = false;
        // Whether its data is whole in the current form; told for texts that share their id
        // with another, none for the others.
        std::optional<bool> StoredForm;
    };
    // A record of a type nobody writes whose data reads as no journal record.
    struct Unknown {
        int64_t Place = 0;
    };
    // A free record and its data: the data a save cut short wrote for the records it never made
    // live is there, one after another where it split the record for them. Only the first bytes,
    // as many as the settings take, unless the file holds texts no entry names; none at all
    // unless it holds such texts or books no entry names of ids no settings in use issued.
    struct Free {
        int64_t Position = 0;
        int64_t Size = 0;
        std::string Data;
    };

    // Reads the picture of a document whose block list was just loaded; changes nothing.
    static JournalPicture Of(blockfile::XBDocument& document);

    // Each kind in file order.
    std::vector<Copy> Settings;
    std::vector<Copy> Books;
    std::vector<Entry> Entries;
    std::vector<Text> Texts;
    std::vector<Unknown> Unknowns;
    std::vector<Free> FreeRecords;
    // Whether opening passed over stretches that hold no readable record, besides the copies
    // found at their starts.
    bool PassedOver = false;
};

}  // namespace journal
