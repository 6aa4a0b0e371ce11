#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>

namespace ozu {

// A reader of the registry, read from its table the first time anything asks for it; used like
// the pointer it stands for (`tables.misc->getValue(...)`). A reader installed directly (tests,
// fixtures) replaces the one it would have read.
template <class T>
class LazyReader {
public:
    LazyReader() = default;
    LazyReader(std::unique_ptr<T> reader) : reader_(std::move(reader)) {}
    LazyReader& operator=(std::unique_ptr<T> reader) {
        reader_ = std::move(reader);
        read_ = nullptr;
        return *this;
    }
    LazyReader& operator=(std::nullptr_t) { return *this = std::unique_ptr<T>(); }

    // How the reader is read when first asked for: the function installs it (operator=). A
    // failure throws each time the reader is asked for, as it would have at start-up.
    void readWith(std::function<void()> read) {
        reader_.reset();
        read_ = std::move(read);
    }
    // Read, or installed, already.
    bool isRead() const { return reader_ != nullptr; }

    T* get() const {
        if (!reader_ && read_) {
            std::function<void()> read = std::move(read_);
            read_ = nullptr;
            try {
                read();
            } catch (...) {
                if (!reader_) read_ = std::move(read);
                throw;
            }
        }
        return reader_.get();
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    friend bool operator==(const LazyReader& r, std::nullptr_t) { return r.get() == nullptr; }

private:
    mutable std::unique_ptr<T> reader_;
    mutable std::function<void()> read_;
};

}  // namespace ozu
