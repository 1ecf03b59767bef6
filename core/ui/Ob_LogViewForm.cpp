/*
 * Shows log entries from the program's log files in a table, filtered by time range, station,
 * user, checked message categories and text conditions. The frame keeps the list of log files
 * found in the log directory. apply reads the files that match the station through ReadLogFiles
 * with a progress callback, hands the entries to TLogEntryModel and rebuilds the user list from
 * the users the read reported. The checked categories are loaded from the main configuration and
 * saved back to it when the frame is destroyed. ShowLogViewer keeps one viewer window behind a
 * guarded pointer.
 */
#include "core/ui/Ob_LogViewForm.h"

#include "core/Ob_ColumnLayout.h"
#include "core/Ob_Configuration.h"
#include "core/Ob_IniFiles.h"
#include "core/Ob_FileLogger.h"
#include "core/Ob_Globals.h"
#include "core/Ob_MessageController.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString kAll = QStringLiteral("<Alle>");
const QList<TGridColumn> &columns()
{
    // The layout is parsed once, on first use, and shared by data, widths and headers; its order
    // is the column order that data() switches on.
    static const QList<TGridColumn> shapes = ParseColumnLayout(
        QStringLiteral("Datum:70:<:NXDate,Uhrzeit:80,Meldungsart:80,Station:50:|:NXNumber,Benutzer:70:|:,Meldung:1500"));
    return shapes;
}

// [DEBUG] LogViewTokens keeps the checked categories.
QStringList loadTokens()
{
    tOb_MemIniFile *main = MainConfiguration();
    const QString stored = main ? main->ReadString(QStringLiteral("DEBUG"), QStringLiteral("LogViewTokens"), QString())
                                : QString();
    // A missing or empty value gives ERROR and WARNING; saving with nothing checked writes an
    // empty value, so the next load also gives these two.
    return stored.isEmpty() ? QStringList{QStringLiteral("ERROR"), QStringLiteral("WARNING")}
                            : stored.split(',', Qt::SkipEmptyParts);
}

void saveTokens(const QStringList &tokens)
{
    // Without a main configuration the checked categories are not kept.
    if (tOb_MemIniFile *main = MainConfiguration())
        main->WriteString(QStringLiteral("DEBUG"), QStringLiteral("LogViewTokens"), tokens.join(','));
}
QPointer<TObLogViewForm> gLogViewForm;

} // namespace

// ---- model ----

TLogEntryModel::TLogEntryModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

void TLogEntryModel::setEntries(QList<TLogEntry> entries)
{
    // A reset instead of row signals, so the view drops its current row and selection.
    beginResetModel();
    entries_ = std::move(entries);
    endResetModel();
}

int TLogEntryModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: a valid parent has no rows or columns.
    return parent.isValid() ? 0 : int(entries_.size());
}

int TLogEntryModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(columns().size());
}

int TLogEntryModel::columnWidth(int column) const
{
    return columns().at(column).width;
}

QVariant TLogEntryModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const TLogEntry &e = entries_.at(index.row());
    // Every column gets its layout alignment combined with vertical centring.
    if (role == Qt::TextAlignmentRole)
        return int(columns().at(index.column()).alignment | Qt::AlignVCenter);
    // The tooltip shows the same text as the cell, so a cut-off message can still be read.
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    switch (index.column()) {
    // An entry without a valid time shows empty date and time cells.
    case 0: return e.time.isValid() ? e.time.date().toString(QStringLiteral("dd.MM.yyyy")) : QString();
    case 1: return e.time.isValid() ? e.time.time().toString(QStringLiteral("hh:mm:ss.zzz")) : QString();
    case 2: return e.category;
    case 3: return e.station;
    case 4: return e.user;
    case 5: return e.message;
    }
    return {};
}

QVariant TLogEntryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return columns().at(section).caption;
    return {};
}

// ---- frame ----

