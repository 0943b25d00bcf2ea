/*
 * Turns a save of the day's edited text into a change of the book in memory. Decide picks the
 * outcome from whether an entry exists and whether the text is blank, and Apply carries it out,
 * updating the caller's entry pointer in place.
 */
#include "mainwindow/EntrySaver.h"

#include "platform/values/Text.h"

namespace mainwindow {

EntrySaver::Outcome EntrySaver::Decide(bool hasEntry, bool blank) {
    if (!hasEntry) {
        return blank ? Outcome::Nothing : Outcome::Created;
    }
    return blank ? Outcome::Deleted : Outcome::Updated;
}

EntrySaver::Outcome EntrySaver::Apply(journal::QLDocumentController& document,
                                      journal::QLBook& book,
                                      std::shared_ptr<journal::QLEntry>& entry,
                                      const platform::Date& day, const std::string& plainText,
                                      const std::function<std::string()>& rtf) {
    // For example, an existing entry whose text is only spaces and a newline trims to empty, so it
    // is deleted.
    const Outcome outcome = Decide(entry != nullptr, platform::Text::Trim(plainText).empty());
    switch (outcome) {
        case Outcome::Nothing:
            break;
        case Outcome::Deleted:
            book.deleteEntry(entry);
            entry = nullptr;
            break;
        case Outcome::Created:
        case Outcome::Updated:
            if (!entry) {
                entry = book.createNewEntry();
            }
            entry->dateOfEntry(day);
            if (!entry->hasContents()) {
                entry->contents(document.createNewStyledText());
            }
            // rtf() is called only here, so Nothing and Deleted never build the styled text.
            entry->setRTFData(rtf());
            break;
    }
    return outcome;
}

}  // namespace mainwindow
