// The diary's panes over large files of its own, each timed from the
// user's action to the list painted on screen (offscreen). Goals, each for
// 100,000 records and growing linearly with the count: the to-do pane filled
// with the tasks of the shown day and the outstanding-tasks dialog shown with
// overdue tasks under 300 ms each; the contacts pane entered under 300 ms; a
// calendar month shown with its birthdays under 100 ms, also when every
// contact's birthday falls in it; the diary resident under 120 MB with the
// contact list loaded (counter rss_MB). Each reports the mean of its passes
// and, as worst_ms, the slowest.
#include "diary/MainForm.h"
#include "diary/calendar/CalendarPane.h"
#include "diary/calendar/records/EventFile.h"
#include "diary/contacts/records/ContactFile.h"
#include "diary/todo/Tasks.h"
#include "diary/todo/ToDoPane.h"
#include "diary/todo/records/TaskFile.h"
#include "platform/core/Clock.h"
#include "platform/core/Dialogs.h"
#include "platform/core/RecordFile.h"
#include "platform/widgets/Forms.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTextStream>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

namespace {

// Sees whether a widget has been painted.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget* widget) : widget_(widget) { widget_->installEventFilter(this); }
    ~PaintWatch() override { widget_->removeEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
    bool painted = false;

private:
    QWidget* widget_;
};

// Runs the event loop until `widget` is painted; false when it is not within
// a few seconds.
bool UntilPainted(QWidget* widget) {
    const PaintWatch watch(widget);
    QElapsedTimer waited;
    waited.start();
    while (!watch.painted && waited.elapsed() < 5000)
        QApplication::processEvents();
    return watch.painted;
}

// Lets the event loop finish what the showing of a window left for it.
void Settle() {
    for (int turn = 0; turn < 10; ++turn)
        QApplication::processEvents();
}

// The list a benchmark waits for: the cells area of a grid or list.
QWidget* ListArea(const QObject* form, const char* name) {
    return form->findChild<QAbstractScrollArea*>(name)->viewport();
}

// Shows each modal form as the user would see it, until the list it names
// is painted, and closes it; a benchmark that meets a box fails.
class PaintingResponder : public DialogResponder {
public:
    BoxAnswer Box(const BoxRequest&) override {
        ++boxes;
        return {};
    }
    int Modal(TForm& form) override {
        form.show();
        painted = UntilPainted(ListArea(&form, list));
        return mrCancel;
    }
    int boxes = 0;
    const char* list = "";
    bool painted = false;
};

PaintingResponder responder;

// Times each pass on its own; a pass returns whether the window got painted.
// The benchmark's time is the mean of the passes, worst_ms the slowest.
template <class Pass> void TimePasses(benchmark::State& state, Pass pass) {
    double worst = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const bool painted = pass();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        worst = std::max(worst, took.count());
        if (!painted) {
            state.SkipWithError("the list was not painted");
            break;
        }
    }
    state.counters["worst_ms"] = worst * 1e3;
}

// The fixed day of every benchmark: 2 Rajjab 1448.
const TMisri kToday = TMisri::Raw(2, 7, 1448);

void WriteTasks(int count, const TMisri& taskDate, const TMisri& dueDate) {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(count) * TaskRecordSize);
    for (int i = 0; i < count; ++i) {
        TTaskRecord r;
        r.index = i;
        r.text = "Task number " + std::to_string(i) + " of a long list";
        r.dueDate = dueDate;
        r.taskDate = taskDate;
        const TaskRecordBytes packed = PackTaskRecord(r);
        bytes.append(packed.begin(), packed.end());
    }
    WriteWholeFile(TaskFileName, bytes);
}

// Contacts with full addresses, each with a birthday: spread over the year,
// or with `sameMonth` all in the month of kToday.
void WriteContacts(int count, bool sameMonth) {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(count) * ContactRecordSize);
    for (int i = 0; i < count; ++i) {
        TContactRecord r;
        r.title = "Dr.";
        r.firstName = "Firstname" + std::to_string(i);
        r.lastName = "Lastname" + std::to_string(i);
        r.address1 = "12 Crescent Road";
        r.address2 = "Apartment " + std::to_string(i % 100);
        r.city = "Springfield";
        r.state = "Illinois";
        r.zip = "62704";
        r.country = "USA";
        r.homePhone = "555-0147";
        r.email = "person" + std::to_string(i) + "@example.org";
        r.web = "www.example.org/~person" + std::to_string(i);
        r.birth = TMisri::Raw(1 + i % 29, sameMonth ? kToday.Month() : 1 + i % 12, 1418);
        r.anniversary = NoContactDate();
        r.number = static_cast<std::int16_t>(i + 1);
        const ContactRecordBytes packed = PackContactRecord(r);
        bytes.append(packed.begin(), packed.end());
    }
    WriteWholeFile(ContactFileName, bytes);
}

