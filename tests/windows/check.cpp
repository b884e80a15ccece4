#include "check.h"

#include <windows.h>

#include <cstdio>
#include <cstring>

namespace wincheck {

std::vector<Registered> &registry()
{
    static std::vector<Registered> cases;
    return cases;
}

bool Case::check(bool ok, const char *file, int line, const std::string &what)
{
    if (ok)
        return true;
    ++m_failures;
    const char *slash = std::strrchr(file, '/');
    std::printf("  FAIL %s:%d: %s%s%s\n", slash ? slash + 1 : file, line, what.c_str(),
                m_row.empty() ? "" : " [row: ", m_row.empty() ? "" : (m_row + "]").c_str());
    std::fflush(stdout);
    return false;
}

void Case::skip(const std::string &reason)
{
    throw Skipped {reason};
}

std::string hex(std::uint64_t value)
{
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "0x%llx", static_cast<unsigned long long>(value));
    return buffer;
}

std::string show(const std::string &text)
{
    // Bytes outside printable ASCII are shown as escapes: a failure must show what was there.
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c >= 0x20 && c < 0x7f && c != '\\') {
            out += static_cast<char>(c);
        } else {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\x%02x", c);
            out += buffer;
        }
    }
    return out + "\"";
}

std::string show(std::u16string_view text)
{
    std::string out = "u\"";
    for (char16_t c : text) {
        if (c >= 0x20 && c < 0x7f && c != u'\\') {
            out += static_cast<char>(c);
        } else {
            char buffer[10];
            std::snprintf(buffer, sizeof buffer, "\\u%04x", static_cast<unsigned>(c));
            out += buffer;
        }
    }
    return out + "\"";
}

std::string show(std::wstring_view text)
{
    return show(std::u16string_view(reinterpret_cast<const char16_t *>(text.data()), text.size()));
}

} // namespace wincheck

namespace {

std::string narrow(const wchar_t *text)
{
    std::string out;
    for (; *text; ++text)
        out += static_cast<char>(*text);
    return out;
}

// Selectors: "group" takes its cases, "group/case" one case, "-group/case" leaves one out;
// without any that takes cases, all are taken.
bool selected(const wincheck::Registered &entry, int argc, wchar_t **argv)
{
    const std::string group = entry.group;
    const std::string full = group + "/" + entry.name;
    bool taking = false;
    bool taken = false;
    for (int i = 1; i < argc; ++i) {
        const std::string selector = narrow(argv[i]);
        if (!selector.empty() && selector[0] == '-') {
            if (selector.substr(1) == full)
                return false;
            continue;
        }
        taking = true;
        if (selector == group || selector == full)
            taken = true;
    }
    return taken || !taking;
}

} // namespace

// Runs the cases the command line selects. Exit code 0
// when every case passed, 1 when one failed, 77 when none failed but one was skipped: a group
// that Wine cannot fully run must not look like a pass.
int wmain(int argc, wchar_t **argv)
{
    SetConsoleOutputCP(CP_UTF8);
    // A crash must end the process at once, not wait for a debugger dialog.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    int passed = 0;
    int skipped = 0;
    int failed = 0;
    int matched = 0;
    for (const auto &entry : wincheck::registry()) {
        if (!selected(entry, argc, argv))
            continue;
        ++matched;
        wincheck::Case test(entry.group, entry.name);
        std::printf("%s/%s\n", entry.group, entry.name);
        std::fflush(stdout);
        try {
            entry.body(test);
            if (test.failures() > 0) {
                ++failed;
                std::printf("FAIL %s/%s\n", entry.group, entry.name);
            } else {
                ++passed;
                std::printf("PASS %s/%s\n", entry.group, entry.name);
            }
        } catch (const wincheck::Skipped &skip) {
            if (test.failures() > 0) {
                ++failed;
                std::printf("FAIL %s/%s\n", entry.group, entry.name);
            } else {
                ++skipped;
                std::printf("SKIP %s/%s: %s\n", entry.group, entry.name, skip.reason.c_str());
            }
        }
        std::fflush(stdout);
    }
    std::printf("%d passed, %d skipped, %d failed\n", passed, skipped, failed);
    if (matched == 0) {
        std::printf("no case in the groups named\n");
        return 1;
    }
    if (failed > 0)
        return 1;
    return skipped > 0 ? 77 : 0;
}
