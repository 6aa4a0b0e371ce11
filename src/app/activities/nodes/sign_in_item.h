#pragma once

#include <memory>

#include <nlohmann/json.hpp>

#include "engine/scene/node.h"

namespace ozu {

// One day of the monthly sign-in: the day's award with its VIP tag, and the marks of its state.
class SignInItem : public engine::Node {
public:
    static constexpr const char* LAYOUT = "windows/main_bottom/sign_in/sign_item.csb";
    // A later day, today signed once, a day that is done, the next day to sign.
    enum BgType { LATER = 0, SIGNED_ONCE = 1, DONE = 2, NEXT = 3 };
    static constexpr float ARROW_BOB = 10;

    static std::shared_ptr<SignInItem> create();

    // Shows the entry's VIP tag and award icon.
    void setParams(const nlohmann::json& item);
    void setBg(int bgType);
    // The arrow bobs over the next day to sign; hidden on every other day.
    void showArrow(bool on);

    const nlohmann::json& item() const { return item_; }
    const engine::NodePtr& contentView() const { return content_; }
    engine::NodePtr part(const char* name) const;
    int bgType() const { return bgType_; }
    bool arrowShown() const;

private:
    nlohmann::json item_ = nlohmann::json::object();
    engine::NodePtr content_;
    engine::Vec2 arrowHome_;
    int bgType_ = LATER;
};

using SignInItemPtr = std::shared_ptr<SignInItem>;

}  // namespace ozu
