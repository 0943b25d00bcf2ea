#pragma once

#include "support/DefaultClassRegistry.h"
#include "toolkit/drawing/PL2Color.h"
#include "toolkit/geometry/PL2CodingFactory.h"
#include "toolkit/geometry/PL2TagRect.h"

namespace testing_support {

// The class registry as a reader of views meets it, while this lives: the default classes whose
// layers have supplied their factories, and the two archivable classes off the default list that
// views hold (a background's colour, the tagged rectangles of a button's spots), so that every
// view's archive can be rebuilt. Empty again afterwards.
class ViewClassRegistry {
public:
    ViewClassRegistry() {
        toolkit::PL2CodingFactory::addFactoryMethodForObjectTypeIdentifier(
            "PL2Color", &toolkit::PL2Color::createInstance);
        toolkit::PL2CodingFactory::addFactoryMethodForObjectTypeIdentifier(
            "PL2TagRect", &toolkit::PL2TagRect::createInstance);
    }

private:
    DefaultClassRegistry mDefaults;
};

}  // namespace testing_support
