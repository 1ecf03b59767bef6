#pragma once
// The SQL filter dialog: a filter written as a simple filter expression, as assisted SQL
// (field selection, condition, sort order) or as free SQL, with the field names and keywords to
// drag into the texts and the table's library of named filter scripts.

#include "db/Ob_SQLFilterText.h"
#include "db/Ob_ScriptLibrary.h"

#include <QPlainTextEdit>
#include <QWidget>
#include <functional>
#include <memory>

class QCheckBox;
class QListWidget;
class QRadioButton;
class QPushButton;
class QSplitter;

namespace orvo::db {
class DataSet;
}

// A text of the dialog that takes field names and keywords dropped on it.
class TFilterTextEdit : public QPlainTextEdit
{
    Q_OBJECT
public:
    using TDropText = std::function<QString(const QString &word, bool field)>;
    explicit TFilterTextEdit(TDropText dropText, QWidget *parent = nullptr);
    // What a drop of the word inserts (also put on the clipboard).
    void dropWord(const QString &word, bool field);

signals:
    void applyRequested(); // Ctrl+Enter

protected:
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    TDropText dropText_;
};

class TSQLFilterDialog : public QWidget
{
    Q_OBJECT
public:
    static inline const QString kDefaultScriptName = QStringLiteral("ScriptName");

    TSQLFilterDialog(orvo::db::DataSet *dataSet, const QString &text, QWidget *parent = nullptr);
    ~TSQLFilterDialog() override;

    void loadText(const QString &text);
    // The text the dialog's parts stand for.
    QString resultText() const;
    TFilterMode mode() const;
    void setMode(TFilterMode mode);
    bool sqlAllowed() const { return sqlAllowed_; }
    const QStringList &fieldNames() const { return fieldNames_; }
    // "Descending" rewrites the sort order.
    void setDescending(bool on);
    void setCaseSensitive(bool on);

    // The script library.
    QStringList scriptNames() const;
    QString scriptName() const { return scriptName_; }
    void selectScript(const QString &name);
    void newScript();
    bool saveScript();
    void saveScriptAs();
    void loadScript();

    TFilterTextEdit *headEdit() const { return head_; }
    TFilterTextEdit *conditionEdit() const { return condition_; }
    TFilterTextEdit *sortEdit() const { return sort_; }
    QPlainTextEdit *descriptionEdit() const { return description_; }
    QListWidget *scriptList() const { return scripts_; }
    QPushButton *saveButton() const { return save_; }

signals:
    void applied(const QString &text);
    void cancelled();
    // The window's caption: its own and the script's name.
    void captionChanged(const QString &scriptName);

private:
    void showParts(const TFilterParts &parts);
    TFilterParts parts() const;
    void changed();
    void setScriptName(const QString &name);
    QString tableSelect() const;
    void storeSizes();
    void restoreSizes();

    orvo::db::DataSet *dataSet_;
    QString tableName_;
    QStringList fieldNames_;
    bool sqlAllowed_ = false;
    std::unique_ptr<TScriptLibrary> library_;
    QString scriptName_ = kDefaultScriptName;
    bool loading_ = false;
    TFilterMode shownMode_ = TFilterMode::SimpleFilter;
    QRadioButton *simple_, *assisted_, *free_;
    TFilterTextEdit *head_, *condition_, *sort_;
    QCheckBox *descending_, *caseSensitive_;
    QListWidget *fields_, *keywords_, *scripts_;
    QPlainTextEdit *description_;
    QPushButton *save_;
    QSplitter *split_;
};

// The filter window ("Filter ", one at a time) on the data set with the text; true when the user
// applied a text, which is then in text.
bool EditSQLFilter(QWidget *owner, orvo::db::DataSet *dataSet, QString &text, int helpContextSql,
                   int helpContextFreeSql, int helpContextFilter);
