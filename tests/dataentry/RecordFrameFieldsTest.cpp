// The fields of the record editing frame, both engines: F3 on a date field opens the calendar and
// types the chosen day into the field (the field-exit rules run), Alt+F10 shows the field menu,
// the focused field's look while editing, and the frame's font size from the settings.
#include "RecordFrameTestSupport.h"

#include "dataentry/Ob_DatePickerForm.h"
#include "tests/fixtures/Screenshots.h"

#include <QCalendarWidget>
#include <QContextMenuEvent>
#include <QMenu>

using namespace orvo::db;
using namespace orvo::test;

namespace {

// Answers the calendar with the wanted day (Cancel when none); remembers the day it started at.
class DayPickingUserInterface : public RecordingUserInterface
{
public:
    // Only dialogs owned by a TDatePickerForm are answered here, and `show` is never called for
    // them; every other dialog goes to the recording base. The caption is recorded, then the
    // calendar's day is read before it is changed, so `shownDay` holds the day the frame opened it
    // at. An invalid `pick` returns false, which the frame sees as Cancel.
    bool runDialog(const TDialogRequest &request, const std::function<bool()> &show) override
    {
        auto *form = qobject_cast<TDatePickerForm *>(request.owner);
        if (!form)
            return RecordingUserInterface::runDialog(request, show);
        dialogs.append(request.caption);
        shownDay = form->Calendar->selectedDate();
        if (!pick.isValid())
            return false;
        form->Calendar->setSelectedDate(pick);
        // The form takes its content size before its screenshot is saved.
        form->adjustSize();
        SaveScreenshot(form, QStringLiteral("date-picker"));
        return true;
    }
    // The day to choose; an invalid date answers Cancel.
    QDate pick;
    QDate shownDay;
};

// One tab holds the order number, the two date fields and a memo. InitFrame binds the frame to the
// given source after all four fields have been added.
class DatedOrderFrame : public TOb_DB_MaskInputFrame
{
public:
    explicit DatedOrderFrame(DataSource *source) : TOb_DB_MaskInputFrame(nullptr)
    {
        QWidget *tab = AddFieldTab("Auftrag");
        AddField(tab, "AuftragNummer", "Auftrag:");
        AddField(tab, "DatumEingang", "Eingang:");
        AddField(tab, "ShopImportDatum", "Import:");
        AddMemoField(tab, "InfoIntern", "Info:");
        InitFrame(source);
    }
    int fieldUpdates = 0;
    // The comparison adds 1 only for UPDATE_FIELD calls, so `fieldUpdates` counts the field-exit
    // rule runs. The F3 test resets it before each key and expects 1 after a pick and 0 after
    // Cancel.
    void UpdateDataset(DataSet *dataSet, int mode) override
    {
        TOb_DB_MaskInputFrame::UpdateDataset(dataSet, mode);
        fieldUpdates += mode == UPDATE_FIELD;
    }
};

class RecordFrameFields : public RecordFrame
{
protected:
    // The folder's interface is put back before the base teardown, because `datedFrame` switched
    // the frame's dialogs to the member `ui`, which dies with the fixture.
    void TearDown() override
    {
        SetUserInterface(&folder->ui);
        RecordFrame::TearDown();
    }
    // The fixture's `frames` vector owns the new frame. It is shown and events are processed so
    // its fields can take focus, then the dialogs go to `ui`. The static_cast holds because the
    // element just pushed is a DatedOrderFrame.
    DatedOrderFrame &datedFrame()
    {
        frames.push_back(std::make_unique<DatedOrderFrame>(dbm->DS_Verkauf));
        frames.back()->resize(900, 600);
        frames.back()->show();
        QApplication::processEvents();
        SetUserInterface(&ui);
        return static_cast<DatedOrderFrame &>(*frames.back());
    }
    DayPickingUserInterface ui;
};

TEST_P(RecordFrameFields, F3OnADateFieldTypesTheChosenDay)
{
    const QDate today = QDate::currentDate();
    // The stored time must survive a pick: 2024-03-05 14:30 with 2024-04-10 chosen becomes
    // 2024-04-10 14:30 (last case).
    const QDateTime stamp(QDate(2024, 3, 5), QTime(14, 30));
    struct Case
    {
        const char *field;
        QVariant stored;   // before F3; invalid: empty
        QDate pick;        // invalid: Cancel
        QDate startsAt;
        QVariant expected; // the field afterwards
    } cases[] = {
        {"DatumEingang", QDate(2024, 3, 5), QDate(2024, 4, 10), QDate(2024, 3, 5), QDate(2024, 4, 10)},
        {"DatumEingang", QVariant(), QDate(2024, 4, 10), today, QDate(2024, 4, 10)},
        {"DatumEingang", QDate(2024, 3, 5), QDate(), QDate(2024, 3, 5), QDate(2024, 3, 5)},
        {"ShopImportDatum", stamp, QDate(2024, 4, 10), QDate(2024, 3, 5), QDateTime(QDate(2024, 4, 10), QTime(14, 30))},
    };
    DatedOrderFrame &frame = datedFrame();
    ASSERT_TRUE(send("@Verkauf.LOCATEDATASET AuftragNummer=A1"));
    for (const Case &c : cases) {
        SCOPED_TRACE(QString("%1 -> %2").arg(c.field, c.pick.toString()).toStdString());
        // EDIT toggles: this call enters edit, and the one at the end of the pass posts, so each
        // pass starts in browse.
        ASSERT_TRUE(send("@Verkauf.EDIT"));
        Field &field = dbm->Verkauf->fieldByName(c.field);
        if (c.stored.isValid())
            field.setValue(c.stored);
        else
            field.clear();
        TXDbMaskEdit *e = edit(frame, c.field);
        e->setFocus();
        // The value was set on the field directly, so the editor reloads it to show it before F3.
        e->loadFromField();
        ui.dialogs.clear();
        ui.pick = c.pick;
        frame.fieldUpdates = 0;

        QTest::keyClick(e, Qt::Key_F3);
        EXPECT_EQ(ui.dialogs, QStringList{QString(c.field) == "DatumEingang" ? "Eingang setzen" : "Import setzen"});
        EXPECT_EQ(ui.shownDay, c.startsAt);
        // Both sides go through toDateTime, so a QDate case compares as midnight of that day and
        // the QDateTime case keeps its time.
        EXPECT_EQ(field.value().toDateTime(), c.expected.toDateTime());
        EXPECT_EQ(frame.fieldUpdates, c.pick.isValid() ? 1 : 0);
        ASSERT_TRUE(send("@Verkauf.EDIT")); // saves
    }
    // The cancelled case left its stored date in place, so A1 still has one non-empty receipt date
    // after the loop.
    EXPECT_EQ(count("Verkauf", "\"AuftragNummer\" = 'A1' AND \"DatumEingang\" IS NOT NULL"), 1);

    // A date field with a data link runs the link on F3, not the calendar.
    GetTableSettings(QStringLiteral("Verkauf"))->WriteString("DATALINKS", "EINGANG", "DatumEingang");
    // Data links are read again so the setting just written takes effect on this frame.
    frame.LoadDataLinks();
    ASSERT_TRUE(send("@Verkauf.EDIT"));
    ui.dialogs.clear();
    QTest::keyClick(edit(frame, "DatumEingang"), Qt::Key_F3);
    EXPECT_TRUE(ui.dialogs.isEmpty());
}

TEST_P(RecordFrameFields, AltF10ShowsTheFieldMenuWhoseActionsWorkOnTheField)
{
    DatedOrderFrame &frame = datedFrame();
    frame.activateWindow();
    ASSERT_TRUE(send("@Verkauf.LOCATEDATASET AuftragNummer=A1"));
    ASSERT_TRUE(send("@Verkauf.EDIT"));
    auto *memo = dynamic_cast<TDBMemo *>(frame.ControlOf("InfoIntern")->widget());
    memo->setFocus();
    QApplication::processEvents();
    memo->setPlainText("Notiz");

    QTest::keyClick(memo, Qt::Key_F10, Qt::AltModifier);
    ASSERT_TRUE(frame.FieldPopupMenu->isVisible());
    SaveScreenshot(frame.FieldPopupMenu, QStringLiteral("field-menu"));
    QStringList captions;
    for (const QAction *action : frame.FieldPopupMenu->actions())
        if (!action->isSeparator())
            captions << action->text();
    // Separators are skipped; only the captions, in menu order, are compared.
    EXPECT_EQ(captions, (QStringList{"Feld kopieren [Strg+C]", "Feld Einfügen [Strg+V]", "Feld löschen [F4]",
                                     "Feldauswahl anzeigen [F3]", "Feld duplizieren [Strg+K]",
                                     "Suchmaske löschen [F11]", "Feldeigenschaften"}));
    EXPECT_TRUE(frame.Action_FieldDelete->isEnabled());
    // Triggering the delete action empties the focused memo's text.
    frame.Action_FieldDelete->trigger();
    EXPECT_TRUE(memo->toPlainText().isEmpty());
    frame.FieldPopupMenu->close();

    // A right click on a field shows the same menu.
    TXDbMaskEdit *date = edit(frame, "DatumEingang");
    // A mouse context event at local (5,5), with its global point mapped from the field, stands
    // for a right click.
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5), date->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(date, &click);
    EXPECT_TRUE(frame.FieldPopupMenu->isVisible());
    frame.FieldPopupMenu->close();

