#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/pictures/rich_text_markup.h"
#include "app/ui/asset_loader.h"
#include "engine/nodes/label.h"

namespace ozu {

inline constexpr engine::Color4B LINK_TEXT_COLOR{0, 73, 255, 255};
inline constexpr engine::Color4B LINK_LINE_COLOR{0, 73, 255, 255};

// A row of labels for brace markup, 2 apart; its size is the row's width by the last label's height + 1.
engine::NodePtr createMultiColorTxt(AssetLoader& assets, const std::string& str, engine::Color4B baseColor,
                                    float size, bool isOutLine = false);

// The same for board text: "u" pieces are links that open their address, "t" pieces wrap at `width`.
engine::NodePtr createUrlAndColorTxt(AssetLoader& assets, const std::string& str, engine::Color4B baseColor,
                                     float size, float width);

// One label of the joined texts, each piece's characters tinted with the colour at its position;
// pieces beyond the colours keep the label's colour.
engine::LabelPtr createColorLabel(AssetLoader& assets, const LabelOptions& labelParam,
                                  const std::vector<std::string>& texts,
                                  const std::optional<std::vector<engine::Color3B>>& colors);

// Underlined text; a finished touch calls clickFunc with the text. Without one it takes no touch.
engine::NodePtr createLinkLabel(AssetLoader& assets, const std::string& str, float fontSize,
                                engine::Color4B color, engine::Color4B linkColor, float borderWidth,
                                std::function<void(const std::string&)> clickFunc = {});

// A link that opens its address in the browser when tapped (only http and https are opened).
engine::NodePtr createBrowserLink(AssetLoader& assets, const std::string& url, float fontSize);

// One label for marker markup; `maxLen` is its maximum line width.
engine::LabelPtr getColorlabel(AssetLoader& assets, const LabelOptions& params, const std::string& text,
                               std::optional<float> maxLen = std::nullopt);

}  // namespace ozu
