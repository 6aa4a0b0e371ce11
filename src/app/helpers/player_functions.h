#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/core/enums/formation_type.h"
#include "app/core/enums/instance_type.h"
#include "app/model/model_access.h"
#include "config.h"
#include "engine/base/geometry.h"
#include "engine/scene/node.h"

namespace ozu {

class Hero;
class SelfPlayer;

// The hero table's row of a hero (a DistanceType, 1 to 3), 0 for none.
int heroDistanceType(const Hero& hero);

// The resource version the client reports (`v_` of every request): the package's own on the
// desktop build, whatever the stored key holds.
std::string version();
// The folder the activity pages' modules are looked up in.
std::string getSrcDir(const Platform& platform);

// A player id's region: the part above its fifth decimal digit. Digits are read as the number.
std::optional<long long> getPlayerRegion(const nlohmann::json& playerID);
// The server's robot players have numbers below 25000 within their region; an id of 100000 or
// less is taken whole, and no id is no robot.
bool checkPlayerIsRobot(const nlohmann::json& playerID);

FormationType getFormationType(InstanceType kind);

// Shows the school-conquest badge in place of the level background (one badge per parent).
void setConquerLev(const nlohmann::json& conquerLev, const engine::NodePtr& levelLabel,
                   const engine::NodePtr& levelBackground, std::optional<engine::Vec2> offset = std::nullopt,
                   bool moveLabel = false, std::optional<float> scale = std::nullopt,
                   const std::string& badgeName = "conquer_lev_bg");

// A tap on the node opens that player's card; a third card opened from cards is refused.
void setPlayerAvatarTouch(const engine::NodePtr& node, const nlohmann::json& playerInfo);
void playerAvatarTouchEvent(const nlohmann::json& playerInfo);

// The checks before a friend request (full lists, already friends, already asked), then the request.
void requestFriend(long long playerID);

// The stage a mission's go-to button leads to. Of a list, the farthest entry (walked in order) that
// the farthest awakened stage reaches and that has 3 stars; the first entry when none does.
long long getMissionGoIDs(long long missionID);
long long getMissionGoIDs(const std::vector<double>& goTo, const SelfPlayer& self);

// Experience earned with a teacher's help: what the player gains and the part the teacher added.
struct StudentExp {
    double gained = 0;
    double teacherShare = 0;
};
StudentExp getStudentExp(double experience);
// The same over a teacher record and its rows (an absent teacher gives the experience itself).
StudentExp getStudentExp(double experience, const nlohmann::json& teacher,
                         const std::vector<TeacherExpRow>& rows);

// Stores a free-form value on the server; the answer is not used.
void saveClientData(const nlohmann::json& valueType, const nlohmann::json& value);

}  // namespace ozu
