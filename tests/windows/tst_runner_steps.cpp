// The runner's conversion of its arguments to UTF-8. The UTF-8 arguments of a Linux command
// line are checked by runner_arguments.py; here the cases a Linux command line cannot carry:
// lone surrogates and the length limit.
#include "check.h"

#include "windows_steps.h"

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

using namespace velto::runner::windows;

namespace {

std::wstring wide(std::u16string_view text)
{
    return std::wstring(reinterpret_cast<const wchar_t *>(text.data()), text.size());
}

// runner_steps.exe beside this program, started with the given command line after its own
// name: whether it ended, its exit code and the lines it printed.
struct Run {
    bool ended = false;
    DWORD exitCode = 0;
    std::vector<std::string> lines;
};

Run runSteps(const std::wstring &arguments)
{
    Run run;
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring folder = self;
    folder.erase(folder.find_last_of(L'\\') + 1);
    const std::wstring program = folder + L"runner_steps.exe";
    wchar_t temporary[MAX_PATH] = {};
    GetTempFileNameW(folder.c_str(), L"arg", 0, temporary);

    // The output goes to a file read once the program has ended: a pipe would also reach any
    // process the program starts (a console host, a desktop), and its end might never come.
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    HANDLE output = CreateFileW(temporary, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                &inherit, CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY, nullptr);
    if (output == INVALID_HANDLE_VALUE)
        return run;
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = nullptr;
    startup.hStdOutput = output;
    startup.hStdError = output;
    std::wstring commandLine = L"\"" + program + L"\" " + arguments;
    PROCESS_INFORMATION process = {};
    const BOOL started = CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                                        CREATE_NO_WINDOW, nullptr, nullptr, &startup, &process);
    CloseHandle(output);
    if (started) {
        run.ended = WaitForSingleObject(process.hProcess, 30000) == WAIT_OBJECT_0;
        if (!run.ended)
            TerminateProcess(process.hProcess, 1);
        GetExitCodeProcess(process.hProcess, &run.exitCode);
        CloseHandle(process.hProcess);
        CloseHandle(process.hThread);
    }
    std::string text;
    if (FILE *file = _wfopen(temporary, L"rb")) {
        char buffer[4096];
        std::size_t got = 0;
        while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
            text.append(buffer, got);
        std::fclose(file);
    }
    DeleteFileW(temporary);
    std::string line;
    for (char c : text) {
        if (c == '\n') {
            run.lines.push_back(line);
            line.clear();
        } else if (c != '\r') {
            line += c;
        }
    }
    if (!line.empty())
        run.lines.push_back(line);
    return run;
}

} // namespace

WINDOWS_CASE(runner, to_utf8)
{
    struct Row {
        const char *name;
        std::u16string text;
        std::string utf8;
    };
    const std::u16string longest(0x7FFF, u'a');
    const Row rows[] = {
            {"empty", u"", ""},
            {"ASCII", u"--verbose", "--verbose"},
            {"non-ASCII", u"J\u00fcrgen \u65e5\u672c", "J\xc3\xbcrgen \xe6\x97\xa5\xe6\x9c\xac"},
            {"surrogate pair", u"\U0001F600", "\xf0\x9f\x98\x80"},
            {"lone high surrogate", u"a\xd800z", ""},
            {"lone low surrogate", u"a\xdc00z", ""},
            {"reversed pair", u"\xdc00\xd800", ""},
            {"32767 units", longest, std::string(0x7FFF, 'a')},
            {"cut at 32767 units", std::u16string(40000, u'b'), std::string(0x7FFF, 'b')},
            // The limit counts units: a pair cut in half is not valid UTF-16 any more.
            {"pair cut by the limit", std::u16string(0x7FFE, u'c') + u"\U0001F600", ""},
    };
    for (const auto &row : rows) {
        test.row(row.name);
        CHECK_EQ(toUtf8(wide(row.text).c_str()), row.utf8);
    }
    test.row("no text");
    CHECK_EQ(toUtf8(nullptr), std::string());
}

WINDOWS_CASE(runner, arguments_that_cannot_be_converted_keep_their_place)
{
    // A command line with lone surrogates (possible on Windows, not from a UTF-8 one): each
    // such argument becomes an empty line in its place; the others come through unchanged.
    const Run run = runSteps(wide(u"first a\xd800z \"\" \"J\u00fcrgen \u65e5\" \xdc00 last"));
    REQUIRE(run.ended);
    CHECK_EQ(run.exitCode, DWORD(0));
    const std::vector<std::string> expected
            = {"first", "", "", "J\xc3\xbcrgen \xe6\x97\xa5", "", "last"};
    CHECK_EQ(run.lines.size(), expected.size());
    for (std::size_t i = 0; i < expected.size() && i < run.lines.size(); ++i) {
        test.row("argument " + std::to_string(i + 1));
        CHECK_EQ(run.lines[i], expected[i]);
    }
}
