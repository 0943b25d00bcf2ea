#pragma once

#include <memory>

namespace toolkit {

// A link of the responder chain, along which a message nobody handled is passed on.
class PL2Responder {
public:
    virtual ~PL2Responder() = default;

    // The next object of the chain; nullptr at its end.
    virtual std::shared_ptr<PL2Responder> nextResponder() const = 0;
    // Held weakly by implementers.
    virtual void nextResponder(const std::shared_ptr<PL2Responder>& responder) = 0;
};

}  // namespace toolkit
