/*
 * Keeps up to capacity distinct trimmed lines, oldest first, with a cursor for Up and Down
 * browsing. push leaves the cursor one past the last line, so the first older() returns the newest
 * entry. The list is loaded through LoadTextFile and saved atomically in code page 1252.
 */
#include "core/Ob_History.h"

#include "core/Ob_CodePage.h"
#include "core/Ob_FileNames.h"
#include "core/Ob_Files.h"

#include <QFile>

void TLineHistory::push(const QString &line)
{
    const QString t = line.trimmed();
    if (t.isEmpty())
        return;
    // Duplicates are matched exactly, with case.
    lines_.removeAll(t);
    lines_.append(t);
    while (lines_.size() > capacity_)
        lines_.removeFirst();
    cursor_ = int(lines_.size());
}

QString TLineHistory::older()
{
    if (lines_.isEmpty())
        return QString();
    cursor_ = std::max(0, cursor_ - 1);
    return lines_.at(cursor_);
}

QString TLineHistory::newer()
{
    if (lines_.isEmpty())
        return QString();
    cursor_ = std::min(int(lines_.size()), cursor_ + 1);
    // Stepping past the last entry returns empty text.
    return cursor_ < lines_.size() ? lines_.at(cursor_) : QString();
}

QString TLineHistory::find(const QString &text)
{
    for (int i = int(lines_.size()) - 1; i >= 0; --i) {
        if (lines_.at(i).contains(text, Qt::CaseInsensitive)) {
            cursor_ = i;
            return lines_.at(i);
        }
    }
    // Without a match the cursor stays and the search text comes back.
    return text;
}

bool TLineHistory::load(const QString &fileName)
{
    if (!QFile::exists(FindFileNoCase(fileName)))
        return false;
    lines_.clear();
    // Lines go through push, so blanks and duplicates collapse and the capacity applies.
    for (const QString &line : LoadTextFile(fileName, false))
        push(line);
    return true;
}

bool TLineHistory::save(const QString &fileName) const
{
    return WriteFileAtomically(FindFileNoCase(fileName), ToCp1252(lines_.join('\n') + '\n'));
}
