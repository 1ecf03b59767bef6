// Check boxes, combo boxes and memos bound to fields: stored at once, input defaults, and the
// field properties applied to each kind of control.
#include "DataEntryTestSupport.h"

#include "core/Ob_Trace.h"
#include "dataentry/Ob_ControlValues.h"
#include "dataentry/Ob_DBControls.h"
#include "dataentry/Ob_FieldStyle.h"
#include "dataentry/Ob_xDbMaskedit.h"

#include <QGroupBox>
#include <QVBoxLayout>

using namespace orvo::db;
using namespace orvo::test;

namespace {

// Controls are created as children of window, so they are destroyed with it after each test.
class Controls : public DataEntryTest
{
protected:
    // Names each control C_ plus its field name; the loops below print that name when a write
    // fails. Each control is bound to the fixture's data source.
    template <typename T>
    T *bound(const QString &field)
    {
        auto *control = new T;
        control->setParent(&window);
        control->setObjectName(QStringLiteral("C_") + field);
        control->setDataSource(source.get());
        control->setDataField(field);
        return control;
    }

    QWidget window;
};

TEST_P(Controls, ControlsWriteTheirFieldsAndInputDefaultsStartNewRecords)
{
    // Items are split on ','. The bracketed item is the input default, and the brackets are
    // removed from the shown text.
    settings().WriteString("INPUTDEFAULTS", "Zahlart", "Rechnung,[Vorkasse ~= Vorauskasse],Nachnahme");
    settings().WriteString("INPUTDEFAULTS", "Aktiv", "[J]");
    auto *combo = bound<TDBComboBox>("Zahlart");
    auto *box = bound<TDBCheckBox>("Aktiv");
    auto *notiz = bound<TDBMemo>("Notiz");
    auto *bemerkung = bound<TDBMemo>("Bemerkung"); // a text field shown in a memo
    DB_SetFieldStyle(combo, &settings(), tDefaultStyle());
    ASSERT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->itemText(1), "Vorkasse ~= Vorauskasse"); // the brackets removed

    // Browsing: nothing to write into, and the attempt is shown.
    EXPECT_TRUE(notiz->isReadOnly());
    // The table is only browsing, so the write fails and one message request is recorded.
    EXPECT_FALSE(WriteControlToField(box));
    EXPECT_EQ(ui.requests.size(), 1);
    // A plain QWidget has no field, so nothing is written and no second message is recorded.
    EXPECT_FALSE(WriteControlToField(&window)); // no data-aware control

    ASSERT_TRUE(table->insert());
    // After insert the default is the whole item text. ApplyInputDefault stores only the part
    // before ' ~= ', which gives Vorkasse.
    EXPECT_EQ(GetInputDefault(combo, &settings()), "Vorkasse ~= Vorauskasse");
    EXPECT_TRUE(ApplyInputDefault(combo, &settings(), table.get()));
    EXPECT_TRUE(ApplyInputDefault(box, &settings(), table.get()));
    EXPECT_FALSE(ApplyInputDefault(notiz, &settings(), table.get())); // no default
    EXPECT_EQ(field("Zahlart").asString(), "Vorkasse");
    EXPECT_TRUE(field("Aktiv").asBoolean());
    EXPECT_EQ(combo->currentText(), "Vorkasse");
    EXPECT_TRUE(box->isChecked());

    combo->setEditText("Nachnahme ~= per Post");
    box->setChecked(false);
    notiz->setPlainText("erste Zeile\nzweite Zeile");
    bemerkung->setPlainText("nur diese\nnicht diese");
    // The same ' ~= ' rule stores Nachnahme. Bemerkung is a text field, so only the memo's first
    // line is stored.
    for (QWidget *control : {static_cast<QWidget *>(combo), static_cast<QWidget *>(box), static_cast<QWidget *>(notiz),
                             static_cast<QWidget *>(bemerkung)})
        EXPECT_TRUE(WriteControlToField(control)) << control->objectName().toStdString();
    EXPECT_EQ(field("Zahlart").asString(), "Nachnahme");
    EXPECT_FALSE(field("Aktiv").asBoolean());
    EXPECT_EQ(field("Notiz").asString(), "erste Zeile\nzweite Zeile");
    EXPECT_EQ(field("Bemerkung").asString(), "nur diese");
    // A customer number other than the K1 posted in setup is given before posting.
    field("Kundennummer").setValue("K2");
    ASSERT_TRUE(table->post());

    // A changed record shows in the controls; a changed control is written when the record is posted.
    ASSERT_TRUE(table->locate("Kundennummer", {"K1"}));
    EXPECT_EQ(combo->currentText(), "");
    table->edit();
    notiz->selectAll();
    notiz->insertPlainText("neu"); // as typed
    // Text typed into the memo while editing reaches the field when the record is posted.
    table->post();
    EXPECT_EQ(field("Notiz").asString(), "neu");
}

