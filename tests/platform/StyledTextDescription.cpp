/*
 * Builds runs for test tables and renders a StyledText as one comparable string. MakeRun copies
 * its arguments into a StyleRun. Describe walks the runs in order and emits a bracketed style
 * header only when a run's style differs from the previous run's. It then appends the run text, a
 * "|" and the paragraph alignments separated by commas.
 */
#include "StyledTextDescription.h"

#include <cstdio>

namespace quillory_test {

platform::StyleRun MakeRun(std::string text, std::string font, float size, platform::Color color,
                           std::string_view flags) {
    platform::StyleRun run;
    run.Text = std::move(text);
    run.Style.Font = std::move(font);
    run.Style.Size = size;
    run.Style.TextColor = color;
    // A flag is set if its letter appears anywhere in flags, so order and other characters do not
    // matter: "ub" gives bold and underline.
    run.Style.Bold = flags.find('b') != std::string_view::npos;
    run.Style.Italic = flags.find('i') != std::string_view::npos;
    run.Style.Underline = flags.find('u') != std::string_view::npos;
    return run;
}

std::string Describe(const platform::StyledText& text) {
    std::string description;
    const platform::TextStyle* last = nullptr;
    for (const platform::StyleRun& run : text.Runs()) {
        // last points into the text's own runs and is only used inside this loop. Adjacent runs
        // with equal styles share one header, so "A" then "B" in one style read "[System 0]AB".
        if (last == nullptr || !(*last == run.Style)) {
            const platform::TextStyle& style = run.Style;
            char size[32];
            // %g drops trailing zeros, so 12 prints as "12" and 40.5 as "40.5".
            std::snprintf(size, sizeof size, "%g", static_cast<double>(style.Size));
            description += "[" + style.Font + " " + size;
            if (style.TextColor != platform::Color{}) {
                char color[16];
                std::snprintf(color, sizeof color, " #%02x%02x%02x", style.TextColor.Red,
                              style.TextColor.Green, style.TextColor.Blue);
                description += color;
            }
            description += std::string(style.Bold ? " b" : "") + (style.Italic ? " i" : "") +
                           (style.Underline ? " u" : "") + "]";
        }
        description += run.Text;
        last = &run.Style;
    }
    // The separator is always written, even with no runs, which also makes back() below valid.
    description += "|";
    for (const platform::Paragraph& paragraph : text.Paragraphs()) {
        description += std::to_string(paragraph.Alignment) + ",";
    }
    // Only the comma after the last alignment is removed; with no paragraphs the string ends in
    // "|" and stays as it is.
    if (description.back() == ',') {
        description.pop_back();
    }
    return description;
}

}  // namespace quillory_test
