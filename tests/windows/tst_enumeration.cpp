// ListApps on the shell's Applications folder, as far as the system at hand has one. It runs on
// a thread of its own, as on a worker, and must end within a minute with a list: a hang ends
// the whole program with a failure.
#include "check.h"
#include "windows_fixtures.h"

#include "common/icon_file_name.h"
#include "common/platform.h"
#include "common/uninstall_filter.h"

#include <windows.h>

#include <knownfolders.h>
#include <objbase.h>
#include <process.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <cstdio>
#include <set>
#include <string>

using namespace wincheck;
using namespace velto_windows_apps;
using velto::engine::EncodableList;
using velto::engine::EncodableMap;
using velto::engine::EncodableValue;

namespace {

constexpr DWORD kListLimitMs = 60000;

enum class Apartment { None, SingleThreaded, MultiThreaded };

struct Listing {
    std::u16string iconDir;
    Apartment before = Apartment::None;
    EncodableValue list;
    // The thread's apartment after ListApps returned, as CoGetApartmentType saw it.
    HRESULT apartmentQuery = E_FAIL;
    APTTYPE apartmentAfter = APTTYPE_CURRENT;
};

unsigned __stdcall listOnThread(void *argument)
{
    auto *listing = static_cast<Listing *>(argument);
    HRESULT prepared = S_FALSE;
    if (listing->before == Apartment::SingleThreaded)
        prepared = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    else if (listing->before == Apartment::MultiThreaded)
        prepared = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    listing->list = ListApps(listing->iconDir);
    APTTYPEQUALIFIER qualifier = APTTYPEQUALIFIER_NONE;
    listing->apartmentQuery = CoGetApartmentType(&listing->apartmentAfter, &qualifier);
    if (listing->before != Apartment::None && SUCCEEDED(prepared))
        CoUninitialize();
    return 0;
}

// ListApps on a new thread; a call that does not end within the limit ends the program.
void listApps(Listing &listing)
{
    const auto thread = reinterpret_cast<HANDLE>(
            _beginthreadex(nullptr, 0, listOnThread, &listing, 0, nullptr));
    if (!thread) {
        std::printf("  FAIL: no thread for ListApps\n");
        std::fflush(stdout);
        TerminateProcess(GetCurrentProcess(), 1);
    }
    if (WaitForSingleObject(thread, kListLimitMs) != WAIT_OBJECT_0) {
        std::printf("  FAIL: ListApps did not return within %lu s\n", kListLimitMs / 1000);
        std::fflush(stdout);
        TerminateProcess(GetCurrentProcess(), 1);
    }
    CloseHandle(thread);
}

std::u16string u16(const std::wstring &text)
{
    return std::u16string(reinterpret_cast<const char16_t *>(text.data()), text.size());
}

const std::string *stringAt(const EncodableMap &map, const char *key)
{
    const auto found = map.find(EncodableValue(key));
    return found == map.end() ? nullptr : found->second.getIf<std::string>();
}

// Why the Applications folder yields nothing here, or an empty text when it has items.
std::string whyNoApps()
{
    ComApartment com;
    IShellItem *folder = nullptr;
    HRESULT hr = SHGetKnownFolderItem(FOLDERID_AppsFolder, KF_FLAG_DEFAULT, nullptr, IID_IShellItem,
                                      reinterpret_cast<void **>(&folder));
    if (FAILED(hr))
        return "no Applications folder: SHGetKnownFolderItem(FOLDERID_AppsFolder) returned "
                + hex(static_cast<std::uint32_t>(hr));
    IEnumShellItems *items = nullptr;
    hr = folder->BindToHandler(nullptr, BHID_EnumItems, IID_IEnumShellItems,
                               reinterpret_cast<void **>(&items));
    folder->Release();
    if (FAILED(hr))
        return "the Applications folder cannot be enumerated: BindToHandler(BHID_EnumItems) "
               "returned "
                + hex(static_cast<std::uint32_t>(hr));
    IShellItem *item = nullptr;
    const HRESULT first = items->Next(1, &item, nullptr);
    if (item)
        item->Release();
    items->Release();
    return first == S_OK ? std::string() : "the Applications folder is empty";
}

} // namespace

