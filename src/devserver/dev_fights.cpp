#include "devserver/dev_fights.h"

#include <exception>
#include <string_view>

#include "devserver/dev_call.h"
#include "devserver/dev_server.h"
#include "devserver/dev_tables.h"
#include "lib/battle/config/diagnostics.h"
#include "lib/battle/entity/admin_server.h"
#include "lib/battle/entity/battle_report.h"

namespace ozu::dev {

namespace {

// The world's notes go to the server's log, its routine ones left out.
class ServerLogSink final : public battle::diagnostic_sink {
public:
    explicit ServerLogSink(const DevServer& server) : server_(server) {}
    void write(battle::severity level, std::string_view line) override {
        if (level != battle::severity::info) server_.log("battle: " + std::string(line));
    }

private:
    const DevServer& server_;
};

}  // namespace

// The report is read while its world stands: it refers to the world's own records.
std::optional<Fought> runFight(DevCall& call, int type, const nlohmann::json& attackers,
                               const nlohmann::json& defender, long long seed) {
    try {
        battle::admin_server server(battleTables(call.tables().dir()), type, attackers, defender, seed);
        ServerLogSink sink(call.server());
        server.world().set_diagnostics(&sink);
        const auto result = server.run();
        if (!result) return std::nullopt;
        return Fought{result->star > 0, battle::to_json_text(result->report), result->damage};
    } catch (const std::exception& e) {
        call.server().log(std::string("arena report not made: ") + e.what());
        return std::nullopt;
    }
}

}  // namespace ozu::dev
