/*
 * Shows and stores the editing flags of the data windows and the currency symbol. SetValues reads
 * each key from the ini file, with the current core settings as fallback. GetValues copies the
 * boxes into the core settings, writes them back and flushes the file at once. The currency field
 * has two modes, switched by CB_AutoCurrency, and showCurrencyMode moves between the system's
 * symbol and the typed one, which it keeps in storedCurrency_ so that it outlasts the switch.
 */
#include "core/ui/Ob_SetupORVOGeneralFrame.h"

#include "core/Ob_CoreSettings.h"
#include "core/Ob_IniFiles.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
const QString kDatabase = QStringLiteral("DATABASE");
const QString kDefault = QStringLiteral("DEFAULT");
} // namespace

TOb_SetupORVOGeneralFrame::TOb_SetupORVOGeneralFrame(tOb_MemIniFile &ini, QWidget *parent)
    : TSetupFrame(parent, QStringLiteral("TOb_SetupORVOGeneralFrame"), 1010)
    , CB_CancelEmptyInsert(new QCheckBox(QStringLiteral("Im Modus Anlegen keine leeren Datensätze speichern")))
    , CB_ClearSearchMask(new QCheckBox(QStringLiteral("Suchmaske automatisch löschen")))
    , CB_VollTextSuche(new QCheckBox(QStringLiteral("Volltextsuche")))
    , CB_EnableF1(new QCheckBox(QStringLiteral("Datensatz anlegen mit F1")))
    , CB_AutoCurrency(new QCheckBox(QStringLiteral("automatisch von Windows übernehmen")))
    , ED_Currency(new QLineEdit)
    , ini_(ini)
{
    auto *editing = new QGroupBox(QStringLiteral("Bearbeiten"));
    auto *editingLayout = new QVBoxLayout(editing);
    for (QCheckBox *box : {CB_CancelEmptyInsert, CB_ClearSearchMask, CB_VollTextSuche, CB_EnableF1})
        editingLayout->addWidget(box);
    auto *currency = new QGroupBox(QStringLiteral("Währung"));
    auto *currencyLayout = new QFormLayout(currency);
    currencyLayout->addRow(CB_AutoCurrency);
    ED_Currency->setMaximumWidth(120);
    currencyLayout->addRow(QStringLiteral("Währungssymbol:"), ED_Currency);
    connect(CB_AutoCurrency, &QCheckBox::toggled, this, &TOb_SetupORVOGeneralFrame::showCurrencyMode);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(editing);
    layout->addWidget(currency);
    layout->addStretch(1);
    WatchControls();
}

void TOb_SetupORVOGeneralFrame::SetValues()
{
    const TCoreSettings &core = CoreSettings();
    CB_CancelEmptyInsert->setChecked(PeekBool(ini_, kDatabase, QStringLiteral("CancelEmptyInsert"), core.cancelEmptyInsert));
    CB_ClearSearchMask->setChecked(PeekBool(ini_, kDatabase, QStringLiteral("ClearSearchMask"), core.clearSearchMask));
    CB_VollTextSuche->setChecked(PeekBool(ini_, kDatabase, QStringLiteral("VollTextSuche"), core.vollTextSuche));
    CB_EnableF1->setChecked(PeekBool(ini_, kDefault, QStringLiteral("Enable_F1"), core.enableF1));
    // The typed symbol goes into the field before the box is checked. If checking fires toggled,
    // showCurrencyMode then reads an enabled field holding this same value and saves it, rather
    // than an older text.
    storedCurrency_ = PeekSetting(ini_, kDefault, QStringLiteral("Currency"), core.currency);
    ED_Currency->setText(storedCurrency_);
    CB_AutoCurrency->setChecked(PeekBool(ini_, kDefault, QStringLiteral("AutoCurrency"), core.autoCurrency));
    // setChecked emits toggled only when the state changes, so the field mode is set here once
    // more for the case where the box kept its state.
    showCurrencyMode();
    TSetupFrame::SetValues();
}

void TOb_SetupORVOGeneralFrame::showCurrencyMode()
{
    const bool automatic = CB_AutoCurrency->isChecked();
    const bool suppressed = SuppressChanges;
    SuppressChanges = true; // showing the system's symbol is no change of its own
    if (automatic) {
        if (ED_Currency->isEnabled()) // what was typed comes back when automatic is turned off
            storedCurrency_ = ED_Currency->text();
        // A fresh settings object with only autoCurrency set lets ProgramCurrency give the
        // automatic symbol, independent of the currency held in the program's settings.
        TCoreSettings shown;
        shown.autoCurrency = true;
        ED_Currency->setText(ProgramCurrency(shown));
    } else {
        ED_Currency->setText(storedCurrency_);
    }
    ED_Currency->setEnabled(!automatic);
    SuppressChanges = suppressed;
}

void TOb_SetupORVOGeneralFrame::GetValues(bool)
{
    const bool automatic = CB_AutoCurrency->isChecked();
    // In automatic mode storedCurrency_ keeps the last typed symbol, and that symbol, not the
    // system one shown, is stored as Currency. For example, after typing CHF and then ticking
    // automatic, Currency stays CHF and AutoCurrency becomes true.
    if (!automatic)
        storedCurrency_ = ED_Currency->text().trimmed();
    TCoreSettings &core = MutableCoreSettings();
    core.cancelEmptyInsert = CB_CancelEmptyInsert->isChecked();
    core.clearSearchMask = CB_ClearSearchMask->isChecked();
    core.vollTextSuche = CB_VollTextSuche->isChecked();
    core.enableF1 = CB_EnableF1->isChecked();
    core.autoCurrency = automatic;
    core.currency = storedCurrency_;
    // The core writes these back at shutdown too; the new values go to the file now.
    WriteBackCoreSettings(ini_, core);
    ini_.UpdateFile();
}
