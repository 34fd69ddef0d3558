/*
 * Runs the three-step print wizard and the owner-drawn combos whose items show colour swatches.
 * Execute copies the caller's settings onto the controls and writes the copy back only on OK,
 * after btnFinishClick has read the controls into it. The preview picture follows four checkboxes
 * through a bit key. TOwnerDrawCombo paints its closed field and its open list through PaintItem,
 * which fills the background and then emits DrawItem so the form can paint the swatch.
 */
#include "diary/print/CalPrint.h"

#include "ui_CalPrint.h"

#include "calendar/Projglob.h"
#include "locations/PlaceList.h"
#include "platform/widgets/FormResource.h"
#include "platform/widgets/Handlers.h"
#include "resources/Bitmaps.h"

#include <QPainter>
#include <QStylePainter>
#include <QStyledItemDelegate>

TfrmPrint* frmPrint = nullptr;

namespace {

// Keys 8 to 11 share the pictures of 4 to 7: a box of birthdays alone and a
// box of events alone take the same place on the page.
constexpr const char* kPreviewPictures[16] = {
    "ONLYDATE", "ONLYSMAL", "ONLYTIME", "NOEVENTS", "ONLYEVNT", "NOBRTTIM", "NOSMLBRT", "NOBIRTH",
    "ONLYEVNT", "NOBRTTIM", "NOSMLBRT", "NOBIRTH",  "NOTS",     "NOTIMES",  "NOSMALL",  "PRINTALL"};

constexpr QSize kPreviewSize(186, 146);
constexpr QSize kWizardPictureSize(120, 200);
// Swatches are inset by this on each side: an item rect of 0, 0, 120, 16 gives 2, 2, 118, 14, so
// the background colour shows around the swatch.
constexpr int kSwatchMargin = 2;

// QRect's right and bottom are the last pixels inside, so 1 is added: a rect at 0 with width 10
// has right() 9 and becomes Right 10.
TRect ToTRect(const QRect& r) {
    return Rect(r.left(), r.top(), r.right() + 1, r.bottom() + 1);
}

// The open list's items, each drawn by the combo's DrawItem handler.
class OwnerDrawDelegate : public QStyledItemDelegate {
public:
    explicit OwnerDrawDelegate(TOwnerDrawCombo* combo)
        : QStyledItemDelegate(combo), combo_(combo) {}

    // Only the selected and focused states are passed on; all drawing, background included, is
    // left to the combo's PaintItem.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QPainterCanvas canvas(*painter);
        TOwnerDrawState state = 0;
        if (option.state & QStyle::State_Selected)
            state |= odSelected;
        if (option.state & QStyle::State_HasFocus)
            state |= odFocused;
        combo_->PaintItem(canvas, index.row(), ToTRect(option.rect), state);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // Every row takes the combo's ItemHeight; only the width comes from the default.
        return {QStyledItemDelegate::sizeHint(option, index).width(), combo_->ItemHeight()};
    }

private:
    TOwnerDrawCombo* combo_;
};

}  // namespace

TOwnerDrawCombo::TOwnerDrawCombo(QWidget* parent) : QComboBox(parent) {}

void TOwnerDrawCombo::showPopup() {
    // The open list is made when it first opens, not with the form.
    if (!ownerDrawnList_) {
        setItemDelegate(new OwnerDrawDelegate(this));
        ownerDrawnList_ = true;
    }
    QComboBox::showPopup();
}

// Fills the item background in the highlight or window colour, then emits DrawItem while canvas_
// points at this canvas. canvas_ is null again afterwards, and the restore undoes whatever the
// handlers changed.
void TOwnerDrawCombo::PaintItem(TCanvas& canvas, int index, TRect rect, TOwnerDrawState state) {
    const TCanvas::State saved = canvas.Save();
    canvas.SetBrushColor((state & odSelected) ? clHighlight : clWindow);
    canvas.FillRect(rect);
    canvas_ = &canvas;
    emit DrawItem(this, index, rect, state);
    canvas_ = nullptr;
    canvas.Restore(saved);
}

// The style draws the frame and arrow with the text and icon cleared, so only PaintItem draws the
// current item, inside the edit field. With no current item the field stays empty; while the combo
// has focus the item is drawn selected.
void TOwnerDrawCombo::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    if (currentIndex() < 0)
        return;
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    QPainterCanvas canvas(painter);
    PaintItem(canvas, currentIndex(), ToTRect(field), hasFocus() ? odSelected | odFocused : 0);
}

