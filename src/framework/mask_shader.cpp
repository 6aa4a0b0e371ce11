/*
 * Tints or grays a node through a mask program and remembers the state in the node's NodeExtras.
 * Each setter compares the wanted value with the recorded one, returns if they match, and
 * otherwise installs the program, records the value and writes the uniforms. The record, not the
 * uniforms, decides whether work is needed, so changes have to go through these functions.
 */
#include "framework/mask_shader.h"

#include "engine/nodes/shader_program.h"
#include "engine/nodes/sprite.h"
#include "engine/render/asset_paths.h"
#include "framework/node_extras.h"

namespace ozu {

namespace shader {

const Sources& sources() {
    // Filled on the first call and kept for the whole run; a file that cannot be read leaves an
    // empty text. The order must follow the fields of Sources.
    static const Sources texts{
        engine::readAsset("shaders/masked_sprite.vsh").value_or(""),
        engine::readAsset("shaders/masked_sprite.fsh").value_or(""),
        engine::readAsset("shaders/no_mvp.vsh").value_or(""),
        engine::readAsset("shaders/no_mvp.fsh").value_or(""),
    };
    return texts;
}

}  // namespace shader

namespace {

void write(NodeExtras& extras, const engine::RgbaF& mask, std::optional<float> gray) {
    if (!extras.program) return;
    extras.program->setUniformVec4("maskColor", mask);
    // Without a gray value the program's present grayScale stays.
    if (gray) extras.program->setUniformFloat("grayScale", *gray);
}

}  // namespace

void setupMaskShader(engine::Node& node) {
    const bool sprite = dynamic_cast<engine::Sprite*>(&node) != nullptr;
    const MaskVariant wanted = sprite ? MaskVariant::SPRITE : MaskVariant::NODE;
    NodeExtras& extras = extrasOf(node);
    // The right variant already in place keeps its program and uniforms; past this point they are
    // started afresh.
    if (extras.variant == wanted) return;
    extras.grayScale = 1;
    const shader::Sources& s = shader::sources();
    extras.program = sprite ? engine::ShaderProgram::createWithSources(
                                  s.NO_MVP_VERT_STRING, s.NO_MVP_FRAG_STRING, "shaders/no_mvp.fsh")
                            : engine::ShaderProgram::createWithSources(s.MVP_VERT_STRING, s.MVP_FRAG_STRING,
                                                                       "shaders/masked_sprite.fsh");
    write(extras, shader::Clear_Color, 0.0f);
    extras.variant = wanted;
    // Nodes that draw nothing of their own keep the program for their state only.
    if (auto* holder = dynamic_cast<engine::ShaderHolder*>(&node)) holder->setShaderProgram(extras.program);
}

bool isGLStateDiff(engine::Node& node, const engine::RgbaF& color) {
    const NodeExtras* extras = findExtras(node);
    // A node without a record counts as Default_Color, so unsetting one that was never tinted does
    // not install a program.
    const engine::RgbaF recorded = extras && extras->glState ? *extras->glState : shader::Default_Color;
    return !(recorded == color);
}

bool isGLStateDiff(engine::Node& node, float grayRatio) {
    const NodeExtras* extras = findExtras(node);
    const float recorded = extras && extras->glStateGray ? *extras->glStateGray : shader::Default_Gray_Ratio;
    return recorded != grayRatio;
}

void setMaskColor(engine::Node& node, std::optional<engine::RgbaF> color) {
    const engine::RgbaF c = color.value_or(shader::Default_Dusk_Color);
    if (!isGLStateDiff(node, c)) return;
    // A fresh install writes Clear_Color and gray 0, so it has to come before the wanted colour is
    // written.
    setupMaskShader(node);
    NodeExtras& extras = extrasOf(node);
    extras.glState = c;
    write(extras, c, std::nullopt);
}

void unsetMaskColor(engine::Node& node) {
    if (!isGLStateDiff(node, shader::Default_Color)) return;
    setupMaskShader(node);
    NodeExtras& extras = extrasOf(node);
    extras.glState = shader::Default_Color;
    write(extras, shader::Default_Color, std::nullopt);
}

void setGrayScale(engine::Node& node, std::optional<float> ratio) {
    const NodeExtras* existing = findExtras(node);
    // An omitted ratio means the grayScale kept in the extras, or 1 for a node without any. A
    // ratio of 0 on an untouched node equals the default and does nothing.
    const float r = ratio.value_or(existing ? existing->grayScale : 1.0f);
    if (!isGLStateDiff(node, r)) return;
    setupMaskShader(node);
    NodeExtras& extras = extrasOf(node);
    extras.glStateGray = r;
    write(extras, shader::Clear_Color, r);
}

void unsetGrayScale(engine::Node& node) {
    if (!isGLStateDiff(node, shader::Default_Gray_Ratio)) return;
    setupMaskShader(node);
    NodeExtras& extras = extrasOf(node);
    extras.glStateGray = shader::Default_Gray_Ratio;
    write(extras, shader::Clear_Color, shader::Default_Gray_Ratio);
}

}  // namespace ozu
