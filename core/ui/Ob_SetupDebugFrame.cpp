/*
 * The debug page of the setup shows trace and log switches, log level boxes, a plugin table and a
 * read-only data set list in three tabs. SetValues loads the switches from the trace options, core
 * variables, message controller and INI file. GetValues writes them back and applies the trace,
 * controller and log level settings at once. The EMail, FTP and program log switches skip
 * GetValues and are written to the file as soon as they are toggled, but only after the values are
 * loaded. The plugin column widths are saved in the desktop settings when the frame is destroyed
 * and restored when it is built.
 */
#include "core/ui/Ob_SetupDebugFrame.h"

#include "core/Ob_Configuration.h"
#include "core/Ob_DllController.h"
#include "core/Ob_FileLogger.h"
#include "core/Ob_IniFiles.h"
#include "core/Ob_MessageBoxes.h"
#include "core/Ob_MessageController.h"
#include "core/Ob_Strings.h"
#include "core/Ob_Trace.h"
#include "core/Ob_WindowPlacement.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

// The key under FASTREPORT for the label log switch, read in SetValues with default true and
// written in GetValues.
const char *const kLabelLogFilesKey = "LabelLogFiles";

namespace {

const QString kDebug = QStringLiteral("DEBUG");
const QString kFastReport = QStringLiteral("FASTREPORT");
const QString kPluginColumns = QStringLiteral("PluginListView");

// Ten categories laid out five to a row, so they fill two rows of the grid.
const TLogCategory kLogLevelBoxes[] = {LOG_ERROR,   LOG_WARNING, LOG_EDIT,  LOG_INFO,  LOG_CREATE,
                                       LOG_DESTROY, LOG_DELETE,  LOG_DEBUG, LOG_USER1, LOG_USER2};
const QStringList kPluginHeaders{"Function Group", "Modulname", "Version", "Database", "Compiler", "DLL-Info", "Plugin File"};
// One default width per header; both lists must keep seven entries in the same order.
const int kPluginWidths[] = {108, 101, 69, 112, 140, 112, 446};

QCheckBox *box(const char *caption)
{
    return new QCheckBox(QString::fromUtf8(caption));
}

} // namespace

