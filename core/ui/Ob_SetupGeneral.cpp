/*
 * General settings page with tag 100: page order of the main window and master data, print menu
 * file, multiple program start, automatic grid layout, font sizes and language. SetValues fills
 * the controls with the Peek helpers, so looking at the page writes nothing. GetValues writes the
 * values back and copies grid layout and font size into the core settings. The page orders and the
 * language are written or applied only when they differ from what is stored, with a command or an
 * info box announcing the change.
 */
#include "core/ui/Ob_SetupGeneral.h"

#include "core/Ob_CoreSettings.h"
#include "core/Ob_Globals.h"
#include "core/Ob_IniFiles.h"
#include "core/Ob_Language.h"
#include "core/Ob_MessageBoxes.h"
#include "core/Ob_MessageController.h"
#include "core/Ob_MessageTexts.h"
#include "core/Ob_PageOrder.h"
#include "core/Ob_Strings.h"
#include "core/ui/Ob_OrderList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

const QString kDefault = QStringLiteral("DEFAULT");
const QString kStyle = QStringLiteral("STYLE");
const QString kDefaultText = QStringLiteral("<Default>");

QComboBox *fontSizeBox()
{
    auto *box = new QComboBox;
    box->setEditable(true);
    // The first entry stands for the default; sizes are offered but any text can be typed.
    box->addItem(kDefaultText);
    for (int size : {7, 8, 9, 10, 11, 12, 14})
        box->addItem(QString::number(size));
    return box;
}

// A size is a number; anything else is the default.
QString fontSizeText(const QComboBox *box)
{
    const int size = TextToInt(box->currentText().trimmed(), 0);
    // " 10 " gives "10"; "<Default>", "abc" or "0" give the default text.
    return size > 0 ? QString::number(size) : kDefaultText;
}

// The main pages: those of the list first (checked), then the known ones it leaves out.
QList<TOrderEntry> mainPageEntries(const QString &order, const QString &known)
{
    // Pages named in the order come first and checked, in that order; known pages missing from it
    // follow unchecked. Names are compared case-insensitively, and each entry's value is name,
    // colon and code.
    QList<TOrderEntry> entries;
    QStringList names;
    for (const TPageOrderItem &item : ParsePageOrder(order)) {
        entries.append({item.name, item.name + ':' + QString::number(item.code), true});
        names << item.name.toUpper();
    }
    for (const TPageOrderItem &item : ParsePageOrder(known)) {
        if (!names.contains(item.name.toUpper()))
            entries.append({item.name, item.name + ':' + QString::number(item.code), false});
    }
    return entries;
}

} // namespace

bool IsBoldStyle(const QString &style)
{
    // Looks for BOLD in the style, with space and angle brackets as separators; GetValues writes
    // "Bold" for a bold grid.
    return InList(QStringLiteral("BOLD"), style, QStringLiteral(" <>"));
}

TOb_SetupGeneral::TOb_SetupGeneral(tOb_MemIniFile &ini, QWidget *parent)
    : TSetupFrame(parent, QStringLiteral("TOb_SetupGeneral"), 100)
    , mainTabOrder(new TOrderList(true))
    , masterDataTabOrder(new TOrderList(false))
    , ED_PrintMenus(new QLineEdit)
    , CB_Mehrfachstart(new QCheckBox(QStringLiteral("Mehrfachen Programmstart zulassen")))
    , CB_AutoGridLayout(new QCheckBox(QStringLiteral("Tabellanzeige automatisch anpassen")))
    , CB_FontSize(fontSizeBox())
    , CB_GridFontSize(fontSizeBox())
    , CB_GridBold(new QCheckBox(QStringLiteral("Fett")))
    , CB_Language(new QComboBox)
    , ini_(ini)
{
    auto *tabs = new QGroupBox(QStringLiteral("Reihenfolge der Seiten"));
    auto *tabsLayout = new QGridLayout(tabs);
    tabsLayout->addWidget(new QLabel(QStringLiteral("Hauptfenster:")), 0, 0);
    tabsLayout->addWidget(new QLabel(QStringLiteral("Stammdaten:")), 0, 1);
    tabsLayout->addWidget(mainTabOrder, 1, 0);
    tabsLayout->addWidget(masterDataTabOrder, 1, 1);
    mainTabOrder->setToolTip(QStringLiteral("Nur angekreuzte Seiten werden angezeigt; gilt ab dem nächsten Start."));

    auto *display = new QGroupBox(QStringLiteral("Programm und Anzeige"));
    auto *form = new QFormLayout(display);
    form->addRow(QStringLiteral("Druckmenü-Datei:"),
                 WorkFileRow(ED_PrintMenus, QStringLiteral("Druckmenü-Datei"), QStringLiteral("IniFile (*.ini *.INI)")));
    form->addRow(CB_Mehrfachstart);
    form->addRow(CB_AutoGridLayout);
    form->addRow(QStringLiteral("Schriftgrösse:"), CB_FontSize);
    auto *gridFont = new QHBoxLayout;
    gridFont->addWidget(CB_GridFontSize);
    gridFont->addWidget(CB_GridBold);
    gridFont->addStretch(1);
    form->addRow(QStringLiteral("Schriftgrösse Tabellen:"), gridFont);
    form->addRow(QStringLiteral("Sprache:"), CB_Language);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabs, 1);
    layout->addWidget(display);
    WatchControls();
    // The order lists report through their own changed signal, which WatchControls does not know.
    connect(mainTabOrder, &TOrderList::changed, this, &TSetupFrame::ChangeEvent);
    connect(masterDataTabOrder, &TOrderList::changed, this, &TSetupFrame::ChangeEvent);
}

