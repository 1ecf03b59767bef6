#pragma once
// Answers the browser window as a person would: the row with the wanted customer number is chosen
// and the window closed with OK (Cancel when no row has it); every other modal window is cancelled.

#include "dataentry/Ob_DBBrowserForm.h"
#include "dataentry/Ob_XDGridEditFrame.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/Field.h"
#include "tests/fixtures/RecordingUserInterface.h"

class ChoosingUserInterface : public RecordingUserInterface
{
public:
    bool runDialog(const TDialogRequest &request, const std::function<bool()> &show) override
    {
        auto *form = qobject_cast<TDBBrowserForm *>(request.owner);
        if (!form || chooseKey.isEmpty())
            return RecordingUserInterface::runDialog(request, show);
        dialogs.append(request.caption);
        orvo::db::DataSet *shown = form->BrowserFrame()->GridEditFrame->ShownDataSet();
        shownRows = shown->recordCount();
        for (shown->first(); !shown->eof(); shown->next())
            if (shown->fieldByName(QStringLiteral("Kundennummer")).asString() == chooseKey)
                return true;
        return false;
    }
    QString chooseKey;
    qint64 shownRows = -1;
};
