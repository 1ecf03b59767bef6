/*
 * Base behaviour of a settings page. Activate loads the controls once through SetValues while
 * changes are suppressed, WatchControls routes edits of the input widgets to ChangeEvent, and
 * SetChanged reports each flip of the changed flag through changedChanged to the host. Static
 * helpers read settings without writing missing keys, tie a station list to its all-stations box,
 * and provide a file field whose choices inside the work folder are stored relative to it.
 */
#include "core/ui/Ob_SetupFrame.h"

#include "core/Ob_Globals.h"
#include "core/Ob_IniFiles.h"
#include "core/Ob_Rights.h"
#include "core/Ob_Strings.h"
#include "core/ui/Ob_ModalDialog.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QToolButton>

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTextEdit>

TSetupFrame::TSetupFrame(QWidget *parent, const QString &name, int tag)
    : TObBaseFrame(parent, name)
    , tag_(tag)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void TSetupFrame::SetValues()
{
    trace(QStringLiteral("SetValues"), TRACE_INVOC);
    // Until this runs, ChangeEvent ignores edits; an override that never calls it is loaded again
    // on every activation.
    valuesLoaded_ = true;
}

// The base page writes nothing.
void TSetupFrame::GetValues(bool)
{
}

bool TSetupFrame::Activate()
{
    // Sizes the page to the host area before it becomes visible.
    if (parentWidget())
        resize(parentWidget()->size());
    if (!valuesLoaded_) {
        // Keeps the caller's flag, so a host that had already set SuppressChanges finds it
        // unchanged afterwards.
        const bool suppressed = SuppressChanges;
        SuppressChanges = true; // filling the controls is no change
        SetValues();
        SuppressChanges = suppressed;
        // Clears any change that SetValues itself reported.
        SetChanged(false);
    }
    // A page selected again keeps its changes until they are applied.
    return true;
}

void TSetupFrame::SetChanged(bool changed)
{
    const bool was = changed_;
    changed_ = changed;
    // Emits only on an actual flip, so every keystroke after the first leaves the host
    // undisturbed.
    if (was != changed)
        emit changedChanged(this, changed);
}

void TSetupFrame::ChangeEvent()
{
    if (valuesLoaded_ && !SuppressChanges)
        SetChanged(true);
}

void TSetupFrame::WatchControls()
{
    for (QLineEdit *edit : findChildren<QLineEdit *>()) {
        // Line edits inside spin boxes and combo boxes are skipped, because those report through
        // their own signals below and would otherwise count twice.
        if (!qobject_cast<QAbstractSpinBox *>(edit->parentWidget()) && !qobject_cast<QComboBox *>(edit->parentWidget()))
            connect(edit, &QLineEdit::textChanged, this, &TSetupFrame::ChangeEvent);
    }
    for (QAbstractButton *button : findChildren<QAbstractButton *>()) {
        // Only checkable buttons count; plain push buttons are not inputs.
        if (button->isCheckable())
            connect(button, &QAbstractButton::toggled, this, &TSetupFrame::ChangeEvent);
    }
    for (QComboBox *combo : findChildren<QComboBox *>()) {
        connect(combo, &QComboBox::currentIndexChanged, this, &TSetupFrame::ChangeEvent);
        connect(combo, &QComboBox::editTextChanged, this, &TSetupFrame::ChangeEvent);
    }
    for (QSpinBox *spin : findChildren<QSpinBox *>())
        connect(spin, &QSpinBox::valueChanged, this, &TSetupFrame::ChangeEvent);
    for (QPlainTextEdit *memo : findChildren<QPlainTextEdit *>())
        connect(memo, &QPlainTextEdit::textChanged, this, &TSetupFrame::ChangeEvent);
    for (QTextEdit *memo : findChildren<QTextEdit *>())
        connect(memo, &QTextEdit::textChanged, this, &TSetupFrame::ChangeEvent);
}

QString TSetupFrame::PeekSetting(tOb_MemIniFile &ini, const QString &section, const QString &key,
                                 const QString &defaultValue)
{
    // An existing key returns its stored text even when it is empty; only a missing key yields
    // defaultValue.
    return ini.ValueExists(section, key) ? ini.ReadString(section, key, QString()) : defaultValue;
}

bool TSetupFrame::PeekBool(tOb_MemIniFile &ini, const QString &section, const QString &key, bool defaultValue)
{
    return ini.ValueExists(section, key) ? ini.ReadBool(section, key, defaultValue) : defaultValue;
}

int TSetupFrame::PeekInteger(tOb_MemIniFile &ini, const QString &section, const QString &key, int defaultValue)
{
    return ini.ValueExists(section, key) ? ini.ReadInteger(section, key, defaultValue) : defaultValue;
}

void TSetupFrame::BindAllStationsBox(QLineEdit *list, QCheckBox *box)
{
    connect(box, &QCheckBox::toggled, this, [this, list](bool all) {
        // While SetValues fills the controls, ticking the box leaves the loaded list as it is.
        if (!SuppressChanges)
            list->setText(WithAllStations(list->text(), all));
    });
    connect(list, &QLineEdit::textChanged, box, [box](const QString &text) {
        // The blocker keeps this update from firing toggled and rewriting the list being typed.
        const QSignalBlocker quiet(box);
        box->setChecked(ListNamesAllStations(text));
    });
}

QLayout *TSetupFrame::WorkFileRow(QLineEdit *edit, const QString &caption, const QString &filter)
{
    auto *browse = new QToolButton;
    browse->setText(QStringLiteral("..."));
    connect(browse, &QToolButton::clicked, edit, [edit, caption, filter] {
        QFileDialog dialog(edit, caption, WorkDir(), filter);
        dialog.setFileMode(QFileDialog::ExistingFile);
        // A cancelled dialog or an empty selection leaves the field unchanged.
        if (ExecDialog(dialog) && !dialog.selectedFiles().isEmpty())
            edit->setText(WorkRelativePath(dialog.selectedFiles().first()));
    });
    auto *row = new QHBoxLayout;
    row->addWidget(edit, 1);
    row->addWidget(browse);
    return row;
}

QString TSetupFrame::WorkRelativePath(const QString &file)
{
    const QString work = WorkDir();
    // A plain, case-sensitive prefix test: with a work folder of "C:/Work/", "C:/Work/menus.ini"
    // becomes "menus.ini"; an empty work folder keeps every path.
    return !work.isEmpty() && file.startsWith(work) ? file.mid(work.size()) : file;
}
