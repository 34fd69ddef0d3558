// The lists of places over a large location file. Goal: filling a form's
// list of places (the prayer times, the location editor and the print
// wizard use a list box, the qibla form a drop-down list) takes at most
// twice what a plain sorted list box of the same names takes
// (BM_SortedListFloor: the names added, then sorted by the list box in its
// own order), at every size from 1,000 to 1,000,000 places, and grows
// linearly with the count. BM_NamesInCodeOrder shows the least a list box
// can cost: the same names put in code-point order beforehand, added in one
// call; the places' lists sort by the user's locale instead. What the user
// waits for, the location editor opened on screen until it is painted, has
// its floor in the same plain list box on screen (BM_ShownListFloor).
#include "calendar/Projglob.h"
#include "locations/Location.h"
#include "locations/PlaceList.h"
#include "locations/records/LocationFile.h"
#include "platform/core/Dialogs.h"
#include "platform/core/RecordFile.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QLocale>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

namespace {

// Answers every box; a benchmark that meets one fails.
class CountingResponder : public BoxResponder {
public:
    BoxAnswer Box(const BoxRequest&) override {
        ++boxes;
        return {};
    }
    int boxes = 0;
};

CountingResponder responder;

// Names as a world list holds them: a town of two to four syllables, some
// capitalised and some not, some with a letter of Western Europe, then its
// country. The same seed gives the same names.
AnsiString PlaceName(std::uint32_t& seed) {
    static const char* const syllables[] = {
        "ka", "ra",  "chi", "lo",  "ber", "lin", "ma",    "dras",  "sa",  "na",    "to",   "kyo",
        "mu", "bai", "ha",  "ifa", "za",  "gre", "b\xF6", "\xE5l", "es",  "und",   "\xE9", "vo",
        "ri", "ga",  "pe",  "sha", "wa",  "r",   "den",   "burg",  "ton", "ville", "ford", "ham"};
    static const char* const countries[] = {", USA",    ", Pakistan", ", India", ", Germany",
                                            ", Norway", ", France",   ", Egypt", ", Brazil"};
    const auto next = [&seed](std::uint32_t n) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % n;
    };
    AnsiString name;
    const std::uint32_t parts = 2 + next(3);
    for (std::uint32_t i = 0; i < parts; ++i)
        name += syllables[next(std::size(syllables))];
    if (next(4) != 0)
        name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name + countries[next(std::size(countries))];
}

// A location file of `count` places; the names, decoded, for the floor.
QStringList WritePlaces(int count) {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(count) * LocationRecordSize);
    QStringList names;
    names.reserve(count);
    std::uint32_t seed = 29;
    for (int i = 0; i < count; ++i) {
        TLocationRecord rec;
        SetLocationName(rec, PlaceName(seed));
        rec.longitude = static_cast<float>(i % 360 - 180);
        rec.latitude = static_cast<float>(i % 180 - 90);
        const LocationRecordBytes packed = PackLocationRecord(rec);
        bytes.append(packed.begin(), packed.end());
        names << ToQString(LocationName(rec));
    }
    WriteWholeFile(LocationFileName, bytes);
    return names;
}

void Finish(benchmark::State& state, int filled) {
    if (responder.boxes != 0)
        state.SkipWithError("a box was shown");
    if (filled != state.range(0))
        state.SkipWithError("the list does not hold every place");
    state.SetComplexityN(state.range(0));
}

void BM_PlaceListBox(benchmark::State& state) {
    WritePlaces(static_cast<int>(state.range(0)));
    QListWidget widget;
    ListBoxPlaces places(&widget);
    for (auto _ : state)
        FillPlaceList(places);
    Finish(state, widget.count());
}

void BM_PlaceComboBox(benchmark::State& state) {
    WritePlaces(static_cast<int>(state.range(0)));
    QComboBox widget;
    ComboPlaces places(&widget);
    for (auto _ : state)
        FillPlaceList(places);
    Finish(state, widget.count());
}

void BM_LocationEditorOpens(benchmark::State& state) {
    WritePlaces(static_cast<int>(state.range(0)));
    TfrmLocation form;
    form.show();
    for (auto _ : state) {
        form.FormActivate();
        QApplication::processEvents();
    }
    Finish(state, form.findChild<QListWidget*>("lstMain")->count());
}

void BM_ShownListFloor(benchmark::State& state) {
    const QStringList names = WritePlaces(static_cast<int>(state.range(0)));
    QListWidget widget;
    widget.show();
    for (auto _ : state) {
        widget.clear();
        widget.addItems(names);
        widget.sortItems();
        QApplication::processEvents();
    }
    Finish(state, widget.count());
}

void BM_SortedListFloor(benchmark::State& state) {
    const QStringList names = WritePlaces(static_cast<int>(state.range(0)));
    QListWidget widget;
    for (auto _ : state) {
        widget.clear();
        widget.addItems(names);
        widget.sortItems();
    }
    Finish(state, widget.count());
}

void BM_NamesInCodeOrder(benchmark::State& state) {
    const QStringList names = WritePlaces(static_cast<int>(state.range(0)));
    QListWidget widget;
    for (auto _ : state) {
        QStringList sorted = names;
        sorted.sort();
        widget.clear();
        widget.addItems(sorted);
    }
    Finish(state, widget.count());
}

BENCHMARK(BM_SortedListFloor)
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

BENCHMARK(BM_NamesInCodeOrder)
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

BENCHMARK(BM_PlaceListBox)
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

BENCHMARK(BM_LocationEditorOpens)
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

BENCHMARK(BM_ShownListFloor)
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

BENCHMARK(BM_PlaceComboBox)
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QApplication app(argc, argv);
    QTemporaryDir workDir;
    QDir::setCurrent(workDir.path());
    ListItemPadding = AnsiString(ListItemPaddingLength, ' ');
    Dialogs::SetResponder(&responder);
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    Dialogs::ResetResponder();
    return 0;
}
