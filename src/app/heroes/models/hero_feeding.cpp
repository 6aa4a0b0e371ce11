#include "app/heroes/models/hero_feeding.h"

#include <optional>

#include "app/model/self_player.h"
#include "app/net/succeeded.h"
#include "app/tables/partner_exp_table.h"

namespace ozu {

void feedHero(SelfPlayer& self, const HeroPtr& hero, const std::vector<ExpPlanEntry>& items,
              const FeedOptions& options, std::function<void(bool ok)> done) {
    if (!hero || items.empty()) return;
    nlohmann::json list = nlohmann::json::array();
    for (const ExpPlanEntry& e : items) list.push_back({{"item_id", e.id}, {"item_num", e.num}});
    self.addPartnerExps(
        {{"items", list}, {"partner_id", hero->getHeroID()}},
        [hero, options, done](error err, const nlohmann::json&, const nlohmann::json& answer) {
            const bool ok = succeeded(err, answer);
            // The answer's level and experience are not read: the hero grows here by what was
            // sent, against the same cap the server holds it to.
            if (ok && options.gain > 0 && options.levels)
                hero->addExp(options.gain, options.cap, *options.levels);
            else if (!ok && options.undo)
                hero->takeLevel(static_cast<int>(options.undo->lev), options.undo->exp);
            if (done) done(ok);
        });
}

}  // namespace ozu
