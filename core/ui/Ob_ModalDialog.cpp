/*
 * Runs a dialog through the service's runDialog, named by its title or else its object name.
 */
#include "core/ui/Ob_ModalDialog.h"

#include "core/Ob_UserInterface.h"

#include <QDialog>

bool ExecDialog(QDialog &dialog)
{
    const QString caption = dialog.windowTitle().isEmpty() ? dialog.objectName() : dialog.windowTitle();
    return UserInterface()->runDialog({caption, &dialog}, [&dialog] { return dialog.exec() == QDialog::Accepted; });
}
