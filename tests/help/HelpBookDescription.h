#pragma once

#include <string>
#include <vector>

#include "help/KW1HelpBook.h"
#include "help/KW1HelpStyleSheet.h"
#include "platform/formats/StyledText.h"

namespace quillory_test {

// Topics as one line: "Label{style:text|style:text}[Sub,Sub]", "Label" for a topic without
// content, "Label{}" for content without runs; the title follows the label as "/Title" when set.
std::string DescribeTopics(const std::vector<std::shared_ptr<help::KW1HelpTopic>>& topics);

// Styles as one line: "name=font,size,&hAARRGGBB,biu;" in name order, '-' for a flag not set.
std::string DescribeStyles(const help::KW1HelpStyleSheet& sheet);

// Every run of styled text, unmerged: "[font size &hAARRGGBB biu]text".
std::string DescribeRuns(const platform::StyledText& text);

}  // namespace quillory_test
