// The diary's start-up beside a bare Qt Widgets window's, each as a whole
// process from its start to right after its window's first paint (the diary
// under MIRAVEL_EXIT_AT_FIRST_PAINT, in a working folder of the shipped data,
// with no contacts or with 100,000). Goal: the diary's main window is painted
// within 1.5 times the bare window's time. The programs run in turn, round
// by round; ratio is the median of the rounds' wall-time ratios against the
// bare window, ratio_text against the bare window with one line of text
// (which sets up the fonts, as any window with a word on it does), cpu_ratio
// that of the processor times (user and system) against the bare window;
// diary_ms, bare_ms and text_ms are the medians. Runs on the platform the
// environment names: offscreen unless a display is set (as under xvfb-run).
#include "diary/contacts/records/ContactFile.h"
#include "platform/core/RecordFile.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Run {
    double wall, cpu;  // seconds
    bool ok;
};

// Starts `program` (with `argument`, unless null) in `folder` and waits for
// its end.
Run RunProgram(const char* program, const fs::path& folder, const char* argument = nullptr) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(folder.c_str()) != 0)
            _exit(127);
        execl(program, program, argument, static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    const bool reaped = pid > 0 && wait4(pid, &status, 0, &usage) == pid;
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
    const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec * 1e-6; };
    return {wall.count(), seconds(usage.ru_utime) + seconds(usage.ru_stime),
            reaped && WIFEXITED(status) && WEXITSTATUS(status) == 0};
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

fs::path& Root() {
    static fs::path root;
    return root;
}

void BM_StartupBesideBareWindow(benchmark::State& state) {
    const fs::path folder = PrepareFolder(Root(), static_cast<int>(state.range(0)));
    std::vector<double> diary, bare, text, ratios, textRatios, cpuRatios;
    // One round first, so that every program starts from a warm disk cache.
    RunProgram(FIRST_PAINT_WINDOW, folder);
    RunProgram(FIRST_PAINT_WINDOW, folder, "text");
    RunProgram(MIRAVEL, folder);
    for (auto _ : state) {
        const Run b = RunProgram(FIRST_PAINT_WINDOW, folder);
        const Run t = RunProgram(FIRST_PAINT_WINDOW, folder, "text");
        const Run d = RunProgram(MIRAVEL, folder);
        if (!b.ok || !t.ok || !d.ok) {
            state.SkipWithError("a program did not end at its first paint");
            break;
        }
        state.SetIterationTime(d.wall);
        diary.push_back(d.wall);
        bare.push_back(b.wall);
        text.push_back(t.wall);
        ratios.push_back(d.wall / b.wall);
        textRatios.push_back(d.wall / t.wall);
        cpuRatios.push_back(d.cpu / b.cpu);
    }
    state.counters["diary_ms"] = Median(diary) * 1e3;
    state.counters["bare_ms"] = Median(bare) * 1e3;
    state.counters["text_ms"] = Median(text) * 1e3;
    state.counters["ratio"] = Median(ratios);
    state.counters["ratio_text"] = Median(textRatios);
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
    setenv("MIRAVEL_EXIT_AT_FIRST_PAINT", "1", 1);
    if (!getenv("QT_QPA_PLATFORM") && !getenv("DISPLAY") && !getenv("WAYLAND_DISPLAY"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    fs::remove_all(Root());
    return 0;
}
