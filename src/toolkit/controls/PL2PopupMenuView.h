#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/values/Variant.h"
#include "toolkit/drawing/PL2PopupMenuPart.h"
#include "toolkit/views/PL2View.h"

namespace platform {
class MenuItem;
}

namespace toolkit {

template <typename Owner>
class PL2PropertyFields;

// A pop-up menu control: it shows one text, the current choice, and holds rows of text and tag. A
// press pops up a menu of the rows at the view's corner, at least as wide as the view, with a
// check mark on every row that carries the shown text and the selected row highlighted, so the
// keys go on from it. Choosing a row of another text makes it the shown one and announces it:
// 'mact' on the event handler table with {'menu': a PL2MenuInfo of the item, '_tag': its tag},
// and Action when no binding took that. The theme's part "popup_menu" draws the whole control,
// pressed while the menu is up. Changes made through the operations are never announced.
//
// The selected index is the first row whose text (on assignment) or tag (after a choice, or
// selectRowWithTag) matches; -1 when none does, so a shown text need not be any row's.
class PL2PopupMenuView : public PL2View, public PL2PopupMenuPart {
public:
    static std::shared_ptr<platform::Object> createInstance();

    // No operation reads it and it is not archived.
    std::string Caption;

    // Appends a row; nothing else changes, not even when its text is the shown one.
    void AddRow(const std::string& rowText, const platform::Variant& tag);
    // No rows, then the text "".
    void removeAllRows();
    int64_t rowCount() const { return static_cast<int64_t>(mItem.size()); }
    int64_t selectedIndex() const { return mSelectedIndex; }
    // The selected row's tag; nil without a selection.
    platform::Variant selectedTag() const;
    // Selects the first row whose tag equals tag (numbers by value), showing its text; with none,
    // index -1 and text "". Queues a redraw.
    void selectRowWithTag(const platform::Variant& tag);
    // The shown text.
    std::string text() const override;
    // Shows value and selects the first row of that text (-1 when none). Queues a redraw.
    virtual void text(const std::string& value);
    // Sizes the view to the widest row text measured in the measuring context's font, plus 35,
    // and at least 22 high (at least a line of that font). The surface is not told.
    void AutoSizeForText();

    // The view's keys alone: rows, text and selection are not archived.
    std::string typeNameForCoder() const override { return "PL2PopupMenuView"; }

protected:
    void Event_Created() override;
    // Pops the menu up and answers true, on every path; see the class comment.
    bool Event_MouseDown(int64_t x, int64_t y) override;
    // The theme's "popup_menu" with (the view, pressed, inside); false when no theme draws it.
    bool Event_PaintRect(PL2Graphics& g, const std::shared_ptr<PL2Rect>& area) override;
    // False at the first text key other than "text"; keys that are not text pass.
    bool Event_PropertyCheck(const platform::VariantArray& keys) override;
    // Stores the shown text under each "text" key; other keys pass. Always true.
    bool Event_PropertyGet(const platform::VariantArray& keys,
                           const platform::DictionaryRef& result) override;

    // A menu choice that changed the shown text and that no 'mact' binding took.
    virtual void Action(const std::shared_ptr<platform::MenuItem>& /*item*/) {}

private:
    // The menu of the rows, checked where a row carries the shown text, opening on the selected
    // row and as wide as the view at least.
    std::shared_ptr<platform::MenuItem> MakeMenu() const;
    // The shown text and selection after a choice, then the announcement.
    void Choose(const std::shared_ptr<platform::MenuItem>& item);
    // Back to the normal look, queued; on every way out of a press.
    void EndPress();
    // The first row whose tag equals tag, or -1.
    int64_t RowOfTag(const platform::Variant& tag) const;

    bool mDownFrame = false;
    std::vector<std::string> mItem;
    bool mMouseWithin = false;
    int64_t mSelectedIndex = -1;
    std::vector<platform::Variant> mTag;
    std::string mText;
    // The keys of its property messages, beyond the view's own: what Event_PropertyCheck,
    // Event_PropertyGet and Event_PropertySet walk.
    static const PL2PropertyFields<PL2PopupMenuView>& PropertyFields();
};

}  // namespace toolkit
