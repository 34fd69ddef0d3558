/*
 * Edits one ScheduleEntry in a modal form. EditEntry rebuilds the lists and fills the controls,
 * either with defaults or from a copy of the entry kept in workingEntry, then shows the form. Each
 * list item carries a hidden one-letter code. The time code "C" switches to a custom time, where
 * cmbFrom gives the base letter and txtDelta with cmbBeforeAfter give the signed minutes.
 * Frequency codes stand for the fixed Hijri period pairs, or, for "C", two typed dates in the
 * placeholder year. btnOkClick validates the fields, writes them into workingEntry through
 * ControlsToEntry and sets mrOk; only then does EditEntry copy the result into the caller's entry.
 */
#include "vidur/SetWaqt.h"

#include "ui_SetWaqt.h"

#include "calendar/Misri.h"
#include "calendar/Projglob.h"
#include "calendar/widgets/FormHelpers.h"
#include "calendar/widgets/KeyedList.h"
#include "calendar/widgets/PickDate.h"
#include "platform/core/RecordFile.h"
#include "platform/widgets/FieldEdit.h"
#include "platform/widgets/FormResource.h"
#include "platform/widgets/Handlers.h"
#include "resources/Bitmaps.h"
#include "vidur/PathHelpers.h"

#include <QAbstractItemView>
#include <QEvent>

namespace {

// One list item: the label shown, the code SelectedCode returns, and the generalMode values whose
// lists include it; Asr and Isha, for instance, are left out in mode 0.
struct CodedItem {
    const char* label;
    const char* code;
    bool general;    // present in generalMode 1
    bool community;  // present in generalMode 0
};

// The base times, in list order; the custom item closes the time list only.
constexpr CodedItem kBaseTimes[] = {
    {"Midnight", "M", true, true}, {"Sehri  ", "H", true, true}, {"Fajr   ", "F", true, true},
    {"Sunrise", "R", true, true},  {"Zohar  ", "Z", true, true}, {"Asr    ", "A", true, false},
    {"Maghrib", "S", true, true},  {"Isha", "I", true, false},
};
// The codes E, R, J and M match the period constant pairs in ControlsToEntry and EntryToControls.
// Rajab and Ashara appear only when generalMode is not 1.
constexpr CodedItem kFrequencies[] = {
    {"Every Day      ", "E", true, true},  {"Only in Ramadan", "R", true, true},
    {"Only in Rajab  ", "J", false, true}, {"Only in Ashara ", "M", false, true},
    {"Custom...      ", "C", true, true},
};

// The first help line shared by every control that takes part in choosing the time.
constexpr const char* kTimeHelp = "Select a time. You can select 'Custom' to specify a user "
                                  "defined time. Custom time must be relative to a predefined "
                                  "time in minutes.";
constexpr const char* kPanelHelp = "Click a control to display help.";

// Only the label is ever shown; the code stays out of sight.
void AddCodedItem(QComboBox* combo, const AnsiString& label, const AnsiString& code) {
    // Inserting at Count() appends, so the items keep the order of the tables.
    KeyedComboBox items(combo);
    items.Insert(items.Count(), KeyedItemText(label, code));
}

// Mode 1 reads the general flag; every other mode value reads the community flag.
bool Present(const CodedItem& item) {
    return generalMode == 1 ? item.general : item.community;
}

// A day and month typed as "17 Ramadan", taken in the placeholder year.
TMisri PeriodDate(const AnsiString& text) {
    // "17 Ramadan" becomes "17 Ramadan, 1418", so every typed period date falls in the same leap
    // year.
    TMisri date;
    date.Set(text + ", " + IntToStr(PeriodYear));
    return date;
}

// Why a chosen file's path cannot be stored in the schedule's path field,
// and what to do; "" when it can. Only the stored text is narrowed to the
// code page.
AnsiString UnstorablePathReason(const QString& path) {
    // Letters are checked first, so a path that is both too long and holds such letters is
    // reported for its letters.
    const AnsiString letters = UnstorableLetters(path);
    if (!letters.empty())
        return "holds letters that the schedule file cannot store, as it keeps its paths in the "
               "Western European (Windows-1252) character set: " +
               letters +
               ". Choose another file, or give this one and its folders names without these "
               "letters.";
    // The limit of 255 leaves room for the NUL in the 256-byte field. Here QString::size counts
    // UTF-16 units, so a 256-unit path is refused.
    if (path.size() > SchedulePathSize - 1)
        return "is longer than the " + IntToStr(SchedulePathSize - 1) +
               " characters that the schedule file can store. Choose another file, or copy "
               "this one into the program's folder and type its name only.";
    return "";
}

}  // namespace

