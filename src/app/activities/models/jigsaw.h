#pragma once

#include <nlohmann/json.hpp>

#include "app/activities/models/festival_model.h"
#include "app/model/model_access.h"

namespace ozu {

// The jigsaw festival: a board of tiles collected by count and put once their amount is reached,
// its awards, and the broadcast when a player finishes the board.
class Jigsaw : public FestivalModel, public JigsawAccess {
public:
    static constexpr std::size_t TOTAL_PIECES = 20;

    using FestivalModel::FestivalModel;

    void onRegister() override;

    // Callback only on OK; an answer without a record keeps the one held.
    void loadInfo(Callback callback);
    void put(const nlohmann::json& params, Callback callback);

    nlohmann::json* jigsawPieces() override;
    std::optional<long long> pieceType(long long jigsawId) const override;
    std::optional<long long> pieceAmount(long long jigsawId) const override;
    // Whether the mark is on (handed to the top bar when it is open).
    bool redMark() const;
    void updateRedMark() override { relay("main_scene_top", "showJigsawRedMark", {{"show", redMark()}}); }

    const nlohmann::json& activity() const { return activity_; }
    const nlohmann::json& details() const { return details_; }

private:
    void onBrocastFinishJigsaw_(Event& event);

    nlohmann::json activity_;
    nlohmann::json details_;
};

}  // namespace ozu
