// The catalogue cache load on arbitrary file contents: a file that reads whole gives a
// catalogue that, saved as the writer saves it, loads again to an equal catalogue, and saving
// that one gives the same text.

#include "fuzz_support.h"

#include "catalogue/home_cache.h"

#include <QGuiApplication>

namespace {

HomeCache::Catalogue catalogueOf(const HomeCache::Contents &contents)
{
    HomeCache::Catalogue catalogue;
    catalogue.apps = contents.apps.value_or(QList<AppPtr>());
    catalogue.suite = contents.suite.value_or(false);
    catalogue.widgets = contents.widgets.value_or(QList<WidgetPtr>());
    catalogue.active = contents.active.value_or(QString());
    return catalogue;
}

// The text the cache writer puts in the file.
std::string saved(const HomeCache::Catalogue &catalogue)
{
    return HomeCache::encode(catalogue).dump(-1, ' ', false,
                                             nlohmann::ordered_json::error_handler_t::replace);
}

bool sameApps(const QList<AppPtr> &a, const QList<AppPtr> &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i]->label != b[i]->label || a[i]->package != b[i]->package
            || a[i]->icon != b[i]->icon)
            return false;
    }
    return true;
}

bool sameWidgets(const QList<WidgetPtr> &a, const QList<WidgetPtr> &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (!a[i]->same(b[i]->id, b[i]->name, b[i]->png) || a[i]->image != b[i]->image)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Previews are PNG images decoded when a widget record is made.
    new QGuiApplication(*argc, *argv);
    fuzz::silenceMessages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray text(reinterpret_cast<const char *>(data), qsizetype(size));
    const HomeCache::Contents loaded = HomeCache::decode(text);
    if (!loaded.isObject || !loaded.error.isEmpty())
        return 0;
    FUZZ_CHECK(loaded.apps && loaded.suite && loaded.widgets && loaded.active,
               "a file read whole gives every member");
    const std::string first = saved(catalogueOf(loaded));
    const HomeCache::Contents again = HomeCache::decode(QByteArray::fromStdString(first));
    FUZZ_CHECK(again.isObject && again.error.isEmpty(), "a saved cache reads whole");
    FUZZ_CHECK(sameApps(*loaded.apps, *again.apps), "apps survive a save");
    FUZZ_CHECK(*loaded.suite == *again.suite, "the suite flag survives a save");
    FUZZ_CHECK(sameWidgets(*loaded.widgets, *again.widgets), "widgets survive a save");
    FUZZ_CHECK(*loaded.active == *again.active, "the active widget survives a save");
    FUZZ_CHECK(saved(catalogueOf(again)) == first, "saving is stable");
    return 0;
}
