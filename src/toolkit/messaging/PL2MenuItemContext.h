#pragma once

namespace toolkit {

// A context from which the responder search starts at the front window's focus, whatever else
// it is: the toolkit's menu items, which implement it.
class PL2MenuItemContext {
public:
    virtual ~PL2MenuItemContext() = default;
};

}  // namespace toolkit
