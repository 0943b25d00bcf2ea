/*
 * Implements a label edited in place by lending it the one text field that all such labels share,
 * held in a process-wide SharedEditor with a weak link to the label now holding it. A press runs
 * MouseDown, which ends any edit under way through CloseActiveCell, then OpenActiveCell attaches
 * the editor over this label. The editor's focus loss, action and cancel come back as messages to
 * Event_HandleMessage, which closes the edit again. Painting and hit-testing share Place for the
 * text position, and fixed field tables say what property messages and coders read and write.
 */
#include "toolkit/text/PL2ClickToEditField.h"

#include <algorithm>

#include "platform/values/FourCharCode.h"
#include "platform/values/ValueConversion.h"
#include "toolkit/drawing/PL2Alignment.h"
#include "toolkit/drawing/PL2Graphics.h"
#include "toolkit/events/PL2EventCode.h"
#include "toolkit/events/PL2EventHandlerTable.h"
#include "toolkit/geometry/PL2ArchiveFields.h"
#include "toolkit/geometry/PL2Decoder.h"
#include "toolkit/geometry/PL2Encoder.h"
#include "toolkit/messaging/PL2Message.h"
#include "toolkit/messaging/PL2ObjectAlias.h"
#include "toolkit/messaging/Plinth2Utilities.h"
#include "toolkit/text/PL2TextField.h"
#include "toolkit/views/PL2FocusChangeKind.h"
#include "toolkit/views/PL2PropertyFields.h"