// The order matters: setupUi creates the controls that every later line uses, and the text fields
// are limited to the record's field sizes.
TfrmSchedule::TfrmSchedule(QWidget* owner) : TForm(owner), ui(new Ui::TfrmSchedule) {
    ui->setupUi(this);
    ApplyFormResource(this);
    CentreOnScreen(this);
    LimitToRecordField(ui->txtName, ScheduleNameSize);
    LimitToRecordField(ui->txtPath, SchedulePathSize);
    // The narrow lists keep their whole words beside the arrow.
    for (QComboBox* combo : {ui->cmbTime, ui->cmbBeforeAfter, ui->cmbFrom, ui->cmbFrequency})
        combo->setStyleSheet("QComboBox { padding-left: 2px; padding-right: 0px; }");
    ui->btnFrom->setIcon(LoadIcon("CALENDAR_BUTTON"));
    ui->btnTo->setIcon(LoadIcon("CALENDAR_BUTTON"));

    // The lists' OnClick is the user's choice of an item, never a selection
    // made by the program.
    OnEvent(ui->cmbTime, &QComboBox::activated, this, &TfrmSchedule::cmbTimeClick);
    OnEvent(ui->cmbFrequency, &QComboBox::activated, this, &TfrmSchedule::cmbFrequencyClick);
    OnEvent(ui->cmbFrom, &QComboBox::activated, this, &TfrmSchedule::cmbFromClick);
    OnEvent(ui->btnBrowse, &QPushButton::clicked, this, &TfrmSchedule::btnBrowseClick);
    OnEvent(ui->btnFrom, &QToolButton::clicked, this, &TfrmSchedule::btnFromClick);
    OnEvent(ui->btnTo, &QToolButton::clicked, this, &TfrmSchedule::btnToClick);
    OnEvent(ui->chkEnabled, &QCheckBox::toggled, this, &TfrmSchedule::chkEnabledClick);
    OnEvent(ui->btnOk, &QPushButton::clicked, this, &TfrmSchedule::btnOkClick);
    // Cancel ends ShowModal with mrCancel, so EditEntry returns false and leaves the entry
    // untouched.
    ConnectModalButton(ui->btnCancel, mrCancel);

    // Entering a control shows its help; so does a click on the panel.
    OnEnter(ui->txtName, this, &TfrmSchedule::txtNameEnter);
    OnEnter(ui->cmbTime, this, &TfrmSchedule::cmbTimeEnter);
    OnEnter(ui->txtDelta, this, &TfrmSchedule::txtDeltaEnter);
    OnEnter(ui->cmbBeforeAfter, this, &TfrmSchedule::cmbBeforeAfterEnter);
    OnEnter(ui->cmbFrom, this, &TfrmSchedule::cmbFromEnter);
    OnEnter(ui->txtPath, this, &TfrmSchedule::txtPathEnter);
    OnEnter(ui->cmbFrequency, this, &TfrmSchedule::cmbFrequencyEnter);
    OnEnter(ui->btnBrowse, this, &TfrmSchedule::btnBrowseEnter);
    // Panel3 gets no click signal of its own; eventFilter watches its mouse presses instead.
    ui->Panel3->installEventFilter(this);
}

TfrmSchedule::~TfrmSchedule() = default;

// The press is never consumed, because every event goes on to TForm::eventFilter. RunGuarded wraps
// the handler.
bool TfrmSchedule::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress && watched == ui->Panel3)
        RunGuarded([this] { Panel3Click(); });
    return TForm::eventFilter(watched, event);
}

