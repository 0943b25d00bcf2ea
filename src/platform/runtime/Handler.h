#pragma once

#include <functional>
#include <type_traits>
#include <utility>

namespace platform {

template <typename Signature>
class Handler;

// The handler of one event, bound by whoever owns what raises it (a control's window, a pane's
// main window). Raising the event calls the handler; with none bound it does nothing and answers
// the result type's empty value, so an event that asks "handled?" answers false.
template <typename Result, typename... Arguments>
class Handler<Result(Arguments...)> {
public:
    Handler() = default;
    Handler& operator=(std::function<Result(Arguments...)> function) {
        mFunction = std::move(function);
        return *this;
    }

    explicit operator bool() const { return static_cast<bool>(mFunction); }

    Result operator()(Arguments... arguments) const {
        if (!mFunction) {
            if constexpr (std::is_void_v<Result>) {
                return;
            } else {
                return Result{};
            }
        }
        return mFunction(std::forward<Arguments>(arguments)...);
    }

private:
    std::function<Result(Arguments...)> mFunction;
};

}  // namespace platform
