#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/values/RuntimeException.h"
#include "platform/values/Variant.h"

namespace toolkit {

// The list that an archive's object array holds, as the reading class keeps it: every element
// an object of class T. A list whose elements are all such objects is the only one a reader
// assigns, so a failed read leaves the reader's own list as it was.
class PL2DecodedArray {
public:
    // The elements of decoded (nil: none), each as a T. TypeMismatchException, naming what, for
    // an element that is nil or of another class.
    template <typename T>
    static std::vector<std::shared_ptr<T>> Of(const platform::Variant& decoded,
                                              const std::string& what) {
        std::vector<std::shared_ptr<T>> typed;
        if (const platform::VariantArrayRef array = decoded.ArrayValue()) {
            typed.reserve(array->size());
            for (const platform::Variant& element : *array) {
                auto item = std::dynamic_pointer_cast<T>(element.ObjectValue());
                if (!item) {
                    throw platform::TypeMismatchException("An element of " + what +
                                                          " is not of its class.");
                }
                typed.push_back(std::move(item));
            }
        }
        return typed;
    }
};

}  // namespace toolkit