// The Hijri event file with an event on every day of the year.
void WriteHijriEvents() {
    std::string bytes;
    for (int key = 0; key <= HijriEventKey(12, 30); ++key) {
        TEventRecord r;
        r.key = static_cast<std::int16_t>(key);
        r.text1 = "Event of day " + std::to_string(key);
        const EventRecordBytes packed = PackEventRecord(r);
        bytes.append(packed.begin(), packed.end());
    }
    WriteWholeFile(HijriEventFileName, bytes);
}

long ResidentMegabytes() {
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    QTextStream in(&status);
    for (QString line = in.readLine(); !line.isNull(); line = in.readLine())
        if (line.startsWith("VmRSS:"))
            return line.section(' ', 1, -1, QString::SectionSkipEmpty).section(' ', 0, 0).toLong() /
                   1024;
    return -1;
}

void Check(benchmark::State& state) {
    if (responder.boxes != 0)
        state.SkipWithError("a box was shown");
}

void BM_ToDoPaneDay(benchmark::State& state) {
    WriteTasks(static_cast<int>(state.range(0)), kToday, kToday.AddDays(3));
    // On screen, as the user has it.
    TfrmMain form;
    form.show();
    form.ShowPane(2);
    QWidget* list = ListArea(&form, "grdToDo");
    UntilPainted(list);
    Settle();
    TimePasses(state, [&] {
        form.ToDoPane()->ShowToDoDay(kToday);
        return UntilPainted(list);
    });
    state.SetComplexityN(state.range(0));
    Check(state);
}
BENCHMARK(BM_ToDoPaneDay)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Complexity(benchmark::oN);

// The list as the start-up shows it: read, shown as a dialog, painted.
void BM_OutstandingTasks(benchmark::State& state) {
    WriteTasks(static_cast<int>(state.range(0)), kToday, kToday.SubtractDays(40));
    TfrmTasks form;
    responder.list = "grdMain";
    TimePasses(state, [&] {
        responder.painted = false;
        return form.Execute() == 1 && responder.painted;
    });
    state.SetComplexityN(state.range(0));
    Check(state);
}
BENCHMARK(BM_OutstandingTasks)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Complexity(benchmark::oN);

void BM_ContactsPane(benchmark::State& state) {
    WriteContacts(static_cast<int>(state.range(0)), false);
    // On screen, the pane entered again while it shows.
    TfrmMain form;
    form.show();
    Settle();
    QWidget* list = ListArea(&form, "lstContact");
    TimePasses(state, [&] {
        form.ShowPane(3);
        return UntilPainted(list);
    });
    state.counters["rss_MB"] = static_cast<double>(ResidentMegabytes());
    state.SetComplexityN(state.range(0));
    Check(state);
}
BENCHMARK(BM_ContactsPane)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Complexity(benchmark::oN);

// The month shown with its events and birthdays: a twelfth of the contacts
// have their birthday in it, or all of them.
void BM_MonthBirthdays(benchmark::State& state, bool allInTheMonth) {
    WriteContacts(static_cast<int>(state.range(0)), allInTheMonth);
    WriteHijriEvents();
    TfrmMain form;
    form.show();
    form.ShowPane(0);
    QWidget* list = ListArea(&form, "grdBirth");
    UntilPainted(list);
    Settle();
    TimePasses(state, [&] {
        form.CalendarPane()->ShowHijriMonth(kToday);
        return UntilPainted(list);
    });
    state.SetComplexityN(state.range(0));
    Check(state);
}
BENCHMARK_CAPTURE(BM_MonthBirthdays, twelfth, false)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Complexity(benchmark::oN);
BENCHMARK_CAPTURE(BM_MonthBirthdays, all, true)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Complexity(benchmark::oN);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QApplication app(argc, argv);
    QTemporaryDir workDir;
    QDir::setCurrent(workDir.path());
    Dialogs::SetResponder(&responder);
    Clock::SetFixed(QDateTime(QDate(2026, 12, 10), QTime(12, 0)));
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    Dialogs::ResetResponder();
    return 0;
}
