// The local server's request handling, as a connection hands it a request: the first line is the method
// and the path ("POST /stock/getOrderList"), the rest the body. Requests run as a logged-in player, on an
// in-memory database started once.
#include <unistd.h>

#include <filesystem>

#include "engine/text/json.h"
#include "fuzz_support.h"
#include "server/game_server.h"

namespace {

struct Server {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("stockgame-fuzz-server-" + std::to_string(getpid()));
    server::GameServer game{[this] {
        server::ServerOptions o;
        o.dataDir = dir;
        o.inMemory = true;
        o.settings = server::ServerSettings{"fuzz-password", {{"fuzz-member", "fuzz-key"}}, false};
        return o;
    }()};
    std::string authorization;

    Server() {
        if (!game.Start()) __builtin_trap();
        auto login = game.ServeDirect(
            "POST", "/auth/login", "",
            engine::json::Write(engine::Json{{"id", "fuzz-member"}, {"yorvex", "fuzz-key"}, {"password", "fuzz-password"}}));
        auto reply = engine::json::Parse(login.body);
        const engine::Json* data = reply ? engine::json::Find(*reply, "data") : nullptr;
        const engine::Json* token = data ? engine::json::Find(*data, "token") : nullptr;
        if (token && token->is_string()) authorization = "Bearer " + token->get<std::string>();
    }
    ~Server() {
        game.Stop();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_support::World::Prepare();
    static Server server;
    const std::string_view text = fuzz_support::Text(data, size);
    const size_t line = text.find('\n');
    const std::string_view head = text.substr(0, line);
    const size_t space = head.find(' ');
    if (space == std::string_view::npos) return 0;
    const std::string body(line == std::string_view::npos ? std::string_view() : text.substr(line + 1));
    (void)server.game.ServeDirect(head.substr(0, space), head.substr(space + 1), server.authorization, body);
    return 0;
}
