// Start-up of the main program on the release installation tree up to its
// start dialog, against a minimal Qt widgets program up to its one dialog.
// Each run is a whole process on the offscreen platform, with a library
// preloaded that ends it at its first modal dialog. The two take turns, so
// that a machine whose speed drifts slows both alike; the figure is the
// median of the per-pair ratios.
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

pid_t g_child = 0;

void killChild(int)
{
    if (g_child > 0)
        kill(g_child, SIGKILL);
}

struct Run
{
    double seconds = 0;
    bool ok = false;
    std::string output;
};

Run run(const char *program, const std::vector<std::string> &environment)
{
    std::vector<char *> env;
    for (const std::string &e : environment)
        env.push_back(const_cast<char *>(e.c_str()));
    env.push_back(nullptr);
    int out[2];
    Run result;
    if (pipe(out) != 0)
        return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    char *argv[] = {const_cast<char *>(program), nullptr};
    const auto start = std::chrono::steady_clock::now();
    const int spawned = posix_spawn(&g_child, program, &actions, nullptr, argv, env.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return result;
    }
    alarm(30);  // a program that waits for an answer after all
    int status = 0;
    waitpid(g_child, &status, 0);
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    alarm(0);
    g_child = 0;
    char buffer[4096];
    ssize_t n;
    while ((n = read(out[0], buffer, sizeof buffer)) > 0)
        result.output.append(buffer, size_t(n));
    close(out[0]);
    result.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && result.output.find("first dialog:") != std::string::npos;
    return result;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char **argv)
{
    int pairs = 15;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--repetitions=", 14) == 0)
            pairs = std::max(1, std::atoi(argv[i] + 14));
    }
    std::signal(SIGALRM, killChild);
    char configTemplate[] = "/tmp/varnex-startup-XXXXXX";
    if (!mkdtemp(configTemplate)) {
        std::perror("mkdtemp");
        return 1;
    }
    std::vector<std::string> environment;
    for (char **e = environ; *e; ++e) {
        if (std::strncmp(*e, "QT_QPA_PLATFORM=", 16) != 0 && std::strncmp(*e, "LD_PRELOAD=", 11) != 0 &&
            std::strncmp(*e, "XDG_CONFIG_HOME=", 16) != 0)
            environment.emplace_back(*e);
    }
    environment.emplace_back("QT_QPA_PLATFORM=offscreen");
    environment.emplace_back(std::string("LD_PRELOAD=") + FIRST_DIALOG_EXIT);
    environment.emplace_back(std::string("XDG_CONFIG_HOME=") + configTemplate);

    // The first runs fill the caches and write the settings a first start writes.
    for (const char *program : {VARNEX_EXE, MINIMAL_DIALOG}) {
        for (int i = 0; i < 2; ++i) {
            const Run r = run(program, environment);
            if (!r.ok) {
                std::fprintf(stderr, "%s did not reach its first dialog:\n%s", program, r.output.c_str());
                return 1;
            }
            if (i == 1)
                std::printf("%s", r.output.c_str());
        }
    }
    std::vector<double> ours, minimal, ratios;
    for (int i = 0; i < pairs; ++i) {
        const Run a = run(VARNEX_EXE, environment);
        const Run b = run(MINIMAL_DIALOG, environment);
        if (!a.ok || !b.ok) {
            std::fprintf(stderr, "a run did not reach its first dialog\n");
            return 1;
        }
        ours.push_back(a.seconds);
        minimal.push_back(b.seconds);
        ratios.push_back(a.seconds / b.seconds);
    }
    std::printf("VarnexExe %.1f ms, minimal Qt program %.1f ms (medians of %d)\n", median(ours) * 1e3,
                median(minimal) * 1e3, pairs);
    std::printf("FIGURE start-up to the start dialog / minimal Qt widgets program: %.2f (target <= 2.00)\n",
                median(ratios));
    return 0;
}
