/*
 * Provides a mask picker: a fixed catalogue of categories with example masks, a frame that turns
 * the user's choice into a mask string and previews it, and a dialog with EditPictureMask around
 * that frame. The selection lives in choice_. Each widget change updates choice_ and calls
 * update() or fillExamples(), which rebuild the mask with BuildPictureMask and show it in ED_Mask
 * and, as a formatted sample, in the preview. filling_ is set while the code itself changes the
 * lists, so their handlers leave choice_ alone. setMask works backward by searching for the choice
 * that builds a given mask, and mask() returns ED_Mask's text, which the user may also edit by
 * hand.
 */
#include "dataentry/Ob_PictureMaskFrame.h"

#include "core/Ob_DateTime.h"
#include "core/Ob_Strings.h"
#include "core/ui/Ob_ModalDialog.h"
#include "dataentry/Ob_xDbMaskedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// The separators and symbols offered in the combo boxes; setMask recognises only masks built from
// these.
const QStringList kDateSeparators{".", ". ", "/", "-"};
const QStringList kCurrencySymbols{"€", "$", "%"};

// Each line reads "title=mask" and is split at the last '=', so a title may contain '=' but a mask
// may not.
QList<TMaskExample> examples(std::initializer_list<const char *> lines)
{
    QList<TMaskExample> out;
    for (const char *line : lines) {
        const QString text = QString::fromUtf8(line);
        const int eq = int(text.lastIndexOf('='));
        out << TMaskExample{text.left(eq), text.mid(eq + 1)};
    }
    return out;
}

bool isNumberCategory(const TMaskCategory &c)
{
    return c.kind == TMaskKind::Number;
}

} // namespace

// Order matters: choices index categories and examples by position, and each number category keeps
// the ungrouped example at 0 and the grouped one at 1, which the thousands check box relies on.
// Date examples write ',' where BuildPictureMask puts the chosen separator.
const QList<TMaskCategory> &MaskCategories()
{
    static const QList<TMaskCategory> categories{
        {QStringLiteral("Text"), TMaskKind::Text, QStringLiteral("abcdefghijklmnop"),
         examples({"Erster Buchstabe groß=!XXXXXXXXX", "Erster Buchstabe klein=LXXXXXXXXX",
                   "Alle Buchstaben groß=!!!!!!!!!!", "Alle Buchstaben klein=LLLLLLLLLL", "Nur Zahlen=iiiiiiiiii",
                   "Beliebiger Text=XXXXXXXXXX"})},
        {QStringLiteral("Zahlen"), TMaskKind::Number, QStringLiteral("-1234"),
         examples({"-1234=##########", "-1.234=##,###,###"})},
        {QStringLiteral("Währung"), TMaskKind::Number, QStringLiteral("1234"),
         examples({"1234=##########", "1.234=##,###,###"}), true},
        {QStringLiteral("Datum"), TMaskKind::Date, QStringLiteral("14031999"),
         examples({"14.04=dd,mm", "14.04.1998=dd,mm,yyyy", "14.4.1998=dd,MM,yyyy", "14. Apr. 98=dd,nnn,yy",
                   "1998.04.14=yyyy,mm,dd", "1998.Apr.14=yyyy,nnn,dd"})},
        {QStringLiteral("Uhrzeit"), TMaskKind::Time, QStringLiteral("141355"),
         examples({"13:30=hh:mm", "1:30 PM=HH:MM tt", "13:30:55=hh:mm:ss", "1:30:55=HH:MM:SS"})},
    };
    return categories;
}

QString BuildPictureMask(const TMaskChoice &choice)
{
    const QList<TMaskCategory> &categories = MaskCategories();
    // Indices are clamped, so an out-of-range choice builds the nearest category's and example's
    // mask instead of failing.
    const TMaskCategory &category = categories.at(qBound(0, choice.category, int(categories.size()) - 1));
    QString mask = category.examples.at(qBound(0, choice.example, int(category.examples.size()) - 1)).mask;
    switch (category.kind) {
    case TMaskKind::Number:
        // "##,###,###" with 2 decimals in the currency category with "€" gives "##,###,###.## €".
        if (choice.decimals > 0)
            mask += '.' + QString(choice.decimals, '#');
        if (category.currency)
            mask += ' ' + choice.currency;
        break;
    case TMaskKind::Date:
        // Every ',' is replaced: "dd,mm,yyyy" with ". " gives "dd. mm. yyyy".
        mask.replace(',', choice.dateSeparator);
        break;
    default:
        break;
    }
    return mask;
}

