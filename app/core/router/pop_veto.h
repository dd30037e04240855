// What a page implements to refuse being taken off the router's stack, for example to ask the user
// first whether unsaved changes may go.
#pragma once

namespace qv {

class PopVeto {
public:
    virtual ~PopVeto() = default;

    // Asked before AppRouter::pop takes the page away; false keeps it. A page that asks the user
    // returns false and calls AppRouter::popConfirmed once the user agrees.
    virtual bool allowPop() = 0;
};

}  // namespace qv
