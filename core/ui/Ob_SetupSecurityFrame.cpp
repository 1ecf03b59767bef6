/*
 * Edits the security section on two tabs: administrator data, reserved functions and database
 * secrets on one, and a raw editor for the configuration file on the other. Activate opens the
 * page only after AskPassword accepts the administrator password from the core settings. SetValues
 * reads the security settings and credentials, and Validate checks the password and the station
 * list. GetValues writes both back and reloads them into the core settings.
 */
#include "core/ui/Ob_SetupSecurityFrame.h"

#include "core/Ob_CoreSettings.h"
#include "core/Ob_Globals.h"
#include "core/Ob_IniFiles.h"
#include "core/Ob_MessageBoxes.h"
#include "core/Ob_PasswordCheck.h"
#include "core/Ob_PasswordRequest.h"
#include "core/Ob_SecuritySettings.h"
#include "core/Ob_Strings.h"
#include "core/ui/Ob_BaseForm.h"
#include "core/ui/Ob_EditIniFileFrame.h"
#include "core/ui/Ob_PasswordReveal.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Builds one secret field: an edit named after its member, with TPasswordReveal installed on it.
QLineEdit *passwordField(const char *name)
{
    auto *edit = new QLineEdit;
    edit->setObjectName(QLatin1String(name));
    TPasswordReveal::Install(edit);
    return edit;
}

const char *const kFunctionCaptions[4] = {"Einstellungen", "Druckmenüs bearbeiten", "SQL-Filter", "Feldeigenschaften"};

} // namespace

