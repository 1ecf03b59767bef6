/*
 * Fills two icon lists from the application style's standard pixmaps and registers the module as
 * command handler ICOMODUL. The most recently constructed instance is what Instance returns until
 * that instance is destroyed.
 */
#include "core/ui/Ob_IconModule.h"

#include <QApplication>
#include <QStyle>

namespace {
TICO_Modul *gInstance = nullptr;
} // namespace

TICO_Modul::TICO_Modul(QObject *parent)
    : TOb_BaseDatamodul(QStringLiteral("TICO_Modul"), parent)
{
    const QStyle *style = QApplication::style();
    // The order fixes the indexes that image() uses, for example 1 for the save button and 13 for
    // apply.
    for (QStyle::StandardPixmap pixmap :
         {QStyle::SP_FileDialogNewFolder, QStyle::SP_DialogSaveButton, QStyle::SP_DialogCancelButton,
          QStyle::SP_TrashIcon, QStyle::SP_BrowserReload, QStyle::SP_FileDialogContentsView,
          QStyle::SP_ArrowLeft, QStyle::SP_ArrowRight, QStyle::SP_MediaSkipBackward, QStyle::SP_MediaSkipForward,
          QStyle::SP_DialogHelpButton, QStyle::SP_ComputerIcon, QStyle::SP_DriveHDIcon, QStyle::SP_DialogApplyButton})
        ImageList << style->standardIcon(pixmap);
    TitleMarkers << style->standardIcon(QStyle::SP_ArrowUp) << style->standardIcon(QStyle::SP_ArrowDown)
                 << style->standardIcon(QStyle::SP_FileDialogDetailedView);
    RegisterHandler(QStringLiteral("ICOMODUL"));
    gInstance = this;
}

TICO_Modul::~TICO_Modul()
{
    // Only the current instance resets the pointer, so destroying an older one does not clear a
    // newer one.
    if (gInstance == this)
        gInstance = nullptr;
}

TICO_Modul *TICO_Modul::Instance()
{
    return gInstance;
}
