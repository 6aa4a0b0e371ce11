#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// md5 and sha256 of a stream of bytes at once, so a download is read only as it arrives.
class StreamDigest {
public:
    StreamDigest();
    ~StreamDigest();
    StreamDigest(const StreamDigest&) = delete;
    StreamDigest& operator=(const StreamDigest&) = delete;

    void reset();
    void add(std::string_view data);
    // Both as lower-case hexadecimal; the digest starts over afterwards.
    struct Result {
        std::string md5;
        std::string sha256;
    };
    Result finish();

private:
    struct State;
    std::unique_ptr<State> state_;
};

// The digests of a file; nothing when it cannot be read.
std::optional<StreamDigest::Result> digestFile(const std::string& path);
std::string sha256OfData(std::string_view data);

}  // namespace engine
