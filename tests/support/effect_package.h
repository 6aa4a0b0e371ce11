#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace ozu::test {

// A small package of skeleton descriptors in a folder put first on the search paths while the
// object lives, so that an effect's clips have the lengths a test needs. A descriptor is read
// once per process: plant it before anything loads that file.
class EffectPackage {
public:
    explicit EffectPackage(std::filesystem::path folder);
    ~EffectPackage();
    EffectPackage(const EffectPackage&) = delete;
    EffectPackage& operator=(const EffectPackage&) = delete;

    // A descriptor with these clips (name to seconds) and bones (name to x, y).
    void skeleton(const std::string& file, const std::map<std::string, float>& clips,
                  const std::map<std::string, std::pair<float, float>>& bones = {});

private:
    std::filesystem::path folder_;
    std::vector<std::string> saved_;
};

}  // namespace ozu::test
