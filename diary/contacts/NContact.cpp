/*
 * Runs the modal contact editor, both for a new contact and for rewriting an existing one. Execute
 * empties or fills the boxes and shows the form. On OK it copies the boxes into a TContactRecord,
 * then appends it or writes it back over the same record number. Dates are typed or picked as day
 * and month only, and the year 1418 is added when a box is read. An OK with an empty first or last
 * name keeps the form open, and leaving a date box holding unreadable text brings the focus back
 * to it.
 */
#include "diary/contacts/NContact.h"

#include "ui_NContact.h"

#include "calendar/Misri.h"
#include "calendar/Projglob.h"
#include "calendar/widgets/PickDate.h"
#include "diary/contacts/records/ContactFile.h"
#include "platform/widgets/FieldEdit.h"
#include "platform/widgets/FormResource.h"
#include "platform/widgets/Handlers.h"
#include "resources/Bitmaps.h"

#include <QFocusEvent>

// Stays null until the editor is created elsewhere; the contacts pane checks it before each
// Execute.
TfrmNewContact* frmNewContact = nullptr;

namespace {

// A date box's text for a stored day and month; the "no date" value shows
// as an empty box.
QString DateBoxText(const TMisri& date) {
    return date == NoContactDate() ? QString() : ToQString(date.Format(2));
}

// A "d Month" box as a stored date: no text is "no date", any other text
// takes the placeholder year 1418.
TMisri DateOfBox(const QLineEdit* box) {
    const AnsiString text = FromQString(box->text());
    TMisri date;
    if (Trim(text).empty())
        date.SetDate(1, 1, 4000);
    else
        date.Set(text + ", 1418");
    return date;
}

AnsiString TextOf(const QLineEdit* box) {
    return FromQString(box->text());
}

// Only a move of the focus to another control of the form counts as leaving
// a box; the activation of another window (a message box, the date picker)
// does not.
bool LeavesForAnotherControl(Qt::FocusReason reason) {
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
           reason != Qt::MenuBarFocusReason;
}

}  // namespace

TfrmNewContact::TfrmNewContact(QWidget* owner) : TForm(owner), ui(new Ui::TfrmNewContact) {
    ui->setupUi(this);
    ApplyFormResource(this);
    ui->btnBirth->setIcon(LoadIcon("CALENDAR_BUTTON"));
    ui->btnAnniversary->setIcon(LoadIcon("CALENDAR_BUTTON"));

    // The title field holds 14 characters; the editor takes at most 9.
    LimitToRecordField(ui->cmbTitle, 10);
    LimitToRecordField(ui->txtFName, 25);
    LimitToRecordField(ui->txtLName, 25);
    LimitToRecordField(ui->txtAddress1, 25);
    LimitToRecordField(ui->txtAddress2, 25);
    LimitToRecordField(ui->txtCity, 20);
    LimitToRecordField(ui->txtState, 15);
    LimitToRecordField(ui->txtZip, 10);
    LimitToRecordField(ui->txtCountry, 15);
    LimitToRecordField(ui->txtPhone, 20);
    LimitToRecordField(ui->txtWPhone, 20);
    LimitToRecordField(ui->txtFax, 20);
    LimitToRecordField(ui->txtBeeper, 20);
    LimitToRecordField(ui->txtEMail, 70);
    LimitToRecordField(ui->txtWeb, 75);

    CentreOnScreen(this);

    ConnectModalButton(ui->btnOk, mrOk, this, &TfrmNewContact::btnOkClick);
    ConnectModalButton(ui->Button1, mrCancel);
    OnEvent(ui->btnBirth, &QToolButton::clicked, this, &TfrmNewContact::btnBirthClick);
    OnEvent(ui->btnAnniversary, &QToolButton::clicked, this, &TfrmNewContact::btnAnniversaryClick);
    ui->txtBirth->installEventFilter(this);
    ui->txtAnniversary->installEventFilter(this);
}