TOb_SetupSecurityFrame::TOb_SetupSecurityFrame(tOb_MemIniFile &ini, QWidget *parent)
    : TSetupFrame(parent, QStringLiteral("TOb_SetupSecurityFrame"), 130)
    , tabs(new QTabWidget)
    , ED_AdminPassword(passwordField("ED_AdminPassword"))
    , ED_Admins(new QLineEdit)
    , ED_AdminStations(new QLineEdit)
    , CB_Superuser(new QCheckBox(QStringLiteral("Superuser")))
    , ED_TablePassword(passwordField("ED_TablePassword"))
    , ED_TransportPassword(passwordField("ED_TransportPassword"))
    , iniEditor(new TOb_EditIniFileFrame(ini, QStringLiteral("*"), QStringLiteral("SECURITY")))
    , ini_(ini)
{
    ED_Admins->setPlaceholderText(QStringLiteral("Benutzer, z.B. HANS,VRENI"));
    ED_AdminStations->setPlaceholderText(QStringLiteral("Stationen, z.B. 1,3 (0: alle)"));
    auto *admins = new QGroupBox(QStringLiteral("Administratoren"));
    auto *adminForm = new QFormLayout(admins);
    adminForm->addRow(QStringLiteral("Administrator Passwort:"), ED_AdminPassword);
    adminForm->addRow(QStringLiteral("Administratoren:"), ED_Admins);
    adminForm->addRow(QStringLiteral("Administrator Stationen:"), ED_AdminStations);

    auto *functions = new QGroupBox(QStringLiteral("Folgende Funktionen nur für Administratoren freigeben"));
    auto *functionLayout = new QVBoxLayout(functions);
    for (int i = 0; i < 4; ++i) {
        // Box i is bound to functionAccess[i], and the captions follow the order of those flags.
        functionBoxes[size_t(i)] = new QCheckBox(QString::fromUtf8(kFunctionCaptions[i]));
        functionLayout->addWidget(functionBoxes[size_t(i)]);
    }
    functionLayout->addWidget(CB_Superuser);

    auto *database = new QGroupBox(QStringLiteral("Datenbank Sicherheit"));
    auto *databaseForm = new QFormLayout(database);
    databaseForm->addRow(QStringLiteral("Datentabellen Passwort:"), ED_TablePassword);
    databaseForm->addRow(QStringLiteral("Netzwerk Transport Passwort:"), ED_TransportPassword);

    auto *adminPage = new QWidget;
    auto *adminLayout = new QVBoxLayout(adminPage);
    adminLayout->addWidget(admins);
    adminLayout->addWidget(functions);
    adminLayout->addWidget(database);
    adminLayout->addStretch(1);
    tabs->addTab(adminPage, QStringLiteral("Admin Einstellungen"));
    tabs->addTab(iniEditor, QStringLiteral("Programm Konfigdatei"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tabs);
    WatchControls();
    connect(iniEditor, &TOb_EditIniFileFrame::changed, this, &TSetupFrame::ChangeEvent);
}

bool TOb_SetupSecurityFrame::Activate()
{
    // After one accepted entry unlocked_ stays true, so later activations of this frame ask no
    // more. A refused entry returns false, and the base Activate is never reached.
    if (!unlocked_) {
        const QWidget *main = TBaseForm::MainWindow();
        unlocked_ = AskPassword(this, CoreSettings().security.adminPassword, HelpContext,
                                QStringLiteral("Administrator Passwort:"),
                                main ? main->windowTitle() : QStringLiteral("DEFAULT"));
    }
    return unlocked_ && TSetupFrame::Activate();
}

void TOb_SetupSecurityFrame::SetValues()
{
    const TSecuritySettings security = ReadSecuritySettings(ini_);
    const TDatabaseCredentials credentials = ReadDatabaseCredentials(ini_);
    ED_AdminPassword->setText(security.adminPassword);
    ED_Admins->setText(security.adminNames.join(','));
    ED_AdminStations->setText(security.adminStations.join(','));
    for (size_t i = 0; i < functionBoxes.size(); ++i)
        functionBoxes[i]->setChecked(!security.functionAccess[i]);
    fifthFlag_ = security.functionAccess[4];
    CB_Superuser->setChecked(security.superUser);
    ED_TablePassword->setText(credentials.blowFish);
    ED_TransportPassword->setText(credentials.transportPassword);
    // Only developer mode lets the two secrets be edited, but GetValues still writes whatever the
    // fields hold.
    const bool developer = DeveloperMode();
    for (QLineEdit *secret : {ED_TablePassword, ED_TransportPassword}) {
        secret->setReadOnly(!developer);
        secret->setEnabled(developer);
    }
    iniEditor->reload();
    TSetupFrame::SetValues();
}

void TOb_SetupSecurityFrame::UpdateView()
{
    // The box is shown only when the stored settings already grant superuser or the session is a
    // superuser one.
    CB_Superuser->setVisible(CoreSettings().security.superUser || SuperUserSession());
}

bool TOb_SetupSecurityFrame::Validate()
{
    QString problem;
    if (ED_AdminPassword->text().trimmed().isEmpty())
        problem = QStringLiteral("Das Administrator-Passwort darf nicht leer sein.");
    // Every item, split at comma, blank or semicolon, must read as a number of at least zero, with
    // -1 given to TextToInt as the fallback; "1,x" fails on x. A later problem overwrites an
    // earlier one, so only the last is shown.
    for (const QString &station : Items(ED_AdminStations->text(), QStringLiteral(", ;"))) {
        if (TextToInt(station, -1) < 0)
            problem = QStringLiteral("Administrator Stationen: \"%1\" ist keine Stationsnummer.").arg(station);
    }
    if (problem.isEmpty())
        return true;
    ShowWarningBox(0, QStringLiteral("Sicherheit;") + problem, this);
    // Switches back to the admin tab, where both checked fields lie.
    tabs->setCurrentIndex(0);
    return false;
}

void TOb_SetupSecurityFrame::GetValues(bool)
{
    // Pending text in the raw editor is taken over first, so where it and this page touch the same
    // key, the page's value is written last.
    if (iniEditor->pending())
        iniEditor->takeOver();
    TSecuritySettings security;
    security.adminPassword = ED_AdminPassword->text().trimmed();
    security.adminNames = Items(ED_Admins->text(), QStringLiteral(", ;"));
    security.adminStations = Items(ED_AdminStations->text(), QStringLiteral(", ;"));
    for (size_t i = 0; i < functionBoxes.size(); ++i)
        security.functionAccess[i] = !functionBoxes[i]->isChecked();
    security.functionAccess[4] = fifthFlag_;
    security.superUser = CB_Superuser->isChecked();
    WriteSecuritySettings(ini_, security);
    WriteConnectionSecrets(ini_, ED_TransportPassword->text(), ED_TablePassword->text());
    // Rights follow the new values at once.
    TCoreSettings &core = MutableCoreSettings();
    // The core settings are read back from the ini rather than copied from the fields, so they
    // hold exactly what the write functions stored.
    core.security = ReadSecuritySettings(ini_);
    core.credentials = ReadDatabaseCredentials(ini_);
}
