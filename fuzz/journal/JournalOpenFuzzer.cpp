// Opens an arbitrary file as a journal document: once refusing to convert an older one, then
// answering the conversion question with Convert and refusing the password of a protected one,
// then again giving it; then lists the books and their entries and reads every entry's text the
// ways the windows do. A refused conversion leaves the folder as it was. What an opening found is
// told in one message, and the journal keeps the password it was unlocked with. Every entry of
// an open document is in a book. A converted document, and one whose damage was told of, must
// have left a copy of the input beside it. Opened a second time, the journal asks for the same
// password, tells nothing, asks nothing else, and its folder stays byte for byte as the first
// opening left it.
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "FuzzPresenter.h"
#include "journal/EntryDayIndex.h"
#include "journal/ModelTextArea.h"
#include "journal/QLDocumentController.h"
#include "platform/files/FolderItem.h"
#include "support/MemoryFileSystem.h"

namespace {

void Check(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "journal_open_fuzzer: %s\n", what);
        std::abort();
    }
}

// Whether a message tells what opening found, or refuses the file: those end naming a help topic
// (what they quote before, a book's name, may hold anything).
bool NamesHelpTopic(const std::string& message) {
    return message.ends_with(" tells what to do.") || message.ends_with(" tells what you can do.");
}

// A real folder holding an empty file of the document's name: the system's lock is taken on that
// file itself. The document's bytes live in memory. The folder is removed at exit: the handler is
// registered once the path is built, so that it runs before the path is destroyed.
const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "quillory-fuzz-XXXXXX").string();
        Check(::mkdtemp(pattern.data()) != nullptr, "no temporary folder");
        std::FILE* const held =
            std::fopen((std::filesystem::path(pattern) / "Quillory Database").c_str(), "w");
        Check(held != nullptr && std::fclose(held) == 0, "no file for the lock");
        return std::filesystem::path(pattern);
    }();
    static const int removedAtExit = std::atexit([] {
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    });
    Check(removedAtExit == 0, "no removal of the temporary folder at exit");
    return folder;
}

