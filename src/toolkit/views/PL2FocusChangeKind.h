#pragma once

#include <cstdint>

namespace toolkit {

// What a focus request asks of a surface (PL2View::changeFocus,
// PL2Surface::PL2Surface_ChangeFocus).
namespace PL2FocusChangeKind {
// The given view takes the focus; nil leaves no view with it.
inline constexpr int64_t Focus = 0;
// The given view gives the focus up, when it has it.
inline constexpr int64_t GiveUp = 1;
// The focus moves to the next view of the focus order that accepts it (Tab).
inline constexpr int64_t Next = 2;
// The focus moves to the previous one (Shift+Tab).
inline constexpr int64_t Previous = 3;
}  // namespace PL2FocusChangeKind

}  // namespace toolkit