TfrmNewContact::~TfrmNewContact() = default;

// Checks a date box when the focus leaves it for another control, and still passes every event on
// to TForm, so the box loses its focus as usual. The error box that CheckDateBox opens takes the
// focus by activating a window, so that move is not taken as another exit.
bool TfrmNewContact::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut &&
        LeavesForAnotherControl(static_cast<QFocusEvent*>(event)->reason())) {
        if (watched == ui->txtBirth)
            RunGuarded([this] { txtBirthExit(); });
        else if (watched == ui->txtAnniversary)
            RunGuarded([this] { txtAnniversaryExit(); });
    }
    return TForm::eventFilter(watched, event);
}

// Returns 0 only on the edit path: when the file cannot be opened (Open shows its own box) or
// holds no whole record `number` (no box). Otherwise it returns 1, whether or not OK was pressed.
// A new contact is appended only after OK, so a cancelled form leaves the file untouched.
int TfrmNewContact::Execute(bool edit, int number) {
    if (!edit) {
        ClearFields();
        if (ShowModal() == mrOk) {
            TContactRecord record;
            FillRecord(record);
            AppendRecord(record);
        }
        return 1;
    }

    // The file stays open through the modal form, so the record is read and rewritten through one
    // handle.
    ContactFileEdit file;
    if (!file.Open())
        return 0;
    // A number with no whole record behind it has nothing to edit; writing
    // there would add a record of blank fields.
    std::optional<TContactRecord> record = file.Read(number);
    if (!record)
        return 0;
    ShowRecord(*record);
    if (ShowModal() == mrOk) {
        // FillRecord sets only the texts and dates, so the number and deleted values read from the
        // file are written back as they were.
        FillRecord(*record);
        if (!file.Write(number, *record))
            ShowErrorBox(ContactWriteFailure);
    }
    return 1;
}

void TfrmNewContact::ClearFields() {
    // Emptied as a record with empty texts would fill them, so that each box
    // is back at its typing limit.
    for (QLineEdit* edit : findChildren<QLineEdit*>())
        ShowFieldText(edit, AnsiString());
    for (QComboBox* combo : findChildren<QComboBox*>()) {
        combo->setCurrentIndex(-1);
        ShowFieldText(combo, AnsiString());
    }
}

void TfrmNewContact::ShowRecord(const TContactRecord& record) {
    ShowFieldText(ui->cmbTitle, record.title);
    ShowFieldText(ui->txtFName, record.firstName);
    ShowFieldText(ui->txtLName, record.lastName);
    ui->txtBirth->setText(DateBoxText(record.birth));
    ui->txtAnniversary->setText(DateBoxText(record.anniversary));
    ShowFieldText(ui->txtAddress1, record.address1);
    ShowFieldText(ui->txtAddress2, record.address2);
    ShowFieldText(ui->txtCity, record.city);
    ShowFieldText(ui->txtState, record.state);
    ShowFieldText(ui->txtZip, record.zip);
    ShowFieldText(ui->txtCountry, record.country);
    ShowFieldText(ui->txtPhone, record.homePhone);
    ShowFieldText(ui->txtWPhone, record.workPhone);
    ShowFieldText(ui->txtFax, record.fax);
    ShowFieldText(ui->txtBeeper, record.beeper);
    ShowFieldText(ui->txtEMail, record.email);
    ShowFieldText(ui->txtWeb, record.web);
}

