/*
 * Binds typed configuration values to ini keys. A tIniVarFile keeps the list of registered
 * variables and chooses their files: the program's main and station configuration, an own file
 * pair, or a bound file. Each tIniVar holds its value as item strings split by its separators,
 * with numbers reformatted to its decimals, plus a changed flag. Load replaces the items from the
 * files, Save writes changed ones back, and the file then flushes with UpdateFile. Variables
 * register in their constructor, which must come before LoadIniVars unless they load themselves;
 * IniVars() creates the process-wide file on first use.
 */
#include "core/Ob_iniVars.h"

#include "core/Ob_Configuration.h"
#include "core/Ob_FileLogger.h"
#include "core/Ob_Globals.h"
#include "core/Ob_IniFiles.h"
#include "core/Ob_Strings.h"
#include "core/Ob_Trace.h"

#include <QLocale>
#include <QMutex>
#include <algorithm>
#include <atomic>
#include <cmath>

namespace {

// Counts live tIniVarFile objects so that FreeIniVars can report any still alive.
std::atomic<int> gVarFileCount{0};
QMutex gIniVarsMutex;
tIniVarFile *gIniVars = nullptr;

const QString kListSeparators = QStringLiteral(", ");

bool sectionRequested(const QString &section, const QString &sections)
{
    // A blank list requests no section here; LoadIniVars handles a blank list as all sections on
    // its own.
    return !sections.trimmed().isEmpty() && InList(section, sections, kListSeparators, true);
}

QString formatNumber(double value, int decimals)
{
    if (!std::isfinite(value))
        value = 0;
    QString text = decimals < 0 ? QString::number(value, 'g', QLocale::FloatingPointShortest)
                                : QString::number(value, 'f', decimals);
    // Example: decimals 2 and -0.001 give '-0.00', which reads back as 0 and so becomes '0.00';
    // decimals -1 gives the shortest form, e.g. '0.1'.
    if (text.startsWith('-') && TextToFloat(text, 0) == 0)
        text.remove(0, 1); // no "-0.00"
    return text;
}

} // namespace

// ---- tIniVarFile ----

tIniVarFile::tIniVarFile(int capacity, bool withStationFile, bool saveAllowed)
    : useMainConfiguration_(true), withStationFile_(withStationFile), saveAllowed_(saveAllowed)
{
    vars_.reserve(size_t(std::max(capacity, 0)));
    ++gVarFileCount;
}

tIniVarFile::tIniVarFile(const QString &fileName, int capacity, bool withStationFile, bool saveAllowed)
    : tIniVarFile(capacity, withStationFile, saveAllowed)
{
    // An empty name leaves the file on the program's main configuration, as the delegated
    // constructor set it.
    if (fileName.isEmpty())
        return;
    useMainConfiguration_ = false;
    ownMain_ = std::make_unique<tOb_MemIniFile>(fileName, true, false, false);
    // The station file's name is derived from the own file's name.
    if (withStationFile)
        ownStation_ = std::make_unique<tOb_MemIniFile>(
            StationConfigurationName(ownMain_->FileName(), StationSuffix()), true, false, false);
}

tIniVarFile::tIniVarFile(tOb_MemIniFile &file, int capacity, bool saveAllowed)
    : tIniVarFile(capacity, false, saveAllowed)
{
    useMainConfiguration_ = false;
    // The bound file is not owned and never gets a station file.
    boundMain_ = &file;
}

tIniVarFile::~tIniVarFile()
{
    // Saving happens before the variables are detached, while they can still write.
    if (saveAllowed_)
        SaveIniVars();
    for (tIniVar *var : vars_)
        var->Detach();
    --gVarFileCount;
}

int tIniVarFile::InstanceCount()
{
    return gVarFileCount.load();
}

tIniVar *tIniVarFile::Item(int index) const
{
    return index >= 0 && index < Count() ? vars_[size_t(index)] : nullptr;
}

tIniVar *tIniVarFile::Find(const QString &section, const QString &key) const
{
    const auto it = std::find_if(vars_.begin(), vars_.end(), [&](const tIniVar *var) {
        return SameText(var->Section(), section) && SameText(var->Key(), key);
    });
    return it == vars_.end() ? nullptr : *it;
}

