/*
 * Keeps one process-wide click series for counting repeated clicks on the same value, and supplies
 * small makers that turn arrays, menu items and rectangle lists into dictionaries, messages and
 * snapshots. The click functions share the series that Series() holds: PL2CheckClickCount reads
 * and updates it, PL2CheckDoubleClick wraps it, and resetClickCounter replaces it. Times are
 * compared in clock ticks, and PL2DoubleClickTime turns the desktop interval into that unit.
 */
#include "toolkit/messaging/Plinth2Utilities.h"

#include "platform/desktop/DoubleClickTime.h"
#include "platform/desktop/MenuItem.h"
#include "platform/runtime/Clock.h"
#include "platform/values/RuntimeException.h"
#include "platform/values/ValueConversion.h"
#include "platform/values/WeakSlot.h"
#include "toolkit/geometry/PL2Rect.h"
#include "toolkit/messaging/PL2MenuInfo.h"
#include "toolkit/messaging/PL2Message.h"

namespace toolkit {

namespace {

struct ClickSeries {
    // What the series' clicks are on, held weakly.
    platform::WeakSlot object;
    // Tick count at the series' first click; the window is measured from here, not from the
    // previous click.
    int64_t startTicks = 0;
    // Clicks so far in the series; 1 right after a series starts.
    int64_t clicks = 0;
};

ClickSeries& Series() {
    // A function-local static, made on first use and shared by every caller.
    static ClickSeries series;
    return series;
}

bool SameAsLast(const ClickSeries& series, const platform::Variant& obj) {
    // An absent slot, never assigned or with its object gone, never matches, so the first click
    // after a reset starts a series.
    return !series.object.IsAbsent() && platform::Variant::Compare(series.object.Value(), obj) == 0;
}

}  // namespace

bool Plinth2Utilities::PL2CheckClickCount(const platform::Variant& obj, int64_t& count) {
    ClickSeries& series = Series();
    platform::Clock& clock = platform::Clock::Current();
    if (!SameAsLast(series, obj)) {
        series.object.Assign(obj);
        series.startTicks = clock.Ticks();
        series.clicks = 1;
        return false;
    }
    // Example: with a limit of 30 ticks, clicks at ticks 0, 20 and 35 answer false, then true with
    // count 2, then false, because the third is 35 ticks after the start.
    const int64_t elapsed = clock.Ticks() - series.startTicks;
    if (elapsed <= PL2DoubleClickTime()) {
        count = ++series.clicks;
        return true;
    }
    // The same value clicked too late starts a new series of one; the slot keeps the value.
    series.startTicks = clock.Ticks();
    series.clicks = 1;
    return false;
}

bool Plinth2Utilities::PL2CheckDoubleClick(const platform::Variant& obj) {
    int64_t ignored = 0;
    return PL2CheckClickCount(obj, ignored);
}

int64_t Plinth2Utilities::PL2DoubleClickTime() {
    // Example: 500 ms / 16.66 = 30.01, truncated to 30 ticks.
    return platform::ValueConversion::DoubleToInteger(platform::DoubleClickTime::Milliseconds() /
                                                      16.66);
}

void Plinth2Utilities::resetClickCounter() {
    // A default series has an empty slot, a start of 0 and no clicks, so the next click of any
    // value starts afresh.
    Series() = ClickSeries();
}

platform::DictionaryRef Plinth2Utilities::PL2DictionaryMake(const platform::VariantArray& items) {
    auto d = platform::Dictionary::Make();
    // Keys sit at even positions and values at odd ones: for [a, 1, b], i takes only the value 1,
    // giving {a: 1}.
    for (size_t i = 1; i < items.size(); i += 2) {
        d->Value(items[i - 1], items[i]);
    }
    return d;
}

std::shared_ptr<PL2Message> Plinth2Utilities::PL2MakeMessage(
    const std::string& category, int64_t selector, const platform::DictionaryRef& params) {
    auto message = std::make_shared<PL2Message>();
    message->category = category;
    message->selector = selector;
    // Without params the message keeps the params field as PL2Message set it.
    if (params) {
        message->params = params;
    }
    return message;
}

std::shared_ptr<PL2MenuInfo> Plinth2Utilities::PL2MenuItemToMenuInfo(
    const std::shared_ptr<platform::MenuItem>& item) {
    if (!item) {
        throw platform::NilObjectException();
    }
    auto info = std::make_shared<PL2MenuInfo>();
    info->Enabled = item->Enabled();
    info->Tag = platform::Variant::FromAny(item->Tag());
    info->Text = item->Text();
    return info;
}

platform::DictionaryRef Plinth2Utilities::PL2RectListToDictionary(
    const std::vector<std::shared_ptr<PL2Rect>>& rects) {
    auto d = platform::Dictionary::Make();
    for (const auto& rect : rects) {
        d->Value(platform::Variant(rect), platform::Variant());
    }
    return d;
}

std::vector<std::shared_ptr<PL2Rect>> Plinth2Utilities::PL2RectListFromDictionary(
    const platform::DictionaryRef& d) {
    if (!d) {
        throw platform::NilObjectException();
    }
    std::vector<std::shared_ptr<PL2Rect>> rects;
    for (const auto& [key, value] : *d) {
        // A key that is no object and an object that is no PL2Rect both end at the throw; no
        // partial list is returned.
        auto rect =
            key.IsObject() ? std::dynamic_pointer_cast<PL2Rect>(key.ObjectValue()) : nullptr;
        if (!rect) {
            throw platform::IllegalCastException("The key is not a rectangle.");
        }
        rects.push_back(std::move(rect));
    }
    return rects;
}

}  // namespace toolkit
