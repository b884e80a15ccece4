/*
 * Walks the shell's Applications folder and turns its named entries, uninstallers left out, into a
 * list of label, id and optional icon path. ListApps does this on the calling thread with one WIC
 * factory shared by all icons of the call. When an icon file is missing, SaveIconPng asks the
 * shell for a bitmap, encodes it as PNG in memory and replaces the file whole; a file already
 * there is reused as it is. A failed step costs an icon or shortens the list, since ListApps
 * reports no errors.
 */
#include "list_apps_windows.h"

#include "common/apps_list.h"
#include "common/icon_file_name.h"
#include "common/platform.h"
#include "common/uninstall_filter.h"
#include "wide_text.h"

#include <velto/engine/whole_bytes.h>

// windows.h first: the shell headers below rely on its macros.
#include <windows.h>

#include <knownfolders.h>
#include <objbase.h>
#include <shlguid.h>
#include <shlobj.h>
#include <shobjidl.h>
#include <wincodec.h>

#include <optional>

namespace velto_windows_apps {

using velto::engine::EncodableList;
using velto::engine::EncodableValue;

namespace {

// Nulls the caller's pointer too, so ListApps can reuse `item` on the next round and cleanup may
// run on pointers that were never filled.
template<typename T> void release(T *&object)
{
    if (object) {
        object->Release();
        object = nullptr;
    }
}

// For ASCII only: each byte becomes one wchar_t without decoding, so a two-byte UTF-8 character
// would come out as two wrong units.
std::wstring asciiToWide(const std::string &text)
{
    return std::wstring(text.begin(), text.end());
}

// Encodes the bitmap as PNG; empty when a step failed.
std::string encodePng(IWICImagingFactory *factory, HBITMAP bitmap)
{
    // All start null, so the one cleanup block at the end fits whichever step failed.
    IWICBitmap *source = nullptr;
    IStream *memory = nullptr;
    IWICStream *stream = nullptr;
    IWICBitmapEncoder *encoder = nullptr;
    IWICBitmapFrameEncode *frame = nullptr;
    UINT width = 0;
    UINT height = 0;
    // The flag says the colors are already multiplied by alpha: half-transparent white is stored
    // as 128,128,128,128, not 255,255,255,128.
    HRESULT hr = factory->CreateBitmapFromHBITMAP(bitmap, nullptr, WICBitmapUsePremultipliedAlpha,
                                                  &source);
    if (SUCCEEDED(hr))
        hr = source->GetSize(&width, &height);
    // TRUE ties the memory block to the stream: it is freed with the last release, so the bytes
    // must be copied out before that.
    if (SUCCEEDED(hr))
        hr = CreateStreamOnHGlobal(nullptr, TRUE, &memory);
    if (SUCCEEDED(hr))
        hr = factory->CreateStream(&stream);
    if (SUCCEEDED(hr))
        hr = stream->InitializeFromIStream(memory);
    if (SUCCEEDED(hr))
        hr = factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, &encoder);
    if (SUCCEEDED(hr))
        hr = encoder->Initialize(stream, WICBitmapEncoderNoCache);
    if (SUCCEEDED(hr))
        hr = encoder->CreateNewFrame(&frame, nullptr);
    if (SUCCEEDED(hr))
        hr = frame->Initialize(nullptr);
    if (SUCCEEDED(hr))
        hr = frame->SetSize(width, height);
    // A local copy because SetPixelFormat writes back the format the encoder really picked.
    WICPixelFormatGUID format = GUID_WICPixelFormat32bppBGRA;
    if (SUCCEEDED(hr))
        hr = frame->SetPixelFormat(&format);
    if (SUCCEEDED(hr))
        hr = frame->WriteSource(source, nullptr);
    // The frame must be committed before the encoder; the PNG is complete only after both.
    if (SUCCEEDED(hr))
        hr = frame->Commit();
    if (SUCCEEDED(hr))
        hr = encoder->Commit();
    std::string png;
    STATSTG stat {};
    HGLOBAL global = nullptr;
    // The global block may be larger than what was written, so the length comes from Stat.
    // STATFLAG_NONAME spares a name string that would have to be freed.
    if (SUCCEEDED(hr))
        hr = memory->Stat(&stat, STATFLAG_NONAME);
    if (SUCCEEDED(hr))
        hr = GetHGlobalFromStream(memory, &global);
    if (SUCCEEDED(hr)) {
        if (const void *bytes = GlobalLock(global)) {
            png.assign(static_cast<const char *>(bytes), size_t(stat.cbSize.QuadPart));
            GlobalUnlock(global);
        }
    }
    release(frame);
    release(encoder);
    release(stream);
    release(memory);
    release(source);
    return png;
}

} // namespace

