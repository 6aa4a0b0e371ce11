// Every web message the built client can send reaches a handler of the development server: an
// answer with an error text would make the client ask to restart, so none may carry one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "app/net/message_ids.h"
#include "devserver/dev_server.h"
#include "devserver/dev_tables.h"
#include "support/dev_client.h"

namespace ozu::test {
namespace {

namespace fs = std::filesystem;

// Files that name ids without sending them: the id list, the answer-to-event map and the
// connection's own checks and sockets.
bool namesWithoutSending(const fs::path& rel) {
    const std::string p = rel.generic_string();
    return p == "net/message_ids.h" || p == "net/mid_events.cpp" || p == "net/backend.cpp" ||
           p == "net/backend_rooms.cpp";
}

// The web message ids the client's sources name, each with one file that names it.
std::map<std::string, std::string> clientWebMessages() {
    const fs::path root = fs::path(OZU_SOURCE_DIR) / "src" / "app";
    std::map<std::string, int> ids;
    for (const auto& n : mid::ALL) ids[std::string(n.name)] = n.id;
    // A row of the start-up table, {mid::X, "X", ...}, is a part of the login answer, not a request.
    const std::regex token(R"(mid::([A-Z][A-Z0-9_]*)(\s*,\s*"[A-Z])?)");
    std::map<std::string, std::string> out;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        const fs::path rel = fs::relative(entry.path(), root);
        if (namesWithoutSending(rel)) continue;
        const std::string ext = entry.path().extension().string();
        if (ext != ".cpp" && ext != ".h") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string s = text.str();
        for (std::sregex_iterator it(s.begin(), s.end(), token), end; it != end; ++it) {
            if ((*it)[2].matched) continue;
            const std::string name = (*it)[1];
            auto id = ids.find(name);
            if (id == ids.end() || isChatRoomMessage(id->second)) continue;
            out.emplace(name, rel.generic_string());
        }
    }
    return out;
}

TEST(ClientMessages, EveryWebMessageTheClientSendsIsHandledWithoutARestartText) {
    const auto messages = clientWebMessages();
    // The scan must see the client's requests at all, or the walk below proves nothing.
    ASSERT_TRUE(messages.count("FIGHT_RESULT"));
    ASSERT_TRUE(messages.count("SET_SKILL_LEVEL"));
    ASSERT_FALSE(messages.count("SEND_CHAT_MESSAGE"));

    std::map<std::string, int> ids;
    for (const auto& n : mid::ALL) ids[std::string(n.name)] = n.id;
    DevServerHost host;
    for (const auto& [name, file] : messages) {
        // The login itself opens every walk below.
        if (name == "RETRIEVE_TOKEN") continue;
        // Each on a fresh session: a message may end the one it came on (a logout, a switch).
        nlohmann::json login =
            host.server().handle({{"mid", mid::RETRIEVE_TOKEN}, {"sid", "dev"}, {"region", 1}}).body;
        ASSERT_TRUE(login.contains("token"));
        const int id = ids.at(name);
        nlohmann::json params = {{"mid", id}, {"token", login["token"]}};
        dev::DevServer::Reply r = host.server().handle(params);
        const std::string where = name + " (" + file + "): " + r.body.dump().substr(0, 200);
        EXPECT_EQ(r.status, 200) << where;
        EXPECT_EQ(r.body.value("error_msg", ""), "") << where;
        // A refusal names a code the client can show.
        if (r.status == 200 && r.body.contains("error_code")) {
            EXPECT_FALSE(host.server().tables().messageText(r.body.value("error_code", 0LL)).empty())
                << where;
        }
    }
}

}  // namespace
}  // namespace ozu::test