TfrmPrint::TfrmPrint(QWidget* owner) : TForm(owner), ui(new Ui::TfrmPrint) {
    ui->setupUi(this);
    ApplyFormResource(this);
    places = std::make_unique<ListBoxPlaces>(ui->lstMain);
    CentreOnScreen(this);
    ShowStep(1);

    OnEvent(ui->btnNext, &QPushButton::clicked, this, &TfrmPrint::btnNextClick);
    OnEvent(ui->btnBack, &QPushButton::clicked, this, &TfrmPrint::btnBackClick);
    ConnectModalButton(ui->btnFinish, mrOk, this, &TfrmPrint::btnFinishClick);
    ConnectModalButton(ui->btnCancel, mrCancel);
    // Only these four boxes feed the preview key, so daylight and anniversaries are not connected.
    for (QCheckBox* box : {ui->chkSalaat, ui->chkEvents, ui->chkSmallMonths, ui->chkBirthdays})
        OnEvent(box, &QCheckBox::toggled, this, &TfrmPrint::chkSalaatClick);
    for (TOwnerDrawCombo* combo : findChildren<TOwnerDrawCombo*>())
        OnEvent(combo, &TOwnerDrawCombo::DrawItem, this, &TfrmPrint::cmbSalaatTmFontDrawItem);
}

TfrmPrint::~TfrmPrint() = default;

int TfrmPrint::Execute(TPrintSettings* s) {
    // The pictures are drawn when the wizard first opens, not at start-up.
    if (ui->Image2->pixmap().isNull())
        ui->Image2->setPixmap(LoadBitmap("PRINTWIZARD", kWizardPictureSize));
    // The controls work on this copy; *s changes only when the form returns mrOk.
    settings = *s;
    LoadCityList();
    // Refilling the colour lists resets their selection, so this comes before the colours are
    // selected below.
    FillColorCombos(this);
    ShowStep(1);
    // setChecked emits toggled, and so redraws the preview, only when a box changes state, hence
    // the explicit UpdatePreview after these lines.
    ui->chkSalaat->setChecked(settings.printSalaat != 0);
    ui->chkDaylight->setChecked(settings.dayLight != 0);
    ui->chkEvents->setChecked(settings.printEvents != 0);
    ui->chkSmallMonths->setChecked(settings.printSmallMonths != 0);
    ui->chkBirthdays->setChecked(settings.printBirthdays != 0);
    ui->chkAnniversaries->setChecked(settings.printAnniversaries != 0);
    // The preview always opens on the layout of the flags given.
    UpdatePreview();

    const std::pair<QComboBox*, TColor> colors[] = {
        {ui->cmbSalaatTmFont, settings.salaatColor},
        {ui->cmbPrimaryMonth, settings.primaryMonthColor},
        {ui->cmbSecMonth, settings.secondaryMonthColor},
        {ui->cmbPrimaryDate, settings.primaryDateColor},
        {ui->cmbSecDate, settings.secondaryDateColor},
        {ui->cmbEvents, settings.eventsColor},
        {ui->cmbGridColor, settings.gridColor},
    };
    for (const auto& [combo, color] : colors)
        combo->setCurrentIndex(ColorIndex(combo, color));

    if (ShowModal() != mrOk)
        return 0;
    *s = settings;
    return 1;
}

// Steps 1 to 3 each show one panel, with Back off on step 1 and Next off on step 3; any other
// value hides all three panels and enables both buttons.
void TfrmPrint::ShowStep(int step) {
    ui->pnlStep1->setVisible(step == 1);
    ui->pnlStep2->setVisible(step == 2);
    ui->pnlStep3->setVisible(step == 3);
    ui->btnBack->setEnabled(step != 1);
    ui->btnNext->setEnabled(step != 3);
}

void TfrmPrint::btnNextClick() {
    if (!ui->pnlStep1->isHidden())
        ShowStep(2);
    else if (!ui->pnlStep2->isHidden())
        ShowStep(3);
}

void TfrmPrint::btnBackClick() {
    if (!ui->pnlStep2->isHidden())
        ShowStep(1);
    else if (!ui->pnlStep3->isHidden())
        ShowStep(2);
}

