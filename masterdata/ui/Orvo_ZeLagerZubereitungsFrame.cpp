/*
 * Builds a grid of rank boxes for a tea's preparation methods from the configured name list, shows
 * a stored preparation text in them and turns the chosen ranks back into text. Anzeigen resets
 * every box and then sets the rank of each stored name. rangGewaehlt keeps each rank on one box
 * and, while SetEditing has switched editing on, sends the new text through geaendert. Box index i
 * always belongs to namen_[i], so the two lists must keep the same length and order.
 */
#include "masterdata/ui/Orvo_ZeLagerZubereitungsFrame.h"

#include "core/Ob_Configuration.h"
#include "core/Ob_IniFiles.h"
#include "core/Ob_Strings.h"
#include "masterdata/Orvo_ArtikelDaten.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

namespace {

// Used when no main configuration exists, and as the default passed to ReadString; the names are
// split on "|".
const QString kVorgabe = QStringLiteral("Europäisch|Sencha-Do|Sencha-Do Gyokuro|Gong-Fu-Cha|Maccha|Chai|Eis-Tee|Dekoktion|Mate");
const QString kKein = QStringLiteral("<none>");

} // namespace

TOrvo_ZeLagerZubereitungsFrame::TOrvo_ZeLagerZubereitungsFrame(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TOrvo_ZeLagerZubereitungsFrame"));
    const QString liste = MainConfiguration()
                              ? MainConfiguration()->ReadString(QStringLiteral("Lager"), QStringLiteral("ZubereitungsNames"), kVorgabe)
                              : kVorgabe;
    namen_ = Items(liste, QStringLiteral("|"));
    auto *g = new QGridLayout(this);
    g->setContentsMargins(0, 0, 0, 0);
    g->setVerticalSpacing(4);
    g->setHorizontalSpacing(10);
    // Two columns; the second starts after half of the names.
    const int proSpalte = (int(namen_.size()) + 1) / 2;
    for (int i = 0; i < namen_.size(); ++i) {
        auto *box = new QComboBox(this);
        box->setObjectName(QStringLiteral("CB_%1").arg(i));
        // Item index equals rank: 0 is none and 1 to 3 are the ranks, which Anzeigen, Text and
        // rangGewaehlt rely on.
        box->addItems({kKein, QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
        box->setFixedSize(60, 21);
        box->setEnabled(false);
        auto *label = new QLabel(namen_[i], this);
        label->setObjectName(QStringLiteral("L_%1").arg(i));
        const int spalte = (i / proSpalte) * 2;
        g->addWidget(box, i % proSpalte, spalte);
        g->addWidget(label, i % proSpalte, spalte + 1);
        // activated fires only for a choice made by the user, not for setCurrentIndex calls, so
        // clearing a duplicate in rangGewaehlt does not call it again.
        connect(box, &QComboBox::activated, this, [this, i] { rangGewaehlt(i); });
        boxen_ << box;
    }
}

QComboBox *TOrvo_ZeLagerZubereitungsFrame::Box(int index) const
{
    // QList::value gives nullptr for an index out of range instead of failing.
    return boxen_.value(index);
}

void TOrvo_ZeLagerZubereitungsFrame::Anzeigen(const QString &zubereitung)
{
    // Every box is reset first so that ranks of the previously shown article do not remain.
    for (QComboBox *b : boxen_)
        b->setCurrentIndex(0);
    // Stored rank r (counted from 0) puts the box whose name matches by SameText on item r+1.
    // Empty entries and names not in the configured list are skipped, and a name stored twice
    // keeps its later rank.
    const QStringList gespeichert = orvo::masterdata::ZubereitungLesen(zubereitung);
    for (int rang = 0; rang < gespeichert.size(); ++rang)
        for (int i = 0; i < namen_.size(); ++i)
            if (!gespeichert[rang].isEmpty() && SameText(namen_[i], gespeichert[rang]))
                boxen_[i]->setCurrentIndex(rang + 1);
}

void TOrvo_ZeLagerZubereitungsFrame::SetEditing(bool editing)
{
    editing_ = editing;
    for (QComboBox *b : boxen_) {
        b->setEnabled(editing);
        QPalette p = b->palette();
        // While editable the box text is blue; otherwise it takes the frame's window-text color.
        p.setColor(QPalette::ButtonText, editing ? QColor(0, 0, 0xFF) : palette().color(QPalette::WindowText));
        b->setPalette(p);
    }
}

QString TOrvo_ZeLagerZubereitungsFrame::Text() const
{
    // One slot per rank; a rank nobody holds leaves an empty string, e.g. a single box on "2"
    // gives ("", name, "").
    QStringList plaetze(3);
    for (int i = 0; i < boxen_.size(); ++i)
        if (const int rang = boxen_[i]->currentIndex(); rang > 0)
            plaetze[rang - 1] = namen_[i];
    return orvo::masterdata::ZubereitungText(plaetze);
}

void TOrvo_ZeLagerZubereitungsFrame::rangGewaehlt(int index)
{
    const int rang = boxen_[index]->currentIndex();
    if (rang > 0)
        for (int i = 0; i < boxen_.size(); ++i)
            if (i != index && boxen_[i]->currentIndex() == rang)
                boxen_[i]->setCurrentIndex(0);
    // Outside editing nothing is emitted, so the field is not written.
    if (editing_)
        emit geaendert(Text());
}
