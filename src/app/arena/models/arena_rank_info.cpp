/*
 * Gathers the arena's ranking data through a chain of requests, each sent from the answer to the
 * one before: the boards, then the guild ranking, then the illusion board if its function is open.
 * The first two answers are combined into rankData by buildRankData, and the illusion group is
 * added to it afterwards.
 */
#include "app/arena/models/arena.h"
#include "app/arena/models/arena_rank_data.h"
#include "app/core/enum_value.h"
#include "app/core/enums/function_id.h"
#include "app/model/model_access.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/message_ids.h"
#include "app/net/succeeded.h"
#include "app/tables/app_tables.h"
#include "app/tables/world_boss_tables.h"
#include "engine/base/log.h"

namespace ozu {

namespace arena_rank_info {
namespace {

// Subtracted from a boss id to get its table row: 10007 gives row 7.
constexpr long long BOSS_ID_BASE = 10000;

}  // namespace
}  // namespace arena_rank_info

// A failed request ends the gathering without a callback; rankData keeps what it had by then.
void Arena::loadRankInfo(std::function<void(error)> callback) {
    request(
        mid::LOAD_ARENA_RANK, nlohmann::json::object(),
        [this, callback](error err, const nlohmann::json& ranks, const nlohmann::json&) {
            if (!succeeded(err, ranks)) {
                engine::log("save arena rank error!");
                return;
            }
            // The cast gives null if the model is absent or does not offer guild ranks, and the
            // chain then stops without the callback.
            auto* guild = dynamic_cast<GuildRankAccess*>(context().models().loadModel(ModelType::SELF_GUILD));
            if (!guild) return;
            // The guild model holds the next handler, so this model could be gone when it runs.
            // The weak pointer is tested there before any member is touched.
            std::weak_ptr<bool> alive = lifetime();
            // ranks is captured by copy, because the reference belongs to the outer answer and is
            // used once that handler may have returned.
            guild->getGuildRank([this, alive, callback, ranks](error gerr, const nlohmann::json& guilds) {
                if (alive.expired() || !succeeded(gerr, guilds)) return;
                // The guild model is looked up again instead of keeping the earlier pointer across
                // the wait. If it is gone, sources keeps its defaults and the guild board is built
                // without an own place.
                auto* own =
                    dynamic_cast<GuildRankAccess*>(context().models().loadModel(ModelType::SELF_GUILD));
                RankDataSources sources;
                sources.guildRank = guilds;
                sources.hasGuild = own && own->rankGuildId() != 0;
                if (own) {
                    sources.guildName = own->rankGuildName();
                    sources.guildIcon = own->rankGuildIcon();
                }
                const WorldBossTable* bosses = context().tables().worldBoss.get();
                // A boss id is its world boss row past the base.
                sources.bossOrder = [bosses](long long id) -> std::optional<long long> {
                    const long long row = id - arena_rank_info::BOSS_ID_BASE;
                    // An id without a row in the table yields no order number, and buildRankData
                    // then leaves that boss out.
                    if (!bosses || !bosses->monsterId(row)) return std::nullopt;
                    return row;
                };
                // The whole object is replaced, so an illusion group from an earlier load
                // disappears here until the request below brings a new one.
                rankData = buildRankData(ranks, sources);
                auto* self = context().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
                if (!self || !self->isFuncOpen(wire(FunctionID::ID_ILLUSION))) {
                    if (callback) callback(error::OK);
                    return;
                }
                request(mid::ILLUSION_RANK_LIST, nlohmann::json::object(),
                        [this, callback](error ierr, const nlohmann::json& illusion, const nlohmann::json&) {
                            if (!succeeded(ierr, illusion)) return;
                            nlohmann::json group = buildIllusionGroup(illusion);
                            // The key is made the same way as in buildRankData, so the group sits
                            // beside the others and replaces none of them unless the kinds are
                            // equal.
                            rankData[std::to_string(group["type"].get<int>())] = group;
                            if (callback) callback(error::OK);
                        });
            });
        });
}

}  // namespace ozu
