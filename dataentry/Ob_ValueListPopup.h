#pragma once
// A list dropped down under an edit: the value list or the input history. It never blocks:
// choosing an entry (Enter, click) hands it to the caller and closes the list; Esc closes it.

#include <QListWidget>
#include <functional>

class TValueListPopup : public QListWidget
{
    Q_OBJECT
public:
    using Chosen = std::function<void(int row)>;

    // Shows the entries under anchor with the current one selected; the anchor owns the list.
    static TValueListPopup *Show(QWidget *anchor, const QStringList &entries, int current, Chosen chosen);
    // The list shown under anchor, or none.
    static TValueListPopup *Of(QWidget *anchor);

    void choose(int row);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    TValueListPopup(QWidget *anchor, Chosen chosen);
    Chosen chosen_;
};
