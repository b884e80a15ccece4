#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

typedef struct _GIcon GIcon;

namespace velto_windows_apps {

// Finds icon files by the freedesktop icon-theme rules: the user's theme, the themes it
// inherits, hicolor, then the loose icons of the base folders. One object serves one listing:
// it caches what it has read (index.theme files, folder contents) and is not thread-safe.
class IconThemeLookup {
public:
    // Reads the theme name and the base folders from the environment.
    IconThemeLookup();
    IconThemeLookup(std::string themeName, std::vector<std::string> baseDirs,
                    std::vector<std::string> fallbackDirs);
    ~IconThemeLookup();
    IconThemeLookup(const IconThemeLookup &) = delete;
    IconThemeLookup &operator=(const IconThemeLookup &) = delete;

    // The file of the first name, in order, that any theme of the chain has at the size
    // closest to `size`; else the first name found among the loose icons; else empty.
    std::string findBest(const std::vector<std::string> &names, int size);

    // The file of an app's icon: a themed icon's names, or a file icon's local path.
    std::string fileFor(GIcon *icon, int size);

    const std::string &themeName() const { return m_themeName; }
    const std::vector<std::string> &baseDirs() const { return m_baseDirs; }

    // gtk-icon-theme-name of the user's GTK settings, else "hicolor".
    static std::string userThemeName();

private:
    enum class DirType { Fixed, Scalable, Threshold };
    struct Subdir {
        std::string name;
        int size = 0;
        int minSize = 0;
        int maxSize = 0;
        int threshold = 2;
        int scale = 1;
        DirType type = DirType::Threshold;
    };
    struct Theme {
        std::string name;
        std::vector<Subdir> subdirs;
        std::vector<std::string> parents;
    };

    const Theme *theme(const std::string &name);
    std::string findInChain(const std::vector<std::string> &names, int size,
                            const std::string &theme, std::unordered_set<std::string> &visited);
    std::string lookupIcon(const std::string &name, int size, const Theme &theme);
    std::string fileIn(const std::string &dir, const std::string &name);
    const std::unordered_set<std::string> &entriesOf(const std::string &dir);

    static bool matchesSize(const Subdir &dir, int size);
    static int sizeDistance(const Subdir &dir, int size);

    std::string m_themeName;
    std::vector<std::string> m_baseDirs;
    std::vector<std::string> m_fallbackDirs;
    std::map<std::string, std::optional<Theme>> m_themes;
    std::unordered_map<std::string, std::unordered_set<std::string>> m_entries;
};

} // namespace velto_windows_apps
