#pragma once
// The multi-panel status bar of the windows: text panels that can turn into progress bars.

#include <QList>
#include <QStatusBar>

class QLabel;
class QProgressBar;
class QStackedWidget;

class TMainStatusBar : public QStatusBar
{
    Q_OBJECT
public:
    // widths: one entry per panel; 0 means the panel stretches.
    explicit TMainStatusBar(const QList<int> &widths, QWidget *parent = nullptr);

    int panelCount() const { return int(panels_.size()); }
    void setPanelText(int panel, const QString &text, bool asHint = false);
    QString panelText(int panel) const;
    void setPanelColor(int panel, const QString &colorName);
    QString panelColor(int panel) const;
    // max != 0 shows a progress bar at count of max; max == 0 turns the panel back into text.
    void setPanelProgress(int panel, int count, int max);
    bool panelIsProgress(int panel) const;
    QLabel *panelLabel(int panel) const;
    QProgressBar *panelProgress(int panel) const;

signals:
    void panelClicked(int panel);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Panel
    {
        QStackedWidget *stack;
        QLabel *label;
        QProgressBar *progress;
        QString color;
    };
    QList<Panel> panels_;
};