// The caller's entry is overwritten only when the form closes with mrOk. A new entry gets its key
// at that point, so cancelling uses up no key.
bool TfrmSchedule::EditEntry(ScheduleEntry* entry, bool isNew) {
    FillLists();
    if (isNew) {
        ui->txtName->setText("");
        ui->txtPath->setText("");
        ui->txtDelta->setText("15");
        // A new entry starts as a custom time of 15 minutes before the third base time, which is
        // Fajr in both modes. Its frequency is Every Day, and its dates are the first and last day
        // of the current Hijri month.
        SelectItemByCode("C", ui->cmbTime);
        ui->cmbFrom->setCurrentIndex(2);
        ui->cmbBeforeAfter->setCurrentIndex(0);
        ui->cmbFrequency->setCurrentIndex(0);
        const TMisri today("today");
        ui->txtFromDate->setText(ToQString(today.FirstOfMonth().Format(2)));
        ui->txtToDate->setText(ToQString(today.LastOfMonth().Format(2)));
        // The argument means disable: the date controls stay inactive until the Custom frequency
        // is chosen.
        EnablePeriodControls(true);
    } else {
        workingEntry = *entry;
        EntryToControls();
    }
    ShowHelp({kPanelHelp});

    // ShowModal returns once btnOkClick sets mrOk or Cancel is pressed.
    if (ShowModal() != mrOk)
        return false;
    if (isNew)
        workingEntry.key = NextScheduleKey();
    *entry = workingEntry;
    return true;
}

// The lists are rebuilt on every call, so each reflects generalMode at the moment the form opens.
// The custom item goes into cmbTime only, so cmbFrom can never yield "C".
void TfrmSchedule::FillLists() {
    ui->cmbTime->clear();
    ui->cmbFrom->clear();
    ui->cmbFrequency->clear();
    for (const CodedItem& item : kBaseTimes)
        if (Present(item)) {
            AddCodedItem(ui->cmbTime, item.label, item.code);
            AddCodedItem(ui->cmbFrom, item.label, item.code);
        }
    AddCodedItem(ui->cmbTime, generalMode == 1 ? "Custom... " : "Custom...", "C");
    for (const CodedItem& item : kFrequencies)
        if (Present(item))
            AddCodedItem(ui->cmbFrequency, item.label, item.code);
    ui->cmbBeforeAfter->clear();
    ui->cmbBeforeAfter->addItem("Before");
    ui->cmbBeforeAfter->addItem("After");
    // A fresh list has nothing selected until the program or the user says.
    // Its drop-down shows every label whole, however narrow the box.
    for (QComboBox* combo : {ui->cmbTime, ui->cmbFrom, ui->cmbFrequency, ui->cmbBeforeAfter}) {
        // With index -1, SelectedCode returns "". btnOkClick and ControlsToEntry rely on this to
        // detect that nothing was chosen.
        combo->setCurrentIndex(-1);
        QAbstractItemView* list = combo->view();
        // Each drop-down is at least as wide as its widest label plus the frame on both sides.
        list->setMinimumWidth(list->sizeHintForColumn(0) + 2 * list->frameWidth());
    }
}

// Returns the hidden code of the current item, not its label.
AnsiString TfrmSchedule::SelectedCode(const QComboBox* combo) const {
    const int i = combo->currentIndex();
    if (i < 0)
        return "";
    return ListItemKey(KeyedItem(combo, i));
}

// A linear search that returns the first item with the code, or -1.
int TfrmSchedule::FindItemByCode(const AnsiString& code, QComboBox* combo) const {
    const KeyedComboBox items(combo);
    for (int i = 0; i < items.Count(); ++i)
        if (items.Key(i) == code)
            return i;
    return -1;
}

// An unknown code shows the box and falls back to the first item of whichever list is passed.
void TfrmSchedule::SelectItemByCode(const AnsiString& code, QComboBox* combo) {
    int i = FindItemByCode(code, combo);
    if (i == -1) {
        ShowErrorBox("Invalid index specified. Will set to midnight");
        i = 0;
    }
    combo->setCurrentIndex(i);
}

// True disables the six from/to date controls, and false enables them.
void TfrmSchedule::EnablePeriodControls(bool disable) {
    for (QWidget* w : {static_cast<QWidget*>(ui->txtFromDate), static_cast<QWidget*>(ui->lblFrom),
                       static_cast<QWidget*>(ui->btnFrom), static_cast<QWidget*>(ui->txtToDate),
                       static_cast<QWidget*>(ui->lblTo), static_cast<QWidget*>(ui->btnTo)})
        w->setEnabled(!disable);
}

// True disables the four controls of a custom time.
void TfrmSchedule::EnableCustomTimeControls(bool disable) {
    for (QWidget* w :
         {static_cast<QWidget*>(ui->txtDelta), static_cast<QWidget*>(ui->lblMinutes),
          static_cast<QWidget*>(ui->cmbBeforeAfter), static_cast<QWidget*>(ui->cmbFrom)})
        w->setEnabled(!disable);
}

