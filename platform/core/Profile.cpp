/*
 * Keeps the profile's names and folder overrides in one process-wide state. From that state and
 * Qt's standard locations it works out the INI file's path and the default folders. Each read or
 * write opens an IniStore anew on that file and section, so a setter's change counts from the next
 * call on.
 */
#include "platform/core/Profile.h"

#include "platform/core/FileOps.h"
#include "platform/core/IniStore.h"
#include "platform/core/NumberText.h"

#include <QStandardPaths>

namespace
{
// An empty folder field means the default location is used; the folder getters check each one on
// every call.
struct State
{
    CString registryKey;
    CString profileName = "kalvenrod";
    std::string configFolder;
    std::string machineFolder;
    std::string dataFolder;
    std::string documentsFolder;
};

State& TheState()
{
    // A function-local static is made on first use, so setters called early still find it.
    static State state;
    return state;
}

// True when one optional sign, after leading blanks or tabs, is followed by a digit: " -5x"
// passes, while "x5", "-" and "" do not. GetInt uses it so that an entry holding no number gives
// the default instead of ToInt's 0.
bool HasNumber(const std::string& text)
{
    std::size_t i = text.find_first_not_of(" \t");
    if (i != std::string::npos && (text[i] == '-' || text[i] == '+'))
        ++i;
    return i < text.size() && text[i] >= '0' && text[i] <= '9';
}
} // namespace

namespace Profile
{
void SetRegistryKey(const char* key)
{
    // A null pointer is stored as empty text, here and in every setter below.
    TheState().registryKey = key ? key : "";
}
void SetProfileName(const char* programName)
{
    TheState().profileName = programName ? programName : "";
}
CString RegistryKey()
{
    return TheState().registryKey;
}
CString ProfileName()
{
    return TheState().profileName;
}

std::string ConfigFolder()
{
    if (!TheState().configFolder.empty())
        return TheState().configFolder;
    // Qt is asked on every call when no override is set; nothing is cached.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation).toStdString();
}

std::string MachineFolder()
{
    return TheState().machineFolder.empty() ? FileOps::ProgramFolder() : TheState().machineFolder;
}

std::string DataFolder()
{
    if (!TheState().dataFolder.empty())
        return TheState().dataFolder;
    const State& s = TheState();
    std::string folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation).toStdString();
    // The key level is left out when there is no registry key: key "Key" and name "kalvenrod" give
    // <data>/Key/kalvenrod, and no key gives <data>/kalvenrod.
    if (!s.registryKey.IsEmpty())
        folder += "/" + s.registryKey.str();
    return folder + "/" + s.profileName.str();
}

std::string DocumentsFolder()
{
    if (!TheState().documentsFolder.empty())
        return TheState().documentsFolder;
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString();
}

void SetDataFolder(const char* folder)
{
    TheState().dataFolder = folder ? folder : "";
}
void SetDocumentsFolder(const char* folder)
{
    TheState().documentsFolder = folder ? folder : "";
}

void SetConfigFolder(const char* folder)
{
    TheState().configFolder = folder ? folder : "";
}
void SetMachineFolder(const char* folder)
{
    TheState().machineFolder = folder ? folder : "";
}

std::string FilePath()
{
    const State& s = TheState();
    // The slash comes with the key, so an empty key leaves no empty path element:
    // "<config>/kalvenrod.ini".
    const std::string key = s.registryKey.IsEmpty() ? std::string() : s.registryKey.str() + "/";
    return ConfigFolder() + "/" + key + s.profileName.str() + ".ini";
}

CString GetString(const char* section, const char* entry, const char* defaultValue)
{
    const IniStore store(FilePath(), section ? section : "");
    // A null entry and an absent one both give the default; a null default gives empty text.
    if (!entry || !store.Has(entry))
        return CString(defaultValue ? defaultValue : "");
    return CString(store.Get(entry));
}

UINT GetInt(const char* section, const char* entry, int defaultValue)
{
    const IniStore store(FilePath(), section ? section : "");
    if (!entry || !store.Has(entry))
        return UINT(defaultValue);
    const std::string text = store.Get(entry);
    // ToInt reads only the leading number, so "12abc" gives 12; a negative number comes back
    // converted to UINT.
    return HasNumber(text) ? UINT(NumberText::ToInt(text)) : UINT(defaultValue);
}

BOOL WriteString(const char* section, const char* entry, const char* value)
{
    IniStore store(FilePath(), section ? section : "");
    // The entry is checked before the value, so a null entry removes the section whatever value is
    // given.
    if (!entry)
        return store.RemoveSection();
    if (!value)
        return store.Remove(entry);
    return store.Set(entry, value);
}

BOOL WriteStrings(const char* section, const std::vector<Entry>& entries)
{
    std::vector<IniStore::Change> changes;
    changes.reserve(entries.size());
    // An entry without a value becomes a change carrying nullopt, which stands for its removal.
    for (const Entry& entry : entries)
        changes.emplace_back(entry.name.str(),
                             entry.value ? std::optional<std::string>(entry.value->str()) : std::nullopt);
    return IniStore(FilePath(), section ? section : "").Apply(changes);
}

BOOL WriteInt(const char* section, const char* entry, int value)
{
    // The value is stored as decimal text, the form GetInt reads back.
    return WriteString(section, entry, std::to_string(value).c_str());
}
} // namespace Profile
