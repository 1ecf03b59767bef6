/*
 * Builds a two-column table from the Qt meta-properties of a ReportItem: one row per property,
 * with an editor widget picked by the property's type. It keeps the editors and the item in step
 * in both directions. Editor signals go through write, which skips unchanged values, emits
 * aboutToChange before setting the property and changed after it. refresh pushes the item's values
 * back into the editors with m_showing set, so those updates do not come back as writes. The grid
 * keeps a raw pointer to the item, so setTarget must be called again before that item is replaced
 * or removed.
 */
#include "platform/reportui/PropertyGrid.h"

#include "platform/report/ReportItem.h"

#include <QBuffer>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QMetaEnum>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvo::report {

namespace {

// Line breaks of a text as the one-line editor shows them.
const QString kLineBreak = QStringLiteral(" ⏎ ");

// Texts that are usually longer than a line get a button that opens an editor.
bool isLongText(const QString &name)
{
    // The names are matched exactly and case-sensitively.
    return name == QLatin1String("Text") || name == QLatin1String("Description") || name == QLatin1String("Script");
}

QString editLongText(QWidget *parent, const QString &title, const QString &text)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(title);
    auto *edit = new QPlainTextEdit(text, &dialog);
    edit->setFont(QFont(QStringLiteral("Liberation Mono"), 10));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(edit);
    layout->addWidget(buttons);
    dialog.resize(520, 320);
    // On cancel the original text is returned, so the caller's write sees no change and does
    // nothing.
    return dialog.exec() == QDialog::Accepted ? edit->toPlainText() : text;
}

// The frame as four check boxes: left, top, right, bottom.
class FrameEditor : public QWidget
{
public:
    explicit FrameEditor(QWidget *parent) : QWidget(parent)
    {
        auto *layout = new QHBoxLayout(this);
        layout->setContentsMargins(4, 0, 0, 0);
        // Box i stands for bit i, in the order left, top, right, bottom.
        const char *captions[] = {"L", "O", "R", "U"};
        const char *tips[] = {"links", "oben", "rechts", "unten"};
        for (int i = 0; i < 4; ++i) {
            auto *box = new QCheckBox(QString::fromLatin1(captions[i]), this);
            box->setToolTip(QStringLiteral("Linie %1").arg(QString::fromLatin1(tips[i])));
            layout->addWidget(box);
            m_boxes << box;
        }
        layout->addStretch();
    }
    int value() const
    {
        // Left is 1, top 2, right 4 and bottom 8. For example, left and bottom together give 9.
        int v = 0;
        for (int i = 0; i < 4; ++i)
            if (m_boxes[i]->isChecked())
                v |= 1 << i;
        return v;
    }
    void setValue(int v)
    {
        for (int i = 0; i < 4; ++i)
            m_boxes[i]->setChecked(v & (1 << i));
    }
    QList<QCheckBox *> m_boxes;
};

QIcon swatch(const QColor &color)
{
    QPixmap pixmap(16, 16);
    // An invalid colour gets a transparent swatch.
    pixmap.fill(color.isValid() ? color : QColor(Qt::transparent));
    return QIcon(pixmap);
}

} // namespace

PropertyGrid::PropertyGrid(QWidget *parent) : QTableWidget(parent)
{
    setColumnCount(2);
    setHorizontalHeaderLabels({QStringLiteral("Eigenschaft"), QStringLiteral("Wert")});
    horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(26);
    setSelectionMode(QAbstractItemView::NoSelection);
    setAlternatingRowColors(true);
}