QString MaskPreview(const TMaskCategory &category, const QString &mask)
{
    // Text categories keep a text mask; others let GuessKind decide, so a hand-edited mask is
    // previewed as whatever it looks like.
    const TPictureMask picture(mask, category.kind == TMaskKind::Text ? TMaskKind::Text : TPictureMask::GuessKind(mask));
    switch (picture.kind()) {
    case TMaskKind::Text: {
        // The sample is cut to the mask length and fitted; a sample that does not fit gives an
        // empty preview.
        QString text = category.sample.left(picture.maxLength());
        int cursor = int(text.size());
        return picture.fit(text, cursor) == TPictureMask::State::Invalid ? QString() : text;
    }
    case TMaskKind::Number:
        return picture.format(TextToFloat(category.sample, 0));
    case TMaskKind::Date:
    case TMaskKind::DateTime:
        // DateTime masks are previewed with the sample date alone, so their time shows midnight.
        return picture.format(DayNumberToQDate(ReadDate(category.sample)));
    case TMaskKind::Time:
        // Negative results are clamped to 0, which is midnight.
        return picture.format(QTime(0, 0).addSecs(qMax(0, ReadTime(category.sample, 0))));
    }
    return QString();
}

TObPictureMaskFrame::TObPictureMaskFrame(QWidget *parent)
    : TObBaseFrame(parent, QStringLiteral("ObPictureMaskFrame"))
    , categories_(new QListWidget)
    , examples_(new QListWidget)
    , sample_(new QLineEdit)
    , decimals_(new QSpinBox)
    , thousands_(new QCheckBox(QStringLiteral("Tausendertrennzeichen")))
    , dateSeparator_(new QComboBox)
    , currency_(new QComboBox)
    , maskText_(new QLineEdit)
    , preview_(new TxMaskEdit)
    , take_(new QPushButton(QStringLiteral("Übernehmen")))
    , buttons_(new QHBoxLayout)
{
    for (const TMaskCategory &c : MaskCategories())
        categories_->addItem(c.name);
    categories_->setObjectName(QStringLiteral("LB_Categories"));
    examples_->setObjectName(QStringLiteral("LB_Examples"));
    categories_->setMaximumWidth(110);
    sample_->setReadOnly(true);
    decimals_->setRange(0, 6);
    decimals_->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    dateSeparator_->addItems(kDateSeparators);
    currency_->addItems(kCurrencySymbols);
    maskText_->setObjectName(QStringLiteral("ED_Mask"));
    preview_->setObjectName(QStringLiteral("ED_Preview"));
    preview_->setReadOnly(true);
    take_->setDefault(true);

    auto *options = new QGroupBox(QStringLiteral("Einstellungen"));
    auto *form = new QFormLayout(options);
    form->addRow(QStringLiteral("Beispielwert:"), sample_);
    form->addRow(QStringLiteral("Nachkommastellen:"), decimals_);
    form->addRow(QString(), thousands_);
    form->addRow(QStringLiteral("Datumstrennzeichen:"), dateSeparator_);
    form->addRow(QStringLiteral("Währungssymbol:"), currency_);
    form->addRow(QStringLiteral("Maske:"), maskText_);
    form->addRow(QStringLiteral("Vorschau:"), preview_);

    auto *lists = new QHBoxLayout;
    auto *categoryBox = new QVBoxLayout;
    categoryBox->addWidget(new QLabel(QStringLiteral("Kategorie")));
    categoryBox->addWidget(categories_);
    auto *exampleBox = new QVBoxLayout;
    exampleBox->addWidget(new QLabel(QStringLiteral("Beispiele")));
    exampleBox->addWidget(examples_);
    lists->addLayout(categoryBox);
    lists->addLayout(exampleBox, 1);
    lists->addWidget(options, 1);
    buttons_->addStretch();
    buttons_->addWidget(take_);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(lists);
    layout->addLayout(buttons_);

    // Picking a category resets to its first example.
    connect(categories_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (filling_ || row < 0)
            return;
        choice_.category = row;
        choice_.example = 0;
        fillExamples();
    });
    connect(examples_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (filling_ || row < 0)
            return;
        choice_.example = row;
        update();
    });
    connect(decimals_, &QSpinBox::valueChanged, this, [this](int value) {
        choice_.decimals = value;
        update();
    });
    // The check box switches a number category between example 0 and example 1, then refills the
    // list.
    connect(thousands_, &QCheckBox::toggled, this, [this](bool on) {
        if (!filling_ && isNumberCategory(MaskCategories().at(choice_.category))) {
            choice_.example = on ? 1 : 0; // the examples with and without groups
            fillExamples();
        }
    });
    connect(dateSeparator_, &QComboBox::currentTextChanged, this, [this](const QString &text) {
        choice_.dateSeparator = text;
        update();
    });
    connect(currency_, &QComboBox::currentTextChanged, this, [this](const QString &text) {
        choice_.currency = text;
        update();
    });
    // A hand-edited mask is previewed directly and does not change choice_.
    connect(maskText_, &QLineEdit::textEdited, this, [this](const QString &text) {
        const TMaskCategory &c = MaskCategories().at(choice_.category);
        preview_->setPictureMask(TPictureMask());
        preview_->setText(MaskPreview(c, text));
    });
    connect(take_, &QPushButton::clicked, this, [this] { emit maskTaken(mask()); });
    // The widgets start out showing the default choice.
    setChoice(choice_);
}

