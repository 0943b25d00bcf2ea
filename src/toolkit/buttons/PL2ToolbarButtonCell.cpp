/*
 * A toolbar button that draws a scaled picture, a caption and, when it has a menu, a small arrow,
 * and turns presses into either an 'actn' trigger or a pop-up menu whose choice becomes a 'mact'
 * trigger. Paint reads the base's DownFrame and MouseWithin to choose the pressed look; a menu
 * press sets both itself so the cell draws pressed while the menu's loop runs, and EndMenuPress
 * clears them. Each trigger goes through the event handler table first, and the cell's own virtual
 * (Action or MenuAction) runs only when no binding delivered it. Caption font and width come from
 * PL2ToolbarCaption, which the host cell shares.
 */
#include "toolkit/buttons/PL2ToolbarButtonCell.h"

#include "platform/desktop/MenuItem.h"
#include "platform/desktop/Picture.h"
#include "toolkit/buttons/PL2ToolbarCaption.h"
#include "toolkit/buttons/PL2ToolbarValidation.h"
#include "toolkit/drawing/PL2Graphics.h"
#include "toolkit/drawing/PL2PictureExtras.h"
#include "toolkit/events/PL2EventCode.h"
#include "toolkit/events/PL2EventHandler.h"
#include "toolkit/events/PL2EventHandlerTable.h"
#include "toolkit/geometry/PL2ArchiveFields.h"
#include "toolkit/geometry/PL2Arithmetic.h"
#include "toolkit/geometry/PL2Decoder.h"
#include "toolkit/geometry/PL2Encoder.h"
#include "toolkit/geometry/PL2Rect.h"
#include "toolkit/messaging/Plinth2Utilities.h"
#include "toolkit/views/PL2CoordinateKind.h"
#include "toolkit/views/PL2MenuPopUp.h"

