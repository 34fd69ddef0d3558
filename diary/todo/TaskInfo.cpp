/*
 * Task detail dialog. Execute copies a task record into the form and shows it modally. On OK it
 * writes the edited fields back into the same record, then saves, keeps or removes the task's note
 * file. It returns 1 for OK and 0 otherwise. The due-date button opens a date picker that starts
 * from the date typed in the box.
 */
#include "diary/todo/TaskInfo.h"

#include "ui_TaskInfo.h"

#include "calendar/widgets/PickDate.h"
#include "diary/todo/records/TaskFile.h"
#include "platform/core/RecordFile.h"
#include "platform/widgets/FieldEdit.h"
#include "platform/widgets/FormResource.h"
#include "platform/widgets/Handlers.h"
#include "resources/Bitmaps.h"

#include <QTextDocument>

#include <filesystem>
#include <system_error>

TfrmTask* frmTask = nullptr;

TfrmTask::TfrmTask(QWidget* owner) : TForm(owner), ui(new Ui::TfrmTask) {
    ui->setupUi(this);
    ApplyFormResource(this);
    ui->btnOpenDueDate->setIcon(LoadIcon("CALENDAR_BUTTON"));
    LimitToRecordField(ui->txtTask, TaskTextSize);
    CentreOnScreen(this);
    ConnectModalButton(ui->btnOk, mrOk);
    ConnectModalButton(ui->btnCancel, mrCancel);
    OnEvent(ui->btnOpenDueDate, &QToolButton::clicked, this, &TfrmTask::btnOpenDueDateClick);
}

TfrmTask::~TfrmTask() = default;

int TfrmTask::Execute(TTaskRecord* task) {
    const AnsiString noteFile = TaskNoteFileName(task->index);
    ShowFieldText(ui->txtTask, task->text);
    const QString dueText = ToQString(task->dueDate.Format(0));
    ui->txtDueDate->setText(dueText);
    // Priority 1 shows as low and 2 as normal; any other stored value shows as high and comes back
    // as 3 on OK.
    if (task->priority == 1)
        ui->rdbLow->setChecked(true);
    else if (task->priority == 2)
        ui->rdbNormal->setChecked(true);
    else
        ui->rdbHigh->setChecked(true);
    ui->chkCompleted->setChecked(task->completed != 0);
    // The delete box starts unticked on every call, so a task is deleted only when the user ticks
    // it in this showing.
    ui->chkDeleted->setChecked(false);
    if (FileExists(noteFile))
        ui->txtMemo->SetLines(LoadTaskNote(noteFile));
    else
        ui->txtMemo->clear();
    // A snapshot of the memo as loaded, compared after OK to decide whether the note needs saving.
    const std::vector<AnsiString> note = ui->txtMemo->Lines();

    if (ShowModal() != mrOk)
        return 0;
    task->text = FromQString(ui->txtTask->text());
    // A due date left as shown stays as stored, a damaged one included:
    // its text would not read back as the same date.
    if (ui->txtDueDate->text() != dueText)
        task->dueDate.Set(FromQString(ui->txtDueDate->text()));
    task->priority = ui->rdbLow->isChecked() ? 1 : ui->rdbNormal->isChecked() ? 2 : 3;
    task->completed = ui->chkCompleted->isChecked() ? 1 : 0;
    task->deleted = ui->chkDeleted->isChecked() ? 1 : 0;
    if (task->deleted == 0) {
        // An empty memo leaves a note saved earlier as it is, and so does a
        // note the user did not change: its file stays byte for byte.
        const std::vector<AnsiString> lines = ui->txtMemo->Lines();
        if (!ui->txtMemo->document()->isEmpty() && lines != note)
            SaveTaskNote(noteFile, lines);
    } else if (FileExists(noteFile)) {
        // The error code keeps a failed removal from throwing; the record is still returned as
        // deleted.
        std::error_code ec;
        std::filesystem::remove(noteFile, ec);
    }
    return 1;
}

void TfrmTask::btnOpenDueDateClick() {
    TMisri start;
    const AnsiString text = FromQString(ui->txtDueDate->text());
    // An empty box leaves the picker starting from a default-constructed date.
    if (!text.empty())
        start.Set(text);
    const TMisri picked = PickDateBelow(ui->btnOpenDueDate, start);
    ui->txtDueDate->setText(ToQString(picked.Format(0)));
}
