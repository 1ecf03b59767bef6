#pragma once
// The column dialog of the grid ("Customize Gridview"): the fields of the shown data set, checked
// and ordered as in the layout, a filter over them, the caption of a field, "Fit to Grid", and the
// named layouts of the table.

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;

class TCheckListForm : public QDialog
{
    Q_OBJECT
public:
    struct TField
    {
        QString name;
        QString caption;
        bool checked = false;
    };
    // What the dialog asks of its grid.
    struct TLayouts
    {
        QStringList names;
        QString current;
        std::function<QStringList(const QString &name)> fieldsOf; // the checked fields of a layout
        std::function<void(const QString &name, const QStringList &fields)> save;
        std::function<void(const QString &name)> remove;
        std::function<void()> resetWidths;
        std::function<void(const QString &field, const QString &caption)> setCaption;
    };

    TCheckListForm(const QString &caption, const QList<TField> &fields, const TLayouts &layouts, QWidget *parent = nullptr);

    // The checked fields in list order: the new layout.
    QStringList checkedFields() const;
    void checkFields(const QStringList &fields);
    bool fitToGrid() const;
    void setFitToGrid(bool on);
    QString layoutName() const;

    // The buttons' work, callable without a person.
    void moveCurrent(int delta);
    void setAllChecked(bool on);
    void narrowTo(const QString &text);
    void chooseLayout(const QString &name);
    void saveLayout();
    void deleteLayout();

    QListWidget *fieldList() const { return list_; }
    QLineEdit *captionEdit() const { return caption_; }

private:
    void currentFieldChanged(QListWidgetItem *item);

    TLayouts layouts_;
    QListWidget *list_;
    QLineEdit *filter_;
    QLineEdit *caption_;
    QCheckBox *fit_;
    QComboBox *configuration_;
};