// A nonzero delta is shown as a custom time. For example, 'F' with -15 becomes Custom, Fajr, "15"
// and Before (index 0).
void TfrmSchedule::EntryToControls() {
    const ScheduleEntry& e = workingEntry;
    ui->txtName->setText(ToQString(RecordBytes::FieldText(e.name)));
    const AnsiString code(1, e.timeCode);
    if (e.deltaMinutes != 0) {
        SelectItemByCode("C", ui->cmbTime);
        SelectItemByCode(code, ui->cmbFrom);
        // The magnitude is computed in long long, so negating INT32_MIN cannot overflow.
        const long long magnitude = e.deltaMinutes < 0 ? -static_cast<long long>(e.deltaMinutes)
                                                       : static_cast<long long>(e.deltaMinutes);
        ui->txtDelta->setText(ToQString(IntToStr(magnitude)));
        ui->cmbBeforeAfter->setCurrentIndex(e.deltaMinutes < 0 ? 0 : 1);
    } else {
        SelectItemByCode(code, ui->cmbTime);
        EnableCustomTimeControls(true);
    }
    ui->txtPath->setText(ToQString(RecordBytes::FieldText(e.filePath)));

    // A fixed period is recognized only by an exact start and end pair.
    const auto period = [&](int start, int end) {
        return e.periodStart == start && e.periodEnd == end;
    };
    // Every Day is tested before Ashara; the two share a start but not an end. In mode 1, a 1 to
    // 10 pair has no Ashara item, so it is shown as a custom period with its dates.
    if (period(PeriodEveryDayStart, PeriodEveryDayEnd)) {
        SelectItemByCode("E", ui->cmbFrequency);
    } else if (period(PeriodRamadanStart, PeriodRamadanEnd)) {
        SelectItemByCode("R", ui->cmbFrequency);
    } else if (period(PeriodAsharaStart, PeriodAsharaEnd) && generalMode == 0) {
        SelectItemByCode("M", ui->cmbFrequency);
    } else if (period(PeriodRajabStart, PeriodRajabEnd) && generalMode == 0) {
        SelectItemByCode("J", ui->cmbFrequency);
    } else {
        SelectItemByCode("C", ui->cmbFrequency);
        // In the placeholder year, so that the dates read back as the same
        // days, day 355 included.
        ui->txtFromDate->setText(ToQString(PeriodDay(e.periodStart).Format(2)));
        ui->txtToDate->setText(ToQString(PeriodDay(e.periodEnd).Format(2)));
        EnablePeriodControls(false);
        ui->chkEnabled->setChecked(e.enabled != 0);
        ShowEnabledState();
        // The custom branch returns early, after enabling the date controls that every other
        // branch disables.
        return;
    }
    EnablePeriodControls(true);
    ui->chkEnabled->setChecked(e.enabled != 0);
    ShowEnabledState();
}

// Converts the controls back into the entry. For example, Custom with Fajr, "15" and Before gives
// 'F' and -15. A custom time of 0 minutes is stored as the plain base time and reopens as that
// time.
void TfrmSchedule::ControlsToEntry() {
    ScheduleEntry& e = workingEntry;
    e.SetName(FromQString(ui->txtName->text()));
    if (SelectedCode(ui->cmbTime) == "C") {
        const AnsiString from = SelectedCode(ui->cmbFrom);
        // When no base time is selected, the code falls back to 'M'.
        e.timeCode = from.empty() ? 'M' : from[0];
        const int n = DecimalOr(FromTypedNumber(ui->txtDelta->text()), 0);
        e.deltaMinutes = ui->cmbBeforeAfter->currentIndex() == 0 ? -n : n;
    } else {
        const AnsiString time = SelectedCode(ui->cmbTime);
        e.timeCode = time.empty() ? 'M' : time[0];
        e.deltaMinutes = 0;
    }
    e.SetFilePath(FromQString(ui->txtPath->text()));

    const AnsiString frequency = SelectedCode(ui->cmbFrequency);
    if (frequency == "C") {
        // A custom period stores the day numbers of the typed dates within the placeholder year.
        e.periodStart = PeriodDate(FromQString(ui->txtFromDate->text())).DayOfYear();
        e.periodEnd = PeriodDate(FromQString(ui->txtToDate->text())).DayOfYear();
    } else if (frequency == "E") {
        e.periodStart = PeriodEveryDayStart;
        e.periodEnd = PeriodEveryDayEnd;
    } else if (frequency == "M") {
        e.periodStart = PeriodAsharaStart;
        e.periodEnd = PeriodAsharaEnd;
    } else if (frequency == "J") {
        e.periodStart = PeriodRajabStart;
        e.periodEnd = PeriodRajabEnd;
    } else if (frequency == "R") {
        e.periodStart = PeriodRamadanStart;
        e.periodEnd = PeriodRamadanEnd;
    } else {
        // This is reached when no frequency is selected, or the code is unknown; the entry then
        // plays every day.
        ShowMessageBox("Error assigning dates. Will set to every day");
        e.periodStart = PeriodEveryDayStart;
        e.periodEnd = PeriodEveryDayEnd;
    }
    e.enabled = ui->chkEnabled->isChecked() ? 1 : 0;
}