TSetupFrame_Debug::TSetupFrame_Debug(tOb_MemIniFile &ini, const tDLLController *plugins,
                                     std::function<QStringList()> dataSets, QWidget *parent)
    : TSetupFrame(parent, QStringLiteral("TSetupFrame_Debug"), 10000)
    , CB_TraceFrame(box("Enable Traceframe"))
    , CB_ShowTraceErrors(box("Show Trace Errors"))
    , CB_ShowTraceWarnings(box("Show Trace Warnings"))
    , CB_FastReportDesigner(box("Enable Fastreport Designer"))
    , CB_LabelLogFiles(box("Enable Fastreport Logfiles"))
    , CB_EMailLog(box("Enable EMail Logfile"))
    , CB_FTPLog(box("Enable FTP Logfile"))
    , CB_ShowSearchTime(box("Show Search Time"))
    , CB_EnableClock(box("Enable Clock"))
    , CB_MessageCtrlLog(box("MessageControlller Log"))
    , CB_BeepOnError(box("Beep on Error/Warning"))
    , CB_ProgramLog(box("Enable Program Logfile"))
    , pluginList(new QTreeWidget)
    , dataSetMemo(new QPlainTextEdit)
    , ini_(ini)
    , dataSets_(std::move(dataSets))
{
    auto *switches = new QGroupBox(QStringLiteral("Debug Settings"));
    auto *switchGrid = new QGridLayout(switches);
    const QList<QCheckBox *> left{CB_TraceFrame, CB_ShowTraceErrors, CB_ShowTraceWarnings, CB_ShowSearchTime,
                                  CB_EnableClock, CB_MessageCtrlLog};
    const QList<QCheckBox *> right{CB_FastReportDesigner, CB_LabelLogFiles, CB_EMailLog, CB_FTPLog, CB_BeepOnError,
                                   CB_ProgramLog};
    // The loop indexes right by left's size, so both columns must keep the same count (six each).
    for (int i = 0; i < left.size(); ++i) {
        switchGrid->addWidget(left.at(i), i, 0);
        switchGrid->addWidget(right.at(i), i, 1);
    }
    // These three switches go to the INI file on each toggle; writeAtOnce ignores toggles made
    // while values are loading.
    connect(CB_EMailLog, &QCheckBox::toggled, this,
            [this](bool on) { writeAtOnce(QStringLiteral("EMailSettings"), QStringLiteral("EMailLog"), on); });
    connect(CB_FTPLog, &QCheckBox::toggled, this,
            [this](bool on) { writeAtOnce(QStringLiteral("FTP"), QStringLiteral("FTPLog"), on); });
    connect(CB_ProgramLog, &QCheckBox::toggled, this, [this](bool on) {
        writeAtOnce(kDebug, QStringLiteral("ProgramLog"), on);
        // The program log changes only for user toggles after loading, not when SetValues sets the
        // box.
        if (ValuesLoaded() && !SuppressChanges)
            SetProgramLogEnabled(on);
    });

    auto *levels = new QGroupBox(QStringLiteral("Log-Level"));
    auto *levelGrid = new QGridLayout(levels);
    int n = 0;
    for (TLogCategory category : kLogLevelBoxes) {
        QCheckBox *level = new QCheckBox(LogCategoryName(category));
        // The Tag property keeps the category so SetValues and GetValues can map each box back to
        // it.
        level->setProperty("Tag", int(category));
        logLevelBoxes << level;
        // The seventh box (n 6) lands in row 1, column 1.
        levelGrid->addWidget(level, n / 5, n % 5);
        ++n;
    }
    auto *showLog = new QPushButton(QStringLiteral("Show Logfile"));
    connect(showLog, &QPushButton::clicked, this, [] { SendCommand(QStringLiteral("*"), QStringLiteral("SHOWLOGFILE")); });
    auto *emptyLog = new QPushButton(QStringLiteral("Empty Logfile"));
    emptyLog->setObjectName(QStringLiteral("BTN_EmptyLogfile"));
    connect(emptyLog, &QPushButton::clicked, this, &TSetupFrame_Debug::emptyLogFile);
    auto *logButtons = new QHBoxLayout;
    logButtons->addStretch(1);
    logButtons->addWidget(showLog);
    logButtons->addWidget(emptyLog);

    auto *settings = new QWidget;
    auto *settingsLayout = new QVBoxLayout(settings);
    settingsLayout->addWidget(switches);
    settingsLayout->addWidget(levels);
    settingsLayout->addLayout(logButtons);
    settingsLayout->addStretch(1);

    pluginList->setObjectName(kPluginColumns);
    pluginList->setRootIsDecorated(false);
    pluginList->setHeaderLabels(kPluginHeaders);
    // Stored widths are used only when all seven are present; otherwise every column takes its
    // default, and an entry that TextToInt cannot read keeps its own default.
    const QStringList stored = Items(ReadDesktopString(objectName(), kPluginColumns, QString()), QStringLiteral(","));
    for (int i = 0; i < kPluginHeaders.size(); ++i)
        pluginList->header()->resizeSection(i, stored.size() == kPluginHeaders.size() ? TextToInt(stored.at(i), kPluginWidths[i])
                                                                                      : kPluginWidths[i]);
    fillPlugins(plugins);
    dataSetMemo->setReadOnly(true);
    dataSetMemo->setObjectName(QStringLiteral("MemoDataSets"));

    auto *tabs = new QTabWidget;
    tabs->addTab(settings, QStringLiteral("Einstellungen"));
    tabs->addTab(pluginList, QStringLiteral("Plugins"));
    tabs->addTab(dataSetMemo, QStringLiteral("Datensätze"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tabs);
    WatchControls();
}

// Saves the current widths as the comma list the constructor reads back.
TSetupFrame_Debug::~TSetupFrame_Debug()
{
    QStringList widths;
    for (int i = 0; i < pluginList->columnCount(); ++i)
        widths << QString::number(pluginList->header()->sectionSize(i));
    WriteDesktopString(objectName(), kPluginColumns, widths.join(','));
}

void TSetupFrame_Debug::fillPlugins(const tDLLController *plugins)
{
    // Without a controller the plugin table stays empty.
    if (!plugins)
        return;
    // One row per plugin, in the controller's order.
    for (const tDLLObject *plugin : plugins->Plugins()) {
        new QTreeWidgetItem(pluginList, {plugin->group, plugin->module, plugin->version(3), plugin->version(4),
                                         plugin->version(5), plugin->version(0), plugin->path});
    }
}

void TSetupFrame_Debug::SetValues()
{
    const TTraceOptions trace = TraceOptions();
    // Without core variables, the trace frame and search time boxes are off and the clock box is
    // on.
    CB_TraceFrame->setChecked(CoreVariables() && CoreVariables()->traceFrame.Value());
    CB_ShowTraceErrors->setChecked(trace.showErrorBox);
    CB_ShowTraceWarnings->setChecked(trace.showWarningBox);
    // The last argument of each PeekBool is the value used when the key is missing.
    CB_FastReportDesigner->setChecked(PeekBool(ini_, kFastReport, QStringLiteral("Designer"), false));
    CB_LabelLogFiles->setChecked(PeekBool(ini_, kFastReport, QLatin1String(kLabelLogFilesKey), true));
    CB_EMailLog->setChecked(PeekBool(ini_, QStringLiteral("EMailSettings"), QStringLiteral("EMailLog"), false));
    CB_FTPLog->setChecked(PeekBool(ini_, QStringLiteral("FTP"), QStringLiteral("FTPLog"), false));
    CB_ShowSearchTime->setChecked(CoreVariables() && CoreVariables()->showSearchTime.Value());
    CB_EnableClock->setChecked(!CoreVariables() || CoreVariables()->enableClock.Value());
    CB_MessageCtrlLog->setChecked(MessageController() && MessageController()->CommandLogging());
    CB_BeepOnError->setChecked(trace.beepOnError);
    CB_ProgramLog->setChecked(PeekBool(ini_, kDebug, QStringLiteral("ProgramLog"), true));
    for (QCheckBox *level : logLevelBoxes)
        level->setChecked(LogCategoryActive(TLogCategory(level->property("Tag").toInt())));
    if (dataSets_)
        dataSetMemo->setPlainText(dataSets_().join('\n'));
    TSetupFrame::SetValues();
}

void TSetupFrame_Debug::writeAtOnce(const QString &section, const QString &key, bool on)
{
    // Toggles made while loading, or while changes are suppressed, write nothing.
    if (!ValuesLoaded() || SuppressChanges)
        return;
    ini_.WriteBool(section, key, on);
    // Writes the file immediately instead of waiting for the page's save.
    ini_.UpdateFile();
}

void TSetupFrame_Debug::GetValues(bool)
{
    if (TCoreVariables *vars = CoreVariables()) {
        vars->traceFrame.SetValue(CB_TraceFrame->isChecked());
        vars->showSearchTime.SetValue(CB_ShowSearchTime->isChecked());
        vars->enableClock.SetValue(CB_EnableClock->isChecked());
    }
    // Errors and warnings go into one value: errors on and warnings off give "1,0".
    ini_.WriteString(kDebug, QStringLiteral("ShowTraceError"),
                     QStringLiteral("%1,%2").arg(int(CB_ShowTraceErrors->isChecked())).arg(int(CB_ShowTraceWarnings->isChecked())));
    ini_.WriteBool(kDebug, QStringLiteral("MessageCtrlLog"), CB_MessageCtrlLog->isChecked());
    ini_.WriteBool(kDebug, QStringLiteral("BeepOnError"), CB_BeepOnError->isChecked());
    ini_.WriteBool(kFastReport, QStringLiteral("Designer"), CB_FastReportDesigner->isChecked());
    ini_.WriteBool(kFastReport, QLatin1String(kLabelLogFilesKey), CB_LabelLogFiles->isChecked());
    // The switches of the trace and the controller take effect at once.
    TTraceOptions trace = TraceOptions();
    // Starts from the current options, so fields this page does not show keep their values.
    trace.showErrorBox = CB_ShowTraceErrors->isChecked();
    trace.showWarningBox = CB_ShowTraceWarnings->isChecked();
    trace.beepOnError = CB_BeepOnError->isChecked();
    SetTraceOptions(trace);
    if (MessageController())
        MessageController()->SetCommandLogging(CB_MessageCtrlLog->isChecked());
    // Each checked box adds its text followed by a comma, so two checked boxes give "A,B,".
    QString levels;
    for (const QCheckBox *level : logLevelBoxes) {
        if (level->isChecked())
            levels += level->text() + ',';
    }
    SetLogLevels(levels, true);
}

void TSetupFrame_Debug::emptyLogFile()
{
    // The log is deleted only when the user answers Yes.
    if (AskYesNo(0, QStringLiteral("Empty Logfile"), this) == TMsgButton::Yes)
        DeleteLog();
}
