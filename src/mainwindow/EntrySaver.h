#pragma once

#include <functional>
#include <memory>
#include <string>

#include "journal/QLBook.h"
#include "journal/QLDocumentController.h"
#include "journal/QLEntry.h"
#include "platform/values/Date.h"

namespace mainwindow {

// What a save of the edited text does to the day's entry, and doing it in the journal's memory.
// Writing the journal to the disk is the caller's.
class EntrySaver {
public:
    enum class Outcome { Nothing, Created, Updated, Deleted };

    // Nothing for a blank text without an entry; Created for a text without one; Deleted for a
    // blank text with one; Updated otherwise.
    static Outcome Decide(bool hasEntry, bool blank);

    // Blank: nothing but white space. The plain text decides; rtf is asked for only when the
    // text is stored. entry is the day's entry of book, or nullptr; it becomes the new entry
    // when one is created and nullptr when it is deleted. A stored entry is dated day.
    static Outcome Apply(journal::QLDocumentController& document, journal::QLBook& book,
                         std::shared_ptr<journal::QLEntry>& entry, const platform::Date& day,
                         const std::string& plainText, const std::function<std::string()>& rtf);
};

}  // namespace mainwindow