tOb_MemIniFile *tIniVarFile::MainFile() const
{
    if (useMainConfiguration_)
        return MainConfiguration();
    return ownMain_ ? ownMain_.get() : boundMain_;
}

tOb_MemIniFile *tIniVarFile::StationFile() const
{
    if (!withStationFile_)
        return nullptr;
    return useMainConfiguration_ ? StationConfiguration() : ownStation_.get();
}

void tIniVarFile::Add(tIniVar *var)
{
    vars_.push_back(var);
    // The variable is appended before the check, so it stays registered even when the exception is
    // thrown; tIniVar's constructor catches it.
    if (loaded_ && !var->AutoLoad())
        throw EIniError(QStringLiteral("ITEM= ") + var->Key() + QStringLiteral(" Create ohne Autoload, nach LoadIniVars"));
}

void tIniVarFile::Remove(tIniVar *var)
{
    std::erase(vars_, var);
}

bool tIniVarFile::LoadIniVars(const QString &sections)
{
    // Set first, so any variable registered afterwards without autoload is refused by Add.
    loaded_ = true;
    // A copy is iterated, so variables that register or remove themselves meanwhile don't disturb
    // the loop.
    const std::vector<tIniVar *> vars = vars_;
    for (tIniVar *var : vars) {
        if (sections.trimmed().isEmpty() || sectionRequested(var->Section(), sections))
            var->Load();
    }
    // Reports whether any variable is registered, not whether any was in the requested sections.
    return !vars_.empty();
}

void tIniVarFile::SaveIniVars(const QString &sections)
{
    if (!saveAllowed_)
        return;
    // Each variable decides for itself; with an empty list only saveOnDestroy variables are
    // written.
    for (tIniVar *var : vars_)
        var->Save(sections);
    if (tOb_MemIniFile *main = MainFile())
        main->UpdateFile();
    if (tOb_MemIniFile *station = StationFile())
        station->UpdateFile();
}

QString tIniVarFile::ReadText(const tIniVar &var) const
{
    tOb_MemIniFile *main = MainFile();
    // The main file supplies the variable's default text when the key is absent.
    const QString mainText = main ? main->ReadString(var.Section(), var.Key(), var.DefaultText()) : var.DefaultText();
    if (var.StationSpecific()) {
        if (tOb_MemIniFile *station = StationFile()) {
            const QString stationText = station->ReadString(var.Section(), var.Key(), QString());
            // A blank station entry does not override: main '1,2' with station '  ' reads as
            // '1,2'.
            if (!stationText.trimmed().isEmpty())
                return stationText;
        }
    }
    return mainText;
}

void tIniVarFile::WriteText(const tIniVar &var, const QString &text)
{
    // Station-specific values are written only to the station file; without a file the write is
    // dropped.
    tOb_MemIniFile *file = var.StationSpecific() ? StationFile() : MainFile();
    if (file)
        file->WriteString(var.Section(), var.Key(), text);
}

void tIniVarFile::DeleteText(const tIniVar &var, const QString &section, const QString &key)
{
    tOb_MemIniFile *file = var.StationSpecific() ? StationFile() : MainFile();
    if (file)
        file->DeleteKey(section, key);
}

// ---- the process-wide variable file ----

tIniVarFile &IniVars()
{
    QMutexLocker lock(&gIniVarsMutex);
    if (!gIniVars)
        gIniVars = new tIniVarFile(100, true, true);
    return *gIniVars;
}

void FreeIniVars()
{
    tIniVarFile *vars = nullptr;
    {
        QMutexLocker lock(&gIniVarsMutex);
        // The pointer is taken under the lock but deleted after it, so the destructor's saving
        // runs without holding the mutex.
        std::swap(vars, gIniVars);
    }
    delete vars;
    // Counted after the delete, so only files other than the global one are reported.
    if (const int orphans = tIniVarFile::InstanceCount(); orphans > 0)
        WriteLog(0, QStringLiteral("Orphan VarInifiles #: ") + QString::number(orphans), LOG_INIFILE);
}

// ---- tIniVar ----

