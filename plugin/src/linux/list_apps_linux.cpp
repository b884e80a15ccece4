#include <gio/gio.h>

#include "common/apps_list.h"
#include "common/icon_file_name.h"
#include "common/platform.h"
#include "common/uninstall_filter.h"
#include "icon_export.h"
#include "icon_theme.h"

#include <filesystem>
#include <optional>
#include <unordered_set>

#include <sys/stat.h>

namespace velto_windows_apps {

using velto::engine::EncodableList;
using velto::engine::EncodableValue;

namespace {

// The names in the icon folder, read once: one listing instead of one query per app keeps a
// warm call close to the bare listing of the apps. Empty when the folder cannot be listed;
// the caller then asks for each path.
std::optional<std::unordered_set<std::string>> folderNames(const std::string &folder)
{
    std::unordered_set<std::string> names;
    std::error_code error;
    std::filesystem::directory_iterator entry(folder, error);
    if (error)
        return std::nullopt;
    for (const std::filesystem::directory_iterator end; entry != end; entry.increment(error)) {
        if (error)
            return std::nullopt;
        names.insert(entry->path().filename().string());
    }
    return names;
}

bool pathExists(const std::string &path)
{
    struct stat existing;
    return ::lstat(path.c_str(), &existing) == 0;
}

} // namespace

EncodableValue ListApps(const std::u16string &iconDir, const std::atomic<bool> &stop)
{
    const std::string folder = Utf16ToUtf8(iconDir);
    // Creates the missing parents too; an existing folder is the normal case.
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);

    auto existing = folderNames(folder);
    std::optional<IconThemeLookup> themes; // read only when some icon has to be exported
    EncodableList list;
    GList *apps = g_app_info_get_all();
    for (GList *node = apps; node && !stop.load(std::memory_order_relaxed); node = node->next) {
        GAppInfo *info = G_APP_INFO(node->data);
        // The desktop's own rules: NoDisplay, Hidden, OnlyShowIn/NotShowIn, TryExec.
        if (!g_app_info_should_show(info))
            continue;
        const char *label = g_app_info_get_display_name(info);
        const char *id = g_app_info_get_id(info);
        if (!label || !*label || !id)
            continue;
        if (IsUninstaller(std::string_view(label)))
            continue;

        const std::string fileName = IconFileName(Utf8ToUtf16(id));
        std::string iconPath = std::string(folder).append("/").append(fileName);
        std::optional<std::string> icon;
        // Whatever is there already (even an empty file, a folder or a link) is the icon: icons
        // are written once and never replaced.
        if (existing ? existing->count(fileName) != 0 : pathExists(iconPath)) {
            icon = std::move(iconPath);
        } else if (!stop.load(std::memory_order_relaxed)) {
            // An icon export is the slow step: the flag is read again right before it.
            if (!themes)
                themes.emplace();
            const std::string source = themes->fileFor(g_app_info_get_icon(info), kIconSize);
            if (!source.empty() && ExportIconPng(source, iconPath)) {
                icon = std::move(iconPath);
                if (existing)
                    existing->insert(fileName);
            }
        }
        list.push_back(MakeAppEntry(label, id, std::move(icon)));
    }
    g_list_free_full(apps, g_object_unref);
    return EncodableValue(std::move(list));
}

} // namespace velto_windows_apps
