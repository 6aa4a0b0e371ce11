#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/nodes/shader_program.h"
#include "engine/render/render_types.h"
#include "engine/scene/node.h"

namespace ozu {

enum class MaskVariant { NONE, NODE, SPRITE };

// What the client keeps on a node beside the engine's own fields, made on first use.
struct NodeExtras {
    std::map<std::string, int> timers;  // name -> global scheduler id
    std::optional<engine::RgbaF> glState;
    std::optional<float> glStateGray;
    float grayScale = 1;
    MaskVariant variant = MaskVariant::NONE;
    engine::ShaderProgramPtr program;
    // Set once the node has been cleaned up (removed for good); watched only when asked.
    bool cleanedUp = false;
    bool watchingCleanup = false;
};

// The node's extras, created when missing; the entry goes when the node is gone.
NodeExtras& extrasOf(engine::Node& node);
// The node's extras when it has any.
NodeExtras* findExtras(const engine::Node& node);
// Whether the node has been removed for good; watching starts with the first call.
bool isCleanedUp(engine::Node& node);

}  // namespace ozu
