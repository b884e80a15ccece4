// Icon file names and the UTF-8 / UTF-16 conversions as the Windows build computes them: wchar_t,
// the runtime's printf and the system's converters are those of Windows here, not of Linux.
#include "check.h"

#include "common/icon_file_name.h"
#include "common/platform.h"

#include <cstddef>
#include <string>

using namespace velto_windows_apps;

namespace {

// True when the text is well-formed UTF-8 without surrogates or overlong forms.
bool wellFormedUtf8(const std::string &text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t extra = 0;
        char32_t code = 0;
        if (c < 0x80) {
            ++i;
            continue;
        }
        if (c >= 0xc2 && c <= 0xdf) {
            extra = 1;
            code = c & 0x1f;
        } else if (c >= 0xe0 && c <= 0xef) {
            extra = 2;
            code = c & 0x0f;
        } else if (c >= 0xf0 && c <= 0xf4) {
            extra = 3;
            code = c & 0x07;
        } else {
            return false;
        }
        if (i + extra >= text.size())
            return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xc0) != 0x80)
                return false;
            code = (code << 6) | (next & 0x3f);
        }
        const char32_t smallest[] = {0, 0x80, 0x800, 0x10000};
        if (code < smallest[extra] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
            return false;
        i += extra + 1;
    }
    return true;
}

// True when every surrogate of the text belongs to a pair.
bool pairedSurrogates(std::u16string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c >= 0xd800 && c <= 0xdbff) {
            if (i + 1 >= text.size() || text[i + 1] < 0xdc00 || text[i + 1] > 0xdfff)
                return false;
            ++i;
        } else if (c >= 0xdc00 && c <= 0xdfff) {
            return false;
        }
    }
    return true;
}

} // namespace

WINDOWS_CASE(text, icon_file_names)
{
    // Expected names computed apart from this code (FNV-1a over UTF-16 units, the start value
    // 0x14650fb0739d0383). Non-ASCII ids must hash their UTF-16 units: one unit for "é", two
    // for a character outside the BMP, a combining accent unnormalised.
    struct Row {
        const char *name;
        std::u16string id;
        const char *file;
    };
    const Row rows[] = {
            {"three units", u"abc", "e16801510db89efd.png"},
            {"empty id", u"", "14650fb0739d0383.png"},
            {"packaged app", u"Microsoft.WindowsCalculator_8wekyb3d8bbwe!App",
             "7af32ee56c1d87d4.png"},
            {"accented letter", u"caf\u00e9", "6bfec3a879011d72.png"},
            {"precomposed", u"\u00e9", "44bd12d473cccd1e.png"},
            {"combining accent", u"e\u0301", "9bb68600c6617a89.png"},
            {"its UTF-8 bytes as units", u"\u00c3\u00a9", "99850a00c486b16b.png"},
            {"Japanese", u"\u65e5\u672c\u8a9e\u30a2\u30d7\u30ea", "7144f30025d3a757.png"},
            {"surrogate pair", u"\U0001F600", "799b95033636996e.png"},
            {"Greek and dots", u"\u03a9mega.App", "308a6bf8a1beecb1.png"},
            {"path with umlaut", u"C:\\Program Files\\J\u00fcrgen\\app.exe",
             "3cc40d1ca601a7f8.png"},
            {"highest unit", u"\uffff", "45b624d4757406b4.png"},
    };
    for (const auto &row : rows) {
        test.row(row.name);
        const std::string name = IconFileName(row.id);
        CHECK_EQ(name, std::string(row.file));
        CHECK_EQ(name.size(), std::size_t(20));
    }
}

