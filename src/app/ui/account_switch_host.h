#pragma once

namespace ozu {

// A scene that can end the logged-in account and go back to the login in account-switch mode.
class AccountSwitchHost {
public:
    virtual ~AccountSwitchHost() = default;
    virtual void switchAccount() = 0;
};

}  // namespace ozu
