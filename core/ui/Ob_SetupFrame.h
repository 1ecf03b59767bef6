#pragma once
// Base of every settings page. The setup dialog (or any other host) drives a page through
// Activate / Deactivate / Validate / GetValues; the page loads its settings once, on its first
// activation, and reports every change of its controls through ChangeEvent.

#include "core/ui/Ob_BaseFrame.h"

class QCheckBox;
class QLayout;
class QLineEdit;
class tOb_MemIniFile;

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
    // The page was selected: SetValues on the first activation (the changed flag cleared then);
    // a page selected again keeps its changes. A page may refuse (false), for example after a
    // failed password prompt.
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

    // A station/user list with its "für alle sperren" box: ticking adds "0" to the list,
    // unticking removes every "0"; typing in the list shows whether it holds "0".
    void BindAllStationsBox(QLineEdit *list, QCheckBox *box);
    // A file inside the work folder is stored relative to it.
    static QString WorkRelativePath(const QString &file);
    // A file field with its "..." button: a file chosen inside the work folder is shown
    // relative to it.
    static QLayout *WorkFileRow(QLineEdit *edit, const QString &caption, const QString &filter);

    // Settings read for the controls: a missing key gives the default without being written, so
    // a page that is only looked at changes no file.
    static QString PeekSetting(tOb_MemIniFile &ini, const QString &section, const QString &key,
                               const QString &defaultValue);
    static bool PeekBool(tOb_MemIniFile &ini, const QString &section, const QString &key, bool defaultValue);
    static int PeekInteger(tOb_MemIniFile &ini, const QString &section, const QString &key, int defaultValue);

signals:
    void changedChanged(TSetupFrame *page, bool changed);

private:
    int tag_ = 0;
    bool valuesLoaded_ = false;
    bool changed_ = false;
};