// Station 5, whose list items "15" and "25" do not name it.
TEST_P(Controls, FieldPropertiesApplyToEachKindOfControl)
{
    // The work folder is station 5. Bemerkung is hidden there; Zahlart stays visible because 15
    // and 25 do not match 5, but it becomes read-only.
    settings().WriteString("FIELD-Bemerkung", "InvisibleStations", "2,5");
    settings().WriteString("FIELD-Zahlart", "InvisibleStations", "15,25");
    settings().WriteString("FIELD-Zahlart", "ReadOnlyStations", "5");
    settings().WriteString("FIELD-Name", "ReadOnly", "1");
    settings().WriteString("FIELD-Name", "Hint", "Firmenname,wie auf der Rechnung");
    settings().WriteString("FIELD-Name", "Height", "30");
    // clAqua becomes the base colour (0, 255, 255); the disabled text colour is gray.
    settings().WriteString("FIELD-Name", "COLOR", "clAqua");
    // A leading '-' removes a style, so Name loses the style's bold and gains italic. Zahlart
    // keeps the style's bold.
    settings().WriteString("FIELD-Name", "FontStyle", "-BOLD,ITALIC");
    settings().WriteString("FIELD-Aktiv", "Caption", "Aktiver Kunde");
    settings().WriteString("FIELD-Aktiv", "Alignment", "Left");
    settings().WriteString("FIELD-Notiz", "Caption", "Notizen");
    auto *layout = new QVBoxLayout(&window);
    auto *bemerkung = bound<TXDbMaskEdit>("Bemerkung");
    auto *zahlart = bound<TXDbMaskEdit>("Zahlart");
    auto *name = bound<TXDbMaskEdit>("Name");
    auto *aktiv = bound<TDBCheckBox>("Aktiv");
    auto *group = new QGroupBox;
    auto *notiz = bound<TDBMemo>("Notiz");
    (new QVBoxLayout(group))->addWidget(notiz);
    for (QWidget *w : {static_cast<QWidget *>(bemerkung), static_cast<QWidget *>(zahlart), static_cast<QWidget *>(name),
                       static_cast<QWidget *>(aktiv), static_cast<QWidget *>(group)})
        layout->addWidget(w);
    // The window is shown first; otherwise isVisible would be false for every control, and the
    // hidden-station check would prove nothing.
    window.show();
    tDefaultStyle style;
    for (QWidget *w : {static_cast<QWidget *>(bemerkung), static_cast<QWidget *>(zahlart), static_cast<QWidget *>(name),
                       static_cast<QWidget *>(aktiv), static_cast<QWidget *>(notiz)})
        DB_SetFieldStyle(w, &settings(), style);

    EXPECT_FALSE(bemerkung->isVisible());
    EXPECT_TRUE(zahlart->isVisible());
    EXPECT_FALSE(zahlart->isEnabled());
    EXPECT_FALSE(name->isEnabled());
    EXPECT_EQ(name->toolTip(), "Firmenname\nwie auf der Rechnung");
    EXPECT_EQ(name->height(), 30);
    EXPECT_EQ(zahlart->height(), style.height);
    EXPECT_EQ(name->palette().color(QPalette::Active, QPalette::Base), QColor(0, 255, 255));
    EXPECT_EQ(name->palette().color(QPalette::Disabled, QPalette::Text), QColor(Qt::gray));
    EXPECT_FALSE(name->font().bold());
    EXPECT_TRUE(name->font().italic());
    EXPECT_TRUE(zahlart->font().bold()); // the style's
    EXPECT_EQ(aktiv->text(), "Aktiver Kunde:");
    EXPECT_FALSE(aktiv->font().bold()); // check boxes keep a plain font
    EXPECT_EQ(aktiv->layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(group->title(), "Notizen"); // a memo alone in its group box

    // Still read-only while editing: the properties said so.
    table->edit();
    // The ReadOnly property keeps Name read-only while editing. Bemerkung, hidden only by station,
    // becomes editable.
    EXPECT_TRUE(name->isReadOnly());
    EXPECT_FALSE(bemerkung->isReadOnly());
    table->cancel();

    // traced is static so the captureless lambda can reach it. It is cleared in case an earlier
    // run left lines.
    static QStringList traced;
    traced.clear();
    SetTraceSink([](const QString &line, tTraceLevel) { traced << line; });
    auto *unbound = new TXDbMaskEdit(&window);
    unbound->setObjectName("ED_Ohne");
    unbound->setDataField("Fehlt");
    // The edit has a field name but no data source. The trace names the control and the missing
    // field. A null control gives a line ending in ': Control not assigned'.
    DB_SetFieldStyle(unbound, &settings(), style);
    DB_SetFieldStyle(nullptr, &settings(), style);
    SetTraceSink(nullptr);
    EXPECT_EQ(traced.filter("ED_Ohne DBField.Field not assigned (Fehlt)").size(), 1) << traced.join('\n').toStdString();
    EXPECT_EQ(traced.filter(": Control not assigned").size(), 1);
}

} // namespace

// Runs each Controls case on both engines.
ORVO_ON_BOTH_ENGINES(Controls);
