#pragma once

namespace journal {

class QLEntry;

// What is told when an entry's date changes: the book's list it stands in, so that the list
// finds the entry on its new day.
class EntryDateObserver {
public:
    virtual ~EntryDateObserver() = default;

    // The entry's date changed: total seconds before and after, as the entry reads them.
    virtual void entryRedated(const QLEntry& entry, double before, double after) = 0;
};

}  // namespace journal
