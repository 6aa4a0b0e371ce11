#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>

#include "engine/render/sprite_frame.h"

namespace engine {

// Atlas frames by name, read from atlas descriptions in the property-list
// format (a "frames" dictionary and "metadata"; formats 0 to 3 of the packer).
class SpriteFrameCache {
public:
    static SpriteFrameCache& instance();

    // Adds every frame of the description. The texture is `textureName` when
    // given, else the one the metadata names, else the description's name with
    // ".png". Adding a loaded description again changes nothing. False when the
    // description cannot be read or parsed (logged once).
    bool addSpriteFramesWithFile(std::string_view plist, std::string_view textureName = {});
    // Parses description text directly; `source` names it for the log and for removal.
    bool addSpriteFramesWithText(std::string_view text, std::string_view source,
                                 std::string_view textureName);
    bool isLoaded(std::string_view plist) const { return loaded_.count(std::string(plist)) > 0; }

    void addSpriteFrame(SpriteFramePtr frame, std::string_view name);
    SpriteFramePtr spriteFrameByName(std::string_view name) const;

    void removeSpriteFrameByName(std::string_view name);
    void removeSpriteFramesFromFile(std::string_view plist);
    // Frames nothing else holds; their descriptions may then load again.
    void removeUnusedSpriteFrames();
    void removeSpriteFrames();

private:
    struct Entry {
        SpriteFramePtr frame;
        std::string source;
    };
    std::map<std::string, Entry, std::less<>> frames_;
    std::set<std::string, std::less<>> loaded_;
};

}  // namespace engine
