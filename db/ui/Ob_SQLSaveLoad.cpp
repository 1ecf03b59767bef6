/*
 * Lets the user browse and edit a table's named filter scripts: a list, the name, the script lines
 * and remarks, with buttons to rename, delete, load, save, import and export. TSQLSaveLoad owns a
 * TScriptLibrary and lends it by reference to its frame, so the library must exist before the
 * frame; the member order and initializer list ensure that. SaveScript and LoadScript build the
 * window, preset the frame, run it modally and read the name and script back from the frame.
 */
#include "db/ui/Ob_SQLSaveLoad.h"

#include "core/Ob_UserInterface.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// The file dialogs offer SQL files, simple filter text files or any file.
const QString kFileFilter = QStringLiteral("SQL Files (*.SQL *.sql);;Simple Filter (*.TXT *.ASC *.txt *.asc);;All Files (*)");

QStringList Lines(const QPlainTextEdit *edit)
{
    QString text = edit->toPlainText();
    // Trailing line breaks are dropped so they add no empty last lines, and an empty text gives no
    // lines rather than one empty line: "A\nB\n\n" gives A and B.
    while (text.endsWith('\n'))
        text.chop(1);
    return text.isEmpty() ? QStringList() : text.split('\n');
}

} // namespace

TScriptLoadFrame::TScriptLoadFrame(TScriptLibrary &library, QWidget *parent)
    : QWidget(parent), library_(library), list_(new QListWidget), name_(new QLineEdit), script_(new QPlainTextEdit),
      remarks_(new QPlainTextEdit)
{
    setObjectName(QStringLiteral("TScriptLoadFrame"));
    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Scripts")), 0, 0);
    grid->addWidget(list_, 1, 0, 4, 1);
    grid->addWidget(new QLabel(QStringLiteral("Name")), 0, 1);
    grid->addWidget(name_, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Filter Script")), 1, 1, Qt::AlignTop);
    grid->addWidget(script_, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Remarks")), 2, 1, Qt::AlignTop);
    grid->addWidget(remarks_, 2, 2);
    auto *buttons = new QHBoxLayout;
    // Each button is created, connected to its action and appended to the row in order.
    auto add = [&](const QString &text, const std::function<void()> &action) {
        auto *b = new QPushButton(text);
        connect(b, &QPushButton::clicked, this, action);
        buttons->addWidget(b);
    };
    add(QStringLiteral("&Rename"), [this] {
        const QString renamed = QInputDialog::getText(this, QStringLiteral("&Rename"), QStringLiteral("Name"), QLineEdit::Normal, name());
        renameScript(renamed);
    });
    add(QStringLiteral("&Delete"), [this] { deleteScript(); });
    add(QStringLiteral("&Load"), [this] {
        if (list_->currentItem())
            showScript(list_->currentItem()->text());
    });
    add(QStringLiteral("&Save"), [this] { saveScript(); });
    add(QStringLiteral("&Import from .."), [this] {
        QString file;
        // The import runs only when a file was chosen.
        if (UserInterface()->runDialog({QStringLiteral("&Import from .."), this}, [&] {
                file = QFileDialog::getOpenFileName(this, QStringLiteral("&Import from .."), QString(), kFileFilter);
                return !file.isEmpty();
            }))
            importFrom(file);
    });
    add(QStringLiteral("&Export to.."), [this] {
        QString file;
        if (UserInterface()->runDialog({QStringLiteral("&Export to.."), this}, [&] {
                // The suggested export file is the script's name plus ".SQL".
                file = QFileDialog::getSaveFileName(this, QStringLiteral("&Export to.."), name() + QStringLiteral(".SQL"), kFileFilter);
                return !file.isEmpty();
            }))
            exportTo(file);
    });
    grid->addLayout(buttons, 3, 1, 1, 2);
    // Selecting a list entry shows that script at once.
    connect(list_, &QListWidget::currentTextChanged, this, &TScriptLoadFrame::showScript);
    refresh();
}

void TScriptLoadFrame::refresh()
{
    // The selection is kept by name across the refill; MatchFixedString compares without regard to
    // case.
    const QString current = name();
    list_->clear();
    list_->addItems(library_.names());
    const QList<QListWidgetItem *> found = list_->findItems(current, Qt::MatchFixedString);
    if (!found.isEmpty())
        list_->setCurrentItem(found.first());
}

// The name is trimmed, so surrounding blanks never reach the library.
QString TScriptLoadFrame::name() const { return name_->text().trimmed(); }
void TScriptLoadFrame::setName(const QString &name) { name_->setText(name); }

TScript TScriptLoadFrame::script() const
{
    return {Lines(script_), Lines(remarks_)};
}

void TScriptLoadFrame::setScript(const TScript &script)
{
    script_->setPlainText(script.lines.join('\n'));
    remarks_->setPlainText(script.remarks.join('\n'));
}

void TScriptLoadFrame::showScript(const QString &name)
{
    // Empty and unknown names are ignored, such as the empty text the list reports while it is
    // cleared.
    if (name.isEmpty() || !library_.contains(name))
        return;
    setName(name);
    setScript(library_.script(name));
}

bool TScriptLoadFrame::saveScript()
{
    // Nothing is saved without a name; the save window's caller then reports failure.
    if (name().isEmpty())
        return false;
    library_.save(name(), script());
    // The list is refilled so a new name appears and stays selected.
    refresh();
    return true;
}

bool TScriptLoadFrame::renameScript(const QString &newName)
{
    // When the library refuses the rename, the frame keeps the old name.
    if (!library_.rename(name(), newName.trimmed()))
        return false;
    setName(newName.trimmed());
    refresh();
    return true;
}

void TScriptLoadFrame::deleteScript()
{
    // Deleting clears the name and the texts, so the refill selects nothing.
    library_.remove(name());
    setName(QString());
    setScript({});
    refresh();
}

bool TScriptLoadFrame::importFrom(const QString &fileName)
{
    const TScript imported = ImportScriptFile(fileName);
    // A file that gives no lines is rejected. The imported script is only shown; it reaches the
    // library on Save.
    if (imported.lines.isEmpty())
        return false;
    setName(ImportedScriptName(fileName));
    setScript(imported);
    return true;
}

bool TScriptLoadFrame::exportTo(const QString &fileName) const
{
    return ExportScriptFile(fileName, script());
}

TSQLSaveLoad::TSQLSaveLoad(bool save, const QString &tableName, QWidget *parent)
    : QDialog(parent), library_(tableName), frame_(new TScriptLoadFrame(library_, this))
{
    setObjectName(QStringLiteral("TSQLSaveLoad"));
    setWindowTitle(save ? QStringLiteral("Save Script") : QStringLiteral("Load Script"));
    // The tooltip takes the second item for saving and the first for loading.
    setToolTip(QStringLiteral("Load Script,Save Script").section(',', save ? 1 : 0, save ? 1 : 0));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame_);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    QPushButton *apply = buttons->addButton(QStringLiteral("&Apply"), QDialogButtonBox::AcceptRole);
    apply->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(720, 420);
}

bool SaveScript(QWidget *owner, const QString &tableName, const QString &scriptName, QString &name, bool ask, int,
                const TScript &script)
{
    TSQLSaveLoad window(true, tableName, owner);
    window.frame()->setName(scriptName);
    window.frame()->setScript(script);
    // Without ask no window is shown, and the frame saves at once under scriptName.
    if (ask && !UserInterface()->runDialog({window.windowTitle(), owner}, [&] { return window.exec() == QDialog::Accepted; }))
        return false;
    if (!window.frame()->saveScript())
        return false;
    name = window.frame()->name();
    return true;
}

bool LoadScript(QWidget *owner, const QString &tableName, QString &name, int, TScript &script)
{
    TSQLSaveLoad window(false, tableName, owner);
    // The given name is preselected; an unknown name leaves the frame empty.
    window.frame()->showScript(name);
    if (!UserInterface()->runDialog({window.windowTitle(), owner}, [&] { return window.exec() == QDialog::Accepted; }))
        return false;
    name = window.frame()->name();
    script = window.frame()->script();
    // Success needs a script with at least one line, even after Apply.
    return !script.lines.isEmpty();
}