// Needs COM running on this thread and a live factory. Both pointers are borrowed; the bitmap made
// here is deleted here.
bool SaveIconPng(IWICImagingFactory *factory, IShellItem *item, const std::wstring &iconPath)
{
    IShellItemImageFactory *images = nullptr;
    if (FAILED(item->QueryInterface(IID_IShellItemImageFactory,
                                    reinterpret_cast<void **>(&images))))
        return false;
    HBITMAP bitmap = nullptr;
    // SIIGBF_ICONONLY asks for the icon and never a thumbnail.
    const HRESULT got = images->GetImage(SIZE {64, 64}, SIIGBF_ICONONLY, &bitmap);
    release(images);
    if (FAILED(got) || !bitmap)
        return false;
    const std::string png = encodePng(factory, bitmap);
    DeleteObject(bitmap);
    // Written whole, as every file of ours: a reader never meets half an icon.
    return !png.empty() && velto::engine::replaceFileWhole(iconPath, png).empty();
}

EncodableValue ListApps(const std::u16string &iconDir, const std::atomic<bool> &stop)
{
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const std::wstring folder = ToWide(iconDir);
    // The result is not read, as an existing folder also gives an error code.
    SHCreateDirectoryExW(nullptr, folder.c_str(), nullptr);

    IWICImagingFactory *factory = nullptr;
    // Without a factory the listing goes on, and only icons already on disk are reported.
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory2, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IWICImagingFactory, reinterpret_cast<void **>(&factory))))
        factory = nullptr;

    EncodableList list;
    IShellItem *appsFolder = nullptr;
    IEnumShellItems *items = nullptr;
    if (SUCCEEDED(SHGetKnownFolderItem(FOLDERID_AppsFolder, KF_FLAG_DEFAULT, nullptr,
                                       IID_IShellItem, reinterpret_cast<void **>(&appsFolder)))
        && SUCCEEDED(appsFolder->BindToHandler(nullptr, BHID_EnumItems, IID_IEnumShellItems,
                                               reinterpret_cast<void **>(&items)))) {
        IShellItem *item = nullptr;
        // The owner may be shutting down: stop between items and give back what is listed.
        while (!stop.load(std::memory_order_relaxed) && items->Next(1, &item, nullptr) == S_OK) {
            PWSTR label = nullptr;
            PWSTR id = nullptr;
            // The id is asked for only once a label was obtained; an empty label counts as
            // unnamed.
            const bool named = SUCCEEDED(item->GetDisplayName(SIGDN_NORMALDISPLAY, &label))
                    && SUCCEEDED(item->GetDisplayName(SIGDN_PARENTRELATIVEPARSING, &id)) && label
                    && id && *label;
            // The flag is read again because exporting an icon is the slow part of a round.
            if (named && !stop.load(std::memory_order_relaxed)
                && !IsUninstaller(std::u16string_view(reinterpret_cast<const char16_t *>(label)))) {
                const std::u16string id16 = FromWide(id);
                const std::wstring iconPath = folder + L"\\" + asciiToWide(IconFileName(id16));
                std::optional<std::string> icon;
                // The export runs only when no file is there; if it fails too, the app is still
                // listed, with no icon.
                if (GetFileAttributesW(iconPath.c_str()) != INVALID_FILE_ATTRIBUTES
                    || (factory && SaveIconPng(factory, item, iconPath)))
                    icon = Utf16ToUtf8(FromWide(iconPath));
                list.push_back(MakeAppEntry(Utf16ToUtf8(FromWide(label)), Utf16ToUtf8(id16),
                                            std::move(icon)));
            }
            // Reached for skipped items as well; CoTaskMemFree accepts null.
            CoTaskMemFree(label);
            CoTaskMemFree(id);
            release(item);
        }
    }
    // Interfaces must be released before CoUninitialize takes the apartment down.
    release(items);
    release(appsFolder);
    release(factory);
    // S_FALSE means COM was already running here, yet it still counts as one initialization to
    // undo. A failure, such as a thread in the other mode, must not be balanced.
    if (com == S_OK || com == S_FALSE)
        CoUninitialize();
    return EncodableValue(std::move(list));
}

} // namespace velto_windows_apps