WINDOWS_CASE(text, utf8_to_utf16_valid)
{
    struct Row {
        const char *name;
        std::string utf8;
        std::u16string utf16;
    };
    const Row rows[] = {
            {"empty", "", u""},
            {"ASCII", "Calculator", u"Calculator"},
            {"two-byte", "J\xc3\xbcrgen", u"J\u00fcrgen"},
            {"three-byte", "\xe6\x97\xa5\xe6\x9c\xac", u"\u65e5\u672c"},
            {"four-byte to a pair", "\xf0\x9f\x98\x80", u"\U0001F600"},
            {"embedded zero kept", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
            {"replacement character itself", "\xef\xbf\xbd", u"\ufffd"},
    };
    for (const auto &row : rows) {
        test.row(row.name);
        CHECK_EQ(Utf8ToUtf16(row.utf8), row.utf16);
        CHECK_EQ(Utf16ToUtf8(row.utf16), row.utf8);
    }
}

WINDOWS_CASE(text, utf8_to_utf16_invalid)
{
    // Flags 0: the system replaces what is not UTF-8 with U+FFFD. What matters here: the text
    // around it survives, nothing decodes to a character it does not encode (an overlong "/" or
    // "\" would change a path), and no lone surrogate comes out.
    struct Row {
        const char *name;
        std::string utf8;
        std::u16string before;
        std::u16string after;
        char16_t forbidden;
    };
    const Row rows[] = {
            {"stray continuation byte", "a\x80z", u"a", u"z", 0},
            {"byte 0xff", "a\xffz", u"a", u"z", 0},
            {"truncated three-byte", "a\xe6\x97", u"a", u"", 0},
            {"truncated at the end of a pair", "a\xf0\x9f\x98", u"a", u"", 0},
            {"overlong slash", "a\xc0\xafz", u"a", u"z", u'/'},
            {"overlong backslash", "a\xe0\x81\x9cz", u"a", u"z", u'\\'},
            {"encoded high surrogate", "a\xed\xa0\x80z", u"a", u"z", 0xd800},
            {"encoded low surrogate", "a\xed\xb0\x80z", u"a", u"z", 0xdc00},
            {"beyond U+10FFFF", "a\xf4\x90\x80\x80z", u"a", u"z", 0},
            {"lone lead byte", "\xc3", u"", u"", 0},
    };
    for (const auto &row : rows) {
        test.row(row.name);
        const std::u16string wide = Utf8ToUtf16(row.utf8);
        CHECK(!wide.empty());
        CHECK(wide.find(u'\ufffd') != std::u16string::npos);
        CHECK(pairedSurrogates(wide));
        CHECK(wide.compare(0, row.before.size(), row.before) == 0);
        CHECK(wide.size() >= row.before.size() + row.after.size()
              && wide.compare(wide.size() - row.after.size(), row.after.size(), row.after) == 0);
        if (row.forbidden != 0)
            CHECK(wide.find(row.forbidden) == std::u16string::npos);
        // What comes back is valid UTF-8 again, fit for the channel.
        CHECK(wellFormedUtf8(Utf16ToUtf8(wide)));
    }
}

WINDOWS_CASE(text, utf16_to_utf8_invalid)
{
    // A lone surrogate (a file name can hold one) becomes U+FFFD; never the three bytes of the
    // surrogate itself, which the application side would refuse as UTF-8.
    struct Row {
        const char *name;
        std::u16string utf16;
        std::string before;
        std::string after;
    };
    const Row rows[] = {
            {"lone high surrogate", u"a\xd800z", "a", "z"},
            {"lone low surrogate", u"a\xdc00z", "a", "z"},
            {"reversed pair", u"a\xdc00\xd800z", "a", "z"},
            {"high surrogate at the end", u"ab\xdbff", "ab", ""},
            {"low surrogate first",
             u"\xdfff"
             u"ab",
             "", "ab"},
    };
    for (const auto &row : rows) {
        test.row(row.name);
        const std::string utf8 = Utf16ToUtf8(row.utf16);
        CHECK(!utf8.empty());
        CHECK(wellFormedUtf8(utf8));
        CHECK(utf8.find("\xef\xbf\xbd") != std::string::npos);
        CHECK(utf8.compare(0, row.before.size(), row.before) == 0);
        CHECK(utf8.size() >= row.before.size() + row.after.size()
              && utf8.compare(utf8.size() - row.after.size(), row.after.size(), row.after) == 0);
    }
}