    // Browsing, the field actions are off.
    ASSERT_TRUE(send("@Verkauf.EDIT"));
    EXPECT_FALSE(frame.Action_FieldDelete->isEnabled());
    EXPECT_FALSE(frame.Action_FieldEnterDate->isEnabled());
}

TEST_P(RecordFrameFields, TheFocusedFieldShowsTheActiveLookOnlyWhileEditing)
{
    const QColor cyan(0, 0xFF, 0xFF);
    GetTableSettings(QStringLiteral("Verkauf"))->WriteString("FIELDSTYLE", "ACTIVECOLOR", "$00FFFF00");
    DatedOrderFrame &frame = datedFrame();
    frame.activateWindow();
    ASSERT_TRUE(send("@Verkauf.LOCATEDATASET AuftragNummer=A1"));
    TXDbMaskEdit *number = edit(frame, "AuftragNummer");
    TXDbMaskEdit *date = edit(frame, "DatumEingang");
    // The date field's unfocused browse look (base colour and caret width) is the baseline the
    // active look is measured against.
    const QColor own = date->palette().color(QPalette::Base);
    const int thinCaret = date->CaretWidth();
    // Active means both the configured cyan base and a caret wider than the browse one.
    auto looksActive = [&](TXDbMaskEdit *e) {
        return e->palette().color(QPalette::Base) == cyan && e->CaretWidth() > thinCaret;
    };

    date->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(date->hasFocus());
    EXPECT_FALSE(looksActive(date)) << "browsing";
    ASSERT_TRUE(send("@Verkauf.EDIT"));
    EXPECT_TRUE(looksActive(date)) << "editing";

    number->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(looksActive(number));
    SaveScreenshot(&frame, QStringLiteral("active-field"));
    // Once focus moved to the number field, the date field is back to its own colour and caret.
    EXPECT_EQ(date->palette().color(QPalette::Base), own);
    EXPECT_EQ(date->CaretWidth(), thinCaret);

    ASSERT_TRUE(send("@Verkauf.EDIT")); // saves
    EXPECT_FALSE(looksActive(number)) << "browsing again";
    EXPECT_EQ(number->palette().color(QPalette::Base), own);
}

TEST_P(RecordFrameFields, TheFontSizeSettingSizesTheFrameAndItsFields)
{
    const int own = QApplication::font().pointSize();
    struct Case
    {
        const char *setting;
        // "<Default>" and the non-numeric "gross" both fall back to the application font's point
        // size.
        int expected;
    } cases[] = {{"<Default>", own}, {"13", 13}, {"gross", own}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.setting);
        MutableCoreSettings().globalFontSizeText = c.setting;
        // The frame is built after the setting is changed, so it reads the new size on
        // construction.
        DatedOrderFrame &frame = datedFrame();
        EXPECT_EQ(frame.font().pointSize(), c.expected);
        EXPECT_EQ(edit(frame, "DatumEingang")->font().pointSize(), c.expected);
        SaveScreenshot(&frame, QStringLiteral("font-size-") + QString::number(c.expected));
        // Each case's frame is destroyed before the next one is built.
        frames.clear();
    }
    // The default is written back so that later tests see the usual font size.
    MutableCoreSettings().globalFontSizeText = QStringLiteral("<Default>");
}

// Each TEST_P of this fixture runs once per database engine.
ORVO_ON_BOTH_ENGINES(RecordFrameFields);

} // namespace
