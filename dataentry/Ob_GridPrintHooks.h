#pragma once
// What the report module offers the grids. It installs its functions when it is created and
// removes them when it goes; while nobody answers, the grids hide their print entries.

#include <QString>
#include <functional>

class TXDGridEditFrame;

struct TGridPrintFunctions
{
    // "Print List": the grid's rows as a list through the report file.
    std::function<void(TXDGridEditFrame &grid, const QString &reportFile)> printList;
    // "Print Menue...": the print menu of the grid's table.
    std::function<void(TXDGridEditFrame &grid)> printMenu;
    // "Design Print List": the designer on the report file.
    std::function<void(TXDGridEditFrame &grid, const QString &reportFile, bool withDataFields)> designList;
    // "Print Label": labels for the grid's rows.
    std::function<void(TXDGridEditFrame &grid)> printLabels;
};

// nullptr removes them. The caller keeps the functions alive while they are installed.
void SetGridPrintFunctions(const TGridPrintFunctions *functions);
// The installed functions while the report module ("FASTREPORT") is registered, else nullptr.
const TGridPrintFunctions *GridPrintFunctions();
