/*
 * Turns an icon name or a GIcon into the path of an image file on disk. Construction fixes the
 * theme name and the ordered folder lists; each lookup then walks the user's theme, its parents
 * and hicolor before it tries the loose icons. Theme descriptions and folder listings are read on
 * first use and kept in the object's two caches, so later lookups see the disk as it was then.
 * Missing or malformed input yields an empty path or a default, and the search moves on.
 */
#include <gio/gio.h>

#include "icon_theme.h"
#include "regular_file.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace velto_windows_apps {

namespace {

using Section = std::map<std::string, std::string>;
using IniFile = std::map<std::string, Section>;

// Text of blanks only gives an empty string. The carriage return is in the set so that files with
// CRLF line ends parse the same, since getline removes just the newline.
std::string trimmed(const std::string &text)
{
    const auto begin = text.find_first_not_of(" \t\r");
    if (begin == std::string::npos)
        return {};
    const auto end = text.find_last_not_of(" \t\r");
    return text.substr(begin, end - begin + 1);
}

// Far above any real index.theme; a bigger one is not a theme file.
constexpr std::size_t kKeyFileMaxBytes = std::size_t(1) << 20;

// Key files as index.theme and settings.ini write them; localised keys are kept verbatim and
// simply never asked for. Only a regular file is read: a FIFO in a theme folder must not block
// the listing.
std::optional<IniFile> readIni(const std::string &path)
{
    const std::optional<std::string> text = ReadRegularFile(path, kKeyFileMaxBytes);
    if (!text)
        return std::nullopt;
    std::istringstream in(*text);
    IniFile ini;
    // Null until the first group header, so keys above it are dropped. The pointer stays valid
    // while further groups are added because std::map never moves its elements.
    Section *current = nullptr;
    std::string line;
    while (std::getline(in, line)) {
        line = trimmed(line);
        if (line.empty() || line[0] == '#' || line[0] == ';')
            continue;
        // A one-character line cannot be both brackets, so size() - 2 never wraps. A header that
        // appears twice continues the same group.
        if (line.front() == '[' && line.back() == ']') {
            current = &ini[line.substr(1, line.size() - 2)];
            continue;
        }
        const auto eq = line.find('=');
        if (!current || eq == std::string::npos)
            continue;
        // Splits at the first '=', so a value may contain more of them. emplace keeps the first
        // value when a key is repeated within a group.
        current->emplace(trimmed(line.substr(0, eq)), trimmed(line.substr(eq + 1)));
    }
    return ini;
}

// Empty pieces are dropped after trimming: "a, ,b," gives just "a" and "b".
std::vector<std::string> splitList(const std::string &text, char separator)
{
    std::vector<std::string> parts;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, separator)) {
        part = trimmed(part);
        if (!part.empty())
            parts.push_back(part);
    }
    return parts;
}

// Reads the leading digits and ignores what follows, so "48px" gives 48. Text without a number, a
// negative value or one above 1048576 gives the fallback; strtol saturates on overflow, so huge
// numbers end there too.
int intValue(const Section &section, const char *key, int fallback)
{
    auto it = section.find(key);
    if (it == section.end())
        return fallback;
    char *end = nullptr;
    const long value = std::strtol(it->second.c_str(), &end, 10);
    if (end == it->second.c_str() || value < 0 || value > 1 << 20)
        return fallback;
    return static_cast<int>(value);
}

// A variable that is set but empty counts as unset.
std::string envOr(const char *name, const std::string &fallback)
{
    const char *value = std::getenv(name);
    return value && *value ? std::string(value) : fallback;
}

std::string homeDir()
{
    return envOr("HOME", std::string());
}

std::vector<std::string> dataDirs()
{
    return splitList(envOr("XDG_DATA_DIRS", "/usr/local/share:/usr/share"), ':');
}

// Empty when neither XDG_DATA_HOME nor HOME is set; the constructor then leaves the folder out
// instead of searching "/icons".
std::string dataHome()
{
    const std::string home = homeDir();
    return envOr("XDG_DATA_HOME", home.empty() ? std::string() : home + "/.local/share");
}

