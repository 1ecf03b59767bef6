#pragma once
// The memo tab of a record frame: one tab per memo field of the data set whose MemoVisible is
// on, each holding a data-aware memo that fills it. Registered as "DB_MASK_MEMOS" (with the
// instance number from the second one on); NEXTTAB and PREVTAB switch its tabs.

#include "core/ui/Ob_BaseFrame.h"

#include <QList>

class QTabWidget;
class TDBMemo;
class tOb_MemIniFile;

namespace orvo::db {
class DataSource;
}

class TMaskDBMemoFrame : public TObBaseFrame
{
    Q_OBJECT
public:
    explicit TMaskDBMemoFrame(QWidget *parent = nullptr);

    // Builds the tabs "MemoTabSheet<n>" with the memos "DBMemo_<n>_<field>" anew; the caption of
    // a tab is the field's Caption (default its name) without blanks. The frame is shown only
    // when it has a tab.
    void SetDataSource(orvo::db::DataSource *source, tOb_MemIniFile *tableSettings, int language = 1);

    QTabWidget *tabs() const { return tabs_; }
    QList<TDBMemo *> memos() const { return memos_; }

    bool ExecCommand(const QString &command, const QString &params, QString &result) override;
    QString GetHelpText() const override;

private:
    QTabWidget *tabs_;
    QList<TDBMemo *> memos_;
};
