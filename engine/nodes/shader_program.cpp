/*
 * Derives a RenderEffect from a shader's uniforms and its fragment name. Creation scans both
 * sources for uniform declarations and fixes the base look from the name. setUniform() records
 * values, and effect() combines them with that look each time it is asked. ShaderHolder is the
 * drawing side: it stores the effect of its installed program and hands out a pointer to it.
 */
#include "engine/nodes/shader_program.h"

#include <algorithm>
#include <cctype>
#include <regex>

#include "engine/render/asset_paths.h"

namespace engine {
namespace {

std::string lower(std::string s) {
    // The unsigned char parameter matters: std::tolower is undefined for negative values other
    // than EOF, which a plain char can hold.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

void collectUniforms(const std::string& source, std::vector<std::string>& out) {
    // The optional precision group is skipped over, so "uniform lowp vec4 maskColor" yields
    // maskColor and not vec4.
    static const std::regex decl(R"(uniform\s+(?:(?:lowp|mediump|highp)\s+)?\w+\s+(\w+))");
    for (auto it = std::sregex_iterator(source.begin(), source.end(), decl); it != std::sregex_iterator();
         ++it) {
        const std::string name = (*it)[1];
        if (std::find(out.begin(), out.end(), name) == out.end()) out.push_back(name);
    }
}

RgbaF vec4Of(const std::vector<float>& v, RgbaF fallback) {
    return v.size() >= 4 ? RgbaF{v[0], v[1], v[2], v[3]} : fallback;
}

}  // namespace

std::shared_ptr<ShaderProgram> ShaderProgram::createWithFiles(const std::string& vertexFile,
                                                              const std::string& fragmentFile) {
    auto p = createWithSources(readAsset(vertexFile).value_or(""), readAsset(fragmentFile).value_or(""),
                               fragmentFile);
    p->vertexFile_ = vertexFile;
    return p;
}

std::shared_ptr<ShaderProgram> ShaderProgram::createWithSources(const std::string& vertexSource,
                                                                const std::string& fragmentSource,
                                                                const std::string& fragmentName) {
    auto p = std::make_shared<ShaderProgram>();
    p->fragmentFile_ = fragmentName;
    collectUniforms(vertexSource, p->declared_);
    collectUniforms(fragmentSource, p->declared_);
    const std::string name = lower(fragmentName);
    // The name alone is enough for grey, while brightness also asks for a non-empty fragment
    // source.
    if (name.find("gray") != std::string::npos || name.find("grey") != std::string::npos) p->baseGray_ = 1;
    if (name.find("bright") != std::string::npos && !fragmentSource.empty()) p->baseBrightness_ = 0.2f;
    return p;
}

bool ShaderProgram::hasUniform(const std::string& name) const {
    // A name that was set counts even when neither source declares it.
    return std::find(declared_.begin(), declared_.end(), name) != declared_.end() ||
           uniforms_.count(name) > 0;
}

void ShaderProgram::setUniform(const std::string& name, std::vector<float> values) {
    uniforms_[name] = std::move(values);
}

const std::vector<float>& ShaderProgram::uniform(const std::string& name) const {
    static const std::vector<float> none;
    auto it = uniforms_.find(name);
    return it == uniforms_.end() ? none : it->second;
}

RenderEffect ShaderProgram::effect() const {
    RenderEffect e;
    e.maskColor = vec4Of(uniform("maskColor"), RgbaF{0, 0, 0, 0});
    e.colorDelta = vec4Of(uniform("colordelta"), RgbaF{1, 1, 1, 1});
    const auto& gray = uniform("grayScale");
    // The uniform can raise the grey level but not lower it: base 1 with uniform 0.3 stays 1.
    e.grayScale = gray.empty() ? baseGray_ : std::max(baseGray_, gray[0]);
    e.brightness = baseBrightness_;
    return e;
}

const RenderEffect* ShaderHolder::currentEffect() {
    if (!program_) return nullptr;
    // Recomputed on each call, so uniforms set after installing show at the next draw. The
    // returned pointer refers to effect_, which the next call overwrites.
    effect_ = program_->effect();
    return effect_.isIdentity() ? nullptr : &effect_;
}

}  // namespace engine
