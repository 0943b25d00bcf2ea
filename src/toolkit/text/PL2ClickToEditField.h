#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/values/Color.h"
#include "toolkit/containers/PL2ContainerView.h"
#include "toolkit/drawing/PL2TextMeasurement.h"

namespace toolkit {

template <typename Owner>
class PL2ArchiveFields;
template <typename Owner>
class PL2PropertyFields;

class PL2TextField;

// A label that its user edits in place. It draws its Text (or, while that is empty, its
// EmptyMessage) in TextColor in the standard font on one line, placed by Alignment
// (PL2Alignment: left with a margin of 3 pixels, right, centred; any other value at the left
// edge without margin). A press anywhere up to the end of the drawn text lends it the one text
// field that all these labels share as their editor: laid over the whole label as its subview,
// starting from Text all selected, with the focus.
//
// Return, Enter, a loss of the editor's focus, a press on any such label and the release of the
// label commit the edit: Text takes the editor's text, and a change is announced with 'chgd' on
// the label's event handler table, data {'valu': the new Text}. Escape cancels it. While it
// edits, the label draws nothing of its own and the property "text" is the editor's.
//
// The editor is made by the first label and lives until the application quits; it holds the
// label it is lent to weakly, so a label let go while it edits is not kept alive by it.
class PL2ClickToEditField : public PL2ContainerView {
public:
    static std::shared_ptr<platform::Object> createInstance();

    int64_t Alignment = 0;
    std::string EmptyMessage;
    std::string Text;
    platform::Color TextColor = platform::Color::FromValue(0x000000);

    // Ends this label's edit: with cancel false it takes the editor's text and announces a
    // change, with cancel true the typed text is dropped. The editor leaves the label, which
    // draws itself again. True when the editor was let go, also when this label did not hold
    // it (there was nothing to end); a subclass may answer false to keep it, which stops a press
    // from opening another edit.
    virtual bool CloseActiveCell(bool cancel);

    // The shared editor; nil before the first label is made.
    static std::shared_ptr<PL2TextField> ActiveCell();
    // Whether this label holds the editor now.
    bool isEditing() const;
    // Lets the shared editor go for good, and its edit without a commit: between tests, and
    // when the application quits.
    static void resetActiveCell();

    // The container's keys, without the lent editor among the subviews, then "alignment",
    // "emptymessage", "text" and "textcolor" (the stored Text, not the editor's).
    void encodeWithCoder(PL2Encoder& coder) const override;
    void initWithCoder(PL2Decoder& coder) override;
    std::string typeNameForCoder() const override { return "PL2ClickToEditField"; }

protected:
    void Event_Created() override;
    // The editor's commit ('done') and cancel ('canc') in category "pl2c2e_activecell".
    void Event_HandleMessage(const std::shared_ptr<PL2Object>& sender,
                             const std::shared_ptr<PL2Message>& message) override;
    // "text" and "color"; any other key is not the label's.
    bool Event_PropertyCheck(const platform::VariantArray& keys) override;
    bool Event_PropertyGet(const platform::VariantArray& keys,
                           const platform::DictionaryRef& result) override;
    // Applies "text" (also to the editor while it edits) and "color", each with a redraw.
    bool Event_PropertySet(const platform::DictionaryRef& values) override;

    // A press that no subview took: ends the edit in progress anywhere, then opens this one's
    // when the press lies within the label's text. Always taken.
    bool MouseDown(int64_t x, int64_t y) override;
    using PL2ContainerView::PaintRect;
    // The label, at every layer, unless it edits.
    bool PaintRect(PL2Graphics& g, const std::shared_ptr<PL2Rect>& area, int64_t layer) override;
    // Commits an edit in progress before the label goes.
    void ViewWillRelease() override;

    std::vector<std::shared_ptr<PL2View>> archivedSubviews() const override;

private:
    // The string the label shows: Text, or EmptyMessage while Text is empty.
    const std::string& Shown() const { return Text.empty() ? EmptyMessage : Text; }
    // Where the shown string of that width starts, and how much narrower than the label its
    // line is kept.
    struct Placement {
        int64_t Left;
        int64_t Inset;
    };
    Placement Place(int64_t textWidth) const;
    // Where the shown string ends, as it is drawn now.
    int64_t TextEnd() const;
    // Lends the editor to this label.
    void OpenActiveCell();
    std::shared_ptr<PL2ClickToEditField> SelfField() const;

    // The shown string as painted, measured again only once it changed.
    PL2TextMeasurement mMeasurement;
    // The archived fields, in archive order: what encodeWithCoder writes and initWithCoder reads.
    static const PL2ArchiveFields<PL2ClickToEditField>& ArchiveFields();
    // The keys of its property messages, beyond the view's own: what Event_PropertyCheck,
    // Event_PropertyGet and Event_PropertySet walk.
    static const PL2PropertyFields<PL2ClickToEditField>& PropertyFields();
};

}  // namespace toolkit
