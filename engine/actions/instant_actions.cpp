#include "engine/actions/instant_actions.h"

#include "engine/base/callback_guard.h"
#include "engine/scene/node.h"

namespace engine {

std::shared_ptr<CallFunc> CallFunc::create(std::function<void()> fn) {
    return std::make_shared<CallFunc>(std::move(fn));
}

ActionPtr CallFunc::clone() const {
    return create(fn_);
}

void CallFunc::execute() {
    // Guarded here rather than only around the whole action, so the rest of a sequence still runs.
    if (fn_) runGuarded(fn_);
}

void Show::execute() {
    target_->setVisible(true);
}

void Hide::execute() {
    target_->setVisible(false);
}

void RemoveSelf::execute() {
    target_->removeFromParent(true);
}

}  // namespace engine
