/*
 * Builds the sentences that tell the person what opening a damaged or half-saved journal found.
 * add merges a second report into this one; cut tells only of a save cut short, while damage tells
 * everything, ending with the kept copy's path. Both messages share cutShort, and the helpers join
 * names and days into English lists, quoting book labels and naming at most five days. Each
 * sentence appears only when its count or list is non-empty, with a singular wording for one and a
 * plural wording for more.
 */
#include "journal/RecoveryReport.h"

#include "platform/values/Date.h"

namespace journal {

namespace {

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// "a", "a and b", "a, b and c".
std::string Listed(const std::vector<std::string>& items) {
    std::string text;
    for (size_t k = 0; k < items.size(); ++k) {
        if (k > 0) {
            // Only the separator before the last item is " and ": with three items, k = 1 adds ",
            // " and k = 2 adds " and ".
            text += k + 1 == items.size() ? " and " : ", ";
        }
        text += items[k];
    }
    return text;
}

std::vector<std::string> AllQuoted(const std::vector<std::string>& labels) {
    std::vector<std::string> quoted;
    for (const std::string& label : labels) {
        quoted.push_back(Quoted(label));
    }
    return quoted;
}

// The days of dates, the first few of many.
std::string ListedDays(const std::vector<double>& dates) {
    // With 7 dates, 5 long dates are named and "2 more" is appended, giving "d1, d2, d3, d4, d5
    // and 2 more".
    constexpr size_t kNamed = 5;
    std::vector<std::string> days;
    for (size_t k = 0; k < dates.size() && k < kNamed; ++k) {
        days.push_back(platform::Date(dates[k]).LongDate());
    }
    if (dates.size() > kNamed) {
        days.push_back(std::to_string(dates.size() - kNamed) + " more");
    }
    return Listed(days);
}

std::string HelpSentence(const char* topic) {
    return "The help topic " + Quoted(topic) + " tells what to do.";
}

}  // namespace

void RecoveryReport::add(const RecoveryReport& more) {
    // Made by whichever first put something in it.
    const bool made = fillsRecoveredBook() ? RecoveredBookMade : more.RecoveredBookMade;
    const auto append = [](auto& to, const auto& from) {
        to.insert(to.end(), from.begin(), from.end());
    };
    // Flags combine by or; counts add up, and lists are appended with this report's items first,
    // so the messages name them in the order they were found.
    PassedOver = PassedOver || more.PassedOver;
    TextsReadAllTheSame += more.TextsReadAllTheSame;
    append(BooksReadAllTheSame, more.BooksReadAllTheSame);
    append(BooksApart, more.BooksApart);
    append(EntriesEmptied, more.EntriesEmptied);
    MissingBooks += more.MissingBooks;
    EntriesOfMissingBooks += more.EntriesOfMissingBooks;
    RecoveredBookMade = made;
    append(UnnamedTexts, more.UnnamedTexts);
    append(EntriesGivenBack, more.EntriesGivenBack);
    append(TextsCutShort, more.TextsCutShort);
    SettingsRepaired = SettingsRepaired || more.SettingsRepaired;
    SettingsMadeAnew = SettingsMadeAnew || more.SettingsMadeAnew;
}

bool RecoveryReport::fillsRecoveredBook() const {
    // MissingBooks alone does not count: only moved entries, unnamed texts or texts cut short fill
    // the book.
    return EntriesOfMissingBooks > 0 || !UnnamedTexts.empty() || !TextsCutShort.empty();
}

std::string RecoveryReport::cut() const {
    // When nothing was cut, cutShort is empty and only the help sentence remains.
    return cutShort() + HelpSentence(kCutHelpTopic);
}

std::string RecoveryReport::cutShort() const {
    // Empty when the save left nothing behind; damage then adds no words for it.
    if (EntriesGivenBack.empty() && TextsCutShort.empty()) {
        return "";
    }
    std::string message = "The last save was cut short. ";
    std::vector<std::string> given;
    for (const auto& [date, label] : EntriesGivenBack) {
        given.push_back(platform::Date(date).LongDate() + " in " + Quoted(label));
    }
    // A single entry reads as "The entry it was saving, of <long date> in "<book>", is there."
    if (given.size() == 1) {
        message += "The entry it was saving, of " + given[0] + ", is there. ";
    } else if (given.size() > 1) {
        message += "The entries it was saving, of " + Listed(given) + ", are there. ";
    }
    const std::string book = " in the book " + Quoted(kRecoveredBookLabel) + ". ";
    if (TextsCutShort.size() == 1) {
        // The plural sentence gives the full count of TextsCutShort, while ListedDays names at
        // most five of its days.
        message += "The text it was saving or deleting is kept as the entry of " +
                   ListedDays(TextsCutShort) + book;
    } else if (TextsCutShort.size() > 1) {
        message += "The " + std::to_string(TextsCutShort.size()) +
                   " texts it was saving or deleting are kept as the entries of " +
                   ListedDays(TextsCutShort) + book;
    }
    return message;
}

std::string RecoveryReport::damage(const std::string& copyPath) const {
    const std::string kept = "A copy of the document as it was is kept as " + Quoted(copyPath) +
                             ". " + HelpSentence(kDamageHelpTopic);
    const std::string cut = cutShort();
    // The short wording, with "everything else is there", is used only when passing over is the
    // sole finding; any other finding, even a cut save, switches to the sentence-by-sentence form.
    if (PassedOver && TextsReadAllTheSame == 0 && BooksReadAllTheSame.empty() &&
        BooksApart.empty() && EntriesEmptied.empty() && MissingBooks == 0 && UnnamedTexts.empty() &&
        cut.empty() && !SettingsRepaired && !SettingsMadeAnew) {
        return "Part of the document could not be read and was passed over; everything else is "
               "there. " +
               kept;
    }
    std::string message;
    // The sentences below follow a fixed order, whatever the order in which the findings were
    // added.
    if (PassedOver) {
        message += "Part of the document could not be read and was passed over. ";
    }
    if (TextsReadAllTheSame == 1) {
        message += "The record of a text was damaged; the text was read all the same. ";
    } else if (TextsReadAllTheSame > 1) {
        message += "The records of " + std::to_string(TextsReadAllTheSame) +
                   " texts were damaged; the texts were read all the same. ";
    }
    if (BooksReadAllTheSame.size() == 1) {
        message += "The record of the book " + Quoted(BooksReadAllTheSame[0]) +
                   " was damaged; the book was read all the same. ";
    } else if (BooksReadAllTheSame.size() > 1) {
        message += "The records of the books " + Listed(AllQuoted(BooksReadAllTheSame)) +
                   " were damaged; the books were read all the same. ";
    }
    if (BooksApart.size() == 1) {
        message += "The book " + Quoted(BooksApart[0]) +
                   " is kept as a book of its own, without entries: its record was damaged, or "
                   "is an older copy of another book. ";
    } else if (BooksApart.size() > 1) {
        message += "The books " + Listed(AllQuoted(BooksApart)) +
                   " are kept as books of their own, without entries: their records were "
                   "damaged, or are older copies of other books. ";
    }
    if (EntriesEmptied.size() == 1) {
        message += "The text of the entry of " + ListedDays(EntriesEmptied) +
                   " could not be read; the entry is kept, empty. ";
    } else if (EntriesEmptied.size() > 1) {
        message += "The texts of the entries of " + ListedDays(EntriesEmptied) +
                   " could not be read; the entries are kept, empty. ";
    }
    // "the new book" when opening made it, otherwise "the book", since it already existed.
    const std::string recovered =
        (RecoveredBookMade ? "the new book " : "the book ") + Quoted(kRecoveredBookLabel);
    // With 1 entry this gives "entry is", with 3 "3 entries are"; it is used only in the two
    // sentences below.
    const std::string held = EntriesOfMissingBooks == 1
                                 ? "entry is"
                                 : std::to_string(EntriesOfMissingBooks) + " entries are";
    // MissingBooks 2 and EntriesOfMissingBooks 1 give "2 books could not be read; their entry is
    // in ...".
    if (MissingBooks == 1) {
        message += "A book could not be read; its " + held + " in " + recovered + ". ";
    } else if (MissingBooks > 1) {
        message += std::to_string(MissingBooks) + " books could not be read; their " + held +
                   " in " + recovered + ". ";
    }
    if (UnnamedTexts.size() == 1) {
        message += "A text that no entry named is kept as the entry of " +
                   ListedDays(UnnamedTexts) + " in the book " + Quoted(kRecoveredBookLabel) + ". ";
    } else if (UnnamedTexts.size() > 1) {
        message += std::to_string(UnnamedTexts.size()) +
                   " texts that no entry named are kept as the entries of " +
                   ListedDays(UnnamedTexts) + " in the book " + Quoted(kRecoveredBookLabel) + ". ";
    }
    // The cut-save sentences come after the lost pieces and before the settings, all ahead of the
    // kept copy.
    message += cut;
    // SettingsMadeAnew outranks SettingsRepaired: when both are set, only the made-anew sentence,
    // with its password warning, appears.
    if (SettingsMadeAnew) {
        message +=
            "The document's settings could not be read and were made anew; if it had a "
            "password, it has none now. ";
    } else if (SettingsRepaired) {
        message += "The document's settings were damaged and have been repaired. ";
    }
    // Every damage message ends with the copy's path and the help topic.
    return message + kept;
}

}  // namespace journal
