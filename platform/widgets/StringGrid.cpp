/*
 * Cells, column widths and row heights live in the grid's own vectors; a table model hands the
 * rows below the fixed row to the QTableView, and the fixed row is shown by a header view. The
 * delegate and the header both draw through PaintCellAt, which fills and writes the cell itself
 * or, with default drawing off, emits DrawCell while canvas_ points at a CellCanvas that ends
 * over-long text in an ellipsis. Grid rows count from the top row, view rows from the first row
 * below the fixed one. A BatchFill defers rebuilds, current-cell moves and change notices until
 * the outermost one ends.
 */
#include "platform/widgets/StringGrid.h"

#include "platform/widgets/Elide.h"
#include "platform/widgets/FocusMark.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>
#include <utility>

namespace {

// The code page's ellipsis.
constexpr char kEllipsis = '\x85';

// The canvas a cell is drawn on: the grid's, except that a text running past
// the cell's edge ends in an ellipsis there, never mid-letter. Everything
// else goes to the grid's canvas in the state the drawing has set.
class CellCanvas : public TCanvas {
public:
    // The cell canvas starts in whatever state the grid's canvas is in, so a handler sees its pen,
    // brush and font.
    CellCanvas(TCanvas& canvas, int textEnd) : canvas_(canvas), textEnd_(textEnd) {
        Restore(canvas.Save());
        PixelsPerInch = canvas.PixelsPerInch;
    }
    // The grid's canvas is left in the state the drawing left this one in.
    ~CellCanvas() override { canvas_.Restore(Save()); }
    CellCanvas(const CellCanvas&) = delete;
    CellCanvas& operator=(const CellCanvas&) = delete;

    void FillRect(const TRect& r) override { Pass().FillRect(r); }
    void Rectangle(int left, int top, int right, int bottom) override {
        Pass().Rectangle(left, top, right, bottom);
    }
    // Pass moves the grid's canvas to this canvas's pen before each call, so this pen must follow
    // the line's end, or the next LineTo would start from the old point.
    void LineTo(int x, int y) override {
        Pass().LineTo(x, y);
        MoveTo(x, y);
    }
    // The room runs from x to the text end; with textEnd_ 100 and x 4, the text gets 96 pixels.
    void TextOut(int x, int y, const AnsiString& text) override {
        Pass().TextOut(x, y, Fitted(text, textEnd_ - x));
    }
    void TextRect(const TRect& clip, int x, int y, const AnsiString& text) override {
        Pass().TextRect(clip, x, y, text);
    }
    int TextWidth(const AnsiString& text) override { return Pass().TextWidth(text); }
    int TextHeight(const AnsiString& text) override { return Pass().TextHeight(text); }
    void Draw(int x, int y, const QPixmap& picture) override { Pass().Draw(x, y, picture); }

private:
    // A handler may change Font, Brush or PixelsPerInch on this canvas between calls, so each call
    // first copies the whole state and the pen position across.
    TCanvas& Pass() {
        canvas_.Restore(Save());
        canvas_.PixelsPerInch = PixelsPerInch;
        canvas_.MoveTo(penX_, penY_);
        return canvas_;
    }
    // The text, or as much of it as fits in `room` with the ellipsis after
    // it; nothing where not even the ellipsis fits.
    AnsiString Fitted(const AnsiString& text, int room) {
        if (TextWidth(text) <= room)
            return text;
        // The condition tests and then decrements, so n runs from size-1 down to 0; for "Hello"
        // too wide, it tries "Hell…", "Hel…" and so on, and finally the ellipsis alone. TextWidth
        // measures with the current font through Pass.
        for (std::size_t n = text.size(); n-- > 0;) {
            const AnsiString cut = text.substr(0, n) + kEllipsis;
            if (TextWidth(cut) <= room)
                return cut;
        }
        return {};
    }

    TCanvas& canvas_;
    int textEnd_;
};

}  // namespace

