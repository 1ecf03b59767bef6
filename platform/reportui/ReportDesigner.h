#pragma once
// The report designer: pages with their bands and objects, a property grid, lists of data
// fields, variables and functions, the script, and a preview. It edits the caller's report;
// saving goes through the caller's save handler when one is given, else to the report's file.
// The preview prepares a copy marked as a designer preview, so scripts can leave data alone.

#include "platform/reportui/DesignCanvas.h"

#include <QMainWindow>
#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QTabWidget;

namespace orvo::report {

class DesignerTree;
class PropertyGrid;
class Report;
class ReportBand;
class ReportPreview;
class ScriptEditor;

class ReportDesigner : public QMainWindow
{
    Q_OBJECT
public:
    explicit ReportDesigner(Report &report, QWidget *parent = nullptr);
    ~ReportDesigner() override;

    std::function<bool(Report &)> saveHandler;   // true when saved; "Speichern unter" goes there too
    std::function<void(Report &)> beforePreview; // data and variables for the preview's copy
    QString fileFilter = QStringLiteral("Berichte (*.FR3)");
    QString folder;                              // where "Speichern unter" starts

    Report &report() const { return m_report; }
    DesignCanvas *canvas() const;                // of the page shown
    PropertyGrid *properties() const { return m_properties; }
    ScriptEditor *scriptEditor() const { return m_script; }
    ReportPreview *preview() const { return m_preview; }
    QTabWidget *tabs() const { return m_tabs; }
    DesignerTree *dataTree() const { return m_dataTree; }

    bool isModified() const { return m_modified; }
    bool save();
    bool saveAs();
    void undo();
    void redo();
    bool canUndo() const { return !m_undo.isEmpty(); }

    void setTool(DesignCanvas::Tool tool);
    ReportBand *addBand(int kind); // a ReportBand::BandKind, placed where that kind belongs
    void deleteSelected();
    void duplicateSelected();
    // Prepares the preview copy and shows it; false with the message shown in the preview.
    bool showPreview();
    // Fills the field, variable and function lists again (after the caller added data sets).
    void refreshLists();

signals:
    void saved();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildActions();
    void buildDocks();
    void rebuildPages();
    void remember();          // the state before a change, for undo
    void changed();
    void restore(const QByteArray &state);
    void selectionChanged(ReportItem *item);
    void fillObjectList();
    void updateStatus();
    void editText(ReportItem *item);
    void insertText(const QString &text);
    ReportItem *selectedItem() const;

    Report &m_report;
    QTabWidget *m_tabs;
    QList<DesignCanvas *> m_canvases;
    ScriptEditor *m_script;
    ReportPreview *m_preview;
    QLabel *m_previewMessage;
    PropertyGrid *m_properties;
    QComboBox *m_objects;
    DesignerTree *m_dataTree, *m_variableTree, *m_functionTree;
    QLabel *m_status;
    QList<QAction *> m_toolActions;
    QAction *m_undoAction = nullptr, *m_redoAction = nullptr;

    QList<QByteArray> m_undo, m_redo;
    bool m_modified = false;
    bool m_scriptEditing = false;
    bool m_restoring = false;
    bool m_fitted = false;
    std::unique_ptr<Report> m_previewReport;
};

} // namespace orvo::report
