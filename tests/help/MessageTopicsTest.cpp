// Every help topic a message of opening names is a topic of the shipped help book: a journal of a
// version this program cannot read, one that holds damage, and one a save cut short.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <set>
#include <string>

#include "help/KW1HelpBook.h"
#include "journal/DocumentRecovery.h"
#include "journal/JournalPicture.h"
#include "journal/QLDocumentController.h"
#include "platform/files/SpecialFolder.h"
#include "shell/HelpBookResource.h"
#include "support/ScriptedPresenter.h"
#include "support/TemporaryFolder.h"

namespace {

using journal::JournalPicture;

// The low 32 bits of value, least significant byte first; for example, 258 gives the bytes 2, 1,
// 0, 0.
std::string Int32LE(int64_t value) {
    std::string bytes(4, '\0');
    for (size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<char>(static_cast<uint32_t>(value) >> (8 * i));
    }
    return bytes;
}

// The data of an entry of book 1, dated a day of 2026, whose text is text.
std::string EntryData(int64_t text) {
    // The bit pattern of the double is written as its low half and then its high half, between
    // book 1 and the text's id.
    const double seconds = 3.9e9;
    uint64_t bits = 0;
    std::memcpy(&bits, &seconds, sizeof bits);
    return Int32LE(1) + Int32LE(static_cast<int64_t>(bits)) +
           Int32LE(static_cast<int64_t>(bits >> 32)) + Int32LE(text);
}

// Collects each name quoted after `help topic "`, up to the next quote; a set, so a name repeated
// in one message counts once. Without a closing quote, find gives npos and substr takes the rest
// of the message.
std::set<std::string> TopicsNamedBy(const std::string& message) {
    constexpr std::string_view kNamed = "help topic \"";
    std::set<std::string> topics;
    for (size_t at = message.find(kNamed); at != std::string::npos;
         at = message.find(kNamed, at + 1)) {
        const size_t from = at + kNamed.size();
        topics.insert(message.substr(from, message.find('"', from) - from));
    }
    return topics;
}

// Parent before children, depth first.
void EachTopic(const std::vector<std::shared_ptr<help::KW1HelpTopic>>& topics,
               const std::function<void(const help::KW1HelpTopic&)>& visit) {
    for (const auto& topic : topics) {
        visit(*topic);
        EachTopic(topic->Topic, visit);
    }
}

// Gathers the three messages that opening can give, then loads the shipped help book and checks
// that each message names exactly one topic, with a label found in the book.
TEST(MessageTopics, EveryTopicAMessageOfOpeningNamesIsInTheShippedHelpBook) {
    std::vector<std::string> messages;
    {
        // A version this program cannot read.
        testing_support::TemporaryFolder folder;
        testing_support::ScriptedPresenter presenter;
        const platform::FolderItem file = folder.Child("Quillory Database");
        ASSERT_TRUE(journal::QLDocumentController().newFile(file));
        std::string bytes = testing_support::TemporaryFolder::ReadBytes(file);
        bytes[11] = 103;
        testing_support::TemporaryFolder::WriteBytes(file, bytes);
        // Opening must fail, and what it told through the presenter is kept.
        EXPECT_FALSE(journal::QLDocumentController().openFile(file));
        const std::vector<std::string> told = presenter.Messages();
        messages.insert(messages.end(), told.begin(), told.end());
    }
    // Damage, and a save cut short between a new entry's text and the entry.
    JournalPicture damaged;
    damaged.Settings.push_back(
        {0, 0, 102, JournalPicture::Found::Listed,
         Int32LE(1) + Int32LE(1) + Int32LE(0) + Int32LE(1) + std::string(30, '\0')});
    damaged.Books.push_back(
        {1, 58, 1, JournalPicture::Found::Listed, "Personal" + std::string(27, '\0') + Int32LE(0)});
    // cut is copied before PassedOver is set, so only damaged carries that flag. cut instead gains
    // text 2 and a free record holding an entry that names that text.
    JournalPicture cut = damaged;
    damaged.PassedOver = true;
    cut.Texts.push_back({.Position = 109,
                         .Place = 2,
                         .ID = 2,
                         .Size = 12,
                         .UnderOtherType = false,
                         .StoredForm = std::nullopt});
    cut.FreeRecords.push_back({200, 16, EntryData(2)});
    for (const JournalPicture& picture : {damaged, cut}) {
        const journal::DocumentRecovery recovery(picture, 3.9e9);
        // Without a message to tell, the check below would find no topic for this picture.
        ASSERT_TRUE(recovery.mustTell());
        messages.push_back(recovery.message("copy"));
    }

    // Points resources at the shipped folder just for this read, then redirects them back with an
    // empty folder item.
    platform::SpecialFolder::Redirect(platform::SpecialFolder::Kind::Resources,
                                      platform::FolderItem(QUILLORY_RESOURCES_DIR));
    help::KW1HelpBook book;
    ASSERT_TRUE(book.LoadXml(shell::HelpBookResource::Read())) << book.LoadError();
    platform::SpecialFolder::Redirect(platform::SpecialFolder::Kind::Resources, {});
    std::set<std::string> labels;
    EachTopic(book.Topic, [&](const help::KW1HelpTopic& topic) { labels.insert(topic.Label); });

    // Three in all, so opening the unreadable file told exactly one message.
    ASSERT_EQ(messages.size(), 3u);
    for (const std::string& message : messages) {
        SCOPED_TRACE(message);
        const std::set<std::string> topics = TopicsNamedBy(message);
        EXPECT_EQ(topics.size(), 1u) << "each names what to read";
        for (const std::string& topic : topics) {
            EXPECT_EQ(labels.count(topic), 1u) << "no topic \"" << topic << "\" in the help book";
        }
    }
}

}  // namespace