// The view's rows are the grid's rows below the fixed one; cells hold the
// text for accessibility, the delegate draws them.
class StringGridModel : public QAbstractTableModel {
public:
    explicit StringGridModel(TStringGrid* grid) : QAbstractTableModel(grid), grid_(grid) {}
    // max guards against a grid with fewer rows than fixed rows; the grid's setters keep at least
    // one row below them.
    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : std::max(0, grid_->RowCount() - grid_->FixedRows());
    }
    int columnCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : grid_->ColCount();
    }
    QVariant data(const QModelIndex& index, int role) const override {
        // Model rows are offset by the fixed rows: view row 0 is grid row 1 when one row is fixed.
        const int row = index.row() + grid_->FixedRows();
        if (role == Qt::ToolTipRole)
            return grid_->CutCellText(index.column(), row);
        if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
            return {};
        return ToQString(grid_->Cell(index.column(), row));
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        if (o != Qt::Horizontal || grid_->FixedRows() == 0)
            return {};
        if (role == Qt::ToolTipRole)
            return grid_->CutCellText(section, 0);
        if (role == Qt::DisplayRole)
            return ToQString(grid_->Cell(section, 0));
        return {};
    }
    Qt::ItemFlags flags(const QModelIndex&) const override {
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    }
    void Reset() {
        beginResetModel();
        endResetModel();
    }
    // A negative view row means the fixed row, which lives in the header and takes a header notice
    // instead.
    void CellChanged(int col, int viewRow) {
        if (viewRow < 0)
            emit headerDataChanged(Qt::Horizontal, col, col);
        else
            emit dataChanged(index(viewRow, col), index(viewRow, col));
    }
    // One notice for the header and one for the whole body, instead of one per cell after a batch
    // fill.
    void AllCellsChanged() {
        const int cols = columnCount({});
        if (cols == 0)
            return;
        if (grid_->FixedRows() > 0)
            emit headerDataChanged(Qt::Horizontal, 0, cols - 1);
        if (const int rows = rowCount({}); rows > 0)
            emit dataChanged(index(0, 0), index(rows - 1, cols - 1));
    }

private:
    TStringGrid* grid_;
};

class StringGridDelegate : public QStyledItemDelegate {
public:
    explicit StringGridDelegate(TStringGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // QRect's right and bottom are inclusive, hence the +1 for the TRect's exclusive edges
        // below.
        const int col = index.column();
        const int row = index.row() + grid_->FixedRows();
        TGridDrawState state = 0;
        // A grid without any text (an empty list) has nothing to select and
        // shows no current cell.
        if (row == grid_->Row() &&
            (col == grid_->Col() || grid_->selectionBehavior() == QAbstractItemView::SelectRows) &&
            grid_->HasText())
            state |= gdSelected | (grid_->hasFocus() ? gdFocused : 0);
        painter->save();
        painter->setClipRect(option.rect);
        QPainterCanvas canvas(*painter);
        const QRect r = option.rect;
        grid_->PaintCellAt(canvas, col, row, {r.left(), r.top(), r.right() + 1, r.bottom() + 1},
                           state);
        // Over whatever the cell's drawing left: each cell of a row drawn
        // whole draws its own part of the row's mark.
        if (state & gdFocused)
            DrawFocusMark(*painter, grid_->FocusMarkRect());
        painter->restore();
    }

private:
    TStringGrid* grid_;
};

// The fixed first row, drawn like the other cells.
class StringGridHeader : public QHeaderView {
public:
    // Section sizes come only from ApplySizes; clicks and highlighting are off, since the header
    // is just the grid's first row.
    explicit StringGridHeader(TStringGrid* grid) : QHeaderView(Qt::Horizontal, grid), grid_(grid) {
        setSectionResizeMode(QHeaderView::Fixed);
        setSectionsClickable(false);
        setHighlightSections(false);
        setMinimumSectionSize(0);
    }

protected:
    // The whole section is filled gray first and the cell is clipped one pixel short on the right
    // and bottom when grid lines are on, so that strip stays gray as the header's grid line.
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override {
        painter->save();
        const int line = grid_->gridLines_ ? 1 : 0;
        const QRect cell(rect.left(), rect.top(), rect.width() - line, rect.height() - line);
        painter->fillRect(rect, ToQColor(clGray));
        painter->setClipRect(cell);
        QPainterCanvas canvas(*painter);
        grid_->PaintCellAt(canvas, logicalIndex, 0,
                           {cell.left(), cell.top(), cell.right() + 1, cell.bottom() + 1}, gdFixed);
        painter->restore();
    }

private:
    TStringGrid* grid_;
};

