// The pop-up editors of the sales order window: the second name line of an address block and
// the customer's remark behind the label "Info Kunde".
#include "sales/ui/Orvo_ZeVerkaufFrameUnit.h"

#include "core/Ob_MessageBoxes.h"
#include "core/Ob_Strings.h"
#include "core/Ob_UserInterface.h"
#include "dataentry/Ob_FieldCaption.h"
#include "dataentry/Ob_GridMemoDialog.h"
#include "dataentry/Ob_GridStyle.h"
#include "db/Ob_DB_DataModul.h"
#include "db/Ob_DB_FieldValues.h"
#include "db/Ob_DB_Navigation.h"
#include "db/Ob_DB_Utils.h"
#include "platform/dataset/DataSource.h"
#include "platform/dataset/Field.h"
#include "platform/dataset/Table.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>

using orvo::db::DataSet;
using orvo::db::Field;

namespace {

// The name fields of the invoice, delivery and ordering-party blocks; each widget is "DB_" plus
// the name, and each second line is the name plus "2".
const QStringList kNamensFelder = {QStringLiteral("RechnungName"), QStringLiteral("LieferName"), QStringLiteral("AuftragName")};

// The text in a memo dialog below the widget; the new text when it was accepted and changed.
std::optional<QString> MemoBearbeiten(QWidget *owner, QWidget *unter, const QString &caption, const QString &text, bool readOnly)
{
    // The dialog uses the active-field colour of the program's grid style for the owner's font.
    TGridMemoDialog dialog(caption, text, readOnly, GridProgramStyle(owner->font()).activeField, owner);
    // With a widget given, the dialog opens at that widget's bottom-left corner; without one it
    // opens where the dialog places itself.
    if (unter)
        dialog.placeAt(unter->mapToGlobal(QPoint(0, unter->height())));
    const bool ok = UserInterface()->runDialog({dialog.windowTitle(), owner}, [&] { return dialog.exec() == QDialog::Accepted; });
    // Nothing comes back when the dialog was cancelled, read-only, or left the text unchanged, so
    // callers write only a real change.
    if (!ok || readOnly || dialog.text() == text)
        return std::nullopt;
    return dialog.text();
}

} // namespace

void TORVO_ZeVerkaufFrame::VerbindePopups(orvo::db::DataSource *auftraege)
{
    // A name field without a widget is skipped, so the loop does not require all three.
    for (const QString &name : kNamensFelder)
        if (QWidget *feld = findChild<QWidget *>(QStringLiteral("DB_") + name))
            feld->installEventFilter(this);
    Label_InfoKunde->installEventFilter(this);
    Label_InfoKunde->setCursor(Qt::PointingHandCursor);
    Label_InfoKunde->setToolTip(QStringLiteral("Bemerkung des Kunden bearbeiten"));
    // The label follows the order shown, not only a change made in this window.
    if (auftraege)
        connect(auftraege, &orvo::db::DataSource::dataChanged, this, [this](const Field *feld) {
            DataSet *d = Auftrag();
            // A null field stands for a change of the whole record, such as moving to another
            // order; then, as on a change of InfoKunde, the label shows only for an active,
            // non-empty order whose InfoKunde flag is set.
            if (d && (!feld || SameText(feld->name(), QStringLiteral("InfoKunde"))))
                Label_InfoKunde->setVisible(d->isActive() && !d->isEmpty() && GetFieldBoolean(d, QStringLiteral("InfoKunde")));
        });
}

bool TORVO_ZeVerkaufFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Label_InfoKunde && event->type() == QEvent::MouseButtonRelease) {
        InfoKundeBearbeiten();
        return true;
    }
    // mid(3) drops the "DB_" prefix: "DB_LieferName" gives "LieferName", which is then checked
    // against the name fields.
    const QString name = watched->objectName().mid(3);
    if (watched->objectName().startsWith(QLatin1String("DB_")) && kNamensFelder.contains(name)) {
        const bool ctrlEnter = event->type() == QEvent::KeyPress
                               && (static_cast<QKeyEvent *>(event)->modifiers() & Qt::ControlModifier)
                               && (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Return
                                   || static_cast<QKeyEvent *>(event)->key() == Qt::Key_Enter);
        // Ctrl+Enter or a double click opens the second-line editor and is consumed; every other
        // event goes to the base frame's filter.
        if (ctrlEnter || event->type() == QEvent::MouseButtonDblClick) {
            Name2Bearbeiten(name);
            return true;
        }
    }
    return TOb_DB_MaskInputFrame::eventFilter(watched, event);
}

void TORVO_ZeVerkaufFrame::Name2Bearbeiten(const QString &namensFeld)
{
    DataSet *d = Auftrag();
    // For "RechnungName" the field is "RechnungName2"; with no active order, an empty one, or no
    // such field, no editor opens.
    Field *feld = d && d->isActive() && !d->isEmpty() ? d->findField(namensFeld + QLatin1Char('2')) : nullptr;
    if (!feld)
        return;
    // Read-only as the field is, and for an order this window may not change.
    const bool gesperrt = feld->readOnly || !GetAccessAnswer(d).isEmpty();
    const std::optional<QString> text = MemoBearbeiten(this, findChild<QWidget *>(QStringLiteral("DB_") + namensFeld),
                                                       GetFieldCaption(feld, 1, false, QString()), feld->asString(), gesperrt);
    // Only a changed text puts the order into edit state; if editing cannot start, the text is
    // dropped.
    if (!text || (!IsEditing(d) && !EditDataSet(d)))
        return;
    try {
        feld->setValue(*text);
    } catch (const std::exception &e) {
        ShowDbError(QStringLiteral("Name2Bearbeiten"), d, e);
    }
}

void TORVO_ZeVerkaufFrame::InfoKundeBearbeiten()
{
    DataSet *d = Auftrag();
    // The remark belongs to the delivery customer, found by LieferKundenNr in the table Adressen.
    const QString kunde = d && d->isActive() && !d->isEmpty() ? GetFieldText(d, QStringLiteral("LieferKundenNr")) : QString();
    if (kunde.isEmpty() || !DBM())
        return;
    // A cursor of its own: the address window keeps its record.
    std::unique_ptr<orvo::db::Table, std::function<void(orvo::db::Table *)>> adressen(
        DBM()->CloneTable(QStringLiteral("Adressen"), true, nullptr, false),
        [this](orvo::db::Table *t) { DBM()->FreeClone(t); });
    try {
        // A clone that could not be made is reported the same way as a customer number that is not
        // found.
        if (!adressen || !locatedataSet(adressen.get(), QStringLiteral("KundenNummer"), {kunde})) {
            ShowWarningBox(0, QStringLiteral("Kunde %1 nicht gefunden").arg(kunde), this);
            return;
        }
        Field *bemerkung = adressen->findField(QStringLiteral("Bemerkung"));
        if (!bemerkung)
            return;
        const std::optional<QString> text =
            MemoBearbeiten(this, Label_InfoKunde, QStringLiteral("Info Kunde ") + kunde, bemerkung->asString(), bemerkung->readOnly);
        if (!text)
            return;
        // The clone is edited and posted at once, whatever the edit state of the order.
        adressen->edit();
        bemerkung->setValue(*text);
        adressen->post();
    } catch (const std::exception &e) {
        // An edit left open on the clone is cancelled before the error is shown; the deleter frees
        // the clone on every way out.
        if (adressen && IsEditing(adressen.get()))
            adressen->cancel();
        ShowDbError(QStringLiteral("InfoKundeBearbeiten"), adressen.get(), e);
    }
}