// A relative path is resolved against the current folder, which btnOkClick makes the program
// folder first. A non-WAV file whose extension has no associated program only gets a warning; the
// check still passes.
bool TfrmSchedule::CheckSoundFile() {
    const AnsiString path = FromQString(ui->txtPath->text());
    // A folder, or anything else that is no file, is no sound either.
    if (!IsFile(path)) {
        ShowErrorBox("The path you specified for the sound file is incorrect");
        return false;
    }
    const AnsiString ext = ExtensionOf(path);
    if (AnsiUpperCase(ext) != "WAV" && Trim(AssociatedProgram(ext)).empty())
        ShowMessageBox("The file extension \"" + ext +
                       "\" is not associated with any program. If this is are Real Audio file, "
                       "most likely the Real Audio player is not installed correctly.");
    return true;
}

// A blank date on either side passes. Otherwise "from" must not fall after "to" in the placeholder
// year, so a period that wraps from Zil-Haj into Moharram is refused. The dates are checked even
// when the frequency is not custom.
bool TfrmSchedule::PeriodIsValid() {
    const AnsiString from = FromQString(ui->txtFromDate->text());
    const AnsiString to = FromQString(ui->txtToDate->text());
    if (Trim(from).empty() || Trim(to).empty())
        return true;
    return !(PeriodDate(from) > PeriodDate(to));
}

void TfrmSchedule::ShowEnabledState() {
    ui->lblEnabled->setText(ui->chkEnabled->isChecked() ? "Yes" : "No");
}

// Choosing Custom enables the minute controls, and any other time disables them.
void TfrmSchedule::cmbTimeClick() {
    EnableCustomTimeControls(SelectedCode(ui->cmbTime) != "C");
}

void TfrmSchedule::cmbFrequencyClick() {
    EnablePeriodControls(SelectedCode(ui->cmbFrequency) != "C");
}

// Midnight cannot be preceded by minutes. Choosing Midnight while Before is set switches to After
// and suggests the complement, for example typed "15" gives 1440 - 15 = 1425. The typed minutes
// themselves stay unchanged.
void TfrmSchedule::cmbFromClick() {
    if (SelectedCode(ui->cmbFrom) != "M" || ui->cmbBeforeAfter->currentIndex() != 0)
        return;
    ui->cmbBeforeAfter->setCurrentIndex(1);
    const AnsiString typed = FromTypedNumber(ui->txtDelta->text());
    const int n = 1440 - DecimalOr(typed, 15);
    ShowMessageBox("You can only select a time after midnight. However if you want, you can "
                   "specify " +
                   IntToStr(n) + " minutes ((24 * 60) - " + typed +
                   ") after the midnight of the previous day.");
}

void TfrmSchedule::btnBrowseClick() {
    // The dialog opens where the sounds are kept.
    const QString path = Dialogs::OpenFile("Open", {"Wave File (*.wav)", "Real Audio (*.rm *.ram)"},
                                           ProgramFolder());
    // A cancelled dialog returns an empty path and leaves the field as it was.
    if (path.isEmpty())
        return;
    // A path that could not be stored is refused before it reaches txtPath.
    const AnsiString reason = UnstorablePathReason(path);
    if (!reason.empty()) {
        ShowErrorBox("The path of the file you chose " + reason);
        return;
    }
    ui->txtPath->setText(path);
}

