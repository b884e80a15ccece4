/*
 * Gives test cases real Windows resources to work on and reads back the image files they produce.
 * A scratch folder and a COM apartment are each tied to an object's lifetime. The imaging calls
 * need COM initialised on the thread first, so an apartment has to outlive the factory and what is
 * decoded with it. A PNG can be checked two ways: from its raw header bytes, or through the system
 * decoder, whose first failing step is kept as the result.
 */
#include "windows_fixtures.h"

#include <objbase.h>

#include <algorithm>
#include <atomic>
#include <cstdio>

namespace wincheck {

namespace {

template<typename T> void release(T *&object)
{
    if (object) {
        object->Release();
        object = nullptr;
    }
}

// PNG stores integers with the most significant byte first: 00 00 01 00 gives 256. Each byte is
// widened before the shift so that the top one cannot overflow an int.
std::uint32_t bigEndian(const unsigned char *bytes)
{
    return (std::uint32_t(bytes[0]) << 24) | (std::uint32_t(bytes[1]) << 16)
            | (std::uint32_t(bytes[2]) << 8) | std::uint32_t(bytes[3]);
}

} // namespace

ScratchFolder::ScratchFolder()
{
    static std::atomic<unsigned> counter {0};
    wchar_t temp[MAX_PATH + 1] = {};
    GetTempPathW(MAX_PATH, temp);
    wchar_t name[64];
    std::swprintf(name, 64, L"velto-check-%lu-%u", GetCurrentProcessId(), counter.fetch_add(1));
    // The temporary folder's path ends with a backslash.
    m_path = std::wstring(temp) + name;
    // Process ids are reused, so a run that ended without its destructor may have left a folder of
    // this name; it goes first so that the new one starts empty.
    removeTree(m_path);
    CreateDirectoryW(m_path.c_str(), nullptr);
}

ScratchFolder::~ScratchFolder()
{
    removeTree(m_path);
}

std::vector<std::wstring> ScratchFolder::names() const
{
    std::vector<std::wstring> found;
    WIN32_FIND_DATAW data;
    HANDLE search = FindFirstFileW((m_path + L"\\*").c_str(), &data);
    if (search == INVALID_HANDLE_VALUE)
        return found;
    // FindFirstFileW has already filled in the first entry, so the body runs before the next one
    // is fetched.
    do {
        const std::wstring name = data.cFileName;
        if (name != L"." && name != L"..")
            found.push_back(name);
    } while (FindNextFileW(search, &data));
    FindClose(search);
    std::sort(found.begin(), found.end());
    return found;
}

void removeTree(const std::wstring &path)
{
    WIN32_FIND_DATAW data;
    HANDLE search = FindFirstFileW((path + L"\\*").c_str(), &data);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = data.cFileName;
            // Following these two would recurse into the folder itself and its parent. The
            // continue still reaches the loop condition, so the search moves on.
            if (name == L"." || name == L"..")
                continue;
            const std::wstring child = path + L"\\" + name;
            if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                removeTree(child);
            else
                DeleteFileW(child.c_str());
        } while (FindNextFileW(search, &data));
        // Closed before the folder is removed, since an open search handle can keep the removal
        // from completing.
        FindClose(search);
    }
    RemoveDirectoryW(path.c_str());
}

ComApartment::ComApartment(DWORD kind) : m_result(CoInitializeEx(nullptr, kind))
{
}

ComApartment::~ComApartment()
{
    // S_FALSE, COM already initialised on this thread, also counts as success and needs its own
    // CoUninitialize; a failed call must not be balanced.
    if (SUCCEEDED(m_result))
        CoUninitialize();
}

IWICImagingFactory *createImagingFactory(HRESULT *result)
{
    IWICImagingFactory *factory = nullptr;
    *result = CoCreateInstance(CLSID_WICImagingFactory2, nullptr, CLSCTX_INPROC_SERVER,
                               IID_IWICImagingFactory, reinterpret_cast<void **>(&factory));
    return SUCCEEDED(*result) ? factory : nullptr;
}

PngFacts readPngHeader(const std::wstring &path)
{
    PngFacts facts;
    FILE *file = _wfopen(path.c_str(), L"rb");
    if (!file)
        return facts;
    // 33 bytes are the signature (8) and the whole header chunk: length 4, type 4, data 13,
    // checksum 4. A shorter file leaves the defaults.
    unsigned char bytes[33] = {};
    const std::size_t got = std::fread(bytes, 1, sizeof bytes, file);
    std::fclose(file);
    if (got < sizeof bytes)
        return facts;
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    facts.signature = std::equal(signature, signature + 8, bytes) && bigEndian(bytes + 8) == 13
            && std::equal(bytes + 12, bytes + 16, "IHDR");
    facts.width = bigEndian(bytes + 16);
    facts.height = bigEndian(bytes + 20);
    facts.bitDepth = bytes[24];
    facts.colourType = bytes[25];
    return facts;
}

DecodedImage decodeImage(IWICImagingFactory *factory, const std::wstring &path)
{
    DecodedImage image;
    IWICBitmapDecoder *decoder = nullptr;
    IWICBitmapFrameDecode *frame = nullptr;
    HRESULT hr = factory->CreateDecoderFromFilename(path.c_str(), nullptr, GENERIC_READ,
                                                    WICDecodeMetadataCacheOnDemand, &decoder);
    if (SUCCEEDED(hr))
        hr = decoder->GetContainerFormat(&image.container);
    if (SUCCEEDED(hr))
        hr = decoder->GetFrameCount(&image.frames);
    if (SUCCEEDED(hr))
        hr = decoder->GetFrame(0, &frame);
    if (SUCCEEDED(hr))
        hr = frame->GetSize(&image.width, &image.height);
    if (SUCCEEDED(hr))
        hr = frame->GetPixelFormat(&image.format);
    // A frame above 4096 on either side keeps its size and format but gets no pixels, while the
    // result still reports success.
    if (SUCCEEDED(hr) && image.width <= 4096 && image.height <= 4096) {
        const UINT stride = image.width * 4;
        image.pixels.resize(std::size_t(stride) * image.height);
        hr = frame->CopyPixels(nullptr, stride, static_cast<UINT>(image.pixels.size()),
                               image.pixels.data());
    }
    release(frame);
    release(decoder);
    image.result = hr;
    return image;
}

bool fileExists(const std::wstring &path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool isFolder(const std::wstring &path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    // INVALID_FILE_ATTRIBUTES has every bit set, so the folder bit alone would make a missing path
    // look like a folder.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

} // namespace wincheck
