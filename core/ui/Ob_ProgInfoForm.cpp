/*
 * Collects caption/value rows describing the product, the executable, the directories, the
 * workstation identity and the configuration files. It shows them in an info dialog beside the
 * logo. Each row becomes a form row with a translated caption and a selectable value.
 * ShowProgramInfo opens the form through ExecDialog.
 */
#include "core/ui/Ob_ProgInfoForm.h"

#include "core/Ob_Captions.h"
#include "core/Ob_Configuration.h"
#include "core/Ob_DateTime.h"
#include "core/Ob_Files.h"
#include "core/Ob_Globals.h"
#include "core/Ob_IniFiles.h"
#include "core/ui/Ob_Logo.h"
#include "core/ui/Ob_ModalDialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString appProperty(const char *name)
{
    // Empty when no application object exists yet.
    return qApp ? qApp->property(name).toString() : QString();
}

QString configurationFiles()
{
    // The main configuration file always comes first; the station file is appended only when a
    // station configuration is loaded, and the names are joined by commas.
    QStringList files{MainConfigurationFileName()};
    if (const tOb_MemIniFile *station = StationConfiguration())
        files << station->FileName();
    return files.join(',');
}

} // namespace

QList<TProgramInfoRow> ProgramInfoRows()
{
    const TObIdentity &id = Identity();
    // The order of this list is the order of the rows in the form.
    return {
        {QStringLiteral("Firmenname"), appProperty("CompanyName")},
        {QStringLiteral("Beschreibung"), appProperty("FileDescription")},
        {QStringLiteral("Dateiversion"), ProgramVersionText()},
        {QStringLiteral("Copyright"), appProperty("LegalCopyright")},
        {QStringLiteral("Produktname"), appProperty("ProductName")},
        {QStringLiteral("Kompilationsdatum"), FileDateText(ExecutablePath())},
        {QStringLiteral("Arbeitsverzeichnis"), QDir::currentPath()},
        {QStringLiteral("Programmverzeichnis"), id.programDir},
        {QStringLiteral("Programmname"), id.programName},
        {QStringLiteral("Stations-Nr."), QString::number(id.stationNumber)},
        {QStringLiteral("Benutzername"), id.userName},
        {QStringLiteral("Konfigdateien"), configurationFiles()},
    };
}

TOb_ProgInfoForm::TOb_ProgInfoForm(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Ob_ProgInfoForm"));
    // The title is "Info über " followed by the parent's title, or the application's display name
    // when there is no parent.
    const QString mainCaption = parent ? parent->windowTitle() : QApplication::applicationDisplayName();
    setWindowTitle(QStringLiteral("Info über ") + mainCaption);

    auto *icon = new QLabel;
    icon->setPixmap(OrvoLogoPixmap(64));
    icon->setAlignment(Qt::AlignTop);
    // Captions are translated, the values (paths, names) are not.
    const auto tr = [this](const QString &text) { return TranslateCaption(objectName(), text, text); };
    auto *group = new QGroupBox(tr(QStringLiteral("Aktuelle Produktinformation:")));
    auto *form = new QFormLayout(group);
    for (const TProgramInfoRow &row : ProgramInfoRows()) {
        // The ": " prefix lines the values up after the captions; mouse selection lets users copy
        // paths.
        auto *value = new QLabel(QStringLiteral(": ") + row.value);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        form->addRow(new QLabel(tr(row.caption)), value);
    }
    auto *buttons = new QDialogButtonBox;
    // The single Close button has the accept role, so pressing it closes the dialog.
    buttons->addButton(tr(QStringLiteral("Close")), QDialogButtonBox::AcceptRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto *top = new QHBoxLayout;
    top->addWidget(icon);
    top->addWidget(group, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(buttons);
}

void ShowProgramInfo(QWidget *owner)
{
    TOb_ProgInfoForm form(owner);
    ExecDialog(form);
}