// A themed icon's name is a plain file name stem; anything that could step out of the theme
// folders is not an icon name.
bool isPlainName(const std::string &name)
{
    return !name.empty() && name.find('/') == std::string::npos && name != "." && name != "..";
}

// The order is the preference within one folder: a PNG wins over an SVG of the same name, and XPM
// comes last.
constexpr const char *kExtensions[] = {".png", ".svg", ".xpm"};

} // namespace

// Folder order is priority, as the searches stop at the first hit: the user's own folders come
// before the system's. With only HOME set, the base folders are ~/.icons, ~/.local/share/icons,
// /usr/local/share/icons and /usr/share/icons.
IconThemeLookup::IconThemeLookup()
{
    m_themeName = userThemeName();
    const std::string home = homeDir();
    if (!home.empty())
        m_baseDirs.push_back(home + "/.icons");
    const std::string dataHomeDir = dataHome();
    if (!dataHomeDir.empty())
        m_baseDirs.push_back(dataHomeDir + "/icons");
    for (const auto &dir : dataDirs())
        m_baseDirs.push_back(dir + "/icons");
    // Loose icons: every base folder itself, then the pixmaps folders.
    m_fallbackDirs = m_baseDirs;
    for (const auto &dir : dataDirs())
        m_fallbackDirs.push_back(dir + "/pixmaps");
    m_fallbackDirs.push_back("/usr/share/pixmaps");
    // Keeps the first occurrence of each folder, so priority is unchanged. With the default data
    // folders /usr/share/pixmaps is already listed when the fixed entry above adds it again.
    std::vector<std::string> unique;
    for (const auto &dir : m_fallbackDirs) {
        if (std::find(unique.begin(), unique.end(), dir) == unique.end())
            unique.push_back(dir);
    }
    m_fallbackDirs = std::move(unique);
}

// Takes the lists as given, without consulting the environment or removing duplicates.
IconThemeLookup::IconThemeLookup(std::string themeName, std::vector<std::string> baseDirs,
                                 std::vector<std::string> fallbackDirs)
    : m_themeName(std::move(themeName))
    , m_baseDirs(std::move(baseDirs))
    , m_fallbackDirs(std::move(fallbackDirs))
{
}

IconThemeLookup::~IconThemeLookup() = default;

// The user's configuration folder is asked before the system ones, and GTK 4 before GTK 3 within
// each. A file without a usable name does not end the search.
std::string IconThemeLookup::userThemeName()
{
    const std::string home = homeDir();
    std::vector<std::string> configDirs;
    const std::string configHome
            = envOr("XDG_CONFIG_HOME", home.empty() ? std::string() : home + "/.config");
    if (!configHome.empty())
        configDirs.push_back(configHome);
    for (const auto &dir : splitList(envOr("XDG_CONFIG_DIRS", "/etc/xdg"), ':'))
        configDirs.push_back(dir);
    for (const auto &dir : configDirs) {
        for (const char *toolkit : {"/gtk-4.0/settings.ini", "/gtk-3.0/settings.ini"}) {
            const auto ini = readIni(dir + toolkit);
            if (!ini)
                continue;
            auto section = ini->find("Settings");
            if (section == ini->end())
                continue;
            auto name = section->second.find("gtk-icon-theme-name");
            if (name != section->second.end() && isPlainName(name->second))
                return name->second;
        }
    }
    return "hicolor";
}

