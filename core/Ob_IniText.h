#pragma once
// The text of an INI file as the file classes keep it: lines before the first section, then the
// sections with their lines in file order (comments and malformed lines included). Sections and
// keys are matched without regard to case. Once written, a text reads back to the same bytes.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

class TIniText
{
public:
    // Code page 1252, or UTF-8 after a byte-order mark. Empty lines are dropped, a section line
    // loses the blanks around it, a key its blanks before '='.
    static TIniText Parse(const QByteArray &bytes);
    // Every section as '[' + name + ']', its lines and one empty line; the file's encoding and
    // line ends (CR LF when most of its lines had them).
    QByteArray Serialise() const;

    bool HasSection(const QString &section) const;
    bool HasKey(const QString &section, const QString &key) const;
    // The text after the first '=' of the key's first line, as stored.
    bool RawValue(const QString &section, const QString &key, QString &value) const;
    QStringList SectionNames() const;
    // The stored lines of the first section of that name.
    QStringList SectionLines(const QString &section) const;

    // True when the text changed. With comments enabled a value that reads the same changes
    // nothing, and an inline comment stays at its column.
    bool Write(const QString &section, const QString &key, const QString &value, bool commentsEnabled);
    // Every line of the key.
    bool DeleteKey(const QString &section, const QString &key);
    // Every section of that name.
    bool EraseSection(const QString &section);

    // With comments enabled: the text before the first ';', trimmed.
    static QString EffectiveValue(const QString &rawValue, bool commentsEnabled);
    // The key of a stored line: the text before its first '=', empty when it has none.
    static QString LineKey(const QString &line);

private:
    struct Section
    {
        QString name;
        QStringList lines;
        mutable QHash<QString, int> keyIndex; // upper-cased key -> first line
        mutable bool indexValid = false;
    };

    const Section *findSection(const QString &name) const;
    Section *findSection(const QString &name);
    int findLine(const Section &section, const QString &key) const;
    void rebuildSectionIndex();

    QStringList m_preamble; // lines before the first section
    std::vector<Section> m_sections;
    QHash<QString, int> m_sectionIndex; // upper-cased name -> first section of that name
    bool m_utf8Bom = false;
    bool m_crlf = false;
};