TObLogViewFrame::TObLogViewFrame(QWidget *parent)
    : TObBaseFrame(parent, QStringLiteral("ObLogViewFrame"))
{
    model_ = new TLogEntryModel(this);

    station_ = new QComboBox;
    user_ = new QComboBox;
    user_->addItem(kAll);
    // The default range is the last seven days up to the moment the frame is built.
    from_ = new QDateTimeEdit(QDateTime::currentDateTime().addDays(-7));
    to_ = new QDateTimeEdit(QDateTime::currentDateTime());
    for (QDateTimeEdit *edit : {from_, to_}) {
        edit->setCalendarPopup(true);
        edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy hh:mm"));
    }
    purgeDate_ = new QDateEdit(QDate::currentDate().addDays(-30));
    purgeDate_->setCalendarPopup(true);
    purgeDate_->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));

    auto *tokens = new QGroupBox(QStringLiteral("Meldungsarten"));
    auto *tokenLayout = new QGridLayout(tokens);
    int i = 0;
    for (const TLogViewToken &token : LogViewTokens()) {
        auto *box = new QCheckBox(token.name);
        tokenBoxes_ << box;
        // Five boxes per row: the eighth token (i = 7) goes to row 1, column 2, and the "Alle" box
        // takes the next free cell.
        tokenLayout->addWidget(box, i / 5, i % 5);
        ++i;
    }
    auto *all = new QCheckBox(QStringLiteral("Alle"));
    tokenLayout->addWidget(all, i / 5, i % 5);
    // "Alle" is not in tokenBoxes_, so it is neither saved nor set by setCheckedTokens; toggling
    // it checks or clears every category.
    connect(all, &QCheckBox::toggled, this, [this](bool on) {
        for (QCheckBox *box : tokenBoxes_)
            box->setChecked(on);
    });
    // Runs after all category boxes exist, since it sets only boxes already in tokenBoxes_.
    setCheckedTokens(loadTokens());

    texts_ = new QPlainTextEdit;
    texts_->setPlaceholderText(QStringLiteral("Textfilter: eine Bedingung pro Zeile"));
    texts_->setMaximumHeight(70);

    auto *applyButton = new QPushButton(QStringLiteral("Anwenden"));
    connect(applyButton, &QPushButton::clicked, this, &TObLogViewFrame::apply);
    auto *standardButton = new QPushButton(QStringLiteral("Standard"));
    connect(standardButton, &QPushButton::clicked, this, &TObLogViewFrame::setStandardFilter);
    auto *purgeButton = new QPushButton(QStringLiteral("Löschen"));
    // The purge date is read when the button is clicked, not when it is connected.
    connect(purgeButton, &QPushButton::clicked, this, [this] { purge(purgeDate_->date()); });

    auto *filters = new QGridLayout;
    filters->addWidget(new QLabel(QStringLiteral("Von:")), 0, 0);
    filters->addWidget(from_, 0, 1);
    filters->addWidget(new QLabel(QStringLiteral("Bis:")), 0, 2);
    filters->addWidget(to_, 0, 3);
    filters->addWidget(new QLabel(QStringLiteral("Station:")), 1, 0);
    filters->addWidget(station_, 1, 1);
    filters->addWidget(new QLabel(QStringLiteral("Benutzer:")), 1, 2);
    filters->addWidget(user_, 1, 3);
    filters->addWidget(applyButton, 0, 4);
    filters->addWidget(standardButton, 1, 4);
    filters->addWidget(new QLabel(QStringLiteral("Einträge löschen vor:")), 2, 2);
    filters->addWidget(purgeDate_, 2, 3);
    filters->addWidget(purgeButton, 2, 4);

    table_ = new QTableView;
    table_->setModel(model_);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setStretchLastSection(true);
    // The layout's widths are minimums; the date and time need room for their text at this font.
    const QStringList samples{QStringLiteral("00.00.0000"), QStringLiteral("00:00:00.000"), QStringLiteral("EXCEPTION")};
    for (int c = 0; c < model_->columnCount(); ++c) {
        // Only the first three columns get a sample width, the sample text plus 16 pixels; the
        // wider of that and the layout width is used.
        const int textWidth = c < samples.size() ? fontMetrics().horizontalAdvance(samples.at(c)) + 16 : 0;
        table_->setColumnWidth(c, std::max(model_->columnWidth(c), textWidth));
    }
    connect(table_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                if (!current.isValid())
                    return;
                const TLogEntry &e = model_->entry(current.row());
                info_->setPlainText(e.time.toString(QStringLiteral("dd.MM.yyyy  hh:mm:ss.zzz")) + '\n' + e.message);
            });
    info_ = new QPlainTextEdit;
    info_->setReadOnly(true);
    info_->setMaximumHeight(80);
    status_ = new QLabel;

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addWidget(tokens);
    layout->addWidget(texts_);
    layout->addWidget(table_, 1);
    layout->addWidget(info_);
    layout->addWidget(status_);

    // Makes LOGVIEW the frame's handler name, under which ExecCommand receives REFRESH.
    RegisterNames(QStringLiteral("LOGVIEW"));
    // Only the file list is built here; no entries are read until apply or REFRESH.
    reloadFileList();
}

TObLogViewFrame::~TObLogViewFrame()
{
    // The checked categories are stored when the frame goes away.
    saveTokens(checkedTokens());
}

bool TObLogViewFrame::ExecCommand(const QString &command, const QString &, QString &)
{
    if (command == QLatin1String("REFRESH")) {
        reloadFileList();
        apply();
    }
    // Answers false for every command, REFRESH included.
    return false;
}