// The first base folder with a usable index.theme describes the theme; lookupIcon still searches
// the theme's subfolders under every base folder. The returned pointer stays valid for the
// object's lifetime: map elements do not move, and a filled slot is never written again.
// findInChain relies on this while its recursion loads more themes.
const IconThemeLookup::Theme *IconThemeLookup::theme(const std::string &name)
{
    auto cached = m_themes.find(name);
    // A theme that was not found is cached as an empty optional, so its absence costs the disk
    // search only once.
    if (cached != m_themes.end())
        return cached->second ? &*cached->second : nullptr;
    std::optional<Theme> found;
    if (isPlainName(name)) {
        for (const auto &base : m_baseDirs) {
            const auto ini
                    = readIni(std::string(base).append("/").append(name).append("/index.theme"));
            if (!ini)
                continue;
            auto head = ini->find("Icon Theme");
            if (head == ini->end())
                continue;
            Theme theme;
            theme.name = name;
            const auto &keys = head->second;
            if (auto it = keys.find("Inherits"); it != keys.end())
                theme.parents = splitList(it->second, ',');
            std::vector<std::string> dirs;
            if (auto it = keys.find("Directories"); it != keys.end())
                dirs = splitList(it->second, ',');
            for (const auto &dirName : dirs) {
                // A folder named in Directories but lacking a group of its own has no known size
                // and is skipped.
                auto section = ini->find(dirName);
                if (section == ini->end())
                    continue;
                Subdir dir;
                dir.name = dirName;
                dir.size = intValue(section->second, "Size", 0);
                dir.scale = intValue(section->second, "Scale", 1);
                // Size must be read before these two, as it is their default: a Scalable folder
                // with neither key matches exactly its Size.
                dir.minSize = intValue(section->second, "MinSize", dir.size);
                dir.maxSize = intValue(section->second, "MaxSize", dir.size);
                dir.threshold = intValue(section->second, "Threshold", 2);
                // A missing or unknown Type leaves the Threshold default in place.
                if (auto type = section->second.find("Type"); type != section->second.end()) {
                    if (type->second == "Fixed")
                        dir.type = DirType::Fixed;
                    else if (type->second == "Scalable")
                        dir.type = DirType::Scalable;
                }
                if (dir.size > 0)
                    theme.subdirs.push_back(std::move(dir));
            }
            found = std::move(theme);
            break;
        }
    }
    auto &slot = m_themes[name];
    slot = std::move(found);
    return slot ? &*slot : nullptr;
}

// Exact match for the first pass of lookupIcon. A Threshold folder of size 48 with threshold 2
// accepts 46 to 50. Folders with another scale than 1 are left to the distance pass.
bool IconThemeLookup::matchesSize(const Subdir &dir, int size)
{
    if (dir.scale != 1)
        return false;
    switch (dir.type) {
    case DirType::Fixed:
        return dir.size == size;
    case DirType::Scalable:
        return dir.minSize <= size && size <= dir.maxSize;
    case DirType::Threshold:
        return dir.size - dir.threshold <= size && size <= dir.size + dir.threshold;
    }
    return false;
}

// Distance in real pixels, hence the multiplication by scale: a Fixed folder of size 24 at scale 2
// is 0 away from 48. A Threshold folder of size 48 with threshold 2 is 64 - 50 = 14 away from 64.
int IconThemeLookup::sizeDistance(const Subdir &dir, int size)
{
    const int scaled = size;
    switch (dir.type) {
    case DirType::Fixed:
        return std::abs(dir.size * dir.scale - scaled);
    case DirType::Scalable:
        if (scaled < dir.minSize * dir.scale)
            return dir.minSize * dir.scale - scaled;
        if (scaled > dir.maxSize * dir.scale)
            return scaled - dir.maxSize * dir.scale;
        return 0;
    case DirType::Threshold:
        if (scaled < (dir.size - dir.threshold) * dir.scale)
            return (dir.size - dir.threshold) * dir.scale - scaled;
        if (scaled > (dir.size + dir.threshold) * dir.scale)
            return scaled - (dir.size + dir.threshold) * dir.scale;
        return 0;
    }
    return INT_MAX;
}

// A folder that is missing or cannot be listed is cached as an empty set. The returned reference
// survives later insertions, since unordered_map keeps its elements in place when it rehashes.
const std::unordered_set<std::string> &IconThemeLookup::entriesOf(const std::string &dir)
{
    auto it = m_entries.find(dir);
    if (it != m_entries.end())
        return it->second;
    // One listing per folder and call: a theme folder is asked for hundreds of names.
    std::unordered_set<std::string> entries;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(dir, error), end; !error && entry != end;
         entry.increment(error))
        entries.insert(entry->path().filename().string());
    return m_entries.emplace(dir, std::move(entries)).first->second;
}

