// The PNG export of one app icon (SaveIconPng) through the real imaging component: a generated
// 64 x 64 icon with alpha is written, read back by its bytes and through the decoder, and
// compared; every failing step leaves no file at the icon path and no temporary file behind.
#include "check.h"
#include "windows_fixtures.h"

#include "windows/list_apps_windows.h"

#include <windows.h>

#include <shlobj.h>
#include <shobjidl.h>
#include <wincodec.h>

#include <cstdlib>
#include <string>
#include <vector>

using namespace wincheck;

namespace {

constexpr int kSide = 64;

// The straight (not premultiplied) colour and alpha of the generated icon at x, y. The rows
// differ in alpha, so an image turned upside down or with alpha lost does not compare equal.
struct Pixel {
    int b, g, r, a;
};
Pixel generatedPixel(int x, int y)
{
    int alpha = 255;
    if (y >= 16 && y < 32)
        alpha = 128;
    else if (y >= 32 && y < 48)
        alpha = 0;
    else if (y >= 48)
        alpha = x * 4 + 3;
    return {200, y * 4 + 1, x * 4 + 2, alpha};
}

// A 64 x 64 top-down 32-bit DIB section of premultiplied BGRA, as the shell delivers icons.
HBITMAP generatedIcon()
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = kSide;
    info.bmiHeader.biHeight = -kSide;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void *bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap)
        return nullptr;
    auto *bytes = static_cast<unsigned char *>(bits);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const Pixel p = generatedPixel(x, y);
            unsigned char *out = bytes + (y * kSide + x) * 4;
            out[0] = static_cast<unsigned char>((p.b * p.a + 127) / 255);
            out[1] = static_cast<unsigned char>((p.g * p.a + 127) / 255);
            out[2] = static_cast<unsigned char>((p.r * p.a + 127) / 255);
            out[3] = static_cast<unsigned char>(p.a);
        }
    }
    return bitmap;
}

// A shell item as SaveIconPng sees one: it only asks for the image factory. It counts its
// references (it lives on the stack, so a leak shows as a count above one) and remembers what
// was asked of it and the bitmap it handed out.
class FakeItem final : public IShellItem, public IShellItemImageFactory {
public:
    enum class Mode { NoImageFactory, ImageFails, NoBitmap, Generated, Forward };

