/*
 * A settings page for one table's [SECURITY] section: three station/user lists that block adding,
 * changing and deleting, plus an action password. The constructor builds a grid row for each
 * action with a line edit and a "für alle sperren" box and pairs them through BindAllStationsBox.
 * SetValues decodes the stored values from the table's tOb_MemIniFile into the controls; GetValues
 * encodes all four values and writes the file back. Index i in kListKeys, the local lists arrays
 * and allBoxes always refers to the same action.
 */
#include "dataentry/Ob_SetupDataSecurityFrame.h"

#include "core/Ob_IniFiles.h"
#include "core/Ob_Rights.h"
#include "core/Ob_SettingCodec.h"
#include "core/Ob_Strings.h"
#include "core/ui/Ob_PasswordReveal.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

const QString kSecurity = QStringLiteral("SECURITY");
// The order must match the lists arrays in every method: 0 add, 1 edit, 2 delete.
const char *const kListKeys[3] = {"AddStations", "EditStations", "DeleteStations"};

} // namespace

TOb_SetupDataSecurityFrame::TOb_SetupDataSecurityFrame(tOb_MemIniFile &tableSettings, QWidget *parent)
    : TSetupFrame(parent, QStringLiteral("TOb_SetupDataSecurityFrame"))
    , ED_AddStations(new QLineEdit)
    , ED_EditStations(new QLineEdit)
    , ED_DeleteStations(new QLineEdit)
    , ED_ActionPassword(new QLineEdit)
    , settings_(tableSettings)
{
    auto *group = new QGroupBox(QStringLiteral("Aktion sperren für folgende Stationen/Benutzer"));
    auto *grid = new QGridLayout(group);
    const QStringList captions{QStringLiteral("Anlegen"), QStringLiteral("Ändern"), QStringLiteral("Löschen")};
    QLineEdit *const lists[3] = {ED_AddStations, ED_EditStations, ED_DeleteStations};
    const char *const names[3] = {"ED_AddStations", "ED_EditStations", "ED_DeleteStations"};
    for (int i = 0; i < 3; ++i) {
        lists[i]->setObjectName(QLatin1String(names[i]));
        lists[i]->setPlaceholderText(QStringLiteral("z.B. 2,5,HANS"));
        auto *box = new QCheckBox(QStringLiteral("für alle sperren"));
        // Tag 1 to 3 names the action of the box, one more than its index in allBoxes.
        box->setProperty("Tag", i + 1);
        allBoxes[size_t(i)] = box;
        grid->addWidget(new QLabel(captions[i] + ':'), i, 0);
        grid->addWidget(lists[i], i, 1);
        grid->addWidget(box, i, 2);
        BindAllStationsBox(lists[i], box);
    }
    ED_ActionPassword->setObjectName(QStringLiteral("ED_ActionPassword"));
    TPasswordReveal::Install(ED_ActionPassword);
    grid->addWidget(new QLabel(QStringLiteral("Passwort (Aktionen):")), 3, 0);
    grid->addWidget(ED_ActionPassword, 3, 1);
    grid->setColumnStretch(1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addStretch();
    WatchControls();
}

void TOb_SetupDataSecurityFrame::SetValues()
{
    QLineEdit *const lists[3] = {ED_AddStations, ED_EditStations, ED_DeleteStations};
    for (int i = 0; i < 3; ++i) {
        const QString stored = settings_.ReadString(kSecurity, QLatin1String(kListKeys[i]), QString());
        // An empty stored value stays empty rather than being decoded; the box is ticked from the
        // decoded text.
        lists[i]->setText(stored.isEmpty() ? QString() : DecodeSetting(stored));
        allBoxes[size_t(i)]->setChecked(ListNamesAllStations(lists[i]->text()));
    }
    const QString password = settings_.ReadString(kSecurity, QStringLiteral("ActionPW"), QString());
    ED_ActionPassword->setText(password.isEmpty() ? QString() : DecodeSetting(password));
    TSetupFrame::SetValues();
}

// The closing flag is not used; every value, even an empty one, is encoded and written, and
// UpdateFile writes the in-memory settings to their file.
void TOb_SetupDataSecurityFrame::GetValues(bool)
{
    QLineEdit *const lists[3] = {ED_AddStations, ED_EditStations, ED_DeleteStations};
    for (int i = 0; i < 3; ++i)
        settings_.WriteString(kSecurity, QLatin1String(kListKeys[i]), EncodeSetting(lists[i]->text()));
    settings_.WriteString(kSecurity, QStringLiteral("ActionPW"), EncodeSetting(ED_ActionPassword->text()));
    settings_.UpdateFile();
}
