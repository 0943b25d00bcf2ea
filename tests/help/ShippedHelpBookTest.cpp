/*
 * Checks the help book shipped in the resources folder, read through HelpBookResource, while SetUp
 * points resources at QUILLORY_RESOURCES_DIR and TearDown redirects them back. It must parse, each
 * topic must render in styles its sheet defines, every listed feature must have a topic, and the
 * password topics must say what they must. EachTopic visits every topic depth first, a parent
 * before its children.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "help/KW1HelpBook.h"
#include "platform/files/SpecialFolder.h"
#include "shell/HelpBookResource.h"
#include "support/TemporaryFolder.h"

using help::KW1HelpBook;
using help::KW1HelpTopic;
using platform::SpecialFolder;
using shell::HelpBookResource;

namespace {

class ShippedHelpBook : public ::testing::Test {
protected:
    void SetUp() override {
        SpecialFolder::Redirect(SpecialFolder::Kind::Resources,
                                platform::FolderItem(QUILLORY_RESOURCES_DIR));
    }
    void TearDown() override { SpecialFolder::Redirect(SpecialFolder::Kind::Resources, {}); }

    static void EachTopic(const std::vector<std::shared_ptr<KW1HelpTopic>>& topics,
                          const std::function<void(const KW1HelpTopic&)>& visit) {
        for (const auto& topic : topics) {
            visit(*topic);
            EachTopic(topic->Topic, visit);
        }
    }
};

}  // namespace

// Every topic in the tree needs a label, content whose runs name styles of the sheet, and plain
// text longer than its label, with no doubled blank, blank after a line end or ".**". There must
// be at least 20 topics.
TEST_F(ShippedHelpBook, ParsesAndEveryTopicRendersInStylesOfItsSheet) {
    const std::string text = HelpBookResource::Read();
    ASSERT_FALSE(text.empty());
    KW1HelpBook book;
    ASSERT_TRUE(book.LoadXml(text)) << book.LoadError();
    ASSERT_FALSE(book.Topic.empty());

    int topics = 0;
    EachTopic(book.Topic, [&](const KW1HelpTopic& topic) {
        ++topics;
        SCOPED_TRACE(topic.Label);
        EXPECT_FALSE(topic.Label.empty());
        // An ASSERT inside the lambda leaves only the lambda, so a topic without content skips the
        // rest of its own checks while the visit goes on.
        ASSERT_NE(topic.Content, nullptr);
        for (const auto& run : topic.Content->Text) {
            EXPECT_EQ(book.StyleSheet->Style.count(run->StyleName), 1u) << run->StyleName;
        }
        const std::string plain = book.RenderContentToStyledText(topic.Content).PlainText();
        EXPECT_GT(plain.size(), topic.Label.size());
        // Blanks that the layout left behind, or words that lost theirs.
        EXPECT_EQ(plain.find("  "), std::string::npos) << plain;
        EXPECT_EQ(plain.find("\n "), std::string::npos) << plain;
        EXPECT_EQ(plain.find(".**"), std::string::npos) << plain;
    });
    EXPECT_GE(topics, 20);
}

TEST_F(ShippedHelpBook, CoversEveryFeature) {
    KW1HelpBook book;
    ASSERT_TRUE(book.LoadXml(HelpBookResource::Read()));
    std::set<std::string> labels;
    EachTopic(book.Topic, [&](const KW1HelpTopic& topic) { labels.insert(topic.Label); });
    // labels is a set, so a count of 1 means the label is found somewhere in the tree.
    for (const char* label :
         {"The journal document", "Books", "The calendar", "Read & Write", "Writing an entry",
          "Saving and autosave", "Formatting your text", "Search", "Browse",
          "Printing and exporting", "Preferences", "Setting the password",
          "Opening a protected journal", "Menus and shortcuts", "File menu", "Edit menu",
          "Style menu", "Help menu"}) {
        EXPECT_EQ(labels.count(label), 1u) << label;
    }
}

// Nobody must take the password for encryption: the file holds it, and the entries, as text.
TEST_F(ShippedHelpBook, ThePasswordTopicsSayThePasswordIsNoEncryption) {
    KW1HelpBook book;
    ASSERT_TRUE(book.LoadXml(HelpBookResource::Read())) << book.LoadError();
    std::set<std::string> saying;
    EachTopic(book.Topic, [&](const KW1HelpTopic& topic) {
        const std::string plain = book.RenderContentToStyledText(topic.Content).PlainText();
        if (plain.find("not encrypted") != std::string::npos &&
            plain.find("plain text") != std::string::npos) {
            saying.insert(topic.Label);
        }
    });
    // Exactly these two: any other topic saying both phrases fails as surely as one of these
    // saying neither.
    EXPECT_EQ(saying, (std::set<std::string>{"Password", "Setting the password"}));
}

// The room of a password is told in bytes as the program counts them: a flag or a family emoji
// takes far more than a letter.
TEST_F(ShippedHelpBook, ThePasswordsRoomIsToldInTheBytesItsCharactersTake) {
    KW1HelpBook book;
    ASSERT_TRUE(book.LoadXml(HelpBookResource::Read())) << book.LoadError();
    std::string setting;
    EachTopic(book.Topic, [&](const KW1HelpTopic& topic) {
        if (topic.Label == "Setting the password") {
            setting = book.RenderContentToStyledText(topic.Content).PlainText();
        }
    });
    EXPECT_NE(setting.find("room for 30 bytes"), std::string::npos) << setting;
    for (const std::string example :
         {"\u00E9", "\U0001F1E9\U0001F1EA", "\U0001F468\u200D\U0001F469\u200D\U0001F467"}) {
        const std::string claim = "such as " + example + " takes " + std::to_string(example.size());
        EXPECT_NE(setting.find(claim), std::string::npos) << claim;
    }
}

// TearDown still redirects back afterwards; a help book that cannot be found reads as "" and is
// not an error.
TEST_F(ShippedHelpBook, AMissingResourceReadsAsEmptyText) {
    testing_support::TemporaryFolder empty;
    SpecialFolder::Redirect(SpecialFolder::Kind::Resources, empty.Folder());
    EXPECT_EQ(HelpBookResource::Read(), "");
}