void PropertyGrid::setTarget(ReportItem *item)
{
    m_item = item;
    // The editor map is cleared before the rows go, so it never holds pointers to removed editors.
    m_editors.clear();
    clearContents();
    setRowCount(0);
    // A null target leaves the grid empty.
    if (!item)
        return;
    const QMetaObject *meta = item->metaObject();
    for (int i = 1; i < meta->propertyCount(); ++i) { // 0 is objectName
        const int row = rowCount();
        insertRow(row);
        auto *label = new QTableWidgetItem(QString::fromLatin1(meta->property(i).name()));
        label->setFlags(Qt::ItemIsEnabled);
        setItem(row, 0, label);
        QWidget *editor = makeEditor(i);
        setCellWidget(row, 1, editor);
        // Editors are keyed by the property name shown in the label. editor() looks them up by
        // that name.
        m_editors.insert(label->text(), editor);
    }
    // Values are filled in only after every editor exists, and refresh sets m_showing, so this
    // first fill writes nothing back.
    refresh();
}

void PropertyGrid::refresh()
{
    if (!m_item)
        return;
    m_showing = true;
    for (auto it = m_editors.constBegin(); it != m_editors.constEnd(); ++it)
        show(it.value(), m_item->property(it.key().toLatin1()));
    m_showing = false;
}

void PropertyGrid::write(const QString &property, const QVariant &value)
{
    // Comparing with the current value stops no-op edits, such as a spin box emitting the value it
    // already shows, from sending aboutToChange and changed.
    if (m_showing || !m_item || m_item->property(property.toLatin1()) == value)
        return;
    // aboutToChange comes before setProperty, so a listener sees the item as it was before the
    // change.
    emit aboutToChange();
    m_item->setProperty(property.toLatin1(), value);
    emit changed(property);
}

QWidget *PropertyGrid::makeEditor(int propertyIndex)
{
    const QMetaProperty p = m_item->metaObject()->property(propertyIndex);
    const QString name = QString::fromLatin1(p.name());
    // Any flag enum gets the four-box frame editor. This test must come before the plain enum
    // test, because a flag is also an enum type.
    if (p.isEnumType() && p.enumerator().isFlag()) {
        auto *frame = new FrameEditor(this);
        for (QCheckBox *box : frame->m_boxes)
            connect(box, &QCheckBox::toggled, this, [this, frame, name] { write(name, frame->value()); });
        return frame;
    }
    if (p.isEnumType()) {
        auto *combo = new QComboBox(this);
        const QMetaEnum e = p.enumerator();
        for (int k = 0; k < e.keyCount(); ++k)
            combo->addItem(QString::fromLatin1(e.key(k)), e.value(k));
        // activated fires only on a user choice, not on setCurrentIndex in show, so showing a
        // value never writes.
        connect(combo, &QComboBox::activated, this, [this, combo, name] { write(name, combo->currentData()); });
        return combo;
    }
    switch (p.typeId()) {
    case QMetaType::Bool: {
        auto *box = new QCheckBox(this);
        connect(box, &QCheckBox::toggled, this, [this, name](bool on) { write(name, on); });
        return box;
    }
    case QMetaType::Int: {
        auto *spin = new QSpinBox(this);
        spin->setRange(-1000000, 1000000);
        connect(spin, &QSpinBox::valueChanged, this, [this, name](int v) { write(name, v); });
        return spin;
    }
    case QMetaType::Double: {
        auto *spin = new QDoubleSpinBox(this);
        spin->setRange(-1000, 10000);
        spin->setDecimals(2);
        // FontSize steps by 1 and is shown in pt. Every other double is shown in mm and steps by
        // 0.5.
        spin->setSingleStep(name == QLatin1String("FontSize") ? 1 : 0.5);
        spin->setSuffix(name == QLatin1String("FontSize") ? QStringLiteral(" pt") : QStringLiteral(" mm"));
        connect(spin, &QDoubleSpinBox::valueChanged, this, [this, name](double v) { write(name, v); });
        return spin;
    }
    case QMetaType::QColor: {
        auto *button = new QPushButton(this);
        button->setFlat(true);
        button->setStyleSheet(QStringLiteral("text-align: left; padding-left: 4px;"));
        connect(button, &QPushButton::clicked, this, [this, name] {
            const QColor current = m_item->property(name.toLatin1()).value<QColor>();
            // When there is no colour yet, the dialog starts from white.
            QColorDialog dialog(current.isValid() ? current : QColor(Qt::white), this);
            dialog.setOption(QColorDialog::ShowAlphaChannel);
            if (dialog.exec() == QDialog::Accepted)
                write(name, dialog.selectedColor());
        });
        auto *clear = new QAction(QStringLiteral("Keine Farbe"), button);
        // The context menu action writes an invalid QColor, which show displays as "keine".
        connect(clear, &QAction::triggered, this, [this, name] { write(name, QColor()); });
        button->addAction(clear);
        button->setContextMenuPolicy(Qt::ActionsContextMenu);
        return button;
    }
    case QMetaType::QByteArray: {
        auto *button = new QPushButton(QStringLiteral("Laden…"), this);
        connect(button, &QPushButton::clicked, this, [this, name] {
            const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("Bild laden"), QString(),
                                                              QStringLiteral("Bilder (*.png *.jpg *.jpeg *.bmp)"));
            QImage image;
            // A cancelled dialog or an image that fails to load changes nothing.
            if (file.isEmpty() || !image.load(file))
                return;
            QBuffer png;
            png.open(QIODevice::WriteOnly);
            // Whatever the file format, the picture is stored as PNG bytes.
            image.save(&png, "PNG");
            write(name, png.data());
        });
        return button;
    }
    default:
        break;
    }
    // Every other type falls back to a line edit. On editingFinished the ⏎ markers become line
    // breaks again, e.g. "a ⏎ b" is written as "a\nb".
    auto *line = new QLineEdit(this);
    line->setFrame(false);
    connect(line, &QLineEdit::editingFinished, this,
            [this, line, name] { write(name, line->text().replace(kLineBreak, QStringLiteral("\n"))); });
    if (isLongText(name)) {
        auto *more = line->addAction(QIcon(), QLineEdit::TrailingPosition);
        more->setText(QStringLiteral("…"));
        more->setToolTip(QStringLiteral("In einem Fenster bearbeiten"));
        connect(more, &QAction::triggered, this, [this, name] {
            write(name, editLongText(this, name, m_item->property(name.toLatin1()).toString()));
            // The line edit is refreshed because it still shows the text from before the dialog.
            refresh();
        });
    }
    return line;
}

