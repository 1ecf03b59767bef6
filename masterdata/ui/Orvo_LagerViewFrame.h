#pragma once
// Lighter views of the main article window's record: they show its current article through its
// list and data source and leave every rule to it (field exits and storing go to the main
// window), registered under its handler name + "_View".

#include "dataentry/Ob_DB_MaskEditMainFrame.h"

#include <memory>

class QGroupBox;
class TOrvo_ZeLagerFrame;

namespace orvo::db {
class Table;
}

class TOrvo_LagerViewBaseFrame : public TMaskEditMainFrame
{
    Q_OBJECT
public:
    explicit TOrvo_LagerViewBaseFrame(QWidget *parent = nullptr, const QString &name = QStringLiteral("Orvo_LagerViewBaseFrame"));

    // Binds the view to the main article window; false when none is open.
    bool Verbinden();
    // Entering the view: a pending edit of the main window is stored, its filter cancelled and
    // the same article shown again.
    void Betreten();
    TOrvo_ZeLagerFrame *Haupt() const;
    // [Lager] PreiseAnzeige (station setting): the price panel is shown.
    static bool PreiseAnzeigen();

    void AfterFieldChange(IDBControl *control, int key = 0) override;
    void BeforeSave(orvo::db::DataSet *dataSet) override;
};

class TOrvo_LagerViewFrame : public TOrvo_LagerViewBaseFrame
{
    Q_OBJECT
public:
    explicit TOrvo_LagerViewFrame(QWidget *parent = nullptr);
    ~TOrvo_LagerViewFrame() override;

    // Another article became current: its movements are shown.
    void ZeigeBewegungen();
    class TXDGridEditFrame *Bewegungen() const { return bewegungen_; }

private:
    std::unique_ptr<orvo::db::Table> journal_;
    TXDGridEditFrame *bewegungen_ = nullptr;
};