namespace toolkit {

namespace {

// Event_HandleMessage accepts only this category, the one the editor's targets send.
constexpr const char* kEditorCategory = "pl2c2e_activecell";
constexpr int64_t kDone = platform::FourCharCode("done");
constexpr int64_t kCancel = platform::FourCharCode("canc");
// The target every binding is sent to, set up without a name.
constexpr int64_t kParent = platform::FourCharCode("parn");
// The space left and right of a left-aligned label's text.
constexpr int64_t kMargin = 3;

// The editor all labels share, and the label it is lent to, held weakly.
struct SharedEditor {
    // Made by the first label's Event_Created and replaced only through resetActiveCell.
    std::shared_ptr<PL2TextField> Cell;
    // Empty or expired means that no label edits now.
    std::weak_ptr<PL2ClickToEditField> Holder;
};

SharedEditor& Shared() {
    static SharedEditor editor;
    return editor;
}

// The label's font: the standard one, plain.
void UseLabelFont(PL2Graphics& g) {
    g.TextFont("System");
    g.TextSize(0);
    g.Underline(false);
    g.Bold(false);
    g.Italic(false);
}

int64_t Truncated(double value) {
    return platform::ValueConversion::DoubleToInteger(value);
}

}  // namespace

std::shared_ptr<platform::Object> PL2ClickToEditField::createInstance() {
    return Make<PL2ClickToEditField>();
}

std::shared_ptr<PL2TextField> PL2ClickToEditField::ActiveCell() {
    return Shared().Cell;
}

bool PL2ClickToEditField::isEditing() const {
    // An expired holder locks to null, which never equals this.
    return platform::Object::Same(Shared().Holder.lock().get(), this);
}

void PL2ClickToEditField::resetActiveCell() {
    SharedEditor& editor = Shared();
    if (editor.Cell) {
        editor.Cell->Release();
    }
    // Replacing the struct drops both the editor and the holder link.
    editor = SharedEditor();
}

std::shared_ptr<PL2ClickToEditField> PL2ClickToEditField::SelfField() const {
    // The cast relies on Self() being this label.
    return std::static_pointer_cast<PL2ClickToEditField>(Self());
}

void PL2ClickToEditField::Event_Created() {
    AutoClip = true;
    SharedEditor& editor = Shared();
    // Only the first label builds the editor, so its bindings are added once however many labels
    // exist.
    if (!editor.Cell) {
        editor.Cell = Make<PL2TextField>();
        // Each resolves, when the editor triggers it, to the label the editor is attached to.
        const struct {
            int64_t Event;
            int64_t Selector;
        } bindings[] = {{PL2EventCode::LostFocus, kDone},
                        {PL2EventCode::Action, kDone},
                        {PL2EventCode::Cancel, kCancel}};
        for (const auto& binding : bindings) {
            // Both a loss of focus and Return or Enter map to the commit selector; Escape maps to
            // the cancel selector.
            editor.Cell->addTarget(std::make_shared<PL2ObjectAlias>(kParent, ""), binding.Event,
                                   kEditorCategory, binding.Selector, {});
        }
    }
    // Switched off while the label edits and back on once the edit ends.
    OverrideMouseEvents = true;
}

bool PL2ClickToEditField::MouseDown(int64_t x, int64_t /*y*/) {
    if (const auto holder = Shared().Holder.lock()) {
        // A subclass that refuses to let go keeps the editor, and the press opens nothing.
        if (!holder->CloseActiveCell(false)) {
            return true;
        }
        // An observer of the commit may have lent the editor elsewhere already.
        if (!Shared().Holder.expired()) {
            return true;
        }
    }
    // Example: left-aligned text 40 pixels wide ends at 3 + 40 = 43, so a press at x 50 ends
    // another edit but opens none.
    if (x <= TextEnd()) {
        OpenActiveCell();
    }
    return true;
}

void PL2ClickToEditField::OpenActiveCell() {
    const std::shared_ptr<PL2TextField> editor = ActiveCell();
    OverrideMouseEvents = false;
    // The holder is set first, so isEditing already holds while the editor is filled, attached and
    // focused, and PaintRect draws nothing of the label's own.
    Shared().Holder = SelfField();
    editor->Text(true, Text);
    // Sized to the whole label and placed at its origin, so it covers the label.
    editor->resize(width(), height(), false);
    editor->move(0, 0, false);
    editor->attach(SelfSurface(), false);
    editor->selectAll();
    editor->changeFocus(PL2FocusChangeKind::Focus);
}

bool PL2ClickToEditField::CloseActiveCell(bool cancel) {
    // A label not holding the editor has nothing to end and answers true.
    if (!isEditing()) {
        return true;
    }
    const std::shared_ptr<PL2TextField> editor = ActiveCell();
    // Kept so a change is announced only when the text really differs; a cancel leaves Text as it
    // was and announces nothing.
    const std::string old = Text;
    if (!cancel) {
        Text = editor->Text();
    }
    // Forgotten before the detach, so that the lost focus the detach causes ends nothing more.
    Shared().Holder.reset();
    editor->detach(true, false);
    OverrideMouseEvents = true;
    // Announced after the detach and with mouse events back on, so handlers see a label no longer
    // editing.
    if (Text != old) {
        const auto data = platform::Dictionary::Make();
        data->Value(PL2EventDataKey::Value, Text);
        EventHandlerTable->triggerEventHandler(PL2EventCode::Changed,
                                               std::static_pointer_cast<PL2Object>(Self()), data);
    }
    return true;
}

void PL2ClickToEditField::Event_HandleMessage(const std::shared_ptr<PL2Object>& sender,
                                              const std::shared_ptr<PL2Message>& message) {
    if (message->category != kEditorCategory ||
        (message->selector != kDone && message->selector != kCancel) ||
        !platform::Object::Same(sender, ActiveCell())) {
        return;
    }
    // Marked Handled even when no label holds the editor any more.
    message->result = PL2MessageResult::Handled;
    if (const auto holder = Shared().Holder.lock()) {
        // The holder is closed, which need not be the label that received the message.
        holder->CloseActiveCell(message->selector == kCancel);
    }
}

void PL2ClickToEditField::ViewWillRelease() {
    if (isEditing()) {
        CloseActiveCell(false);
    }
}

// Painting.

int64_t PL2ClickToEditField::TextEnd() const {
    // A fresh graphics used only for measuring, in the same plain font the label paints with.
    PL2Graphics measure;
    UseLabelFont(measure);
    const int64_t textWidth = measure.StringWidth(Shown());
    return Place(textWidth).Left + textWidth;
}

PL2ClickToEditField::Placement PL2ClickToEditField::Place(int64_t textWidth) const {
    if (Alignment == PL2Alignment::Left) {
        // Starts 3 in, and its line is kept 6 narrower, leaving 3 at each side.
        return {kMargin, 2 * kMargin};
    }
    if (Alignment == PL2Alignment::Right) {
        // Example: width 100, text 40 gives a start of 60; text wider than the label starts at 0.
        return {std::max<int64_t>(width() - textWidth, 0), 0};
    }
    if (Alignment == PL2Alignment::Center) {
        // Example: width 100, text 41: 50 - 20.5 = 29.5, truncated to 29.
        return {std::max<int64_t>(Truncated(static_cast<double>(width()) / 2.0 -
                                            static_cast<double>(textWidth) / 2.0),
                                  0),
                0};
    }
    return {0, 0};
}

bool PL2ClickToEditField::PaintRect(PL2Graphics& g, const std::shared_ptr<PL2Rect>& /*area*/,
                                    int64_t /*layer*/) {
    if (isEditing()) {
        // The editor covers the label, so nothing of the label's own is drawn.
        return true;
    }
    g.foreColor(TextColor);
    const std::string& shown = Shown();
    const PL2TextMeasurement::Metrics& measured =
        mMeasurement.Measure(g, shown, {"System", 0, false, false, false});
    // Example: ascent 12, label height 20, line height 16 gives a baseline of 12 + 10 - 8 = 14.
    const int64_t baseline =
        Truncated(static_cast<double>(measured.Ascent) + static_cast<double>(height()) / 2.0 -
                  static_cast<double>(measured.LineHeight) / 2.0);
    const Placement placed = Place(measured.Width);
    g.DrawString(shown, placed.Left, baseline, width() - placed.Inset, true);
    return true;
}

// Properties.

const PL2PropertyFields<PL2ClickToEditField>& PL2ClickToEditField::PropertyFields() {
    using Fields = PL2PropertyFields<PL2ClickToEditField>;
    static const Fields fields{
        // While the field is edited, its text is the editor's, and a text written shows there at
        // once.
        Fields::Redrawn(Fields::Text(
            "text",
            [](PL2ClickToEditField& view) {
                return view.isEditing() ? ActiveCell()->Text() : view.Text;
            },
            [](PL2ClickToEditField& view, const std::string& value) {
                if (view.isEditing()) {
                    // The editor and Text both take the value, so a later commit with no typing
                    // finds no change to announce.
                    ActiveCell()->Text(true, value);
                }
                view.Text = value;
            })),
        Fields::Redrawn(Fields::Color("color", &PL2ClickToEditField::TextColor)),
    };
    return fields;
}

bool PL2ClickToEditField::Event_PropertyCheck(const platform::VariantArray& keys) {
    return PropertyFields().Check(keys, PL2OtherKeys::Refuse);
}

bool PL2ClickToEditField::Event_PropertyGet(const platform::VariantArray& keys,
                                            const platform::DictionaryRef& result) {
    return PropertyFields().Get(*this, keys, result, PL2OtherKeys::Refuse);
}

bool PL2ClickToEditField::Event_PropertySet(const platform::DictionaryRef& values) {
    return PropertyFields().Set(*this, values, PL2OtherKeys::PassOver);
}

// Archiving.

std::vector<std::shared_ptr<PL2View>> PL2ClickToEditField::archivedSubviews() const {
    std::vector<std::shared_ptr<PL2View>> own = PL2ContainerView::archivedSubviews();
    std::erase_if(own, [](const std::shared_ptr<PL2View>& view) {
        // The lent editor is left out, so archiving a label that edits never writes the shared
        // editor.
        return platform::Object::Same(view, ActiveCell());
    });
    return own;
}

const PL2ArchiveFields<PL2ClickToEditField>& PL2ClickToEditField::ArchiveFields() {
    using Fields = PL2ArchiveFields<PL2ClickToEditField>;
    // The base container's fields come first, then the label's in this fixed order.
    static const Fields fields{
        Fields::BaseFields<PL2ContainerView>(),
        Fields::Integer("alignment", &PL2ClickToEditField::Alignment),
        Fields::String("emptymessage", &PL2ClickToEditField::EmptyMessage),
        Fields::String("text", &PL2ClickToEditField::Text),
        Fields::Color("textcolor", &PL2ClickToEditField::TextColor),
    };
    return fields;
}

void PL2ClickToEditField::encodeWithCoder(PL2Encoder& coder) const {
    // Encode and decode walk the same table, so a label reads its fields back in the order it
    // wrote them.
    ArchiveFields().Encode(*this, coder);
}

void PL2ClickToEditField::initWithCoder(PL2Decoder& coder) {
    ArchiveFields().Decode(*this, coder);
}

}  // namespace toolkit