// Both Qt headers start hidden; ApplySizes shows the horizontal one only when there is a fixed
// row.
TStringGrid::TStringGrid(QWidget* parent) : QTableView(parent), model_(new StringGridModel(this)) {
    setHorizontalHeader(new StringGridHeader(this));
    setModel(model_);
    setItemDelegate(new StringGridDelegate(this));
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->hide();
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    // Tab moves the focus on to the next control, not to the next cell.
    setTabKeyNavigation(false);
    connect(this, &QTableView::clicked, this, [this](const QModelIndex&) { emit Click(); });
    connect(this, &QTableView::doubleClicked, this,
            [this](const QModelIndex&) { emit DblClick(); });
    Resize();
}

TStringGrid::~TStringGrid() = default;

// The clamps keep the current cell inside the new size and out of the fixed row. For example, with
// rowCount_ 5, fixedRows_ 1 and row_ 7, row_ becomes 4. The max on the upper bound keeps the
// clamp's low end no higher than its high end.
void TStringGrid::Resize() {
    cells_.resize(static_cast<std::size_t>(rowCount_));
    for (auto& r : cells_)
        r.resize(static_cast<std::size_t>(colCount_));
    colWidths_.resize(static_cast<std::size_t>(colCount_), defaultColWidth_);
    rowHeights_.resize(static_cast<std::size_t>(rowCount_), defaultRowHeight_);
    col_ = std::clamp(col_, 0, std::max(0, colCount_ - 1));
    row_ = std::clamp(row_, fixedRows_, std::max(fixedRows_, rowCount_ - 1));
    if (batchDepth_ > 0) {
        rebuildDue_ = true;
        return;
    }
    Rebuild();
}

void TStringGrid::Rebuild() {
    model_->Reset();
    ApplySizes();
    SetCurrent(col_, row_);
}

// Fills nest: only the outermost one's end applies what was deferred.
TStringGrid::BatchFill::BatchFill(TStringGrid& grid) : grid_(grid) {
    ++grid_.batchDepth_;
}

TStringGrid::BatchFill::~BatchFill() {
    grid_.EndBatchFill();
}

void TStringGrid::EndBatchFill() {
    if (--batchDepth_ > 0)
        return;
    // The flags are cleared before acting, so a call made while acting is not taken as still
    // deferred.
    const bool rebuild = std::exchange(rebuildDue_, false);
    const bool current = std::exchange(currentDue_, false);
    const bool cells = std::exchange(cellsChanged_, false);
    if (rebuild)
        Rebuild();
    else if (current)
        SetCurrent(col_, row_);
    if (!cells || !isVisible())
        return;
    // A rebuilt view reads every cell afresh.
    if (!rebuild)
        model_->AllCellsChanged();
    RepaintSoon();
}

// One pixel is added to each size when grid lines show, so the line does not eat into the
// content's width or height.
void TStringGrid::ApplySizes() {
    if (batchDepth_ > 0) {
        rebuildDue_ = true;
        return;
    }
    const int line = gridLines_ ? 1 : 0;
    for (int c = 0; c < colCount_; ++c) {
        const int w = colWidths_[static_cast<std::size_t>(c)];
        // A width of 0 or less hides the column instead of giving it a zero-width section.
        setColumnHidden(c, w <= 0);
        if (w > 0)
            horizontalHeader()->resizeSection(c, w + line);
    }
    // Rows come at the default height; only the others are resized, since
    // each resize costs a pass over all the rows above it.
    QHeaderView* rows = verticalHeader();
    rows->setDefaultSectionSize(defaultRowHeight_ + line);
    for (int r = fixedRows_; r < rowCount_; ++r) {
        const int height = rowHeights_[static_cast<std::size_t>(r)] + line;
        if (rows->sectionSize(ViewRow(r)) != height)
            rows->resizeSection(ViewRow(r), height);
    }
    // The fixed row's height is the header's height.
    if (fixedRows_ > 0 && rowCount_ > 0) {
        horizontalHeader()->setFixedHeight(rowHeights_[0] + line);
        horizontalHeader()->show();
    } else {
        horizontalHeader()->hide();
    }
}

void TStringGrid::SetColCount(int n) {
    // The grid keeps at least one column.
    colCount_ = std::max(1, n);
    Resize();
}