// Decides from the cached names alone, case-sensitively; the file itself is not opened or checked
// here.
std::string IconThemeLookup::fileIn(const std::string &dir, const std::string &name)
{
    const auto &entries = entriesOf(dir);
    if (entries.empty())
        return {};
    for (const char *extension : kExtensions) {
        const std::string file = name + extension;
        if (entries.count(file))
            return std::string(dir).append("/").append(file);
    }
    return {};
}

// Two passes: the first returns at once from a folder that matches the size, in the order of
// Directories; the second looks for the nearest one. For size 64, an icon found in a 48 Threshold
// folder (distance 14) beats one in a 128 Fixed folder (distance 64).
std::string IconThemeLookup::lookupIcon(const std::string &name, int size, const Theme &theme)
{
    for (const auto &dir : theme.subdirs) {
        if (!matchesSize(dir, size))
            continue;
        for (const auto &base : m_baseDirs) {
            if (auto file = fileIn(base + "/" + theme.name + "/" + dir.name, name); !file.empty())
                return file;
        }
    }
    std::string closest;
    int minimal = INT_MAX;
    for (const auto &dir : theme.subdirs) {
        const int distance = sizeDistance(dir, size);
        // Skips folders that cannot improve the result before any listing is read; on a tie the
        // earlier folder stays.
        if (distance >= minimal)
            continue;
        for (const auto &base : m_baseDirs) {
            if (auto file = fileIn(base + "/" + theme.name + "/" + dir.name, name); !file.empty()) {
                closest = std::move(file);
                minimal = distance;
                break;
            }
        }
    }
    return closest;
}

// Depth first: all names are tried in one theme before its parents, so a later name in the user's
// theme wins over the first name in an inherited one.
std::string IconThemeLookup::findInChain(const std::vector<std::string> &names, int size,
                                         const std::string &themeName,
                                         std::unordered_set<std::string> &visited)
{
    // Themes may inherit each other in a circle; the visited set ends the recursion and spares a
    // shared parent a second search.
    if (!visited.insert(themeName).second)
        return {};
    const Theme *current = theme(themeName);
    if (!current)
        return {};
    for (const auto &name : names) {
        if (auto file = lookupIcon(name, size, *current); !file.empty())
            return file;
    }
    for (const auto &parent : current->parents) {
        if (auto file = findInChain(names, size, parent, visited); !file.empty())
            return file;
    }
    return {};
}

std::string IconThemeLookup::findBest(const std::vector<std::string> &names, int size)
{
    std::vector<std::string> plain;
    for (const auto &name : names) {
        if (isPlainName(name))
            plain.push_back(name);
    }
    if (plain.empty())
        return {};
    std::unordered_set<std::string> visited;
    if (auto file = findInChain(plain, size, m_themeName, visited); !file.empty())
        return file;
    // Shares the visited set with the call above, so hicolor is not searched again when the chain
    // already reached it.
    if (auto file = findInChain(plain, size, "hicolor", visited); !file.empty())
        return file;
    // Loose icons have no size information, so `size` plays no part: an earlier name in any folder
    // wins over a later name.
    for (const auto &name : plain) {
        for (const auto &dir : m_fallbackDirs) {
            if (auto file = fileIn(dir, name); !file.empty())
                return file;
        }
    }
    return {};
}

// A file icon's path is returned without checking that the file exists, and `size` matters only
// for themed icons. Any other kind of icon gives an empty string.
std::string IconThemeLookup::fileFor(GIcon *icon, int size)
{
    if (!icon)
        return {};
    if (G_IS_FILE_ICON(icon)) {
        GFile *file = g_file_icon_get_file(G_FILE_ICON(icon));
        // The GFile belongs to the icon and is not released here, while the path is a new string
        // that must be freed. It is null for a file without a local path, and std::string must not
        // be built from null.
        char *path = file ? g_file_get_path(file) : nullptr;
        std::string result = path ? path : "";
        g_free(path);
        return result;
    }
    if (G_IS_THEMED_ICON(icon)) {
        std::vector<std::string> names;
        const gchar *const *list = g_themed_icon_get_names(G_THEMED_ICON(icon));
        for (; list && *list; ++list)
            names.emplace_back(*list);
        return findBest(names, size);
    }
    return {};
}

} // namespace velto_windows_apps
