/*
 * Builds the edition's settings dialog from fixed options: its object name, restored default items
 * and preselected tag 100.
 */
#include "app/Orvo_SetupForm.h"

namespace {
TSetupFormOptions editionOptions()
{
    TSetupFormOptions options;
    options.name = QStringLiteral("Orvo_SetupForm");
    options.restoreDefaultItems = true;
    options.preselectedTag = 100;
    return options;
}
} // namespace

TOrvo_SetupForm::TOrvo_SetupForm(QWidget *parent)
    : TSetupForm(editionOptions(), parent)
{
}
