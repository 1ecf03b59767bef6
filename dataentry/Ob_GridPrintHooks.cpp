/*
 * Keeps the report module's print functions in one pointer. It hands them out only while a message
 * controller exists that lists "FASTREPORT" among its registered names, in any case.
 */
#include "dataentry/Ob_GridPrintHooks.h"

#include "core/Ob_MessageController.h"

namespace {

const TGridPrintFunctions *g_functions = nullptr;

} // namespace

void SetGridPrintFunctions(const TGridPrintFunctions *functions)
{
    g_functions = functions;
}

const TGridPrintFunctions *GridPrintFunctions()
{
    TMessageController *controller = MessageController();
    if (!g_functions || !controller)
        return nullptr;
    return controller->RegisteredNames().contains(QStringLiteral("FASTREPORT"), Qt::CaseInsensitive) ? g_functions : nullptr;
}