WINDOWS_CASE(enumeration, ends_with_a_list)
{
    // The icon folder and its missing parents are made even when the shell has no apps.
    ScratchFolder scratch;
    const std::wstring iconDir = scratch.file(L"VeltoSuite\\HomeScreen\\app_icons");
    Listing listing;
    listing.iconDir = u16(iconDir);
    listApps(listing);
    const auto *list = listing.list.getIf<EncodableList>();
    REQUIRE(list != nullptr);
    std::printf("  %zu apps listed\n", list->size());
    CHECK(isFolder(iconDir));
    // ListApps released the apartment it entered: the thread has none any more.
    if (listing.apartmentQuery != CO_E_NOTINITIALIZED && FAILED(listing.apartmentQuery))
        test.skip("CoGetApartmentType returned "
                  + hex(static_cast<std::uint32_t>(listing.apartmentQuery)));
    CHECK_EQ(listing.apartmentQuery, CO_E_NOTINITIALIZED);
}

WINDOWS_CASE(enumeration, keeps_the_callers_apartment)
{
    // A thread that already has an apartment keeps it: ListApps balances only its own
    // initialisation and, when that fails (another kind), does not release the caller's.
    struct Row {
        const char *name;
        Apartment before;
        APTTYPE expected;
    };
    const Row rows[] = {
            {"single-threaded", Apartment::SingleThreaded, APTTYPE_MAINSTA},
            {"multi-threaded", Apartment::MultiThreaded, APTTYPE_MTA},
    };
    for (const auto &row : rows) {
        test.row(row.name);
        ScratchFolder scratch;
        Listing listing;
        listing.iconDir = u16(scratch.path());
        listing.before = row.before;
        listApps(listing);
        CHECK(listing.list.holds<EncodableList>());
        if (FAILED(listing.apartmentQuery) && listing.apartmentQuery != CO_E_NOTINITIALIZED)
            test.skip("CoGetApartmentType returned "
                      + hex(static_cast<std::uint32_t>(listing.apartmentQuery)));
        REQUIRE(SUCCEEDED(listing.apartmentQuery));
        // The first single-threaded apartment of a process is its main one.
        const bool single = listing.apartmentAfter == APTTYPE_STA
                || listing.apartmentAfter == APTTYPE_MAINSTA;
        if (row.before == Apartment::SingleThreaded)
            CHECK(single);
        else
            CHECK_EQ(int(listing.apartmentAfter), int(row.expected));
    }
}

WINDOWS_CASE(enumeration, entries_and_their_icons)
{
    ScratchFolder scratch;
    // A folder text that ends with a backslash still gets one more before the file name.
    const std::wstring iconDir = scratch.path() + L"\\";
    Listing first;
    first.iconDir = u16(iconDir);
    listApps(first);
    const auto *list = first.list.getIf<EncodableList>();
    REQUIRE(list != nullptr);
    if (list->empty()) {
        const std::string why = whyNoApps();
        REQUIRE(!why.empty()); // the shell has apps, yet the list is empty
        test.skip(why
                  + "; entries, icon files and the uninstaller filter on real items are "
                    "not checked here");
    }
    std::set<std::string> keys;
    int withIcon = 0;
    for (const auto &value : *list) {
        const auto *entry = value.getIf<EncodableMap>();
        REQUIRE(entry != nullptr);
        const std::string *label = stringAt(*entry, "label");
        const std::string *id = stringAt(*entry, "id");
        const std::string *icon = stringAt(*entry, "icon");
        REQUIRE(label && id);
        test.row(*label);
        CHECK(!label->empty());
        CHECK(!IsUninstaller(std::string_view(*label)));
        CHECK_EQ(entry->size(), std::size_t(icon ? 3 : 2));
        if (icon) {
            ++withIcon;
            const std::u16string expected
                    = u16(iconDir) + u"\\" + Utf8ToUtf16(IconFileName(Utf8ToUtf16(*id)));
            CHECK_EQ(Utf8ToUtf16(*icon), expected);
            CHECK(fileExists(std::wstring(reinterpret_cast<const wchar_t *>(expected.c_str()))));
        }
    }
    std::printf("  %zu apps, %d with an icon file\n", list->size(), withIcon);

    // A second call writes nothing new: every icon file is reported as it was.
    const auto before = scratch.names();
    Listing second;
    second.iconDir = u16(iconDir);
    listApps(second);
    CHECK(second.list == first.list);
    CHECK(scratch.names() == before);
}