QStringList TObLogViewFrame::checkedTokens() const
{
    QStringList tokens;
    for (QCheckBox *box : tokenBoxes_) {
        if (box->isChecked())
            tokens << box->text();
    }
    return tokens;
}

void TObLogViewFrame::setCheckedTokens(const QStringList &tokens)
{
    for (QCheckBox *box : tokenBoxes_)
        box->setChecked(tokens.contains(box->text(), Qt::CaseInsensitive));
}

void TObLogViewFrame::setStandardFilter()
{
    texts_->clear();
    setCheckedTokens({QStringLiteral("ERROR"), QStringLiteral("WARNING")});
}

QString TObLogViewFrame::statusText() const
{
    return status_->text();
}

void TObLogViewFrame::reloadFileList()
{
    // The selected station is restored by its text after the refill; when it is gone, <Alle> is
    // selected.
    const QString current = station_->currentText();
    station_->clear();
    station_->addItem(kAll);
    files_.clear();
    const QString dir = LogDirectory();
    // Without the log directory only <Alle> is listed and files_ stays empty.
    if (!QDir(dir).exists())
        return;
    files_ = ListLogFiles(dir, ProgramName());
    for (const TLogFile &file : files_)
        station_->addItem(file.station);
    const int index = station_->findText(current);
    station_->setCurrentIndex(index < 0 ? 0 : index);
}

void TObLogViewFrame::apply()
{
    if (!QDir(LogDirectory()).exists())
        return;
    QStringList paths;
    for (const TLogFile &file : files_) {
        // Index 0 is <Alle> and -1 means an empty list; both take every file.
        if (station_->currentIndex() <= 0 || file.station == station_->currentText())
            paths << file.path;
    }
    TLogQuery query;
    query.from = from_->dateTime();
    query.to = to_->dateTime();
    // <Alle> gives an empty user string.
    query.user = user_->currentIndex() > 0 ? user_->currentText() : QString();
    query.categories = CategoriesOfTokens(checkedTokens());
    if (query.categories.isEmpty())
        query.categories.insert(QStringLiteral("-")); // nothing checked shows nothing
    // Each non-empty line of the text filter is one condition.
    query.texts = texts_->toPlainText().split('\n', Qt::SkipEmptyParts);

    QElapsedTimer timer;
    timer.start();
    QSet<QString> users;
    // Between files the status label is updated and events other than user input are processed, so
    // the window repaints without accepting new clicks or keys.
    QList<TLogEntry> entries = ReadLogFiles(paths, query, [this](const QString &file, int percent) {
        status_->setText(QStringLiteral("Lese Datei: ") + QFileInfo(file).fileName() + QStringLiteral("  %1%").arg(percent));
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }, &users);
    const int count = int(entries.size());
    model_->setEntries(std::move(entries));

    // The user list holds only users seen in this read; the previous choice is kept by text, and
    // findText's -1 falls back to <Alle>.
    const QString currentUser = user_->currentText();
    QStringList sortedUsers(users.begin(), users.end());
    sortedUsers.sort(Qt::CaseInsensitive);
    user_->clear();
    user_->addItem(kAll);
    user_->addItems(sortedUsers);
    user_->setCurrentIndex(std::max(0, user_->findText(currentUser)));

    if (count > 0)
        table_->scrollToBottom();
    // Example: 1234 ms elapsed shows "1.23 s".
    status_->setText(QStringLiteral("Benötigte Zeit: %1 s   ").arg(timer.elapsed() / 1000.0, 0, 'f', 2)
                     + QStringLiteral("Zeilen/markiert:") + QStringLiteral(" %1/%2").arg(count).arg(
                           table_->selectionModel()->selectedRows().size()));
}

void TObLogViewFrame::purge(const QDate &before)
{
    // Purges every known file, whatever station is selected, and then rebuilds the file list and
    // reads the entries again.
    for (const TLogFile &file : files_) {
        status_->setText(QStringLiteral("Lösche alte Einträge aus") + QStringLiteral(":") + QFileInfo(file.path).fileName());
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        PurgeLogFile(file.path, before);
    }
    reloadFileList();
    apply();
}

// ---- window ----

TObLogViewForm::TObLogViewForm(QWidget *parent)
    : TBaseForm(parent, QStringLiteral("ObLogViewForm"))
{
    // Deletion on close turns gLogViewForm null, so the next ShowLogViewer builds a new window.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Logfile Viewer"));
    frame_ = new TObLogViewFrame(this);
    setCentralWidget(frame_);
    resize(1100, 700);
}

TObLogViewForm *ShowLogViewer()
{
    // At most one viewer exists; a later call brings the open one to the front.
    if (!gLogViewForm)
        gLogViewForm = new TObLogViewForm;
    gLogViewForm->show();
    gLogViewForm->raise();
    gLogViewForm->activateWindow();
    return gLogViewForm.data();
}
