// The programs as a user runs them: numbers on the command line are checked (a clear error, exit status
// 2), and SIGTERM ends them as Ctrl-C does, promptly.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>
#include <string>
#include <string_view>
#include <vector>

#include "support/temp_dir.h"

// POSIX leaves the declaration of environ to the program.
extern char** environ;

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A program running with its output (stdout and stderr) on a pipe.
class Program {
public:
    // Run with its app data folder in `dataHome`, never the user's.
    Program(std::vector<std::string> args, const std::filesystem::path& dataHome) {
        // With O_CLOEXEC the child inherits neither pipe end as such. The copies that dup2 makes
        // as its descriptors 1 and 2 lack the flag, so they alone survive the exec.
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
        // argv holds pointers into the strings of args, so args must stay unchanged until the
        // spawn returns. The null pointer ends the list.
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        std::vector<std::string> env = {"XDG_DATA_HOME=" + dataHome.string()};
        // An inherited XDG_DATA_HOME is left out, so that the child sees one value only. rfind
        // with position 0 tests for a prefix.
        for (char** e = environ; *e; ++e)
            if (std::string_view(*e).rfind("XDG_DATA_HOME=", 0) != 0) env.push_back(*e);
        // Taken only once env is complete: a later push_back could move the strings and leave
        // these pointers dangling.
        std::vector<char*> envp;
        for (std::string& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        // argv[0] must be a path, as posix_spawn does not search PATH. It returns an error number
        // on failure, and pid_ is then set back to -1 so that started() reports false.
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        // The parent keeps only the read end. Its write end has to be closed, or reading would
        // never meet the end of the output after the child exits.
        out_ = fds[0];
    }
    // Kills and reaps a child that Wait has not reaped, so a failed test leaves no process behind.
    // Once status_ is set the pid is no longer ours and may belong to another process, so it is
    // left alone.
    ~Program() {
        if (pid_ > 0 && !status_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (out_ >= 0) ::close(out_);
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    bool started() const { return pid_ > 0; }
    // Call it only when started() is true and before Wait has returned a status: kill with a pid
    // of -1 addresses every process the caller may signal.
    void Signal(int sig) { ::kill(pid_, sig); }
    // Output until `marker` shows (true) or the limit passes or the output ends.
    bool ReadUntil(const std::string& marker, std::chrono::milliseconds limit) {
        const auto end = Clock::now() + limit;
        // Searches all the output so far, so a marker split over two reads is found, and one that
        // was read earlier returns true at once.
        while (output_.find(marker) == std::string::npos) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
            pollfd p{out_, POLLIN, 0};
            // poll gets only the time still left, so the limit covers the whole call however many
            // small chunks arrive.
            if (left <= 0 || ::poll(&p, 1, static_cast<int>(left)) <= 0) return false;
            char chunk[4096];
            const ssize_t n = ::read(out_, chunk, sizeof chunk);
            if (n <= 0) return false;
            output_.append(chunk, static_cast<size_t>(n));
        }
        return true;
    }
    // The exit status when it ends within the limit; killed otherwise.
    std::optional<int> Wait(std::chrono::milliseconds limit) {
        const auto end = Clock::now() + limit;
        while (Clock::now() < end) {
            int status = 0;
            // WNOHANG makes waitpid return 0 while the child still runs, and the loop then sleeps
            // 10 ms and asks again.
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                // The marker is a byte not expected in the output, so this reads until the pipe
                // ends or 200 ms pass. Without it output() could miss the last message.
                ReadUntil("\x01", 200ms);  // the rest of the output
                status_ = status;
                if (WIFEXITED(status)) return WEXITSTATUS(status);
                // Death by a signal is reported as a shell does: SIGTERM, 15, gives 143, which
                // cannot be taken for a clean 0.
                return 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(10ms);
        }
        // The child is still running here. The destructor kills it, as status_ stays empty.
        return std::nullopt;
    }
    const std::string& output() const { return output_; }

private:
    pid_t pid_ = -1;
    int out_ = -1;
    std::optional<int> status_;
    std::string output_;
};

TEST(CommandLine, BadNumbersAreAClearErrorWithStatusTwo) {
    struct Case {
        std::vector<std::string> args;
        const char* said;
    };
    // The values cover out of range (99999), no number at all, negative, trailing characters (80x,
    // 2s), a missing value, and 1e999, which is too large for a double.
    const Case cases[] = {
        {{STOCKGAME_SERVER_PROGRAM, "--port", "99999"}, "--port 99999: expected a port"},
        {{STOCKGAME_SERVER_PROGRAM, "--port", "abc"}, "--port abc: expected a port"},
        {{STOCKGAME_SERVER_PROGRAM, "--port", "-1"}, "--port -1: expected a port"},
        {{STOCKGAME_SERVER_PROGRAM, "--port", "80x"}, "--port 80x: expected a port"},
        {{STOCKGAME_SERVER_PROGRAM, "--port"}, "usage: stockgame-server"},
        {{STOCKGAME_PROGRAM, "--headless", "--frames", "abc"}, "--frames abc: expected a whole number"},
        {{STOCKGAME_PROGRAM, "--headless", "--frames", "-1"}, "--frames -1: expected a whole number"},
        {{STOCKGAME_PROGRAM, "--headless", "--seconds", "-5"}, "--seconds -5: expected a number of seconds"},
        {{STOCKGAME_PROGRAM, "--headless", "--seconds", "1e999"}, "--seconds 1e999: expected a number"},
        {{STOCKGAME_PROGRAM, "--headless", "--seconds", "2s"}, "--seconds 2s: expected a number"},
    };
    testsupport::TempDir dataHome;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back());
        Program program(c.args, dataHome.path());
        ASSERT_TRUE(program.started());
        // A timeout gives an empty optional, which is unequal to 2 and so fails as well. Wait also
        // has to come before output(), because it is what collects the text.
        EXPECT_EQ(program.Wait(20s), 2);
        EXPECT_NE(program.output().find(c.said), std::string::npos) << program.output();
    }
}

TEST(CommandLine, SigtermEndsTheServerAndTheGameLikeCtrlC) {
    testsupport::TempDir dir;
    struct Case {
        std::vector<std::string> args;
        const char* ready;  // printed once it serves or plays
    };
    // Port 0 lets the system choose a free port, so the test does not clash with a server that is
    // already running.
    const Case cases[] = {
        {{STOCKGAME_SERVER_PROGRAM, "--port", "0", "--data", (dir / "server").string()}, "listening on"},
        {{STOCKGAME_PROGRAM, "--headless"}, "local server listening on"},
    };
    for (const Case& c : cases) {
        // Each signal needs a process of its own, since the first one ends it.
        for (int sig : {SIGTERM, SIGINT}) {
            SCOPED_TRACE(c.args.front() + (sig == SIGTERM ? " SIGTERM" : " SIGINT"));
            Program program(c.args, dir.path());
            ASSERT_TRUE(program.started());
            // The signal must wait for this line. Sent earlier, it could arrive before the program
            // handles it, and the default action would end the process.
            ASSERT_TRUE(program.ReadUntil(c.ready, 60s)) << program.output();
            program.Signal(sig);
            // 0 means the program shut itself down. Ended by the signal's default action it would
            // give 143 for SIGTERM or 130 for SIGINT.
            EXPECT_EQ(program.Wait(10s), 0) << program.output();
        }
    }
}

}  // namespace
