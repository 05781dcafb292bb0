/*
 * Looks up dialog, menu, accelerator, toolbar and image templates by id. The current language
 * pack's table is searched first, when the resource handle is a pack that exports one, and then
 * the registered built-in tables in deque order; the first match wins. Find walks that chain for
 * every kind, and a lambda picks the kind's array and count out of each table. Images are also
 * decoded into QImage by a loader handed to Gdi at static initialization.
 */
#include "platform/ui/UiResources.h"

#include "platform/core/Modules.h"
#include "platform/core/Resources.h"
#include "platform/gdi/CBitmap.h"

#include <QByteArray>
#include <QHash>
#include <QImage>

#include <algorithm>
#include <deque>
#include <map>

namespace
{
// Built on the first call, so it is ready whatever order the files' statics are initialized in.
std::deque<const UiResourceTable*>& BuiltIn()
{
    static std::deque<const UiResourceTable*> tables;
    return tables;
}

// The language pack's table, when the resource handle is a pack that has one.
const UiResourceTable* PackTable()
{
    const HINSTANCE module = AfxGetResourceHandle();
    if (!module || module == AfxGetInstanceHandle())
        return nullptr;
    // Keeps each module's answer, a null one included, so GetProcAddress runs only once per module
    // handle.
    static std::map<HINSTANCE, const UiResourceTable*> packs;
    const auto it = packs.find(module);
    if (it != packs.end())
        return it->second;
    using TableFunction = const UiResourceTable* (*)();
    auto function =
        reinterpret_cast<TableFunction>(GetProcAddress(module, KALVENROD_UI_RESOURCE_TABLE_EXPORT));
    return packs[module] = function ? function() : nullptr;
}

// A linear scan: a null array, or a count of zero or less, gives nullptr.
template <class T> const T* FindIn(const T* items, int count, UINT id)
{
    for (int i = 0; items && i < count; ++i)
        if (items[i].id == id)
            return &items[i];
    return nullptr;
}

// pick returns the {array, count} pair of the wanted kind, so one walk serves all five Find
// methods.
template <class T, class Pick> const T* Find(UINT id, Pick pick)
{
    if (const UiResourceTable* pack = PackTable())
    {
        const auto [items, count] = pick(*pack);
        if (const T* found = FindIn(items, count, id))
            return found;
    }
    for (const UiResourceTable* table : BuiltIn())
    {
        const auto [items, count] = pick(*table);
        if (const T* found = FindIn(items, count, id))
            return found;
    }
    return nullptr;
}

// Each picture is decoded once and kept, by its encoded bytes: a language pack may bring other
// bytes under the same id, and an unloaded module's address may serve another.
QImage LoadBitmapImage(UINT id)
{
    const ImageTemplate* image = UiResources::FindImage(id);
    if (!image)
        return QImage();
    static QHash<QByteArray, QImage> decoded;
    // fromRawData wraps the template's bytes without copying them, which is enough for the lookup.
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(image->data), qsizetype(image->size));
    if (const auto kept = decoded.constFind(bytes); kept != decoded.constEnd())
        return kept.value();
    QImage result;
    result.loadFromData(image->data, int(image->size));
    // The stored key is a deep copy, so a cached entry never points into a module's memory once
    // that module is gone.
    decoded.insert(QByteArray(bytes.constData(), bytes.size()), result);
    return result;
}

const bool g_loaderInstalled = (Gdi::SetBitmapResourceLoader(&LoadBitmapImage), true);
} // namespace

// With program true the table goes ahead of every registered one, so a later program table is
// searched before an earlier one. Tables registered with false keep their registration order at
// the back.
void UiResources::RegisterBuiltIn(const UiResourceTable* table, bool program)
{
    if (program)
        BuiltIn().push_front(table);
    else
        BuiltIn().push_back(table);
}

const DialogTemplate* UiResources::FindDialog(UINT id)
{
    return Find<DialogTemplate>(id,
                                [](const UiResourceTable& t) { return std::pair(t.dialogs, t.dialogCount); });
}

const MenuTemplate* UiResources::FindMenu(UINT id)
{
    return Find<MenuTemplate>(id, [](const UiResourceTable& t) { return std::pair(t.menus, t.menuCount); });
}

const AcceleratorTemplate* UiResources::FindAccelerators(UINT id)
{
    return Find<AcceleratorTemplate>(id, [](const UiResourceTable& t)
                                     { return std::pair(t.accelerators, t.acceleratorCount); });
}

const ToolbarTemplate* UiResources::FindToolbar(UINT id)
{
    return Find<ToolbarTemplate>(id, [](const UiResourceTable& t)
                                 { return std::pair(t.toolbars, t.toolbarCount); });
}

const ImageTemplate* UiResources::FindImage(UINT id)
{
    return Find<ImageTemplate>(id,
                               [](const UiResourceTable& t) { return std::pair(t.images, t.imageCount); });
}

std::vector<UINT> UiResources::DialogIds()
{
    std::vector<UINT> ids;
    auto add = [&ids](const UiResourceTable* table)
    {
        for (int i = 0; table && i < table->dialogCount; ++i)
            ids.push_back(table->dialogs[i].id);
    };
    add(PackTable());
    for (const UiResourceTable* table : BuiltIn())
        add(table);
    // Sorting and then unique drop ids that appear in more than one table: {7, 3} from the pack
    // and {3, 9} built in give {3, 7, 9}.
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}
