/*
 * Builds and keeps the alarm window's grid from the global schedList. SetupAlarmGrid sets the
 * columns, widths and titles. FillAlarmGrid writes entry k into row k+1, filling both the shown
 * columns and the working columns, which later code reads back by key. AlarmGridRowOfKey scans
 * down from row 1 and stops at the first row without a key, so filled rows must run without gaps.
 * SortGridByColumn reorders whole rows by one integer column and blanks every row that had no
 * value in it.
 */
#include "vidur/AlarmGrid.h"

#include "calendar/Projglob.h"
#include "platform/core/RecordFile.h"
#include "platform/widgets/StringGrid.h"
#include "vidur/PathHelpers.h"
#include "vidur/Schedule.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// The time code's name plus a signed offset: a delta of 5 gives "<name> +5 min.", a delta of -10
// gives "<name> -10 min." (IntToStr supplies the minus sign), and a delta of zero adds nothing.
AnsiString TimeText(const ScheduleEntry& e) {
    AnsiString text = TimeCodeName(e.timeCode);
    if (e.deltaMinutes > 0)
        text += " +" + IntToStr(e.deltaMinutes) + " min.";
    else if (e.deltaMinutes < 0)
        text += " " + IntToStr(e.deltaMinutes) + " min.";
    return text;
}

AnsiString FrequencyText(const ScheduleEntry& e) {
    // Only the exact pair PeriodEveryDayStart/PeriodEveryDayEnd reads "Every day"; any other range
    // shows both ends formatted as days.
    if (e.periodStart == PeriodEveryDayStart && e.periodEnd == PeriodEveryDayEnd)
        return "Every day";
    return PeriodDay(e.periodStart).Format(2) + " - " + PeriodDay(e.periodEnd).Format(2);
}

}  // namespace

int CellInt(const TStringGrid* grid, int col, int row, int fallback) {
    return DecimalOr(grid->Cell(col, row), fallback);
}

bool CellEmpty(const TStringGrid* grid, int col, int row) {
    return Trim(grid->Cell(col, row)).empty();
}

// The grid has at least AlarmGridRows rows; with 60 entries this gives 61, one row for the title
// and one per entry.
int AlarmGridRowsNeeded() {
    const std::size_t entries = schedList ? schedList->size() : 0;
    return static_cast<int>(std::max<std::size_t>(AlarmGridRows, entries + 1));
}

void SetupAlarmGrid(TStringGrid* grid, int width, bool debug) {
    const int w = width;
    grid->SetColCount(AlarmGridColumns);
    grid->SetRowCount(AlarmGridRowsNeeded());
    // The shown columns take 16+20+23+35 = 94% of the width; with integer division, a width of 496
    // gives 79, 99, 114 and 173.
    grid->SetColWidth(colName, w * 16 / 100);
    grid->SetColWidth(colTime, w * 20 / 100);
    grid->SetColWidth(colFileName, w * 23 / 100);
    grid->SetColWidth(colFrequency, w * 35 / 100);
    static const char* const titles[AlarmGridColumns] = {
        "Name",         "Time",       "File Name", "Frequency", "Actual Time (sec)",
        "Period Start", "Period End", "Full path", "Enabled",   "next",
        "Key"};
    // Relies on the enum order: colName to colFrequency are 0 to 3 and double as indexes into
    // titles.
    for (int col = colName; col <= colFrequency; ++col)
        grid->SetCell(col, 0, titles[col]);
    if (debug) {
        // In debug mode each working column also gets 16%, so the grid grows wider than the window
        // and the scroll bars let it be reached. Otherwise, width 0 hides these columns while
        // their cells still hold values.
        for (int col = colSeconds; col <= colKey; ++col) {
            grid->SetColWidth(col, w * 16 / 100);
            grid->SetCell(col, 0, titles[col]);
        }
        grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        grid->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    } else {
        for (int col = colSeconds; col <= colKey; ++col)
            grid->SetColWidth(col, 0);
    }
}

void FillAlarmGrid(TStringGrid* grid) {
    if (!schedList)
        return;
    // A row for every entry: one that had none would be kept in the file
    // but never shown, timed or sounded.
    if (grid->RowCount() < AlarmGridRowsNeeded())
        grid->SetRowCount(AlarmGridRowsNeeded());
    for (std::size_t k = 0; k < schedList->size(); ++k) {
        const ScheduleEntry& e = *(*schedList)[k];
        const int row = static_cast<int>(k) + 1;
        grid->SetCell(colName, row, RecordBytes::FieldText(e.name));
        grid->SetCell(colTime, row, TimeText(e));
        grid->SetCell(colFileName, row, FileNameOf(RecordBytes::FieldText(e.filePath)));
        grid->SetCell(colFrequency, row, FrequencyText(e));
        grid->SetCell(colPeriodStart, row, IntToStr(e.periodStart));
        grid->SetCell(colPeriodEnd, row, IntToStr(e.periodEnd));
        grid->SetCell(colFullPath, row, RecordBytes::FieldText(e.filePath));
        grid->SetCell(colEnabled, row, IntToStr(e.enabled));
        // Every row starts at "-1" here; the next-event search later sets "0" on the timed rows
        // and "1" on the marked one.
        grid->SetCell(colNext, row, "-1");
        grid->SetCell(colKey, row, IntToStr(e.key));
    }
}

int AlarmGridRowOfKey(const TStringGrid* grid, int32_t key) {
    // The scan stops at the first empty key, so a key below such a gap is never found.
    for (int row = 1; row < grid->RowCount(); ++row) {
        if (CellEmpty(grid, colKey, row)) {
            ShowMessageBox("Error getting grid row");
            return -1;
        }
        if (CellInt(grid, colKey, row, 0) == key)
            return row;
    }
    return -1;
}

AnsiString Announcement(const TStringGrid* grid, int row, TDateTime at, TMisri day) {
    return "Next: " + grid->Cell(colName, row) + " at " + TimeToStr(at) + ", " + day.Format(0);
}

void SortGridByColumn(TStringGrid* grid, int column) {
    // Only rows with a value in the column take part. The stable sort keeps ties in order: values
    // 300, 120, 300 in rows 1 to 3 become row 2, row 1, row 3.
    std::vector<std::pair<int, int>> rows;  // (row, value)
    for (int row = 1; row < grid->RowCount(); ++row)
        if (!CellEmpty(grid, column, row))
            rows.emplace_back(row, CellInt(grid, column, row, 0));
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return a.second < b.second; });

    // All cells are copied out first, because writing the rows in place would overwrite rows not
    // yet read.
    std::vector<std::vector<AnsiString>> sorted;
    sorted.reserve(rows.size());
    for (const auto& [row, value] : rows) {
        (void)value;
        std::vector<AnsiString> cells;
        for (int col = 0; col < grid->ColCount(); ++col)
            cells.push_back(grid->Cell(col, row));
        sorted.push_back(std::move(cells));
    }
    // Rows are written back from row 1, and every row past the sorted count is blanked, so rows
    // with an empty sort cell lose their contents.
    for (int row = 1; row < grid->RowCount(); ++row) {
        const std::size_t i = static_cast<std::size_t>(row - 1);
        for (int col = 0; col < grid->ColCount(); ++col)
            grid->SetCell(col, row,
                          i < sorted.size() ? sorted[i][static_cast<std::size_t>(col)] : "");
    }
}
