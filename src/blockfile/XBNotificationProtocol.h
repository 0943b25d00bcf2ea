#pragma once

#include <memory>

namespace blockfile {

class XBBlock;

// What a subscriber to a block's changes implements.
class XBNotificationProtocol {
public:
    virtual ~XBNotificationProtocol() = default;

    virtual void XBBlockNotificationOfChange(const std::shared_ptr<XBBlock>& block) = 0;
};

}  // namespace blockfile
