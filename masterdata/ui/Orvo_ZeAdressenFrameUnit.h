#pragma once
// The address window (page "Adressen" of the main window): customers and suppliers with their
// contact persons, special prices and the articles they bought, in the tabs of PageControl_3
// below the list. The rules of an address live in Orvo_AdresseFelder; the window calls them at
// the frame's hooks.

#include "dataentry/Ob_DB_MaskInputFrameUnit.h"

#include <QPointer>

class QSplitter;
namespace orvo::masterdata {
class IFelder;
}
class TOrvo_AnsprechpartnerFrame;
class TOrvo_SonderpreislisteFrame_1;

namespace orvo::db {
class Table;
}

class TOrvo_ZeAdressenFrame : public TOb_DB_MaskInputFrame
{
    Q_OBJECT
public:
    // source: the data source of the table Adressen. Without tool bar (a pick window) only the
    // address and its memos are shown.
    TOrvo_ZeAdressenFrame(QWidget *parent, orvo::db::DataSource *source, bool withToolBar = true);
    ~TOrvo_ZeAdressenFrame() override;

    // ACTIVEHANDLER with another frame's name also selects the detail tab named by its part in
    // front of the first "_"; SELECT_TS_D selects a detail tab.
    bool ExecCommand(const QString &command, const QString &params, QString &result) override;
    QString GetHelpText() const override;

    void UpdateDataset(orvo::db::DataSet *dataSet, int mode) override;
    void BeginEdit(orvo::db::DataSet *dataSet) override;
    void BeginInsert(orvo::db::DataSet *dataSet) override;
    void BeforePost(orvo::db::DataSet *dataSet) override;
    void AfterFieldChange(IDBControl *control, int key = 0) override;
    bool OnFieldKeyDown(QWidget *control, int key, Qt::KeyboardModifiers shift) override;
    // Contact persons or special prices of the address: question 20001 first; No keeps all.
    bool DeleteDataSet(orvo::db::DataSet *dataSet, bool ask) override;
    void ActivateFame(const QString &name) override;

    QTabWidget *PageControl_3 = nullptr;
    TOrvo_AnsprechpartnerFrame *AnsprechpartnerFrame = nullptr;
    TOrvo_SonderpreislisteFrame_1 *SonderpreislisteFrame = nullptr;
    TXDGridEditFrame *m_XDG_Artikel = nullptr;

private:
    void buildFieldTabs();
    void buildDetails();
    void linkPositions();
    bool selectDetailTab(const QString &caption);
    void restoreLayout();
    void saveLayout();
    // The address rules on the record being edited.
    void applyRule(orvo::db::DataSet *dataSet, const std::function<void(orvo::masterdata::IFelder &)> &rule);

    QSplitter *listSplitter_ = nullptr;
    orvo::db::DataSource *contacts_ = nullptr;     // own cursors, or the module's for the first window
    orvo::db::DataSource *specialPrices_ = nullptr;
    bool ownDetailCursors_ = false;
    struct SharedLink
    {
        QPointer<orvo::db::Table> table;
        QPointer<orvo::db::DataSource> master;
        QString fields;
    };
    QList<SharedLink> sharedLinks_; // the module's cursors as they were linked before
    orvo::db::Table *positions_ = nullptr;         // own cursor on the order positions
    std::unique_ptr<orvo::db::DataSource> positionsSource_;
    bool withToolBar_ = true;
};

// The page of the main window (code 30): none when the table is not open.
TObBaseFrame *CreateAdressenPage(QWidget *parent, const QString &caption);