// Runs on Finish before the form closes with mrOk, so Execute copies back what is read here; each
// colour is read back from its name in the combo text.
void TfrmPrint::btnFinishClick() {
    ReadLocationRecord();
    settings.printSalaat = ui->chkSalaat->isChecked() ? 1 : 0;
    settings.printEvents = ui->chkEvents->isChecked() ? 1 : 0;
    settings.dayLight = ui->chkDaylight->isChecked() ? 1 : 0;
    settings.printSmallMonths = ui->chkSmallMonths->isChecked() ? 1 : 0;
    settings.printBirthdays = ui->chkBirthdays->isChecked() ? 1 : 0;
    settings.printAnniversaries = ui->chkAnniversaries->isChecked() ? 1 : 0;
    auto colorOf = [](const QComboBox* combo) {
        return NameToColor(FromQString(combo->currentText()));
    };
    settings.salaatColor = colorOf(ui->cmbSalaatTmFont);
    settings.primaryMonthColor = colorOf(ui->cmbPrimaryMonth);
    settings.secondaryMonthColor = colorOf(ui->cmbSecMonth);
    settings.primaryDateColor = colorOf(ui->cmbPrimaryDate);
    settings.secondaryDateColor = colorOf(ui->cmbSecDate);
    settings.eventsColor = colorOf(ui->cmbEvents);
    settings.gridColor = colorOf(ui->cmbGridColor);
}

void TfrmPrint::chkSalaatClick() {
    UpdatePreview();
}

void TfrmPrint::cmbSalaatTmFontDrawItem(TOwnerDrawCombo* Control, int Index, TRect Rect,
                                        TOwnerDrawState) {
    // The item's text is a colour name, and that colour fills the item rect less kSwatchMargin on
    // each side.
    TCanvas* canvas = Control->Canvas();
    const TCanvas::State saved = canvas->Save();
    canvas->SetBrushColor(NameToColor(FromQString(Control->itemText(Index))));
    canvas->FillRect(::Rect(Rect.Left + kSwatchMargin, Rect.Top + kSwatchMargin,
                            Rect.Right - kSwatchMargin, Rect.Bottom - kSwatchMargin));
    canvas->Restore(saved);
}

void TfrmPrint::LoadCityList() {
    FillPlaceList(*places);
    // A place is selected only when the list has any.
    if (places->Count() > 0)
        SelectDefaultPlace(*places, DefaultMatch::Last);
}

void TfrmPrint::ReadLocationRecord() {
    // Whatever cannot be read leaves a valid empty place: an empty name at
    // 0, 0, zone 0.
    TLocationRecord rec;
    try {
        ReadSelectedPlace(*places, rec);
    } catch (const std::exception& e) {
        ShowException(e);
    }
    settings.location = rec;
}

int TfrmPrint::ColorIndex(const QComboBox* combo, TColor color) {
    const int index = combo->findText(ToQString(ColorToName(color)), Qt::MatchExactly);
    // A colour whose name is not in the list selects the first item.
    return index < 0 ? 0 : index;
}

const char* TfrmPrint::PreviewPictureName(int key) {
    // The mask keeps any key inside the 16 names.
    return kPreviewPictures[key & 15];
}

void TfrmPrint::UpdatePreview() {
    // Bits: small months 1, salaat 2, events 4, birthdays 8. Salaat and events alone give 6, the
    // seventh name.
    const int key = (ui->chkSmallMonths->isChecked() ? 1 : 0) +
                    (ui->chkSalaat->isChecked() ? 2 : 0) + (ui->chkEvents->isChecked() ? 4 : 0) +
                    (ui->chkBirthdays->isChecked() ? 8 : 0);
    const char* name = PreviewPictureName(key);
    ui->imgMain->setPixmap(LoadBitmap(name, kPreviewSize));
    ui->imgMain->setProperty("picture", QString::fromLatin1(name));
}

void FillColorCombos(QWidget* owner) {
    for (QComboBox* combo : owner->findChildren<QComboBox*>()) {
        // Only combos tagged 1 are colour lists. Each is cleared first, so a second Execute does
        // not add the names twice.
        if (combo->property("Tag").toInt() != 1)
            continue;
        combo->clear();
        for (const AnsiString& name : ColorNames())
            combo->addItem(ToQString(name));
    }
}
