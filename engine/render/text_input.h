#pragma once

#include <string_view>

namespace engine {

// Receives keyboard text while it holds the input focus.
class TextInputDelegate {
public:
    virtual ~TextInputDelegate() = default;
    virtual void insertText(std::string_view utf8) = 0;
    virtual void deleteBackward() = 0;
    // Focus lost: another field took it, or editing was ended.
    virtual void didDetach() = 0;
};

// The one input focus of the program. The window backend feeds it from the
// keyboard; headless runs and tests call insertText themselves.
class TextInput {
public:
    static TextInput& instance();

    void attach(TextInputDelegate* delegate);
    void detach();
    // Forget a delegate that is going away, without calling it.
    void forget(TextInputDelegate* delegate);
    bool focused() const { return delegate_ != nullptr; }
    TextInputDelegate* delegate() const { return delegate_; }

    void insertText(std::string_view utf8);
    void deleteBackward();

private:
    TextInputDelegate* delegate_ = nullptr;
};

}  // namespace engine