void TStringGrid::SetRowCount(int n) {
    // At least one row stays below the fixed row, so the view always has a row to make current.
    rowCount_ = std::max(fixedRows_ + 1, n);
    Resize();
}

void TStringGrid::SetFixedRows(int n) {
    // At most one fixed row, because the header holds only row 0.
    fixedRows_ = std::clamp(n, 0, 1);
    rowCount_ = std::max(rowCount_, fixedRows_ + 1);
    Resize();
}

AnsiString TStringGrid::Cell(int col, int row) const {
    if (col < 0 || col >= colCount_ || row < 0 || row >= rowCount_)
        return {};
    return cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
}

// Cells outside the grid are ignored, as Cell returns an empty text for them.
void TStringGrid::SetCell(int col, int row, const AnsiString& text) {
    if (col < 0 || col >= colCount_ || row < 0 || row >= rowCount_)
        return;
    cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = text;
    if (batchDepth_ > 0) {
        cellsChanged_ = true;
        return;
    }
    // A grid out of sight is drawn afresh when it shows; filling a long
    // list before it shows costs no notice per cell.
    if (!isVisible())
        return;
    // Fixed-row cells notify the header, other cells their own view index.
    model_->CellChanged(col, row < fixedRows_ ? -1 : ViewRow(row));
    // Whether the current cell shows as selected depends on every cell.
    RepaintSoon();
}

// Clearing goes through SetCell, so inside a batch fill it costs only the one deferred notice.
void TStringGrid::ClearCells(int firstRow) {
    for (int row = std::max(firstRow, 0); row < rowCount_; ++row)
        for (int col = 0; col < colCount_; ++col)
            SetCell(col, row, "");
}

// However many changes come before the event loop runs, the viewport is updated once.
void TStringGrid::RepaintSoon() {
    if (repaintQueued_)
        return;
    repaintQueued_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            repaintQueued_ = false;
            viewport()->update();
        },
        Qt::QueuedConnection);
}

bool TStringGrid::HasText() const {
    // Fixed rows are skipped: a header alone counts as no text. cells_ always has more rows than
    // fixedRows_, so the start stays in range.
    return std::any_of(cells_.begin() + fixedRows_, cells_.end(), [](const auto& row) {
        return std::any_of(row.begin(), row.end(), [](const AnsiString& t) { return !t.empty(); });
    });
}

int TStringGrid::ColWidth(int col) const {
    return col >= 0 && col < colCount_ ? colWidths_[static_cast<std::size_t>(col)] : 0;
}

void TStringGrid::SetColWidth(int col, int width) {
    if (col < 0 || col >= colCount_)
        return;
    colWidths_[static_cast<std::size_t>(col)] = std::max(0, width);
    ApplySizes();
}

void TStringGrid::SetDefaultColWidth(int width) {
    defaultColWidth_ = width;
    std::fill(colWidths_.begin(), colWidths_.end(), width);
    ApplySizes();
}

int TStringGrid::RowHeight(int row) const {
    return row >= 0 && row < rowCount_ ? rowHeights_[static_cast<std::size_t>(row)] : 0;
}

void TStringGrid::SetDefaultRowHeight(int height) {
    defaultRowHeight_ = height;
    std::fill(rowHeights_.begin(), rowHeights_.end(), height);
    ApplySizes();
}

// Out-of-range or fixed-row targets are ignored and leave the current cell as it is.
void TStringGrid::SetCurrent(int col, int row) {
    if (col < 0 || col >= colCount_ || row < fixedRows_ || row >= rowCount_)
        return;
    col_ = col;
    row_ = row;
    if (batchDepth_ > 0) {
        currentDue_ = true;
        return;
    }
    // syncing_ keeps currentChanged from reading the current cell back while it is being set here.
    syncing_ = true;
    const QModelIndex index = model_->index(ViewRow(row), col);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    syncing_ = false;
    viewport()->update();
}

void TStringGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    // A move by the user, keyboard or mouse, is mapped back to grid rows.
    if (!syncing_ && current.isValid()) {
        col_ = current.column();
        row_ = current.row() + fixedRows_;
    }
    viewport()->update();
}

void TStringGrid::SetGridLines(bool on) {
    gridLines_ = on;
    setShowGrid(on);
    ApplySizes();
}

