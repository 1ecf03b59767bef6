/*
 * Builds the printing page and maps its fields to keys of two ini sections. REPORTS holds the
 * print-menu file, the two encoded lists of stations or users barred from editing print menus and
 * reports, and the report data set name; the other section holds three print flags. SetValues
 * fills defaults where a key is absent, UpdateView lets only administrators change the two lists,
 * and GetValues writes everything into ini_ without calling UpdateFile itself.
 */
#include "core/ui/Ob_SetupPrinting.h"

#include "core/Ob_IniFiles.h"
#include "core/Ob_Rights.h"
#include "core/Ob_SettingCodec.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

const QString kReports = QStringLiteral("REPORTS");
const QString kFastReport = QStringLiteral("FASTREPORT");

// Puts one barred-list edit, stretched to take the spare width, beside its "für alle sperren" box
// in a titled group. The group is returned so that the caller can keep it for UpdateView.
QGroupBox *listGroup(const QString &title, QLineEdit *list, QCheckBox *all)
{
    auto *group = new QGroupBox(title);
    auto *layout = new QHBoxLayout(group);
    list->setPlaceholderText(QStringLiteral("gesperrte Stationen/Benutzer, z.B. 2,5,HANS"));
    layout->addWidget(list, 1);
    layout->addWidget(all);
    return group;
}

} // namespace

TOb_SetupPrinting::TOb_SetupPrinting(tOb_MemIniFile &ini, QWidget *parent)
    : TSetupFrame(parent, QStringLiteral("TOb_SetupPrinting"), 140)
    , ED_PrintMenus(new QLineEdit)
    , ED_DisablePrintMenuEdit(new QLineEdit)
    , CB_PrintMenuEditAll(new QCheckBox(QStringLiteral("für alle sperren")))
    , ED_DisableReportsEdit(new QLineEdit)
    , CB_ReportsEditAll(new QCheckBox(QStringLiteral("für alle sperren")))
    , ED_UnifiedDataset(new QLineEdit)
    , CB_ReportPreview(new QCheckBox(QStringLiteral("Vorschau Etikettdruck")))
    , CB_ShowPrinterDialog(new QCheckBox(QStringLiteral("Druckerauswahl immer anzeigen")))
    , CB_NoEditInPreview(new QCheckBox(QStringLiteral("Druckvorschau immer als Probedruck")))
    , ini_(ini)
{
    auto *files = new QGroupBox(QStringLiteral("Druckmenüs"));
    auto *filesForm = new QFormLayout(files);
    filesForm->addRow(QStringLiteral("Druckmenü-Datei:"),
                      WorkFileRow(ED_PrintMenus, QStringLiteral("Druckmenü-Datei"),
                                  QStringLiteral("Druckmenüdateien (*.INI *.ini)")));
    filesForm->addRow(QStringLiteral("Datensatzname der Reports:"), ED_UnifiedDataset);

    GB_PrintMenuEdit = listGroup(QStringLiteral("Druckmenü bearbeiten"), ED_DisablePrintMenuEdit, CB_PrintMenuEditAll);
    GB_ReportsEdit = listGroup(QStringLiteral("Reports bearbeiten"), ED_DisableReportsEdit, CB_ReportsEditAll);
    BindAllStationsBox(ED_DisablePrintMenuEdit, CB_PrintMenuEditAll);
    BindAllStationsBox(ED_DisableReportsEdit, CB_ReportsEditAll);

    auto *options = new QGroupBox(QStringLiteral("Optionen"));
    auto *optionsLayout = new QVBoxLayout(options);
    for (QCheckBox *box : {CB_ReportPreview, CB_ShowPrinterDialog, CB_NoEditInPreview})
        optionsLayout->addWidget(box);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(files);
    layout->addWidget(GB_PrintMenuEdit);
    layout->addWidget(GB_ReportsEdit);
    layout->addWidget(options);
    layout->addStretch(1);
    WatchControls();
}

void TOb_SetupPrinting::SetValues()
{
    // An absent or empty key gives an empty field without calling DecodeSetting; any other value
    // goes through DecodeSetting, the counterpart of the EncodeSetting used in GetValues.
    const auto decoded = [this](const char *key) {
        const QString stored = PeekSetting(ini_, kReports, QLatin1String(key), QString());
        return stored.isEmpty() ? QString() : DecodeSetting(stored);
    };
    // DRUCKMENUS.INI is the file name shown when the key is absent.
    ED_PrintMenus->setText(PeekSetting(ini_, kReports, QStringLiteral("PRINTMENUS"), QStringLiteral("DRUCKMENUS.INI")));
    ED_DisablePrintMenuEdit->setText(decoded("DisablePrintMenuEdit"));
    ED_DisableReportsEdit->setText(decoded("DisableReportsEdit"));
    ED_UnifiedDataset->setText(PeekSetting(ini_, kReports, QStringLiteral("UnifiedDataset"), QStringLiteral("Data")));
    CB_ReportPreview->setChecked(PeekBool(ini_, kFastReport, QStringLiteral("ReportPreview"), true));
    CB_ShowPrinterDialog->setChecked(PeekBool(ini_, kFastReport, QStringLiteral("ShowPrinterDialog"), true));
    CB_NoEditInPreview->setChecked(PeekBool(ini_, kFastReport, QStringLiteral("noEditinPreview"), false));
    TSetupFrame::SetValues();
}

void TOb_SetupPrinting::UpdateView()
{
    // For users other than administrators the groups are disabled, not hidden, so the barred lists
    // stay visible to them.
    const bool admin = IsAdmin();
    GB_PrintMenuEdit->setEnabled(admin);
    GB_ReportsEdit->setEnabled(admin);
}

void TOb_SetupPrinting::GetValues(bool)
{
    ini_.WriteString(kReports, QStringLiteral("PRINTMENUS"), WorkRelativePath(ED_PrintMenus->text().trimmed()));
    // Both lists are written on every call through EncodeSetting, also when they are empty;
    // SetValues decodes them again.
    ini_.WriteString(kReports, QStringLiteral("DisablePrintMenuEdit"), EncodeSetting(ED_DisablePrintMenuEdit->text()));
    ini_.WriteString(kReports, QStringLiteral("DisableReportsEdit"), EncodeSetting(ED_DisableReportsEdit->text()));
    // An empty data set name is not written, so clearing the field keeps the name already in the
    // file, or the default Data if the file has none.
    if (!ED_UnifiedDataset->text().trimmed().isEmpty())
        ini_.WriteString(kReports, QStringLiteral("UnifiedDataset"), ED_UnifiedDataset->text().trimmed());
    ini_.WriteBool(kFastReport, QStringLiteral("ReportPreview"), CB_ReportPreview->isChecked());
    ini_.WriteBool(kFastReport, QStringLiteral("ShowPrinterDialog"), CB_ShowPrinterDialog->isChecked());
    ini_.WriteBool(kFastReport, QStringLiteral("noEditinPreview"), CB_NoEditInPreview->isChecked());
}
