#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/render_types.h"

namespace engine {

// A shader program as the game names it: its two source files and the values
// of its uniforms. The software renderer does not run the sources; it reads
// the uniforms it knows (`maskColor`, `grayScale`, `colordelta`) and the look
// the fragment file's name announces ("gray"/"grey": fully grey, "bright":
// brightened), and turns them into a RenderEffect.
class ShaderProgram {
public:
    // Either source may be missing or empty: the program is still made, with
    // the uniforms its texts declare (if any).
    static std::shared_ptr<ShaderProgram> createWithFiles(const std::string& vertexFile,
                                                          const std::string& fragmentFile);
    static std::shared_ptr<ShaderProgram> createWithSources(const std::string& vertexSource,
                                                            const std::string& fragmentSource,
                                                            const std::string& fragmentName = {});

    const std::string& vertexFile() const { return vertexFile_; }
    const std::string& fragmentFile() const { return fragmentFile_; }
    // Uniform names declared by the sources ("uniform vec4 maskColor;").
    const std::vector<std::string>& declaredUniforms() const { return declared_; }
    bool hasUniform(const std::string& name) const;

    void setUniform(const std::string& name, std::vector<float> values);
    void setUniformFloat(const std::string& name, float v) { setUniform(name, {v}); }
    void setUniformVec4(const std::string& name, RgbaF c) { setUniform(name, {c.r, c.g, c.b, c.a}); }
    // The recorded value; empty when never set.
    const std::vector<float>& uniform(const std::string& name) const;

    RenderEffect effect() const;

private:
    std::string vertexFile_, fragmentFile_;
    std::vector<std::string> declared_;
    std::map<std::string, std::vector<float>> uniforms_;
    float baseGray_ = 0;
    float baseBrightness_ = 0;
};

using ShaderProgramPtr = std::shared_ptr<ShaderProgram>;

// Mixed into every node type that draws, so a program can be installed on any of them.
class ShaderHolder {
public:
    virtual ~ShaderHolder() = default;
    void setShaderProgram(ShaderProgramPtr program) { program_ = std::move(program); }
    const ShaderProgramPtr& getShaderProgram() const { return program_; }

protected:
    // The effect to draw with; null when no program changes anything.
    const RenderEffect* currentEffect();

private:
    ShaderProgramPtr program_;
    RenderEffect effect_;
};

}  // namespace engine
