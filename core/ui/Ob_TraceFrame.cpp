/*
 * Shows trace lines as they arrive. TRACE and TRACETIME commands, or direct appendLine calls from
 * any thread, queue lines in pending_ under a mutex. A 10 ms timer calls redraw, which moves the
 * lines into lines_, trims them to maxItems_ and refills the list with the lines that pass the
 * filter. Around the list sit the filter field, the level menu, a Stop button and an optional
 * command line, and both edit fields have Up/Down history. Settings and histories come from the
 * given desktop section and are written back in the destructor, which can also save the trace.
 */
#include "core/ui/Ob_TraceFrame.h"

#include "core/Ob_CodePage.h"
#include "core/Ob_Configuration.h"
#include "core/Ob_Files.h"
#include "core/Ob_IniFiles.h"
#include "core/Ob_WindowPlacement.h"
#include "core/Ob_Globals.h"
#include "core/Ob_MessageController.h"
#include "core/Ob_Rights.h"
#include "core/Ob_Trace.h"
#include "core/ui/Ob_ModalDialog.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTime>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// buildLevelMenu takes the level word from the seventh character on, so each caption must start
// with "Trace ".
struct LevelAction
{
    const char *caption;
    tTraceLevel level;
};
constexpr LevelAction kLevelActions[] = {
    {"Trace ERROR", TRACE_ERROR}, {"Trace WARNING", TRACE_WARNING}, {"Trace INFO", TRACE_INFO},
    {"Trace DEBUG", TRACE_DEBUG}, {"Trace INVOC", TRACE_INVOC},     {"Trace CMD", TRACE_CMD},
    {"Trace Fastreport", TRACE_FRX}, {"Trace Import", TRACE_IMPORT}, {"Trace USER", TRACE_USER},
};

} // namespace

