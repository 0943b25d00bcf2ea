#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/values/Dictionary.h"
#include "platform/values/Variant.h"

namespace platform {
class MenuItem;
}

namespace toolkit {

class PL2MenuInfo;
class PL2Message;
class PL2Rect;

// Small helpers that the toolkit's messaging and views share: the click counter, dictionary and
// message makers, menu snapshots and rectangle lists.
class Plinth2Utilities {
public:
    // Counts a click on obj. A click on another object than the last one, or after the
    // double-click time has passed since the series' first click, starts a series and answers
    // false; every other click answers true and writes the series' click count to count
    // (2 for a double click). The limit is inclusive. Objects are told apart by identity (a gone
    // object is never the same as a new one), other values by comparison. One series for the
    // whole process.
    static bool PL2CheckClickCount(const platform::Variant& obj, int64_t& count);
    // PL2CheckClickCount without the count: true for the second and every later click of a
    // series.
    static bool PL2CheckDoubleClick(const platform::Variant& obj);
    // The desktop's double-click interval in ticks: the milliseconds / 16.66, truncated.
    static int64_t PL2DoubleClickTime();
    // Forgets the click series: between tests, and when the application quits.
    static void resetClickCounter();

    // A new dictionary from alternating keys and values; a last key without a value is dropped
    // and a repeated key keeps its later value.
    static platform::DictionaryRef PL2DictionaryMake(const platform::VariantArray& items);
    // A new message; with params, the message shares that dictionary.
    static std::shared_ptr<PL2Message> PL2MakeMessage(const std::string& category, int64_t selector,
                                                      const platform::DictionaryRef& params);
    // A snapshot of item's enabled state, tag and text. A nil item raises NilObjectException.
    static std::shared_ptr<PL2MenuInfo> PL2MenuItemToMenuInfo(
        const std::shared_ptr<platform::MenuItem>& item);
    // A dictionary whose keys are the rectangles, each with a nil value.
    static platform::DictionaryRef PL2RectListToDictionary(
        const std::vector<std::shared_ptr<PL2Rect>>& rects);
    // d's keys in order, as rectangles: NilObjectException for a nil d, IllegalCastException for
    // a key that is no rectangle.
    static std::vector<std::shared_ptr<PL2Rect>> PL2RectListFromDictionary(
        const platform::DictionaryRef& d);
    // Hiding the mouse cursor while the user types: nothing is done.
    static void PL2ObscureCursor() {}
};

}  // namespace toolkit
