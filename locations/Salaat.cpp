/*
 * Shows one day's prayer times for a place picked from a list, the day being the TMisri date
 * written in the text box. Activation puts today's date in the box and its Gregorian form in the
 * label, then fills the list and selects the default place. Choosing a place, toggling daylight
 * saving or picking a date all end in ShowSelectedTimings. That method reads the box's text back
 * as a date, reads the selected record and passes both to ShowDayTimings, which fills the labels
 * in one of two layouts chosen by generalMode.
 */
#include "locations/Salaat.h"

#include "ui_Salaat.h"

#include "calendar/Misri.h"
#include "calendar/Projglob.h"
#include "calendar/widgets/PickDate.h"
#include "locations/PrayerTimes.h"
#include "platform/widgets/FormResource.h"
#include "platform/widgets/Handlers.h"
#include "resources/Bitmaps.h"

#include <QSignalBlocker>

TfrmSalaat* frmSalaat = nullptr;

namespace {

// Sehri is shown 600 seconds, ten minutes, before Fajar.
constexpr int kSehriBeforeFajar = 600;  // seconds

QString GregorianText(TDateTime day) {
    return FormatDateTimeForScreen("mmmm d, yyyy", day);
}

QString TimeText(double t) {
    return ToQString(TimeToStr(t));
}

}  // namespace

TfrmSalaat::TfrmSalaat(QWidget* owner) : TForm(owner), ui(new Ui::TfrmSalaat) {
    ui->setupUi(this);
    ApplyFormResource(this);
    places = std::make_unique<ListBoxPlaces>(ui->lstMain);
    ui->btnOpenDueDate->setIcon(LoadIcon("CALENDAR_BUTTON"));
    CentreOnScreen(this);

    OnEvent(ui->lstMain, &QListWidget::currentRowChanged, this, &TfrmSalaat::lstMainClick);
    OnEvent(ui->chkDaylight, &QCheckBox::toggled, this, &TfrmSalaat::chkDaylightClick);
    OnEvent(ui->btnOpenDueDate, &QToolButton::clicked, this, &TfrmSalaat::btnOpenDueDateClick);
    OnEvent(ui->btnExport, &QPushButton::clicked, this, &TfrmSalaat::btnExportClick);
    ConnectModalButton(ui->btnOk, mrOk);
}

TfrmSalaat::~TfrmSalaat() = default;

void TfrmSalaat::FormActivate() {
    // Today's date is read once, so the two date texts cannot fall on either side of midnight and
    // disagree.
    const TDateTime today = Date();
    ui->txtMain->setText(ToQString(TMisri(today).Format(0)));
    ui->lblEnglishDate->setText(GregorianText(today));
    // The list is filled after the date is set, because the times it triggers read the date box.
    LoadLocationList();
}

void TfrmSalaat::lstMainClick() {
    ShowSelectedTimings();
}

void TfrmSalaat::chkDaylightClick() {
    ShowSelectedTimings();
}

void TfrmSalaat::btnExportClick() {
    ExportTimings();
}

void TfrmSalaat::LoadLocationList() {
    FillPlaceList(*places);
    if (places->Count() == 0)
        return;
    // The default place comes with its daylight choice. The box is set
    // quietly so that the times below are computed once, already with it.
    if (SelectDefaultPlace(*places, DefaultMatch::First)) {
        const QSignalBlocker quiet(ui->chkDaylight);
        ui->chkDaylight->setChecked(ReadSettingString("DayLightSavings", "0") == "1");
    }
    ShowSelectedTimings();
}

void TfrmSalaat::btnOpenDueDateClick() {
    TMisri date;
    const AnsiString shown = FromQString(ui->txtMain->text());
    // A blank box leaves `date` at TMisri's default; any other text is parsed, so the picker opens
    // at the date shown.
    if (!Trim(shown).empty())
        date.Set(shown);
    const TMisri picked = PickDateBelow(ui->btnOpenDueDate, date);
    ui->txtMain->setText(ToQString(picked.Format(0)));
    ui->lblEnglishDate->setText(GregorianText(picked.ToDateTime()));
    ShowSelectedTimings();
}

void TfrmSalaat::ShowSelectedTimings() {
    TMisri shown;
    // The day is read again from the box's text rather than kept in a field, so the times always
    // belong to the date the box shows.
    shown.Set(FromQString(ui->txtMain->text()));
    const TDateTime day = shown.ToDateTime();
    TLocationRecord place;
    // When the record cannot be read, the labels keep the previous times.
    if (ReadSelectedPlace(*places, place))
        ShowDayTimings(place, day);
}

void TfrmSalaat::ShowDayTimings(TLocationRecord place, TDateTime day) {
    TPrayerTimes p;
    DayPrayerTimes(place, day, ui->chkDaylight->isChecked(), p);
    // With generalMode 1, the six times are shown as derived and the Sehri row is hidden. With any
    // other value, Sehri and the display's ends of Zohar and Asr are shown instead.
    if (generalMode == 1) {
        ui->lblSehri->hide();
        ui->lblSehri2->hide();
        ui->Bevel4->hide();
        ui->lblFajar->setText(TimeText(p[0]));
        ui->lblSunrise->setText(TimeText(p[1]));
        ui->lblZohar->setText(TimeText(p[2]));
        ui->lblAsr->setText(TimeText(p[3]));
        ui->lblMaghrib->setText(TimeText(p[4]));
        ui->lblIsha->setText(TimeText(p[5]));
        return;
    }
    // Ten minutes before a Fajar just after midnight is the evening before.
    ui->lblSehri->setText(TimeText(TimeOfDay(AddSeconds(p[0], -kSehriBeforeFajar))));
    ui->lblFajar->setText(TimeText(p[0]));
    ui->lblSunrise->setText(TimeText(p[1]));
    ui->lblZohar->setText(TimeText(p[2]));
    // The times in p already include the daylight hour, so the ends worked out from them include
    // it too.
    const ZoharAsrEnds ends = EndsOfZoharAndAsr(p);
    // The Asr, Maghrib and Isha rows are relabelled to hold Zohar Ends, Asr Ends and Maghrib, so
    // p[5] is not shown in this layout.
    ui->lblAsr2->setText("Zohar Ends:");
    ui->lblAsr->setText(TimeText(ends.zohar));
    ui->lblMaghrib2->setText("Asr Ends:");
    ui->lblMaghrib->setText(TimeText(ends.asr));
    ui->lblIsha2->setText("Maghrib:");
    ui->lblIsha->setText(TimeText(p[4]));
}
