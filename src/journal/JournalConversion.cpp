/*
 * Converts the styled texts of a version-100 or version-101 journal to the current form. Two
 * static checks come first: one finds whether every non-empty text is already current, and the
 * other asks the person. A conversion then sets the settings record's id to the target version,
 * rewrites each styled text block through QLStyledText, and saves the dirty blocks. Converting
 * from 100 makes each text UTF-8 in the 101 form, saves, and then runs the 101 step, so both paths
 * end at the current version.
 */
#include "journal/JournalConversion.h"

#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "journal/DocumentInformation.h"
#include "journal/LegacyText.h"
#include "journal/ModelTextArea.h"
#include "journal/QLStyledText.h"
#include "platform/runtime/MessageDialog.h"

namespace journal {

namespace {

constexpr int64_t kVersion101 = 101;

}  // namespace

bool JournalConversion::TextsInCurrentForm(blockfile::XBDocument& document) {
    bool some = false;
    bool all = true;
    document.selectBlocksByType(QLStyledText::kBlockType, std::numeric_limits<int64_t>::max(),
                                [&](int64_t, std::string_view data) {
                                    // Empty records are skipped, so a journal with only empty
                                    // texts is not current; one text in an older form makes the
                                    // result false.
                                    if (!data.empty()) {
                                        some = true;
                                        all = all && QLStyledText::IsStoredForm(data);
                                    }
                                    return false;
                                });
    return some && all;
}

bool JournalConversion::AskToConvert() {
    platform::MessageDialog dialog;
    dialog.Message = "The document must be converted to the most recent version.";
    dialog.Explanation =
        "After converting, you will not be able to use the document in an earlier version of "
        "Quillory.  Click Convert to convert the document to the new version.";
    dialog.ActionButton = {"Convert", true, true, false};
    dialog.CancelButton = {"Cancel", true, false, true};
    // Any choice but Cancel counts as agreement.
    return dialog.ShowModal() != platform::MessageDialog::Choice::Cancel;
}

JournalConversion::JournalConversion(blockfile::XBDocument& document, blockfile::XBBlock& settings,
                                     QLDocumentController::ConversionAreaMaker area)
    : mDocument(document), mSettings(settings), mArea(std::move(area)) {}

bool JournalConversion::convertFrom100() {
    mSettings.setID(kVersion101);
    for (const auto& block : mDocument.getBlockListByType(QLStyledText::kBlockType)) {
        QLStyledText text;
        text.initWithBlock(block, false);
        std::string plain = text.text_v101(true);
        std::string style = text.style_v101();
        LegacyText::MakeUTF8(plain, style);
        text.setTextAndStyle_v101(plain, style);
    }
    // The 101 step runs only after the 100 step's save succeeded; a failed save returns false
    // without it.
    return mDocument.saveDirtyBlocks() && convertFrom101();
}

bool JournalConversion::convertFrom101() {
    mSettings.setID(DocumentInformation::kCurrentVersion);
    // One area serves every text in turn; without a maker, a model area is made here.
    auto area = mArea ? mArea() : std::make_shared<ModelTextArea>();
    const auto blocks = mDocument.getBlockListByType(QLStyledText::kBlockType);
    for (const auto& block : blocks) {
        QLStyledText text;
        text.initWithBlock(block, false);
        text.convertToRTFData(area.get());
    }
    const bool saved = mDocument.saveDirtyBlocks();
    area.reset();
    if (saved) {
        // The converted text is on the disk: it is read again when needed, like any other.
        for (const auto& block : blocks) {
            block->purgeDataMemory();
        }
    }
    return saved;
}

}  // namespace journal
