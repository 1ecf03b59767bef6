/*
 * Keeps an INI file as preamble lines plus a vector of sections of raw lines, with two
 * case-insensitive indexes: m_sectionIndex maps an upper-cased name to the first section of that
 * name, and each section's keyIndex, built on demand, maps an upper-cased key to its first line.
 * Parse fills the text from bytes and records the encoding and line-end style that Serialise
 * writes back. Every query and Write find lines through findSection and findLine. A change that
 * shifts positions must reset its index: EraseSection rebuilds the section index, DeleteKey
 * invalidates the key index, and Write's appends add their own entries.
 */
#include "core/Ob_IniText.h"

#include "core/Ob_Files.h"

#include <algorithm>

namespace {

const QByteArray kUtf8Bom("\xEF\xBB\xBF");

// Every name comparison goes through this one upper-casing, so both indexes, DeleteKey and
// EraseSection agree on what matches.
QString upper(const QString &text)
{
    return text.toUpper();
}

// Everything after the first '=': "a=b=c" gives "b=c"; a line without '=' gives an empty string.
QString lineValue(const QString &line)
{
    const int eq = line.indexOf('=');
    return eq >= 0 ? line.mid(eq + 1) : QString();
}

// A key=value line gets its key trimmed when the '=' has at least two characters before it and
// comes before any ';'. Everything else stays as it was.
QString storedLine(const QString &line)
{
    const int eq = line.indexOf('=');
    const int semicolon = line.indexOf(';');
    // Example: " k = v" has its '=' at 3 and becomes "k= v", the value keeping its blank; "x=1"
    // (one character before '=') and ";a=b" stay as they are.
    if (eq >= 2 && (semicolon < 0 || eq < semicolon))
        return line.left(eq).trimmed() + '=' + line.mid(eq + 1);
    return line;
}

bool isSectionLine(const QString &trimmed)
{
    return trimmed.size() >= 2 && trimmed.startsWith('[') && trimmed.endsWith(']');
}

// CR LF when most line ends of the file have it, so one stray line end changes nothing.
bool mostlyCrLf(const QByteArray &bytes)
{
    qsizetype crlf = 0, lf = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n')
            (i > 0 && bytes[i - 1] == '\r' ? crlf : lf) += 1;
    }
    // Example: three CR LF and three bare LF give CR LF; a file with no line end gives LF.
    return crlf > 0 && crlf >= lf;
}

} // namespace

// Example: "  12 ; note" gives "12"; with comments disabled the raw text is returned untouched,
// blanks and comment included.
QString TIniText::EffectiveValue(const QString &rawValue, bool commentsEnabled)
{
    if (!commentsEnabled)
        return rawValue;
    const QString padded = ' ' + rawValue;
    const int semicolon = padded.indexOf(';');
    return (semicolon < 0 ? padded : padded.left(semicolon)).trimmed();
}

QString TIniText::LineKey(const QString &line)
{
    const int eq = line.indexOf('=');
    return eq > 0 ? line.left(eq) : QString();
}

TIniText TIniText::Parse(const QByteArray &bytes)
{
    TIniText out;
    out.m_crlf = mostlyCrLf(bytes);
    const QString text = DecodeTextBytes(bytes, &out.m_utf8Bom);
    Section *current = nullptr;
    // Running up to start == size reads a last line that has no line end; after a final line end,
    // the extra pass sees an empty line, which is dropped.
    for (qsizetype start = 0; start <= text.size();) {
        qsizetype end = text.indexOf('\n', start);
        if (end < 0)
            end = text.size();
        qsizetype stop = end;
        // Carriage returns at a line end belong to the line end, however many there are.
        while (stop > start && text.at(stop - 1) == '\r')
            --stop;
        const QString line = text.mid(start, stop - start);
        start = end + 1;

        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty())
            continue;
        if (isSectionLine(trimmed)) {
            // The name is the text between the brackets, not trimmed further, so "[ A ]" names " A
            // ".
            out.m_sections.push_back(Section{trimmed.mid(1, trimmed.size() - 2), {}, {}, false});
            current = &out.m_sections.back();
            continue;
        }
        if (current)
            current->lines.append(storedLine(line));
        else
            out.m_preamble.append(line);
    }
    out.rebuildSectionIndex(); // the first section of a name wins
    return out;
}

QByteArray TIniText::Serialise() const
{
    const QString eol = m_crlf ? QStringLiteral("\r\n") : QStringLiteral("\n");
    QString text;
    for (const QString &line : m_preamble)
        text += line + eol;
    for (const Section &s : m_sections) {
        text += '[' + s.name + ']' + eol;
        for (const QString &line : s.lines)
            text += line + eol;
        text += eol;
    }
    QByteArray bytes = EncodeTextBytes(text, m_utf8Bom);
    // A code-page file must not begin like a UTF-8 one: its first line would be read as a
    // byte-order mark and the whole file as UTF-8 next time.
    if (!m_utf8Bom && bytes.startsWith(kUtf8Bom))
        bytes.prepend(eol.toLatin1());
    return bytes;
}