// Takes the box texts as they stand, blanks included; number and deleted are left to the caller,
// and AppendContact sets them for a new record.
void TfrmNewContact::FillRecord(TContactRecord& record) {
    record.title = FromQString(ui->cmbTitle->currentText());
    record.firstName = TextOf(ui->txtFName);
    record.lastName = TextOf(ui->txtLName);
    record.address1 = TextOf(ui->txtAddress1);
    record.address2 = TextOf(ui->txtAddress2);
    record.city = TextOf(ui->txtCity);
    record.state = TextOf(ui->txtState);
    record.zip = TextOf(ui->txtZip);
    record.country = TextOf(ui->txtCountry);
    record.homePhone = TextOf(ui->txtPhone);
    record.workPhone = TextOf(ui->txtWPhone);
    record.fax = TextOf(ui->txtFax);
    record.beeper = TextOf(ui->txtBeeper);
    record.email = TextOf(ui->txtEMail);
    record.web = TextOf(ui->txtWeb);
    record.birth = DateOfBox(ui->txtBirth);
    record.anniversary = DateOfBox(ui->txtAnniversary);
}

bool TfrmNewContact::AppendRecord(TContactRecord& record) {
    return AppendContact(record);
}

// Text of blanks only counts as missing. The first name is checked first, and each failure moves
// the focus to its box and returns 0.
int TfrmNewContact::ValidateNames() {
    if (Trim(TextOf(ui->txtFName)).empty()) {
        ShowErrorBox("Please provide First Name");
        ui->txtFName->setFocus();
        return 0;
    }
    if (Trim(TextOf(ui->txtLName)).empty()) {
        ShowErrorBox("Please provide Last Name");
        ui->txtLName->setFocus();
        return 0;
    }
    return 1;
}

// A result of mrNone keeps the form from closing as OK while a name is missing.
void TfrmNewContact::btnOkClick() {
    if (ValidateNames() == 0)
        SetModalResult(mrNone);
}

// Starts the picker on the box's date when the box has text, read as DateOfBox reads it: "5
// Moharram" becomes "5 Moharram, 1418". An empty box starts it from a default TMisri. The picked
// date goes back in format 2, the form the boxes show and check.
void TfrmNewContact::PickDateInto(QLineEdit* box, QWidget* button) {
    TMisri start;
    const AnsiString text = TextOf(box);
    if (!Trim(text).empty())
        start.Set(text + ", 1418");
    const TMisri picked = PickDateBelow(button, start);
    box->setText(ToQString(picked.Format(2)));
}

void TfrmNewContact::btnBirthClick() {
    PickDateInto(ui->txtBirth, ui->btnBirth);
}

void TfrmNewContact::btnAnniversaryClick() {
    PickDateInto(ui->txtAnniversary, ui->btnAnniversary);
}

// Empty text is allowed, since it stands for no date; any other text must parse in format 2, the
// form the picker writes.
void TfrmNewContact::CheckDateBox(QLineEdit* box) {
    const AnsiString text = TextOf(box);
    if (Trim(text).empty() || TMisri::IsValidText(text, 2))
        return;
    ShowErrorBox("In valid date specified. Check the spelling or click the date button to "
                 "select correct date.");
    box->setFocus();
}

void TfrmNewContact::txtBirthExit() {
    CheckDateBox(ui->txtBirth);
}

void TfrmNewContact::txtAnniversaryExit() {
    CheckDateBox(ui->txtAnniversary);
}

// Refills the title list on each activation from the current generalMode: the general titles when
// it is non-zero, the community ones otherwise. The shown text is saved first because clear()
// empties it, and it is put back with no list item selected.
void TfrmNewContact::FormActivate() {
    static const char* const kGeneralTitles[] = {"Mr.", "Mrs.", "Miss", "Dr."};
    static const char* const kCommunityTitles[] = {"BhaiSaab", "Sheikh", "Mulla"};
    QComboBox* combo = ui->cmbTitle;
    const QString typed = combo->currentText();
    combo->clear();
    if (generalMode != 0)
        for (const char* title : kGeneralTitles)
            combo->addItem(QString::fromLatin1(title));
    else
        for (const char* title : kCommunityTitles)
            combo->addItem(QString::fromLatin1(title));
    combo->setCurrentIndex(-1);
    combo->setEditText(typed);
}
