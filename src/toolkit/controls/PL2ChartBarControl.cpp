/*
 * Draws one bar from runs of coloured cells, kept in the parallel arrays mColor and mCount,
 * followed by emptyCount trailing cells that show only the background. AddColor, Reset, the 'adcl'
 * and 'rset' messages and the "emptyCount" property change that state and queue a redraw. The
 * paint asks cellsForWidth for the layout, which divides the view's width less one pixel by Total.
 * One static table drives archiving, and another drives the property messages.
 */
#include "toolkit/controls/PL2ChartBarControl.h"

#include <algorithm>

#include "platform/values/Dictionary.h"
#include "platform/values/FourCharCode.h"
#include "platform/values/ValueConversion.h"
#include "toolkit/drawing/PL2Graphics.h"
#include "toolkit/geometry/PL2ArchiveFields.h"
#include "toolkit/geometry/PL2Arithmetic.h"
#include "toolkit/geometry/PL2Decoder.h"
#include "toolkit/geometry/PL2Encoder.h"
#include "toolkit/geometry/PlinthColor.h"
#include "toolkit/messaging/PL2Message.h"
#include "toolkit/views/PL2PropertyFields.h"

namespace toolkit {

namespace {

using platform::Color;

constexpr const char* kCategory = "pl2chartbarcontrol";
constexpr int64_t kAddColor = platform::FourCharCode("adcl");
constexpr int64_t kReset = platform::FourCharCode("rset");

constexpr Color kBackgroundTop = Color::FromValue(0x313131);
constexpr Color kBackgroundBottom = Color::FromValue(0x989898);
constexpr Color kBlack = Color::FromValue(0x000000);

}  // namespace

std::shared_ptr<platform::Object> PL2ChartBarControl::createInstance() {
    return Make<PL2ChartBarControl>();
}

// mColor and mCount grow together here and are cleared together in Reset, so within this class
// they keep the same length; only decoding can make them differ.
void PL2ChartBarControl::AddColor(Color c, int64_t count) {
    mColor.push_back(c);
    mCount.push_back(count);
    setNeedsDisplay();
}

// Clears emptyCount as well as the runs, so the next layout divides only by what is added
// afterwards.
void PL2ChartBarControl::Reset() {
    mColor.clear();
    mCount.clear();
    emptyCount = 0;
    setNeedsDisplay();
}

int64_t PL2ChartBarControl::Total() const {
    // Counts above and below 0 summed apart, each stopping at its end of the range, so that the
    // total does not depend on the order of the runs.
    int64_t above = std::max<int64_t>(emptyCount, 0);
    int64_t below = std::min<int64_t>(emptyCount, 0);
    for (const int64_t count : mCount) {
        if (count > 0) {
            above = PL2Arithmetic::SaturatedAdd(above, count);
        } else {
            below = PL2Arithmetic::SaturatedAdd(below, count);
        }
    }
    // The two sums have opposite signs, so adding them cannot overflow. For example, emptyCount 2
    // with counts 3 and -1 gives 5 + -1 = 4.
    return above + below;
}

std::vector<PL2ChartBarControl::Cell> PL2ChartBarControl::cellsForWidth(int64_t viewWidth,
                                                                        int64_t shownWidth) const {
    std::vector<Cell> cells;
    const int64_t total = Total();
    const int64_t room = PL2Arithmetic::SaturatedSubtract(viewWidth, 1);
    // No room leaves every cell without width.
    if (total <= 0 || room <= 0) {
        return cells;
    }
    // For example, a view 101 wide gives a room of 100. With a total of 3 each cell is 33 wide,
    // and the 1 pixel left over goes to the first cell, so the cells sit at x = 1, 35 and 68 with
    // widths 34, 33 and 33.
    const int64_t cellWidth = room / total;
    // The pixels left over: fewer than the cells.
    int64_t extra = room % total;
    // Negative counts can make the cells wider than the bar has room for; no cell starts beyond
    // its end, nor beyond what is shown.
    const int64_t end = std::min(viewWidth, shownWidth);
    // x starts at 1, inside the frame, which is why room is one less than the width. With counts 5
    // and -3 in a view 101 wide, the total is 2 and each cell is 50 wide: the cells at x = 1 and
    // 51 are kept, and the third, at 101, ends the layout.
    int64_t x = 1;
    // Only indices present in both arrays are read, so arrays decoded at different lengths are
    // never read past their end.
    const size_t runs = std::min(mColor.size(), mCount.size());
    for (size_t run = 0; run < runs; ++run) {
        // A run with a count of 0 or less adds no cells, though its count still entered the total.
        for (int64_t cell = 0; cell < mCount[run]; ++cell) {
            int64_t d = cellWidth;
            if (extra > 0) {
                ++d;
                --extra;
            }
            // Every later cell would have no width, or lie past the end: the cells have filled
            // the bar.
            if (d <= 0 || x >= end) {
                return cells;
            }
            cells.push_back(Cell{x, d, mColor[run]});
            x = PL2Arithmetic::SaturatedAdd(x, d);
        }
    }
    return cells;
}

bool PL2ChartBarControl::Event_PaintRect(PL2Graphics& g, const std::shared_ptr<PL2Rect>& /*area*/) {
    // The background and frame span g.Width and g.Height, while the cells use the view's own width
    // and height. g.Width is passed as the last column the paint can show.
    g.FillGradientRect(0, 0, g.Width, g.Height, kBackgroundTop, kBackgroundBottom, false);
    g.foreColor(kBlack);
    g.DrawRect(0, 0, g.Width, g.Height);
    const int64_t h = height();
    for (const Cell& cell : cellsForWidth(width(), g.Width)) {
        // Each cell fills rows 1 to h - 2, between the frame's top and bottom lines, shading from
        // its colour to that colour darkened by 0.25.
        g.FillGradientRect(cell.x, 1, cell.width, h - 2, cell.color,
                           PlinthColor::Darken(cell.color, 0.25), false);
        if (cell.width > 1) {
            // The gradient left the drawing colour at its last line's.
            g.foreColor(kBlack);
            // The separator takes the cell's last column. A cell 1 pixel wide gets none, so it is
            // not covered by the black line.
            const int64_t separator = cell.x + cell.width - 1;
            g.DrawLine(separator, 1, separator, h - 1);
        }
    }
    return true;
}

void PL2ChartBarControl::Event_HandleMessage(const std::shared_ptr<PL2Object>& /*sender*/,
                                             const std::shared_ptr<PL2Message>& message) {
    if (message->category != kCategory) {
        return;
    }
    if (message->selector == kAddColor) {
        const auto& params = message->params;
        // Without both keys nothing is added, and the message is marked Refused rather than left
        // to go on.
        if (!platform::Dictionary::keysExist(params, {"color", "count"})) {
            message->result = PL2MessageResult::Refused;
            return;
        }
        AddColor(platform::Dictionary::FindValue(params, "color", {}).ColorValue(),
                 platform::Dictionary::FindValue(params, "count", {}).IntegerValue());
        message->result = PL2MessageResult::Handled;
    } else if (message->selector == kReset) {
        Reset();
        message->result = PL2MessageResult::Handled;
    }
}

const PL2PropertyFields<PL2ChartBarControl>& PL2ChartBarControl::PropertyFields() {
    using Fields = PL2PropertyFields<PL2ChartBarControl>;
    static const Fields fields{
        Fields::Integer("emptyCount", &PL2ChartBarControl::emptyCount),
    };
    return fields;
}

bool PL2ChartBarControl::Event_PropertyCheck(const platform::VariantArray& keys) {
    return PropertyFields().Check(keys, PL2OtherKeys::RefuseNames);
}

bool PL2ChartBarControl::Event_PropertyGet(const platform::VariantArray& keys,
                                           const platform::DictionaryRef& result) {
    return PropertyFields().Get(*this, keys, result, PL2OtherKeys::Refuse);
}

bool PL2ChartBarControl::Event_PropertySet(const platform::DictionaryRef& values) {
    // The redraw is queued even when a key was refused, since any "emptyCount" among the values
    // has still been applied.
    const bool allKnown = PropertyFields().Set(*this, values, PL2OtherKeys::Refuse);
    setNeedsDisplay();
    return allKnown;
}

const PL2ArchiveFields<PL2ChartBarControl>& PL2ChartBarControl::ArchiveFields() {
    using Fields = PL2ArchiveFields<PL2ChartBarControl>;
    static const Fields fields{
        Fields::BaseFields<PL2View>(),
        Fields::Integer("emptycount", &PL2ChartBarControl::emptyCount),
        Fields::ColorArray("mcolor", &PL2ChartBarControl::mColor),
        Fields::IntegerArray("mcount", &PL2ChartBarControl::mCount),
    };
    return fields;
}

void PL2ChartBarControl::encodeWithCoder(PL2Encoder& coder) const {
    ArchiveFields().Encode(*this, coder);
}

void PL2ChartBarControl::initWithCoder(PL2Decoder& coder) {
    ArchiveFields().Decode(*this, coder);
}

}  // namespace toolkit
