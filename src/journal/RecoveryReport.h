#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace journal {

// What opening found and did to a journal, in what the person knows of it (books by their
// names, entries by their days, dates in total seconds), and the words that tell it: damage with
// the copy of the file kept, or a save cut short.
struct RecoveryReport {
    // The book that takes in what opening could not place.
    static constexpr const char* kRecoveredBookLabel = "Recovered entries";
    // The help topics the messages name.
    static constexpr const char* kDamageHelpTopic = "When a journal does not open";
    static constexpr const char* kCutHelpTopic = "When a save was cut short";

    // Stretches that could not be read, records of no journal type, older copies hit: passed
    // over.
    bool PassedOver = false;
    int64_t TextsReadAllTheSame = 0;
    std::vector<std::string> BooksReadAllTheSame;
    // Books kept as books of their own, without entries: an id hit, or an older copy.
    std::vector<std::string> BooksApart;
    // The days of entries whose text could not be read.
    std::vector<double> EntriesEmptied;
    int64_t MissingBooks = 0;
    int64_t EntriesOfMissingBooks = 0;
    // Whether the book "Recovered entries" was made for what it takes in.
    bool RecoveredBookMade = false;
    // The days texts no entry names are kept on, in "Recovered entries".
    std::vector<double> UnnamedTexts;
    // What a save cut short was saving: entries given back, by day and book, and texts kept in
    // "Recovered entries", by day.
    std::vector<std::pair<double, std::string>> EntriesGivenBack;
    std::vector<double> TextsCutShort;
    bool SettingsRepaired = false;
    bool SettingsMadeAnew = false;

    // Takes in what more found: what reading back opening's own writes found is told with what
    // opening found first, in one message.
    void add(const RecoveryReport& more);
    // What damage costs, the copy kept at copyPath.
    std::string damage(const std::string& copyPath) const;
    // What a save cut short left, where nothing else is amiss.
    std::string cut() const;

private:
    std::string cutShort() const;
    // Whether it tells of something put in the book "Recovered entries".
    bool fillsRecoveredBook() const;
};

}  // namespace journal
