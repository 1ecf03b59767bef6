#pragma once
// Settings page "Debug" (tag 10000): trace and log switches, log categories, the loaded
// plug-ins and the data sets of the database module.

#include "core/ui/Ob_SetupFrame.h"

#include <QList>
#include <functional>

class QCheckBox;
class QPlainTextEdit;
class QTreeWidget;
class tDLLController;
class tOb_MemIniFile;

class TSetupFrame_Debug : public TSetupFrame
{
    Q_OBJECT
public:
    // plugins and dataSets may be empty (no plug-in controller, no database module).
    TSetupFrame_Debug(tOb_MemIniFile &ini, const tDLLController *plugins,
                      std::function<QStringList()> dataSets, QWidget *parent = nullptr);
    ~TSetupFrame_Debug() override;

    void SetValues() override;
    void GetValues(bool closing) override;

    QCheckBox *CB_TraceFrame;
    QCheckBox *CB_ShowTraceErrors;
    QCheckBox *CB_ShowTraceWarnings;
    QCheckBox *CB_FastReportDesigner;
    QCheckBox *CB_LabelLogFiles;
    QCheckBox *CB_EMailLog;   // written at once
    QCheckBox *CB_FTPLog;     // written at once
    QCheckBox *CB_ShowSearchTime;
    QCheckBox *CB_EnableClock;
    QCheckBox *CB_MessageCtrlLog;
    QCheckBox *CB_BeepOnError;
    QCheckBox *CB_ProgramLog; // written and applied at once
    // One per category; the box's "Tag" is the category number.
    QList<QCheckBox *> logLevelBoxes;
    QTreeWidget *pluginList;
    QPlainTextEdit *dataSetMemo;

    // "Empty Logfile": after a question, the default log file is deleted.
    void emptyLogFile();

private:
    void writeAtOnce(const QString &section, const QString &key, bool on);
    void fillPlugins(const tDLLController *plugins);

    tOb_MemIniFile &ini_;
    std::function<QStringList()> dataSets_;
};

// The key of "Enable Fastreport Logfiles": label printing's own switch, default on.
extern const char *const kLabelLogFilesKey;
