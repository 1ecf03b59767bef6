#include "platform/reportui/ScriptEditor.h"

#include <QPainter>
#include <QRegularExpression>
#include <QSyntaxHighlighter>
#include <QTextBlock>

namespace orvo::report {

class LineNumbers : public QWidget
{
public:
    explicit LineNumbers(ScriptEditor *editor) : QWidget(editor), m_editor(editor) {}
    QSize sizeHint() const override { return QSize(m_editor->lineNumberWidth(), 0); }

protected:
    void paintEvent(QPaintEvent *event) override { m_editor->paintLineNumbers(event); }

private:
    ScriptEditor *m_editor;
};

namespace {

class ScriptHighlighter : public QSyntaxHighlighter
{
public:
    explicit ScriptHighlighter(QTextDocument *document) : QSyntaxHighlighter(document)
    {
        QTextCharFormat keyword;
        keyword.setForeground(QColor(0x1f, 0x4e, 0x9e));
        keyword.setFontWeight(QFont::Bold);
        QTextCharFormat field;
        field.setForeground(QColor(0x7a, 0x3e, 0x9d));
        QTextCharFormat text;
        text.setForeground(QColor(0x2e, 0x7d, 0x32));
        QTextCharFormat number;
        number.setForeground(QColor(0xb0, 0x5a, 0x00));
        m_comment.setForeground(QColor(0x80, 0x80, 0x80));
        m_comment.setFontItalic(true);
        m_rules = {
            {QRegularExpression(QStringLiteral("\\b(function|var|let|const|if|else|for|while|do|return|new|true|false|null|"
                                               "undefined|switch|case|break|continue|try|catch|finally|throw|typeof|this)\\b")),
             keyword},
            {QRegularExpression(QStringLiteral("\\b\\d+(\\.\\d+)?\\b")), number},
            {QRegularExpression(QStringLiteral("<[^<>\\n]+>")), field},
            {QRegularExpression(QStringLiteral("\"[^\"\\n]*\"|'[^'\\n]*'")), text},
            {QRegularExpression(QStringLiteral("//[^\\n]*")), m_comment},
        };
    }

protected:
    void highlightBlock(const QString &block) override
    {
        // Rules run in list order and later formats overwrite earlier ones, so a keyword or number
        // inside a string or after // takes the string or comment colour.
        for (const Rule &rule : m_rules)
            for (auto it = rule.pattern.globalMatch(block); it.hasNext();) {
                const QRegularExpressionMatch m = it.next();
                setFormat(int(m.capturedStart()), int(m.capturedLength()), rule.format);
            }
        // Block comments over several lines.
        setCurrentBlockState(0);
        qsizetype start = previousBlockState() == 1 ? 0 : block.indexOf(QStringLiteral("/*"));
        while (start >= 0) {
            const qsizetype end = block.indexOf(QStringLiteral("*/"), start);
            const qsizetype length = end < 0 ? block.size() - start : end - start + 2;
            if (end < 0)
                setCurrentBlockState(1);
            setFormat(int(start), int(length), m_comment);
            // The search goes on after this comment, so several comments on one line are each
            // coloured.
            start = end < 0 ? -1 : block.indexOf(QStringLiteral("/*"), start + length);
        }
    }

private:
    struct Rule
    {
        QRegularExpression pattern;
        QTextCharFormat format;
    };
    QList<Rule> m_rules;
    QTextCharFormat m_comment;
};

} // namespace

ScriptEditor::ScriptEditor(QWidget *parent) : QPlainTextEdit(parent), m_numbers(new LineNumbers(this))
{
    QFont mono(QStringLiteral("Liberation Mono"));
    mono.setStyleHint(QFont::Monospace);
    mono.setPointSize(10);
    setFont(mono);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setTabStopDistance(QFontMetricsF(mono).horizontalAdvance(QLatin1Char(' ')) * 2);
    new ScriptHighlighter(document());
    connect(this, &QPlainTextEdit::blockCountChanged, this, [this] { setViewportMargins(lineNumberWidth(), 0, 0, 0); });
    connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect &rect, int dy) {
        // A scroll shifts the gutter's pixels by the same dy; any other text repaint redraws only
        // the matching horizontal strip of the gutter.
        if (dy)
            m_numbers->scroll(0, dy);
        else
            m_numbers->update(0, rect.y(), m_numbers->width(), rect.height());
    });
    setViewportMargins(lineNumberWidth(), 0, 0, 0);
}

int ScriptEditor::lineNumberWidth() const
{
    // At least three digits are reserved, so the width stays fixed up to 999 lines; with a digit 8
    // pixels wide that is 36 pixels, and 44 from 1000 lines.
    const int digits = std::max(3, int(QString::number(blockCount()).size()));
    return 12 + fontMetrics().horizontalAdvance(QLatin1Char('9')) * digits;
}

void ScriptEditor::resizeEvent(QResizeEvent *event)
{
    QPlainTextEdit::resizeEvent(event);
    const QRect r = contentsRect();
    m_numbers->setGeometry(QRect(r.left(), r.top(), lineNumberWidth(), r.height()));
}

void ScriptEditor::paintLineNumbers(QPaintEvent *event)
{
    QPainter p(m_numbers);
    p.fillRect(event->rect(), QColor(0xf0, 0xf0, 0xf0));
    p.setPen(QColor(0x90, 0x90, 0x90));
    QTextBlock block = firstVisibleBlock();
    // Block geometry is in document coordinates; shifting it by contentOffset() gives the y in the
    // viewport where the first visible line begins.
    int top = int(blockBoundingGeometry(block).translated(contentOffset()).top());
    while (block.isValid() && top <= event->rect().bottom()) {
        const int height = int(blockBoundingRect(block).height());
        if (block.isVisible())
            p.drawText(0, top, m_numbers->width() - 6, height, Qt::AlignRight | Qt::AlignVCenter,
                       QString::number(block.blockNumber() + 1));
        top += height;
        block = block.next();
    }
}

} // namespace orvo::report