tIniVar::tIniVar(const TItemRules &rules, tIniVarFile *owner, bool stationSpecific, bool autoLoad, bool saveOnDestroy,
                 const QString &separators, const QString &defaultText, const QString &key, const QString &section)
    : rules_(rules), owner_(owner ? owner : &IniVars()), section_(section), key_(key), defaultText_(defaultText),
      separators_(separators.isEmpty() ? rules.defaultSeparators : separators),
      stationSpecific_(stationSpecific && owner_->HasStationFile()), autoLoad_(autoLoad),
      saveOnDestroy_(saveOnDestroy)
{
    // A variable without a key throws before it is registered.
    if (key.isEmpty())
        throw std::out_of_range(
            (QStringLiteral("Section=") + section + QStringLiteral(", der Name der INI-Variablen ist nicht gesetzt"))
                .toStdString());
    // Decimals above 9 are capped; -1 (shortest form) stays.
    rules_.decimals = std::min(rules_.decimals, 9);
    // The default is applied before registering, so the variable has a value even when it is never
    // loaded.
    applyText(defaultText_);
    try {
        owner_->Add(this);
    } catch (const EIniError &error) {
        // It would never be loaded: it keeps its default.
        Trace(error.Message(), QStringLiteral("IniVars"), TRACE_WARNING, LOG_INIFILE);
        // Returning skips the autoload step below.
        return;
    }
    if (autoLoad_)
        Load();
}

tIniVar::~tIniVar()
{
    if (!owner_)
        return;
    // A pending change is written but not flushed here.
    if (saveOnDestroy_ && changed_)
        owner_->WriteText(*this, GetCommaText());
    owner_->Remove(this);
}

QString tIniVar::normalisedItem(const QString &piece) const
{
    // Numbers lose their blanks and are reformatted, e.g. '1 5' with 2 decimals becomes '15.00'.
    if (rules_.kind == TItemKind::Text)
        return piece;
    QString number = piece;
    number.remove(' ');
    return formatNumber(TextToFloat(number, 0), rules_.decimals);
}

void tIniVar::applyText(const QString &text)
{
    items_.clear();
    for (const QString &piece : Items(text.trimmed(), separators_))
        items_.append(normalisedItem(piece));
}

void tIniVar::SetCommaText(const QString &text)
{
    const QString before = GetCommaText();
    applyText(text);
    // Only a real change marks the variable: setting '1.0' on a variable with 0 decimals that
    // holds '1' normalises to '1' and leaves changed_ alone.
    if (GetCommaText() != before)
        changed_ = true;
}

QString tIniVar::GetCommaText() const
{
    QStringList pieces = items_;
    // Empty text items are written as ' ' so they keep their place between separators; e.g. a,
    // empty and b with '|' give 'a| |b'.
    if (rules_.kind == TItemKind::Text) {
        for (QString &piece : pieces) {
            if (piece.isEmpty())
                piece = QStringLiteral(" ");
        }
    }
    // Only the first separator character is used for joining.
    return pieces.join(separators_.left(1)).trimmed();
}

QString tIniVar::itemText(int index) const
{
    return index >= 0 && index < items_.size() ? items_.at(index) : QString();
}

bool tIniVar::setItemText(int index, const QString &text, bool grow)
{
    if (index < 0 || (index >= items_.size() && !grow))
        return false;
    const QString item = normalisedItem(text);
    // Growing pads with empty text or a normalised zero; e.g. items '1' with index 3 and 0
    // decimals give 1,0,0 before the new item.
    while (items_.size() <= index)
        items_.append(rules_.kind == TItemKind::Text ? QString() : normalisedItem(QStringLiteral("0")));
    if (items_.at(index) != item) {
        items_[index] = item;
        changed_ = true;
    }
    return true;
}

void tIniVar::Load()
{
    if (!owner_)
        return;
    applyText(owner_->ReadText(*this));
    // A freshly loaded value counts as unchanged.
    changed_ = false;
}

void tIniVar::Save(const QString &requestedSections)
{
    if (!owner_ || !changed_)
        return;
    // saveOnDestroy variables are written on every save call, whatever sections were requested.
    if (saveOnDestroy_ || sectionRequested(section_, requestedSections)) {
        owner_->WriteText(*this, GetCommaText());
        changed_ = false;
    }
}