    explicit FakeItem(Mode mode, IShellItemImageFactory *forwardTo = nullptr)
        : m_mode(mode), m_forwardTo(forwardTo)
    {
    }
    virtual ~FakeItem() = default;
    FakeItem(const FakeItem &) = delete;
    FakeItem &operator=(const FakeItem &) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void **out) override
    {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        if (iid == IID_IUnknown || iid == IID_IShellItem)
            *out = static_cast<IShellItem *>(this);
        else if (iid == IID_IShellItemImageFactory && m_mode != Mode::NoImageFactory)
            *out = static_cast<IShellItemImageFactory *>(this);
        else
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_references; }
    ULONG STDMETHODCALLTYPE Release() override { return --m_references; }

    HRESULT STDMETHODCALLTYPE BindToHandler(IBindCtx *, REFGUID, REFIID, void **out) override
    {
        *out = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetParent(IShellItem **parent) override
    {
        *parent = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetDisplayName(SIGDN, LPWSTR *name) override
    {
        *name = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetAttributes(SFGAOF, SFGAOF *attributes) override
    {
        *attributes = 0;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Compare(IShellItem *, SICHINTF, int *order) override
    {
        *order = 1;
        return E_NOTIMPL;
    }

    HRESULT STDMETHODCALLTYPE GetImage(SIZE size, SIIGBF flags, HBITMAP *bitmap) override
    {
        ++m_imageRequests;
        m_requestedSize = size;
        m_requestedFlags = flags;
        *bitmap = nullptr;
        switch (m_mode) {
        case Mode::ImageFails:
            return E_FAIL;
        case Mode::NoBitmap:
            return S_OK;
        case Mode::Generated:
            *bitmap = generatedIcon();
            break;
        case Mode::Forward: {
            m_forwardResult = m_forwardTo->GetImage(size, flags, bitmap);
            if (FAILED(m_forwardResult))
                return m_forwardResult;
            break;
        }
        case Mode::NoImageFactory:
            return E_NOINTERFACE;
        }
        m_handedOut = *bitmap;
        BITMAP facts = {};
        if (m_handedOut && GetObjectW(m_handedOut, sizeof facts, &facts) == sizeof facts) {
            m_bitmapWidth = facts.bmWidth;
            m_bitmapHeight = facts.bmHeight < 0 ? -facts.bmHeight : facts.bmHeight;
            m_bitmapBits = facts.bmBitsPixel;
        }
        return *bitmap ? S_OK : E_OUTOFMEMORY;
    }

    ULONG references() const { return m_references; }
    int imageRequests() const { return m_imageRequests; }
    SIZE requestedSize() const { return m_requestedSize; }
    SIIGBF requestedFlags() const { return m_requestedFlags; }
    HBITMAP handedOut() const { return m_handedOut; }
    HRESULT forwardResult() const { return m_forwardResult; }
    LONG bitmapWidth() const { return m_bitmapWidth; }
    LONG bitmapHeight() const { return m_bitmapHeight; }
    WORD bitmapBits() const { return m_bitmapBits; }

private:
    Mode m_mode;
    IShellItemImageFactory *m_forwardTo;
    ULONG m_references = 1;
    int m_imageRequests = 0;
    SIZE m_requestedSize {0, 0};
    SIIGBF m_requestedFlags = SIIGBF_RESIZETOFIT;
    HBITMAP m_handedOut = nullptr;
    HRESULT m_forwardResult = S_OK;
    LONG m_bitmapWidth = 0;
    LONG m_bitmapHeight = 0;
    WORD m_bitmapBits = 0;
};

IWICImagingFactory *factoryOrSkip(Case &test)
{
    HRESULT result = S_OK;
    IWICImagingFactory *factory = createImagingFactory(&result);
    if (!factory)
        test.skip("the imaging component is missing: CoCreateInstance(CLSID_WICImagingFactory2) "
                  "returned "
                  + hex(static_cast<std::uint32_t>(result)));
    return factory;
}

// Checks the PNG at path against the generated icon: header, decoder's view and pixels.
void checkGeneratedPng(Case &test, IWICImagingFactory *factory, const std::wstring &path)
{
    const PngFacts png = readPngHeader(path);
    CHECK(png.signature);
    CHECK_EQ(png.width, std::uint32_t(kSide));
    CHECK_EQ(png.height, std::uint32_t(kSide));
    CHECK_EQ(png.bitDepth, 8);
    CHECK_EQ(png.colourType, 6);

    const DecodedImage image = decodeImage(factory, path);
    REQUIRE(SUCCEEDED(image.result));
    CHECK(image.container == GUID_ContainerFormatPng);
    CHECK_EQ(image.frames, UINT(1));
    CHECK_EQ(image.width, UINT(kSide));
    CHECK_EQ(image.height, UINT(kSide));
    REQUIRE(image.format == GUID_WICPixelFormat32bppBGRA);
    int alphaWrong = 0;
    int colourWrong = 0;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const Pixel want = generatedPixel(x, y);
            const unsigned char *got = image.pixels.data() + (y * kSide + x) * 4;
            if (got[3] != want.a)
                ++alphaWrong;
            // Premultiplied in, straight out: the colour of a faint pixel cannot come back
            // exactly; from half opacity up it comes back within rounding.
            const int tolerance = want.a == 255 ? 0 : 2;
            if (want.a >= 128
                && (std::abs(got[0] - want.b) > tolerance || std::abs(got[1] - want.g) > tolerance
                    || std::abs(got[2] - want.r) > tolerance))
                ++colourWrong;
        }
    }
    CHECK_EQ(alphaWrong, 0);
    CHECK_EQ(colourWrong, 0);
}

} // namespace

WINDOWS_CASE(icon_export, generated_icon)
{
    ComApartment com;
    IWICImagingFactory *factory = factoryOrSkip(test);
    ScratchFolder folder;
    const std::wstring path = folder.file(L"e16801510db89efd.png");
    FakeItem item(FakeItem::Mode::Generated);

    CHECK(velto_windows_apps::SaveIconPng(factory, &item, path));
    // The icon alone, never a thumbnail of the content, at 64 x 64.
    CHECK_EQ(item.imageRequests(), 1);
    CHECK_EQ(item.requestedSize().cx, LONG(64));
    CHECK_EQ(item.requestedSize().cy, LONG(64));
    CHECK_EQ(int(item.requestedFlags()), int(SIIGBF_ICONONLY));
    CHECK_EQ(item.references(), ULONG(1));
    // The bitmap is the caller's to delete.
    CHECK(item.handedOut() && GetObjectType(item.handedOut()) == 0);
    // The temporary file is gone: the folder holds the icon and nothing else.
    CHECK(folder.names() == std::vector<std::wstring> {L"e16801510db89efd.png"});
    checkGeneratedPng(test, factory, path);
    factory->Release();
}

WINDOWS_CASE(icon_export, replaces_a_file_only_by_a_complete_png)
{
    // Two workers may export the same icon; the path receives a file only by the rename of a
    // complete one, replacing what the other put there.
    ComApartment com;
    IWICImagingFactory *factory = factoryOrSkip(test);
    ScratchFolder folder;
    const std::wstring path = folder.file(L"14650fb0739d0383.png");
    FILE *stale = _wfopen(path.c_str(), L"wb");
    REQUIRE(stale);
    std::fputs("not a png", stale);
    std::fclose(stale);
    FakeItem item(FakeItem::Mode::Generated);
    CHECK(velto_windows_apps::SaveIconPng(factory, &item, path));
    CHECK(folder.names() == std::vector<std::wstring> {L"14650fb0739d0383.png"});
    checkGeneratedPng(test, factory, path);
    factory->Release();
}

