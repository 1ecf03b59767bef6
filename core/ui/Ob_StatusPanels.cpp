/*
 * A status bar of panels built from a width list, each panel a stack that shows either a sunken
 * label or a progress bar. Callers address panels by index. Out-of-range indexes are ignored or
 * give empty results, except in setPanelProgress, which clamps them. A click on a label is
 * reported as panelClicked with that panel's index.
 */
#include "core/ui/Ob_StatusPanels.h"

#include "core/Ob_Colors.h"
#include "core/Ob_WindowRules.h"

#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QStackedWidget>

TMainStatusBar::TMainStatusBar(const QList<int> &widths, QWidget *parent)
    : QStatusBar(parent)
{
    setSizeGripEnabled(true);
    for (int width : widths) {
        Panel p;
        p.stack = new QStackedWidget;
        p.label = new QLabel;
        p.label->setFrameShape(QFrame::Panel);
        p.label->setFrameShadow(QFrame::Sunken);
        p.label->setAutoFillBackground(true);
        p.label->setAlignment(Qt::AlignCenter);
        p.label->installEventFilter(this);
        p.progress = new QProgressBar;
        p.progress->setTextVisible(true);
        p.stack->addWidget(p.label);
        p.stack->addWidget(p.progress);
        // A positive width is a minimum that the panel keeps; zero or less makes the panel stretch
        // over the spare room.
        if (width > 0)
            p.stack->setMinimumWidth(width);
        addWidget(p.stack, width > 0 ? 0 : 1); // panels from the left, as the firm knows them
        panels_.append(p);
    }
}

void TMainStatusBar::setPanelText(int panel, const QString &text, bool asHint)
{
    if (panel < 0 || panel >= panels_.size())
        return;
    const QString shown = PanelDisplayText(text);
    QLabel *label = panels_[panel].label;
    // With asHint, the display text before the first ';' becomes the tooltip and the rest becomes
    // the label: "Server;online;2" shows "online;2" with the tooltip "Server".
    if (asHint && shown.contains(';')) {
        label->setToolTip(shown.section(';', 0, 0));
        label->setText(shown.section(';', 1));
    } else {
        label->setText(shown);
    }
}

QString TMainStatusBar::panelText(int panel) const
{
    return panel >= 0 && panel < panels_.size() ? panels_[panel].label->text() : QString();
}

void TMainStatusBar::setPanelColor(int panel, const QString &colorName)
{
    if (panel < 0 || panel >= panels_.size())
        return;
    Panel &p = panels_[panel];
    p.color = colorName;
    QPalette pal = p.label->palette();
    const auto rgb = ParseColorName(colorName);
    // A colour name that ParseColorName cannot read leaves the bar's own window colour as the
    // background.
    const QColor background = rgb ? QColor(*rgb) : palette().color(QPalette::Window);
    // A panel whose colour equals its text colour is shown disabled on the button face.
    const bool disabled = rgb && QColor(*rgb) == pal.color(QPalette::WindowText);
    pal.setColor(QPalette::Window, disabled ? palette().color(QPalette::Button) : background);
    p.label->setPalette(pal);
    p.label->setEnabled(!disabled);
}

QString TMainStatusBar::panelColor(int panel) const
{
    return panel >= 0 && panel < panels_.size() ? panels_[panel].color : QString();
}

void TMainStatusBar::setPanelProgress(int panel, int count, int max)
{
    if (panels_.isEmpty())
        return;
    // With three panels, for example, panel 7 is drawn in panel 2 and panel -1 in panel 0.
    panel = std::clamp(panel, 0, int(panels_.size()) - 1);
    Panel &p = panels_[panel];
    // A max of 0 switches back to the label. Otherwise count is held within 0..max, so 150 of 100
    // shows a full bar.
    if (max == 0) {
        p.stack->setCurrentWidget(p.label);
        return;
    }
    p.progress->setRange(0, max);
    p.progress->setValue(std::clamp(count, 0, max));
    p.stack->setCurrentWidget(p.progress);
}

bool TMainStatusBar::panelIsProgress(int panel) const
{
    return panel >= 0 && panel < panels_.size() && panels_[panel].stack->currentWidget() == panels_[panel].progress;
}

QLabel *TMainStatusBar::panelLabel(int panel) const
{
    return panel >= 0 && panel < panels_.size() ? panels_[panel].label : nullptr;
}

QProgressBar *TMainStatusBar::panelProgress(int panel) const
{
    return panel >= 0 && panel < panels_.size() ? panels_[panel].progress : nullptr;
}

bool TMainStatusBar::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        for (int i = 0; i < panels_.size(); ++i) {
            if (panels_[i].label == watched)
                emit panelClicked(i);
        }
    }
    // The event is not consumed here and goes on to the label.
    return QStatusBar::eventFilter(watched, event);
}
