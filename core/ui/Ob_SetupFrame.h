#pragma once
// Base of every settings page. The setup dialog (or any other host) drives a page through
// Activate / Deactivate / Validate / GetValues; the page loads its settings once, on its first
// activation, and reports every change of its controls through ChangeEvent.

#include "core/ui/Ob_BaseFrame.h"

class TSetupFrame : public TObBaseFrame
{
    Q_OBJECT
public:
    explicit TSetupFrame(QWidget *parent = nullptr, const QString &name = QString(), int tag = 0);

    // The tree item with the same tag shows the page; 0 means none was set.
    int Tag() const { return tag_; }
    void SetTag(int tag) { tag_ = tag; }
    int HelpContext = 0;

    // Loads the settings into the controls (base: traces "SetValues", marks the values loaded).
    virtual void SetValues();
    // Writes the controls back into the settings; closing: the host is closing.
    virtual void GetValues(bool closing);
    // Adjusts what is visible after activation.
    virtual void UpdateView() {}
    // Whether the values may be saved.
    virtual bool Validate() { return true; }
    // The page was selected: SetValues on the first activation, the changed flag cleared. A page
    // may refuse (false), for example after a failed password prompt.
    virtual bool Activate();
    virtual void Deactivate() {}

    bool ValuesLoaded() const { return valuesLoaded_; }
    bool Changed() const { return changed_; }
    // Tells the host (changedChanged) whenever the flag is set or cleared.
    void SetChanged(bool changed);
    // While set, control changes do not count (SetValues filling the controls, for example).
    bool SuppressChanges = false;

    // The common change handler of the page's controls: counts once the values are loaded.
    void ChangeEvent();
    // Connects the change signals of every input control below the page to ChangeEvent.
    void WatchControls();

signals:
    void changedChanged(TSetupFrame *page, bool changed);

private:
    int tag_ = 0;
    bool valuesLoaded_ = false;
    bool changed_ = false;
};
