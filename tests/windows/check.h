#pragma once

// A small test harness for the Windows checks: they are cross-built with mingw-w64 and run
// under Wine, where no Qt for Windows is at hand. Cases register themselves in groups; a check
// that fails is reported with its place and the case goes on; a case that meets an API Wine
// does not provide stops with the reason and counts as skipped, never as passed.

#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace wincheck {

class Case;
using CaseBody = void (*)(Case &);

// Thrown by skip(): the rest of the case cannot run here.
struct Skipped {
    std::string reason;
};

class Case {
public:
    Case(std::string group, std::string name) : m_group(std::move(group)), m_name(std::move(name))
    {
    }

    // Names the table row that the following checks belong to (printed with a failure).
    void row(std::string name) { m_row = std::move(name); }

    bool check(bool ok, const char *file, int line, const std::string &what);
    [[noreturn]] void skip(const std::string &reason);

    int failures() const { return m_failures; }
    const std::string &group() const { return m_group; }
    const std::string &name() const { return m_name; }

private:
    std::string m_group;
    std::string m_name;
    std::string m_row;
    int m_failures = 0;
};

struct Registered {
    const char *group;
    const char *name;
    CaseBody body;
};

std::vector<Registered> &registry();

struct Registrar {
    Registrar(const char *group, const char *name, CaseBody body)
    {
        registry().push_back({group, name, body});
    }
};

// Readable forms for failure messages.
std::string show(const std::string &text);
std::string show(std::u16string_view text);
std::string show(std::wstring_view text);
inline std::string show(const std::u16string &text)
{
    return show(std::u16string_view(text));
}
inline std::string show(const std::wstring &text)
{
    return show(std::wstring_view(text));
}
inline std::string show(const char *text)
{
    return show(std::string(text));
}
inline std::string show(bool value)
{
    return value ? "true" : "false";
}
template<typename T> std::string show(const T &value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}
std::string hex(std::uint64_t value);

} // namespace wincheck

#define WINDOWS_CASE(group, name)                                                                  \
    static void group##_##name(wincheck::Case &);                                                  \
    static const wincheck::Registrar group##_##name##_registrar(#group, #name, group##_##name);    \
    static void group##_##name(wincheck::Case &test)

#define CHECK(condition) test.check(static_cast<bool>(condition), __FILE__, __LINE__, #condition)

#define CHECK_EQ(actual, expected)                                                                 \
    do {                                                                                           \
        const auto &actual_ = (actual);                                                            \
        const auto &expected_ = (expected);                                                        \
        test.check(actual_ == expected_, __FILE__, __LINE__,                                       \
                   std::string(#actual) + " is " + wincheck::show(actual_) + ", expected "         \
                           + wincheck::show(expected_));                                           \
    } while (false)

// Stops the case when the condition fails: what follows depends on it.
#define REQUIRE(condition)                                                                         \
    do {                                                                                           \
        if (!test.check(static_cast<bool>(condition), __FILE__, __LINE__, #condition))             \
            return;                                                                                \
    } while (false)