void PropertyGrid::show(QWidget *editor, const QVariant &value) const
{
    // FrameEditor has no Q_OBJECT, so qobject_cast cannot recognise it and dynamic_cast is used.
    // It is tested first.
    if (auto *frame = dynamic_cast<FrameEditor *>(editor))
        frame->setValue(value.toInt());
    else if (auto *combo = qobject_cast<QComboBox *>(editor))
        combo->setCurrentIndex(combo->findData(value.toInt()));
    else if (auto *box = qobject_cast<QCheckBox *>(editor))
        box->setChecked(value.toBool());
    else if (auto *spin = qobject_cast<QSpinBox *>(editor))
        spin->setValue(value.toInt());
    else if (auto *dspin = qobject_cast<QDoubleSpinBox *>(editor))
        dspin->setValue(value.toDouble());
    else if (auto *line = qobject_cast<QLineEdit *>(editor)) {
        QString text = value.toString();
        line->setText(text.replace(QLatin1Char('\n'), kLineBreak));
        line->setCursorPosition(0);
    } else if (auto *button = qobject_cast<QPushButton *>(editor)) {
        // Both colour and picture editors are push buttons, so the value's type decides which text
        // is shown.
        if (value.typeId() == QMetaType::QColor) {
            const QColor c = value.value<QColor>();
            button->setIcon(swatch(c));
            button->setText(c.isValid() ? c.name() : QStringLiteral("keine"));
        } else {
            button->setText(value.toByteArray().isEmpty() ? QStringLiteral("Laden…") : QStringLiteral("Bild geladen – ändern…"));
        }
    }
}

} // namespace orvo::report