// The edit must be a QLineEdit, because of the static_cast. The picker opens at today's date.
void TfrmSchedule::PickDateInto(QWidget* button, QWidget* edit) {
    const TMisri picked = PickDateBelow(button, TMisri("today"));
    static_cast<QLineEdit*>(edit)->setText(ToQString(picked.Format(2)));
}

void TfrmSchedule::btnFromClick() {
    PickDateInto(ui->btnFrom, ui->txtFromDate);
}

void TfrmSchedule::btnToClick() {
    PickDateInto(ui->btnTo, ui->txtToDate);
}

void TfrmSchedule::chkEnabledClick() {
    // Only unchecking while the form is visible asks for confirmation, so loading an entry before
    // ShowModal never prompts.
    if (!ui->chkEnabled->isChecked() && isVisible()) {
        if (AskYesNo("This will disable the event and nothing will happen at the scheduled "
                     "time. Do you wish to continue?") == 0) {
            // setChecked emits toggled again. That second call takes the checked path and updates
            // the label, so this call returns without doing so.
            ui->chkEnabled->setChecked(true);
            return;
        }
    }
    ShowEnabledState();
}

// Replaces the help text with the given lines, one paragraph each.
void TfrmSchedule::ShowHelp(std::initializer_list<const char*> lines) {
    ui->txtMessage->clear();
    for (const char* line : lines)
        ui->txtMessage->appendPlainText(line);
    // Read from the first line, whatever the appending scrolled to.
    ui->txtMessage->moveCursor(QTextCursor::Start);
    ui->txtMessage->ensureCursorVisible();
}

void TfrmSchedule::txtNameEnter() {
    ShowHelp({"Enter a name for this event. This is mandatory field and must be less than 50 "
              "characters."});
}

void TfrmSchedule::cmbTimeEnter() {
    ShowHelp({kTimeHelp});
}

void TfrmSchedule::txtDeltaEnter() {
    ShowHelp({kTimeHelp, "Specify the number of minutes relative to a predefined time"});
}

void TfrmSchedule::cmbBeforeAfterEnter() {
    ShowHelp({kTimeHelp, "Select either before or after"});
}

void TfrmSchedule::cmbFromEnter() {
    ShowHelp({kTimeHelp, "Select a predefined time. The difference you specified in number of "
                         "minutes will be with respect to this time"});
}

void TfrmSchedule::txtPathEnter() {
    ShowHelp({"Select a WAVE file that you like to play. Click the browse button to locate the "
              "file. You can also record a file in your own voice and have Miravel play it for "
              "you."});
}

void TfrmSchedule::cmbFrequencyEnter() {
    ShowHelp({"Select an appropriate value to specify when a period for which you wish to play "
              "this WAVE file. Select custom to specify a custom period. "});
}

void TfrmSchedule::btnBrowseEnter() {
    ShowHelp({"Click here to select a file."});
}

// Restores the general hint that EditEntry shows when the form opens.
void TfrmSchedule::Panel3Click() {
    ShowHelp({kPanelHelp});
}

// The checks run in order. The first failure shows its box and returns with the form still open,
// before ControlsToEntry has touched workingEntry.
void TfrmSchedule::btnOkClick() {
    // A relative sound path means a file in the program's folder.
    MakeProgramFolderCurrent();
    // Whitespace alone counts as a blank name or path.
    if (Trim(FromQString(ui->txtName->text())).empty()) {
        ShowErrorBox("Event name is mandatory, you cannot leave it blank");
        return;
    }
    if (Trim(FromQString(ui->txtPath->text())).empty()) {
        ShowErrorBox("File path is mandatory, you cannot leave it blank");
        return;
    }
    if (!CheckSoundFile())
        return;
    if (!PeriodIsValid()) {
        ShowErrorBox("'From' date (" + FromQString(ui->txtFromDate->text()) +
                     ") should be less than 'To' date (" + FromQString(ui->txtToDate->text()) +
                     "). Please correct the problem before saving the record");
        return;
    }
    // A custom time needs the base time its minutes are counted from.
    if (SelectedCode(ui->cmbTime) == "C" && ui->cmbFrom->currentIndex() < 0) {
        ShowErrorBox("Please select the time from which the minutes are counted.");
        return;
    }
    // Only when every check has passed is the entry written and the form closed with mrOk.
    ControlsToEntry();
    SetModalResult(mrOk);
}