WINDOWS_CASE(icon_export, failures_leave_nothing)
{
    ComApartment com;
    IWICImagingFactory *factory = factoryOrSkip(test);
    struct Row {
        const char *name;
        FakeItem::Mode mode;
        bool pathIsFolder;
        bool folderMissing;
        int imageRequests;
    };
    const Row rows[] = {
            {"no image factory on the item", FakeItem::Mode::NoImageFactory, false, false, 0},
            {"no image", FakeItem::Mode::ImageFails, false, false, 1},
            {"success without a bitmap", FakeItem::Mode::NoBitmap, false, false, 1},
            {"the stream cannot be opened", FakeItem::Mode::Generated, false, true, 1},
            {"the icon path is a folder", FakeItem::Mode::Generated, true, false, 1},
    };
    for (const auto &row : rows) {
        test.row(row.name);
        ScratchFolder folder;
        const std::wstring dir = row.folderMissing ? folder.file(L"missing") : folder.path();
        const std::wstring path = dir + L"\\5f0e4c3b2a190817.png";
        if (row.pathIsFolder)
            CreateDirectoryW(path.c_str(), nullptr);
        FakeItem item(row.mode);
        CHECK(!velto_windows_apps::SaveIconPng(factory, &item, path));
        CHECK_EQ(item.imageRequests(), row.imageRequests);
        CHECK_EQ(item.references(), ULONG(1));
        CHECK(!fileExists(path));
        CHECK_EQ(isFolder(path), row.pathIsFolder);
        const std::vector<std::wstring> expected = row.pathIsFolder
                ? std::vector<std::wstring> {L"5f0e4c3b2a190817.png"}
                : std::vector<std::wstring> {};
        CHECK(folder.names() == expected);
        if (item.handedOut())
            CHECK(GetObjectType(item.handedOut()) == 0);
    }
    factory->Release();
}

WINDOWS_CASE(icon_export, shell_icon_of_a_program)
{
    // A real shell item's icon, through the shell's image factory: the PNG has the size of
    // the bitmap the shell delivered and 32 bits with alpha.
    ComApartment com;
    IWICImagingFactory *factory = factoryOrSkip(test);
    wchar_t system[MAX_PATH] = {};
    GetSystemDirectoryW(system, MAX_PATH);
    const std::wstring program = std::wstring(system) + L"\\notepad.exe";
    IShellItem *shellItem = nullptr;
    const HRESULT created = SHCreateItemFromParsingName(program.c_str(), nullptr, IID_IShellItem,
                                                        reinterpret_cast<void **>(&shellItem));
    if (FAILED(created)) {
        factory->Release();
        test.skip("SHCreateItemFromParsingName(notepad.exe) returned "
                  + hex(static_cast<std::uint32_t>(created)));
    }
    IShellItemImageFactory *images = nullptr;
    const HRESULT queried = shellItem->QueryInterface(IID_IShellItemImageFactory,
                                                      reinterpret_cast<void **>(&images));
    shellItem->Release();
    if (FAILED(queried)) {
        factory->Release();
        test.skip("the shell item has no IShellItemImageFactory: "
                  + hex(static_cast<std::uint32_t>(queried)));
    }
    ScratchFolder folder;
    const std::wstring path = folder.file(L"notepad.png");
    FakeItem item(FakeItem::Mode::Forward, images);
    const bool saved = velto_windows_apps::SaveIconPng(factory, &item, path);
    images->Release();
    if (FAILED(item.forwardResult())) {
        factory->Release();
        test.skip("IShellItemImageFactory::GetImage(64 x 64, SIIGBF_ICONONLY) returned "
                  + hex(static_cast<std::uint32_t>(item.forwardResult())));
    }
    CHECK(saved);
    CHECK(folder.names() == std::vector<std::wstring> {L"notepad.png"});
    CHECK(item.handedOut() && GetObjectType(item.handedOut()) == 0);
    const PngFacts png = readPngHeader(path);
    CHECK(png.signature);
    CHECK_EQ(png.width, std::uint32_t(item.bitmapWidth()));
    CHECK_EQ(png.height, std::uint32_t(item.bitmapHeight()));
    CHECK(png.width > 0 && png.height > 0);
    CHECK_EQ(png.bitDepth, 8);
    CHECK_EQ(png.colourType, 6);
    const DecodedImage image = decodeImage(factory, path);
    CHECK(SUCCEEDED(image.result));
    CHECK(image.format == GUID_WICPixelFormat32bppBGRA);
    std::printf("  the shell's bitmap: %ld x %ld, %u bits\n", item.bitmapWidth(),
                item.bitmapHeight(), unsigned(item.bitmapBits()));
    factory->Release();
    // Asked for 64 x 64, a shell that renders icons delivers a picture of that order; a bitmap
    // of a few pixels is a placeholder, and the rendering of a real icon went unchecked.
    if (item.bitmapWidth() < 16 || item.bitmapHeight() < 16)
        test.skip("IShellItemImageFactory::GetImage(64 x 64, SIIGBF_ICONONLY) gave a "
                  + std::to_string(item.bitmapWidth()) + " x " + std::to_string(item.bitmapHeight())
                  + " placeholder, not the program's icon (the export of that bitmap passed)");
}
