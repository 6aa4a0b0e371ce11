#pragma once

namespace ozu {

// The change-account button: ends everything of the logged-in account (its listeners, chat rooms,
// models and server clock) and starts a login scene in account-switch mode. The listeners the
// start-up installed stay.
void switchAccount();

}  // namespace ozu