void ReadEverything(journal::QLDocumentController& controller) {
    controller.password();
    controller.getLastBookUsed();
    size_t listed = 0;
    for (const auto& book : controller.getBookList()) {
        book->label();
        const auto& entries = book->getEntryList();
        listed += entries.size();
        // A damaged file may hold several entries of a day: the look-up gives the first listed.
        // Days as the index counts them: a division by a day's seconds would put a moment a hair
        // before the epoch, which a damaged date can be, on the epoch's own day.
        std::map<std::optional<int32_t>, std::shared_ptr<journal::QLEntry>> firstOfDay;
        for (const auto& entry : entries) {
            firstOfDay.emplace(journal::EntryDayIndex::DayOf(entry->dateOfEntry().TotalSeconds()),
                               entry);
        }
        for (const auto& entry : entries) {
            const platform::Date date = entry->dateOfEntry();
            Check(book->findEntryByDate(date) ==
                      firstOfDay.at(journal::EntryDayIndex::DayOf(date.TotalSeconds())),
                  "an entry's own day finds another than the first listed on it");
            entry->hasContents();
            entry->getText();
            journal::ModelTextArea area;
            entry->renderToEditField(area);
        }
        book->getFirstEntryDate();
        book->getLastEntryDate();
    }
    Check(listed == static_cast<size_t>(controller.getEntriesCount()),
          "an entry that no book lists, or one listed twice");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static FuzzPresenter presenter(platform::MessageDialog::Choice::Action);
    platform::ModalPresenter::Install(&presenter);
    presenter.Clear();

    const std::string input(reinterpret_cast<const char*>(bytes), size);
    const platform::FolderItem file(Folder() / "Quillory Database");
    {
        // A conversion refused leaves the folder as it was: nothing written, nothing copied.
        testing_support::MemoryFileSystem disk(1 << 22);
        disk.SetFile(file.Path(), input);
        presenter.Answer(platform::MessageDialog::Choice::Cancel);
        const bool opened =
            journal::QLDocumentController().openFile(file, [](const std::string&) { return true; });
        presenter.Answer(platform::MessageDialog::Choice::Action);
        if (presenter.Questions > 0) {
            Check(!opened, "a journal opened whose conversion was refused");
            Check(disk.Files().size() == 1 && *disk.File(file.Path()) == input,
                  "a refused conversion wrote the journal or left something beside it");
        }
        presenter.Clear();
    }
    testing_support::MemoryFileSystem disk(1 << 22);
    disk.SetFile(file.Path(), input);

    // Before a protected journal's password is given nothing of it is told, copied or written,
    // unless the person agreed to convert it first; and what it opens with is what was asked.
    std::optional<std::string> asked;
    const auto untouched = [&] {
        if (presenter.Questions == 0) {
            const std::string* const held = disk.File(file.Path());
            Check(presenter.Messages.empty(),
                  "a locked journal told something before its password");
            Check(held != nullptr && *held == input,
                  "a locked journal was written before its password");
            Check(disk.File(Folder() / "Quillory Database (damaged copy)") == nullptr,
                  "a locked journal was copied before its password");
        }
    };
    auto controller = std::make_unique<journal::QLDocumentController>();
    bool opened = controller->openFile(file, [&](const std::string& kept) {
        untouched();
        asked = kept;
        return false;
    });
    if (asked) {
        Check(!opened, "a locked journal opened without its password");
        untouched();
        controller = std::make_unique<journal::QLDocumentController>();
        presenter.Clear();
        bool given = false;
        opened = controller->openFile(file, [&](const std::string& kept) {
            Check(kept == *asked, "another password asked for the second time");
            given = true;
            return true;
        });
        Check(!opened || (given && controller->password() == *asked),
              "a locked journal opened with another password than the one asked for");
    }
    Check(std::count_if(presenter.Shown.begin(), presenter.Shown.end(), &NamesHelpTopic) <= 1,
          "one opening told what it found in more than one message");
    // Longer than a book's name, which messages may quote.
    Check(presenter.Messages.find("Quillory cannot open the document: it is open in another "
                                  "copy of Quillory") == std::string::npos,
          "the document could not be held, so nothing of it was read");
    // A document whose damage was told of, or that was converted, was first copied whole: the
    // copy a message names holds the document as it was, also where the damage was read behind
    // what opening wrote.
    const std::string* damagedCopy = disk.File(Folder() / "Quillory Database (damaged copy)");
    const std::string damageTold = "A copy of the document as it was is kept as \"";
    if (const size_t told = presenter.Messages.find(damageTold); told != std::string::npos) {
        const size_t from = told + damageTold.size();
        const std::string named =
            presenter.Messages.substr(from, presenter.Messages.find('"', from) - from);
        const std::string* copy = disk.File(named);
        Check(copy != nullptr, "a damaged document left no copy of itself");
        Check(*copy == input, "the copy of a damaged document is not the document as it was");
    }
    if (!opened) {
        return 0;
    }
    ReadEverything(*controller);
    if (presenter.Questions > 0) {
        const std::string* copy = damagedCopy;
        for (const char* name :
             {"Quillory Database (version 100 copy)", "Quillory Database (version 101 copy)"}) {
            copy = copy ? copy : disk.File(Folder() / name);
        }
        Check(copy != nullptr && *copy == input, "a converted document left no copy of itself");
    }
    // What the opening settled was written, so that it is told once: opened again, the journal
    // tells nothing, asks nothing, writes nothing and copies nothing.
    const std::string password = controller->password();
    controller.reset();
    const auto settled = disk.Files();
    presenter.Clear();
    {
        journal::QLDocumentController again;
        Check(again.openFile(file,
                             [&](const std::string& kept) {
                                 Check(kept == password,
                                       "opened again, a journal asked for another password");
                                 return true;
                             }),
              "a journal that opened did not open again");
        Check(again.password() == password, "opened again, a journal has another password");
    }
    if (!presenter.Messages.empty()) {
        std::fprintf(stderr, "journal_open_fuzzer: told the second time: %s",
                     presenter.Messages.c_str());
    }
    Check(presenter.Messages.empty() && presenter.Questions == 0,
          "a journal opened again told or asked something");
    Check(disk.Files() == settled, "a journal opened again changed its file or its folder");
    return 0;
}
