#pragma once
// Editor of a settings file: a sorted list of sections and the key/value grid of the selected
// one. The grid is read-only until F2 or a double-click; Esc, Up or Down leave edit mode.
// Secrets are never listed, and "Übernehmen" writes only the values that were changed.

#include "core/ui/Ob_BaseFrame.h"

class QListWidget;
class QPushButton;
class QTableWidget;
class tOb_MemIniFile;

class TOb_EditIniFileFrame : public TObBaseFrame
{
    Q_OBJECT
public:
    // The sections listed follow the patterns of ReadSettingsFilter.
    TOb_EditIniFileFrame(tOb_MemIniFile &ini, const QString &includePatterns, const QString &excludePatterns,
                         QWidget *parent = nullptr);

    // Lists the sections again (the first one selected).
    void reload();
    // Selects a section; with pending changes question 2103 decides whether they are taken
    // over first. False when the section is not listed.
    bool selectSection(const QString &section);
    QString currentSection() const { return section_; }
    bool pending() const { return pending_; }
    // "Übernehmen": the changed values into the file (in memory; the dialog saves it).
    void takeOver();
    // "verwerfen": the section as the file holds it.
    void discard();

    bool editing() const { return editing_; }
    void setEditing(bool on);

    QListWidget *sectionList() const { return sections_; }
    QTableWidget *grid() const { return grid_; }
    QPushButton *takeOverButton() const { return takeOver_; }
    QPushButton *discardButton() const { return discard_; }

signals:
    // A value was edited (pending) or taken over.
    void changed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showSection(const QString &section);
    void setPending(bool on);

    tOb_MemIniFile &ini_;
    QString include_;
    QString exclude_;
    QString section_;
    bool pending_ = false;
    bool editing_ = false;
    bool filling_ = false;
    QListWidget *sections_;
    QTableWidget *grid_;
    QPushButton *takeOver_;
    QPushButton *discard_;
};