namespace toolkit {

namespace {

// Paint geometry in cell coordinates: the picture box starts 5 below the top and is 32 square, so
// it ends at 37, where the arrow's top sits.
constexpr int64_t kPictureTop = 5;
constexpr int64_t kPictureSize = 32;
constexpr int64_t kArrowTop = 37;
constexpr int64_t kArrowWidth = 7;
constexpr int64_t kArrowHeight = 5;
constexpr int64_t kArrowDown = 0;

// Zero for a nil picture, so the arrow can still be placed when the cell has no picture.
int64_t WidthOf(const std::shared_ptr<platform::Picture>& picture) {
    return picture ? picture->Width() : 0;
}

}  // namespace

std::shared_ptr<platform::Object> PL2ToolbarButtonCell::createInstance() {
    return Make<PL2ToolbarButtonCell>();
}

// Reads the binding's message category, not its target, so a table with no 'actn' binding yields
// an empty string.
std::string PL2ToolbarButtonCell::actionSelector() const {
    const auto binding = EventHandlerTable->findEventHandler(PL2EventCode::Action);
    return binding ? binding->messageCategory : std::string();
}

// The picture's own width counts here, not the 32 it is drawn at; a caption measuring 40 beside a
// picture 24 wide gives a width of 40, and the height is always kHeight.
void PL2ToolbarButtonCell::AutoSizeForCaptionAndPicture() {
    const int64_t captionWidth = PL2ToolbarCaption::Width(Caption, TextFont, TextSize);
    const int64_t newWidth =
        Image ? PL2Arithmetic::MaxThroughDouble(captionWidth, Image->Width()) : captionWidth;
    resize(newWidth, kHeight, false);
}

// Gives the shared validation Self, the 'actn' target and the 'actn' binding, with true where the
// host cell passes false, then updates the opacity from the result.
void PL2ToolbarButtonCell::validate() {
    Enabled = PL2ToolbarValidation::Enabled(
        Self(), EventHandlerTable->targetForEvent(PL2EventCode::Action),
        EventHandlerTable->findEventHandler(PL2EventCode::Action), true);
    viewDidChangeEnableState();
}

void PL2ToolbarButtonCell::viewDidChangeEnableState() {
    Opacity = Enabled ? 1.0 : 0.5;
}

const PL2ArchiveFields<PL2ToolbarButtonCell>& PL2ToolbarButtonCell::ArchiveFields() {
    using Fields = PL2ArchiveFields<PL2ToolbarButtonCell>;
    // Built once on first use; the base's fields come first, so an archive begins with the
    // button's keys and these three follow in this order.
    static const Fields fields{
        Fields::BaseFields<PL2ButtonView>(),
        Fields::String("caption", &PL2ToolbarButtonCell::Caption),
        Fields::String("textfont", &PL2ToolbarButtonCell::TextFont),
        Fields::Integer("textsize", &PL2ToolbarButtonCell::TextSize),
    };
    return fields;
}

void PL2ToolbarButtonCell::encodeWithCoder(PL2Encoder& coder) const {
    ArchiveFields().Encode(*this, coder);
}

void PL2ToolbarButtonCell::initWithCoder(PL2Decoder& coder) {
    ArchiveFields().Decode(*this, coder);
}

void PL2ToolbarButtonCell::Event_Action(const std::shared_ptr<PL2Rect>& spot, int64_t x,
                                        int64_t y) {
    // The trigger carries no data; a false return means no binding delivered it, and only then is
    // Action raised with the original spot and point.
    if (!EventHandlerTable->triggerEventHandler(PL2EventCode::Action, Self(), nullptr)) {
        Action(spot, x, y);
    }
}

void PL2ToolbarButtonCell::Event_Created() {
    // Set when the cell is made; decoding an archive replaces both, since "textfont" and
    // "textsize" are archived.
    TextFont = PL2ToolbarCaption::ThemeTextFont();
    TextSize = PL2ToolbarCaption::ThemeTextSize();
}

bool PL2ToolbarButtonCell::Event_PaintRect(PL2Graphics& g,
                                           const std::shared_ptr<PL2Rect>& /*area*/) {
    g.TextFont(TextFont);
    g.TextSize(TextSize);
    // Pressed only while the press began on the cell and the pointer is still inside, the same
    // pair MouseDown sets for a menu press.
    const bool pressed = DownFrame() && MouseWithin();
    const int64_t pictureWidth = WidthOf(Image);
    if (Image) {
        // The source rectangle is the whole picture, scaled into the 32 square; a pressed cell
        // draws the Pressed variant instead.
        const auto picture = pressed ? PL2PictureExtras::Pressed(Image) : Image;
        g.DrawPicture(picture, PL2Arithmetic::CentredStart(width(), pictureWidth), kPictureTop,
                      kPictureSize, kPictureSize, 0, 0, pictureWidth, Image->Height());
    }
    PL2ToolbarCaption::Draw(g, *this, Caption, pressed);
    if (Menu) {
        // Beside the picture, in the caption's colour.
        const int64_t arrowLeft = PL2Arithmetic::CentredStart(width(), -pictureWidth);
        // The arrow is 7 wide and 5 high with its top at 37, just under the picture box.
        g.FillArrow(arrowLeft, kArrowTop, kArrowWidth, kArrowHeight, kArrowDown);
    }
    return true;
}

void PL2ToolbarButtonCell::Event_ViewWillRelease() {
    // Dropping both references here means a released cell holds neither its menu nor its picture.
    Menu.reset();
    Image.reset();
}

bool PL2ToolbarButtonCell::Event_MouseDown(int64_t x, int64_t y) {
    // A menu's loop may handle events that let the cell go; the press must end on a live cell.
    const auto self = Self();
    return PL2ButtonView::Event_MouseDown(x, y);
}

bool PL2ToolbarButtonCell::MouseDown(int64_t /*x*/, int64_t /*y*/,
                                     const std::shared_ptr<PL2Rect>& /*spot*/) {
    // Without a menu the press is reported as not taken here.
    if (!Menu) {
        return false;
    }
    // Drawn pressed now, before the menu holds the event loop.
    MouseWithin(true);
    DownFrame(std::make_shared<PL2Rect>());
    refresh();
    // EndMenuPress runs whether RunMenu returns or throws, so the cell never stays drawn pressed;
    // any exception is rethrown unchanged.
    try {
        RunMenu();
    } catch (...) {
        EndMenuPress();
        throw;
    }
    EndMenuPress();
    return true;
}

void PL2ToolbarButtonCell::EndMenuPress() {
    // CancelDragging stops the rest of the gesture, so the release that follows raises no Action.
    CancelDragging = true;
    DownFrame(nullptr);
    MouseWithin(false);
    // A press outside every spot gets no redraw from the base; the pressed look must go anyway.
    setNeedsDisplay();
}

void PL2ToolbarButtonCell::RunMenu() {
    // The menu's loop may handle events that let the cell's menu go.
    const auto menu = Menu;
    // The host bounds are nil while the cell is placed on nothing, and its own left and top are
    // used then; a host top of 100 opens the menu at 145.
    const auto host = bounds(PL2CoordinateKind::Host);
    const int64_t hostLeft = host ? host->left : left();
    const int64_t hostTop = host ? host->top : top();
    const auto chosen =
        PL2MenuPopUp::PopUp(*this, *menu, hostLeft, PL2Arithmetic::Add(hostTop, kMenuDrop));
    // No choice, or a cell released during the menu's loop, announces nothing.
    if (!chosen || released()) {
        return;
    }
    // The chosen item travels under the Menu key, so a 'mact' binding reads it from the data
    // rather than from an argument.
    const auto data = Plinth2Utilities::PL2DictionaryMake({PL2EventDataKey::Menu, chosen});
    if (!EventHandlerTable->triggerEventHandler(PL2EventCode::MenuAction, Self(), data)) {
        MenuAction(chosen);
    }
}

}  // namespace toolkit
