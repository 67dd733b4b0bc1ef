#pragma once
// Names that are not UTF-8, as a folder may hold them, with the text a Qt
// control shows for each and the text made from each (read as
// Windows-1252); and the real programs started on such names.
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace wb::test {

struct RawNameCase { const char* name; std::string raw, shown, text; };

inline const std::vector<RawNameCase>& RawNames() {
    static const std::vector<RawNameCase> names{{"Latin1", "Caf\xe9", "Caf\ufffd", "Caf\u00e9"},
                                                {"ByteFF", "\xff" "Band", "\ufffd" "Band", "\u00ff" "Band"},
                                                {"LoneC3", "a\xc3", "a\ufffd", "a\u00c3"}};
    return names;
}

// Runs a built program headless on exactly these argument bytes, with the
// scripted user doing `steps` (platform/testing/scripted_user); its exit
// status, or -1 when it did not end by itself.
inline int RunProgram(std::vector<std::string> argv, const std::string& steps) {
    std::vector<std::string> env{"QT_QPA_PLATFORM=offscreen", "QT_PLUGIN_PATH=" WB_BINARY_DIR "/plugins",
                                 "QT_QPA_GENERIC_PLUGINS=wbscripteduser", "WB_TEST_END_WITH=" + steps};
    for (char** e = environ; *e; ++e) env.emplace_back(*e);  // later duplicates lose
    std::vector<char*> args, envp;
    for (auto& a : argv) args.push_back(a.data());
    for (auto& e : env) envp.push_back(e.data());
    args.push_back(nullptr);
    envp.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::execve(args[0], args.data(), envp.data());
        ::_exit(127);
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace wb::test
