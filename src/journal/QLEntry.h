#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "journal/EntryDateObserver.h"
#include "journal/QLBlockController.h"
#include "journal/QLStyledText.h"
#include "journal/StyledTextArea.h"
#include "platform/values/Date.h"

namespace journal {

// One dated entry of a book, kept in a 16-byte 'NTRY' block (little-endian):
//   0  int32   book id
//   4  float64 date, total seconds (platform::Date), time of day included
//   12 int32   styled-text id: the id of the 'Styl' block that holds the entry's text
// The entry owns its styled text. An entry read from the file finds its styled text the first
// time the text is needed; when the file holds no such block, or an empty one, the entry reads
// as empty text and hasContents is false. Fields that a damaged block is too short to hold read
// as 0; writing a field brings the block to 16 bytes. Reading a field keeps no buffer: an entry
// that is only listed holds none.
class QLEntry final : public QLBlockController {
public:
    static constexpr int64_t kBlockType = 0x4E545259;  // 'NTRY'
    static constexpr int64_t kDataSize = 16;

    int64_t bookID() const;
    void bookID(int64_t id);
    // The book id and the styled-text id that an entry block's data holds.
    static int64_t bookIDOf(std::string_view data);
    static int64_t styledTextIDOf(std::string_view data);
    // The date an entry block's data holds, in total seconds: 0 for what is no date of the
    // years 1 to 9999 (only a damaged file holds one) or where the data is too short.
    static double dateOf(std::string_view data);
    // dateOf the entry's data.
    platform::Date dateOfEntry() const;
    // Tells the entry's date observer, so that the book finds it on its new day.
    void dateOfEntry(const platform::Date& date);
    // Who is told when the entry's date changes (the book's list the entry stands in); none when
    // nobody is. Not owned.
    void dateObserver(std::weak_ptr<EntryDateObserver> observer) {
        mDateObserver = std::move(observer);
    }
    bool isObservedBy(const EntryDateObserver& observer) const {
        return mDateObserver.lock().get() == &observer;
    }
    int64_t styledTextID() const;
    void styledTextID(int64_t id);

    // Gives the entry its styled text and records the styled text's id. NilObjectException when
    // the entry has contents already, or without a styled text. A styled text that held nothing
    // is replaced (and its block freed), so that a damaged entry can be written again.
    void contents(std::shared_ptr<QLStyledText> styledText);
    // The entry's styled text, or none.
    std::shared_ptr<QLStyledText> contents_old();
    // Whether the entry has a styled text that holds text.
    bool hasContents();
    // The plain text; "" without contents. Valid until the entry's text is set again.
    const std::string& getText();
    // Puts the entry's styled text into area, replacing what it held; empties it without
    // contents.
    void renderToEditField(StyledTextArea& area);
    // Stores rtf as the entry's text. NilObjectException without a styled text.
    void setRTFData(const std::string& rtf);
    // Stores the version-101 form. NilObjectException without a styled text.
    void setTextAndStyle_v101(const std::string& text, const std::string& style);
    // Adds the block of the entry to entries and that of its styled text to texts, where they
    // are still to be freed: what deleting the entry with others frees, in turns.
    void addBlocksToFree(std::vector<std::shared_ptr<blockfile::XBBlock>>& entries,
                         std::vector<std::shared_ptr<blockfile::XBBlock>>& texts);

protected:
    void Event_Open(bool isNew) override;
    // Frees the records of the entry and of its styled text, in that order, at once.
    void Event_WillDeleteSelf() override;

private:
    const std::shared_ptr<QLStyledText>& styledText();
    std::shared_ptr<QLStyledText> requireStyledText();
    // NilObjectException when no block is bound.
    blockfile::XBBlock& requireBlock() const;
    // The data of the entry's block, as the block or its record holds it. Valid until the block
    // is used again.
    std::string_view viewData(std::string& copy) const;
    // The block's buffer, brought to at least 16 bytes, for a field to be written.
    platform::MemoryBlockRef writableData();

    std::shared_ptr<QLStyledText> mStyledText;
    // Opened from the file, its styled text not looked up yet.
    bool mStyledTextToFind = false;
    std::weak_ptr<EntryDateObserver> mDateObserver;
};

}  // namespace journal
