#pragma once

// Helpers the Windows cases share: a scratch folder, the COM apartment of a case, the imaging
// factory, and a PNG file read back both by its bytes and through the imaging component.

#include <windows.h>

#include <wincodec.h>

#include <cstdint>
#include <string>
#include <vector>

namespace wincheck {

// A new, empty folder under the temporary folder; deleted with what it holds at the end.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder &) = delete;
    ScratchFolder &operator=(const ScratchFolder &) = delete;

    const std::wstring &path() const { return m_path; }
    std::wstring file(const std::wstring &name) const { return m_path + L"\\" + name; }
    // The names the folder holds, sorted ("." and ".." left out).
    std::vector<std::wstring> names() const;

private:
    std::wstring m_path;
};

// Deletes a folder and everything under it.
void removeTree(const std::wstring &path);

class ComApartment {
public:
    explicit ComApartment(DWORD kind = COINIT_APARTMENTTHREADED);
    ~ComApartment();
    ComApartment(const ComApartment &) = delete;
    ComApartment &operator=(const ComApartment &) = delete;
    HRESULT result() const { return m_result; }

private:
    HRESULT m_result;
};

// The imaging factory the plugin creates (CLSID_WICImagingFactory2); null when it cannot be.
IWICImagingFactory *createImagingFactory(HRESULT *result);

struct PngFacts {
    bool signature = false;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    int bitDepth = 0;
    int colourType = -1; // 6: truecolour with alpha
};

// The PNG signature and header chunk read from the file's bytes.
PngFacts readPngHeader(const std::wstring &path);

struct DecodedImage {
    HRESULT result = E_FAIL; // the first failing step, S_OK when decoded
    GUID container {};
    UINT frames = 0;
    UINT width = 0;
    UINT height = 0;
    WICPixelFormatGUID format {};
    std::vector<std::uint8_t> pixels; // the frame in its own format, rows of width * 4 bytes
};

// The file decoded through the imaging component.
DecodedImage decodeImage(IWICImagingFactory *factory, const std::wstring &path);

bool fileExists(const std::wstring &path);
bool isFolder(const std::wstring &path);

} // namespace wincheck