void TIniText::rebuildSectionIndex()
{
    m_sectionIndex.clear();
    for (int i = 0; i < int(m_sections.size()); ++i) {
        const QString key = upper(m_sections[size_t(i)].name);
        // With two [A] sections the index points at the first; the second keeps its lines, but no
        // lookup reaches it.
        if (!m_sectionIndex.contains(key))
            m_sectionIndex.insert(key, i);
    }
}

const TIniText::Section *TIniText::findSection(const QString &name) const
{
    const auto it = m_sectionIndex.constFind(upper(name));
    return it == m_sectionIndex.constEnd() ? nullptr : &m_sections[size_t(it.value())];
}

TIniText::Section *TIniText::findSection(const QString &name)
{
    const auto it = m_sectionIndex.constFind(upper(name));
    return it == m_sectionIndex.constEnd() ? nullptr : &m_sections[size_t(it.value())];
}

int TIniText::findLine(const Section &section, const QString &key) const
{
    // The key index is mutable so const lookups can build it here; DeleteKey clears indexValid
    // because removing lines shifts positions.
    if (!section.indexValid) {
        section.keyIndex.clear();
        for (int i = 0; i < section.lines.size(); ++i) {
            const QString name = LineKey(section.lines.at(i));
            if (!name.isEmpty() && !section.keyIndex.contains(upper(name))) // the first line of a key wins
                section.keyIndex.insert(upper(name), i);
        }
        section.indexValid = true;
    }
    return section.keyIndex.value(upper(key), -1);
}

bool TIniText::HasSection(const QString &section) const
{
    return findSection(section) != nullptr;
}

bool TIniText::HasKey(const QString &section, const QString &key) const
{
    const Section *s = findSection(section);
    return s && findLine(*s, key) >= 0;
}

bool TIniText::RawValue(const QString &section, const QString &key, QString &value) const
{
    const Section *s = findSection(section);
    const int line = s ? findLine(*s, key) : -1;
    if (line < 0)
        return false;
    value = lineValue(s->lines.at(line));
    return true;
}

QStringList TIniText::SectionNames() const
{
    QStringList names;
    for (const Section &s : m_sections)
        names.append(s.name);
    return names;
}

QStringList TIniText::SectionLines(const QString &section) const
{
    const Section *s = findSection(section);
    return s ? s->lines : QStringList();
}

bool TIniText::Write(const QString &section, const QString &key, const QString &value, bool commentsEnabled)
{
    Section *s = findSection(section);
    if (!s) {
        m_sections.push_back(Section{section, {}, {}, false});
        // Indexed directly instead of rebuilt: findSection found no section of this name, so the
        // new one is its first. push_back may move the vector's elements, so s is taken from
        // back() afterwards.
        m_sectionIndex.insert(upper(section), int(m_sections.size() - 1));
        s = &m_sections.back();
    }
    const int index = findLine(*s, key);
    if (index < 0) {
        s->lines.append(key + '=' + value);
        // The key had no line, so the appended one is its first and can go straight into the
        // index.
        s->keyIndex.insert(upper(key), int(s->lines.size() - 1));
        return true;
    }
    const QString line = s->lines.at(index);
    const QString raw = lineValue(line);
    // Example: stored "5 ; max" and new "5" read the same with comments enabled, so the line and
    // its comment stay and false is returned.
    if (EffectiveValue(raw, commentsEnabled) == EffectiveValue(value, commentsEnabled))
        return false;
    // The key keeps the spelling stored in the file, not the caller's.
    const QString name = LineKey(line);
    QString newLine = name + '=' + value;
    const int comment = commentsEnabled ? raw.indexOf(';') : -1;
    // Example: "Timeout=5   ; s" has its ';' at raw index 4, so the column is 7+1+4 = 12; writing
    // "30" pads "Timeout=30" to 12 characters, and writing "123456" gives "Timeout=123456 ; s".
    if (comment >= 0) {
        // The comment stays at its column; a longer value pushes it one blank further.
        const int column = int(name.size()) + 1 + comment;
        newLine = newLine.size() < column ? newLine.leftJustified(column) : newLine + ' ';
        newLine += raw.mid(comment);
    }
    s->lines[index] = newLine;
    return true;
}

bool TIniText::DeleteKey(const QString &section, const QString &key)
{
    Section *s = findSection(section);
    if (!s)
        return false;
    const QString wanted = upper(key);
    // Removes every line whose key matches, not only the first; false when the section is missing
    // or nothing matched.
    const qsizetype removed = s->lines.removeIf([&](const QString &line) {
        const QString name = LineKey(line);
        return !name.isEmpty() && upper(name) == wanted;
    });
    if (removed > 0)
        s->indexValid = false;
    return removed > 0;
}

bool TIniText::EraseSection(const QString &section)
{
    const QString wanted = upper(section);
    const auto before = m_sections.size();
    std::erase_if(m_sections, [&](const Section &s) { return upper(s.name) == wanted; });
    if (m_sections.size() == before)
        return false;
    // Erasing shifts the positions of later sections, so the whole section index is rebuilt.
    rebuildSectionIndex();
    return true;
}
