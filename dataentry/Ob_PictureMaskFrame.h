#pragma once
// The picture mask editor: the user picks a category and an example, sets decimals, separators
// and the currency symbol, sees a sample in the resulting mask and takes it ("Übernehmen").

#include "core/ui/Ob_BaseFrame.h"
#include "dataentry/Ob_PictureMask.h"

#include <QDialog>

class QCheckBox;
class QHBoxLayout;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class TxMaskEdit;

// One example of a category: what it shows and its mask (',' in date masks stands for the
// chosen date separator).
struct TMaskExample
{
    QString title;
    QString mask;
};
struct TMaskCategory
{
    QString name;
    TMaskKind kind;
    QString sample;
    QList<TMaskExample> examples;
    bool currency = false; // the mask ends with a currency symbol
};
// "Text", "Zahlen", "Währung", "Datum", "Uhrzeit".
const QList<TMaskCategory> &MaskCategories();

struct TMaskChoice
{
    int category = 0;
    int example = 0;
    int decimals = 2;
    bool thousands = true;
    QString dateSeparator = QStringLiteral(".");
    QString currency = QStringLiteral("€");
};
// The mask the choice stands for.
QString BuildPictureMask(const TMaskChoice &choice);
// The sample of the category written in a mask.
QString MaskPreview(const TMaskCategory &category, const QString &mask);

class TObPictureMaskFrame : public TObBaseFrame
{
    Q_OBJECT
public:
    explicit TObPictureMaskFrame(QWidget *parent = nullptr);

    // Preselects the category and example a mask belongs to (or shows it as it is).
    void setMask(const QString &mask);
    QString mask() const;
    TMaskChoice choice() const { return choice_; }
    void setChoice(const TMaskChoice &choice);

    QListWidget *categoryList() const { return categories_; }
    QListWidget *exampleList() const { return examples_; }
    TxMaskEdit *preview() const { return preview_; }
    QPushButton *takeButton() const { return take_; }
    // Another button beside "Übernehmen" (the window's "verwerfen").
    void addButton(QPushButton *button);

signals:
    void maskTaken(const QString &mask);

private:
    void fillExamples();
    void update();

    TMaskChoice choice_;
    bool filling_ = false;
    QListWidget *categories_;
    QListWidget *examples_;
    QLineEdit *sample_;
    QSpinBox *decimals_;
    QCheckBox *thousands_;
    QComboBox *dateSeparator_;
    QComboBox *currency_;
    QLineEdit *maskText_;
    TxMaskEdit *preview_;
    QPushButton *take_;
    QHBoxLayout *buttons_;
};

// The editor as a window.
class TObPictureMaskForm : public QDialog
{
    Q_OBJECT
public:
    explicit TObPictureMaskForm(QWidget *parent = nullptr);
    TObPictureMaskFrame *frame() const { return frame_; }
    QString mask() const { return mask_; }

private:
    TObPictureMaskFrame *frame_;
    QString mask_;
};

// Opens the editor on the mask (through the user-interface service); true and the new mask
// when the user took one.
bool EditPictureMask(QWidget *owner, QString &mask);
