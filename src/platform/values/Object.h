#pragma once

#include <memory>

namespace platform {

// The root of every toolkit object. Objects live in shared_ptrs; one is "the same object" as
// another exactly when their roots are one, whatever interface either is seen through.
class Object : public std::enable_shared_from_this<Object> {
public:
    virtual ~Object();

    // Whether a and b are the same object (two nils are); a and b may be any polymorphic views
    // of objects, interfaces included.
    template <typename A, typename B>
    static bool Same(const A* a, const B* b) {
        return dynamic_cast<const void*>(a) == dynamic_cast<const void*>(b);
    }
    template <typename A, typename B>
    static bool Same(const std::shared_ptr<A>& a, const std::shared_ptr<B>& b) {
        return Same(a.get(), b.get());
    }

protected:
    Object() = default;
    Object(const Object&) = default;
    Object& operator=(const Object&) = default;
};

}  // namespace platform
