#pragma once
// The report's script: JavaScript with line numbers and colours for keywords, strings,
// comments and data fields.

#include <QPlainTextEdit>

namespace orvo::report {

class ScriptEditor : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit ScriptEditor(QWidget *parent = nullptr);
    int lineNumberWidth() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class LineNumbers;
    void paintLineNumbers(QPaintEvent *event);

    QWidget *m_numbers;
};

} // namespace orvo::report
