// The INI reader: any bytes load, and once written a text reads back to the same bytes with
// the same values.
#include "FuzzTarget.h"
#include "core/Ob_IniText.h"

namespace {

void FuzzIniReader(const uint8_t *data, size_t size)
{
    const TIniText loaded = TIniText::Parse(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    const QByteArray written = loaded.Serialise();
    const TIniText again = TIniText::Parse(written);
    if (again.Serialise() != written)
        FuzzFailed("load and save of a written file gives other bytes");
    if (again.SectionNames() != loaded.SectionNames())
        FuzzFailed("sections changed");
    for (const QString &section : loaded.SectionNames()) {
        if (again.SectionLines(section) != loaded.SectionLines(section))
            FuzzFailed("lines of a section changed");
    }
}

} // namespace

ORVO_FUZZ_TARGET(ini, FuzzIniReader)