void TStringGrid::SetRowSelect(bool on) {
    setSelectionBehavior(on ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

// Only a non-negative colour becomes the palette's base; the cells still take color_ either way.
void TStringGrid::SetColor(TColor c) {
    color_ = c;
    // The area beyond the last cells in the same fixed colour as the cells.
    if (c >= 0) {
        QPalette p = palette();
        p.setColor(QPalette::Base, ToQColor(c));
        setPalette(p);
    }
    Repaint();
}

void TStringGrid::SetFontColor(TColor c) {
    fontColor_ = c;
    Repaint();
}

TFont TStringGrid::GridFont() const {
    return FromQFont(font(), fontColor_);
}

// The fixed row's rectangle is in header coordinates, with the top at 0, not in the viewport's.
TRect TStringGrid::CellRect(int col, int row) const {
    if (row < fixedRows_) {
        // The fixed row lies in the header, above the viewport.
        const int x = horizontalHeader()->sectionViewportPosition(col);
        return {x, 0, x + ColWidth(col), RowHeight(row)};
    }
    const QRect r = visualRect(model_->index(ViewRow(row), col));
    return {r.left(), r.top(), r.right() + 1, r.bottom() + 1};
}

void TStringGrid::PaintCell(TCanvas& canvas, int col, int row, TGridDrawState state) {
    PaintCellAt(canvas, col, row, CellRect(col, row), state);
}

void TStringGrid::PaintCellAt(TCanvas& canvas, int col, int row, const TRect& rect,
                              TGridDrawState state) {
    // With default drawing the text stops a margin short of the right edge, matching the left
    // margin; an owner-drawing handler gets the full width.
    CellCanvas cell(canvas, defaultDrawing_ ? rect.Right - kTextMargin : rect.Right);
    cell.Font = GridFont();
    cell.Brush = {row < fixedRows_ ? clBtnFace : color_, bsSolid};
    if (defaultDrawing_) {
        if (state & gdSelected) {
            cell.Brush.Color = clHighlight;
            cell.Font.Color = clHighlightText;
        }
        cell.FillRect(rect);
        cell.TextOut(rect.Left + kTextMargin, rect.Top + kTextMargin, Cell(col, row));
        return;
    }
    // The previous canvas is put back afterwards, so a nested paint leaves canvas_ as it found it.
    TCanvas* previous = canvas_;
    canvas_ = &cell;
    emit DrawCell(col, row, rect, state);
    canvas_ = previous;
}

// A tooltip is given only when default drawing cuts the text: the comparison uses the column's
// width less both margins.
QVariant TStringGrid::CutCellText(int col, int row) const {
    // What an owner-drawing handler shows of a cell is its own affair.
    if (!defaultDrawing_)
        return {};
    const QString text = ToQString(Cell(col, row));
    // An unchanged elided text means the whole text fits, so no tooltip is needed.
    if (ElidedText(ToQFont(GridFont()), text, ColWidth(col) - 2 * kTextMargin) == text)
        return {};
    return text;
}

void TStringGrid::Repaint() {
    viewport()->update();
    horizontalHeader()->viewport()->update();
}

// In row selection the mark spans every shown column of the current row, so each cell's paint
// draws its clipped share of one rectangle.
QRect TStringGrid::FocusMarkRect() const {
    const int viewRow = ViewRow(row_);
    QRect mark = visualRect(model_->index(viewRow, col_));
    if (selectionBehavior() == QAbstractItemView::SelectRows)
        for (int col = 0; col < colCount_; ++col)
            if (!isColumnHidden(col))
                mark = mark.united(visualRect(model_->index(viewRow, col)));
    return mark;
}

bool TStringGrid::IsEnterKey(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

void TStringGrid::keyPressEvent(QKeyEvent* event) {
    int key = event->key();
    emit KeyDown(key);
    // A key of 0 after KeyDown ends the handling here, before the table sees it.
    if (key == 0)
        return;
    // Enter that no KeyDown handler took is the window's: a dialog's
    // default button takes it.
    if (IsEnterKey(event->key())) {
        event->ignore();
        return;
    }
    // The old position is kept so that KeyboardMove fires only when the table's own key handling
    // moved the current cell, through currentChanged.
    const int col = col_, row = row_;
    QTableView::keyPressEvent(event);
    if (col_ != col || row_ != row)
        emit KeyboardMove();
}
