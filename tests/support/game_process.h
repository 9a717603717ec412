#pragma once
// The real game program in a child process, for tests of what a player sees when the
// install, the saves or the machine are broken: exit code, output, and being killed.
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace test_support {

struct GameExit {
    int code = -1;       // exit code, or -1 when killed by a signal
    int signal = 0;      // the signal that ended it, 0 when it exited
    std::string output;  // stdout and stderr together
};

struct GameLaunch {
    std::vector<std::string> args;
    // Environment changes: a value sets the variable, nullopt removes it.
    std::map<std::string, std::optional<std::string>> env;
    std::optional<uid_t> runAs;  // drop root to this user first
};

class GameProcess {
  public:
    // Starts the game with its output going to `outputFile`.
    GameProcess(const GameLaunch& launch, const std::filesystem::path& outputFile)
        : _output(outputFile) {
        _pid = fork();
        if (_pid != 0) return;
        const std::string out = outputFile.string();
        if (!freopen(out.c_str(), "w", stdout) || dup2(fileno(stdout), STDERR_FILENO) < 0)
            _exit(120);
        for (const auto& [name, value] : launch.env) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
        if (launch.runAs && (setgid(*launch.runAs) != 0 || setuid(*launch.runAs) != 0)) _exit(121);
        std::vector<std::string> args{SM_GAME_BINARY};
        args.insert(args.end(), launch.args.begin(), launch.args.end());
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(122);
    }
    ~GameProcess() {
        if (_pid > 0 && !_done) {
            kill(_pid, SIGKILL);
            Wait(std::chrono::seconds(10));
        }
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    bool Started() const { return _pid > 0; }
    void Kill() { kill(_pid, SIGKILL); }

    // Waits for the end; a child still running after `guard` is killed (a hang shows
    // as SIGKILL, never as a test that waits for ever).
    GameExit Wait(std::chrono::milliseconds guard = std::chrono::seconds(60)) {
        GameExit result;
        int status = 0;
        const auto until = std::chrono::steady_clock::now() + guard;
        while (!_done) {
            const pid_t r = waitpid(_pid, &status, WNOHANG);
            if (r == _pid) {
                _done = true;
                break;
            }
            if (r < 0) break;
            if (std::chrono::steady_clock::now() > until) {
                kill(_pid, SIGKILL);
                waitpid(_pid, &status, 0);
                _done = true;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        if (WIFEXITED(status)) result.code = WEXITSTATUS(status);
        if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
        std::ifstream in(_output);
        std::stringstream text;
        text << in.rdbuf();
        result.output = text.str();
        return result;
    }

  private:
    std::filesystem::path _output;
    pid_t _pid = -1;
    bool _done = false;
};

inline GameExit RunGame(const GameLaunch& launch, const std::filesystem::path& outputFile) {
    GameProcess game(launch, outputFile);
    return game.Wait();
}

}  // namespace test_support
