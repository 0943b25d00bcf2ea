#pragma once

#include <cstdint>

#include "platform/values/FourCharCode.h"

namespace toolkit {

// The events that toolkit objects trigger on their event handler tables, each with the object
// itself as the sender.
namespace PL2EventCode {
// A button's mouse release (data 'valu': the hot spot), a scroll bar's, state button's or colour
// well's new value (data 'valu'); a push button, picture button, or Return in a text field.
inline constexpr int64_t Action = platform::FourCharCode("actn");
// A text field's text changed by typing, deleting, cutting or pasting; a committed in-place edit
// (data 'valu': the text).
inline constexpr int64_t Changed = platform::FourCharCode("chgd");
// Escape in a text field.
inline constexpr int64_t Cancel = platform::FourCharCode("canc");
inline constexpr int64_t GotFocus = platform::FourCharCode("gfcs");
inline constexpr int64_t LostFocus = platform::FourCharCode("lfcs");
// A choice from a toolbar cell's or pop-up menu's menu (data 'menu': the chosen item; '_tag': the
// row's tag).
inline constexpr int64_t MenuAction = platform::FourCharCode("mact");
}  // namespace PL2EventCode

// The keys of the event data that the senders pass.
namespace PL2EventDataKey {
inline constexpr int64_t Value = platform::FourCharCode("valu");
inline constexpr int64_t Menu = platform::FourCharCode("menu");
inline constexpr int64_t Tag = platform::FourCharCode("_tag");
}  // namespace PL2EventDataKey

}  // namespace toolkit