TTraceFrame::TTraceFrame(QWidget *parent, const QString &handlerName, const QString &saveFile,
                         const QString &settingsSection)
    : TObBaseFrame(parent, QStringLiteral("TraceFrame"))
    , settingsSection_(settingsSection)
{
    saveFile_ = saveFile;
    // "<app>" names the file after the executable in the work directory: an executable called orvo
    // gives WorkDir() + "orvo.TRC".
    if (saveFile_ == QLatin1String("<app>"))
        saveFile_ = WorkDir() + QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() + ".TRC";

    group_ = new QGroupBox(QStringLiteral("Trace Log [0]"));
    list_ = new QListWidget;
    list_->setUniformItemSizes(true);
    list_->setFont(QFont(QStringLiteral("DejaVu Sans Mono"), 9));
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    // The level menu is built again on each request, so its check marks show the levels active at
    // that moment.
    connect(list_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { buildLevelMenu()->popup(list_->mapToGlobal(pos)); });

    filterEdit_ = new QLineEdit;
    filterEdit_->setPlaceholderText(QStringLiteral("Filter the trace output condition1 | condition2 & condition3"));
    filterEdit_->setToolTip(filterEdit_->placeholderText());
    filterEdit_->installEventFilter(this);
    // Pressing Enter stores the filter in its history before applying it. The Clear Filter button
    // applies an empty filter without storing anything.
    connect(filterEdit_, &QLineEdit::returnPressed, this, [this] {
        filterHistory_.push(filterEdit_->text());
        setFilter(filterEdit_->text());
    });
    auto *clearFilter = new QPushButton(QStringLiteral("Clear Filter"));
    connect(clearFilter, &QPushButton::clicked, this, [this] {
        filterEdit_->clear();
        setFilter(QString());
    });

    stopButton_ = new QToolButton;
    stopButton_->setText(QStringLiteral("Stop"));
    stopButton_->setCheckable(true);
    auto *levels = new QToolButton;
    levels->setText(QStringLiteral("Level"));
    connect(levels, &QToolButton::clicked, this,
            [this, levels] { buildLevelMenu()->popup(levels->mapToGlobal(QPoint(0, levels->height()))); });

    commandEdit_ = new QLineEdit;
    commandEdit_->installEventFilter(this);
    auto *execute = new QPushButton(QStringLiteral("Execute"));
    connect(commandEdit_, &QLineEdit::returnPressed, this, [this] { runCommandLine(commandEdit_->text()); });
    connect(execute, &QPushButton::clicked, this, [this] { runCommandLine(commandEdit_->text()); });
    commandRow_ = new QWidget;
    auto *commandLayout = new QHBoxLayout(commandRow_);
    commandLayout->setContentsMargins(0, 0, 0, 0);
    commandLayout->addWidget(new QLabel(QStringLiteral("Befehl:")));
    commandLayout->addWidget(commandEdit_, 1);
    commandLayout->addWidget(execute);

    commandLineCheck_ = new QCheckBox(QStringLiteral("Commandline"));
    // setCommandLineVisible also refuses to show the command row when command lines are not
    // allowed.
    commandLineCheck_->setEnabled(CommandLineAllowed());
    connect(commandLineCheck_, &QCheckBox::toggled, this, &TTraceFrame::setCommandLineVisible);
    saveCheck_ = new QCheckBox(QStringLiteral("Save Traceinfo"));
    // Saving on destruction needs a save file, so the box is disabled without one.
    saveCheck_->setEnabled(!saveFile_.isEmpty());
    auto *save = new QPushButton(QStringLiteral("Save"));
    connect(save, &QPushButton::clicked, this, [this] {
        QFileDialog dialog(this, QStringLiteral("Save"), WorkDir(), QStringLiteral("Trace (*.trc *.txt)"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // Nothing is saved when the dialog is cancelled or no file was chosen.
        if (ExecDialog(dialog) && !dialog.selectedFiles().isEmpty())
            saveLines(dialog.selectedFiles().first());
    });
    auto *clear = new QPushButton(QStringLiteral("Clear Trace"));
    connect(clear, &QPushButton::clicked, this, [this] {
        QString ignored;
        ExecCommand(QStringLiteral("CLEAR"), QString(), ignored);
    });
    // The window's own controls talk to it by command, as a script or another station would.
    stayOnTopCheck_ = new QCheckBox(QStringLiteral("Stay on Top"));
    // The box is shown only in the stand-alone window. The embedded TRACEMAIN frame has no window
    // of its own to keep on top.
    stayOnTopCheck_->setVisible(settingsSection_ == QLatin1String("TRACEFORM"));
    // The form reports the state back through showStayOnTop, which blocks this box's signals so
    // that the echo does not send ONTOP again.
    connect(stayOnTopCheck_, &QCheckBox::toggled, this, [](bool on) {
        SendCommand(QStringLiteral("TRACEFORM"), QStringLiteral("ONTOP"), on ? QStringLiteral("1") : QStringLiteral("0"));
    });
    closeButton_ = new QPushButton(QStringLiteral("Close"));
    connect(closeButton_, &QPushButton::clicked, this,
            [] { SendCommand(QStringLiteral("TRACEFORM"), QStringLiteral("CLOSE"), QString()); });

    auto *filterRow = new QHBoxLayout;
    filterRow->addWidget(stopButton_);
    filterRow->addWidget(levels);
    filterRow->addWidget(filterEdit_, 1);
    filterRow->addWidget(clearFilter);
    auto *buttonRow = new QHBoxLayout;
    buttonRow->addWidget(commandLineCheck_);
    buttonRow->addWidget(saveCheck_);
    buttonRow->addWidget(stayOnTopCheck_);
    buttonRow->addStretch(1);
    buttonRow->addWidget(save);
    buttonRow->addWidget(clear);
    buttonRow->addWidget(closeButton_);

    auto *groupLayout = new QVBoxLayout(group_);
    groupLayout->addLayout(filterRow);
    groupLayout->addWidget(list_, 1);
    groupLayout->addWidget(commandRow_);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group_, 1);
    layout->addLayout(buttonRow);
    // Without a main configuration the default of 500 stays. A configured value below 1 is raised
    // to 1.
    if (tOb_MemIniFile *main = MainConfiguration())
        maxItems_ = std::max(1, main->ReadInteger(QStringLiteral("DEBUG"), QStringLiteral("MaxTraceItems"), 500));
    setCommandLineVisible(ReadDesktopInteger(settingsSection_, QStringLiteral("CommandLine"), 0) != 0);
    commandEdit_->setText(ReadDesktopString(settingsSection_, QStringLiteral("Command"), QString()));

    // History file names come from the desktop section; see historyFile for how a relative name is
    // resolved.
    commandHistory_.load(historyFile("HistoryFile", "TraceHistory.txt"));
    filterHistory_.load(historyFile("HistoryFilterFile", "TraceFilterHistory.txt"));

    // Lines appear only on timer ticks, so a burst of traces refills the list at most once every
    // 10 ms.
    redrawTimer_.setInterval(10);
    connect(&redrawTimer_, &QTimer::timeout, this, &TTraceFrame::redraw);
    redrawTimer_.start();

    RegisterNames(handlerName.isEmpty() ? QStringLiteral("TRACE") : handlerName);
    // Paired with the "-1" sent in the destructor.
    SendCommand(QStringLiteral("MSGCTRL"), QStringLiteral("TRACEREF"), QStringLiteral("1"));
}

TTraceFrame::~TTraceFrame()
{
    SendCommand(QStringLiteral("MSGCTRL"), QStringLiteral("TRACEREF"), QStringLiteral("-1"));
    if (TMessageController *controller = MessageController())
        controller->DelHandler(this);
    // isVisibleTo reports the row's own state even while the frame itself is already hidden during
    // teardown.
    WriteDesktopInteger(settingsSection_, QStringLiteral("CommandLine"), commandRow_->isVisibleTo(this) ? 1 : 0);
    if (!commandHistory_.lines().isEmpty())
        WriteDesktopString(settingsSection_, QStringLiteral("Command"), commandHistory_.lines().last());
    // Moves pending lines into lines_ and trims them to maxItems_ before saving, unless Stop is
    // checked.
    redraw();
    if (saveCheck_->isChecked() && !saveFile_.isEmpty())
        saveLines(saveFile_);
    commandHistory_.save(historyFile("HistoryFile", "TraceHistory.txt"));
    filterHistory_.save(historyFile("HistoryFilterFile", "TraceFilterHistory.txt"));
}

QString TTraceFrame::historyFile(const char *key, const char *fallback) const
{
    const QString name = ReadDesktopString(settingsSection_, QLatin1String(key), QLatin1String(fallback));
    // A relative name is joined to WorkDir() with no separator added: "TraceHistory.txt" becomes
    // WorkDir() + "TraceHistory.txt".
    return QFileInfo(name).isAbsolute() ? name : WorkDir() + name;
}

QString TTraceFrame::GetHelpText() const
{
    return QStringLiteral("TRACE <Text>|TRACETIME <Text>|CLEAR|CLOSEBTN 1/0");
}

// Escape characters become the text <ESC> and CR/LF are removed, so each call yields exactly one
// list row.
void TTraceFrame::appendLine(const QString &line)
{
    QString clean = line;
    clean.replace(QChar(27), QLatin1String("<ESC>"));
    clean.remove('\r');
    clean.remove('\n');
    QMutexLocker lock(&pendingLock_);
    pending_.append(clean);
}

bool TTraceFrame::ExecCommand(const QString &command, const QString &params, QString &)
{
    // Traces that arrive while the application shuts down are dropped.
    if (QCoreApplication::closingDown())
        return false;
    if (command == QLatin1String("TRACE"))
        appendLine(params);
    else if (command == QLatin1String("TRACETIME"))
        appendLine(QTime::currentTime().toString(QStringLiteral("hh:mm:ss.zzz")) + QStringLiteral("  ") + params);
    else if (command == QLatin1String("CLEAR")) {
        QMutexLocker lock(&pendingLock_);
        pending_.clear();
        lines_.clear();
        dirty_ = true;
    } else if (command == QLatin1String("CLOSEBTN"))
        closeButton_->setEnabled(params.trimmed() != QLatin1String("0"));
    return false; // several trace frames may show the same line
}

void TTraceFrame::setFilter(const QString &filter)
{
    // dirty_ makes the next redraw apply the new filter to every kept line, not just to new ones.
    filter_ = TTraceFilter(filter);
    // A non-empty filter is itself traced at INFO level, and the new filter may hide that line.
    if (!filter.isEmpty())
        Trace(QStringLiteral("Filter:<") + filter + QStringLiteral(">"), QStringLiteral("TRACE"), TRACE_INFO);
    dirty_ = true;
}

void TTraceFrame::setCommandLineVisible(bool visible)
{
    // The check box follows the result, and its toggled signal calls back here. The comparison
    // ends that round trip after one step.
    const bool allowed = visible && CommandLineAllowed();
    commandRow_->setVisible(allowed);
    if (commandLineCheck_->isChecked() != allowed)
        commandLineCheck_->setChecked(allowed);
}

void TTraceFrame::showStayOnTop(bool onTop)
{
    const QSignalBlocker silent(stayOnTopCheck_);
    stayOnTopCheck_->setChecked(onTop);
}

void TTraceFrame::runCommandLine(const QString &text)
{
    // Blank text and disallowed command lines do nothing. Otherwise the text may hold several
    // commands separated by '|'.
    if (!CommandLineAllowed() || text.trimmed().isEmpty())
        return;
    commandHistory_.push(text);
    commandEdit_->clear();
    ExecCommandLines(text, false, QStringLiteral("|"));
}

void TTraceFrame::redraw()
{
    // While Stop is checked, lines keep queuing in pending_ and appear in one batch once Stop is
    // released.
    if (stopButton_->isChecked())
        return;
    {
        QMutexLocker lock(&pendingLock_);
        // Returns early when no lines arrived and no clear or filter change is waiting.
        if (pending_.isEmpty() && !dirty_)
            return;
        lines_ += pending_;
        pending_.clear();
        dirty_ = false;
    }
    // Drops the oldest lines: with maxItems_ 500 and 520 kept lines, the first 20 go.
    if (lines_.size() > maxItems_)
        lines_.erase(lines_.begin(), lines_.begin() + (lines_.size() - maxItems_));
    const QStringList shown = shownLines();
    list_->setUpdatesEnabled(false);
    list_->clear();
    list_->addItems(shown);
    list_->setUpdatesEnabled(true);
    // The title counts the lines shown, not all lines kept.
    group_->setTitle(QStringLiteral("Trace Log [%1]").arg(shown.size()));
    // Selecting the last row scrolls the list to the newest line.
    if (list_->count() > 0)
        list_->setCurrentRow(list_->count() - 1);
}

QStringList TTraceFrame::lines() const
{
    QMutexLocker lock(&pendingLock_);
    // Includes lines not yet shown and ignores the filter, so a save writes everything received
    // and still kept.
    return lines_ + pending_;
}

QStringList TTraceFrame::shownLines() const
{
    QStringList shown;
    for (const QString &line : lines_) {
        if (filter_.matches(line))
            shown << line;
    }
    return shown;
}

bool TTraceFrame::saveLines(const QString &fileName) const
{
    // Writes the lines in code page 1252, each followed by a newline, and returns the result of
    // the atomic write.
    return WriteFileAtomically(fileName, ToCp1252(lines().join('\n') + '\n'));
}

QMenu *TTraceFrame::buildLevelMenu()
{
    auto *menu = new QMenu(this);
    // The menu deletes itself when closed, so building a new one on every request does not pile up
    // menus.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (const LevelAction &entry : kLevelActions) {
        QAction *action = menu->addAction(QString::fromLatin1(entry.caption));
        action->setCheckable(true);
        action->setChecked(TraceLevelActive(entry.level));
        const QString word = QString::fromLatin1(entry.caption).mid(6); // after "Trace "
        connect(action, &QAction::triggered, this,
                [word](bool on) { SetTraceLevels(on ? word : QStringLiteral("-") + word); });
    }
    return menu;
}

bool TTraceFrame::eventFilter(QObject *watched, QEvent *event)
{
    // Up and Down browse the history of the field that receives the key. Shift+Down looks up the
    // current text with find instead of stepping forward.
    if (event->type() == QEvent::KeyPress && (watched == commandEdit_ || watched == filterEdit_)) {
        auto *key = static_cast<QKeyEvent *>(event);
        auto *edit = static_cast<QLineEdit *>(watched);
        TLineHistory &history = watched == commandEdit_ ? commandHistory_ : filterHistory_;
        if (key->key() == Qt::Key_Up) {
            edit->setText(history.older());
            // Consuming the key keeps the line edit from handling it as well.
            return true;
        }
        if (key->key() == Qt::Key_Down) {
            edit->setText((key->modifiers() & Qt::ShiftModifier) ? history.find(edit->text()) : history.newer());
            return true;
        }
    }
    return TObBaseFrame::eventFilter(watched, event);
}