void TOb_SetupGeneral::SetValues()
{
    mainTabOrder->setEntries(mainPageEntries(ReadMainPageOrder(ini_, false), KnownMainPages(ini_)));
    QList<TOrderEntry> masterData;
    // Master data captions come from a comma list; each one is checked and has no value.
    for (const QString &caption : Items(PeekSetting(ini_, QStringLiteral("StammDaten"), QStringLiteral("PageOrder"), QString()),
                                        QStringLiteral(",")))
        masterData.append({caption.trimmed(), QString(), true});
    masterDataTabOrder->setEntries(masterData);
    ED_PrintMenus->setText(PeekSetting(ini_, QStringLiteral("REPORTS"), QStringLiteral("PRINTMENUS"), QStringLiteral("DRUCKMENUS.INI")));
    CB_Mehrfachstart->setChecked(PeekBool(ini_, kDefault, QStringLiteral("Mehrfachstart"), false));
    CB_AutoGridLayout->setChecked(PeekBool(ini_, kDefault, QStringLiteral("AutoGridLayout"), true));
    CB_FontSize->setCurrentText(PeekSetting(ini_, kStyle, QStringLiteral("GlobalFontSize"), kDefaultText));
    CB_GridFontSize->setCurrentText(PeekSetting(ini_, kStyle, QStringLiteral("DBGRIDFONTSIZE"), kDefaultText));
    CB_GridBold->setChecked(IsBoldStyle(PeekSetting(ini_, kStyle, QStringLiteral("DBGRIDFONTSTYLE"), kDefaultText)));
    CB_Language->clear();
    CB_Language->addItems(Items(MessageText(1181), QStringLiteral(",")));
    loadedLanguage_ = PeekInteger(ini_, kDefault, QStringLiteral("Language"), 1);
    // The language is stored 1-based and clamped to the list: a stored 0 selects index 0, and a
    // stored 9 with three languages selects index 2.
    CB_Language->setCurrentIndex(std::clamp(loadedLanguage_, 1, std::max(1, CB_Language->count())) - 1);
    // Called last, so the values count as loaded only once every control is filled.
    TSetupFrame::SetValues();
}

void TOb_SetupGeneral::GetValues(bool)
{
    const QString order = mainTabOrder->checkedValues().join(',');
    // Only checked main pages are kept; the order is written and sent to MAIN only when it differs
    // from the stored one.
    if (order != ReadMainPageOrder(ini_, false)) {
        WriteMainPageOrder(ini_, order);
        SendCommand(QStringLiteral("MAIN"), QStringLiteral("MAINTABODER"), order);
    }
    QString masterData;
    for (const QString &caption : masterDataTabOrder->checkedValues())
        masterData += caption + ',';
    if (!masterData.isEmpty()
        && masterData != PeekSetting(ini_, QStringLiteral("StammDaten"), QStringLiteral("PageOrder"), QString())) {
        ini_.WriteString(QStringLiteral("StammDaten"), QStringLiteral("PageOrder"), masterData);
        SendCommand(QStringLiteral("Stammdaten"), QStringLiteral("SETSTAMMDATTABORDER"));
    }
    // Stored relative to the work folder when the file lies inside it.
    ini_.WriteString(QStringLiteral("REPORTS"), QStringLiteral("PRINTMENUS"), WorkRelativePath(ED_PrintMenus->text().trimmed()));
    ini_.WriteBool(kDefault, QStringLiteral("Mehrfachstart"), CB_Mehrfachstart->isChecked());
    ini_.WriteBool(kDefault, QStringLiteral("AutoGridLayout"), CB_AutoGridLayout->isChecked());
    ini_.WriteString(kStyle, QStringLiteral("GlobalFontSize"), fontSizeText(CB_FontSize));
    ini_.WriteString(kStyle, QStringLiteral("DBGRIDFONTSIZE"), fontSizeText(CB_GridFontSize));
    // IsBoldStyle reads this back on the next SetValues.
    ini_.WriteString(kStyle, QStringLiteral("DBGRIDFONTSTYLE"), CB_GridBold->isChecked() ? QStringLiteral("Bold") : kDefaultText);
    TCoreSettings &core = MutableCoreSettings();
    core.autoGridLayout = CB_AutoGridLayout->isChecked();
    core.globalFontSizeText = fontSizeText(CB_FontSize);
    // The default text is no number, so the numeric size falls back to 8.
    core.globalFontSize = TextToInt(core.globalFontSizeText, 8);

    const int language = CB_Language->currentIndex() + 1;
    // Applied only when the language differs from the loaded one and ApplyLanguage succeeds; after
    // a failure loadedLanguage_ stays as it was, so the next apply tries again.
    if (language != loadedLanguage_ && ApplyLanguage(ini_, language)) {
        loadedLanguage_ = language;
        ShowInfoBox(0, QStringLiteral("Sprache;Die neue Sprache gilt ab dem nächsten Programmstart."), this);
    }
}