void TObPictureMaskFrame::setChoice(const TMaskChoice &choice)
{
    choice_ = choice;
    // filling_ stops the row handlers from rewriting choice_ while the widgets are set; the value
    // and text handlers still run but write back the same values.
    filling_ = true;
    categories_->setCurrentRow(choice_.category);
    decimals_->setValue(choice_.decimals);
    dateSeparator_->setCurrentText(choice_.dateSeparator);
    currency_->setCurrentText(choice_.currency);
    filling_ = false;
    fillExamples();
}

void TObPictureMaskFrame::fillExamples()
{
    const TMaskCategory &category = MaskCategories().at(choice_.category);
    filling_ = true;
    examples_->clear();
    for (const TMaskExample &e : category.examples)
        examples_->addItem(e.title);
    examples_->setCurrentRow(choice_.example);
    // The check box follows whether the built mask contains ','; filling_ keeps its toggle from
    // switching the example again.
    thousands_->setChecked(isNumberCategory(category) && BuildPictureMask(choice_).contains(','));
    filling_ = false;
    update();
}

void TObPictureMaskFrame::update()
{
    const TMaskCategory &category = MaskCategories().at(choice_.category);
    const bool number = isNumberCategory(category);
    decimals_->setEnabled(number);
    thousands_->setEnabled(number);
    dateSeparator_->setEnabled(category.kind == TMaskKind::Date);
    currency_->setEnabled(category.currency);
    sample_->setText(category.sample);
    const QString built = BuildPictureMask(choice_);
    maskText_->setText(built);
    preview_->setPictureMask(TPictureMask());
    preview_->setText(MaskPreview(category, built));
}

void TObPictureMaskFrame::setMask(const QString &mask)
{
    if (mask.isEmpty())
        return;
    const QList<TMaskCategory> &categories = MaskCategories();
    TMaskChoice probe;
    // Tries every category, example, 0 to 6 decimals, separator and symbol, and the first
    // combination that builds exactly this mask wins: "dd.mm.yyyy" finds the date category,
    // example 1, separator ".".
    for (probe.category = 0; probe.category < categories.size(); ++probe.category) {
        for (probe.example = 0; probe.example < categories[probe.category].examples.size(); ++probe.example) {
            for (probe.decimals = 0; probe.decimals <= 6; ++probe.decimals) {
                for (const QString &separator : kDateSeparators) {
                    for (const QString &currency : kCurrencySymbols) {
                        probe.dateSeparator = separator;
                        probe.currency = currency;
                        if (BuildPictureMask(probe) == mask) {
                            setChoice(probe);
                            return;
                        }
                    }
                }
            }
        }
    }
    maskText_->setText(mask); // a mask of its own: shown as it is
    // setText does not emit textEdited, so emitting it here runs the same preview path as typing.
    emit maskText_->textEdited(mask);
}

void TObPictureMaskFrame::addButton(QPushButton *button)
{
    buttons_->addWidget(button);
}

QString TObPictureMaskFrame::mask() const
{
    return maskText_->text();
}

TObPictureMaskForm::TObPictureMaskForm(QWidget *parent) : QDialog(parent), frame_(new TObPictureMaskFrame)
{
    setObjectName(QStringLiteral("TObPictureMaskForm"));
    setWindowTitle(QStringLiteral("Eingabemaske"));
    auto *cancel = new QPushButton(QStringLiteral("verwerfen"));
    frame_->addButton(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame_);
    // Taking the mask stores it and closes the dialog as accepted; the cancel button rejects it.
    connect(frame_, &TObPictureMaskFrame::maskTaken, this, [this](const QString &mask) {
        mask_ = mask;
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(720, 320);
}

// mask is both input and output: it preselects the matching choice and is overwritten only when
// the dialog is accepted.
bool EditPictureMask(QWidget *owner, QString &mask)
{
    TObPictureMaskForm form(owner);
    form.frame()->setMask(mask);
    if (!ExecDialog(form))
        return false;
    mask = form.mask();
    return true;
}