void tIniVar::Reassign(const QString &section, const QString &key)
{
    // The pending change goes to the old section and key before the variable moves and reloads
    // from the new place.
    if (owner_ && changed_)
        owner_->WriteText(*this, GetCommaText());
    changed_ = false;
    section_ = section;
    key_ = key;
    Load();
}

void tIniVar::DeleteKey(const QString &section, const QString &key)
{
    // Empty arguments mean the variable's own section or key; the in-memory items are cleared only
    // when its own entry was deleted.
    const QString s = section.isEmpty() ? section_ : section;
    const QString k = key.isEmpty() ? key_ : key;
    if (owner_)
        owner_->DeleteText(*this, s, k);
    if (SameText(s, section_) && SameText(k, key_)) {
        items_.clear();
        changed_ = false;
    }
}

// ---- typed variables ----

tNumber::tNumber(const TItemRules &rules, tIniVarFile *owner, bool stationSpecific, bool autoLoad, bool saveOnDestroy,
                 const QString &separators, const QString &defaultText, const QString &key, const QString &section)
    : tIniVar(rules, owner, stationSpecific, autoLoad, saveOnDestroy, separators, defaultText, key, section)
{
}

tNumber::tNumber(tIniVarFile *owner, bool stationSpecific, bool autoLoad, bool saveOnDestroy, const QString &separators,
                 const QString &defaultText, const QString &key, const QString &section, int decimals)
    : tNumber({TItemKind::Number, std::clamp(decimals, 0, 9), QStringLiteral(", ")}, owner, stationSpecific, autoLoad,
              saveOnDestroy, separators, defaultText, key, section)
{
}

double tNumber::AsFloat(int index) const
{
    return TextToFloat(itemText(index), 0);
}

int tNumber::AsInteger(int index) const
{
    // lround rounds halves away from zero: 2.5 gives 3, and -2.5 gives -3.
    return int(std::lround(AsFloat(index)));
}

bool tNumber::AsBool(int index) const
{
    // A missing index reads through an empty text.
    return AsFloat(index) != 0;
}

QString tNumber::AsText(int index) const
{
    return itemText(index);
}

bool tNumber::SetFloat(int index, double value, bool grow)
{
    return setItemText(index, formatNumber(value, decimals()), grow);
}

bool tNumber::SetInteger(int index, int value, bool grow)
{
    // The value is formatted with the variable's own decimals, so a tdouble stores 3 as '3'.
    return SetFloat(index, value, grow);
}

bool tNumber::SetBool(int index, bool value, bool grow)
{
    return SetFloat(index, value ? 1 : 0, grow);
}

tInteger::tInteger(tIniVarFile *owner, bool stationSpecific, bool autoLoad, bool saveOnDestroy,
                   const QString &separators, const QString &defaultText, const QString &key, const QString &section)
    : tNumber({TItemKind::Number, 0, QStringLiteral(", ")}, owner, stationSpecific, autoLoad, saveOnDestroy, separators,
              defaultText, key, section)
{
}

tBoolean::tBoolean(tIniVarFile *owner, bool stationSpecific, bool autoLoad, bool saveOnDestroy,
                   const QString &separators, const QString &defaultText, const QString &key, const QString &section)
    : tNumber({TItemKind::Number, 0, QStringLiteral(", ")}, owner, stationSpecific, autoLoad, saveOnDestroy, separators,
              defaultText, key, section)
{
}

// Decimals -1 keep numbers in their shortest form instead of a fixed count.
tdouble::tdouble(tIniVarFile *owner, bool stationSpecific, bool autoLoad, bool saveOnDestroy,
                 const QString &separators, const QString &defaultText, const QString &key, const QString &section)
    : tNumber({TItemKind::Number, -1, QStringLiteral(", ")}, owner, stationSpecific, autoLoad, saveOnDestroy,
              separators, defaultText, key, section)
{
}

// Text items split on '|' by default, so commas can stay inside a value.
tASCII::tASCII(tIniVarFile *owner, bool stationSpecific, bool autoLoad, bool saveOnDestroy, const QString &separators,
               const QString &defaultText, const QString &key, const QString &section)
    : tIniVar({TItemKind::Text, 0, QStringLiteral("|")}, owner, stationSpecific, autoLoad, saveOnDestroy, separators,
              defaultText, key, section)
{
}
