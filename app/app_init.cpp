/*
 * Holds the application delegate in a function-local static; a second appInit() invalidates
 * references and pointers obtained earlier.
 */
#include "app/app_init.h"

#include <memory>

#include "app/app_delegate.h"

namespace {
std::unique_ptr<AppDelegate>& slot() {
    static std::unique_ptr<AppDelegate> delegate;
    return delegate;
}
}  // namespace

AppDelegate& appInit() {
    slot() = std::make_unique<AppDelegate>();
    return *slot();
}

AppDelegate* appDelegate() { return slot().get(); }
