// The diary's start-up beside a bare Qt Widgets window's, each a whole process
// from its start to its window's first paint: the stop watch plug-in
// first_paint_exit tells the moment of that paint and ends the process. The
// diary runs in a working folder of the shipped data, with no contacts or
// with 100,000. Goal: the diary's main window is painted within 1.5 times the
// bare window's time. The programs run in turn, round by round; ratio is the
// median of the rounds' ratios of the times to the paint against the bare
// window, ratio_text against the bare window with one line of text (which
// sets up the fonts, as any window with a word on it does), ratio_end that of
// the times to the processes' end (which adds their teardown), cpu_ratio that
// of the processor times (user and system, to the end) against the bare
// window; diary_ms, bare_ms and text_ms are the medians of the times to the
// paint. Runs on the platform the environment names: offscreen unless a
// display is set (as under xvfb-run).
#include "diary/contacts/records/ContactFile.h"
#include "platform/core/RecordFile.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Run {
    double paint, end, cpu;  // seconds: to the first paint, to the end; processor time
    bool ok;
};

// The monotonic clock, which the stop watch reads too, in seconds.
double Now() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec + now.tv_nsec * 1e-9;
}

fs::path& Root() {
    static fs::path root;
    return root;
}

// Starts `program` (with `argument`, unless null) in `folder` and waits for
// its end; the stop watch tells the moment of its paint through a pipe. Each
// run has a runtime folder of its own, as a desktop session gives: what a run
// ended at its paint leaves there (the diary's lock on its working folder)
// is no stale lock for the next.
Run RunProgram(const char* program, const fs::path& folder, const char* argument = nullptr) {
    std::string runtime = (Root() / "runtime-XXXXXX").string();
    int clock[2];
    if (!mkdtemp(runtime.data()) || pipe(clock) != 0)
        return {0, 0, 0, false};
    const double start = Now();
    const pid_t pid = fork();
    if (pid == 0) {
        close(clock[0]);
        if (chdir(folder.c_str()) != 0 ||
            setenv("FIRST_PAINT_CLOCK_FD", std::to_string(clock[1]).c_str(), 1) != 0 ||
            setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1) != 0)
            _exit(127);
        execl(program, program, argument, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(clock[1]);
    std::string told;
    char buffer[64];
    for (ssize_t n; (n = read(clock[0], buffer, sizeof buffer)) > 0;)
        told.append(buffer, static_cast<std::size_t>(n));
    close(clock[0]);
    int status = 0;
    rusage usage{};
    const bool reaped = pid > 0 && wait4(pid, &status, 0, &usage) == pid;
    const double end = Now();
    const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec * 1e-6; };
    const double painted = told.empty() ? 0 : std::strtoll(told.c_str(), nullptr, 10) * 1e-9;
    return {painted - start, end - start, seconds(usage.ru_utime) + seconds(usage.ru_stime),
            reaped && WIFEXITED(status) && WEXITSTATUS(status) == 0 && painted > start};
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// A working folder with the shipped data and `contacts` contacts.
fs::path PrepareFolder(const fs::path& root, int contacts) {
    const fs::path folder = root / ("contacts-" + std::to_string(contacts));
    fs::create_directories(folder);
    for (const auto& file : fs::directory_iterator(SHIPPED_DIR))
        if (file.is_regular_file())
            fs::copy_file(file.path(), folder / file.path().filename(),
                          fs::copy_options::overwrite_existing);
    std::string bytes;
    for (int i = 0; i < contacts; ++i) {
        TContactRecord r;
        r.firstName = "Firstname" + std::to_string(i);
        r.lastName = "Lastname" + std::to_string(i);
        r.city = "Springfield";
        r.birth = TMisri::Raw(1 + i % 29, 1 + i % 12, 1418);
        r.anniversary = NoContactDate();
        r.number = static_cast<std::int16_t>(i + 1);
        const ContactRecordBytes packed = PackContactRecord(r);
        bytes.append(packed.begin(), packed.end());
    }
    WriteWholeFile((folder / ContactFileName).string(), bytes);
    return folder;
}

void BM_StartupBesideBareWindow(benchmark::State& state) {
    const fs::path folder = PrepareFolder(Root(), static_cast<int>(state.range(0)));
    std::vector<double> diary, bare, text, ratios, textRatios, endRatios, cpuRatios;
    // One round first, so that every program starts from a warm disk cache.
    RunProgram(FIRST_PAINT_WINDOW, folder);
    RunProgram(FIRST_PAINT_WINDOW, folder, "text");
    RunProgram(MIRAVEL, folder);
    for (auto _ : state) {
        const Run b = RunProgram(FIRST_PAINT_WINDOW, folder);
        const Run t = RunProgram(FIRST_PAINT_WINDOW, folder, "text");
        const Run d = RunProgram(MIRAVEL, folder);
        if (!b.ok || !t.ok || !d.ok) {
            state.SkipWithError("a program did not tell its first paint and end");
            break;
        }
        state.SetIterationTime(d.paint);
        diary.push_back(d.paint);
        bare.push_back(b.paint);
        text.push_back(t.paint);
        ratios.push_back(d.paint / b.paint);
        textRatios.push_back(d.paint / t.paint);
        endRatios.push_back(d.end / b.end);
        cpuRatios.push_back(d.cpu / b.cpu);
    }
    state.counters["diary_ms"] = Median(diary) * 1e3;
    state.counters["bare_ms"] = Median(bare) * 1e3;
    state.counters["text_ms"] = Median(text) * 1e3;
    state.counters["ratio"] = Median(ratios);
    state.counters["ratio_text"] = Median(textRatios);
    state.counters["ratio_end"] = Median(endRatios);
    state.counters["cpu_ratio"] = Median(cpuRatios);
}
BENCHMARK(BM_StartupBesideBareWindow)
    ->Arg(0)
    ->Arg(100000)
    ->Iterations(25)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Both programs get settings and a run folder of their own, and a
    // platform to show on.
    char pattern[] = "/tmp/bench_startup.XXXXXX";
    if (!mkdtemp(pattern))
        return 1;
    Root() = pattern;
    setenv("HOME", pattern, 1);
    setenv("XDG_CONFIG_HOME", (Root() / "config").c_str(), 1);
    // The stop watch: each program ends right after its main window's first paint.
    setenv("QT_PLUGIN_PATH", FIRST_PAINT_EXIT_PLUGINS, 1);
    setenv("QT_QPA_GENERIC_PLUGINS", "firstpaintexit:TfrmMain", 1);
    if (!getenv("QT_QPA_PLATFORM") && !getenv("DISPLAY") && !getenv("WAYLAND_DISPLAY"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    fs::remove_all(Root());
    return 0;
}
