#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace ozu {

// The phone platform's side of account binding, pictures and the distribution channel. The
// desktop build has none of them: its bridge answers nothing and binds nothing.
class PlatformBridge {
public:
    virtual ~PlatformBridge() = default;
    virtual std::optional<long long> getChannel() { return std::nullopt; }
    // onSuccess when the platform account is bound; onMessage with a text to show (maybe empty).
    virtual void binding(bool socialNetwork, std::function<void()> onSuccess,
                         std::function<void(const std::string&)> onMessage) {
        (void)socialNetwork, (void)onSuccess, (void)onMessage;
    }
    // Answers "1" when the account is bound.
    virtual void getBinded(std::function<void(const std::string&)> answer) { (void)answer; }
    virtual void pickupGallery(int purpose, std::function<void(const std::string&)> callback) {
        (void)purpose, (void)callback;
    }
    virtual void takePhoto(int purpose, std::function<void(const std::string&)> callback) {
        (void)purpose, (void)callback;
    }
    // The platform's account layer hears of a named (or renamed) player.
    virtual void createPlayer(long long serverID, long long playerID, const std::string& playerName) {
        (void)serverID, (void)playerID, (void)playerName;
    }
};

PlatformBridge& platformBridge();
// Tests put a platform in place; null puts the desktop's back.
void setPlatformBridge(std::shared_ptr<PlatformBridge> bridge);

// The distribution channel, 0 without one.
long long getChannel();
// Binds the account to a platform account; on the server's confirmation the binding reward opens.
void binding(bool socialNetwork = false);
// Asks the platform whether the account is bound.
void getBinded();
void sdkPickupGallery(std::function<void(const std::string&)> callback);
void sdkTakePhoto(std::function<void(const std::string&)> callback);
// Opens the game's fan page ("fb_link") in the browser.
void FBDianZan();
// Hooks the login and the name screens call; the desktop's bridge hears them and does nothing.
void sdkCreatePlayer(long long serverID, long long playerID, const std::string& playerName);
void checkPing(const std::string& addresses, bool flag);

}  // namespace ozu
