#pragma once
// The window that saves and loads the named filter scripts of a table ("Save Script" /
// "Load Script"), with import from and export to text files.

#include "db/Ob_ScriptLibrary.h"

#include <QDialog>

class QLineEdit;
class QListWidget;
class QPlainTextEdit;

class TScriptLoadFrame : public QWidget
{
    Q_OBJECT
public:
    TScriptLoadFrame(TScriptLibrary &library, QWidget *parent = nullptr);

    QString name() const;
    void setName(const QString &name);
    TScript script() const;
    void setScript(const TScript &script);
    // The buttons' work.
    void showScript(const QString &name); // "&Load"
    bool saveScript();                    // "&Save"
    bool renameScript(const QString &newName);
    void deleteScript();
    bool importFrom(const QString &fileName);
    bool exportTo(const QString &fileName) const;
    QListWidget *scripts() const { return list_; }

private:
    void refresh();

    TScriptLibrary &library_;
    QListWidget *list_;
    QLineEdit *name_;
    QPlainTextEdit *script_;
    QPlainTextEdit *remarks_;
};

class TSQLSaveLoad : public QDialog
{
    Q_OBJECT
public:
    TSQLSaveLoad(bool save, const QString &tableName, QWidget *parent = nullptr);
    TScriptLoadFrame *frame() const { return frame_; }

private:
    TScriptLibrary library_;
    TScriptLoadFrame *frame_;
};

// The save window with the script; true when it was saved, name the name it got. Without ask
// it is saved under scriptName at once.
bool SaveScript(QWidget *owner, const QString &tableName, const QString &scriptName, QString &name, bool ask,
                int helpContext, const TScript &script);
// The load window; true when a script was applied, with its name and lines.
bool LoadScript(QWidget *owner, const QString &tableName, QString &name, int helpContext, TScript &script);
