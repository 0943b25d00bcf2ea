/*
 * Turns help topics, style sheets and styled text into single strings, so a help test can compare
 * a whole structure with one EXPECT_EQ and read every difference from the failure message.
 * DescribeTopics calls itself for subtopics, and the two style describers share one flag notation.
 */
#include "HelpBookDescription.h"

#include "platform/values/ValueConversion.h"

namespace quillory_test {

namespace {

// Bold, italic and underline as "biu", each letter replaced by '-' when off: bold alone gives
// "b--".
std::string Flags(bool bold, bool italic, bool underline) {
    return std::string(bold ? "b" : "-") + (italic ? "i" : "-") + (underline ? "u" : "-");
}

}  // namespace

std::string DescribeTopics(const std::vector<std::shared_ptr<help::KW1HelpTopic>>& topics) {
    std::string text;
    for (const auto& topic : topics) {
        // Siblings are joined by commas; a topic with one body run "x" and a subtopic S gives
        // "Label{body:x}[S]".
        text += text.empty() ? "" : ",";
        text += topic->Label;
        if (!topic->Title.empty()) {
            text += "/" + topic->Title;
        }
        if (topic->Content) {
            text += "{";
            for (size_t i = 0; i < topic->Content->Text.size(); ++i) {
                const auto& run = topic->Content->Text[i];
                text += (i ? "|" : "") + run->StyleName + ":" + run->Text;
            }
            text += "}";
        }
        if (!topic->Topic.empty()) {
            text += "[" + DescribeTopics(topic->Topic) + "]";
        }
    }
    return text;
}

std::string DescribeStyles(const help::KW1HelpStyleSheet& sheet) {
    std::string text;
    for (const auto& [name, style] : sheet.Style) {
        text += name + "=" + style->TextFont + "," + std::to_string(style->TextSize) + "," +
                platform::ValueConversion::ColorToText(style->TextColor) + "," +
                Flags(style->Bold, style->Italic, style->Underline) + ";";
    }
    return text;
}

std::string DescribeRuns(const platform::StyledText& text) {
    std::string description;
    for (const platform::StyleRun& run : text.Runs()) {
        const platform::TextStyle& style = run.Style;
        // The size goes through int, dropping any fraction, so it always prints as a whole number.
        description += "[" + style.Font + " " + std::to_string(static_cast<int>(style.Size)) + " " +
                       platform::ValueConversion::ColorToText(style.TextColor) + " " +
                       Flags(style.Bold, style.Italic, style.Underline) + "]" + run.Text;
    }
    return description;
}

}  // namespace quillory_test
